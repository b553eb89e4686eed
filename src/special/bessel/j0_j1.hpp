// Bessel functions of the first kind of orders 0 and 1 for real x, by
// rational approximations on three intervals:
//
//   x <= 4:      the first zero factored out, (x + z)(x - z) P(y)/Q(y), y = x^2
//                (J1 also has the factor x);
//   4 < x <= 8:  the same with the second zero (J0 in y = 1 - x^2/64);
//   x > 8:       Hankel's form sqrt(2/(pi x)) (P cos chi - Q sin chi), with the
//                amplitudes P and Q as rationals in 64/x^2.
//
// The factor x - z is formed as (x - z1/256) - z2 from the split zero
// (tools/tables/gen_bessel_zeros.py): the first subtraction is exact, so the
// result keeps its relative accuracy right up to the zero. The coefficient
// tables are fitted by tools/fit (family bessel_jy); each header states the
// fitted error.
#ifndef VELTH_SPECIAL_BESSEL_J0_J1_HPP
#define VELTH_SPECIAL_BESSEL_J0_J1_HPP

#include <cmath>
#include <cstddef>

#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/tables/bessel_j0_1.hpp"
#include "special/tables/bessel_j0_2.hpp"
#include "special/tables/bessel_j0_c.hpp"
#include "special/tables/bessel_j0_s.hpp"
#include "special/tables/bessel_j1_1.hpp"
#include "special/tables/bessel_j1_2.hpp"
#include "special/tables/bessel_j1_c.hpp"
#include "special/tables/bessel_j1_s.hpp"
#include "special/tables/bessel_zeros.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

// The pieces of Hankel's form at x > 8 that J0, J1, Y0 and Y1 share: y = 8/x,
// the amplitudes rc = PC/QC and rs = PS/QS in y^2, and sin x, cos x (the phase
// x - pi/4 or x - 3pi/4 is expanded by the caller).
template <class T>
struct hankel_parts {
  T y, rc, rs, sx, cx;
};

template <class T, std::size_t NC, std::size_t NS>
inline hankel_parts<T> hankel_parts_at(T x, const long double (&PC)[NC], const long double (&QC)[NC],
                                       const long double (&PS)[NS], const long double (&QS)[NS]) {
  const T y = 8 / x;
  const T y2 = y * y;
  T sx;
  T cx;
  bessel_sin_cos(x, &sx, &cx);
  return {y, tools::evaluate_rational(PC, QC, y2), tools::evaluate_rational(PS, QS, y2), sx, cx};
}

// The branches, one per interval, for x in the interval stated.
namespace bessel_j0_branch {

// 0 < x <= 4
template <class T>
inline T first(T x) {
  namespace t = tables;
  const T y = x * x;
  const T r = tools::evaluate_rational(t::bessel_j0_P1, t::bessel_j0_Q1, y);
  return (x + t::bessel_j0_x1) * ((x - t::bessel_j0_x11 / 256) - t::bessel_j0_x12) * r;
}

// 4 < x <= 8
template <class T>
inline T second(T x) {
  namespace t = tables;
  const T y = x * x * T(-0.015625L) + 1;  // 1 - x^2/64
  const T r = tools::evaluate_rational(t::bessel_j0_P2, t::bessel_j0_Q2, y);
  return (x + t::bessel_j0_x2) * ((x - t::bessel_j0_x21 / 256) - t::bessel_j0_x22) * r;
}

// x > 8 (and NaN): sqrt(2/(pi x)) (rc cos(x - pi/4) - y rs sin(x - pi/4)), the
// sine and cosine of pi/4 folded into 1/sqrt(pi).
template <class T>
inline T large(T x) {
  namespace t = tables;
  const hankel_parts<T> h = hankel_parts_at(x, t::bessel_j0_PC, t::bessel_j0_QC, t::bessel_j0_PS, t::bessel_j0_QS);
  const T factor = constants::one_div_root_pi / std::sqrt(x);
  return ((h.cx + h.sx) * h.rc - (h.y * h.rs) * (h.sx - h.cx)) * factor;
}

}  // namespace bessel_j0_branch

namespace bessel_j1_branch {

// 0 < x <= 4
template <class T>
inline T first(T x) {
  namespace t = tables;
  const T y = x * x;
  const T r = tools::evaluate_rational(t::bessel_j1_P1, t::bessel_j1_Q1, y);
  return ((x + t::bessel_j1_x1) * x) * ((x - t::bessel_j1_x11 / 256) - t::bessel_j1_x12) * r;
}

// 4 < x <= 8
template <class T>
inline T second(T x) {
  namespace t = tables;
  const T y = x * x;
  const T r = tools::evaluate_rational(t::bessel_j1_P2, t::bessel_j1_Q2, y);
  return ((x + t::bessel_j1_x2) * x) * ((x - t::bessel_j1_x21 / 256) - t::bessel_j1_x22) * r;
}

// x > 8 (and NaN): sqrt(2/(pi x)) (rc cos(x - 3pi/4) - y rs sin(x - 3pi/4)).
template <class T>
inline T large(T x) {
  namespace t = tables;
  const hankel_parts<T> h = hankel_parts_at(x, t::bessel_j1_PC, t::bessel_j1_QC, t::bessel_j1_PS, t::bessel_j1_QS);
  const T factor = 1 / (std::sqrt(x) * constants::root_pi);
  return (h.rc * (h.sx - h.cx) + (h.y * h.rs) * (h.sx + h.cx)) * factor;
}

}  // namespace bessel_j1_branch

// J0(x); J0 is even, so a negative x is evaluated at |x|. No errors.
template <class T>
T bessel_j0(T x) {
  if (x < 0) x = -x;
  if (x == 0) return T(1);
  if (x <= 4) return bessel_j0_branch::first(x);
  if (x <= 8) return bessel_j0_branch::second(x);
  return bessel_j0_branch::large(x);
}

// J1(x); J1 is odd, so a negative x gives -J1(|x|). No errors.
template <class T>
T bessel_j1(T x) {
  if (x < 0) return -bessel_j1(T(-x));
  if (x == 0) return T(0);
  if (x <= 4) return bessel_j1_branch::first(x);
  if (x <= 8) return bessel_j1_branch::second(x);
  return bessel_j1_branch::large(x);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_J0_J1_HPP
