// The cylindrical Bessel functions I, K, J, Y and the spherical j_n, y_n at
// arguments below the smallest normal long double (0 < x < 2^-16382, which
// only the long double functions reach). There 1/x overflows, and so do the
// intermediate powers of the general engines, while the values themselves
// are their leading terms to a relative O(x^2) (below 2^-32764):
//   I_v(x) = J_v(x) = (x/2)^v / Gamma(v + 1)        (v not a negative integer)
//   I_-n = I_n,  J_-n = (-1)^n J_n
//   K_v(x) = (Gamma(v) (2/x)^v + Gamma(-v) (x/2)^v) / 2,  K_-v = K_v
//   Y_v(x) = (J_v cos(v pi) - J_-v) / sin(v pi),  Y_-n = (-1)^n Y_n,
//   Y_0 = (2/pi) (ln(x/2) + gamma), Y_1 = -2/(pi x), Y_n (n >= 2) beyond range
//   j_0 = 1, j_1 = x/3, j_n (n >= 2) = 0;  y_0 = -1/x, y_n (n >= 1) beyond range.
// With L = ln(2/x) between 11356 and 11400, (x/2)^v = e^(-v L) leaves the
// long double range once |v| passes about 1.004, so every order beyond 2 in
// magnitude has its outcome (0 or an infinity, and its sign) without any
// evaluation, whatever its size; below, the power is p 2^n, with -v L formed
// in hi + lo from ln x's hi + lo (elem::log_ext, 2^-82) so that the
// exponential's argument carries no rounding of a product near 10^4 (which
// alone would cost thousands of ulps), and the result is scaled once by 2^n:
// beyond the long double range it is +-infinity (overflow), below the
// smallest subnormal 0 (underflow), a subnormal is kept (the exported
// functions report it as such).
//
// For K and Y at |v| <= 2^-8 both powers (2/x)^(+-v) matter (their ratio
// e^(2 |v| L) is below 2^128 there) and their difference cancels as v -> 0.
// They are taken in the form of Temme's series at this x, through
// ln Gamma(1 + v) = E(v) + O(v), its even and odd parts from the Taylor
// series -gamma v + sum_{k>=2} (-1)^k zeta(k)/k v^k (to v^11: the rest is
// below 2^-88 at |v| = 2^-8), with u = v L in hi + lo:
//   K_v = Gamma(1+v) sinh(u)/v + e^-u (Gamma(1+v) - Gamma(1-v))/(2v)
//       = e^(E+O) sinh(u)/v + e^-u e^E sinh(O)/v
//   Y_v = -(2/pi) (v pi / sin(v pi)) (G2 sinh(u)/v + G1 cosh(u))
//         - e^-u tan(v pi/2) / Gamma(1+v)
// with Temme's G1 = (1/Gamma(1-v) - 1/Gamma(1+v))/(2v) = e^-E sinh(O)/v and
// G2 = (1/Gamma(1-v) + 1/Gamma(1+v))/2 = e^-E cosh(O). At v = 0 they are
// K_0 = L - gamma and Y_0 = -(2/pi) (L - gamma). No term cancels another:
// the second of each is below 1/400 of the first. Above 2^-8 the smaller
// power is below 2^-128 of the larger and only the larger is formed:
// K_v = Gamma(|v|)/2 (2/x)^|v|, Y_v = -Gamma(v)/pi (2/x)^v (v > 0) and
// Y_v = -cos(pi |v|) Gamma(|v|)/pi (2/x)^|v| (v < 0), except at the negative
// half-integers, where the cosine vanishes and Y_-(k+1/2) = (-1)^k J_(k+1/2).
#ifndef VELTH_SPECIAL_BESSEL_TINY_X_HPP
#define VELTH_SPECIAL_BESSEL_TINY_X_HPP

#include <cmath>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/hyperbolic.hpp"
#include "elementary/log.hpp"
#include "elementary/trig.hpp"
#include "policies/error_handling.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"

