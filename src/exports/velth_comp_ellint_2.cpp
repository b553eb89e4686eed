// E(k), the complete elliptic integral of the second kind: 2 RG(0, 1 - k^2, 1).
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_comp_ellint_2(double k) {
  return velth::exports::guarded([&] {
    if (std::isnan(k)) return velth::exports::quiet(k);
    if (std::isinf(k)) return velth::exports::no_limit();  // |k| > 1
    return velth::math::narrow_result(
        velth::math::detail::ellint_e_complete_imp(static_cast<long double>(k), velth::math::ErrnoPolicy()));
  });
}
