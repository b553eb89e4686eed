"""The trigonometric kernels of src/elementary (trig.hpp, atan.hpp): the
polynomials of sin, cos, tan and cot on the reduced interval and of atan on
its reduced argument.

All are odd or even functions fitted in the variable t = x^2 on [0, b^2],
with the leading term of the Taylor series held exactly by the form (x, 1 or
1/x), so the fitted polynomial only supplies the relative correction:

  sin x = x + (x*t)*P(t)         (x*t and P(t) formed in parallel)
  cos x = 1 + t*P(t)
  tan x = x + (x*t)*P(t)
  cot x = y + (y*e - x*P(t)),    y = 1/x rounded, e = 1 - y*x exactly
  atan x = x + (x*t)*P(t)

The small-argument polynomials (|x| <= 7.5/64) serve the quadrants where
the reduced argument is not taken from the table of sin and cos at j/64; the
ones on |x| <= 1/128 serve the table path, where x is the distance to the
nearest point j/64. atan's polynomial serves |x| < 2^-6 directly and the
reduced argument of the table path (|u| <= 2^-7) and of the reciprocal
(1/|x| <= 2^-6).
"""
from mpmath import mp

from registry import Coeffs, Table

SMALL = 0.1171875          # 7.5/64: the reduced arguments with |round(64 r)| <= 7
D_MAX = 0.0078125          # 1/128: |r - j/64| on the table path
ATAN_U = 0.015625          # 2^-6


def _odd(x, T, K):
    t = x * x
    return x + (x * t) * T.P(t)


def _even(x, T, K):
    t = x * x
    return 1 + t * T.P(t)


def _two_prod_error(a, b, K):
    """The rounding error a*b - fl(a*b) (Dekker's product), as the C++ code
    forms it with the split of fp80.hpp."""
    c = K.c("4294967297")

    def split(v):
        s = c * v
        hi = s - (s - v)
        return hi, v - hi

    ah, al = split(a)
    bh, bl = split(b)
    hi = a * b
    lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl
    return hi, lo


def _cot(x, T, K):
    y = 1 / x
    ph, pl = _two_prod_error(y, x, K)
    e = (1 - ph) - pl
    t = x * x
    return y + (y * e - x * T.P(t))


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
    _table("trig_tan_small", "tan x = x + (x t) P(t), t = x^2, |x| <= 7.5/64", mp.tan, "tan(x)",
           "x + (x*t)*P(t)", _odd, SMALL, 7,
           ["tan of the reduced argument r in the even quadrants when |round(64 r)| <= 7."],
           2.0 ** -70, 1.1),
    _table("trig_tan_d", "tan d = d + (d t) P(t), t = d^2, |d| <= 1/128", mp.tan, "tan(d)",
           "d + (d*t)*P(t)", _odd, D_MAX, 4,
           ["d = r - j/64; tan(j/64 + d) and -cot(j/64 + d) are formed from tan d and the",
            "table trig_tan.hpp.",
            "All entries are doubles: the table path weighs this polynomial by at most 2^-20",
            "of the result, so 53 bits are plenty."],
           2.0 ** -66, 1.1, double=range(4)),
    _table("trig_cot_small", "cot x = y + (y e - x P(t)), y = 1/x, e = 1 - y x, |x| <= 7.5/64", mp.cot,
           "cot(x)", "y + (y*e - x*P(t)), y = fl(1/x), e = 1 - y*x (exact, by Dekker's product)", _cot, SMALL, 6,
           ["-cot of the reduced argument r in the odd quadrants (tan there) when",
            "|round(64 r)| <= 7; y + y e is 1/x to about 2^-128, so the one rounded division",
            "costs no accuracy."],
           2.0 ** -70, 1.1),
    _table("atan_u", "atan u = u + (u t) P(t), t = u^2, |u| <= 2^-6", mp.atan, "atan(u)",
           "u + (u*t)*P(t)", _odd, ATAN_U, 4,
           ["atan of |x| < 2^-6, of the reduced argument u = (x - c)/(1 + x c) of the table",
            "path (|u| <= 2^-7) and of 1/|x| for |x| >= 2^6."],
           2.0 ** -70, 1.1),
]
