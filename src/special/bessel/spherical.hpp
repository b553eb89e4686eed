// The spherical Bessel functions j_n(x) = sqrt(pi/(2x)) J_{n+1/2}(x) and
// y_n(x) = sqrt(pi/(2x)) Y_{n+1/2}(x) for an unsigned order n. j_n has a
// closed form for n = 0 and its own power series for x < 1; everything else
// goes through the half-integer-order cylindrical functions.
#ifndef VELTH_SPECIAL_BESSEL_SPHERICAL_HPP
#define VELTH_SPECIAL_BESSEL_SPHERICAL_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"
#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/jy.hpp"
#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/gamma.hpp"
#include "tools/series.hpp"

namespace velth::math::detail {

// Terms of j_n(x) / (sqrt(pi)/2) = sum_k (-(x/2)^2)^k (x/2)^n / (k! Gamma(n + k + 3/2)).
template <class T, class Policy>
struct sph_bessel_j_small_z_series_term {
  sph_bessel_j_small_z_series_term(unsigned n, T x, const Policy& pol) : N(0), v(n) {
    mult = x / 2;
    if (static_cast<std::uint64_t>(v) + 3 > max_factorial) {
      term = std::exp(static_cast<T>(v) * std::log(mult) - velth::math::lgamma(T(static_cast<T>(v) + T(1.5)), pol));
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
  return result * std::sqrt(T(0.78539816339744830963L));  // sqrt(pi/4)
}

// j_n(x).
template <class T, class Policy>
T sph_bessel_j_imp(unsigned n, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::sph_bessel_j<%1%>(%1%,%1%)";
  if (x < 0) {
    return policies::raise_domain_error(function, "Got x = %1%, but function requires x > 0.", x, pol);
  }
  if (n == 0) {
    // Below the switch point sin(x)/x rounds to 1 - x^2/6.
    if (std::fabs(x) >= T(5.98813397141873063488e-5L)) return bessel_sin(x) / x;
    return 1 + x * x / T(-6);
  }
  if (x == 0) return 0;
  if (x < 1) return sph_bessel_j_small_z_series(n, x, pol);
  return std::sqrt(constants::pi / (x + x)) *
         cyl_bessel_j_imp(T(static_cast<T>(n) + T(0.5)), x, bessel_no_int_tag(), pol);
}

// y_n(x).
template <class T, class Policy>
T sph_neumann_imp(unsigned n, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::sph_neumann<%1%>(%1%,%1%)";
  const T max = std::numeric_limits<T>::max();
  if (x < 0) {
    return policies::raise_domain_error(function, "Got x = %1%, but function requires x > 0.", x, pol);
  }
  // Twice the smallest normal long double: below it y_n(x) overflows for every n.
  if (x < T(6.72420628622418701253e-4932L)) {
    return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  const T v = static_cast<T>(n) + T(0.5);
  T j;
  T y;
  bessel_jy(v, x, &j, &y, want_y, pol);
  if (std::isinf(y)) y = -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  const T g = std::sqrt(constants::pi / (x + x));
  if (g > 1 && std::fabs(y) > max / g) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  return y * g;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_SPHERICAL_HPP
