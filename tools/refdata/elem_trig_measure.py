#!/usr/bin/env python3
"""Accuracy of the trigonometric kernels of src/elementary (elem::sin, cos,
sincos, tan, atan) against mpmath, over many more arguments than the committed
reference sets: random long doubles (64 random significand bits) in each range,
and the hard cases (arguments next to multiples of pi/2 up to 2^16000, the
worst cases of the reduction in every binade, tiny arguments; for atan the
neighbourhoods of 0, 1, the cell boundaries of its table and huge arguments).

  python3 tools/refdata/elem_trig_measure.py            # default sizes (about 20 minutes on 6 cores)
  python3 tools/refdata/elem_trig_measure.py -n 2000    # points per random range
  python3 tools/refdata/elem_trig_measure.py -j 6       # worker processes (default 6)

It compiles a small evaluator against src/ with the system C++ compiler
(-O2 -ffp-contract=off), feeds it the arguments as hex long doubles and
compares its results with mpmath values computed at 128 bits beyond the
argument's binary exponent (so that mpmath's own reduction is exact). Errors
are in ulps of the long double result (2^(floor(log2 |f|) - 63)); the table
gives count, max and p99 of |error| per function and range. sincos is
required to return exactly sin and cos. Not run by CI.
"""
import argparse
import math
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

import mpmath
from mpmath import mp

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "tables"))

EVALUATOR = r"""
#include <cstdio>
#include <cstdlib>
#include "elementary/atan.hpp"
#include "elementary/trig.hpp"
int main() {
  char buf[256];
  while (std::fgets(buf, sizeof buf, stdin)) {
    const long double x = std::strtold(buf, nullptr);
    long double s, c;
    velth::math::elem::sincos(x, &s, &c);
    std::printf("%La %La %La %La %La %La\n", velth::math::elem::sin(x), velth::math::elem::cos(x),
                velth::math::elem::tan(x), velth::math::elem::atan(x), s, c);
  }
  return 0;
}
"""

PI4 = Fraction(0xc90fdaa22168c234, 2 ** 64)   # pi/4 rounded down


# ---------------------------------------------------------------------------
# Long doubles as (sign, M, E): value (-1)^sign M 2^E, 2^63 <= M < 2^64

def ld(sign, M, E):
    return (sign, M, E)


def ld_value(x):
    s, M, E = x
    v = Fraction(M) * Fraction(2) ** E
    return -v if s else v


def ld_hex(x):
    s, M, E = x
    return "%s0x%xp%d" % ("-" if s else "", M, E)


def ld_from_fraction(v):
    """Nearest long double (normal range) to a nonzero Fraction."""
    s = 1 if v < 0 else 0
    a = abs(v)
    E = a.numerator.bit_length() - a.denominator.bit_length() - 64
    while True:
        q = a / Fraction(2) ** E
        if q >= 2 ** 64:
            E += 1
        elif q < 2 ** 63:
            E -= 1
        else:
            break
    M = q.numerator // q.denominator
    r = q - M
    if r > Fraction(1, 2) or (r == Fraction(1, 2) and M & 1):
        M += 1
    if M == 2 ** 64:
        M //= 2
        E += 1
    return (s, M, E)


def ld_step(x, k):
    """x moved by k ulps (same sign; stays in the normal range)."""
    s, M, E = x
    M += k
    while M >= 2 ** 64:
        M //= 2
        E += 1
    while M < 2 ** 63:
        M = M * 2 + 1 if k < 0 else M * 2
        E -= 1
    return (s, M, E)


def parse_hex(text):
    """%La output -> Fraction, or a string for inf/nan."""
    t = text.strip()
    if t in ("inf", "-inf", "nan", "-nan"):
        return t
    neg = t.startswith("-")
    if neg:
        t = t[1:]
    assert t.startswith("0x"), text
    mant, _, exp = t[2:].partition("p")
    whole, _, frac = mant.partition(".")
    v = Fraction(int(whole + frac, 16), 16 ** len(frac)) * Fraction(2) ** int(exp)
    return -v if neg else v


# ---------------------------------------------------------------------------
# Arguments

