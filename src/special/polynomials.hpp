// Classical orthogonal polynomials of integer degree, by upward three-term
// recurrences in long double from the closed forms of degrees 0 and 1.
//
// The recurrences run one step per degree. Once a term is NaN every later term
// is NaN, so they stop there (only the time changes, not the result). Integer
// factors are formed in 64-bit arithmetic, so degrees and orders up to 2^32 - 1
// never wrap, and are exact in long double.
#ifndef VELTH_SPECIAL_POLYNOMIALS_HPP
#define VELTH_SPECIAL_POLYNOMIALS_HPP

#include <cmath>
#include <cstdint>

#include "policies/error_handling.hpp"
#include "special/legendre.hpp"

namespace velth::math::detail {

// Laguerre polynomial L_n(x):
// L_{k+1} = ((2k + 1 - x) L_k - k L_{k-1}) / (k + 1).
template <class T>
inline T laguerre_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  T p0 = 1;
  T p1 = 1 - x;
  for (std::uint64_t k = 1; k < n; ++k) {
    const T next = ((static_cast<T>(2 * k + 1) - x) * p1 - static_cast<T>(k) * p0) / static_cast<T>(k + 1);
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
  }
  return p1;
}

// Hermite polynomial H_n(x), physicists' convention:
// H_{k+1} = 2x H_k - 2k H_{k-1}.
template <class T>
inline T hermite_recurrence(unsigned n, T x) {
  if (n == 0) return T(1);
  const T t = x + x;
  T p0 = 1;
  T p1 = t;
  for (std::uint64_t k = 1; k < n; ++k) {
    const T next = t * p1 - static_cast<T>(2 * k) * p0;
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
  }
  return p1;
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
  for (std::uint64_t k = 1; k < n; ++k, c += 2) {
    const T next = ((static_cast<T>(c) - x) * p1 - static_cast<T>(k + mm) * p0) / static_cast<T>(k + 1);
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
  }
  return p1;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_POLYNOMIALS_HPP
