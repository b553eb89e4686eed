// Legendre polynomials P_l(x), associated Legendre functions P_l^m(x) and the
// normalised spherical harmonic Y_l^m(theta), in long double, at every degree
// and order below 2^32 in bounded time:
//   - degree recurrences scaled by factorials (no divisions), in x or, next to
//     x = +-1, in the differences with d = 1 - |x| (d from the angle itself
//     for the spherical harmonic), with exact power-of-two rescaling; the
//     argument carries its low part from degree 256 on;
//   - from degree 64 on (and wherever l - m exceeds 12000 steps) the O(1)
//     expansions in the degree of legendre_asymptotic.hpp (Stieltjes,
//     Bessel-type, Hobson), recurrences in the order (upward from Stieltjes'
//     and Hobson's values, or Miller's downward one normalised by Unsold's sum
//     rule next to the poles) and, for orders beyond 4096, the Liouville-Green
//     form matched at the equator;
//   - results beyond the long double range carried as q 2^e and brought back
//     with overflow and underflow reports; far underflows decided from a bound
//     before any long computation.
//
// The internal routines take unsigned degrees (std::uint32_t) and signed
// 64-bit orders (a negative order is an internal feature of
// assoc_legendre_p and legendre_p_imp). legendre_p_imp carries the
// Condon-Shortley phase (-1)^m; the exported associated Legendre function and
// spherical harmonic multiply it away again.
#ifndef VELTH_SPECIAL_LEGENDRE_HPP
#define VELTH_SPECIAL_LEGENDRE_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "elementary/exp.hpp"
#include "elementary/cbrt.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/tables/factorials.hpp"
#include "special/gamma.hpp"
#include "special/inlining.hpp"
#include "special/legendre_asymptotic.hpp"
#include "special/scaled_recurrence.hpp"

namespace velth::math {
namespace detail {

// A negative degree l stands for -l - 1 (P_{-l-1} = P_l), formed without
// overflow for l = INT_MIN.
inline std::uint32_t legendre_degree(int l) {
  return l < 0 ? static_cast<std::uint32_t>(-(l + 1)) : static_cast<std::uint32_t>(l);
}

// Degree from which P_l(x) takes the O(1) expansions of legendre_asymptotic.hpp
// (below it the recurrence costs less; at and above it both are accurate to a
// few units of 2^-64 of the amplitude).
inline constexpr std::uint32_t legendre_asymptotic_degree = 64;
// (l + 1/2) sin t from which the Stieltjes series is taken (within 30 terms to
// 2^-68); below it, next to x = +-1, the Bessel-type expansion.
inline constexpr long double legendre_stieltjes_threshold = 25;

// P_l(x) for l below legendre_asymptotic_degree (so l! is in the factorial
// table) by the recurrence scaled by k!, which needs no division:
//   Q_k = k! P_k:  Q_k = (2k - 1) x Q_(k-1) - (k - 1)^2 Q_(k-2).
// |Q_k| <= k!, far inside the range.
template <class T>
inline T legendre_p_scaled_by_factorial(std::uint32_t l, T x) {
  T q0 = 1;
  T q1 = x;
  T k = 2;
  for (std::uint32_t i = 2; i <= l; ++i, k += 1) {
    const T next = ((2 * k - 1) * x) * q1 - ((k - 1) * (k - 1)) * q0;
    q0 = q1;
    q1 = next;
  }
  return q1 / unchecked_factorial(l);
}

// The same next to x = 1, 1/2 < x < 1, in the differences D_k = P_k - P_(k-1)
// and d = 1 - x (exact), which keep the bits of d that x = 1 - d rounds away
// from the terms of the plain recurrence near x = 1:
//   D_(k+1) = (k D_k - (2k + 1) d P_k) / (k + 1),  P_(k+1) = P_k + D_(k+1),
// scaled by k! as above: W_k = k! P_k, V_k = k! D_k,
//   V_(k+1) = k V_k - (2k + 1) d W_k,  W_(k+1) = (k + 1) W_k + V_(k+1).
template <class T>
inline T legendre_p_near_one(std::uint32_t l, T x) {
  const T d = 1 - x;
  T w = x;   // W_1 = P_1
  T v = -d;  // V_1 = D_1
  T k = 1;
  for (std::uint32_t i = 1; i < l; ++i, k += 1) {
    v = k * v - ((2 * k + 1) * d) * w;
    w = (k + 1) * w + v;
  }
  return w / unchecked_factorial(l);
}

// P_l(x), |x| <= 1 or NaN: closed forms to degree 4, then the recurrences
// above, and from legendre_asymptotic_degree on the Stieltjes and Bessel-type
// expansions; P_l(-x) = (-1)^l P_l(x). Time O(1) in l beyond that degree.
// Always inlined: its callers pass a long double, which an out-of-line call
// would send through memory (a stall on the reload, more than the closed
// forms cost).
template <class T>
VELTH_ALWAYS_INLINE T legendre_p_value(std::uint32_t l, T x) {
  if (l == 0) return T(1);
  if (std::isnan(x)) return x;
  switch (l) {
    case 1: return x;
    case 2: return T(1.5L) * (x * x) - T(0.5L);
    case 3: return x * (T(2.5L) * (x * x) - T(1.5L));
    case 4: {
      const T x2 = x * x;
      return x2 * (T(4.375L) * x2 - T(3.75L)) + T(0.375L);
    }
    default: break;
  }
  const T ax = std::fabs(x);
  T r;
  if (ax == 1) {
    r = 1;
  } else if (l >= legendre_asymptotic_degree) {
    const T s = std::sqrt((1 - ax) * (1 + ax));
    r = (static_cast<T>(l) + T(0.5L)) * s >= legendre_stieltjes_threshold ? legendre_p_stieltjes(l, ax)
                                                                         : legendre_p_bessel(l, ax);
  } else if (ax > T(0.5L)) {
    r = legendre_p_near_one(l, ax);
  } else {
    r = legendre_p_scaled_by_factorial(l, ax);
  }
  return (x < 0 && (l & 1)) ? -r : r;
}

inline constexpr const char* legendre_p_function = "velth::math::legendre_p<%1%>(int, %1%)";
inline constexpr const char* legendre_domain_message =
    "The Legendre Polynomial is defined for -1 <= x <= 1, but got x = %1%.";

}  // namespace detail

// P_l(x) in long double, followed by the long double range check.
template <class Policy>
inline long double legendre_p(std::uint32_t l, long double x, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<long double>(detail::legendre_p_function, detail::legendre_domain_message, x,
                                                     pol);
  }
  return policies::check_long_double_range(detail::legendre_p_value(l, x), detail::legendre_p_function, pol);
}

// P_l(x) for a double x: the recurrence runs in long double and the result is
// narrowed with the checks of narrow_result.
template <class Policy>
inline double legendre_p(std::uint32_t l, double x, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<double>(detail::legendre_p_function, detail::legendre_domain_message, x,
                                                pol);
  }
  return narrow_result(detail::legendre_p_value(l, static_cast<long double>(x)));
}

