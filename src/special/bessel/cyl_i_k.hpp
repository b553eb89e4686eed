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
#include "special/bessel/tiny_x.hpp"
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
  // Below the normal range (long double only): the leading terms.
  if (x < bessel_subnormal_x && std::isfinite(v)) return static_cast<T>(cyl_bessel_i_tiny_x(v, x, pol));
  T r;
  if (v == T(0.5)) {
    // sqrt(2/(pi x)) sinh(x), with split exponentials from x = 11356 on.
    if (x >= 11356) {
      if (std::isinf(x)) return x;  // the split form is inf/inf there
      const T e = std::exp(x / 2);
      r = e * (e / std::sqrt(constants::two_pi * x));
    } else {
      r = std::sqrt(2 / (x * constants::pi)) * std::sinh(x);
    }
  } else if (v == 0) {
    r = bessel_i0_imp(x, tools::tag64());
  } else if (v == 1) {
    r = bessel_i1_imp(x, tools::tag64());
  } else if (v > 0 && x / v < T(0.25) && v < bessel_ik_expansion_order) {
    // (Orders from 170 on go to bessel_ik, whose expansion in the order
    // avoids the series' prefix through log-gamma; an infinite order goes
    // there with the other orders that cannot be rounded.)
    r = bessel_i_small_z_series(v, x, pol);
  } else {
    T K;
    bessel_ik(v, x, &r, &K, want_i, pol);
  }
  // I_v(x) > 0 for x > 0 when v >= 0 or v is an integer: a 0 here is the
  // long double underflow of a nonzero value, which narrowing could no longer
  // tell from an exact zero.
  if (r == 0 && std::isfinite(x) && (v >= 0 || std::floor(v) == v)) {
    r = policies::raise_underflow_error<T>(function, "Underflow Error", pol);
  }
  return r;
}

// Integral orders from which K_n comes from Debye's expansion: below, the
// upward recurrence from K0 and K1 (stable, a few instructions per step) is
// the cheaper of the two.
inline constexpr unsigned bessel_kn_expansion_order = 200;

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
  if (m >= bessel_kn_expansion_order && !std::isnan(x)) {
    // Debye's expansion in the joint engine, in place of m recurrence steps
    // (a NaN x stops the recurrence below at its first term, no report).
    T I;
    T K;
    bessel_ik(static_cast<T>(m), x, &I, &K, want_k, pol);
    return K;
  }
  T prev = bessel_k0_imp(x, tools::tag64());
  T current = bessel_k1_imp(x, tools::tag64());
  if (current == 0) {
    // K0 and K1 have underflowed (x beyond about 11400) while K_n may still
    // be in range: the joint engine carries the recurrence in scaled form.
    T I;
    T K;
    bessel_ik(static_cast<T>(m), x, &I, &K, want_k, pol);
    return K;
  }
  T scale = 1;
  for (unsigned k = 1; k < m; ++k) {
    // As in bessel_ik: zeros stay zeros, and a scale underflowed to 0 fixes
    // the outcome (overflow); neither needs the remaining steps. Nor does a
    // NaN (from a NaN x), which every later term would be too.
    if (prev == 0 && current == 0) break;
    if (std::isnan(current)) break;
    const T fact = static_cast<T>(2 * static_cast<unsigned long long>(k)) / x;
    if (std::fabs(current) > (max - std::fabs(prev)) / fact) {
      scale = scale / current;
      prev = prev / current;
      current = 1;
      if (scale == 0) break;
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

// K_v(x) > 0 for every finite x > 0: a 0 is the long double underflow of a
// nonzero value (x beyond about 11400), reported as such.
template <class T, class Policy>
T bessel_k_underflow_check(T k, T x, const Policy& pol) {
  if (k == 0 && std::isfinite(x)) {
    return policies::raise_underflow_error<T>("velth::math::cyl_bessel_k<%1%>(%1%,%1%)", "Underflow Error", pol);
  }
  return k;
}

// K_v(x). The dispatch tag selects the variant that tests the order for
// integrality at run time. An integral order within the int range is
// converted to int under ThrowingPolicy, and one beyond it goes to bessel_ik
// as it is; an infinite order throws velth::math::rounding_error, which the
// exported function handles (cyl_bessel_k_unrounded_order).
template <class T, class Policy>
T cyl_bessel_k_imp(T v, T x, const std::integral_constant<int, 1>&, const Policy& pol) {
  constexpr const char* function = "velth::math::cyl_bessel_k<%1%>(%1%,%1%)";
  // Below the normal range (long double only): the leading terms.
  if (x > 0 && x < bessel_subnormal_x && std::isfinite(v)) return static_cast<T>(cyl_bessel_k_tiny_x(v, x, pol));
  if (std::floor(v) != v) {  // also a NaN order
    if (x < 0) return policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
    if (x == 0) {
      return (v == 0) ? policies::raise_overflow_error<T>(function, "Overflow Error", pol)
                      : policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
    }
    T I;
    T K;
    bessel_ik(v, x, &I, &K, want_k, pol);
    return bessel_k_underflow_check(K, x, pol);
  }
  if (std::isfinite(v) && std::fabs(v) > T(2147483647.0L)) {
    // An integral order beyond int: no conversion, the joint engine's
    // expansion in the order (K_{-v} = K_v).
    if (x < 0) return policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
    if (x == 0) return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    T I;
    T K;
    bessel_ik(T(std::fabs(v)), x, &I, &K, want_k, pol);
    return bessel_k_underflow_check(K, x, pol);
  }
  const int n = velth::math::itrunc(v, ThrowingPolicy());
  return bessel_k_underflow_check(bessel_kn(n, x, pol), x, pol);
}

// The value of K_v(x) where cyl_bessel_k_imp's conversion of an integral
// order to int failed (v infinite: finite orders beyond int are evaluated
// without the conversion): the rounding error is reported as ErrnoPolicy
// reports it (ERANGE), then x < 0 is a domain error (NaN), x = 0 an overflow
// (+infinity), and otherwise the value is that of bessel_ik for such orders:
// +infinity with ERANGE, and NaN for x = +infinity.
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
