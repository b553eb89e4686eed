// The library's own long double exponentials: exp, exp2, expm1, and exp of
// an argument given as hi + lo (for pow and for callers that carry the extra
// bits).
//
// Method (table-driven, after Tang): x = (128 k + j) ln2/128 + r with
// n = 128 k + j the integer nearest x * 128/ln2 (by FIST), 0 <= j < 128 and
// |r| <= ln2/256. ln2/128 is held in two parts, a 40-bit head (n * head is
// exact for every n of the range, and so is x - n * head) and the double
// nearest the rest, so r carries only the rounding of the tail's product and
// of one addition: about 2^-73 relative to the result. Then
//   exp(x) = 2^k * 2^(j/128) * (1 + p(r)),   p(r) = r + r^2 P(r),
// with 2^(j/128) = T_hi + T_lo from tables/exp_table.hpp (hi + lo, together
// to 2^-118) and P the fitted quintic of tables/exp_poly.hpp (exp(r) to
// 2^-77 in exact arithmetic). The result is T_hi + (T_lo + T_hi * p) times
// 2^k: one final rounding of a sum whose small part is below 2^-8.4 of it, so
// the error stays close to half an ulp. 2^k is formed without a library call
// as a double 2^b (from its bits) times 2^(1024 a) from a table (fp80.hpp:
// pow2), off the critical path; results in the subnormal range are rounded
// once on their own short path (exp_subnormal), and arguments near overflow
// take a separate one.
//
// exp2: n = nearest integer to 128 x, r = x - n/128 exactly, then the same
// polynomial at r * ln2. expm1: |x| < 1/8 by its own polynomial
// (tables/exp_expm1.hpp) with x^2/2 formed exactly, below 2^-24 by
// x + x^2/2 + x^3/6; beyond, the table method with 2^k T_hi - 1 formed
// exactly (an error-free sum), so the result keeps its relative accuracy
// (the small part is below 0.03 of it).
//
// Measured against mpmath (tools/refdata/elem_exp_measure.py, 10^5 long
// double arguments per function with full 64-bit significands: random over
// the domain, next to 0, next to the overflow and underflow thresholds,
// subnormal results, the switches between paths), in long double ulps:
//   exp    max 0.5024, p99 0.4965  (committed set tests/data/elem_exp.tsv:   max 0.501, p99 0.494)
//   exp2   max 0.5038, p99 0.4958  (tests/data/elem_exp2.tsv:  max 0.502, p99 0.496)
//   expm1  max 0.5106, p99 0.4945  (tests/data/elem_expm1.tsv: max 0.500, p99 0.495)
// exp_hl is measured through pow (pow.hpp).
//
// Special values as C's expl, exp2l, expm1l: NaN gives NaN, +inf gives +inf,
// -inf gives +0 (expm1: -1); overflow gives +inf, underflow a correctly
// rounded subnormal or +0. No errno, no deliberate floating-point exception.
#ifndef VELTH_ELEMENTARY_EXP_HPP
#define VELTH_ELEMENTARY_EXP_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/fp80.hpp"
#include "elementary/poly.hpp"
#include "elementary/tables/exp_expm1.hpp"
#include "elementary/tables/exp_poly.hpp"
#include "elementary/tables/exp_table.hpp"
#include "tools/rational.hpp"

