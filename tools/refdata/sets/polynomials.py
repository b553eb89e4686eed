"""Hermite H_n(x), Laguerre L_n(x) and associated Laguerre L_n^m(x) for
degrees 0..100 and orders 0..50.

Regions (the same names for the three functions where they apply):
  low_degree   n <= 4 over the whole double range of x
  oscillatory  x between the extreme zeros, uniform
  near_zero    |f(x)| < 2^-8 E(x) (see below) and |x f'(x)| > 2^8 |f(x)|:
               points placed next to computed zeros, plus any other point that
               falls there
  monotone     beyond the largest zero, up to three times its bound
  large        further out, log-uniform up to where the value overflows double
  negative     (Laguerre) x < 0, where every term of the polynomial is positive
  small        |x| log-uniform down to 1e-300, and x = 0
  tiny_x_degree_150_200
               (Laguerre) degrees 150 to 200, 1e-6 <= |x| <= 1e-3

E(x) is the amplitude of the oscillation, from the Sonin function of each
differential equation: E^2 = H_n^2 + 2n H_{n-1}^2 for Hermite, and
E^2 = (L_n^m)^2 + (|x|/n) (L_{n-1}^{m+1})^2 for Laguerre (d/dx L_n^m =
-L_{n-1}^{m+1}). Where |f| is small against E, the relative error of any
recurrence grows like E/|f| while its absolute error stays a few ulps of E; the
accuracy tests bound the relative error outside near_zero and the error in ulps
of E everywhere.

Every value is confirmed by an exact integer evaluation of the polynomial at
the exact double argument, besides the two mpmath precisions.
"""
import math
from fractions import Fraction

import mpmath

from core import dataset
from sampling import neighbours, step

DBL_MAX_LOG2 = 1023.99
NEAR_ZERO = Fraction(1, 256)   # |f| / E below this (and a large condition number): near_zero
ZERO_OFFSETS = (0, 1, -1, 3, -3, 2**6, -(2**6), 2**12, -(2**12), 2**18, -(2**18), 2**24, -(2**24))


# ---------------------------------------------------------------------------
# Exact values: x = a / d with d a power of two; integer recurrences for
# d^k H_k(x) and k! d^k L_k^m(x).

def hermite_exact(n, x):
    if n == 0:
        return Fraction(1)
    a, d = float(x).as_integer_ratio()
    d2 = d * d
    q0, q1 = 1, 2 * a
    for k in range(1, n):
        q0, q1 = q1, 2 * a * q1 - 2 * k * d2 * q0
    return Fraction(q1, d**n)


def assoc_laguerre_exact(n, m, x):
    if n == 0:
        return Fraction(1)
    a, d = float(x).as_integer_ratio()
    d2 = d * d
    p0, p1 = 1, (m + 1) * d - a
    for k in range(1, n):
        p0, p1 = p1, ((2 * k + m + 1) * d - a) * p1 - k * (k + m) * d2 * p0
    return Fraction(p1, math.factorial(n) * d**n)


def laguerre_exact(n, x):
    return assoc_laguerre_exact(n, 0, x)


def _near_zero(f, df, env2, x):
    """|f| < 2^-8 E and |x f'| > 2^8 |f|: close to a zero other than x = 0.

    At x = 0 (odd Hermite degrees) every odd term of the recurrence is itself
    proportional to x, so its relative error does not grow there; the second
    test (a large relative condition number) leaves that zero out."""
    if f == 0:
        return x != 0
    return f * f < NEAR_ZERO**2 * env2 and abs(Fraction(x) * df) > abs(f) / NEAR_ZERO


def hermite_near_zero(n, x):
    if n == 0:
        return False
    f, g = hermite_exact(n, x), hermite_exact(n - 1, x)
    return _near_zero(f, 2 * n * g, f * f + 2 * n * g * g, x)


def laguerre_near_zero(n, m, x):
    if n == 0:
        return False
    f, g = assoc_laguerre_exact(n, m, x), assoc_laguerre_exact(n - 1, m + 1, x)
    return _near_zero(f, -g, f * f + Fraction(abs(x)) / n * g * g, x)


def _relabel(test):
    def relabel(region, args, value):
        if test(*args):
            return "near_zero"
        return "oscillatory" if region == "near_zero" else region
    return relabel


# ---------------------------------------------------------------------------
# Zeros, located exactly: sign changes of the exact value on a grid of
# doubles, then bisection down to two adjacent doubles.

def _sign(f, x):
    v = f(x)
    return (v > 0) - (v < 0)


