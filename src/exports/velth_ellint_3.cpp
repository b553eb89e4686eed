// Pi(nu, phi, k), the incomplete elliptic integral of the third kind; the
// complement 1 - nu is formed in double for the double function, in long
// double for the float and long double ones (exports/export_support.hpp).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

namespace {

template <class Real>
Real ellint_3_body(Real k, Real nu, Real phi) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // A NaN gives NaN, except Pi(0, 0, k) = F(0, k) = 0, which the routine
    // returns for a NaN k as well.
    if (sv::any_nan(nu, phi)) return sv::first_nan(k, nu, phi);
    if (std::isnan(k) && !(nu == 0 && phi == 0)) return sv::quiet(k);
    if (sv::any_inf(k, nu, phi)) {
      // |k| > 1 (an infinite k included) is outside the domain.
      const Real ak = std::fabs(k);
      if (ak > 1) return sv::no_limit<Real>();
      if (std::isinf(nu)) {
        // nu = +inf: every amplitude but 0 runs past the pole at
        // sin^2 t = 1/nu, and Pi(nu, 0, k) = 0. nu = -inf: the integrand
        // falls as 1/|nu| away from t = 0, so Pi -> 0 with the sign of phi,
        // except where the integral is infinite for every nu (k = +-1 beyond
        // pi/2) or phi grows with it (no limit).
        if (phi == 0) return Real(0);
        if (nu > 0 || std::isinf(phi)) return sv::no_limit<Real>();
        if (ak == 1 && std::fabs(static_cast<long double>(phi)) > velth::math::constants::half_pi) {
          return sv::no_limit<Real>();
        }
        return std::copysign(Real(0), phi);
      }
      // An infinite amplitude with a finite nu: Pi grows without bound with
      // it for nu < 1 and |k| < 1; nu >= 1 runs past a pole; k = +-1 with
      // nu = 0 is F(phi, +-1), whose pole is at pi/2, and with nu != 0 a
      // domain error beyond pi/2.
      if (nu >= 1) return sv::no_limit<Real>();
      if (ak == 1) return nu == 0 ? sv::pole(phi) : sv::no_limit<Real>();
      return sv::infinity_signed(phi);
    }
    // A characteristic below 2^-16000 in magnitude (only a long double is)
    // changes the integrand by the factor 1/(1 - nu sin^2 t), within |nu| of
    // 1, for |k| < 1: Pi is F there, which the transformations of a negative
    // nu would not give (its k^2 - nu and nu/(k^2 - nu) leave the range).
    const long double v = (std::fabs(nu) < 0x1p-16000L && std::fabs(k) < 1) ? 0.0L : static_cast<long double>(nu);
    const sv::complement_t<Real> vc = 1 - static_cast<sv::complement_t<Real>>(nu);
    try {
      return sv::narrow<Real>(velth::math::detail::ellint_pi_imp(v, static_cast<long double>(phi),
                                                                 static_cast<long double>(k),
                                                                 static_cast<long double>(vc),
                                                                 velth::math::ErrnoPolicy()));
    } catch (const velth::math::rounding_error&) {
      // Only a NaN amplitude fails its reduction by multiples of pi/2, and
      // NaN is decided above; a failed rounding would be reported as such.
      errno = ERANGE;
      return std::numeric_limits<Real>::quiet_NaN();
    } catch (const std::overflow_error&) {
      // k = 1 at the pole: atanh(1), the integral diverges to infinity with the
      // sign of the amplitude.
      errno = ERANGE;
      return sv::infinity_signed(phi);
    } catch (const std::domain_error&) {
      // k = 1 at the pole, where sqrt(nu) sin(phi) rounds above 1.
      errno = EDOM;
      return std::numeric_limits<Real>::quiet_NaN();
    }
  });
}

}  // namespace

extern "C" VELTH_API double velth_ellint_3(double k, double nu, double phi) { return ellint_3_body(k, nu, phi); }
extern "C" VELTH_API float velth_ellint_3f(float k, float nu, float phi) { return ellint_3_body(k, nu, phi); }
extern "C" VELTH_API long double velth_ellint_3l(long double k, long double nu, long double phi) {
  return ellint_3_body(k, nu, phi);
}
