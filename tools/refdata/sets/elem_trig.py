"""The trigonometric kernels of src/elementary (long double arguments and
results): the reduction by pi/2, sin, cos, tan and atan.

Arguments are long doubles with random 64-bit significands (not doubles), in
the ranges of the methods: below pi/4 (no reduction), pi/4..2^20 (Cody and
Waite), 2^20..2^64 and beyond (Payne and Hanek), plus the hard cases: the
long doubles next to k pi/2 for random k up to 2^16000, and the worst cases of
the reduction (the long double of a binade closest to a multiple of pi/2,
from tools/tables/trig_worst_cases.py). sin, cos and tan share one argument
list. References at 64 bits beyond the argument's exponent on top of the
working precision, so that the reduction inside mpmath is exact.
"""
import os
import sys

import mpmath
from mpmath import mp

from core import dataset

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tables"))
import trig_worst_cases  # noqa: E402

PI4_BITS = 0xc90fdaa22168c234  # pi/4 rounded down: M 2^-64


def ld(sign, M, E):
    """The long double (-1)^sign M 2^E as an exact mpf."""
    with mp.workprec(128):  # negation rounds to the working precision too
        v = mpmath.ldexp(mpmath.mpf(M), E)
        return -v if sign else v


def negate_if(flag, v):
    """-v when flag, exactly (mpf negation rounds at the working precision)."""
    with mp.workprec(128):
        return -v if flag else +v


def rand_ld(rng, lo_exp, hi_exp):
    """|x| in [2^lo_exp, 2^hi_exp), binade uniform, significand random, sign random."""
    e = rng.integer(lo_exp, hi_exp - 1)
    M = rng.next64() | (1 << 63)
    return ld(rng.next64() >> 63, M, e - 63)


def step(x, k):
    """x moved by k ulps (x normal, staying in its binade's neighbourhood)."""
    with mp.workprec(128):
        sign, man, exp, bc = x._mpf_
        M = int(man) << (64 - bc)
        E = exp - (64 - bc)
        M += k
        while M >= 1 << 64:
            M >>= 1
            E += 1
        while M < 1 << 63:
            M = (M << 1) | (1 if k < 0 else 0)
            E -= 1
        return ld(sign, M, E)


def nearest_ld(v):
    """The long double nearest an mpf (normal range)."""
    with mp.workprec(64):
        return +v


def exponent(x):
    return int(mpmath.floor(mpmath.log(abs(x), 2))) if x else 0


def at_precision(f):
    """f(x) evaluated with 64 + max(0, exponent of x) extra bits."""
    def g(x):
        with mp.workprec(mp.prec + 64 + max(0, exponent(x))):
            v = f(x)
        return +v
    return g


def reduced(x):
    """x - n pi/2, n the nearest integer to x 2/pi."""
    with mp.workprec(mp.prec + 128 + max(0, exponent(x))):
        n = mpmath.nint(x * 2 / mp.pi)
        v = x - n * mp.pi / 2
    return +v


def quadrant(x):
    with mp.workprec(mp.prec + 128 + max(0, exponent(x))):
        n = int(mpmath.nint(x * 2 / mp.pi))
    return mpmath.mpf(n % 4)


def worst_binades(rng):
    """Binades whose worst case enters the sets: 0..63 (the Cody-Waite range
    and the start of Payne-Hanek's), the 24 binades with the smallest reduced
    argument over the whole range, and a random sample of the rest."""
    chosen = list(range(0, 64))
    chosen += [10594, 10595, 1506, 12650, 8489, 8508, 10596, 12637, 1838, 7133, 8253, 1507, 12651, 8490,
               11044, 8509, 334, 9673, 1508, 10494, 16383, 16382, 1000, 1001]
    while len(chosen) < 300:
        e = rng.integer(64, 16383)
        if e not in chosen:
            chosen.append(e)
    return chosen


def trig_points(rng, reduction_only=False):
    if not reduction_only:
        for _ in range(60):
            yield "tiny", (rand_ld(rng, -80, -28),)
        yield "tiny", (ld(1, 1 << 63, -16382 - 63),)  # -2^-16382, the smallest normal
        yield "tiny", (ld(0, 1 << 63, -16400 - 63),)  # 2^-16400, a subnormal
        for _ in range(400):
            with mp.workprec(128):
                u = mpmath.ldexp(mpmath.mpf(rng.next64()), -64)
                v = nearest_ld(u * ld(0, PI4_BITS, -64))
            if v != 0:
                yield "below_pi4", (negate_if(rng.next64() >> 63, v),)
        for _ in range(100):
            yield "below_pi4", (rand_ld(rng, -28, -1),)
    n = 0
    while n < 500:
        x = rand_ld(rng, -1, 20)
        if abs(x) >= ld(0, PI4_BITS, -64):
            n += 1
            yield "pi4_2e20", (x,)
    for _ in range(300):
        yield "2e20_2e64", (rand_ld(rng, 20, 64),)
    for _ in range(200):
        yield "2e64_2e1000", (rand_ld(rng, 64, 1000),)
    for _ in range(200):
        yield "2e1000_max", (rand_ld(rng, 1000, 16384),)
    # next to multiples of pi/2: k pi/2 rounded and its neighbours
    with mp.workprec(16600):
        half_pi = mp.pi / 2
        for i in range(80):
            bits = (2, 8, 21, 40, 64, 200, 1000, 16000)[i % 8]
            k = rng.integer(1, 2 ** bits - 1) | 1
            x = nearest_ld(k * half_pi)
            for s in (0, 1, -1, 2, -2):
                y = step(x, s)
                yield "near_multiples", (negate_if(rng.next64() >> 63, y),)
    # the worst case of each chosen binade, with a neighbour
    for e in worst_binades(rng):
        (M, _, _), = trig_worst_cases.worst_cases(e)
        x = ld(rng.next64() >> 63, M, e - 63)
        yield "worst_reduction", (x,)
        if e < 64:
            yield "worst_reduction", (step(x, 1),)


