// zeta(x) with the 53-bit coefficient sets, evaluated in long double; 1 - s
// is formed in long double.
#include "exports/export_support.hpp"
#include "special/zeta.hpp"

extern "C" VELTH_API double velth_riemann_zeta(double x) {
  return velth::exports::guarded([&] {
    const long double s = x;
    const long double sc = 1 - s;
    return velth::math::narrow_result(
        velth::math::detail::zeta_imp(s, sc, velth::math::ErrnoPolicy(), velth::math::tools::tag53()));
  });
}
