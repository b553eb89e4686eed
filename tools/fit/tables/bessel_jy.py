"""Bessel J0, J1, Y0 and Y1: the rational approximations of bessel_j0,
bessel_j1, bessel_y0 and bessel_y1.

Below x = 8 each interval factors out the zero of the function that lies in
it, formed from its split x_k1/256 + x_k2 (tools/tables/gen_bessel_zeros.py);
the fitted part is the smooth quotient that remains:

  J0: J0/(x^2 - z^2)                       in y = x^2, or y = 1 - x^2/64 on (4, 8]
  J1: J1/(x (x^2 - z^2))                   in y = x^2
  Y0: (Y0 - (2/pi) log(x/z) J0)/(x^2 - z^2)     in y = x^2
  Y1: x (Y1 - (2/pi) log(x/z) J1)/(x^2 - z^2)   in y = x^2

For x > 8 the tables are the Hankel amplitudes P and Q of
  J = sqrt(2/(pi x)) (P cos chi - Q sin chi), Y = sqrt(2/(pi x)) (P sin chi + Q cos chi),
chi = x - (2 nu + 1) pi/4, in y2 = 64/x^2: PC/QC fits P, PS/QS fits Q x/8
(the code multiplies rs by y = 8/x). The same amplitudes serve J and Y of one
order; the Y0 and Y1 tables are copies of the committed J0 and J1 ones
(read from their headers, not refitted), so fit the J tables first.

The first two coefficients of each P and Q and the normalisations
(Q[5] = 1, Q[6] = 0 and the like) are the library's; they are held fixed.
The remaining coefficients minimise the relative error of the fitted part.
"""
import functools
from fractions import Fraction

from mpmath import mp

from ldouble import round_ld
from registry import Coeffs, Table, exact

# ---------------------------------------------------------------------------
# Zeros: mpmath values (the target) and the long double split parts (the
# code's constants, also written by tools/tables/gen_bessel_zeros.py).

_ZEROS = {
    # (kind, order, index): high part times 256
    ("j", 0, 1): 616, ("j", 0, 2): 1413,
    ("j", 1, 1): 981, ("j", 1, 2): 1796,
    ("y", 0, 1): 228, ("y", 0, 2): 1013, ("y", 0, 3): 1814,
    ("y", 1, 1): 562, ("y", 1, 2): 1390,
}


@functools.lru_cache(maxsize=None)
def _zero(kind, order, k):
    """The k-th zero as an exact Fraction, from mpmath at 80 digits or more."""
    with mp.workdps(max(mp.dps, 60) + 20):
        z = mp.besseljzero(order, k) if kind == "j" else mp.besselyzero(order, k)
        return Fraction(mp.nstr(z, mp.dps, strip_zeros=False))


def _zero_constants(kind, order, k):
    """x1, x11, x12 of the code: the nearest long double, the high part and
    the long double nearest the rest."""
    z = _zero(kind, order, k)
    high = _ZEROS[(kind, order, k)]
    return {"x1": round_ld(z), "x11": exact(high), "x12": round_ld(z - Fraction(high, 256))}


_ZERO_CACHE = {}


def _mp_zero(kind, order, k):
    """The k-th zero at the working precision (cached: besselyzero is slow)."""
    key = (kind, order, k, mp.prec)
    if key not in _ZERO_CACHE:
        _ZERO_CACHE[key] = mp.besseljzero(order, k) if kind == "j" else mp.besselyzero(order, k)
    return _ZERO_CACHE[key]


def _J(nu, x):
    return mp.besselj(nu, x)


def _Y(nu, x):
    return mp.bessely(nu, x)


