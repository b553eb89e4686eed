// Y_nu(x): integral orders through the integer-order routine, every other
// order through the general engine.
#include "exports/export_support.hpp"
#include "special/bessel/cyl_j_y.hpp"

extern "C" VELTH_API double velth_cyl_neumann(double nu, double x) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(velth::math::detail::cyl_neumann_imp(
        static_cast<long double>(nu), static_cast<long double>(x), velth::math::detail::bessel_maybe_int_tag(),
        velth::math::ErrnoPolicy()));
  });
}
