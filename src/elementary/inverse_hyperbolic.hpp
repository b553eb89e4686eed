// The library's own long double inverse hyperbolic tangent and cosine.
//
// atanh, by its oddness on |x|:
// - |x| < 2^-32: x (x^3/3 is below 2^-65.6 of it).
// - |x| < 2^-9: x + x^3 (1/3 + x^2 (1/5 + x^2/7)), the series to within
//   x^8/9 < 2^-75 of atanh x relative; the x^3 term is below 2^-19.6 of the
//   result, so only the last rounding counts.
// - 2^-9 <= |x| <= 1/4: x + (x t) P(t), t = x^2 (tables/atanh_quarter.hpp,
//   fitted to 2^-70 relative); the tail is at most 0.021 of the result.
// - 1/4 < |x| < 1: atanh |x| = log(q)/2, q = (1 + |x|)/(1 - |x|) >= 5/3
//   carried as a pair: 1 + |x| and 1 - |x| exact as pairs, q_hi their heads'
//   quotient, the remainder exact by Dekker's product, and log(q_hi) with
//   the remainder over 1 + |x| as the logarithm's correction term, rounded
//   once. Next to 1, where q reaches 2^65, 1 - |x| is exact and so is q's
//   pair.
//
// acosh, for x >= 1:
// - 1 <= x < 1.25: acosh(1 + d) = sqrt(2d) g(d), g = 1 + d P(d) fitted on
//   0 <= d <= 1/4 (tables/acosh_near_one.hpp), with sqrt(2d) as FSQRT
//   corrected to a pair (2d and the square of the root exact): the result is
//   accurate relative to itself down to x = 1 + 2^-63.
// - 1.25 <= x < 2^32: log(x + sqrt(x^2 - 1)), x^2 - 1 exact as a pair, its
//   corrected square root and x summed as a pair, and the log of the pair
//   (its head, the rest as a correction term of the logarithm's sum).
// - x >= 2^32: log(2x) with the factor 2 taken as one more unit of the
//   exponent (no overflow up to LDBL_MAX); the omitted -1/(4x^2) is below
//   2^-66, under 2^-7 of an ulp of a result above 22.
//
// Measured against mpmath (tools/refdata/elem_more_measure.py: 10^5 long
// double arguments each, random over the range, next to 0, +-1 and the
// switches at 2^-9, 1.25 and 2^32, up to LDBL_MAX), in long double ulps:
// atanh max 0.5416 (p99 0.494; at x = 0.242, where the tail of the
// polynomial is 0.02 of the result; 0.5000 beyond 1/4), acosh max 0.5164 (p99 0.495; at x = 1.24, where
// d P(d) is 0.02 of the result). The committed sets tests/data/elem_atanh.tsv and
// elem_acosh.tsv (asserted by tests/accuracy/test_accuracy_elem_more.cpp).
//
// Special values as C's atanhl and acoshl: atanh(+-0) = +-0, atanh(+-1) =
// +-inf, atanh of |x| > 1 NaN; acosh(1) = +0, acosh(+inf) = +inf, acosh of
// x < 1 (and -inf) NaN; NaN gives NaN. No errno, no deliberate
// floating-point exception beyond those of C's functions.
#ifndef VELTH_ELEMENTARY_INVERSE_HYPERBOLIC_HPP
#define VELTH_ELEMENTARY_INVERSE_HYPERBOLIC_HPP

#include <cmath>
#include <limits>

#include "elementary/fp80.hpp"
#include "elementary/log.hpp"
#include "elementary/poly.hpp"
#include "elementary/tables/acosh_near_one.hpp"
#include "elementary/tables/atanh_quarter.hpp"

namespace velth::math::elem {
namespace detail {

// atanh of |x| >= 1 and NaN.
[[gnu::cold, gnu::noinline]] inline long double atanh_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x == 1.0L) return std::numeric_limits<long double>::infinity();
  if (x == -1.0L) return -std::numeric_limits<long double>::infinity();
  return std::numeric_limits<long double>::quiet_NaN();
}

// acosh of x < 1, -inf, +inf and NaN.
[[gnu::cold, gnu::noinline]] inline long double acosh_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x == std::numeric_limits<long double>::infinity()) return x;
  return std::numeric_limits<long double>::quiet_NaN();
}

