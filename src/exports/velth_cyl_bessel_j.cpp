// J_nu(x): integer orders through the integer-order routine, every other order
// through the general engine.
#include <climits>
#include <cmath>

#include "exports/export_support.hpp"
#include "special/bessel/cyl_j_y.hpp"

extern "C" VELTH_API double velth_cyl_bessel_j(double nu, double x) {
  return velth::exports::guarded([&] {
    const long double v = nu;
    const long double z = x;
    // nu truncated to int; a NaN order or one outside the int range gives INT_MIN.
    const int n = (nu > -2147483649.0 && nu < 2147483648.0) ? static_cast<int>(nu) : INT_MIN;
    const velth::math::ErrnoPolicy pol;
    if (v - static_cast<long double>(n) == 0) {
      return velth::math::narrow_result(velth::math::detail::bessel_jn(n, z, pol));
    }
    return velth::math::narrow_result(
        velth::math::detail::cyl_bessel_j_imp(v, z, velth::math::detail::bessel_no_int_tag(), pol));
  });
}
