"""Elliptic integrals: Carlson's symmetric integrals (internal long double
routines) and the six exported Legendre forms.

Carlson's integrals take double arguments spread log-uniformly over
1e-300..1e300, plus the patterns their routines treat apart: near-equal
arguments (relative differences from 1e-16 to 1e-1, where the duplication
series starts almost converged and the closed forms of RD and RJ hand over to
it), pairs of equal arguments, a zero argument (the AGM), and for RC and RJ a
negative second or fourth argument (the Cauchy principal value).

The exported functions take the modulus k; mpmath takes the parameter m = k^2,
formed here from the double k at the working precision (exactly). Regions:
moderate moduli, |k| within 1e-2 and within 1e-12 of 1, amplitudes across
+-20 pi, tiny (down to 1e-300) and beyond 2^63; characteristics below 0, in
(0, 1) and above 1 below the first pole, and next to the pole.

The ill-conditioned corners, where the value is as well defined as anywhere
but one rounded step would lose it: amplitudes next to odd multiples of pi/2
(from pi/2 to 2^40 pi/2) with |k| within 1e-6 of 1; the doubles closest to a
multiple of pi/2 in every binade up to 2^63 (continued fractions of pi/2
scaled to the binade); amplitudes a few ulps to 1e-3 below the pole of the
third kind, for characteristics next to 1, moderate and up to 1e300; and
characteristics next to 1 (a few ulps either side, and 1 itself).
"""
import math

import mpmath
from mpmath import mp

from core import dataset
from sampling import to_double

TWO63 = 2.0**63
PI20 = 20 * math.pi


def spread(rng, lo=1e-300, hi=1e300):
    return rng.log_uniform(lo, hi)


def near(rng, x, lo=1e-16, hi=1e-1):
    """x (1 + t), |t| log-uniform in [lo, hi], random sign, rounded to double."""
    return x * (1 + rng.signed_log_uniform(lo, hi))


def modulus_near_one(rng, lo, hi):
    """+-(1 - d), d log-uniform in [lo, hi]; 1 - d is exact for d >= 2^-53."""
    return rng.sign() * (1 - rng.log_uniform(lo, hi))


# ---------------------------------------------------------------------------
# Carlson's integrals

def rj_reference(x, y, z, p):
    if p > 0:
        return mpmath.elliprj(x, y, z, p)
    # p < 0: the Cauchy principal value, through a positive parameter q with
    # x <= y <= z (Carlson 1995). mpmath's own value for p < 0 is the limit
    # from one side, whose real part this is (the two agree to 1e-33 where
    # mpmath converges quickly), but it takes minutes or more for small |p|:
    # (z - p) RJ(x, y, z, p) = (q - z) RJ(x, y, z, q) - 3 RF(x, y, z)
    #                          + 3 sqrt(xyz / (xy - pq)) RC(xy - pq, -pq)
    x, y, z = sorted((x, y, z))
    q = (z * (x + y - p) - x * y) / (z - p)
    xy = x * y
    t = (q - z) * mpmath.elliprj(x, y, z, q) - 3 * mpmath.elliprf(x, y, z)
    t += 3 * mpmath.sqrt(z * xy / (xy - p * q)) * mpmath.elliprc(xy - p * q, -p * q)
    return t / (z - p)


@dataset("ellint_rc", function="velth::math::detail::ellint_rc_imp<long double>",
         title="Carlson's RC(x, y), principal value for y < 0",
         args="x:double y:double", result="long double", expr="mpmath.elliprc(x, y)",
         reference=lambda x, y: mpmath.elliprc(x, y))
def rc_points(rng):
    for _ in range(400):
        yield "general", (spread(rng), spread(rng))
    for _ in range(300):
        x = spread(rng)
        yield "near_equal", (x, near(rng, x))
    for _ in range(250):
        yield "principal_value", (spread(rng), -spread(rng))
    for _ in range(100):
        x = spread(rng)
        yield "closed_form", rng.choice(((x, x), (0.0, x)))


