// j_n(x) = sqrt(pi/(2x)) J_{n+1/2}(x).
// The precision's tag chooses the methods below the turning point: the
// double and float functions take the recurrences in the order from the
// closed forms of orders 0 and 1, the long double one the general engine
// (special/bessel/spherical.hpp says why).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/spherical.hpp"

namespace {

template <class Real>
Real sph_bessel_body(unsigned n, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // NaN gives NaN; the function vanishes at x = +inf for every order;
    // x = -inf is outside the domain x >= 0.
    if (std::isnan(x)) return sv::quiet(x);
    if (std::isinf(x)) return x > 0 ? Real(0) : sv::no_limit<Real>();
    return sv::narrow<Real>(
        velth::math::detail::sph_bessel_j_imp(n, static_cast<long double>(x), velth::math::ErrnoPolicy(),
                                            sv::tag_of<Real>()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_sph_bessel(unsigned n, double x) { return sph_bessel_body(n, x); }
extern "C" VELTH_API float velth_sph_besself(unsigned n, float x) { return sph_bessel_body(n, x); }
extern "C" VELTH_API long double velth_sph_bessell(unsigned n, long double x) { return sph_bessel_body(n, x); }
