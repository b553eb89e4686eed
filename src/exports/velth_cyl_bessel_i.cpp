// I_nu(x) through cyl_bessel_i_imp under ErrnoPolicy.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/cyl_i_k.hpp"

extern "C" VELTH_API double velth_cyl_bessel_i(double nu, double x) {
  return velth::exports::guarded([&] {
    namespace sv = velth::exports;
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (std::isinf(nu)) {
      // At x = 0 every order but 0 gives 0. I_nu(x) -> 0 as nu -> +inf at a
      // finite x > 0; as nu -> -inf the non-integral orders grow without
      // bound (the sin(nu pi) K_|nu| part); x < 0 needs an integral order,
      // which an infinite one is not.
      if (x == 0) return 0.0;
      return (nu > 0 && std::isfinite(x) && x > 0) ? 0.0 : sv::no_limit();
    }
    if (std::isinf(x)) {
      // I_nu(+inf) = +inf for every finite order; I_n(-inf) = (-1)^n inf for
      // integral orders, other orders are outside the domain at x < 0.
      if (x > 0) return HUGE_VAL;
      if (std::floor(nu) != nu) return sv::no_limit();
      return sv::is_odd_integer(nu) ? -HUGE_VAL : HUGE_VAL;
    }
    return velth::math::narrow_result(velth::math::detail::cyl_bessel_i_imp(
        static_cast<long double>(nu), static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}
