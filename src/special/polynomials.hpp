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
#include <cstring>
#include <limits>

#include "elementary/fp80.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"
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
// caller uses it where the long double terms stayed below 2^8192): every
// product exact as a pair, every difference with its error, error some
// 2^-120 of the amplitude E (the long double function's accuracy next to
// zeros).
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

// H_n(x) for n >= 2 by a cheaper compensated recurrence, for the double
// results next to zeros (|H_n| >= E / 256, where some 2^-88 E is far below
// half a double ulp), without rescaling. Each term
// is carried as h + l with h of at most 32 significant bits (a Veltkamp
// split of the new value), and t = th + tl is split once: then th h and
// 2k h are exact products (2k < 2^16), their difference is carried with its
// rounding error, and only products of the low parts (some 2^-32 of the term)
// are rounded, so the terms are good to some 2^-94 of their size and the
// result to some 2^-88 E. Some 21 x87 operations per degree, a few more than
// three plain steps (hermite_pair_recurrence's pair_mul_sub, every product
// split on the way, takes about fifty and spills its terms to memory).
inline long double hermite_split_recurrence(unsigned n, long double t) {
  long double th, tl;
  elem::split(t, th, tl);
  long double h0 = 1, l0 = 0;    // H_{k-1}
  long double h1 = th, l1 = tl;  // H_k
  long double k2 = 2;            // 2k
  for (unsigned k = 1; k < n; ++k, k2 += 2) {
    long double s, e;
    elem::two_sum(th * h1, -(k2 * h0), s, e);
    const long double rest = e + ((tl * h1 + t * l1) - k2 * l0);
    long double h, r;
    elem::split(s, h, r);
    h0 = h1;
    l0 = l1;
    h1 = h;
    l1 = r + rest;
  }
  return h1 + l1;
}

// x = hi + lo exactly, hi with the low 27 bits of the significand of x
// cleared (at most 26 significant bits) and lo = x - hi (at most 27): made on
// the bits, with no x87 operation. Then hi hi and 2 hi lo are exact doubles.
inline void split_double(double x, double& hi, double& lo) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits &= ~std::uint64_t{0x7ffffff};
  std::memcpy(&hi, &bits, sizeof hi);
  lo = x - hi;
}

// H_n(x) for n <= 4 from the closed forms
//   H_2 = 4 (x^2 - 1/2),  H_3 = 8 x (x^2 - 3/2),
//   H_4 = 16 (x^2 - r1)(x^2 - r2),  r1, r2 = (3 -+ sqrt 6) / 2,
// with x^2 = a + b + c exactly: a = hi^2 and b = 2 hi lo exact doubles
// (split_double) and c = lo^2 exact in long double (54 bits). Each factor
// x^2 - r is formed as ((a - r_hi) + b) + (c - r_lo) in long double: a - r_hi
// is exact next to the zero (the difference of two doubles within a factor 2
// of each other), and r_hi + r_lo is r to 2^-117, so next to a zero, where
// x^2 - r is some 2^-54 r at the nearest doubles, the factor still has its
// relative accuracy (some three long double roundings) and H_n comes within
// about half a double ulp and three long double ulps of its value
// everywhere, zeros included (the recurrence, like any evaluation of the
// expanded form, was up to two double ulps off next to them). At
// |x| >= 2^512 a is infinite and so is H_n (beyond the double range; b and
// c >= 0: no NaN). r_hi a double, r_lo = r - r_hi rounded to long double
// (mpmath).
inline constexpr double hermite4_r1_hi = 0x1.19dc7afdb7b46p-2;
inline constexpr long double hermite4_r1_lo = 0xbf379baf3796aa6ep-122L;
inline constexpr double hermite4_r2_hi = 0x1.5cc470a049097p+1;
inline constexpr long double hermite4_r2_lo = 0xfa06432286434aadp-117L;

