// K(k), the complete elliptic integral of the first kind.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_comp_ellint_1(double k) {
  return velth::exports::guarded([&] {
    if (std::isnan(k)) return velth::exports::quiet(k);
    if (std::isinf(k)) return velth::exports::no_limit();  // |k| > 1
    return velth::math::ellint_1(k);
  });
}
