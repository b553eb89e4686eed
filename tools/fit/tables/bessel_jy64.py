"""Bessel J0, J1, Y0 and Y1 for the long double functions: the 64-bit sets of
src/special/bessel/j0_j1_y0_y1_64.hpp (velth_cyl_bessel_jl and
velth_cyl_neumannl at the orders 0 and +-1).

The forms are those of the double functions' routines (bessel_jy.py), with
the same split zeros, but in a centred variable, every coefficient fitted
(no entry held but the normalisation Q[0] = 1), for a 64-bit significand:

  J0: (x + z)((x - z1/256) - z2) P(t)/Q(t)
  J1: ((x + z) x)((x - z1/256) - z2) P(t)/Q(t)      on (0, 5] and (5, 8]
  Y0: (2/pi) L J0(x) + (x + z) d P(t)/Q(t)          d = (x - z1/256) - z2
  Y1: (2/pi) L J1(x) + ((x + z) d / x) P(t)/Q(t)
      L = log1p(d/z) within z/2 of the zero z, log(x/z) elsewhere
      t = (x^2 - c) s, centred on the interval's range of x^2 (s a power of
      two, |t| <= 1), where Horner's scheme is well conditioned: in y = x^2 up
      to 64 (the double functions' variable) the cancellation of P and Q cost
      9 to 25 long double ulps
  x > 8: J = sqrt(2/(pi x)) (P cos chi - Q sin chi), Y = sqrt(2/(pi x))
      (P sin chi + Q cos chi), the amplitudes P and Q x/8 as P(y2)/Q(y2) in
      y2 = 64/x^2 (one pair per order, shared by J and Y).

The logarithm through log1p keeps Y's relative accuracy next to the zero it
factors out: log(x/z) takes the rounding of x/z (2^-64 absolute) into a term
that vanishes with x - z, while d/z is relative-exact.
"""
from fractions import Fraction

from mpmath import mp

from registry import Coeffs, Table
from tables import bessel_jy as base

GOAL_EXACT = 2.0 ** -64
GOAL_ULPS = None  # relative error grows without bound next to the unfactored zeros (see bessel_jy.py)


# The centred variables t = (x^2 - c) s of the J intervals (those of TABLES).
_J_VARIABLES = {(0, 1): (8, 0.125), (0, 2): (40, 0.03125), (1, 1): (12.5, 0.0625), (1, 2): (44.5, 0.03125)}


def _j_code(order, x, K):
    """bessel_j0 or bessel_j1 of the 64-bit header for 0 < x <= 8 (used in Y's
    logarithmic term), from the committed 64-bit J tables."""
    k = 1 if x <= (4 if order == 0 else 5) else 2
    z, T = base._zero_constants("j", order, k), K.table("bessel_j%d_64_%d" % (order, k))
    c, s = _J_VARIABLES[(order, k)]
    r = T.R((x * x - float(c)) * float(s))
    high = K.c(z["x11"].value) / 256
    if order == 0:
        return (x + K.c(z["x1"])) * ((x - high) - K.c(z["x12"])) * r
    return ((x + K.c(z["x1"])) * x) * ((x - high) - K.c(z["x12"])) * r