@dataset("ellint_rc1p", function="velth::math::detail::ellint_rc1p_imp<long double>",
         title="RC(1, 1 + y), for small y without forming 1 + y",
         args="y:double", result="long double", expr="mpmath.elliprc(1, 1 + y)",
         reference=lambda y: mpmath.elliprc(1, 1 + y))
def rc1p_points(rng):
    for _ in range(300):
        yield "small", (rng.signed_log_uniform(1e-30, 1e-2),)
    for _ in range(250):
        yield "positive", (rng.log_uniform(1e-2, 1e30),)
    for _ in range(250):
        yield "negative", (-rng.uniform(1e-2, 1.0),)
    for _ in range(100):
        yield "negative", (-1 + rng.log_uniform(1e-16, 1e-2),)
    for _ in range(200):
        yield "below_minus_one", (-1 - rng.log_uniform(1e-15, 1e30),)


@dataset("ellint_rf", function="velth::math::detail::ellint_rf_imp<long double>",
         title="Carlson's RF(x, y, z)",
         args="x:double y:double z:double", result="long double", expr="mpmath.elliprf(x, y, z)",
         reference=lambda x, y, z: mpmath.elliprf(x, y, z))
def rf_points(rng):
    for _ in range(500):
        yield "general", (spread(rng), spread(rng), spread(rng))
    for _ in range(350):
        x = spread(rng)
        yield "near_equal", (x, near(rng, x), near(rng, x))
    for _ in range(250):
        u, v = spread(rng), spread(rng)
        yield "one_zero", rng.choice(((0.0, u, v), (u, 0.0, v), (u, v, 0.0)))
    for _ in range(200):
        u, w = spread(rng), spread(rng)
        yield "two_equal", rng.choice(((u, u, w), (u, w, u), (w, u, u), (0.0, u, u)))


@dataset("ellint_rd", function="velth::math::detail::ellint_rd_imp<long double>",
         title="Carlson's RD(x, y, z) = RJ(x, y, z, z)",
         args="x:double y:double z:double", result="long double", expr="mpmath.elliprd(x, y, z)",
         reference=lambda x, y, z: mpmath.elliprd(x, y, z))
def rd_points(rng):
    for _ in range(500):
        yield "general", (spread(rng), spread(rng), spread(rng))
    for _ in range(350):
        x = spread(rng)
        yield "near_equal", (x, near(rng, x), near(rng, x))
    for _ in range(250):
        u, v = spread(rng), spread(rng)
        yield "one_zero", rng.choice(((0.0, u, v), (u, 0.0, v)))
    for _ in range(300):
        # RD(x, y, y) and RD(x, x, z): closed forms apart, duplication within 1.3
        u = spread(rng)
        w = near(rng, u, 1e-16, 0.6) if rng.integer(0, 1) else spread(rng)
        yield "two_equal", rng.choice(((w, u, u), (u, u, w), (u, w, u), (0.0, u, u)))


@dataset("ellint_rj", function="velth::math::detail::ellint_rj_imp<long double>",
         title="Carlson's RJ(x, y, z, p), principal value for p < 0",
         args="x:double y:double z:double p:double", result="long double",
         expr="mpmath.elliprj(x, y, z, p) for p > 0; for p < 0 the principal value "
              "through a positive parameter (see notes)",
         reference=rj_reference,
         notes=("p < 0: (z - p) RJ(x, y, z, p) = (q - z) RJ(x, y, z, q) - 3 RF(x, y, z) + "
                "3 sqrt(xyz / (xy - pq)) RC(xy - pq, -pq), x <= y <= z, q = (z (x + y - p) - xy) / (z - p), "
                "each term from mpmath",))
def rj_points(rng):
    for _ in range(450):
        yield "general", (spread(rng), spread(rng), spread(rng), spread(rng))
    for _ in range(300):
        x = spread(rng)
        yield "near_equal", (x, near(rng, x), near(rng, x), near(rng, x))
    for _ in range(150):
        yield "zero_x", (0.0, spread(rng), spread(rng), spread(rng))
    for _ in range(300):
        # x = y, y = z, x = y = z or p = z: closed forms apart, duplication within 1.2
        u = spread(rng)
        w = spread(rng)
        p = near(rng, u, 1e-16, 0.5) if rng.integer(0, 1) else spread(rng)
        yield "patterns", rng.choice(((u, u, w, p), (w, u, u, p), (u, u, u, p), (w, p, u, u), (u, w, p, p)))
    for _ in range(250):
        # moderate magnitudes: the transformation through q amplifies nothing
        # here, the spread is in the other regions
        yield "principal_value", (spread(rng, 1e-30, 1e30), spread(rng, 1e-30, 1e30), spread(rng, 1e-30, 1e30),
                                  -spread(rng, 1e-30, 1e30))