namespace detail {

// ---------------------------------------------------------------------------
// Values beyond the long double range, carried as q 2^e (q = 0 or |q| in
// [0.5, 1), e a 64-bit exponent) and brought back to long double only at the
// end: +-inf with an overflow report above the range, 0 with an underflow
// report below the normal range (far below DBL_MIN, where the narrowing would
// report the same).

template <class T>
struct scaled_value {
  T q;
  std::int64_t e;
};

// frexp for long double without the library call (whose argument and result
// would pass through memory): v = q 2^k with |q| in [0.5, 1), by FXTRACT;
// zeros, infinities and NaNs are returned as they are with k = 0.
VELTH_ALWAYS_INLINE long double frexp_ld(long double v, int& k) {
  if (v == 0 || !std::isfinite(v)) {
    k = 0;
    return v;
  }
  long double m, e;
  elem::fxtract(v, m, e);
  k = elem::nearest_int(e) + 1;
  return m * 0.5L;
}

template <class T>
inline scaled_value<T> make_scaled(T v, std::int64_t e) {
  int k = 0;
  const T q = frexp_ld(v, k);
  return {q, q == 0 ? 0 : e + k};
}

template <class T>
inline scaled_value<T> scaled_product(scaled_value<T> a, scaled_value<T> b) {
  return make_scaled(a.q * b.q, a.e + b.e);
}

inline constexpr const char* assoc_legendre_function = "velth::math::legendre_p<%1%>(int, int, %1%)";

template <class T, class Policy>
inline T scaled_to_value(scaled_value<T> v, const Policy& pol) {
  if (v.q == 0 || !std::isfinite(v.q)) return v.q;
  if (v.e > std::numeric_limits<T>::max_exponent) {
    return (v.q < 0 ? -1 : 1) * policies::raise_overflow_error<T>(assoc_legendre_function, "Overflow Error", pol);
  }
  if (v.e < std::numeric_limits<T>::min_exponent) {
    return policies::raise_underflow_error<T>(assoc_legendre_function, "Underflow Error", pol);
  }
  // q 2^e with |q| in [0.5, 1) and e within the normal exponents: exact, as
  // (2q) 2^(e - 1) with 2^(e - 1) a normal power of two.
  return (2 * v.q) * elem::pow2(static_cast<int>(v.e) - 1);
}

// exp(L) as q 2^e for a natural logarithm of any size (|L| < 2^40): L is split
// as E ln 2 + r with ln 2 in two parts, the first of 32 bits (E ln2_hi exact).
inline scaled_value<long double> scaled_exp(long double L) {
  constexpr long double ln2_hi = 0.693147180369123816490L;
  constexpr long double ln2_lo = 1.90821492927058770002e-10L;
  const long double E = std::floor(L / (ln2_hi + ln2_lo));
  return make_scaled(elem::exp((L - E * ln2_hi) - E * ln2_lo), static_cast<std::int64_t>(E));
}

// ---------------------------------------------------------------------------
// Logarithms of factorials to about 2^-100 relative, for the factors
// (l + m)!/(l - m)! and (2m - 1)!! of orders above 4096, whose logarithms reach
// 2^37 and must be good to 2^-66 absolute (in long double, ln Gamma alone would
// cost about 2m ln(l) 2^-64 relative in the value).

// ln x for a positive normal long double x, as hi + lo to about 2^-120
// relative: x = 2^k y with y in [1/sqrt 2, sqrt 2), ln x = k ln 2 + 2 atanh(s),
// s = (y - 1)/(y + 1) (|s| < 0.1716; y - 1 is exact), the series
// atanh s = s + s^3/3 + s^5/5 + ... with its terms to s^15/15 (those above
// 2^-45 of s) in double-long-double and the rest to s^43/43 in long double.
inline ddouble dd_log(long double x) {
  int k = 0;
  long double y = frexp_ld(x, k);
  if (y < 0.707106781186547524401L) {
    y *= 2;
    --k;
  }
  const ddouble s = dd_div(ddouble{y - 1, 0}, dd_sum(y, 1));
  const ddouble s2 = dd_mul(s, s);
  long double tail = 0;
  for (int j = 21; j >= 8; --j) tail = tail * s2.hi + 1.0L / (2 * j + 1);
  ddouble r{tail, 0};
  for (int j = 6; j >= 0; --j) {
    r = dd_add(ddouble{tables::legendre_inv_odd[j][0], tables::legendre_inv_odd[j][1]}, dd_mul(s2, r));
  }
  const ddouble at = dd_add(s, dd_mul(dd_mul(s, s2), r));
  const long double kk = k;
  ddouble kl;
  elem::two_prod(kk, tables::legendre_ln2_hi, kl.hi, kl.lo);
  kl.lo += kk * tables::legendre_ln2_lo;
  return dd_add(kl, ddouble{2 * at.hi, 2 * at.lo});
}

// ln Gamma(z) for z >= 400 (z exact, below 2^62) by Stirling's series, the
// main part (z - 1/2) ln z - z + ln sqrt(2 pi) in double-long-double (z - 1/2
// is exact), the sum of the six terms B_2k / (2k (2k - 1) z^(2k - 1)) (below
// 2.1e-4; the next below 1e-35) in long double.
inline ddouble dd_lgamma_large(long double z) {
  ddouble r = dd_mul(dd_log(z), z - 0.5L);
  r = dd_add(r, ddouble{-z, 0});
  r = dd_add(r, ddouble{tables::legendre_log_root_two_pi_hi, tables::legendre_log_root_two_pi_lo});
  const long double iz = 1 / z;
  const long double iz2 = iz * iz;
  long double series = 0;
  for (int k = 5; k >= 0; --k) series = series * iz2 + tables::legendre_stirling[k];
  return dd_add(r, ddouble{series * iz, 0});
}

// ln n! as hi + lo: the factorial table's value to n = 400 (rounded to long
// double: 2^-64 absolute in the logarithm), Stirling's series beyond.
inline ddouble dd_log_factorial(std::uint64_t n) {
  if (n <= 400) return dd_log(tables::factorials[n]);
  return dd_lgamma_large(static_cast<long double>(n) + 1);
}

// exp(L) as q 2^e for L = L.hi + L.lo of any size below 2^39: L = E ln 2 + r
// with ln 2 in four parts of 24 bits (E part exact) and the rest, r carried as
// hi + lo, so that r is good to about 2^-100 absolute however large E.
inline scaled_value<long double> scaled_exp(ddouble L) {
  const long double E = std::floor(L.hi / tables::legendre_ln2_hi);
  ddouble r = dd_sum(L.hi, -E * tables::legendre_ln2_24[0]);
  for (int i = 1; i < 4; ++i) r = dd_add(r, ddouble{-E * tables::legendre_ln2_24[i], 0});
  r = dd_add(r, ddouble{L.lo - E * tables::legendre_ln2_rest, 0});
  return make_scaled(elem::exp(r.hi) * (1 + r.lo), static_cast<std::int64_t>(E));
}

// ---------------------------------------------------------------------------
// The recurrence in the degree of the associated functions, scaled by (k - m)!
// so that it needs no division:
//   U_k = (k - m)! T_k,  T_k = P_k^m / ((2m - 1)!! (1 - x^2)^(m/2)),
//   U_m = 1, U_(m+1) = (2m + 1) x,
//   U_(k+1) = (2k + 1) x U_k - (k + m)(k - m) U_(k-1),
// and next to x = +-1 the same in the differences D_k = T_k - T_(k-1) and
// d = 1 - |x|, which keep the bits that x = 1 - d rounds away:
//   (k - m + 1) D_(k+1) = (k + m) D_k - (2k + 1) d T_k,  T_(k+1) = T_k + D_(k+1),
// scaled as W_k = (k - m)! T_k, V_k = (k - m)! D_k (W_m = V_m = 1):
//   V_(k+1) = (k + m) V_k - (2k + 1) d W_k,  W_(k+1) = (k - m + 1) W_k + V_(k+1).
// From legendre_precise_argument_degree on the argument (x or d) is carried
// as hi + lo, so that its rounding does not move the phase by l times it.
// Alongside, F = (l - m)! (l + m)! / (2m)! (the product of (k - m)(k + m),
// k = m+1..l), which the spherical harmonic divides by. Every 32 steps terms
// beyond 2^4096 (F beyond 2^8192) are scaled down by an exact power of two;
// 32 steps multiply them by less than 2^2200 at any degree below 2^32.

// At most this many steps of the recurrence (about 40 us); larger l - m take
// the expansions in the degree.
inline constexpr std::uint64_t legendre_recurrence_steps = 12000;
inline constexpr std::uint32_t legendre_precise_argument_degree = 256;
// |x| (or |cos theta|) above which the difference form is taken.
inline constexpr long double legendre_difference_form_above = 0.5L;
// From this degree the moderate path of the spherical harmonic carries the low
// part of its argument too.
inline constexpr std::uint32_t legendre_moderate_precise_degree = 64;

struct recurrence_result {
  long double u;
  std::int64_t eu;  // U_l = u 2^eu
  long double f;
  std::int64_t ef;  // F = f 2^ef (when asked for)
};

inline constexpr long double rescale_terms_above = 0x1p4096L;
inline constexpr long double rescale_terms_by = 0x1p-4096L;
inline constexpr long double rescale_product_above = 0x1p8192L;
inline constexpr long double rescale_product_by = 0x1p-8192L;

// The argument a = hi + lo (x for the plain form, d for the difference form).
// The integer factors are carried exactly and updated by additions:
// c = 2k + 1, e = (k + m)(k - m) (plain form; F gains the next e each step),
// p = k + m, q = k - m + 1 and g = (k + m + 1)(k - m + 1) (difference form).
template <bool kPrecise, bool kDifference, bool kProduct>
VELTH_ALWAYS_INLINE recurrence_result assoc_recurrence(std::uint32_t l, std::uint32_t m, ddouble a) {
  recurrence_result r{1, 0, 1, 0};
  if (l == m) return r;
  // The integer factors as doubles: exact (c below 2^34, e and g below 2^49
  // for every degree below 2^32 and the at most 40000 steps the recurrence
  // runs), updated on the SSE unit off the x87 chain of the terms, which
  // then keeps the terms and the argument in its eight registers.
  const double md = m;
  long double u0, u1;  // U_(k-1), U_k; or W_k, V_k
  double c, e, p, q, g;
  std::uint32_t left = l - m;  // steps to run
  if (kDifference) {
    u0 = 1;  // W_m
    u1 = 1;  // V_m
    c = 2 * md + 1;
    p = 2 * md;
    q = 1;
    g = 2 * md + 1;
    e = 0;
  } else {
    u0 = 1;
    u1 = (2 * md + 1) * a.hi;
    if (kPrecise) u1 += (2 * md + 1) * a.lo;
    if (kProduct) r.f = 2 * md + 1;
    c = 2 * md + 3;
    e = 2 * md + 1;
    p = q = g = 0;
    --left;
  }
  while (left > 0) {
    const std::uint32_t block = left < 32 ? left : 32;
    left -= block;
    if (kDifference) {
      for (std::uint32_t i = 0; i < block; ++i) {
        long double v = p * u1 - (c * a.hi) * u0;
        if (kPrecise) v -= (c * a.lo) * u0;
        u0 = q * u0 + v;
        u1 = v;
        if (kProduct) r.f *= g;
        p += 1;
        q += 1;
        c += 2;
        g += c;
      }
    } else {
      for (std::uint32_t i = 0; i < block; ++i) {
        long double next = (c * a.hi) * u1 - e * u0;
        if (kPrecise) next += (c * a.lo) * u1;
        u0 = u1;
        u1 = next;
        e += c;
        c += 2;
        if (kProduct) r.f *= e;
      }
    }
    // Both terms: at x = 0 every other term of the plain form is 0.
    const long double a0 = std::fabs(u0), a1 = std::fabs(u1);
    const long double big = a0 > a1 ? a0 : a1;
    if (big > rescale_terms_above) {
      u0 *= rescale_terms_by;
      u1 *= rescale_terms_by;
      r.eu += 4096;
    }
    if (kProduct && r.f > rescale_product_above) {
      r.f *= rescale_product_by;
      r.ef += 8192;
    }
  }
  r.u = kDifference ? u0 : u1;
  return r;
}

// U_l for 0 <= m <= l, x = |cos| >= 0 and d = 1 - x (both as hi + lo): the
// difference form above legendre_difference_form_above.
// (Always inlined, with the loops above: an out-of-line call would pass the
// long double parts of x and d through memory.)
template <bool kProduct>
VELTH_ALWAYS_INLINE recurrence_result assoc_recurrence(std::uint32_t l, std::uint32_t m, ddouble x, ddouble d) {
  const bool precise = l >= legendre_precise_argument_degree;
  if (x.hi > legendre_difference_form_above) {
    return precise ? assoc_recurrence<true, true, kProduct>(l, m, d) : assoc_recurrence<false, true, kProduct>(l, m, d);
  }
  return precise ? assoc_recurrence<true, false, kProduct>(l, m, x) : assoc_recurrence<false, false, kProduct>(l, m, x);
}

// A long double with a double low part: hi + lo to some 2^-117 of hi, the
// low part kept off the x87 stack (a double spills and reloads at no cost,
// an 80-bit value pays a store-forwarding stall), so that the pair recurrence
// below keeps its high parts and temporaries in the eight x87 registers.
struct ld_hl {
  long double hi;
  double lo;
};

VELTH_ALWAYS_INLINE ld_hl hl_renormalise(long double s, long double lo) {
  long double h, r;
  elem::fast_two_sum(s, lo, h, r);
  return ld_hl{h, static_cast<double>(r)};
}

// a u - b w for pairs a, u, w and a double b (an integer below 2^53): the
// leading products exact, the difference with its rounding error, the
// products with the low parts rounded (relative 2^-117).
VELTH_ALWAYS_INLINE ld_hl hl_mul_sub(const ld_hl& a, const ld_hl& u, double b, const ld_hl& w) {
  long double p, ep, q, eq, s, es;
  elem::two_prod(a.hi, u.hi, p, ep);
  elem::two_prod(b, w.hi, q, eq);
  elem::two_sum(p, -q, s, es);
  return hl_renormalise(s, es + ((ep - eq) + ((a.hi * u.lo + a.lo * u.hi) - b * static_cast<long double>(w.lo))));
}

// The recurrence of assoc_recurrence (both forms, the argument with its low
// part) in pairs: every product exact, every sum with its error, so that the
// terms keep some 2^-115 of their size where the plain form's roundings add
// up over the steps (the plain U_l of l - m = 26032 steps just beyond the
// turning point is off by 8e-16, see spherical_by_recurrence). F as in the
// plain form, in a loop of its own: its roundings, one per step, only add up
// like a random walk (2e-18 there).
template <bool kDifference>
inline recurrence_result assoc_pair_recurrence(std::uint32_t l, std::uint32_t m, ddouble a_in) {
  recurrence_result r{1, 0, 1, 0};
  if (l == m) return r;
  // The integer factors as doubles on the SSE unit (exact, as in
  // assoc_recurrence).
  const double md = m;
  const ld_hl a = hl_renormalise(a_in.hi, a_in.lo);
  const ld_hl two_a{2 * a.hi, 2 * a.lo};
  ld_hl u0{1, 0}, u1;
  ld_hl ca;  // c a, c = 2k + 1 (updated by adding 2a)
  double e = 0, p = 0, q = 0;
  std::uint32_t left = l - m;
  {
    long double h, hl;
    elem::two_prod(2 * md + 1, a.hi, h, hl);
    ca = hl_renormalise(h, hl + (2 * md + 1) * static_cast<long double>(a.lo));
  }
  if (kDifference) {
    u1 = ld_hl{1, 0};
    p = 2 * md;
    q = 1;
  } else {
    u1 = ca;
    long double sh, sl;
    elem::two_sum(ca.hi, two_a.hi, sh, sl);
    ca = hl_renormalise(sh, sl + (static_cast<long double>(ca.lo) + two_a.lo));  // (2m + 3) a
    e = 2 * md + 1;
    --left;
  }
  double c = kDifference ? 2 * md + 1 : 2 * md + 3;
  while (left > 0) {
    const std::uint32_t block = left < 32 ? left : 32;
    left -= block;
    for (std::uint32_t i = 0; i < block; ++i) {
      if (kDifference) {
        // V_(k+1) = p V_k - c d W_k, W_(k+1) = q W_k + V_(k+1)
        const ld_hl v = hl_mul_sub(ca, u0, p, u1);  // -V_(k+1)
        long double h, hl, s2, es;
        elem::two_prod(q, u0.hi, h, hl);
        elem::two_sum(h, -v.hi, s2, es);
        u0 = hl_renormalise(s2, es + ((hl + q * static_cast<long double>(u0.lo)) - v.lo));
        u1 = ld_hl{-v.hi, -v.lo};
        p += 1;
        q += 1;
      } else {
        const ld_hl next = hl_mul_sub(ca, u1, e, u0);
        u0 = u1;
        u1 = next;
        e += c;
        c += 2;
      }
      long double sh, sl;
      elem::two_sum(ca.hi, two_a.hi, sh, sl);
      ca = hl_renormalise(sh, sl + (static_cast<long double>(ca.lo) + two_a.lo));
      // The low parts are doubles: both terms scaled down by 2^-896 (exact)
      // once either passes 2^896, each step (a step multiplies them by less
      // than 2^70 below degree 2^32), which keeps them below 2^1024.
      const long double a0 = std::fabs(u0.hi), a1 = std::fabs(u1.hi);
      if ((a0 > a1 ? a0 : a1) > 0x1p896L) {
        u0.hi *= 0x1p-896L;
        u0.lo *= 0x1p-896;
        u1.hi *= 0x1p-896L;
        u1.lo *= 0x1p-896;
        r.eu += 896;
      }
    }
  }
  // F = prod_(k=m+1..l) (k - m)(k + m), as the plain form forms it.
  {
    double f_e = 2 * md + 1, f_c = 2 * md + 3;  // e, c of the plain form
    long double f = 2 * md + 1;
    std::uint32_t fl = l - m - 1;
    while (fl > 0) {
      const std::uint32_t block = fl < 32 ? fl : 32;
      fl -= block;
      for (std::uint32_t i = 0; i < block; ++i) {
        f_e += f_c;
        f_c += 2;
        f *= f_e;
      }
      if (f > rescale_product_above) {
        f *= rescale_product_by;
        r.ef += 8192;
      }
    }
    r.f = f;
  }
  const ld_hl u = kDifference ? u0 : u1;
  r.u = u.hi + u.lo;
  return r;
}

// ---------------------------------------------------------------------------
// Factors of the start value and the normalisation.

// (2m - 1)!! / (2m)!! = Gamma(m + 1/2) / (sqrt(pi) Gamma(m + 1)): from the
// factorial table to m = 85, above by the series of legendre_gamma_ratio_scaled
// (Gamma(z + 1/4)/Gamma(z + 3/4) with z = m + 1/4, below 4e-24 relative there).
inline long double double_factorial_ratio(std::uint64_t m) {
  if (2 * m <= max_factorial) {
    // (the indices clamped only so that no compiler sees an index beyond the
    // table on a path where m is known to be large)
    const unsigned k = static_cast<unsigned>(m < max_factorial / 2 ? m : max_factorial / 2);
    const long double f = unchecked_factorial(k);
    return unchecked_factorial(2 * k) * elem::pow2(-2 * static_cast<int>(k)) / (f * f);
  }
  const long double z = static_cast<long double>(m) + 0.25L;
  return legendre_gamma_ratio_scaled(z) / (std::sqrt(z) * constants::root_pi);
}

inline constexpr std::uint32_t legendre_factorial_table_max = 400;

inline long double table_factorial(std::uint32_t k) { return tables::factorials[k]; }

// s^m for s = s.hi + s.lo > 0, as q 2^e. Up to m = 400 the power of the
// significand of s.hi by repeated squaring and the first-order factor
// 1 + m s.lo/s.hi; above, by repeated squaring in double-long-double (each
// square renormalised), so that the error stays that of s and not m times a
// rounding.
inline scaled_value<long double> sine_power(ddouble s, std::uint64_t m) {
  if (m == 0) return {0.5L, 1};
  if (s.hi == 0) return {0, 0};
  int k;
  const long double f = frexp_ld(s.hi, k);
  // s.lo 2^-k by an exact power of two (the library call only for a sine
  // below the normal range, where 2^-k is beyond it).
  const long double flo = k >= -16383 ? s.lo * elem::pow2(-k) : std::ldexp(s.lo, -k);
  if (m <= 400) {
    long double r = 1;
    long double b = f;
    std::uint64_t n = m;
    std::int64_t e = 0;
    for (;;) {
      if (n & 1) r *= b;
      n >>= 1;
      if (n == 0) break;
      b *= b;
    }
    // f^m >= 2^-400: no renormalisation needed.
    const scaled_value<long double> p = make_scaled(r * (1 + static_cast<long double>(m) * (flo / f)), e);
    return {p.q, p.e + static_cast<std::int64_t>(k) * static_cast<std::int64_t>(m)};
  }
  // Renormalised by an exact power of two only when a part falls below 2^-8192
  // (f^2 >= 2^-2 at each squaring from [1/2, 1)).
  ddouble r{1, 0};
  std::int64_t er = 0;
  ddouble b{f, flo};
  std::int64_t eb = 0;
  std::uint64_t n = m;
  constexpr long double tiny = 0x1p-8192L;
  constexpr long double lift = 0x1p8192L;
  for (;;) {
    if (n & 1) {
      r = dd_mul(r, b);
      er += eb;
      if (r.hi < tiny) {
        r = ddouble{r.hi * lift, r.lo * lift};
        er -= 8192;
      }
    }
    n >>= 1;
    if (n == 0) break;
    b = dd_mul(b, b);
    eb *= 2;
    if (b.hi < tiny) {
      b = ddouble{b.hi * lift, b.lo * lift};
      eb -= 8192;
    }
  }
  return make_scaled(r.hi + r.lo, er + static_cast<std::int64_t>(k) * static_cast<std::int64_t>(m));
}

// s^m for s = 1 - d, d = d.hi + d.lo in [0, 0.15], as q 2^e: exp(m ln(1 - d))
// with ln(1 - d) = -2 atanh z, z = d/(2 - d),
//   ln(1 - d) = -d - d^2/(2 - d) - 2 z^3/3 - 2 z^5 (1/5 + z^2/7 + ...),
// the first three terms as hi + lo and the rest (below d^4/16 relative to the
// exponent) in long double, so that m ln(1 - d) is good to about 2^-66 for
// exponents to 2^14. Cheaper than the squarings of sine_power for the orders
// above 400 whose angle lies next to the equator.
inline scaled_value<long double> sine_power_near_one(ddouble d, std::uint64_t m) {
  const long double mm = static_cast<long double>(m);
  const ddouble two_minus = dd_add(ddouble{2, 0}, dd_neg(d));
  const ddouble z = dd_div(d, two_minus);
  const ddouble z2 = dd_mul(z, z);
  const ddouble z3 = dd_mul(z2, z);
  long double series = 0;
  for (int k = 29; k >= 5; k -= 2) series = series * z2.hi + 1.0L / k;
  // d + d^2/(2 - d) = 2z exactly; so ln(1 - d) = -2 (z + z^3/3 + z^5 series)
  const ddouble third{tables::legendre_sixth_hi * 2, tables::legendre_sixth_lo * 2};  // 1/3
  const ddouble zsum = dd_add(z, dd_mul(z3, third));
  const long double rest = (z3.hi * z2.hi) * series;
  const ddouble log_half = dd_add(zsum, ddouble{rest, 0});  // -ln(1 - d) / 2
  const ddouble E = dd_mul(log_half, -2 * mm);
  const scaled_value<long double> base = scaled_exp(E.hi);
  return make_scaled(base.q * (1 + E.lo), base.e);
}

// ---------------------------------------------------------------------------
// The angle of the spherical harmonic as the recurrences need it: |sin theta|,
// |cos theta| and 1 - |cos theta|, each to its own relative precision (the
// last from the sine of half the reduced angle, never as a difference with a
// rounded cosine), as hi + lo to about 2^-80 absolute (or 2^-110 with
// full_precision), and the signs of sin theta and cos theta. theta (finite) is
// reduced by pi/2 exactly (reduce_angle: three-part pi/2 below 2^30, the exact
// reduction of elementary/reduce.hpp beyond).
struct sphere_angle {
  ddouble s;  // |sin theta|
  ddouble x;  // |cos theta|
  ddouble d;  // 1 - |cos theta|
  bool sin_negative;
  bool cos_negative;
  bool reduced;  // theta = k pi/2 + r exactly (false: from a cosine, k and r unset)
  unsigned k;
  ddouble r;
};

inline sphere_angle sphere_angle_of(long double theta, bool full_precision) {
  sphere_angle a;
  a.reduced = true;
  ddouble r;
  const unsigned k = reduce_angle(theta, r);
  a.k = k;
  a.r = r;
  ddouble sr, cr;
  if (full_precision) {
    dd_sincos(r.hi, sr, cr);
  } else {
    semi_dd_sincos(r.hi, sr, cr);
  }
  const ddouble sr1 = dd_normalise(sr.hi, sr.lo + r.lo * cr.hi);
  cr = dd_normalise(cr.hi, cr.lo - r.lo * sr.hi);
  sr = sr1;
  if ((k & 1) == 0) {
    // theta = 0 or pi (mod 2 pi) + r: 1 - cos r = 2 sin^2(r/2)
    ddouble sh, ch;
    if (full_precision) {
      dd_sincos(r.hi / 2, sh, ch);
    } else {
      semi_dd_sincos(r.hi / 2, sh, ch);
    }
    sh = dd_normalise(sh.hi, sh.lo + (r.lo / 2) * ch.hi);
    const ddouble sh2 = dd_mul(sh, sh);
    a.s = sr.hi < 0 ? dd_neg(sr) : sr;
    a.x = cr;
    a.d = ddouble{2 * sh2.hi, 2 * sh2.lo};
    a.cos_negative = k == 2;
    a.sin_negative = (k == 2) ? (sr.hi > 0) : (sr.hi < 0);
  } else {
    // theta = pi/2 or 3 pi/2 (mod 2 pi) + r: |cos theta| = |sin r| <= 0.71
    a.s = cr;
    a.x = sr.hi < 0 ? dd_neg(sr) : sr;
    a.d = dd_add(ddouble{1, 0}, dd_neg(a.x));
    a.cos_negative = (k == 1) ? (sr.hi > 0) : (sr.hi < 0);
    a.sin_negative = k == 3;
  }
  return a;
}

// The same parts for the associated Legendre function of a double x in
// (-1, 1): 1 - |x| is exact, 1 - x^2 = (1 - x)(1 + x) exact as hi + lo, and
// its square root to about 2^-125.
inline sphere_angle sphere_angle_of_cosine(long double x) {
  sphere_angle a;
  const long double ax = std::fabs(x);
  a.x = ddouble{ax, 0};
  a.d = ddouble{1 - ax, 0};
  ddouble s2;
  elem::two_prod(1 - ax, 1 + ax, s2.hi, s2.lo);
  const ddouble r = dd_sqrt(s2.hi);
  a.s = dd_normalise(r.hi, r.lo + s2.lo / (2 * r.hi));
  a.cos_negative = x < 0;
  a.sin_negative = false;
  a.reduced = false;
  a.k = 0;
  a.r = ddouble{0, 0};
  return a;
}

// |sin theta|^m for the parts a: for m > 400 with |cos theta| below 0.53,
// sine_power_near_one from 1 - |sin theta| (= 2 sin^2(r/2) of the reduced
// angle, or x^2/(1 + s) for the associated function's x); else sine_power.
inline scaled_value<long double> sine_power_of(const sphere_angle& a, std::uint64_t m) {
  if (m > 400 && a.x.hi < 0.53L && a.s.hi > 0) {
    ddouble d;
    if (a.reduced) {
      if ((a.k & 1) == 0) return sine_power(a.s, m);
      const ddouble r = a.r.hi < 0 ? dd_neg(a.r) : a.r;
      ddouble sh, ch;
      semi_dd_sincos(r.hi / 2, sh, ch);
      sh = dd_normalise(sh.hi, sh.lo + (r.lo / 2) * ch.hi);
      const ddouble sh2 = dd_mul(sh, sh);
      d = ddouble{2 * sh2.hi, 2 * sh2.lo};
    } else {
      ddouble x2;
      elem::two_prod(a.x.hi, a.x.hi, x2.hi, x2.lo);
      d = dd_div(x2, dd_add(ddouble{1, 0}, a.s));
    }
    return sine_power_near_one(d, m);
  }
  return sine_power(a.s, m);
}

// ---------------------------------------------------------------------------
// The normalised spherical function and the associated function by the
// recurrence, for 0 <= m <= l with l - m <= legendre_recurrence_steps, as
// q 2^e, without the Condon-Shortley phase and with |sin theta|^m:
//   Y = sqrt((2l + 1)/(4 pi) (2m - 1)!!/(2m)!! / F) s^m U_l,
//   P = (2m - 1)!! s^m U_l / (l - m)!.
// The sign of cos theta enters as (-1)^(l - m).

//
// The plain recurrence's roundings add up over the steps, by some 0.05 to
// 0.3 long double ulps of the envelope a step (measured against the pair
// recurrence on the reference points): beyond the turning point
// sin theta = mu / nu (mu^2 = m^2 - 1/4, nu = l + 1/2), where U_l is its own
// envelope, 8e-16 after the 26032 steps of l = 936053, m = 910021; in the
// oscillatory range the same against the envelope
// E = sqrt(nu) / (pi sqrt(s) Q^(1/4)), Q = nu^2 - mu^2 / s^2 (the
// Liouville-Green amplitude), the upper end of the rate at orders in the
// millions. So the pair recurrence (some seven times the cost of a plain
// step) runs at once beyond the turning point from 8192 steps and at orders
// above 2^14 from 4096 steps, and reruns from 256 steps where the plain
// result lies at E / 256 <= |Y| < E / 16, as the Laguerre and Hermite
// recurrences do next to their zeros (closer to the zero the plain result's
// error stays within a double ulp of E, the measure there). Q as
// kappa^2 - mu^2 cot^2 theta, kappa^2 = (nu - m)(nu + m) + 1/4, without the
// cancellation of its first form next to the diagonal.
inline constexpr std::uint32_t legendre_pair_steps = 256;
inline constexpr std::uint32_t legendre_pair_steps_beyond_turning = 8192;
inline constexpr std::uint32_t legendre_pair_orders_above = 1u << 14;
inline constexpr std::uint32_t legendre_pair_steps_large_orders = 4096;
inline constexpr long double legendre_pair_above = 0x1p-8L;  // |Y| / E
inline constexpr long double legendre_pair_below = 0.0625L;

inline recurrence_result assoc_pair_recurrence(std::uint32_t l, std::uint32_t m, const sphere_angle& a) {
  return a.x.hi > legendre_difference_form_above ? assoc_pair_recurrence<true>(l, m, a.d)
                                                 : assoc_pair_recurrence<false>(l, m, a.x);
}

// Q = kappa^2 - mu^2 cot^2 theta at the angle a (positive in the oscillatory
// range), in long double: only for the choices above.
inline long double spherical_q(std::uint32_t l, std::uint32_t m, const sphere_angle& a) {
  const long double nu = static_cast<long double>(l) + 0.5L;
  const long double mm = m;
  const long double cot = a.x.hi / a.s.hi;
  return ((nu - mm) * (nu + mm) + 0.25L) - (mm * mm - 0.25L) * (cot * cot);
}

// Whether |Y| = |q| 2^e lies within [E / 256, E / 16) for Q > 0 (the exponent
// clamped: far outside the double range either way).
inline bool spherical_next_to_zero(std::uint32_t l, const sphere_angle& a, long double q_lg, long double q,
                                   std::int64_t e) {
  const long double nu = static_cast<long double>(l) + 0.5L;
  const long double envelope = std::sqrt(nu / a.s.hi) / (constants::pi * std::sqrt(std::sqrt(q_lg)));
  const std::int64_t ec = e < -16000 ? -16000 : (e > 16000 ? 16000 : e);
  const long double ratio = std::fabs(q) * elem::pow2(static_cast<int>(ec)) / envelope;
  return ratio >= legendre_pair_above && ratio < legendre_pair_below;
}

// Y from U_l and F of the recurrence (r), without the sign of cos theta:
// Y = sqrt((2l + 1)/(4 pi) (2m - 1)!!/(2m)!! / F) s^m U_l, F from the
// factorial table where l + m allows.
inline scaled_value<long double> spherical_of_recurrence(std::uint32_t l, std::uint32_t m, const recurrence_result& r,
                                                         const scaled_value<long double>& power) {
  long double f = r.f;
  std::int64_t ef = r.ef;
  if (static_cast<std::uint64_t>(l) + m <= legendre_factorial_table_max) {
    f = table_factorial(l - m) * table_factorial(l + m) / table_factorial(2 * m);
    ef = 0;
  }
  // F = f 2^ef with ef a multiple of 8192, so its square root is exact in the
  // exponent.
  const long double norm =
      std::sqrt((static_cast<long double>(2 * static_cast<std::uint64_t>(l) + 1) / constants::four_pi) *
                (double_factorial_ratio(m) / f));
  return make_scaled((norm * power.q) * r.u, power.e + r.eu - ef / 2);
}

// Y by the pair recurrence (with the sign of cos theta), 0 <= m <= l.
inline scaled_value<long double> spherical_by_pairs(std::uint32_t l, std::uint32_t m, const sphere_angle& a) {
  const scaled_value<long double> power = sine_power_of(a, m);
  if (power.q == 0) return power;
  scaled_value<long double> y = spherical_of_recurrence(l, m, assoc_pair_recurrence(l, m, a), power);
  if (a.cos_negative && ((l - m) & 1)) y.q = -y.q;
  return y;
}

inline scaled_value<long double> spherical_by_recurrence(std::uint32_t l, std::uint32_t m, const sphere_angle& a) {
  const bool long_run = l - m >= legendre_pair_steps && a.s.hi > 0;
  const long double q_lg = long_run ? spherical_q(l, m, a) : 1;
  if (long_run && ((!(q_lg > 0) && l - m >= legendre_pair_steps_beyond_turning) ||
                   (m > legendre_pair_orders_above && l - m >= legendre_pair_steps_large_orders))) {
    return spherical_by_pairs(l, m, a);
  }
  const recurrence_result r = static_cast<std::uint64_t>(l) + m <= legendre_factorial_table_max
                                  ? assoc_recurrence<false>(l, m, a.x, a.d)
                                  : assoc_recurrence<true>(l, m, a.x, a.d);
  const scaled_value<long double> power = sine_power_of(a, m);
  if (power.q == 0) return power;
  scaled_value<long double> y = spherical_of_recurrence(l, m, r, power);
  if (long_run && spherical_next_to_zero(l, a, q_lg, y.q, y.e)) {
    y = spherical_of_recurrence(l, m, assoc_pair_recurrence(l, m, a), power);
  }
  if (a.cos_negative && ((l - m) & 1)) y.q = -y.q;
  return y;
}

// (2m - 1)!! as q 2^e: the factorial table to 2m = 400, then (2m - 1)!! =
// sqrt((2m)! (2m - 1)!!/(2m)!!) with (2m)! a product of factors (renormalised
// every 32) to m = 4096, beyond from its logarithm
// m ln 2 + ln Gamma(m + 1/2) - ln sqrt(pi) in double-long-double.
template <class Policy>
inline scaled_value<long double> double_factorial_scaled(std::uint64_t m, const Policy& pol) {
  if (2 * m <= legendre_factorial_table_max) {
    return make_scaled(table_factorial(static_cast<std::uint32_t>(2 * m)) /
                           table_factorial(static_cast<std::uint32_t>(m)),
                       -static_cast<std::int64_t>(m));
  }
  if (m <= 4096) {
    scaled_value<long double> f = make_scaled(table_factorial(legendre_factorial_table_max), 0);
    long double q = f.q;
    std::int64_t e = f.e;
    long double j = legendre_factorial_table_max + 1;
    for (std::uint64_t i = legendre_factorial_table_max + 1; i <= 2 * m; ++i, j += 1) {
      q *= j;
      if ((i & 31) == 0) {
        int k;
        q = frexp_ld(q, k);
        e += k;
      }
    }
    // (2m - 1)!! = sqrt((2m)! rho), the exponent of (2m)! made even first.
    int k;
    q = frexp_ld(q, k);
    e += k;
    if (e & 1) {
      q *= 2;
      e -= 1;
    }
    return make_scaled(std::sqrt(q * double_factorial_ratio(m)), e / 2);
  }
  (void)pol;
  const long double mm = static_cast<long double>(m);
  ddouble L;
  elem::two_prod(mm, tables::legendre_ln2_hi, L.hi, L.lo);
  L.lo += mm * tables::legendre_ln2_lo;
  L = dd_add(L, dd_lgamma_large(mm + 0.5L));
  L = dd_add(L, ddouble{-tables::legendre_log_root_pi_hi, -tables::legendre_log_root_pi_lo});
  return scaled_exp(L);
}

// 1 / (l - m)! for l - m <= legendre_recurrence_steps, as q 2^e.
inline scaled_value<long double> inverse_factorial_scaled(std::uint32_t n) {
  if (n <= legendre_factorial_table_max) return make_scaled(1 / table_factorial(n), 0);
  long double q = table_factorial(legendre_factorial_table_max);
  std::int64_t e = 0;
  long double j = legendre_factorial_table_max + 1;
  for (std::uint32_t i = legendre_factorial_table_max + 1; i <= n; ++i, j += 1) {
    q *= j;
    if ((i & 31) == 0) {
      int k;
      q = frexp_ld(q, k);
      e += k;
    }
  }
  const scaled_value<long double> f = make_scaled(q, e);
  return make_scaled(1 / f.q, -f.e);
}

template <class Policy>
inline scaled_value<long double> associated_by_recurrence(std::uint32_t l, std::uint32_t m, const sphere_angle& a,
                                                          const Policy& pol) {
  const recurrence_result r = assoc_recurrence<false>(l, m, a.x, a.d);
  const scaled_value<long double> power = sine_power_of(a, m);
  if (power.q == 0) return power;
  const scaled_value<long double> df = double_factorial_scaled(m, pol);
  const scaled_value<long double> inv = inverse_factorial_scaled(l - m);
  long double q = ((df.q * inv.q) * power.q) * r.u;
  if (a.cos_negative && ((l - m) & 1)) q = -q;
  return make_scaled(q, df.e + inv.e + power.e + r.eu);
}

// ---------------------------------------------------------------------------
// Moderate degrees and orders without scaling: the fast paths of the
// associated function and of the spherical harmonic (l + m <= 400, with
// |sin theta|^m in range for the latter). There every term of the degree
// recurrence is below (l + m)!/(2m)! <= 400! < 2^2900, far inside the range
// and below the first rescaling.

inline bool assoc_legendre_is_moderate(std::uint64_t l, std::uint64_t m) {
  return m >= 1 && m <= l && l + m <= legendre_factorial_table_max;
}

// x^k for k >= 0 by repeated squaring.
inline long double integer_power(long double x, std::uint64_t k) {
  long double r = 1;
  for (;;) {
    if (k & 1) r *= x;
    k >>= 1;
    if (k == 0) return r;
    x *= x;
  }
}

// A power of the sine that is zero or a long double denormal although the
// sine is not zero has underflowed: the start value P_m^m, and with it the
// result, is lost (computed as zero) or short of bits. That is reported as an
// underflow, unlike the exact zero at x = +-1.
template <class T, class Policy>
inline void check_sine_power(T sine, T power, const Policy& pol) {
  if (sine > 0 && power < std::numeric_limits<T>::min()) {
    (void)policies::raise_underflow_error<T>(assoc_legendre_function, "Underflow Error", pol);
  }
}

// T(x) s^m for 1 <= m <= l <= 4, the polynomial factor of P_l^m without the
// Condon-Shortley phase in closed form (exact integer coefficients), s2 = s^2.
VELTH_ALWAYS_INLINE long double low_degree_associated(std::uint32_t l, std::uint32_t m, long double x, long double s,
                                                      long double s2) {
  const long double x2 = x * x;
  switch (l * 8 + m) {
    case 9: return s;                                         // P_1^1
    case 17: return (3 * x) * s;                              // P_2^1
    case 18: return 3 * s2;                                   // P_2^2
    case 25: return (7.5L * x2 - 1.5L) * s;                   // P_3^1
    case 26: return (15 * x) * s2;                            // P_3^2
    case 27: return (15 * s2) * s;                            // P_3^3
    case 33: return (x * (17.5L * x2 - 7.5L)) * s;            // P_4^1
    case 34: return (52.5L * x2 - 7.5L) * s2;                 // P_4^2
    case 35: return ((105 * x) * s2) * s;                     // P_4^3
    default: return 105 * (s2 * s2);                          // P_4^4
  }
}

// P_l^m(x) with the Condon-Shortley phase by the closed forms of degrees 1
// to 4, -1 < x < 1 (always inlined into the caller, which then needs no
// out-of-line call for them).
VELTH_ALWAYS_INLINE long double assoc_legendre_low_degree(std::uint32_t l, std::uint32_t m, long double x) {
  const long double s2 = (1 - x) * (1 + x);
  const long double p = low_degree_associated(l, m, x, (m & 1) ? std::sqrt(s2) : 0, s2);
  return (m & 1) ? -p : p;
}

// P_l^m(x) with the Condon-Shortley phase where assoc_legendre_is_moderate,
// -1 < x < 1: (-1)^m (2m - 1)!! (1 - x^2)^(m/2) U_l / (l - m)!, the power of
// 1 - x^2 = (1 - x)(1 + x) an integral power times at most one square root.
// The argument's type X: see assoc_legendre_p.
template <class Policy, class X>
VELTH_NOINLINE long double assoc_legendre_moderate(std::uint32_t l, std::uint32_t m, X x_in, const Policy& pol) {
  const long double x = x_in;
  const long double s2 = (1 - x) * (1 + x);
  if (l <= 4) return assoc_legendre_low_degree(l, m, x);
  const long double ax = std::fabs(x);
  const recurrence_result r = assoc_recurrence<false>(l, m, ddouble{ax, 0}, ddouble{1 - ax, 0});
  long double t = r.u / table_factorial(l - m);
  if (x < 0 && ((l - m) & 1)) t = -t;
  long double power = integer_power(s2, m / 2);
  if (m & 1) power *= std::sqrt(s2);
  check_sine_power(s2, power, pol);
  // (2m - 1)!! = (2m)! / (2^m m!)
  const long double df = table_factorial(2 * m) / table_factorial(m) * elem::pow2(-static_cast<int>(m));
  const long double p = (df * power) * t;
  return (m & 1) ? -p : p;
}

// (l + m)! / (l - m)! as q 2^e for 0 <= m <= l: the product of its 2m factors
// (renormalised every 32) to m = 4096, beyond from ln (l + m)! - ln (l - m)!
// in double-long-double.
template <class Policy>
inline scaled_value<long double> factorial_ratio_scaled(std::uint64_t l, std::uint64_t m, const Policy& pol) {
  if (m <= 4096) {
    long double q = 1;
    std::int64_t e = 0;
    long double j = static_cast<long double>(l - m) + 1;
    for (std::uint64_t i = 1; i <= 2 * m; ++i, j += 1) {
      q *= j;
      if ((i & 31) == 0) {
        int k;
        q = frexp_ld(q, k);
        e += k;
      }
    }
    return make_scaled(q, e);
  }
  (void)pol;
  return scaled_exp(dd_add(dd_log_factorial(l + m), dd_neg(dd_log_factorial(l - m))));
}

// ---------------------------------------------------------------------------
// l - m beyond the recurrence's steps (so l > 12000): O(1) or bounded methods
// on the angle t in [0, pi/2] (|cos theta|, |sin theta|), the sign of
// cos theta entering as (-1)^(l - m):
//   m = 0:   P_l by the Stieltjes or Bessel-type expansion;
//   8 m^2 <= (l + 1/2) sin t: Hobson's series (legendre_asymptotic.hpp);
//   (l + 1/2) sin t <= legendre_miller_limit: the recurrence in the order run
//     downward from beyond its turning point (Miller), normalised by the sum
//     rule sum_m Y_l^m(t)^2 = (2l + 1)/(4 pi) (Unsold) and signed by Y_l^0 or
//     Y_l^1;
//   elsewhere, for now, the degree recurrence.

inline constexpr long double legendre_miller_limit = 2048;

// The angle of the expansions from the parts of sphere_angle: from the exact
// reduction where there is one, else from |cos theta| (exact for the
// associated function's double x; from cosl for |theta| >= 2^30).
inline legendre_angle expansion_angle(const sphere_angle& a, long double nu) {
  if (a.reduced) return legendre_angle_of_reduced(a.k, a.r);
  return legendre_angle_of(a.x.hi, nu);
}

// Y_l^m for m >= 1 by Hobson's series: sqrt((2l + 1)/(4 pi)) times
// (2/sqrt(pi)) sqrt(Gamma(l + m + 1) Gamma(l - m + 1))/Gamma(l + 3/2) sum / sqrt(2 sin t),
// the gamma factor as Gamma(l + 1)/Gamma(l + 3/2) (legendre_gamma_ratio_scaled)
// times the square root of prod_(j=1..m) (l + j)/(l + 1 - j).
inline long double spherical_hobson(std::uint32_t l, std::uint32_t m, const legendre_angle& g) {
  const long double ll = l;
  long double ratio = 1;
  long double j = 1;
  for (std::uint32_t i = 1; i <= m; ++i, j += 1) ratio *= (ll + j) / (ll + 1 - j);
  return std::sqrt((2 * ll + 1) / constants::four_pi * ratio) * stieltjes_amplitude(l, g.s) * hobson_sum(l, m, g);
}

// Y_l^m near the pole by Miller's method (see above), as q 2^e, with cot t as
// hi + lo.
// Starts at M = max(m, z) + 8 z^(1/3) + 40, z = (l + 1/2) sin t, where the
// sequence decays faster than any rounding it started from. Returns 0 with an
// underflow where the estimate (z e / (2m))^m sqrt(l) of a decaying Y_l^m
// (m > z), times exp(log_scale) (the factor the caller applies), is below
// 1e-330.
template <class Policy>
inline scaled_value<long double> spherical_miller(std::uint32_t l, std::uint32_t m, const legendre_angle& g,
                                                  ddouble cot, long double log_scale, const Policy& pol) {
  const long double ll = l;
  const long double nu = ll + 0.5L;
  const long double z = nu * g.s;
  const long double mm = m;
  if (mm > z) {
    const long double log_estimate = mm * elem::log(z * 2.71828182845904523536L / (2 * mm)) + 0.5L * elem::log(nu);
    if (log_estimate + log_scale < -760) {
      (void)policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
      return {0, 0};
    }
  }
  const long double top = std::fmax(mm, z) + 8 * elem::cbrt(z) + 40;
  const std::uint32_t M = static_cast<std::uint32_t>(std::fmin(top, ll));
  // Y^(k-1) = (a_k Y^k - Y^(k+1)) / b_k,
  // a_k = 2k cot t / sqrt((l - k)(l + k + 1)), b_k = sqrt((l + k)(l - k + 1)/((l - k)(l + k + 1))).
  long double y1 = 0;                  // Y^(k+1)
  long double y0 = 0x1p-8000L;         // Y^k, k = M
  long double sum = 0;                 // y_0^2 + 2 sum y_k^2 over what has been passed, scaled with the y
  long double target = (M == m) ? y0 : 0;
  std::int64_t e = 0;                  // the true sequence is y 2^e times the normalisation
  std::int64_t target_e = 0;
  long double y_one = 0;               // Y^1 and Y^0 as run
  long double k = M;
  for (std::uint32_t i = M; i >= 1; --i, k -= 1) {
    sum += 2 * (y0 * y0);
    const long double dk = (ll - k) * (ll + k + 1);
    // cot t with its low part: its rounding would move the phase of the
    // sequence by about (l + 1/2) sin t times it.
    const long double f = 2 * k / std::sqrt(dk);
    const long double b = std::sqrt((ll + k) * (ll - k + 1) / dk);
    const long double next = (((f * cot.hi) * y0 - y1) + (f * cot.lo) * y0) / b;  // Y^(k-1)
    y1 = y0;
    y0 = next;
    if (i - 1 == m) {
      target = y0;
      target_e = e;
    }
    if (i - 1 == 1) y_one = y0;
    if (std::fmax(std::fabs(y0), std::fabs(y1)) > 0x1p4000L) {
      // Values already stored keep the exponent they were produced at.
      y0 *= 0x1p-4000L;
      y1 *= 0x1p-4000L;
      sum *= 0x1p-8000L;
      e += 4000;
    }
  }
  sum += y0 * y0;  // k = 0 counted once
  const long double norm = std::sqrt((2 * ll + 1) / constants::four_pi / sum);
  // The sign: that of Y^0 (P_l) where |J0(v t)| >= |J1(v t)|, else that of
  // Y^1 = -dY^0/dt, which has the sign of J1(v t) there (P_l(cos t) is
  // J0(v t) to first order).
  const long double vt = nu * legendre_angle_value(g);
  const long double j0 = bessel_j0(vt);
  const long double j1 = bessel_j1(vt);
  bool negate;
  if (std::fabs(j0) >= std::fabs(j1)) {
    const long double p0 = (l >= legendre_asymptotic_degree)
                               ? ((nu * g.s >= legendre_stieltjes_threshold) ? legendre_p_stieltjes(l, g)
                                                                              : legendre_p_bessel(l, g))
                               : legendre_p_value(l, g.x);
    negate = (p0 < 0) != (y0 < 0);
  } else {
    negate = (j1 < 0) != (y_one < 0);
  }
  long double q = target * norm;
  if (negate) q = -q;
  return make_scaled(q, target_e - e);
}

// ---------------------------------------------------------------------------
// The Liouville-Green (WKB) form of the spherical function for large orders
// (m above legendre_upward_orders, l - m beyond the degree recurrence), on
// w = sqrt(sin t) Y, w'' + Q w = 0, Q = nu^2 - mu^2 / sin^2 t, nu = l + 1/2,
// mu^2 = m^2 - 1/4, with Qk the k-th derivative of Q in t. In the oscillatory
// range (nu sin t > mu)
//   w = A p^(-1/2) cos(Phi(t)) (l - m even) or A p^(-1/2) sin(Phi(t)) (odd),
//   Phi(t) = int_(pi/2)^t p,  p = sqrt(Q) + P2 + P4,
//   P2 = (5 Q1^2 - 4 Q Q2) / (32 Q^(5/2)),
//   P4 = (64 Q^3 Q4 - 448 Q^2 Q1 Q3 - 304 Q^2 Q2^2 + 1768 Q Q1^2 Q2 - 1105 Q1^4) / (2048 Q^(11/2)),
// the non-oscillatory phase function to its third order, matched at t = pi/2
// (where Phi = 0 and p' = 0) to the exact Y(pi/2) or Y'(pi/2):
//   Y(pi/2) = (-1)^((l-m)/2) sqrt((2l + 1)/(4 pi) rho_((l+m)/2) rho_((l-m)/2)),
//   Y'(pi/2) = -(-1)^((l-m-1)/2) sqrt((2l + 1)/(4 pi) (2i + 1) rho_i (2j + 1) rho_j),
//   i = (l + m - 1)/2, j = (l - m - 1)/2, rho_k = (2k - 1)!!/(2k)!!.
// The main phase in closed form, as hi + lo (it reaches 2^33):
//   int_(pi/2)^t sqrt(Q) = mu asin(mu cot t / kappa) - nu asin(nu cos t / kappa),
//   kappa^2 = nu^2 - mu^2 = (l + 1/2 - m)(l + 1/2 + m) + 1/4;
// the rest, of order 1/nu, by the 48-point Gauss-Legendre rule on [t, pi/2].
// The error of the form falls like nu^-5 times a power of the distance from
// the turning point sin t = mu/nu. Beyond the turning point: the leading-order
// decaying form (1/2) A (sin t sqrt(-Q))^(-1/2) exp(-H), H = int_t^(t_c)
// sqrt(-Q) in closed form (acosh in place of asin), with the sign of the
// connection at t_c; below 1e-330 an underflow.

struct wkb_q {
  long double q, q1, q2, q3, q4;
};

inline wkb_q wkb_q_of(long double nu2, long double mu2, long double S, long double C) {
  const long double s2 = S * S;
  const long double is2 = 1 / s2;
  wkb_q r;
  r.q = nu2 - mu2 * is2;
  r.q1 = 2 * mu2 * C * is2 / S;
  r.q2 = 2 * mu2 * (2 * s2 - 3) * is2 * is2;
  r.q3 = -8 * mu2 * C * (s2 - 3) * is2 * is2 / S;
  r.q4 = -8 * mu2 * ((2 * s2 - 15) * s2 + 15) * is2 * is2 * is2;
  return r;
}

// P2 + P4 for the derivatives d.
inline long double wkb_corrections(const wkb_q& d) {
  const long double q = d.q;
  const long double rq = std::sqrt(q);
  const long double q2 = q * q;
  const long double p2 = (5 * d.q1 * d.q1 - 4 * q * d.q2) / (32 * q2 * rq);
  const long double a = d.q1 * d.q1;
  const long double num = ((64 * q * d.q4 - 448 * d.q1 * d.q3 - 304 * d.q2 * d.q2) * q + 1768 * a * d.q2) * q -
                          1105 * a * a;
  const long double p4 = num / (2048 * (q2 * q2 * q * rq));
  return p2 + p4;
}

template <class Policy>
inline scaled_value<long double> spherical_wkb(std::uint32_t l, std::uint32_t m, const sphere_angle& a,
                                               const legendre_angle& g, const Policy& pol) {
  const long double ll = l;
  const long double mm = m;
  const long double nu = ll + 0.5L;
  const long double nu2 = nu * nu;
  const ddouble mu2 = dd_normalise(mm * mm, -0.25L);  // m^2 exact below 2^64
  const ddouble mu = dd_sqrt(mu2);
  ddouble kappa2;
  elem::two_prod(nu - mm, nu + mm, kappa2.hi, kappa2.lo);
  kappa2 = dd_add(kappa2, ddouble{0.25L, 0});
  const ddouble kappa = dd_sqrt(kappa2);
  // cos t, sin t (about 2^-110) and t.
  ddouble C, S;
  long double t;
  long double gap;  // pi/2 - t, from the exact reduction where there is one
  if (a.reduced) {
    const ddouble r = a.r.hi < 0 ? dd_neg(a.r) : a.r;
    ddouble sr, cr;
    dd_sincos(r.hi, sr, cr);
    sr = dd_normalise(sr.hi, sr.lo + r.lo * cr.hi);
    cr = dd_normalise(cr.hi, cr.lo - r.lo * sr.hi);
    if ((a.k & 1) == 0) {
      C = cr;
      S = sr;
      t = r.hi + r.lo;
      gap = (tables::legendre_half_pi_hi - r.hi) + (tables::legendre_half_pi_lo - r.lo);
    } else {
      C = sr;
      S = cr;
      t = (tables::legendre_half_pi_hi - r.hi) + (tables::legendre_half_pi_lo - r.lo);
      gap = r.hi + r.lo;
    }
  } else {
    C = a.x;
    S = a.s;
    t = legendre_angle_value(g);
    gap = constants::half_pi - t;
  }
  const ddouble cot = dd_div(C, S);
  // The value at pi/2 (or its derivative) and p(pi/2).
  const bool even = ((l - m) & 1) == 0;
  long double half;
  if (even) {
    half = std::sqrt((2 * nu) / constants::four_pi * double_factorial_ratio((static_cast<std::uint64_t>(l) + m) / 2) *
                     double_factorial_ratio((l - m) / 2));
    if (((l - m) / 2) & 1) half = -half;
  } else {
    const std::uint64_t i = (static_cast<std::uint64_t>(l) + m - 1) / 2;
    const std::uint64_t j = (l - m - 1) / 2;
    half = std::sqrt((2 * nu) / constants::four_pi * (2 * static_cast<long double>(i) + 1) *
                     double_factorial_ratio(i) * (2 * static_cast<long double>(j) + 1) * double_factorial_ratio(j));
    if ((j & 1) == 0) half = -half;
  }
  const long double mu2l = mu2.hi + mu2.lo;
  const long double p_half = (kappa.hi + kappa.lo) + wkb_corrections(wkb_q_of(nu2, mu2l, 1, 0));
  const long double amplitude_half = even ? half * std::sqrt(p_half) : half / std::sqrt(p_half);
  const long double mu_l = mu.hi + mu.lo;
  if (nu * (S.hi + S.lo) <= mu_l) {
    // Beyond the turning point: H = mu acosh(mu cot t/kappa) - nu acosh(nu cos t/kappa).
    const long double k_l = kappa.hi + kappa.lo;
    const long double Hv = mu_l * elem::acosh(std::fmax(1.0L, mu_l * (cot.hi + cot.lo) / k_l)) -
                           nu * elem::acosh(std::fmax(1.0L, nu * (C.hi + C.lo) / k_l));
    const long double mq = std::fmax(mu2l / (S.hi * S.hi) - nu2, 0x1p-64L);
    const long double log_value = elem::log(std::fabs(amplitude_half) / 2) - 0.25L * elem::log(S.hi * S.hi * mq) - Hv;
    if (log_value < -760) {
      (void)policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
      return {0, 0};
    }
    // The sign of the connection: Phi at the turning point is -(nu - mu) pi/2.
    const long double total = (nu - mu_l) * constants::half_pi;
    const long double k = std::nearbyint((total + (even ? -1 : 1) * constants::pi / 4) / constants::pi);
    long double v = elem::exp(log_value);
    if (std::fmod(k, 2) != 0) v = -v;
    if (amplitude_half < 0) v = -v;
    return make_scaled(v, 0);
  }
  // Phi0 = mu asin(mu cot t / kappa) - nu asin(nu cos t / kappa)
  const ddouble alpha = dd_asin_unit(dd_div(dd_mul(C, nu), kappa));
  const ddouble beta = dd_asin_unit(dd_div(dd_mul(mu, cot), kappa));
  const ddouble phi0 = dd_add(dd_mul(mu, beta), dd_neg(dd_mul(alpha, nu)));
  // - int_t^(pi/2) (P2 + P4)
  // The width from the gap itself: next to pi/2, half_pi - t would carry the
  // rounding of half_pi (2^-65) into a width of the size of the gap.
  const long double width = gap / 2;
  const long double centre = t + width;
  long double integral = 0;
  for (std::size_t i = 0; i < 24; ++i) {
    const long double dx = width * tables::legendre_gauss_x[i];
    long double s1, c1, s2, c2;
    ld_sincos(centre + dx, s1, c1);
    ld_sincos(centre - dx, s2, c2);
    integral += tables::legendre_gauss_w[i] *
                (wkb_corrections(wkb_q_of(nu2, mu2l, s1, c1)) + wkb_corrections(wkb_q_of(nu2, mu2l, s2, c2)));
  }
  integral *= width;
  ddouble r;
  const unsigned quadrant = reduce_half_pi(phi0, r);
  r = dd_normalise(r.hi, r.lo - integral);
  long double cphi, sphi;
  quadrant_cos_sin(quadrant, r, cphi, sphi);
  // Q = nu^2 - mu^2 / sin^2 t = kappa^2 - mu^2 cot^2 t: near the diagonal
  // m ~ l the two large terms of the first form cancel to a few bits, while
  // kappa^2 holds their difference exactly.
  wkb_q here = wkb_q_of(nu2, mu2l, S.hi, C.hi);
  here.q = (kappa2.hi - mu2l * (cot.hi * cot.hi)) + (kappa2.lo - mu2l * (2 * cot.hi * cot.lo));
  const long double p_here = std::sqrt(here.q) + wkb_corrections(here);
  const long double v = amplitude_half / std::sqrt((S.hi + S.lo) * p_here) * (even ? cphi : sphi);
  return make_scaled(v, 0);
}

// cot t = |cos theta| / |sin theta| as hi + lo: from the reduced angle (cos r
// / sin r, or tan r beside pi/2) where there is one, else from the parts.
inline ddouble cotangent(const sphere_angle& a) {
  if (a.reduced) {
    ddouble r = a.r.hi < 0 ? dd_neg(a.r) : a.r;
    ddouble sr, cr;
    semi_dd_sincos(r.hi, sr, cr);
    sr = dd_normalise(sr.hi, sr.lo + r.lo * cr.hi);
    cr = dd_normalise(cr.hi, cr.lo - r.lo * sr.hi);
    return (a.k & 1) ? dd_div(sr, cr) : dd_div(cr, sr);
  }
  return dd_div(a.x, a.s);
}

// Y_l^m for m up to legendre_upward_orders at z = (l + 1/2) sin t above
// legendre_miller_limit: the recurrence in the order run upward from Y_l^0
// (Stieltjes) and Y_l^1 (Hobson), unnormalised so that it needs neither
// square roots nor divisions,
//   R^m = Y^m sqrt(D_m), D_m = prod_(k=1..m) (l + k)(l - k + 1) = (l + m)!/(l - m)!,
//   R^(k+1) = 2k cot t R^k - (l + k)(l - k + 1) R^(k-1),
// which is stable while k stays below the turning point z of the order. A
// target beyond z - 6 z^(1/3) takes Miller's downward recurrence from past the
// turning point down to there, fitted to the upward values at two orders.
inline constexpr std::uint32_t legendre_upward_orders = 4096;

template <class Policy>
inline scaled_value<long double> spherical_upward(std::uint32_t l, std::uint32_t m, const legendre_angle& g,
                                                  ddouble cot, long double log_scale, const Policy& pol) {
  const long double ll = l;
  const long double nu = ll + 0.5L;
  const long double z = nu * g.s;
  const long double mm = m;
  if (mm > z) {
    const long double log_estimate = mm * elem::log(z * 2.71828182845904523536L / (2 * mm)) + 0.5L * elem::log(nu);
    if (log_estimate + log_scale < -760) {
      (void)policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
      return {0, 0};
    }
  }
  const long double turn = z - 6 * elem::cbrt(z);
  const std::uint32_t m_up = (mm <= turn) ? m : static_cast<std::uint32_t>(std::fmax(turn, 2));
  // Upward from R^0 = Y^0, R^1 = Y^1 sqrt(l (l + 1)).
  const long double y0 = std::sqrt((2 * nu) / constants::four_pi) * legendre_p_stieltjes(l, g);
  const long double y1 = spherical_hobson(l, 1, g);
  long double r0 = y0;
  long double r1 = y1 * std::sqrt(ll * (ll + 1));
  long double D = ll * (ll + 1);
  std::int64_t er = 0, ed = 0;
  long double k = 1;
  long double r_prev_at_up = r0;  // R^(m_up - 1)
  for (std::uint32_t i = 1; i < m_up; ++i, k += 1) {
    const long double two_k = 2 * k;
    const long double next = ((two_k * cot.hi) * r1 - ((ll + k) * (ll - k + 1)) * r0) + (two_k * cot.lo) * r1;
    r0 = r1;
    r1 = next;
    D *= (ll + k + 1) * (ll - k);
    if ((i & 15) == 0) {
      if (std::fmax(std::fabs(r0), std::fabs(r1)) > 0x1p4096L) {
        r0 *= 0x1p-4096L;
        r1 *= 0x1p-4096L;
        er += 4096;
      }
      if (D > 0x1p8192L) {
        D *= 0x1p-8192L;
        ed += 8192;
      }
    }
  }
  r_prev_at_up = r0;
  if (m_up == m) {
    if (m == 1) return make_scaled(y1, 0);
    // Y^m = R^m / sqrt(D_m), the exponent of D made even first.
    if (ed % 2) { D *= 2; ed -= 1; }
    return make_scaled(r1 / std::sqrt(D), er - ed / 2);
  }
  // Miller: from M = max(m, z) + 8 z^(1/3) + 40 down to m_up - 1, unnormalised
  // as above: R^(k-1) = (2k cot t R^k - R^(k+1)) / ((l + k)(l - k + 1)).
  const std::uint32_t M = static_cast<std::uint32_t>(std::fmin(std::fmax(mm, z) + 8 * elem::cbrt(z) + 40, ll));
  long double d1 = 0;  // R^(k+1)
  long double d0 = 1;  // R^k, k = M
  std::int64_t e = 0;
  long double target = (M == m) ? d0 : 0;
  std::int64_t target_e = 0;
  long double at_up = 0, at_up_minus = 0;
  std::int64_t e_up = 0;
  long double kk = M;
  for (std::uint32_t i = M; i >= m_up; --i, kk -= 1) {
    const long double two_k = 2 * kk;
    const long double prev =
        (((two_k * cot.hi) * d0 - d1) + (two_k * cot.lo) * d0) / ((ll + kk) * (ll - kk + 1));  // R^(k-1)
    d1 = d0;
    d0 = prev;
    if (i - 1 == m) {
      target = d0;
      target_e = e;
    }
    if (i == m_up) {
      at_up = d1;        // R^(m_up)
      at_up_minus = d0;  // R^(m_up - 1)
      e_up = e;
    }
    // Downward the unnormalised terms shrink by about (l + k)(l - k + 1) per
    // step (or grow, where the sequence itself does): kept near 1.
    if (std::fmax(std::fabs(d0), std::fabs(d1)) > 0x1p4000L) {
      d0 *= 0x1p-4000L;
      d1 *= 0x1p-4000L;
      e += 4000;
    } else if (std::fabs(d0) < 0x1p-4000L && std::fabs(d1) < 0x1p-4000L) {
      d0 *= 0x1p4000L;
      d1 *= 0x1p4000L;
      e -= 4000;
    }
    if (i == m_up) break;
  }
  // Fit lambda d = r at m_up - 1 and m_up, with the upward values at the
  // exponent er and the downward ones at e_up:
  // lambda = (r1 a + r0 b) / (a^2 + b^2) 2^(er - e_up).
  const long double num = r1 * at_up + r_prev_at_up * at_up_minus;
  const long double den = at_up * at_up + at_up_minus * at_up_minus;
  const long double lambda = num / den;
  // D_m = D_(m_up) prod_(k = m_up+1..m) (l + k)(l - k + 1)
  long double kd = static_cast<long double>(m_up) + 1;
  for (std::uint32_t i = m_up + 1; i <= m; ++i, kd += 1) {
    D *= (ll + kd) * (ll - kd + 1);
    if (D > 0x1p8192L) {
      D *= 0x1p-8192L;
      ed += 8192;
    }
  }
  if (ed % 2) { D *= 2; ed -= 1; }
  return make_scaled(lambda * target / std::sqrt(D), (er - e_up) + (target_e) - ed / 2);
}

// ln of an upper bound of |Y_l^m(theta)| from |T_l^m(x)| <= T_l^m(1)
// (the Jacobi polynomial P_(l-m)^(m,m) is largest at x = +-1):
//   |Y| <= sqrt((2l + 1)/(4 pi)) s^m sqrt((l + m)!/(l - m)!) / (2^m m!).
// Taken only for large l - m and m (two lgamma calls), where it can save a
// long recurrence whose result would be far below the double range.
template <class Policy>
inline long double spherical_log_bound(std::uint32_t l, std::uint32_t m, long double s, const Policy& pol) {
  const long double ll = l;
  const long double mm = m;
  return 0.5L * elem::log((2 * ll + 1) / constants::four_pi) + mm * elem::log(s) +
         0.5L * (velth::math::lgamma(ll + mm + 1, pol) - velth::math::lgamma(ll - mm + 1, pol)) -
         mm * 0.693147180559945309417L - velth::math::lgamma(mm + 1, pol);
}

inline constexpr std::uint32_t legendre_bound_from = 1000;

// Whether the expansions of this section (rather than the degree recurrence)
// serve Y_l^m at the angle g: always for l - m beyond the recurrence's steps;
// below, from degree 64 on for the order 0, Hobson's series where it applies,
// and Miller's or the upward recurrence in the order where they take fewer
// steps than the degree recurrence (they are also more accurate there).
// Up to this many steps the degree recurrence also serves where the
// Liouville-Green form would be taken next to (or beyond) its turning point,
// where that form loses accuracy (about 400 us at most).
inline constexpr std::uint64_t legendre_turning_recurrence_steps = 40000;

// Whether the Liouville-Green form is near its turning point at g: beyond it
// (Q <= 0), or with its first correction P2 above 2^-21 of sqrt(Q).
inline bool wkb_near_turning_point(std::uint32_t l, std::uint32_t m, const legendre_angle& g) {
  const long double nu = static_cast<long double>(l) + 0.5L;
  const long double mm = m;
  const wkb_q d = wkb_q_of(nu * nu, mm * mm - 0.25L, g.s, g.x);
  if (!(d.q > 0)) return true;
  const long double p2 = (5 * d.q1 * d.q1 - 4 * d.q * d.q2) / (32 * d.q * d.q * d.q);
  return std::fabs(p2) > 0x1p-21L;
}

inline bool expansions_apply(std::uint32_t l, std::uint32_t m, const legendre_angle& g) {
  const std::uint32_t steps = l - m;
  if (steps > legendre_recurrence_steps) {
    // Orders that leave only the Liouville-Green form.
    const long double z = (static_cast<long double>(l) + 0.5L) * g.s;
    const bool wkb = m != 0 && m > legendre_upward_orders && z > legendre_miller_limit &&
                     !(z >= legendre_stieltjes_threshold && 8 * static_cast<long double>(m) * m <= z);
    return !(wkb && steps <= legendre_turning_recurrence_steps && wkb_near_turning_point(l, m, g));
  }
  if (l < legendre_asymptotic_degree) return false;
  if (m == 0) return true;
  if (steps <= 128) return false;
  const long double z = (static_cast<long double>(l) + 0.5L) * g.s;
  const long double mm = m;
  if (z >= legendre_stieltjes_threshold && 8 * mm * mm <= z) return true;
  if (z <= legendre_miller_limit) return 4 * (std::fmax(mm, z) + 8 * elem::cbrt(z) + 40) < steps;
  // The upward recurrence only where no turning point is passed (its fit to
  // Miller's sequence beyond one costs a few units of 2^-64 more).
  if (m <= legendre_upward_orders) return mm + 200 < steps && mm < z - 6 * elem::cbrt(z);
  return false;
}

// Whether spherical_large takes a recurrence in the order (Miller's or the
// upward one) at l, m, g.
inline bool order_recurrence_taken(std::uint32_t l, std::uint32_t m, const legendre_angle& g) {
  if (m == 0) return false;
  const long double z = (static_cast<long double>(l) + 0.5L) * g.s;
  if (z >= legendre_stieltjes_threshold && 8 * static_cast<long double>(m) * m <= z) return false;
  return z <= legendre_miller_limit || m <= legendre_upward_orders;
}

// log_scale: ln of the factor the caller multiplies Y by (0 for Y itself,
// ln sqrt(4 pi/(2l + 1) (l + m)!/(l - m)!) for P), for the early underflow
// decisions of the recurrences in the order.
template <class Policy>
inline scaled_value<long double> spherical_large(std::uint32_t l, std::uint32_t m, const sphere_angle& a,
                                                 const legendre_angle& g, long double log_scale,
                                                 const Policy& pol) {
  const long double nu = static_cast<long double>(l) + 0.5L;
  const long double z = nu * g.s;
  scaled_value<long double> y;
  if (m == 0) {
    const long double p = z >= legendre_stieltjes_threshold ? legendre_p_stieltjes(l, g) : legendre_p_bessel(l, g);
    y = make_scaled(std::sqrt((2 * nu) / constants::four_pi) * p, 0);
  } else if (z >= legendre_stieltjes_threshold && 8 * static_cast<long double>(m) * m <= z) {
    y = make_scaled(spherical_hobson(l, m, g), 0);
  } else if (z <= legendre_miller_limit) {
    y = spherical_miller(l, m, g, cotangent(a), log_scale, pol);
  } else if (m <= legendre_upward_orders) {
    y = spherical_upward(l, m, g, cotangent(a), log_scale, pol);
  } else {
    y = spherical_wkb(l, m, a, g, pol);
  }
  if (a.cos_negative && ((l - m) & 1)) y.q = -y.q;
  return y;
}

// ---------------------------------------------------------------------------
// Far below the turning point, next to the poles: the hypergeometric series of
// T_l^m about x = 1,
//   T_l^m(1 - d) = T_l^m(1) sum_j c_j,  c_0 = 1,
//   c_(j+1) = c_j (j + m - l)(j + l + m + 1) / ((j + m + 1)(j + 1)) (d/2),
//   T_l^m(1) = (l + m)! / ((l - m)! 2^m m!),
// where rho = (l - m)(l + m + 1) d / (2 (m + 1)) <= 1/4: the terms alternate
// and fall at least by rho each, so the sum lies in [3/4, 1] and 2^-66 is
// reached within 33 terms. P_l^m = T_l^m(1) s^m sum and
// Y_l^m = sqrt((2l + 1)/(4 pi)) sqrt((l + m)!/(l - m)!) / (2^m m!) s^m sum,
// the factorials from their logarithms in double-long-double. Taken for orders
// above legendre_upward_orders, where Miller's recurrence in the order would
// run over m steps and the degree recurrence over l - m.
inline constexpr long double legendre_pole_series_rho = 0.25L;

inline long double pole_series_rho(std::uint32_t l, std::uint32_t m, ddouble d) {
  return (static_cast<long double>(l - m) * (static_cast<long double>(l) + m + 1)) * (d.hi + d.lo) /
         (2 * (static_cast<long double>(m) + 1));
}

inline long double pole_series_sum(std::uint32_t l, std::uint32_t m, ddouble d) {
  const long double h = (d.hi + d.lo) / 2;
  long double a = static_cast<long double>(m) - l;
  long double b = static_cast<long double>(l) + m + 1;
  long double c = static_cast<long double>(m) + 1;
  long double j = 1;
  long double term = 1;
  long double sum = 1;
  for (std::uint32_t i = 0; i < l - m; ++i, a += 1, b += 1, c += 1, j += 1) {
    term *= (a * b) / (c * j) * h;
    sum += term;
    if (std::fabs(term) < 0x1p-66L) break;
  }
  return sum;
}

// Y (spherical) or P as q 2^e by the series, 1 <= m <= l, no Condon-Shortley
// phase, the sign of cos theta entering as (-1)^(l - m).
inline scaled_value<long double> pole_series(std::uint32_t l, std::uint32_t m, const sphere_angle& a,
                                             bool spherical) {
  const scaled_value<long double> power = sine_power_of(a, m);
  if (power.q == 0) return power;
  const std::uint64_t L = l;
  const ddouble ratio = dd_add(dd_log_factorial(L + m), dd_neg(dd_log_factorial(L - m)));
  ddouble log_factor = spherical ? ddouble{ratio.hi / 2, ratio.lo / 2} : ratio;
  const long double mm = m;
  ddouble m_ln2;
  elem::two_prod(mm, tables::legendre_ln2_hi, m_ln2.hi, m_ln2.lo);
  m_ln2.lo += mm * tables::legendre_ln2_lo;
  log_factor = dd_add(log_factor, dd_neg(dd_add(m_ln2, dd_log_factorial(m))));
  const scaled_value<long double> f = scaled_exp(log_factor);
  long double q = (f.q * power.q) * pole_series_sum(l, m, a.d);
  if (spherical) q *= std::sqrt((2 * static_cast<long double>(l) + 1) / constants::four_pi);
  if (a.cos_negative && ((l - m) & 1)) q = -q;
  return make_scaled(q, f.e + power.e);
}

// Y_l^m (no Condon-Shortley phase, |sin theta|^m) as q 2^e, 0 <= m <= l.
template <class Policy>
inline scaled_value<long double> spherical_general(std::uint32_t l, std::uint32_t m, const sphere_angle& a,
                                                   const Policy& pol) {
  if (m > 0 && a.s.hi == 0) return {0, 0};  // the pole: an exact zero
  if (m > legendre_bound_from && l - m > legendre_bound_from &&
      spherical_log_bound(l, m, a.s.hi, pol) < -800) {
    (void)policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
    return {0, 0};
  }
  if ((m > legendre_upward_orders || l - m > legendre_recurrence_steps) &&
      pole_series_rho(l, m, a.d) <= legendre_pole_series_rho) {
    return pole_series(l, m, a, true);
  }
  if (l >= legendre_asymptotic_degree) {
    const legendre_angle g = expansion_angle(a, static_cast<long double>(l) + 0.5L);
    if (expansions_apply(l, m, g)) {
      const scaled_value<long double> y = spherical_large(l, m, a, g, 0, pol);
      // The recurrences in the order (Miller's and the upward one) carry the
      // errors of their start values and steps as some 2^-60 of E: next to a
      // zero (l = 4012, m = 1544, |Y| = E/100) several double ulps of Y.
      // There the pair recurrence in the degree serves where it is not too
      // long.
      if (order_recurrence_taken(l, m, g) && l - m <= legendre_recurrence_steps && l - m >= legendre_pair_steps &&
          a.s.hi > 0) {
        const long double q_lg = spherical_q(l, m, a);
        if (q_lg > 0 && spherical_next_to_zero(l, a, q_lg, y.q, y.e)) return spherical_by_pairs(l, m, a);
      }
      return y;
    }
  }
  return spherical_by_recurrence(l, m, a);
}

// P_l^m (no Condon-Shortley phase) as q 2^e, 1 <= m <= l:
// Y sqrt(4 pi/(2l + 1)) sqrt((l + m)!/(l - m)!) where the expansions serve.
template <class Policy>
inline scaled_value<long double> associated_general(std::uint32_t l, std::uint32_t m, const sphere_angle& a,
                                                    const Policy& pol) {
  if (m > legendre_bound_from && l - m > legendre_bound_from && a.s.hi > 0) {
    // |P| = |Y| sqrt(4 pi/(2l + 1) (l + m)!/(l - m)!)
    const long double ll = l;
    const long double mm = m;
    const long double bound = spherical_log_bound(l, m, a.s.hi, pol) +
                              0.5L * (elem::log(constants::four_pi / (2 * ll + 1)) +
                                      velth::math::lgamma(ll + mm + 1, pol) - velth::math::lgamma(ll - mm + 1, pol));
    if (bound < -800) {
      (void)policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
      return {0, 0};
    }
  }
  if (m > legendre_upward_orders || l - m > legendre_recurrence_steps) {
    const long double rho = pole_series_rho(l, m, a.d);
    if (rho <= legendre_pole_series_rho) return pole_series(l, m, a, false);
    // Between the pole and the turning point w = sqrt(sin t) P is positive,
    // increasing and convex (w'' = -Q w with Q < 0), so P(t) >= P(t1)
    // sqrt(sin t1 / sin t) for the t1 < t where rho = 1/4, and there P(t1) is
    // at least 3/4 of T_l^m(1) s1^m: beyond the long double range by more
    // than a margin, the value is an overflow of known sign, found without
    // any long computation.
    const long double nu = static_cast<long double>(l) + 0.5L;
    const long double mm = m;
    if ((nu * a.s.hi) * (nu * a.s.hi) < mm * mm - 0.25L) {
      const long double d1 = (a.d.hi + a.d.lo) * (legendre_pole_series_rho / rho);
      const long double log_s1 = 0.5L * elem::log(d1 * (2 - d1));
      const long double log_lower = velth::math::lgamma(static_cast<long double>(l) + mm + 1, pol) -
                                    velth::math::lgamma(static_cast<long double>(l - m) + 1, pol) -
                                    mm * 0.693147180559945309417L - velth::math::lgamma(mm + 1, pol) +
                                    mm * log_s1 + 0.5L * (log_s1 - elem::log(a.s.hi)) - 0.2877L;  // ln(3/4)
      if (log_lower > 11400) {
        const long double big = policies::raise_overflow_error<long double>(assoc_legendre_function,
                                                                            "Overflow Error", pol);
        return make_scaled(a.cos_negative && ((l - m) & 1) ? -big : big, 0);
      }
    }
  }
  if (l >= legendre_asymptotic_degree) {
    const long double nu = static_cast<long double>(l) + 0.5L;
    const legendre_angle g = expansion_angle(a, nu);
    if (expansions_apply(l, m, g)) {
      // (the early underflow decisions of the order recurrences, made on Y,
      // see the factor that turns Y into P)
      const long double log_scale =
          0.5L * (elem::log(constants::four_pi / (2 * nu)) +
                  velth::math::lgamma(static_cast<long double>(l) + m + 1, pol) -
                  velth::math::lgamma(static_cast<long double>(l - m) + 1, pol));
      const scaled_value<long double> y = spherical_large(l, m, a, g, log_scale, pol);
      if (y.q == 0) return y;
      scaled_value<long double> f = factorial_ratio_scaled(l, m, pol);
      if (f.e & 1) {
        f.q *= 2;
        f.e -= 1;
      }
      return make_scaled(y.q * std::sqrt(constants::four_pi / (2 * nu) * f.q), y.e + f.e / 2);
    }
  }
  return associated_by_recurrence(l, m, a, pol);
}

// ---------------------------------------------------------------------------
// Entry points.

inline constexpr const char* legendre_order_message =
    "The associated Legendre function of a negative order -m needs m <= l, but got m = %1%.";

// P_l^m(x) with the Condon-Shortley phase for the exported associated
// Legendre function: degree l >= 0, order m of either sign (a negative order
// is P_l^m = (-1)^|m| (l - |m|)!/(l + |m|)! P_l^|m|; |m| > l is a domain
// error), x in [-1, 1] (EDOM outside) or NaN. The argument's type X is
// double or long double: a double caller passes its double (in a register),
// since a long double argument of an out-of-line call travels through memory
// and its reload waits some 20 ns for the store.
template <class Policy, class X>
inline long double assoc_legendre_p(std::uint32_t l, std::int64_t m, X x_in, const Policy& pol) {
  static_assert(std::is_same_v<X, double> || std::is_same_v<X, long double>, "double or long double argument");
  const long double x = x_in;
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<long double>(assoc_legendre_function, legendre_domain_message, x, pol);
  }
  const std::uint64_t am = static_cast<std::uint64_t>(m < 0 ? -m : m);
  if (m < 0 && am > l) {
    return policies::raise_domain_error<long double>(assoc_legendre_function, legendre_order_message,
                                                     static_cast<long double>(am), pol);
  }
  if (am > l) return 0;
  if (am == 0) return velth::math::legendre_p(l, x, pol);
  // A NaN x gives NaN without a report wherever the value depends on x.
  if (std::isnan(x)) return x;
  const std::uint32_t mm = static_cast<std::uint32_t>(am);
  if (std::fabs(x) == 1) return (am & 1) ? -0.0L : 0.0L;
  if (m > 0 && assoc_legendre_is_moderate(l, am)) {
    if (l <= 4) return assoc_legendre_low_degree(l, mm, x);
    return assoc_legendre_moderate(l, mm, x_in, pol);
  }
  const sphere_angle a = sphere_angle_of_cosine(x);
  scaled_value<long double> p = associated_general(l, mm, a, pol);
  if (m < 0) {
    const scaled_value<long double> g = factorial_ratio_scaled(l, am, pol);
    p = make_scaled(p.q / g.q, p.e - g.e);
  } else if (am & 1) {
    p.q = -p.q;
  }
  return scaled_to_value(p, pol);
}

