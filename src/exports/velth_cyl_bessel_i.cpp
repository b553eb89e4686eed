// I_nu(x) through cyl_bessel_i_imp under ErrnoPolicy.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/cyl_i_k.hpp"

namespace {

template <class Real>
Real cyl_bessel_i_body(Real nu, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (std::isinf(nu)) {
      // At x = 0 every order but 0 gives 0. I_nu(x) -> 0 as nu -> +inf at a
      // finite x > 0; as nu -> -inf the non-integral orders grow without
      // bound (the sin(nu pi) K_|nu| part); x < 0 needs an integral order,
      // which an infinite one is not.
      if (x == 0) return Real(0);
      return (nu > 0 && std::isfinite(x) && x > 0) ? Real(0) : sv::no_limit<Real>();
    }
    if (std::isinf(x)) {
      // I_nu(+inf) = +inf for every finite order; I_n(-inf) = (-1)^n inf for
      // integral orders, other orders are outside the domain at x < 0.
      if (x > 0) return sv::infinity<Real>();
      if (std::floor(nu) != nu) return sv::no_limit<Real>();
      return sv::is_odd_integer(nu) ? -sv::infinity<Real>() : sv::infinity<Real>();
    }
    const long double z = x;
    long double v = sv::bessel_order(nu, z);
    const bool integral = std::floor(v) == v;
    if (std::fabs(z) > sv::bessel_huge_x && std::fabs(v) < std::fabs(z) / 2 && (z > 0 || integral)) {
      // I_nu(x) ~ e^|x| / sqrt(2 pi |x|): far beyond the long double range,
      // with the sign (-1)^nu at x < 0.
      errno = ERANGE;
      return (z < 0 && sv::is_odd_integer(v)) ? -sv::infinity<Real>() : sv::infinity<Real>();
    }
    // I_-n = I_n for an integral order: at x below the double range the
    // reflection's K_n, beyond the long double range, is not formed.
    if (std::fabs(z) < sv::bessel_tiny_x && integral && v < 0) v = -v;
    return sv::narrow<Real>(velth::math::detail::cyl_bessel_i_imp(v, z, velth::math::ErrnoPolicy()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_cyl_bessel_i(double nu, double x) { return cyl_bessel_i_body(nu, x); }
extern "C" VELTH_API float velth_cyl_bessel_if(float nu, float x) { return cyl_bessel_i_body(nu, x); }
extern "C" VELTH_API long double velth_cyl_bessel_il(long double nu, long double x) {
  return cyl_bessel_i_body(nu, x);
}
