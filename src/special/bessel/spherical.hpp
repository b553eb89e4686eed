// The spherical Bessel functions j_n(x) = sqrt(pi/(2x)) J_{n+1/2}(x) and
// y_n(x) = sqrt(pi/(2x)) Y_{n+1/2}(x) for an unsigned order n. j_n has a
// closed form for n = 0 and its own power series for x < 1; everything else
// goes through the half-integer-order cylindrical functions.
#ifndef VELTH_SPECIAL_BESSEL_SPHERICAL_HPP
#define VELTH_SPECIAL_BESSEL_SPHERICAL_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"
#include "policies/error_handling.hpp"
#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/jy.hpp"
#include "special/bessel/tiny_x.hpp"
#include "special/bessel/trig.hpp"
#include "special/scaled_recurrence.hpp"
#include "special/constants.hpp"
#include "special/gamma.hpp"
#include "tools/precision.hpp"
#include "tools/series.hpp"

namespace velth::math::detail {

// Terms of j_n(x) / (sqrt(pi)/2) = sum_k (-(x/2)^2)^k (x/2)^n / (k! Gamma(n + k + 3/2)).
template <class T, class Policy>
struct sph_bessel_j_small_z_series_term {
  sph_bessel_j_small_z_series_term(unsigned n, T x, const Policy& pol) : N(0), v(n) {
    mult = x / 2;
    if (static_cast<std::uint64_t>(v) + 3 > max_factorial) {
      term = elem::exp(static_cast<T>(v) * elem::log(mult) - velth::math::lgamma(T(static_cast<T>(v) + T(1.5)), pol));
    } else {
      term = std::pow(mult, static_cast<T>(v)) / velth::math::tgamma(T(static_cast<T>(v) + T(1.5)), pol);
    }
    mult *= -mult;
  }
  T operator()() {
    const T r = term;
    ++N;
    term = term * mult / (static_cast<T>(N) * (static_cast<T>(static_cast<std::uint64_t>(N) + v) + T(0.5)));
    return r;
  }

 private:
  unsigned N;
  unsigned v;
  T mult;
  T term;
};

template <class T, class Policy>
T sph_bessel_j_small_z_series(unsigned n, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::sph_bessel_j_small_z_series<%1%>(%1%,%1%)";
  sph_bessel_j_small_z_series_term<T, Policy> gen(n, x, pol);
  std::uintmax_t max_iter = tools::max_series_iterations;
  T result = tools::sum_series(gen, std::numeric_limits<T>::epsilon(), max_iter, T(0));
  if (max_iter >= tools::max_series_iterations) {
    result = policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations, giving up now.",
                                              result, pol);
  }
  result *= std::sqrt(T(0.78539816339744830963L));  // sqrt(pi/4)
  // j_n(x) > 0 for 0 < x < 1: a 0 is below the range, an underflow that
  // the terms' quotients did not report.
  if (result == 0 && x != 0) return policies::raise_underflow_error<T>(function, "Underflow Error", pol);
  return result;
}

// Orders up to which j_n and y_n below the turning point (x <= n + 1/2) come
// from their own recurrences in long double, started from the closed forms
// of orders 0 and 1, in place of the general engine at order n + 1/2 (whose
// series, recurrences and fractions cost several times as much there).
inline constexpr unsigned sph_recurrence_max_order = 150;

// y_n(x) for 2 <= n <= sph_recurrence_max_order and 0 < x <= n + 1/2 by
// y_{k+1} = (2k + 1)/x y_k - y_{k-1} from y_0 = -cos(x)/x and
// y_1 = (y_0 - sin x)/x: stable, since y grows with the order beyond x and
// y_n is the larger there (the steps below x carry their rounding on with a
// factor near 1, relative to the modulus, which y_n then exceeds). Beyond
// the turning point |y_k| only grows: once a
// term passes 2^8192 the value is -infinity (y_n(x) < 0 below its first zero,
// which lies above n + 1/2), and far beyond the double range.
template <class T>
T sph_neumann_recurrence(unsigned n, T x) {
  T s;
  T c;
  bessel_sin_cos(x, &s, &c);
  T prev = -c / x;
  T current = (prev - s) / x;
  for (unsigned k = 1; k < n; ++k) {
    const T next = (2 * static_cast<T>(k) + 1) / x * current - prev;
    prev = current;
    current = next;
    if (!(std::fabs(current) <= recurrence_rescale_above)) return -std::numeric_limits<T>::infinity();
  }
  return current;
}

