// P_l^m(x) without the Condon-Shortley phase: legendre_p_imp under ErrnoPolicy
// with the degree and order read as the unsigned numbers they are (m > l
// gives a zero), then the phase multiplied away after narrowing (so an
// underflowed odd-order result is -0.0). One body for double, float and long
// double.
//
// The power of the sine, (1 - x^2)^(m/2), takes 1 - x^2 as (1 - x)(1 + x):
// both factors are exact or nearly so for a double (or float) x, where x*x
// would need 106 bits and cancel near |x| = 1. If that power underflows
// (orders in the hundreds next to x = +-1) the result is lost and reported
// as an underflow.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>
#include <cstdint>

#include "exports/compensated.hpp"
#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real assoc_legendre_body(unsigned l, unsigned m, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // A NaN x gives NaN except where the value does not depend on it: the
    // zero of m > l and P_0 = 1. An infinite x is outside [-1, 1].
    if (std::isnan(x)) {
      if (m > l) return velth::math::apply_order_sign(Real(0), m);
      return l == 0 ? Real(1) : sv::quiet(x);
    }
    if (std::isinf(x)) return sv::no_limit<Real>();
    const std::int64_t degree = l;
    const std::int64_t order = m;
    const long double X = x;
    const long double sine_squared = (1 - X) * (1 + X);
    // The power is formed only where the result is built on it: for m > l (an
    // exact zero) and m = 0 an underflow of it would report ERANGE for nothing.
    const bool uses_power = velth::math::detail::uses_sine_power(degree, order);
    if (uses_power && m > velth::math::detail::max_double_factorial_order && sine_squared > 0 &&
        static_cast<long double>(m) * 0.5L * std::log(sine_squared) < -11350) {
      // The power of the sine falls below the smallest normal long double
      // (e^-11355), but (2m - 1)!! beyond LDBL_MAX may make up for it: both
      // are carried scaled (powl is not called, its underflow would set errno).
      const long double r = velth::math::detail::legendre_p_from_sine_squared(degree, order, X, sine_squared,
                                                                             velth::math::ErrnoPolicy());
      return velth::math::apply_order_sign(sv::narrow<Real>(r), m);
    }
    const long double s = uses_power ? std::pow(sine_squared, static_cast<long double>(m) * 0.5L) : 1.0L;
    if (uses_power) velth::math::detail::check_sine_power(sine_squared, s, velth::math::ErrnoPolicy());
    long double r = velth::math::detail::legendre_p_imp(degree, order, X, s, velth::math::ErrnoPolicy());
    if constexpr (sv::is_long_double<Real>) {
      // The long double function recomputes a finite value by the same
      // recurrence in pairs of long doubles (exports/compensated.hpp), from
      // the same start value, up to 10^6 steps and where no term is rescaled.
      if (std::isfinite(r) && m < l && l - m <= 1000000u) {
        if (m == 0 && std::fabs(X) != 1) {
          r = velth::exports::legendre_pair_recurrence(l, X);
        } else if (uses_power && m <= velth::math::detail::max_double_factorial_order && s != 0) {
          long double pmm =
              s * velth::math::double_factorial<long double>(2 * m - 1, velth::math::ErrnoPolicy());
          if (m & 1) pmm = -pmm;
          if (std::fabs(pmm) < 0x1p8000L) {
            const long double c = velth::exports::assoc_legendre_pair_recurrence(l, m, X, pmm);
            if (std::isfinite(c) && std::fabs(c) < 0x1p8000L) r = c;
          }
        }
      }
    }
    return velth::math::apply_order_sign(sv::narrow<Real>(r), m);
  });
}

}  // namespace

extern "C" VELTH_API double velth_assoc_legendre(unsigned l, unsigned m, double x) {
  return assoc_legendre_body(l, m, x);
}
extern "C" VELTH_API float velth_assoc_legendref(unsigned l, unsigned m, float x) {
  return assoc_legendre_body(l, m, x);
}
extern "C" VELTH_API long double velth_assoc_legendrel(unsigned l, unsigned m, long double x) {
  return assoc_legendre_body(l, m, x);
}
