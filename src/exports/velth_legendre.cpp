// P_l(x) by the family's methods in long double (legendre_p_value: closed
// forms, the recurrence at low degree, the expansions in the degree above),
// the degree read as the unsigned number it is; x outside [-1, 1] is a domain
// error. The long double function recomputes degrees up to
// pair_recurrence_degree_max by the degree recurrence in pairs of long doubles
// (every product and quotient with its error), since its result keeps the
// working precision; above that the pair recurrence would cost more than
// about 100 us.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>
#include <cstdint>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "exports/compensated.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real legendre_body(unsigned l, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // P_l(NaN) is NaN except P_0 = 1; an infinite x is outside [-1, 1].
    if (std::isnan(x)) return l == 0 ? Real(1) : sv::quiet(x);
    if (std::isinf(x) || x < -1 || x > 1) return sv::no_limit<Real>();
    const long double X = x;
    long double r = velth::math::detail::legendre_p_value(static_cast<std::uint32_t>(l), X);
    if constexpr (sv::is_long_double<Real>) {
      // At x = +-1 every term is exact already.
      if (l >= 2 && l <= sv::pair_recurrence_degree_max && std::fabs(X) != 1) {
        r = velth::exports::legendre_pair_recurrence(l, X);
      }
    }
    return sv::narrow<Real>(r);
  });
}

}  // namespace

extern "C" VELTH_API double velth_legendre(unsigned l, double x) { return legendre_body(l, x); }
extern "C" VELTH_API float velth_legendref(unsigned l, float x) { return legendre_body(l, x); }
extern "C" VELTH_API long double velth_legendrel(unsigned l, long double x) { return legendre_body(l, x); }
