"""Exponential integral: Ei(x) on five intervals of x > 0 and E1(z) on two
intervals of z > 0 (Ei(x) = -E1(-x) for x < 0), for precision tags 53 and 64.

Forms (src/special/expint.hpp), P and Q each in the polynomial form:
  0 < x <= 6     Ei = log(x/r) + d*P(t)/Q(t), t = x/3 - 1 (tag 64: x/3 - 3/2),
                 d = (x - r1) - r2, with log1p(d/r) in place of log(x/r) when
                 |d| < 0.1; r1 + r2 is the positive root x0 of Ei, r its long double
  6 < x <= 10    Ei = x + (e^x/x)*(Y2 + P(t)/Q(t)), t = x/2 - 4
  10 < x <= 20   Ei = x + (e^x/x)*(Y3 + P(t)/Q(t)), t = x/5 - 3
  20 < x <= 40   Ei = x + (e^x/x)*(Y4 + P(t)/Q(t)), t = x/10 - 3 (tag 64: x/10 - 5/2)
  x > 40         Ei = x + (e^x/x)*(Y5 + P(t)/Q(t)), t = 1/x (tag 64: Y5 + P(t),
                 a polynomial); from x = 41 on e^x is split as e^40 e^(x-40)
  z <= 1         E1 = P(z)/Q(z) + ((z - Y1) - log z)
  1 < z < 11355  E1 = (1 + P(t)/Q(t))*((1/z)*e^-z), t = 1/z

In the tag-53 tables and the tag-64 tables on 6 < x <= 20 and z > 1, the
first two coefficients of each P and the second of each Q are the library's
published values and are held fixed; the rest are fitted for the least
maximum relative error of Ei (or E1). The tag-64 tables on 0 < x <= 6,
20 < x <= 40, x > 40 and z <= 1 are fitted free (but for the exact constant
term 1 - Y5 of the polynomial): their published coefficients belong to forms
whose long double evaluation cancels (see the notes at each).
"""
from fractions import Fraction

from mpmath import mp

from registry import Coeffs, Table, exact

R1 = exact(Fraction(1677624236387711, 2 ** 52))  # c1/c2: the leading 53 bits of x0, exact
R2 = "1.314018341438602820066e-17"
R = "3.725074107813666344678e-1"
EXP40 = "2.353852668370199854062e+17"
Y2 = exact("1.158985137939453125")
Y3 = exact("1.0869731903076171875")
Y4 = exact("1.03937530517578125")
Y5 = exact("1.013065338134765625")
Y1 = exact("0.66373538970947265625")
# Just inside the ends where log(x) or log(z) is infinite (strings, read at
# the fit's working precision).
TINY = "1e-30"
NEAR_MINUS_ONE = "-0." + "9" * 30


# The variables of the tag-64 tables on 0 < x <= 6 and 20 < x <= 40 are
# shifted from the centre of the interval (t = x/3 - 3/2, t = x/10 - 5/2): in
# the centred variable the fitted rationals have their zeros and poles next
# to one end of the interval, and their numerator and denominator, each
# evaluated in long double, lost up to 2^3 and 2^9 of their accuracy to
# cancellation there (12.2 and 14.0 units of 2^-64 of Ei at most, against
# about 4 in the shifted variables). The shifts are exact in long double.
SHIFT_1 = {53: 1, 64: 1.5}
SHIFT_4 = {53: 3, 64: 2.5}


def _shift_text(h):
    return "%d" % h if h == int(h) else "%d/2" % (2 * h)


def _ei_1_evaluate_for(shift):
    def evaluate(x, T, K):
        t = x / 3 - shift
        d = (x - K.r1) - K.r2
        R = d * (T.P(t) / T.Q(t))
        if abs(d) < K.c(Fraction(0.1)):  # 0.1 held as a double
            return K.log1p(d / K.r) + R
        return K.log(x / K.r) + R
    return evaluate


