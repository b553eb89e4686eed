// The Lanczos approximation of the gamma function used by the whole gamma
// family: 17 terms fitted for the 64-bit significand of long double,
//
//   Gamma(z) ~ lanczos_sum(z) * (z + g - 0.5)^(z - 0.5) / e^(z + g - 0.5),
//
// and the scaled sum lanczos_sum_expG_scaled(z) = lanczos_sum(z) e^-g. The
// near sums give the relative change of the sum away from 1 and 2 through its
// partial fractions, without the cancellation of a difference of two sums.
//
// The sums num(z)/den(z) are evaluated in Estrin's scheme (pairs of terms,
// then pairs of pairs in z^2, z^4, z^8): every coefficient is positive, so
// the relative error of each polynomial is bounded by the depth of the scheme
// (five levels) instead of its length (sixteen Horner steps), which halves
// the error of the quotient (4.7 against 8.9 ulps of long double at most on
// 0 < z < 1e5), and the independent levels shorten the chain of dependent
// operations. Above z = 1 both are evaluated in 1/z with the tables reversed,
// so that every term stays bounded.
#ifndef VELTH_SPECIAL_LANCZOS_HPP
#define VELTH_SPECIAL_LANCZOS_HPP

#include "special/inlining.hpp"
#include "special/tables/lanczos17m64.hpp"
#include "special/tables/lanczos17m64_near.hpp"

namespace velth::math::lanczos {

namespace detail {

// c[0] + c[1] x + ... + c[16] x^16 in Estrin's scheme; with Reversed, the
// coefficients are read from c[16] down (the polynomial x^16 p(1/x)).
template <bool Reversed, class C>
VELTH_ALWAYS_INLINE long double estrin17(const C (&c)[17], long double x, long double x2, long double x4, long double x8) {
  const auto k = [&](int i) { return static_cast<long double>(Reversed ? c[16 - i] : c[i]); };
  const long double p0 = k(0) + x * k(1), p1 = k(2) + x * k(3), p2 = k(4) + x * k(5), p3 = k(6) + x * k(7);
  const long double p4 = k(8) + x * k(9), p5 = k(10) + x * k(11), p6 = k(12) + x * k(13), p7 = k(14) + x * k(15);
  const long double q0 = p0 + x2 * p1, q1 = p2 + x2 * p3, q2 = p4 + x2 * p5, q3 = p6 + x2 * p7;
  const long double r0 = q0 + x4 * q1, r1 = q2 + x4 * q3;
  return (r0 + x8 * r1) + (x8 * x8) * k(16);
}

// num(z)/den(z) for z > 0: in z up to 1, in 1/z above (NaN takes the second).
template <class N>
VELTH_ALWAYS_INLINE long double lanczos_quotient(const N (&num)[17], long double z) {
  const auto& den = math::detail::tables::lanczos17m64_denom;
  if (z <= 1) {
    const long double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    return estrin17<false>(num, z, z2, z4, z8) / estrin17<false>(den, z, z2, z4, z8);
  }
  const long double y = 1 / z;
  const long double y2 = y * y, y4 = y2 * y2, y8 = y4 * y4;
  return estrin17<true>(num, y, y2, y4, y8) / estrin17<true>(den, y, y2, y4, y8);
}

}  // namespace detail

struct lanczos17m64 {
  // The double 12.225222736597061, exact; callers form z + g in long double.
  static long double g() { return 12.2252227365970611572265625L; }

  // num(z)/den(z); callers pass z > 0.
  VELTH_ALWAYS_INLINE static long double lanczos_sum(long double z) {
    return detail::lanczos_quotient(math::detail::tables::lanczos17m64_num, z);
  }

  VELTH_ALWAYS_INLINE static long double lanczos_sum_expG_scaled(long double z) {
    return detail::lanczos_quotient(math::detail::tables::lanczos17m64_num_expG_scaled, z);
  }

  // lanczos_sum(1 + dz) / lanczos_sum(1) - 1.
  static long double lanczos_sum_near_1(long double dz) {
    long double result = 0;
    for (unsigned k = 1; k <= 16; ++k) {
      const long double lk = k;
      result -= (dz * math::detail::tables::lanczos17m64_d1[k - 1]) / (lk * dz + lk * lk);
    }
    return result;
  }

  // lanczos_sum(2 + dz) / lanczos_sum(2) - 1.
  static long double lanczos_sum_near_2(long double dz) {
    long double result = 0;
    const long double z = dz + 2;
    for (unsigned k = 1; k <= 16; ++k) {
      const long double lk = k;
      result -= (dz * math::detail::tables::lanczos17m64_d2[k - 1]) / (((z + lk * z) + lk * lk) - 1);
    }
    return result;
  }
};

}  // namespace velth::math::lanczos

#endif  // VELTH_SPECIAL_LANCZOS_HPP