@dataset("ellint_rg", function="velth::math::detail::ellint_rg_imp<long double>",
         title="Carlson's RG(x, y, z), the symmetric integral of the second kind",
         args="x:double y:double z:double", result="long double", expr="mpmath.elliprg(x, y, z)",
         reference=lambda x, y, z: mpmath.elliprg(x, y, z))
def rg_points(rng):
    for _ in range(500):
        yield "general", (spread(rng), spread(rng), spread(rng))
    for _ in range(300):
        x = spread(rng)
        yield "near_equal", (x, near(rng, x), near(rng, x))
    for _ in range(250):
        u, v = spread(rng), spread(rng)
        yield "zeros", rng.choice(((0.0, u, v), (u, 0.0, v), (u, v, 0.0), (0.0, 0.0, u), (u, 0.0, u)))
    for _ in range(200):
        u, w = spread(rng), spread(rng)
        yield "two_equal", rng.choice(((u, u, w), (u, w, u), (w, u, u)))


# ---------------------------------------------------------------------------
# Legendre forms

@dataset("comp_ellint_1", function="velth_comp_ellint_1", title="K(k), modulus k",
         args="k:double", result="double", expr="mpmath.ellipk(k**2)",
         reference=lambda k: mpmath.ellipk(k * k))
def comp_ellint_1_points(rng):
    for _ in range(700):
        yield "moderate", (rng.uniform(-0.99, 0.99),)
    for _ in range(150):
        yield "small", (rng.signed_log_uniform(1e-300, 1e-2),)
    for _ in range(400):
        yield "k_near_one", (modulus_near_one(rng, 1e-12, 1e-2),)
    for _ in range(250):
        yield "k_within_1e-12", (modulus_near_one(rng, 2.0**-53, 1e-12),)


@dataset("comp_ellint_2", function="velth_comp_ellint_2", title="E(k), modulus k",
         args="k:double", result="double", expr="mpmath.ellipe(k**2)",
         reference=lambda k: mpmath.ellipe(k * k))
def comp_ellint_2_points(rng):
    yield from comp_ellint_1_points(rng)


def characteristic_below_one(rng):
    r = rng.integer(0, 3)
    if r == 0:
        return -rng.log_uniform(1e-10, 1e10)
    if r == 1:
        return rng.uniform(-3.0, 0.0)
    if r == 2:
        return rng.uniform(0.0, 1.0)
    return 1 - rng.log_uniform(1e-15, 1e-2)


def nu_region(nu):
    if nu < 0:
        return "nu_negative"
    return "nu_unit"


@dataset("comp_ellint_3", function="velth_comp_ellint_3", title="Pi(nu, k), modulus k, characteristic nu < 1",
         args="k:double nu:double", result="double", expr="mpmath.ellippi(nu, k**2)",
         reference=lambda k, nu: mpmath.ellippi(nu, k * k))
def comp_ellint_3_points(rng):
    for _ in range(900):
        nu = characteristic_below_one(rng)
        yield nu_region(nu), (rng.uniform(-0.99, 0.99), nu)
    for _ in range(500):
        k = modulus_near_one(rng, 1e-12, 1e-2) if rng.integer(0, 1) else modulus_near_one(rng, 2.0**-53, 1e-12)
        yield "k_near_one", (k, characteristic_below_one(rng))
    for _ in range(100):
        yield "small_k", (rng.signed_log_uniform(1e-300, 1e-2), characteristic_below_one(rng))
    for _ in range(150):
        # 1 - nu down to the last ulp below 1
        k = modulus_near_one(rng, 2.0**-53, 1e-6) if rng.integer(0, 2) == 0 else rng.uniform(-0.99, 0.99)
        yield "nu_near_one", (k, 1 - rng.log_uniform(2.0**-53, 1e-12))


