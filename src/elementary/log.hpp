// The library's own long double logarithms: log, log1p, and an extended
// log returning its result as hi + lo for pow.
//
// Method (table-driven): x = 2^e m, 1 <= m < 2, by the x87's FXTRACT (no
// frexpl, no trip through memory; subnormals are normalised by it).
// j = 256 (m - 1) rounded to an integer, 0..256, and c_j a 14-bit
// approximation of 1/(1 + j/256) (tables/log_table.hpp). With m - 1 split
// into a multiple of 2^-49 and the rest, r = m c_j - 1 is carried exactly as
// rh + rl (64-bit products and a difference below 2^-8, all exact).
// |r| <= 0.001961, and
//   log x = e ln2 - log(c_j) + log1p(r),
// with ln2 and -log(c_j) as a 49-bit head (so e*ln2_hi - log(c_j)_hi is
// exact for every exponent) and a tail. Entry 256 holds ln 2 as exactly the
// pair of the e ln2 term, so next to 1 from either side there is no table
// term at all and the result is log1p(r) with r exact: log keeps its
// relative accuracy at 1.
//
// log: the exact head + rh summed without error, then the tails, rl and
// r^2 P(r) (tables/log_poly.hpp, log1p to 2^-71) added below it: one final
// rounding of a sum whose small part is at most 2^-8 of it.
//
// log_ext (for pow): r^2/2 exactly (two_prod) and r^3 P(r) with the
// 7-coefficient fit of tables/log_ext_poly.hpp (2^-88.8), each joined to the
// head by an error-free sum; the result hi + lo is within 2^-82 of log x
// relative (measured: see below), enough for e^(y log x) to stay within half
// an ulp plus 2^-4 ulp for |y log x| up to the overflow threshold 11356.5.
//
// log1p: 1 + x formed exactly as hi + lo and log(hi) + lo/hi, where lo/hi
// is at most 2^-64 (a double division suffices); next to 0 (|x| < 2^-10)
// the reduction leaves no table term and r = hi - 1 exactly, so the
// logarithm's polynomial keeps the relative accuracy; below 2^-40, where
// lo would rival r, x - x^2/2 (its own small-argument path, down to
// subnormals).
//
// Measured against mpmath (tools/refdata/elem_exp_measure.py, 10^5 long
// double arguments per function: random over the exponent range, next to 1
// down to its last ulps, subnormals, LDBL_MAX, the switches), in long double
// ulps:
//   log      max 0.5028, p99 0.4965  (committed set tests/data/elem_log.tsv:   max 0.500, p99 0.496)
//   log1p    max 0.5008, p99 0.4928  (tests/data/elem_log1p.tsv: max 0.500, p99 0.494)
//   log_ext  (hi + lo against log x) max 3.0e-6, p99 6.1e-8 units of 2^-64
//            relative: 2^-82.3 at most, next to 1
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

// x = 2^e m reduced: log x = e ln2 - log(c_j) + log1p(rh + rl).
struct log_reduced {
  // The exponent (FXTRACT gives it as a floating-point value). Held as a
  // double, which it is exactly: if the compiler has to keep it in memory
  // for a while (the x87 has 8 registers), an 8-byte store and load cost far
  // less than the 10-byte ones of a long double.
  double e;
  int j;
  long double rh;  // m c_j - 1 with m cut to 50 bits (exact)
  long double rl;  // the rest: rh + rl = m c_j - 1 exactly, |rl| <= 2^-50 (0 next to 1)
};

// The table index of x = m 2^e (FXTRACT): j = 256 (m - 1) rounded, 0..256
// for a positive finite x. Every other argument gives an index outside that
// range (x <= 0: m <= 0; +inf, NaN: FIST's out-of-range value), so one
// integer test, log_valid, stands for the tests of the argument.
VELTH_ELEM_INLINE int log_index(long double m, long double& f) {
  f = m - 1.0L;  // exact
  return nearest_int(f * 256.0L);
}

VELTH_ELEM_INLINE bool log_valid(int j) { return static_cast<unsigned>(j) <= 256u; }

// Reduction of a positive finite x given as x = m 2^e by FXTRACT
// (subnormals included: FXTRACT normalises them), f = m - 1 and its index j.
VELTH_ELEM_INLINE log_reduced log_reduce(long double f, int j, long double e) {
  // f in two parts: fh the multiple of 2^-49 nearest f, fl = f - fh exact
  // (a multiple of 2^-63 below 2^-50). For j = 0 and 256, where c is 1 or
  // 1/2 and no table term follows, the split constant is 0 (fh = f, fl = 0):
  // f c + (c - 1) is exact there as it is.
  const tables::log_entry& t = tables::log_table[j];
  const long double split_c = t.split;
  const long double fh = (f + split_c) - split_c;
  const long double fl = f - fh;
  const long double c = t.c;
  // (1 + fh) c - 1 = fh c + (c - 1): fh c has at most 63 bits, c - 1 is a
  // multiple of 2^-14, and the sum, a multiple of 2^-63 below 2^-8, is exact;
  // fl c is exact too. rh + rl is then m c - 1 exactly; |rl| <= 2^-50, and
  // where rh is small beside it a table term of at least 2^-9 dominates both.
  return {static_cast<double>(e), j, fh * c + (c - 1.0L), fl * c};
}

