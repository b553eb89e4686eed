"""Bessel functions J0, J1, Y0, Y1 of the fixed-order approximations
(velth::math::detail::bessel_j0, bessel_j1, bessel_y0, bessel_y1), in long
double, at double arguments.

Regions, by the intervals of the approximations (each bound belongs to the
lower interval, and both sides of every bound are sampled):
  tiny         x log-uniform in [1e-300, 1e-3] (Y0: its logarithm; Y1: -2/(pi x))
  to_<b>       uniform on the first interval below 8 (J0, J1, Y1: (0, 4];
               Y0: (0, 3]); then one region per further interval below 8
  8_to_20      uniform, the Hankel form where the 64/x^2 tables are largest
  20_to_1e3    log-uniform
  1e3_to_1e9   log-uniform
  near_zero    |f(x)| < E(x)/64 with E(x) = sqrt(2/(pi x)) (for x > 0.5): the
               neighbours (0 to 2^30 ulps) of the first five zeros and of
               zeros 20, 100, 1000 and 100000, and any other point that falls
               there. Their relative error grows like E/|f|; the accuracy
               tests measure the absolute error in ulps of E there.
"""
import math

import mpmath

from core import dataset
from sampling import neighbours, to_double, ulps_away

NEAR_OFFSETS = (0, 1, -1, 2, -2, 5, -5)
FAR_OFFSETS = (2**10, -(2**10), 2**20, -(2**20), 2**30, -(2**30))
ZERO_INDICES = (1, 2, 3, 4, 5, 20, 100, 1000, 100000)
NEAR_ZERO = mpmath.mpf(1) / 64


def _zero(kind, order, k):
    """The k-th positive zero of J_order or Y_order: Newton from McMahon's
    first term (mpmath's besselyzero is slow for large k)."""
    if k <= 5:
        return mpmath.besseljzero(order, k) if kind == "j" else mpmath.besselyzero(order, k)
    b = (k + mpmath.mpf(order) / 2 - (mpmath.mpf(1) / 4 if kind == "j" else mpmath.mpf(3) / 4)) * mpmath.pi
    guess = b - (4 * order * order - 1) / (8 * b)
    f = (lambda x: mpmath.besselj(order, x)) if kind == "j" else (lambda x: mpmath.bessely(order, x))
    return mpmath.findroot(f, guess)


def _near_zero(region, args, value):
    (x,) = args
    if x > 0.5 and abs(value) < NEAR_ZERO * mpmath.sqrt(2 / (mpmath.pi * x)):
        return "near_zero"
    return region


def _interval_name(x, bounds):
    lo = 0
    for b in bounds:
        if x <= b:
            return "to_%s" % _fmt(b) if lo == 0 else "%s_to_%s" % (_fmt(lo), _fmt(b))
        lo = b
    raise ValueError(x)


def _fmt(b):
    return ("%g" % b).replace(".", "p")


def _points(kind, order, bounds):
    """The sample of one function; bounds are the interval ends below 8."""
    def gen(rng):
        for _ in range(150):
            yield "tiny", (rng.log_uniform(1e-300, 1e-3),)
        lo = 0.0
        for b in bounds:
            for _ in range(320):
                x = rng.uniform(lo, b)
                if x > 0:
                    yield _interval_name(x, bounds), (x,)
            lo = b
        # both sides of every bound, 8 included
        for b in bounds:
            for x in neighbours(float(b), (0, 1, -1, 2, -2, 3, -3, 64, -64)):
                if x <= 8:
                    yield _interval_name(x, bounds), (x,)
                else:
                    yield "8_to_20", (x,)
        for _ in range(300):
            yield "8_to_20", (rng.uniform(8.0, 20.0),)
        for _ in range(250):
            yield "20_to_1e3", (rng.log_uniform(20.0, 1e3),)
        for _ in range(250):
            yield "1e3_to_1e9", (rng.log_uniform(1e3, 1e9),)
        with mpmath.workdps(40):
            for k in ZERO_INDICES:
                z = to_double(_zero(kind, order, k))
                for x in neighbours(z, NEAR_OFFSETS) + [ulps_away(z, d) for d in FAR_OFFSETS]:
                    yield "near_zero", (x,)
    return gen


def _region_fixup(bounds):
    """Points drawn for near_zero that are not near a zero after all (the
    2^30-ulp neighbours of small zeros) go back to their interval."""
    def relabel(region, args, value):
        (x,) = args
        r = _near_zero(region, args, value)
        if r == "near_zero" or region != "near_zero":
            return r
        if x <= bounds[-1]:
            return _interval_name(x, bounds)
        if x <= 20:
            return "8_to_20"
        return "20_to_1e3" if x <= 1e3 else "1e3_to_1e9"
    return relabel


def _declare(name, kind, order, bounds):
    func = "besselj" if kind == "j" else "bessely"
    return dataset(
        name, function="velth::math::detail::%s<long double>" % name,
        title="%s%d(x), x > 0, over the intervals of its approximations" % (kind.upper(), order),
        args="x:double", result="long double", expr="mpmath.%s(%d, x)" % (func, order),
        reference=(lambda x: mpmath.besselj(order, x)) if kind == "j" else (lambda x: mpmath.bessely(order, x)),
        relabel=_region_fixup(bounds))(_points(kind, order, bounds))


bessel_j0_points = _declare("bessel_j0", "j", 0, (4, 8))
bessel_j1_points = _declare("bessel_j1", "j", 1, (4, 8))
bessel_y0_points = _declare("bessel_y0", "y", 0, (3, 5.5, 8))
bessel_y1_points = _declare("bessel_y1", "y", 1, (4, 8))
