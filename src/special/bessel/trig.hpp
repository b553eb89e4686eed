// The sines and cosines of the Bessel methods, in one place.
//
// Every phase of the Bessel code reaches the routines here, which take the
// library's own long double kernels (elementary/trig.hpp, whose argument
// reduction by pi/2 is exact for every finite long double,
// elementary/reduce.hpp):
//
//   bessel_sin, bessel_sin_cos      sin and cos of one long double (elem::sin,
//                                   elem::sincos);
//   bessel_sin_cos_pi, bessel_sin_pi
//                                   sin(pi w), cos(pi w), w reduced exactly;
//   bessel_sin_cos (pair)           sin and cos of a double-long-double angle,
//                                   the pair reduced as a whole;
//   bessel_phase_sin_cos            sin and cos of the Hankel phase
//                                   x - (v/2 + 1/4) pi + theta, with
//                                   x - (v + 1/2) pi/2 reduced as one exact
//                                   quantity (reduce_half_pi_shifted), so that
//                                   next to a zero of the cosine or the sine
//                                   the value keeps its relative accuracy
//                                   (the addition formulas on sin x, cos x and
//                                   sin, cos of pi (v/2 + 1/4) lose it to the
//                                   cancellation of their two products).
#ifndef VELTH_SPECIAL_BESSEL_TRIG_HPP
#define VELTH_SPECIAL_BESSEL_TRIG_HPP

#include <cmath>
#include <cstdint>

#include "elementary/fp80.hpp"
#include "elementary/exp.hpp"
#include "elementary/hyperbolic.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"
#include "elementary/reduce.hpp"
#include "elementary/trig.hpp"
#include "special/bessel/dd.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"

