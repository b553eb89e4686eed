"""The Bessel functions at large orders and arguments: J, Y, I, K of real order
and j, y of unsigned order, for orders from 10^4 to 2^32 and beyond (2^31 - 1,
2^31, 2^32 - 1 among them) and arguments up to 1e300, and the corners of
orders in the hundreds where single methods lose accuracy.

mpmath's own Bessel functions cannot be used at such orders (their
hypergeometric series fail to converge, or take hours), so the values come from
asymptotic expansions evaluated here in mpmath at the working precision, each
point by a form whose truncation error is below 2^-(BITS + 8) of the value (of
the modulus sqrt(J^2 + Y^2) for J and Y):

  J, Y   Olver's uniform expansion (DLMF 10.20.4-5) with A_k, B_k for k <= 4
         (DLMF 10.20.10-11, in complex arithmetic on principal branches, at a
         precision raised against the cancellation of their terms near the
         turning point) and mpmath's Airy functions, for 0.5 v < x < 2 v at
         orders >= 10^4 (its first omitted terms A_5/v^10, B_5/v^10 below
         2^-136 there);
         Debye's expansions (DLMF 10.19.3, 10.19.6) with up to 40 terms where
         they converge that far (every order, far from the turning point);
         mpmath.besselj / bessely at orders below 10^4;
  I, K   Debye's expansions (DLMF 10.41.3-4), uniform in x, up to 40 terms.

Every value is checked against an independent form before it is written:
where both expansions of J and Y converge they must agree to 2^-100 of the
modulus; every J, Y (I, K) value from an expansion is checked with the
Wronskian J_{v+1} Y_v - J_v Y_{v+1} = 2/(pi x) (I_v K_{v+1} + I_{v+1} K_v =
1/x) with the functions of order v + 1 from the same expansion, to 2^-100;
and at orders below 10^4 (I: 1000) the expansion is compared with mpmath's
own function where that converges (mpmath's value is then the one written).
A failed check stops the generator.

Regions (J, Y, j, y):
  order_2^31         orders 2^31 - 1, 2^31, 2^31 + 1/2 (and j, y at n = 2^31 - 1,
                     2^31), 2^32 - 1, x from 0.5 v to 2^40
  turning_point      |x - v| < 12 v^(1/3), orders 10^4 .. 2^32
  oscillatory        x from v + 12 v^(1/3) to 4 v, orders 10^4 .. 2^32
  monotone           x from v/2 to v - 12 v^(1/3) (points whose value leaves
                     the double range are dropped)
  huge_x             x from 2^32 to 1e300, orders 0 .. 2^32
  beyond_int         orders 2^32 .. 2^50 (J, Y)
  corner_*           the ill-conditioned corners at orders in the hundreds
                     (mpmath's own functions there): j_n, n near 530, x near
                     1.3 n; Y_n, n in 700 .. 820, x in 1.4 n .. 1.7 n; J_v,
                     non-integral v in 100 .. 1000, x near 1.5 v
  near_zero          |f| < 2^-8 of the modulus (x > v): measured against the
                     modulus, as in the other Bessel datasets
Regions (I, K):
  order_2^31, huge_order   orders 2^31 - 1 .. 2^32 (and 10^4 .. 2^32) in the
                     band of x where the value is in range (x near 0.6627 v)
  large_order        orders 10^3 .. 10^4, x in the band where the value is in range
  corner_i           I_v, v near 380, x near 76 (mpmath's own function)
"""
import math
from fractions import Fraction

import mpmath
from mpmath import mp

from core import DatasetError, dataset
from sampling import neighbours

BITS = 128                 # confirmation target of these datasets
TARGET = BITS + 8          # truncation error allowed, in bits below the value
CHECK = 100                # bits of the independent checks
NEAR_ZERO = 2.0**-8
OLVER_TERMS = 4            # A_k, B_k for k <= 4

# ---------------------------------------------------------------------------
# Exact coefficients

def _debye_u(count):
    """Debye's u_k(t), k < count, as {power: Fraction}: u_0 = 1,
    u_{k+1} = t^2 (1 - t^2) u_k'/2 + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds."""
    us = [{0: Fraction(1)}]
    while len(us) < count:
        u = us[-1]
        nxt = {}
        for p, c in u.items():
            if p > 0:
                for q, f in ((p + 1, Fraction(p, 2)), (p + 3, -Fraction(p, 2))):
                    nxt[q] = nxt.get(q, 0) + f * c
            for q, f in ((p + 1, Fraction(1, 8 * (p + 1))), (p + 3, -Fraction(5, 8 * (p + 3)))):
                nxt[q] = nxt.get(q, 0) + f * c
        us.append({p: c for p, c in nxt.items() if c != 0})
    return us


