// y_n(x) = sqrt(pi/(2x)) Y_{n+1/2}(x).
#include "exports/export_support.hpp"
#include "special/bessel/spherical.hpp"

// Computes y_n in long double and narrows only the finished result; NaN and infinite x go straight
// to sph_neumann_imp.
extern "C" VELTH_API double velth_sph_neumann(unsigned n, double x) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(
        velth::math::detail::sph_neumann_imp(n, static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}
