// Classical orthogonal polynomials of integer degree: upward three-term
// recurrences in long double from the closed forms of degrees 0 and 1, and
// the power series of L_n(x) where n |x| <= 1. Above degree 1000 Laguerre
// keeps the one-step recurrence in L_k^m (laguerre_two_step_max); above
// degree 5000 it takes the methods of special/laguerre_asymptotic.hpp, and
// above degree 8192 Hermite is decided by its asymptotics
// (special/polynomials_asymptotic.hpp): no call runs more than 8192 steps.
//
// The recurrences take two degrees per iteration: the pair (f_{k-1}, f_k)
// gives f_{k+1} and f_{k+2} each straight from it, so the chain of dependent
// operations is one multiplication and one subtraction per two degrees. The
// degree counters are long double (exact: every integer below 2^64), so no
// integer conversion sits on that chain.
//
// Laguerre is run in the scaled form q_k = k! L_k^m, whose recurrence
//   q_{k+1} = (2k + m + 1 - x) q_k - k (k + m) q_{k-1}
// has no division; k! is accumulated beside it (its rounding grows like
// sqrt(n) ulps) and divided out once at the end. k (k + m) and
// (k + 1)(k + 2) are exact while below 2^64.
//
// Terms beyond the long double range are rescaled by exact powers of two
// (special/scaled_recurrence.hpp), so a value beyond long double comes back as
// +-inf with its sign. Where the terms only grow with the degree and the sign
// of the result is known, a term past 2^16400 already decides the result
// (beyond double, that sign) and the recurrence stops there:
//   Laguerre L_k^m(x), x < 0: every coefficient is positive and L_k^m grows
//     with k; sign +.
//   Laguerre, x >= 4n + 2m + 2: a_k = (-1)^k L_k^m satisfies
//     (k + 1) a_{k+1} = (x - 2k - 1 - m) a_k - (k + m) a_{k-1}, so
//     a_k / a_{k-1} >= 1 carries over to the next step while x >= 4k + 2m + 2;
//     sign (-1)^n.
//   Hermite H_k(x), |x| >= 1 and x^2 >= 2n: r_k = H_{k+1}/H_k = 2x - 2k/r_{k-1}
//     stays >= x >= 1 from r_0 = 2x on; sign + for x > 0, (-1)^n for x < 0.
// Elsewhere (the oscillatory region) the Laguerre recurrence runs to the end
// for the sign (at most 5000 steps).
#ifndef VELTH_SPECIAL_POLYNOMIALS_HPP
#define VELTH_SPECIAL_POLYNOMIALS_HPP

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/fp80.hpp"
#include "policies/error_handling.hpp"
#include "special/elementary.hpp"
#include "special/laguerre_asymptotic.hpp"
#include "special/polynomials_asymptotic.hpp"
#include "special/legendre.hpp"  // the Legendre exports reach their family through this header
#include "special/scaled_recurrence.hpp"

