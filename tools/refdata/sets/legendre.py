"""Legendre polynomials P_l(x), associated Legendre functions P_l^m(x) without
the Condon-Shortley phase, and the normalised spherical function
Y_l^m(theta) = sqrt((2l + 1)/(4 pi) (l - m)!/(l + m)!) P_l^m(cos theta), with
P_l^m(cos theta) carrying (sin theta)^m (so odd orders change sign where
sin theta < 0): degrees up to 200 with every order 0 <= m <= l (P_l next to
x = +-1 up to degree 1000), and the spherical function up to degree and order
10,000. Larger degrees: sets/legendre_huge.py.

mpmath's legenp is not used: it is off at large degree and order (about 1e-12
for P_1000^500(0.3) at any working precision) and near |x| = 1. Every
reference is the upward degree recurrence run in mpmath at the working
precision, which the generator sets to two values (from 320 and 480 bits) that
must agree to 2^-160:
  P_l:        P_k = ((2k - 1) x P_{k-1} - (k - 1) P_{k-2}) / k;
  P_l^m, Y:   P_m^m = (2m - 1)!! (1 - x^2)^(m/2) (or (sin theta)^m), then
              P_{k+1}^m = ((2k + 1) x P_k^m - (k + m) P_{k-1}^m) / (k - m + 1),
              and Y = P_l^m times the exact factorial ratio's square root.
1 - x^2 is formed as (1 - x)(1 + x) of the exact argument, exact at 320 bits.

Each value is confirmed a second, independent way:
  legendre, assoc_legendre: integer arithmetic at the exact double argument
    x = a / 2^k (scaled integer recurrences for k! 2^{kl} P_l and for the
    polynomial factor of P_l^m); for odd m the factor sqrt(1 - x^2) is an
    integer square root carried to 2^-640 relative, the rest is exact;
  sph_legendre, sph_legendre_high: the explicit finite sum
    P_l^m(x) = (1 - x^2)^(m/2) 2^-l sum_k (-1)^k C(l, k) C(2l - 2k, l)
               (l - 2k)!/(l - 2k - m)! x^(l - 2k - m)
    with exact integer coefficients, evaluated at cos theta in mpmath at a
    precision raised until the sum's cancellation leaves 320 good bits (no
    recurrence involved).

Regions:
  low_degree   l <= 4
  oscillatory  between the turning points, (1 - x^2) l(l + 1) > m^2
               (for the spherical function: sin theta > m / (l + 1/2))
  monotone     beyond them, where P_l^m has no zeros (m >= 1 only)
  near_one     1 - |x| log-uniform in [2^-53, 0.1]
  high_near_one (legendre) degrees 200 to 1000, 1 - |x| log-uniform in [1e-7, 1e-2]
  high_degree  (legendre) degrees 400 to 600, x uniform
  near_pole    (sph_legendre) degrees 140 to 200, theta or pi - theta
               log-uniform in [1e-8, 2e-4]
  small        |x| log-uniform down to 1e-300, and x = 0
  small_angle  theta or pi - theta log-uniform in [1e-300, 0.1]
  outside      theta outside [0, pi]: [-2 pi, 0), (pi, 4 pi], and |theta| up to 1e4
  near_zero    |f| < 2^-8 E and |x f'(x)| > 2^8 |f|, x = cos theta for Y
               (points placed next to exactly located zeros, plus any other
               point that falls there), with the envelope
                 E^2 = f^2 + ((1 - x^2) f')^2 / (l(l + 1)(1 - x^2) - m^2)
               where that denominator is positive (E = |f| elsewhere), and
               (1 - x^2) f' = (l + m) f_{l-1} - l x f_l. Near a zero the
               relative error of a recurrence grows like E/|f| while its error
               in units of E stays small; the accuracy tests bound both.
  high_*       (sph_legendre_high) degrees 200 to 10,000: oscillatory band,
               the decaying side next to the turning point, the change of
               method around m = 1605/1606 and where (l - m)!/(l + m)! leaves
               the long double range, and l = m.
"""
import math
from fractions import Fraction

import mpmath
from mpmath import mp

from core import dataset
from sampling import neighbours, step, to_double

NEAR_ZERO = Fraction(1, 256)
ZERO_OFFSETS = (0, 1, -1, 3, -3, 2**6, -(2**6), 2**12, -(2**12), 2**18, -(2**18), 2**24, -(2**24))
SQRT_BITS = 640


