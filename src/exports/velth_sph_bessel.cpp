// j_n(x) = sqrt(pi/(2x)) J_{n+1/2}(x).
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/spherical.hpp"

extern "C" VELTH_API double velth_sph_bessel(unsigned n, double x) {
  return velth::exports::guarded([&] {
    // NaN gives NaN; the function vanishes at x = +inf for every order;
    // x = -inf is outside the domain x >= 0.
    if (std::isnan(x)) return velth::exports::quiet(x);
    if (std::isinf(x)) return x > 0 ? 0.0 : velth::exports::no_limit();
    return velth::math::narrow_result(
        velth::math::detail::sph_bessel_j_imp(n, static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}
