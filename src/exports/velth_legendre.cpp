// P_l(x) by the degree recurrence in long double, the degree read as the
// unsigned number it is; x outside [-1, 1] is a domain error.
#include <cmath>
#include <cstdint>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real legendre_body(unsigned l, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // P_l(NaN) is NaN except P_0 = 1; an infinite x is outside [-1, 1].
    if (std::isnan(x)) return l == 0 ? Real(1) : sv::quiet(x);
    if (std::isinf(x) || x < -1 || x > 1) return sv::no_limit<Real>();
    return sv::narrow<Real>(
        velth::math::detail::legendre_p_recurrence(static_cast<std::uint32_t>(l), static_cast<long double>(x)));
  });
}

}  // namespace

extern "C" VELTH_API double velth_legendre(unsigned l, double x) { return legendre_body(l, x); }
extern "C" VELTH_API float velth_legendref(unsigned l, float x) { return legendre_body(l, x); }
extern "C" VELTH_API long double velth_legendrel(unsigned l, long double x) { return legendre_body(l, x); }
