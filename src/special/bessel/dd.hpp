// Double-long-double arithmetic for the large-order Bessel methods: a value
// as the unevaluated sum hi + lo of two long doubles, |lo| <= ulp(hi)/2,
// about 128 significant bits.
//
// The large-order expansions need their exponents and phases, which reach
// 2^33 and more at orders near 2^32, to an absolute accuracy of about 2^-62:
// some 95 bits, beyond long double. Each operation here is accurate to a few
// units of 2^-120 relative (the sums, products and quotients of Dekker and
// Knuth on top of the error-free two_sum and two_prod; the logarithm and the
// arctangent by a table of 129 or 65 points and a short series), for
// arguments whose products neither overflow nor underflow long double.
#ifndef VELTH_SPECIAL_BESSEL_DD_HPP
#define VELTH_SPECIAL_BESSEL_DD_HPP

#include <cmath>
#include <limits>

#include "elementary/log.hpp"
#include "elementary/fp80.hpp"
#include "special/tables/bessel_debye.hpp"

namespace velth::math::detail::bessel_dd {

struct dd_real {
  long double hi;
  long double lo;
};

inline dd_real from(long double a) { return {a, 0.0L}; }

inline dd_real neg(dd_real a) { return {-a.hi, -a.lo}; }

// a + b, a and b long doubles, exactly.
inline dd_real sum(long double a, long double b) {
  dd_real r;
  elem::two_sum(a, b, r.hi, r.lo);
  return r;
}

// a * b, a and b long doubles, exactly.
inline dd_real product(long double a, long double b) {
  dd_real r;
  elem::two_prod(a, b, r.hi, r.lo);
  return r;
}

inline dd_real normalise(long double hi, long double lo) {
  dd_real r;
  elem::fast_two_sum(hi, lo, r.hi, r.lo);
  return r;
}

inline dd_real add(dd_real a, dd_real b) {
  long double s, e, t, f;
  elem::two_sum(a.hi, b.hi, s, e);
  elem::two_sum(a.lo, b.lo, t, f);
  e += t;
  elem::fast_two_sum(s, e, s, e);
  e += f;
  return normalise(s, e);
}

inline dd_real add(dd_real a, long double b) {
  long double s, e;
  elem::two_sum(a.hi, b, s, e);
  e += a.lo;
  return normalise(s, e);
}

inline dd_real sub(dd_real a, dd_real b) { return add(a, neg(b)); }

inline dd_real mul(dd_real a, dd_real b) {
  long double p, e;
  elem::two_prod(a.hi, b.hi, p, e);
  e += a.hi * b.lo + a.lo * b.hi;
  return normalise(p, e);
}

inline dd_real mul(dd_real a, long double b) {
  long double p, e;
  elem::two_prod(a.hi, b, p, e);
  e += a.lo * b;
  return normalise(p, e);
}

inline dd_real div(dd_real a, dd_real b) {
  const long double q1 = a.hi / b.hi;
  dd_real r = sub(a, mul(b, q1));
  const long double q2 = r.hi / b.hi;
  r = sub(r, mul(b, q2));
  const long double q3 = r.hi / b.hi;
  return add(normalise(q1, q2), q3);
}

inline dd_real div(dd_real a, long double b) { return div(a, from(b)); }

// sqrt(a), a >= 0.
inline dd_real sqrt(dd_real a) {
  if (!(a.hi > 0)) return from(std::sqrt(a.hi));
  const long double s = std::sqrt(a.hi);
  long double p, e;
  elem::two_prod(s, s, p, e);
  const long double r = ((a.hi - p) - e + a.lo) / (2 * s);
  return normalise(s, r);
}

// The value as one long double.
inline long double value(dd_real a) { return a.hi + a.lo; }

namespace dd_detail {

inline dd_real table(const long double (&t)[2]) { return {t[0], t[1]}; }

// sum_k r2^k c_k with c_k = 1/(2k + 1) (sign +1) or (-1)^k/(2k + 1) (sign
// -1), for k = 0..top, by Horner: the levels k >= first_ld in long double
// (the callers choose first_ld so that their rounding, 2^-64 r2^first_ld,
// stays below 2^-118), the others in double-long-double.
inline dd_real odd_series(dd_real r2, int top, int first_ld, int sign) {
  long double h = 0;
  for (int k = top; k >= first_ld; --k) {
    const long double c = tables::dd_odd_reciprocal[k][0];
    h = ((k & 1) && sign < 0 ? -c : c) + r2.hi * h;
  }
  dd_real H = from(h);
  for (int k = first_ld - 1; k >= 0; --k) {
    dd_real c = table(tables::dd_odd_reciprocal[k]);
    if ((k & 1) && sign < 0) c = neg(c);
    H = add(c, mul(r2, H));
  }
  return H;
}

}  // namespace dd_detail

// ln(a), a > 0 finite. a = 2^e m with 1 <= m < 2, m = c (1 + r)/(1 - r)
// with c = 1 + j/128 the nearest table point: ln a = e ln 2 + ln c +
// 2 atanh(r), |r| <= 2^-9, atanh(r) = r (1 + r^2/3 + ... + r^14/15).
inline dd_real log(dd_real a) {
  if (!(a.hi > 0 && a.hi <= std::numeric_limits<long double>::max())) return from(elem::log(a.hi));
  // a.hi = m 2^e by FXTRACT; a.lo scaled by the exact 2^-e (a product by a
  // power of two, rounded once as ldexp would, if it is subnormal).
  long double mh, ef;
  elem::fxtract(a.hi, mh, ef);
  const int e = static_cast<int>(ef);
  const dd_real m{mh, (e > -16000 && e < 16000) ? a.lo * elem::pow2(-e) : std::ldexp(a.lo, -e)};
  const int j = elem::nearest_int((m.hi - 1) * 128);
  const long double c = 1 + static_cast<long double>(j) / 128;
  const dd_real num = normalise(m.hi - c, m.lo);  // exact: c/2 <= m.hi <= 2c
  const dd_real den = add(sum(m.hi, c), m.lo);
  const dd_real r = div(num, den);
  const dd_real s = mul(r, dd_detail::odd_series(mul(r, r), 7, 3, +1));
  const long double fe = static_cast<long double>(e);
  dd_real result = sum(fe * tables::dd_ln2_1, fe * tables::dd_ln2_2);  // both products exact
  result = add(result, fe * tables::dd_ln2_3);
  result = add(result, dd_detail::table(tables::dd_log1p_j128[j]));
  return add(result, mul(s, 2.0L));
}

// atan(a), any finite a. For |a| > 1, atan(a) = sign(a) pi/2 - atan(1/a);
// then atan(t) = atan(c) + atan(r) with c = j/64 the nearest table point,
// r = (t - c)/(1 + t c), |r| <= 2^-7, atan(r) = r (1 - r^2/3 + ... + r^18/19).
inline dd_real atan(dd_real a) {
  if (std::isnan(a.hi)) return a;
  if (std::isinf(a.hi)) return a.hi > 0 ? dd_real{tables::dd_half_pi_hi, tables::dd_half_pi_lo}
                                        : dd_real{-tables::dd_half_pi_hi, -tables::dd_half_pi_lo};
  const bool negative = a.hi < 0;
  dd_real t = negative ? neg(a) : a;
  const bool inverted = t.hi > 1;
  if (inverted) t = div(from(1.0L), t);
  const int j = elem::nearest_int(t.hi * 64);
  const long double c = static_cast<long double>(j) / 64;
  const dd_real num = add(t, -c);
  const dd_real den = add(mul(t, c), 1.0L);
  const dd_real r = div(num, den);
  dd_real result = add(dd_detail::table(tables::dd_atan_j64[j]), mul(r, dd_detail::odd_series(mul(r, r), 9, 4, -1)));
  if (inverted) result = sub(dd_real{tables::dd_half_pi_hi, tables::dd_half_pi_lo}, result);
  return negative ? neg(result) : result;
}

}  // namespace velth::math::detail::bessel_dd

#endif  // VELTH_SPECIAL_BESSEL_DD_HPP
