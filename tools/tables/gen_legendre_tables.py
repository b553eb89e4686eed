#!/usr/bin/env python3
"""Writes src/special/tables/legendre_tables.hpp: the constants of the
large-degree methods of the Legendre functions (src/special/legendre_asymptotic.hpp).

  legendre_sin64[j], legendre_cos64[j]   sin(j/64) and cos(j/64), j = 0..101,
                                         each as hi + lo (hi the nearest long
                                         double, lo the nearest to the rest):
                                         about 128 bits, for sine and cosine of
                                         double-long-double precision.
  legendre_half_pi_1, _2, _3             pi/2 split for the exact reduction of a
                                         phase: _1 and _2 with 31 significant bits
                                         (q * part exact for q < 2^33), _3 the
                                         nearest long double to the rest.
  legendre_half_pi_hi, _lo               pi/2 as hi + lo.
  legendre_sixth_hi, _lo, _inv24_hi, _lo 1/6 and 1/24 as hi + lo.
  legendre_gamma_ratio[j]                Gamma(n + 1)/Gamma(n + 3/2) =
                                         z^(-1/2) sum_j g_j z^(-2j), z = n + 3/4
                                         (exact rationals from the Bernoulli
                                         polynomials; only even powers occur).
  legendre_gauss_x[i], _w[i]             the 48-point Gauss-Legendre rule on
                                         [-1, 1]: its 24 positive nodes and their
                                         weights (Newton's method on P_48 at 400 bits).
  legendre_one_minus_cos64[j]            1 - cos(j/64) = 2 sin^2(j/128).
  legendre_ln2_24[4], legendre_ln2_rest  ln 2 in four parts of 24 significant
                                         bits (E part exact for |E| < 2^40) and
                                         the nearest long double to the rest:
                                         the exact reduction of a logarithm.
  legendre_ln2_hi, _lo                   ln 2 as hi + lo.
  legendre_inv_odd[j]                    1/(2j + 3), j = 0..6, as hi + lo: the
                                         first terms of the series of atanh.
  legendre_log_root_two_pi_hi, _lo       ln sqrt(2 pi) as hi + lo.
  legendre_log_root_pi_hi, _lo           ln sqrt(pi) as hi + lo.
  legendre_stirling[k]                   B_(2k+2) / ((2k + 2)(2k + 1)), k = 0..5:
                                         Stirling's series of ln Gamma.
  legendre_bessel_a<s>[j], _b<s>[j]      the coefficient functions of the
                                         Bessel-type expansion of P_n(cos t),
                                           sqrt(sin t / t) P_n(cos t) =
                                             J0(v t) sum_s A_s(t) v^(-2s)
                                             - J1(v t) sum_s B_s(t) v^(-2s-1),
                                         v = n + 1/2, A_0 = 1, as Taylor series
                                         A_s = sum_j a_sj t^(2j), B_s = t sum_j
                                         b_sj t^(2j) (exact rationals).

The coefficient functions solve, with psi = 1/(4 sin^2 t) - 1/(4 t^2),
  B_s' = (A_s'' + A_s'/t + psi A_s)/2,
  A_(s+1)' = -(B_s'' - B_s'/t + B_s/t^2 + psi B_s)/2,
A_s(0) = 0 for s >= 1 and B_s(0) = 0 (obtained by substituting
u = A F + B F', F = J0(v t), into the equation of u = sqrt(sin t / t) P_n(cos t),
u'' + u'/t + (v^2 + psi) u = 0). The series are computed in exact rational
arithmetic.

Run from the project root:  python3 tools/tables/gen_legendre_tables.py
"""
import os
import sys
from fractions import Fraction

from mpmath import mp
import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ldformat import nearest_long_double, nearest_long_double_literal  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "special", "tables",
                   "legendre_tables.hpp")

SINCOS_COUNT = 102      # j/64 up to 101/64 > pi/2
GAMMA_TERMS = 6         # g_0 .. g_5: below 4e-24 relative from n = 60 on
BESSEL_ORDERS = 4       # A_0..A_4, B_0..B_3
BESSEL_TAYLOR = 12      # Taylor terms per coefficient function (t^0 .. t^22)
GAUSS_NODES = 48        # Gauss-Legendre rule of the phase corrections


def ld_fraction(value):
    m, e = nearest_long_double(value)
    return Fraction(m) * Fraction(2) ** e


def to_fraction(v):
    return Fraction(mp.nstr(v, 80, strip_zeros=False))


def hi_lo(v):
    exact = to_fraction(v)
    hi = ld_fraction(exact)
    return nearest_long_double_literal(hi), nearest_long_double_literal(exact - hi)


