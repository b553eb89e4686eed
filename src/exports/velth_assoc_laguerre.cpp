// L_n^m(x) through laguerre_imp under ErrnoPolicy, for double, float and long
// double (one body; the three entry points share its family routine).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

// For the long double function: a finite result of degree 2 or more
// recomputed by the compensated recurrence in pairs of long doubles
// (laguerre_pair_recurrence, error some 2^-120 of the amplitude), since the
// result keeps the working precision, where the plain recurrences' rounding
// errors reach tens of long double ulps of the amplitude. The series of
// L_n(x) for n |x| <= 1 is kept: it takes every bit of a tiny x. Above
// pair_recurrence_degree_max the family's own methods stand.
long double compensated(unsigned n, unsigned m, long double x, long double r) {
  if (n < 2 || n > velth::exports::pair_recurrence_degree_max || !std::isfinite(r) || (m == 0 && std::fabs(x) * n <= 1)) return r;
  const long double c = velth::math::detail::laguerre_pair_recurrence(n, static_cast<long double>(m), x);
  return std::isfinite(c) ? c : r;
}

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
    const long double X = x;
    long double r = velth::math::detail::laguerre_imp(n, m, X, velth::math::ErrnoPolicy());
    if constexpr (sv::is_long_double<Real>) r = compensated(n, m, X, r);
    return sv::narrow<Real>(r);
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
