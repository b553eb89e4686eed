"""Elementary helpers: expm1."""
from mpmath import mp

from registry import Coeffs, Table, exact

# expm1 on |x| <= 0.5: x*Y + (x*P(x))/Q(x). Y is a float constant, so
# P[0] = 1 - Y is exact and the fitted quotient only has to supply the
# remaining ~3% of expm1(x)/x.
EXPM1_Y = exact("1.0281276702880859375")


def _expm1_evaluate(x, T, K):
    return x * K.Y + (x * T.P(x)) / T.Q(x)


TABLES = [
    Table(
        name="expm1_64",
        header="src/special/tables/expm1_64.hpp",
        tag=64,
        description="expm1(x) = x*Y + x*P(x)/Q(x) on |x| <= 0.5, 7 + 7 coefficients",
        f=mp.expm1,
        f_text="expm1(x)",
        form_text="x*Y + (x*P(x))/Q(x)",
        constants={"Y": EXPM1_Y},
        evaluate=_expm1_evaluate,
        x_interval=(-0.5, 0.5),
        variable_text="t = x",
        P=Coeffs(7, {0: exact(1) - EXPM1_Y, 1: "0.5129802902851542863736"}),
        Q=Coeffs(7, {0: exact(1), 1: "-0.4614776180255625203839", 2: "0.09612374880257085406853"}),
        scheme="polynomial",
        goal_exact=2.0 ** -66,
        goal_ulps=2.0,
        notes=["P[0] = 1 - Y exactly, so the quotient starts at x*(1 - Y) and x*Y + x*P(0)/Q(0) = x."],
    ),
]
