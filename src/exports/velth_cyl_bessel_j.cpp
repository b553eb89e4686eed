// J_nu(x): integer orders through the integer-order routine, every other order
// through the general engine; the long double function takes the orders 0
// and +-1 from the 64-bit J0 and J1 (special/bessel/j0_j1_y0_y1_64.hpp).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <climits>
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/j0_j1_y0_y1_64.hpp"

namespace {

template <class Real>
Real cyl_bessel_j_body(Real nu, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (std::isinf(nu)) {
      // J_nu(x) -> 0 as nu -> +inf at every finite x >= 0; as nu -> -inf the
      // non-integral orders grow without bound (the Y_|nu| part), and x < 0
      // needs an integral order, which an infinite one is not.
      return (nu > 0 && std::isfinite(x) && x >= 0) ? Real(0) : sv::no_limit<Real>();
    }
    if (std::isinf(x)) {
      // J_nu(+inf) = 0 for every finite order; J_n(-inf) = (-1)^n J_n(+inf)
      // = 0 for integral orders, and other orders are outside the domain at
      // x < 0.
      return (x > 0 || std::floor(nu) == nu) ? Real(0) : sv::no_limit<Real>();
    }
    const long double z = x;
    const long double v = sv::bessel_order(nu, z);
    // nu truncated to int; a NaN order or one outside the int range gives INT_MIN.
    const int n = (nu > -2147483649.0 && nu < 2147483648.0) ? static_cast<int>(nu) : INT_MIN;
    const velth::math::ErrnoPolicy pol;
    if (z != 0 && std::fabs(z) < velth::math::detail::bessel_subnormal_x) {
      // Below the normal range, every order (special/bessel/tiny_x.hpp).
      return sv::narrow<Real>(velth::math::detail::cyl_bessel_j_imp(v, z, velth::math::detail::bessel_no_int_tag(), pol));
    }
    if (v - static_cast<long double>(n) == 0) {
      if constexpr (sv::is_long_double<Real>) {
        // J_-1 = -J_1; J_0 is even and J_1 odd in x.
        const velth::math::tools::tag64 tag;
        if (n == 0) return sv::narrow<Real>(velth::math::detail::bessel_j0(z, tag));
        if (n == 1 || n == -1) return sv::narrow<Real>(n * velth::math::detail::bessel_j1(z, tag));
        // Where bessel_jn's backward recurrence would take J_n as below the
        // double range (its Debye bound decides an underflow for the double
        // function), the long double value may still be in range: the
        // general engine computes it. J_-n = (-1)^n J_n, J_n(-x) = (-1)^n J_n(x).
        const long double order = std::fabs(v);
        const long double a = std::fabs(z);
        if (a >= 5 && a <= order && order <= a * a * 0.25L &&
            velth::math::detail::bessel_debye_bounds(order, a).j_underflows) {
          const long double j = velth::math::detail::cyl_bessel_j_imp(order, a, velth::math::detail::bessel_no_int_tag(), pol);
          const bool odd = std::fmod(order, 2.0L) != 0;
          const bool negate = odd && ((v < 0) != (z < 0));
          return sv::narrow<Real>(negate ? -j : j);
        }
      }
      return sv::narrow<Real>(velth::math::detail::bessel_jn(n, z, pol));
    }
    return sv::narrow<Real>(
        velth::math::detail::cyl_bessel_j_imp(v, z, velth::math::detail::bessel_no_int_tag(), pol));
  });
}

}  // namespace

extern "C" VELTH_API double velth_cyl_bessel_j(double nu, double x) { return cyl_bessel_j_body(nu, x); }
extern "C" VELTH_API float velth_cyl_bessel_jf(float nu, float x) { return cyl_bessel_j_body(nu, x); }
extern "C" VELTH_API long double velth_cyl_bessel_jl(long double nu, long double x) {
  return cyl_bessel_j_body(nu, x);
}