def _ei_mid_evaluate(scale, shift, y):
    def evaluate(x, T, K):
        t = x / scale - shift
        return x + (K.exp(x) / x) * (getattr(K, y) + T.P(t) / T.Q(t))
    return evaluate


def _ei_5_evaluate(x, T, K):
    t = 1 / x
    R = K.Y5 + T.P(t) / T.Q(t)
    if x < 41:
        return x + (K.exp(x) / x) * R
    return x + K.exp40 * ((K.exp(x - 40) / x) * R)


def _ei_5_part(t):
    # (Ei(x) - x) x e^-x - Y5 at x = 1/t, with its limit 1 - Y5 at t = 0.
    if t == 0:
        return 1 - mp.mpf(Y5.value.numerator) / Y5.value.denominator
    x = 1 / t
    return (mp.ei(x) - x) * x * mp.exp(-x) - mp.mpf(Y5.value.numerator) / Y5.value.denominator


def _ei_5_weight(t):
    # B/f = (e^x/x)/Ei(x), 1 at t = 0.
    if t == 0:
        return mp.one
    x = 1 / t
    return mp.exp(x) / x / mp.ei(x)


def _e1_1_evaluate(x, T, K):
    # z - Y1 first: exact from z = Y1/2 on, so the one rounding before the
    # logarithm is subtracted is that of the difference itself.
    return T.P(x) / T.Q(x) + ((x - K.Y1) - K.log(x))


def _ei_5_poly_evaluate(x, T, K):
    t = 1 / x
    R = K.Y5 + T.P(t)
    if x < 41:
        return x + (K.exp(x) / x) * R
    return x + K.exp40 * ((K.exp(x - 40) / x) * R)


def _e1_2_evaluate(x, T, K):
    t = 1 / x
    return (1 + T.P(t) / T.Q(t)) * ((1 / x) * K.exp(-x))


def _e1_2_part(t):
    # z e^z E1(z) - 1 at z = 1/t, 0 at t = 0.
    if t == 0:
        return mp.zero
    z = 1 / t
    return z * mp.exp(z) * mp.e1(z) - 1


def _e1_2_weight(t):
    if t == 0:
        return mp.one
    z = 1 / t
    return 1 / (z * mp.exp(z) * mp.e1(z))