def split_bits(exact, bits):
    """The value of `exact` rounded to `bits` significant bits (toward zero)."""
    e = 0
    q = exact
    while q >= 1:
        q /= 2
        e += 1
    while q < Fraction(1, 2):
        q *= 2
        e -= 1
    m = (q * 2 ** bits).numerator // (q * 2 ** bits).denominator
    return Fraction(m, 2 ** bits) * Fraction(2) ** e


# --- Bernoulli polynomials and the gamma ratio ------------------------------

def bernoulli_numbers(n):
    b = [Fraction(0)] * (n + 1)
    b[0] = Fraction(1)
    for m in range(1, n + 1):
        s = Fraction(0)
        c = 1
        for k in range(m):
            # binomial(m + 1, k)
            s += Fraction(comb(m + 1, k)) * b[k]
        b[m] = -s / (m + 1)
    return b


def comb(n, k):
    from math import comb as c
    return c(n, k)


def bernoulli_poly(n, x, b):
    return sum(Fraction(comb(n, k)) * b[k] * x ** (n - k) for k in range(n + 1))


def gamma_ratio_coefficients(count):
    """g_j with Gamma(n+1)/Gamma(n+3/2) = z^(-1/2) sum g_j z^(-2j), z = n + 3/4."""
    b = bernoulli_numbers(2 * count + 2)
    # E(w) = sum_k c_k w^k, w = z^-2: log of the ratio times z^(1/2)
    c = [Fraction(0)] * (count + 1)
    for k in range(2, 2 * count + 1, 2):
        d = bernoulli_poly(k + 1, Fraction(1, 4), b) - bernoulli_poly(k + 1, Fraction(3, 4), b)
        c[k // 2] = (-1) ** (k + 1) * d / (k * (k + 1))
    # exp of the series, truncated: g = exp(E), g' = E' g
    g = [Fraction(0)] * (count + 1)
    g[0] = Fraction(1)
    for n in range(1, count + 1):
        g[n] = sum(k * c[k] * g[n - k] for k in range(1, n + 1)) / n
    return g


# --- series in t with exact rational coefficients ----------------------------
# A series is a list s with s[i] the coefficient of t^i, truncated at N terms.

N = 2 * BESSEL_TAYLOR + 4


def s_mul(a, b):
    r = [Fraction(0)] * N
    for i, x in enumerate(a):
        if x == 0:
            continue
        for j, y in enumerate(b):
            if i + j >= N:
                break
            r[i + j] += x * y
    return r


def s_diff(a):
    return [a[i + 1] * (i + 1) for i in range(N - 1)] + [Fraction(0)]


def s_div_t(a):
    if a[0] != 0:
        raise ValueError("division by t of a series with a constant term")
    return a[1:] + [Fraction(0)]


def s_int(a):
    return [Fraction(0)] + [a[i] / (i + 1) for i in range(N - 1)]


def s_add(*xs):
    return [sum(c) for c in zip(*xs)]


def s_scale(a, f):
    return [x * f for x in a]


def psi_series():
    """1/(4 sin^2 t) - 1/(4 t^2) = sum over k >= 1 of
    (-1)^(k+1) (2k - 1) 2^(2k) B_2k / (4 (2k)!) t^(2k - 2)."""
    b = bernoulli_numbers(N + 2)
    from math import factorial
    r = [Fraction(0)] * N
    for k in range(1, N // 2 + 1):
        i = 2 * k - 2
        if i >= N:
            break
        r[i] = Fraction((-1) ** (k + 1) * (2 * k - 1) * 2 ** (2 * k), 4 * factorial(2 * k)) * b[2 * k]
    return r


def bessel_coefficients_exact(orders):
    """A_s (even series) and B_s (odd series) as coefficient lists in t."""
    psi = psi_series()
    A_list = [[Fraction(1)] + [Fraction(0)] * (N - 1)]
    B_list = []
    for s in range(orders):
        A = A_list[s]
        dA = s_diff(A)
        # A_s'/t: A_s is even, so A_s' is odd and A_s'/t is a series
        term = s_add(s_diff(dA), s_div_t(dA), s_mul(psi, A))
        B = s_int(s_scale(term, Fraction(1, 2)))
        B_list.append(B)
        dB = s_diff(B)
        # B_s/t^2 - B_s'/t = sum_i (c_i - i c_i) t^(i-2): odd B, so i - 2 >= -1
        # for i = 1 the coefficient is c_1 - c_1 = 0.
        comb_ = [Fraction(0)] * N
        for i in range(1, N):
            if i - 2 >= 0:
                comb_[i - 2] += B[i] * (1 - i)
            elif B[i] * (1 - i) != 0:
                raise ValueError("singular term")
        term2 = s_add(s_diff(dB), comb_, s_mul(psi, B))
        A_list.append(s_int(s_scale(term2, Fraction(-1, 2))))
    return A_list, B_list


def gauss_legendre(n):
    """The positive nodes of P_n and their weights 2 / ((1 - x^2) P_n'(x)^2)."""
    xs, ws = [], []
    for i in range(1, n // 2 + 1):
        x = mpmath.cos(mpmath.pi * (i - mpmath.mpf(1) / 4) / (n + mpmath.mpf(1) / 2))
        for _ in range(100):
            p0, p1 = mpmath.mpf(1), x
            for k in range(2, n + 1):
                p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
            dp = n * (x * p1 - p0) / (x * x - 1)
            dx = p1 / dp
            x -= dx
            if abs(dx) < mpmath.ldexp(1, -390):
                break
        p0, p1 = mpmath.mpf(1), x
        for k in range(2, n + 1):
            p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
        dp = n * (x * p1 - p0) / (x * x - 1)
        xs.append(x)
        ws.append(2 / ((1 - x * x) * dp * dp))
    return xs, ws


def main():
    mp.prec = 400
    lines = [
        "// Generated by tools/tables/gen_legendre_tables.py; do not edit.",
        "// Constants of the large-degree methods of the Legendre functions",
        "// (special/legendre_asymptotic.hpp); see the generator for their definitions.",
        "#ifndef VELTH_SPECIAL_TABLES_LEGENDRE_TABLES_HPP",
        "#define VELTH_SPECIAL_TABLES_LEGENDRE_TABLES_HPP",
        "",
        "namespace velth::math::detail::tables {",
        "",
        "// sin(j/64) and cos(j/64) as hi + lo, j = 0..%d." % (SINCOS_COUNT - 1),
    ]
    for name, f in (("sin", mpmath.sin), ("cos", mpmath.cos)):
        lines.append("inline constexpr long double legendre_%s64[%d][2] = {" % (name, SINCOS_COUNT))
        for j in range(SINCOS_COUNT):
            hi, lo = hi_lo(f(mpmath.mpf(j) / 64))
            lines.append("    {%s, %s},  // %d/64" % (hi, lo, j))
        lines.append("};")
    half_pi = to_fraction(mpmath.pi / 2)
    c1 = split_bits(half_pi, 31)
    c2 = split_bits(half_pi - c1, 31)
    c3 = ld_fraction(half_pi - c1 - c2)
    hi = ld_fraction(half_pi)
    lines += [
        "",
        "// pi/2 = _1 + _2 + _3 (+ about 2^-160): _1 and _2 of 31 significant bits.",
        "inline constexpr long double legendre_half_pi_1 = %s;" % nearest_long_double_literal(c1),
        "inline constexpr long double legendre_half_pi_2 = %s;" % nearest_long_double_literal(c2),
        "inline constexpr long double legendre_half_pi_3 = %s;" % nearest_long_double_literal(c3),
        "// 1/6 and 1/24 as hi + lo (the Taylor coefficients of the sine and cosine).",
        "inline constexpr long double legendre_sixth_hi = %s;" % nearest_long_double_literal(ld_fraction(Fraction(1, 6))),
        "inline constexpr long double legendre_sixth_lo = %s;" % nearest_long_double_literal(Fraction(1, 6) - ld_fraction(Fraction(1, 6))),
        "inline constexpr long double legendre_inv24_hi = %s;" % nearest_long_double_literal(ld_fraction(Fraction(1, 24))),
        "inline constexpr long double legendre_inv24_lo = %s;" % nearest_long_double_literal(Fraction(1, 24) - ld_fraction(Fraction(1, 24))),
        "// pi/2 = hi + lo (+ about 2^-128).",
        "inline constexpr long double legendre_half_pi_hi = %s;" % nearest_long_double_literal(hi),
        "inline constexpr long double legendre_half_pi_lo = %s;" % nearest_long_double_literal(half_pi - hi),
        "",
        "// Gamma(n + 1)/Gamma(n + 3/2) = z^(-1/2) sum_j g_j z^(-2j), z = n + 3/4.",
        "inline constexpr long double legendre_gamma_ratio[%d] = {" % GAMMA_TERMS,
    ]
    for j, g in enumerate(gamma_ratio_coefficients(GAMMA_TERMS - 1)):
        lines.append("    %s,  // %s" % (nearest_long_double_literal(g), g))
    lines.append("};")
    A, B = bessel_coefficients_exact(BESSEL_ORDERS)
    lines += ["", "// Bessel-type expansion: A_s(t) = sum_j a_sj t^(2j), B_s(t) = t sum_j b_sj t^(2j)."]
    for s in range(1, BESSEL_ORDERS + 1):
        coeffs = [A[s][2 * j] for j in range(BESSEL_TAYLOR)]
        assert all(A[s][2 * j + 1] == 0 for j in range(BESSEL_TAYLOR))
        lines.append("inline constexpr long double legendre_bessel_a%d[%d] = {" % (s, BESSEL_TAYLOR))
        lines += ["    %s,  // %s" % (nearest_long_double_literal(c), c) for c in coeffs]
        lines.append("};")
    for s in range(BESSEL_ORDERS):
        coeffs = [B[s][2 * j + 1] for j in range(BESSEL_TAYLOR)]
        assert all(B[s][2 * j] == 0 for j in range(BESSEL_TAYLOR))
        lines.append("inline constexpr long double legendre_bessel_b%d[%d] = {" % (s, BESSEL_TAYLOR))
        lines += ["    %s,  // %s" % (nearest_long_double_literal(c), c) for c in coeffs]
        lines.append("};")
    lines += ["", "// 1 - cos(j/64) (= 2 sin^2(j/128)) rounded to long double, j = 0..%d." % (SINCOS_COUNT - 1),
              "inline constexpr long double legendre_one_minus_cos64[%d] = {" % SINCOS_COUNT]
    lines += ["    %s,  // %d/64" % (nearest_long_double_literal(to_fraction(2 * mpmath.sin(mpmath.mpf(j) / 128) ** 2)), j)
              for j in range(SINCOS_COUNT)]
    lines.append("};")
    ln2 = to_fraction(mpmath.log(2))
    parts = []
    rest = ln2
    for _ in range(4):
        parts.append(split_bits(rest, 24))
        rest -= parts[-1]
    lines += ["", "// ln 2 = four parts of 24 significant bits + rest (+ about 2^-160).",
              "inline constexpr long double legendre_ln2_24[4] = {%s};"
              % ", ".join(nearest_long_double_literal(p) for p in parts),
              "inline constexpr long double legendre_ln2_rest = %s;" % nearest_long_double_literal(ld_fraction(rest))]
    hi, lo = hi_lo(mpmath.log(2))
    lines += ["// ln 2, ln sqrt(2 pi) and ln sqrt(pi) as hi + lo.",
              "inline constexpr long double legendre_ln2_hi = %s;" % hi,
              "inline constexpr long double legendre_ln2_lo = %s;" % lo]
    hi, lo = hi_lo(mpmath.log(2 * mpmath.pi) / 2)
    lines += ["inline constexpr long double legendre_log_root_two_pi_hi = %s;" % hi,
              "inline constexpr long double legendre_log_root_two_pi_lo = %s;" % lo]
    hi, lo = hi_lo(mpmath.log(mpmath.pi) / 2)
    lines += ["inline constexpr long double legendre_log_root_pi_hi = %s;" % hi,
              "inline constexpr long double legendre_log_root_pi_lo = %s;" % lo]
    lines += ["// 1/(2j + 3), j = 0..6, as hi + lo (the series of atanh).",
              "inline constexpr long double legendre_inv_odd[7][2] = {"]
    for j in range(7):
        q = Fraction(1, 2 * j + 3)
        h = ld_fraction(q)
        lines.append("    {%s, %s},  // 1/%d" % (nearest_long_double_literal(h), nearest_long_double_literal(q - h), 2 * j + 3))
    lines.append("};")
    b = bernoulli_numbers(14)
    lines += ["// B_(2k+2) / ((2k + 2)(2k + 1)), k = 0..5: ln Gamma(z) = (z - 1/2) ln z - z + ln sqrt(2 pi)",
              "// + sum_k legendre_stirling[k] z^(-2k-1).",
              "inline constexpr long double legendre_stirling[6] = {"]
    for k in range(6):
        q = b[2 * k + 2] / ((2 * k + 2) * (2 * k + 1))
        lines.append("    %s,  // %s" % (nearest_long_double_literal(q), q))
    lines.append("};")
    xs, ws = gauss_legendre(GAUSS_NODES)
    lines += ["", "// The %d-point Gauss-Legendre rule on [-1, 1]: positive nodes and weights." % GAUSS_NODES,
              "inline constexpr long double legendre_gauss_x[%d] = {" % (GAUSS_NODES // 2)]
    lines += ["    %s," % nearest_long_double_literal(to_fraction(x)) for x in xs]
    lines += ["};", "inline constexpr long double legendre_gauss_w[%d] = {" % (GAUSS_NODES // 2)]
    lines += ["    %s," % nearest_long_double_literal(to_fraction(w)) for w in ws]
    lines.append("};")
    lines += ["", "}  // namespace velth::math::detail::tables", "",
              "#endif  // VELTH_SPECIAL_TABLES_LEGENDRE_TABLES_HPP", ""]
    with open(os.path.normpath(OUT), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
