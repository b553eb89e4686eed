// Modified Bessel functions of the first kind of orders 0 and 1 for x >= 0,
// piecewise approximations fitted for the 64-bit significand
// (tables/bessel_i0_64_*.hpp, tables/bessel_i1_64_*.hpp, fitted by tools/fit).
//
//   I0:  x < 7.75          1 + a P(a), a = x^2/4
//        7.75 <= x < 50    e^x (Y + P(1/x)) / sqrt(x), on [7.75, 10), [10, 15), [15, 50)
//        x >= 50           e (e P(1/x) / sqrt(x)), e = e^(x/2)
//   I1:  x < 7.75          (x/2) (1 + a/2 + a^2 P(a))
//        7.75 <= x < 100   e^x P(1/x) / sqrt(x), on [7.75, 20) and [20, 100)
//        x >= 100          (e P(1/x) / sqrt(x)) e
//
// The split exponential of the last interval overflows only in the final
// product. The routines take no policy and report nothing: an overflowing
// value is +infinity, and the caller's narrowing reports it.
#ifndef VELTH_SPECIAL_BESSEL_I0_I1_HPP
#define VELTH_SPECIAL_BESSEL_I0_I1_HPP

#include <cmath>

#include "elementary/exp.hpp"
#include "special/tables/bessel_i0_64_10.hpp"
#include "special/tables/bessel_i0_64_15.hpp"
#include "special/tables/bessel_i0_64_7_75.hpp"
#include "special/tables/bessel_i0_64_large.hpp"
#include "special/tables/bessel_i0_64_small.hpp"
#include "special/tables/bessel_i1_64_20.hpp"
#include "special/tables/bessel_i1_64_7_75.hpp"
#include "special/tables/bessel_i1_64_large.hpp"
#include "special/tables/bessel_i1_64_small.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

template <class T>
T bessel_i0_imp(const T& x, const tools::tag64&) {
  namespace t = tables;
  using tools::evaluate_even_odd_polynomial;
  if (x < 7.75L) {
    const T a = x * x / 4;
    return 1 + a * evaluate_even_odd_polynomial(t::bessel_i0_64_small_P, a);
  }
  if (x < 10) {
    constexpr T Y = 0.405109882354736328125L;
    return elem::exp(x) * (Y + evaluate_even_odd_polynomial(t::bessel_i0_64_7_75_P, T(1 / x))) / std::sqrt(x);
  }
  if (x < 15) {
    constexpr T Y = 0.403318881988525390625L;
    return elem::exp(x) * (Y + evaluate_even_odd_polynomial(t::bessel_i0_64_10_P, T(1 / x))) / std::sqrt(x);
  }
  if (x < 50) {
    constexpr T Y = 0.401170253753662109375L;
    return elem::exp(x) * (Y + evaluate_even_odd_polynomial(t::bessel_i0_64_15_P, T(1 / x))) / std::sqrt(x);
  }
  // e (e P / sqrt(x)) is inf/inf at x = +infinity: the limit is +infinity.
  if (std::isinf(x)) return x;
  const T e = elem::exp(x / 2);
  return e * (e * evaluate_even_odd_polynomial(t::bessel_i0_64_large_P, T(1 / x)) / std::sqrt(x));
}

template <class T>
T bessel_i1_imp(const T& x, const tools::tag64&) {
  namespace t = tables;
  using tools::evaluate_even_odd_polynomial;
  if (x < 7.75L) {
    const T a = x * x / 4;
    return (x / 2) * (a * (a * evaluate_even_odd_polynomial(t::bessel_i1_64_small_P, a) + T(0.5)) + 1);
  }
  if (x < 20) {
    // 21 coefficients: plain first-order Horner.
    return elem::exp(x) * evaluate_even_odd_polynomial(t::bessel_i1_64_7_75_P, T(1 / x)) / std::sqrt(x);
  }
  if (x < 100) {
    return elem::exp(x) * evaluate_even_odd_polynomial(t::bessel_i1_64_20_P, T(1 / x)) / std::sqrt(x);
  }
  if (std::isinf(x)) return x;
  const T e = elem::exp(x / 2);
  return (e * evaluate_even_odd_polynomial(t::bessel_i1_64_large_P, T(1 / x)) / std::sqrt(x)) * e;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_I0_I1_HPP
