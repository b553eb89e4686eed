"""The library's own long double arcsine, arccosine, inverse hyperbolic
tangent and cosine, cube root and binary logarithm (src/elementary: asin.hpp,
inverse_hyperbolic.hpp, cbrt.hpp, log.hpp), at long double arguments with
full 64-bit significands: random over each domain plus the hard cases (next
to 0 and +-1, the kernels' switches, subnormal arguments, exact results). A
few thousand points per kernel; the 10^5-point measurement is
tools/refdata/elem_more_measure.py.

Arguments are formed exactly (mpmath at 256 bits, rounded once to a 64-bit
significand), from the dataset's SplitMix64 stream.
"""
import mpmath
from mpmath import mp

from core import dataset
from sets.elem_exp import _ld, ld_binade, ld_log_uniform, ld_steps, ld_subnormal, ld_uniform


def _signed(rng, v):
    # negated at the value's own precision (mpmath rounds -v to mp.prec, 53 bits by default)
    with mp.workprec(256):
        return -v if rng.next64() >> 63 else +v


def _signed_log_uniform(rng, a, b):
    return _signed(rng, ld_log_uniform(rng, a, b))


def _neg(v):
    with mp.workprec(256):
        return -v


def _one_minus(d):
    with mp.workprec(256):
        return _ld(1 - d)


def _one_plus(d):
    with mp.workprec(256):
        return _ld(1 + d)


# The switches of asin.hpp: 2^-32 (x itself), 1/2 (the double angle), the
# float 0.866 (the half angle).
ASIN_SWITCHES = (mpmath.ldexp(1, -32), mpmath.mpf(0.5), mpmath.mpf(float.fromhex("0x1.bb645ap-1")))


def _asin_points(rng):
    for _ in range(600):
        yield "random", (ld_uniform(rng, -1, 1),)
    for _ in range(400):
        yield "below_half", (_signed(rng, ld_uniform(rng, 1 / 64, 0.5)),)
    for _ in range(300):
        yield "small", (_signed_log_uniform(rng, 2.0 ** -80, 1 / 64),)
    for _ in range(400):
        yield "double_angle", (_signed(rng, ld_uniform(rng, 0.5, 0.866)),)
    for _ in range(300):
        yield "half_angle", (_signed(rng, ld_uniform(rng, 0.866, 1)),)
    for _ in range(400):
        # next to +-1, down to the last ulps of 1
        yield "near_one", (_signed(rng, _one_minus(ld_log_uniform(rng, 2.0 ** -64, 1 / 8))),)
    for _ in range(100):
        yield "tiny", (_signed(rng, ld_subnormal(rng)),)
    for t in ASIN_SWITCHES:
        for x in ld_steps(t, (0, 1, -1, 2, -2, 1000, -1000)):
            yield "thresholds", (x,)
            yield "thresholds", (_neg(x),)
    for x in ld_steps(mpmath.mpf(1), (0, -1, -2, -3, -100)):
        yield "thresholds", (x,)
        yield "thresholds", (_neg(x),)


@dataset("elem_asin", function="velth::math::elem::asin",
         title="asin x at long double x, -1 <= x <= 1",
         args="x:long_double", result="long double", expr="mpmath.asin(x)",
         reference=lambda x: mpmath.asin(x))
def elem_asin_points(rng):
    yield from _asin_points(rng)


@dataset("elem_acos", function="velth::math::elem::acos",
         title="acos x at long double x, -1 <= x <= 1",
         args="x:long_double", result="long double", expr="mpmath.acos(x)",
         reference=lambda x: mpmath.acos(x))
def elem_acos_points(rng):
    yield from _asin_points(rng)


@dataset("elem_atanh", function="velth::math::elem::atanh",
         title="atanh x at long double x, -1 < x < 1",
         args="x:long_double", result="long double", expr="mpmath.atanh(x)",
         reference=lambda x: mpmath.atanh(x))
def elem_atanh_points(rng):
    for _ in range(500):
        x = ld_uniform(rng, -1, 1)
        if abs(x) < 1:
            yield "random", (x,)
    for _ in range(400):
        yield "series", (_signed_log_uniform(rng, 2.0 ** -40, 2.0 ** -9),)
    for _ in range(500):
        yield "moderate", (_signed(rng, ld_uniform(rng, 2.0 ** -9, 0.5)),)
    for _ in range(600):
        x = _one_minus(ld_log_uniform(rng, 2.0 ** -64, 1 / 2))
        if x < 1:  # d next to 2^-64 may round 1 - d to 1
            yield "near_one", (_signed(rng, x),)
    for _ in range(200):
        yield "tiny", (_signed(rng, ld_binade(rng, rng.integer(-16382, -33))),)
    for _ in range(50):
        yield "tiny", (_signed(rng, ld_subnormal(rng)),)
    for t in (mpmath.ldexp(1, -32), mpmath.ldexp(1, -9), mpmath.mpf(0.25), mpmath.mpf(0.5)):
        for x in ld_steps(t, (0, 1, -1, 2, -2, 1000, -1000)):
            yield "thresholds", (x,)
            yield "thresholds", (_neg(x),)
    for x in ld_steps(mpmath.mpf(1), (-1, -2, -3, -100)):
        yield "thresholds", (x,)
        yield "thresholds", (_neg(x),)


