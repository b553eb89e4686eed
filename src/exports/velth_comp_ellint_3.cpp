// Pi(nu, k), the complete elliptic integral of the third kind.
#include "exports/export_support.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_comp_ellint_3(double k, double nu) {
  return velth::exports::guarded([&] {
    const double vc = 1 - nu;  // the complement is formed in double
    return velth::math::narrow_result(velth::math::detail::ellint_pi_imp(
        static_cast<long double>(nu), static_cast<long double>(k), static_cast<long double>(vc),
        velth::math::ErrnoPolicy()));
  });
}
