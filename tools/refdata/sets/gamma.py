"""The gamma family (internal long double routines) and the exported beta function.

Arguments of the internal routines are long doubles: a random double with 11
more random bits below its last place, so that the full 64-bit significand is
exercised; integer and half-integer arguments are exact.
"""
import math

import mpmath
from mpmath import mp

from core import dataset

LDBL_LOG10_MAX = 4932.0
LDBL_LOG10_MIN = -4931.0  # keep the values of the ratios normal


def extend(u, rng):
    """u plus k/2048 of its ulp, k random: an exact long double."""
    if u == 0:
        return mpmath.mpf(0)
    with mp.workprec(128):
        return mpmath.mpf(u) + mpmath.mpf(rng.integer(0, 2047)) * mpmath.mpf(math.ulp(u)) / 2048


def ld_uniform(rng, a, b):
    return extend(rng.uniform(a, b), rng)


def ld_log_uniform(rng, a, b):
    return extend(rng.log_uniform(a, b), rng)


def ld_round(v):
    """v rounded to a 64-bit significand."""
    with mp.workprec(64):
        return +mpmath.mpf(v)


def near(base, rng, lo, hi):
    """base + t, |t| log-uniform in [lo, hi] with a random sign, rounded to long double."""
    with mp.workprec(256):
        return ld_round(mpmath.mpf(base) + mpmath.mpf(rng.signed_log_uniform(lo, hi)))


def non_integer(x):
    return x != mpmath.floor(x)


# ---------------------------------------------------------------------------
# Gamma

@dataset("tgamma", function="velth::math::detail::gamma_imp<long double>",
         title="Gamma(z) on (0, 1755.5) and on negative non-integers down to -1750",
         args="z:long_double", result="long double", expr="mpmath.gamma(z)",
         reference=lambda z: mpmath.gamma(z))
def tgamma_points(rng):
    for _ in range(150):
        yield "tiny", (ld_log_uniform(rng, 1e-30, 1e-3),)
    for _ in range(300):
        yield "unit", (ld_uniform(rng, 1e-3, 3.0),)
    for _ in range(350):
        yield "moderate", (ld_uniform(rng, 3.0, 170.0),)
    for _ in range(350):
        yield "large", (ld_uniform(rng, 170.0, 1700.0),)
    for _ in range(150):
        yield "near_overflow", (ld_uniform(rng, 1700.0, 1755.5),)
    for _ in range(300):
        z = ld_uniform(rng, -20.0, -1e-3)
        if non_integer(z):
            yield "negative", (z,)
    for _ in range(350):
        z = ld_uniform(rng, -1750.0, -20.0)
        if non_integer(z):
            yield "reflection", (z,)
    # next to the poles of the shifted range
    for n in range(1, 20):
        for t in (1e-3, 1e-9):
            yield "negative", (near(-n, rng, t, t),)


# ---------------------------------------------------------------------------
# Log-gamma

def lgamma_relabel(region, args, value):
    # Next to the zeros of ln|Gamma| on the negative axis the reflection
    # subtracts nearly equal logarithms: the relative error there is
    # measured separately.
    if region == "negative" and abs(value) < 0.0625:
        return "negative_near_zero"
    return region


@dataset("lgamma", function="velth::math::detail::lgamma_imp<long double>",
         title="ln|Gamma(z)| on (0, 1e4), next to 1 and 2, and on negative non-integers",
         args="z:long_double", result="long double",
         expr="mpmath.loggamma(z) for z > 0, else mpmath.log(abs(mpmath.gamma(z)))",
         reference=lambda z: mpmath.re(mpmath.loggamma(z)) if z > 0 else mpmath.log(abs(mpmath.gamma(z))),
         relabel=lgamma_relabel)
def lgamma_points(rng):
    for _ in range(150):
        yield "tiny", (ld_log_uniform(rng, 1e-300, 1e-3),)
    for _ in range(250):
        yield "near_one", (near(1, rng, 1e-18, 0.25),)
    for _ in range(250):
        yield "near_two", (near(2, rng, 1e-18, 0.25),)
    for _ in range(400):
        yield "small", (ld_uniform(rng, 1e-3, 15.0),)
    for _ in range(200):
        yield "medium", (ld_uniform(rng, 15.0, 100.0),)
    for _ in range(300):
        yield "large", (ld_log_uniform(rng, 100.0, 1e4),)
    for _ in range(400):
        z = ld_uniform(rng, -200.0, -1e-3)
        if non_integer(z):
            yield "negative", (z,)
    # next to the zeros of ln|Gamma| (|Gamma(z)| = 1) in (-n - 1, -n): two in
    # each interval, closing in on the integers as 1/n!
    with mp.workprec(200):
        for n in range(2, 8):
            f = lambda z: mpmath.log(abs(mpmath.gamma(z)))
            for start in (-n - 0.5 / math.factorial(n + 1), -n - 1 + 0.5 / math.factorial(n + 1)):
                root = mpmath.findroot(f, mpmath.mpf(start))
                for _ in range(5):
                    yield "negative", (ld_round(root * (1 + mpmath.mpf(rng.signed_log_uniform(1e-12, 1e-3)))),)


