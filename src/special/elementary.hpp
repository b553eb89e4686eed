// Elementary helpers shared by every family: sin(pi x) and cos(pi x) with exact
// argument reduction, truncation and rounding to integers with range checks, a
// checked log(1 + x), expm1 (the kernel's, and the rational form that
// Gamma(1 + dz) - 1 keeps), atanh, and the factorial table. The exponentials and atanh come from the library's own
// kernels (src/elementary), computed in long double.
#ifndef VELTH_SPECIAL_ELEMENTARY_HPP
#define VELTH_SPECIAL_ELEMENTARY_HPP

#include <cmath>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"
#include "elementary/trig.hpp"
#include "policies/error_handling.hpp"
#include "special/constants.hpp"
#include "special/tables/expm1_64.hpp"
#include "special/tables/factorials.hpp"
#include "tools/rational.hpp"

namespace velth::math {

// i! for i <= 170, the nearest long double. No bounds check: callers guarantee i <= 170.
inline long double unchecked_factorial(unsigned i) { return detail::tables::factorials[i]; }

inline constexpr unsigned max_factorial = 170;

inline constexpr const char* rounding_message = "Value %1% can not be represented in the target integer type.";

namespace detail {

// r, an integral value obtained from v, as an int; outside the int range a
// rounding error with v (saturating under ErrnoPolicy).
template <class T, class Policy>
inline int integral_to_int(const T& r, const T& v, const char* function, const Policy& pol) {
  if (r > static_cast<T>(2147483647.0) || r < static_cast<T>(-2147483648.0)) {
    return policies::raise_rounding_error<int>(function, rounding_message, v, pol);
  }
  return static_cast<int>(r);
}

}  // namespace detail

// Truncation towards zero; NaN and infinities are a rounding error.
template <class T, class Policy>
inline T trunc(const T& v, const Policy& pol) {
  if (std::isnan(v) || std::isinf(v)) {
    return policies::raise_rounding_error<T>("velth::math::trunc<%1%>(%1%)", rounding_message, v, pol);
  }
  return v < 0 ? std::ceil(v) : std::floor(v);
}

// Truncation to int. Under ErrnoPolicy a non-finite v raises twice (trunc,
// then the range test) and yields 2147483647 for v > 0, else -2147483648.
template <class T, class Policy>
inline int itrunc(const T& v, const Policy& pol) {
  return detail::integral_to_int(velth::math::trunc(v, pol), v, "velth::math::itrunc<%1%>(%1%)", pol);
}

// Nearest integer, halves away from zero.
template <class T, class Policy>
inline T round(const T& v, const Policy& pol) {
  if (std::isnan(v) || std::isinf(v)) {
    return policies::raise_rounding_error<T>("velth::math::round<%1%>(%1%)", rounding_message, v, pol);
  }
  if (-0.5 < v && v < 0.5) return T(0);
  T c;
  if (v > 0) {
    c = std::ceil(v);
    if (c - v > 0.5) c -= 1;
  } else {
    c = std::floor(v);
    if (v - c > 0.5) c += 1;
  }
  return c;
}

template <class T, class Policy>
inline int round_to_int(const T& v, const Policy& pol) {
  return detail::integral_to_int(velth::math::round(v, pol), v, "velth::math::round<%1%>(%1%)", pol);
}

// log(1 + x), checked: x < -1 is a domain error, x = -1 an overflow (-infinity).
// Still the C library's log1p: on elem::log1p, whose last bits differ from it
// at some arguments, the p99 errors of the long double gamma function near 1
// and 2 (through Temme's series in cyl_bessel_i and cyl_neumann), of Ei next
// to its root and of Carlson's RC (ellint_3) move by 0.04 to 1 ulp either
// way; it moves with those callers.
template <class T, class Policy>
inline T log1p(const T& x, const Policy& pol) {
  constexpr const char* function = "log1p<%1%>(%1%)";
  if (x < -1) return policies::raise_domain_error(function, "log1p(x) requires x > -1, but got x = %1%.", x, pol);
  if (x == -1) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  return std::log1p(x);
}

namespace detail {

// pi t as hi + lo for 0 <= t <= 1/4: the product with pi's long double value
// is exact (Dekker), the product with its next 64 bits rounds far below an
// ulp of the sum (2^-128 relative).
inline void pi_times(long double t, long double& hi, long double& lo) {
  long double h, l;
  elem::two_prod(constants::pi, t, h, l);
  elem::fast_two_sum(h, l + constants::pi_lo * t, hi, lo);
}

// sin(pi t) and cos(pi t) for 0 <= t <= 1/2, from the library's own kernels
// on the exact product (t and 1/2 - t are exact, so neither carries the
// rounding of a product with a rounded pi).
inline long double sin_pi_half_unit(long double t) {
  if (t == 0) return t;  // keeps the sign of a zero
  long double h, l;
  if (t <= 0.25L) {
    pi_times(t, h, l);
    return elem::sin_reduced(0, h, l);
  }
  pi_times(0.5L - t, h, l);
  return elem::cos_reduced(0, h, l);
}

inline long double cos_pi_half_unit(long double t) {
  long double h, l;
  if (t <= 0.25L) {
    pi_times(t, h, l);
    return elem::cos_reduced(0, h, l);
  }
  pi_times(0.5L - t, h, l);
  return elem::sin_reduced(0, h, l);
}

// sin(pi x). A negative argument is evaluated through the ThrowingPolicy
// instance, so a rounding failure there throws whatever the caller's policy.
template <class T, class Policy>
inline T sin_pi_imp(T x, const Policy& pol) {
  if (x < 0) return -sin_pi_imp(T(-x), ThrowingPolicy());
  if (x < 0.5) return sin_pi_half_unit(x);
  bool invert = x < 1;
  const T y = x < 1 ? T(-x) : x;  // for 0.5 <= x < 1, y is negative; the parity below corrects it
  const T fl = std::floor(y);
  if (velth::math::itrunc(fl, pol) & 1) invert = !invert;
  T rem = y - fl;
  if (rem > 0.5) rem = 1 - rem;
  if (rem == 0.5) return invert ? T(-1) : T(1);
  const T r = sin_pi_half_unit(rem);
  return invert ? T(-r) : r;
}

template <class T, class Policy>
inline T cos_pi_imp(T x, const Policy& pol) {
  if (std::fabs(x) < 0.25) return cos_pi_half_unit(std::fabs(x));
  const T y = x < 0 ? T(-x) : x;
  bool invert = false;
  const T fl = std::floor(y);
  if (velth::math::itrunc(fl, pol) & 1) invert = true;
  T rem = y - fl;
  if (rem > 0.5) {
    rem = 1 - rem;
    invert = !invert;
  }
  if (rem == 0.5) return T(0);
  const T r = cos_pi_half_unit(rem);
  return invert ? T(-r) : r;
}

// e^x - 1 with 64-bit coefficients, x*Y + x*P(x)/Q(x) on |x| <= 0.5 (within
// 2.4 long double ulps there) and e^x - 1 beyond, for |x| < 11356: the form
// Gamma(1 + dz) - 1 keeps, since the kernel's roundings, though closer, move
// the long double K of small orders (Temme's series) from p99 6.44 to 6.90
// ulps on its reference set.
template <class T>
inline T expm1_rational_imp(T x) {
  const T a = std::fabs(x);
  if (a > 0.5L) return static_cast<T>(elem::exp(static_cast<long double>(x))) - 1;
  if (a < std::numeric_limits<T>::epsilon()) return x;
  constexpr T Y = 1.0281276702880859375L;
  const T p = tools::evaluate_even_odd_polynomial(tables::expm1_64_P, x);
  const T q = tools::evaluate_even_odd_polynomial(tables::expm1_64_Q, x);
  return x * Y + (x * p) / q;
}

// e^x - 1 from the elementary kernel (within about half a long double ulp),
// with the overflow reported.
template <class T, class Policy>
inline T expm1_imp(T x, const Policy& pol) {
  const T r = static_cast<T>(elem::expm1(static_cast<long double>(x)));
  if (std::isinf(r) && x > 0) {
    return policies::raise_overflow_error<T>("velth::math::expm1<%1%>(%1%)", "Overflow Error", pol);
  }
  return r;
}

template <class T, class Policy>
inline T atanh_imp(T x, const Policy& pol) {
  constexpr const char* function = "velth::math::atanh<%1%>(%1%)";
  constexpr T eps = std::numeric_limits<T>::epsilon();
  if (x < -1) return policies::raise_domain_error(function, "atanh requires x >= -1, but got x = %1%.", x, pol);
  if (x > 1) return policies::raise_domain_error(function, "atanh requires x <= 1, but got x = %1%.", x, pol);
  if (std::isnan(x)) {
    return policies::raise_domain_error(function, "atanh requires -1 <= x <= 1, but got x = %1%.", x, pol);
  }
  if (x < -1 + eps) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  if (x > 1 - eps) return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  constexpr T fourth_root_eps = 1.81458605194506998701e-5L;
  constexpr T root_eps = 3.29272253991359623327e-10L;
  if (std::fabs(x) >= fourth_root_eps) return static_cast<T>(elem::atanh(static_cast<long double>(x)));
  if (std::fabs(x) < root_eps) return x;
  return x + ((x * x) * x) / 3;
}

}  // namespace detail

// Public-level entries.
template <class T>
inline T cos_pi(T x) {
  return detail::cos_pi_imp(x, ErrnoPolicy());
}

template <class T>
inline T sin_pi(T x) {
  return detail::sin_pi_imp(x, ErrnoPolicy());
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_ELEMENTARY_HPP
