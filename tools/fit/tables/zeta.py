"""Riemann zeta for s >= 0 on the intervals of zeta_imp_prec, precision tags
53 and 64. P and Q are each evaluated in the polynomial form:

  0 <= s < 1     zeta = (P(sc)/Q(sc) - C1 + sc)/sc, sc = 1 - s, C1 = 1.2433929443359375
  1 <= s <= 2    zeta = P(x)/Q(x) - 1/sc, x = -sc = s - 1
  2 < s <= 4     zeta = P(x)/Q(x) + (C2 - 1/sc), x = s - 2, C2 = 0.6986598968505859375
  4 < s <= 7     zeta = 1 + exp(P(x)/Q(x)), x = s - 4
  7 < s < 15     zeta = 1 + exp(P(x)/Q(x)), x = s - 7
  15 <= s < 36   zeta = 1 + exp(P(x)/Q(x)), x = s - 15 (tag 53; tag 64 to s < 42)

The first two coefficients of each P and the second of each Q are the
library's published values and are held fixed; the rest are fitted for the
least maximum relative error of zeta. In the 1 + exp forms the fitted part is
log(zeta(s) - 1), computed from the sum over n >= 2 of n^-s (Hurwitz zeta at
a = 2) without the cancellation of zeta(s) - 1, with the weight
(zeta - 1)/zeta that turns its error into the relative error of zeta.
"""
from mpmath import mp

from registry import Coeffs, Table, exact

C1 = exact("1.2433929443359375")
C2 = exact("0.6986598968505859375")


def _c(value):
    return mp.mpf(value.value.numerator) / value.value.denominator


def _lt1_evaluate(x, T, K):
    sc = 1 - x
    return (T.P(sc) / T.Q(sc) - K.C1 + sc) / sc


def _lt1_part(t):
    # zeta(s) sc + C1 - sc at s = 1 - sc; its limit at sc = 0 is C1 - 1.
    if t == 0:
        return _c(C1) - 1
    return mp.zeta(1 - t) * t + _c(C1) - t


def _lt1_weight(t):
    # B/f = 1/(sc zeta(s)), -1 at sc = 0.
    if t == 0:
        return -mp.one
    return 1 / (t * mp.zeta(1 - t))


def _1_2_evaluate(x, T, K):
    sc = 1 - x
    t = -sc
    return T.P(t) / T.Q(t) - 1 / sc


def _1_2_part(t):
    # zeta(1 + t) - 1/t; Euler's constant at t = 0.
    if t == 0:
        return +mp.euler
    return mp.zeta(1 + t) - 1 / t


def _1_2_weight(t):
    if t == 0:
        return mp.zero
    return 1 / mp.zeta(1 + t)


def _2_4_evaluate(x, T, K):
    sc = 1 - x
    t = x - 2
    return T.P(t) / T.Q(t) + (K.C2 - 1 / sc)


def _exp_evaluate(s0):
    def evaluate(x, T, K):
        t = x - s0
        return 1 + K.exp(T.P(t) / T.Q(t))
    return evaluate


def _exp_part(s0):
    def part(t):
        return mp.log(mp.zeta(s0 + t, 2))
    return part


def _exp_weight(s0):
    def weight(t):
        zm1 = mp.zeta(s0 + t, 2)
        return zm1 / (1 + zm1)
    return weight


