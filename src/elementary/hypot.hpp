// The library's own long double hypot: sqrt(x^2 + y^2) without spurious
// overflow or underflow, rounded once.
//
// With a = max(|x|, |y|) and b = min: if b < 2^-33 a the result is a (the
// rest is below a quarter ulp). Otherwise a^2 and b^2 are formed exactly
// (two_prod) and summed as S + s without error but for the last bits of s
// (2^-128 relative); r0 = sqrt(S) (the x87 square root, correctly rounded)
// and r0 + (S - r0^2 + s)/(2 r0) with r0^2 exact is the square root of S + s
// to about 2^-126: one final rounding. For a in [2^-8000, 2^8000] no scaling
// is needed (every square and its low part stay normal); beyond, both are
// scaled by a fixed power of two first, exactly, and the result is scaled
// back with a single rounding (for tiny results by scale2_round, into the
// subnormal range).
//
// Measured against mpmath (tools/refdata/elem_exp_measure.py, 10^5 long
// double pairs: random, comparable, both huge, subnormal, Pythagorean
// triples): max 0.5000, p99 0.4916 long double ulps, the triples exact
// (committed set tests/data/elem_hypot.tsv: max 0.500, p99 0.492).
//
// Special values as C's hypotl: hypot(+-inf, y) = +inf even for a NaN y,
// otherwise NaN gives NaN; hypot(x, +-0) = |x|; overflow gives +inf. No
// errno, no deliberate floating-point exception.
#ifndef VELTH_ELEMENTARY_HYPOT_HPP
#define VELTH_ELEMENTARY_HYPOT_HPP

#include <cmath>
#include <limits>

#include "elementary/fp80.hpp"

namespace velth::math::elem {
namespace detail {

// sqrt(a^2 + b^2) = hi + lo for 2^-8000 <= b <= a <= 2^8000 (b >= 2^-33 a).
VELTH_ELEM_INLINE long double hypot_core(long double a, long double b, long double& lo) {
  long double h1, l1, h2, l2;
  two_prod(a, a, h1, l1);
  two_prod(b, b, h2, l2);
  long double S, s;
  fast_two_sum(h1, h2, S, s);
  s += l1 + l2;
  const long double r0 = fsqrt(S);
  long double q, ql;
  two_prod(r0, r0, q, ql);
  lo = (((S - q) - ql) + s) / (2.0L * r0);
  return r0;
}

// Infinities, NaN, zeros.
[[gnu::cold, gnu::noinline]] inline long double hypot_special(long double a, long double b) {
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<long double>::infinity();
  if (std::isnan(a) || std::isnan(b)) return a + b;
  return a;  // a = 0 (then b = 0)
}

// a below 2^-8000: both scaled by 2^16000 (exact, into [2^-445, 2^8000]); the
// result is scaled back with one rounding, into the subnormal range if need be.
[[gnu::noinline]] inline long double hypot_tiny(long double a, long double b) {
  long double lo;
  const long double hi = hypot_core(a * 0x1p16000L, b * 0x1p16000L, lo);
  if (hi >= 0x1p-382L) return (hi + lo) * 0x1p-16000L;  // normal: exact scaling
  return scale2_round(hi, lo, -16000);
}

}  // namespace detail

inline long double hypot(long double x, long double y) {
  const long double ax = std::fabs(x);
  const long double ay = std::fabs(y);
  const long double a = ax > ay ? ax : ay;
  const long double b = ax > ay ? ay : ax;
  // b < 2^-33 a: the result is a (b^2/(2a) is below a quarter ulp of it);
  // this takes b = 0 and every a with a much smaller b.
  if (b < a * 0x1p-33L) return a;
  if (a <= 0x1p8000L && a >= 0x1p-8000L) {
    long double lo;
    const long double hi = detail::hypot_core(a, b, lo);
    return hi + lo;
  }
  if (a > 0x1p8000L && a < std::numeric_limits<long double>::infinity()) {
    // Both by 2^-12000 (exact, into [2^-4034, 2^4385]), back by 2^12000
    // (exact, or the overflow to infinity that the rounded result calls for).
    long double lo;
    const long double hi = detail::hypot_core(a * 0x1p-12000L, b * 0x1p-12000L, lo);
    return (hi + lo) * 0x1p12000L;
  }
  if (a < 0x1p-8000L && a > 0) return detail::hypot_tiny(a, b);
  return detail::hypot_special(a, b);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_HYPOT_HPP
