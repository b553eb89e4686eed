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

namespace {

template <class Real>
Real cyl_bessel_k_body(Real nu, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (sv::any_inf(nu, x)) {
      // x < 0 is outside the domain. K_nu(+inf) = 0 for every finite order;
      // K_nu(x) -> +inf as |nu| -> inf at a finite x > 0; at x = 0 an
      // infinite order takes the pole of the integral orders (+HUGE_VAL with
      // ERANGE); both infinite: no limit.
      if (x < 0) return sv::no_limit<Real>();
      if (std::isinf(x)) return std::isinf(nu) ? sv::no_limit<Real>() : Real(0);
      return x == 0 ? sv::pole(Real(1)) : sv::infinity<Real>();
    }
    const long double v = nu;
    const long double z = x;
    long double r;
    try {
      r = velth::math::detail::cyl_bessel_k_imp(v, z, std::integral_constant<int, 1>(), velth::math::ErrnoPolicy());
    } catch (const velth::math::rounding_error&) {
      r = velth::math::detail::cyl_bessel_k_unrounded_order(v, z, velth::math::ErrnoPolicy());
    }
    return sv::narrow<Real>(r);
  });
}

}  // namespace

extern "C" VELTH_API double velth_cyl_bessel_k(double nu, double x) { return cyl_bessel_k_body(nu, x); }
extern "C" VELTH_API float velth_cyl_bessel_kf(float nu, float x) { return cyl_bessel_k_body(nu, x); }
extern "C" VELTH_API long double velth_cyl_bessel_kl(long double nu, long double x) {
  return cyl_bessel_k_body(nu, x);
}
