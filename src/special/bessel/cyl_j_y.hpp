// The cylindrical Bessel functions J_v(x) and Y_v(x) of real order and real
// argument: the integer-order routines bessel_jn and bessel_yn (symmetry, the
// large-x expansion, the fitted J_0, J_1, Y_0, Y_1, recurrences in the order,
// the power series and the leading terms at tiny x), and the general-order
// entries cyl_bessel_j_imp and cyl_neumann_imp, which settle negative
// arguments and integral orders and hand the rest to bessel_jy.
#ifndef VELTH_SPECIAL_BESSEL_CYL_J_Y_HPP
#define VELTH_SPECIAL_BESSEL_CYL_J_Y_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "policies/error_handling.hpp"
#include "special/bessel/j0_j1.hpp"
#include "special/bessel/jy.hpp"
#include "special/bessel/large_x.hpp"
#include "special/bessel/small_z.hpp"
#include "special/bessel/tiny_x.hpp"
#include "special/bessel/y0_y1.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"

namespace velth::math::detail {

// Dispatch tags of the general-order entries: 0 treats every order as
// non-integer (the caller routed integer orders already), 1 tests the order
// for integrality at run time.
using bessel_no_int_tag = std::integral_constant<int, 0>;
using bessel_maybe_int_tag = std::integral_constant<int, 1>;

// Integer orders from which bessel_jn takes the expansions in the order
// (Debye's, or the uniform one) where they apply, in place of the
// recurrences, whose cost and rounding grow with the order (next to the
// zeros of J_n above the turning point the forward recurrence gathers about
// an ulp of the modulus per step); below the turning point the power series
// keeps its place up to the order where its prefix goes through logarithms.
inline constexpr unsigned bessel_int_expansion_order = 30;
// Y_n's forward recurrence is stable at every x, but next to the zeros of Y_n
// above the turning point it gathers about an ulp of the modulus per step
// (at orders in the hundreds 4 ulps of double): the expansions take its
// place from order 30 on too.
inline constexpr unsigned bessel_yn_expansion_order = 30;
inline constexpr unsigned bessel_yn_recurrence_order = 200;

// J_n(x) for an integer order. The order -2147483648, whose negation does not
// fit an int, is taken as the order 2^31 (J_{-n} = J_n for even n).
template <class T, class Policy>
T bessel_jn(int n, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_jn<%1%>(%1%,%1%)";
  const T max = std::numeric_limits<T>::max();
  T factor = 1;
  unsigned m;
  if (n < 0) {
    factor = (n & 1) ? T(-1) : T(1);  // J_{-n} = (-1)^n J_n
    m = 0u - static_cast<unsigned>(n);
  } else {
    m = static_cast<unsigned>(n);
  }
  if (x < 0) {
    factor *= (m & 1u) ? T(-1) : T(1);  // J_n(-x) = (-1)^n J_n(x)
    x = -x;
  }
  const T order = static_cast<T>(m);
  if (bessel_large_x_limit(order, x) && (order <= bessel_large_x_max_order || std::isinf(x))) {
    return factor * asymptotic_bessel_j_large_x_2(order, x);
  }
  if (m == 0) return factor * bessel_j0(x);
  if (m == 1) return factor * bessel_j1(x);
  if (x == 0) return 0;
  if (std::isnan(x)) {
    // The backward recurrence would start from a ratio fraction run to its
    // cap: its outcome, NaN with the evaluation error, is known at once.
    return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations, giving up now.",
                                            std::numeric_limits<T>::quiet_NaN(), pol);
  }

  const bool series_region = x <= order && (x < 5 || order > x * x * T(0.25));
  if (m >= bessel_int_expansion_order && !(series_region && order < bessel_series_log_order)) {
    T J;
    T Y;
    if (bessel_jy_asymptotic(order, x, want_j, &J, &Y, pol, nullptr)) {
      // J_n(x) > 0 below its first zero: a 0 is an underflow.
      if (J == 0) return factor * policies::raise_underflow_error<T>(function, "Underflow Error", pol);
      return factor * J;
    }
  }

