// The library's own long double exponentials: exp, exp2, expm1, and exp of
// an argument given as hi + lo (for pow and for callers that carry the extra
// bits).
//
// Method (table-driven, after Tang): x = (128 k + j) ln2/128 + r with
// n = 128 k + j the integer nearest x * 128/ln2, 0 <= j < 128 and
// |r| <= ln2/256. ln2/128 is held in two parts, a 40-bit head (n * head is
// exact for every n of the range, and so is x - n * head) and the long double
// nearest the rest, so r carries only the rounding of the tail's product and
// of one addition: about 2^-73 relative to the result. Then
//   exp(x) = 2^k * 2^(j/128) * (1 + p(r)),   p(r) = r + r^2 P(r),
// with 2^(j/128) = T_hi + T_lo from tables/exp_table.hpp (hi + lo, together
// to 2^-118) and P the fitted quintic of tables/exp_poly.hpp (exp(r) to
// 2^-77 in exact arithmetic). The result is T_hi + (T_lo + T_hi * p) times
// 2^k: one final rounding of a sum whose small part is below 2^-8.4 of it, so
// the error stays close to half an ulp. 2^k is formed without a library call
// as a double 2^b (from its bits) times 2^(1024 a) from a table, off the
// critical path; arguments whose result would be subnormal or near overflow
// take a separate path that rounds once into the subnormal range
// (fp80.hpp: scale2_round).
//
// exp2: n = nearest integer to 128 x, r = x - n/128 exactly, then the same
// polynomial at r * ln2. expm1: |x| < ln2/2 by its own polynomial
// (tables/exp_expm1.hpp) with x^2/2 formed exactly; beyond, the table method
// with 2^k T_hi - 1 formed exactly (two_sum), so the result keeps its
// relative accuracy.
//
// Measured (tools/refdata/elem_measure.py, against mpmath, >= 10^5 random and
// chosen arguments per function): see the figures in docs/elementary.md and
// in the functions' comments below.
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

