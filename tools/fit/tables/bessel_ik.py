"""The modified Bessel functions of orders 0 and 1: the tables of
bessel_i0_imp, bessel_i1_imp, bessel_k0_imp and bessel_k1_imp (64-bit
significand).

Each table is fitted for the relative error of the function it serves, with
its leading entries held at the values the library has always used. Forms and
the parts they leave to the table:

  I0, x < 7.75         1 + a P(a), a = x^2/4          P ~ (I0 - 1)/a
  I0, 7.75 <= x < 50   e^x (Y + P(1/x)) / sqrt(x)     P ~ sqrt(x) e^-x I0 - Y (three intervals)
  I0, x >= 50          e (e P(1/x) / sqrt(x))         P ~ sqrt(x) e^-x I0
  I1, x < 7.75         (x/2) (a (a P(a) + 0.5) + 1)    P ~ (2 I1/x - 1 - a/2)/a^2
  I1, x >= 7.75        e^x P(1/x) / sqrt(x)           P ~ sqrt(x) e^-x I1 (three intervals)
  K0, x <= 1           P2(x^2)/Q2(x^2) - log(x) r,     r = a (Y0 + P(a)/Q(a)) + 1 ~ I0
  K0, x > 1            (1 + P(1/x)/Q(1/x)) e^-x / sqrt(x)
  K1, x <= 1           x P2(x^2)/Q2(x^2) + 1/x + log(x) (x/2) (1 + a/2 + a^2 (Y1 + P(a)/Q(a)))
  K1, x > 1            (Y2 + P(1/x)/Q(1/x)) e^-x / sqrt(x)

The small-x parts are summed from their power series, free of cancellation:
  (I0 - 1)/a = sum_{k>=1} a^(k-1)/(k!)^2,
  (2 I1/x - 1 - a/2)/a^2 = sum_{k>=2} a^(k-2)/(k!(k+1)!),
  K0 + log(x) I0 = (ln 2 - gamma) I0 + sum_{k>=1} H_k a^k/(k!)^2,
  (K1 - 1/x - log(x) I1)/x = -ln 2 I1/x - 1/4 sum_{k>=0} (psi(k+1) + psi(k+2)) a^k/(k!(k+1)!).
The large-x parts are the scaled functions sqrt(x) e^-+x I, K in t = 1/x,
with their limits at t = 0 (1/sqrt(2 pi) and sqrt(pi/2)).

The two table pairs of K0 (and of K1) on x <= 1 meet in one formula: each
pair's fit and check take the other pair's part in exact arithmetic (rounded
to long double in the check), so each measures its own contribution.
"""
from mpmath import mp

from registry import Coeffs, Table, exact

GOAL_EXACT = 2.0 ** -65
GOAL_ULPS = 4.0
# The large-x tables of I0 and I1 hold P[0] at the long double nearest
# 1/sqrt(2 pi), the exact limit at t = 0: its own rounding, 2^-64.66 relative,
# is the error there, whatever the other coefficients.
GOAL_EXACT_LARGE_I = 2.0 ** -64.5
GOAL_ULPS_LARGE_I = 5.5
# Forms whose long double evaluation is dominated by the rounding of their
# inputs rather than by the table: 1 + a P(a) with a = x*x/4 rounded (I0 at
# x = 7.75 amplifies the rounding of a by x I1/(2 I0) = 3.4), and the 21-term
# plain Horner of I1 next to e^x.
GOAL_ULPS_I_SMALL = 6.0
GOAL_ULPS_I1_7_75 = 8.0
# I1 on [7.75, 20): with its given P[0] and P[1] held, the minimax optimum of
# the 21-term polynomial is 3.89e-20 (2^-64.48) before rounding.
GOAL_EXACT_I1_7_75 = 2.0 ** -64.4
# K0 and K1 on x > 1: from x = 11356 on the exponential is two rounded
# factors e^(-x/2), the worst case of the check.
GOAL_ULPS_K_LARGE = 5.5


def _eps():
    return mp.mpf(2) ** (-mp.prec - 8)


def i0_m1_over_a(a):
    """(I0 - 1)/a = sum_{k>=1} a^(k-1)/(k!)^2."""
    s, term, k = mp.zero, mp.one, 1
    while True:
        s += term
        term = term * a / ((k + 1) ** 2)
        k += 1
        if abs(term) <= abs(s) * _eps():
            return s + term


