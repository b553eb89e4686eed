// Logarithms and exponentials of long double pairs: a value carried as the
// unevaluated sum hi + lo of two long doubles (about 128 bits), for the
// gamma-family forms exp(y ln x) whose exponent y ln x reaches thousands and
// would turn the rounding of a long double logarithm into a relative error of
// the result thousands of times larger.
//
// - log_pair(x_hi, x_lo): ln(x_hi + x_lo) as a pair: within 2^-8 of 1 by
//   the series below (absolute error about 2^-88), elsewhere from the
//   library's extended logarithm elem::log_ext (2^-88 relative at the 99th
//   percentile, 2^-82 at worst next to 1) plus x_lo/x_hi;
// - log1p_pair(t_hi, t_lo): ln(1 + t) as a pair, with the same absolute error
//   and a relative error below 2^-80 for |t| < 2^-8 (measured 2^-81.7);
// - exp_pair(hi, lo): e^(hi + lo) as one long double, by the library's
//   exponential of a pair argument (elem::exp_hl).
//
// These are the only calls of the gamma family, beta and the functional
// equation of zeta to a long double logarithm or exponential on their main
// paths.
#ifndef VELTH_SPECIAL_LOG_PAIR_HPP
#define VELTH_SPECIAL_LOG_PAIR_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/log.hpp"