// The table head and tail: e ln2 - log(c_j) = hi + lo, hi exact (a multiple
// of 2^-49 below 2^14). For j = 256 the table holds ln 2 as the same pair,
// so at e = -1 (x just below 1) both cancel exactly.
VELTH_ELEM_INLINE void log_table_term(double e, int j, long double& hi, long double& lo) {
  const long double ef = e;
  const tables::log_entry& t = tables::log_table[j];
  hi = ef * static_cast<long double>(tables::log_ln2_hi) + static_cast<long double>(t.hi);
  lo = ef * static_cast<long double>(tables::log_ln2_lo) + static_cast<long double>(t.lo);
}

// log of a reduced argument, rounded once; extra joins the tail (log1p's
// lo/hi).
template <bool with_extra>
VELTH_ELEM_INLINE long double log_of_reduced(const log_reduced& d, long double extra) {
  long double t_hi, t_lo;
  log_table_term(d.e, d.j, t_hi, t_lo);
  const long double r = d.rh + d.rl;
  const long double r2 = r * r;
  const long double q = r2 * estrin(tables::log_poly_P, r, r2);  // log1p(r) - r
  // t_hi is 0 or at least 0.0039 > 2 |rh|: the sum is exact.
  long double s, e;
  fast_two_sum(t_hi, d.rh, s, e);
  if constexpr (with_extra) {
    return s + ((((e + d.rl) + t_lo) + extra) + q);
  } else {
    return s + (((e + d.rl) + t_lo) + q);
  }
}

// Extended log of a reduced argument: hi + lo. The terms are taken in an
// order that keeps few values alive at once (the x87 has 8 registers; every
// long double spilled costs a 10-byte store and load).
VELTH_ELEM_INLINE long double log_ext_of_reduced(const log_reduced& d, long double& lo) {
  const long double rh = d.rh;
  const long double rl = d.rl;
  // r^3 P(r) first: it needs only r.
  const long double r = rh + rl;
  const long double r2 = r * r;
  const long double cubic = (r2 * r) * estrin(tables::log_ext_poly_P, r, r2);
  long double t_hi, t_lo;
  log_table_term(d.e, d.j, t_hi, t_lo);
  // head + rh + (-rh^2/2) + cubic by error-free sums (each first term
  // dominates the second: |t_hi| >= 2 |rh| unless 0, |rh^2/2| <= |rh| 2^-9,
  // |cubic| <= rh^2/2), their errors and the small terms gathered in tail.
  long double s1, e1;
  fast_two_sum(t_hi, rh, s1, e1);
  long double tail = (t_lo + rl) + e1;
  // r^2 = rh^2 + 2 rh rl (rl^2 < 2^-126 r^2 is below what matters):
  // rh^2 = s + t exactly (Veltkamp split of rh).
  long double a, b;
  split(rh, a, b);
  const long double s = rh * rh;
  const long double h = s * -0.5f;  // exact
  tail += ((((a * a - s) + 2.0L * (a * b)) + b * b) * -0.5f) - rh * rl;
  long double s2, e2;
  fast_two_sum(s1, h, s2, e2);
  tail += e2;
  long double s3, e3;
  fast_two_sum(s2, cubic, s3, e3);
  tail += e3;
  long double hi;
  fast_two_sum(s3, tail, hi, lo);
  return hi;
}

// log1p: x <= -1, +inf, NaN.
[[gnu::cold, gnu::noinline]] inline long double log1p_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x == -1.0L) return -std::numeric_limits<long double>::infinity();
  if (x < -1.0L) return std::numeric_limits<long double>::quiet_NaN();
  return x;  // +inf
}

// Zeros, negatives, infinities and NaN.
[[gnu::cold, gnu::noinline]] inline long double log_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x == 0) return -std::numeric_limits<long double>::infinity();
  if (x < 0) return std::numeric_limits<long double>::quiet_NaN();
  return x;  // +inf
}

}  // namespace detail

// Natural logarithm. Max error half an ulp plus about 2^-8 ulp (measured:
// see the head of this file). FXTRACT of a zero raises the divide-by-zero
// flag, as C's log(0) does; a NaN or infinite argument may leave the invalid
// flag set (FIST of its index).
VELTH_ELEM_INLINE long double log(long double x) {
  long double m, e, f;
  fxtract(x, m, e);
  const int j = detail::log_index(m, f);
  if (!detail::log_valid(j)) return detail::log_outside(x);
  return detail::log_of_reduced<false>(detail::log_reduce(f, j, e), 0.0L);
}

