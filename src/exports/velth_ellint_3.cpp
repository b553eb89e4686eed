// Pi(nu, phi, k), the incomplete elliptic integral of the third kind.
#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "exports/export_support.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_ellint_3(double k, double nu, double phi) {
  return velth::exports::guarded([&] {
    const double vc = 1 - nu;  // the complement is formed in double
    try {
      return velth::math::narrow_result(velth::math::detail::ellint_pi_imp(
          static_cast<long double>(nu), static_cast<long double>(phi), static_cast<long double>(k),
          static_cast<long double>(vc), velth::math::ErrnoPolicy()));
    } catch (const velth::math::rounding_error&) {
      // A NaN amplitude cannot be reduced by multiples of pi/2.
      errno = ERANGE;
      return std::numeric_limits<double>::quiet_NaN();
    } catch (const std::overflow_error&) {
      // k = 1 at the pole: atanh(1), the integral diverges to infinity with the
      // sign of the amplitude.
      errno = ERANGE;
      return std::copysign(std::numeric_limits<double>::infinity(), phi);
    } catch (const std::domain_error&) {
      // k = 1 at the pole, where sqrt(nu) sin(phi) rounds above 1.
      errno = EDOM;
      return std::numeric_limits<double>::quiet_NaN();
    }
  });
}