def rand_ld(rng, lo_exp, hi_exp, sign=None):
    """Random long double with |x| log-uniform over binades lo_exp..hi_exp-1 and a
    uniformly random 64-bit significand."""
    e = rng.randrange(lo_exp, hi_exp)
    M = (1 << 63) | rng.getrandbits(63)
    s = rng.getrandbits(1) if sign is None else sign
    return (s, M, e - 63)


def rand_uniform(rng, a, b):
    """Random long double uniform in [a, b] (0 < a < b Fractions), sign random."""
    while True:
        v = a + (b - a) * Fraction(rng.getrandbits(100), 2 ** 100)
        if v > 0:
            x = ld_from_fraction(v)
            return (rng.getrandbits(1), x[1], x[2])


def trig_points(rng, n):
    pts = []
    # random over the ranges
    pts += [("below_pi4", rand_uniform(rng, Fraction(1, 2 ** 20), PI4)) for _ in range(n)]
    pts += [("below_pi4", rand_ld(rng, -32, -1)) for _ in range(n // 4)]
    pts += [("pi4_2e20", x) for x in (rand_ld(rng, -1, 20) for _ in range(2 * n)) if ld_value(x) >= PI4
            or ld_value(x) <= -PI4]
    pts += [("2e20_2e64", rand_ld(rng, 20, 64)) for _ in range(n)]
    pts += [("2e64_2e1000", rand_ld(rng, 64, 1000)) for _ in range(n)]
    pts += [("2e1000_max", rand_ld(rng, 1000, 16384)) for _ in range(n)]
    # tiny: around the x = sin x threshold 2^-32 and far below
    pts += [("tiny", rand_ld(rng, -40, -30)) for _ in range(n // 5)]
    pts += [("tiny", rand_ld(rng, -16382, -40)) for _ in range(n // 20)]
    # next to multiples of pi/2: k pi/2 rounded, and +-1, +-2 ulps
    with mp.workprec(17000):
        half_pi = mp.pi / 2
        for i in range(n // 2):
            bits = rng.choice((4, 20, 64, 200, 1000, 16000)) if i % 2 else rng.randrange(2, 1000)
            k = rng.getrandbits(bits) | 1
            x = ld_from_fraction(Fraction(int(mp.floor(k * half_pi * mpmath.mpf(2) ** 200)), 2 ** 200))
            if x[2] + 64 > 16383:
                continue
            for step in (0, 1, -1, 2, -2):
                pts.append(("near_multiples", ld_step(x, step)))
    # the worst case of the reduction in every binade, with its neighbours in
    # a sample of binades
    from trig_worst_cases import worst_cases
    for e in range(0, 16384):
        (M, K, y), = worst_cases(e)
        pts.append(("worst_reduction", (e % 2, M, e - 63)))
        if e % 16 == 0:
            pts.append(("worst_reduction", ld_step((0, M, e - 63), 1)))
            pts.append(("worst_reduction", ld_step((1, M, e - 63), -1)))
    return pts


def atan_points(rng, n):
    pts = []
    pts += [("tiny", rand_ld(rng, -40, -30)) for _ in range(n // 5)]
    pts += [("tiny", rand_ld(rng, -16382, -40)) for _ in range(n // 20)]
    pts += [("small", rand_ld(rng, -30, -6)) for _ in range(n)]
    pts += [("table", rand_ld(rng, -6, 6)) for _ in range(2 * n)]
    pts += [("large", rand_ld(rng, 6, 64)) for _ in range(n)]
    pts += [("huge", rand_ld(rng, 64, 16384)) for _ in range(n // 5)]
    # near 1 and -1, and near 0
    for _ in range(n // 2):
        d = rand_ld(rng, -70, -3, sign=0)
        one = ld_from_fraction(1 + ld_value(d) * (1 if rng.getrandbits(1) else -1))
        pts.append(("near_one", (rng.getrandbits(1), one[1], one[2])))
    # the cell boundaries of the table, +-k ulps
    for e in range(-6, 7):
        for i in range(32):
            edge = ld_from_fraction(Fraction(32 + i, 32) * Fraction(2) ** e)
            for k in (0, 1, -1, 3, -3):
                pts.append(("cell_edges", (rng.getrandbits(1),) + ld_step(edge, k)[1:]))
    return pts


# ---------------------------------------------------------------------------
# References

def frac_of(v):
    sign, man, exp, _ = v._mpf_
    f = Fraction(int(man)) * Fraction(2) ** exp if man else Fraction(0)
    return -f if sign else f


def _ref_trig(x):
    s, M, E = x
    prec = max(0, E + 64) + 192
    with mp.workprec(prec):
        v = mpmath.mpf(M) * mpmath.mpf(2) ** E
        if s:
            v = -v
        sv, cv = mpmath.sin(v), mpmath.cos(v)
        tv = sv / cv
        return frac_of(sv), frac_of(cv), frac_of(tv)


def _ref_atan(x):
    s, M, E = x
    with mp.workprec(256):
        v = mpmath.mpf(M) * mpmath.mpf(2) ** E
        if s:
            v = -v
        return frac_of(mpmath.atan(v))


def ulp_error(computed, ref):
    if isinstance(computed, str):
        return math.inf
    if ref == 0:
        return 0.0 if computed == 0 else math.inf
    a = abs(ref)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    ulp = Fraction(2) ** (max(e, -16382) - 63)
    return float((computed - ref) / ulp)


# ---------------------------------------------------------------------------

def build_evaluator(tmp):
    src = os.path.join(tmp, "eval.cpp")
    exe = os.path.join(tmp, "eval")
    with open(src, "w") as f:
        f.write(EVALUATOR)
    cxx = os.environ.get("CXX", "g++")
    subprocess.run([cxx, "-O2", "-std=c++17", "-ffp-contract=off", "-I", os.path.join(ROOT, "src"), src,
                    "-o", exe], check=True)
    return exe


def evaluate(exe, points):
    text = "".join(ld_hex(x) + "\n" for _, x in points)
    out = subprocess.run([exe], input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    return [[parse_hex(v) for v in line.split()] for line in out[:len(points)]]


def summarise(name, rows):
    """rows: (region, |err|, x) -> printed table lines and the overall (max, p99)."""
    by = {}
    for region, err, x in rows:
        by.setdefault(region, []).append((err, x))
    lines = []
    everything = []
    for region, vals in list(by.items()) + [("all", None)]:
        if vals is None:
            vals = everything
        else:
            everything += vals
        errs = sorted(e for e, _ in vals)
        worst = max(vals, key=lambda t: t[0])
        p99 = errs[min(len(errs) - 1, int(math.ceil(0.99 * len(errs))) - 1)]
        lines.append("| %s | %s | %d | %.3f | %.3f | `%s` |" % (name, region, len(errs), errs[-1], p99,
                                                             ld_hex(worst[1])))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("-n", type=int, default=20000, help="points per random range (default 20000)")
    ap.add_argument("-j", type=int, default=6, help="worker processes (at most 6 on a shared machine)")
    ap.add_argument("--seed", type=int, default=20261221)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    tpts = trig_points(rng, args.n)
    apts = atan_points(rng, args.n)
    print("trig: %d arguments, atan: %d arguments" % (len(tpts), len(apts)), file=sys.stderr)
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_evaluator(tmp)
        tvals = evaluate(exe, tpts)
        avals = evaluate(exe, apts)
    with multiprocessing.Pool(args.j) as pool:
        trefs = pool.map(_ref_trig, [x for _, x in tpts], chunksize=64)
        arefs = pool.map(_ref_atan, [x for _, x in apts], chunksize=64)
    rows = {"sin": [], "cos": [], "tan": [], "atan": []}
    mismatch = 0
    for (region, x), vals, ref in zip(tpts, tvals, trefs):
        s, c, t, _, ss, cc = vals
        if ss != s or cc != c:
            mismatch += 1
        rows["sin"].append((region, abs(ulp_error(s, ref[0])), x))
        rows["cos"].append((region, abs(ulp_error(c, ref[1])), x))
        rows["tan"].append((region, abs(ulp_error(t, ref[2])), x))
    for (region, x), vals, ref in zip(apts, avals, arefs):
        rows["atan"].append((region, abs(ulp_error(vals[3], ref)), x))
    print("| function | range | points | max ulp | p99 ulp | worst at |")
    print("|---|---|---|---|---|---|")
    for name in ("sin", "cos", "tan", "atan"):
        for line in summarise(name, rows[name]):
            print(line)
    print("\nsincos differing from (sin, cos): %d of %d arguments" % (mismatch, len(tpts)))


if __name__ == "__main__":
    main()