def amplitude(rng):
    return rng.uniform(-PI20, PI20)


def half_pi_multiple(m):
    """The double nearest m pi/2."""
    with mp.workprec(256):
        return to_double(m * mpmath.pi / 2)


def closest_to_half_pi_multiples():
    """Per binade [2^e, 2^(e+1)), 0 <= e <= 62, the double closest to a multiple
    of pi/2: with x = M 2^(e-52), |x - q pi/2| = 2^(e-52) |M - q C|,
    C = (pi/2) 2^(52-e), smallest where M/q is a convergent or semiconvergent of
    C with M in [2^52, 2^53)."""
    out = []
    with mp.workprec(512):
        half_pi = mpmath.pi / 2
        for e in range(0, 63):
            c = half_pi * mpmath.mpf(2) ** (52 - e)
            x = c
            p0, q0 = 1, 0
            a = int(mpmath.floor(x))
            p1, q1 = a, 1
            cands = [(p1, q1), (p1 + 1, q1)]
            x = 1 / (x - a)
            while p1 < 2**53:
                a = int(mpmath.floor(x))
                for j in range(1, a + 1):
                    cands.append((p0 + j * p1, q0 + j * q1))
                p0, q0, p1, q1 = p1, q1, a * p1 + p0, a * q1 + q0
                x = 1 / (x - a)
            best = None
            for m, q in cands:
                if 2**52 <= m < 2**53:
                    dist = abs(m - q * c)
                    if best is None or dist < best[0]:
                        best = (dist, m)
            out.append(math.ldexp(best[1], e - 52))
    return out


def odd_half_pi_amplitude(rng):
    """Next to an odd multiple m pi/2, |m| from 1 to 2^40: a few ulps from the
    double nearest it, or a relative 1e-16..1e-6 (a larger distance than an ulp
    where the double grid allows it)."""
    m = int(rng.log_uniform(1.0, 2.0**40)) | 1
    phi = half_pi_multiple(m)
    if rng.integer(0, 1):
        phi = phi + rng.integer(-64, 64) * math.ulp(phi)
    else:
        phi = phi * (1 + rng.signed_log_uniform(1e-16, 1e-6))
    return rng.sign() * phi


def first_second_kind_points(rng, modulus_one):
    for _ in range(800):
        yield "moderate", (rng.uniform(-0.99, 0.99), amplitude(rng))
    for _ in range(350):
        yield "k_near_one", (modulus_near_one(rng, 1e-12, 1e-2), amplitude(rng))
    for _ in range(350):
        yield "k_within_1e-12", (modulus_near_one(rng, 2.0**-53, 1e-12), amplitude(rng))
    for _ in range(200):
        # next to multiples of pi/2, where the reduced amplitude is near 0 or pi/2
        m = rng.integer(-40, 40)
        phi = m * (math.pi / 2) * (1 + rng.signed_log_uniform(1e-15, 1e-3)) if m else rng.signed_log_uniform(1e-15, 1e-3)
        k = rng.uniform(-0.99, 0.99) if rng.integer(0, 1) else modulus_near_one(rng, 2.0**-53, 1e-6)
        yield "near_half_pi_multiples", (k, phi)
    for _ in range(150):
        yield "tiny_amplitude", (rng.uniform(-1.0, 1.0), rng.signed_log_uniform(1e-300, 1e-3))
    for _ in range(150):
        yield "huge_amplitude", (rng.uniform(-1.0, 1.0), rng.signed_log_uniform(TWO63, 1e300))
    if modulus_one:
        for _ in range(150):
            yield "k_one", (rng.choice((1.0, -1.0)), amplitude(rng))
    for _ in range(250):
        yield "odd_half_pi_k_near_one", (modulus_near_one(rng, 2.0**-53, 1e-6), odd_half_pi_amplitude(rng))
    for x in closest_to_half_pi_multiples():
        for phi in (x, math.nextafter(x, 0.0), math.nextafter(x, math.inf)):
            k = modulus_near_one(rng, 2.0**-53, 1e-6) if rng.integer(0, 1) else rng.uniform(-0.99, 0.99)
            yield "hard_reduction", (k, rng.sign() * phi)
    if not modulus_one:
        # |k| = 1 below pi/2 (beyond, F is infinite), next to pi/2 too
        for _ in range(150):
            phi = rng.uniform(0.0, math.pi / 2) if rng.integer(0, 1) else math.pi / 2 * (1 - rng.log_uniform(1e-16, 1e-3))
            yield "k_one", (rng.choice((1.0, -1.0)), rng.sign() * phi)


