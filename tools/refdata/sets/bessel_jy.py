"""Bessel functions J_v(x), Y_v(x) of real order and the spherical j_n(x),
y_n(x), for orders in [-100, 100] (spherical: n <= 100) and x from 1e-20 to
1e6.

Cylindrical orders are drawn in three kinds: integers, half-integers and
generic doubles. Arguments: log-uniform over the whole range, uniform on
[0, 30] and around x = |v| (the turning point), next to the method thresholds
(x = 2, 5, 8 and the large-x limit 2^(63/8) max(|v|, 1)), and next to zeros
of the function.

Regions name the method that computes the point (mirroring the routines'
selection tests, evaluated here in double, so a point a hair from a boundary
may carry its neighbour's name):

  integer orders, J:  jn_large_x, jn_j0_j1, jn_forward, jn_series, jn_backward
  integer orders, Y:  yn_tiny_x, yn_large_x, yn_y0_y1, yn_forward
  other orders:       A_series, B_series, D_large_x, E_hankel, F_temme, G_steed
                      (the regions of the joint J/Y engine)
  spherical:          sph_n0, sph_series, then the engine region of n + 1/2
  near_zero           |f| < 2^-8 M with M = sqrt(J^2 + Y^2) the modulus, for
                      x > |v|: there the relative error is meaningless and the
                      tests bound the absolute error in ulps of M instead

Values come from mpmath.besselj / mpmath.bessely at the exact double
arguments (spherical: sqrt(pi/(2x)) times the half-integer-order function).
"""
import math

import mpmath

from core import dataset
from sampling import neighbours

EPS = 2.0**-63
LARGE_X = 2.0 ** (-63 / 8)      # bessel_large_x_limit: max(|v|, 1) < x * LARGE_X
NEAR_ZERO = 2.0**-8
X_MIN, X_MAX = 1e-20, 1e6
THRESHOLD_OFFSETS = (0, 1, -1, 2, -2, 16, -16, 2**20, -(2**20))


def _round_half_away(a):
    return float(math.floor(a + 0.5))


def _hankel_converges(v, x):
    """The P/Q series of the Hankel expansion stops with |mult| < 0.5."""
    mu = v * 4 * v
    z8 = 8 * x
    sq, k, term, P = 1.0, 1.0, 1.0, 1.0
    while True:
        term *= (mu - sq * sq) / (k * z8)
        sq += 2
        mult = (sq * sq - mu) / (z8 * (k + 1))
        term *= mult
        P += term
        if not abs(mult) < 0.5:
            return False
        if abs(term) <= P * 2.0**-62:
            return True
        sq += 2
        k += 2


def engine_region(v, x, want):
    """Region of the joint J/Y engine for order v >= or < 0, x > 0; want 'j' or 'y'."""
    a = abs(v)
    n = _round_half_away(a)
    u = a - n
    kind = {want}
    if v < 0 and u != 0:
        kind = {"j", "y"}
    if kind == {"j"} and (x < 5 or a > x * x * 0.25):
        return "A_series"
    if x < 1 and u != 0 and math.log(2.0**-64) > a * math.log((x * 0.5) ** 2 / a):
        return "B_series"
    if max(a, 1.0) < x * LARGE_X:
        return "D_large_x"
    if x > 8 and _hankel_converges(a, x):
        return "E_hankel"
    if x <= 2:
        return "F_temme"
    return "G_steed"


def jn_region(n, x):
    m, x = abs(n), abs(x)
    if max(m, 1) < x * LARGE_X:
        return "jn_large_x"
    if m <= 1:
        return "jn_j0_j1"
    if x > m:
        return "jn_forward"
    if x < 5 or m > x * x * 0.25:
        return "jn_series"
    return "jn_backward"


def yn_region(n, x):
    m = abs(n)
    if x < EPS:
        return "yn_tiny_x"
    if x * 0.004000000189989805 > max(m, 1):
        return "yn_large_x"
    if m <= 1:
        return "yn_y0_y1"
    return "yn_forward"


def _modulus(v, x):
    with mpmath.workprec(96):
        return mpmath.sqrt(mpmath.besselj(v, x) ** 2 + mpmath.bessely(v, x) ** 2)