TRIG_NOTES = (
    "arguments: long doubles with random 64-bit significands; worst_reduction holds the long double",
    "closest to a multiple of pi/2 in binades 0..63, the 24 binades with the smallest reduced argument",
    "(down to 2^-75.5) and a random sample of the others (tools/tables/trig_worst_cases.py)",
)


@dataset("elem_sin", function="velth::math::elem::sin",
         title="sin x for long double x over the whole range, the reduction's hard cases included",
         args="x:long_double", result="long double", expr="mpmath.sin(x)",
         reference=at_precision(mpmath.sin), notes=TRIG_NOTES, seed=0x51e7)
def elem_sin_points(rng):
    yield from trig_points(rng)


@dataset("elem_cos", function="velth::math::elem::cos",
         title="cos x for long double x over the whole range, the reduction's hard cases included",
         args="x:long_double", result="long double", expr="mpmath.cos(x)",
         reference=at_precision(mpmath.cos), notes=TRIG_NOTES, seed=0x51e7)
def elem_cos_points(rng):
    yield from trig_points(rng)


@dataset("elem_tan", function="velth::math::elem::tan",
         title="tan x for long double x over the whole range, the reduction's hard cases included",
         args="x:long_double", result="long double", expr="mpmath.tan(x)",
         reference=at_precision(mpmath.tan), notes=TRIG_NOTES, seed=0x51e7)
def elem_tan_points(rng):
    yield from trig_points(rng)


@dataset("elem_reduce", function="velth::math::elem::reduce_half_pi",
         title="x - n pi/2 (n the nearest integer to 2x/pi) for long double x >= pi/4",
         args="x:long_double", result="long double", expr="x - nint(2x/pi) pi/2",
         reference=reduced, notes=TRIG_NOTES, seed=0x2ed0)
def elem_reduce_points(rng):
    yield from trig_points(rng, reduction_only=True)


@dataset("elem_reduce_quadrant", function="velth::math::elem::reduce_half_pi (the multiple mod 4)",
         title="nint(2x/pi) mod 4 for the arguments of elem_reduce",
         args="x:long_double", result="long double", expr="nint(2x/pi) mod 4",
         reference=quadrant, notes=TRIG_NOTES, seed=0x2ed0)
def elem_reduce_quadrant_points(rng):
    yield from trig_points(rng, reduction_only=True)


def atan_points(rng):
    for _ in range(60):
        yield "tiny", (rand_ld(rng, -80, -28),)
    yield "tiny", (ld(0, 1 << 63, -16400 - 63),)  # a subnormal
    for _ in range(300):
        yield "small", (rand_ld(rng, -28, -6),)
    for _ in range(800):
        yield "table", (rand_ld(rng, -6, 6),)
    # next to +-1 (a cell edge, and where atan x = pi/4)
    for _ in range(300):
        d = rand_ld(rng, -70, -3)
        with mp.workprec(256):
            v = nearest_ld(1 + d)
        yield "near_one", (negate_if(rng.next64() >> 63, v),)
    # the cell edges of the table, and the ends 2^-6, 2^6 of its range
    for _ in range(300):
        e = rng.integer(-6, 6)
        i = rng.integer(0, 31)
        edge = ld(rng.next64() >> 63, (32 + i) << 58, e - 63)
        yield "cell_edges", (step(edge, rng.integer(-3, 3)),)
    for _ in range(300):
        yield "large", (rand_ld(rng, 6, 64),)
    for _ in range(100):
        yield "huge", (rand_ld(rng, 64, 16384),)


@dataset("elem_atan", function="velth::math::elem::atan",
         title="atan x for long double x over the whole range",
         args="x:long_double", result="long double", expr="mpmath.atan(x)",
         reference=lambda x: mpmath.atan(x),
         notes=("arguments: long doubles with random 64-bit significands; cell_edges holds the edges",
                "of the table's cells (32 per binade in [2^-6, 2^6)) moved by up to 3 ulps"),
         seed=0xa7a)
def elem_atan_points(rng):
    yield from atan_points(rng)