@dataset("ellint_1", function="velth_ellint_1", title="F(phi, k), modulus k, amplitude phi",
         args="k:double phi:double", result="double", expr="mpmath.ellipf(phi, k**2)",
         reference=lambda k, phi: mpmath.ellipf(phi, k * k))
def ellint_1_points(rng):
    yield from first_second_kind_points(rng, False)


@dataset("ellint_2", function="velth_ellint_2", title="E(phi, k), modulus k, amplitude phi",
         args="k:double phi:double", result="double", expr="mpmath.ellipe(phi, k**2)",
         reference=lambda k, phi: mpmath.ellipe(phi, k * k))
def ellint_2_points(rng):
    yield from first_second_kind_points(rng, True)


def first_pole(nu):
    """The amplitude of the first pole, asin(1/sqrt(nu)), as a double (nu > 1)."""
    with mp.workprec(128):
        return float(mpmath.asin(1 / mpmath.sqrt(mpmath.mpf(nu))))


def below_first_pole(nu):
    """The largest double below asin(1/sqrt(nu)) (nu > 1)."""
    with mp.workprec(256):
        p = mpmath.asin(1 / mpmath.sqrt(mpmath.mpf(nu)))
        d = to_double(p)
        return d if d < p else math.nextafter(d, 0.0)


def ulps_below(x, j):
    """A double j ulps below the positive double x (near it: x - j ulp(x))."""
    return x - j * math.ulp(x)


def pi_reference(k, nu, phi):
    return mpmath.ellippi(nu, phi, k * k)


@dataset("ellint_3", function="velth_ellint_3",
         title="Pi(nu, phi, k), modulus k, characteristic nu, amplitude phi (below the first pole for nu > 1)",
         args="k:double nu:double phi:double", result="double", expr="mpmath.ellippi(nu, phi, k**2)",
         reference=pi_reference,
         notes=("near_pole: nu > 1, phi = asin(1/sqrt(nu)) (1 - d), d log-uniform in [1e-15, 1e-3]",
                "pole_within_ulps, pole_nu_near_one, pole_nu_large: 0 to 10^6 ulps (or a relative 1e-15..1e-3) "
                "below the largest double below asin(1/sqrt(nu))",))
