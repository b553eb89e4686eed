// I_v(x) and K_v(x) of any real order: the special cases of each function
// (negative x, x = 0, the orders 0, 1/2 and 1, integral orders of K through
// the recurrence from K0 and K1), and bessel_ik for everything else.
#ifndef VELTH_SPECIAL_BESSEL_CYL_I_K_HPP
#define VELTH_SPECIAL_BESSEL_CYL_I_K_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "policies/error_handling.hpp"
#include "policies/policy.hpp"
#include "special/bessel/i0_i1.hpp"
#include "special/bessel/ik.hpp"
#include "special/bessel/k0_k1.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "tools/precision.hpp"

namespace velth::math::detail {

// I_v(x). Negative x needs an integral order (I_v(-x) = (-1)^v I_v(x)).
template <class T, class Policy>
T cyl_bessel_i_imp(T v, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_bessel_i<%1%>(%1%,%1%)";
  if (x < 0) {
    if (std::floor(v) != v) {  // also a NaN order
      return policies::raise_domain_error(function, "Got x = %1%, but we need x >= 0", x, pol);
    }
    const T r = cyl_bessel_i_imp(v, T(-x), pol);
    // The parity comes from the nearest int, which saturates (with a rounding
    // error) beyond the int range; there, finite orders take their exact
    // parity from v mod 2 instead.
    const int n = velth::math::round_to_int(v, pol);
    const bool odd = (std::isfinite(v) && std::fabs(v) > T(2147483647.0L)) ? std::fmod(v, T(2)) != 0 : (n & 1) != 0;
    return odd ? T(-r) : r;
  }
  if (x == 0) {
    if (std::isnan(v)) return std::numeric_limits<T>::quiet_NaN();
    return (v == 0) ? T(1) : T(0);
  }
  if (v == T(0.5)) {
    // sqrt(2/(pi x)) sinh(x), with split exponentials from x = 11356 on.
    if (x >= 11356) {
      if (std::isinf(x)) return x;  // the split form is inf/inf there
      const T e = std::exp(x / 2);
      return e * (e / std::sqrt(constants::two_pi * x));
    }
    return std::sqrt(2 / (x * constants::pi)) * std::sinh(x);
  }
  if (v == 0) return bessel_i0_imp(x, tools::tag64());
  if (v == 1) return bessel_i1_imp(x, tools::tag64());
  // An infinite order goes to bessel_ik with the other orders that cannot be
  // rounded (the series has no defined prefix there).
  if (v > 0 && x / v < T(0.25) && !std::isinf(v)) return bessel_i_small_z_series(v, x, pol);
  T I;
  T K;
  bessel_ik(v, x, &I, &K, want_i, pol);
  return I;
}

// K_n(x) for an integral order, by the upward recurrence from K0 and K1,
// rescaled whenever the next value could overflow.
template <class T, class Policy>
T bessel_kn(int n, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_kn<%1%>(%1%,%1%)";
  constexpr T max = constants::max_value;
  if (x < 0) return policies::raise_domain_error(function, "Got x = %1%, but argument x must be non-negative, complex number result not supported.", x, pol);
  if (x == 0) return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  // |n| as unsigned: K_{-n} = K_n, and -(-2^31) is no int.
  const unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  if (m == 1) return bessel_k1_imp(x, tools::tag64());
  if (m == 0) return bessel_k0_imp(x, tools::tag64());
  T prev = bessel_k0_imp(x, tools::tag64());
  T current = bessel_k1_imp(x, tools::tag64());
  T scale = 1;
  for (unsigned k = 1; k < m; ++k) {
    const T fact = static_cast<T>(2 * static_cast<unsigned long long>(k)) / x;
    if (std::fabs(current) > (max - std::fabs(prev)) / fact) {
      scale = scale / current;
      prev = prev / current;
      current = 1;
    }
    const T next = fact * current + prev;
    prev = current;
    current = next;
  }
  if (std::fabs(current) > scale * max) {
    // The sign from the sign bits: after a few rescales the scale underflows
    // to +0, whose sign must not turn the infinity into 0 * inf = NaN.
    const T sign = (std::signbit(scale) != std::signbit(current)) ? T(-1) : T(1);
    return sign * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  return current / scale;
}

// K_v(x). The dispatch tag selects the variant that tests the order for
// integrality at run time. An integral order is converted to int under
// ThrowingPolicy: an infinite order, or one beyond the int range, throws
// velth::math::rounding_error, which the exported function handles
// (cyl_bessel_k_unrounded_order).
template <class T, class Policy>
T cyl_bessel_k_imp(T v, T x, const std::integral_constant<int, 1>&, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_bessel_k<%1%>(%1%,%1%)";
  if (std::floor(v) != v) {  // also a NaN order
    if (x < 0) return policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
    if (x == 0) {
      return (v == 0) ? policies::raise_overflow_error<T>(function, "Overflow Error", pol)
                      : policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
    }
    T I;
    T K;
    bessel_ik(v, x, &I, &K, want_k, pol);
    return K;
  }
  const int n = velth::math::itrunc(v, ThrowingPolicy());
  return bessel_kn(n, x, pol);
}

// The value of K_v(x) where cyl_bessel_k_imp's conversion of an integral
// order to int failed (v infinite or |v| >= 2^31): the rounding error is
// reported as ErrnoPolicy reports it (ERANGE), then x < 0 is a domain error
// (NaN), x = 0 an overflow (+infinity), and otherwise the value is that of
// bessel_ik for such orders: +infinity (ERANGE) or 0 where K certainly leaves
// the long double range, NaN in the narrow band of x near 0.66 |v| where it
// is finite, and for an infinite order with x = +infinity.
template <class T, class Policy>
T cyl_bessel_k_unrounded_order(T v, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_bessel_k<%1%>(%1%,%1%)";
  policies::raise_rounding_error<int>("velth::math::itrunc<%1%>(%1%)", rounding_message, v, pol);
  if (x < 0) return policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
  if (x == 0) return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  T I;
  T K;
  bessel_ik_unrounded_order(T(std::fabs(v)), x, false, want_k, &I, &K, pol);
  return K;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_CYL_I_K_HPP
