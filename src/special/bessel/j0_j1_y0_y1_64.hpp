// Bessel functions J0, J1, Y0 and Y1 with the coefficient sets fitted for a
// 64-bit significand (precision tag 64), for the long double functions
// (velth_cyl_bessel_jl and velth_cyl_neumannl at the orders 0 and +-1).
//
// The forms are those of bessel_j0, bessel_j1, bessel_y0 and bessel_y1
// (j0_j1.hpp, y0_y1.hpp) with the same split zeros, every coefficient fitted
// (tools/fit, module tools/fit/tables/bessel_jy64.py; each header states
// its fitted error):
//
//   J0, J1, x <= 8:  the zero of the interval factored out, (x + z)((x -
//                    z1/256) - z2) P(t)/Q(t) (times x for J1), in the
//                    interval's centred variable t = (x^2 - c) s, |t| <= 1,
//                    where Horner's scheme is well conditioned (in y = x^2,
//                    up to 64, the cancellation in P and Q costs up to 25
//                    ulps); J1's intervals meet at 5, not 4, away from its
//                    first zero 3.83, where the relative error of the next
//                    interval would grow;
//   Y0, Y1, x <= 8:  (2/pi) L J(x) + (x + z) d P(t)/Q(t) (divided by x for
//                    Y1), d = (x - z1/256) - z2, with L = log1p(d/z) within
//                    z/2 of the zero and log(x/z) elsewhere: the rounding of
//                    x/z would become a relative error 2^-64 z/|x - z| of the
//                    logarithmic term next to the zero, which d/z does not;
//   x > 8:           Hankel's form sqrt(2/(pi x)) (P cos chi -+ Q sin chi) with
//                    the amplitudes P and Q x/8 as P(y2)/Q(y2), y2 = 64/x^2, one
//                    pair per order shared by J and Y.
//
// The routines take the tag64 argument to stand beside the double
// functions' ones; every other Bessel routine keeps those.
#ifndef VELTH_SPECIAL_BESSEL_J0_J1_Y0_Y1_64_HPP
#define VELTH_SPECIAL_BESSEL_J0_J1_Y0_Y1_64_HPP

#include <cmath>
#include <cstddef>

#include "elementary/log.hpp"
#include "policies/error_handling.hpp"
#include "special/bessel/j0_j1.hpp"
#include "special/constants.hpp"
#include "special/tables/bessel_j0_64_1.hpp"
#include "special/tables/bessel_j0_64_2.hpp"
#include "special/tables/bessel_j0_64_c.hpp"
#include "special/tables/bessel_j0_64_s.hpp"
#include "special/tables/bessel_j1_64_1.hpp"
#include "special/tables/bessel_j1_64_2.hpp"
#include "special/tables/bessel_j1_64_c.hpp"
#include "special/tables/bessel_j1_64_s.hpp"
#include "special/tables/bessel_y0_64_1.hpp"
#include "special/tables/bessel_y0_64_2.hpp"
#include "special/tables/bessel_y0_64_3.hpp"
#include "special/tables/bessel_y1_64_1.hpp"
#include "special/tables/bessel_y1_64_2.hpp"
#include "special/tables/bessel_zeros.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

namespace bessel64 {

// d = x - z from the split zero z = z1/256 + z2: the first subtraction is
// exact, so d keeps its relative accuracy up to the zero.
template <class T>
inline T from_zero(T x, long double z1, long double z2) {
  return (x - z1 / 256) - z2;
}

// log(x/z), as log1p(d/z) within z/2 of the zero (d = x - z).
template <class T>
inline T log_ratio(T x, T d, long double z) {
  return std::fabs(d) * 2 < z ? T(elem::log1p(d / z)) : T(elem::log(x / z));
}

// The centred variable of an interval, (x^2 - c) s with |t| <= 1 (c the
// middle of the interval's range of x^2, s a power of two).
template <class T>
inline T centred(T x, long double c, long double s) {
  return (x * x - c) * s;
}

template <class T>
inline T j0_small(T x) {
  namespace t = tables;
  if (x <= 4) {
    const T r = tools::evaluate_rational(t::bessel_j0_64_P1, t::bessel_j0_64_Q1, centred(x, 8, 0.125L));
    return (x + t::bessel_j0_x1) * from_zero(x, t::bessel_j0_x11, t::bessel_j0_x12) * r;
  }
  const T r = tools::evaluate_rational(t::bessel_j0_64_P2, t::bessel_j0_64_Q2, centred(x, 40, 0.03125L));
  return (x + t::bessel_j0_x2) * from_zero(x, t::bessel_j0_x21, t::bessel_j0_x22) * r;
}

template <class T>
inline T j1_small(T x) {
  namespace t = tables;
  if (x <= 5) {
    const T r = tools::evaluate_rational(t::bessel_j1_64_P1, t::bessel_j1_64_Q1, centred(x, 12.5L, 0.0625L));
    return ((x + t::bessel_j1_x1) * x) * from_zero(x, t::bessel_j1_x11, t::bessel_j1_x12) * r;
  }
  const T r = tools::evaluate_rational(t::bessel_j1_64_P2, t::bessel_j1_64_Q2, centred(x, 44.5L, 0.03125L));
  return ((x + t::bessel_j1_x2) * x) * from_zero(x, t::bessel_j1_x21, t::bessel_j1_x22) * r;
}

// Y0 on an interval below 8: (2/pi) L J0(x) + (x + z) d P(t)/Q(t), t the
// interval's centred variable (c, s).
template <class T, std::size_t N>
inline T y0_interval(T x, long double z, long double z1, long double z2, long double c, long double s,
                     const long double (&P)[N], const long double (&Q)[N]) {
  const T d = from_zero(x, z1, z2);
  const T lg = (log_ratio(x, d, z) * 2 * j0_small(x)) / constants::pi;
  const T r = tools::evaluate_rational(P, Q, centred(x, c, s));
  return lg + (x + z) * d * r;
}

// Y1 on an interval below 8: (2/pi) L J1(x) + ((x + z) d / x) P(t)/Q(t).
template <class T, std::size_t N>
inline T y1_interval(T x, long double z, long double z1, long double z2, long double c, long double s,
                     const long double (&P)[N], const long double (&Q)[N]) {
  const T d = from_zero(x, z1, z2);
  const T lg = (log_ratio(x, d, z) * 2 * j1_small(x)) / constants::pi;
  const T r = tools::evaluate_rational(P, Q, centred(x, c, s));
  return lg + (((x + z) * d) / x) * r;
}

template <class T>
inline hankel_parts<T> order0_parts(T x) {
  namespace t = tables;
  return hankel_parts_at(x, t::bessel_j0_64_PC, t::bessel_j0_64_QC, t::bessel_j0_64_PS, t::bessel_j0_64_QS);
}

template <class T>
inline hankel_parts<T> order1_parts(T x) {
  namespace t = tables;
  return hankel_parts_at(x, t::bessel_j1_64_PC, t::bessel_j1_64_QC, t::bessel_j1_64_PS, t::bessel_j1_64_QS);
}

}  // namespace bessel64

