// The library's own long double logarithms: log, log1p, and an extended
// log returning its result as hi + lo for pow.
//
// Method (table-driven): x = 2^e m, 1 <= m < 2, read from the bits of x (no
// frexpl). j = the index of m rounded to 8 fraction bits, 0..256, and c_j a
// 14-bit approximation of 1/(1 + j/256) (tables/log_table.hpp). With m split
// as mh (its top 50 bits) + ml (the other 14), r = m c_j - 1 is carried
// exactly as rh + rl: rh = mh c_j - 1 (64-bit products and a difference
// below 2^-8, all exact), rl = ml c_j (exact). |r| <= 0.001961, and
//   log x = e ln2 - log(c_j) + log1p(r),
// with ln2 and -log(c_j) as a 49-bit head (so e*ln2_hi - log(c_j)_hi is
// exact for every exponent) and a tail. Entry 256 folds its -log(1/2) into
// e, so next to 1 from either side there is no table term at all and the
// result is log1p(r) with r exact: log keeps its relative accuracy at 1.
//
// log: the exact head + rh summed without error, then the tails, rl and
// r^2 P(r) (tables/log_poly.hpp, log1p to 2^-72) added below it: one final
// rounding of a sum whose small part is at most 2^-8 of it.
//
// log_ext (for pow): r^2/2 exactly (two_prod) and r^3 P(r) with the
// 7-coefficient fit of tables/log_ext_poly.hpp (2^-88.8), each joined to the
// head by an error-free sum; the result hi + lo is within about 2^-80 of
// log x relative (measured: see below), enough for e^(y log x) to stay
// within half an ulp plus 2^-3 ulp for |y log x| up to the overflow
// threshold 11356.5.
//
// log1p: 1 + x formed exactly as hi + lo (two_sum), and lo carried into rl,
// so the same reduction serves log1p with no cancellation: for |x| below
// 0.00196 it evaluates log1p(x) with r = x exactly, the polynomial of log
// (its own small-argument path).
//
// Special values as C's logl and log1pl: log(+-0) = -inf, log(x < 0) = NaN,
// log(+inf) = +inf, log(1) = +0, NaN gives NaN; log1p(-1) = -inf,
// log1p(x < -1) = NaN, log1p(+-0) = +-0. No errno, no deliberate
// floating-point exception.
#ifndef VELTH_ELEMENTARY_LOG_HPP
#define VELTH_ELEMENTARY_LOG_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/fp80.hpp"
#include "elementary/poly.hpp"
#include "elementary/tables/log_ext_poly.hpp"
#include "elementary/tables/log_poly.hpp"
#include "elementary/tables/log_table.hpp"

namespace velth::math::elem {
namespace detail {

// x = 2^e m reduced: log x = e ln2 + (log_hi[j] + log_lo[j]) + log1p(rh + rl).
struct log_reduced {
  int e;
  int j;
  long double rh;  // m c_j - 1, rounded
  long double rl;  // the rest, |rl| <= ulp(rh)/2 (rh + rl exact for a plain x)
};

// Reduction from the bits of a positive normal x (biased exponent field
// 1..32766, integer bit set).
inline log_reduced log_reduce_bits(std::uint64_t mant, int biased) {
  const int idx = static_cast<int>((mant >> 54) & 0x1ff);  // 9 fraction bits of m
  const int j = (idx + 1) >> 1;                           // rounded to 8: 0..256
  const std::uint64_t f = mant & 0x7fffffffffffffffULL;   // (m - 1) 2^63
  // (m - 1) in two parts, each converted exactly (integers below 2^63).
  const long double fh = static_cast<long double>(static_cast<std::int64_t>(f & ~0x3fffULL)) * 0x1p-63L;
  const long double fl = static_cast<long double>(static_cast<std::int64_t>(f & 0x3fffULL)) * 0x1p-63L;
  const long double c = tables::log_c[j];
  // (1 + fh) c - 1 = fh c + (c - 1): fh c has at most 63 bits, c - 1 is a
  // multiple of 2^-14, and the sum, a multiple of 2^-63 below 2^-8, is exact.
  // fl c is exact too. The two can nearly cancel (m just below 2, c = 1/2),
  // so they are renormalised: r = rh + rl is a multiple of 2^-77, exact in one
  // long double below 2^-13, and above it rh dominates; either way the sum
  // below is error-free and leaves |rl| <= ulp(rh)/2.
  long double rh, rl;
  fast_two_sum(fh * c + (c - 1.0L), fl * c, rh, rl);
  return {biased - fp80_bias + (j >> 8), j, rh, rl};
}

// The table head and tail: e ln2 - log(c_j) = hi + lo, hi exact.
inline void log_table_term(int e, int j, long double& hi, long double& lo) {
  const long double ef = static_cast<long double>(e);
  hi = ef * tables::log_ln2_hi + static_cast<long double>(tables::log_hi[j]);
  lo = ef * tables::log_ln2_lo + static_cast<long double>(tables::log_lo[j]);
}

// log of a reduced argument, rounded once.
inline long double log_of_reduced(const log_reduced& d) {
  long double t_hi, t_lo;
  log_table_term(d.e, d.j, t_hi, t_lo);
  const long double r = d.rh + d.rl;
  const long double r2 = r * r;
  const long double q = r2 * estrin(tables::log_poly_P, r, r2);  // log1p(r) - r
  // t_hi is 0 or at least 0.0039 > 2 |rh|: the sum is exact.
  long double s, e;
  fast_two_sum(t_hi, d.rh, s, e);
  return s + (((e + d.rl) + t_lo) + q);
}

// The cases beyond the common path: zeros, subnormals, negatives, infinities
// and NaN (biased exponent field 0 or >= 0x7fff, sign included).
[[gnu::cold, gnu::noinline]] inline long double log_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x == 0) return -std::numeric_limits<long double>::infinity();
  if (x < 0) return std::numeric_limits<long double>::quiet_NaN();
  if (std::isinf(x)) return x;
  // Subnormal: 2^64 x is normal; its exponent is 64 too large.
  const fp80_bits b = to_bits(x * 0x1p64L);
  log_reduced d = log_reduce_bits(b.mant, b.sign_exp & 0x7fff);
  d.e -= 64;
  return log_of_reduced(d);
}

