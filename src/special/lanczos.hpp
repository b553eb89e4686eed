// The Lanczos approximation of the gamma function used by the whole gamma
// family: 17 terms fitted for the 64-bit significand of long double,
//
//   Gamma(z) ~ lanczos_sum(z) * (z + g - 0.5)^(z - 0.5) / e^(z + g - 0.5),
//
// and the scaled sum lanczos_sum_expG_scaled(z) = lanczos_sum(z) e^-g. The
// near sums give the relative change of the sum away from 1 and 2 through its
// partial fractions, without the cancellation of a difference of two sums.
#ifndef VELTH_SPECIAL_LANCZOS_HPP
#define VELTH_SPECIAL_LANCZOS_HPP

#include "special/tables/lanczos17m64.hpp"
#include "special/tables/lanczos17m64_near.hpp"
#include "tools/rational.hpp"

namespace velth::math::lanczos {

struct lanczos17m64 {
  // The double 12.225222736597061, exact; callers form z + g in long double.
  static long double g() { return 12.2252227365970611572265625L; }

  // num(z)/den(z) in the rational form: direct Horner for z <= 1, reversed in
  // 1/z above. Callers pass z > 0.
  static long double lanczos_sum(long double z) {
    return tools::evaluate_rational(math::detail::tables::lanczos17m64_num, math::detail::tables::lanczos17m64_denom,
                                    z);
  }

  static long double lanczos_sum_expG_scaled(long double z) {
    return tools::evaluate_rational(math::detail::tables::lanczos17m64_num_expG_scaled,
                                    math::detail::tables::lanczos17m64_denom, z);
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
