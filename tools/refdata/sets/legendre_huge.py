"""Legendre functions at large and huge degrees (200 up to 2^32 - 1), where no
recurrence of the generator can run to the end: the references come from
expansions that converge (or, at these degrees, are asymptotic far beyond the
working precision), each confirmed by an independent form.

P_l(x), degree l, x = cos t:
  reference   l <= 10^5: the degree recurrence at the working precision;
              l > 10^5: the Stieltjes series
                P_l(cos t) = (2/sqrt(pi)) Gamma(l+1)/Gamma(l+3/2)
                             sum_k h_k cos((l+k+1/2) t - (k+1/2) pi/2) / (2 sin t)^(k+1/2),
                h_k = (1/2)_k^2 / (k! (l+3/2)_k), summed until the terms fall
                below the working precision (taken where (l + 1/2) sin t >= 175,
                so that they do), and next to x = +-1 the hypergeometric
                series about x = 1,
                P_l(x) = sum_k (-l)_k (l+1)_k / k!^2 ((1-x)/2)^k,
                at a precision raised for its cancellation;
  confirmed   (the 'exact' column, at 400 bits) by the other family of
              expansions: the Stieltjes series where (l + 1/2) sin t >= 120,
              else the Bessel-type expansion
                P_l(cos t) = sqrt(t/sin t) (J0(v t) sum_s A_s(t) v^-2s
                                            - J1(v t) sum_s B_s(t) v^(-2s-1)),
              v = l + 1/2, with ten orders of coefficient functions (from
              their differential recursion, as Taylor series of 160 terms at
              700 bits) and mpmath's J0, J1 (for l > 10^5 always the
              Bessel-type expansion); for l |x| < 2^-10 the Taylor series
              about x = 0 from the exact P_l(0) and P_l'(0) = l P_(l-1)(0).
The two must agree to 2^-120 (bits=120: far beyond what a double result
needs).
"""
import math
from fractions import Fraction

import mpmath
from mpmath import mp

from core import dataset
from sampling import neighbours, to_double

RECURRENCE_MAX = 10 ** 5
HUGE_MAX = 2 ** 31 - 1
NEAR_ZERO = Fraction(1, 256)


# ---------------------------------------------------------------------------
# Expansions in mpmath (x >= 0; P_l(-x) = (-1)^l P_l(x)).

def _frac(v):
    sign, man, exp, _ = (+v)._mpf_
    f = Fraction(int(man)) * Fraction(2) ** exp
    return -f if sign else f


def legendre_recurrence(l, x):
    if l == 0:
        return mpmath.mpf(1)
    p0, p1 = mpmath.mpf(1), mpmath.mpf(x)
    for k in range(2, l + 1):
        p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
    return p1


def stieltjes(l, x, tol_bits):
    """P_l(x), 0 <= x < 1, or None if the terms stop shrinking above 2^-tol_bits."""
    t = mpmath.acos(x)
    s = mpmath.sin(t)
    nu = l + mpmath.mpf(1) / 2
    c = 2 / mpmath.sqrt(mpmath.pi) * mpmath.exp(mpmath.loggamma(l + 1) - mpmath.loggamma(l + mpmath.mpf(3) / 2))
    tol = mpmath.ldexp(1, -tol_bits)
    total, h, k, last = mpmath.mpf(0), mpmath.mpf(1), 0, None
    while True:
        term = h * mpmath.cos((nu + k) * t - (k + mpmath.mpf(1) / 2) * mpmath.pi / 2) / (2 * s) ** k
        total += term
        bound = h / (2 * s) ** k
        if bound < tol:
            break
        if last is not None and bound > last:
            return None
        last = bound
        k += 1
        h *= (k - mpmath.mpf(1) / 2) ** 2 / (k * (l + k + mpmath.mpf(1) / 2))
    return c * total / mpmath.sqrt(2 * s)


def hypergeometric_about_one(l, x):
    """P_l(x) for x > 0 next to 1 by its series in (1 - x)/2, at a precision
    raised by the size of its largest term."""
    tt = (1 - mpmath.mpf(x)) / 2
    z = 2 * (l + 0.5) * math.sqrt(float(tt))
    extra = int(z * 1.45) + 40
    with mp.workprec(mp.prec + extra):
        tt = (1 - mpmath.mpf(x)) / 2
        total, term, k = mpmath.mpf(1), mpmath.mpf(1), 0
        peak = mpmath.mpf(1)
        while k < l:
            term *= mpmath.mpf(k - l) * (k + l + 1) / ((k + 1) ** 2) * tt
            k += 1
            total += term
            peak = max(peak, abs(term))
            if k > z and abs(term) < abs(total) * mpmath.ldexp(1, -(mp.prec + 8)):
                break
        return +total


