// The library's own long double arcsine and arccosine.
//
// One polynomial serves both: asin s = s + (s t) P(t), t = s^2, on
// |s| <= 1/2 (tables/asin_half.hpp: 17 terms, 2^-75.4 relative; the tail
// term is at most 0.047 of the result), its first eight terms by Estrin's
// scheme in long double and the rest in double (see tail()). By |x|:
// - |x| <= 1/2: asin x = x + (x t) P (|x| < 2^-32: x itself); acos x =
//   pi/2 - asin x with pi/2 - x formed exactly (fast_two_sum) and the rest
//   after it.
// - 1/2 < |x| <= 0.866, the double angle: w = 2x^2 - 1 in [-1/2, 1/2] is
//   exact as w_hi + w_lo (x^2 by Dekker's product, 2 x_hi^2 - 1 exact by
//   Sterbenz), asin(w) = w_hi + (w_lo / sqrt(1 - w^2) + (w t) P), and
//     asin |x| = pi/4 + asin(w)/2,  acos |x| = pi/4 - asin(w)/2,
//   with pi/4 +- w_hi/2 exact (fast_two_sum): the tail term is at most
//   0.023 of the result, where on |x| <= 1/2 it is 0.047.
// - 0.866 < |x| <= 1, the half angle: z = (1 - |x|)/2 (exact) and
//   s = sqrt(z) = s_hi + s_lo (FSQRT corrected by (z - s_hi^2)/(2 s_hi),
//   s_hi^2 exact), s <= 0.26, asin s = s_hi + (s_lo / sqrt(1 - z) + (s t) P),
//   and
//     asin |x| = pi/2 - 2 asin s,  acos |x| = 2 asin s,
//   pi/2 - 2 s_hi exact (fast_two_sum), one final rounding.
// acos of x < 0 is pi - acos |x|, summed the same way. The derivatives
// 1/sqrt(1 - u) of the low parts come from their series (1, 1/2, 3/8, 5/16,
// exact; to 0.5% at u = 1/4, which a low part of 2^-64 does not need).
//
// Measured against mpmath (tools/refdata/elem_more_measure.py: 10^5 long
// double arguments each, random over [-1, 1], next to 0, +-1/2 and +-1), in
// long double ulps: asin max 0.6016 (at x = 0.471, where the tail is 0.045
// of the result; p99 0.496; 0.526 beyond 1/2), acos max 0.5271 (p99 0.495).
// The committed sets
// tests/data/elem_asin.tsv and elem_acos.tsv (asserted by
// tests/accuracy/test_accuracy_elem_more.cpp).
//
// Special values as C's asinl and acosl: asin(+-0) = +-0, asin(+-1) =
// +-pi/2 rounded, acos(1) = +0, acos(-1) = pi rounded, acos(0) = pi/2
// rounded; |x| > 1 (infinities included) gives NaN, NaN gives NaN. No errno.
#ifndef VELTH_ELEMENTARY_ASIN_HPP
#define VELTH_ELEMENTARY_ASIN_HPP

#include <cmath>
#include <limits>

#include "elementary/fp80.hpp"
#include "elementary/poly.hpp"
#include "elementary/tables/asin_half.hpp"
#include "elementary/tables/two_over_pi.hpp"