// P_l^m(x) with the Condon-Shortley phase from a given power of the sine
// s = (1 - x^2)^(|m|/2) (or |sin theta|^|m|): (-1)^m (2m - 1)!! s T_l(x); a
// negative order as in assoc_legendre_p. For l - |m| <= legendre_recurrence_steps.
template <class T, class Policy>
inline T legendre_p_imp(std::uint32_t l, std::int64_t m, T x, T s, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<T>(assoc_legendre_function, legendre_domain_message, x, pol);
  }
  const std::uint64_t am = static_cast<std::uint64_t>(m < 0 ? -m : m);
  if (m < 0 && am > l) {
    return policies::raise_domain_error<T>(assoc_legendre_function, legendre_order_message, static_cast<T>(am), pol);
  }
  if (am > l) return 0;
  if (am == 0) return velth::math::legendre_p(l, x, pol);
  if (std::isnan(x)) return x;
  const std::uint32_t mm = static_cast<std::uint32_t>(am);
  const T ax = std::fabs(x);
  const recurrence_result r = assoc_recurrence<false>(l, mm, ddouble{ax, 0}, ddouble{1 - ax, 0});
  const scaled_value<long double> df = double_factorial_scaled(am, pol);
  const scaled_value<long double> inv = inverse_factorial_scaled(l - mm);
  long double q = ((df.q * inv.q) * s) * r.u;
  if (x < 0 && ((l - mm) & 1)) q = -q;
  scaled_value<long double> p = make_scaled(q, df.e + inv.e + r.eu);
  if (m < 0) {
    const scaled_value<long double> g = factorial_ratio_scaled(l, am, pol);
    p = make_scaled(p.q / g.q, p.e - g.e);
  } else if (am & 1) {
    p.q = -p.q;
  }
  return scaled_to_value(p, pol);
}