namespace velth::math::elem {
namespace detail {

// exp_scaled's inline range (|x| <= 11255: with |extra| <= 64, 2^(k + extra)
// stays normal and below overflow).
inline constexpr long double exp_hot_limit = 11355.0L;
// Beyond these, e^x 2^extra is +inf or +0 for sure for every |extra| <= 64
// (ln(LDBL_MAX) + 64 ln2 = 11400.9, ln(2^-16446) - 64 ln2 = -11443.9).
inline constexpr long double exp_overflow = 11401.0L;
inline constexpr long double exp_underflow = -11444.0L;

// The reduced argument: x = (128 k + j) ln2/128 + r.
struct exp_reduced {
  int k;
  int j;
  long double r;
};

// Reduction of x_hi + x_lo (|x_lo| tiny against ln2/256; 0 for a plain x),
// |x_hi| < 2^20.
VELTH_ELEM_INLINE exp_reduced exp_reduce(long double x_hi, long double x_lo) {
  const int n = nearest_int(x_hi * tables::exp_inv_ln2_n);
  const long double nf = static_cast<long double>(n);  // FILD of what FIST stored
  // x_hi - nf * head is exact (n * head has at most 64 bits for the |n| < 2^24
  // of every argument that goes on from here, and x_hi is
  // within a factor 2 of it or n = 0); the tail's product is below 2^-30.
  const long double r = (x_hi - nf * tables::exp_ln2_n_hi) + (x_lo - nf * tables::exp_ln2_n_lo);
  // Arithmetic shift: k = floor(n / 128).
  return {n >> 7, n & 127, r};
}

// The same for a plain x (no low part to add).
VELTH_ELEM_INLINE exp_reduced exp_reduce(long double x) {
  const int n = nearest_int(x * tables::exp_inv_ln2_n);
  const long double nf = static_cast<long double>(n);
  const long double r = (x - nf * tables::exp_ln2_n_hi) - nf * tables::exp_ln2_n_lo;
  return {n >> 7, n & 127, r};
}

// p(r) = exp(r) - 1 on |r| <= ln2/256 (and a little beyond).
VELTH_ELEM_INLINE long double exp_poly(long double r) {
  const long double r2 = r * r;
  return r + r2 * estrin(tables::exp_poly_P, r, r2);
}

// exp_hi[j] + (exp_lo[j] + exp_hi[j] p): 2^(j/128) (1 + p) as a rounded sum,
// and its two parts for callers that round it themselves.
VELTH_ELEM_INLINE void exp_table_parts(int j, long double p, long double& hi, long double& lo) {
  hi = tables::exp_hi[j];
  lo = static_cast<long double>(tables::exp_lo[j]) + hi * p;
}

// (hi + lo) 2^k for a subnormal result (or one just above 2^-16382), k <=
// -16382, hi + lo = 2^(j/128) e^r in [2^(-1/256), 2): (hi + lo) 2^sh units
// of the smallest subnormal, sh = k + 16445 <= 63, rounded once to an
// integer (as in scale2_round, with the magnitudes known). A small function
// of integer and x87 work only, so that it stays on the path of exp without
// a call.
VELTH_ELEM_INLINE long double exp_subnormal(long double hi, long double lo, int k) {
  const int sh = k + 16445;
  if (sh < -2) return 0.0L;  // below a quarter unit
  const long double s = hi + lo;
  lo = lo - (s - hi);  // |lo| <= ulp(s)/2 now
  const long double f = static_cast<long double>(pow2_double(sh));
  const long double a = s * f;  // exact
  const long double b = lo * f;
  constexpr long double big = 0x1p63L;
  if (a >= big) return s * pow2(k);  // normal after all (k = -16382, hi + lo >= 1): exact scaling
  const long double t = big + a;
  const long double rem = a - (t - big);  // exact, |rem| <= 1/2
  long double units = t - big;
  if (rem == 0.5L && b > 0) units += 1;
  if (rem == -0.5L && b < 0) units -= 1;
  return units * std::numeric_limits<long double>::denorm_min();  // exact
}

// (hi + lo) 2^k, rounded once, for k <= 16383. For |k| <= 1022 (|x| up to
// about 708 in exp) 2^k is a double, one 8-byte load; beyond, a double times
// a table step.
VELTH_ELEM_INLINE long double exp_finish(long double hi, long double lo, int k) {
  if (static_cast<unsigned>(k + 1022) <= 2044u) return (hi + lo) * pow2_double(k);
  if (k >= -16381) return (hi + lo) * pow2(k);  // normal: exact scaling
  return exp_subnormal(hi, lo, k);
}

// Beyond the common range -11444 <= x <= 11355 (NaN and infinities
// included), for x_hi + x_lo; scaled by 2^extra.
[[gnu::cold, gnu::noinline]] inline long double exp_outside(long double x_hi, long double x_lo, int extra) {
  if (std::isnan(x_hi)) return x_hi + x_hi;
  if (x_hi > exp_overflow) return std::numeric_limits<long double>::infinity();
  if (x_hi < exp_underflow) return 0.0L;
  const exp_reduced e = exp_reduce(x_hi, x_lo);
  long double hi, lo;
  exp_table_parts(e.j, exp_poly(e.r), hi, lo);
  const int k = e.k + extra;
  if (k >= -16381) return scale2(hi + lo, k);  // normal, or overflow: one rounding, exact scaling
  return exp_subnormal(hi, lo, k);
}

// The reduction's k decides the path: -131071 <= k <= 16383 (x from about
// -90000 to 11356) is handled inline, 2^k normal or the result rounded once
// into the subnormal range (or to 0); the rest, NaN and infinities included
// (FIST gives them its out-of-range value, k = -2^24), by exp_outside. An
// integer test where two floating-point comparisons would be.
VELTH_ELEM_INLINE bool exp_inline_k(int k) { return static_cast<unsigned>(k + 131071) <= 131071u + 16383u; }

}  // namespace detail

// e^(x_hi + x_lo) for an argument carried as an unevaluated sum, |x_lo| at
// most a few ulps of x_hi (pow's y log x). Within half an ulp plus about
// 2^-9 ulp of the kernel's own error (and |x_lo| beyond the double-long-double
// accuracy of the argument is not seen).
VELTH_ELEM_INLINE long double exp_hl(long double x_hi, long double x_lo) {
  const detail::exp_reduced e = detail::exp_reduce(x_hi, x_lo);
  if (!detail::exp_inline_k(e.k)) return detail::exp_outside(x_hi, x_lo, 0);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  return detail::exp_finish(hi, lo, e.k);
}

// e^x. Max error 0.5 ulp plus about 2^-9 ulp (measured: see docs/elementary.md).
VELTH_ELEM_INLINE long double exp(long double x) {
  const detail::exp_reduced e = detail::exp_reduce(x);
  if (!detail::exp_inline_k(e.k)) return detail::exp_outside(x, 0.0L, 0);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  return detail::exp_finish(hi, lo, e.k);
}

// e^x * 2^extra, |extra| <= 64, for callers that need e^x scaled by a power
// of two where e^x alone would overflow or underflow (cosh, sinh: e^|x|/2).
// One rounding, as exp.
VELTH_ELEM_INLINE long double exp_scaled(long double x, int extra) {
  if (!(std::fabs(x) <= detail::exp_hot_limit - 100.0L)) return detail::exp_outside(x, 0.0L, extra);
  const detail::exp_reduced e = detail::exp_reduce(x);
  const long double scale = pow2(e.k + extra);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  return (hi + lo) * scale;
}

namespace detail {

// exp2 beyond -131071 <= k <= 16383 (NaN and infinities included).
[[gnu::cold, gnu::noinline]] inline long double exp2_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x > 16385.0L) return std::numeric_limits<long double>::infinity();
  if (x < -16447.0L) return 0.0L;
  const int n = nearest_int(x * 128.0L);
  const long double nf = static_cast<long double>(n);
  long double hi, lo;
  exp_table_parts(n & 127, exp_poly((x - nf * 0.0078125L) * tables::exp_ln2), hi, lo);
  return scale2_round(hi, lo, n >> 7);
}