inline bool log_common(std::uint16_t sign_exp) {
  // Positive, normal and finite: biased exponent 1..32766, sign clear.
  return static_cast<unsigned>(sign_exp) - 1u < 0x7ffeu;
}

// Extended log of a reduced argument: hi + lo.
inline long double log_ext_of_reduced(const log_reduced& d, long double& lo) {
  long double t_hi, t_lo;
  log_table_term(d.e, d.j, t_hi, t_lo);
  const long double rh = d.rh;
  const long double rl = d.rl;
  // r^2 = rh^2 + 2 rh rl (rl^2 < 2^-98 is below what matters): rh^2 = s + t exactly.
  long double a, b;
  split(rh, a, b);
  const long double s = rh * rh;
  const long double t = ((a * a - s) + 2.0L * (a * b)) + b * b;
  const long double h = s * -0.5L;                 // exact
  const long double hl = (t * -0.5L) - rh * rl;    // the rest of -r^2/2
  const long double r = rh + rl;
  const long double cubic = (s * r) * estrin(tables::log_ext_poly_P, r, r * r);
  // head + rh + h + cubic by error-free sums (each first term dominates the
  // second: |t_hi| >= 2 |rh| unless 0, |h| <= |rh| 2^-9, |cubic| <= |h|).
  long double s1, e1, s2, e2, s3, e3;
  fast_two_sum(t_hi, rh, s1, e1);
  fast_two_sum(s1, h, s2, e2);
  fast_two_sum(s2, cubic, s3, e3);
  const long double tail = ((e1 + e2) + e3) + ((t_lo + rl) + hl);
  long double hi;
  fast_two_sum(s3, tail, hi, lo);
  return hi;
}

// log1p: the common path, for x > -1 finite.
inline long double log1p_finite(long double x) {
  long double hi, lo;
  two_sum(1.0L, x, hi, lo);
  const fp80_bits b = to_bits(hi);
  const int biased = b.sign_exp & 0x7fff;
  log_reduced d = log_reduce_bits(b.mant, biased);
  // lo 2^-ex c_j joins rl: |lo| <= 1/2 ulp(hi) and at most 1, and beyond
  // ex = 1022 its share (below 2^-1022 of the result) is dropped.
  const int ex = biased - fp80_bias;
  const long double lo_scaled = lo * static_cast<long double>(pow2_double(ex < 1022 ? -ex : -1022));
  // Renormalised, so that the head rh dominates again (hi + lo just above 1:
  // rh = 2^-63 and a low part of nearly the opposite size).
  fast_two_sum(d.rh, d.rl + lo_scaled * static_cast<long double>(tables::log_c[d.j]), d.rh, d.rl);
  return log_of_reduced(d);
}

}  // namespace detail

// Natural logarithm. Max error half an ulp plus about 2^-8 ulp (measured:
// see docs/elementary.md).
inline long double log(long double x) {
  const fp80_bits b = to_bits(x);
  if (!detail::log_common(b.sign_exp)) return detail::log_outside(x);
  return detail::log_of_reduced(detail::log_reduce_bits(b.mant, b.sign_exp));
}

// log x = hi + lo (the return value is hi = fl(hi + lo)) with a relative error
// of about 2^-80 at most, for pow. Special values as log, with lo = 0.
inline long double log_ext(long double x, long double& lo) {
  const fp80_bits b = to_bits(x);
  if (!detail::log_common(b.sign_exp)) {
    lo = 0.0L;
    if (!(x > 0) || std::isinf(x)) return detail::log_outside(x);
    // Subnormal.
    const fp80_bits n = to_bits(x * 0x1p64L);
    detail::log_reduced d = detail::log_reduce_bits(n.mant, n.sign_exp & 0x7fff);
    d.e -= 64;
    return detail::log_ext_of_reduced(d, lo);
  }
  return detail::log_ext_of_reduced(detail::log_reduce_bits(b.mant, b.sign_exp), lo);
}

// log(1 + x).
inline long double log1p(long double x) {
  if (!(x > -1.0L) || std::isinf(x)) {
    if (std::isnan(x)) return x + x;
    if (x == -1.0L) return -std::numeric_limits<long double>::infinity();
    if (x < -1.0L) return std::numeric_limits<long double>::quiet_NaN();
    return x;  // +inf
  }
  if (x == 0) return x;  // +-0 keeps its sign
  return detail::log1p_finite(x);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_LOG_HPP
