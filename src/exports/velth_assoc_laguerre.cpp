// L_n^m(x) through laguerre_imp under ErrnoPolicy, for double, float and long
// double (one body; the three entry points share its family routine).
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real assoc_laguerre_body(unsigned n, unsigned m, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (!std::isfinite(x) && n != 0) {
      // L_n^m(NaN) is NaN; at x = +-inf the leading term (-1)^n x^n / n!
      // decides: (-1)^n inf at +inf, +inf at -inf. L_0^m = 1 for every x.
      if (std::isnan(x)) return sv::quiet(x);
      return sv::polynomial_limit(n, x, (n & 1u) != 0);
    }
    return sv::narrow<Real>(
        velth::math::detail::laguerre_imp(n, m, static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_assoc_laguerre(unsigned n, unsigned m, double x) {
  return assoc_laguerre_body(n, m, x);
}
extern "C" VELTH_API float velth_assoc_laguerref(unsigned n, unsigned m, float x) {
  return assoc_laguerre_body(n, m, x);
}
extern "C" VELTH_API long double velth_assoc_laguerrel(unsigned n, unsigned m, long double x) {
  return assoc_laguerre_body(n, m, x);
}