// ---------------------------------------------------------------------------
// Spherical harmonic.

// K = sqrt((2n + 1)/(4 pi) (n - m)!/(n + m)!) for 0 <= m <= n <= 4.
inline constexpr long double legendre_low_degree_norm[5][5] = {
    {0.282094791773878143474L, 0, 0, 0, 0},
    {0.4886025119029199215864L, 0.3454941494713354792652L, 0, 0, 0},
    {0.6307831305050400120618L, 0.2575161346821263868948L, 0.1287580673410631934474L, 0, 0},
    {0.7463526651802307828288L, 0.2154534560761004353383L, 0.06813236509555215755974L,
     0.02781492157551893931496L, 0},
    {0.8462843753216344304221L, 0.1892349391515120036185L, 0.04460310290381927786347L,
     0.01192068067522240256356L, 0.004214597070904596502469L}};

// Y_n^m(theta) for 0 <= m <= n <= 4 and any finite theta: K times the closed
// forms of P_n^m in x = cos theta with |sin theta|^m, sine and cosine from
// the library's sincos (exact reduction, each within 0.56 ulp; sincos_inline
// above), so that
// s^2 keeps its relative accuracy next to the poles as well.
// elem::sincos, inlined: its kernel and reduction are inline pieces, and
// the out-of-line call would return both values through memory.
template <class A>
VELTH_ALWAYS_INLINE void sincos_inline(A x, long double& s, long double& c) {
  namespace td = elem::trig_detail;
  const A a = std::fabs(x);
  if (a < td::pi_over_4_float) {
    if (a < td::tiny) {
      s = x;
      c = 1;
    } else {
      td::sincos_kernel<false>(0, x, 0, s, c);
    }
    return;
  }
  if (a < td::cody_waite_limit) {
    long double hi, lo;
    const std::int64_t q = td::reduce_cody_waite_raw(x, hi, lo);
    td::sincos_kernel<true>(static_cast<unsigned>(q) & 3u, hi, lo, s, c);
    return;
  }
  elem::sincos(x, &s, &c);  // beyond 2^21 (and infinities, NaNs): out of line
}

