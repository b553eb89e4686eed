// I_nu(x) through cyl_bessel_i_imp under ErrnoPolicy.
#include "exports/export_support.hpp"
#include "special/bessel/cyl_i_k.hpp"

extern "C" VELTH_API double velth_cyl_bessel_i(double nu, double x) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(velth::math::detail::cyl_bessel_i_imp(
        static_cast<long double>(nu), static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}
