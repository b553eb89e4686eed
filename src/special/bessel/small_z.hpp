// Power series of J_v(x) and Y_v(x) for x small against the order, and the
// leading terms of Y_n(x) for integer n at x below the long double epsilon.
//
// Y grows without bound as x -> 0, so the two Y routines may return the value
// multiplied by a scale (1, or the reciprocal of a constant near the largest
// long double) and report that scale through an out-parameter; the caller
// divides it out, or turns the quotient into an overflow, at the end.
#ifndef VELTH_SPECIAL_BESSEL_SMALL_Z_HPP
#define VELTH_SPECIAL_BESSEL_SMALL_Z_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"
#include "policies/policy.hpp"
#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"
#include "special/lanczos.hpp"
#include "tools/series.hpp"

namespace velth::math::detail {

namespace bessel_small_z {

inline constexpr float series_eps = 1.08420217248550443401e-19f;  // 2^-63, the series tolerance
inline constexpr float log_max = 11356.0f;                         // just below ln(LDBL_MAX)
inline constexpr long double max_div_4 = 2.97432873839307941255e+4931L;
inline constexpr long double inv_max_div_4 = 3.36210314311209350663e-4932L;  // 1/(LDBL_MAX/4)
inline constexpr long double max_div_8 = 1.48716436919653970628e+4931L;
inline constexpr long double two_euler_m1 = 0.154431329803065721233L;    // 2 gamma_E - 1
inline constexpr long double three_half_m2euler = 0.345568670196934278767L;  // 3/2 - 2 gamma_E
inline constexpr long double minus_eight_pi = -25.1327412287183459081L;

// Terms of sum_k (-x^2/4)^k / (k! (k + a)(k - 1 + a)...(1 + a)) for a = v
// (sign +1) or a = -v (sign -1): each call returns the current term and
// advances it by mult / (N (N + sign v)).
template <class T>
struct power_series_term {
  T mult;
  T v;
  bool minus;
  T term = 1;
  std::uintmax_t N = 0;
  T operator()() {
    const T r = term;
    ++N;
    const T n = static_cast<T>(N);
    term *= mult / (n * (minus ? T(n - v) : T(v + n)));
    return r;
  }
};

}  // namespace bessel_small_z

// J_v(x) = (x/2)^v / Gamma(v + 1) * sum_k (-x^2/4)^k / (k! (v + 1)...(v + k)),
// for v >= 0 and x >= 0. The prefix goes through logarithms from v = 170 on,
// where (x/2)^v and Gamma(v + 1) may leave the range separately.
template <class T, class Policy>
T bessel_j_small_z_series(T v, T x, const Policy& pol) {
  using namespace bessel_small_z;
  constexpr const char* function = "velth::math::bessel_j_small_z_series<%1%>(%1%,%1%)";
  constexpr const char* message = "Series evaluation exceeded %1% iterations, giving up now.";
  // A NaN argument makes every term after the first NaN, so the series would
  // run to its cap and fail: report that outcome at once.
  if (std::isnan(v) || std::isnan(x)) {
    return policies::raise_evaluation_error(function, message, std::numeric_limits<T>::quiet_NaN(), pol);
  }
  const T h = x * 0.5f;
  T prefix;
  if (v < max_factorial) {
    prefix = std::pow(h, v) / velth::math::tgamma(T(v + 1), pol);
  } else {
    prefix = std::exp(v * std::log(h) - velth::math::lgamma(T(v + 1), pol));
  }
  // A prefix of 0 at x != 0 (the quotient below the smallest denormal, or
  // x/2 rounded to 0 at the smallest long double denormal) is J_v(x) > 0
  // below the range (the sum lies in (0, 1] wherever the prefix is that
  // small): an underflow, which neither pow nor the quotient reported.
  if (prefix == 0) return x != 0 ? policies::raise_underflow_error<T>(function, "Underflow Error", pol) : prefix;
  power_series_term<T> gen{T(-(h * h)), v, false};
  std::uintmax_t terms = tools::max_series_iterations;
  const T sum = tools::sum_series(gen, static_cast<T>(series_eps), terms, T(0));
  if (terms >= tools::max_series_iterations) {
    policies::raise_evaluation_error(function, message, T(terms), pol);
  }
  return prefix * sum;
}

// Y_v(x) * (*scale) for v > 0 not an integer and x > 0, from
//   Y_v = -(Gamma(v)/pi) (x/2)^-v sum_k (-x^2/4)^k / (k! (1 - v)...(k - v))
//         - (Gamma(-v) cos(pi v)/pi) (x/2)^v sum_k (-x^2/4)^k / (k! (1 + v)...(k + v)),
// which is (J_v cos(pi v) - J_-v)/sin(pi v) after the gamma reflection. The
// first prefix, Gamma(v)/(pi (x/2)^v), is where the size lies: it is formed
// directly, or through logarithms when v >= 170 or |log(x/2)| > 11356/v, and
// rescaled once when too large. If it still does not fit, the result is
// -infinity with an overflow error and *scale is left as it was.
template <class T, class Policy>
T bessel_y_small_z_series(T v, T x, T* scale, const Policy& pol) {
  using namespace bessel_small_z;
  constexpr const char* function = "velth::math::bessel_y_small_z_series<%1%>(%1%,%1%)";
  constexpr const char* message = "Series evaluation exceeded %1% iterations, giving up now.";
  constexpr T max = constants::max_value;
  if (std::isnan(v) || std::isnan(x)) {  // the first series could only run to its cap
    *scale = 1;
    return policies::raise_evaluation_error(function, message, std::numeric_limits<T>::quiet_NaN(), pol);
  }
  const T h = x * 0.5f;
  T p = std::log(h);
  T s = 1;
  const bool need_logs = (v >= max_factorial) || (std::fabs(p) > log_max / v);
  T prefix;
  if (!need_logs) {
    T g = velth::math::tgamma(v, pol);
    p = std::pow(h, v);
    if (g > max * p) {
      s = 1 / g;
      g = 1;
      if (max * p < 1) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    }
    prefix = g / (p * -constants::pi);
  } else {
    const T g = velth::math::lgamma(v, pol);
    p = v * p;
    prefix = g - constants::log_pi - p;
    if (prefix > log_max) {
      prefix -= std::log(static_cast<T>(max_div_4));
      s = static_cast<T>(inv_max_div_4);
      if (prefix > log_max) return -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    }
    prefix = -std::exp(prefix);
  }
  *scale = s;

  const T mult = -(h * h);
  power_series_term<T> gen_a{mult, v, true};
  std::uintmax_t terms = tools::max_series_iterations;
  const T sum_a = tools::sum_series(gen_a, static_cast<T>(series_eps), terms, T(0));
  if (terms >= tools::max_series_iterations) {
    policies::raise_evaluation_error(function, message, T(terms), pol);
  }
  const T result = sum_a * prefix;

  const T c = cos_pi_imp(v, ThrowingPolicy());
  T prefix2;
  if (!need_logs) {
    prefix2 = c * velth::math::tgamma(T(-v), pol) * p;
  } else {
    int sgn = 1;
    const T lg = velth::math::lgamma(T(-v), pol, &sgn);
    prefix2 = c * std::exp(lg + p) * static_cast<T>(sgn);
  }
  // The second series is never the larger part; its cap raises nothing.
  power_series_term<T> gen_b{mult, v, false};
  terms = tools::max_series_iterations;
  const T sum_b = tools::sum_series(gen_b, static_cast<T>(series_eps), terms, T(0));
  return result - sum_b * ((prefix2 / constants::pi) * s);
}

// J_v(x) and Y_v(x) * (*scale) together, for v > 0 not an integer and x > 0,
// where both series of Y are short: the series of J_v is the second series
// of Y_v, and the three prefixes share Gamma(v) and (x/2)^v, with
// Gamma(v + 1) = v Gamma(v) and Gamma(-v) = -pi / (v sin(pi v) Gamma(v)):
// one gamma function and one power where the separate routines make three
// and two. Only the outputs asked for are written. Where the prefixes go
// through logarithms (v >= 170, or |log(x/2)| > 11356/v), or the first
// prefix of Y needs its rescale, the separate routines serve.
template <class T, class Policy>
void bessel_jy_small_z_series(T v, T x, bool want_j_value, bool want_y_value, T* J, T* Y, T* scale,
                              const Policy& pol) {
  using namespace bessel_small_z;
  constexpr const char* function = "velth::math::bessel_y_small_z_series<%1%>(%1%,%1%)";
  constexpr const char* message = "Series evaluation exceeded %1% iterations, giving up now.";
  constexpr T max = constants::max_value;
  const T h = x * 0.5f;
  const bool plain = !std::isnan(v) && !std::isnan(x) && v < max_factorial && !(std::fabs(std::log(h)) > log_max / v);
  T g = 0;
  T p = 0;
  if (plain) {
    g = velth::math::tgamma(v, pol);
    p = std::pow(h, v);
  }
  if (!plain || g > max * p) {
    if (want_j_value) *J = bessel_j_small_z_series(v, x, pol);
    if (want_y_value) *Y = bessel_y_small_z_series(v, x, scale, pol);
    return;
  }
  const T mult = -(h * h);
  power_series_term<T> gen_b{mult, v, false};
  std::uintmax_t terms = tools::max_series_iterations;
  const T sum_b = tools::sum_series(gen_b, static_cast<T>(series_eps), terms, T(0));
  if (terms >= tools::max_series_iterations) {
    policies::raise_evaluation_error(function, message, T(terms), pol);
  }
  if (want_j_value) *J = p / (v * g) * sum_b;
  if (!want_y_value) return;
  *scale = 1;
  power_series_term<T> gen_a{mult, v, true};
  terms = tools::max_series_iterations;
  const T sum_a = tools::sum_series(gen_a, static_cast<T>(series_eps), terms, T(0));
  if (terms >= tools::max_series_iterations) {
    policies::raise_evaluation_error(function, message, T(terms), pol);
  }
  const T result = sum_a * (g / (p * -constants::pi));
  T sn;
  T c;
  bessel_sin_cos_pi(v, &sn, &c);
  const T gamma_minus_v = -constants::pi / (v * sn * g);
  const T prefix2 = c * gamma_minus_v * p;
  *Y = result - sum_b * (prefix2 / constants::pi);
}

// Y_n(x) * (*scale) for integer n >= 0 and 0 < x < 2^-63, from the leading
// terms of the series of Y_n: closed forms for n = 0, 1, 2, and
// -(n - 1)!/(pi (x/2)^n) above. (n - 1)! comes from the factorial table up to
// 170!, beyond that from the gamma function under ThrowingPolicy, which
// throws std::overflow_error once it exceeds the long double range (n above
// about 1755). A quotient too large even after one rescale by LDBL_MAX/8 is
// -infinity with an overflow error.
template <class T, class Policy>
T bessel_yn_small_z(int n, T x, T* scale, const Policy& pol) {
  using namespace bessel_small_z;
  constexpr T max = constants::max_value;
  // ln(x/2); for the long double denormals x/2 would round (to 0 at the
  // smallest, where ln 0 times the vanishing x^2 term made NaN), so ln x - ln 2.
  const T lh = x < 0x1p-16000L ? T(std::log(x) - 0.693147180559945309417232121458176568L) : T(std::log(x * 0.5f));
  if (n == 0) return (lh + constants::euler) * constants::two_div_pi;
  if (n == 1) {
    return lh * (x / constants::pi) + (-2 / (constants::pi * x)) + (x / constants::two_pi) * two_euler_m1;
  }
  if (n == 2) {
    return lh * (x * x / constants::four_pi) + (-4 / ((constants::pi * x) * x)) +
           (x * x / minus_eight_pi) * three_half_m2euler;
  }
  const T p = std::pow(x * 0.5f, n);
  T f;
  if (static_cast<unsigned>(n - 1) <= max_factorial) {
    f = velth::math::unchecked_factorial(static_cast<unsigned>(n - 1));
  } else {
    const ThrowingPolicy throwing;
    f = policies::check_long_double_range(gamma_imp(static_cast<T>(n), throwing, lanczos::lanczos17m64()),
                                          "velth::math::tgamma<%1%>(%1%)", throwing);
    if (f <= max) f = std::floor(f + 0.5f);
  }
  T r = -(f / constants::pi);
  if (std::fabs(r) > p * max) {
    r /= static_cast<T>(max_div_8);
    *scale /= static_cast<T>(max_div_8);
    if (std::fabs(r) > p * max) {
      return -policies::raise_overflow_error<T>("velth::math::bessel_yn_small_z<%1%>(%1%,%1%)", "Overflow Error",
                                                pol);
    }
  }
  return r / p;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_SMALL_Z_HPP
