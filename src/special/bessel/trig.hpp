// The sines and cosines of the Bessel methods, in one place.
//
// bessel_sin and bessel_sin_cos are the only places where the Bessel
// functions call the trigonometric functions of the C library (sinl and
// sincosl, whose argument reduction is exact for every finite long double);
// every phase of the Bessel code reaches them, so that another sine and
// cosine with an exact reduction can be put in here alone.
#ifndef VELTH_SPECIAL_BESSEL_TRIG_HPP
#define VELTH_SPECIAL_BESSEL_TRIG_HPP

#include <math.h>

#include <cmath>

#include "special/bessel/dd.hpp"
#include "special/constants.hpp"

namespace velth::math::detail {

// sin(a) of one long double, reduced exactly.
template <class T>
inline T bessel_sin(T a) {
  return std::sin(a);
}

// sin(a) and cos(a) of one long double, reduced exactly: the C library's
// sincosl, one argument reduction for both (its results are those of sinl
// and cosl).
inline void bessel_sin_cos(long double a, long double* s, long double* c) { ::sincosl(a, s, c); }

// sin(pi w) and cos(pi w) together, w reduced exactly: to |w| modulo 2
// (w - 2 floor(w/2), exact: beyond 2^64 every long double is an even
// integer and the rest is 0), then by the symmetries to r in [0, 1/4] (each
// subtraction exact), and one sine and cosine of pi r. Any finite w.
template <class T>
inline void bessel_sin_cos_pi(T w, T* s, T* c) {
  T ss = 1;
  T cs = 1;
  if (w < 0) {
    w = -w;  // sin is odd, cos even
    ss = -1;
  }
  T r = w - 2 * std::floor(w * 0.5L);
  if (r >= 1) {
    r -= 1;
    ss = -ss;
    cs = -cs;
  }
  if (r > 0.5L) {
    r = 1 - r;  // sin(pi r) = sin(pi (1 - r)), cos(pi r) = -cos(pi (1 - r))
    cs = -cs;
  }
  bool swap = false;
  if (r > 0.25L) {
    r = 0.5L - r;  // sin(pi r) = cos(pi (1/2 - r)) and the converse
    swap = true;
  }
  T sr;
  T cr;
  if (r == 0) {
    sr = 0;
    cr = 1;
  } else {
    bessel_sin_cos(T(constants::pi * r), &sr, &cr);
  }
  if (swap) {
    const T t = sr;
    sr = cr;
    cr = t;
  }
  *s = ss * sr;
  *c = cs * cr;
}

// sin(pi w) alone, as above.
template <class T>
inline T bessel_sin_pi(T w) {
  T s;
  T c;
  bessel_sin_cos_pi(w, &s, &c);
  return s;
}

// sinh(s) and cosh(s) from one exponential: for |s| <= 1 from
// em = expm1(s), sinh = (em + em/(1 + em))/2 and cosh = 1 + em^2/(2(1 + em))
// (no cancellation); beyond, from e = exp(s), (e -+ 1/e)/2 (an infinity
// where the functions leave the range, as sinhl and coshl give).
template <class T>
inline void bessel_sinh_cosh(T s, T* sh, T* ch) {
  if (std::fabs(s) <= 1) {
    const T em = std::expm1(s);
    const T e = 1 + em;
    *sh = (em + em / e) / 2;
    *ch = 1 + em * em / (2 * e);
    return;
  }
  const T e = std::exp(std::fabs(s));
  const T r = 1 / e;
  *sh = std::copysign((e - r) / 2, s);
  *ch = (e + r) / 2;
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
