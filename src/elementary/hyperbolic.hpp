// The library's own long double hyperbolic sine and cosine.
//
// |x| < 1/4, sinh: x + x^3 P(x^2) (tables/exp_sinh.hpp, 2^-77.0), whose
// x^3 P term is at most 0.011 of the result.
// |x| < 7: e^|x| and e^-|x| from one reduction of |x| (exp.hpp):
// |x| = (128 k + j) ln2/128 + r gives e^|x| = 2^k 2^(j/128) e^r and
// e^-|x| = 2^(-k-1) 2^((128-j)/128) e^-r (for j > 0; 2^-k e^-r for j = 0),
// both table entries T_hi + T_lo, and one evaluation of the exponential's
// polynomial split by parity for e^r and e^-r. The heads 2^k T_hi and
// 2^kk T'_hi are summed (cosh) or subtracted (sinh) without error, the small
// parts (below 2^-8.4 of each term) after: for sinh on |x| >= 1/4, where e^-|x| is at most
// 0.61 of e^|x|, the cancellation costs nothing beyond the last rounding.
// cosh needs no polynomial of its own: near 0 it is (2 + (p(r) + p(-r)))/2.
// 7 <= |x| <= 64: e^|x|/2 as in exp and e^-|x|/2 as its reciprocal, a double
// division on the SSE unit (e^-2|x| < 2^-20: its 2^-52 costs less than 2^-72).
// |x| > 64: e^|x|/2 (e^-|x| is below 2^-184 of it), by exp_scaled so that
// the halving comes before the overflow test: finite up to ln(2 LDBL_MAX) =
// 11357.2.
//
// Measured against mpmath (tools/refdata/elem_exp_measure.py, 10^5 long
// double arguments each: random over the range, next to 0, the switches at
// 1/4, 7 and 64, next to the overflow threshold), in long double ulps:
//   sinh  max 0.5076, p99 0.4942  (committed set tests/data/elem_sinh.tsv: max 0.504, p99 0.493)
//   cosh  max 0.5033, p99 0.4936  (tests/data/elem_cosh.tsv: max 0.502, p99 0.493)
//
// Special values as C's sinhl, coshl: sinh(+-0) = +-0, sinh(+-inf) = +-inf,
// cosh(+-inf) = +inf, NaN gives NaN; overflow gives +-inf. No errno, no
// deliberate floating-point exception.
#ifndef VELTH_ELEMENTARY_HYPERBOLIC_HPP
#define VELTH_ELEMENTARY_HYPERBOLIC_HPP

#include <cmath>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/poly.hpp"
#include "elementary/tables/exp_sinh.hpp"

namespace velth::math::elem {
namespace detail {

// The heads and small parts of e^ax / 2 and e^-ax / 2 for 0 <= ax <= 64,
// from one reduction ax = (128 k + j) ln2/128 + r:
//   e^ax/2  = A (1 + p(r))  + alpha,  A = 2^(k-1) T_hi[j],   alpha = 2^(k-1) T_lo[j],
//   e^-ax/2 = B (1 + p(-r)) + beta,   B = 2^(kk-1) T_hi[jj], beta  = 2^(kk-1) T_lo[jj],
// with jj = (128 - j) mod 128, kk = -k - (j > 0). p(+-r) = E +- O from the
// even and odd parts of the exponential's polynomial (the same fit,
// tables/exp_poly.hpp, grouped by parity so that one evaluation serves
// both signs). Returns A, B, and the two small sums
//   plus  = alpha + beta + (A + B) E + (A - B) O   (cosh's)
//   minus = alpha - beta + (A - B) E + (A + B) O   (sinh's),
// each below 2^-8 of its head sum.
struct exp_pair {
  long double A, B, plus, minus;
};

VELTH_ELEM_INLINE exp_pair exp_pair_half(long double ax) {
  const exp_reduced e = exp_reduce(ax);
  const long double r = e.r;
  const long double r2 = r * r;
  const auto& P = tables::exp_poly_P;  // p(r) = r + r^2 (P0 + P1 r + P2 r^2 + P3 r^3 + P4 r^4)
  const long double even = r2 * (P[0] + r2 * (P[2] + r2 * P[4]));
  const long double odd = r + (r * r2) * (P[1] + r2 * P[3]);
  const int jj = (128 - e.j) & 127;
  const int kk = -e.k - (e.j != 0 ? 1 : 0);
  // The scales are doubles (|k| <= 93): alpha and beta first, as doubles
  // times doubles, so that no long double waits in memory.
  const double sp = pow2_double(e.k - 1);
  const double sm = pow2_double(kk - 1);
  const long double alpha = static_cast<long double>(tables::exp_lo[e.j]) * sp;
  const long double beta = static_cast<long double>(tables::exp_lo[jj]) * sm;
  const long double A = tables::exp_hi[e.j] * sp;  // exact
  const long double B = tables::exp_hi[jj] * sm;   // exact
  const long double sum = A + B;
  const long double diff = A - B;
  return {A, B, (alpha + beta) + (sum * even + diff * odd), (alpha - beta) + (diff * even + sum * odd)};
}

// e^ax/2 + sign e^-ax/2 for 7 <= ax <= 64: e^ax/2 = A + small as in exp
// (A exact, small below 2^-8.4 of it), and e^-ax/2 = 1/(4 (e^ax/2)) as a
// double division on the SSE unit: e^-2ax < 2^-20, so its 2^-52 costs less
// than 2^-72 of the result, which is rounded once.
VELTH_ELEM_INLINE long double exp_half_with_reciprocal(long double ax, bool minus) {
  const exp_reduced e = exp_reduce(ax);
  const long double p = exp_poly(e.r);
  const double sc = pow2_double(e.k - 1);
  const long double th = tables::exp_hi[e.j];
  const long double A = th * sc;  // exact
  const long double small = (static_cast<long double>(tables::exp_lo[e.j]) + th * p) * sc;
  const double inv = 0.25 / static_cast<double>(A + small);
  return A + (small + (minus ? -inv : inv));
}

// |x| > 64 (and NaN, infinities): e^|x|/2, e^-|x| being below 2^-184 of it.
VELTH_ELEM_INLINE long double exp_half_large(long double ax) {
  if (std::isnan(ax)) return ax + ax;
  return exp_scaled(ax, -1);
}

}  // namespace detail

// Hyperbolic sine.
VELTH_ELEM_INLINE long double sinh(long double x) {
  const long double ax = std::fabs(x);
  long double r;
  if (ax < 0.25L) {
    if (x == 0) return x;  // +-0
    const long double x2 = x * x;
    return x + (x * x2) * estrin(tables::exp_sinh_P, x2, x2 * x2);
  }
  if (ax < 7.0L) {
    const detail::exp_pair p = detail::exp_pair_half(ax);
    long double s, t;
    fast_two_sum(p.A, -p.B, s, t);  // A >= B: exact
    r = s + (t + p.minus);
  } else if (ax <= 64.0L) {
    r = detail::exp_half_with_reciprocal(ax, true);
  } else {
    r = detail::exp_half_large(ax);
  }
  return x < 0 ? -r : r;
}

// Hyperbolic cosine.
VELTH_ELEM_INLINE long double cosh(long double x) {
  const long double ax = std::fabs(x);
  if (!(ax < 7.0L)) {
    if (ax <= 64.0L) return detail::exp_half_with_reciprocal(ax, false);
    return detail::exp_half_large(ax);
  }
  const detail::exp_pair p = detail::exp_pair_half(ax);
  long double s, t;
  fast_two_sum(p.A, p.B, s, t);  // A >= B
  return s + (t + p.plus);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_HYPERBOLIC_HPP
