// The gamma family in long double: Gamma(z), ln|Gamma(z)| with the sign of
// Gamma(z), Gamma(1 + dz) - 1, the ratios Gamma(a)/Gamma(b) and
// Gamma(z)/Gamma(z + delta), the double factorial and the beta function.
//
// Arguments that are neither small nor integers go through the 17-term
// Lanczos approximation (special/lanczos.hpp); ln Gamma on 0 < z < 15 through
// three rational approximations on [1, 1.5], [1.5, 2] and [2, 3] (arguments
// outside are shifted there), fitted for the 64-bit significand.
//
// The *_imp routines report through their policy and return the raw value;
// the public-level entries below them apply the long double range check
// (ERANGE for an infinite value or a nonzero value below the smallest normal
// long double) and are what other families call.
#ifndef VELTH_SPECIAL_GAMMA_HPP
#define VELTH_SPECIAL_GAMMA_HPP

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"
#include "policies/error_handling.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/inlining.hpp"
#include "special/lanczos.hpp"
#include "special/log_pair.hpp"
#include "special/tables/lgamma_64_15_2.hpp"
#include "special/tables/lgamma_64_1_15.hpp"
#include "special/tables/lgamma_64_2_3.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math {

template <class T, class Policy>
T tgamma(T z, const Policy& pol);
template <class T, class Policy>
T lgamma(T z, const Policy& pol, int* sign = nullptr);

