"""The gamma family: the three rational approximations of ln Gamma(z) used by
lgamma_small_imp on 1 <= z <= 3 (64-bit significand).

Each is ln Gamma(z) = r*Y + r*(P(t)/Q(t)) with r the product of the factors
that vanish at the zeros z = 1 and z = 2, and Y a float constant that carries
most of the value, so the fitted quotient only supplies a small correction.
The constant terms confirm the forms: at t = 0 the quotient is the limit of
ln Gamma(z)/r - Y, e.g. (1 - gamma)/3 - Y for the interval [2, 3].
"""
from mpmath import mp

from registry import Coeffs, Table, exact


def _lgamma(x):
    return mp.log(mp.gamma(x))


# 2 < z < 3 (larger z reduced first): t = zm2 = z - 2, r = zm2*(z + 1) = t(t + 3).
LGAMMA_2_3_Y = exact("0.158963680267333984375")


def _lgamma_2_3_evaluate(x, T, K):
    zm2 = x - 2
    r = zm2 * (x + 1)
    return r * K.Y + r * (T.P(zm2) / T.Q(zm2))


# 1 <= z <= 1.5 (z < 1 shifted up first): t = zm1 = z - 1, r = zm1*zm2 = t(t - 1).
LGAMMA_1_15_Y = exact("0.52815341949462890625")


def _lgamma_1_15_evaluate(x, T, K):
    zm1 = x - 1
    zm2 = x - 2
    r = zm1 * zm2
    return r * K.Y + r * (T.P(zm1) / T.Q(zm1))


# 1.5 < z <= 2: the table's variable is u = -zm2 = 2 - z, evaluated as P(-zm2)
# from the even and odd parts in zm2; r = zm1*zm2 = -u(1 - u).
LGAMMA_15_2_Y = exact("0.452017307281494140625")


def _lgamma_15_2_evaluate(x, T, K):
    zm1 = x - 1
    zm2 = x - 2
    r = zm1 * zm2
    return r * K.Y + r * (T.P_neg(zm2) / T.Q_neg(zm2))


TABLES = [
    Table(
        name="lgamma_64_2_3",
        header="src/special/tables/lgamma_64_2_3.hpp",
        tag=64,
        description="ln Gamma(z) = r*Y + r*P(t)/Q(t), t = z - 2, r = t(z + 1), on 2 <= z <= 3, 7 + 8 coefficients",
        f=_lgamma,
        f_text="ln Gamma(z)",
        form_text="r*Y + r*(P(t)/Q(t)), r = t*(z + 1)",
        constants={"Y": LGAMMA_2_3_Y},
        evaluate=_lgamma_2_3_evaluate,
        x_interval=(2, 3),
        variable_text="t = z - 2",
        t_of_x=lambda x: x - 2,
        x_of_t=lambda t: t + 2,
        P=Coeffs(7, {0: "-0.01803556856784493791151", 1: "0.02512664961998967868283"}),
        Q=Coeffs(8, {0: exact(1), 1: "1.962029871977952006886"}),
        scheme="polynomial",
        goal_exact=2.0 ** -65,
        goal_ulps=4.0,
    ),
    Table(
        name="lgamma_64_1_15",
        header="src/special/tables/lgamma_64_1_15.hpp",
        tag=64,
        description="ln Gamma(z) = r*Y + r*P(t)/Q(t), t = z - 1, r = t(z - 2), on 1 <= z <= 1.5, 7 + 7 coefficients",
        f=_lgamma,
        f_text="ln Gamma(z)",
        form_text="r*Y + r*(P(t)/Q(t)), r = (z - 1)*(z - 2)",
        constants={"Y": LGAMMA_1_15_Y},
        evaluate=_lgamma_1_15_evaluate,
        x_interval=(1, 1.5),
        variable_text="t = z - 1",
        t_of_x=lambda x: x - 1,
        x_of_t=lambda t: t + 1,
        P=Coeffs(7, {0: "0.04906224540690395435275", 1: "-0.09691175301595212145561"}),
        Q=Coeffs(7, {0: exact(1), 1: "3.023498298464630387478"}),
        scheme="polynomial",
        goal_exact=2.0 ** -65,
        goal_ulps=4.0,
    ),
    Table(
        name="lgamma_64_15_2",
        header="src/special/tables/lgamma_64_15_2.hpp",
        tag=64,
        description="ln Gamma(z) = r*Y + r*P(u)/Q(u), u = 2 - z, r = (z - 1)(z - 2), on 1.5 <= z <= 2, 6 + 7 coefficients",
        f=_lgamma,
        f_text="ln Gamma(z)",
        form_text="r*Y + r*(P(u)/Q(u)), r = (z - 1)*(z - 2), P(u) evaluated as P(-(z - 2))",
        constants={"Y": LGAMMA_15_2_Y},
        evaluate=_lgamma_15_2_evaluate,
        x_interval=(1.5, 2),
        variable_text="u = 2 - z",
        t_of_x=lambda x: 2 - x,
        x_of_t=lambda u: 2 - u,
        P=Coeffs(6, {0: "-0.02923297218302700123453", 1: "0.1442162677571923091893"}),
        Q=Coeffs(7, {0: exact(1), 1: "-1.501693560544850444913"}),
        scheme="polynomial",
        goal_exact=2.0 ** -65,
        goal_ulps=4.0,
    ),
]