template <class A>
VELTH_ALWAYS_INLINE long double spherical_low_degree_inline(std::uint32_t n, std::uint32_t m, A theta,
                                                            bool& sin_negative) {
  long double s, c;
  sincos_inline(theta, s, c);
  sin_negative = s < 0;
  const long double as = std::fabs(s);
  const long double p = (m == 0) ? legendre_p_value(n, c) : low_degree_associated(n, m, c, as, as * as);
  // (m <= n <= 4; the bounds stated so that no compiler sees an index beyond the table)
  return legendre_low_degree_norm[n < 4 ? n : 4][m < 4 ? m : 4] * p;
}

// The same out of line, for a double angle (which arrives in a register; a
// long double one is taken inline by spherical_value, whose own argument it
// already is).
template <class A>
VELTH_NOINLINE long double spherical_low_degree(std::uint32_t n, std::uint32_t m, A theta, bool& sin_negative) {
  return spherical_low_degree_inline(n, m, theta, sin_negative);
}

// Y_n^m(theta) for 5 <= n, n + m <= 400, m <= 32, next to a pole:
// theta = r or pi + r with |r| (n + 1) < 2^-12 (applies is false elsewhere,
// and nothing is computed). The series of spherical_moderate about x = 1
// with the sine and 1 - cosine of the small r from their Taylor series
// (sin r = r (1 - r^2/6 + r^4/120), 1 - cos r = (r^2/2)(1 - r^2/12 + r^4/360),
// each to far below 2^-64), without the angle's general reduction and
// tables. Out of line with the caller's angle as it is, so that its few
// long doubles stay in registers.
template <class A, class Policy>
VELTH_NOINLINE long double spherical_near_pole(std::uint32_t n, std::uint32_t m, A theta_in, bool& applies,
                                               bool& sin_negative, const Policy& pol) {
  const long double theta = theta_in;
  const long double scale = static_cast<long double>(n) + 1;
  long double r;
  bool at_pi = false;
  if (std::fabs(theta) * scale < 0x1p-12L) {
    r = theta;
  } else {
    // theta - pi: the first difference is exact (theta within a factor 2 of pi).
    r = (theta - 2 * tables::legendre_half_pi_hi) - 2 * tables::legendre_half_pi_lo;
    if (!(std::fabs(r) * scale < 0x1p-12L)) {
      applies = false;
      return 0;
    }
    at_pi = true;
  }
  applies = true;
  // sin theta = sin r (at 0) or -sin r (at pi)
  sin_negative = at_pi ? r > 0 : r < 0;
  const long double ar = std::fabs(r);
  const long double z = r * r;
  const long double as = ar - ar * (z * (1.0L / 6 - z * (1.0L / 120)));
  const long double d = (z * 0.5L) * (1 - z * (1.0L / 12 - z * (1.0L / 360)));
  const long double power = integer_power(as, m);
  if (m > 0 && as > 0 && power < std::numeric_limits<long double>::min()) {
    return policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
  }
  // As in spherical_moderate: T_n^m(1) = (n + m)! / ((n - m)! (2m)!) and
  // Y = sqrt((2n + 1)/(4 pi) (n + m)!/(n - m)!) / (2^m m!) s^m sum.
  // The ratios of the series' terms in double (the integers exact; the
  // quotients' rounding, 2^-53 of terms below 2^-25, stays below 2^-78 of the
  // sum), on the SSE unit beside the x87 work.
  const double nd = n;
  const double md = m;
  const double ratio1 = (md - nd) * (nd + md + 1) / (md + 1);
  const double ratio2 = (md - nd + 1) * (nd + md + 2) / (2 * (md + 2));
  const long double nn = n;
  const long double h = d / 2;
  const long double t1 = ratio1 * h;
  const long double t2 = t1 * ratio2 * h;
  long double u = 1 + (t1 + t2);
  const long double fm = table_factorial(m);
  const long double norm =
      std::sqrt((2 * nn + 1) * table_factorial(n + m) / (constants::four_pi * table_factorial(n - m) * (fm * fm))) *
      elem::pow2(-static_cast<int>(m));
  if (at_pi && ((n - m) & 1)) u = -u;
  return (norm * power) * u;
}

