// Compensated recurrences of the long double functions: the degree
// recurrences run in pairs of long doubles (every product and quotient with
// its rounding error), whose result keeps some 2^-120 of the amplitude,
// where the plain long double recurrences' roundings, which narrowing to
// double hides, reach up to thousands of long double ulps of it.
#ifndef VELTH_EXPORTS_COMPENSATED_HPP
#define VELTH_EXPORTS_COMPENSATED_HPP

#include <cstdint>

#include "elementary/fp80.hpp"
#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

namespace velth::exports {

using math::detail::ld_pair;

// (a.hi + a.lo) / k for an integer k > 0: the quotient's rounding error from
// the exact remainder.
inline ld_pair pair_div(const ld_pair& a, long double k) {
  const long double q = a.hi / k;
  long double p, e;
  math::elem::two_prod(q, k, p, e);
  ld_pair r;
  math::elem::fast_two_sum(q, (((a.hi - p) - e) + a.lo) / k, r.hi, r.lo);
  return r;
}

// c x P1 - d P0 with c an integer: c x exact as a pair, its low part entering
// through the product with P1's high part.
inline ld_pair step(long double c, long double x, const ld_pair& p1, long double d, const ld_pair& p0) {
  ld_pair a;
  math::elem::two_prod(c, x, a.hi, a.lo);
  ld_pair r = math::detail::pair_mul_sub(a.hi, p1, d, p0);
  math::elem::fast_two_sum(r.hi, r.lo + a.lo * p1.hi, r.hi, r.lo);
  return r;
}

// P_l(x), l >= 2: P_k = ((2k - 1) x P_(k-1) - (k - 1) P_(k-2)) / k.
inline long double legendre_pair_recurrence(std::uint32_t l, long double x) {
  ld_pair p0{1, 0};
  ld_pair p1{x, 0};
  long double k = 2;
  for (std::uint32_t i = 2; i <= l; ++i, k += 1) {
    const ld_pair next = pair_div(step(2 * k - 1, x, p1, k - 1, p0), k);
    p0 = p1;
    p1 = next;
  }
  return p1.hi + p1.lo;
}

// P_l^m(x) with the Condon-Shortley phase for 1 <= m < l from its start value
// P_m^m = pmm (as legendre_p_imp forms it):
// P_(k+1)^m = ((2k + 1) x P_k^m - (k + m) P_(k-1)^m) / (k - m + 1), without
// rescaling (the caller keeps the plain value where a term overflows).
inline long double assoc_legendre_pair_recurrence(std::uint64_t l, std::uint64_t m, long double x,
                                                  long double pmm) {
  const ld_pair p0_start{pmm, 0};
  ld_pair p0 = p0_start;
  // P_(m+1)^m = (2m + 1) x pmm: ((2m + 1) x) exact as a pair, times pmm.
  ld_pair a, p1;
  math::elem::two_prod(static_cast<long double>(2 * m + 1), x, a.hi, a.lo);
  long double e;
  math::elem::two_prod(a.hi, pmm, p1.hi, e);
  math::elem::fast_two_sum(p1.hi, e + a.lo * pmm, p1.hi, p1.lo);
  const long double M = static_cast<long double>(m);
  long double k = M + 1;
  for (std::uint64_t i = m + 1; i < l; ++i, k += 1) {
    const ld_pair next = pair_div(step(2 * k + 1, x, p1, k + M, p0), k - M + 1);
    p0 = p1;
    p1 = next;
  }
  return p1.hi + p1.lo;
}

}  // namespace velth::exports

#endif  // VELTH_EXPORTS_COMPENSATED_HPP