// expm1 beyond |x| <= 708: x > 708 (e^x, the -1 far below its ulp there),
// x < -708 (-1: e^x < 2^-1021), NaN.
[[gnu::cold, gnu::noinline]] inline long double expm1_outside(long double x) {
  if (std::isnan(x)) return x + x;
  if (x > 0) return elem::exp(x);
  return -1.0L;  // e^x < 2^-72: -1 + e^x rounds to -1
}

}  // namespace detail

// 2^x.
VELTH_ELEM_INLINE long double exp2(long double x) {
  const int n = nearest_int(x * 128.0L);
  if (!detail::exp_inline_k(n >> 7)) return detail::exp2_outside(x);
  const long double nf = static_cast<long double>(n);  // FILD of what FIST stored
  // x - n/128 is exact: |r| <= 1/256 and both are multiples of min(ulp(x), 2^-7).
  const long double r = (x - nf * 0.0078125L) * tables::exp_ln2;
  long double hi, lo;
  detail::exp_table_parts(n & 127, detail::exp_poly(r), hi, lo);
  return detail::exp_finish(hi, lo, n >> 7);
}

// e^x - 1.
VELTH_ELEM_INLINE long double expm1(long double x) {
  const long double ax = std::fabs(x);
  if (ax < 0.125L) {
    if (ax < 0x1p-24L) {
      // x + x^2/2 + x^3/6 to within x^4/24 < 2^-72 |x|; -0 stays -0.
      if (x == 0) return x;
      return x + (x * x) * (0.5L + x * 0.16666666666666666);  // 1/6 to 2^-54 is plenty here
    }
    // x + x^2/2 + x^3 P(x) (tables/exp_expm1.hpp; P by even/odd Horner,
    // which needs fewer registers than Estrin here), with x^2/2 = h + l exact
    // (x = xh + xl split in 32-bit halves, xh^2 exact) and x + h summed
    // without error, so the only roundings beyond the last are of terms
    // below 0.003 of the result.
    const long double x2 = x * x;
    const long double cubic = (x2 * x) * tools::evaluate_even_odd_polynomial(tables::exp_expm1_P, x);
    long double xh, xl;
    split(x, xh, xl);
    const long double h = (xh * xh) * 0.5f;
    const long double l = (xl * (xh + x)) * 0.5f;
    long double sh, sl;
    fast_two_sum(x, h, sh, sl);
    return sh + (sl + (l + cubic));
  }
  // |k| <= 1022 (|x| up to 708): 2^k is a double; beyond, and NaN (FIST's
  // out-of-range value), expm1_outside.
  const detail::exp_reduced e = detail::exp_reduce(x);
  if (!(static_cast<unsigned>(e.k + 1022) <= 2044u)) return detail::expm1_outside(x);
  const long double scale = static_cast<long double>(pow2_double(e.k));
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  // 2^k hi - 1 as an exact sum: 2^k hi = 2^(n/128) is at least 1 for x > 0
  // (n >= 0) and at most 1 for x < 0, so the larger of the two comes first.
  const long double a = hi * scale;
  long double s, t;
  if (x > 0) {
    fast_two_sum(a, -1.0L, s, t);
  } else {
    fast_two_sum(-1.0L, a, s, t);
  }
  return s + (t + lo * scale);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_EXP_HPP