def _inner(name, func, kind, order, k, interval, size, centre, scale):
    """An interval below 8 with its zero z factored out, the smooth part (even
    in x) as P(t)/Q(t) in the centred variable t = (x^2 - centre) * scale
    (|t| <= 1, scale a power of two): the targets of bessel_jy.py's forms."""
    consts = base._zero_constants(kind, order, k)
    c = Fraction(centre)
    sc = Fraction(scale)

    def t_of_x(x):
        return (x * x - mp.mpf(c.numerator) / c.denominator) * (mp.mpf(sc.numerator) / sc.denominator)

    def x_of_t(t):
        return mp.sqrt(t / (mp.mpf(sc.numerator) / sc.denominator) + mp.mpf(c.numerator) / c.denominator)

    def zero():
        return base._mp_zero(kind, order, k)

    def j(x):
        return base._J(order, x)

    def variable(x, K):
        return (x * x - float(centre)) * float(scale)

    if kind == "j":
        f = (lambda x: base._J(order, x))
        f_text = "J%d(x)" % order

        def lead(x):  # J0: x^2 - z^2; J1: x (x^2 - z^2)
            b = x * x - zero() ** 2
            return b if order == 0 else x * b

        def part(t):
            x = x_of_t(t)
            if x == 0:
                return mp.mpf(1) / (-zero() ** 2) if order == 0 else mp.mpf(1) / 2 / (-zero() ** 2)
            return j(x) / lead(x)

        def weight(t):
            x = x_of_t(t)
            if x == 0:
                return -zero() ** 2 if order == 0 else -zero() ** 2 * 2
            return lead(x) / j(x)

        def evaluate(x, T, K):
            r = T.R(variable(x, K))
            if order == 0:
                return (x + K.x1) * ((x - K.x11 / 256) - K.x12) * r
            return ((x + K.x1) * x) * ((x - K.x11 / 256) - K.x12) * r
        form = ("(x + x1)*((x - x11/256) - x12)*P(t)/Q(t)" if order == 0
                else "((x + x1)*x)*((x - x11/256) - x12)*P(t)/Q(t)")
    else:
        f = (lambda x: base._Y(order, x))
        f_text = "Y%d(x)" % order

        def log_part(x):
            z = zero()
            if x == 0:
                if order == 0:
                    return 2 / mp.pi * (mp.log(z / 2) + mp.euler)
                return -2 / mp.pi
            r = base._Y(order, x) - 2 / mp.pi * mp.log(x / z) * j(x)
            return r if order == 0 else x * r

        def part(t):
            x = x_of_t(t)
            return log_part(x) / (x * x - zero() ** 2)

        def weight(t):
            x = x_of_t(t)
            if x == 0:
                return mp.zero
            b = (x * x - zero() ** 2) if order == 0 else (x * x - zero() ** 2) / x
            return b / base._Y(order, x)

        def evaluate(x, T, K):
            jx = _j_code(order, x, K)
            d = (x - K.x11 / 256) - K.x12
            # |d| < z/2, tested as |d| * 2 < z
            L = K.log1p(d / K.x1) if abs(d) * 2 < K.x1 else K.log(x / K.x1)
            lg = (L * 2 * jx) / K.pi
            r = T.R(variable(x, K))
            if order == 0:
                return lg + (x + K.x1) * d * r
            return lg + (((x + K.x1) * d) / x) * r
        form = ("(L*2*J%d(x))/pi + %s*P(t)/Q(t), d = (x - x11/256) - x12, L = log1p(d/x1) for |d| < x1/2, "
                "else log(x/x1)" % (order, "(x + x1)*d" if order == 0 else "(((x + x1)*d)/x)"))
    stem, idx = name.rsplit("_", 1)
    return Table(
        name=name,
        header="src/special/tables/%s.hpp" % name,
        tag=64,
        description="%s on %s < x <= %s, %d + %d coefficients, 64-bit set" % (f_text, interval[0], interval[1],
                                                                             size, size),
        f=f, f_text=f_text, form_text=form,
        constants=consts,
        evaluate=evaluate,
        x_interval=interval,
        t_of_x=t_of_x, x_of_t=x_of_t,
        variable_text="t = (x*x - %s)*%s" % (centre, scale),
        P=Coeffs(size, {}, name=stem + "_P" + idx),
        Q=Coeffs(size, {}, name=stem + "_Q" + idx),
        part=part, weight=weight,
        scheme="rational",
        sample_interval=(max(interval[0], 2.0 ** -30), interval[1]),
        small=2.0 ** -30,
        goal_exact=GOAL_EXACT, goal_ulps=GOAL_ULPS,
        notes=["The zero z = x1 lies in the interval; the factor (x - z) is formed from the split",
               "x11/256 + x12 of tools/tables/gen_bessel_zeros.py.",
               "The long double figure above is a relative error; next to a zero it grows like",
               "2^-64/|x - z|, so the accuracy tests measure it there in ulps of the envelope sqrt(2/(pi x))."],
    )


def _j(name, order, k, interval, size, centre, scale, rounding="auto", goal=GOAL_EXACT):
    t = _inner(name, "J%d" % order, "j", order, k, interval, size, centre, scale)
    t.rounding = rounding
    t.goal_exact = goal
    return t


def _y(name, order, k, interval, size, centre, scale, rounding="auto"):
    t = _inner(name, "Y%d" % order, "y", order, k, interval, size, centre, scale)
    t.rounding = rounding
    return t


def _amplitude(name, func, order, which, size):
    t = base._large(name, func, order, which, size, {}, {}, None)
    t.goal_exact = GOAL_EXACT
    t.notes = ["J%d = sqrt(2/(pi x)) (P cos chi - Q sin chi), Y%d = sqrt(2/(pi x)) (P sin chi + Q cos chi),"
               % (order, order),
               "chi = x - %s; the same amplitudes serve J%d and Y%d of the 64-bit header."
               % ("pi/4" if order == 0 else "3 pi/4", order, order)]
    return t


# Each interval: (name, order, zero index, interval, size, centre, scale) of
# t = (x^2 - centre) scale.
TABLES = [
    _j("bessel_j0_64_1", 0, 1, (0, 4), 8, 8, 0.125),
    # Rounded to nearest, the 9 + 9 coefficients reach 2^-63.15 (the greedy
    # re-fit of 8 + 8 stopped at 2^-62.9): about 2 units of 2^-64.
    _j("bessel_j0_64_2", 0, 2, (4, 8), 9, 40, 0.03125, rounding="nearest", goal=2.0 ** -63),
    _amplitude("bessel_j0_64_c", "J0", 0, "C", 9),
    _amplitude("bessel_j0_64_s", "J0", 0, "S", 9),
    # J1 splits at 5, not 4: at 4 the first zero (3.83) is 0.17 away, where the
    # relative error of the interval beyond it would grow six-fold.
    _j("bessel_j1_64_1", 1, 1, (0, 5), 8, 12.5, 0.0625),
    _j("bessel_j1_64_2", 1, 2, (5, 8), 8, 44.5, 0.03125),
    _amplitude("bessel_j1_64_c", "J1", 1, "C", 9),
    _amplitude("bessel_j1_64_s", "J1", 1, "S", 9),
    _y("bessel_y0_64_1", 0, 1, (0, 3), 8, 4.5, 0.125),
    _y("bessel_y0_64_2", 0, 2, (3, 5.5), 8, 19.625, 0.0625),
    _y("bessel_y0_64_3", 0, 3, (5.5, 8), 8, 47.125, 0.03125),
    _y("bessel_y1_64_1", 1, 1, (0, 4), 8, 8, 0.125),
    # 10 + 10 coefficients: rounding each to nearest already gives 2^-64 (the
    # greedy re-fit of twenty of them would take a quarter of an hour).
    _y("bessel_y1_64_2", 1, 2, (4, 8), 10, 40, 0.03125, rounding="nearest"),
]
