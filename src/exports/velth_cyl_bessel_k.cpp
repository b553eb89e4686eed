// K_nu(x) through cyl_bessel_k_imp under ErrnoPolicy. Its conversion of an
// integral order to int runs under ThrowingPolicy; an order it cannot convert
// (|nu| >= 2^31; NaN and infinite orders are decided at the entry) is
// reported like the ErrnoPolicy rounding error and valued by
// cyl_bessel_k_unrounded_order.
#include <cmath>
#include <type_traits>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/cyl_i_k.hpp"

extern "C" VELTH_API double velth_cyl_bessel_k(double nu, double x) {
  return velth::exports::guarded([&] {
    namespace sv = velth::exports;
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (sv::any_inf(nu, x)) {
      // x < 0 is outside the domain. K_nu(+inf) = 0 for every finite order;
      // K_nu(x) -> +inf as |nu| -> inf at a finite x > 0; at x = 0 an
      // infinite order takes the pole of the integral orders (+HUGE_VAL with
      // ERANGE); both infinite: no limit.
      if (x < 0) return sv::no_limit();
      if (std::isinf(x)) return std::isinf(nu) ? sv::no_limit() : 0.0;
      return x == 0 ? sv::pole(1.0) : HUGE_VAL;
    }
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