def _tables(tag, rows):
    """rows: per interval (P size, Q size, P0, P1, Q1, extra fixed Q entries)."""
    suffix = str(tag)
    goal_exact = 2.0 ** -53 if tag == 53 else 2.0 ** -64
    # The long double evaluation of every tag-64 form measures at most 6.1
    # units of 2^-64 (on 0 < x <= 6).
    goal_ulps = None if tag == 53 else 8.0
    common = dict(tag=tag, scheme="polynomial", goal_exact=goal_exact, goal_ulps=goal_ulps)
    roots = {"r1": R1, "r2": R2, "r": R}

    def coeffs(n_p, n_q, p0, p1, q1, q_extra):
        # None: that coefficient is fitted too (see the E1 table of tag 64).
        qf = {0: exact(1)}
        pf = {}
        if p0 is not None:
            pf[0] = p0
        if q1 is not None:
            qf[1] = q1
        if p1 is not None:
            pf[1] = p1
        qf.update(q_extra)
        return Coeffs(n_p, pf), Coeffs(n_q, qf)

    out = []
    P, Q = coeffs(*rows["ei_1"])
    out.append(Table(
        name="expint_i_%s_1" % suffix, header="src/special/tables/expint_i_%s_1.hpp" % suffix,
        description="Ei on 0 < x <= 6 around its root x0, %d + %d coefficients" % (P.size, Q.size),
        f=mp.ei, f_text="Ei(x)", form_text="log(x/r) + d*P(t)/Q(t) (log1p(d/r) when |d| < 0.1)",
        constants=roots, evaluate=_ei_1_evaluate_for(SHIFT_1[tag]),
        x_interval=(0, 6), t_of_x=lambda x: x / 3 - mp.mpf(SHIFT_1[tag]),
        x_of_t=lambda t: 3 * (t + mp.mpf(SHIFT_1[tag])),
        t_interval=(NEAR_MINUS_ONE if SHIFT_1[tag] == 1 else "-1." + "4" + "9" * 30, 2 - SHIFT_1[tag]),
        sample_interval=(2.0 ** -40, 6.0),
        variable_text="t = x/3 - %s, d = (x - r1) - r2 = x - x0" % _shift_text(SHIFT_1[tag]),
        P=P, Q=Q, notes=["r1 = c1/c2 = 1677624236387711/2^52 and r2 split the root x0 of Ei;",
                         "r = x0 rounded to long double."], **common))
    for k, (lo, hi, scale, shift, y, yv) in enumerate(((6, 10, 2, 4, "Y2", Y2), (10, 20, 5, 3, "Y3", Y3),
                                                        (20, 40, 10, SHIFT_4[tag], "Y4", Y4)), start=2):
        P, Q = coeffs(*rows["ei_%d" % k])
        out.append(Table(
            name="expint_i_%s_%d" % (suffix, k), header="src/special/tables/expint_i_%s_%d.hpp" % (suffix, k),
            description="Ei on %d < x <= %d, %d + %d coefficients" % (lo, hi, P.size, Q.size),
            f=mp.ei, f_text="Ei(x)", form_text="x + (e^x/x)*(%s + P(t)/Q(t))" % y,
            constants={y: yv}, evaluate=_ei_mid_evaluate(scale, shift, y),
            x_interval=(lo, hi), t_of_x=(lambda s, h: lambda x: x / s - h)(scale, mp.mpf(shift)),
            x_of_t=(lambda s, h: lambda t: s * (t + h))(scale, mp.mpf(shift)),
            variable_text="t = x/%d - %s" % (scale, _shift_text(shift)), P=P, Q=Q, **common))
    if rows["ei_5"][0] == "polynomial":
        # Y5 + P(t) alone: the rational of the same accuracy has a zero and a
        # pole just beyond t = 1/40, and its numerator and denominator lose
        # some 2^8 of their accuracy to cancellation there.
        n = rows["ei_5"][1]
        out.append(Table(
            name="expint_i_%s_5" % suffix, header="src/special/tables/expint_i_%s_5.hpp" % suffix,
            description="Ei on x > 40 in 1/x, a polynomial of %d coefficients" % n,
            f=mp.ei, f_text="Ei(x)", form_text="x + (e^x/x)*(Y5 + P(t)) (e^x as exp40*e^(x-40) from x = 41)",
            constants={"Y5": Y5, "exp40": EXP40}, evaluate=_ei_5_poly_evaluate,
            x_interval=(40, mp.inf), t_of_x=lambda x: 1 / x, x_of_t=lambda t: 1 / t,
            t_interval=(0, "0.025"), part=_ei_5_part, weight=_ei_5_weight,
            sample_interval=(40.0, 11390.0), variable_text="t = 1/x",
            P=Coeffs(n, {0: exact(1) - Y5}), Q=None, **common))
        rows = dict(rows)
        del rows["ei_5"]
    if "ei_5" in rows:
      P, Q = coeffs(*rows["ei_5"])
      out.append(Table(
          name="expint_i_%s_5" % suffix, header="src/special/tables/expint_i_%s_5.hpp" % suffix,
          description="Ei on x > 40 in 1/x, %d + %d coefficients" % (P.size, Q.size),
          f=mp.ei, f_text="Ei(x)", form_text="x + (e^x/x)*(Y5 + P(t)/Q(t)) (e^x as exp40*e^(x-40) from x = 41)",
          constants={"Y5": Y5, "exp40": EXP40}, evaluate=_ei_5_evaluate,
          x_interval=(40, mp.inf), t_of_x=lambda x: 1 / x, x_of_t=lambda t: 1 / t,
          t_interval=(0, "0.025"), part=_ei_5_part, weight=_ei_5_weight,
          sample_interval=(40.0, 11390.0), variable_text="t = 1/x", P=P, Q=Q, **common))
    P, Q = coeffs(*rows["e1_1"])
    out.append(Table(
        name="expint_1_%s_1" % suffix, header="src/special/tables/expint_1_%s_1.hpp" % suffix,
        description="E1 on 0 < z <= 1, %d + %d coefficients" % (P.size, Q.size),
        f=mp.e1, f_text="E1(z)", form_text="P(z)/Q(z) + (z - log(z) - Y1)",
        constants={"Y1": Y1}, evaluate=_e1_1_evaluate,
        x_interval=(0, 1), t_interval=(TINY, 1), sample_interval=(2.0 ** -40, 1.0),
        variable_text="t = z", P=P, Q=Q, **common))
    P, Q = coeffs(*rows["e1_2"])
    out.append(Table(
        name="expint_1_%s_2" % suffix, header="src/special/tables/expint_1_%s_2.hpp" % suffix,
        description="E1 on 1 < z < 11355 in 1/z, %d + %d coefficients" % (P.size, Q.size),
        f=mp.e1, f_text="E1(z)", form_text="(1 + P(t)/Q(t))*((1/z)*e^-z)",
        evaluate=_e1_2_evaluate,
        x_interval=(1, mp.inf), t_of_x=lambda x: 1 / x, x_of_t=lambda t: 1 / t,
        t_interval=(0, 1), part=_e1_2_part, weight=_e1_2_weight,
        sample_interval=(1.0, 11355.0), variable_text="t = 1/z", P=P, Q=Q, **common))
    return out