def _near_zero(v, x, value, spherical=False):
    """|f| < 2^-8 M in the oscillatory range x > |v|."""
    if not abs(x) > abs(v):
        return False
    m = _modulus(v, abs(x))
    if spherical:
        with mpmath.workprec(96):
            m = m * mpmath.sqrt(mpmath.pi / (2 * abs(x)))
    return abs(value) < NEAR_ZERO * m


def _relabel_cyl(region, args, value):
    v, x = args
    return "near_zero" if _near_zero(v, x, value) else region


def _relabel_sph(region, args, value):
    n, x = args
    return "near_zero" if _near_zero(n + 0.5, x, value, spherical=True) else region


def _order(rng, kind):
    if kind == "integer":
        return float(rng.integer(-100, 100))
    if kind == "half":
        return rng.integer(-100, 99) + 0.5
    v = rng.uniform(-100.0, 100.0)
    if v == math.floor(v) or v - math.floor(v) == 0.5:
        v = math.nextafter(v, math.inf)
    return v


def _small_order(rng, kind):
    """Orders within 2 of zero, where the fitted J0/J1/Y0/Y1 and the short
    recurrences matter most."""
    if kind == "integer":
        return float(rng.integer(-2, 2))
    if kind == "half":
        return rng.choice((-1.5, -0.5, 0.5, 1.5))
    return rng.uniform(-2.0, 2.0)


def _zero_points(rng, zero, count, kinds):
    """Points next to zeros of J_v (zero='j') or Y_v (zero='y'), v >= 0."""
    for _ in range(count):
        kind = rng.choice(kinds)
        v = abs(_order(rng, kind))
        k = rng.integer(1, 40)
        with mpmath.workprec(80):
            z = mpmath.besseljzero(v, k) if zero == "j" else mpmath.besselyzero(v, k)
        z = float(z)
        for x in neighbours(z, (0, rng.integer(1, 4096))):
            yield (v, x)


def cyl_points(rng, function):
    """Shared argument plan of the two cylindrical datasets; function 'j' or 'y'."""
    region = jy_region_of(function)
    kinds = ("integer", "half", "generic")
    for _ in range(1400):
        v = _order(rng, rng.choice(kinds))
        x = rng.log_uniform(X_MIN, X_MAX)
        yield region(v, x), (v, x)
    for _ in range(300):
        v = _small_order(rng, rng.choice(kinds))
        x = rng.log_uniform(X_MIN, X_MAX)
        yield region(v, x), (v, x)
    for _ in range(300):
        v = _order(rng, rng.choice(kinds))
        x = rng.uniform(0.0, 30.0)
        if x > 0:
            yield region(v, x), (v, x)
    for _ in range(250):
        v = _order(rng, rng.choice(kinds))
        x = abs(v) * rng.uniform(0.5, 2.0)
        if x > 0:
            yield region(v, x), (v, x)
    # both sides of the thresholds of x
    for t in (2.0, 5.0, 8.0):
        for _ in range(12):
            v = _small_order(rng, rng.choice(kinds)) if rng.integer(0, 1) else _order(rng, rng.choice(kinds))
            for x in neighbours(t, THRESHOLD_OFFSETS[:5]):
                yield region(v, x), (v, x)
    for _ in range(25):
        v = _order(rng, rng.choice(kinds))
        edge = max(abs(v), 1.0) / LARGE_X
        if edge < X_MAX:
            for x in neighbours(edge, THRESHOLD_OFFSETS):
                yield region(v, x), (v, x)
    for v, x in _zero_points(rng, function, 150, kinds[1:] + ("integer",)):
        yield region(v, x), (v, x)


def jy_region_of(function):
    def region(v, x):
        if v == math.floor(v):
            n = int(v)
            return jn_region(n, x) if function == "j" else yn_region(n, x)
        return engine_region(v, x, function)
    return region


