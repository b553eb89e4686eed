// The sines and cosines of the Bessel methods, in one place.
//
// bessel_sin and bessel_sin_cos are the only places where the Bessel
// functions call the trigonometric functions of the C library (sinl and
// cosl, whose argument reduction is exact for every finite long double);
// every phase of the Bessel code reaches them, so that another sine and
// cosine with an exact reduction can be put in here alone.
#ifndef VELTH_SPECIAL_BESSEL_TRIG_HPP
#define VELTH_SPECIAL_BESSEL_TRIG_HPP

#include <cmath>

#include "special/bessel/dd.hpp"

namespace velth::math::detail {

// sin(a) of one long double, reduced exactly.
template <class T>
inline T bessel_sin(T a) {
  return std::sin(a);
}

// sin(a) and cos(a) of one long double, reduced exactly.
template <class T>
inline void bessel_sin_cos(T a, T* s, T* c) {
  *s = std::sin(a);
  *c = std::cos(a);
}

// sin and cos of a double-long-double angle a.hi + a.lo: those of a.hi, and
// the addition formulas with the small a.lo (|a.lo| <= ulp(a.hi)/2; its own
// sine and cosine by their Taylor terms up to the error 2^-100 while
// |a.lo| < 2^-16, by bessel_sin_cos above that).
inline void bessel_sin_cos(bessel_dd::dd_real a, long double* s, long double* c) {
  long double sh, ch;
  bessel_sin_cos(a.hi, &sh, &ch);
  const long double l = a.lo;
  long double sl, cl;
  if (std::fabs(l) < 0x1p-16L) {
    const long double l2 = l * l;
    sl = l - l * l2 / 6;
    cl = 1 - l2 / 2 + l2 * l2 / 24;
  } else {
    bessel_sin_cos(l, &sl, &cl);
  }
  *s = sh * cl + ch * sl;
  *c = ch * cl - sh * sl;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_TRIG_HPP