def zeros(f, grid, expected):
    found, xs = [], sorted(set(grid))
    s0 = _sign(f, xs[0])
    for x0, x1 in zip(xs, xs[1:]):
        s1 = _sign(f, x1)
        if s1 == 0:
            found.append(x1)
        elif s0 != 0 and s1 != s0:
            lo, hi, slo = x0, x1, s0
            while step(lo, 1) < hi:
                mid = lo + (hi - lo) / 2
                if mid <= lo or mid >= hi:
                    mid = step(lo, 1)
                sm = _sign(f, mid)
                if sm == 0:
                    lo = hi = mid
                    break
                if sm == slo:
                    lo = mid
                else:
                    hi = mid
            found.append(lo if abs(f(lo)) <= abs(f(hi)) else hi)
        s0 = s1
    if len(found) != expected:
        raise RuntimeError("found %d zeros, expected %d" % (len(found), expected))
    return found


def _near_zero_points(rng, zs, count):
    """Points at and around `count` of the zeros zs (always the first and last)."""
    picks = [0, len(zs) - 1] + [rng.integer(0, len(zs) - 1) for _ in range(max(count - 2, 0))]
    out = []
    for i in sorted(set(picks)):
        out += [x for x in neighbours(zs[i], ZERO_OFFSETS[:3]) if x != 0]
        out += [zs[i] + k * math.ulp(zs[i]) for k in ZERO_OFFSETS[3:] if zs[i] != 0]
    return out


# ---------------------------------------------------------------------------
# Hermite

