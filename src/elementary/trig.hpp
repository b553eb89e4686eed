// sin, cos, sincos and tan in long double.
//
// x is first reduced to x = q pi/2 + r, r = r_hi + r_lo, |r| <= pi/4
// (reduce.hpp, exact for every finite x). Then, with j the nearest integer to
// 64 r_hi and d = r_hi - j/64 (exact, |d| <= 1/128), the quadrant's function
// of r is one of sin r, cos r, -sin r, -cos r, each written as
//
//   A + (B d + ((A_lo + B r_lo) + (B (sin d - d) + A (cos d - 1))))
//
// with (A, B) = (S, C), (C, -S), (-S, -C), (-C, S) for q mod 4 = 0..3, where
// S + S_lo, C + C_lo are sin and cos of j/64 to 2^-117 (tables/trig_sincos.hpp)
// and sin d - d, cos d - 1 are short fitted polynomials in d^2 with double
// coefficients (trig_sin_d, trig_cos_d). The correction after A is below
// 1/15 of |A| when the function is a sine and |j| >= 8, and below 1/128 of it
// for a cosine, so its roundings cost at most a few hundredths of an ulp. A
// sine with |j| <= 7 (|r| < 7.5/64) uses sin r = r + r^3 P(r^2) instead
// (trig_sin_small).
//
// tan: in the even quadrants tan r, in the odd ones -cot r. For |j| >= 8,
// with t = tan d (trig_tan_d) and A = tan(j/64) or -cot(j/64), B = 1 + A^2
// (tables/trig_tan.hpp), both are
//
//   A + B t + A B t^2 / (1 - A t),
//
// whose one division only enters the second-order term (at most 1/128 of
// B t). For |j| <= 7: tan r = r + r^3 P(r^2) (trig_tan_small), and
// -cot r = -(y + (y (e - r_lo y) - r P(r^2))) with y = fl(1/r_hi) and
// e = 1 - y r_hi formed exactly by Dekker's product (trig_cot_small), so that
// y + y e is 1/r to 2^-126.
//
// Special values as the C library's long double functions: NaN gives NaN,
// an infinity NaN, sin and tan of +-0 and of every |x| < 2^-32 give x (the
// correctly rounded value; subnormals included), cos of them 1. errno is
// never touched.
//
// Accuracy in long double ulps against mpmath: max and p99 over 286790
// arguments (tools/refdata/elem_trig_measure.py -n 30000: random
// significands in every range up to 2^16384, arguments next to multiples of
// pi/2 up to 2^16000, the worst case of the reduction in every binade, tiny
// arguments), and the max on the committed sets tests/data/elem_*.tsv
// (2492 points each, asserted by tests/accuracy/test_accuracy_elem_trig.cpp):
//
//   sin  0.554, p99 0.495  (set 0.521)   worst where |j| = 8, B d up to A/15
//   cos  0.550, p99 0.495  (set 0.509)   (its sine quadrants likewise)
//   tan  0.587, p99 0.497  (set 0.576)   B = 1 + A^2 > 1: B d up to A/8
//
// sincos returns exactly sin and cos. Per range: docs/elementary.md.
//
// The kernels on a reduced argument (sin_reduced, cos_reduced,
// sincos_reduced, tan_reduced) are public for callers that reduce
// themselves, e.g. a Bessel phase through reduce_half_pi_shifted: they take
// q and r_hi + r_lo as reduce_half_pi returns them (|r_hi| <= pi/4 (1 + 2^-30),
// |r_lo| <= 2^-40 |r_hi|; only q mod 4 matters). r = +-0 gives sin +0.
#ifndef VELTH_ELEMENTARY_TRIG_HPP
#define VELTH_ELEMENTARY_TRIG_HPP

#include <cstdint>

#include "elementary/fp80.hpp"
#include "elementary/reduce.hpp"
#include "elementary/tables/trig_cos_d.hpp"
#include "elementary/tables/trig_cot_small.hpp"
#include "elementary/tables/trig_sin_d.hpp"
#include "elementary/tables/trig_sin_small.hpp"
#include "elementary/tables/trig_sincos.hpp"
#include "elementary/tables/trig_tan.hpp"
#include "elementary/tables/trig_tan_d.hpp"
#include "elementary/tables/trig_tan_small.hpp"
#include "tools/rational.hpp"

