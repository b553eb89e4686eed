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


# ---------------------------------------------------------------------------
# Laguerre at degrees above 5000 (the asymptotic methods of the library)
#
# mpmath's own laguerre does not reach these degrees (its hypergeometric sum
# gives up), so the references are computed here by two independent methods:
#   - the recurrence (k + 1) L_(k+1) = (2k + m + 1 - x) L_k - (k + m) L_(k-1),
#     at the working precision (its rounding grows like n 2^-prec);
#   - Tricomi's convergent expansion in Bessel functions,
#       e^(-x/2) L_n^m(x) = sum_k g_k(x) (kappa/x)^((m-k)/2) J_(m-k)(2 sqrt(kappa x)),
#     kappa = n + (m + 1)/2, sum_k g_k s^k = (s/(2 sinh(s/2)))^(m+1)
#     exp(-(x/2)(coth(s/2) - 2/s)), summed at the working precision plus
#     guard bits for its cancellation (checked below 2^150).
# Up to degree 10^5 every value is both and the two must agree to 2^-(prec-40);
# above it (where the recurrence takes too long) Tricomi's sum alone, at the
# two precisions of every reference.

HIGH_DEGREE_CROSS_CHECK_MAX = 100000


def _laguerre_recurrence_mp(n, m, x):
    p0, p1 = mpmath.mpf(1), (m + 1) - x
    for k in range(1, n):
        p0, p1 = p1, ((2 * k + m + 1 - x) * p1 - (k + m) * p0) / (k + 1)
    return p1


def _laguerre_tricomi_mp(n, m, x):
    prec = mpmath.mp.prec
    with mpmath.workprec(prec + 160):
        x = mpmath.mpf(x)
        kap = mpmath.mpf(n) + mpmath.mpf(m + 1) / 2
        z = 2 * mpmath.sqrt(kap * x)
        rinv = mpmath.sqrt(x / kap)
        env = mpmath.sqrt(2 / (mpmath.pi * z))
        coef = [mpmath.bernoulli(2 * j) / mpmath.factorial(2 * j) for j in range(1, 400)]
        e = [mpmath.mpf(0)]
        g = [mpmath.mpf(1)]
        total, biggest, quiet, rk = mpmath.mpf(0), mpmath.mpf(0), 0, mpmath.mpf(1)
        for k in range(0, 700):
            if k > 0:
                j = (k + 1) // 2
                e.append(-x * coef[j - 1] if k % 2 else -(m + 1) * coef[j - 1] / (2 * j))
                g.append(mpmath.fsum(i * e[i] * g[k - i] for i in range(1, k + 1)) / k)
                rk *= rinv
            t = g[k] * rk * mpmath.besselj(m - k, z)
            total += t
            biggest = max(biggest, abs(t))
            # past the orders m - k >= 0 (whose J rise as k grows at small z)
            if abs(t) < abs(total) * mpmath.ldexp(1, -(prec + 20)) and k > m + 4:
                quiet += 1
                if quiet == 4:
                    break
            else:
                quiet = 0
        else:
            raise RuntimeError("Tricomi's sum did not converge at n=%d m=%d x=%s" % (n, m, x))
        if biggest > abs(total) * mpmath.ldexp(1, 150):
            raise RuntimeError("Tricomi's sum cancels beyond its guard bits at n=%d m=%d x=%s" % (n, m, x))
        return total * (kap / x) ** (mpmath.mpf(m) / 2) * mpmath.exp(x / 2)


def laguerre_high_degree_reference(n, m, x):
    """L_n^m(x) for n > 5000: Tricomi's sum (x > 0) or the positive series
    (x <= 0), confirmed by the recurrence up to degree 10^5."""
    if x <= 0:
        y = -x
        # sum_k C(n + m, n - k) y^k / k!, every term positive
        term = mpmath.binomial(n + m, n)
        total, k = term, 0
        while k < n:
            term = term * (n - k) * y / ((k + 1) * (m + k + 1))
            total += term
            k += 1
            if term < total * mpmath.ldexp(1, -(mpmath.mp.prec + 10)) and k > mpmath.sqrt(n * y) + m:
                break
        v = total
    else:
        v = _laguerre_tricomi_mp(n, m, x)
    if n <= HIGH_DEGREE_CROSS_CHECK_MAX:
        w = _laguerre_recurrence_mp(n, m, x)
        if abs(w - v) > abs(v) * mpmath.ldexp(1, -(mpmath.mp.prec - 40)):
            raise RuntimeError("recurrence and Tricomi disagree at n=%d m=%d x=%s: %s vs %s"
                               % (n, m, x, mpmath.nstr(w, 30), mpmath.nstr(v, 30)))
    return v


