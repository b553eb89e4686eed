"""The library's own long double exponential, logarithm and power kernels
(src/elementary, namespace velth::math::elem), at long double arguments with
full 64-bit significands: random over each domain plus the hard cases (near
0, next to 1, next to the overflow and underflow thresholds, subnormal
results and arguments, exact results). A few thousand points per kernel; the
10^5-point measurement is tools/refdata/elem_exp_measure.py.

Arguments are formed exactly (mpmath at 256 bits, rounded once to a 64-bit
significand), from the dataset's SplitMix64 stream.
"""
import mpmath
from mpmath import mp

from core import dataset

LN_MAX = "11356.523406294143949491931077970765"      # ln(LDBL_MAX)
LN_MIN_NORMAL = "-11355.137111933024058873096613727848"  # ln(2^-16382)
LN_HALF_DENORM = "-11399.498531488860415"              # ln(2^-16446)
ACOSH_MAX = "11357.216553474703894801348310092"       # ln(2 LDBL_MAX)


def _ld(v):
    """The long double nearest v (normal range), as an exact mpf."""
    with mp.workprec(64):
        return +v


def ld_of(text):
    """The long double nearest a decimal constant."""
    with mp.workprec(256):
        return _ld(mpmath.mpf(text))


def _unit(rng):
    with mp.workprec(256):
        return mpmath.mpf(rng.next64()) / 2 ** 64


def ld_uniform(rng, a, b):
    with mp.workprec(256):
        a, b = mpmath.mpf(a), mpmath.mpf(b)
        return _ld(a + (b - a) * _unit(rng))


def ld_log_uniform(rng, a, b):
    with mp.workprec(256):
        la, lb = mpmath.log(mpmath.mpf(a)), mpmath.log(mpmath.mpf(b))
        return _ld(mpmath.exp(la + (lb - la) * _unit(rng)))


def ld_signed_log_uniform(rng, a, b):
    v = ld_log_uniform(rng, a, b)
    return -v if rng.next64() >> 63 else v


def ld_below(rng, top, a, b):
    """top - d, d log-uniform in [a, b] (next to a threshold from below)."""
    with mp.workprec(256):
        return _ld(mpmath.mpf(top) - ld_log_uniform(rng, a, b))


def ld_steps(x, ks):
    """x moved by each of ks long double ulps."""
    out = []
    with mp.workprec(256):
        e = mpmath.floor(mpmath.log(abs(x), 2))
        ulp = mpmath.ldexp(1, int(e) - 63)
        for k in ks:
            out.append(_ld(x + k * ulp))
    return out


@dataset("elem_exp", function="velth::math::elem::exp",
         title="e^x at long double x, -11400 < x < 11357 (subnormal results and overflow edge included)",
         args="x:long_double", result="long double", expr="mpmath.exp(x)",
         reference=lambda x: mpmath.exp(x))
def elem_exp_points(rng):
    for _ in range(800):
        yield "random", (ld_uniform(rng, -11400, 11357),)
    for _ in range(700):
        yield "moderate", (ld_uniform(rng, -50, 50),)
    for _ in range(500):
        yield "small", (ld_signed_log_uniform(rng, 2.0 ** -80, 1),)
    for _ in range(300):
        yield "near_overflow", (ld_below(rng, LN_MAX, 1e-15, 2),)
    for _ in range(400):
        yield "subnormal", (ld_uniform(rng, LN_HALF_DENORM, LN_MIN_NORMAL),)
    # both sides of the hot range's end and of the normal range
    for t in ("11355", "-11355", LN_MIN_NORMAL, LN_MAX):
        for x in ld_steps(ld_of(t), (0, 1, -1, 2, -2, 1000, -1000)):
            yield "thresholds", (x,)


@dataset("elem_exp2", function="velth::math::elem::exp2",
         title="2^x at long double x, -16446 < x < 16384",
         args="x:long_double", result="long double", expr="mpmath.power(2, x)",
         reference=lambda x: mpmath.power(2, x))
