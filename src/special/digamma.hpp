// The digamma function psi(x) = Gamma'(x)/Gamma(x) in long double, with
// coefficient sets for the 64-bit significand (precision tag 64): the
// reflection for x <= -1, shifts by the recurrence psi(x + 1) = psi(x) + 1/x
// into [1, 2], a rational approximation there around the positive root, and
// the asymptotic series from x = 10 on.
//
// No exported function calls it; it is kept built and tested on its own.
#ifndef VELTH_SPECIAL_DIGAMMA_HPP
#define VELTH_SPECIAL_DIGAMMA_HPP

#include <cmath>

#include "elementary/log.hpp"
#include "elementary/trig.hpp"
#include "policies/error_handling.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/tables/digamma_64.hpp"
#include "special/tables/digamma_large_64.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

inline constexpr const char* digamma_function = "velth::math::digamma<%1%>(%1%)";

// psi(x) for x >= 10: with w = x - 1,
//   psi(w + 1) = log(w) + 1/(2w) - sum_k B(2k)/(2k) w^-2k,
// the sum taken to k = 11 as s P(s), s = 1/w^2, P[k] = B(2k+2)/(2k+2). At
// w = 9 the first omitted term, B(24)/24 w^-24 = 4.5e-20, is 2^-65.4 of psi.
template <class T>
T digamma_imp_large(T x, const tools::tag64&) {
  const T w = x - 1;
  const T s = 1 / (w * w);
  T result = elem::log(w);
  result += 1 / (2 * w);
  result -= s * tools::evaluate_even_odd_polynomial(tables::digamma_large_64_P, s);
  return result;
}

// psi(x) for 1 <= x <= 2: psi(x) = g Y + g P(t)/Q(t), t = x - 1, with
// g = x - x0 formed from the three parts of the root, so that psi keeps its
// relative accuracy next to x0 = 1.4616321449683623412...
template <class T>
T digamma_imp_1_2(T x, const tools::tag64&) {
  constexpr double root1 = 1.461632144637405872344970703125;  // 30 bits, exact
  constexpr double root2 = 3.3095646882752571826813436928205192089080810546875e-10;  // exact
  constexpr long double root3 = 9.016312093258695918813e-20L;
  constexpr float Y = 0.99558162689208984375f;
  const T g = ((x - root1) - root2) - root3;
  const T t = x - 1;
  const T r = tools::evaluate_even_odd_polynomial(tables::digamma_64_P, t) /
              tools::evaluate_even_odd_polynomial(tables::digamma_64_Q, t);
  return g * Y + g * r;
}

// tan(pi r) for 0 < |r| <= 1/2 from the library's tangent kernel on the
// exact product pi |r| (pi_times): tan below pi/4, -cot of pi (1/2 - |r|)
// above. Where the reflection cancels (psi(x) next to its zeros on the
// negative axis) the error of tan is amplified hundreds of times, so the
// rounding of pi r would be.
inline long double tan_pi_half(long double r) {
  const long double a = std::fabs(r);
  long double h, l, t;
  if (a <= 0.25L) {
    pi_times(a, h, l);
    t = elem::tan_reduced(0, h, l);
  } else {
    pi_times(0.5L - a, h, l);
    t = -elem::tan_reduced(1, h, l);
  }
  return r < 0 ? -t : t;
}

// psi(x). Zero and the negative integers are poles (pole error with x as the
// value). NaN passes every test and ends in digamma_imp_1_2, giving NaN.
template <class T, class Policy>
T digamma_imp(T x, const tools::tag64& tag, const Policy& pol) {
  T result = 0;
  if (x <= -1) {
    // Reflection: psi(x) = psi(1 - x) - pi cot(pi x) = psi(z) + pi cot(pi rem),
    // rem the distance of z = 1 - x from the nearest integer, signed.
    const T z = 1 - x;
    T rem = z - std::floor(z);
    if (rem > 0.5) rem -= 1;
    if (rem == 0) return policies::raise_pole_error(digamma_function, "Evaluation of function at pole %1%", x, pol);
    result = constants::pi / tan_pi_half(rem);
    x = z;
  }
  if (x == 0) return policies::raise_pole_error(digamma_function, "Evaluation of function at pole %1%", x, pol);
  if (x >= 10) return result + digamma_imp_large(x, tag);
  while (x > 2) {
    x -= 1;
    result += 1 / x;
  }
  while (x < 1) {
    result -= 1 / x;
    x += 1;
  }
  return result + digamma_imp_1_2(x, tag);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_DIGAMMA_HPP