namespace detail {

inline constexpr const char* tgamma_function = "velth::math::tgamma<%1%>(%1%)";
inline constexpr const char* lgamma_function = "velth::math::lgamma<%1%>(%1%)";

// 2^-16384: below it 1/z overflows long double.
inline constexpr long double gamma_tiny = 8.40525785778023376566e-4933L;

// a sin(pi a) for a > 0 with the argument reduced exactly: the signed sine
// product of the reflection formula Gamma(-a) = -pi / (a sin(pi a) Gamma(a)).
// The parity of floor(a) is taken in 64 bits: a non-integer long double is
// below 2^63, so it is exact for every argument that reaches here.
template <class T>
inline T signed_sine_product(T a) {
  const T fl = std::floor(a);
  T dist;
  T s;
  if (static_cast<std::int64_t>(fl) & 1) {
    dist = (fl + 1) - a;
    s = -1;
  } else {
    dist = a - fl;
    s = 1;
  }
  if (dist > 0.5) dist = 1 - dist;
  return elem::sin(constants::pi * dist) * (a * s);
}

// zgh = z + g - 0.5 of the Lanczos form as an exact pair (for z of a long
// double range where the sum does not overflow).
template <class T, class Lanczos>
inline pair_value lanczos_zgh(T z, const Lanczos&) {
  long double s, e1, h, e2;
  elem::two_sum(z, static_cast<T>(Lanczos::g()), s, e1);
  elem::two_sum(s, T(-0.5), h, e2);
  pair_value r;
  elem::fast_two_sum(h, e1 + e2, r.hi, r.lo);
  return r;
}

// Above this z, Gamma(z) overflows long double (Gamma(1755.55) ~ LDBL_MAX);
// the test also keeps the pair arithmetic of the Lanczos power in range.
inline constexpr long double gamma_overflow_bound = 1756;

// ln(LDBL_MAX) = 11356.52340629414394949..., rounded down.
inline constexpr long double log_ldbl_max = 11356.5234062941439488L;

// From this z on, ln Gamma(z) = (z - 0.5) ln z - z + ln(2 pi)/2 + mu(z) with
// the Stirling series of mu below, in place of the Lanczos sum.
inline constexpr long double stirling_from = 16;

// (ln(2 pi) - 1)/2 as a pair.
inline constexpr long double half_log_two_pi_m1_hi = 4.189385332046727417759386e-1L;
inline constexpr long double half_log_two_pi_m1_lo = 4.391139996505304311055122e-21L;

// mu(z) = ln Gamma(z) - ((z - 0.5) ln z - z + ln(2 pi)/2) for z >= 16:
//   mu(z) = sum_k B(2k) / (2k (2k - 1) z^(2k - 1)), k = 1..8,
// whose first omitted term, B(18)/(18 17 z^17), is below 2^-70.5 at z = 16.
template <class T>
inline T stirling_mu(T z) {
  const T y = 1 / z;
  const T s = y * y;
  T p = T(-3617.0L / 122400);
  p = p * s + T(1.0L / 156);
  p = p * s + T(-691.0L / 360360);
  p = p * s + T(1.0L / 1188);
  p = p * s + T(-1.0L / 1680);
  p = p * s + T(1.0L / 1260);
  p = p * s + T(-1.0L / 360);
  p = p * s + T(1.0L / 12);
  return p * y;
}

// ln Gamma(z) - mu(z) - (ln(2 pi) - 1)/2 = (z - 0.5)(ln z - 1) as a pair, z >= 16.
template <class T>
inline pair_value stirling_power(T z) {
  const pair_value lz = log_pair(z);
  pair_value lzm1;
  long double e;
  elem::two_sum(lz.hi, T(-1), lzm1.hi, e);
  lzm1.lo = lz.lo + e;
  return pair_mul(make_pair_sum(z, T(-0.5)), lzm1);
}

// Gamma(z).
template <class T, class Policy, class Lanczos>
T gamma_imp(T z, const Policy& pol, const Lanczos& l) {
  static const char* const function = tgamma_function;
  T result = 1;
  if (z <= 0) {
    if (floor_ld(z) == z) {
      return policies::raise_pole_error(function, "Evaluation of tgamma at a negative integer %1%.", z, pol);
    }
    if (z <= -20) {
      // Reflection: Gamma(z) = -pi / (Gamma(-z) (-z) sin(-pi z)).
      T r = gamma_imp(T(-z), pol, l);
      const T sp = signed_sine_product(T(-z));
      r = r * sp;
      if (std::fabs(r) < 1 && std::numeric_limits<T>::max() * std::fabs(r) < constants::pi) {
        const T sign = r < 0 ? T(-1) : T(1);
        return -sign * policies::raise_overflow_error<T>(function, "Result of tgamma is too large to represent.", pol);
      }
      result = -constants::pi / r;
      if (result == 0) {
        return policies::raise_underflow_error<T>(function, "Result of tgamma is too small to represent.", pol);
      }
      if (std::fabs(result) < std::numeric_limits<T>::min()) {
        return policies::raise_denorm_error<T>(function, "Result of tgamma is denormalized.", result, pol);
      }
      return result;
    }
    // Shift up into (0, 1): Gamma(z) = Gamma(z + n) / (z (z + 1) ... (z + n - 1)).
    do {
      result /= z;
      z += 1;
    } while (z < 0);
  }
  // z > 0, or NaN.
  if (z < max_factorial && floor_ld(z) == z) {
    return result * unchecked_factorial(static_cast<unsigned>(velth::math::itrunc(z, pol) - 1));
  }
  if (z < constants::root_eps) {
    if (z < gamma_tiny) result = policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    return result * (1 / z - constants::euler);
  }
  if (z > gamma_overflow_bound) {
    return policies::raise_overflow_error<T>(function, "Result of tgamma is too large to represent.", pol);
  }
  const T sign = result < 0 ? T(-1) : T(1);
  if (z >= stirling_from) {
    // Gamma(z) = e^((z - 0.5)(ln z - 1) + (ln(2 pi) - 1)/2 + mu(z)), the
    // exponent as a pair: its rounding is the exponential's alone.
    pair_value ex = stirling_power(z);
    ex = pair_add(ex, pair_value{half_log_two_pi_m1_hi, half_log_two_pi_m1_lo + stirling_mu(z)});
    if (ex.hi > log_ldbl_max) {
      return sign * policies::raise_overflow_error<T>(function, "Result of tgamma is too large to represent.", pol);
    }
    const T p = exp_pair(ex);
    if (!(p <= std::numeric_limits<T>::max())) {
      return sign * policies::raise_overflow_error<T>(function, "Result of tgamma is too large to represent.", pol);
    }
    return result * p;
  }
  result *= Lanczos::lanczos_sum(z);
  // Gamma(z) = L(z) e^((z - 0.5) ln(zgh) - zgh), zgh = z + g - 0.5, with zgh,
  // its logarithm and the exponent carried as pairs: neither the rounding of
  // zgh nor that of the logarithm is amplified by the exponent z - 0.5.
  const pair_value zgh = lanczos_zgh(z, l);
  const pair_value ex = pair_add(pair_mul(make_pair_sum(z, T(-0.5)), log_pair(zgh)), pair_value{-zgh.hi, -zgh.lo});
  // The C library's expl here (exp_pair_libm): with the library's own
  // exponential the long double rows of the Bessel functions that call Gamma
  // (cyl_neumann_ld yn_y0_y1, sph_bessel A_series) measured worse by up to
  // 1.8 long double ulps, rounding noise amplified by their cancellations.
  return result * exp_pair_libm(ex);
}

// ln Gamma(z) for 0 < z < 15; callers pass zm1 = z - 1 and zm2 = z - 2 formed
// in long double, which keeps the full accuracy of the arguments next to 1 and 2.
template <class T, class Policy, class Lanczos>
T lgamma_small_imp(T z, T zm1, T zm2, const tools::tag64&, const Policy&, const Lanczos&) {
  namespace t = tables;
  if (z < std::numeric_limits<T>::epsilon()) return -elem::log(z);
  if (zm1 == 0 || zm2 == 0) return 0;
  T result = 0;
  if (z > 2) {
    // Reduce to [2, 3): ln Gamma(z) = ln((z - 1)(z - 2) ... ) + ln Gamma(z - n).
    if (z >= 3) {
      do {
        z -= 1;
        result += elem::log(z);
      } while (z >= 3);
      zm2 = z - 2;
    }
    // ln Gamma(2 + t) = t (t + 3) (Y + P(t)/Q(t)), t in [0, 1).
    constexpr T Y = 0.158963680267333984375L;
    const T r = zm2 * (z + 1);
    const T q = tools::evaluate_even_odd_polynomial(t::lgamma_64_2_3_P, zm2) /
                tools::evaluate_even_odd_polynomial(t::lgamma_64_2_3_Q, zm2);
    result += r * Y + r * q;
    return result;
  }
  if (z < 1) {
    // ln Gamma(z) = ln Gamma(z + 1) - ln z.
    result = -elem::log(z);
    zm2 = zm1;
    zm1 = z;
    z += 1;
  }
  const T r = zm1 * zm2;
  if (z <= 1.5L) {
    // ln Gamma(1 + t) = t (t - 1) (Y + P(t)/Q(t)), t in [0, 0.5].
    constexpr T Y = 0.52815341949462890625L;
    const T q = tools::evaluate_even_odd_polynomial(t::lgamma_64_1_15_P, zm1) /
                tools::evaluate_even_odd_polynomial(t::lgamma_64_1_15_Q, zm1);
    result += r * Y + r * q;
  } else {
    // ln Gamma(2 - u) = -u (1 - u) (Y + P(u)/Q(u)), u = 2 - z in [0, 0.5),
    // evaluated at -zm2 from the even and odd parts in zm2.
    constexpr T Y = 0.452017307281494140625L;
    const T q = tools::evaluate_even_odd_polynomial_negated(t::lgamma_64_15_2_P, zm2) /
                tools::evaluate_even_odd_polynomial_negated(t::lgamma_64_15_2_Q, zm2);
    result += r * Y + r * q;
  }
  return result;
}

// ln|Gamma(z)|; the sign of Gamma(z) goes to *sign when sign is not null.
template <class T, class Policy, class Lanczos>
T lgamma_imp(T z, const Policy& pol, const Lanczos& l, int* sign = nullptr) {
  static const char* const function = lgamma_function;
  T result;
  int sresult = 1;
  if (z <= -constants::root_eps) {
    if (std::floor(z) == z) {
      return policies::raise_pole_error(function, "Evaluation of lgamma at a negative integer %1%.", z, pol);
    }
    // Reflection: |Gamma(z)| = pi / (|z sin(pi z)| Gamma(-z)).
    const T sp = signed_sine_product(T(-z));
    sresult = sp < 0 ? 1 : -1;
    result = (constants::log_pi - lgamma_imp(T(-z), pol, l)) - std::log(std::fabs(sp));
  } else if (z < constants::root_eps) {
    if (z == 0) return policies::raise_pole_error(function, "Evaluation of lgamma at %1%.", z, pol);
    if (std::fabs(z) < gamma_tiny) {
      result = -elem::log(std::fabs(z));
    } else {
      result = elem::log(std::fabs(1 / z - constants::euler));
    }
    sresult = z < 0 ? -1 : 1;
  } else if (z < 15) {
    result = lgamma_small_imp(z, T(z - 1), T(z - 2), tools::tag64(), pol, l);
  } else if (z < 100) {
    result = elem::log(gamma_imp(z, pol, l));
  } else {
    // ln Gamma(z) = (z - 0.5)(ln(z + g - 0.5) - 1) + ln Ls(z), with the e^g of
    // the power folded into the scaled sum.
    const T zgh = (z + static_cast<T>(Lanczos::g())) - T(0.5);
    result = (elem::log(zgh) - 1) * (z - T(0.5)) + elem::log(Lanczos::lanczos_sum_expG_scaled(z));
  }
  if (sign != nullptr) *sign = sresult;
  return result;
}

// Gamma(1 + dz) - 1, without the cancellation of the difference near dz = 0.
template <class T, class Policy, class Lanczos>
T tgammap1m1_imp(T dz, const Policy& pol, const Lanczos& l) {
  if (dz < 0) {
    if (dz < -0.5L) return velth::math::tgamma(T(1 + dz), pol) - 1;
    // ln Gamma(1 + dz) = ln Gamma(2 + dz) - ln(1 + dz).
    return std::expm1(lgamma_small_imp(T(dz + 2), T(dz + 1), dz, tools::tag64(), pol, l) -
                      velth::math::log1p(dz, pol));
  }
  if (dz < 2) {
    return policies::check_long_double_range(
        expm1_rational_imp(lgamma_small_imp(T(dz + 1), dz, T(dz - 1), tools::tag64(), pol, l)),
        "velth::math::expm1<%1%>(%1%)", pol);
  }
  return velth::math::tgamma(T(1 + dz), pol) - 1;
}

// Gamma(z)/Gamma(z + delta) through the Lanczos sums: the powers of
// z + g - 0.5 are combined before they can overflow.
template <class T, class Policy, class Lanczos>
T tgamma_delta_ratio_imp_lanczos(T z, T delta, const Policy& pol, const Lanczos& l) {
  if (z < std::numeric_limits<T>::epsilon()) {
    // Gamma(z) ~ 1/z: the ratio is 1/(z Gamma(z + delta)).
    if (delta > max_factorial) {
      // Gamma(delta) = 169! * (Gamma(delta)/Gamma(170)), so that it does not overflow on its own.
      const T ratio = tgamma_delta_ratio_imp_lanczos(delta, T(max_factorial - delta), pol, l);
      constexpr T factorial_169 = 4.2690680090047052749e304L;
      return 1 / ((ratio * z) * factorial_169);
    }
    return 1 / (z * velth::math::tgamma(T(z + delta), pol));
  }
  if (!(z + std::fabs(delta) < 0x1p16000L)) {
    // Beyond the range of the pair products: the powers of rounded quotients.
    const T zgh = (z + static_cast<T>(Lanczos::g())) - T(0.5);
    T result = z + delta == z ? T(1)
                              : elem::pow(zgh / (zgh + delta), z - T(0.5)) *
                                    (Lanczos::lanczos_sum(z) / Lanczos::lanczos_sum(T(z + delta)));
    return result * elem::pow(constants::e / (zgh + delta), delta);
  }
  // Gamma(z)/Gamma(z + delta) = L(z)/L(z + delta) e^E,
  //   E = -(z - 0.5) log1p(delta/zgh) - delta (ln(zgh + delta) - 1),
  // with zgh, zgh + delta (exactly (z + delta) + g - 0.5), the logarithms and
  // E as pairs: no rounding is amplified by the exponents z - 0.5 and delta.
  const pair_value zgh = lanczos_zgh(z, l);
  const pair_value w = pair_add(zgh, pair_value{delta, 0});
  const pair_value q = pair_div(delta, zgh);
  const pair_value lw = log_pair(w);
  pair_value lw1;
  long double e;
  elem::two_sum(lw.hi, T(-1), lw1.hi, e);
  lw1.lo = lw.lo + e;
  const pair_value ex = pair_add(pair_mul(make_pair_sum(z, T(-0.5)), log1p_pair(q)), pair_mul(lw1, delta));
  const T zd = z + delta;
  const T ratio = zd != z ? Lanczos::lanczos_sum(z) / Lanczos::lanczos_sum(zd) : T(1);
  const T result = exp_pair(-ex.hi, -ex.lo) * ratio;
  // The ratio is positive here: a zero is an underflow of long double.
  if (result == 0) {
    return policies::raise_underflow_error<T>("velth::math::tgamma_delta_ratio<%1%>(%1%, %1%)",
                                              "Result of tgamma_delta_ratio is too small to represent.", pol);
  }
  return result;
}

// Gamma(a)/Gamma(b) for a, b > 0 (normal, a + b below 2^16000) through the
// Lanczos sums, with both arguments taken exactly:
//   Gamma(a)/Gamma(b) = L(a)/L(b) e^E,
//   E = (a - 0.5) log1p((a - b)/bgh) + (a - b)(ln bgh - 1),
// a - b, agh/bgh - 1 = (a - b)/bgh, the logarithms and E as pairs.
template <class T, class Lanczos>
T tgamma_ratio_pair(T a, T b, const Lanczos& l) {
  const pair_value bgh = lanczos_zgh(b, l);
  const pair_value d = make_pair_sum(a, -b);
  const pair_value lb = log_pair(bgh);
  pair_value lb1;
  long double e;
  elem::two_sum(lb.hi, T(-1), lb1.hi, e);
  lb1.lo = lb.lo + e;
  const pair_value ex =
      pair_add(pair_mul(make_pair_sum(a, T(-0.5)), log1p_pair(pair_div(d, bgh))), pair_mul(d, lb1));
  return exp_pair(ex) * (Lanczos::lanczos_sum(a) / Lanczos::lanczos_sum(b));
}

// Gamma(z)/Gamma(z + delta).
template <class T, class Policy>
T tgamma_delta_ratio_imp(T z, T delta, const Policy& pol) {
  if (z <= 0 || z + delta <= 0) {
    // Either argument may sit at a pole; the gamma routine reports it.
    return velth::math::tgamma(z, pol) / velth::math::tgamma(T(z + delta), pol);
  }
  if (std::floor(delta) == delta) {
    if (std::floor(z) == z && z <= max_factorial && z + delta <= max_factorial) {
      return unchecked_factorial(static_cast<unsigned>(velth::math::itrunc(z, pol) - 1)) /
             unchecked_factorial(static_cast<unsigned>(velth::math::itrunc(T(z + delta), pol) - 1));
    }
    if (std::fabs(delta) < 20) {
      // A short finite product.
      if (delta == 0) return 1;
      if (delta < 0) {
        z -= 1;
        T result = z;
        while (0 != (delta += 1)) {
          z -= 1;
          result *= z;
        }
        return result;
      }
      T result = 1 / z;
      while (0 != (delta -= 1)) {
        z += 1;
        result /= z;
      }
      return result;
    }
  }
  return tgamma_delta_ratio_imp_lanczos(z, delta, pol, lanczos::lanczos17m64());
}

// Gamma(a)/Gamma(b) for a, b > 0, finite even where Gamma(a) or Gamma(b)
// alone overflows.
template <class T, class Policy>
T tgamma_ratio_imp(T a, T b, const Policy& pol) {
  constexpr const char* function = "velth::math::tgamma_ratio<%1%>(%1%, %1%)";
  if (a <= 0 || std::isinf(a)) {
    return policies::raise_domain_error(function, "Gamma function ratios only implemented for positive arguments "
                                                  "(got a=%1%).", a, pol);
  }
  if (b <= 0 || std::isinf(b)) {
    return policies::raise_domain_error(function, "Gamma function ratios only implemented for positive arguments "
                                                  "(got b=%1%).", b, pol);
  }
  if (a <= std::numeric_limits<T>::min()) {
    // Gamma(a) ~ 1/a: scale a up by 2^64 and the ratio up by the same factor.
    const T shift = std::ldexp(T(1), 64);
    return shift * tgamma_ratio_imp(T(a * shift), b, pol);
  }
  if (a < max_factorial && b < max_factorial) {
    return velth::math::tgamma(a, pol) / velth::math::tgamma(b, pol);
  }
  if (a >= 1 && b >= 1) {
    // Where b - a is exact, the delta ratio (with its finite products for
    // small integral differences).
    long double d, e;
    elem::two_sum(b, -a, d, e);
    if (e == 0) return tgamma_delta_ratio_imp(a, T(d), pol);
  }
  if (a + b < 0x1p16000L) {
    const T r = tgamma_ratio_pair(a, b, lanczos::lanczos17m64());
    // Positive for a, b > 0: a zero is an underflow of long double.
    if (r == 0) return policies::raise_underflow_error<T>(function, "Result of tgamma_ratio is too small to represent.", pol);
    return r;
  }
  return elem::exp(velth::math::lgamma(a, pol) - velth::math::lgamma(b, pol));
}

// gamma + psi(a) to within 1/8 (a > 0), for the first-order term of B(a, b)
// at a negligible b: psi(x) ~ ln x - 1/(2x) - 1/(12 x^2) is within 0.006 of
// psi from x = 1 on, and psi(a) = psi(a + 1) - 1/a below.
template <class T>
inline T beta_small_b_term(T a) {
  T shift = 0;
  if (a < 1) {
    shift = -1 / a;
    a += 1;
  }
  return ((constants::euler + elem::log(a)) - (T(0.5) + T(1) / (12 * a)) / a) + shift;
}

// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b), c = a + b, a >= b after the
// shortcuts. Each ln Gamma is (z - 0.5)(ln w - 1) + K: Stirling's w = z,
// K = (ln(2 pi) - 1)/2 + mu(z) from z = 16 on, else Lanczos' w = zgh =
// z + g - 0.5, K = ln Ls(z) (Ls the scaled sum, multiplied in outside the
// exponential). The one exponential takes, as a pair,
//   a < 16:  E = (a - 0.5) ln(agh/cgh) + (b - 0.5) ln(bgh/cgh) + (1 - ln cgh)/2,
//            B = Ls(a) Ls(b)/Ls(c) e^E,
//   a >= 16: E = (a - 0.5) ln(a/c) - b ln c + (b - 0.5) ln w_b + 1/2 + mu(a) - mu(c)
//            [+ (ln(2 pi) - 1)/2 + mu(b) for b >= 16], B = e^E [Ls(b) e^E for b < 16],
// with ln(a/c) = log1p(-b/c) from a = 2^16 on: every sum and logarithm is a
// pair, so no rounding is amplified by the exponents.
// Below this a, beta takes ln(a/c) as the difference of two logarithms.
inline constexpr long double beta_log_difference_below = 65536;

// The general case of beta_imp, a >= b, outside the shortcuts; kept out of
// line so that the shortcuts stay short where beta_imp is inlined (long
// double arguments passed in memory cost more than the shortcut itself).
//
// LibraryExp (the double and float entries): the exponential of a >= 16 by the
// library's exp of the pair, some 20 ns less than expl(hi)(1 + lo), which
// the long double entry keeps (its long double rows measured up to 0.34 ulp
// worse with the library's exponential there).
template <bool LibraryExp = false, class T, class Policy, class Lanczos>
VELTH_NOINLINE T beta_general(T a, T b, const Lanczos& l, const Policy& pol) {
  constexpr const char* function = "velth::math::beta<%1%>(%1%,%1%)";
  const T c = a + b;
  T result;
  if (a >= stirling_from) {
    const pair_value cp = make_pair_sum(a, b);
    const pair_value lc = log_pair(cp);
    // ln(a/c) as ln a - ln c while the absolute error of the logarithms
    // (2^-88 |ln c|), times a - 0.5, stays below 2^-66; log1p(-b/c) above.
    pair_value la_c;
    if (a < beta_log_difference_below) {
      la_c = pair_add(log_pair(a), pair_value{-lc.hi, -lc.lo});
    } else {
      const pair_value q = pair_div(b, cp);
      la_c = log1p_pair(-q.hi, -q.lo);
    }
    pair_value ex = pair_add(pair_mul(make_pair_sum(a, T(-0.5)), la_c), pair_mul(lc, -b));
    T k = T(0.5) + (stirling_mu(a) - stirling_mu(cp.hi));
    if (b >= stirling_from) {
      ex = pair_add(ex, pair_mul(make_pair_sum(b, T(-0.5)), log_pair(b)));
      ex = pair_add(ex, pair_value{half_log_two_pi_m1_hi, half_log_two_pi_m1_lo + (k + stirling_mu(b))});
      result = 1;
    } else {
      ex = pair_add(ex, pair_mul(make_pair_sum(b, T(-0.5)), log_pair(lanczos_zgh(b, l))));
      ex = pair_add(ex, pair_value{k, 0});
      result = Lanczos::lanczos_sum_expG_scaled(b);
    }
    if constexpr (LibraryExp) {
      result *= exp_pair(ex);
    } else {
      result *= exp_pair_libm(ex);
    }
  } else {
    result = Lanczos::lanczos_sum_expG_scaled(a) *
             (Lanczos::lanczos_sum_expG_scaled(b) / Lanczos::lanczos_sum_expG_scaled(c));
    const pair_value cgh = pair_add(make_pair_sum(a, b), pair_value{static_cast<T>(Lanczos::g()) - T(0.5), 0});
    const pair_value lc = log_pair(cgh);
    const pair_value lb = log_pair(lanczos_zgh(b, l));
    // a < 16: ln(agh/cgh) = ln agh - ln cgh loses nothing against a - 0.5.
    const pair_value la_c = pair_add(log_pair(lanczos_zgh(a, l)), pair_value{-lc.hi, -lc.lo});
    const pair_value lb_c = pair_add(lb, pair_value{-lc.hi, -lc.lo});
    pair_value ex =
        pair_add(pair_mul(make_pair_sum(a, T(-0.5)), la_c), pair_mul(make_pair_sum(b, T(-0.5)), lb_c));
    ex = pair_add(ex, pair_add(pair_value{T(0.5), 0}, pair_value{T(-0.5) * lc.hi, T(-0.5) * lc.lo}));
    result *= exp_pair(ex);
  }
  // B(a, b) > 0 for every finite a, b > 0: a zero here is a long double
  // underflow (both arguments large, B(1e5, 1e5) ~ 1e-60206), which the
  // narrowing to double could no longer tell from an exact zero.
  if (result == 0) {
    return policies::raise_underflow_error<T>(function, "Result of beta is too small to represent.", pol);
  }
  return result;
}

template <bool LibraryExp = false, class T, class Policy, class Lanczos>
T beta_imp(T a, T b, const Lanczos& l, const Policy& pol) {
  constexpr const char* function = "velth::math::beta<%1%>(%1%,%1%)";
  constexpr T eps = std::numeric_limits<T>::epsilon();
  if (a <= 0) {
    return policies::raise_domain_error(function, "The arguments to the beta function must be greater than zero "
                                                  "(got a=%1%).", a, pol);
  }
  if (b <= 0) {
    return policies::raise_domain_error(function, "The arguments to the beta function must be greater than zero "
                                                  "(got b=%1%).", b, pol);
  }
  // B(+inf, b) = B(a, +inf) = 0, the limit (NaN passes every test and gives NaN).
  if (std::isinf(a) || std::isinf(b)) return 0;
  const T c = a + b;
  // Where one argument vanishes against the other,
  //   B(a, b) = 1/b - (gamma + psi(a)) + O(b (psi'(a) + 1)):
  // the first-order term changes the result only from b = 2^-80 on (it is
  // below 2^-66 relative under it, since |gamma + psi(a)| < 2^14).
  constexpr T first_order = 8.27180612553027674871e-25L;  // 2^-80
  if (b < eps && c == a) return b < first_order ? 1 / b : 1 / b - beta_small_b_term(a);
  if (a < eps && c == b) return a < first_order ? 1 / a : 1 / a - beta_small_b_term(b);
  if (b == 1) return 1 / a;
  if (a == 1) return 1 / b;
  // B = (c/(ab)) (1 + O(ab)).
  if (c < eps) return (c / a) / b;
  if (a < b) {
    const T t = a;
    a = b;
    b = t;
  }
  // Beyond 2^16000 the pair products would overflow their splitting; there
  // B(a, b) = Gamma(b) a^-b (1 + O(b^2/a)), and a^-b underflows unless b < 2.
  if (a > 0x1p16000L) {
    if (b >= 2) return policies::raise_underflow_error<T>(function, "Result of beta is too small to represent.", pol);
    const T r = exp_pair_times(velth::math::tgamma(b, pol), pair_mul(log_pair(a), -b));
    if (r == 0) return policies::raise_underflow_error<T>(function, "Result of beta is too small to represent.", pol);
    return r;
  }
  return beta_general<LibraryExp>(a, b, l, pol);
}

}  // namespace detail