namespace velth::math::detail {

// The sign of L_n^m(x) where its terms only grow (see above), else 0.
template <class T>
inline int laguerre_known_sign(std::uint64_t n, std::uint64_t m, T x) {
  if (x < 0) return 1;
  if (x >= static_cast<T>(4 * n + 2 * m + 2)) return (n & 1) ? -1 : 1;
  return 0;
}

// The sign of H_n(x) where its terms only grow (see above), else 0.
template <class T>
inline int hermite_known_sign(std::uint64_t n, T x) {
  if (!(std::fabs(x) >= 1) || !(x * x >= static_cast<T>(2 * n))) return 0;
  return (x < 0 && (n & 1)) ? -1 : 1;
}

// A long double pair hi + lo (|lo| <= ulp(hi)/2 after renormalisation), the
// state of the compensated recurrences below.
struct ld_pair {
  long double hi;
  long double lo;
};

// a * b - c * d, each product exact as a pair and the difference carried
// with its rounding error, where a, c are long doubles and b, d pairs
// (the low parts' products rounded: relative 2^-128).
inline ld_pair pair_mul_sub(long double a, const ld_pair& b, long double c, const ld_pair& d) {
  long double p, ep, q, eq, s, es;
  elem::two_prod(a, b.hi, p, ep);
  elem::two_prod(c, d.hi, q, eq);
  elem::two_sum(p, -q, s, es);
  const long double lo = es + ((ep - eq) + (a * b.lo - c * d.lo));
  ld_pair r;
  elem::fast_two_sum(s, lo, r.hi, r.lo);
  return r;
}

// Both pairs times 2^-8192 when either has passed 2^8192 (exact), counted.
inline void rescale_pairs(ld_pair& a, ld_pair& b, std::int64_t& scalings) {
  if (!(std::fabs(a.hi) > recurrence_rescale_above) && !(std::fabs(b.hi) > recurrence_rescale_above)) return;
  a.hi = std::ldexp(a.hi, -recurrence_rescale_exponent);
  a.lo = std::ldexp(a.lo, -recurrence_rescale_exponent);
  b.hi = std::ldexp(b.hi, -recurrence_rescale_exponent);
  b.lo = std::ldexp(b.lo, -recurrence_rescale_exponent);
  ++scalings;
}

// Next to a zero of f the long double recurrences lose relative accuracy
// like E / |f| (E the amplitude of the oscillation, |f| <= E): their error is
// some 2^-63 E and more (measured up to 0.9 double ulps of E at degree 100),
// so already at |f| ~ E / 16 it can reach half a double ulp of f. Where
// E / 256 <= |f| < E / 16 (about one point in thirty of the oscillatory
// region) the value is recomputed by the same recurrence in pairs of long
// doubles (every product exact, every sum with its error), whose error is
// some 2^-120 E, so it is as accurate as elsewhere. Closer to the zero the
// plain result is returned: its error stays within a few long double ulps of
// E (within one double ulp of the amplitude, the measure next to zeros),
// while the pair recurrence would cost some thirty plain ones there.
inline constexpr long double near_zero_fraction = 0.0625L;
inline constexpr long double near_zero_plain_below = 0x1p-8L;

// H_n(x) for n >= 2 by the compensated recurrence, without rescaling (the
// caller uses it where the long double terms stayed below 2^8192).
inline long double hermite_pair_recurrence(unsigned n, long double t) {
  ld_pair p0{1, 0};
  ld_pair p1{t, 0};
  long double k2 = 2;
  for (unsigned k = 1; k < n; ++k, k2 += 2) {
    const ld_pair next = pair_mul_sub(t, p1, k2, p0);
    p0 = p1;
    p1 = next;
  }
  return p1.hi + p1.lo;
}

// Hermite polynomial H_n(x), physicists' convention:
// H_{k+1} = t H_k - 2k H_{k-1}, t = 2x, and two steps at once,
// H_{k+2} = (t^2 - 2k - 2) H_k - 2k t H_{k-1}, with t^2 exact as a pair.
// Next to a zero (E / 256 <= |H_n| < E / 16 with E^2 = H_n^2 + 2n H_{n-1}^2,
// and not the zero at x = 0 of odd degrees, where every odd term is
// proportional to x and keeps its relative accuracy) the compensated
// recurrence.
// Above degree 8192 and up to degree 2^15, next to the turning point
// sqrt(2n + 1) (Theta < 60 there, some 1.5% of the oscillatory region), the
// recurrence still gives H_n's sign: the uniform Airy form's truncation,
// O(nu^-2) there, put the sign wrong at about one in four hundred of the
// doubles next to zeros at degrees below 2 10^4, while the long double
// recurrence's error (some sqrt(n) 2^-64 of the amplitude) is far below the
// change of H_n from one double to the next (2^-53 |x| sqrt(2n + 1 - x^2) of
// the amplitude). At most 2^15 steps, some 75 us (at 24576 the Airy form
// still put one of 1508 such doubles wrong).
inline constexpr unsigned hermite_turning_point_recurrence_max = 32768;

inline bool hermite_sign_by_recurrence(unsigned n, long double x) {
  if (n > hermite_turning_point_recurrence_max || !(std::fabs(x) > 1)) return false;
  const long double nu = 2.0L * n + 1;
  const long double q = nu - x * x;
  return q > 0 && q * std::sqrt(q) < 180 * std::sqrt(nu);
}

template <class T>
inline T hermite_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  if (n > hermite_recurrence_max && !hermite_sign_by_recurrence(n, x)) return hermite_large_degree(n, x);
  const long double t = x + x;
  if (n == 1 || std::isnan(t)) return t;
  long double tt_hi, tt_lo;
  elem::two_prod(t, t, tt_hi, tt_lo);
  long double p0 = 1;  // H_{k-1}
  long double p1 = t;  // H_k
  long double k2 = 2;  // 2k
  const int known_sign = hermite_known_sign(n, x);
  std::int64_t scalings = 0;
  long double decided;
  // From 2^8192 two steps multiply by at most (|t| + 2n)^2 < 2^2052: still finite.
  unsigned left = n - 1;
  if (known_sign == 0) {
    // Here |t| < 2 max(1, sqrt(2n)) <= 256, so two steps multiply the terms
    // by less than (256 + 2n)^2 < 2^29: the range is checked every eight
    // degrees (the same operations as below, bit for bit: the rescaling is
    // exact), which takes the check off the x87's busy ports.
    for (; left >= 8; left -= 8) {
      for (int j = 0; j < 4; ++j) {
        const long double a = (tt_hi - (k2 + 2)) + tt_lo;
        const long double b = k2 * t;
        const long double h1 = t * p1 - k2 * p0;
        const long double h2 = a * p1 - b * p0;
        p0 = h1;
        p1 = h2;
        k2 += 4;
      }
      if (terms_decided(p0, p1, scalings, known_sign, decided)) return decided;
    }
  }
  for (; left >= 2; left -= 2) {
    const long double a = (tt_hi - (k2 + 2)) + tt_lo;
    const long double b = k2 * t;
    const long double h1 = t * p1 - k2 * p0;
    const long double h2 = a * p1 - b * p0;
    p0 = h1;
    p1 = h2;
    k2 += 4;
    if (terms_decided(p0, p1, scalings, known_sign, decided)) return decided;
  }
  if ((n - 1) & 1) {
    const long double h1 = t * p1 - k2 * p0;
    p0 = p1;
    p1 = h1;
  }
  if (scalings == 0 && known_sign == 0 && std::fabs(x) > 0.01L &&
      p0 != 0) {
    // |H_n| < E / 16 and >= E / 256, E^2 = H_n^2 + 2n H_(n-1)^2, as ratios.
    const long double r = p1 / p0;
    const long double r2 = r * r;
    if (r2 < near_zero_fraction * near_zero_fraction * 2 * n &&
        r2 * (1 / (near_zero_plain_below * near_zero_plain_below)) >= r2 + 2.0L * n) {
      return hermite_pair_recurrence(n, t);
    }
  }
  return unscale_term(p1, scalings);
}

