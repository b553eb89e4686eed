// F(phi, k), the incomplete elliptic integral of the first kind.
#include <cerrno>
#include <cmath>
#include <limits>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_ellint_1(double k, double phi) {
  return velth::exports::guarded([&] {
    namespace sv = velth::exports;
    // A NaN gives NaN, except F(0, k) = 0, which the routine returns for a
    // NaN k as well.
    if (std::isnan(phi)) return sv::quiet(phi);
    if (std::isnan(k) && phi != 0) return sv::quiet(k);
    if (sv::any_inf(k, phi)) {
      // An infinite k is outside |k| <= 1. F grows without bound with the
      // amplitude: F(+-inf, k) = +-inf for |k| < 1; for |k| = 1 the integral
      // already diverges at pi/2, the pole of every |phi| > pi/2.
      const double ak = std::fabs(k);
      if (ak > 1) return sv::no_limit();
      return ak == 1 ? sv::pole(phi) : sv::infinity_signed(phi);
    }
    try {
      return velth::math::narrow_result(velth::math::detail::ellint_f_imp(
          static_cast<long double>(phi), static_cast<long double>(k), velth::math::ErrnoPolicy()));
    } catch (const velth::math::rounding_error&) {
      // Only a NaN amplitude fails its reduction by multiples of pi/2, and
      // NaN is decided above; a failed rounding would be reported as such.
      errno = ERANGE;
      return std::numeric_limits<double>::quiet_NaN();
    }
  });
}