namespace velth::math::detail {

// sin(a) of one long double, reduced exactly.
template <class T>
inline T bessel_sin(T a) {
  return elem::sin(a);
}

// sin(a) and cos(a) of one long double, reduced exactly: one argument
// reduction for both.
inline void bessel_sin_cos(long double a, long double* s, long double* c) { elem::sincos(a, s, c); }

// sin(pi w) and cos(pi w) together, w reduced exactly: to |w| modulo 2
// (w - 2 floor(w/2), exact: beyond 2^64 every long double is an even
// integer and the rest is 0), then by the symmetries to r in [0, 1/4] (each
// subtraction exact), and one sine and cosine of the exact pi r. Any finite w.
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
    // pi r as an exact pair (pi_times: the product with pi's next 64 bits
    // included), so that only the kernel rounds.
    long double h, l;
    pi_times(r, h, l);
    elem::sincos_reduced(0, h, l, sr, cr);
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

// sinh(s) and cosh(s): for |s| <= 1 the library's own kernels
// (elementary/hyperbolic.hpp, within about half an ulp each); beyond, from
// one exponential, (e -+ 1/e)/2, which cancels nowhere there (an infinity
// where the functions leave the range).
template <class T>
inline void bessel_sinh_cosh(T s, T* sh, T* ch) {
  if (std::fabs(s) <= 1) {
    *sh = elem::sinh(s);
    *ch = elem::cosh(s);
    return;
  }
  const T e = elem::exp(std::fabs(s));
  const T r = 1 / e;
  *sh = std::copysign((e - r) / 2, s);
  *ch = (e + r) / 2;
}

// The integer nearest a, halves away from zero (velth::math::round's
// rounding), for 0 <= a < 2^31: FIST rounds halves to even, so a half left
// below goes up by one. No control-word switch, no library call.
[[gnu::always_inline]] inline unsigned bessel_round_order(long double a) {
  const int n = elem::nearest_int(a);
  return static_cast<unsigned>(a - static_cast<long double>(n) == 0.5L ? n + 1 : n);
}

// Whether the next step of a three-term recurrence, fact * current +- prev,
// certainly stays far inside the long double range: |fact current| and
// |prev| both below 2^16000 (of LDBL_MAX's 2^16384). Where it holds, the
// recurrences' exact rescaling test |current| > (max - |prev|)/|fact| is
// false too, so it decides alike with a product where the test takes a
// quotient; where it fails, the exact test decides.
[[gnu::always_inline]] inline bool bessel_far_below_max(long double current, long double prev, long double fact) {
  return std::fabs(current * fact) < 0x1p16000L && std::fabs(prev) < 0x1p16000L;
}

// h^v / g with one rounding at the end, for the prefixes (x/2)^v / Gamma(..)
// of the power series: h^v = e^(v ln h) = 2^k (hi + lo) with v ln h carried
// as a pair (the extended logarithm and an exact product, as pow does) and
// the kernel's table and polynomial, and (hi + lo)/g = q + ((hi - q g) + lo)/g
// with q g formed exactly. About half an ulp plus the error of g, where
// pow and the division would carry one. h > 0, g > 0 finite; elsewhere
// (and where |v ln h| > 11000) pow and the division.
[[gnu::always_inline]] inline long double bessel_pow_div(long double h, long double v, long double g) {
  long double l_lo;
  const long double l_hi = elem::log_ext(h, l_lo);
  const long double z = v * l_hi;
  if (!(std::fabs(z) <= 11000.0L) || !(g > 0) || !(h > 0)) return elem::pow(h, v) / g;
  long double zh, zl;
  elem::two_prod(v, l_hi, zh, zl);
  const elem::detail::exp_reduced e = elem::detail::exp_reduce(zh, zl + v * l_lo);
  long double hi, lo, p, pe;
  elem::detail::exp_table_parts(e.j, elem::detail::exp_poly(e.r), hi, lo);
  const long double q = hi / g;
  elem::two_prod(q, g, p, pe);
  return elem::scale2(q + (((hi - p) - pe) + lo) / g, e.k);
}

// sin and cos of a double-long-double angle a.hi + a.lo, the pair reduced by
// pi/2 as a whole (to about 2^-120 absolute).
inline void bessel_sin_cos(bessel_dd::dd_real a, long double* s, long double* c) {
  long double r_hi, r_lo;
  const std::int64_t q = elem::reduce_half_pi(a.hi, a.lo, r_hi, r_lo);
  elem::sincos_reduced(q, r_hi, r_lo, *s, *c);
}

// sin and cos of x - (v/2 + 1/4) pi + (theta.hi + theta.lo), x and v finite
// (|theta| of any size; a NaN or infinite x or theta gives NaN).
// x - (v + 1/2) pi/2 is reduced exactly: beyond 2^62, where every long
// double is a multiple of 1/2, v mod 4 (exact) stands for v (only q mod 4
// matters); v + 1/2 is formed as the pair u + e (e != 0 only for |v| < 1/2
// with bits below 2^-64), e pi/2 going to theta. The reduced angle r plus
// theta is reduced once more as a pair, so that sin and cos come from one
// angle.
inline void bessel_phase_sin_cos(long double x, long double v, bessel_dd::dd_real theta, long double* s,
                                 long double* c) {
  long double u, e;
  elem::two_sum(std::fabs(v) < 0x1p62L ? v : std::fmod(v, 4.0L), 0.5L, u, e);
  long double r_hi, r_lo;
  std::uint64_t q = static_cast<std::uint64_t>(elem::reduce_half_pi_shifted(x, u, r_hi, r_lo));
  if (theta.hi != 0 || e != 0) {
    constexpr long double half_pi = 1.57079632679489661923132169163975144L;
    long double t_hi, t_lo;
    elem::two_sum(r_hi, theta.hi, t_hi, t_lo);
    elem::fast_two_sum(t_hi, t_lo + (r_lo + (theta.lo - e * half_pi)), t_hi, t_lo);
    q += static_cast<std::uint64_t>(elem::reduce_half_pi(t_hi, t_lo, r_hi, r_lo));
  }
  elem::sincos_reduced(static_cast<std::int64_t>(q), r_hi, r_lo, *s, *c);
}

inline void bessel_phase_sin_cos(long double x, long double v, long double theta, long double* s, long double* c) {
  bessel_phase_sin_cos(x, v, bessel_dd::from(theta), s, c);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_TRIG_HPP