namespace velth::math::detail {

// The smallest normal long double: the cylindrical functions take the forms
// of this file below it.
inline constexpr long double bessel_subnormal_x = 0x1p-16382L;
// y_n takes them below twice that (where y_1 = -1/x^2 already overflows).
inline constexpr long double sph_neumann_tiny_x_below = 0x1p-16381L;

namespace bessel_tiny {

// ln 2 in 64 bits and the rest (mpmath, 300 bits), for ln(x/2) = ln x - ln 2.
inline constexpr long double ln2_hi = 0xB17217F7D1CF79ACp-64L;
inline constexpr long double ln2_lo = -0xD871319FF0342543p-130L;
// ln 2 in 48 bits (n ln2_48 is exact for |n| < 2^16) and the next 64 bits,
// for the reduction t = n ln 2 + r.
inline constexpr long double ln2_48 = 0xB17217F7D1CF0000p-64L;
inline constexpr long double ln2_48_rest = 0xF35793C7673007E6p-113L;
inline constexpr long double log2_e = 1.44269504088896340736L;
// 2/pi - constants::two_div_pi (mpmath), for Y's last product.
inline constexpr long double two_div_pi_lo = -0xF62A0B82B2C88FC9p-134L;
// ln pi in 64 bits and the rest (mpmath).
inline constexpr long double ln_pi_hi = 0x928682473D0DE85Fp-63L;
inline constexpr long double ln_pi_lo = -0xA06A93957BC0B668p-128L;

// zeta(k)/k for k = 2..11 (mpmath, rounded to 64 bits).
inline constexpr long double zeta_over_k[10] = {
    0xD28D3312983E9918p-64L,  // zeta(2)/2 = 0.8224670334241132182362076
    0xCD26AADF5596B7ADp-65L,  // zeta(3)/3 = 0.4006856343865314284665794
    0x8A8991563EC241B6p-65L,  // zeta(4)/4 = 0.2705808084277845478790009
    0xD45CE0BD530A492Fp-66L,  // zeta(5)/5 = 0.2073855510286739852662731
    0xADA06588061830A5p-66L,  // zeta(6)/6 = 0.1695571769974081899524197
    0x9381D0EE751D72C6p-66L,  // zeta(7)/7 = 0.1440498967688461181199711
    0x80859B57C31CB746p-66L,  // zeta(8)/8 = 0.1255096695247430424223357
    0xE4033836ABEDA2ADp-67L,  // zeta(9)/9 = 0.1113342658695646904908725
    0xCD00F1C2EAFC7981p-67L,  // zeta(10)/10 = 0.1000994575127818085337146
    0xBA461988A636B07Bp-67L,  // zeta(11)/11 = 0.0909540171458290422326093
};

// Orders up to which K and Y take both powers (x/2)^(+-v).
inline constexpr long double small_order = 0x1p-8L;
// Orders below which K and Y take the order as 0: K_v - K_0 is O(v^2) and
// Y_v - Y_0 about (pi/2) v, below 2^-200 of the values.
inline constexpr long double zero_order = 0x1p-200L;

// L = ln(2/x) as hi + lo, for 0 < x (subnormals included: log_ext
// normalises them), without forming 2/x.
inline void log_two_over_x(long double x, long double& hi, long double& lo) {
  long double lx_lo;
  const long double lx = elem::log_ext(x, lx_lo);
  long double h, l;
  elem::two_sum(ln2_hi, -lx, h, l);
  l += ln2_lo - lx_lo;
  elem::fast_two_sum(h, l, hi, lo);
}

// (x/2)^v e^c = e^(-v L + c) = p 2^n for |v| <= 2 and a small c = c_hi +
// c_lo (ln Gamma and constants folded into the exponent, where they cost no
// rounding of their own), p within [0.7, 1.42] to about half an ulp: -v L in
// hi + lo (exact product of the heads), reduced by n ln 2 (n ln2_48 exact,
// and so is its difference with the head, which lies within a factor 2 of it
// or is below ln 2).
struct power_parts {
  long double p;
  int n;
};

inline power_parts half_x_power(long double v, long double l_hi, long double l_lo, long double c_hi = 0,
                                long double c_lo = 0) {
  long double ph, pl;
  elem::two_prod(-v, l_hi, ph, pl);
  pl -= v * l_lo;
  long double th, tl;
  elem::two_sum(ph, c_hi, th, tl);
  tl += pl + c_lo;
  const int n = elem::nearest_int(th * log2_e);
  const long double nf = static_cast<long double>(n);
  const long double rh = th - nf * ln2_48;
  const long double rl = tl - nf * ln2_48_rest;
  return {elem::exp_hl(rh, rl), n};
}

// r 2^n as the value, with the overflow (+-infinity) and underflow (a zero
// of r's sign) reported.
template <class Policy>
long double finish(long double r, int n, const char* function, const Policy& pol) {
  const long double value = elem::scale2(r, n);
  const long double sign = std::signbit(r) ? -1.0L : 1.0L;
  if (std::isinf(value)) return sign * policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
  if (value == 0) return sign * policies::raise_underflow_error<long double>(function, "Underflow Error", pol);
  return value;
}

// The even part E, the odd part O and O/v of ln Gamma(1 + v), |v| <= 2^-8.
struct lgamma1p_parts {
  long double even;
  long double odd;
  long double odd_over_v;
};

inline lgamma1p_parts lgamma1p_split(long double v) {
  const long double* z = zeta_over_k;
  const long double v2 = v * v;
  const long double e = v2 * (z[0] + v2 * (z[2] + v2 * (z[4] + v2 * (z[6] + v2 * z[8]))));
  const long double ov = -(constants::euler + v2 * (z[1] + v2 * (z[3] + v2 * (z[5] + v2 * (z[7] + v2 * z[9])))));
  return {e, v * ov, ov};
}

// sinh(w)/w for |w| <= 0.003 (the rest below w^8/362880 < 2^-85).
inline long double sinhc_small(long double w) {
  const long double w2 = w * w;
  return 1 + w2 * (1.0L / 6 + w2 * (1.0L / 120 + w2 * (1.0L / 5040)));
}

// u = v L in hi + lo and sinh(u)/v, cosh(u), e^-u, for 2^-200 <= |v| <= 2^-8
// (|u| <= 44.6). Below |u| = 1/2, sinh(u)/v = L sinh(u)/u with
// sinh(u)/u - 1 from its series (to u^16/17!, the rest below 2^-75 of it),
// so that sinh(u)/v keeps L's own accuracy rather than three roundings.
struct hyperbolic_parts {
  long double sinh_over_v;
  long double cosh_u;
  long double exp_minus_u;
};

inline hyperbolic_parts order_hyperbolics(long double v, long double l_hi, long double l_lo) {
  long double uh, ul;
  elem::two_prod(v, l_hi, uh, ul);
  ul += v * l_lo;
  const long double s = elem::sinh(uh);
  const long double c = elem::cosh(uh);
  long double sinh_over_v;
  if (std::fabs(uh) < 0.5L) {
    const long double u2 = uh * uh;
    const long double t =
        u2 * (1.0L / 6 +
              u2 * (1.0L / 120 +
                    u2 * (1.0L / 5040 +
                          u2 * (1.0L / 362880 +
                                u2 * (1.0L / 39916800 +
                                      u2 * (1.0L / 6227020800 +
                                            u2 * (1.0L / 1307674368000 + u2 * (1.0L / 355687428096000))))))));
    sinh_over_v = l_hi + (l_lo + l_hi * t);
  } else {
    sinh_over_v = (s + c * ul) / v;
  }
  return {sinh_over_v, c + s * ul, elem::exp_hl(-uh, -ul)};
}

// Gamma(z) = e^lg / divisor for -1 < z <= 3 (z != 0), lg = ln Gamma at an
// argument of [1/2, 3], where its fits keep e^lg within 1.2 ulps (tgamma's
// Lanczos sum reaches 6 ulps on [1, 2]); lg goes into the exponent of the
// power. Below 1/2 through Gamma(z) = Gamma(z + 1)/z and
// Gamma(z + 2)/(z (z + 1)): z + 1 and z + 2 are exact for -1 < z < 0, and
// z + 1 rounds by at most 2^-65 (a third of an ulp of Gamma) for 0 < z < 1/2.
struct gamma_parts {
  long double lg;
  long double divisor;
};

template <class Policy>
gamma_parts gamma_split(long double z, const Policy& pol) {
  if (z >= 0.5L) return {velth::math::lgamma(z, pol), 1};
  if (z > 0) return {velth::math::lgamma(z + 1, pol), z};
  return {velth::math::lgamma(z + 2, pol), z * (z + 1)};
}

// I_v or J_v (the same leading term) for any finite order.
template <class Policy>
long double ij_leading(long double v, long double x, bool j, const char* function, const Policy& pol) {
  long double factor = 1;
  if (v < 0 && std::floor(v) == v) {
    // I_-n = I_n, J_-n = (-1)^n J_n (the parity exact from v mod 2).
    v = -v;
    if (j && std::fmod(v, 2.0L) != 0) factor = -1;
  }
  // v > 2: (x/2)^v < 2^-32766 and Gamma(v + 1) >= 1.
  if (v > 2) return factor * policies::raise_underflow_error<long double>(function, "Underflow Error", pol);
  if (v < -2) {
    // A non-integral order (below 2^63 in magnitude, so v + 1 and its floor
    // are exact): (x/2)^v > 2^32766, and 1/|Gamma(v + 1)| =
    // Gamma(-v) |sin(pi v)| / pi exceeds 2^-64. Gamma(y) < 0 for y < 0 exactly
    // where floor(y) is odd.
    const bool negative = std::fmod(std::floor(v + 1), 2.0L) != 0;
    const long double r = policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
    return negative ? -r : r;
  }
  long double l_hi, l_lo;
  log_two_over_x(x, l_hi, l_lo);
  // -ln Gamma(v + 1) in the exponent: at small orders (where v + 1 would
  // round) from its series.
  if (std::fabs(v) <= small_order) {
    const lgamma1p_parts g = lgamma1p_split(v);
    const power_parts pw = half_x_power(v, l_hi, l_lo, -g.odd, -g.even);
    return finish(factor * pw.p, pw.n, function, pol);
  }
  const gamma_parts gp = gamma_split(v + 1, pol);
  const power_parts pw = half_x_power(v, l_hi, l_lo, -gp.lg);
  return finish(factor * (pw.p * gp.divisor), pw.n, function, pol);
}

// I_v(x), 0 < x < 2^-16382, v finite.
template <class Policy>
long double cyl_bessel_i_tiny_x(long double v, long double x, const Policy& pol) {
  return ij_leading(v, x, false, "velth::math::cyl_bessel_i<%1%>(%1%,%1%)", pol);
}

// J_v(x), 0 < x < 2^-16382, v finite.
template <class Policy>
long double cyl_bessel_j_tiny_x(long double v, long double x, const Policy& pol) {
  return ij_leading(v, x, true, "velth::math::cyl_bessel_j<%1%>(%1%,%1%)", pol);
}

// K_v(x), 0 < x < 2^-16382, v finite.
template <class Policy>
long double cyl_bessel_k_tiny_x(long double v, long double x, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_bessel_k<%1%>(%1%,%1%)";
  const long double a = std::fabs(v);
  // a > 2: Gamma(a)/2 (2/x)^a > 2^32765.
  if (a > 2) return policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
  long double l_hi, l_lo;
  log_two_over_x(x, l_hi, l_lo);
  if (a > small_order) {
    // Gamma(a)/2 (2/x)^a with ln Gamma and -ln 2 in the exponent.
    const gamma_parts gp = gamma_split(a, pol);
    long double c_hi, c_lo;
    elem::two_sum(gp.lg, -ln2_hi, c_hi, c_lo);
    const power_parts pw = half_x_power(-a, l_hi, l_lo, c_hi, c_lo - ln2_lo);
    return finish(pw.p / gp.divisor, pw.n, function, pol);
  }
  if (a < zero_order) return (l_hi - constants::euler) + l_lo;  // K_0 = L - gamma
  // Gamma(1 + a) sinh(u)/a as sinh(u)/a plus its product with
  // Gamma(1 + a) - 1, so that the sum rounds once.
  const lgamma1p_parts g = lgamma1p_split(a);
  const hyperbolic_parts h = order_hyperbolics(a, l_hi, l_lo);
  const long double gamma1p_m1 = elem::expm1(g.even + g.odd);
  const long double gamma_difference = elem::exp(g.even) * g.odd_over_v * sinhc_small(g.odd);
  return h.sinh_over_v + (h.sinh_over_v * gamma1p_m1 + h.exp_minus_u * gamma_difference);
}

// Y_v(x) for |v| <= 2^-8 (the form of Temme's series above). The factors
// near 1 (G2, v pi/sin(v pi)) enter as 1 + their small part, and 2/pi in
// two parts, so that beyond sinh(u)/v's own the leading term passes
// through two roundings.
inline long double neumann_small_order(long double v, long double l_hi, long double l_lo) {
  if (std::fabs(v) < zero_order) return -constants::two_div_pi * ((l_hi - constants::euler) + l_lo);
  const lgamma1p_parts g = lgamma1p_split(v);
  const long double e = elem::exp(-g.even);
  // G2 - 1 = (e^-E - 1) cosh(O) + cosh(O) - 1, with cosh(O) - 1 = O^2/2 (1 + O^2/12 + O^4/360).
  const long double o2 = g.odd * g.odd;
  const long double cosh_m1 = o2 / 2 * (1 + o2 * (1.0L / 12 + o2 * (1.0L / 360)));
  const long double g2_m1 = elem::expm1(-g.even) * (1 + cosh_m1) + cosh_m1;
  const long double g1 = e * g.odd_over_v * sinhc_small(g.odd);
  const long double rgamma1p = elem::exp(-(g.even + g.odd));  // 1/Gamma(1 + v)
  const hyperbolic_parts h = order_hyperbolics(v, l_hi, l_lo);
  const long double w = v * constants::pi;
  // w/sin(w) - 1 = w^2/6 + 7 w^4/360 + 31 w^6/15120 + 127 w^8/604800 (|w| <= pi/256).
  const long double w2 = w * w;
  const long double ws_m1 = w2 * (1.0L / 6 + w2 * (7.0L / 360 + w2 * (31.0L / 15120 + w2 * (127.0L / 604800))));
  // (1 + ws_m1) (G2 sinh(u)/v + G1 cosh(u)) = S + (S d + G1 cosh(u) (1 + ws_m1)),
  // S = sinh(u)/v, d = (1 + g2_m1)(1 + ws_m1) - 1.
  const long double d = g2_m1 + ws_m1 + g2_m1 * ws_m1;
  const long double a = h.sinh_over_v + (h.sinh_over_v * d + g1 * h.cosh_u * (1 + ws_m1));
  return -(constants::two_div_pi * a + two_div_pi_lo * a) - h.exp_minus_u * elem::tan(w / 2) * rgamma1p;
}

// Y_v(x), 0 < x < 2^-16382, v finite.
template <class Policy>
long double cyl_neumann_tiny_x(long double v, long double x, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_neumann<%1%>(%1%,%1%)";
  const long double mu = std::fabs(v);
  if (std::floor(v) == v && v != 0) {
    // Y_-n = (-1)^n Y_n; Y_1 = -2/(pi x), and Y_n (n >= 2) < -2^32764.
    const bool negate = v < 0 && std::fmod(mu, 2.0L) != 0;
    long double y;
    if (mu == 1) {
      y = -(constants::two_div_pi / x);
      if (std::isinf(y)) y = -policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
    } else {
      y = -policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
    }
    return negate ? -y : y;
  }
  long double l_hi, l_lo;
  if (mu <= small_order) {
    log_two_over_x(x, l_hi, l_lo);
    return neumann_small_order(v, l_hi, l_lo);
  }
  // mu is not an integer, so below 2^63: 2 mu and mu mod 2 are exact.
  if (v < 0 && std::floor(2 * mu) == 2 * mu) {
    // Y_-(k+1/2) = (-1)^k J_(k+1/2).
    const long double j = ij_leading(mu, x, true, function, pol);
    return std::fmod(mu - 0.5L, 2.0L) != 0 ? -j : j;
  }
  if (mu > 2) {
    // |Y_v| > 2^32760: -Gamma(v)/pi (2/x)^v < 0 for v > 0; for v < 0 the sign
    // of -cos(pi mu), positive for mu mod 2 in (1/2, 3/2).
    const long double mod2 = std::fmod(mu, 2.0L);
    const bool negative = v > 0 || mod2 < 0.5L || mod2 > 1.5L;
    const long double r = policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
    return negative ? -r : r;
  }
  log_two_over_x(x, l_hi, l_lo);
  // Gamma(mu)/pi (2/x)^mu with ln Gamma and -ln pi in the exponent.
  const gamma_parts gp = gamma_split(mu, pol);
  long double c_hi, c_lo;
  elem::two_sum(gp.lg, -ln_pi_hi, c_hi, c_lo);
  const power_parts pw = half_x_power(-mu, l_hi, l_lo, c_hi, c_lo - ln_pi_lo);
  long double g = pw.p / gp.divisor;
  if (v < 0) g *= cos_pi_imp(mu, pol);
  return finish(-g, pw.n, function, pol);
}

// j_n(x), 0 < x < 2^-16382: x^n/(2n + 1)!! to a relative x^2.
template <class Policy>
long double sph_bessel_j_tiny_x(unsigned n, long double x, const Policy& pol) {
  if (n == 0) return 1;
  if (n == 1 && x / 3 != 0) return x / 3;  // 0 at the smallest denormal: the underflow below
  return policies::raise_underflow_error<long double>("velth::math::sph_bessel_j<%1%>(%1%,%1%)", "Underflow Error",
                                                      pol);
}

// y_n(x), 0 < x < 2^-16381: -(2n - 1)!!/x^(n+1) to a relative x^2.
template <class Policy>
long double sph_neumann_tiny_x(unsigned n, long double x, const Policy& pol) {
  constexpr const char* function = "velth::math::sph_neumann<%1%>(%1%,%1%)";
  if (n == 0) {
    const long double y = -1 / x;
    if (!std::isinf(y)) return y;
  }
  return -policies::raise_overflow_error<long double>(function, "Overflow Error", pol);
}

}  // namespace bessel_tiny

using bessel_tiny::cyl_bessel_i_tiny_x;
using bessel_tiny::cyl_bessel_j_tiny_x;
using bessel_tiny::cyl_bessel_k_tiny_x;
using bessel_tiny::cyl_neumann_tiny_x;
using bessel_tiny::sph_bessel_j_tiny_x;
using bessel_tiny::sph_neumann_tiny_x;

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_TINY_X_HPP
