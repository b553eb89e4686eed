// Pi(nu, k), the complete elliptic integral of the third kind.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_comp_ellint_3(double k, double nu) {
  return velth::exports::guarded([&] {
    if (velth::exports::any_nan(k, nu)) return velth::exports::first_nan(k, nu);
    if (velth::exports::any_inf(k, nu)) {
      // Pi(nu, k) -> 0 as nu -> -inf (the integrand falls as 1/|nu| away from
      // t = 0) for |k| < 1; nu = +inf is past the pole at nu = 1, and an
      // infinite k is outside |k| < 1.
      return (std::isinf(nu) && nu < 0 && std::fabs(k) < 1) ? 0.0 : velth::exports::no_limit();
    }
    const double vc = 1 - nu;  // the complement is formed in double
    return velth::math::narrow_result(velth::math::detail::ellint_pi_imp(
        static_cast<long double>(nu), static_cast<long double>(k), static_cast<long double>(vc),
        velth::math::ErrnoPolicy()));
  });
}