def _high_degree_relabel(region, args, value):
    """near_zero as in the other datasets: |f| < 2^-8 E and |x f'| > 2^8 |f|,
    with f' = -L_(n-1)^(m+1) from the same references."""
    n, m, x = args if len(args) == 3 else (args[0], 0, args[1])
    if x <= 0:
        return region
    with mpmath.workprec(256):
        f = mpmath.mpf(value)
        g = laguerre_high_degree_reference(n - 1, m + 1, mpmath.mpf(x))
        env2 = f * f + mpmath.mpf(abs(x)) / n * g * g
        cut = mpmath.mpf(NEAR_ZERO.numerator) / NEAR_ZERO.denominator
        if f * f < cut * cut * env2 and abs(x * g) > abs(f) / cut:
            return "near_zero"
    return region


def _in_range_x(rng, n, m):
    """x > 0 where L_n^m(x) ~ e^(x/2) x^(-m/2-1/4) n^(m/2-1/4) stays within the
    double range: below about 1440 for small m."""
    r = rng.unit()
    if r < 0.15:
        return rng.log_uniform(1e-300, 1e-6)
    if r < 0.35:
        return rng.log_uniform(1e-6, 1.0)
    return rng.uniform(1.0, 1440.0)


def high_degree_points(rng, order):
    """(region, (n, m, x)) at degrees 5001 .. 2^32 - 1."""
    for _ in range(110):
        n = int(rng.log_uniform(5001, 100000))
        m = order()
        yield "degree_5001_1e5", (n, m, _in_range_x(rng, n, m))
    for _ in range(90):
        n = int(rng.log_uniform(100001, 2.0**31 - 2))
        m = order()
        yield "degree_1e5_2e9", (n, m, _in_range_x(rng, n, m))
    for _ in range(70):
        n = rng.choice((2**31 - 1, 2**31, 2**31 + 1, 2**32 - 2, 2**32 - 1, rng.integer(2**31, 2**32 - 1)))
        m = order()
        yield "degree_2e9_2e32", (n, m, _in_range_x(rng, n, m))
    for _ in range(50):
        n = int(rng.log_uniform(5001, 2.0**32 - 1))
        m = order()
        # in range while 2 sqrt(n |x|) stays below about 700
        yield "high_degree_negative", (n, m, -rng.log_uniform(1e-300, 1.2e5 / n))


@dataset("laguerre_high_degree", function="velth_laguerre",
         title="Laguerre polynomial L_n(x) at degrees 5001 to 2^32 - 1",
         args="n:unsigned x:double", result="double", expr="Tricomi's sum (see below), n > 5000",
         reference=lambda n, x: laguerre_high_degree_reference(n, 0, x), relabel=_high_degree_relabel,
         notes=("near_zero: |L_n| < 2^-8 sqrt(L_n^2 + (|x|/n) (L_(n-1)^1)^2) and |x L_n'| > 2^8 |L_n| at the point",
                "references: Tricomi's convergent Bessel sum (x > 0) or the positive series (x < 0), "
                "each confirmed by the recurrence at the working precision up to degree 10^5",
                "x up to 1440, where L_n(x) ~ e^(x/2) reaches the double range"))
def laguerre_high_degree_points(rng):
    for region, (n, _, x) in high_degree_points(rng, lambda: 0):
        yield region, (n, x)


@dataset("assoc_laguerre_high_degree", function="velth_assoc_laguerre",
         title="associated Laguerre polynomial L_n^m(x) at degrees 5001 to 2^32 - 1",
         args="n:unsigned m:unsigned x:double", result="double", expr="Tricomi's sum (see below), n > 5000",
         reference=laguerre_high_degree_reference, relabel=_high_degree_relabel,
         notes=("near_zero: |L_n^m| < 2^-8 sqrt((L_n^m)^2 + (|x|/n) (L_(n-1)^(m+1))^2) and |x L_n^m'| > 2^8 |L_n^m| at the point",
                "references: Tricomi's convergent Bessel sum (x > 0) or the positive series (x < 0), "
                "each confirmed by the recurrence at the working precision up to degree 10^5",
                "corner_n1e5_m2: n = 10^5, m = 2 at x = 1, 0.5, 3.7 and their neighbours"))
def assoc_laguerre_high_degree_points(rng):
    def order():
        r = rng.unit()
        return rng.integer(1, 5) if r < 0.5 else rng.integer(6, 40) if r < 0.85 else rng.integer(41, 300)
    yield from high_degree_points(rng, order)
    for x0 in (1.0, 0.5, 3.7):
        for x in neighbours(x0, (0, 1, -1, 2**20, -(2**20))):
            yield "corner_n1e5_m2", (100000, 2, x)
