// L_n(x) by the upward recurrence in long double.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real laguerre_body(unsigned n, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (!std::isfinite(x) && n != 0) {
      // L_n(NaN) is NaN; at x = +-inf the leading term (-1)^n x^n / n!
      // decides: (-1)^n inf at +inf, +inf at -inf. L_0 = 1 for every x.
      if (std::isnan(x)) return sv::quiet(x);
      return sv::polynomial_limit(n, x, (n & 1u) != 0);
    }
    return sv::narrow<Real>(velth::math::detail::laguerre_recurrence(n, static_cast<long double>(x)));
  });
}

}  // namespace

extern "C" VELTH_API double velth_laguerre(unsigned n, double x) { return laguerre_body(n, x); }
extern "C" VELTH_API float velth_laguerref(unsigned n, float x) { return laguerre_body(n, x); }
extern "C" VELTH_API long double velth_laguerrel(unsigned n, long double x) { return laguerre_body(n, x); }
