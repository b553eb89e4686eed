"""Table entries of the fitter.

Every coefficient table of the library is described by one `Table`, declared
in a module of the package `tables` (one module per family, discovered
automatically). See README.md for the format and an example.
"""
import math
from fractions import Fraction

from mpmath import mp

from ldouble import is_ld, round_ld, to_fraction

SCHEMES = ("polynomial", "rational", "estrin")


class Exact:
    """A fixed coefficient or constant used exactly as written, without the
    long double rounding that a decimal value gets (it must be a long double:
    a dyadic value of at most 64 significant bits, such as 1 - Y for a float
    Y). Supports +, - and * with other Exact values and integers."""

    def __init__(self, value):
        self.value = to_fraction(value)

    def _other(self, o):
        return o.value if isinstance(o, Exact) else to_fraction(o)

    def __add__(self, o):
        return Exact(self.value + self._other(o))

    __radd__ = __add__

    def __sub__(self, o):
        return Exact(self.value - self._other(o))

    def __rsub__(self, o):
        return Exact(self._other(o) - self.value)

    def __mul__(self, o):
        return Exact(self.value * self._other(o))

    __rmul__ = __mul__

    def __neg__(self):
        return Exact(-self.value)

    def __repr__(self):
        return "Exact(%s)" % self.value


def exact(value):
    return Exact(value)


def resolve(value, what):
    """Long double value (Fraction) of a fixed coefficient or constant: an
    Exact must already be a long double; a decimal string, int or float is
    rounded to the nearest long double (as the compiler rounds a literal)."""
    if isinstance(value, Exact):
        if not is_ld(value.value):
            raise ValueError("%s = %s is declared exact but is not a long double" % (what, value.value))
        return value.value
    if isinstance(value, float) and not math.isfinite(value):
        raise ValueError("%s is not finite" % what)
    return round_ld(to_fraction(value))


class Coeffs:
    """One coefficient array: its size (trailing zeros included), the entries
    held fixed {index: value}, optionally its C++ name (default <table>_P or
    <table>_Q), and optionally the indices of fitted entries to be rounded to
    double (53-bit significand) instead of long double, for coefficients whose
    weight in the result lets the code load them as doubles (an 80-bit load
    costs several times a 64-bit one on the x87)."""

    def __init__(self, size, fixed=None, name=None, double=()):
        self.size = int(size)
        self.fixed = dict(fixed or {})
        self.name = name
        self.double = frozenset(double)
        for k in list(self.fixed) + list(self.double):
            if not 0 <= k < self.size:
                raise ValueError("index %d outside a table of %d" % (k, self.size))


