#!/usr/bin/env python3
"""Accuracy of the exponential, logarithm and power kernels (src/elementary)
over many long double arguments, against mpmath. Not part of CI: the
committed reference sets (tests/data/elem_*.tsv, tools/refdata/sets/elem_exp.py)
carry a few thousand points per kernel into the tests; this tool measures
10^5 and more per function, with full 64-bit significands.

  python3 tools/refdata/elem_exp_measure.py                 # every function, 10^5 points each
  python3 tools/refdata/elem_exp_measure.py exp pow -n 200000
  python3 tools/refdata/elem_exp_measure.py -j 6 --worst 5   # worker processes, worst points shown

It compiles tools/refdata/elem_exp_eval.cpp (g++ or clang++, -O2
-ffp-contract=off, as the library builds), feeds it the arguments as exact
hex floats and reads the results back exactly. References: mpmath at 256 and
384 bits, which must agree to 2^-140 relative. The error of a result is
(computed - exact) / ulp(exact) in long double ulps (ulp 2^(e-63), and
2^-16445 below the normal range); the table gives per function and region
the count, max, 99th percentile and the worst argument. log_ext is the
extended logarithm (hi + lo) and is measured relative to log x in units of
2^-64 (the bound it must meet is about 2^-18 units: see log.hpp).

Deterministic: fixed seeds, arguments formed in exact rational arithmetic.
"""
import argparse
import math
import multiprocessing
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

import mpmath
from mpmath import mp

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EVAL_SRC = os.path.join(ROOT, "tools", "refdata", "elem_exp_eval.cpp")

LD_MAX_EXP = 16384
LD_QUANTUM = -16445
LD_MAX = Fraction(2 ** 64 - 1) * Fraction(2) ** (LD_MAX_EXP - 64)


# ---------------------------------------------------------------------------
# Exact long double values

def _top(q):
    """floor(log2 |q|) of a nonzero Fraction, by integer bit lengths."""
    n, d = abs(q.numerator), q.denominator
    e = n.bit_length() - d.bit_length()
    # 2^e <= n/d < 2^(e+1) after one correction
    if (n << max(0, -e)) < (d << max(0, e)):
        e -= 1
    return e


def round_ld(q):
    """Fraction -> nearest long double (Fraction), subnormals included; None
    beyond the range."""
    if q == 0:
        return Fraction(0)
    sign = -1 if q < 0 else 1
    q = abs(q)
    quantum = max(_top(q) - 63, LD_QUANTUM)
    n, d = q.numerator, q.denominator
    # m = round(q / 2^quantum), ties to even
    if quantum >= 0:
        num, den = n, d << quantum
    else:
        num, den = n << -quantum, d
    m, rem = divmod(num, den)
    if 2 * rem > den or (2 * rem == den and m & 1):
        m += 1
    v = Fraction(m) * Fraction(2) ** quantum if quantum >= 0 else Fraction(m, 1 << -quantum)
    if v > LD_MAX:
        return None
    return sign * v


def ld_hex(q):
    if q == 0:
        return "0x0p+0"
    sign = "-" if q < 0 else ""
    q = abs(q)
    n, d = q.numerator, q.denominator
    e = -(d.bit_length() - 1)  # d is a power of two
    tz = (n & -n).bit_length() - 1
    return "%s0x%xp%+d" % (sign, n >> tz, e + tz)


def parse_hex(text):
    """Exact Fraction of a printf("%La") output; inf/nan as floats."""
    t = text.strip()
    low = t.lower()
    if "inf" in low or "nan" in low:
        return float(t.replace("0x", "")) if "inf" in low else float("nan")
    neg = t.startswith("-")
    t = t.lstrip("-+")
    mant, _, exp = t[2:].partition("p")
    ip, _, fp = mant.partition(".")
    digits = ip + fp
    v = Fraction(int(digits, 16)) * Fraction(2) ** (int(exp) - 4 * len(fp))
    return -v if neg else v


def ulp_of(q):
    """ulp of the long double grid at |q| (q exact, nonzero)."""
    e = max(_top(q) - 63, LD_QUANTUM)
    return Fraction(2) ** e if e >= 0 else Fraction(1, 1 << -e)


