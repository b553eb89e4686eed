#!/usr/bin/env python3
"""Accuracy of the remaining kernels of src/elementary (asin, acos, atanh,
acosh, cbrt, log2) over many long double arguments, against mpmath. Not part
of CI: the committed reference sets (tests/data/elem_{asin,acos,atanh,acosh,
cbrt,log2}.tsv, tools/refdata/sets/elem_more.py) carry a few thousand points
per kernel into the tests; this tool measures 10^5 and more per function,
with full 64-bit significands.

  python3 tools/refdata/elem_more_measure.py                 # every function, 10^5 points each
  python3 tools/refdata/elem_more_measure.py asin cbrt -n 200000
  python3 tools/refdata/elem_more_measure.py -j 6 --worst 5   # worker processes, worst points shown

It compiles tools/refdata/elem_more_eval.cpp (-O2 -ffp-contract=off, as the
library builds), feeds it the arguments as exact hex floats and reads the
results back exactly. References: mpmath at 256 and 384 bits, which must
agree to 2^-140 relative; errors in long double ulps of the exact value, per
function and region (count, max, 99th percentile, worst arguments). The
helpers (exact long double rounding, the argument generator, the error
measure) are those of tools/refdata/elem_exp_measure.py.

Deterministic: fixed seeds, arguments formed in exact rational arithmetic.
"""
import argparse
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

import mpmath
from mpmath import mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from elem_exp_measure import (LD_QUANTUM, Gen, error_of, frac_of, ld_hex, ld_neighbours,  # noqa: E402
                              mpf_exact, percentile, round_ld)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EVAL_SRC = os.path.join(ROOT, "tools", "refdata", "elem_more_eval.cpp")


def _binade(g, lo, hi):
    """A long double 2^e m, e uniform in [lo, hi], m uniform in [1, 2)."""
    return round_ld(Fraction(2) ** g.integer(lo, hi) * g.uniform(1, 2))


def _around(values, k):
    for c in values:
        c = Fraction(c)
        for d in range(-k, k + 1):
            yield ld_neighbours(c, d)