// Y_n^m(theta) for n + m <= 400 and |theta| < 2^30, without scaling: the
// angle reduced exactly and its sine, cosine and 1 - cosine from the table of
// legendre_asymptotic.hpp in long double (the sine to about 2^-80 where the
// power m > 32 needs it), the normalisation from the factorial table,
//   Y = (2m - 1)!! sqrt((2n + 1)/(4 pi) / ((n - m)! (n + m)!)) s^m U_n,
// and next to the poles, where n^2 (1 - |cos theta|) < 2^-24, the
// hypergeometric series of T_n^m about x = 1 in place of the recurrence:
//   T_n^m(1 - d) = T_n^m(1) sum_j (m - n)_j (n + m + 1)_j / ((m + 1)_j j!) (d/2)^j,
// three terms (each ratio below 2^-25). An underflow of s^m is reported (the
// result is below 1e-4000 then). Degrees from 5 on (spherical_low_degree
// serves the lower ones).
template <class Policy, class A>
VELTH_ALWAYS_INLINE long double spherical_moderate(std::uint32_t n, std::uint32_t m, A theta, bool& sin_negative,
                                                   const Policy& pol) {
  ddouble r;
  const unsigned k = reduce_angle(theta, r);
  const long double ar = std::fabs(r.hi);
  const long double rlo = r.hi < 0 ? -r.lo : r.lo;
  const int j = table_index(ar);
  const long double bb = ar - static_cast<long double>(j) / 64;
  const long double w = bb * bb;
  const long double sb3 = -(bb * w) * (1.0L / 6 - w * (1.0L / 120 - w * (1.0L / 5040 - w * (1.0L / 362880))));
  const long double cb1 = -w * (0.5L - w * (1.0L / 24 - w * (1.0L / 720 - w * (1.0L / 40320))));
  const long double sa = tables::legendre_sin64[j][0];
  const long double ca = tables::legendre_cos64[j][0];
  const long double sb = bb + sb3;
  // sin |r|, cos r, 1 - cos r
  long double sr = sa + ((tables::legendre_sin64[j][1] + ca * sb) + sa * cb1);
  long double cr = ca + ((tables::legendre_cos64[j][1] - sa * sb) + ca * cb1);
  long double dr = tables::legendre_one_minus_cos64[j] + (sa * sb - ca * cb1);
  sr += rlo * cr;
  cr -= rlo * sr;
  dr += rlo * sr;
  long double s, x, d;
  bool cos_negative;
  const bool r_negative = r.hi < 0;
  if ((k & 1) == 0) {
    s = sr;
    x = cr;
    d = dr;
    cos_negative = k == 2;
    sin_negative = (k == 2) ? !r_negative && sr > 0 : r_negative;
  } else {
    s = cr;
    x = sr;
    d = 1 - sr;
    cos_negative = (k == 1) ? !r_negative && sr > 0 : r_negative;
    sin_negative = k == 3;
  }
  long double power = 1;
  if (m > 0) {
    power = integer_power(s, m);
    if (m > 32 && s > 0) {
      // s to about 2^-80: its rounding would cost m times 2^-64 in s^m.
      long double p, pe;
      if ((k & 1) == 0) {
        elem::two_prod(ca, bb, p, pe);
        const ddouble h = dd_sum(sa, p);
        const long double lo = (((tables::legendre_sin64[j][1] + pe) + tables::legendre_cos64[j][1] * bb) +
                                (sa * cb1 + ca * sb3)) + rlo * cr;
        const ddouble exact = dd_normalise(h.hi, h.lo + lo);
        power *= 1 + static_cast<long double>(m) * (((exact.hi - s) + exact.lo) / s);
      } else {
        elem::two_prod(sa, bb, p, pe);
        const ddouble h = dd_sum(ca, -p);
        const long double lo = (((tables::legendre_cos64[j][1] - pe) - tables::legendre_sin64[j][1] * bb) +
                                (ca * cb1 - sa * sb3)) - rlo * sr;
        const ddouble exact = dd_normalise(h.hi, h.lo + lo);
        power *= 1 + static_cast<long double>(m) * (((exact.hi - s) + exact.lo) / s);
      }
    }
    if (s > 0 && power < std::numeric_limits<long double>::min()) {
      return policies::raise_underflow_error<long double>(assoc_legendre_function, "Underflow Error", pol);
    }
  }
  const long double nn = n;
  const long double mm = m;
  long double u;
  long double norm;
  // (2m - 1)!! = (2m)! / (2^m m!), the power of two applied last.
  const long double fm = table_factorial(m);
  const long double half_m = elem::pow2(-static_cast<int>(m));
  if (n == m) {
    u = 1;
    norm = std::sqrt((2 * nn + 1) * table_factorial(2 * m) / (constants::four_pi * (fm * fm))) * half_m;
  } else if (x > legendre_difference_form_above && (nn * nn) * d < 0x1p-24L) {
    // T_n^m(1) = (n + m)! / ((n - m)! (2m)!); with (2m - 1)!! this gives
    // Y = sqrt((2n + 1)/(4 pi) (n + m)!/(n - m)!) / (2^m m!) s^m sum.
    const long double h = d / 2;
    const long double t1 = (mm - nn) * (nn + mm + 1) / (mm + 1) * h;
    const long double t2 = t1 * ((mm - nn + 1) * (nn + mm + 2) / (2 * (mm + 2))) * h;
    u = 1 + (t1 + t2);
    norm = std::sqrt((2 * nn + 1) * table_factorial(n + m) / (constants::four_pi * table_factorial(n - m) * (fm * fm))) *
           half_m;
  } else {
    if (n >= legendre_moderate_precise_degree) {
      // The argument with its low part (about 2^-80), so that its rounding
      // does not move the phase by n times it: sin r or cos r as in
      // semi_dd_sincos, d from it.
      long double p, pe;
      ddouble xd, dd;
      if ((k & 1) == 0) {
        elem::two_prod(sa, bb, p, pe);
        const ddouble h = dd_sum(ca, -p);
        xd = dd_normalise(h.hi, h.lo + ((((tables::legendre_cos64[j][1] - pe) - tables::legendre_sin64[j][1] * bb) +
                                         (ca * cb1 - sa * sb3)) - rlo * sr));
        dd = ddouble{d, 0};
      } else {
        elem::two_prod(ca, bb, p, pe);
        const ddouble h = dd_sum(sa, p);
        xd = dd_normalise(h.hi, h.lo + ((((tables::legendre_sin64[j][1] + pe) + tables::legendre_cos64[j][1] * bb) +
                                         (sa * cb1 + ca * sb3)) + rlo * cr));
        dd = dd_add(ddouble{1, 0}, dd_neg(xd));
      }
      if (xd.hi > legendre_difference_form_above) {
        u = assoc_recurrence<true, true, false>(n, m, dd).u;
      } else {
        u = assoc_recurrence<true, false, false>(n, m, xd).u;
      }
    } else {
      u = assoc_recurrence<false>(n, m, ddouble{x, 0}, ddouble{d, 0}).u;
    }
    const long double f2m = table_factorial(2 * m);
    norm = std::sqrt((2 * nn + 1) * (f2m * f2m) /
                     (constants::four_pi * ((fm * fm) * (table_factorial(n - m) * table_factorial(n + m))))) *
           half_m;
  }
  if (cos_negative && ((n - m) & 1)) u = -u;
  return (norm * power) * u;
}