def elem_exp2_points(rng):
    for _ in range(800):
        yield "random", (ld_uniform(rng, -16446, 16384),)
    for _ in range(600):
        yield "moderate", (ld_uniform(rng, -70, 70),)
    for _ in range(400):
        yield "small", (ld_signed_log_uniform(rng, 2.0 ** -80, 1),)
    for _ in range(300):
        yield "near_overflow", (ld_below(rng, 16384, 1e-15, 2),)
    for _ in range(400):
        yield "subnormal", (ld_uniform(rng, -16446, -16382),)
    for _ in range(300):
        # integers and multiples of 1/128: exact results or exact table entries
        k = rng.integer(-16445 * 128, 16383 * 128)
        yield "exact", (mpmath.mpf(k) / 128 if rng.next64() >> 63 else mpmath.mpf(k // 128),)


@dataset("elem_expm1", function="velth::math::elem::expm1",
         title="e^x - 1 at long double x, -60 < x < 11357",
         args="x:long_double", result="long double", expr="mpmath.expm1(x)",
         reference=lambda x: mpmath.expm1(x))
def elem_expm1_points(rng):
    for _ in range(500):
        yield "random", (ld_uniform(rng, -60, 11356),)
    for _ in range(500):
        yield "moderate", (ld_uniform(rng, -5, 5),)
    for _ in range(700):
        yield "small", (ld_signed_log_uniform(rng, 2.0 ** -80, 0.3466),)
    for _ in range(300):
        v = ld_uniform(rng, 0.34, 0.36)
        yield "switch", (-v if rng.next64() >> 63 else v,)
    for _ in range(300):
        yield "negative", (ld_uniform(rng, -50, -0.34),)
    for _ in range(200):
        yield "near_overflow", (ld_below(rng, LN_MAX, 1e-15, 2),)
    # the switch to the table method at ln2/2, and to -1 at x = -50
    for t in ("0.3465735902799726547", "-0.3465735902799726547", "-50"):
        for x in ld_steps(ld_of(t), (0, 1, -1, 2, -2, 64, -64)):
            yield "switch", (x,)


def ld_binade(rng, e):
    """A long double in [2^e, 2^(e+1)) with a random 64-bit significand."""
    with mp.workprec(128):
        return mpmath.ldexp(mpmath.mpf(rng.next64() | (1 << 63)), e - 63)


def ld_subnormal(rng):
    with mp.workprec(128):
        return mpmath.ldexp(mpmath.mpf(rng.integer(1, 2 ** 63 - 1)), -16445)


@dataset("elem_log", function="velth::math::elem::log",
         title="log x at long double x, subnormal to LDBL_MAX",
         args="x:long_double", result="long double", expr="mpmath.log(x)",
         reference=lambda x: mpmath.log(x))
def elem_log_points(rng):
    for _ in range(700):
        yield "random", (ld_binade(rng, rng.integer(-16382, 16383)),)
    for _ in range(500):
        yield "moderate", (ld_uniform(rng, 1 / 16, 16),)
    for _ in range(700):
        # next to 1 from both sides, down to the last ulps of 1
        d = ld_log_uniform(rng, 2.0 ** -64, 1 / 8)
        with mp.workprec(256):
            yield "near_one", (_ld(1 + d if rng.next64() >> 63 else 1 - d),)
    for x in ld_steps(mpmath.mpf(1), (1, 2, 3, 5, 100, -1, -2, -3, -5, -100)):
        yield "near_one", (x,)
    for _ in range(300):
        yield "subnormal", (ld_subnormal(rng),)
    for _ in range(200):
        yield "huge", (ld_binade(rng, rng.integer(16000, 16383)),)


@dataset("elem_log1p", function="velth::math::elem::log1p",
         title="log(1 + x) at long double x, -1 < x < LDBL_MAX",
         args="x:long_double", result="long double", expr="mpmath.log1p(x)",
         reference=lambda x: mpmath.log1p(x))
def elem_log1p_points(rng):
    for _ in range(500):
        yield "random", (ld_binade(rng, rng.integer(-200, 16383)),)
    for _ in range(800):
        yield "small", (ld_signed_log_uniform(rng, 2.0 ** -100, 1 / 4),)
    for _ in range(500):
        yield "moderate", (ld_uniform(rng, -0.75, 4),)
    for _ in range(400):
        # next to -1: 1 + x small
        yield "near_minus_one", (_minus_one_plus(ld_log_uniform(rng, 2.0 ** -64, 1 / 4)),)
    for _ in range(200):
        yield "tiny", (ld_signed_log_uniform(rng, mpmath.ldexp(1, -16380), 2.0 ** -64),)
    for _ in range(100):
        v = ld_subnormal(rng)
        yield "tiny", (-v if rng.next64() >> 63 else v,)
    # around the ulps of 1 (x = +-2^-64, +-2^-63) and the switches at 2^-40
    for t in (2.0 ** -64, 2.0 ** -63, -(2.0 ** -64), -(2.0 ** -65), 2.0 ** -40, -(2.0 ** -40)):
        for x in ld_steps(mpmath.mpf(t), (0, 1, -1, 2, -2, 1 << 20, -(1 << 20))):
            yield "small", (x,)


def _minus_one_plus(d):
    with mp.workprec(256):
        return _ld(-1 + d)


def _pow_reference(x, y):
    if x < 0:
        v = mpmath.power(-x, y)
        return -v if int(y) % 2 else v
    return mpmath.power(x, y)


def _y_for(x, z):
    """The long double nearest z / log x."""
    with mp.workprec(256):
        return _ld(mpmath.mpf(z) / mpmath.log(x))


@dataset("elem_pow", function="velth::math::elem::pow",
         title="x^y at long double x, y: |y log x| up to the overflow and underflow thresholds",
         args="x:long_double y:long_double", result="long double",
         expr="mpmath.power(x, y) (x < 0: the sign of the integral y's parity)",
         reference=_pow_reference)
def elem_pow_points(rng):
    for _ in range(500):
        yield "random", (ld_log_uniform(rng, 2.0 ** -20, 2.0 ** 20), ld_uniform(rng, -700, 700))
    for _ in range(300):
        yield "moderate", (ld_uniform(rng, 0.5, 4), ld_uniform(rng, -40, 40))
    for _ in range(500):
        # x next to 1, |y log x| up to the overflow threshold
        d = ld_log_uniform(rng, 2.0 ** -64, 1 / 16)
        with mp.workprec(256):
            x = _ld(1 + d if rng.next64() >> 63 else 1 - d)
        if x != 1:
            z = ld_uniform(rng, -11356, 11356)
            yield "near_one_large_y", (x, _y_for(x, z))
    for _ in range(300):
        x = ld_log_uniform(rng, mpmath.ldexp(1, -16000), mpmath.ldexp(1, 16000))
        if x != 1:
            yield "near_overflow", (x, _y_for(x, ld_below(rng, LN_MAX, 1e-12, 1)))
    for _ in range(300):
        x = ld_log_uniform(rng, mpmath.ldexp(1, -16000), mpmath.ldexp(1, 16000))
        if x != 1:
            yield "subnormal", (x, _y_for(x, ld_uniform(rng, LN_HALF_DENORM, LN_MIN_NORMAL)))
    for _ in range(300):
        x = ld_log_uniform(rng, 2.0 ** -8, 2.0 ** 8)
        yield "integer_y", (-x if rng.next64() >> 63 else x, mpmath.mpf(rng.integer(-200, 200)))
    for _ in range(300):
        # exact results: b 2^s to integral powers whose value fits 64 bits
        b = rng.integer(2, 40)
        k = rng.integer(1, int(64 / mpmath.log(b, 2)))
        s = rng.integer(-60, 60)
        with mp.workprec(128):
            x = mpmath.ldexp(mpmath.mpf(b), s)
        yield "exact", (-x if rng.next64() >> 63 else x, mpmath.mpf(k))
    for _ in range(150):
        yield "subnormal_x", (ld_subnormal(rng), ld_uniform(rng, -0.5, 0.5))
    for _ in range(150):
        yield "half_integer_y", (ld_log_uniform(rng, 2.0 ** -1000, 2.0 ** 1000),
                                 mpmath.mpf(rng.integer(-99, 99) * 2 + 1) / 2)


@dataset("elem_pow_int", function="velth::math::elem::pow_int",
         title="x^n at long double x and integral n: the compensated binary powering (|n| <= 64) and beyond",
         args="x:long_double n:int", result="long double", expr="mpmath.power(x, n)",
         reference=lambda x, n: mpmath.power(x, n))
def elem_pow_int_points(rng):
    for _ in range(800):
        x = ld_log_uniform(rng, 1 / 16, 16)
        yield "small_n", (-x if rng.next64() >> 63 else x, rng.integer(-64, 64))
    for _ in range(400):
        x = ld_log_uniform(rng, 0.5, 2)
        yield "large_n", (-x if rng.next64() >> 63 else x, rng.integer(-20000, 20000))
    for _ in range(300):
        b = rng.integer(2, 40)
        k = rng.integer(1, int(64 / mpmath.log(b, 2)))
        yield "exact", (mpmath.mpf(-b if rng.next64() >> 63 else b), k)


@dataset("elem_sinh", function="velth::math::elem::sinh",
         title="sinh x at long double x, |x| < 11357.2 (the polynomial below 1/4, two exponentials to 7, e^|x|/2 and its reciprocal to 64, e^|x|/2 beyond)",
         args="x:long_double", result="long double", expr="mpmath.sinh(x)",
         reference=lambda x: mpmath.sinh(x))
def elem_sinh_points(rng):
    for _ in range(500):
        yield "random", (ld_uniform(rng, -11357, 11357),)
    for _ in range(600):
        yield "moderate", (ld_uniform(rng, -30, 30),)
    for _ in range(600):
        yield "small", (ld_signed_log_uniform(rng, 2.0 ** -80, 1),)
    for _ in range(300):
        v = ld_uniform(rng, 0.2, 0.3)
        yield "switch", (-v if rng.next64() >> 63 else v,)
    for _ in range(200):
        v = ld_below(rng, ACOSH_MAX, 1e-15, 2)
        yield "near_overflow", (-v if rng.next64() >> 63 else v,)
    for t in ("0.25", "-0.25", "7", "-7", "64", "-64"):
        for x in ld_steps(ld_of(t), (0, 1, -1, 2, -2, 1000, -1000)):
            yield "switch", (x,)


@dataset("elem_cosh", function="velth::math::elem::cosh",
         title="cosh x at long double x, |x| < 11357.2",
         args="x:long_double", result="long double", expr="mpmath.cosh(x)",
         reference=lambda x: mpmath.cosh(x))
def elem_cosh_points(rng):
    for _ in range(600):
        yield "random", (ld_uniform(rng, -11357, 11357),)
    for _ in range(700):
        yield "moderate", (ld_uniform(rng, -30, 30),)
    for _ in range(700):
        yield "small", (ld_signed_log_uniform(rng, 2.0 ** -80, 1),)
    for _ in range(200):
        v = ld_below(rng, ACOSH_MAX, 1e-15, 2)
        yield "near_overflow", (-v if rng.next64() >> 63 else v,)
    for t in ("7", "-7", "64", "-64"):
        for x in ld_steps(ld_of(t), (0, 1, -1, 2, -2, 1000, -1000)):
            yield "moderate", (x,)


def _triple(rng):
    m, k = rng.integer(2, 2 ** 15), rng.integer(1, 2 ** 15)
    if m <= k:
        m, k = k + 1, m
    with mp.workprec(128):
        s = mpmath.ldexp(1, rng.integer(-8000, 8000))
        return (m * m - k * k) * s, 2 * m * k * s


@dataset("elem_hypot", function="velth::math::elem::hypot",
         title="sqrt(x^2 + y^2) at long double x, y, subnormal to LDBL_MAX",
         args="x:long_double y:long_double", result="long double", expr="mpmath.hypot(x, y)",
         reference=lambda x, y: mpmath.hypot(x, y))
def elem_hypot_points(rng):
    def signed(v):
        return -v if rng.next64() >> 63 else v
    for _ in range(700):
        yield "random", (signed(ld_log_uniform(rng, 2.0 ** -100, 2.0 ** 100)),
                         signed(ld_log_uniform(rng, 2.0 ** -100, 2.0 ** 100)))
    for _ in range(700):
        a = ld_uniform(rng, -4, 4)
        with mp.workprec(256):
            b = _ld(a * ld_uniform(rng, -2, 2))
        yield "comparable", (a, b)
    for _ in range(300):
        e = rng.integer(16300, 16383)
        yield "huge", (ld_binade(rng, e), ld_binade(rng, e - rng.integer(0, 40)))
    for _ in range(300):
        yield "subnormal", (signed(ld_subnormal(rng)), ld_subnormal(rng))
    for _ in range(200):
        yield "exact", _triple(rng)