// L_n(x) = sum_j (-1)^j C(n, j) x^j / j! for n |x| <= 1: term j + 1 is term j
// times -(n - j) x / (j + 1)^2, below (n|x|)^j / (j!)^2, and the sum is above
// 0.22 (L_n(x) ~ J_0(2 sqrt(n x)) >= J_0(2) there), so the terms below 2^-68
// are left out. Unlike the recurrence, whose factors 2k + 1 - x keep only the
// leading bits of a tiny x, every bit of x reaches the result.
template <class T>
inline T laguerre_small_x_series(unsigned n, T x) {
  long double term = 1;
  long double sum = 1;
  long double left = n;  // n - j
  long double j1 = 1;    // j + 1
  while (left > 0) {
    term *= (-x * left) / (j1 * j1);
    sum += term;
    if (std::fabs(term) < 0x1p-68L) break;
    left -= 1;
    j1 += 1;
  }
  return sum;
}

// L_n^m(x) for n >= 2 by the scaled recurrence in pairs (compensated), with
// k! as a pair beside it.
inline long double laguerre_pair_recurrence(unsigned n, long double M, long double x) {
  ld_pair q0{1, 0};
  ld_pair q1;
  elem::two_sum(M + 1, -x, q1.hi, q1.lo);
  ld_pair f{1, 0};
  long double k = 1;
  std::int64_t sq = 0;
  std::int64_t sf = 0;
  for (unsigned i = 1; i < n; ++i, k += 1) {
    ld_pair c;  // 2k + m + 1 - x, exact
    elem::two_sum(2 * k + M + 1, -x, c.hi, c.lo);
    const long double d = k * (k + M);
    // c q1 - d q0 with c a pair: the low part of c enters through c.lo * q1.hi.
    ld_pair next = pair_mul_sub(c.hi, q1, d, q0);
    const long double extra = c.lo * q1.hi;
    elem::fast_two_sum(next.hi, next.lo + extra, next.hi, next.lo);
    q0 = q1;
    q1 = next;
    rescale_pairs(q0, q1, sq);
    long double p, e;
    elem::two_prod(f.hi, k + 1, p, e);
    elem::fast_two_sum(p, e + f.lo * (k + 1), f.hi, f.lo);
    if (f.hi > recurrence_rescale_above) {
      f.hi = std::ldexp(f.hi, -recurrence_rescale_exponent);
      f.lo = std::ldexp(f.lo, -recurrence_rescale_exponent);
      ++sf;
    }
  }
  // (q1.hi + q1.lo) / (f.hi + f.lo) to a long double ulp.
  const long double r = q1.hi / f.hi;
  long double p, e;
  elem::two_prod(r, f.hi, p, e);
  const long double v = r + (((q1.hi - p) - e) + q1.lo - r * f.lo) / f.hi;
  std::int64_t s = sq - sf;
  if (s > 4) s = 4;
  if (s < -4) s = -4;
  return elem::scale2(v, static_cast<int>(recurrence_rescale_exponent * s));
}