// Y_n^m(theta) without the Condon-Shortley phase, |sin theta|^m, theta finite:
// the unscaled recurrence of spherical_moderate where n + m <= 400 and the
// expansions do not apply, else spherical_general.
// The angle's type A is double or long double (see assoc_legendre_p).
template <class Policy, class A>
VELTH_NOINLINE long double spherical_value(std::uint32_t n, std::uint32_t m, A theta_in, bool& sin_negative,
                                   const Policy& pol) {
  static_assert(std::is_same_v<A, double> || std::is_same_v<A, long double>, "double or long double angle");
  if (n <= 4) {
    if constexpr (std::is_same_v<A, double>) {
      return spherical_low_degree(n, m, theta_in, sin_negative);
    } else {
      return spherical_low_degree_inline(n, m, theta_in, sin_negative);
    }
  }
  if (m <= 32 && static_cast<std::uint64_t>(n) + m <= legendre_factorial_table_max) {
    // A first look at the distance from the poles in the angle's own type
    // (the double's on the SSE unit); spherical_near_pole decides exactly.
    const A scale = static_cast<A>(n) + 1;
    const A far = A(0x1.01p-12);
    if (std::fabs(theta_in) * scale < far || std::fabs(theta_in - A(constants::pi)) * scale < far) {
      bool applies = false;
      const long double y = spherical_near_pole(n, m, theta_in, applies, sin_negative, pol);
      if (applies) return y;
    }
  }
  // (theta_in is used as it is below: for a double the x87 takes it as a
  // 64-bit memory operand, where a long double copy would be spilled and
  // reloaded at once, a stall each time.)
  const std::uint64_t nn = n;
  if (nn + m <= legendre_factorial_table_max) {
    // The order 0 from degree 64 on by the expansions in the degree, except
    // next to the poles, where the series about x = 1 of spherical_moderate
    // costs less (theta within 2^-12/n of 0 or pi, theta in [0, pi]).
    const long double tiny = 0x1p-12L / static_cast<long double>(n + 1);
    const bool pole = std::fabs(theta_in) < tiny || std::fabs(theta_in - constants::pi) < tiny;
    if (m != 0 || n < legendre_asymptotic_degree || pole) return spherical_moderate(n, m, theta_in, sin_negative, pol);
  }
  if (n == m && m > 400) {
    // Y_m^m = sqrt((2m + 1)/(4 pi) (2m - 1)!!/(2m)!!) |sin theta|^m: within
    // pi/4 of the equator (where such a power stays in range) only the half
    // angle of the reduced theta is needed, for 1 - |sin theta| = 2 sin^2(r/2).
    ddouble r;
    const unsigned k = reduce_angle(theta_in, r);
    if (k & 1) {
      const ddouble ar = r.hi < 0 ? dd_neg(r) : r;
      ddouble sh, ch;
      semi_dd_sincos(ar.hi / 2, sh, ch);
      sh = dd_normalise(sh.hi, sh.lo + (ar.lo / 2) * ch.hi);
      const ddouble sh2 = dd_mul(sh, sh);
      const long double d = 2 * (sh2.hi + sh2.lo);
      if (d <= 0.15L) {
        sin_negative = k == 3;
        const scaled_value<long double> power = sine_power_near_one(ddouble{2 * sh2.hi, 2 * sh2.lo}, m);
        const long double norm =
            std::sqrt((2 * static_cast<long double>(m) + 1) / constants::four_pi * double_factorial_ratio(m));
        return scaled_to_value(make_scaled(norm * power.q, power.e), pol);
      }
    }
  }
  const sphere_angle a = sphere_angle_of(theta_in, m > (1u << 14) || n > (1u << 20));
  sin_negative = a.sin_negative;
  return scaled_to_value(spherical_general(n, m, a, pol), pol);
}

