// H_n(x) by the upward recurrence in long double.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real hermite_body(unsigned n, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (!std::isfinite(x) && n != 0) {
      // H_n(NaN) is NaN; at x = +-inf the leading term 2^n x^n decides:
      // +inf at +inf, (-1)^n inf at -inf. H_0 = 1 for every x.
      if (std::isnan(x)) return sv::quiet(x);
      return sv::polynomial_limit(n, x, false);
    }
    return sv::narrow<Real>(velth::math::detail::hermite_recurrence(n, static_cast<long double>(x)));
  });
}

}  // namespace

extern "C" VELTH_API double velth_hermite(unsigned n, double x) { return hermite_body(n, x); }
extern "C" VELTH_API float velth_hermitef(unsigned n, float x) { return hermite_body(n, x); }
extern "C" VELTH_API long double velth_hermitel(unsigned n, long double x) { return hermite_body(n, x); }
