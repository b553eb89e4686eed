// H_n(x): closed forms to degree 4, the upward recurrence in long double
// beyond (special/polynomials.hpp). The long double function
// recomputes a finite result by the compensated recurrence in pairs of long
// doubles (hermite_pair_recurrence, error some 2^-120 of the amplitude),
// since its result keeps the working precision: the plain recurrence's
// rounding errors, which narrowing to double hides, grow with the degree to
// tens of long double ulps of the amplitude.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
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
    if constexpr (!sv::is_long_double<Real>) {
      // A float or double argument is a double: closed forms inline, the
      // rest out of line with x in a register.
      return sv::narrow<Real>(velth::math::detail::hermite(n, static_cast<double>(x)));
    } else {
      const long double X = x;
      long double r = velth::math::detail::hermite_recurrence(n, X);
      // The pair recurrence does not rescale: it runs where the value (and,
      // but next to a zero, the amplitude) is far inside the range, and an
      // overflow of its terms leaves the plain value.
      if (n >= 2 && n <= sv::pair_recurrence_degree_max && std::fabs(r) < 0x1p8000L) {
        const long double c = velth::math::detail::hermite_pair_recurrence(n, X + X);
        if (std::isfinite(c)) r = c;
      }
      return sv::narrow<Real>(r);
    }
  });
}

}  // namespace

extern "C" VELTH_API double velth_hermite(unsigned n, double x) { return hermite_body(n, x); }
extern "C" VELTH_API float velth_hermitef(unsigned n, float x) { return hermite_body(n, x); }
extern "C" VELTH_API long double velth_hermitel(unsigned n, long double x) { return hermite_body(n, x); }
