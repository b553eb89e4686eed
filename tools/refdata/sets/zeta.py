"""Riemann zeta(s): the exported double function (53-bit coefficient sets)
and the 64-bit instance in long double."""
import mpmath

from core import dataset
from sampling import neighbours

# Ends of the tag-53 and tag-64 intervals.
EDGES = (1.0, 2.0, 4.0, 7.0, 15.0, 36.0, 42.0, 56.0, 63.0, 64.0)


def zeta_points(rng):
    for s in range(-260, 101):
        if s != 1:
            yield "integers", (float(s),)
    for k in range(-261, 100):
        yield "half_integers", (k + 0.5,)
    # Generic s >= 0, by interval.
    for region, lo, hi, n in (("0_1", 0.0, 1.0, 200), ("1_2", 1.0, 2.0, 200), ("2_4", 2.0, 4.0, 200),
                              ("4_7", 4.0, 7.0, 150), ("7_15", 7.0, 15.0, 150), ("15_36", 15.0, 36.0, 150),
                              ("36_64", 36.0, 64.0, 100), ("64_100", 64.0, 100.0, 30)):
        for _ in range(n):
            yield region, (rng.uniform(lo, hi),)
    for edge in EDGES:
        yield from (("edges", (x,)) for x in neighbours(edge, (-2, -1, 1, 2)))
    # The neighbourhoods of 0 (the two-term expansion and its edge at 2^-31.5)
    # and of the pole at 1.
    for _ in range(200):
        yield "near_zero", (rng.signed_log_uniform(1e-300, 1e-2),)
    for _ in range(200):
        yield "near_one", (1 + rng.signed_log_uniform(1e-15, 1e-2),)
    # Negative s through the functional equation: moderate, then out to the
    # end of the double range near -260.3 (sc > 170 switches to log-gamma).
    for _ in range(300):
        yield "negative", (-rng.uniform(0.0, 20.0),)
    for _ in range(300):
        yield "negative_large", (-rng.uniform(20.0, 260.0),)
    for _ in range(60):
        yield "negative_large", (-rng.uniform(168.0, 172.0),)


def _zeta(s):
    return mpmath.zeta(s)


@dataset("riemann_zeta", function="velth_riemann_zeta",
         title="zeta(s) on [-260, 100]: integers, half-integers, every interval, near 0 and 1, large negative s",
         args="s:double", result="double", expr="mpmath.zeta(s)", reference=_zeta)
def zeta_double_points(rng):
    yield from zeta_points(rng)


@dataset("riemann_zeta_64", function="velth::math::detail::zeta_imp<long double, ErrnoPolicy, tag64>",
         title="zeta(s) with the 64-bit coefficient sets, in long double, on [-260, 100]",
         args="s:double", result="long double", expr="mpmath.zeta(s)", reference=_zeta)
def zeta_64_points(rng):
    yield from zeta_points(rng)


def _ld_extend(u, rng):
    """u plus k/2048 of its ulp, k random: an exact long double."""
    import math
    if u == 0:
        return mpmath.mpf(0)
    with mpmath.mp.workprec(128):
        return mpmath.mpf(u) + mpmath.mpf(rng.integer(0, 2047)) * mpmath.mpf(math.ulp(u)) / 2048


@dataset("riemann_zeta_64_ld", function="velth::math::detail::zeta_imp<long double, ErrnoPolicy, tag64>",
         title="zeta(s) with the 64-bit coefficient sets at full long double arguments, on [-1700, 64]",
         args="s:long_double", result="long double", expr="mpmath.zeta(s)", reference=_zeta)
def zeta_64_ld_points(rng):
    for region, lo, hi, n in (("0_1", 0.0, 1.0, 150), ("1_2", 1.0, 2.0, 150), ("2_4", 2.0, 4.0, 150),
                              ("4_7", 4.0, 7.0, 100), ("7_15", 7.0, 15.0, 100), ("15_42", 15.0, 42.0, 100),
                              ("42_64", 42.0, 64.0, 80)):
        for _ in range(n):
            yield region, (_ld_extend(rng.uniform(lo, hi), rng),)
    for _ in range(150):
        yield "near_one", (_ld_extend(1 + rng.signed_log_uniform(1e-18, 1e-2), rng),)
    for _ in range(150):
        yield "negative", (_ld_extend(-rng.uniform(0.0, 20.0), rng),)
    for _ in range(200):
        yield "negative_large", (_ld_extend(-rng.uniform(20.0, 260.0), rng),)
    # Beyond the double range, up to the end of the long double range near -1755.
    for _ in range(150):
        yield "negative_huge", (_ld_extend(-rng.uniform(260.0, 1700.0), rng),)