TABLES = _tables(53, {
    "ei_1": (10, 8, "2.986772243435985930158e+0", "3.563436187693774150759e-1",
             "-1.170904123654139119518e+0", {}),
    "ei_2": (8, 8, "1.393240861994028041710e-3", "-3.499212218238887449630e-2", "7.446255668232721077306e-1", {}),
    "ei_3": (9, 9, "-8.938910943569456674428e-3", "-4.846077301271340457932e-2", "1.970172140390611949701e+0", {}),
    "ei_4": (9, 9, "-3.561651489144475980044e-3", "-2.299303203579823334129e-2", "2.843544088401485611314e+0",
             {8: exact(0)}),
    "ei_5": (6, 7, "-1.306533813476562438505e-2", "1.902971055948657668139e-1", "6.197335928494398841343e+1", {}),
    "e1_1": (6, 6, "8.651972480793979765302e-2", "3.209136653035591900000e-2", "3.709138765939701321602e-1", {}),
    "e1_2": (11, 12, "-1.210131906577255681385e-19", "-9.999999999999988111181e-1",
             "4.530586608118014659355e+1", {}),
}) + _tables(64, {
    "ei_1": (11, 9, None, None, None, {}),
    "ei_2": (9, 10, "1.393240861994090493979e-3", "-3.452383889523375632547e-2", "1.080736357089020537709e+0", {}),
    "ei_3": (10, 10, "-8.938910943569469953364e-3", "-4.875629800887487759343e-2",
             "2.003232655035724142688e+0", {}),
    "ei_4": (12, 9, None, None, None, {}),
    "ei_5": ("polynomial", 19),
    # Holding the published P[0] = 8.651972480793979568113e-2 (Y1 - gamma,
    # the limit of the fitted part at z = 0), P[1] = 2.751140070370268446267e-2
    # and Q[1] = 3.179783657977841002703e-1 costs a factor 2 (1.1e-19 against
    # 5.4e-20, the free optimum), and holding P[0] alone still 6% (5.74e-20),
    # above 2^-64: this table is fitted free.
    "e1_1": (6, 7, None, None, None, {}),
    "e1_2": (14, 14, "-5.344011890806844430459e-24", "-9.999999999999999998916e-1",
             "6.415178060913793994802e+1", {}),
})