# ---------------------------------------------------------------------------
# Gamma(1 + dz) - 1

@dataset("tgamma1pm1", function="velth::math::detail::tgammap1m1_imp<long double>",
         title="Gamma(1 + dz) - 1 on [-0.5, 2]",
         args="dz:long_double", result="long double", expr="mpmath.gamma(1 + dz) - 1",
         reference=lambda dz: mpmath.gamma(1 + dz) - 1)
def tgamma1pm1_points(rng):
    for _ in range(600):
        yield "negative", (ld_uniform(rng, -0.5, 0.0),)
    for _ in range(900):
        yield "positive", (ld_uniform(rng, 0.0, 2.0),)
    for _ in range(400):
        yield "small", (extend(rng.signed_log_uniform(1e-30, 1e-3), rng),)
    # the branch ends, and the zero of Gamma(1 + dz) - 1 at dz = 1
    for x in (-0.5, 2.0, 1.0):
        yield "ends", (mpmath.mpf(x),)
    for _ in range(40):
        yield "ends", (near(1, rng, 1e-18, 1e-3),)


# ---------------------------------------------------------------------------
# Ratios

def log10_ratio(a, b):
    with mp.workprec(80):
        return float((mpmath.loggamma(a) - mpmath.loggamma(b)) / mpmath.log(10))


def in_range(a, b):
    return LDBL_LOG10_MIN < log10_ratio(a, b) < LDBL_LOG10_MAX


@dataset("tgamma_ratio", function="velth::math::detail::tgamma_ratio_imp<long double>",
         title="Gamma(a)/Gamma(b) at integer and half-integer arguments up to a few thousand",
         args="a:long_double b:long_double", result="long double",
         expr="mpmath.gamma(a) / mpmath.gamma(b)",
         reference=lambda a, b: mpmath.gammaprod([a], [b]))
def tgamma_ratio_points(rng):
    def emit(region, a, b, count):
        made = 0
        while made < count:
            x, y = a(), b()
            if in_range(x, y):
                made += 1
                yield region, (x, y)

    half = mpmath.mpf(0.5)
    # The associated Legendre ratio Gamma(l - |m| + 1)/Gamma(l + |m| + 1), as
    # tgamma_ratio_imp(l + m + 1, l - m + 1) with m < 0.
    def legendre():
        while True:
            l = rng.integer(0, 3000)
            m = rng.integer(0, l)
            if in_range(l - m + 1, l + m + 1):
                return l, m
    for _ in range(500):
        l, m = legendre()
        yield "legendre", (mpmath.mpf(l - m + 1), mpmath.mpf(l + m + 1))
    yield from emit("integer_small", lambda: mpmath.mpf(rng.integer(1, 169)),
                    lambda: mpmath.mpf(rng.integer(1, 169)), 200)
    yield from emit("integer", lambda: mpmath.mpf(rng.integer(1, 4000)),
                    lambda: mpmath.mpf(rng.integer(1, 4000)), 300)
    yield from emit("half_integer", lambda: rng.integer(0, 4000) + half,
                    lambda: rng.integer(0, 4000) + half, 300)
    yield from emit("mixed", lambda: mpmath.mpf(rng.integer(1, 4000)),
                    lambda: rng.integer(0, 4000) + half, 300)
    # one argument below 1, the other large (the shifted products)
    yield from emit("below_one", lambda: ld_uniform(rng, 1e-3, 1.0),
                    lambda: rng.integer(170, 600) + rng.choice((0, half)), 100)
    yield from emit("below_one", lambda: rng.integer(170, 600) + rng.choice((0, half)),
                    lambda: ld_uniform(rng, 1e-3, 1.0), 100)


@dataset("tgamma_delta_ratio", function="velth::math::detail::tgamma_delta_ratio_imp<long double>",
         title="Gamma(z)/Gamma(z + delta) at integer and half-integer arguments up to a few thousand",
         args="z:long_double delta:long_double", result="long double",
         expr="mpmath.gamma(z) / mpmath.gamma(z + delta)",
         reference=lambda z, d: mpmath.gammaprod([z], [z + d]))
def tgamma_delta_ratio_points(rng):
    half = mpmath.mpf(0.5)
    # The spherical harmonic's (n - m)!/(n + m)! as (n + 1 - m, 2m).
    made = 0
    while made < 600:
        n = rng.integer(0, 3000)
        m = rng.integer(0, n)
        if in_range(n + 1 - m, n + 1 + m):
            made += 1
            yield "sph_harmonic", (mpmath.mpf(n + 1 - m), mpmath.mpf(2 * m))
    made = 0
    while made < 400:
        z = rng.integer(0, 3000) + half
        d = mpmath.mpf(rng.integer(-int(z), 3000))
        if rng.integer(0, 1):
            d += half
        if z + d > 0 and in_range(z, z + d):
            made += 1
            yield "half_integer", (z, d)
    made = 0
    while made < 400:
        z = ld_log_uniform(rng, 1e-3, 3000.0)
        d = ld_uniform(rng, -0.9 * float(z), 3000.0)
        if in_range(z, z + d):
            made += 1
            yield "general", (z, d)
    for _ in range(200):
        yield "small_delta", (ld_log_uniform(rng, 1.0, 3000.0), extend(rng.signed_log_uniform(1e-20, 1e-2), rng))