def hermite_zeros(n):
    """The zeros of H_n, nearest doubles (all in |x| < sqrt(2n + 1))."""
    top = math.sqrt(2 * n + 1) + 0.5
    grid = [top * i / (40 * n) for i in range(1, 40 * n + 1)]
    pos = zeros(lambda x: hermite_exact(n, x), grid, n // 2)
    return [-x for x in reversed(pos)] + ([0.0] if n % 2 else []) + pos


def hermite_overflow_x(n):
    """|x| at which H_n(x) ~ (2x)^n reaches the double range."""
    return 0.5 * 2.0 ** (DBL_MAX_LOG2 / max(n, 1))


@dataset("hermite", function="velth_hermite", title="physicists' Hermite polynomial H_n(x)",
         args="n:unsigned x:double", result="double", expr="mpmath.hermite(n, x)",
         reference=lambda n, x: mpmath.hermite(n, x), exact=hermite_exact,
         relabel=_relabel(hermite_near_zero),
         notes=("near_zero: |H_n| < 2^-8 sqrt(H_n^2 + 2n H_{n-1}^2) and |x H_n'| > 2^8 |H_n| at the point",))
def hermite_points(rng):
    for _ in range(250):
        n = rng.integer(0, 4)
        yield "low_degree", (n, rng.signed_log_uniform(1e-300, hermite_overflow_x(n)))
    for _ in range(900):
        n = rng.integer(5, 100)
        z = math.sqrt(2 * n + 1)
        yield "oscillatory", (n, rng.uniform(-z, z))
    for _ in range(300):
        n = rng.integer(5, 100)
        z = math.sqrt(2 * n + 1)
        yield "monotone", (n, rng.sign() * rng.uniform(z, 3 * z))
    for _ in range(250):
        n = rng.integer(5, 100)
        z = math.sqrt(2 * n + 1)
        yield "large", (n, rng.sign() * rng.log_uniform(3 * z, hermite_overflow_x(n)))
    for _ in range(150):
        yield "small", (rng.integer(5, 100), rng.signed_log_uniform(1e-300, 1e-3))
    for n in (5, 6, 17, 50, 99, 100):
        yield "small", (n, 0.0)
    for n in (5, 8, 13, 20, 31, 47, 64, 80, 100):
        # H_n is even or odd: the zeros x >= 0, each with a random sign
        for x in _near_zero_points(rng, [z for z in hermite_zeros(n) if z >= 0], 4):
            yield "near_zero", (n, x if rng.next64() & 1 else -x)


# ---------------------------------------------------------------------------
# Laguerre

def laguerre_zero_bound(n, m):
    """Above the largest zero of L_n^m."""
    return 4.0 * n + 2.0 * m + 2.0


def laguerre_zeros(n, m):
    """The zeros of L_n^m, nearest doubles; they are uniform-ish in sqrt(x)."""
    top = math.sqrt(laguerre_zero_bound(n, m)) + 1.0
    grid = [(top * i / (40 * n)) ** 2 for i in range(1, 40 * n + 1)]
    return zeros(lambda x: assoc_laguerre_exact(n, m, x), grid, n)


def laguerre_overflow_x(n):
    """|x| at which L_n^m(x) ~ x^n / n! reaches the double range."""
    return 2.0 ** ((DBL_MAX_LOG2 + math.lgamma(n + 1) / math.log(2)) / max(n, 1)) * 0.999


def laguerre_points(rng, order):
    """Points (n, m, x); order() draws m."""
    for _ in range(250):
        n = rng.integer(0, 4)
        yield "low_degree", (n, order(), rng.signed_log_uniform(1e-300, laguerre_overflow_x(n)))
    for _ in range(900):
        n, m = rng.integer(5, 100), order()
        yield "oscillatory", (n, m, rng.uniform(0.0, laguerre_zero_bound(n, m)))
    for _ in range(200):
        n, m = rng.integer(5, 100), order()
        yield "negative", (n, m, -rng.uniform(0.0, laguerre_zero_bound(n, m)))
    for _ in range(150):
        n, m = rng.integer(5, 100), order()
        yield "negative", (n, m, -rng.log_uniform(laguerre_zero_bound(n, m), laguerre_overflow_x(n)))
    for _ in range(250):
        n, m = rng.integer(5, 100), order()
        z = laguerre_zero_bound(n, m)
        yield "monotone", (n, m, rng.uniform(z, 3 * z))
    for _ in range(200):
        n, m = rng.integer(5, 100), order()
        yield "large", (n, m, rng.log_uniform(3 * laguerre_zero_bound(n, m), laguerre_overflow_x(n)))
    for _ in range(150):
        yield "small", (rng.integer(5, 100), order(), rng.signed_log_uniform(1e-300, 1e-2))
    for n in (5, 17, 64, 100):
        yield "small", (n, order(), 0.0)


LAGUERRE_NEAR_ZERO_DEGREES = (5, 8, 13, 20, 31, 47, 64, 80, 100)


@dataset("laguerre", function="velth_laguerre", title="Laguerre polynomial L_n(x)",
         args="n:unsigned x:double", result="double", expr="mpmath.laguerre(n, 0, x)",
         reference=lambda n, x: mpmath.laguerre(n, 0, x), exact=laguerre_exact,
         relabel=_relabel(lambda n, x: laguerre_near_zero(n, 0, x)),
         notes=("near_zero: |L_n| < 2^-8 sqrt(L_n^2 + (|x|/n) (L_{n-1}^1)^2) and |x L_n'| > 2^8 |L_n| at the point",))
def laguerre_dataset_points(rng):
    for region, (n, _, x) in laguerre_points(rng, lambda: 0):
        yield region, (n, x)
    for n in LAGUERRE_NEAR_ZERO_DEGREES:
        for x in _near_zero_points(rng, laguerre_zeros(n, 0), 4):
            yield "near_zero", (n, x)
    # Degrees 150-200 with 1e-6 <= |x| <= 1e-3, where factors 2k + 1 - x of a
    # recurrence keep only the leading bits of x.
    for _ in range(150):
        yield "tiny_x_degree_150_200", (rng.integer(150, 200), rng.sign() * rng.log_uniform(1e-6, 1e-3))


@dataset("assoc_laguerre", function="velth_assoc_laguerre",
         title="associated Laguerre polynomial L_n^m(x), L_1^m(x) = m + 1 - x",
         args="n:unsigned m:unsigned x:double", result="double", expr="mpmath.laguerre(n, m, x)",
         reference=lambda n, m, x: mpmath.laguerre(n, m, x), exact=assoc_laguerre_exact,
         relabel=_relabel(laguerre_near_zero),
         notes=("m = 0 in about one point in eight (the route shared with velth_laguerre)",
                "near_zero: |L_n^m| < 2^-8 sqrt((L_n^m)^2 + (|x|/n) (L_{n-1}^{m+1})^2) and |x L_n^m'| > 2^8 |L_n^m| at the point"))
def assoc_laguerre_dataset_points(rng):
    def order():
        return 0 if rng.integer(0, 7) == 0 else rng.integer(1, 50)
    yield from laguerre_points(rng, order)
    for n in LAGUERRE_NEAR_ZERO_DEGREES:
        for m in (1, 50) if n in (8, 64) else (rng.integer(1, 50),):
            for x in _near_zero_points(rng, laguerre_zeros(n, m), 3):
                yield "near_zero", (n, m, x)
