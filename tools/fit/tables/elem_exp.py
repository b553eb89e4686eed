"""The library's own long double exponential and logarithm kernels
(src/elementary): the short polynomials of exp, expm1, log, log1p and sinh.
They are evaluated by Estrin's scheme (src/elementary/poly.hpp), except
expm1's, which uses the even/odd second-order Horner form of
src/tools/rational.hpp: with the exact x^2/2 beside it, Estrin's five
simultaneous partial sums would not fit the x87's eight registers."""
from mpmath import mp

from registry import Coeffs, Table

NS = "velth::math::elem::tables"

# exp: x = (128 k + j) ln2/128 + r, |r| <= ln2/256 (plus the rounding of the
# reduction, far below 1e-6 of it); exp(x) = 2^k 2^(j/128) (1 + p(r)) with
# p(r) = r + r^2 P(r). The fitted quantity is exp(r) itself, whose relative
# error is the absolute error of p: the error the kernel adds to 2^(j/128).
EXP_R = 0.00271


def _exp_evaluate(r, T, K):
    return 1 + (r + (r * r) * T.P(r))


# expm1 on |x| < 1/8: x + x^2/2 + x^3 P(x), where the kernel forms x^2/2
# exactly as h + l (x = xh + xl in 32-bit halves, h = xh^2/2) and x + h
# without error; the evaluation below is that code.
EXPM1_R = 0.125


def _split(x):
    c = 4294967297  # 2^32 + 1
    t = c * x
    xh = t - (t - x)
    return xh, x - xh


def _expm1_evaluate(x, T, K):
    xh, xl = _split(x)
    h = (xh * xh) * 0.5
    l = (xl * (xh + x)) * 0.5
    x2 = x * x
    sh = x + h
    sl = h - (sh - x)
    return sh + (sl + (l + (x2 * x) * T.P(x)))


# sinh on |x| < 1/4: x + x^3 P(x^2) (beyond, the two exponentials of one
# reduction: at 1/4, where e^-2x = 0.61, their difference is still exact).
def _sinh_evaluate(x, T, K):
    x2 = x * x
    return x + (x * x2) * T.P(x2)


# log: x = 2^e m, j = the index of m rounded to 8 fraction bits, c_j ~ 1/m_j
# (tables/log_table.hpp), r = m c_j - 1 with |r| <= 0.001961;
# log x = e ln2 - log c_j + log1p(r). Next to 1 (e = 0, j = 0 or the folded
# j = 256) there is no table term and the result is log1p(r) itself, so the
# fit minimises the relative error of log1p(r).
LOG_R = 0.001962


def _log_evaluate(r, T, K):
    # The kernel's sum with no table term: rh + (rl + r^2 P(r)), rl = 0 here.
    r2 = r * r
    return r + r2 * T.P(r)


def _log_ext_evaluate(r, T, K):
    # The extended logarithm with no table term (r = rh exactly, rl = 0):
    # r - r^2/2 with r^2 = s + t exactly, then r^3 P(r), each step an
    # error-free sum; the result hi + lo is compared at full precision.
    c = 4294967297
    u = c * r
    a = u - (u - r)
    b = r - a
    s = r * r
    t = ((a * a - s) + 2 * (a * b)) + b * b
    h = s * -0.5
    cubic = (s * r) * T.P(r)
    s1 = r + h
    e1 = h - (s1 - r)
    s2 = s1 + cubic
    e2 = cubic - (s2 - s1)
    lo = (e1 + e2) + t * -0.5
    hi = s2 + lo
    lo = lo - (hi - s2)
    if K.ctx is not mp:
        return mp.mpf(hi) + mp.mpf(lo)
    return hi + lo