// log x = hi + lo (the return value is hi = fl(hi + lo)) with a relative error
// of 2^-82 at most, for pow. Special values as log, with lo = 0.
VELTH_ELEM_INLINE long double log_ext(long double x, long double& lo) {
  long double m, e, f;
  fxtract(x, m, e);
  const int j = detail::log_index(m, f);
  if (!detail::log_valid(j)) {
    lo = 0.0L;
    return detail::log_outside(x);
  }
  return detail::log_ext_of_reduced(detail::log_reduce(f, j, e), lo);
}

// log(1 + x).
VELTH_ELEM_INLINE long double log1p(long double x) {
  // |x| < 2^-40: x - x^2/2, within x^3/3 < 2^-81 |x| (and +-0 keeps its sign).
  if (std::fabs(x) < 0x1p-40L) return x + (x * x) * -0.5f;
  // 1 + x = hi + lo exactly; log(hi + lo) = log(hi) + lo/hi to far below an
  // ulp (the rest, (lo/hi)^2/2, is below 2^-128). |lo/hi| <= 2^-64 against
  // a result of at least 2^-40: its rounding is far below the last one, and
  // it needs only 2^-25 of its own accuracy, so it is a double division, on
  // the SSE unit beside the x87 work, started before the tests (the guard
  // 2^-1022 keeps x = -1 from dividing 0 by 0; where hi is beyond the double
  // range the quotient, then 0, is below 2^-10 ulp). For |x| < 2^-10, hi is
  // next to 1 and the reduction leaves no table term: the result is
  // log1p(hi - 1) by the logarithm's polynomial, with hi - 1 exact.
  long double hi, lo;
  two_sum(1.0L, x, hi, lo);
  const double corr = static_cast<double>(lo) / (static_cast<double>(hi) + 0x1p-1022);
  long double m, e, f;
  fxtract(hi, m, e);
  const int j = detail::log_index(m, f);
  if (!detail::log_valid(j)) return detail::log1p_outside(x);  // 1 + x <= 0, +inf, NaN
  return detail::log_of_reduced<true>(detail::log_reduce(f, j, e), corr);
}

namespace detail {

// 1/ln 2 = log2_c1 + log2_c2: c1 with 32 significant bits (so that a 32-bit
// half of a long double times it is exact), c2 the long double nearest the
// rest (together to 2^-99 relative).
inline constexpr long double log2_c1 = 0xb8aa3b29p-31L;
inline constexpr long double log2_c2 = 0xb82fe1777d0ffda1p-96L;
// 1/ln 2 rounded to long double (2^-65 relative), for the small part.
inline constexpr long double log2_c = 0xb8aa3b295c17f0bcp-63L;

// log2 of a reduced argument: the logarithm's sum s + w as log_of_reduced
// forms it (s = t_hi + rh exact, w the small rest, |w| <= 2^-9 |s|, within
// 2^-70 of log x relative together), times 1/ln 2: s by c1 + c2 with s = a + b
// split into 32-bit halves so that a c1 and b c1 are exact, w by the rounded
// 1/ln 2 (c, whose 2^-65 costs 2^-74 there):
//   log2 x = a c1 + (b c1 + (s c2 + w c)),
// rounded once (the part after a c1 is below 2^-31 of the result).
VELTH_ELEM_INLINE long double log2_of_reduced(const log_reduced& d) {
  long double t_hi, t_lo;
  log_table_term(d.e, d.j, t_hi, t_lo);
  const long double r = d.rh + d.rl;
  const long double r2 = r * r;
  const long double q = r2 * estrin(tables::log_poly_P, r, r2);  // log1p(r) - r
  long double s, e;
  fast_two_sum(t_hi, d.rh, s, e);
  const long double w = ((e + d.rl) + t_lo) + q;
  long double a, b;
  split(s, a, b);
  return a * log2_c1 + (b * log2_c1 + (s * log2_c2 + w * log2_c));
}

}  // namespace detail

// Binary logarithm: the natural logarithm's unrounded sum times 1/ln 2 in
// parts (detail::log2_of_reduced), rounded once. Within half an ulp and a
// little; exact for the powers of two (their sum is k ln 2 as the table's
// pair, within 2^-100 of it: k after the rounding). Measured
// (tools/refdata/elem_more_measure.py, 10^5 long double arguments, subnormal
// to LDBL_MAX, next to 1 and to the powers of two): max 0.5020 ulp (next to 1), p99 0.494;
// committed set tests/data/elem_log2.tsv. Special values as C's log2l (as
// log's).
VELTH_ELEM_INLINE long double log2(long double x) {
  long double m, e, f;
  fxtract(x, m, e);
  const int j = detail::log_index(m, f);
  if (!detail::log_valid(j)) return detail::log_outside(x);
  return detail::log2_of_reduced(detail::log_reduce(f, j, e));
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_LOG_HPP