def ellint_3_points(rng):
    for _ in range(450):
        nu = -rng.log_uniform(1e-10, 1e10) if rng.integer(0, 1) else rng.uniform(-3.0, 0.0)
        yield "nu_negative", (rng.uniform(-0.99, 0.99), nu, amplitude(rng))
    for _ in range(450):
        nu = rng.uniform(0.0, 1.0) if rng.integer(0, 3) else 1 - rng.log_uniform(1e-15, 1e-2)
        yield "nu_unit", (rng.uniform(-0.99, 0.99), nu, amplitude(rng))
    for _ in range(400):
        nu = 1 + rng.log_uniform(1e-12, 1e6)
        yield "nu_above_one", (rng.uniform(-0.99, 0.99), nu, rng.sign() * first_pole(nu) * rng.uniform(0.0, 0.999))
    for _ in range(200):
        nu = 1 + rng.log_uniform(1e-6, 1e6)
        phi = first_pole(nu) * (1 - rng.log_uniform(1e-15, 1e-3))
        yield "near_pole", (rng.uniform(-0.99, 0.99), nu, rng.sign() * phi)
    for _ in range(400):
        k = modulus_near_one(rng, 1e-12, 1e-2) if rng.integer(0, 1) else modulus_near_one(rng, 2.0**-53, 1e-12)
        nu = characteristic_below_one(rng)
        yield "k_near_one", (k, nu, amplitude(rng))
    for _ in range(150):
        k = modulus_near_one(rng, 2.0**-53, 1e-6)
        yield "k_near_one", (k, characteristic_below_one(rng), rng.sign() * (math.pi / 2 - rng.log_uniform(1e-9, 1e-2)))
    for _ in range(150):
        yield "tiny_amplitude", (rng.uniform(-1.0, 1.0), rng.uniform(-3.0, 10.0), rng.signed_log_uniform(1e-300, 1e-3))
    for _ in range(150):
        yield "huge_amplitude", (rng.uniform(-0.99, 0.99), characteristic_below_one(rng),
                                 rng.signed_log_uniform(TWO63, 1e300))
    for _ in range(150):
        yield "odd_half_pi_k_near_one", (modulus_near_one(rng, 2.0**-53, 1e-6), characteristic_below_one(rng),
                                         odd_half_pi_amplitude(rng))
    for x in closest_to_half_pi_multiples():
        for phi in (x, math.nextafter(x, math.inf)):
            k = modulus_near_one(rng, 2.0**-53, 1e-6) if rng.integer(0, 1) else rng.uniform(-0.99, 0.99)
            yield "hard_reduction", (k, characteristic_below_one(rng), rng.sign() * phi)
    for _ in range(150):
        # 0 to 10^6 ulps below the pole
        nu = 1 + rng.log_uniform(1e-6, 1e6)
        phi = ulps_below(below_first_pole(nu), int(rng.log_uniform(1.0, 1e6)) - 1)
        yield "pole_within_ulps", (rng.uniform(-0.99, 0.99), nu, rng.sign() * phi)
    for _ in range(120):
        # nu just above 1: the pole next to pi/2
        nu = 1 + rng.log_uniform(2.0**-52, 1e-6)
        phi = below_first_pole(nu)
        phi = ulps_below(phi, int(rng.log_uniform(1.0, 1e4)) - 1) if rng.integer(0, 1) else \
            phi * (1 - rng.log_uniform(1e-15, 1e-3))
        k = modulus_near_one(rng, 2.0**-53, 1e-6) if rng.integer(0, 2) == 0 else rng.uniform(-0.99, 0.99)
        yield "pole_nu_near_one", (k, nu, rng.sign() * phi)
    for _ in range(80):
        # nu up to 1e300: the pole next to 0
        nu = rng.log_uniform(1e6, 1e300)
        phi = below_first_pole(nu)
        phi = ulps_below(phi, int(rng.log_uniform(1.0, 1e4)) - 1) if rng.integer(0, 1) else \
            phi * (1 - rng.log_uniform(1e-15, 1e-3))
        yield "pole_nu_large", (rng.uniform(-0.99, 0.99), nu, rng.sign() * phi)
    for _ in range(150):
        # nu = 1, or within a few ulps of 1 (1 - 2^-53 j below, 1 + 2^-52 j above)
        j = int(rng.log_uniform(1.0, 1e3))
        nu = rng.choice((1.0, 1 - j * 2.0**-53, 1 + j * 2.0**-52))
        k = modulus_near_one(rng, 2.0**-53, 1e-6) if rng.integer(0, 2) == 0 else rng.uniform(-0.99, 0.99)
        if nu < 1:
            phi = amplitude(rng)
        else:
            top = math.pi / 2 if nu == 1 else below_first_pole(nu)
            phi = rng.sign() * (rng.uniform(0.0, top) if rng.integer(0, 1) else top * (1 - rng.log_uniform(1e-15, 1e-3)))
        yield "nu_near_one", (k, nu, phi)
    for _ in range(60):
        # |k| = 1 below pi/2 (beyond, the integral is infinite)
        nu = rng.uniform(-3.0, 1.0) if rng.integer(0, 1) else 1 + rng.log_uniform(1e-6, 1e3)
        top = math.pi / 2 if nu <= 1 else below_first_pole(nu)
        yield "k_one", (rng.choice((1.0, -1.0)), nu, rng.sign() * rng.uniform(0.0, top) * 0.999)
