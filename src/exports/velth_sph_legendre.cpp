// The normalised associated Legendre function of cos theta: the spherical
// harmonic at azimuth 0 under ErrnoPolicy (degree and order read as the
// unsigned numbers they are), with the Condon-Shortley phase multiplied away
// after narrowing.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real sph_legendre_body(unsigned l, unsigned m, Real theta) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (!std::isfinite(theta)) {
      // The value does not depend on theta for m > l (a zero) and for
      // Y_0^0 = 1/sqrt(4 pi), computed below at any angle. Otherwise a NaN
      // angle gives NaN, and an infinite one none: the function oscillates
      // in theta.
      if (m > l) return velth::math::apply_order_sign(Real(0), m);
      if (l != 0) return std::isnan(theta) ? sv::quiet(theta) : sv::no_limit<Real>();
    }
    // The angle as the double or long double it is (float widened to
    // double, exactly): it reaches the family routine in a register.
    using Angle = std::conditional_t<sv::is_long_double<Real>, long double, double>;
    const long double r = velth::math::detail::spherical_harmonic_r_imp(
        l, static_cast<std::int64_t>(m), static_cast<Angle>(theta), 0.0L, velth::math::ErrnoPolicy());
    return velth::math::apply_order_sign(sv::narrow<Real>(r), m);
  });
}

}  // namespace

extern "C" VELTH_API double velth_sph_legendre(unsigned l, unsigned m, double theta) {
  return sph_legendre_body(l, m, theta);
}
extern "C" VELTH_API float velth_sph_legendref(unsigned l, unsigned m, float theta) {
  return sph_legendre_body(l, m, theta);
}
extern "C" VELTH_API long double velth_sph_legendrel(unsigned l, unsigned m, long double theta) {
  return sph_legendre_body(l, m, theta);
}
