// The exponential integral Ei(x), the principal value of the integral of
// e^t/t from -infinity to x, by rational approximations on five intervals of
// x > 0, and E1(z) = -Ei(-z) for the negative axis.
//
// Two coefficient sets exist: precision tag 53 (fits for a 53-bit
// significand, evaluated in long double) and precision tag 64 (fits for the
// 64-bit significand, within 4 ulps of long double on the reference data);
// velth_expint takes tag 64 on 6 < x <= 20 and x > 40, tag 53 elsewhere. Every table is fitted by tools/fit (module
// tools/fit/tables/expint.py); each header states its fitted error. All P and
// Q are evaluated in the polynomial form (second-order Horner), separately,
// and divided afterwards; on x > 40 tag 64 has a polynomial alone. The
// logarithms and exponentials are the library's own (elementary/): on x > 6
// x + (e^x/x) R and on the negative axis (e^-z/z)(1 + P/Q) are each rounded
// once (R/x as a pair, its product with e^x exact before the final sum), and
// next to the root log1p takes (x - x0)/x0 as a pair.
#ifndef VELTH_SPECIAL_EXPINT_HPP
#define VELTH_SPECIAL_EXPINT_HPP

#include <cmath>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/log.hpp"
#include "policies/error_handling.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/inlining.hpp"
#include "special/log_pair.hpp"
#include "special/tables/expint_1_53_1.hpp"
#include "special/tables/expint_1_53_2.hpp"
#include "special/tables/expint_1_64_1.hpp"
#include "special/tables/expint_1_64_2.hpp"
#include "special/tables/expint_i_53_1.hpp"
#include "special/tables/expint_i_53_2.hpp"
#include "special/tables/expint_i_53_3.hpp"
#include "special/tables/expint_i_53_4.hpp"
#include "special/tables/expint_i_53_5.hpp"
#include "special/tables/expint_i_64_1.hpp"
#include "special/tables/expint_i_64_2.hpp"
#include "special/tables/expint_i_64_3.hpp"
#include "special/tables/expint_i_64_4.hpp"
#include "special/tables/expint_i_64_5.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

// The coefficient sets of one precision tag: Ei on (0, 6], (6, 10], (10, 20],
// (20, 40], (40, inf) and E1 on (0, 1], (1, 11355).
template <class Tag>
struct expint_coefficients;

template <>
struct expint_coefficients<tools::tag53> {
  static constexpr const auto& P1 = tables::expint_i_53_1_P;
  static constexpr const auto& Q1 = tables::expint_i_53_1_Q;
  static constexpr const auto& P2 = tables::expint_i_53_2_P;
  static constexpr const auto& Q2 = tables::expint_i_53_2_Q;
  static constexpr const auto& P3 = tables::expint_i_53_3_P;
  static constexpr const auto& Q3 = tables::expint_i_53_3_Q;
  static constexpr const auto& P4 = tables::expint_i_53_4_P;
  static constexpr const auto& Q4 = tables::expint_i_53_4_Q;
  static constexpr const auto& P5 = tables::expint_i_53_5_P;
  static constexpr const auto& Q5 = tables::expint_i_53_5_Q;
  static constexpr const auto& E1P1 = tables::expint_1_53_1_P;
  static constexpr const auto& E1Q1 = tables::expint_1_53_1_Q;
  static constexpr const auto& E1P2 = tables::expint_1_53_2_P;
  static constexpr const auto& E1Q2 = tables::expint_1_53_2_Q;
};

template <>
struct expint_coefficients<tools::tag64> {
  static constexpr const auto& P1 = tables::expint_i_64_1_P;
  static constexpr const auto& Q1 = tables::expint_i_64_1_Q;
  static constexpr const auto& P2 = tables::expint_i_64_2_P;
  static constexpr const auto& Q2 = tables::expint_i_64_2_Q;
  static constexpr const auto& P3 = tables::expint_i_64_3_P;
  static constexpr const auto& Q3 = tables::expint_i_64_3_Q;
  static constexpr const auto& P4 = tables::expint_i_64_4_P;
  static constexpr const auto& Q4 = tables::expint_i_64_4_Q;
  static constexpr const auto& P5 = tables::expint_i_64_5_P;
  static constexpr const auto& E1P1 = tables::expint_1_64_1_P;
  static constexpr const auto& E1Q1 = tables::expint_1_64_1_Q;
  static constexpr const auto& E1P2 = tables::expint_1_64_2_P;
  static constexpr const auto& E1Q2 = tables::expint_1_64_2_Q;
};