inline long double hermite_low_degree(unsigned n, double x) {
  if (n == 0) return 1;
  if (n == 1) return static_cast<long double>(x) + x;
  if (!std::isfinite(x)) {
    // H_n(NaN) is NaN; at +-inf the leading term (2x)^n decides.
    if (std::isnan(x)) return x;
    return (x < 0 && (n & 1)) ? -std::numeric_limits<long double>::infinity()
                              : std::numeric_limits<long double>::infinity();
  }
  double hi, lo;
  split_double(x, hi, lo);
  const double a = hi * hi;
  const double b = (hi + hi) * lo;
  const long double c = static_cast<long double>(lo) * lo;
  if (n == 2) return 4 * (((static_cast<long double>(a) - 0.5) + b) + c);
  if (n == 3) return 8 * ((((static_cast<long double>(a) - 1.5) + b) + c) * x);
  const long double f1 = ((static_cast<long double>(a) - hermite4_r1_hi) + b) + (c - hermite4_r1_lo);
  const long double f2 = ((static_cast<long double>(a) - hermite4_r2_hi) + b) + (c - hermite4_r2_lo);
  return 16 * (f1 * f2);
}

// H_n(x) next to x = 0, n >= 5, n x^2 <= 1/8 (up to degree 2048):
//   H_2j(x) = (-1)^j (2j)!/j! sum_l (-1)^l [j!/(j-l)!] (2x)^(2l) / (2l)!,
//   H_2j+1(x) = (-1)^j 2x (2j+1)!/j! sum_l (-1)^l [j!/(j-l)!] (2x)^(2l) / (2l+1)!,
// term l + 1 being term l times -(j - l)(2x)^2 / ((2l+1+o)(2l+2+o)), o = n mod 2:
// below n x^2 <= 1/8 times the one before, so the sum lies in [7/8, 1] and
// the terms below 2^-68 are left out. The leading factor (2j+o)!/j! is the
// product of the integers j+1 .. n, taken five at a time in exact 64-bit
// integers (each is at most 2048 = 2^11) and multiplied in long double on
// two chains: at degree 100 ten roundings, where the recurrence ran a
// hundred steps. No zero lies here but x = 0 of odd degrees, where the
// factor x keeps the relative accuracy (and the sign of zero, that of
// x H_n'(0)).
inline constexpr unsigned hermite_small_x_max = 2048;

inline long double hermite_small_x(unsigned n, long double x) {
  const unsigned j = n / 2;
  const unsigned odd = n & 1;
  long double pa = 1, pb = 1;
  std::int64_t i = j + 1;
  const std::int64_t top = n;
  for (; i + 9 <= top; i += 10) {
    pa *= static_cast<long double>(i * (i + 1) * (i + 2) * (i + 3) * (i + 4));
    pb *= static_cast<long double>((i + 5) * (i + 6) * (i + 7) * (i + 8) * (i + 9));
  }
  if (i + 4 <= top) {
    pa *= static_cast<long double>(i * (i + 1) * (i + 2) * (i + 3) * (i + 4));
    i += 5;
  }
  std::int64_t g = 1;
  for (; i <= top; ++i) g *= i;
  pb *= static_cast<long double>(g);
  const long double t = x + x;
  const long double y = t * t;
  long double term = 1;
  long double sum = 1;
  long double jl = j;        // j - l
  long double a = 1 + odd;   // 2l + 1 + o
  while (jl > 0) {
    term *= (-y * jl) / (a * (a + 1));
    sum += term;
    if (std::fabs(term) < 0x1p-68L) break;
    jl -= 1;
    a += 2;
  }
  long double lead = pa * pb;
  if (odd) lead *= t;
  if (j & 1) lead = -lead;
  return lead * sum;
}