# ---------------------------------------------------------------------------
# Beta (exported)

def beta_reference(a, b):
    """B(a, b) with a + b formed exactly: at the working precision mpmath
    rounds the sum, which for arguments far apart drops b (and with it the
    term b psi(a) of B = 1/b - gamma - psi(a) + ...)."""
    big, small = (a, b) if a >= b else (b, a)
    extra = max(0, int(mpmath.log(big / small, 2)) + 16)
    with mp.workprec(mp.prec + extra):
        return +mpmath.beta(a, b)


@dataset("beta", function="velth_beta", title="B(a, b) for a, b in (1e-300, 1e5)",
         args="a:double b:double", result="double", expr="mpmath.beta(a, b), with a + b exact",
         reference=beta_reference)
def beta_points(rng):
    for _ in range(500):
        yield "both_small", (rng.log_uniform(1e-300, 1.0), rng.log_uniform(1e-300, 1.0))
    for _ in range(500):
        yield "both_large", (rng.log_uniform(1.0, 1e5), rng.log_uniform(1.0, 1e5))
    for _ in range(600):
        small, large = rng.log_uniform(1e-300, 1.0), rng.log_uniform(1.0, 1e5)
        yield "mixed", ((small, large) if rng.integer(0, 1) else (large, small))
    for _ in range(500):
        yield "moderate", (rng.uniform(0.05, 40.0), rng.uniform(0.05, 40.0))


@dataset("beta_64", function="velth::math::detail::beta_imp<long double>",
         title="B(a, b) in long double for a, b in (1e-300, 1e300), full 64-bit arguments",
         args="a:long_double b:long_double", result="long double", expr="mpmath.beta(a, b), with a + b exact",
         reference=beta_reference,
         notes=("points whose value lies below the long double range (both arguments large) are dropped",))
def beta_64_points(rng):
    for _ in range(400):
        yield "both_small", (ld_log_uniform(rng, 1e-300, 1.0), ld_log_uniform(rng, 1e-300, 1.0))
    for _ in range(450):
        yield "both_large", (ld_log_uniform(rng, 1.0, 1e5), ld_log_uniform(rng, 1.0, 1e5))
    for _ in range(400):
        small, large = ld_log_uniform(rng, 1e-300, 1.0), ld_log_uniform(rng, 1.0, 1e5)
        yield "mixed", ((small, large) if rng.integer(0, 1) else (large, small))
    for _ in range(400):
        yield "moderate", (ld_uniform(rng, 0.05, 40.0), ld_uniform(rng, 0.05, 40.0))
    # One argument below 2^-63 and negligible against the other: B = 1/b -
    # (gamma + psi(a)) to first order, which counts from b = 2^-80 on.
    for _ in range(300):
        b = ld_log_uniform(rng, 2.0 ** -80, 2.0 ** -63)
        a = ld_log_uniform(rng, 1e-3, 1e300)
        yield "first_order", ((a, b) if rng.integer(0, 1) else (b, a))
    # A large argument against a moderate one: B ~ Gamma(b) a^-b.
    for _ in range(300):
        yield "wide", (ld_log_uniform(rng, 1e5, 1e300), ld_log_uniform(rng, 1e-3, 30.0))


# ---------------------------------------------------------------------------
# The pair logarithm of the gamma family (src/special/log_pair.hpp)

@dataset("log_pair", function="velth::math::detail::log_pair",
         title="ln x for long double x: next to 1, the Lanczos and Stirling bases, the whole long double range",
         args="x:long_double", result="long double", expr="mpmath.log(x)",
         reference=lambda x: mpmath.log(x),
         notes=("the references carry about 128 bits (ref_hi + ref_lo), which the test of the pair uses",))
def log_pair_points(rng):
    for _ in range(300):
        yield "near_one", (near(1, rng, 1e-19, 2.0 ** -8),)
    for _ in range(300):
        yield "unit", (ld_uniform(rng, 0.5, 2.0),)
    for _ in range(400):
        yield "bases", (ld_log_uniform(rng, 11.0, 2e4),)
    for _ in range(400):
        e = rng.uniform(-16380.0, 16380.0)
        with mp.workprec(80):
            x = mpmath.mpf(2) ** e
        yield "wide", (ld_round(x),)
    # Both sides of the double range, where the reduction switches to the
    # 80-bit fields, and the ends of the long double range.
    for e in (-16382, -1075, -1074, -1023, -1022, -1021, 1022, 1023, 1024, 16383):
        for k in (-1, 0, 1):
            with mp.workprec(80):
                x = ld_round(mpmath.mpf(2) ** e * (1 + mpmath.mpf(k) / 2 ** 40))
            if -16382 <= mpmath.floor(mpmath.log(x, 2)) < 16384:
                yield "edges", (x,)
