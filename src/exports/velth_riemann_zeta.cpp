// zeta(x) with the 64-bit coefficient sets in every precision, evaluated in
// long double; 1 - s is formed in long double.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/zeta.hpp"

namespace {

template <class Real>
Real riemann_zeta_body(Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // zeta(+inf) = 1; as s -> -inf zeta oscillates with growing amplitude
    // (zeta(-2n) = 0 between values of size (2n)!/(2 pi)^(2n)): no limit.
    if (std::isnan(x)) return sv::quiet(x);
    if (std::isinf(x)) return x > 0 ? Real(1) : sv::no_limit<Real>();
    const long double s = x;
    const long double sc = 1 - s;
    // The double and float entries take the library's exponential in the
    // functional equation (zeta_imp's LibraryExp), the long double entry expl.
    return sv::narrow<Real>(velth::math::detail::zeta_imp<!sv::is_long_double<Real>>(
        s, sc, velth::math::ErrnoPolicy(), velth::math::tools::tag64()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_riemann_zeta(double x) { return riemann_zeta_body(x); }
extern "C" VELTH_API float velth_riemann_zetaf(float x) { return riemann_zeta_body(x); }
extern "C" VELTH_API long double velth_riemann_zetal(long double x) { return riemann_zeta_body(x); }