// H_n(x) far out, 16 <= n <= 1000, |x| >= n: the expansion in 1/(2x)^2,
//   H_n(x) = (2x)^n sum_j (-1)^j n! / (j! (n - 2j)!) (2x)^(-2j),
// term j + 1 being term j times -(n - 2j)(n - 2j - 1) y / (j + 1),
// y = 1/(2x)^2: the ratios are below n^2 / (4 x^2 (j + 1)) <= 1/(4 (j + 1)),
// so the sum lies in [3/4, 1], term j is below 1 / (4^j j!), and the terms
// below 2^-68 are left out (from term 16 on at |x| = n, sooner further out). (2x)^n from pow_int
// (within about half an ulp), 1/(j + 1) from a table of long doubles: some
// five long double roundings in all, where the recurrence ran n steps.
// Beyond the long double range (2x)^n is +-inf, the limit with H_n's sign
// (the value's, (-1)^n for x < 0).
// (2x)^n and the reciprocal cost some 45 ns, some 13 recurrence steps: below
// degree 16 the recurrence is as fast.
inline constexpr unsigned hermite_far_min = 16;
inline constexpr unsigned hermite_far_max = 1000;
inline constexpr int hermite_far_terms = 18;
inline constexpr long double hermite_far_reciprocals[hermite_far_terms] = {
    1.0L,      1.0L / 2,  1.0L / 3,  1.0L / 4,  1.0L / 5,  1.0L / 6,  1.0L / 7,  1.0L / 8,  1.0L / 9,
    1.0L / 10, 1.0L / 11, 1.0L / 12, 1.0L / 13, 1.0L / 14, 1.0L / 15, 1.0L / 16, 1.0L / 17, 1.0L / 18,
};

inline long double hermite_far(unsigned n, long double x) {
  const long double t = x + x;
  const long double y = 1 / (t * t);
  long double term = 1;
  long double sum = 1;
  long double a = n;  // n - 2j
  for (int j = 0; j < hermite_far_terms && a >= 2; ++j, a -= 2) {
    term *= -(a * (a - 1)) * y * hermite_far_reciprocals[j];
    sum += term;
    if (std::fabs(term) < 0x1p-68L) break;
  }
  return elem::pow_int(t, static_cast<long>(n)) * sum;
}

// Hermite polynomial H_n(x), physicists' convention:
// H_{k+1} = t H_k - 2k H_{k-1}, t = 2x, and two steps at once,
// H_{k+2} = (t^2 - 2k - 2) H_k - 2k t H_{k-1}, with t^2 exact as a pair.
// Next to a zero (E / 256 <= |H_n| < E / 16 with E^2 = H_n^2 + 2n H_{n-1}^2,
// and not the zero at x = 0 of odd degrees, where every odd term is
// proportional to x and keeps its relative accuracy) the compensated
// recurrence. Degrees up to 4 take their closed forms (for a long double x
// that is a double), and small x its series (hermite_small_x).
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

// Inlined into its two callers (hermite_beyond_degree_4 and the long double
// function), so that x comes in a register, not through memory.
template <class T>
[[gnu::always_inline]] inline T hermite_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  if (n <= 4 && std::fabs(x) < 0x1p500L) {
    // (x^2 is formed in double there: beyond 2^511 it would overflow, while
    // H_n(x) of a long double can still be finite.)
    const double xd = static_cast<double>(x);
    if (static_cast<T>(xd) == x) return hermite_low_degree(n, xd);
  }
  if (n > hermite_recurrence_max && !hermite_sign_by_recurrence(n, x)) return hermite_large_degree(n, x);
  const long double t = x + x;
  if (n == 1 || std::isnan(t)) return t;
  if (n <= hermite_small_x_max && n * (x * x) <= 0.125L) return hermite_small_x(n, x);
  if (n >= hermite_far_min && n <= hermite_far_max && std::fabs(x) >= n) return hermite_far(n, x);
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
  if (known_sign == 0 || std::fabs(t) < 0x1p500L) {
    // Here two steps multiply the terms by less than (|t| + 2n)^2: below
    // 2^29 where the sign is not known (|t| < 2 max(1, sqrt(2n)) <= 512),
    // below 2^1002 where it is. So the range is checked every eight degrees
    // (the same operations as below, bit for bit: the rescaling is exact, and
    // a term beyond 2^8192 of known sign decides the result whenever it is
    // seen), which takes the check off the x87's busy ports.
    for (; left >= 8; left -= 8) {
      for (int j = 0; j < 4; ++j) {
        const long double a = (tt_hi - (k2 + 2)) + tt_lo;
        const long double b = k2 * t;
        const long double h2 = a * p1 - b * p0;
        const long double h1 = t * p1 - k2 * p0;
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
    const long double h2 = a * p1 - b * p0;
    const long double h1 = t * p1 - k2 * p0;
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
      return hermite_split_recurrence(n, t);
    }
  }
  return unscale_term(p1, scalings);
}

