// Ei(x) evaluated in long double: with the 64-bit coefficient sets on
// 6 < x <= 20 and x > 40, where the 53-bit sets' forms leave up to 0.9 ulp of
// double (p99 0.79 on 6 < x <= 10), and with the 53-bit sets elsewhere, where
// they stay within 0.53 ulp and are some 2 to 8% faster.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/expint.hpp"

extern "C" VELTH_API double velth_expint(double x) {
  return velth::exports::guarded([&] {
    // Ei(+inf) = +inf and Ei(-inf) = -0 (Ei(x) ~ e^x / x from below).
    if (std::isnan(x)) return velth::exports::quiet(x);
    if (std::isinf(x)) return x > 0 ? HUGE_VAL : -0.0;
    const long double lx = x;
    if ((x > 6 && x <= 20) || x > 40) {
      return velth::math::narrow_result(
          velth::math::detail::expint_i_imp(lx, velth::math::ErrnoPolicy(), velth::math::tools::tag64()));
    }
    return velth::math::narrow_result(
        velth::math::detail::expint_i_imp(lx, velth::math::ErrnoPolicy(), velth::math::tools::tag53()));
  });
}