namespace velth::math::elem {
namespace detail {

inline constexpr long double exp_round_magic = 0x1.8p63L;  // 1.5 * 2^63: t + magic rounds t to an integer

// Beyond these |x| (exp), the result is subnormal or near overflow; below,
// 2^k is normal and the hot path applies. ln(2^-16382) = -11355.14,
// ln(LDBL_MAX) = 11356.52.
inline constexpr long double exp_hot_limit = 11355.0L;
inline constexpr long double exp_overflow = 11357.0L;   // above: +inf for sure
inline constexpr long double exp_underflow = -11400.0L; // below: +0 for sure (e^x < 2^-16446)

// The reduced argument: x = (128 k + j) ln2/128 + r.
struct exp_reduced {
  int k;
  int j;
  long double r;
};

// Reduction of x_hi + x_lo (|x_lo| tiny against ln2/256; 0 for a plain x),
// |x_hi| < 2^20.
inline exp_reduced exp_reduce(long double x_hi, long double x_lo) {
  const long double s = x_hi * tables::exp_inv_ln2_n + exp_round_magic;
  const long double nf = s - exp_round_magic;
  const int n = static_cast<int>(rounded_integer(s));
  // x_hi - nf * head is exact (n * head has at most 62 bits, and x_hi is
  // within a factor 2 of it or n = 0); the tail's product is below 2^-30.
  const long double r = (x_hi - nf * tables::exp_ln2_n_hi) + (x_lo - nf * tables::exp_ln2_n_lo);
  // Arithmetic shift: k = floor(n / 128).
  return {n >> 7, n & 127, r};
}

// p(r) = exp(r) - 1 on |r| <= ln2/256 (and a little beyond).
inline long double exp_poly(long double r) {
  const long double r2 = r * r;
  return r + r2 * estrin(tables::exp_poly_P, r, r2);
}

// 2^k for -16384 <= k <= 16383: a double 2^b times 2^(1024 a), exactly.
inline long double exp_scale(int k) {
  const int u = k + 16384;  // 0 .. 32767
  return static_cast<long double>(pow2_double(u & 1023)) * tables::exp_scale[u >> 10];
}

// exp_hi[j] + (exp_lo[j] + exp_hi[j] p): 2^(j/128) (1 + p) as a rounded sum,
// and its two parts for callers that round it themselves.
inline void exp_table_parts(int j, long double p, long double& hi, long double& lo) {
  hi = tables::exp_hi[j];
  lo = static_cast<long double>(tables::exp_lo[j]) + hi * p;
}

// The paths beyond the hot range (NaN and infinities included), for
// x_hi + x_lo; scale2 by extra.
[[gnu::cold, gnu::noinline]] inline long double exp_outside(long double x_hi, long double x_lo, int extra) {
  if (std::isnan(x_hi)) return x_hi + x_hi;
  if (x_hi > exp_overflow) return std::numeric_limits<long double>::infinity();
  if (x_hi < exp_underflow) return 0.0L;
  const exp_reduced e = exp_reduce(x_hi, x_lo);
  long double hi, lo;
  exp_table_parts(e.j, exp_poly(e.r), hi, lo);
  return scale2_round(hi, lo, e.k + extra);
}

}  // namespace detail

// e^(x_hi + x_lo) for an argument carried as an unevaluated sum, |x_lo| at
// most a few ulps of x_hi (pow's y log x). Within half an ulp plus about
// 2^-9 ulp of the kernel's own error (and |x_lo| beyond the double-long-double
// accuracy of the argument is not seen).
inline long double exp_hl(long double x_hi, long double x_lo) {
  if (!(std::fabs(x_hi) <= detail::exp_hot_limit)) return detail::exp_outside(x_hi, x_lo, 0);
  const detail::exp_reduced e = detail::exp_reduce(x_hi, x_lo);
  const long double scale = detail::exp_scale(e.k);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  return (hi + lo) * scale;
}

// e^x. Max error 0.5 ulp plus about 2^-9 ulp (measured: see docs/elementary.md).
inline long double exp(long double x) {
  if (!(std::fabs(x) <= detail::exp_hot_limit)) return detail::exp_outside(x, 0.0L, 0);
  const detail::exp_reduced e = detail::exp_reduce(x, 0.0L);
  const long double scale = detail::exp_scale(e.k);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  return (hi + lo) * scale;
}

// e^x * 2^extra for callers that need e^x scaled by a power of two whose
// e^x alone would overflow or underflow (cosh, sinh: e^|x|/2).
inline long double exp_scaled(long double x, int extra) {
  if (!(std::fabs(x) <= detail::exp_hot_limit - 100.0L)) return detail::exp_outside(x, 0.0L, extra);
  const detail::exp_reduced e = detail::exp_reduce(x, 0.0L);
  const long double scale = detail::exp_scale(e.k + extra);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  return (hi + lo) * scale;
}

// 2^x.
inline long double exp2(long double x) {
  constexpr long double hot = 16381.0L;
  if (!(std::fabs(x) <= hot)) {
    if (std::isnan(x)) return x + x;
    if (x > 16385.0L) return std::numeric_limits<long double>::infinity();
    if (x < -16447.0L) return 0.0L;
  }
  const long double s = x * 128.0L + detail::exp_round_magic;
  const long double nf = s - detail::exp_round_magic;
  const int n = static_cast<int>(rounded_integer(s));
  // x - n/128 is exact: |r| <= 1/256 and both are multiples of min(ulp(x), 2^-7).
  const long double r = (x - nf * 0.0078125L) * tables::exp_ln2;
  long double hi, lo;
  detail::exp_table_parts(n & 127, detail::exp_poly(r), hi, lo);
  if (!(std::fabs(x) <= hot)) return scale2_round(hi, lo, n >> 7);
  return (hi + lo) * detail::exp_scale(n >> 7);
}

// e^x - 1.
inline long double expm1(long double x) {
  constexpr long double small = 0.3465735902799726547L;  // ln2/2, the polynomial's interval
  const long double ax = std::fabs(x);
  if (ax < small) {
    // x + x^2/2 + x^3 P(x), with x^2/2 = h + l exact (x = xh + xl split in
    // 32-bit halves, xh^2 exact) and x + h summed without error, so the only
    // roundings beyond the last are of terms below 0.03 of the result.
    if (x == 0) return x;  // -0 stays -0
    long double xh, xl;
    split(x, xh, xl);
    const long double h = (xh * xh) * 0.5L;
    const long double l = (xl * (xh + x)) * 0.5L;
    const long double x2 = x * x;
    long double sh, sl;
    fast_two_sum(x, h, sh, sl);
    return sh + (sl + (l + (x2 * x) * estrin(tables::exp_expm1_P, x, x2)));
  }
  if (!(ax <= detail::exp_hot_limit)) {
    if (std::isnan(x)) return x + x;
    if (x > 0) return detail::exp_outside(x, 0.0L, 0);  // e^x >= 2^16381: the -1 is far below its ulp
    return -1.0L;
  }
  if (x < -50.0L) return -1.0L;  // e^x < 2^-72: -1 + e^x rounds to -1
  const detail::exp_reduced e = detail::exp_reduce(x, 0.0L);
  const long double scale = detail::exp_scale(e.k);
  long double hi, lo;
  detail::exp_table_parts(e.j, detail::exp_poly(e.r), hi, lo);
  // 2^k hi - 1 as an exact sum (k = 0: exact already, hi in [2^-1/256, 2)).
  long double a, b;
  two_sum(hi * scale, -1.0L, a, b);
  return a + (b + lo * scale);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_EXP_HPP
