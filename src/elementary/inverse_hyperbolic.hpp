// The library's own long double inverse hyperbolic tangent and cosine.
//
// atanh, by its oddness on |x|:
// - |x| < 2^-32: x (x^3/3 is below 2^-65.6 of it).
// - |x| < 2^-9: x + x^3 (1/3 + x^2 (1/5 + x^2/7)), the series to within
//   x^8/9 < 2^-75 of atanh x relative; the x^3 term is below 2^-19.6 of the
//   result, so only the last rounding counts.
// - 2^-9 <= |x| < 1: atanh |x| = log1p(t)/2 with t = 2|x|/(1 - |x|) carried as
//   a pair t_hi + t_lo: 1 - |x| = d_hi + d_lo exactly (two_sum; d_lo = 0 from
//   |x| = 1/2 on), t_hi = 2|x|/d_hi rounded and t_lo = the remainder
//   (2|x| - t_hi d_hi exactly by Dekker's product, less t_hi d_lo) over d_hi,
//   to 2^-126 of t; then log1p_hl (log.hpp), which rounds once. Next to 1,
//   where t reaches 2^65, 1 - |x| is exact and so is the whole argument.
//
// acosh, for x >= 1:
// - x < 2^32: acosh x = log1p(t), t = d + sqrt(d^2 + 2d), d = x - 1 (exact):
//   d^2 + 2d = S + s exactly (two_prod, two_sum), its square root r0 = FSQRT
//   of S corrected by (S - r0^2 + s)/(2 r0) (r0^2 exact), t = r0 + d exactly
//   (fast_two_sum) plus the correction, and log1p_hl of the pair. Next to 1,
//   where acosh(1 + d) = sqrt(2d) (1 - d/12 + ...), t is accurate relative to
//   itself, and so is the result.
// - x >= 2^32: log(2x) with the factor 2 taken as one more unit of the
//   exponent (no overflow up to LDBL_MAX); the omitted -1/(4x^2) is below
//   2^-66, under 2^-7 of an ulp of a result above 22.
//
// Measured against mpmath (tools/refdata/elem_more_measure.py: 10^5 long
// double arguments each, random over the range, next to 0, +-1 and the
// switches at 2^-9 and 2^32, up to LDBL_MAX), in long double ulps: atanh
// max 0.5000 (p99 0.494), acosh max 0.5060 (p99 0.495, next to 1 and in
// 16..2^40). The committed sets tests/data/elem_atanh.tsv and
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
  if (!(a < 1.0L)) return detail::atanh_outside(x);
  long double dh, dl;
  two_sum(1.0L, -a, dh, dl);
  const long double n = a + a;
  const long double th = n / dh;
  long double p, pe;
  two_prod(th, dh, p, pe);
  // n - p is exact (p is within an ulp of n); the remainder over d_hi needs
  // only a few bits of its own, so it is a double division.
  const long double rem = ((n - p) - pe) - th * dl;
  const long double tl = static_cast<double>(rem) / static_cast<double>(dh);
  const long double r = log1p_hl(th, tl) * 0.5f;
  return x < 0 ? -r : r;
}

// Inverse hyperbolic cosine.
VELTH_ELEM_INLINE long double acosh(long double x) {
  if (!(x >= 1.0L && x < 0x1p32L)) {
    if (x >= 0x1p32L && x <= std::numeric_limits<long double>::max()) return detail::log_twice(x);
    return detail::acosh_outside(x);
  }
  const long double d = x - 1.0L;  // exact
  long double ph, pl;
  two_prod(d, d, ph, pl);
  long double S, s;
  two_sum(d + d, ph, S, s);
  s += pl;
  const long double r0 = fsqrt(S);
  long double q, ql;
  two_prod(r0, r0, q, ql);
  // The correction of the square root needs a few bits only: a double
  // division (the guard keeps x = 1, where r0 = 0, from dividing 0 by 0).
  const double rl = static_cast<double>(((S - q) - ql) + s) / (static_cast<double>(r0 + r0) + 0x1p-1022);
  long double th, tl;
  fast_two_sum(r0, d, th, tl);  // r0 = sqrt(d^2 + 2d) > d
  return log1p_hl(th, tl + rl);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_INVERSE_HYPERBOLIC_HPP
