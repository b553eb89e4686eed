// The normalised associated Legendre function of cos theta: spherical_harmonic_r
// at azimuth 0 under ErrnoPolicy (order read as a signed int), with the
// Condon-Shortley phase multiplied away after narrowing.
#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_sph_legendre(unsigned l, unsigned m, double theta) {
  return velth::exports::guarded([&] {
    return velth::math::apply_order_sign(
        velth::math::spherical_harmonic_r(l, static_cast<int>(m), theta, 0.0, velth::math::ErrnoPolicy()), m);
  });
}