// J0(x), even in x. No errors.
template <class T>
T bessel_j0(T x, const tools::tag64&) {
  if (x < 0) x = -x;
  if (x == 0) return T(1);
  if (x <= 8) return bessel64::j0_small(x);
  // sqrt(2/(pi x)) (rc cos(x - pi/4) - y rs sin(x - pi/4)), the sine and
  // cosine of pi/4 folded into 1/sqrt(pi).
  const hankel_parts<T> h = bessel64::order0_parts(x);
  return ((h.cx + h.sx) * h.rc - (h.y * h.rs) * (h.sx - h.cx)) * (constants::one_div_root_pi / std::sqrt(x));
}

// J1(x), odd in x. No errors.
template <class T>
T bessel_j1(T x, const tools::tag64& tag) {
  if (x < 0) return -bessel_j1(T(-x), tag);
  if (x == 0) return T(0);
  if (x <= 8) return bessel64::j1_small(x);
  // sqrt(2/(pi x)) (rc cos(x - 3pi/4) - y rs sin(x - 3pi/4)).
  const hankel_parts<T> h = bessel64::order1_parts(x);
  return (h.rc * (h.sx - h.cx) + (h.y * h.rs) * (h.sx + h.cx)) * (constants::one_div_root_pi / std::sqrt(x));
}

// Y0(x): NaN with a domain error for x < 0, -infinity with an overflow error
// at x = 0.
template <class T, class Policy>
T bessel_y0(T x, const Policy& pol, const tools::tag64&) {
  namespace t = tables;
  constexpr const char* function = "velth::math::bessel_y0<%1%>(%1%)";
  if (x < 0) {
    return policies::raise_domain_error(function, "Got x = %1% but x must be non-negative, complex result not supported.",
                                        x, pol);
  }
  if (x == 0) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  if (x <= 3) {
    return bessel64::y0_interval(x, t::bessel_y0_x1, t::bessel_y0_x11, t::bessel_y0_x12, 4.5L, 0.125L,
                                 t::bessel_y0_64_P1, t::bessel_y0_64_Q1);
  }
  if (x <= 5.5L) {
    return bessel64::y0_interval(x, t::bessel_y0_x2, t::bessel_y0_x21, t::bessel_y0_x22, 19.625L, 0.0625L,
                                 t::bessel_y0_64_P2, t::bessel_y0_64_Q2);
  }
  if (x <= 8) {
    return bessel64::y0_interval(x, t::bessel_y0_x3, t::bessel_y0_x31, t::bessel_y0_x32, 47.125L, 0.03125L,
                                 t::bessel_y0_64_P3, t::bessel_y0_64_Q3);
  }
  // sqrt(2/(pi x)) (rc sin(x - pi/4) + y rs cos(x - pi/4)).
  const hankel_parts<T> h = bessel64::order0_parts(x);
  return (h.rc * (h.sx - h.cx) + (h.y * h.rs) * (h.sx + h.cx)) * (constants::one_div_root_pi / std::sqrt(x));
}

// Y1(x): NaN with a domain error for x <= 0.
template <class T, class Policy>
T bessel_y1(T x, const Policy& pol, const tools::tag64&) {
  namespace t = tables;
  constexpr const char* function = "velth::math::bessel_y1<%1%>(%1%)";
  if (x <= 0) {
    return policies::raise_domain_error(function, "Got x = %1% but x must be positive, complex result not supported.",
                                        x, pol);
  }
  if (x <= 4) {
    return bessel64::y1_interval(x, t::bessel_y1_x1, t::bessel_y1_x11, t::bessel_y1_x12, 8.0L, 0.125L,
                                 t::bessel_y1_64_P1, t::bessel_y1_64_Q1);
  }
  if (x <= 8) {
    return bessel64::y1_interval(x, t::bessel_y1_x2, t::bessel_y1_x21, t::bessel_y1_x22, 40.0L, 0.03125L,
                                 t::bessel_y1_64_P2, t::bessel_y1_64_Q2);
  }
  // sqrt(2/(pi x)) (rc sin(x - 3pi/4) + y rs cos(x - 3pi/4)).
  const hankel_parts<T> h = bessel64::order1_parts(x);
  return ((h.y * h.rs) * (h.sx - h.cx) - (h.cx + h.sx) * h.rc) * (constants::one_div_root_pi / std::sqrt(x));
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_J0_J1_Y0_Y1_64_HPP
