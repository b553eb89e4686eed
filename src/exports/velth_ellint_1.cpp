// F(phi, k), the incomplete elliptic integral of the first kind.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cerrno>
#include <cmath>
#include <limits>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

namespace {

template <class Real>
Real ellint_1_body(Real k, Real phi) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // A NaN gives NaN, except F(0, k) = 0, which the routine returns for a
    // NaN k as well.
    if (std::isnan(phi)) return sv::quiet(phi);
    if (std::isnan(k) && phi != 0) return sv::quiet(k);
    if (sv::any_inf(k, phi)) {
      // An infinite k is outside |k| <= 1. F grows without bound with the
      // amplitude: F(+-inf, k) = +-inf for |k| < 1; for |k| = 1 the integral
      // already diverges at pi/2, the pole of every |phi| > pi/2.
      const Real ak = std::fabs(k);
      if (ak > 1) return sv::no_limit<Real>();
      return ak == 1 ? sv::pole(phi) : sv::infinity_signed(phi);
    }
    try {
      return sv::narrow<Real>(velth::math::detail::ellint_f_imp(
          static_cast<long double>(phi), static_cast<long double>(k), velth::math::ErrnoPolicy()));
    } catch (const velth::math::rounding_error&) {
      // Only a NaN amplitude fails its reduction by multiples of pi/2, and
      // NaN is decided above; a failed rounding would be reported as such.
      errno = ERANGE;
      return std::numeric_limits<Real>::quiet_NaN();
    }
  });
}

}  // namespace

extern "C" VELTH_API double velth_ellint_1(double k, double phi) { return ellint_1_body(k, phi); }
extern "C" VELTH_API float velth_ellint_1f(float k, float phi) { return ellint_1_body(k, phi); }
extern "C" VELTH_API long double velth_ellint_1l(long double k, long double phi) { return ellint_1_body(k, phi); }
