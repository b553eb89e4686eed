// Pi(nu, k), the complete elliptic integral of the third kind; the complement
// 1 - nu is formed in double for the double function, in long double for the
// float and long double ones (exports/export_support.hpp, complement_t).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

namespace {

template <class Real>
Real comp_ellint_3_body(Real k, Real nu) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(k, nu)) return sv::first_nan(k, nu);
    if (sv::any_inf(k, nu)) {
      // Pi(nu, k) -> 0 as nu -> -inf (the integrand falls as 1/|nu| away from
      // t = 0) for |k| < 1; nu = +inf is past the pole at nu = 1, and an
      // infinite k is outside |k| < 1.
      return (std::isinf(nu) && nu < 0 && std::fabs(k) < 1) ? Real(0) : sv::no_limit<Real>();
    }
    const sv::complement_t<Real> vc = 1 - static_cast<sv::complement_t<Real>>(nu);
    return sv::narrow<Real>(velth::math::detail::ellint_pi_imp(
        static_cast<long double>(nu), static_cast<long double>(k), static_cast<long double>(vc),
        velth::math::ErrnoPolicy()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_comp_ellint_3(double k, double nu) { return comp_ellint_3_body(k, nu); }
extern "C" VELTH_API float velth_comp_ellint_3f(float k, float nu) { return comp_ellint_3_body(k, nu); }
extern "C" VELTH_API long double velth_comp_ellint_3l(long double k, long double nu) {
  return comp_ellint_3_body(k, nu);
}