// j_n(x) for 1 <= n <= sph_recurrence_max_order and 1 <= x <= n + 1/2: the
// ratio j_{n+1}/j_n = J_{n+3/2}/J_{n+1/2} from its continued fraction (short
// below the turning point), the downward recurrence
// j_{k-1} = (2k + 1)/x j_k - j_{k+1} to orders 1 and 0 (stable: j grows
// downwards to the turning point; at most 1e320 here), normalised by the
// larger of j_0 = sin(x)/x and j_1 = (j_0 - cos x)/x.
template <class T, class Policy>
T sph_bessel_recurrence(unsigned n, T x, const Policy& pol) {
  const T f = jy_ratio_fraction(T(static_cast<T>(n) + T(0.5)), x, pol).first;
  T next = f;  // j_{k+1}, scaled
  T current = 1;  // j_k
  for (unsigned k = n; k >= 1; --k) {
    const T prev = (2 * static_cast<T>(k) + 1) / x * current - next;
    next = current;
    current = prev;
  }
  // current: j_0, next: j_1 (scaled alike)
  T s;
  T c;
  bessel_sin_cos(x, &s, &c);
  const T j0 = s / x;
  const T j1 = (j0 - c) / x;
  return std::fabs(j0) >= std::fabs(j1) ? T(j0 / current) : T(j1 / next);
}

// j_n(x). The precision tag chooses the methods below the turning point:
// tag53 (the double and float functions) takes the recurrences above, tag64
// (the long double function) the general engine at order n + 1/2, whose
// power series and Steed's method keep j_n within 7 long double ulps there,
// where the recurrences gather about a rounding per step (up to 17 ulps at
// orders near 100; all of it below a hundredth of an ulp of double).
template <class T, class Policy, int Bits = 53>
T sph_bessel_j_imp(unsigned n, T x, const Policy& pol, tools::precision_tag<Bits> = {}) {
  constexpr const char* function = "velth::math::sph_bessel_j<%1%>(%1%,%1%)";
  if (x < 0) {
    return policies::raise_domain_error(function, "Got x = %1%, but function requires x > 0.", x, pol);
  }
  // Below the normal range (long double only): the leading terms.
  if (x > 0 && x < bessel_subnormal_x) return static_cast<T>(sph_bessel_j_tiny_x(n, x, pol));
  if (n == 0) {
    // Below the switch point sin(x)/x rounds to 1 - x^2/6.
    if (std::fabs(x) >= T(5.98813397141873063488e-5L)) return bessel_sin(x) / x;
    return 1 + x * x / T(-6);
  }
  if (x == 0) return 0;
  if (x < 1) return sph_bessel_j_small_z_series(n, x, pol);
  if (Bits == 53 && n <= sph_recurrence_max_order && x <= static_cast<T>(n) + T(0.5)) {
    return sph_bessel_recurrence(n, x, pol);
  }
  // pi/(2x) as (pi/2)/x: the same rounding, and no overflow of 2x for the
  // long double x beyond LDBL_MAX/2.
  return std::sqrt((constants::pi / 2) / x) *
         cyl_bessel_j_imp(T(static_cast<T>(n) + T(0.5)), x, bessel_no_int_tag(), pol);
}

// y_n(x). The precision tag as for j_n: tag64 leaves the forward recurrence
// from y_0 and y_1 (up to 14 long double ulps at orders near 100) to the
// general engine.
template <class T, class Policy, int Bits = 53>
T sph_neumann_imp(unsigned n, T x, const Policy& pol, tools::precision_tag<Bits> = {}) {
  constexpr const char* function = "velth::math::sph_neumann<%1%>(%1%,%1%)";
  const T max = std::numeric_limits<T>::max();
  if (x < 0) {
    return policies::raise_domain_error(function, "Got x = %1%, but function requires x > 0.", x, pol);
  }
  // Below twice the smallest normal long double (long double only): the
  // leading terms, y_0 = -1/x in range down to 1/LDBL_MAX.
  if (x > 0 && x < sph_neumann_tiny_x_below) return static_cast<T>(sph_neumann_tiny_x(n, x, pol));
  // x = 0 (the rest below twice the smallest normal took the leading terms).
  if (x < T(6.72420628622418701253e-4932L)) {
    return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  const T v = static_cast<T>(n) + T(0.5);
  if (Bits == 53 && n >= 2 && n <= sph_recurrence_max_order && x <= v) {
    const T r = sph_neumann_recurrence(n, x);
    if (std::isinf(r) || std::fabs(r) > max) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    return r;
  }
  T j;
  T y;
  bessel_jy(v, x, &j, &y, want_y, pol);
  if (std::isinf(y)) y = -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  const T g = std::sqrt((constants::pi / 2) / x);  // as for j_n
  if (g > 1 && std::fabs(y) > max / g) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  return y * g;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_SPHERICAL_HPP
