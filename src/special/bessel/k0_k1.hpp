// Modified Bessel functions of the second kind of orders 0 and 1 for x > 0,
// piecewise approximations fitted for the 64-bit significand
// (tables/bessel_k0_64_*.hpp, tables/bessel_k1_64_*.hpp, fitted by tools/fit).
//
//   K0:  x <= 1        P2(x^2)/Q2(x^2) - log(x) r,  r = a (Y0 + P(a)/Q(a)) + 1 ~ I0(x), a = x^2/4
//        1 < x         (1 + P(1/x)/Q(1/x)) e^-x / sqrt(x)
//   K1:  x <= 1        x P2(x^2)/Q2(x^2) + 1/x + log(x) (x/2) (1 + a/2 + a^2 (Y1 + P(a)/Q(a)))
//        1 < x         (Y2 + P(1/x)/Q(1/x)) e^-x / sqrt(x)
//
// From x = 11356 on, e^-x is split into two factors e^(-x/2) so that the
// result leaves the long double range only in the final product. The
// routines take no policy and report nothing.
#ifndef VELTH_SPECIAL_BESSEL_K0_K1_HPP
#define VELTH_SPECIAL_BESSEL_K0_K1_HPP

#include <cmath>

#include "elementary/exp.hpp"
#include "elementary/log.hpp"
#include "special/tables/bessel_k0_64_large.hpp"
#include "special/tables/bessel_k0_64_small.hpp"
#include "special/tables/bessel_k0_64_small2.hpp"
#include "special/tables/bessel_k1_64_large.hpp"
#include "special/tables/bessel_k1_64_small.hpp"
#include "special/tables/bessel_k1_64_small2.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

template <class T>
T bessel_k0_imp(const T& x, const tools::tag64&) {
  namespace t = tables;
  using tools::evaluate_even_odd_polynomial;
  using tools::evaluate_rational;
  if (x <= 1) {
    constexpr T Y0 = 1.1372509002685546875L;
    const T a = x * x / 4;
    // r is I0(x) in a rational form; P and Q in the polynomial form.
    const T r = a * (Y0 + evaluate_even_odd_polynomial(t::bessel_k0_64_small_P, a) /
                              evaluate_even_odd_polynomial(t::bessel_k0_64_small_Q, a)) + 1;
    return evaluate_rational(t::bessel_k0_64_small_P2, t::bessel_k0_64_small_Q2, T(x * x)) - elem::log(x) * r;
  }
  const T z = 1 / x;
  const T s = 1 + evaluate_rational(t::bessel_k0_64_large_P, t::bessel_k0_64_large_Q, z);
  if (x < 11356) return s * elem::exp(-x) / std::sqrt(x);
  const T e = elem::exp(-x / 2);
  return e * (s * e / std::sqrt(x));
}

template <class T>
T bessel_k1_imp(const T& x, const tools::tag64&) {
  namespace t = tables;
  using tools::evaluate_even_odd_polynomial;
  using tools::evaluate_rational;
  if (x <= 1) {
    constexpr T Y1 = 0.08695471286773681640625L;
    const T a = x * x / 4;
    const T r = evaluate_rational(t::bessel_k1_64_small_P, t::bessel_k1_64_small_Q, a);
    const T bracket = (x * (a * (a * (Y1 + r)) + a * T(0.5) + 1) * T(0.5)) * elem::log(x);
    return x * evaluate_rational(t::bessel_k1_64_small_P2, t::bessel_k1_64_small_Q2, T(x * x)) + 1 / x + bracket;
  }
  constexpr T Y2 = 1.4503421783447265625L;
  const T z = 1 / x;
  // P and Q each in the polynomial form, then divided.
  const T s = Y2 + evaluate_even_odd_polynomial(t::bessel_k1_64_large_P, z) /
                       evaluate_even_odd_polynomial(t::bessel_k1_64_large_Q, z);
  if (x < 11356) return s * elem::exp(-x) / std::sqrt(x);
  const T e = elem::exp(-x / 2);
  return e * (e * s / std::sqrt(x));
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_K0_K1_HPP
