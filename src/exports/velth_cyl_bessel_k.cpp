// K_nu(x) through cyl_bessel_k_imp under ErrnoPolicy. Its conversion of an
// integral order to int runs under ThrowingPolicy; an order it cannot convert
// (an infinite one: NaN and infinite orders are decided at the entry, and
// finite orders beyond int are evaluated without the conversion) is reported
// like the ErrnoPolicy rounding error and valued by
// cyl_bessel_k_unrounded_order.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>
#include <limits>
#include <type_traits>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/log.hpp"
#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/bessel/cyl_i_k.hpp"
#include "special/gamma.hpp"

namespace {

// K_a(x) for a >= 1/2 and 0 < x below every double (only the long double
// function gets there, where the engine's intermediate powers leave the
// long double range): the leading term Gamma(a)/2 (2/x)^a, the rest being
// below (x/2)^(2 min(a, 1)) relative, under 2^-1075. The power is
// 2^(a log2(2/x)) with a log2(2/x) = a (1 - e) - a log2 m for x = m 2^e,
// the first product exact as a pair, so that only its fraction goes
// through exp2. Beyond the long double range: +inf (reported by the
// narrowing).
long double bessel_k_tiny_x(long double a, long double x) {
  int e;
  const long double m = std::frexp(x, &e);
  long double hi, lo;
  velth::math::elem::two_prod(a, static_cast<long double>(1 - e), hi, lo);
  const long double whole = std::floor(hi);
  const long double rest = ((hi - whole) + lo) - a * velth::math::elem::log2(m);
  const long double carry = std::floor(rest);
  const long double n = whole + carry;
  if (n > 16500) return std::numeric_limits<long double>::infinity();
  const long double g = velth::math::tgamma(a, velth::math::ErrnoPolicy()) / 2;
  return velth::math::elem::scale2(g * velth::math::elem::exp2(rest - carry), static_cast<int>(n));
}

template <class Real>
Real cyl_bessel_k_body(Real nu, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(nu, x)) return sv::first_nan(nu, x);
    if (sv::any_inf(nu, x)) {
      // x < 0 is outside the domain. K_nu(+inf) = 0 for every finite order;
      // K_nu(x) -> +inf as |nu| -> inf at a finite x > 0; at x = 0 an
      // infinite order takes the pole of the integral orders (+HUGE_VAL with
      // ERANGE); both infinite: no limit.
      if (x < 0) return sv::no_limit<Real>();
      if (std::isinf(x)) return std::isinf(nu) ? sv::no_limit<Real>() : Real(0);
      return x == 0 ? sv::pole(Real(1)) : sv::infinity<Real>();
    }
    const long double z = x;
    const long double v = sv::bessel_order(nu, z);
    if (z > sv::bessel_huge_x && std::fabs(v) < z / 2) {
      // K_nu(x) ~ sqrt(pi/(2x)) e^-x: far below the long double range.
      errno = ERANGE;
      return Real(0);
    }
    if (z > 0 && z < velth::math::detail::bessel_subnormal_x) {
      // Below the normal range, where 2/x overflows: special/bessel/tiny_x.hpp.
      return sv::narrow<Real>(velth::math::detail::cyl_bessel_k_tiny_x(v, z, velth::math::ErrnoPolicy()));
    }
    if (z > 0 && z < sv::bessel_tiny_x && std::fabs(v) >= 0.5L) {
      // ln K_nu(x) = lgamma(|nu|) - ln 2 + |nu| ln(2/x) to within x^2: well
      // past ln LDBL_MAX (11356.5) the overflow, otherwise the leading term.
      const long double a = std::fabs(v);
      if (velth::math::lgamma(a, velth::math::ErrnoPolicy()) - 0.693147180559945309417L +
              a * velth::math::elem::log(2 / z) >
          11400) return sv::pole(Real(1));
      return sv::narrow<Real>(bessel_k_tiny_x(a, z));
    }
    long double r;
    try {
      r = velth::math::detail::cyl_bessel_k_imp(v, z, std::integral_constant<int, 1>(), velth::math::ErrnoPolicy());
    } catch (const velth::math::rounding_error&) {
      r = velth::math::detail::cyl_bessel_k_unrounded_order(v, z, velth::math::ErrnoPolicy());
    }
    return sv::narrow<Real>(r);
  });
}

}  // namespace

extern "C" VELTH_API double velth_cyl_bessel_k(double nu, double x) { return cyl_bessel_k_body(nu, x); }
extern "C" VELTH_API float velth_cyl_bessel_kf(float nu, float x) { return cyl_bessel_k_body(nu, x); }
extern "C" VELTH_API long double velth_cyl_bessel_kl(long double nu, long double x) {
  return cyl_bessel_k_body(nu, x);
}