namespace velth::math::detail {

// A value as the unevaluated sum hi + lo, |lo| at most about an ulp of hi.
struct pair_value {
  long double hi;
  long double lo;
};

inline pair_value make_pair_sum(long double a, long double b) {
  pair_value r;
  elem::two_sum(a, b, r.hi, r.lo);
  return r;
}

// (a.hi + a.lo) + (b.hi + b.lo), relative error about 2^-126 of the larger
// operand.
inline pair_value pair_add(const pair_value& a, const pair_value& b) {
  long double s, e;
  elem::two_sum(a.hi, b.hi, s, e);
  e += a.lo + b.lo;
  pair_value r;
  elem::fast_two_sum(s, e, r.hi, r.lo);
  return r;
}

// (a.hi + a.lo) * (b.hi + b.lo), relative error about 2^-126.
inline pair_value pair_mul(const pair_value& a, const pair_value& b) {
  long double p, e;
  elem::two_prod(a.hi, b.hi, p, e);
  e += a.hi * b.lo + a.lo * b.hi;
  pair_value r;
  elem::fast_two_sum(p, e, r.hi, r.lo);
  return r;
}

// (a.hi + a.lo) * b for a long double b.
inline pair_value pair_mul(const pair_value& a, long double b) {
  long double p, e;
  elem::two_prod(a.hi, b, p, e);
  e += a.lo * b;
  pair_value r;
  elem::fast_two_sum(p, e, r.hi, r.lo);
  return r;
}

// b / (a.hi + a.lo) for a long double b: one division and its exact remainder.
inline pair_value pair_div(long double b, const pair_value& a) {
  const long double q = b / a.hi;
  long double p, e;
  elem::two_prod(q, a.hi, p, e);
  const long double rem = ((b - p) - e) - q * a.lo;
  pair_value r;
  elem::fast_two_sum(q, rem / a.hi, r.hi, r.lo);
  return r;
}

// floor(x) exactly, without the switch of the x87 rounding mode that floorl
// makes (two control-word loads, tens of cycles): for |x| < 2^63 the sum
// x + 2^63 (x - 2^63 for x < 0) rounds x to an integer, corrected down where
// it rounded up; |x| >= 2^63 is an integer already, and NaN stays NaN. A
// negative zero comes back as +0 (equal to it).
inline long double floor_ld(long double x) {
  if (!(std::fabs(x) < 0x1p63L)) return x;
  const long double c = x < 0 ? -0x1p63L : 0x1p63L;
  long double r = (x + c) - c;
  if (r > x) r -= 1;
  return r;
}

// (n.hi + n.lo) / (d.hi + d.lo): one division and the exact remainder.
inline pair_value pair_div(const pair_value& n, const pair_value& d) {
  const long double q = n.hi / d.hi;
  long double p, e;
  elem::two_prod(q, d.hi, p, e);
  const long double rem = (((n.hi - p) - e) + n.lo) - q * d.lo;
  pair_value r;
  elem::fast_two_sum(q, rem / d.hi, r.hi, r.lo);
  return r;
}

namespace log_pair_detail {

// log1p(uh + ul) as a pair for |uh| <= 2^-8 (1 + 2^-31), |ul| <= 2^-60 |uh|:
//   uh - uh^2/2 + uh^3 (1/3 - uh/4 + ... + uh^8/11) + ul (1 - uh + uh^2),
// with uh^2 exact (a product pair); the first omitted term, uh^12/12, is below
// 2^-99.5. The sum of the cubic tail, rounded in long double, bounds the
// absolute error at about 2^-88 where |uh| is largest.
inline pair_value log1p_small(long double uh, long double ul) {
  long double s_hi, s_lo;
  elem::two_prod(uh, uh, s_hi, s_lo);
  // 1/3 - u/4 + u^2/5 - ... + u^8/11, even and odd parts in u^2.
  const long double s = s_hi;
  const long double even =
      (((s * (1.0L / 11) + (1.0L / 9)) * s + (1.0L / 7)) * s + (1.0L / 5)) * s + (1.0L / 3);
  const long double odd = ((s * (-1.0L / 10) - (1.0L / 8)) * s - (1.0L / 6)) * s - (1.0L / 4);
  const long double p = even + uh * odd;
  const long double cubic = (s_hi * uh) * p;
  long double h, l;
  elem::fast_two_sum(uh, -0.5L * s_hi, h, l);
  l += (cubic - 0.5L * s_lo) + ul * ((1 - uh) + s_hi);
  pair_value r;
  elem::fast_two_sum(h, l, r.hi, r.lo);
  return r;
}

inline constexpr long double near_one = 0.00390625L;  // 2^-8

}  // namespace log_pair_detail

// ln(x_hi + x_lo) for x_hi > 0 finite, |x_lo| <= an ulp of x_hi. Other x_hi
// (zero, negative, infinite, NaN) give logl(x_hi) with lo = 0.
inline pair_value log_pair(long double x_hi, long double x_lo = 0) {
  pair_value r;
  if (!(x_hi > 0) || !(x_hi <= std::numeric_limits<long double>::max())) {
    r.hi = elem::log(x_hi);
    r.lo = 0;
    return r;
  }
  if (std::fabs(x_hi - 1) < log_pair_detail::near_one) {
    // x - 1 directly: x_hi - 1 is exact here.
    long double uh, ul;
    elem::two_sum(x_hi - 1, x_lo, uh, ul);
    return log_pair_detail::log1p_small(uh, ul);
  }
  // The library's extended logarithm: hi + lo within 2^-88 of ln x relative
  // away from 1 (2^-82 at worst, next to 1, where the branch above takes
  // over), and x_lo / x_hi to first order (the rest, (x_lo/x_hi)^2/2, is
  // below 2^-126).
  long double lo;
  const long double hi = elem::log_ext(x_hi, lo);
  if (x_lo != 0) lo += x_lo / x_hi;
  elem::fast_two_sum(hi, lo, r.hi, r.lo);
  return r;
}

inline pair_value log_pair(const pair_value& x) { return log_pair(x.hi, x.lo); }

// ln(1 + t_hi + t_lo) for t_hi > -1; relative accuracy kept for small |t|.
inline pair_value log1p_pair(long double t_hi, long double t_lo = 0) {
  if (std::fabs(t_hi) < log_pair_detail::near_one) {
    long double uh, ul;
    elem::fast_two_sum(t_hi, t_lo, uh, ul);
    return log_pair_detail::log1p_small(uh, ul);
  }
  // 1 + t as a normalised pair: where t_hi rounds to -1 the value is carried
  // by t_lo alone.
  long double s, e, x_hi, x_lo;
  elem::two_sum(1.0L, t_hi, s, e);
  elem::two_sum(s, e + t_lo, x_hi, x_lo);
  return log_pair(x_hi, x_lo);
}

inline pair_value log1p_pair(const pair_value& t) { return log1p_pair(t.hi, t.lo); }

// e^(hi + lo) for |lo| at most a few ulps of hi: the library's exponential
// of the pair (lo enters the reduced argument), within half an ulp plus
// about 2^-9 ulp; overflow gives +inf, underflow a subnormal or 0, NaN NaN.
VELTH_ELEM_INLINE long double exp_pair(long double hi, long double lo) { return elem::exp_hl(hi, lo); }

inline long double exp_pair(const pair_value& x) { return exp_pair(x.hi, x.lo); }

// e^hi (1 + lo) from the C library's expl(hi): the form the Lanczos path of
// the gamma function keeps (see gamma_imp).
inline long double exp_pair_libm(const pair_value& x) {
  const long double e = std::exp(x.hi);
  if (e == 0 || !(e <= std::numeric_limits<long double>::max())) return e;
  return e + e * x.lo;
}

// exp_pair_fma beyond |k| <= 16300 (2^k of the exponential's reduction):
// next to overflow the scaling in two steps, 2^(k - 64) then 2^64, so that a
// product m e^x that is finite though e^x alone is not comes out right (Ei(x)
// up to x = 11396); below, NaN and infinities a + m_hi exp_pair(hi, lo).
[[gnu::cold, gnu::noinline]] inline long double exp_pair_fma_outside(long double a, long double m_hi, long double m_lo,
                                                                     long double hi, long double lo) {
  const elem::detail::exp_reduced e = elem::detail::exp_reduce(hi, lo);
  if (!(e.k > 16300 && e.k <= 16500)) return a + m_hi * elem::exp_hl(hi, lo);
  long double th, tl;
  elem::detail::exp_table_parts(e.j, elem::detail::exp_poly(e.r), th, tl);
  long double p, q;
  elem::two_prod(m_hi, th, p, q);
  const long double sc = elem::pow2(e.k - 64);
  return (a * 0x1p-64L + (p * sc + (q + (m_hi * tl + m_lo * th)) * sc)) * 0x1p64L;
}

// m e^(hi + lo) with one rounding: the exponential's table value and the rest
// (2^(j/128) (1 + p(r)) = th + tl, before its rounding) multiplied by m as
// an exact product m th plus m tl, then scaled by 2^k (exact but for a
// subnormal result). Saves the rounding of e^(hi + lo) on its own, half an
// ulp of the product in the worst case. Beyond the inline range of the
// exponential (|hi| above about 11350, NaN, infinities) m exp_pair(hi, lo).
VELTH_ELEM_INLINE long double exp_pair_times(long double m, long double hi, long double lo) {
  const elem::detail::exp_reduced e = elem::detail::exp_reduce(hi, lo);
  if (!(static_cast<unsigned>(e.k + 16300) <= 32600u)) return exp_pair_fma_outside(0, m, 0, hi, lo);
  long double th, tl;
  elem::detail::exp_table_parts(e.j, elem::detail::exp_poly(e.r), th, tl);
  long double p, q;
  elem::two_prod(m, th, p, q);
  return (p + (q + m * tl)) * elem::pow2(e.k);
}

// a + (m_hi + m_lo) e^(hi + lo) with one rounding (a and the exact head of
// the product summed without error, the rest added below them); beyond the
// inline range of the exponential a + m_hi exp_pair(hi, lo).
VELTH_ELEM_INLINE long double exp_pair_fma(long double a, long double m_hi, long double m_lo, long double hi,
                                           long double lo) {
  const elem::detail::exp_reduced e = elem::detail::exp_reduce(hi, lo);
  if (!(static_cast<unsigned>(e.k + 16300) <= 32600u)) return exp_pair_fma_outside(a, m_hi, m_lo, hi, lo);
  long double th, tl;
  elem::detail::exp_table_parts(e.j, elem::detail::exp_poly(e.r), th, tl);
  long double p, q;
  elem::two_prod(m_hi, th, p, q);
  const long double sc = elem::pow2(e.k);
  long double s, t;
  elem::two_sum(a, p * sc, s, t);
  return s + (t + ((q + (m_hi * tl + m_lo * th)) * sc));
}

VELTH_ELEM_INLINE long double exp_pair_times(long double m, const pair_value& x) {
  return exp_pair_times(m, x.hi, x.lo);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_LOG_PAIR_HPP