// Public-level entries: the routine under the caller's policy, then the long
// double range check.
template <class T, class Policy>
T tgamma(T z, const Policy& pol) {
  return policies::check_long_double_range(detail::gamma_imp(z, pol, lanczos::lanczos17m64()),
                                           detail::tgamma_function, pol);
}

template <class T, class Policy>
T lgamma(T z, const Policy& pol, int* sign) {
  return policies::check_long_double_range(detail::lgamma_imp(z, pol, lanczos::lanczos17m64(), sign),
                                           detail::lgamma_function, pol);
}

template <class T, class Policy>
T tgamma1pm1(T dz, const Policy& pol) {
  return policies::check_long_double_range(detail::tgammap1m1_imp(dz, pol, lanczos::lanczos17m64()),
                                           "velth::math::tgamma1pm1<%1%>(%1%)", pol);
}

template <class T, class Policy>
T tgamma_ratio(T a, T b, const Policy& pol) {
  return policies::check_long_double_range(detail::tgamma_ratio_imp(a, b, pol),
                                           "velth::math::tgamma_ratio<%1%>(%1%, %1%)", pol);
}

template <class T, class Policy>
T tgamma_delta_ratio(T z, T delta, const Policy& pol) {
  return policies::check_long_double_range(detail::tgamma_delta_ratio_imp(z, delta, pol),
                                           "velth::math::tgamma_delta_ratio<%1%>(%1%, %1%)", pol);
}

