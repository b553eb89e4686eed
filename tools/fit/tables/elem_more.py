"""The remaining long double kernels of src/elementary: asin and acos
(asin.hpp), atanh below 1/4 and acosh next to 1 (inverse_hyperbolic.hpp),
cbrt (cbrt.hpp).

asin and acos share one rational function: asin x = x + (x t) P(t)/Q(t),
t = x^2, on |x| <= 1/2, which serves asin and acos directly there and, at
the half angle s = sqrt((1 - |x|)/2) <= 1/2, beyond (asin |x| =
pi/2 - 2 asin s, acos |x| = 2 asin s). The leading term x is held exactly by
the form, so the quotient only supplies the relative correction, at most
0.047 of the result.

cbrt's polynomial only starts the iteration: its error, not its rounding,
matters.
"""
from mpmath import mp

from registry import Coeffs, Table

NS = "velth::math::elem::tables"

ASIN_HALF = 0.5


def _asin_evaluate(x, T, K):
    t = x * x
    return x + (x * t) * T.P(t)


# cbrt: x = 2^(3q + e) m, 1 <= m < 2, e in {0, 1, 2}; j = round(32 (m - 1)),
# c_j = 1 + j/32, r = (m - c_j)/c_j, |r| <= 1/64; the first approximation is
# cbrt(c_j 2^e) (1 + r P(r)), which one step of Halley's iteration with an
# exactly formed residual takes from this error to (2/3) err^3 (cbrt.hpp).
CBRT_R = 1.0 / 64


def _cbrt1p(r):
    return mp.cbrt(1 + r)


def _cbrt_evaluate(r, T, K):
    return 1 + r * T.P(r)


# atanh x = x + (x t) P(t), t = x^2, on |x| <= 1/4 (beyond, log1p of
# 2|x|/(1 - |x|)); the tail is at most 0.021 of the result.
ATANH_QUARTER = 0.25


def _atanh_evaluate(x, T, K):
    t = x * x
    return x + (x * t) * T.P(t)


# acosh(1 + d) = sqrt(2d) g(d) with g(d) = 1 + d P(d) on 0 <= d <= 1/4 (x
# from 1 to 1.25); the kernel multiplies g by sqrt(2d) carried as a pair
# (inverse_hyperbolic.hpp). g is analytic but at d = -2, and g(0) = 1.
ACOSH_D = 0.25


def _acosh_g(d):
    if d == 0:
        return mp.mpf(1)
    return mp.acosh(1 + d) / mp.sqrt(2 * d)


def _acosh_g_evaluate(d, T, K):
    return 1 + d * T.P(d)


def _sqrt(t):
    return mp.sqrt(t)


def _square(x):
    return x * x


TABLES = [
    Table(
        name="asin_half",
        header="src/elementary/tables/asin_half.hpp",
        namespace=NS,
        tag=64,
        description="asin x = x + (x t) P(t)/Q(t), t = x^2, |x| <= 1/2",
        f=mp.asin,
        f_text="asin(x)",
        form_text="x + (x*t)*P(t)",
        evaluate=_asin_evaluate,
        x_interval=(-ASIN_HALF, ASIN_HALF),
        t_interval=(0, ASIN_HALF * ASIN_HALF),
        variable_text="t = x^2",
        t_of_x=_square,
        x_of_t=_sqrt,
        P=Coeffs(17, double=range(2, 17)),
        scheme="estrin",
        goal_exact=2.0 ** -70,
        goal_ulps=1.2,
        notes=["asin of |x| <= 1/2, of the double angle w = 2x^2 - 1 for 1/2 < |x| <= 0.866 and of",
               "the half angle s = sqrt((1 - |x|)/2) beyond (src/elementary/asin.hpp)."],
    ),
    Table(
        name="atanh_quarter",
        header="src/elementary/tables/atanh_quarter.hpp",
        namespace=NS,
        tag=64,
        description="atanh x = x + (x t) P(t), t = x^2, |x| <= 1/4",
        f=mp.atanh,
        f_text="atanh(x)",
        form_text="x + (x*t)*P(t)",
        evaluate=_atanh_evaluate,
        x_interval=(-ATANH_QUARTER, ATANH_QUARTER),
        t_interval=(0, ATANH_QUARTER * ATANH_QUARTER),
        variable_text="t = x^2",
        t_of_x=_square,
        x_of_t=_sqrt,
        P=Coeffs(12, double=range(2, 12)),
        scheme="estrin",
        goal_exact=2.0 ** -70,
        goal_ulps=1.2,
        notes=["atanh for 2^-9 <= |x| <= 1/4 (inverse_hyperbolic.hpp); the tail (x t) P(t) is at",
               "most 0.021 of the result."],
    ),
    Table(
        name="acosh_near_one",
        header="src/elementary/tables/acosh_near_one.hpp",
        namespace=NS,
        tag=64,
        description="acosh(1 + d)/sqrt(2d) = 1 + d P(d), 0 <= d <= 1/4",
        f=_acosh_g,
        f_text="acosh(1 + d)/sqrt(2d)",
        form_text="1 + d*P(d)",
        evaluate=_acosh_g_evaluate,
        x_interval=(0, ACOSH_D),
        variable_text="t = d",
        P=Coeffs(15, double=range(3, 15)),
        scheme="estrin",
        goal_exact=2.0 ** -70,
        goal_ulps=1.2,
        arg="d",
        notes=["acosh x for 1 <= x < 1.25 (inverse_hyperbolic.hpp): sqrt(2d) as a pair times",
               "1 + d P(d), whose d P(d) is at most 0.021 of the result."],
    ),
    Table(
        name="cbrt_start",
        header="src/elementary/tables/cbrt_start.hpp",
        namespace=NS,
        tag=64,
        description="cbrt(1 + r) = 1 + r P(r) on |r| <= 1/64, the start of cbrt's iteration",
        f=_cbrt1p,
        f_text="cbrt(1 + r)",
        form_text="1 + r*P(r)",
        evaluate=_cbrt_evaluate,
        x_interval=(-CBRT_R, CBRT_R),
        variable_text="t = r",
        P=Coeffs(3, double=range(3)),
        scheme="estrin",
        goal_exact=2.0 ** -28,
        goal_ulps=2.0 ** 37,
        arg="r",
        notes=["The first approximation of cbrt.hpp's Halley step, which takes a relative error e",
               "to (2/3) e^3: from 2^-28 to below 2^-84 (the rounding of this evaluation is far",
               "below its error)."],
    ),
]