@dataset("elem_acosh", function="velth::math::elem::acosh",
         title="acosh x at long double x, 1 <= x <= LDBL_MAX",
         args="x:long_double", result="long double", expr="mpmath.acosh(x)",
         reference=lambda x: mpmath.acosh(x))
def elem_acosh_points(rng):
    for _ in range(500):
        yield "random", (ld_binade(rng, rng.integer(0, 16383)),)
    for _ in range(500):
        yield "moderate", (ld_uniform(rng, 1, 16),)
    for _ in range(600):
        # next to 1, down to the last ulps above 1
        yield "near_one", (_one_plus(ld_log_uniform(rng, 2.0 ** -63, 1 / 4)),)
    for _ in range(400):
        yield "large", (ld_log_uniform(rng, 16, 2.0 ** 40),)
    for _ in range(200):
        yield "huge", (ld_binade(rng, rng.integer(16300, 16383)),)
    for t in (mpmath.ldexp(1, 32), mpmath.mpf(1.25)):
        for x in ld_steps(t, (0, 1, -1, 2, -2, 1000, -1000)):
            yield "thresholds", (x,)
    for x in ld_steps(mpmath.mpf(1), (0, 1, 2, 3, 100)):
        yield "thresholds", (x,)


@dataset("elem_cbrt", function="velth::math::elem::cbrt",
         title="cbrt x at long double x, subnormal to LDBL_MAX, both signs",
         args="x:long_double", result="long double", expr="sign(x) cbrt(|x|)",
         reference=lambda x: mpmath.cbrt(x) if x >= 0 else -mpmath.cbrt(-x))
def elem_cbrt_points(rng):
    for _ in range(800):
        yield "random", (_signed(rng, ld_binade(rng, rng.integer(-16382, 16383))),)
    for _ in range(500):
        yield "moderate", (_signed(rng, ld_uniform(rng, 1 / 8, 8)),)
    for _ in range(300):
        yield "subnormal", (_signed(rng, ld_subnormal(rng)),)
    for _ in range(300):
        # exact cubes: k^3 8^q, k < 2^21
        k = rng.integer(1, 2 ** 21)
        with mp.workprec(64):
            cube = mpmath.ldexp(mpmath.mpf(k ** 3), 3 * rng.integer(-5000, 5000))
        yield "exact", (_signed(rng, cube),)
    for _ in range(300):
        # next to the edges of the first approximation's cells, |m| = 1 + (j + 1/2)/32
        j = rng.integer(0, 31)
        c = mpmath.ldexp(mpmath.mpf(64 + 2 * j + 1), rng.integer(-100, 100) - 6)
        yield "cell_edges", (_signed(rng, ld_steps(c, (rng.integer(-1000, 1000),))[0]),)
    for _ in range(300):
        # next to the powers of two (the significand next to 1 and 2)
        c = mpmath.ldexp(1, rng.integer(-16000, 16000))
        yield "near_powers", (_signed(rng, ld_steps(c, (rng.integer(-1000, 1000),))[0]),)


@dataset("elem_log2", function="velth::math::elem::log2",
         title="log2 x at long double x, subnormal to LDBL_MAX",
         args="x:long_double", result="long double", expr="mpmath.log(x, 2)",
         reference=lambda x: mpmath.log(x, 2))
def elem_log2_points(rng):
    for _ in range(700):
        yield "random", (ld_binade(rng, rng.integer(-16382, 16383)),)
    for _ in range(500):
        yield "moderate", (ld_uniform(rng, 1 / 16, 16),)
    for _ in range(600):
        d = ld_log_uniform(rng, 2.0 ** -64, 1 / 8)
        yield "near_one", (_one_plus(d) if rng.next64() >> 63 else _one_minus(d),)
    for x in ld_steps(mpmath.mpf(1), (1, 2, 3, 100, -1, -2, -3, -100)):
        yield "near_one", (x,)
    for _ in range(300):
        yield "subnormal", (ld_subnormal(rng),)
    for _ in range(200):
        yield "exact", (mpmath.ldexp(1, rng.integer(-16445, 16383)),)
    for _ in range(300):
        # next to the powers of two, where log2 x is next to an integer
        c = mpmath.ldexp(1, rng.integer(-16000, 16000))
        yield "near_powers", (ld_steps(c, (rng.integer(-1000, 1000),))[0],)