TABLES = [
    Table(
        name="exp_poly",
        header="src/elementary/tables/exp_poly.hpp",
        namespace=NS,
        tag=64,
        description="exp(r) = 1 + (r + r^2 P(r)) on |r| <= ln2/256, 5 coefficients (Estrin)",
        f=mp.exp,
        f_text="exp(r)",
        form_text="1 + (r + r^2*P(r))",
        evaluate=_exp_evaluate,
        x_interval=(-EXP_R, EXP_R),
        variable_text="t = r",
        P=Coeffs(5),
        scheme="estrin",
        double_from=0,
        goal_exact=2.0 ** -74,
        goal_ulps=1.01,
        arg="r",
        notes=["The kernel forms exp_hi[j] + (exp_lo[j] + exp_hi[j]*p) with p = r + r^2*P(r); for j = 0",
               "that is the evaluation checked here."],
    ),
    Table(
        name="exp_expm1",
        header="src/elementary/tables/exp_expm1.hpp",
        namespace=NS,
        tag=64,
        description="expm1(x) = x + x^2/2 + x^3 P(x) on |x| < 1/8, 10 coefficients (even/odd Horner)",
        f=mp.expm1,
        f_text="expm1(x)",
        form_text="x + x^2/2 + x^3*P(x), x^2/2 formed exactly",
        evaluate=_expm1_evaluate,
        x_interval=(-EXPM1_R, EXPM1_R),
        variable_text="t = x",
        P=Coeffs(10),
        scheme="polynomial",
        double_from=2,
        goal_exact=2.0 ** -74,
        goal_ulps=1.1,
        notes=["Evaluation: x = xh + xl (Veltkamp, 32-bit halves), h = xh*xh*0.5 (exact),",
               "l = xl*(xh + x)*0.5, x + h = sh + sl exactly, result sh + (sl + (l + x^3*P(x)))."],
    ),
    Table(
        name="exp_sinh",
        header="src/elementary/tables/exp_sinh.hpp",
        namespace=NS,
        tag=64,
        description="sinh(x) = x + x^3 P(x^2) on |x| < 1/4, 6 coefficients (Estrin in x^2)",
        f=mp.sinh,
        f_text="sinh(x)",
        form_text="x + x^3*P(x^2)",
        evaluate=_sinh_evaluate,
        x_interval=(0, 0.25),
        t_of_x=lambda x: x * x,
        x_of_t=lambda t: mp.sqrt(t),
        variable_text="t = x^2 (sinh is odd: the fit on 0 <= x <= 1/4 covers |x| <= 1/4)",
        P=Coeffs(6),
        scheme="estrin",
        double_from=1,
        goal_exact=2.0 ** -74,
        goal_ulps=1.1,
    ),
    Table(
        name="log_poly",
        header="src/elementary/tables/log_poly.hpp",
        namespace=NS,
        tag=64,
        description="log1p(r) = r + r^2 P(r) on |r| <= 0.001962, 6 coefficients (Estrin)",
        f=mp.log1p,
        f_text="log1p(r)",
        form_text="r + r^2*P(r)",
        evaluate=_log_evaluate,
        x_interval=(-LOG_R, LOG_R),
        variable_text="t = r",
        P=Coeffs(6),
        scheme="estrin",
        double_from=0,
        goal_exact=2.0 ** -71,
        goal_ulps=1.01,
        arg="r",
    ),
    Table(
        name="log_ext_poly",
        header="src/elementary/tables/log_ext_poly.hpp",
        namespace=NS,
        tag=64,
        description="log1p(r) = r - r^2/2 + r^3 P(r) on |r| <= 0.001962, 7 coefficients (Estrin), "
                    "for the extended logarithm",
        f=mp.log1p,
        f_text="log1p(r)",
        form_text="r - r^2/2 + r^3*P(r), summed as hi + lo",
        evaluate=_log_ext_evaluate,
        x_interval=(-LOG_R, LOG_R),
        variable_text="t = r",
        P=Coeffs(7),
        scheme="estrin",
        double_from=2,
        goal_exact=2.0 ** -86,
        goal_ulps=0.001,
        arg="r",
        notes=["The long double evaluation is the extended logarithm's sum with no table term, its",
               "result hi + lo taken at full precision: its error is far below one unit of 2^-64 (the",
               "kernel's measured figure is in src/elementary/log.hpp)."],
    ),
]
