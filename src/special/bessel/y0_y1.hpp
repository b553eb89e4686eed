// Bessel functions of the second kind of orders 0 and 1 for x > 0, by rational
// approximations: below x = 8 on three (Y0) or two (Y1) intervals, each with
// the logarithmic part (2/pi) log(x/z) J(x) split off and the zero z of the
// interval factored out,
//
//   Y0 = (2/pi) log(x/z) J0(x) + (x + z)(x - z) P(y)/Q(y),        y = x^2,
//   Y1 = (2/pi) log(x/z) J1(x) + ((x + z)(x - z)/x) P(y)/Q(y),
//
// and above 8 Hankel's form sqrt(2/(pi x)) (P sin chi + Q cos chi) with the
// same amplitudes as J0 and J1 (each function keeps its own tables). The
// factor x - z is formed from the split zero as for J0 and J1.
#ifndef VELTH_SPECIAL_BESSEL_Y0_Y1_HPP
#define VELTH_SPECIAL_BESSEL_Y0_Y1_HPP

#include <cmath>

#include "policies/error_handling.hpp"
#include "special/bessel/j0_j1.hpp"
#include "special/constants.hpp"
#include "special/tables/bessel_y0_1.hpp"
#include "special/tables/bessel_y0_2.hpp"
#include "special/tables/bessel_y0_3.hpp"
#include "special/tables/bessel_y0_c.hpp"
#include "special/tables/bessel_y0_s.hpp"
#include "special/tables/bessel_y1_1.hpp"
#include "special/tables/bessel_y1_2.hpp"
#include "special/tables/bessel_y1_c.hpp"
#include "special/tables/bessel_y1_s.hpp"
#include "special/tables/bessel_zeros.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

namespace bessel_y0_branch {

// (2/pi) log(x/z) J0(x) + (x + z)((x - z1/256) - z2) P(x^2)/Q(x^2), the
// logarithm doubled first.
template <class T, std::size_t N>
inline T below_8(T x, T z, T z1, T z2, const long double (&P)[N], const long double (&Q)[N]) {
  const T y = x * x;
  const T lg = (std::log(x / z) * 2 * bessel_j0(x)) / constants::pi;
  const T r = tools::evaluate_rational(P, Q, y);
  return lg + (x + z) * ((x - z1 / 256) - z2) * r;
}

// 0 < x <= 3
template <class T>
inline T first(T x) {
  namespace t = tables;
  return below_8(x, T(t::bessel_y0_x1), T(t::bessel_y0_x11), T(t::bessel_y0_x12), t::bessel_y0_P1, t::bessel_y0_Q1);
}

// 3 < x <= 5.5
template <class T>
inline T second(T x) {
  namespace t = tables;
  return below_8(x, T(t::bessel_y0_x2), T(t::bessel_y0_x21), T(t::bessel_y0_x22), t::bessel_y0_P2, t::bessel_y0_Q2);
}

// 5.5 < x <= 8
template <class T>
inline T third(T x) {
  namespace t = tables;
  return below_8(x, T(t::bessel_y0_x3), T(t::bessel_y0_x31), T(t::bessel_y0_x32), t::bessel_y0_P3, t::bessel_y0_Q3);
}

// x > 8 (and NaN): sqrt(2/(pi x)) (rc sin(x - pi/4) + y rs cos(x - pi/4)).
template <class T>
inline T large(T x) {
  namespace t = tables;
  const hankel_parts<T> h = hankel_parts_at(x, t::bessel_y0_PC, t::bessel_y0_QC, t::bessel_y0_PS, t::bessel_y0_QS);
  const T factor = constants::one_div_root_pi / std::sqrt(x);
  return (h.rc * (h.sx - h.cx) + (h.y * h.rs) * (h.sx + h.cx)) * factor;
}

}  // namespace bessel_y0_branch

namespace bessel_y1_branch {

// (2/pi) log(x/z) J1(x) + (((x + z)((x - z1/256) - z2))/x) P(x^2)/Q(x^2).
template <class T, std::size_t N>
inline T below_8(T x, T z, T z1, T z2, const long double (&P)[N], const long double (&Q)[N]) {
  const T y = x * x;
  const T lg = (std::log(x / z) * 2 * bessel_j1(x)) / constants::pi;
  const T r = tools::evaluate_rational(P, Q, y);
  return lg + (((x + z) * ((x - z1 / 256) - z2)) / x) * r;
}

// 0 < x <= 4
template <class T>
inline T first(T x) {
  namespace t = tables;
  return below_8(x, T(t::bessel_y1_x1), T(t::bessel_y1_x11), T(t::bessel_y1_x12), t::bessel_y1_P1, t::bessel_y1_Q1);
}

// 4 < x <= 8
template <class T>
inline T second(T x) {
  namespace t = tables;
  return below_8(x, T(t::bessel_y1_x2), T(t::bessel_y1_x21), T(t::bessel_y1_x22), t::bessel_y1_P2, t::bessel_y1_Q2);
}

// x > 8 (and NaN): sqrt(2/(pi x)) (rc sin(x - 3pi/4) + y rs cos(x - 3pi/4)).
template <class T>
inline T large(T x) {
  namespace t = tables;
  const hankel_parts<T> h = hankel_parts_at(x, t::bessel_y1_PC, t::bessel_y1_QC, t::bessel_y1_PS, t::bessel_y1_QS);
  const T factor = 1 / (std::sqrt(x) * constants::root_pi);
  return ((h.y * h.rs) * (h.sx - h.cx) - (h.cx + h.sx) * h.rc) * factor;
}

}  // namespace bessel_y1_branch

// Y0(x): NaN with a domain error for x < 0, -infinity with an overflow error
// at x = 0.
template <class T, class Policy>
T bessel_y0(T x, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_y0<%1%>(%1%)";
  if (x < 0) {
    return policies::raise_domain_error(function, "Got x = %1% but x must be non-negative, complex result not supported.",
                                        x, pol);
  }
  if (x == 0) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  if (x <= 3) return bessel_y0_branch::first(x);
  if (x <= 5.5L) return bessel_y0_branch::second(x);
  if (x <= 8) return bessel_y0_branch::third(x);
  return bessel_y0_branch::large(x);
}

// Y1(x): NaN with a domain error for x <= 0, x = 0 included.
template <class T, class Policy>
T bessel_y1(T x, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_y1<%1%>(%1%)";
  if (x <= 0) {
    return policies::raise_domain_error(function, "Got x = %1% but x must be positive, complex result not supported.",
                                        x, pol);
  }
  if (x <= 4) return bessel_y1_branch::first(x);
  if (x <= 8) return bessel_y1_branch::second(x);
  return bessel_y1_branch::large(x);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_Y0_Y1_HPP
