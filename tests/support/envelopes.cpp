/*
 * Gives each reference point a positive scale for its error. The polynomial and Legendre functions
 * read the arguments by position, evaluate the library one degree lower, and turn that into a
 * squared derivative term that amplitude adds to the squared reference value before taking the
 * root. The Bessel functions skip the reference value and take the modulus of a freshly computed J
 * and Y pair. No state is kept between calls.
 */
#include "envelopes.hpp"

#include <cmath>

#include "policies/policy.hpp"
#include "special/bessel/cyl_j_y.hpp"
#include "special/constants.hpp"
#include "velth_math_tr1.h"

namespace velth::test {
namespace {

// The derivative's minus sign vanishes in the square. For n = 2, m = 0, x = 4: g = -2, so the term
// is 4 / 2 * 4 = 8, and with L_2(4) = 1 the amplitude is 3.
long double laguerre_term(unsigned n, unsigned m, double x) {
  // Degree 0 is constant, so its slope adds nothing; going on would wrap n - 1 and divide by zero.
  if (n == 0) return 0;
  const long double g = velth_assoc_laguerre(n - 1, m + 1, x);
  return std::fabs(static_cast<long double>(x)) / n * g * g;
}

// (1 - x^2) f' = c f_{l-1} - l x f.
long double derivative_times(unsigned l, long double x, long double f, long double c, long double f_prev) {
  return c * f_prev - static_cast<long double>(l) * x * f;
}

// ((1 - x^2) f')^2 / (l (l + 1)(1 - x^2) - m^2) where that is positive, else 0.
long double sonin_term(unsigned l, unsigned m, long double x, long double pdf) {
  // The product (1 - x)(1 + x) keeps digits near |x| = 1 that 1 - x * x would lose to rounding.
  const long double den =
      static_cast<long double>(l) * (l + 1) * ((1 - x) * (1 + x)) - static_cast<long double>(m) * m;
  // With l = m = 2 and x = 0.6, den is 6 * 0.64 - 4 = -0.16, so the term is 0 and the amplitude
  // falls back to |f|.
  return den > 0 ? pdf * pdf / den : 0;
}

long double amplitude(const RefPoint& p, long double term) { return std::sqrt(p.hi * p.hi + term); }

// A floating argument of the point as a double, whatever its kind (float,
// double, or a long double rounded: the terms it enters are only a scale).
double x_of(const Dataset& ds, const RefPoint& p, std::size_t k) { return static_cast<double>(ds.ld(p, k)); }

long double bessel_modulus(long double v, long double x) {
  namespace detail = velth::math::detail;
  long double j;
  long double y;
  // Both flags are needed because j and y start uninitialised and both are read below.
  detail::bessel_jy<long double>(std::fabs(v), std::fabs(x), &j, &y, detail::want_j | detail::want_y,
                                 velth::math::ErrnoPolicy());
  return std::sqrt(j * j + y * y);
}

}  // namespace

long double hermite_amplitude(const Dataset& ds, const RefPoint& p) {
  const unsigned n = ds.u(p, 0);
  if (n == 0) return amplitude(p, 0);
  const long double g = velth_hermite(n - 1, x_of(ds, p, 1));
  // The derivative is 2n g, and (2n g)^2 / (2n) leaves 2n g^2.
  return amplitude(p, 2.0L * n * g * g);
}

long double laguerre_amplitude(const Dataset& ds, const RefPoint& p) {
  return amplitude(p, laguerre_term(ds.u(p, 0), 0, x_of(ds, p, 1)));
}

long double assoc_laguerre_amplitude(const Dataset& ds, const RefPoint& p) {
  return amplitude(p, laguerre_term(ds.u(p, 0), ds.u(p, 1), x_of(ds, p, 2)));
}

long double legendre_amplitude(const Dataset& ds, const RefPoint& p) {
  const unsigned l = ds.u(p, 0);
  if (l == 0) return amplitude(p, 0);
  const double x = x_of(ds, p, 1);
  return amplitude(p, sonin_term(l, 0, x, derivative_times(l, x, p.hi, l, velth_legendre(l - 1, x))));
}

long double assoc_legendre_amplitude(const Dataset& ds, const RefPoint& p) {
  const unsigned l = ds.u(p, 0);
  const unsigned m = ds.u(p, 1);
  if (l == 0) return amplitude(p, 0);
  const double x = x_of(ds, p, 2);
  // At m = l the lower-degree function is identically zero, so the call is skipped.
  const long double prev = m <= l - 1 ? velth_assoc_legendre(l - 1, m, x) : 0.0L;
  return amplitude(p, sonin_term(l, m, x, derivative_times(l, x, p.hi, static_cast<long double>(l) + m, prev)));
}

long double sph_legendre_derivative_times(const Dataset& ds, const RefPoint& p) {
  const unsigned l = ds.u(p, 0);
  const unsigned m = ds.u(p, 1);
  if (l == 0) return 0;
  const double theta = x_of(ds, p, 2);
  const long double L = l;
  const long double M = m;
  // Subtracting in long double avoids unsigned wrap; the factor is 0 at m = l, and m > l would
  // make the radicand negative.
  const long double c = std::sqrt((2 * L + 1) * (L - M) * (L + M) / (2 * L - 1));
  const long double prev = m <= l - 1 ? velth_sph_legendre(l - 1, m, theta) : 0.0L;
  return derivative_times(l, std::cos(static_cast<long double>(theta)), p.hi, c, prev);
}

long double sph_legendre_amplitude(const Dataset& ds, const RefPoint& p) {
  // Theta is rounded to double first, as in sph_legendre_derivative_times, so both use the same x.
  const long double x = std::cos(static_cast<long double>(x_of(ds, p, 2)));
  return amplitude(p, sonin_term(ds.u(p, 0), ds.u(p, 1), x, sph_legendre_derivative_times(ds, p)));
}

long double cyl_bessel_modulus(const Dataset& ds, const RefPoint& p) { return bessel_modulus(ds.ld(p, 0), ds.ld(p, 1)); }

long double sph_bessel_modulus(const Dataset& ds, const RefPoint& p) {
  const long double x = ds.ld(p, 1);
  return std::sqrt(velth::math::constants::pi / (x + x)) * bessel_modulus(ds.u(p, 0) + 0.5L, x);
}

}  // namespace velth::test