@dataset("cyl_bessel_j", function="velth_cyl_bessel_j",
         title="Bessel function of the first kind J_v(x), v in [-100, 100], 1e-20 <= x <= 1e6",
         args="v:double x:double", result="double", expr="mpmath.besselj(v, x)",
         reference=lambda v, x: mpmath.besselj(v, x), relabel=_relabel_cyl)
def cyl_bessel_j_points(rng):
    yield from cyl_points(rng, "j")
    # integer orders at negative x: J_n(-x) = (-1)^n J_n(x)
    for _ in range(80):
        n = float(rng.integer(-100, 100))
        x = -rng.log_uniform(1e-3, 1e4)
        yield jn_region(int(n), x), (n, x)


@dataset("cyl_neumann", function="velth_cyl_neumann",
         title="Bessel function of the second kind Y_v(x), v in [-100, 100], 1e-20 <= x <= 1e6",
         args="v:double x:double", result="double", expr="mpmath.bessely(v, x)",
         reference=lambda v, x: mpmath.bessely(v, x), relabel=_relabel_cyl)
def cyl_neumann_points(rng):
    yield from cyl_points(rng, "y")


def sph_region(n, x, function):
    if function == "j":
        if n == 0:
            return "sph_n0"
        if x < 1:
            return "sph_series"
    return engine_region(n + 0.5, x, function)


def sph_points(rng, function):
    for _ in range(900):
        n = rng.integer(0, 100)
        x = rng.log_uniform(X_MIN, X_MAX)
        yield sph_region(n, x, function), (n, x)
    for _ in range(250):
        n = rng.integer(0, 5)
        x = rng.log_uniform(X_MIN, X_MAX)
        yield sph_region(n, x, function), (n, x)
    for _ in range(250):
        n = rng.integer(0, 100)
        x = rng.uniform(0.0, 30.0)
        if x > 0:
            yield sph_region(n, x, function), (n, x)
    for _ in range(150):
        n = rng.integer(0, 100)
        x = (n + 0.5) * rng.uniform(0.5, 2.0)
        yield sph_region(n, x, function), (n, x)
    # the series switch at x = 1 and the n = 0 switch point of j_0
    for _ in range(10):
        n = rng.integer(1, 100)
        for x in neighbours(1.0, (0, -1, 1, -2, 2)):
            yield sph_region(n, x, function), (n, x)
    for x in neighbours(5.98813397141873063488e-5, (0, 1, -1, 2, -2, 64, -64)):
        yield sph_region(0, x, function), (0, x)
    for t in (2.0, 5.0, 8.0):
        for _ in range(6):
            n = rng.integer(0, 12)
            for x in neighbours(t, THRESHOLD_OFFSETS[:5]):
                yield sph_region(n, x, function), (n, x)
    for _ in range(100):
        n = rng.integer(0, 100)
        k = rng.integer(1, 40)
        with mpmath.workprec(80):
            z = mpmath.besseljzero(n + 0.5, k) if function == "j" else mpmath.besselyzero(n + 0.5, k)
        for x in neighbours(float(z), (0, rng.integer(1, 4096))):
            yield sph_region(n, x, function), (n, x)


def _sph(f, n, x):
    return mpmath.sqrt(mpmath.pi / (2 * x)) * f(n + mpmath.mpf(0.5), x)


@dataset("sph_bessel", function="velth_sph_bessel",
         title="spherical Bessel function j_n(x), n <= 100, 1e-20 <= x <= 1e6",
         args="n:unsigned x:double", result="double", expr="sqrt(pi/(2x)) * mpmath.besselj(n + 1/2, x)",
         reference=lambda n, x: _sph(mpmath.besselj, n, x), relabel=_relabel_sph)
def sph_bessel_points(rng):
    yield from sph_points(rng, "j")


@dataset("sph_neumann", function="velth_sph_neumann",
         title="spherical Neumann function y_n(x), n <= 100, 1e-20 <= x <= 1e6",
         args="n:unsigned x:double", result="double", expr="sqrt(pi/(2x)) * mpmath.bessely(n + 1/2, x)",
         reference=lambda n, x: _sph(mpmath.bessely, n, x), relabel=_relabel_sph)
def sph_neumann_points(rng):
    yield from sph_points(rng, "y")