def gen_asin(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (g.uniform(-1, 1),)
    for _ in range(n * 20 // 100):
        yield "below_half", (g.sign() * g.uniform(Fraction(1, 64), Fraction(1, 2)),)
    for _ in range(n * 15 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), Fraction(1, 64)),)
    for _ in range(n * 20 // 100):
        # next to +-1: 1 - d, d log-uniform down to the last ulp
        yield "near_one", (g.sign() * round_ld(1 - g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 4))),)
    for _ in range(n * 10 // 100):
        yield "above_half", (g.sign() * g.uniform(Fraction(1, 2), Fraction(3, 4)),)
    for _ in range(n * 5 // 100):
        yield "tiny", (g.sign() * _binade(g, -16445, -33),)
    for x in _around((Fraction(1, 2), -Fraction(1, 2), Fraction(1, 2 ** 32), -Fraction(1, 2 ** 32)), 200):
        yield "thresholds", (x,)
    for d in range(0, 400):
        yield "thresholds", (1 - Fraction(d, 2 ** 64),)
        yield "thresholds", (-1 + Fraction(d, 2 ** 64),)


gen_acos = gen_asin


def gen_atanh(g, n):
    for _ in range(n * 25 // 100):
        yield "random", (g.uniform(-1, 1),)
    for _ in range(n * 20 // 100):
        yield "moderate", (g.sign() * g.uniform(Fraction(1, 512), Fraction(1, 2)),)
    for _ in range(n * 20 // 100):
        yield "small", (g.signed_log_uniform(Fraction(1, 2 ** 80), Fraction(1, 512)),)
    for _ in range(n * 25 // 100):
        yield "near_one", (g.sign() * round_ld(1 - g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 4))),)
    for _ in range(n * 5 // 100):
        yield "tiny", (g.sign() * _binade(g, -16445, -33),)
    for x in _around((Fraction(1, 512), -Fraction(1, 512), Fraction(1, 4), -Fraction(1, 4), Fraction(1, 2),
                      Fraction(1, 2 ** 32)), 200):
        yield "thresholds", (x,)
    for d in range(1, 400):  # atanh(1) is infinite
        yield "thresholds", (1 - Fraction(d, 2 ** 64),)


def gen_acosh(g, n):
    for _ in range(n * 20 // 100):
        yield "random", (_binade(g, 0, 16383),)
    for _ in range(n * 20 // 100):
        yield "moderate", (g.uniform(1, 16),)
    for _ in range(n * 25 // 100):
        yield "near_one", (round_ld(1 + g.log_uniform(Fraction(1, 2 ** 63), Fraction(1, 4))),)
    for _ in range(n * 5 // 100):
        yield "near_one_ulps", (1 + Fraction(g.integer(1, 2 ** 20), 2 ** 63),)
    for _ in range(n * 20 // 100):
        yield "large", (g.log_uniform(16, 2 ** 40),)
    for _ in range(n * 5 // 100):
        yield "huge", (_binade(g, 16300, 16383),)
    for x in _around((Fraction(2) ** 32, Fraction(5, 4)), 300):
        yield "thresholds", (x,)
    for d in range(0, 300):
        yield "thresholds", (1 + Fraction(d, 2 ** 63),)


def gen_cbrt(g, n):
    for _ in range(n * 40 // 100):
        yield "random", (g.sign() * _binade(g, -16382, 16383),)
    for _ in range(n * 20 // 100):
        yield "moderate", (g.sign() * g.uniform(Fraction(1, 8), 8),)
    for _ in range(n * 10 // 100):
        yield "subnormal", (g.sign() * Fraction(2) ** LD_QUANTUM * g.integer(1, 2 ** 63 - 1),)
    for _ in range(n * 10 // 100):
        # exact cubes: integers up to 2^21, scaled by powers of 8
        k = g.integer(1, 2 ** 21)
        yield "exact", (g.sign() * Fraction(k) ** 3 * Fraction(8) ** g.integer(-5000, 5000),)
    for _ in range(n * 10 // 100):
        # next to the cells' edges of the first approximation, |m| = 1 + (j + 1/2)/32
        j = g.integer(0, 31)
        e = g.integer(-100, 100)
        c = (1 + Fraction(2 * j + 1, 64)) * Fraction(2) ** e
        yield "cell_edges", (ld_neighbours(c, g.integer(-1000, 1000)),)
    for _ in range(n * 10 // 100):
        # next to the powers of two (m next to 1 and 2)
        e = g.integer(-16000, 16000)
        yield "near_powers", (ld_neighbours(Fraction(2) ** e, g.integer(-1000, 1000)),)


def gen_log2(g, n):
    for _ in range(n * 30 // 100):
        yield "random", (_binade(g, -16445, 16383),)
    for _ in range(n * 20 // 100):
        yield "moderate", (g.uniform(Fraction(1, 16), 16),)
    for _ in range(n * 25 // 100):
        d = g.log_uniform(Fraction(1, 2 ** 64), Fraction(1, 8))
        yield "near_one", (round_ld(1 + g.sign() * d),)
    for _ in range(n * 5 // 100):
        yield "near_one_ulps", (round_ld(1 + Fraction(g.integer(-2 ** 20, 2 ** 20), 2 ** 64)),)
    for _ in range(n * 10 // 100):
        yield "subnormal", (Fraction(2) ** LD_QUANTUM * g.integer(1, 2 ** 63 - 1),)
    for _ in range(n * 5 // 100):
        yield "powers_of_two", (Fraction(2) ** g.integer(-16445, 16383),)
    for _ in range(n * 5 // 100):
        # next to the powers of two, where log2 is next to an integer
        yield "near_powers", (ld_neighbours(Fraction(2) ** g.integer(-16000, 16000), g.integer(-1000, 1000)),)


GENERATORS = {"asin": gen_asin, "acos": gen_acos, "atanh": gen_atanh, "acosh": gen_acosh, "cbrt": gen_cbrt,
              "log2": gen_log2}


def reference(fn, args):
    x = mpf_exact(args[0])
    if fn == "asin":
        return mpmath.asin(x)
    if fn == "acos":
        return mpmath.acos(x)
    if fn == "atanh":
        return mpmath.atanh(x)
    if fn == "acosh":
        return mpmath.acosh(x)
    if fn == "cbrt":
        return mpmath.cbrt(x) if x >= 0 else -mpmath.cbrt(-x)
    if fn == "log2":
        return mpmath.log(x, 2)
    raise ValueError(fn)


def _ref_worker(item):
    fn, args = item
    vals = []
    for prec in (256, 384):
        with mp.workprec(prec):
            vals.append(frac_of(+reference(fn, args)))
    a, b = vals
    if b != 0 and abs(a - b) > abs(b) * Fraction(1, 2 ** 140):
        raise RuntimeError("%s%r: reference not confirmed" % (fn, args))
    if b == 0 and a != 0:
        raise RuntimeError("%s%r: reference not confirmed" % (fn, args))
    return b


def build_eval(tmp):
    cxx = os.environ.get("CXX") or shutil.which("g++") or shutil.which("clang++")
    exe = os.path.join(tmp, "elem_more_eval")
    subprocess.run([cxx, "-O2", "-std=c++17", "-ffp-contract=off", "-fno-fast-math",
                    "-I", os.path.join(ROOT, "src"), "-o", exe, EVAL_SRC], check=True)
    return exe


def run_eval(exe, fn, points):
    lines = ["%s %s" % (fn, ld_hex(args[0])) for _, args in points]
    out = subprocess.run([exe], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def measure(fn, n, jobs, exe, worst_count, seed):
    g = Gen(seed + sum(map(ord, fn)) * 7919)
    points = [(reg, args) for reg, args in GENERATORS[fn](g, n)]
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
    print("%s: %d points, references %.0f s (ulps)" % (fn, len(points), ref_time))
    for region in list(dict.fromkeys([r for r, _ in points])) + ["all"]:
        v = errs[region]
        print("  %-18s %7d  max %.4f  p99 %.4f" % (region, len(v), max(v), percentile(v, 0.99)))
    for e, region, args, line in worst[:worst_count]:
        print("    worst %.4f (%s) at %s -> %s" % (e, region, ld_hex(args[0]), line))
    sys.stdout.flush()
    return errs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("functions", nargs="*", default=None)
    ap.add_argument("-n", type=int, default=100000, help="points per function (default 10^5)")
    ap.add_argument("-j", type=int, default=6, help="worker processes (default 6)")
    ap.add_argument("--worst", type=int, default=3)
    ap.add_argument("--seed", type=int, default=20250105)
    args = ap.parse_args()
    fns = args.functions or list(GENERATORS)
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_eval(tmp)
        for fn in fns:
            measure(fn, args.n, args.j, exe, args.worst, args.seed)


if __name__ == "__main__":
    main()