def mpf_exact(q):
    return mpmath.mpf(q.numerator) / q.denominator if q.denominator != 1 else mpmath.mpf(q.numerator)


def frac_of(v):
    sign, man, exp, _ = v._mpf_
    f = Fraction(int(man)) * Fraction(2) ** int(exp)
    return -f if sign else f


# ---------------------------------------------------------------------------
# Argument generators. Each yields (region, args), args a tuple of Fractions
# (long double values) or, for pow_int, an int second argument.

class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def uniform(self, a, b):
        a, b = Fraction(a), Fraction(b)
        u = Fraction(self.r.getrandbits(70), 2 ** 70)
        return round_ld(a + (b - a) * u)

    def log_uniform(self, a, b):
        with mp.workprec(128):
            la, lb = mpmath.log(mpf_exact(Fraction(a))), mpmath.log(mpf_exact(Fraction(b)))
            u = mpmath.mpf(self.r.getrandbits(70)) / 2 ** 70
            v = mpmath.exp(la + (lb - la) * u)
            return round_ld(frac_of(v))

    def signed_log_uniform(self, a, b):
        v = self.log_uniform(a, b)
        return -v if self.r.getrandbits(1) else v

    def integer(self, a, b):
        return self.r.randint(a, b)

    def sign(self):
        return -1 if self.r.getrandbits(1) else 1


def ld_neighbours(q, k):
    """q moved by k long double ulps (k may be negative), q nonzero normal."""
    u = ulp_of(q)
    return q + k * u


LN2 = Fraction(6931471805599453094172321214581765680755, 10 ** 40)


