// K(k), the complete elliptic integral of the first kind, RF(0, 1 - k^2, 1).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/elliptic.hpp"

namespace {

template <class Real>
Real comp_ellint_1_body(Real k) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (std::isnan(k)) return sv::quiet(k);
    if (std::isinf(k)) return sv::no_limit<Real>();  // |k| > 1
    return sv::narrow<Real>(
        velth::math::detail::ellint_k_imp(static_cast<long double>(k), velth::math::ErrnoPolicy()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_comp_ellint_1(double k) { return comp_ellint_1_body(k); }
extern "C" VELTH_API float velth_comp_ellint_1f(float k) { return comp_ellint_1_body(k); }
extern "C" VELTH_API long double velth_comp_ellint_1l(long double k) { return comp_ellint_1_body(k); }