DEBYE_TERMS = 41
U = _debye_u(max(DEBYE_TERMS, 2 * OLVER_TERMS + 2))


def _airy_uv(count):
    u, v = [Fraction(1)], [Fraction(1)]
    for k in range(1, count):
        u.append(u[-1] * Fraction((6 * k - 5) * (6 * k - 3) * (6 * k - 1), (2 * k - 1) * 216 * k))
        v.append(-Fraction(6 * k + 1, 6 * k - 1) * u[-1])
    return u, v


AIRY_U, AIRY_V = _airy_uv(2 * OLVER_TERMS + 3)


def _q(k):
    return mpmath.mpf(k.numerator) / k.denominator


def _u_at(k, t):
    return mpmath.fsum(_q(c) * t ** p for p, c in U[k].items())


def _debye_q(k, y):
    """q_k(y) with u_k(t) = t^k q_k(t^2)."""
    return mpmath.fsum(_q(c) * y ** ((p - k) // 2) for p, c in U[k].items())


# ---------------------------------------------------------------------------
# Debye's expansions

def _debye_sums(w, y, alternate):
    """Even and odd sums of q_k(y)/w^k (signs (-1)^floor(k/2) if alternate) to
    the first term below 2^-TARGET, or None if none is by k = 40."""
    even, odd = mpmath.mpf(0), mpmath.mpf(0)
    tol = mpmath.ldexp(1, -TARGET)
    small = 0
    for k in range(DEBYE_TERMS):
        t = _debye_q(k, y) / w ** k
        if alternate and (k & 2):
            t = -t
        if k % 2:
            odd += t
        else:
            even += t
        small = small + 1 if abs(t) < tol else 0
        if small == 2:
            return even, odd
    return None


def debye_jy(v, x):
    """(J_v(x), Y_v(x)) from Debye's expansion, or None where it does not
    converge to 2^-TARGET."""
    if x == v:
        return None
    extra = int(max(mpmath.log(abs(x) + abs(v) + 2, 2), 0)) + 40
    with mp.workprec(mp.prec + extra):
        if x > v:
            w = mpmath.sqrt((x - v) * (x + v))
            s = _debye_sums(w, -v * v / (w * w), True)
            if s is None:
                return None
            P, Q = s
            xi = w - v * mpmath.atan(w / v) - mpmath.pi / 4 if v != 0 else x - mpmath.pi / 4
            A = mpmath.sqrt(2 / (mpmath.pi * w))
            return +(A * (P * mpmath.cos(xi) + Q * mpmath.sin(xi))), +(A * (P * mpmath.sin(xi) - Q * mpmath.cos(xi)))
        w = mpmath.sqrt((v - x) * (v + x))
        s = _debye_sums(w, v * v / (w * w), False)
        if s is None:
            return None
        E, O = s
        eta = v * mpmath.log((v + w) / x) - w
        return (+(mpmath.exp(-eta) / mpmath.sqrt(2 * mpmath.pi * w) * (E + O)),
                +(-mpmath.exp(eta) / mpmath.sqrt(mpmath.pi * w / 2) * (E - O)))


def debye_ik(v, x):
    """(I_v(x), K_v(x)) from Debye's expansion, or None."""
    with mp.workprec(mp.prec + 40):
        W = mpmath.sqrt(v * v + x * x)
        s = _debye_sums(W, v * v / (W * W), False)
        if s is None:
            return None
        E, O = s
        eta = W - v * mpmath.log((v + W) / x)
        return (+(mpmath.exp(eta) / mpmath.sqrt(2 * mpmath.pi * W) * (E + O)),
                +(mpmath.exp(-eta) * mpmath.sqrt(mpmath.pi / (2 * W)) * (E - O)))


# ---------------------------------------------------------------------------
# Olver's uniform expansion

def _zeta(z):
    if z < 1:
        r = mpmath.sqrt((1 - z) * (1 + z))
        return (mpmath.mpf(3) / 2 * (mpmath.log((1 + r) / z) - r)) ** (mpmath.mpf(2) / 3)
    r = mpmath.sqrt((z - 1) * (z + 1))
    return -(mpmath.mpf(3) / 2 * (r - mpmath.asec(z))) ** (mpmath.mpf(2) / 3)


def _olver_coefficients(z, zeta, count):
    """A_k(zeta), B_k(zeta), k < count, at z != 1."""
    zc = mpmath.mpc(zeta)
    t = 1 / mpmath.sqrt(mpmath.mpc((1 - z) * (1 + z)))
    A, B = [], []
    for k in range(count):
        a = mpmath.fsum((mpmath.mpf(3) / 2) ** j * _q(AIRY_V[j]) * zc ** (-mpmath.mpf(3) * j / 2) * _u_at(2 * k - j, t)
                        for j in range(2 * k + 1))
        b = -zc ** (-mpmath.mpf(1) / 2) * mpmath.fsum(
            (mpmath.mpf(3) / 2) ** j * _q(AIRY_U[j]) * zc ** (-mpmath.mpf(3) * j / 2) * _u_at(2 * k - j + 1, t)
            for j in range(2 * k + 2))
        A.append(a.real)
        B.append(b.real)
    return A, B


def olver_jy(v, x):
    """(J_v(x), Y_v(x)) from the uniform expansion with k <= OLVER_TERMS, or
    None where its first omitted terms are not below 2^-TARGET."""
    count = OLVER_TERMS + 1
    if 0.002 / v ** (2 * count) > mpmath.ldexp(1, -TARGET):
        return None
    if not 0.5 < x / v < 2:
        return None  # used next to the turning point only (Debye's expansion beyond)
    with mp.workprec(mp.prec + 40):
        z = x / v
        if z == 1:
            # A_k, B_k are analytic at zeta = 0: the mean of their values at
            # z = 1 -+ d, d = 2^-100 (the odd part cancels; the even part's
            # error is of the order d^2).
            d = mpmath.ldexp(1, -100)
            extra = (3 * count + 3) * 100 + 64
            with mp.workprec(mp.prec + extra):
                Am, Bm = _olver_coefficients(1 - d, _zeta(1 - d), count)
                Ap, Bp = _olver_coefficients(1 + d, _zeta(1 + d), count)
            A = [(a + b) / 2 for a, b in zip(Am, Ap)]
            B = [(a + b) / 2 for a, b in zip(Bm, Bp)]
            zeta = mpmath.mpf(0)
            phi = mpmath.cbrt(2)
        else:
            lz = -mpmath.log(abs(1 - z), 2)
            extra = int((3 * count + 3) * max(lz, 0)) + 64
            with mp.workprec(mp.prec + extra):
                zeta = _zeta(z)
                A, B = _olver_coefficients(z, zeta, count)
                phi = (4 * zeta / ((1 - z) * (1 + z))) ** (mpmath.mpf(1) / 4)
        sa = mpmath.fsum(a / v ** (2 * k) for k, a in enumerate(A))
        sb = mpmath.fsum(b / v ** (2 * k) for k, b in enumerate(B))
        arg = v ** (mpmath.mpf(2) / 3) * zeta
        c1 = phi / mpmath.cbrt(v)
        c2 = phi / v ** (mpmath.mpf(5) / 3)
        J = c1 * mpmath.airyai(arg) * sa + c2 * mpmath.airyai(arg, 1) * sb
        Y = -(c1 * mpmath.airybi(arg) * sa + c2 * mpmath.airybi(arg, 1) * sb)
        return +J, +Y


# ---------------------------------------------------------------------------
# Checked evaluation

def _close(a, b, scale, bits):
    return abs(a - b) <= abs(scale) * mpmath.ldexp(1, -bits)


def _fail(what, v, x):
    raise DatasetError("%s at v = %s, x = %s" % (what, mpmath.nstr(v, 20), mpmath.nstr(x, 20)))


def _expansion_jy(v, x):
    """J and Y by the expansions, cross-checked; None where neither applies."""
    d = debye_jy(v, x)
    o = olver_jy(v, x) if v >= 1e4 else None
    if d is None and o is None:
        return None
    if d is not None and o is not None:
        m = mpmath.sqrt(d[0] ** 2 + d[1] ** 2)
        if not (_close(d[0], o[0], m, CHECK) and _close(d[1], o[1], m, CHECK)):
            _fail("Debye's and the uniform expansion disagree", v, x)
    return d if d is not None else o


def checked_jy(v, x):
    """(J_v(x), Y_v(x)), v >= 0, x > 0, with the checks of the module header."""
    r = _expansion_jy(v, x)
    if r is None or v < 1e4:
        try:
            native = (mpmath.besselj(v, x), mpmath.bessely(v, x))
        except (ValueError, mpmath.libmp.NoConvergence):
            native = None
        if native is None:
            if r is None:
                _fail("no method converges", v, x)
        elif r is not None:
            m = mpmath.sqrt(native[0] ** 2 + native[1] ** 2)
            if not (_close(r[0], native[0], m, CHECK) and _close(r[1], native[1], m, CHECK)):
                _fail("the expansion disagrees with mpmath's own function", v, x)
            return native
        else:
            return native
    # the Wronskian, with order v + 1 from the expansions
    r1 = _expansion_jy(v + 1, x)
    if r1 is None:
        _fail("no expansion at order v + 1 for the Wronskian", v, x)
    w = r1[0] * r[1] - r[0] * r1[1]
    if not _close(w, 2 / (mpmath.pi * x), abs(r1[0] * r[1]) + abs(r[0] * r1[1]), CHECK):
        _fail("Wronskian check failed", v, x)
    return r


def checked_ik(v, x):
    r = debye_ik(v, x)
    if v < 1000:
        # (mpmath's besselk loses its value at orders in the hundreds unless
        # run far above the working precision: I only)
        native = mpmath.besseli(v, x)
        if r is None:
            _fail("Debye's expansion of I, K does not converge", v, x)
        if not _close(r[0], native, native, CHECK):
            _fail("Debye's expansion of I disagrees with mpmath's own function", v, x)
    if r is None:
        _fail("Debye's expansion of I, K does not converge", v, x)
    r1 = debye_ik(v + 1, x)
    w = r[0] * r1[1] + r1[0] * r[1]
    if not _close(w, 1 / x, w, CHECK):
        _fail("Wronskian check of I, K failed", v, x)
    return r


def _reflect_jy(v, x):
    """J and Y at any real v (x > 0): J_{-a} = cos(pi a) J_a - sin(pi a) Y_a,
    Y_{-a} = sin(pi a) J_a + cos(pi a) Y_a."""
    a = abs(v)
    J, Y = checked_jy(a, x)
    if v >= 0:
        return J, Y
    c, s = mpmath.cospi(a), mpmath.sinpi(a)
    return c * J - s * Y, s * J + c * Y


def ref_j(v, x):
    return _reflect_jy(v, x)[0]


def ref_y(v, x):
    return _reflect_jy(v, x)[1]


def ref_sph_j(n, x):
    return mpmath.sqrt(mpmath.pi / (2 * x)) * checked_jy(n + mpmath.mpf(1) / 2, x)[0]


def ref_sph_y(n, x):
    return mpmath.sqrt(mpmath.pi / (2 * x)) * checked_jy(n + mpmath.mpf(1) / 2, x)[1]


def ref_i(v, x):
    a = abs(v)
    I, K = checked_ik(a, x)
    if v >= 0:
        return I
    return I + 2 / mpmath.pi * mpmath.sinpi(a) * K


def ref_k(v, x):
    return checked_ik(abs(v), x)[1]


# ---------------------------------------------------------------------------
# Regions next to zeros

def _modulus(v, x):
    """sqrt(J^2 + Y^2) at |v| (a scale only: no checks, 96 bits)."""
    with mp.workprec(96):
        a, x = abs(mpmath.mpf(v)), mpmath.mpf(x)
        r = debye_jy(a, x)
        if r is None:
            r = olver_jy(a, x) if a >= 1e4 else (mpmath.besselj(a, x), mpmath.bessely(a, x))
        return mpmath.sqrt(r[0] ** 2 + r[1] ** 2)


def _relabel_cyl(region, args, value):
    v, x = args
    if abs(x) > abs(v) and abs(value) < NEAR_ZERO * _modulus(v, abs(x)):
        return "near_zero"
    return region


def _relabel_sph(region, args, value):
    n, x = args
    if x > n + 0.5:
        with mp.workprec(96):
            m = _modulus(n + 0.5, x) * mpmath.sqrt(mpmath.pi / (2 * mpmath.mpf(x)))
        if abs(value) < NEAR_ZERO * m:
            return "near_zero"
    return region


# ---------------------------------------------------------------------------
# Points

ORDERS_2_31 = (2147483647.0, 2147483648.0, 2147483647.5, 4294967295.0)


def _x_around(rng, v):
    """An argument for order v: next to the turning point, on either side,
    or far above it."""
    c = v ** (1.0 / 3)
    kind = rng.integer(0, 3)
    if kind == 0:
        return "turning_point", v + rng.uniform(-12.0, 12.0) * c
    if kind == 1:
        return "oscillatory", v + rng.log_uniform(12.0 * c, 3.0 * v)
    if kind == 2:
        return "monotone", v - rng.log_uniform(12.0 * c, 0.5 * v)
    return "huge_x", rng.log_uniform(4.0 * v, 2.0**40)


def _cyl_points(rng, function):
    for v in ORDERS_2_31:
        for _ in range(40):
            region, x = _x_around(rng, v)
            for s in (1.0, -1.0):
                yield "order_2^31", (s * v, x)
        for x in (v, math.nextafter(v, 0), math.nextafter(v, math.inf)):
            yield "order_2^31", (v, x)
    for _ in range(500):
        v = rng.log_uniform(1e4, 4294967295.0)
        if rng.integer(0, 2) == 0:
            v = float(math.floor(v))
        region, x = _x_around(rng, v)
        yield region, (v if rng.integer(0, 3) else -v, x)
    for _ in range(120):
        v = rng.uniform(0.0, 1e4) if rng.integer(0, 1) else rng.log_uniform(1e4, 4294967295.0)
        yield "huge_x", (v, rng.log_uniform(max(2.0**32, 300.0 * v), 1e300))
    for _ in range(80):
        v = rng.log_uniform(2.0**32, 2.0**50)
        c = v ** (1.0 / 3)
        x = v + rng.uniform(-12.0, 12.0) * c if rng.integer(0, 1) else v * rng.uniform(1.01, 1.9)
        yield "beyond_int", (v, x)


def _zero_neighbours(rng, v, x, which):
    """x moved to a zero of J_v (which 0) or Y_v (1) next to it by Newton
    steps on the uniform expansion at 96 bits, and its neighbours."""
    with mp.workprec(96):
        v = mpmath.mpf(v)
        z = mpmath.mpf(x)
        for _ in range(40):
            f = olver_jy(v, z)[which]
            f1 = olver_jy(v + 1, z)[which]
            d = f / (v / z * f - f1)   # f / f'
            z -= d
            if abs(d) < abs(z) * mpmath.ldexp(1, -70):
                break
    return neighbours(float(z), (0, rng.integer(1, 4096)))


@dataset("cyl_bessel_j_large_order", function="velth_cyl_bessel_j",
         title="J_v(x) at orders from 10^4 to 2^50 and x up to 1e300, and orders in the hundreds at x near 1.5 v",
         args="v:double x:double", result="double",
         expr="asymptotic expansions in mpmath (see tools/refdata/sets/bessel_large_order.py)",
         reference=ref_j, relabel=_relabel_cyl, bits=BITS)
def cyl_bessel_j_large_points(rng):
    yield from _cyl_points(rng, "j")
    for _ in range(150):
        v = rng.uniform(100.0, 1000.0)
        if v == math.floor(v):
            v += 0.25
        yield "corner_x_1.5v", (v, v * rng.uniform(1.4, 1.6))
    for _ in range(60):
        v = rng.log_uniform(1e4, 2147483647.0)
        c = v ** (1.0 / 3)
        for x in _zero_neighbours(rng, v, v + rng.uniform(3.0, 12.0) * c, 0):
            yield "near_zero", (v, x)


@dataset("cyl_neumann_large_order", function="velth_cyl_neumann",
         title="Y_v(x) at orders from 10^4 to 2^50 and x up to 1e300, and integral orders 700-820 at x 1.4 v .. 1.7 v",
         args="v:double x:double", result="double",
         expr="asymptotic expansions in mpmath (see tools/refdata/sets/bessel_large_order.py)",
         reference=ref_y, relabel=_relabel_cyl, bits=BITS)
def cyl_neumann_large_points(rng):
    yield from _cyl_points(rng, "y")
    for _ in range(150):
        n = float(rng.integer(700, 820))
        yield "corner_x_1.4n_1.7n", (n, n * rng.uniform(1.4, 1.7))
    for _ in range(60):
        v = rng.log_uniform(1e4, 2147483647.0)
        c = v ** (1.0 / 3)
        for x in _zero_neighbours(rng, v, v + rng.uniform(3.0, 12.0) * c, 1):
            yield "near_zero", (v, x)


def _sph_points(rng):
    for n in (2147483647, 2147483648, 4294967295):
        for _ in range(60):
            region, x = _x_around(rng, n + 0.5)
            yield "order_2^31", (n, x)
    for _ in range(500):
        n = int(rng.log_uniform(1e4, 4294967295.0))
        region, x = _x_around(rng, n + 0.5)
        yield region, (n, x)
    for _ in range(100):
        n = rng.integer(0, 10000) if rng.integer(0, 1) else int(rng.log_uniform(1e4, 4294967295.0))
        yield "huge_x", (n, rng.log_uniform(max(2.0**32, 300.0 * n), 1e300))


@dataset("sph_bessel_large_order", function="velth_sph_bessel",
         title="j_n(x) at orders from 10^4 to 2^32 - 1 and x up to 1e300, and n near 530 at x near 1.3 n",
         args="n:unsigned x:double", result="double",
         expr="sqrt(pi/(2x)) J_{n+1/2}(x) by asymptotic expansions in mpmath (see the module)",
         reference=ref_sph_j, relabel=_relabel_sph, bits=BITS)
def sph_bessel_large_points(rng):
    yield from _sph_points(rng)
    for _ in range(150):
        n = rng.integer(500, 560)
        yield "corner_x_1.3n", (n, n * rng.uniform(1.25, 1.35))


@dataset("sph_neumann_large_order", function="velth_sph_neumann",
         title="y_n(x) at orders from 10^4 to 2^32 - 1 and x up to 1e300",
         args="n:unsigned x:double", result="double",
         expr="sqrt(pi/(2x)) Y_{n+1/2}(x) by asymptotic expansions in mpmath (see the module)",
         reference=ref_sph_y, relabel=_relabel_sph, bits=BITS)
def sph_neumann_large_points(rng):
    yield from _sph_points(rng)
    for _ in range(100):
        n = rng.integer(500, 560)
        yield "corner_x_1.3n", (n, n * rng.uniform(1.25, 1.35))


# I and K: in range only where |v eta| < 709, eta = sqrt(1 + z^2) - asinh(1/z),
# z = x/v; at large orders a band of x around 0.6627 v.
Z0 = 0.66274341934918158097


def _ik_band(rng, v, width):
    """x in the band of v where v |eta(x/v)| < width."""
    # eta'(z) = sqrt(1 + z^2)/z = 1.8106 at z0
    dz = rng.uniform(-1.0, 1.0) * min(width / (1.8106 * v), 0.5)
    return v * (Z0 + dz)


def _ik_points(rng, reflect):
    for v in ORDERS_2_31:
        for _ in range(60):
            yield "order_2^31", (v if not reflect or rng.integer(0, 1) else -v, _ik_band(rng, v, 700.0))
    for _ in range(300):
        v = rng.log_uniform(1e4, 4294967295.0)
        yield "huge_order", (v if not reflect or rng.integer(0, 2) else -v, _ik_band(rng, v, 700.0))
    for _ in range(300):
        v = rng.log_uniform(1e3, 1e4)
        yield "large_order", (v, _ik_band(rng, v, 1400.0))


@dataset("cyl_bessel_i_large_order", function="velth_cyl_bessel_i",
         title="I_v(x) at orders from 10^3 to 2^32 where in range, and v near 380 at x near 76",
         args="v:double x:double", result="double",
         expr="Debye's expansion in mpmath, mpmath.besseli below order 2000 (see the module)",
         reference=ref_i, bits=BITS)
def cyl_bessel_i_large_points(rng):
    yield from _ik_points(rng, True)
    for _ in range(150):
        yield "corner_i", (rng.uniform(370.0, 390.0), rng.uniform(70.0, 82.0))


@dataset("cyl_bessel_k_large_order", function="velth_cyl_bessel_k",
         title="K_v(x) at orders from 10^3 to 2^32 where in range",
         args="v:double x:double", result="double",
         expr="Debye's expansion in mpmath, mpmath.besselk below order 2000 (see the module)",
         reference=ref_k, bits=BITS)
def cyl_bessel_k_large_points(rng):
    yield from _ik_points(rng, True)
