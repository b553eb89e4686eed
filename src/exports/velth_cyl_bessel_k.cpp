// K_nu(x) through cyl_bessel_k_imp under ErrnoPolicy. Its conversion of an
// integral order to int runs under ThrowingPolicy; an order it cannot convert
// (an infinite one) is reported like the ErrnoPolicy rounding error and
// valued by cyl_bessel_k_unrounded_order.
#include <type_traits>

#include "exports/export_support.hpp"
#include "special/bessel/cyl_i_k.hpp"

extern "C" VELTH_API double velth_cyl_bessel_k(double nu, double x) {
  return velth::exports::guarded([&] {
    const long double v = nu;
    const long double z = x;
    long double r;
    try {
      r = velth::math::detail::cyl_bessel_k_imp(v, z, std::integral_constant<int, 1>(), velth::math::ErrnoPolicy());
    } catch (const velth::math::rounding_error&) {
      r = velth::math::detail::cyl_bessel_k_unrounded_order(v, z, velth::math::ErrnoPolicy());
    }
    return velth::math::narrow_result(r);
  });
}
