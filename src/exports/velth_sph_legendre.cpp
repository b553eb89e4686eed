// The normalised associated Legendre function of cos theta: spherical_harmonic_r
// at azimuth 0 under ErrnoPolicy (degree and order read as the unsigned
// numbers they are), with the Condon-Shortley phase multiplied away after
// narrowing.
#include <cmath>
#include <cstdint>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_sph_legendre(unsigned l, unsigned m, double theta) {
  return velth::exports::guarded([&] {
    if (!std::isfinite(theta)) {
      // The value does not depend on theta for m > l (a zero) and for
      // Y_0^0 = 1/sqrt(4 pi), computed below at any angle. Otherwise a NaN
      // angle gives NaN, and an infinite one none: the function oscillates
      // in theta.
      if (m > l) return velth::math::apply_order_sign(0.0, m);
      if (l != 0) return std::isnan(theta) ? velth::exports::quiet(theta) : velth::exports::no_limit();
    }
    return velth::math::apply_order_sign(
        velth::math::spherical_harmonic_r(l, static_cast<std::int64_t>(m), theta, 0.0, velth::math::ErrnoPolicy()),
        m);
  });
}