// k! as a long double and a count of 2^8192 factors: k! = f 2^(8192 s).
inline long double factorial_scaled(unsigned k, std::int64_t& s) {
  s = 0;
  if (k <= max_factorial) return unchecked_factorial(k);
  long double f = unchecked_factorial(max_factorial);
  for (long double j = max_factorial + 1; j <= k; j += 1) {
    f *= j;
    if (f > recurrence_rescale_above) {
      f = std::ldexp(f, -recurrence_rescale_exponent);
      ++s;
    }
  }
  return f;
}

// L_n^m(x) for n >= 2 by the scaled recurrence (see above), two degrees per
// iteration:
//   q_{k+2} = (c_{k+1} c_k - (k + 1)(k + 1 + m)) q_k - c_{k+1} k (k + m) q_{k-1},
// c_k = 2k + m + 1 - x; n! divided out at the end. Infinite x is the limit of
// the known sign. Next to a zero (x > 0 and |L_n^m| < E / 16,
// E^2 = (L_n^m)^2 + (x/n) (L_{n-1}^{m+1})^2 with
// x L_{n-1}^{m+1} = (n + m) L_{n-1}^m - n L_n^m) the compensated recurrence.
// Plain says m = 0 (fewer live values: the x87 stack holds eight).
// Above degree 1000 the one-step recurrence in L_k^m itself,
//   L_{k+1}^m = ((2k + m + 1 - x) L_k^m - (k + m) L_{k-1}^m) / (k + 1),
// whose rounding errors grow more slowly with the degree than those of the
// two-step scaled form (at n = 10^5, m = 2: 3 to 30 ulps against 12 to 40).
inline constexpr unsigned laguerre_two_step_max = 1000;

inline long double laguerre_one_step_recurrence(unsigned n, long double M, long double x, int known_sign) {
  long double p0 = 1;
  long double p1 = (M + 1) - x;
  long double c = M + 3;  // 2k + m + 1
  long double km = M + 1; // k + m
  long double k1 = 2;     // k + 1
  std::int64_t scalings = 0;
  long double decided;
  for (unsigned k = 1; k < n; ++k, c += 2, km += 1, k1 += 1) {
    const long double next = ((c - x) * p1 - km * p0) / k1;
    p0 = p1;
    p1 = next;
    if (terms_decided(p0, p1, scalings, known_sign, decided)) return decided;
  }
  return unscale_term(p1, scalings);
}

