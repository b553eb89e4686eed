"""The modified Bessel functions: the order-0 and order-1 approximations
(internal long double routines, one region per fitted interval plus the
interval bounds) and the exported I_nu(x), K_nu(x) of real order.

The exported sets cover orders in [-100, 100] (integer, half-integer and
generic), x from 1e-20 up to where the result leaves the double range (points
whose value does not fit a double are dropped), and both sides of every
method threshold reachable with double results: x = 2 (Temme's series against
Steed's fraction) and x/nu = 1/4 (the power series of I against the ratio
fraction). Negative non-integral orders of I have zeros in x; the points next
to them (|I| below 2^-8 of the envelope |I_|nu|| + |2/pi sin(nu pi) K_|nu||)
are moved to their own region, where the accuracy test measures the error in
ulps of the envelope.
"""
import math

import mpmath

from core import dataset
from sampling import neighbours

X_MIN = 1e-20
X_TOP = 800.0  # beyond the double overflow of I (about 713) and underflow of K (about 745)


def _bounds(points, offsets=(-3, -2, -1, 0, 1, 2, 3)):
    for b in points:
        for x in neighbours(b, offsets):
            yield "bounds", (x,)


def _spread(rng, lo, hi, n):
    """n points, half uniform and half log-uniform on [lo, hi]."""
    for i in range(n):
        yield rng.uniform(lo, hi) if i % 2 == 0 else rng.log_uniform(max(lo, 1e-300), hi)


# ---------------------------------------------------------------------------
# Order-0 and order-1 approximations

@dataset("bessel_i0", function="velth::math::detail::bessel_i0_imp<long double>",
         title="I0(x) on each interval of its approximation, x up to 11000",
         args="x:double", result="long double", expr="mpmath.besseli(0, x)",
         reference=lambda x: mpmath.besseli(0, x))
def bessel_i0_points(rng):
    for x in _spread(rng, 0.0, 7.75, 300):
        yield "x_lt_7.75", (x,)
    for _ in range(100):
        yield "x_lt_7.75", (rng.log_uniform(X_MIN, 1e-3),)
    for region, lo, hi in (("x_7.75_10", 7.75, 10.0), ("x_10_15", 10.0, 15.0), ("x_15_50", 15.0, 50.0)):
        for _ in range(250):
            yield region, (rng.uniform(lo, hi),)
    for x in _spread(rng, 50.0, 11000.0, 300):
        yield "x_ge_50", (x,)
    yield from _bounds((7.75, 10.0, 15.0, 50.0))


@dataset("bessel_i1", function="velth::math::detail::bessel_i1_imp<long double>",
         title="I1(x) on each interval of its approximation, x up to 11000",
         args="x:double", result="long double", expr="mpmath.besseli(1, x)",
         reference=lambda x: mpmath.besseli(1, x))
def bessel_i1_points(rng):
    for x in _spread(rng, 1e-300, 7.75, 300):
        yield "x_lt_7.75", (x,)
    for _ in range(100):
        yield "x_lt_7.75", (rng.log_uniform(X_MIN, 1e-3),)
    for region, lo, hi in (("x_7.75_20", 7.75, 20.0), ("x_20_100", 20.0, 100.0)):
        for _ in range(300):
            yield region, (rng.uniform(lo, hi),)
    for x in _spread(rng, 100.0, 11000.0, 300):
        yield "x_ge_100", (x,)
    yield from _bounds((7.75, 20.0, 100.0))


def _k_points(rng):
    for x in _spread(rng, 1e-300, 1.0, 300):
        yield "x_le_1", (x,)
    for _ in range(200):
        yield "x_le_1", (rng.log_uniform(X_MIN, 1e-3),)
    for _ in range(300):
        yield "x_gt_1", (rng.uniform(1.0, 30.0),)
    for _ in range(300):
        yield "x_gt_1", (rng.log_uniform(30.0, 11300.0),)
    yield from _bounds((1.0,))


@dataset("bessel_k0", function="velth::math::detail::bessel_k0_imp<long double>",
         title="K0(x) on each interval of its approximation, x up to 11300 (normal long double values)",
         args="x:double", result="long double", expr="mpmath.besselk(0, x)",
         reference=lambda x: mpmath.besselk(0, x))
def bessel_k0_points(rng):
    yield from _k_points(rng)


@dataset("bessel_k1", function="velth::math::detail::bessel_k1_imp<long double>",
         title="K1(x) on each interval of its approximation, x up to 11300 (normal long double values)",
         args="x:double", result="long double", expr="mpmath.besselk(1, x)",
         reference=lambda x: mpmath.besselk(1, x))
def bessel_k1_points(rng):
    yield from _k_points(rng)


# ---------------------------------------------------------------------------
# Exported I and K of real order

def _generic_order(rng, lo, hi):
    while True:
        v = rng.uniform(lo, hi)
        if v != math.floor(v) and v - math.floor(v) != 0.5:
            return v