def _bessel_j_code(order, x, K):
    """bessel_j0 or bessel_j1 for 0 < x <= 8 as the library computes it, from
    the committed J tables: the logarithmic term of Y0 and Y1."""
    c = K.c
    first = _zero_constants("j", order, 1)
    second = _zero_constants("j", order, 2)
    if x <= 4:
        z, T = first, K.table("bessel_j%d_1" % order)
        y = x * x
    else:
        z, T = second, K.table("bessel_j%d_2" % order)
        y = x * x if order == 1 else x * x * c("-0.015625") + 1
    r = T.R(y)
    high = c(z["x11"].value) / 256
    if order == 0:
        return (x + c(z["x1"])) * ((x - high) - c(z["x12"])) * r
    return ((x + c(z["x1"])) * x) * ((x - high) - c(z["x12"])) * r


# ---------------------------------------------------------------------------
# Hankel amplitudes P(nu, x), Q(nu, x).

def _hankel_series(nu, inv_x):
    """P and Q x/8 from the asymptotic series in 1/x, summed to below
    10^-(dps+5) or to its smallest term (x >= 100, where that term is below
    10^-86). P = sum (-1)^m a_2m / x^2m, Q = sum (-1)^m a_(2m+1) / x^(2m+1),
    a_k = (mu - 1)(mu - 9)...(mu - (2k-1)^2) / (k! 8^k), mu = 4 nu^2."""
    mu = 4 * mp.mpf(nu) ** 2
    eps = mp.mpf(10) ** (-mp.dps - 5)
    P = mp.zero
    Qs = mp.zero
    a = mp.one
    k = 0
    prev = mp.inf
    while True:
        mag = abs(a) * inv_x ** k
        if k >= 2 and (mag > prev or mag < eps):
            break
        prev = mag
        sign = -1 if (k // 2) % 2 else 1
        if k % 2 == 0:
            P += sign * a * inv_x ** k
        else:
            Qs += sign * a * inv_x ** (k - 1) / 8
        k += 1
        a *= (mu - (2 * k - 1) ** 2) / (k * 8)
    return P, Qs


def hankel_pq(nu, x):
    """(P, Q x / 8) at x (x = inf allowed)."""
    if x == mp.inf:
        return mp.one, (4 * mp.mpf(nu) ** 2 - 1) / 64
    if x >= 100:
        return _hankel_series(nu, 1 / x)
    with mp.workdps(mp.dps + 15):
        chi = x - (2 * nu + 1) * mp.pi / 4
        s = mp.sqrt(mp.pi * x / 2)
        J, Y = _J(nu, x), _Y(nu, x)
        c, sn = mp.cos(chi), mp.sin(chi)
        P = s * (J * c + Y * sn)
        Q = s * (Y * c - J * sn)
        return +P, +(Q * x / 8)


# ---------------------------------------------------------------------------
# Table declarations.

# The 64-bit significand. The long double check of the header is a relative
# error, which grows without bound next to the zeros that are not factored
# out (all zeros above 8, and J1's first zero seen from (4, 8]); the accuracy
# tests judge those regions by the absolute error over the envelope
# sqrt(2/(pi x)), so no goal is set on it here.
GOAL_EXACT = 2.0 ** -64
GOAL_ULPS = None


def _t_sq(x):
    return x * x


def _x_sq(t):
    return mp.sqrt(t)


def _inner(name, func, kind, order, k, interval, sizes, P_fixed, Q_fixed, norm, variable="x^2"):
    """An interval below 8 of J0, J1, Y0 or Y1 with its zero factored out."""
    consts = _zero_constants(kind, order, k)
    if variable == "x^2":
        t_of_x, x_of_t = _t_sq, _x_sq
        variable_text = "t = y = x*x"
    else:  # J0 on (4, 8]
        t_of_x = lambda x: 1 - x * x / 64  # noqa: E731
        x_of_t = lambda t: 8 * mp.sqrt(1 - t)  # noqa: E731
        variable_text = "t = y = 1 - x*x/64 (formed as x*x*(-1/64) + 1)"

    def zsq():
        return _mp_zero(kind, order, k) ** 2

    def j(x):
        return _J(order, x)

    if func.startswith("J"):
        f = (lambda x: _J(order, x))
        f_text = "J%d(x)" % order
        if order == 0:
            def part(t):
                x = x_of_t(t)
                return j(x) / (x * x - zsq())

            def weight(t):
                x = x_of_t(t)
                return (x * x - zsq()) / j(x)

            def evaluate(x, T, K):
                y = x * x if variable == "x^2" else x * x * K.c("-0.015625") + 1
                r = T.R(y)
                return (x + K.x1) * ((x - K.x11 / 256) - K.x12) * r
            form = "(x + x1)*((x - x11/256) - x12)*P(y)/Q(y)"
        else:
            def part(t):
                x = x_of_t(t)
                if x == 0:
                    return mp.mpf(1) / 2 / (-zsq())
                return j(x) / (x * (x * x - zsq()))

            def weight(t):
                x = x_of_t(t)
                if x == 0:
                    return -zsq() * 2
                return x * (x * x - zsq()) / j(x)

            def evaluate(x, T, K):
                r = T.R(x * x)
                return ((x + K.x1) * x) * ((x - K.x11 / 256) - K.x12) * r
            form = "((x + x1)*x)*((x - x11/256) - x12)*P(y)/Q(y)"
    else:
        f = (lambda x: _Y(order, x))
        f_text = "Y%d(x)" % order

        def log_part(x):
            # Y - (2/pi) log(x/z) J, times x for Y1; its limit at x = 0.
            z = _mp_zero(kind, order, k)
            if x == 0:
                if order == 0:
                    return 2 / mp.pi * (mp.log(z / 2) + mp.euler)
                return -2 / mp.pi
            r = _Y(order, x) - 2 / mp.pi * mp.log(x / z) * j(x)
            return r if order == 0 else x * r

        def part(t):
            x = x_of_t(t)
            return log_part(x) / (x * x - zsq())

        def weight(t):
            x = x_of_t(t)
            if x == 0:
                return mp.zero
            b = (x * x - zsq()) if order == 0 else (x * x - zsq()) / x
            return b / _Y(order, x)

        def evaluate(x, T, K):
            jx = _bessel_j_code(order, x, K)
            z = (K.log(x / K.x1) * 2 * jx) / K.pi
            r = T.R(x * x)
            if order == 0:
                return z + (x + K.x1) * ((x - K.x11 / 256) - K.x12) * r
            return z + (((x + K.x1) * ((x - K.x11 / 256) - K.x12)) / x) * r
        if order == 0:
            form = "(log(x/x1)*2*J0(x))/pi + (x + x1)*((x - x11/256) - x12)*P(y)/Q(y)"
        else:
            form = "(log(x/x1)*2*J1(x))/pi + (((x + x1)*((x - x11/256) - x12))/x)*P(y)/Q(y)"
    n = sizes
    return Table(
        name=name,
        header="src/special/tables/%s.hpp" % name,
        tag=64,
        description="%s on %s < x <= %s, %d + %d coefficients" % (f_text, interval[0], interval[1], n, n),
        f=f, f_text=f_text, form_text=form,
        constants=consts,
        evaluate=evaluate,
        x_interval=interval,
        t_of_x=t_of_x, x_of_t=x_of_t,
        variable_text=variable_text,
        P=Coeffs(n, P_fixed, name=name.rsplit("_", 1)[0] + "_P" + name.rsplit("_", 1)[1]),
        Q=Coeffs(n, Q_fixed, name=name.rsplit("_", 1)[0] + "_Q" + name.rsplit("_", 1)[1]),
        norm=norm,
        part=part, weight=weight,
        scheme="rational",
        sample_interval=(max(interval[0], 2.0 ** -30), interval[1]),
        small=2.0 ** -30,
        goal_exact=GOAL_EXACT, goal_ulps=GOAL_ULPS,
        notes=["The zero z = x1 lies in the interval; the factor (x - z) is formed from the split",
               "x11/256 + x12 of tools/tables/gen_bessel_zeros.py (x11 = %d)." % _ZEROS[(kind, order, k)],
               "The long double figure above is a relative error; next to a zero it grows like",
               "2^-64/|x - z| (the roundings of x - z%s), so the accuracy"
               % (" and of x/z in the logarithm" if func.startswith("Y") else ""),
               "tests measure it there in ulps of the envelope sqrt(2/(pi x))."],
    )


def _large(name, func, order, which, size, P_fixed, Q_fixed, norm):
    """The Hankel amplitude P (which = "C") or Q x/8 (which = "S") in y2 = 64/x^2."""
    idx = 0 if which == "C" else 1

    def x_of_t(t):
        return mp.inf if t == 0 else 8 / mp.sqrt(t)

    def part(t):
        return hankel_pq(order, x_of_t(t))[idx]

    def weight(t):
        return 1 / part(t)

    def f(x):
        return hankel_pq(order, x)[idx]

    def evaluate(x, T, K):
        y = 8 / x
        y2 = y * y
        return T.R(y2)
    amp = "P%d(x)" % order if which == "C" else "Q%d(x)*x/8" % order
    return Table(
        name=name,
        header="src/special/tables/%s.hpp" % name,
        tag=64,
        description="%s for x > 8: Hankel amplitude %s in 64/x^2, %d + %d coefficients"
                    % (func, amp, size, size),
        f=f, f_text=amp,
        form_text="P(y2)/Q(y2)",
        evaluate=evaluate,
        x_interval=(8, mp.inf),
        t_of_x=lambda x: 64 / (x * x), x_of_t=x_of_t,
        t_interval=(0, 1),
        variable_text="t = y2 = y*y, y = 8/x",
        P=Coeffs(size, P_fixed, name=name.rsplit("_", 1)[0] + "_P" + which),
        Q=Coeffs(size, Q_fixed, name=name.rsplit("_", 1)[0] + "_Q" + which),
        norm=norm,
        part=part, weight=weight,
        scheme="rational",
        sample_interval=(8.0, 4096.0),
        small=8.0,
        goal_exact=GOAL_EXACT, goal_ulps=GOAL_ULPS,
        notes=["J%d = sqrt(2/(pi x)) (P cos chi - Q sin chi), Y%d = sqrt(2/(pi x)) (P sin chi + Q cos chi),"
               % (order, order),
               "chi = x - %s; the same amplitudes serve bessel_j%d and bessel_y%d."
               % ("pi/4" if order == 0 else "3 pi/4", order, order)],
    )


def _exact_double(text):
    """A coefficient given as an exact double value."""
    return exact(Fraction(float(text)))


# The large-x tables of order 0 and 1, shared by J and Y.
_LARGE = {
    0: {
        "C": (6, {0: "2.27790901973046843025e+4", 1: "4.13453866395807657987e+4"},
              {0: "2.27790901973046843185e+4", 1: "4.13704124955104166403e+4"}, ("Q", 5, 1)),
        "S": (6, {0: "-8.92266002008000940968e+1", 1: "-1.85919536443429937997e+2"},
              {0: "5.71050241285120619050e+3", 1: "1.19511315434346136470e+4"}, ("Q", 5, 1)),
    },
    1: {
        "C": (7, {0: "-4.43575781679412785706e+6", 1: "-9.94224650507764119538e+6", 6: exact(0)},
              {0: "-4.43575781679412785661e+6", 1: "-9.93412438993458565892e+6"}, ("Q", 6, 1)),
        "S": (7, {0: "3.32209134098572235203e+4", 1: "8.51451606753357019670e+4", 6: exact(0)},
              {0: "7.08712819410287435744e+5", 1: "1.81945804224399729890e+6"}, ("Q", 6, 1)),
    },
}


def _copied(name):
    """The committed coefficients of table `name`, for a copy of it."""
    def coefficients():
        import header
        from tables import load_all
        arrays, _ = header.parse(load_all()[name])
        return {"P": list(arrays["P"]), "Q": list(arrays["Q"])}
    return coefficients


def _large_tables(func, order):
    """J keeps the fitted amplitude tables; Y's are copies of J's."""
    out = []
    for which in ("C", "S"):
        size, pf, qf, norm = _LARGE[order][which]
        t = _large("bessel_%s_%s" % (func.lower(), which.lower()), func, order, which, size, pf, qf, norm)
        if func.startswith("Y"):
            source = "bessel_j%d_%s" % (order, which.lower())
            t.coefficients = _copied(source)
            t.notes.append("The values are those of %s (copied, not refitted)." % source)
        out.append(t)
    return out


TABLES = [
    _inner("bessel_j0_1", "J0", "j", 0, 1, (0, 4), 7,
           {0: "-4.12986685009908667862e+11", 1: "2.72825078786059427056e+10"},
           {0: "2.38837879963322903967e+12", 1: "2.63281983008596486319e+10", 6: exact(0)}, ("Q", 5, 1)),
    _inner("bessel_j0_2", "J0", "j", 0, 2, (4, 8), 8,
           {0: "-1.83193979693920840113e+3", 1: _exact_double("-1.2254078161378990e+4"),
            6: _exact_double("743.2119668062425")},
           {0: "-3.57834780261523010722e+5", 1: "2.45991022625863089843e+5"}, ("Q", 7, 1),
           variable="1-x^2/64"),
    *_large_tables("J0", 0),
    _inner("bessel_j1_1", "J1", "j", 1, 1, (0, 4), 7,
           {0: "-1.42585098013666456714e+11", 1: "6.67810412614923958341e+9"},
           {0: "4.18686044608201752901e+12", 1: "4.20919022825801335424e+10", 6: exact(0)}, ("Q", 5, 1)),
    _inner("bessel_j1_2", "J1", "j", 1, 2, (4, 8), 8,
           {0: "-1.75278819958065111123e+16", 1: "1.66085317312990186743e+15"},
           {0: "1.72539058884476811938e+18", 1: "1.71288008971358120117e+16"}, ("Q", 7, 1)),
    *_large_tables("J1", 1),
    _inner("bessel_y0_1", "Y0", "y", 0, 1, (0, 3), 6,
           {0: "1.07235387820031768307e+11", 1: "-8.37162554512605040986e+9"},
           {0: "5.88738657389970334053e+11", 1: "8.16171877772903635725e+9"}, ("Q", 5, 1)),
    _inner("bessel_y0_2", "Y0", "y", 0, 2, (3, 5.5), 7,
           {0: "-2.22139769675661922417e+13", 1: "-5.51074352067226444304e+11"},
           {0: "4.33861465807072644287e+14", 1: "5.42668244194123475504e+12"}, ("Q", 6, 1)),
    _inner("bessel_y0_3", "Y0", "y", 0, 3, (5.5, 8), 8,
           {0: "-8.07287269051502104443e+15", 1: "6.70166418691732377869e+14"},
           {0: "3.45637246288464575188e+17", 1: "3.92724255696403098193e+15"}, ("Q", 7, 1)),
    *_large_tables("Y0", 0),
    _inner("bessel_y1_1", "Y1", "y", 1, 1, (0, 4), 7,
           {0: "4.05357266125795440941e+13", 1: "5.47086117165254260540e+12"},
           {0: "3.07378739210792860840e+14", 1: "4.12722862004064619803e+12"}, ("Q", 6, 1)),
    _inner("bessel_y1_2", "Y1", "y", 1, 2, (4, 8), 9,
           {0: "1.15142763579090133260e+19", 1: "-5.68080945747242045750e+18"},
           {0: "5.33218443133161856960e+20", 1: "5.69681988228571789100e+18"}, ("Q", 8, 1)),
    *_large_tables("Y1", 1),
]