# ---------------------------------------------------------------------------
# mpmath recurrences (the references), at the current working precision.

def legendre_mp(l, x):
    if l == 0:
        return mpmath.mpf(1)
    p0, p1 = mpmath.mpf(1), mpmath.mpf(x)
    for k in range(2, l + 1):
        p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
    return p1


def double_factorial(n):
    r = 1
    while n > 1:
        r *= n
        n -= 2
    return r


def assoc_poly_mp(l, m, x):
    """(T_l, T_{l-1}): the polynomial factor of P_l^m and P_{l-1}^m (no phase),
    P_l^m = (1 - x^2)^(m/2) T_l^m(x); T_{m-1} = 0."""
    t0, t1 = mpmath.mpf(0), mpmath.mpf(double_factorial(2 * m - 1))
    for k in range(m, l):
        t0, t1 = t1, ((2 * k + 1) * x * t1 - (k + m) * t0) / (k - m + 1)
    return t1, t0


def assoc_legendre_mp(l, m, x):
    if m > l:
        return mpmath.mpf(0)
    if m == 0:
        return legendre_mp(l, x)
    s2 = (1 - x) * (1 + x)
    return assoc_poly_mp(l, m, x)[0] * mpmath.power(s2, mpmath.mpf(m) / 2)


def sph_norm_mp(l, m):
    return mpmath.sqrt(mpmath.mpf(2 * l + 1) / (4 * mpmath.pi)
                       * mpmath.mpf(math.factorial(l - m)) / math.factorial(l + m))


def sph_legendre_mp(l, m, theta):
    if m > l:
        return mpmath.mpf(0)
    c, s = mpmath.cos(theta), mpmath.sin(theta)
    return sph_norm_mp(l, m) * assoc_poly_mp(l, m, c)[0] * s**m


# ---------------------------------------------------------------------------
# Exact values at x = a / d, d a power of two.

def legendre_exact_pair(l, x):
    """(P_l(x), P_{l-1}(x)) exactly; Q_k = k! d^k P_k:
    Q_k = (2k - 1) a Q_{k-1} - (k - 1)^2 d^2 Q_{k-2}."""
    a, d = float(x).as_integer_ratio()
    if l == 0:
        return Fraction(1), Fraction(0)
    d2 = d * d
    q0, q1 = 1, a
    for k in range(2, l + 1):
        q0, q1 = q1, (2 * k - 1) * a * q1 - (k - 1) ** 2 * d2 * q0
    return Fraction(q1, math.factorial(l) * d**l), Fraction(q0, math.factorial(l - 1) * d ** (l - 1))


def legendre_exact(l, x):
    return legendre_exact_pair(l, x)[0]


def assoc_poly_exact(l, m, x):
    """(T_l^m(x), T_{l-1}^m(x)) exactly; R_k = (k - m)! d^(k - m) T_k:
    R_{k+1} = (2k + 1) a R_k - (k + m)(k - m) d^2 R_{k-1}."""
    a, d = float(x).as_integer_ratio()
    d2 = d * d
    r0, r1 = 0, double_factorial(2 * m - 1)
    for k in range(m, l):
        r0, r1 = r1, (2 * k + 1) * a * r1 - (k + m) * (k - m) * d2 * r0
    n = l - m
    t1 = Fraction(r1, math.factorial(n) * d**n)
    t0 = Fraction(r0, math.factorial(n - 1) * d ** (n - 1)) if n >= 1 else Fraction(0)
    return t1, t0