// P(t)/Q(t), each in the polynomial form, divided afterwards.
template <class T, std::size_t NP, std::size_t NQ>
inline T poly_ratio(const long double (&p)[NP], const long double (&q)[NQ], const T& t) {
  return tools::evaluate_even_odd_polynomial(p, t) / tools::evaluate_even_odd_polynomial(q, t);
}

// The positive root x0 = 0.37250741078136663446... of Ei, split so that x - x0
// is formed without cancellation error: r1 = c1/c2 holds its leading 53 bits
// exactly (c1 a double, c2 = 2^52 a float), r2 the remainder; r is x0 rounded
// to long double.
inline constexpr double expint_root_c1 = 1677624236387711.0;
inline constexpr float expint_root_c2 = 4503599627370496.0f;
inline constexpr long double expint_root_r1 = expint_root_c1 / expint_root_c2;
inline constexpr long double expint_root_r2 = 1.314018341438602820066e-17L;
inline constexpr long double expint_root_r = 3.725074107813666344678e-1L;
// e^40, the factor split off e^x for x >= 41 in the plain form so that
// overflow is tested before it happens.
inline constexpr long double expint_exp40 = 2.353852668370199854062e+17L;
// x0 - r (mpmath), for the quotient (x - x0)/x0 as a pair.
inline constexpr long double expint_root_r_lo = -5.767927000713061412326e-21L;

inline constexpr const char* expint_function = "velth::math::expint<%1%>(%1%)";

// x + (e^x/x) R, +inf where it overflows. OneRounding (the long double
// entry): R/x as a pair, its product with e^x and the sum with x rounded
// once (exp_pair_fma), some 40 ns more than the plain form, which rounds
// e^x, the quotient, the product and the sum (and stays within 0.53 ulp of
// double).
template <bool OneRounding, class T>
VELTH_ALWAYS_INLINE T expint_i_tail(T x, T R) {
  if constexpr (OneRounding) {
    const pair_value m = pair_div(R, pair_value{x, 0});
    return exp_pair_fma(x, m.hi, m.lo, x, 0);
  } else {
    return x + (elem::exp(x) / x) * R;
  }
}

// E1(z) for z > 0; no policy, nothing reported. z >= 11355 (where E1 is far
// below the smallest long double) and NaN give 0.
template <bool OneRounding = false, class T, class Tag>
T expint_1_rational(const T& z, const Tag&) {
  using C = expint_coefficients<Tag>;
  if (z <= 1) {
    // E1(z) = -gamma - log(z) + z - z^2/4 + ...: the fitted part is
    // E1(z) - z + log(z) + Y1, regular at 0.
    // z - Y1 first: exact from z = Y1/2 on, so that the logarithm is
    // subtracted from an exact difference.
    constexpr float Y1 = 0.66373538970947265625f;
    return poly_ratio(C::E1P1, C::E1Q1, z) + ((z - Y1) - elem::log(z));
  }
  if (!(z < 11355)) return T(0);
  // z e^z E1(z) = 1 + P(1/z)/Q(1/z).
  const T recip = 1 / z;
  // (1 + P/Q)/z as a pair, times e^-z with one rounding.
  if constexpr (OneRounding) {
    // (1 + P/Q)/z as a pair, times e^-z with one rounding.
    const pair_value m = pair_div(1 + poly_ratio(C::E1P2, C::E1Q2, recip), pair_value{z, 0});
    return exp_pair_fma(0, m.hi, m.lo, T(-z), 0);
  } else {
    return (1 + poly_ratio(C::E1P2, C::E1Q2, recip)) * (recip * elem::exp(-z));
  }
}