namespace velth::math::elem {
namespace asin_detail {

namespace tb = velth::math::detail::tables;

// P(t) in two parts: P[0..7] by Estrin's scheme in long double, and the
// terms from t^8 on, P[8..16] (all doubles), by Estrin's scheme in double on
// the SSE unit beside it: t^8 <= 2^-16, so that part is below 2^-20 of P and
// its roundings (2^-53 of it) far below 2^-64 of the result. Holding fewer
// values at once, the x87 keeps them all in its eight registers.
inline constexpr long double asin_low[8] = {
    tables::asin_half_P[0], tables::asin_half_P[1], tables::asin_half_P[2], tables::asin_half_P[3],
    tables::asin_half_P[4], tables::asin_half_P[5], tables::asin_half_P[6], tables::asin_half_P[7]};
inline constexpr double asin_high[9] = {
    static_cast<double>(tables::asin_half_P[8]),  static_cast<double>(tables::asin_half_P[9]),
    static_cast<double>(tables::asin_half_P[10]), static_cast<double>(tables::asin_half_P[11]),
    static_cast<double>(tables::asin_half_P[12]), static_cast<double>(tables::asin_half_P[13]),
    static_cast<double>(tables::asin_half_P[14]), static_cast<double>(tables::asin_half_P[15]),
    static_cast<double>(tables::asin_half_P[16])};
static_assert(static_cast<long double>(asin_high[0]) == tables::asin_half_P[8], "P[8..] must be doubles");

// (s t) P(t) for t = s^2: asin s - s for |s| <= 1/2.
VELTH_ELEM_INLINE long double tail_t(long double s, long double t) {
  const double td = static_cast<double>(t);
  const double td2 = td * td;
  const double td4 = td2 * td2;
  const double* h = asin_high;
  const double high = (((h[0] + td * h[1]) + td2 * (h[2] + td * h[3])) +
                       td4 * ((h[4] + td * h[5]) + td2 * (h[6] + td * h[7]))) +
                      (td4 * td4) * h[8];
  const long double t2 = t * t;
  const long double t4 = t2 * t2;
  const long double p = estrin(asin_low, t, t2) + (t4 * t4) * static_cast<long double>(high);
  return (s * t) * p;
}

VELTH_ELEM_INLINE long double tail(long double s) { return tail_t(s, s * s); }

// (1 - u)^(-1/2) for 0 <= u <= 1/4, to 0.5%: the factor of a low part.
VELTH_ELEM_INLINE double slope(double u) { return 1.0 + u * (0.5 + u * (0.375 + u * 0.3125)); }

// 3 pi/4 = three_pi_4_hi + three_pi_4_lo (the long double nearest, the
// double nearest the rest; 2^-118 relative), for acos of x < 0 on the double
// angle (1.5 pio2_hi is not a long double).
inline constexpr long double three_pi_4_hi = 0x96cbe3f9990e91a8p-62L;
inline constexpr double three_pi_4_lo = -0x1b1acd85d7d6bbp-116;

// |x| below which the double angle serves: 2x^2 - 1 <= 1/2 up to sqrt(3)/2.
inline constexpr float double_angle_limit = 0.866f;

// asin w = w_hi + small for w = 2a^2 - 1, 1/2 < a <= 0.866 (|w| <= 1/2).
VELTH_ELEM_INLINE long double double_angle(long double a, long double& small) {
  long double p, pl;
  two_square(a, p, pl);
  const long double wh = (p + p) - 1.0L;  // exact: 2p in [1/2, 3/2]
  const double wl = static_cast<double>(pl + pl);
  const double wd = static_cast<double>(wh);
  small = static_cast<long double>(wl * slope(wd * wd)) + tail(wh);
  return wh;
}

// asin s = s_hi + small for s = sqrt((1 - a)/2), 0.866 < a <= 1 (s <= 0.26).
VELTH_ELEM_INLINE long double half_angle(long double a, long double& small) {
  const long double z = (1.0L - a) * 0.5f;  // exact (Sterbenz, then a halving)
  const long double sh = fsqrt(z);
  long double q, ql;
  two_square(sh, q, ql);
  // s_lo in double: it is about 2^-64 s and needs a few bits only; the guard
  // keeps a = 1 (s = 0) from dividing 0 by 0.
  const double sl = static_cast<double>((z - q) - ql) / (static_cast<double>(sh + sh) + 0x1p-1022);
  // The tail from t = z = s^2 (exact) rather than sh^2: the polynomial need
  // not wait for the square root, and sh for s in its factor s t costs
  // 2^-64 of a term below 0.012 of the result.
  small = static_cast<long double>(sl * slope(static_cast<double>(z))) + tail_t(sh, z);
  return sh;
}

// |x| > 1 and NaN.
[[gnu::cold, gnu::noinline]] inline long double outside(long double x) {
  if (std::isnan(x)) return x + x;
  return std::numeric_limits<long double>::quiet_NaN();
}

}  // namespace asin_detail

// Arcsine.
VELTH_ELEM_INLINE long double asin(long double x) {
  namespace tb = velth::math::detail::tables;
  const long double a = std::fabs(x);
  if (a <= 0.5L) {
    if (a < 0x1p-32L) return x;  // zeros and subnormals included
    return x + asin_detail::tail(x);
  }
  long double small, h, l, r;
  if (a <= asin_detail::double_angle_limit) {
    // pi/4 + asin(w)/2
    const long double wh = asin_detail::double_angle(a, small);
    fast_two_sum(tb::trig_pio2_hi * 0.5f, wh * 0.5f, h, l);
    r = h + (l + (tb::trig_pio2_lo * 0.5f + small * 0.5f));
  } else {
    if (!(a <= 1.0L)) return asin_detail::outside(x);
    // pi/2 - 2 asin(s)
    const long double sh = asin_detail::half_angle(a, small);
    fast_two_sum(tb::trig_pio2_hi, -(sh + sh), h, l);
    r = h + (l + (tb::trig_pio2_lo - (small + small)));
  }
  return r * sign_factor[x < 0];
}

// Arccosine.
VELTH_ELEM_INLINE long double acos(long double x) {
  namespace tb = velth::math::detail::tables;
  const long double a = std::fabs(x);
  long double small, h, l;
  if (a <= 0.5L) {
    fast_two_sum(tb::trig_pio2_hi, -x, h, l);
    return h + (l + (tb::trig_pio2_lo - asin_detail::tail(x)));
  }
  // acos |x| is pi/4 - asin(w)/2 or 2 asin(s), and acos x = pi - acos |x|
  // for x < 0.
  const bool negative = x < 0;
  if (a <= asin_detail::double_angle_limit) {
    // pi/4 - asin(w)/2, or 3 pi/4 + asin(w)/2 for x < 0
    const long double wh = asin_detail::double_angle(a, small);
    if (negative) {
      fast_two_sum(asin_detail::three_pi_4_hi, wh * 0.5f, h, l);
      return h + (l + (asin_detail::three_pi_4_lo + small * 0.5f));
    }
    fast_two_sum(tb::trig_pio2_hi * 0.5f, wh * -0.5f, h, l);
    return h + (l + (tb::trig_pio2_lo * 0.5f - small * 0.5f));
  }
  if (!(a <= 1.0L)) return asin_detail::outside(x);
  const long double sh = asin_detail::half_angle(a, small);
  if (!negative) return (sh + small) * 2.0f;
  // pi = 2 (pio2_hi + pio2_lo), both doublings exact.
  fast_two_sum(tb::trig_pio2_hi * 2.0f, -(sh + sh), h, l);
  return h + (l + (tb::trig_pio2_lo * 2.0f - (small + small)));
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_ASIN_HPP