def _order_points(rng, generic_lo):
    """The regions shared by I and K: integer, half-integer and generic
    orders against log-uniform x, and both sides of x = 2."""
    # About half of these leave the double range (large orders at small x)
    # and are dropped.
    for _ in range(800):
        yield "integer", (float(rng.integer(-100, 100)), rng.log_uniform(X_MIN, X_TOP))
    for _ in range(800):
        yield "half_integer", (rng.integer(-101, 100) + 0.5, rng.log_uniform(X_MIN, X_TOP))
    for _ in range(800):
        yield "generic", (_generic_order(rng, generic_lo, 100.0), rng.log_uniform(X_MIN, X_TOP))
    for _ in range(250):
        # |u| <= 1/2: Temme's series and Steed's fraction without recurrence
        yield "small_order", (_generic_order(rng, -1.0, 1.0), rng.log_uniform(X_MIN, X_TOP))
    for _ in range(300):
        yield "large_x", (_generic_order(rng, -100.0, 100.0), rng.uniform(100.0, X_TOP))
    for i in range(60):
        v = float(rng.integer(-100, 100)) if i % 4 == 0 else (
            rng.integer(-101, 100) + 0.5 if i % 4 == 1 else _generic_order(rng, -100.0, 100.0))
        for x in neighbours(2.0, (-2, -1, 0, 1, 2)):
            yield "x_near_2", (v, x)


def _i_zero(v):
    """A zero of I_v(x) in x for a negative order v with sin(v pi) > 0, as a
    double, or None."""
    with mpmath.workdps(30):
        f = lambda x: mpmath.besseli(v, x)  # noqa: E731
        x, prev = mpmath.mpf(0.05), None
        while x < 200:
            val = f(x)
            if prev is not None and (val > 0) != (prev[1] > 0):
                return float(mpmath.findroot(f, (prev[0], x), solver="anderson"))
            prev = (x, val)
            x *= 1.1
    return None


def _i_relabel(region, args, value):
    v, x = args
    if v >= 0 or v == mpmath.floor(v):
        return region
    a = -v
    envelope = abs(mpmath.besseli(a, x)) + abs(2 / mpmath.pi * mpmath.sinpi(a) * mpmath.besselk(a, x))
    if abs(value) < envelope * mpmath.mpf(2) ** -8:
        return "near_zero"
    return region


def _ref_i(v, x):
    # mpmath's hypergeometric sum cannot settle the vanishing leading terms of
    # a negative integral order: I_-n = I_n.
    if v < 0 and v == mpmath.floor(v):
        v = -v
    return mpmath.besseli(v, x)


def _ref_k(v, x):
    return mpmath.besselk(abs(v), x)


@dataset("cyl_bessel_i", function="velth_cyl_bessel_i",
         title="I_nu(x), nu in [-100, 100], x in [1e-20, 800] (and both sides of x = 2 and x/nu = 1/4)",
         args="nu:double x:double", result="double", expr="mpmath.besseli(nu, x) (|nu| for integral nu < 0)",
         reference=_ref_i, relabel=_i_relabel,
         notes=("near_zero: negative non-integral orders next to a zero of I in x, measured in ulps",
                "of the envelope |I_|nu|(x)| + |2/pi sin(nu pi) K_|nu|(x)|."))
def cyl_bessel_i_points(rng):
    yield from _order_points(rng, -100.0)
    for _ in range(60):
        # x/nu = 1/4: the power series below, the ratio fraction from it on
        v = rng.uniform(0.5, 100.0)
        x = v / 4
        for y in neighbours(x, (-2, -1, 0, 1, 2)):
            yield "x_over_nu_quarter", (v, y)
    # orders 0 and 1 next to the interval bounds of their approximations
    for v, bounds in ((0.0, (7.75, 10.0, 15.0, 50.0)), (1.0, (7.75, 20.0, 100.0)), (-1.0, (7.75, 20.0, 100.0))):
        for b in bounds:
            for x in neighbours(b, (-2, -1, 0, 1, 2)):
                yield "order_0_1_bounds", (v, x)
    for _ in range(300):
        yield "negative_order", (_generic_order(rng, -100.0, 0.0), rng.log_uniform(1e-3, X_TOP))
    # Next to zeros of I in x: for a in (2k + 1, 2k + 2) the term 2/pi sin(a pi) K_a
    # is negative and crosses I_a.
    for _ in range(25):
        a = rng.uniform(1.05, 1.95) + 2 * rng.integer(0, 9)
        z = _i_zero(-a)
        if z is None:
            continue
        for y in neighbours(z, (-40, -3, -1, 0, 1, 3, 40)):
            yield "negative_order", (-a, y)


@dataset("cyl_bessel_k", function="velth_cyl_bessel_k",
         title="K_nu(x), nu in [-100, 100], x in [1e-20, 800] (and both sides of x = 2)",
         args="nu:double x:double", result="double", expr="mpmath.besselk(|nu|, x)",
         reference=_ref_k)
def cyl_bessel_k_points(rng):
    yield from _order_points(rng, -100.0)
    for v in (0.0, 1.0, -1.0):
        for x in neighbours(1.0, (-3, -2, -1, 0, 1, 2, 3)) + neighbours(11.0, (-1, 0, 1)):
            yield "order_0_1_bounds", (v, x)
    for _ in range(150):
        yield "near_underflow", (_generic_order(rng, -100.0, 100.0), rng.uniform(600.0, 760.0))