_SERIES = {}


def bessel_type_series(orders=10, n=160, prec=700):
    """The coefficient functions A_0..A_orders, B_0..B_(orders-1) as Taylor
    series in t (lists of coefficients of t^i)."""
    key = (orders, n, prec)
    if key in _SERIES:
        return _SERIES[key]
    with mp.workprec(prec):
        psi = [mpmath.mpf(0)] * n
        for k in range(1, n // 2 + 1):
            i = 2 * k - 2
            psi[i] = ((-1) ** (k + 1) * (2 * k - 1) * mpmath.mpf(2) ** (2 * k) * mpmath.bernoulli(2 * k)
                      / (4 * mpmath.factorial(2 * k)))

        def mul(a, b):
            r = [mpmath.mpf(0)] * n
            for i, u in enumerate(a):
                if u == 0:
                    continue
                for j in range(n - i):
                    if b[j] != 0:
                        r[i + j] += u * b[j]
            return r

        A = [[mpmath.mpf(1)] + [mpmath.mpf(0)] * (n - 1)]
        B = []
        for s in range(orders):
            a = A[s]
            # B_s' = (A_s'' + A_s'/t + psi A_s)/2; A_s even: t^i of A'' + A'/t is (i+2)^2 a_(i+2)
            pa = mul(psi, a)
            term = [((i + 2) ** 2 * a[i + 2] if i + 2 < n else 0) + pa[i] for i in range(n)]
            b = [mpmath.mpf(0)] + [term[i] / (2 * (i + 1)) for i in range(n - 1)]
            B.append(b)
            # A_(s+1)' = -(B_s'' - B_s'/t + B_s/t^2 + psi B_s)/2; t^i: (i+1)^2 b_(i+2) - ...
            pb = mul(psi, b)
            term = [(((i + 2) * (i + 1) - (i + 2) + 1) * b[i + 2] if i + 2 < n else 0) + pb[i] for i in range(n)]
            A.append([mpmath.mpf(0)] + [-term[i] / (2 * (i + 1)) for i in range(n - 1)])
    _SERIES[key] = (A, B)
    return A, B


def _series_value(c, t):
    r = mpmath.mpf(0)
    for v in reversed(c):
        r = r * t + v
    return r


def bessel_type(l, x, orders):
    """P_l(x), 0 < x < 1, by the Bessel-type expansion with `orders` orders."""
    A, B = bessel_type_series()
    t = mpmath.acos(x)
    v = l + mpmath.mpf(1) / 2
    a = sum(_series_value(A[s], t) / v ** (2 * s) for s in range(orders + 1))
    b = sum(_series_value(B[s], t) / v ** (2 * s + 1) for s in range(orders))
    return mpmath.sqrt(t / mpmath.sin(t)) * (a * mpmath.besselj(0, v * t) - b * mpmath.besselj(1, v * t))


def p_zero_or_centre(l):
    """P_l(0): 0 for odd l, (-1)^(l/2) Gamma((l+1)/2) / (sqrt(pi) Gamma(l/2 + 1))."""
    if l % 2:
        return mpmath.mpf(0)
    v = mpmath.exp(mpmath.loggamma(mpmath.mpf(l + 1) / 2) - mpmath.loggamma(mpmath.mpf(l) / 2 + 1)) / mpmath.sqrt(mpmath.pi)
    return -v if (l // 2) % 2 else v


def taylor_about_zero(l, x):
    """P_l(x) for l |x| < 2^-10 by its Taylor series about 0: c_0 = P_l(0),
    c_1 = l P_(l-1)(0), c_(k+2) = c_k (k (k+1) - l (l+1)) / ((k+1)(k+2))."""
    c = [p_zero_or_centre(l), l * p_zero_or_centre(l - 1)]
    total, k, previous = mpmath.mpf(0), 0, None
    xk = mpmath.mpf(1)
    while True:
        term = c[k % 2] * xk
        total += term
        small = abs(term) <= abs(total) * mpmath.ldexp(1, -(mp.prec + 8))
        if k > 2 and small and previous:
            return total
        previous = small
        c[k % 2] = c[k % 2] * (k * (k + 1) - l * (l + 1)) / ((k + 1) * (k + 2))
        xk *= x
        k += 1


def _symmetric(f, l, x):
    """f at |x| with the parity of P_l; for tiny |x| at a precision raised by
    log2(1/|x|): the phase (l + 1/2) acos x must resolve x itself, on which
    an odd P_l depends linearly."""
    extra = 0
    if x != 0 and abs(x) < mpmath.ldexp(1, -20):
        extra = int(-mpmath.log(abs(x), 2)) + 40
    with mp.workprec(mp.prec + extra):
        v = f(l, abs(x))
    if x < 0 and l % 2:
        v = -v
    return +v


def _reference_nonneg(l, x):
    if x == 1:
        return mpmath.mpf(1)
    if x == 0:
        return p_zero_or_centre(l)
    if l <= RECURRENCE_MAX:
        return legendre_recurrence(l, mpmath.mpf(x))
    s = mpmath.sqrt((1 - x) * (1 + x))
    if (l + 0.5) * s >= 175:
        v = stieltjes(l, x, mp.prec + 16)
        if v is None:
            raise ValueError("Stieltjes series did not converge at %r" % ((l, x),))
        return v
    return hypergeometric_about_one(l, x)


def legendre_reference(l, x):
    return _symmetric(_reference_nonneg, l, x)


def _check_nonneg(l, x):
    if x == 1:
        return mpmath.mpf(1)
    if 0 < x and l * x < mpmath.ldexp(1, -10):
        return taylor_about_zero(l, x)
    s = mpmath.sqrt((1 - x) * (1 + x))
    if l <= RECURRENCE_MAX and (l + 0.5) * s >= 120:
        return stieltjes(l, x, mp.prec + 20)
    if x == 0:
        return stieltjes(l, x, mp.prec + 20) if l % 2 == 0 else mpmath.mpf(0)
    return bessel_type(l, x, 10 if l <= RECURRENCE_MAX else 6)


def legendre_check(l, x):
    with mp.workprec(400):
        return _frac(_symmetric(_check_nonneg, l, mpmath.mpf(x)))


# ---------------------------------------------------------------------------
# Zeros and the near_zero region (as for the low degrees: |P| < 2^-8 E).

def _pair(l, x):
    return legendre_reference(l, x), legendre_reference(l - 1, x)


def legendre_near_zero_mp(l, x):
    if l == 0 or abs(x) == 1:
        return False
    with mp.workprec(160):
        X = mpmath.mpf(x)
        p, pm = _pair(l, X)
        one_m = (1 - X) * (1 + X)
        pdf = l * (pm - X * p)
        env2 = p * p + pdf * pdf / (l * (l + 1) * one_m)
        if p == 0:
            return X != 0
        near = mpmath.mpf(1) / 256
        return p * p < near * near * env2 and abs(X * pdf / one_m) > abs(p) / near


def zero_near(l, theta):
    """The double nearest the zero of P_l(cos t) closest to the angle theta
    (Newton's method in t from the asymptotic location (k - 1/4) pi / (l + 1/2))."""
    with mp.workprec(200):
        nu = l + mpmath.mpf(1) / 2
        k = max(1, int(round(float(nu * theta / mpmath.pi + 0.25))))
        t = (k - mpmath.mpf(1) / 4) * mpmath.pi / nu
        for _ in range(8):
            x = mpmath.cos(t)
            p, pm = _pair(l, x)
            s = mpmath.sin(t)
            dpdt = l * (x * p - pm) / s  # dP/dt = -sin t P'(x), (x^2 - 1) P' = l (x P - P_(l-1))
            t = t - p / dpdt
        return to_double(mpmath.cos(t))


# ---------------------------------------------------------------------------
# Points

def _relabel(region, args, value):
    return "huge_near_zero" if legendre_near_zero_mp(*args) else region


@dataset("legendre_huge", function="velth_legendre",
         title="Legendre polynomial P_l(x) at degrees 200 to 2^31 - 1",
         args="l:unsigned x:double", result="double", bits=120,
         expr="degree recurrence (l <= 1e5), Stieltjes / hypergeometric series (l > 1e5), in mpmath",
         reference=legendre_reference, exact=legendre_check, relabel=_relabel,
         notes=("confirmed ('exact' column): the Stieltjes series or the Bessel-type expansion at 400 bits, "
                "independent of the reference's method; see tools/refdata/sets/legendre_huge.py",
                "degrees above 2^31 - 1 are left to the unit tests of the internal routine: the exported "
                "function reads its degree as a signed int",
                "for l |x| < 2^-10 the confirmation is the Taylor series about 0 from the exact P_l(0), P_l'(0)",
                "huge_near_zero: |P| < 2^-8 E with the envelope of the low-degree sets"))
def legendre_huge_points(rng):
    for _ in range(120):
        yield "high_degree", (int(rng.log_uniform(200.0, 1e5)), rng.uniform(-1.0, 1.0))
    for _ in range(40):
        yield "high_degree_near_one", (int(rng.log_uniform(200.0, 1e5)), rng.sign() * (1.0 - rng.log_uniform(2.0 ** -53, 0.1)))
    for _ in range(150):
        yield "huge_oscillatory", (int(rng.log_uniform(1e5, HUGE_MAX)), rng.uniform(-1.0, 1.0))
    for _ in range(80):
        yield "huge_near_one", (int(rng.log_uniform(1e5, HUGE_MAX)), rng.sign() * (1.0 - rng.log_uniform(2.0 ** -53, 0.1)))
    for _ in range(30):
        yield "huge_small_x", (int(rng.log_uniform(1e5, HUGE_MAX)), rng.signed_log_uniform(1e-300, 1e-3))
    for l in (HUGE_MAX, HUGE_MAX - 1, 2 ** 30, 10 ** 9 + 7, 123456789):
        for x in (0.0, 0.5, -0.5, 1 - 2.0 ** -53, -1 + 2.0 ** -53, 0.999999, 1e-300, 0.7071067811865476):
            yield "huge_named", (l, x)
    for l, theta in ((HUGE_MAX, 3e-6), (HUGE_MAX, 1e-6), (HUGE_MAX, 1.0), (HUGE_MAX - 1, 1.5), (10 ** 9, 1e-4),
                     (10 ** 6 + 1, 0.3), (54321, 2.0), (5000, 0.01), (777, 1.2)):
        z = zero_near(l, theta)
        for x in neighbours(z, (0, 1, -1, 3, -3)):
            if -1 <= x <= 1:
                yield "huge_oscillatory", (l, x)


# ---------------------------------------------------------------------------
# The associated function and the spherical function at large degrees.
#
# Y_l^m(t) = sqrt((2l + 1)/(4 pi) (l - m)!/(l + m)!) P_l^m(cos t) (no
# Condon-Shortley phase, (sin t)^m), P_l^m = sqrt(4 pi/(2l + 1) (l+m)!/(l-m)!) Y.
#   reference  l - m <= 10^5, and l - m <= 4 10^5 for orders above 5000: the
#                degree recurrence (sph_degree_pair) from Y_m^m;
#              l - m > 10^5 (orders to a few hundred): the recurrence in the
#                order upward from P_l^0 = P_l and P_l^1 = l (P_(l-1) - x P_l)/sqrt(1 - x^2)
#                (P_l, P_(l-1) as the reference of legendre_huge),
#                P_l^(k+1) = 2k x/sqrt(1 - x^2) P_l^k - (l + k)(l - k + 1) P_l^(k-1),
#                at the working precision (raised by the generator until two
#                precisions agree, which also covers the recurrence's loss past
#                a turning point);
#   confirmed  where the degree recurrence serves: the recurrence in the order
#                run downward from Y_l^l (closed form) to m (sph_order_down),
#                stable in that direction both beyond the turning point
#                (m > (l + 1/2) sin t, where Y decays with the order) and
#                before it;
#              beyond: Hobson's series for P_l^m at 400 bits plus the bits of
#                its largest term where (l + 1/2) sin t >= 100, else the
#                hypergeometric series about x = 1,
#                P_l^m(x) = (1 - x^2)^(m/2) (l + m)!/((l - m)! 2^m m!)
#                           sum_j (m - l)_j (l + m + 1)_j / ((m + 1)_j j!) ((1 - x)/2)^j.

DEGREE_STEPS_MAX = 10 ** 5
# Orders beyond ORDER_STEPS_MAX (which the recurrence in the order would take
# too many steps to reach) take the degree recurrence up to this many steps.
DEGREE_STEPS_LARGE_ORDER = 4 * 10 ** 5


def _loggamma_ratio(l, m):
    """ln((l + m)!/(l - m)!)."""
    return mpmath.loggamma(l + m + 1) - mpmath.loggamma(l - m + 1)


def _sph_norm_log(l, m):
    """ln of sqrt((2l + 1)/(4 pi)) (2m - 1)!! / sqrt((l - m)! (l + m)!), with
    (2m - 1)!! = 2^m Gamma(m + 1/2)/sqrt(pi)."""
    return (mpmath.log((2 * l + 1) / (4 * mpmath.pi)) / 2 + m * mpmath.log(2)
            + mpmath.loggamma(m + mpmath.mpf(1) / 2) - mpmath.log(mpmath.pi) / 2
            - (mpmath.loggamma(l - m + 1) + mpmath.loggamma(l + m + 1)) / 2)


def sph_degree_pair(l, m, t):
    """(Y_l^m(t), Y_(l-1)^m(t)) by the degree recurrence scaled by (k - m)!,
    U_m = 1, U_(m+1) = (2m + 1) x, U_(k+1) = (2k + 1) x U_k - (k + m)(k - m) U_(k-1),
    Y_k = sqrt((2k + 1)/(4 pi)) (2m - 1)!! s^m U_k / sqrt((k - m)! (k + m)!)
    (integer coefficients, no square root per step; the exponent of mpf is
    unbounded, so the growing terms need no rescaling)."""
    x, s = mpmath.cos(t), mpmath.sin(t)
    u0, u1 = mpmath.mpf(0), mpmath.mpf(1)
    for k in range(m, l):
        u0, u1 = u1, (2 * k + 1) * x * u1 - (k + m) * (k - m) * u0
    sm = s ** m
    y = mpmath.exp(_sph_norm_log(l, m)) * sm * u1
    y_prev = mpmath.exp(_sph_norm_log(l - 1, m)) * sm * u0 if l > m else mpmath.mpf(0)
    return y, y_prev


def sph_order_down(l, m, t):
    """Y_l^m(t) by the recurrence in the order run downward from P_l^l, unscaled:
    P^(k-1) = (2k cot t P^k - P^(k+1)) / ((l + k)(l - k + 1)), P^l = (2l - 1)!! s^l,
    Y = sqrt((2l + 1)/(4 pi) (l - m)!/(l + m)!) P^m (one division per step)."""
    x, s = mpmath.cos(t), mpmath.sin(t)
    cot = x / s
    p1, p0 = mpmath.mpf(0), mpmath.mpf(1)
    for k in range(l, m, -1):
        p0, p1 = (2 * k * cot * p0 - p1) / ((l + k) * (l - k + 1)), p0
    log_start = (l * mpmath.log(2) + mpmath.loggamma(l + mpmath.mpf(1) / 2) - mpmath.log(mpmath.pi) / 2
                 + (mpmath.log((2 * l + 1) / (4 * mpmath.pi)) + _loggamma_ratio(l, -m)) / 2)
    return mpmath.exp(log_start) * s ** l * p0


ORDER_STEPS_MAX = 5000


def assoc_order_upward(l, m, x):
    """P_l^m(x), no phase, 0 < |x| < 1 or x = 0, by the recurrence in the order."""
    if m > ORDER_STEPS_MAX:
        raise ValueError("no reference method for l - m > %d with m > %d" % (DEGREE_STEPS_MAX, ORDER_STEPS_MAX))
    p, pm = legendre_reference(l, x), legendre_reference(l - 1, x)
    if m == 0:
        return p
    s = mpmath.sqrt((1 - x) * (1 + x))
    p0, p1 = p, l * (pm - x * p) / s
    for k in range(1, m):
        p0, p1 = p1, 2 * k * x / s * p1 - mpmath.mpf(l + k) * (l - k + 1) * p0
    return p1


def hobson_assoc(l, m, x):
    """P_l^m(x), 0 <= x < 1, by Hobson's series (None if its terms do not
    fall below the working precision)."""
    t = mpmath.acos(x)
    s = mpmath.sin(t)
    nu = l + mpmath.mpf(1) / 2
    pref = 2 / mpmath.sqrt(mpmath.pi) * mpmath.exp(mpmath.loggamma(l + m + 1) - mpmath.loggamma(l + mpmath.mpf(3) / 2))
    tol = mpmath.ldexp(1, -(mp.prec + 16))
    total, h, k, peak = mpmath.mpf(0), mpmath.mpf(1), 0, mpmath.mpf(1)
    decreasing = 0
    while k < 100000:
        bound = abs(h) / (2 * s) ** k
        total += h * mpmath.cos((nu + k) * t - (k + mpmath.mpf(1) / 2) * mpmath.pi / 2 - m * mpmath.pi / 2) / (2 * s) ** k
        peak = max(peak, bound)
        if bound < tol * peak and k > m:
            return pref * total / mpmath.sqrt(2 * s)
        k += 1
        h *= (m + k - mpmath.mpf(1) / 2) * (k - mpmath.mpf(1) / 2 - m) / (k * (l + k + mpmath.mpf(1) / 2))
        nb = abs(h) / (2 * s) ** k
        if k > m + 10 and nb > bound:
            decreasing += 1
            if decreasing > 3:
                return None
    return None


def hypergeometric_assoc(l, m, x):
    """P_l^m(x), x > 0 next to 1, by the series about x = 1, at a precision
    raised for its cancellation."""
    tt = (1 - mpmath.mpf(x)) / 2
    z = 2 * (l + 0.5) * math.sqrt(float(tt))
    with mp.workprec(mp.prec + int(z * 1.45) + 40):
        X = mpmath.mpf(x)
        tt = (1 - X) / 2
        total, term, j = mpmath.mpf(1), mpmath.mpf(1), 0
        while j < l - m:
            term *= mpmath.mpf(m - l + j) * (l + m + 1 + j) / ((m + 1 + j) * (j + 1)) * tt
            j += 1
            total += term
            if j > z and abs(term) < abs(total) * mpmath.ldexp(1, -(mp.prec + 8)):
                break
        pref = mpmath.exp(_loggamma_ratio(l, m) - m * mpmath.log(2) - mpmath.loggamma(m + 1))
        return +(pref * ((1 - X) * (1 + X)) ** (mpmath.mpf(m) / 2) * total)


def _by_degree(l, m):
    """Whether the degree recurrence (and, as its confirmation, the recurrence
    in the order downward from Y_l^l) serves (l, m)."""
    return l - m <= DEGREE_STEPS_MAX or (m > ORDER_STEPS_MAX and l - m <= DEGREE_STEPS_LARGE_ORDER)


def _assoc_reference_nonneg(l, m, x):
    if _by_degree(l, m):
        t = mpmath.acos(x)
        return sph_degree_pair(l, m, t)[0] * mpmath.exp(_loggamma_ratio(l, m) / 2) * \
            mpmath.sqrt(4 * mpmath.pi / (2 * l + 1))
    return assoc_order_upward(l, m, x)


def _assoc_check_nonneg(l, m, x):
    if _by_degree(l, m):
        t = mpmath.acos(x)
        return sph_order_down(l, m, t) * mpmath.exp(_loggamma_ratio(l, m) / 2) * \
            mpmath.sqrt(4 * mpmath.pi / (2 * l + 1))
    s = mpmath.sqrt((1 - x) * (1 + x))
    if (l + 0.5) * s >= 100:
        v = hobson_assoc(l, m, x)
        if v is not None:
            return v
    return hypergeometric_assoc(l, m, x)


def _assoc_symmetric(f, l, m, x):
    if x == 1 or x == -1:
        return mpmath.mpf(0)
    extra = 0
    if x != 0 and abs(x) < mpmath.ldexp(1, -20):
        extra = int(-mpmath.log(abs(x), 2)) + 40
    with mp.workprec(mp.prec + extra):
        v = f(l, m, abs(mpmath.mpf(x)))
    if x < 0 and (l - m) % 2:
        v = -v
    return +v


def assoc_huge_reference(l, m, x):
    return _assoc_symmetric(_assoc_reference_nonneg, l, m, x)


def assoc_huge_check(l, m, x):
    with mp.workprec(400):
        return _frac(_assoc_symmetric(_assoc_check_nonneg, l, m, x))


def _sph_from_assoc(f, l, m, theta):
    """Y from an evaluation of P at x = cos theta (theta reduced into [0, pi],
    the sign of (sin theta)^m restored)."""
    th = mpmath.mpf(theta)
    x = mpmath.cos(th)
    s = mpmath.sin(th)
    if _by_degree(l, m):
        t = mpmath.acos(abs(x))
        v = sph_degree_pair(l, m, t)[0] if f is _assoc_reference_nonneg else sph_order_down(l, m, t)
        if x < 0 and (l - m) % 2:
            v = -v
    else:
        v = f(l, m, abs(x)) * mpmath.exp(-_loggamma_ratio(l, m) / 2) * mpmath.sqrt((2 * l + 1) / (4 * mpmath.pi))
        if x < 0 and (l - m) % 2:
            v = -v
    if m % 2 and s < 0:
        v = -v
    return +v


def sph_huge_reference(l, m, theta):
    if m > l:
        return mpmath.mpf(0)
    return _sph_from_assoc(_assoc_reference_nonneg, l, m, theta)


def sph_huge_check(l, m, theta):
    if m > l:
        return Fraction(0)
    with mp.workprec(400):
        return _frac(_sph_from_assoc(_assoc_check_nonneg, l, m, theta))


# ---------------------------------------------------------------------------
# Zeros of the associated and spherical functions (as for the low degrees:
# |f| < 2^-8 E and |x f'| > 2^8 |f|, with the envelope
# E^2 = f^2 + ((1 - x^2) f')^2 / (l (l + 1)(1 - x^2) - m^2) where that
# denominator is positive). (1 - x^2) f' = c f_(l-1) - l x f with c = l + m for
# P_l^m and c = sqrt((2l + 1)(l - m)(l + m)/(2l - 1)) for the normalised Y; f
# and f_(l-1) from the dataset's reference at 320 bits.

NEAR_ZERO_BITS = 320


def _near_zero(l, m, x, f, f_prev, c):
    one_m = (1 - x) * (1 + x)
    if l == 0 or one_m == 0:
        return False
    pdf = c * f_prev - l * x * f
    den = l * (l + 1) * one_m - m * m
    env2 = f * f + (pdf * pdf / den if den > 0 else 0)
    if f == 0:
        return x != 0
    near = mpmath.mpf(1) / 256
    return f * f < near * near * env2 and abs(x * pdf / one_m) > abs(f) / near


def assoc_huge_near_zero(l, m, x):
    if m > l or abs(x) == 1:
        return False
    with mp.workprec(NEAR_ZERO_BITS):
        X = mpmath.mpf(x)
        f = assoc_huge_reference(l, m, X)
        f_prev = assoc_huge_reference(l - 1, m, X) if l - 1 >= m else mpmath.mpf(0)
        return _near_zero(l, m, X, f, f_prev, mpmath.mpf(l + m))


def sph_huge_near_zero(l, m, theta):
    if m > l:
        return False
    with mp.workprec(NEAR_ZERO_BITS):
        th = mpmath.mpf(theta)
        f = sph_huge_reference(l, m, th)
        f_prev = sph_huge_reference(l - 1, m, th) if l - 1 >= m else mpmath.mpf(0)
        c = mpmath.sqrt(mpmath.mpf(2 * l + 1) * (l - m) * (l + m) / (2 * l - 1))
        return _near_zero(l, m, mpmath.cos(th), f, f_prev, c)


def _relabel_huge(near_zero):
    def relabel(region, args, value):
        return "huge_near_zero" if near_zero(*args) else region
    return relabel


def turning_angle_huge(l, m):
    """t0 in (0, pi/2) with sin t0 = m/(l + 1/2), as the arccosine of
    sqrt((nu - m)(nu + m))/nu (no loss next to pi/2)."""
    nu = l + 0.5
    return math.acos(math.sqrt((nu - m) * (nu + m)) / nu)


def airy_scale(l, m):
    """(2 nu^2 cot t0)^(1/3), cot t0 = sqrt(nu^2 - m^2)/m: the Airy variable at
    the turning point is X = airy_scale (t - t0) (X > 0 on the oscillating side)."""
    nu = l + 0.5
    return (2 * nu * nu * math.sqrt((nu - m) * (nu + m)) / m) ** (1.0 / 3)


def _turning_point_angle(rng, l, m):
    """An angle at the Airy distance X from the turning point of (l, m): X
    uniform in [-12, 12] for half the points, else in [-110, 220] (the value
    falls below the double range near X = -105), placed in one of the four
    quadrants (sin and cos of either sign)."""
    X = rng.uniform(-12.0, 12.0) if rng.integer(0, 1) else rng.uniform(-110.0, 220.0)
    t = turning_angle_huge(l, m) + X / airy_scale(l, m)
    k = rng.integer(0, 3)
    return (t, math.pi - t, t + math.pi, -t)[k]


def _far_below_range(l, m, s):
    """Whether Y_l^m, about (z/2)^m / m! sqrt(l) with z = (l + 1/2) sin t beyond
    the turning point m > z, is far below the double range (such points would be
    dropped, and their references need thousands of bits)."""
    z = (l + 0.5) * abs(s)
    return m > z and (m * math.log(max(z, 1e-300) * math.e / (2 * m)) + 0.5 * math.log(l)) < -700


def _huge_angle(rng):
    k = rng.integer(0, 3)
    if k == 0:
        return rng.uniform(0.0, math.pi)
    t = rng.log_uniform(1e-9, 0.3)
    return t if k == 1 else math.pi - t


@dataset("sph_legendre_huge", function="velth_sph_legendre",
         title="normalised spherical function at degrees 2 10^4 to 2^32 - 1",
         args="l:unsigned m:unsigned theta:double", result="double", bits=120,
         expr="degree recurrence (l - m <= 1e5) or the recurrence in the order from P_l, P_(l-1), in mpmath",
         reference=sph_huge_reference, exact=sph_huge_check, relabel=_relabel_huge(sph_huge_near_zero),
         notes=("confirmed ('exact' column, 400 bits): the recurrence in the order downward from Y_l^l "
                "(l - m <= 1e5, and l - m <= 4e5 for orders above 5000), else Hobson's series or the "
                "hypergeometric series about x = 1; see tools/refdata/sets/legendre_huge.py",
                "huge_turning_point: orders 4097 to 2^32 - 1e5, l - m 2000 to 1e5, angles within Airy "
                "distance X in [-110, 220] of the turning point sin t = m/(l + 1/2); "
                "huge_turning_point_far: the same with l - m from 1e5 to 4e5",
                "huge_near_zero: |Y| < 2^-8 E with the envelope of the low-degree sets",
                "orders from 300 to 5000 with l - m above 1e5 have no reference here"))
def sph_legendre_huge_points(rng):
    for _ in range(120):
        l = int(rng.log_uniform(2e4, 2 ** 32 - 1))
        yield "huge_small_order", (l, rng.integer(1, 40), _huge_angle(rng))
    n = 0
    while n < 60:
        l = int(rng.log_uniform(2e5, 2 ** 32 - 1))
        m, th = rng.integer(41, 300), _huge_angle(rng)
        if _far_below_range(l, m, math.sin(th)):
            continue
        n += 1
        yield "huge_order_hundreds", (l, m, th)
    # l - m up to 1e5 at orders up to 2^31 - 1: the band around theta = pi/2
    # where the value is in range.
    # (the export reads its order as a signed int: orders up to 2^31 - 1)
    for _ in range(80):
        m = int(rng.log_uniform(1e3, 2 ** 31 - 1))
        k = int(rng.log_uniform(1.0, 1e5))
        l = min(m + k, 2 ** 32 - 1)
        width = min(1.2, math.sqrt(2.0 * (k + 40.0) / m) * 1.5)
        yield "huge_near_diagonal", (l, m, math.pi / 2 + rng.uniform(-width, width))
    for l, m, th in ((2 ** 32 - 1, 1, 1.0), (2 ** 32 - 1, 7, 2.0), (2 ** 31, 2 ** 31 - 1, math.pi / 2),
                     (2 ** 31 - 1 + 99999, 2 ** 31 - 1, math.pi / 2), (2 ** 31 - 1, 2 ** 31 - 100, math.pi / 2 + 1e-5),
                     (3000000017, 123, 1e-7), (123456789, 2, 3.0)):
        yield "huge_named", (l, m, th)
    for region, count, k_lo, k_hi, m_lo in (("huge_turning_point", 150, 2e3, 1e5, 4097.0),
                                            ("huge_turning_point_far", 60, 1e5, 4e5, 5001.0)):
        n = 0
        while n < count:
            m = int(rng.log_uniform(m_lo, 4.2e9))
            l = m + int(rng.log_uniform(k_lo, k_hi))
            if l > 2 ** 32 - 1:
                continue
            n += 1
            yield region, (l, m, _turning_point_angle(rng, l, m))


@dataset("assoc_legendre_huge", function="velth_assoc_legendre",
         title="associated Legendre function P_l^m(x) at degrees 2 10^4 to 2^31 - 1 (values in the double range)",
         args="l:unsigned m:unsigned x:double", result="double", bits=120,
         expr="as sph_legendre_huge at x = cos theta, times sqrt(4 pi/(2l + 1) (l + m)!/(l - m)!)",
         reference=assoc_huge_reference, exact=assoc_huge_check, relabel=_relabel_huge(assoc_huge_near_zero),
         notes=("confirmed as sph_legendre_huge; points beyond the double range are dropped (their "
                "infinities and zeros are in the unit tests)",
                "huge_large_order: orders 1000 to 2e6 with l - m 2000 to 4e5, x next to +-1 where the value "
                "is in range (far below the turning point)",
                "huge_near_zero: |P| < 2^-8 E with the envelope of the low-degree sets"))
def assoc_legendre_huge_points(rng):
    for _ in range(150):
        l = int(rng.log_uniform(2e4, 2 ** 31 - 1))
        m = rng.integer(1, max(1, min(30, int(600 / math.log10(l)))))
        k = rng.integer(0, 2)
        x = rng.uniform(-1.0, 1.0) if k == 0 else rng.sign() * (1.0 - rng.log_uniform(2.0 ** -53, 0.1))
        yield "huge_small_order", (l, m, x)
    n = 0
    while n < 60:
        l = int(rng.log_uniform(2e5, 2 ** 31 - 1))
        m = rng.integer(31, 200)
        x = rng.sign() * (1.0 - rng.log_uniform(2.0 ** -53, 1e-10))
        if _far_below_range(l, m, math.sqrt((1 - abs(x)) * (1 + abs(x)))):
            continue
        n += 1
        yield "huge_order_near_one", (l, m, x)
    # Large orders where P_l^m is in range: x = 1 - d next to +-1 with
    # ln P ~ ln((l + m)!/((l - m)! 2^m m!)) + (m/2) ln(d (2 - d)) aimed at a
    # value uniform in [-650, 650].
    n = 0
    while n < 60:
        m = int(rng.log_uniform(1e3, 2e6))
        l = m + int(rng.log_uniform(2e3, 4e5))
        target = rng.uniform(-650.0, 650.0)
        c = math.lgamma(l + m + 1) - math.lgamma(l - m + 1) - m * math.log(2) - math.lgamma(m + 1)
        d = math.exp(2 * (target - c) / m) / 2
        if not 2.0 ** -53 <= d <= 0.25:
            continue
        n += 1
        yield "huge_large_order", (l, m, rng.sign() * (1.0 - d))