  T value;
  T scale = 1;
  if (x > order) {
    // Forward recurrence from J_0, J_1 (stable for x > n).
    T prev = bessel_j0(x);
    T current = bessel_j1(x);
    if (m >= bessel_recurrence_report) {
      policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%", order,
                                       pol);
    }
    value = current;
    for (unsigned k = 1; k < m; ++k) {
      const T fact = 2 * static_cast<T>(k) / x;
      if (std::fabs(fact) > 1 && (max - std::fabs(prev)) / std::fabs(fact) < std::fabs(current)) {
        scale /= current;
        prev /= current;
        current = 1;
      }
      value = fact * current - prev;
      prev = current;
      current = value;
    }
  } else if (x < 5 || order > x * x * T(0.25)) {
    return factor * bessel_j_small_z_series(order, x, pol);
  } else {
    if (bessel_debye_bounds(order, x).j_underflows) {
      // J_n(x) > 0 (x below its first zero) lies far below the double range:
      // the recurrence of up to 2^31 steps below would end in zero. The
      // length report is kept, and the underflow reported.
      if (m >= bessel_recurrence_report) {
        policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%", order,
                                         pol);
      }
      return factor * policies::raise_underflow_error<T>(function, "Underflow Error", pol);
    }
    // Backward recurrence from the ratio J_{n+1}/J_n, normalised by the
    // larger of J_0 and J_1 (J_0 alone lost the value next to one of its
    // zeros: 0.9 ulps at n = 68, x = 62.05).
    const T fv = jy_ratio_fraction(order, x, pol).first;
    T prev = fv;
    T current = 1;
    if (m >= bessel_recurrence_report) {
      policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%", order,
                                       pol);
    }
    for (unsigned k = m; k > 0; --k) {
      const T fact = 2 * static_cast<T>(k) / x;
      if (std::fabs(fact) > 1 && (max - std::fabs(prev)) / std::fabs(fact) < std::fabs(current)) {
        prev /= current;
        scale /= current;
        current = 1;
      }
      const T next = fact * current - prev;
      prev = current;
      current = next;
    }
    // current: J_0, prev: J_1, scaled alike: the larger of the two (by the
    // recurrence's own ratio) normalises.
    value = std::fabs(current) >= std::fabs(prev) ? T(bessel_j0(x) / current) : T(bessel_j1(x) / prev);
    scale = 1 / scale;
  }
  value *= factor;
  if (max * scale < std::fabs(value)) {
    return bessel_sign(value) * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  const T result = value / scale;
  // A scale that underflowed to zero gives an exact zero: J_n(x) is below
  // the long double range.
  if (result == 0 && value != 0) (void)policies::raise_underflow_error<T>(function, "Underflow Error", pol);
  return result;
}

// J_v(x) for any real order and argument; integer orders are treated like any
// other (the exported function sends them to bessel_jn first).
template <class T, class Policy>
T cyl_bessel_j_imp(T v, T x, const bessel_no_int_tag&, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_bessel_j<%1%>(%1%,%1%)";
  if (x < 0) {
    // J_v(-x) = (-1)^v J_v(x) for integer v; complex otherwise.
    if (std::floor(v) != v) {
      return policies::raise_domain_error(function,
                                          "Got x = %1%, but we need x >= 0 unless the order is an integer.", x, pol);
    }
    // The parity of the integral order: exactly from v mod 2 beyond the
    // int range, where the nearest int does not exist (an infinite order
    // keeps its rounding error and the order limit below).
    const bool odd = (std::isfinite(v) && std::fabs(v) > T(2147483647.0L))
                         ? std::fmod(v, T(2)) != 0
                         : (velth::math::round_to_int(v, pol) & 1) != 0;
    const T r = cyl_bessel_j_imp(v, T(-x), bessel_no_int_tag(), pol);
    return odd ? T(-r) : r;
  }
  // Below the normal range (long double only): the leading terms.
  if (x > 0 && x < bessel_subnormal_x && std::isfinite(v)) return static_cast<T>(cyl_bessel_j_tiny_x(v, x, pol));
  T j;
  T y;
  bessel_jy(v, x, &j, &y, want_j, pol);
  return j;
}

