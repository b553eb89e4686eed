// zeta(x) with the 64-bit coefficient sets, evaluated in long double; 1 - s
// is formed in long double.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/zeta.hpp"

extern "C" VELTH_API double velth_riemann_zeta(double x) {
  return velth::exports::guarded([&] {
    // zeta(+inf) = 1; as s -> -inf zeta oscillates with growing amplitude
    // (zeta(-2n) = 0 between values of size (2n)!/(2 pi)^(2n)): no limit.
    if (std::isnan(x)) return velth::exports::quiet(x);
    if (std::isinf(x)) return x > 0 ? 1.0 : velth::exports::no_limit();
    const long double s = x;
    const long double sc = 1 - s;
    return velth::math::narrow_result(
        velth::math::detail::zeta_imp(s, sc, velth::math::ErrnoPolicy(), velth::math::tools::tag64()));
  });
}
