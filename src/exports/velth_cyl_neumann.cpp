// Y_nu(x): integral orders through the integer-order routine, every other
// order through the general engine; the long double function takes the
// orders 0 and +-1 at x > 0 from the 64-bit Y0 and Y1
// (special/bessel/j0_j1_y0_y1_64.hpp).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/j0_j1_y0_y1_64.hpp"

namespace {

template <class Real>
Real cyl_neumann_body(Real nu, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (sv::any_inf(nu, x)) {
      // x < 0 is outside the domain, and so is x = 0 for every order but 0.
      // Y_nu(x) -> -inf as nu -> +inf at a finite x > 0 (Y_nu(x) ~
      // -sqrt(2/(pi nu)) (2 nu/(e x))^nu); as nu -> -inf it oscillates
      // with growing amplitude. Y_nu(+inf) = 0 for every finite order.
      if (!(x > 0)) return sv::no_limit<Real>();
      if (std::isinf(nu)) return (nu > 0 && std::isfinite(x)) ? -sv::infinity<Real>() : sv::no_limit<Real>();
      return Real(0);
    }
    const long double z = x;
    const long double v = sv::bessel_order(nu, z);
    if (z > 0 && z < velth::math::detail::bessel_subnormal_x) {
      // Below the normal range, every order (special/bessel/tiny_x.hpp).
      return sv::narrow<Real>(velth::math::detail::cyl_neumann_imp(v, z, velth::math::detail::bessel_maybe_int_tag(),
                                                                   velth::math::ErrnoPolicy()));
    }
    if (std::fabs(v) == 1 && z > 0 && z < sv::bessel_tiny_x) {
      // Y_1(x) = -2/(pi x) (1 + O(x^2 log x)) and Y_-1 = -Y_1: at x below the
      // double range the leading term is the value, or beyond the long double
      // range (x below 2/(pi LDBL_MAX)) the overflow.
      const long double y1 = -(0.636619772367581343076L / z);
      return sv::narrow<Real>(v > 0 ? y1 : -y1);
    }
    if constexpr (sv::is_long_double<Real>) {
      // Y_-1 = -Y_1. (x <= 0 keeps the engine's reports.)
      const velth::math::tools::tag64 tag;
      if (z > 0 && v == 0) return sv::narrow<Real>(velth::math::detail::bessel_y0(z, velth::math::ErrnoPolicy(), tag));
      if (z > 0 && std::fabs(v) == 1) {
        return sv::narrow<Real>(v * velth::math::detail::bessel_y1(z, velth::math::ErrnoPolicy(), tag));
      }
    }
    return sv::narrow<Real>(velth::math::detail::cyl_neumann_imp(v, z, velth::math::detail::bessel_maybe_int_tag(),
                                                                 velth::math::ErrnoPolicy()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_cyl_neumann(double nu, double x) { return cyl_neumann_body(nu, x); }
extern "C" VELTH_API float velth_cyl_neumannf(float nu, float x) { return cyl_neumann_body(nu, x); }
extern "C" VELTH_API long double velth_cyl_neumannl(long double nu, long double x) {
  return cyl_neumann_body(nu, x);
}