def _tables(tag, rows, top):
    suffix = str(tag)
    goal_exact = 2.0 ** -53 if tag == 53 else 2.0 ** -64
    goal_ulps = None if tag == 53 else 8.0
    common = dict(tag=tag, scheme="polynomial", goal_exact=goal_exact, goal_ulps=goal_ulps, f=mp.zeta,
                  f_text="zeta(s)")

    def coeffs(key, q_extra=None):
        n_p, n_q, p0, p1, q1 = rows[key]
        qf = {0: exact(1), 1: q1}
        qf.update(q_extra or {})
        return Coeffs(n_p, {0: p0, 1: p1}), Coeffs(n_q, qf)

    out = []
    P, Q = coeffs("lt1")
    out.append(Table(
        name="zeta_%s_1" % suffix, header="src/special/tables/zeta_%s_1.hpp" % suffix,
        description="zeta on 0 <= s < 1 in sc = 1 - s, %d + %d coefficients" % (P.size, Q.size),
        form_text="(P(sc)/Q(sc) - C1 + sc)/sc", constants={"C1": C1}, evaluate=_lt1_evaluate,
        x_interval=(0, 1), t_of_x=lambda x: 1 - x, x_of_t=lambda t: 1 - t, t_interval=(0, 1),
        part=_lt1_part, weight=_lt1_weight, sample_interval=(2.0 ** -31, 1 - 2.0 ** -30),
        variable_text="t = sc = 1 - s", P=P, Q=Q, **common))
    P, Q = coeffs("1_2")
    out.append(Table(
        name="zeta_%s_2" % suffix, header="src/special/tables/zeta_%s_2.hpp" % suffix,
        description="zeta on 1 <= s <= 2 in s - 1, %d + %d coefficients" % (P.size, Q.size),
        form_text="P(x)/Q(x) - 1/sc, x = -sc", evaluate=_1_2_evaluate,
        x_interval=(1, 2), t_of_x=lambda x: x - 1, x_of_t=lambda t: t + 1, t_interval=(0, 1),
        part=_1_2_part, weight=_1_2_weight, sample_interval=(1 + 2.0 ** -30, 2.0),
        variable_text="t = s - 1 = -sc", P=P, Q=Q, **common))
    P, Q = coeffs("2_4")
    out.append(Table(
        name="zeta_%s_3" % suffix, header="src/special/tables/zeta_%s_3.hpp" % suffix,
        description="zeta on 2 < s <= 4 in s - 2, %d + %d coefficients" % (P.size, Q.size),
        form_text="P(x)/Q(x) + (C2 - 1/sc)", constants={"C2": C2}, evaluate=_2_4_evaluate,
        x_interval=(2, 4), t_of_x=lambda x: x - 2, x_of_t=lambda t: t + 2,
        variable_text="t = s - 2", P=P, Q=Q, **common))
    for k, (key, lo, hi, extra, text) in enumerate((
            ("4_7", 4, 7, None, "4 < s <= 7"), ("7_15", 7, 15, None, "7 < s < 15"),
            ("15_top", 15, top, rows.get("15_top_q_extra"), "15 <= s < %d" % top)), start=4):
        P, Q = coeffs(key, extra)
        out.append(Table(
            name="zeta_%s_%d" % (suffix, k), header="src/special/tables/zeta_%s_%d.hpp" % (suffix, k),
            description="zeta on %s as 1 + exp(P/Q) in s - %d, %d + %d coefficients"
                        % (text, lo, P.size, Q.size),
            form_text="1 + exp(P(x)/Q(x)), x = s - %d" % lo, evaluate=_exp_evaluate(lo),
            x_interval=(lo, hi), t_of_x=(lambda a: lambda x: x - a)(lo), x_of_t=(lambda a: lambda t: t + a)(lo),
            part=_exp_part(lo), weight=_exp_weight(lo),
            variable_text="t = s - %d" % lo, P=P, Q=Q, **common))
    return out


TABLES = _tables(53, {
    "lt1": (6, 6, "0.243392944335937502019", "-0.490924705163535716503", "-0.279960334310344432504"),
    "1_2": (6, 6, "0.577215664901532860508", "0.243210646940107164091", "0.295201277126631761737"),
    "2_4": (6, 7, "-0.0537258300023595030689", "0.0445163473292365591913", "0.333831945530340514232"),
    "4_7": (6, 9, "-2.49710190602259410027", "-2.60013301809475665333", "0.706039025937745133652"),
    "7_15": (7, 9, "-4.78558028495135619283", "-1.89197364881972536379", "0.244345337378188557783"),
    "15_top": (8, 10, "-10.3948950573308896827", "-2.85827219671106697182", "0.208196333572671890959"),
    "15_top_q_extra": {8: exact(0), 9: exact(0)},
}, 36) + _tables(64, {
    "lt1": (6, 7, "0.2433929443359374999729", "-0.4968378068648656880918", "-0.3042548006822579052268"),
    "1_2": (6, 7, "0.5772156649015328606163", "0.2225373689171621394438", "0.2593857591495310300838"),
    "2_4": (7, 8, "-0.05372583000235950102583", "0.04705511875714758447944", "0.2865777397265427304206"),
    "4_7": (8, 9, "-2.497101906022594070564", "-3.366649132459606253440", "1.013001313906904590832"),
    "7_15": (9, 9, "-4.785580284951355480721", "-3.238733222386093589529", "0.5257656654001235150371"),
    "15_top": (9, 10, "-10.39489505733088617768", "-2.826460127779139501090", "0.2051359785852819880527"),
}, 42)