class Table:
    """A coefficient table and how the library uses it.

    Required:
      name          C++ identifier stem and registry key, e.g. "expm1_64"
      header        output path relative to the repository root
      tag           precision tag, 53 or 64
      description   one line for --list
      f             the final function f(x) (mpmath, any precision)
      f_text        its name in comments, e.g. "expm1(x)"
      form_text     how f is assembled, e.g. "x*Y + (x*P(x))/Q(x)"
      evaluate      evaluate(x, T, K): the library's code for this branch, in
                    its exact operation order. T.P(t), T.Q(t) evaluate the
                    tables in the polynomial form, T.R(t) the quotient in the
                    table's scheme (P alone for a polynomial table),
                    T.P_neg(t) = P(-t) as E - t*O; K holds the constants
                    (K.Y, ...), K.c("0.1") for a literal, and K.exp, K.log,
                    K.sqrt, K.sin, K.cos, K.log1p. It must be affine in the
                    table values (f = A(x) + B(x)*P/Q), which holds for every
                    form of the library.
      x_interval    (lo, hi) of the argument x where the table is used
      variable_text e.g. "t = x/3 - 1"
      P, Q          Coeffs (Q None for a polynomial)
      scheme        "polynomial" (even/odd second-order Horner, P and Q
                    separately), "rational" (first-order Horner, reversed in
                    1/t for t > 1; P and Q of equal size) or "estrin" (a
                    polynomial P alone by Estrin's scheme, as the elementary
                    kernels evaluate it: src/elementary/poly.hpp)
    Optional:
      t_of_x, x_of_t  the variable mapping in exact arithmetic (identity)
      t_interval    interval of t (default: the image of x_interval)
      constants     {name: value}: Exact or decimal (rounded to long double)
      norm          (array, index, value) of the normalisation; default
                    ("Q", 0, 1) for a rational. It is held fixed like the
                    other fixed entries.
      part, weight  part(t), weight(t): the fitted part's target and the
                    weight B/f, where the default (solve evaluate for P/Q at
                    30 guard digits) cancels badly or x_of_t(t) is infinite
      coefficients  a function returning {"P": [...], "Q": [...]} of exact
                    values, for a table given by a formula (no fit)
      sample_interval  x range of the long double check (default x_interval)
      small         smallest |x| of the log-spaced check arguments (2^-63)
      goal_exact    target of the exact-arithmetic max relative error
      goal_ulps     target of the simulated error in units of 2^-64
      grid, dps, guard, samples   fit grid size, working digits (>= 45),
                    guard digits of the target, check arguments
      notes         extra comment lines for the header
      arg           name of the argument in comments ("x")
      double_from   index from which the P coefficients are rounded to double
                    (53 bits) instead of long double: where their terms are
                    small enough that double precision costs nothing, so that
                    the compiler loads them as doubles (the x87 80-bit load
                    is several times slower)
      namespace     C++ namespace of the generated arrays (default
                    velth::math::detail::tables)
      rounding      "auto": round to nearest, then try the greedy re-fit when
                    rounding cost more than 5%; "nearest": round each
                    coefficient to nearest only (for tables whose greedy
                    re-fit would take too long)
    """

    def __init__(self, *, name, header, tag, description, f, f_text, form_text, evaluate,
                 x_interval, variable_text, P, Q=None, scheme, t_of_x=None, x_of_t=None,
                 t_interval=None, constants=None, norm=None, part=None, weight=None,
                 coefficients=None, sample_interval=None, small=2.0 ** -63, goal_exact=None,
                 goal_ulps=None, grid=3000, dps=50, guard=30, samples=20000, notes=(), arg="x",
                 rounding="auto", namespace=None, double_from=None):
        if tag not in (53, 64):
            raise ValueError("%s: precision tag must be 53 or 64" % name)
        if scheme not in SCHEMES:
            raise ValueError("%s: scheme must be one of %s" % (name, SCHEMES))
        if scheme == "rational" and (Q is None or Q.size != P.size):
            raise ValueError("%s: the rational form needs P and Q of equal size" % name)
        if scheme == "estrin" and Q is not None:
            raise ValueError("%s: the estrin scheme is for a polynomial (no Q)" % name)
        if dps < 45:
            raise ValueError("%s: work at 45 digits or more" % name)
        if rounding not in ("auto", "nearest"):
            raise ValueError("%s: rounding must be 'auto' or 'nearest'" % name)
        self.rounding = rounding
        self.namespace = namespace
        self.double_from = double_from
        self.name = name
        self.header = header
        self.tag = tag
        self.description = description
        self.f = f
        self.f_text = f_text
        self.form_text = form_text
        self.evaluate = evaluate
        self.x_interval = x_interval
        self.variable_text = variable_text
        self.P = P
        self.Q = Q
        self.scheme = scheme
        self.t_of_x = t_of_x or (lambda x: x)
        self.x_of_t = x_of_t or (lambda t: t)
        self.constants = {k: resolve(v, "%s.%s" % (name, k)) for k, v in (constants or {}).items()}
        self.exact_fixed = set()
        if Q is not None and norm is None:
            norm = ("Q", 0, 1)
        self.norm = norm
        self.part = part
        self.weight = weight
        self.coefficients = coefficients
        self.sample_interval = sample_interval or x_interval
        self.small = small
        self.goal_exact = goal_exact
        self.goal_ulps = goal_ulps
        self.grid = grid
        self.dps = dps
        self.guard = guard
        self.samples = samples
        self.notes = list(notes)
        self.arg = arg
        self.family = None
        self._t_interval = t_interval

        self.fixed = {}
        for arr, coeffs in (("P", P), ("Q", Q)):
            if coeffs is None:
                continue
            for k, v in coeffs.fixed.items():
                self.fixed[(arr, k)] = resolve(v, "%s %s[%d]" % (name, arr, k))
                if isinstance(v, Exact):
                    self.exact_fixed.add((arr, k))
        if norm is not None:
            arr, k, v = norm
            coeffs = P if arr == "P" else Q
            if coeffs is None or not 0 <= k < coeffs.size:
                raise ValueError("%s: normalisation %s[%d] outside the table" % (name, arr, k))
            value = resolve(Exact(v) if isinstance(v, (int, Fraction)) else v, name + " norm")
            if (arr, k) in self.fixed and self.fixed[(arr, k)] != value:
                raise ValueError("%s: normalisation contradicts the fixed %s[%d]" % (name, arr, k))
            self.fixed[(arr, k)] = value
            self.exact_fixed.add((arr, k))

    # ------------------------------------------------------------------
    @property
    def sizes(self):
        return (self.P.size, self.Q.size if self.Q is not None else 0)

    def array_names(self):
        names = {"P": self.P.name or self.name + "_P"}
        if self.Q is not None:
            names["Q"] = self.Q.name or self.name + "_Q"
        return names

    def t_interval(self):
        if self._t_interval is not None:
            a, b = self._t_interval
            return mp.mpf(a), mp.mpf(b)
        lo, hi = self.x_interval
        a = self.t_of_x(mp.mpf(lo))
        b = self.t_of_x(mp.mpf(hi))
        return (a, b) if a <= b else (b, a)

    def rounding_bits(self, key):
        """Significand bits a fitted entry is rounded to: 53 for the entries
        declared double (Coeffs(double=...), or P[double_from:]), else 64."""
        arr, k = key
        if arr == "P" and self.double_from is not None and k >= self.double_from:
            return 53
        coeffs = self.P if arr == "P" else self.Q
        return 53 if coeffs is not None and k in coeffs.double else 64

    def double_keys(self):
        """The entries declared double through Coeffs(double=...)."""
        keys = [("P", k) for k in sorted(self.P.double)]
        if self.Q is not None:
            keys += [("Q", k) for k in sorted(self.Q.double)]
        return keys

    def free_keys(self):
        keys = [("P", k) for k in range(self.P.size) if ("P", k) not in self.fixed]
        if self.Q is not None:
            keys += [("Q", k) for k in range(self.Q.size) if ("Q", k) not in self.fixed]
        return keys


def ranges(indices):
    """[2, 3, 4, 6] -> '2..4, 6'."""
    out = []
    indices = sorted(indices)
    i = 0
    while i < len(indices):
        j = i
        while j + 1 < len(indices) and indices[j + 1] == indices[j] + 1:
            j += 1
        out.append(str(indices[i]) if i == j else "%d..%d" % (indices[i], indices[j]))
        i = j + 1
    return ", ".join(out)


def describe_keys(keys):
    parts = []
    for arr in ("P", "Q"):
        idx = [k for (a, k) in keys if a == arr]
        if idx:
            parts.append("%s[%s]" % (arr, ranges(idx)))
    return ", ".join(parts) if parts else "none"
