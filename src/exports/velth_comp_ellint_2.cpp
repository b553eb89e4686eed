// E(k), the complete elliptic integral of the second kind: 2 RG(0, 1 - k^2, 1).
#include "exports/export_support.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_comp_ellint_2(double k) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(
        velth::math::detail::ellint_e_complete_imp(static_cast<long double>(k), velth::math::ErrnoPolicy()));
  });
}