def sine_power_exact(m, x):
    """(1 - x^2)^(m/2); for odd m the square root to 2^-SQRT_BITS relative."""
    a, d = float(x).as_integer_ratio()
    num = d * d - a * a  # (1 - x^2) = num / d^2
    r = Fraction(num, d * d) ** (m // 2)
    if m % 2:
        shift = SQRT_BITS + num.bit_length()
        r *= Fraction(math.isqrt(num << (2 * shift)), d << shift)
    return r


def assoc_legendre_exact(l, m, x):
    if m > l:
        return Fraction(0)
    if m == 0:
        return legendre_exact(l, x)
    return assoc_poly_exact(l, m, x)[0] * sine_power_exact(m, x)


# ---------------------------------------------------------------------------
# The explicit sum (second confirmation of the spherical function).

def explicit_coefficients(l, m):
    """c_k, k = 0..(l - m)//2, of T_l^m(x) = 2^-l sum_k c_k x^(l - m - 2k)."""
    c = [math.comb(2 * l, l) * math.factorial(l) // math.factorial(l - m)]
    for k in range(1, (l - m) // 2 + 1):
        num = -(l - k + 1) * (l - 2 * k + 2 - m) * (l - 2 * k + 1 - m)
        den = k * (2 * l - 2 * k + 2) * (2 * l - 2 * k + 1)
        v, rem = divmod(c[-1] * num, den)
        assert rem == 0
        c.append(v)
    return c


def sph_legendre_explicit(l, m, theta):
    """Y_l^m(theta) by the explicit sum, as an exact Fraction of an mpf good
    to well below 2^-320 relative."""
    if m > l:
        return Fraction(0)
    coeffs = explicit_coefficients(l, m)
    r = (l - m) % 2
    # Rounding the coefficients costs 2^-prec of the sum of the terms'
    # magnitudes; the loop raises prec until the cancellation leaves 320 bits.
    prec = l + 512
    while True:
        with mp.workprec(prec):
            th = mpmath.mpf(theta)
            x, s = mpmath.cos(th), mpmath.sin(th)
            y = x * x
            acc, mag = mpmath.mpf(0), mpmath.mpf(0)
            for c in coeffs:
                acc = acc * y + c
                mag = mag * y + abs(c)
            lost = 0 if acc == 0 else int(mpmath.log(mag / abs(acc), 2)) + 1
            if acc != 0 and lost + 320 < prec - 64:
                v = sph_norm_mp(l, m) * acc * x**r * mpmath.ldexp(1, -l) * s**m
                sign, man, exp, _ = v._mpf_
                f = Fraction(int(man)) * Fraction(2) ** exp
                return -f if sign else f
            if acc == 0 and prec > 20 * (l + 64):
                return Fraction(0)
        prec = 2 * prec + max(lost, 0)


# ---------------------------------------------------------------------------
# Regions defined by the value: near a zero, and the turning points.

def _near_zero_test(l, m, x, t, t_prev):
    """|f| < 2^-8 E and |x f'| > 2^8 |f| for f = S t (S > 0 the power of the
    sine, which cancels), t = T_l^m(x), t_prev = T_{l-1}^m(x)."""
    if l == 0 or m > l:
        return False
    one_m = (1 - x) * (1 + x)
    if one_m == 0:
        return False
    pdf = (l + m) * t_prev - l * x * t  # (1 - x^2) f' / S
    den = l * (l + 1) * one_m - m * m
    env2 = t * t + (pdf * pdf / den if den > 0 else 0)
    if t == 0:
        return x != 0
    return t * t < NEAR_ZERO**2 * env2 and abs(x * pdf / one_m) > abs(t) / NEAR_ZERO


def legendre_near_zero(l, x):
    if l == 0:
        return False
    t, t_prev = legendre_exact_pair(l, x)
    return _near_zero_test(l, 0, Fraction(x), t, t_prev)


def assoc_legendre_near_zero(l, m, x):
    if m > l or abs(x) == 1:
        return False
    if m == 0:
        return legendre_near_zero(l, x)
    t, t_prev = assoc_poly_exact(l, m, x)
    return _near_zero_test(l, m, Fraction(x), t, t_prev)


def sph_near_zero(l, m, theta):
    if m > l:
        return False
    with mp.workprec(384):
        c = mpmath.cos(mpmath.mpf(theta))
        t, t_prev = assoc_poly_mp(l, m, c)
        return _near_zero_test(l, m, c, t, t_prev)


def oscillatory_x(l, m, x):
    return m == 0 or (1 - x * x) * l * (l + 1) > m * m


def oscillatory_theta(l, m, theta):
    return m == 0 or abs(math.sin(theta)) * (l + 0.5) > m


def _relabel(near_zero, base):
    def relabel(region, args, value):
        if near_zero(*args):
            return "near_zero"
        if region in ("near_zero", "oscillatory", "monotone"):
            return base(*args)
        return region
    return relabel


def _base_x(l, m, x):
    return "oscillatory" if oscillatory_x(l, m, x) else "monotone"


def _base_theta(l, m, theta):
    return "oscillatory" if oscillatory_theta(l, m, theta) else "monotone"


# ---------------------------------------------------------------------------
# Zeros: sign changes of an exact (or high-precision) function on a grid
# uniform in theta = acos x, then bisection down to adjacent doubles.

def _sign(v):
    return (v > 0) - (v < 0)


def bisect_zero(f, lo, hi):
    slo = _sign(f(lo))
    if slo == 0:
        return lo
    while step(lo, 1) < hi:
        mid = lo + (hi - lo) / 2
        if mid <= lo or mid >= hi:
            mid = step(lo, 1)
        sm = _sign(f(mid))
        if sm == 0:
            return mid
        if sm == slo:
            lo = mid
        else:
            hi = mid
    return lo if abs(f(lo)) <= abs(f(hi)) else hi


def zero_brackets(f, grid):
    xs = sorted(set(grid))
    out, s0 = [], _sign(f(xs[0]))
    for x0, x1 in zip(xs, xs[1:]):
        s1 = _sign(f(x1))
        if s1 == 0:
            out.append((x1, x1))
        elif s0 != 0 and s1 != s0:
            out.append((x0, x1))
        s0 = s1
    return out


def poly_zeros(l, m, rng, count):
    """count of the l - m zeros of T_l^m in (-1, 1) (always the first and the
    last), each the double nearest the zero."""
    f = (lambda x: legendre_exact(l, x)) if m == 0 else (lambda x: assoc_poly_exact(l, m, x)[0])
    grid = [math.cos(math.pi * i / (8 * l)) for i in range(1, 8 * l)]
    brackets = zero_brackets(f, grid)
    if len(brackets) != l - m:
        raise RuntimeError("P_%d^%d: %d sign changes, expected %d" % (l, m, len(brackets), l - m))
    picks = sorted(set([0, len(brackets) - 1] + [rng.integer(0, len(brackets) - 1) for _ in range(count - 2)]))
    return [lo if lo == hi else bisect_zero(f, lo, hi) for lo, hi in (brackets[i] for i in picks)]


def around(z):
    """z and its neighbours: 0, +-1, +-3 ulps, then +-2^6 ... +-2^24 ulps."""
    out = [v for v in neighbours(z, ZERO_OFFSETS[:5])]
    out += [z + k * math.ulp(z) for k in ZERO_OFFSETS[5:]]
    return [v for v in out if -1 <= v <= 1]


# ---------------------------------------------------------------------------
# Point generators

def one_minus(rng):
    """A double x in (0, 1) with 1 - x log-uniform in [2^-53, 0.1]."""
    return 1.0 - rng.log_uniform(2.0**-53, 0.1)


LEGENDRE_ZERO_DEGREES = (5, 8, 13, 20, 31, 47, 64, 80, 100, 150, 200)


@dataset("legendre", function="velth_legendre", title="Legendre polynomial P_l(x), -1 <= x <= 1",
         args="l:unsigned x:double", result="double",
         expr="degree recurrence in mpmath (not mpmath.legendre)",
         reference=legendre_mp, exact=legendre_exact,
         relabel=lambda region, args, value: "near_zero" if legendre_near_zero(*args) else
         ("oscillatory" if region == "near_zero" else region),
         notes=("exact: integer recurrence at the exact double argument",
                "near_zero: |P_l| < 2^-8 E, E^2 = P_l^2 + (l (P_{l-1} - x P_l))^2 / (l (l+1) (1 - x^2)), "
                "and |x P_l'| > 2^8 |P_l|"))
def legendre_points(rng):
    for _ in range(200):
        yield "low_degree", (rng.integer(0, 4), rng.uniform(-1.0, 1.0))
    for _ in range(1000):
        yield "oscillatory", (rng.integer(5, 200), rng.uniform(-1.0, 1.0))
    for _ in range(400):
        yield "near_one", (rng.integer(5, 200), rng.sign() * one_minus(rng))
    for _ in range(150):
        yield "small", (rng.integer(5, 200), rng.signed_log_uniform(1e-300, 1e-3))
    for l in (5, 6, 17, 50, 99, 100, 200):
        yield "small", (l, 0.0)
    for l in LEGENDRE_ZERO_DEGREES:
        for z in poly_zeros(l, 0, rng, 4):
            for x in around(z):
                yield "near_zero", (l, x)
    # Degrees 200 to 1000 next to x = +-1, where the degree recurrence lost
    # tens of ulps (l near 450, 1 - |x| near 1e-5), and around l = 490.
    for _ in range(150):
        yield "high_near_one", (rng.integer(200, 1000), rng.sign() * (1.0 - rng.log_uniform(1e-7, 1e-2)))
    for _ in range(100):
        yield "high_degree", (rng.integer(400, 600), rng.uniform(-1.0, 1.0))


ASSOC_ZERO_PAIRS = ((8, 1), (13, 4), (20, 7), (31, 2), (47, 20), (64, 1), (64, 40), (80, 33), (100, 10),
                    (150, 75), (200, 3), (200, 120))


def assoc_order(rng, l):
    """m: 0 in about one point in eight, else uniform in [1, l]."""
    if l == 0 or rng.integer(0, 7) == 0:
        return 0
    return rng.integer(1, l)


@dataset("assoc_legendre", function="velth_assoc_legendre",
         title="associated Legendre function P_l^m(x) without Condon-Shortley phase, -1 <= x <= 1",
         args="l:unsigned m:unsigned x:double", result="double",
         expr="degree recurrence in mpmath (not mpmath.legenp)",
         reference=assoc_legendre_mp, exact=assoc_legendre_exact,
         relabel=_relabel(assoc_legendre_near_zero, _base_x),
         notes=("exact: integer recurrences at the exact double argument; for odd m sqrt(1 - x^2) "
                "from an integer square root to 2^-%d" % SQRT_BITS,
                "oscillatory: (1 - x^2) l (l+1) > m^2; monotone: beyond that, m >= 1",
                "near_zero: |P| < 2^-8 E, E^2 = P^2 + ((l+m) P_{l-1}^m - l x P)^2 / (l (l+1) (1 - x^2) - m^2), "
                "and |x P'| > 2^8 |P|"))
def assoc_legendre_points(rng):
    for _ in range(200):
        l = rng.integer(0, 4)
        yield "low_degree", (l, rng.integer(0, l), rng.uniform(-1.0, 1.0))
    for _ in range(1500):
        l = rng.integer(5, 200)
        yield "oscillatory", (l, assoc_order(rng, l), rng.uniform(-1.0, 1.0))
    for _ in range(400):
        l = rng.integer(5, 200)
        yield "near_one", (l, assoc_order(rng, l), rng.sign() * one_minus(rng))
    for _ in range(150):
        l = rng.integer(5, 200)
        yield "small", (l, assoc_order(rng, l), rng.signed_log_uniform(1e-300, 1e-3))
    for l, m in ((5, 0), (6, 3), (17, 2), (50, 25), (99, 98), (200, 100)):
        yield "small", (l, m, 0.0)
    for l, m in ASSOC_ZERO_PAIRS:
        for z in poly_zeros(l, m, rng, 4):
            for x in around(z):
                yield "near_zero", (l, m, x)


# ---------------------------------------------------------------------------
# Spherical function

def sph_zero_angles(l, m, rng, count):
    """Angles next to zeros of Y_l^m: acos of exactly located zeros of
    T_l^m, rounded to double."""
    out = []
    for z in poly_zeros(l, m, rng, count):
        with mp.workprec(128):
            out.append(to_double(mpmath.acos(mpmath.mpf(z))))
    return out


SPH_ZERO_PAIRS = ((7, 0), (20, 3), (31, 0), (64, 1), (64, 30), (100, 7), (150, 100), (200, 0), (200, 41))


def sph_order(rng, l):
    return assoc_order(rng, l)


@dataset("sph_legendre", function="velth_sph_legendre",
         title="normalised spherical function sqrt((2l+1)/(4 pi) (l-m)!/(l+m)!) P_l^m(cos theta), "
               "no Condon-Shortley phase, (sin theta)^m for odd m",
         args="l:unsigned m:unsigned theta:double", result="double",
         expr="degree recurrence in mpmath at cos theta times the exact normalisation (not mpmath.spherharm)",
         reference=sph_legendre_mp, exact=sph_legendre_explicit,
         relabel=_relabel(sph_near_zero, _base_theta),
         notes=("second confirmation (the 'exact' column of the generator): the explicit finite sum of P_l^m "
                "with exact integer coefficients at cos theta, in mpmath at a precision that leaves 320 good "
                "bits after cancellation; not a rational value",
                "oscillatory: |sin theta| (l + 1/2) > m; monotone: below that, m >= 1",
                "near_zero: as for assoc_legendre at x = cos theta"))
def sph_legendre_points(rng):
    for _ in range(200):
        l = rng.integer(0, 4)
        yield "low_degree", (l, rng.integer(0, l), rng.uniform(0.0, math.pi))
    for _ in range(1400):
        l = rng.integer(5, 200)
        yield "oscillatory", (l, sph_order(rng, l), rng.uniform(0.0, math.pi))
    for _ in range(300):
        l = rng.integer(5, 200)
        t = rng.log_uniform(1e-300, 0.1)
        # orders that keep t^m above the double range's floor most of the time
        m = min(l, rng.integer(0, max(1, int(280 / max(1.0, -math.log10(t))))))
        yield "small_angle", (l, m, t if rng.next64() & 1 else math.pi - t)
    for _ in range(300):
        l = rng.integer(0, 200)
        m = sph_order(rng, l)
        k = rng.integer(0, 3)
        if k == 0:
            th = rng.uniform(-2 * math.pi, 0.0)
        elif k == 1:
            th = rng.uniform(math.pi, 4 * math.pi)
        else:
            th = rng.sign() * rng.log_uniform(4 * math.pi, 1e4)
        if 0.0 <= th <= math.pi:
            th = -th - 1.0
        yield "outside", (l, m, th)
    for l, m in SPH_ZERO_PAIRS:
        for z in sph_zero_angles(l, m, rng, 3):
            for th in neighbours(z, ZERO_OFFSETS[:5]) + [z + k * math.ulp(z) for k in ZERO_OFFSETS[5:]]:
                if 0.0 <= th <= math.pi:
                    yield "near_zero", (l, m, th)
    # theta within 2e-4 of 0 or pi at degrees 140 to 200, where cos theta
    # rounded to long double cost up to 2.7 ulps.
    for _ in range(150):
        l = rng.integer(140, 200)
        m = rng.integer(0, 4) if rng.integer(0, 3) else rng.integer(5, 40)
        t = rng.log_uniform(1e-8, 2e-4)
        yield "near_pole", (l, m, t if rng.next64() & 1 else math.pi - t)


def turning_angle(l, m):
    return math.asin(min(1.0, m / (l + 0.5)))


@dataset("sph_legendre_high", function="velth_sph_legendre",
         title="normalised spherical function at degrees and orders 200..10000",
         args="l:unsigned m:unsigned theta:double", result="double",
         expr="degree recurrence in mpmath at cos theta times the exact normalisation",
         reference=sph_legendre_mp, exact=sph_legendre_explicit, max_prec=16384,
         relabel=lambda region, args, value: "high_near_zero" if sph_near_zero(*args) else region,
         notes=("second confirmation: the explicit finite sum, as for sph_legendre",
                "high_near_zero: as near_zero of sph_legendre",
                "high_method: orders around 1605/1606, where (2m - 1)!! leaves the long double range, and "
                "(l, m) where (l - m)!/(l + m)! does"))
def sph_legendre_high_points(rng):
    for _ in range(260):
        l = int(rng.log_uniform(200.0, 10000.0))
        m = rng.integer(0, l)
        t = turning_angle(l, m)
        yield "high_oscillatory", (l, m, rng.uniform(t, math.pi - t))
    for _ in range(60):
        l = int(rng.log_uniform(200.0, 10000.0))
        m = rng.integer(l // 4, l)
        t = turning_angle(l, m)
        th = t - rng.uniform(0.0, 4.0 * l ** (-2.0 / 3.0)) * t
        yield "high_monotone", (l, m, th if rng.next64() & 1 else math.pi - th)
    for m in (1600, 1604, 1605, 1606, 1607, 1700):
        for l in (m, m + 1, m + 37, m + 900, m + 4000):
            t = turning_angle(l, m)
            yield "high_method", (l, m, rng.uniform(t, math.pi - t))
    # (l - m)!/(l + m)! crosses 2^-16382: for each m the l where it does,
    # found by bisection on lgamma, and points on both sides.
    for m in (700, 800, 1000, 1200):
        lo, hi = m, 10 * m
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if math.lgamma(mid - m + 1) - math.lgamma(mid + m + 1) > -16382 * math.log(2):
                hi = mid
            else:
                lo = mid
        for l in (lo - 3, lo, hi, hi + 3):
            if l >= m:
                t = turning_angle(l, m)
                yield "high_method", (l, m, rng.uniform(t, math.pi - t))
    for l, m, th in ((1000, 1000, math.pi / 2), (2000, 1700, 1.0), (10000, 10000, math.pi / 2),
                     (10000, 0, 1.0), (10000, 5000, math.pi / 3), (10000, 9999, 1.5), (5000, 1, 0.001)):
        yield "high_named", (l, m, th)
    for _ in range(40):
        m = rng.integer(200, 10000)
        t = turning_angle(m, m)
        yield "high_l_equals_m", (m, m, rng.uniform(t, math.pi - t))
