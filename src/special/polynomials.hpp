// Classical orthogonal polynomials of integer degree, by upward three-term
// recurrences in long double from the closed forms of degrees 0 and 1.
//
// The recurrences run one step per degree. Once a term is NaN every later term
// is NaN, so they stop there (only the time changes, not the result). Integer
// factors are formed in 64-bit arithmetic, so degrees and orders up to 2^32 - 1
// never wrap, and are exact in long double.
//
// Terms beyond the long double range are rescaled (special/scaled_recurrence.hpp),
// so a value beyond long double comes back as +-inf with its sign.
//
// Where the terms only grow with the degree and the sign of the result is
// known, a term past 2^8192 already decides the result (beyond double, that
// sign) and the recurrence stops there:
//   Laguerre L_k^m(x), x < 0: every coefficient is positive and L_k^m grows
//     with k; sign +.
//   Laguerre, x >= 4n + 2m + 2: a_k = (-1)^k L_k^m satisfies
//     (k + 1) a_{k+1} = (x - 2k - 1 - m) a_k - (k + m) a_{k-1}, so
//     a_k / a_{k-1} >= 1 carries over to the next step while x >= 4k + 2m + 2;
//     sign (-1)^n.
//   Hermite H_k(x), |x| >= 1 and x^2 >= 2n: r_k = H_{k+1}/H_k = 2x - 2k/r_{k-1}
//     stays >= x >= 1 from r_0 = 2x on; sign + for x > 0, (-1)^n for x < 0.
// Elsewhere (the oscillatory region) the recurrence runs to the end for the
// sign: time stays linear in the degree.
#ifndef VELTH_SPECIAL_POLYNOMIALS_HPP
#define VELTH_SPECIAL_POLYNOMIALS_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"
#include "special/legendre.hpp"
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

// Laguerre polynomial L_n(x):
// L_{k+1} = ((2k + 1 - x) L_k - k L_{k-1}) / (k + 1).
template <class T>
inline T laguerre_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  T p0 = 1;
  T p1 = 1 - x;
  const int known_sign = laguerre_known_sign(n, 0, x);
  std::int64_t scalings = 0;
  T decided;
  for (std::uint64_t k = 1; k < n; ++k) {
    const T next = ((static_cast<T>(2 * k + 1) - x) * p1 - static_cast<T>(k) * p0) / static_cast<T>(k + 1);
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
    if (terms_decided(p0, p1, scalings, known_sign, decided)) return decided;
  }
  return unscale_term(p1, scalings);
}

// Hermite polynomial H_n(x), physicists' convention:
// H_{k+1} = 2x H_k - 2k H_{k-1}.
template <class T>
inline T hermite_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  const T t = x + x;
  T p0 = 1;
  T p1 = t;
  const int known_sign = hermite_known_sign(n, x);
  std::int64_t scalings = 0;
  T decided;
  for (std::uint64_t k = 1; k < n; ++k) {
    const T next = t * p1 - static_cast<T>(2 * k) * p0;
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
    if (terms_decided(p0, p1, scalings, known_sign, decided)) return decided;
  }
  return unscale_term(p1, scalings);
}

// Associated (generalised) Laguerre polynomial L_n^m(x), without any (-1)^m
// factor: L_1^m(x) = m + 1 - x. For m = 0 the plain recurrence, followed by the
// long double range check.
template <class T, class Policy>
inline T laguerre_imp(unsigned n, unsigned m, T x, const Policy& pol) {
  if (m == 0) {
    return policies::check_long_double_range(laguerre_recurrence(n, x), "velth::math::laguerre<%1%>(unsigned, %1%)",
                                             pol);
  }
  if (n == 0) return T(1);
  const std::uint64_t mm = m;
  T p0 = 1;
  T p1 = static_cast<T>(mm + 1) - x;
  std::uint64_t c = mm + 3;  // 2k + m + 1 at k = 1
  const int known_sign = laguerre_known_sign(n, mm, x);
  std::int64_t scalings = 0;
  T decided;
  for (std::uint64_t k = 1; k < n; ++k, c += 2) {
    const T next = ((static_cast<T>(c) - x) * p1 - static_cast<T>(k + mm) * p0) / static_cast<T>(k + 1);
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
    if (terms_decided(p0, p1, scalings, known_sign, decided)) return decided;
  }
  return unscale_term(p1, scalings);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_POLYNOMIALS_HPP