// H_n(x) for a double x, the exported route: degrees up to 4 inline, the
// rest out of line with x passed as a double (in a register: a long double
// argument would go through memory, where an 80-bit store and load cost some
// 20 ns here).
[[gnu::noinline]] inline long double hermite_beyond_degree_4(unsigned n, double x) {
  return hermite_recurrence(n, static_cast<long double>(x));
}

[[gnu::always_inline]] inline long double hermite(unsigned n, double x) {
  if (n <= 4) return hermite_low_degree(n, x);
  return hermite_beyond_degree_4(n, x);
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

// k log2 k (>= log2 k!), log2 k as ln k / ln 2: out of line and cold, so
// that the logarithm's code stays off the recurrence loops that call it on
// their rare rescaling branch (inlined, it cost them registers).
[[gnu::cold, gnu::noinline]] inline long double log2_factorial_bound(long double k) {
  return k * (elem::log(k) * 1.44269504088896340736L);
}

// q_n = n! L_n^m(x), n >= 2, by a cheaper compensated recurrence, for the
// double results next to zeros (|L| >= E / 256, where some 2^-88 E is far
// below half a double ulp), as hermite_split_recurrence: each term carried
// as h + l with h of at most 32 significant bits (a Veltkamp split of the
// new value), and c_k = 2k + m + 1 - x as the exact pair of two_sum with its
// head split once more, so that ch h and k (k + m) h are exact products
// where k (k + m) < 2^32 (laguerre_split_fits), their difference carried
// with its rounding error, and only the products of low parts (some 2^-32
// of the term) rounded. No rescaling: the caller uses it where the plain
// terms stayed below 2^8192. Some 25 x87 operations per degree against
// some 60 for laguerre_pair_recurrence.
inline bool laguerre_split_fits(unsigned n, long double M) {
  return (static_cast<long double>(n) - 1) * (static_cast<long double>(n) - 1 + M) < 0x1p32L;
}

inline long double laguerre_split_recurrence(unsigned n, long double M, long double x) {
  const long double M1 = M + 1;
  long double h0 = 1, l0 = 0;  // q_{k-1}
  long double h1, l1;          // q_k
  {
    long double a, b, r;
    elem::two_sum(M1, -x, a, b);
    elem::split(a, h1, r);
    l1 = r + b;
  }
  long double K = M1 + 2;  // 2k + m + 1
  long double d = M1;      // k (k + m), exact
  for (unsigned k = 1; k < n; ++k) {
    long double ch, cl, cth, ctl;
    elem::two_sum(K, -x, ch, cl);
    elem::split(ch, cth, ctl);
    const long double c_low = ctl + cl;
    long double s, e;
    elem::two_sum(cth * h1, -(d * h0), s, e);
    const long double rest = e + ((c_low * h1 + ch * l1) - d * l0);
    long double h, r;
    elem::split(s, h, r);
    h0 = h1;
    l0 = l1;
    h1 = h;
    l1 = r + rest;
    d += K;
    K += 2;
  }
  return h1 + l1;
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

// Inlined into its callers, so that x comes in a register, not through
// memory (an 80-bit store and load cost some 20 ns here).
template <bool Plain, class T>
[[gnu::always_inline]] inline T laguerre_scaled_recurrence(unsigned n, std::uint64_t m, T x) {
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
  // fewer x87 operations per two degrees. They are doubles: exact up to
  // degree 1000 for every m < 2^32 (d < 2^43), their updates done beside the
  // x87 and taken as its memory operands, so the x87 stack holds only the
  // terms, x and the step's temporaries (as long doubles they made it spill
  // a term to memory every iteration).
  double K = static_cast<double>(M1) + 2;
  double d = static_cast<double>(M1);
  double dd = 2 * static_cast<double>(M) + 8;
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
        const long double log2_fact = log2_factorial_bound(k);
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
      if (sq != 0 || !laguerre_split_fits(n, M)) return laguerre_pair_recurrence(n, M, x);
      q1 = laguerre_split_recurrence(n, M, x);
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
[[gnu::always_inline]] inline T laguerre_imp(unsigned n, unsigned m, T x, const Policy& pol) {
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