namespace velth::math::elem {

namespace trig_detail {

// r + node_magic rounds r (|r| < 1) to a multiple of 1/64 (1.5 * 2^57 has an
// ulp of 2^-6); subtracting node_to_double instead leaves c + 1.5 * 2^46, a
// double whose low bits are 2^51 + 64 c.
inline constexpr long double node_magic = 0x1.8p57L;
inline constexpr long double node_to_double = 0x1.8p57L - 0x1.8p46L;

// Row of j/64 in the tables (|j| <= 50; the mask keeps any index inside).
inline constexpr int node_offset = 50;
VELTH_ELEM_INLINE int node_row(int j) { return (j + node_offset) & 127; }

// j = round(64 r) and d = r - j/64 (exact).
VELTH_ELEM_INLINE int nearest_node(long double r, long double& d) {
  const long double t = r + node_magic;
  d = r - (t - node_magic);
  return static_cast<int>(integer_of_double_sum(t - node_to_double));
}

// |j| <= 7: |r| below 7.5/64, the small polynomials.
VELTH_ELEM_INLINE bool small_node(int j) { return static_cast<unsigned>(j + 7) <= 14u; }

inline constexpr float sign_of_quadrant[4] = {1.0f, 1.0f, -1.0f, -1.0f};

// sin(q pi/2 + j/64 + d + r_lo) from the table row, with z = d^2 and the
// polynomials ps = (sin d - d)/d^3, pc = (cos d - 1)/d^2.
template <bool HasLo>
VELTH_ELEM_INLINE long double sin_from_table(unsigned qq, int j, long double d, long double r_lo, long double z,
                                             long double ps, long double pc) {
  const tb::trig_sincos_row& row = tb::trig_sincos_table[node_row(j)];
  const long double a = row.hi[qq];
  const long double b = row.hi[qq + 1];
  const long double bd = b * d;
  long double small = static_cast<long double>(row.lo[qq]);
  if constexpr (HasLo) small = small + b * r_lo;
  // A_lo + B r_lo + B (sin d - d) + A (cos d - 1), all below 2^-13 |A|, then
  // B d: the terms of the size of B d (up to |A|/15) are rounded twice only.
  small = small + ((bd * z) * ps + (a * z) * pc);
  return a + (bd + small);
}

// +-sin(r_hi + r_lo) by the small polynomial, the sign that of quadrant qq.
template <bool HasLo>
VELTH_ELEM_INLINE long double sin_small(unsigned qq, long double r_hi, long double r_lo) {
  const long double z = r_hi * r_hi;
  const long double p = tools::evaluate_even_odd_polynomial(tb::trig_sin_small_P, z);
  const long double s = sign_of_quadrant[qq];
  const long double rs = r_hi * s;
  if constexpr (HasLo) return rs + (r_lo * s + (rs * z) * p);
  return rs + (rs * z) * p;
}

template <bool HasLo>
VELTH_ELEM_INLINE long double sin_kernel(unsigned qq, long double r_hi, long double r_lo) {
  long double d;
  const int j = nearest_node(r_hi, d);
  if ((qq & 1u) == 0 && small_node(j)) return sin_small<HasLo>(qq, r_hi, r_lo);
  const long double z = d * d;
  const long double ps = tools::evaluate_even_odd_polynomial(tb::trig_sin_d_P, z);
  const long double pc = tools::evaluate_even_odd_polynomial(tb::trig_cos_d_P, z);
  return sin_from_table<HasLo>(qq, j, d, r_lo, z, ps, pc);
}

template <bool HasLo>
VELTH_ELEM_INLINE void sincos_kernel(unsigned qs, long double r_hi, long double r_lo, long double& s,
                                     long double& c) {
  const unsigned qc = (qs + 1) & 3u;
  long double d;
  const int j = nearest_node(r_hi, d);
  const long double z = d * d;
  const long double ps = tools::evaluate_even_odd_polynomial(tb::trig_sin_d_P, z);
  const long double pc = tools::evaluate_even_odd_polynomial(tb::trig_cos_d_P, z);
  if (small_node(j)) {
    if (qs & 1u) {
      s = sin_from_table<HasLo>(qs, j, d, r_lo, z, ps, pc);
      c = sin_small<HasLo>(qc, r_hi, r_lo);
    } else {
      s = sin_small<HasLo>(qs, r_hi, r_lo);
      c = sin_from_table<HasLo>(qc, j, d, r_lo, z, ps, pc);
    }
    return;
  }
  s = sin_from_table<HasLo>(qs, j, d, r_lo, z, ps, pc);
  c = sin_from_table<HasLo>(qc, j, d, r_lo, z, ps, pc);
}

template <bool HasLo>
VELTH_ELEM_INLINE long double tan_kernel(unsigned odd, long double r_hi, long double r_lo) {
  long double d;
  const int j = nearest_node(r_hi, d);
  if (small_node(j)) {
    const long double z = r_hi * r_hi;
    if (!odd) {
      const long double p = tools::evaluate_even_odd_polynomial(tb::trig_tan_small_P, z);
      if constexpr (HasLo) return r_hi + (r_lo + (r_hi * z) * p);
      return r_hi + (r_hi * z) * p;
    }
    if (r_hi == 0) return -1 / r_hi;  // the pole: -cot(+-0) = -+inf
    const long double y = 1 / r_hi;
    long double ph, pl;
    two_prod(y, r_hi, ph, pl);
    const long double e = (1 - ph) - pl;  // 1 - y r_hi (1 - ph is exact)
    const long double corr = HasLo ? y * (e - r_lo * y) : y * e;
    const long double p = tools::evaluate_even_odd_polynomial(tb::trig_cot_small_P, z);
    return -(y + (corr - r_hi * p));
  }
  const long double z = d * d;
  const long double p = tools::evaluate_even_odd_polynomial(tb::trig_tan_d_P, z);
  const long double tail = (d * z) * p;  // tan d - d
  const long double t = HasLo ? d + (tail + r_lo) : d + tail;
  const tb::trig_tan_row& row = tb::trig_tan_table[odd][node_row(j)];
  const long double a = row.a;
  const long double b = row.b;
  long double small = static_cast<long double>(row.a_lo);
  if constexpr (HasLo) small = small + b * r_lo;
  // A_lo + B r_lo + B (t - d) + A B t^2/(1 - A t), then B d (up to |A|/8).
  small = small + (b * tail + (((a * b) * t) * t) / (1 - a * t));
  return a + (b * d + small);
}

// |x| < 2^-32 (zeros and subnormals included): sin x and tan x round to x,
// cos x to 1.
inline constexpr float tiny = 0x1p-32f;

}  // namespace trig_detail

// sin(q pi/2 + r_hi + r_lo).
inline long double sin_reduced(std::int64_t q, long double r_hi, long double r_lo) {
  return trig_detail::sin_kernel<true>(static_cast<unsigned>(q) & 3u, r_hi, r_lo);
}

// cos(q pi/2 + r_hi + r_lo) = sin((q + 1) pi/2 + r).
inline long double cos_reduced(std::int64_t q, long double r_hi, long double r_lo) {
  return trig_detail::sin_kernel<true>((static_cast<unsigned>(q) + 1) & 3u, r_hi, r_lo);
}

// Both, sharing the node, the polynomials and the table row.
inline void sincos_reduced(std::int64_t q, long double r_hi, long double r_lo, long double& s, long double& c) {
  trig_detail::sincos_kernel<true>(static_cast<unsigned>(q) & 3u, r_hi, r_lo, s, c);
}

// tan(q pi/2 + r_hi + r_lo): tan r for even q, -cot r for odd q.
inline long double tan_reduced(std::int64_t q, long double r_hi, long double r_lo) {
  return trig_detail::tan_kernel<true>(static_cast<unsigned>(q) & 1u, r_hi, r_lo);
}

inline long double sin(long double x) {
  using namespace trig_detail;
  const long double a = x < 0 ? -x : x;
  if (a < pi_over_4_float) return a < tiny ? x : sin_kernel<false>(0, x, 0);
  long double hi, lo;
  const std::int64_t q = reduce_raw(x, hi, lo);
  return sin_kernel<true>(static_cast<unsigned>(q) & 3u, hi, lo);
}

inline long double cos(long double x) {
  using namespace trig_detail;
  const long double a = x < 0 ? -x : x;
  if (a < pi_over_4_float) return a < tiny ? 1.0L : sin_kernel<false>(1, x, 0);
  long double hi, lo;
  const std::int64_t q = reduce_raw(x, hi, lo);
  return sin_kernel<true>((static_cast<unsigned>(q) + 1) & 3u, hi, lo);
}

inline void sincos(long double x, long double* s, long double* c) {
  using namespace trig_detail;
  const long double a = x < 0 ? -x : x;
  if (a < pi_over_4_float) {
    if (a < tiny) {
      *s = x;
      *c = 1.0L;
    } else {
      sincos_kernel<false>(0, x, 0, *s, *c);
    }
    return;
  }
  long double hi, lo;
  const std::int64_t q = reduce_raw(x, hi, lo);
  sincos_kernel<true>(static_cast<unsigned>(q) & 3u, hi, lo, *s, *c);
}

inline long double tan(long double x) {
  using namespace trig_detail;
  const long double a = x < 0 ? -x : x;
  if (a < pi_over_4_float) return a < tiny ? x : tan_kernel<false>(0, x, 0);
  long double hi, lo;
  const std::int64_t q = reduce_raw(x, hi, lo);
  return tan_kernel<true>(static_cast<unsigned>(q) & 1u, hi, lo);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_TRIG_HPP