// Re Y_n^m(theta, phi) in the Condon-Shortley convention, in long double
// (before narrowing). For odd |m| the power of the sine is |sin theta|^|m|, so
// the sign of sin theta is carried by a flag. A negative m uses
// Y_n^{-m} = (-1)^m conj(Y_n^m). The polar angle's type A is double or long
// double (a double angle reaches spherical_value in a register).
template <class T, class Policy, class A>
VELTH_ALWAYS_INLINE T spherical_harmonic_r_imp(std::uint32_t n, std::int64_t m, A theta, T phi, const Policy& pol) {
  bool flip = m < 0 && (m & 1);
  const std::uint64_t am = static_cast<std::uint64_t>(m < 0 ? -m : m);
  T value;
  if (!std::isfinite(theta)) {
    // A NaN or infinite angle: NaN, but Y_0^0 = 1/sqrt(4 pi) and the zero of
    // m > n whatever the angle.
    value = (am > n) ? T(0) : (n == 0) ? std::sqrt(1 / constants::four_pi) : std::numeric_limits<T>::quiet_NaN();
  } else if (am > n) {
    const sphere_angle a = sphere_angle_of(theta, false);
    if ((am & 1) && a.sin_negative) flip = !flip;
    value = 0;
  } else {
    bool sin_negative = false;
    value = spherical_value(n, static_cast<std::uint32_t>(am), theta, sin_negative, pol);
    if ((am & 1) && sin_negative) flip = !flip;
    if (am & 1) value = -value;
  }
  // cos(+-0) is exactly 1 (the exported function's azimuth is 0): the
  // product by it changes nothing and is left out.
  const T azimuth = phi * static_cast<T>(am);
  if (azimuth != 0) value *= elem::cos(azimuth);
  return flip ? -value : value;
}

}  // namespace detail

// Re Y_n^m(theta, phi) for double angles, narrowed to double.
template <class Policy>
inline double spherical_harmonic_r(std::uint32_t n, std::int64_t m, double theta, double phi, const Policy& pol) {
  return narrow_result(detail::spherical_harmonic_r_imp(n, m, theta, static_cast<long double>(phi), pol));
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_LEGENDRE_HPP