// Ei(x). x = 0 is the logarithmic pole (-infinity, overflow error); x beyond
// about 11396 overflows long double (+infinity, overflow error); x <= -11355
// gives -0 without a report; NaN gives NaN.
template <bool OneRounding = false, class T, class Policy, class Tag>
T expint_i_imp(T x, const Policy& pol, const Tag& tag) {
  using C = expint_coefficients<Tag>;
  // E1 needs no argument checks here: z = -x > 0.
  if (x < 0) return -expint_1_rational<OneRounding>(T(-x), tag);
  if (x == 0) return -policies::raise_overflow_error<T>(expint_function, "Overflow Error", pol);
  if (x <= 6) {
    // Ei(x) = log(x/x0) + (x - x0) P(t)/Q(t); the logarithm through log1p
    // near the root, where x/x0 is close to 1.
    constexpr double near_root = 0.1;
    // Tag 64 in t = x/3 - 3/2 (see expint_i_64_1.hpp), tag 53 in x/3 - 1.
    const T t = x / 3 - (Tag::value == 64 ? T(1.5) : T(1));
    const T d = (x - expint_root_r1) - expint_root_r2;
    const T R = d * poly_ratio(C::P1, C::Q1, t);
    if (std::fabs(d) < near_root) {
      // OneRounding: log1p of the quotient d/x0 carried as a pair, so that
      // neither x0's rounding nor the division's enters the logarithm.
      if constexpr (OneRounding) return log1p_pair(pair_div(d, pair_value{expint_root_r, expint_root_r_lo})).hi + R;
      return elem::log1p(T(d / expint_root_r)) + R;
    }
    return elem::log(x / expint_root_r) + R;
  }
  // Ei(x) = x + (e^x/x) (Y + P(t)/Q(t)) on the three middle intervals.
  if (x <= 10) {
    constexpr float Y2 = 1.158985137939453125f;
    const T t = x / 2 - 4;
    return expint_i_tail<OneRounding>(x, T(Y2 + poly_ratio(C::P2, C::Q2, t)));
  }
  if (x <= 20) {
    constexpr float Y3 = 1.0869731903076171875f;
    const T t = x / 5 - 3;
    return expint_i_tail<OneRounding>(x, T(Y3 + poly_ratio(C::P3, C::Q3, t)));
  }
  if (x <= 40) {
    constexpr float Y4 = 1.03937530517578125f;
    // Tag 64 in t = x/10 - 5/2 (see expint_i_64_4.hpp), tag 53 in x/10 - 3.
    const T t = x / 10 - (Tag::value == 64 ? T(2.5) : T(3));
    return expint_i_tail<OneRounding>(x, T(Y4 + poly_ratio(C::P4, C::Q4, t)));
  }
  // x > 40, and NaN: the same form in t = 1/x (for tag 64 with a polynomial,
  // whose rational of the same accuracy cancels badly next to t = 1/40).
  constexpr float Y5 = 1.013065338134765625f;
  const T t = 1 / x;
  T R;
  if constexpr (Tag::value == 64) {
    R = Y5 + tools::evaluate_even_odd_polynomial(C::P5, t);
  } else {
    R = Y5 + poly_ratio(C::P5, C::Q5, t);
  }
  if (x < 41) return expint_i_tail<OneRounding>(x, R);
  // Far beyond the overflow threshold (about 11396) and NaN: no exponential.
  if (!(x - 40 <= constants::log_max_value)) {
    if (std::isnan(x)) return x;
    return policies::raise_overflow_error<T>(expint_function, "Overflow Error", pol);
  }
  if constexpr (OneRounding) {
    const T r = expint_i_tail<OneRounding>(x, R);
    if (!(r <= constants::max_value)) return policies::raise_overflow_error<T>(expint_function, "Overflow Error", pol);
    return r;
  } else {
    // e^x = e^40 e^(x - 40), so that the overflow test comes before the overflow.
    const T a = (elem::exp(T(x - 40)) / x) * R;
    if (a > constants::max_value / expint_exp40) {
      return policies::raise_overflow_error<T>(expint_function, "Overflow Error", pol);
    }
    return x + expint_exp40 * a;
  }
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_EXPINT_HPP
