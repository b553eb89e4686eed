"""The trigonometric kernels of src/elementary (trig.hpp): the polynomials
of sin and cos on the reduced interval.

All are odd or even functions fitted in the variable t = x^2 on [0, b^2],
with the leading term of the Taylor series held exactly by the form (x or
1), so the fitted polynomial only supplies the relative correction:

  sin x = x + (x*t)*P(t)         (x*t and P(t) formed in parallel)
  cos x = 1 + t*P(t)

The small-argument polynomial (|x| <= 7.5/64) serves the quadrants where
the reduced argument is not taken from the table of sin and cos at j/64; the
ones on |x| <= 1/128 serve the table path, where x is the distance to the
nearest point j/64.
"""
from mpmath import mp

from registry import Coeffs, Table

SMALL = 0.1171875          # 7.5/64: the reduced arguments with |round(64 r)| <= 7
D_MAX = 0.0078125          # 1/128: |r - j/64| on the table path


def _odd(x, T, K):
    t = x * x
    return x + (x * t) * T.P(t)


def _even(x, T, K):
    t = x * x
    return 1 + t * T.P(t)


def _sqrt(t):
    return mp.sqrt(t)


def _square(x):
    return x * x


def _table(name, description, f, f_text, form_text, evaluate, b, size, notes, goal_exact, goal_ulps,
           double=None):
    return Table(
        name=name,
        header="src/elementary/tables/%s.hpp" % name,
        tag=64,
        description=description,
        f=f,
        f_text=f_text,
        form_text=form_text,
        evaluate=evaluate,
        x_interval=(-b, b),
        t_interval=(0, b * b),
        variable_text="t = x^2",
        t_of_x=_square,
        x_of_t=_sqrt,
        P=Coeffs(size, double=range(1, size) if double is None else double),
        scheme="polynomial",
        goal_exact=goal_exact,
        goal_ulps=goal_ulps,
        notes=notes,
    )


TABLES = [
    _table("trig_sin_small", "sin x = x + (x t) P(t), t = x^2, |x| <= 7.5/64", mp.sin, "sin(x)",
           "x + (x*t)*P(t)", _odd, SMALL, 5,
           ["The sine of the reduced argument r when |round(64 r)| <= 7; beyond, the table of",
            "sin and cos at j/64 (trig_sincos.hpp) and the polynomials trig_sin_d, trig_cos_d."],
           2.0 ** -70, 1.1),
    _table("trig_sin_d", "sin d = d + (d t) P(t), t = d^2, |d| <= 1/128", mp.sin, "sin(d)",
           "d + (d*t)*P(t)", _odd, D_MAX, 3,
           ["d = r - j/64, the distance of the reduced argument r to the nearest point of the",
            "table of sin and cos at j/64.",
            "All entries are doubles: the table path weighs this polynomial by at most 2^-20",
            "of the result, so 53 bits are plenty."],
           2.0 ** -66, 1.1, double=range(3)),
    _table("trig_cos_d", "cos d = 1 + t P(t), t = d^2, |d| <= 1/128", mp.cos, "cos(d)",
           "1 + t*P(t)", _even, D_MAX, 3,
           ["d = r - j/64, the distance of the reduced argument r to the nearest point of the",
            "table of sin and cos at j/64.",
            "All entries are doubles: the table path weighs this polynomial by at most 2^-20",
            "of the result, so 53 bits are plenty."],
           2.0 ** -66, 1.1, double=range(3)),
]