def i1_over_half_x(a):
    """2 I1/x = sum_{k>=0} a^k/(k!(k+1)!)."""
    s, term, k = mp.zero, mp.one, 0
    while True:
        s += term
        term = term * a / ((k + 1) * (k + 2))
        k += 1
        if abs(term) <= abs(s) * _eps():
            return s + term


def i1_small_part(a):
    """(2 I1/x - 1 - a/2)/a^2 = sum_{k>=2} a^(k-2)/(k!(k+1)!)."""
    s, term, k = mp.zero, mp.one / 12, 2
    while True:
        s += term
        term = term * a / ((k + 1) * (k + 2))
        k += 1
        if abs(term) <= abs(s) * _eps():
            return s + term


def k0_log_part(y):
    """K0(x) + log(x) I0(x) in y = x^2."""
    a = y / 4
    s, term, h, k = mp.zero, mp.one, mp.zero, 0
    while True:
        k += 1
        term = term * a / (k * k)
        h += mp.one / k
        s += h * term
        if abs(term * h) <= _eps():
            break
    return (mp.log(2) - mp.euler) * (1 + a * i0_m1_over_a(a)) + s


def k1_log_part(y):
    """(K1(x) - 1/x - log(x) I1(x))/x in y = x^2."""
    a = y / 4
    s, term, k = mp.zero, mp.one, 0
    while True:
        s += (mp.digamma(k + 1) + mp.digamma(k + 2)) * term
        term = term * a / ((k + 1) * (k + 2))
        k += 1
        if abs(term) <= _eps():
            break
    return -mp.log(2) * i1_over_half_x(a) / 2 - s / 4


def scaled_i(v, t):
    """sqrt(x) e^-x I_v(x), x = 1/t."""
    if t == 0:
        return 1 / mp.sqrt(2 * mp.pi)
    x = 1 / t
    return mp.besseli(v, x) * mp.exp(-x) * mp.sqrt(x)


def scaled_k(v, t):
    """sqrt(x) e^x K_v(x), x = 1/t."""
    if t == 0:
        return mp.sqrt(mp.pi / 2)
    x = 1 / t
    return mp.besselk(v, x) * mp.exp(x) * mp.sqrt(x)


def _i0(x):
    return mp.besseli(0, x)


def _i1(x):
    return mp.besseli(1, x)


def _k0(x):
    return mp.besselk(0, x)


def _k1(x):
    return mp.besselk(1, x)


def _exact_in(K, value):
    """An exact-arithmetic value in the evaluation context: as is, or rounded
    to long double in the simulation."""
    return K.ctx.mpf(value) if K.ctx is not mp else value


# --- I0 --------------------------------------------------------------------

def _i0_small_evaluate(x, T, K):
    a = x * x / 4
    return 1 + a * T.P(a)


def _i0_mid_evaluate(x, T, K):
    return K.exp(x) * (K.Y + T.P(1 / x)) / K.sqrt(x)


def _i0_large_evaluate(x, T, K):
    e = K.exp(x / 2)
    return e * (e * T.P(1 / x) / K.sqrt(x))