template <bool Plain, class T>
inline T laguerre_scaled_recurrence(unsigned n, std::uint64_t m, T x) {
  const int known_sign = laguerre_known_sign(n, m, x);
  if (std::isinf(x)) return known_sign * std::numeric_limits<T>::infinity();
  if (n > laguerre_two_step_max) return laguerre_one_step_recurrence(n, static_cast<long double>(m), x, known_sign);
  const long double M = Plain ? 0.0L : static_cast<long double>(m);
  const long double M1 = M + 1;
  long double q0 = 1;       // (k-1)! L_{k-1}
  long double q1 = M1 - x;  // k! L_k
  // The integer factors, exact (below 2^64) and carried from step to step
  // instead of formed from k: K = 2k + m + 1, d = k (k + m) and its
  // increment over two degrees dd = 4k + 4 + 2m; (k + 1)(k + 1 + m) = d + K.
  // The same values as from k, so the same results bit for bit, with five
  // fewer x87 operations per two degrees.
  long double K = M1 + 2;
  long double d = M1;
  long double dd = 2 * M + 8;
  std::int64_t sq = 0;
  unsigned left = n - 1;
  if (known_sign == 0) {
    // 0 <= x < 4n + 2m + 2 < 2^34: two steps multiply the terms by less than
    // 2^70, so the range is checked every eight degrees (the same operations
    // as below, bit for bit).
    for (; left >= 8; left -= 8) {
      for (int j = 0; j < 4; ++j) {
        const long double c = K - x;
        const long double c1 = (K + 2) - x;
        const long double d1 = d + K;
        const long double r0 = c * q1 - d * q0;
        const long double r1 = (c1 * c - d1) * q1 - (c1 * d) * q0;
        q0 = r0;
        q1 = r1;
        K += 4;
        d += dd;
        dd += 8;
      }
      if (std::fabs(q1) > recurrence_rescale_above || std::fabs(q0) > recurrence_rescale_above) {
        q0 = std::ldexp(q0, -recurrence_rescale_exponent);
        q1 = std::ldexp(q1, -recurrence_rescale_exponent);
        ++sq;
      }
    }
  }
  for (; left >= 2; left -= 2) {
    const long double c = K - x;
    const long double c1 = (K + 2) - x;
    const long double d1 = d + K;
    const long double r0 = c * q1 - d * q0;
    const long double r1 = (c1 * c - d1) * q1 - (c1 * d) * q0;
    q0 = r0;
    q1 = r1;
    K += 4;
    d += dd;
    dd += 8;
    // From 2^8192 two steps multiply by at most about (|x| + 2n + m)^2 < 2^2120.
    if (std::fabs(q1) > recurrence_rescale_above || std::fabs(q0) > recurrence_rescale_above) {
      q0 = std::ldexp(q0, -recurrence_rescale_exponent);
      q1 = std::ldexp(q1, -recurrence_rescale_exponent);
      ++sq;
      if (known_sign != 0) {
        // log2 |L_k| from log2 k! <= k log2 k: beyond the long double range
        // and growing, so the result is the known sign's infinity.
        const long double k = (K - M1) * 0.5L;
        const long double log2_fact = k * std::log2(k);
        if (std::ilogb(q1) + recurrence_rescale_exponent * static_cast<long double>(sq) - log2_fact > 16400) {
          return known_sign * std::numeric_limits<T>::infinity();
        }
      }
    }
  }
  if ((n - 1) & 1) {
    const long double r0 = (K - x) * q1 - d * q0;
    q0 = q1;
    q1 = r0;
  }
  std::int64_t sf;
  const long double f = factorial_scaled(n, sf);
  // (n + m) q_{n-1} - q_n is O(x) for small x: below 2^-40 |q_n| it is
  // rounding noise, and the point is not next to a zero.
  const long double dq = std::fabs((n + M) * q0 - q1);
  if (known_sign == 0 && x > 0 && sq - sf < 2 && dq > 0x1p-40L * std::fabs(q1)) {
    // |q_n| < E / 16 and >= E / 256, E^2 ~ q_n^2 + (n / x) dq^2, as ratios
    // (no square of the terms, which may be near 2^8192).
    const long double r = q1 / dq;
    const long double r2x = r * r * x;
    if (r2x < near_zero_fraction * near_zero_fraction * n &&
        r2x * (1 / (near_zero_plain_below * near_zero_plain_below)) >= r2x + n) {
      return laguerre_pair_recurrence(n, M, x);
    }
  }
  std::int64_t s = sq - sf;
  if (s == 0) return q1 / f;
  if (s > 4) s = 4;
  if (s < -4) s = -4;
  return elem::scale2(q1 / f, static_cast<int>(recurrence_rescale_exponent * s));
}

// Laguerre polynomial L_n(x).
template <class T>
inline T laguerre_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  if (n == 1 || std::isnan(x)) return 1 - x;
  if (std::fabs(x) * n <= 1) return laguerre_small_x_series(n, x);
  if (n > laguerre_recurrence_max) return laguerre_large_degree(n, 0, x);
  return laguerre_scaled_recurrence<true>(n, 0, x);
}

// Associated (generalised) Laguerre polynomial L_n^m(x), without any (-1)^m
// factor: L_1^m(x) = m + 1 - x. For m = 0 the plain L_n(x), followed by the
// long double range check.
template <class T, class Policy>
inline T laguerre_imp(unsigned n, unsigned m, T x, const Policy& pol) {
  if (m == 0) {
    return policies::check_long_double_range(laguerre_recurrence(n, x), "velth::math::laguerre<%1%>(unsigned, %1%)",
                                             pol);
  }
  if (n == 0) return T(1);
  const std::uint64_t mm = m;
  if (n == 1 || std::isnan(x)) return static_cast<T>(mm + 1) - x;
  if (n > laguerre_recurrence_max) return laguerre_large_degree(n, m, x);
  return laguerre_scaled_recurrence<false>(n, mm, x);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_POLYNOMIALS_HPP
