// K(k), the complete elliptic integral of the first kind.
#include "exports/export_support.hpp"
#include "special/elliptic.hpp"

extern "C" VELTH_API double velth_comp_ellint_1(double k) {
  return velth::exports::guarded([&] { return velth::math::ellint_1(k); });
}