// Y_n(x) for an integer order. The order -2147483648 is taken as 2^31.
template <class T, class Policy>
T bessel_yn(int n, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_yn<%1%>(%1%,%1%)";
  const T max = std::numeric_limits<T>::max();
  if (n == 0 && x == 0) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  if (x <= 0) {
    return policies::raise_domain_error(function, "Got x = %1%, but x must be > 0, complex result not supported.", x,
                                        pol);
  }
  T factor = 1;
  unsigned m;
  if (n < 0) {
    factor = (n & 1) ? T(-1) : T(1);  // Y_{-n} = (-1)^n Y_n
    m = 0u - static_cast<unsigned>(n);
  } else {
    m = static_cast<unsigned>(n);
  }
  const T order = static_cast<T>(m);

  if (x < std::numeric_limits<T>::epsilon()) {
    T scale = 1;
    // Past the int range (only 2^31 can get here) the leading term is far
    // beyond any floating range: the overflow it would end in.
    const T value = m <= 2147483647u
                        ? bessel_yn_small_z_checked(static_cast<int>(m), x, &scale, pol)
                        : -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    if (std::fabs(value) > std::fabs(scale) * max) {
      return factor * bessel_sign(scale) * bessel_sign(value) *
             policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    }
    return factor * (value / scale);
  }
  if (x * static_cast<T>(0.004f) > (order > 1 ? order : T(1)) &&
      (order <= bessel_large_x_max_order || std::isinf(x))) {
    return factor * asymptotic_bessel_y_large_x_2(order, x);
  }
  if (m == 0) return bessel_y0(x, pol);
  if (m == 1) return factor * bessel_y1(x, pol);
  if (std::isnan(x)) {
    // Every step of the recurrence would be NaN; only its length report remains.
    if (m >= bessel_recurrence_report) {
      policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%", order,
                                       pol);
    }
    return std::numeric_limits<T>::quiet_NaN();
  }

  // Below the turning point the recurrence is stable and Y_n the largest of
  // its terms: there it keeps its place up to order 200 (a few instructions
  // per step against a few thousand for the expansion).
  if (m >= bessel_yn_expansion_order && !(x <= order && m < bessel_yn_recurrence_order)) {
    T J;
    T Y;
    if (bessel_jy_asymptotic(order, x, want_y, &J, &Y, pol, nullptr)) {
      // Y_n(x) < 0 below its first zero: -inf is the overflow of a negative value.
      if (std::isinf(Y)) return -factor * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
      return factor * Y;
    }
  }

  // Forward recurrence from Y_0, Y_1 (stable for Y at every x).
  T prev = bessel_y0(x, pol);
  T current = bessel_y1(x, pol);
  if (m >= bessel_recurrence_report) {
    policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%", order,
                                     pol);
  }
  const T mult = 2 / x;
  T value = mult * current - prev;
  prev = current;
  current = value;
  if (mult > 1 && std::fabs(current) > 1) {
    prev /= current;
    factor /= current;
    value = 1;
    current = 1;
  }
  for (unsigned k = 2; k < m; ++k) {
    value = (2 * static_cast<T>(k) / x) * current - prev;
    prev = current;
    current = value;
    // |Y_n| grows with n from here on: once a value leaves the long double
    // range so does Y_n itself, with the sign of that value.
    if (std::isinf(value)) break;
  }
  if (std::fabs(value) > std::fabs(max * factor)) {
    return bessel_sign(value) * bessel_sign(factor) * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  return value / factor;
}

// Y_v(x) for any real order and x; integral orders go to bessel_yn.
template <class T, class Policy>
T cyl_neumann_imp(T v, T x, const bessel_maybe_int_tag&, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_neumann<%1%>(%1%,%1%)";
  // Below the normal range (long double only): the leading terms.
  if (x > 0 && x < bessel_subnormal_x && std::isfinite(v)) return static_cast<T>(cyl_neumann_tiny_x(v, x, pol));
  if (std::floor(v) == v && v <= static_cast<T>(2147483647.0) && v >= static_cast<T>(-2147483648.0)) {
    return bessel_yn(velth::math::itrunc(v, pol), x, pol);
  }
  if (std::isinf(v)) {
    // No order to evaluate at: the failed conversion is reported (ERANGE)
    // and there is no value.
    velth::math::itrunc(v, pol);
    return std::numeric_limits<T>::quiet_NaN();
  }
  // Every other order, integral ones beyond int included, through the
  // general engine (whose expansions in the order cover those).
  if (x <= 0) {
    return policies::raise_domain_error(function, "Got x = %1%, but result is complex for x <= 0.", x, pol);
  }
  T j;
  T y;
  bessel_jy(v, x, &j, &y, want_y, pol);
  if (std::isinf(y)) {
    // bessel_jy reported the overflow already; the infinity keeps its sign.
    return bessel_sign(y) * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  return y;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_CYL_J_Y_HPP
