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
