"""Digamma on [1, 2] around its positive root x0 (precision tag 64):

  psi(x) = g*Y + g*(P(t)/Q(t)),  t = x - 1,  g = ((x - root1) - root2) - root3,

with root1 + root2 + root3 = x0 (root1 and root2 exact doubles, root3 the
long double of the remainder), P and Q each in the polynomial form. The first
two coefficients of P and the second of Q are the library's published values
and are held fixed; the rest are fitted for the least maximum relative error
of psi.
"""
from fractions import Fraction

from mpmath import mp

from registry import Coeffs, Table, exact

ROOT1 = exact(Fraction("1.461632144637405872344970703125"))
ROOT2 = exact(Fraction("3.3095646882752571826813436928205192089080810546875e-10"))
ROOT3 = "9.016312093258695918813e-20"
Y = exact("0.99558162689208984375")


def _evaluate(x, T, K):
    g = ((x - K.root1) - K.root2) - K.root3
    t = x - 1
    return g * K.Y + g * (T.P(t) / T.Q(t))


TABLES = [
    Table(
        name="digamma_64",
        header="src/special/tables/digamma_64.hpp",
        tag=64,
        description="digamma on [1, 2]: g*Y + g*P(t)/Q(t), g = x - x0, t = x - 1, 6 + 8 coefficients",
        f=mp.digamma,
        f_text="psi(x)",
        form_text="g*Y + g*(P(t)/Q(t)), g = ((x - root1) - root2) - root3",
        constants={"root1": ROOT1, "root2": ROOT2, "root3": ROOT3, "Y": Y},
        evaluate=_evaluate,
        x_interval=(1, 2),
        t_of_x=lambda x: x - 1,
        x_of_t=lambda t: t + 1,
        variable_text="t = x - 1",
        P=Coeffs(6, {0: "2.547985106113155152430e-1", 1: "-3.146285545329164966071e-1"}),
        Q=Coeffs(8, {0: exact(1), 1: "2.119575992705534754623e+0"}),
        scheme="polynomial",
        goal_exact=2.0 ** -64,
        goal_ulps=8.0,
        notes=["root1 + root2 + root3 is the positive root x0 = 1.4616321449683623412... of psi."],
    ),
]
