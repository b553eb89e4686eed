// F(phi, k), the incomplete elliptic integral of the first kind.
#include <cerrno>
#include <limits>

#include "exports/export_support.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_ellint_1(double k, double phi) {
  return velth::exports::guarded([&] {
    try {
      return velth::math::narrow_result(velth::math::detail::ellint_f_imp(
          static_cast<long double>(phi), static_cast<long double>(k), velth::math::ErrnoPolicy()));
    } catch (const velth::math::rounding_error&) {
      // A NaN amplitude cannot be reduced by multiples of pi/2: reported as the
      // failed rounding it is.
      errno = ERANGE;
      return std::numeric_limits<double>::quiet_NaN();
    }
  });
}