// log(2x) for finite x >= 2^32: the log of x = m 2^e taken at exponent e + 1.
VELTH_ELEM_INLINE long double log_twice(long double x) {
  long double m, e, f;
  fxtract(x, m, e);
  const int j = log_index(m, f);
  return log_of_reduced<false>(log_reduce(f, j, e + 1.0L), 0.0L);
}

}  // namespace detail

// Inverse hyperbolic tangent.
VELTH_ELEM_INLINE long double atanh(long double x) {
  const long double a = std::fabs(x);
  if (a < 0x1p-9L) {
    if (a < 0x1p-32L) return x;  // zeros and subnormals included
    const long double x2 = x * x;
    // The coefficients as doubles: the x^3 term is below 2^-19.6 of the
    // result, so their 2^-53 costs nothing.
    return x + (x * x2) * (1.0 / 3 + x2 * (0.2 + x2 * (1.0 / 7)));
  }
  if (a <= 0.25f) {
    const long double t = x * x;
    return x + (x * t) * estrin(tables::atanh_quarter_P, t, t * t);
  }
  if (!(a < 1.0L)) return detail::atanh_outside(x);
  // log(q)/2, q = (1 + a)/(1 - a) >= 5/3: 1 + a = nh + nl and 1 - a = dh + dl
  // exactly (dl = 0 from a = 1/2 on), qh = nh/dh rounded, and the remainder
  // nh + nl - qh (dh + dl) (nh - qh dh exact: Dekker's product, Sterbenz).
  // log q = log qh + rem/(dh qh), and dh qh = nh to 2^-63: the correction,
  // about 2^-64 of log q, is one double division rem/nh.
  long double nh, nl, dh, dl;
  fast_two_sum(1.0L, a, nh, nl);
  two_sum(1.0L, -a, dh, dl);
  const long double qh = nh / dh;
  long double p, pe;
  two_prod(qh, dh, p, pe);
  const long double rem = (((nh - p) - pe) + nl) - qh * dl;
  const double corr = static_cast<double>(rem) / static_cast<double>(nh);
  long double m, e, f;
  fxtract(qh, m, e);
  const int j = detail::log_index(m, f);
  const long double r = detail::log_of_reduced<true>(detail::log_reduce(f, j, e), corr) * 0.5f;
  return r * sign_factor[x < 0];
}

// Inverse hyperbolic cosine.
VELTH_ELEM_INLINE long double acosh(long double x) {
  if (!(x >= 1.0L && x < 0x1p32L)) {
    if (x >= 0x1p32L && x <= std::numeric_limits<long double>::max()) return detail::log_twice(x);
    return detail::acosh_outside(x);
  }
  if (x < 1.25f) {
    // sqrt(2d) (1 + d P(d)), d = x - 1 (exact): sqrt(2d) = s + s_lo, s the
    // FSQRT of 2d (exact) corrected by (2d - s^2)/(2s) (s^2 exact), and the
    // product s + (s_lo + s d P(d)), whose small part is at most 0.021 of
    // the result, rounded once. The guard keeps x = 1 (s = 0) from dividing
    // 0 by 0.
    const long double d = x - 1.0L;
    const long double u = d + d;
    const long double s = fsqrt(u);
    long double q, ql;
    two_square(s, q, ql);
    const double sl = static_cast<double>((u - q) - ql) / (static_cast<double>(s + s) + 0x1p-1022);
    const long double g1 = d * estrin(tables::acosh_near_one_P, d, d * d);
    return s + (static_cast<long double>(sl) + s * g1);
  }
  // log(x + sqrt(x^2 - 1)): x^2 = P + p exactly, P - 1 exact (P < 2^64), its
  // square root r0 corrected by (P - 1 - r0^2 + p)/(2 r0), and t = x + r0
  // (exact as a pair) plus the correction; log(t_hi) with t_lo/t_hi as its
  // extra term. The result, above 0.69, takes the argument's relative error
  // (2^-66) as an absolute one.
  long double P, p;
  two_square(x, P, p);
  const long double S = P - 1.0L;
  const long double r0 = fsqrt(S);
  long double q, ql;
  two_square(r0, q, ql);
  const double rl = static_cast<double>(((S - q) - ql) + p) / static_cast<double>(r0 + r0);
  long double th, tl;
  fast_two_sum(x, r0, th, tl);
  const double extra = static_cast<double>(tl + rl) / static_cast<double>(th);
  long double m, e, f;
  fxtract(th, m, e);
  const int j = detail::log_index(m, f);
  return detail::log_of_reduced<true>(detail::log_reduce(f, j, e), extra);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_INVERSE_HYPERBOLIC_HPP