// i!! = i (i - 2) (i - 4) ... (1 or 2); +infinity with an overflow error once
// it exceeds the long double range.
template <class T, class Policy>
T double_factorial(unsigned i, const Policy& pol) {
  constexpr const char* function = "velth::math::double_factorial<%1%>(unsigned)";
  const T max = std::numeric_limits<T>::max();
  if (i & 1) {
    if (i <= max_factorial - 1) {
      // (2n + 1)!! = (2n + 1)! / (2^n n!), rounded to the nearest integer.
      const unsigned n = (i - 1) / 2;
      return std::ceil(unchecked_factorial(i) / (std::ldexp(T(1), static_cast<int>(n)) * unchecked_factorial(n)) -
                       T(0.5));
    }
    // (2n + 1)!! = 2^(n + 1) Gamma(n + 3/2) / sqrt(pi). (i + 1)/2 is formed as
    // i/2 + 1 so that it cannot wrap for the largest unsigned i.
    const T t = velth::math::tgamma(T(i * T(0.5) + 1), pol) / constants::root_pi;
    // Past 2^15 the power overflows anyway; the clamp keeps the exponent an int.
    const int k = static_cast<int>(std::min(i / 2 + 1, 32768u));
    if (std::ldexp(max, -k) > t) return std::ceil(t * std::ldexp(T(1), k) - T(0.5));
  } else {
    // (2n)!! = 2^n n!.
    const unsigned n = i / 2;
    T t;
    if (i > 2 * max_factorial + 1) {
      t = velth::math::tgamma(T(n + 1), pol);
      if (!(t > max)) t = std::floor(t + T(0.5));
    } else {
      t = unchecked_factorial(n);
    }
    if (std::ldexp(max, -static_cast<int>(n)) > t) return t * std::ldexp(T(1), static_cast<int>(n));
  }
  return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_GAMMA_HPP
