"""Exponential integral Ei(x): the exported double function (53-bit
coefficient sets) and the 64-bit instance in long double."""
import mpmath

from core import dataset
from sampling import neighbours

X0 = 0.37250741078136663  # the positive root of Ei, rounded to double
# The interval ends of the approximations, and the split of e^x at 41.
EDGES = (6.0, 10.0, 20.0, 40.0, 41.0)
INTERVALS = (("0_6", 1e-300, 6.0), ("6_10", 6.0, 10.0), ("10_20", 10.0, 20.0), ("20_40", 20.0, 40.0),
             ("40_41", 40.0, 41.0))


def expint_points(rng, top):
    # Dense uniform coverage of each positive interval.
    for region, lo, hi in INTERVALS:
        for _ in range(220):
            yield region, (rng.uniform(max(lo, 0.0), hi),)
    for _ in range(40):
        yield "0_6", (rng.log_uniform(1e-300, 1e-2),)
    for _ in range(300):
        yield "large", (rng.uniform(41.0, top),)
    # The root's neighbourhood: offsets from 1e-16 to 0.1 on both sides,
    # and the doubles next to it.
    for _ in range(300):
        yield "root", (X0 + rng.signed_log_uniform(1e-16, 0.1),)
    yield from (("root", (x,)) for x in neighbours(X0, range(-8, 9)))
    # Both sides of every interval end.
    for edge in EDGES:
        region = "edges"
        yield from ((region, (x,)) for x in neighbours(edge, (-3, -2, -1, 0, 1, 2, 3)))
    # The negative axis, E1(-x): dense near 0, then out to -745.
    for _ in range(250):
        yield "negative_small", (-rng.uniform(0.0, 1.0),)
    for _ in range(50):
        yield "negative_small", (-rng.log_uniform(1e-300, 1e-3),)
    for _ in range(400):
        yield "negative", (-rng.uniform(1.0, 745.0),)


@dataset("expint", function="velth_expint",
         title="Ei(x) on [-745, 716]: every interval, the root x0 and the interval ends",
         args="x:double", result="double", expr="mpmath.ei(x)",
         reference=lambda x: mpmath.ei(x),
         notes=("points below the double range (x < -701.8, E1 a denormal) are dropped",))
def expint_double_points(rng):
    yield from expint_points(rng, 716.0)


@dataset("expint_64", function="velth::math::detail::expint_i_imp<long double, ThrowingPolicy, tag64>",
         title="Ei(x) with the 64-bit coefficient sets, in long double, on [-745, 716]",
         args="x:double", result="long double", expr="mpmath.ei(x)",
         reference=lambda x: mpmath.ei(x))
def expint_64_points(rng):
    yield from expint_points(rng, 716.0)


def _ld_extend(u, rng):
    """u plus k/2048 of its ulp, k random: an exact long double."""
    import math
    import mpmath as mpm
    if u == 0:
        return mpm.mpf(0)
    with mpm.mp.workprec(128):
        return mpm.mpf(u) + mpm.mpf(rng.integer(0, 2047)) * mpm.mpf(math.ulp(u)) / 2048


@dataset("expint_64_ld", function="velth::math::detail::expint_i_imp<long double, ThrowingPolicy, tag64>",
         title="Ei(x) with the 64-bit coefficient sets at full long double arguments, over the long double range",
         args="x:long_double", result="long double", expr="mpmath.ei(x)",
         reference=lambda x: mpmath.ei(x))
def expint_64_ld_points(rng):
    for region, lo, hi in INTERVALS:
        for _ in range(150):
            yield region, (_ld_extend(rng.uniform(max(lo, 1e-3), hi), rng),)
    for _ in range(200):
        yield "large", (_ld_extend(rng.uniform(41.0, 11300.0), rng),)
    for _ in range(200):
        yield "root", (_ld_extend(X0 + rng.signed_log_uniform(1e-16, 0.1), rng),)
    for _ in range(200):
        yield "negative_small", (_ld_extend(-rng.uniform(1e-3, 1.0), rng),)
    for _ in range(250):
        yield "negative", (_ld_extend(-rng.uniform(1.0, 11300.0), rng),)