def _i0_mid(name, lo, hi, y, size, p0, p1):
    return Table(
        name=name,
        header="src/special/tables/%s.hpp" % name,
        tag=64,
        description="I0(x) = e^x (Y + P(1/x)) / sqrt(x) on %s <= x < %s, %d coefficients" % (lo, hi, size),
        f=_i0,
        f_text="I0(x)",
        form_text="e^x (Y + P(1/x)) / sqrt(x)",
        constants={"Y": exact(y)},
        evaluate=_i0_mid_evaluate,
        x_interval=(mp.mpf(lo), mp.mpf(hi)),
        variable_text="t = 1/x",
        t_of_x=lambda x: 1 / x,
        x_of_t=lambda t: 1 / t,
        P=Coeffs(size, {0: p0, 1: p1}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS,
    )


# --- I1 --------------------------------------------------------------------

def _i1_small_evaluate(x, T, K):
    a = x * x / 4
    return (x / 2) * (a * (a * T.P(a) + K.c("0.5")) + 1)


def _i1_mid_evaluate(x, T, K):
    return K.exp(x) * T.P(1 / x) / K.sqrt(x)


def _i1_large_evaluate(x, T, K):
    e = K.exp(x / 2)
    return (e * T.P(1 / x) / K.sqrt(x)) * e


def _i1_mid(name, lo, hi, size, p0, p1, note, goal_ulps=GOAL_ULPS, goal_exact=GOAL_EXACT):
    return Table(
        name=name,
        header="src/special/tables/%s.hpp" % name,
        tag=64,
        description="I1(x) = e^x P(1/x) / sqrt(x) on %s <= x < %s, %d coefficients" % (lo, hi, size),
        f=_i1,
        f_text="I1(x)",
        form_text="e^x P(1/x) / sqrt(x)",
        evaluate=_i1_mid_evaluate,
        x_interval=(mp.mpf(lo), mp.mpf(hi)),
        variable_text="t = 1/x",
        t_of_x=lambda x: 1 / x,
        x_of_t=lambda t: 1 / t,
        P=Coeffs(size, {0: p0, 1: p1}),
        scheme="polynomial",
        goal_exact=goal_exact,
        goal_ulps=goal_ulps,
        notes=note,
    )


# --- K0 --------------------------------------------------------------------

K0_Y0 = exact("1.1372509002685546875")


def _k0_small_evaluate(x, T, K):
    # P/Q in a in the polynomial form; the P2/Q2 part exact.
    a = x * x / 4
    r = a * (K.Y0 + T.P(a) / T.Q(a)) + 1
    y = x * x
    return _exact_in(K, k0_log_part(mp.mpf(y))) - K.log(x) * r


def _k0_small2_evaluate(x, T, K):
    # P2/Q2 in x^2 in the rational form; r = I0(x) exact.
    r = _exact_in(K, mp.besseli(0, mp.mpf(x)))
    return T.R(x * x) - K.log(x) * r


def _k0_large_evaluate(x, T, K):
    s = 1 + T.R(1 / x)
    if x < 11356:
        return s * K.exp(-x) / K.sqrt(x)
    e = K.exp(-x / 2)
    return e * (s * e / K.sqrt(x))


# --- K1 --------------------------------------------------------------------

K1_Y1 = exact("0.08695471286773681640625")
K1_Y2 = exact("1.4503421783447265625")


def _k1_small_evaluate(x, T, K):
    # P/Q in a in the rational form; the P2/Q2 part exact.
    a = x * x / 4
    bracket = (x * (a * (a * (K.Y1 + T.R(a))) + a * K.c("0.5") + 1) * K.c("0.5")) * K.log(x)
    y = x * x
    return x * _exact_in(K, k1_log_part(mp.mpf(y))) + 1 / x + bracket


def _k1_small2_evaluate(x, T, K):
    # P2/Q2 in x^2 in the rational form; the log(x) I1(x) term exact.
    xm = mp.mpf(x)
    return x * T.R(x * x) + 1 / x + _exact_in(K, mp.log(xm) * mp.besseli(1, xm))


def _k1_large_evaluate(x, T, K):
    s = K.Y2 + T.P(1 / x) / T.Q(1 / x)
    if x < 11356:
        return s * K.exp(-x) / K.sqrt(x)
    e = K.exp(-x / 2)
    return e * (e * s / K.sqrt(x))


# Weights B/f of the small-x parts (f = A + B*part), 0 at x = 0 where the
# part does not reach f.

def _w_i1_small(a):
    if a == 0:
        return mp.zero
    x = 2 * mp.sqrt(a)
    return (x / 2) * a * a / mp.besseli(1, x)


def _w_k0_small(a):
    if a == 0:
        return mp.zero
    x = 2 * mp.sqrt(a)
    return -mp.log(x) * a / mp.besselk(0, x)


def _w_k0_small2(y):
    if y == 0:
        return mp.zero
    return 1 / mp.besselk(0, mp.sqrt(y))


def _w_k1_small(a):
    if a == 0:
        return mp.zero
    x = 2 * mp.sqrt(a)
    return x * a * a / 2 * mp.log(x) / mp.besselk(1, x)


def _w_k1_small2(y):
    if y == 0:
        return mp.zero
    x = mp.sqrt(y)
    return x / mp.besselk(1, x)


TABLES = [
    Table(
        name="bessel_i0_64_small",
        header="src/special/tables/bessel_i0_64_small.hpp",
        tag=64,
        description="I0(x) = 1 + a P(a), a = x^2/4, on 0 <= x < 7.75, 16 coefficients",
        f=_i0,
        f_text="I0(x)",
        form_text="1 + a P(a), a = x*x/4",
        evaluate=_i0_small_evaluate,
        x_interval=(0, mp.mpf("7.75")),
        variable_text="a = x^2/4",
        t_of_x=lambda x: x * x / 4,
        x_of_t=lambda a: 2 * mp.sqrt(a),
        part=i0_m1_over_a,
        P=Coeffs(16, {0: "9.999999999999999999458e-1", 1: "2.500000000000000013281e-1"}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS_I_SMALL,
    ),
    _i0_mid("bessel_i0_64_7_75", "7.75", "10", "0.405109882354736328125", 13,
            "-6.158081780620616479281e-3", "4.883635969834048766019e-2"),
    _i0_mid("bessel_i0_64_10", "10", "15", "0.403318881988525390625", 14,
            "-4.376373876116109400950e-3", "4.982899138682911273322e-2"),
    _i0_mid("bessel_i0_64_15", "15", "50", "0.401170253753662109375", 17,
            "-2.227973351806078464234e-3", "4.986778486088017418935e-2"),
    Table(
        name="bessel_i0_64_large",
        header="src/special/tables/bessel_i0_64_large.hpp",
        tag=64,
        description="I0(x) = e (e P(1/x) / sqrt(x)), e = e^(x/2), on x >= 50, 18 coefficients",
        f=_i0,
        f_text="I0(x)",
        form_text="e (e P(1/x) / sqrt(x)), e = exp(x/2)",
        evaluate=_i0_large_evaluate,
        x_interval=(50, mp.inf),
        t_interval=(0, mp.mpf(1) / 50),
        sample_interval=(50, 11000),
        variable_text="t = 1/x",
        t_of_x=lambda x: 1 / x,
        x_of_t=lambda t: 1 / t,
        part=lambda t: scaled_i(0, t),
        weight=lambda t: 1 / scaled_i(0, t),
        P=Coeffs(18, {0: "3.989422804014326779537e-1", 1: "4.986778505017898756243e-2"}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT_LARGE_I,
        goal_ulps=GOAL_ULPS_LARGE_I,
    ),
    Table(
        name="bessel_i1_64_small",
        header="src/special/tables/bessel_i1_64_small.hpp",
        tag=64,
        description="I1(x) = (x/2) (1 + a/2 + a^2 P(a)), a = x^2/4, on 0 <= x < 7.75, 15 coefficients",
        f=_i1,
        f_text="I1(x)",
        form_text="(x/2) * (a * (a * P(a) + 0.5) + 1), a = x*x/4",
        evaluate=_i1_small_evaluate,
        x_interval=(0, mp.mpf("7.75")),
        variable_text="a = x^2/4",
        t_of_x=lambda x: x * x / 4,
        x_of_t=lambda a: 2 * mp.sqrt(a),
        part=i1_small_part,
        weight=_w_i1_small,
        P=Coeffs(15, {0: "8.333333333333333333559e-2", 1: "6.944444444444444424445e-3"}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS_I_SMALL,
    ),
    _i1_mid("bessel_i1_64_7_75", "7.75", "20", 21,
            "3.989422605302188973373e-1", "-1.495995428490736701765e-1",
            ("More than 20 coefficients: evaluated by plain first-order Horner in t.",), GOAL_ULPS_I1_7_75,
            GOAL_EXACT_I1_7_75),
    _i1_mid("bessel_i1_64_20", "20", "100", 13,
            "3.989422804014316752022e-1", "-1.496033551499688872137e-1", ()),
    Table(
        name="bessel_i1_64_large",
        header="src/special/tables/bessel_i1_64_large.hpp",
        tag=64,
        description="I1(x) = (e P(1/x) / sqrt(x)) e, e = e^(x/2), on x >= 100, 8 coefficients",
        f=_i1,
        f_text="I1(x)",
        form_text="(e P(1/x) / sqrt(x)) e, e = exp(x/2)",
        evaluate=_i1_large_evaluate,
        x_interval=(100, mp.inf),
        t_interval=(0, mp.mpf(1) / 100),
        sample_interval=(100, 11000),
        variable_text="t = 1/x",
        t_of_x=lambda x: 1 / x,
        x_of_t=lambda t: 1 / t,
        part=lambda t: scaled_i(1, t),
        weight=lambda t: 1 / scaled_i(1, t),
        P=Coeffs(8, {0: "3.989422804014326779537e-1", 1: "-1.496033551505374112556e-1"}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT_LARGE_I,
        goal_ulps=GOAL_ULPS_LARGE_I,
    ),
    Table(
        name="bessel_k0_64_small",
        header="src/special/tables/bessel_k0_64_small.hpp",
        tag=64,
        description="K0(x), x <= 1: r = a (Y0 + P(a)/Q(a)) + 1 ~ I0(x), a = x^2/4, 6 + 5 coefficients",
        f=_k0,
        f_text="K0(x)",
        form_text="P2(x^2)/Q2(x^2) - log(x) * r, r = a * (Y0 + P(a)/Q(a)) + 1, a = x*x/4",
        constants={"Y0": K0_Y0},
        evaluate=_k0_small_evaluate,
        x_interval=(0, 1),
        sample_interval=(1e-30, 1),
        variable_text="a = x^2/4",
        t_of_x=lambda x: x * x / 4,
        x_of_t=lambda a: 2 * mp.sqrt(a),
        part=lambda a: i0_m1_over_a(a) - K0_Y0.value.numerator / mp.mpf(K0_Y0.value.denominator),
        weight=_w_k0_small,
        P=Coeffs(6, {0: exact("-0.1372509002685546875"), 1: "2.5664819810374076003434141e-1"}),
        Q=Coeffs(5, {0: exact(1), 1: "-4.843828412587773008386e-2"}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS,
        notes=("The P2/Q2 part of the formula is taken exact in the fit and the check.",),
    ),
    Table(
        name="bessel_k0_64_small2",
        header="src/special/tables/bessel_k0_64_small2.hpp",
        tag=64,
        description="K0(x), x <= 1: P2(y)/Q2(y) ~ K0(x) + log(x) I0(x), y = x^2, 5 + 5 coefficients",
        f=_k0,
        f_text="K0(x)",
        form_text="P2(x^2)/Q2(x^2) - log(x) * r, r ~ I0(x)",
        evaluate=_k0_small2_evaluate,
        x_interval=(0, 1),
        sample_interval=(1e-30, 1),
        variable_text="y = x^2",
        t_of_x=lambda x: x * x,
        x_of_t=lambda y: mp.sqrt(y),
        part=k0_log_part,
        weight=_w_k0_small2,
        P=Coeffs(5, {0: "1.159315156584124488124e-1", 1: "2.764832791416047889617e-1"},
                 name="bessel_k0_64_small_P2"),
        Q=Coeffs(5, {0: exact(1), 1: "-2.156100313881251616292e-2"}, name="bessel_k0_64_small_Q2"),
        scheme="rational",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS,
        notes=("The r = I0(x) part of the formula is taken exact in the fit and the check.",),
    ),
    Table(
        name="bessel_k0_64_large",
        header="src/special/tables/bessel_k0_64_large.hpp",
        tag=64,
        description="K0(x) = (1 + P(1/x)/Q(1/x)) e^-x / sqrt(x) on x > 1, 11 + 11 coefficients",
        f=_k0,
        f_text="K0(x)",
        form_text="(1 + P(1/x)/Q(1/x)) e^-x / sqrt(x); from x = 11356 on e ((1 + P/Q) e / sqrt(x)), e = exp(-x/2)",
        evaluate=_k0_large_evaluate,
        x_interval=(1, mp.inf),
        t_interval=(0, 1),
        sample_interval=(1, 20000),
        variable_text="t = 1/x",
        t_of_x=lambda x: 1 / x,
        x_of_t=lambda t: 1 / t,
        part=lambda t: scaled_k(0, t) - 1,
        weight=lambda t: 1 / scaled_k(0, t),
        P=Coeffs(11, {0: "2.533141373155002512086e-1", 1: "5.417942070721928652863e+0"}),
        Q=Coeffs(11, {0: exact(1), 1: "2.200669254769325861379e+1"}),
        scheme="rational",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS_K_LARGE,
    ),
    Table(
        name="bessel_k1_64_small",
        header="src/special/tables/bessel_k1_64_small.hpp",
        tag=64,
        description="K1(x), x <= 1: bracket 1 + a/2 + a^2 (Y1 + P(a)/Q(a)) ~ 2 I1(x)/x, a = x^2/4, 5 + 5 coefficients",
        f=_k1,
        f_text="K1(x)",
        form_text="x P2(x^2)/Q2(x^2) + 1/x + (x * (a * (a * (Y1 + P(a)/Q(a))) + a * 0.5 + 1) * 0.5) * log(x)",
        constants={"Y1": K1_Y1},
        evaluate=_k1_small_evaluate,
        x_interval=(0, 1),
        sample_interval=(1e-30, 1),
        variable_text="a = x^2/4",
        t_of_x=lambda x: x * x / 4,
        x_of_t=lambda a: 2 * mp.sqrt(a),
        part=lambda a: i1_small_part(a) - K1_Y1.value.numerator / mp.mpf(K1_Y1.value.denominator),
        weight=_w_k1_small,
        P=Coeffs(5, {0: "-3.621379534403483072775e-3", 1: "7.102135866103952706105e-3"}),
        Q=Coeffs(5, {0: exact(1), 1: "-4.354457194045068370311e-2"}),
        scheme="rational",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS,
        notes=("The P2/Q2 part of the formula is taken exact in the fit and the check.",),
    ),
    Table(
        name="bessel_k1_64_small2",
        header="src/special/tables/bessel_k1_64_small2.hpp",
        tag=64,
        description="K1(x), x <= 1: P2(y)/Q2(y) ~ (K1 - 1/x - log(x) I1)/x, y = x^2, 5 + 5 coefficients",
        f=_k1,
        f_text="K1(x)",
        form_text="x P2(x^2)/Q2(x^2) + 1/x + log(x) (x/2) bracket, bracket ~ 2 I1(x)/x",
        evaluate=_k1_small2_evaluate,
        x_interval=(0, 1),
        sample_interval=(1e-30, 1),
        variable_text="y = x^2",
        t_of_x=lambda x: x * x,
        x_of_t=lambda y: mp.sqrt(y),
        part=k1_log_part,
        weight=_w_k1_small2,
        P=Coeffs(5, {0: "-3.079657578292062244062e-1", 1: "-7.963049154965966503562e-2"},
                 name="bessel_k1_64_small_P2"),
        Q=Coeffs(5, {0: exact(1), 1: "-1.863917670410152669723e-2"}, name="bessel_k1_64_small_Q2"),
        scheme="rational",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS,
        notes=("The log(x) I1(x) part of the formula is taken exact in the fit and the check.",),
    ),
    Table(
        name="bessel_k1_64_large",
        header="src/special/tables/bessel_k1_64_large.hpp",
        tag=64,
        description="K1(x) = (Y2 + P(1/x)/Q(1/x)) e^-x / sqrt(x) on x > 1, 12 + 11 coefficients",
        f=_k1,
        f_text="K1(x)",
        form_text="(Y2 + P(1/x)/Q(1/x)) e^-x / sqrt(x); from x = 11356 on e (e (Y2 + P/Q) / sqrt(x)), e = exp(-x/2)",
        constants={"Y2": K1_Y2},
        evaluate=_k1_large_evaluate,
        x_interval=(1, mp.inf),
        t_interval=(0, 1),
        sample_interval=(1, 20000),
        variable_text="t = 1/x",
        t_of_x=lambda x: 1 / x,
        x_of_t=lambda t: 1 / t,
        part=lambda t: scaled_k(1, t) - K1_Y2.value.numerator / mp.mpf(K1_Y2.value.denominator),
        weight=lambda t: 1 / scaled_k(1, t),
        P=Coeffs(12, {0: "-1.970280410292263112914e-1", 1: "-4.058564803062959169475e+0"}),
        Q=Coeffs(11, {0: exact(1), 1: "2.298433045824439052360e+1"}),
        scheme="polynomial",
        goal_exact=GOAL_EXACT,
        goal_ulps=GOAL_ULPS_K_LARGE,
        # The greedy re-fit of 19 free coefficients takes hours here; each
        # coefficient rounded to nearest already gives 4.95e-21 (2^-67.45).
        rounding="nearest",
    ),
]