def gen_exp(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (g.uniform(-11400, 11357),)
    for _ in range(n * 25 // 100):
        yield "moderate", (g.uniform(-50, 50),)
    for _ in range(n * 15 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), 1),)
    for _ in range(n * 10 // 100):
        yield "near_overflow", (round_ld(Fraction("11356.523406294143949491931077970765") - g.log_uniform(Fraction(1, 10 ** 15), 2)),)
    for _ in range(n * 15 // 100):
        yield "subnormal", (g.uniform(Fraction("-11399.4985314888605"), Fraction("-11355.137111933024")),)
    for _ in range(n * 5 // 100):
        yield "tiny", (g.signed_log_uniform(Fraction(1, 2 ** 16000), Fraction(1, 2 ** 64)),)
    # next to the ends of the fast path, of the normal range and of overflow
    for t in ("11355", "-11355", "-11355.137111933024058873096613727848", "11356.523406294143949491931077970765",
              "-11399.498531488860415"):
        c = round_ld(Fraction(t))
        for k in range(-200, 201):
            yield "thresholds", (ld_neighbours(c, k),)


def gen_exp2(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (g.uniform(-16446, 16384),)
    for _ in range(n * 25 // 100):
        yield "moderate", (g.uniform(-70, 70),)
    for _ in range(n * 10 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), 1),)
    for _ in range(n * 10 // 100):
        yield "near_overflow", (round_ld(16384 - g.log_uniform(Fraction(1, 10 ** 15), 2)),)
    for _ in range(n * 15 // 100):
        yield "subnormal", (g.uniform(-16446, -16382),)
    for _ in range(n * 10 // 100):
        # integers and multiples of 1/128: exact or table-exact results
        yield "exact", (Fraction(g.integer(-16445 * 128, 16383 * 128), 128 if g.r.getrandbits(1) else 1)
                        if True else None,)
    for t in ("16384", "-16382", "-16445", "-16446", "16381", "-16381"):
        c = Fraction(t)
        for k in range(-100, 101):
            yield "thresholds", (ld_neighbours(c, k),)


def gen_expm1(g, n):
    for _ in range(n * 20 // 100):
        yield "random", (g.uniform(-60, 11356),)
    for _ in range(n * 25 // 100):
        yield "moderate", (g.uniform(-5, 5),)
    for _ in range(n * 25 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), Fraction("0.3466")),)
    for _ in range(n * 10 // 100):
        # both sides of the switch at ln2/2
        yield "switch", (g.sign() * g.uniform(Fraction("0.34"), Fraction("0.36")),)
    for _ in range(n * 10 // 100):
        yield "negative", (g.uniform(-50, Fraction("-0.34")),)
    for _ in range(n * 10 // 100):
        yield "near_overflow", (round_ld(Fraction("11356.523406294143949491931077970765") - g.log_uniform(Fraction(1, 10 ** 15), 2)),)
    for t in ("0.125", "-0.125", "-50", "708", "0x1p-24"):
        c = Fraction(int(t[4:]) * 0 + 1, 2 ** 24) if t.startswith("0x") else Fraction(t)
        for k in range(-100, 101):
            yield "thresholds", (ld_neighbours(c, k),)


def gen_log(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (round_ld(Fraction(2) ** g.integer(-16445, 16383) * g.uniform(1, 2)),)
    for _ in range(n * 20 // 100):
        yield "moderate", (g.uniform(Fraction(1, 16), 16),)
    for _ in range(n * 25 // 100):
        # next to 1: 1 +- d, d log-uniform down to the ulps of 1
        d = g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 8))
        yield "near_one", (round_ld(1 + g.sign() * d),)
    for _ in range(n * 5 // 100):
        yield "near_one_ulps", (round_ld(1 + Fraction(g.integer(-2 ** 20, 2 ** 20), 2 ** 64)),)
    for _ in range(n * 10 // 100):
        yield "subnormal", (round_ld(Fraction(2) ** LD_QUANTUM * g.integer(1, 2 ** 63 - 1)),)
    for _ in range(n * 10 // 100):
        yield "huge", (round_ld(Fraction(2) ** g.integer(16000, 16383) * g.uniform(1, 2)),)


def gen_log1p(g, n):
    for _ in range(n * 20 // 100):
        yield "random", (round_ld(Fraction(2) ** g.integer(-200, 16383) * g.uniform(1, 2)),)
    for _ in range(n * 30 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 100), Fraction(1, 4)),)
    for _ in range(n * 20 // 100):
        yield "moderate", (g.uniform(Fraction(-3, 4), 4),)
    for _ in range(n * 15 // 100):
        # next to -1
        yield "near_minus_one", (round_ld(-1 + g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 4))),)
    for _ in range(n * 10 // 100):
        yield "tiny", (g.signed_log_uniform(Fraction(1, 2 ** 16440), Fraction(1, 2 ** 64)),)
    for _ in range(n * 5 // 100):
        yield "subnormal", (g.sign() * Fraction(2) ** LD_QUANTUM * g.integer(1, 2 ** 63 - 1),)
    for c in (Fraction(1, 2 ** 10), -Fraction(1, 2 ** 10), Fraction(1, 2 ** 40), -Fraction(1, 2 ** 40), Fraction(1)):
        for k in range(-100, 101):
            yield "thresholds", (ld_neighbours(c, k),)


def gen_log_ext(g, n):
    yield from gen_log(g, n)


def _pow_y_for(g, x, z):
    """y with y log x = z (approximately), as a long double; None if x == 1."""
    with mp.workprec(160):
        lx = mpmath.log(mpf_exact(x))
        if lx == 0:
            return None
        return round_ld(frac_of(mpf_exact(z) / lx))


def gen_pow(g, n):
    for _ in range(n * 20 // 100):
        x = g.log_uniform(Fraction(1, 2 ** 20), 2 ** 20)
        yield "random", (x, g.uniform(-700, 700))
    for _ in range(n * 10 // 100):
        x = g.uniform(Fraction(1, 2), 4)
        yield "moderate", (x, g.uniform(-40, 40))
    for _ in range(n * 15 // 100):
        # x next to 1 and |y log x| up to the overflow threshold
        d = g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 16))
        x = round_ld(1 + g.sign() * d)
        if x == 1:
            continue
        y = _pow_y_for(g, x, g.sign() * g.uniform(0, 11356))
        if y is not None:
            yield "near_one_large_y", (x, y)
    for _ in range(n * 15 // 100):
        # results next to the overflow threshold and in the subnormal range
        x = g.log_uniform(Fraction(1, 2 ** 16000), 2 ** 16000)
        if x == 1:
            continue
        if g.r.getrandbits(1):
            z = round_ld(Fraction("11356.523406294143949491931077970765") - g.log_uniform(Fraction(1, 10 ** 12), 1))
            region = "near_overflow"
        else:
            z = g.uniform(Fraction("-11399.49"), Fraction("-11355.14"))
            region = "subnormal"
        y = _pow_y_for(g, x, z)
        if y is not None:
            yield region, (x, y)
    for _ in range(n * 10 // 100):
        # large |y log x| generally
        x = g.log_uniform(Fraction(1, 2 ** 100), 2 ** 100)
        y = _pow_y_for(g, x, g.uniform(-11399, 11356))
        if y is not None:
            yield "large_z", (x, y)
    for _ in range(n * 10 // 100):
        # integral exponents, positive and negative bases
        x = g.sign() * g.log_uniform(Fraction(1, 2 ** 8), 2 ** 8)
        yield "integer_y", (x, Fraction(g.integer(-200, 200)))
    for _ in range(n * 10 // 100):
        # exact results: small integers (and their reciprocals by powers of 2) to integral powers
        b = g.integer(2, 40)
        # largest k with b^k < 2^64
        kmax = int(64 / math.log2(b))
        k = g.integer(1, kmax)
        s = g.integer(-60, 60)
        x = Fraction(b) * Fraction(2) ** s * g.sign()
        yield "exact", (x, Fraction(k) if g.r.getrandbits(2) else Fraction(-k) if b & (b - 1) == 0 else Fraction(k))
    for _ in range(n * 5 // 100):
        # subnormal bases
        x = Fraction(2) ** LD_QUANTUM * g.integer(1, 2 ** 63 - 1)
        yield "subnormal_x", (x, g.uniform(Fraction(-1, 2), Fraction(1, 2)))
    for _ in range(n * 5 // 100):
        # half-integral powers (square roots and their odd multiples)
        x = g.log_uniform(Fraction(1, 2 ** 1000), 2 ** 1000)
        yield "half_integer_y", (x, Fraction(g.integer(-99, 99) * 2 + 1, 2))


def gen_pow_int(g, n):
    for _ in range(n * 40 // 100):
        x = g.sign() * g.log_uniform(Fraction(1, 16), 16)
        yield "small_n", (x, g.integer(-40, 40))
    for _ in range(n * 30 // 100):
        x = g.sign() * g.log_uniform(Fraction(1, 2), 2)
        yield "large_n", (x, g.integer(-20000, 20000))
    for _ in range(n * 20 // 100):
        x = round_ld(1 + g.sign() * g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 2 ** 10)))
        yield "near_one", (x, g.integer(-2 ** 40, 2 ** 40))
    for _ in range(n * 10 // 100):
        b = g.integer(2, 40)
        k = g.integer(1, int(64 / math.log2(b)))
        yield "exact", (Fraction(b) * g.sign(), k)


def gen_sinh(g, n):
    for _ in range(n * 25 // 100):
        yield "random", (g.uniform(-11357, 11357),)
    for _ in range(n * 30 // 100):
        yield "moderate", (g.uniform(-30, 30),)
    for _ in range(n * 25 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), 1),)
    for _ in range(n * 10 // 100):
        yield "switch", (g.sign() * g.uniform(Fraction("0.45"), Fraction("0.55")),)
    for _ in range(n * 10 // 100):
        yield "near_overflow", (g.sign() * round_ld(Fraction("11357.216553474703894801348310092") - g.log_uniform(Fraction(1, 10 ** 15), 2)),)
    for t in ("0.25", "-0.25", "7", "-7", "64", "-64"):
        c = Fraction(t)
        for k in range(-100, 101):
            yield "thresholds", (ld_neighbours(c, k),)


def gen_cosh(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (g.uniform(-11357, 11357),)
    for _ in range(n * 30 // 100):
        yield "moderate", (g.uniform(-30, 30),)
    for _ in range(n * 30 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), 1),)
    for _ in range(n * 10 // 100):
        yield "near_overflow", (g.sign() * round_ld(Fraction("11357.216553474703894801348310092") - g.log_uniform(Fraction(1, 10 ** 15), 2)),)
    for t in ("7", "-7", "64", "-64"):
        c = Fraction(t)
        for k in range(-100, 101):
            yield "thresholds", (ld_neighbours(c, k),)


def gen_hypot(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (g.sign() * g.log_uniform(Fraction(1, 2 ** 100), 2 ** 100),
                         g.sign() * g.log_uniform(Fraction(1, 2 ** 100), 2 ** 100))
    for _ in range(n * 30 // 100):
        a = g.uniform(-4, 4)
        yield "comparable", (a, round_ld(a * g.uniform(Fraction(-2), Fraction(2))))
    for _ in range(n * 15 // 100):
        e = g.integer(16300, 16383)
        yield "huge", (Fraction(2) ** e * g.uniform(1, 2), Fraction(2) ** (e - g.integer(0, 40)) * g.uniform(1, 2))
    for _ in range(n * 15 // 100):
        yield "subnormal", (Fraction(2) ** LD_QUANTUM * g.integer(1, 2 ** 64 - 1) * g.sign(),
                            Fraction(2) ** (LD_QUANTUM + g.integer(0, 70)) * g.integer(1, 2 ** 63 - 1))
    for _ in range(n * 10 // 100):
        # Pythagorean triples scaled: exact results
        m, k = g.integer(2, 2 ** 15), g.integer(1, 2 ** 15)
        if m <= k:
            m, k = k + 1, m
        s = Fraction(2) ** g.integer(-8000, 8000)
        yield "exact", ((m * m - k * k) * s, 2 * m * k * s)


GENERATORS = {
    "exp": gen_exp, "exp2": gen_exp2, "expm1": gen_expm1, "log": gen_log, "log1p": gen_log1p,
    "log_ext": gen_log_ext, "pow": gen_pow, "pow_int": gen_pow_int, "sinh": gen_sinh, "cosh": gen_cosh,
    "hypot": gen_hypot,
}


def reference(fn, args):
    x = mpf_exact(args[0])
    if fn == "exp":
        return mpmath.exp(x)
    if fn == "exp2":
        return mpmath.power(2, x)
    if fn == "expm1":
        return mpmath.expm1(x)
    if fn in ("log", "log_ext"):
        return mpmath.log(x)
    if fn == "log1p":
        return mpmath.log1p(x)
    if fn == "pow":
        y = mpf_exact(args[1])
        if x < 0:
            v = mpmath.power(-x, y)
            return -v if int(args[1]) % 2 else v
        return mpmath.power(x, y)
    if fn == "pow_int":
        return mpmath.power(x, int(args[1]))
    if fn == "sinh":
        return mpmath.sinh(x)
    if fn == "cosh":
        return mpmath.cosh(x)
    if fn == "hypot":
        return mpmath.hypot(x, mpf_exact(args[1]))
    raise ValueError(fn)


def _ref_worker(item):
    fn, args = item
    vals = []
    for prec in (256, 384):
        with mp.workprec(prec):
            v = +reference(fn, args)
            # Far outside the long double range: only the side matters.
            if v != 0 and mpmath.mag(v) > 20000:
                vals.append("+huge" if v > 0 else "-huge")
            elif v != 0 and mpmath.mag(v) < -20000:
                vals.append("+tiny" if v > 0 else "-tiny")
            else:
                vals.append(frac_of(v))
    a, b = vals
    if isinstance(b, str):
        return b
    if b != 0 and abs(a - b) > abs(b) * Fraction(1, 2 ** 140):
        raise RuntimeError("%s%r: reference not confirmed" % (fn, args))
    return b


def build_eval(tmp):
    cxx = os.environ.get("CXX") or shutil.which("g++") or shutil.which("clang++")
    exe = os.path.join(tmp, "elem_exp_eval")
    subprocess.run([cxx, "-O2", "-std=c++17", "-ffp-contract=off", "-fno-fast-math",
                    "-I", os.path.join(ROOT, "src"), "-o", exe, EVAL_SRC], check=True)
    return exe


def run_eval(exe, fn, points):
    lines = []
    for _, args in points:
        a = ld_hex(args[0])
        b = (str(args[1]) if fn == "pow_int" else ld_hex(args[1])) if len(args) > 1 else "0"
        lines.append("%s %s %s" % (fn, a, b))
    out = subprocess.run([exe], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def error_of(fn, computed_line, ref):
    """Error in ulps (log_ext: units of 2^-64 relative); inf for a wrong special."""
    if fn == "log_ext":
        hi_t, lo_t = computed_line.split()
        c = parse_hex(hi_t) + parse_hex(lo_t)
        if ref == 0:
            return 0.0 if c == 0 else math.inf
        return float((c - ref) / abs(ref) * Fraction(2) ** 64)
    c = parse_hex(computed_line)
    if isinstance(ref, str):  # far beyond the range: +-inf or +-0 expected
        want = {"+huge": math.inf, "-huge": -math.inf, "+tiny": 0.0, "-tiny": -0.0}[ref]
        if isinstance(c, float) and math.isnan(c):
            return math.inf
        return 0.0 if (c == want and (want != 0 or True)) else math.inf
    r = round_ld(ref)
    if isinstance(c, float):  # inf or nan
        if math.isnan(c):
            return math.inf
        if r is None and (c > 0) == (ref > 0):
            return 0.0
        return math.inf
    if r is None:
        return math.inf  # should have overflowed
    if ref == 0:
        return 0.0 if c == 0 else math.inf
    return float((c - ref) / ulp_of(ref))


def percentile(values, q):
    if not values:
        return 0.0
    s = sorted(values)
    k = max(0, min(len(s) - 1, int(math.ceil(q * len(s))) - 1))
    return s[k]


def measure(fn, n, jobs, exe, worst_count, seed):
    g = Gen(seed + sum(map(ord, fn)) * 7919)
    points = [(reg, args) for reg, args in GENERATORS[fn](g, n)]
    # drop arguments outside what the function takes as a long double
    points = [(r, a) for r, a in points if all(v is not None for v in a)]
    start = time.time()
    with multiprocessing.get_context("fork").Pool(jobs) as pool:
        refs = pool.map(_ref_worker, [(fn, a) for _, a in points], chunksize=64)
    ref_time = time.time() - start
    out = run_eval(exe, fn, points)
    errs = {}
    worst = []
    for (region, args), line, ref in zip(points, out, refs):
        e = abs(error_of(fn, line, ref))
        errs.setdefault(region, []).append(e)
        errs.setdefault("all", []).append(e)
        worst.append((e, region, args, line))
    worst.sort(key=lambda w: -w[0])
    unit = "units of 2^-64" if fn == "log_ext" else "ulps"
    print("%s: %d points, references %.0f s (%s)" % (fn, len(points), ref_time, unit))
    for region in list(dict.fromkeys([r for r, _ in points])) + ["all"]:
        v = errs[region]
        print("  %-18s %7d  max %.4g  p99 %.4g" % (region, len(v), max(v), percentile(v, 0.99)))
    for e, region, args, line in worst[:worst_count]:
        print("    worst %.4g (%s) at %s -> %s" % (e, region, " ".join(
            str(a) if isinstance(a, int) else ld_hex(a) for a in args), line))
    sys.stdout.flush()
    return errs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("functions", nargs="*", default=None)
    ap.add_argument("-n", type=int, default=100000, help="points per function (default 10^5)")
    ap.add_argument("-j", type=int, default=6, help="worker processes (default 6)")
    ap.add_argument("--worst", type=int, default=3)
    ap.add_argument("--seed", type=int, default=20240611)
    args = ap.parse_args()
    fns = args.functions or ["exp", "exp2", "expm1", "log", "log1p", "log_ext", "pow", "pow_int", "sinh",
                             "cosh", "hypot"]
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_eval(tmp)
        for fn in fns:
            measure(fn, args.n, args.j, exe, args.worst, args.seed)


if __name__ == "__main__":
    main()
