// The joint J/Y engine: J_v(x) and Y_v(x) together for a real order v and
// x >= 0, in long double.
//
// The order is split as |v| = n + u with n the nearest integer (halves away
// from zero) and -1/2 <= u < 1/2 (orders beyond the int range have no split:
// only the methods at the order itself serve them). By the region of
// (|v|, x) the functions come directly at order |v| or at the reduced order
// u, from where recurrences in the order carry them to |v|; the first region
// that applies decides:
//
//   -  |v| >= 170, x < |v|                 Debye's or the uniform expansion
//                                          (before the series, whose prefix
//                                          would go through log-gamma)
//   A  J only, x < 5 or |v| > x^2/4        power series of J
//   B  x < 1, u != 0, the series short     power series of J and of Y
//   C  x < 2^-63, integer order            leading terms of Y_n
//   D  x > 235 max(|v|, 1), |v| <= 4096   truncated amplitude/phase expansion
//   E  x > 8 and the P/Q series converges  Hankel's P/Q expansion
//   -  where one converges                 Debye's expansions (either side of
//                                          the turning point), the uniform
//                                          one next to it (|v| >= 1000;
//                                          uniform.hpp)
//   F  x <= 2                              Temme's series for Y_u, Y_{u+1},
//                                          upward recurrence, J by the Wronskian
//   G  x >= |v|                            Steed's method at the order itself:
//                                          the ratio fraction J_{v+1}/J_v in
//                                          double-long-double arithmetic, the
//                                          complex fraction CF2_jy, the
//                                          Wronskian, no recurrence
//   G  2 < x < |v|                         Steed's method: the ratio fraction,
//                                          downward recurrence to u, CF2_jy at
//                                          u and the Wronskian, upward
//                                          recurrence of Y
//
// Y is carried to high orders with an overall scale factor that keeps the
// recurrence inside the long double range; it is divided out, with an
// overflow check, only at the end. A negative order is handled at the end by
// the reflection formulas J_{-a} = cos(pi a) J_a - sin(pi a) Y_a and
// Y_{-a} = sin(pi a) J_a + cos(pi a) Y_a.
#ifndef VELTH_SPECIAL_BESSEL_JY_HPP
#define VELTH_SPECIAL_BESSEL_JY_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "elementary/log.hpp"
#include "elementary/pow.hpp"
#include "policies/error_handling.hpp"
#include "special/bessel/dd.hpp"
#include "special/bessel/large_x.hpp"
#include "special/bessel/small_z.hpp"
#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"

namespace velth::math::detail {

// Kind flags of bessel_jy.
inline constexpr int want_j = 1;
inline constexpr int want_y = 2;

// Steps after which a recurrence in the order reports an evaluation error
// (it still runs to the end).
inline constexpr unsigned bessel_recurrence_report = 1000000;
// Step caps of the fractions and of Temme's series.
inline constexpr std::uintmax_t jy_ratio_fraction_cap = 100000000;
inline constexpr unsigned jy_series_cap = 1000000;

// 2^-62, the stopping tolerance of both continued fractions.
inline constexpr float jy_fraction_tolerance = 2.16840434497100886801e-19f;

// +1, -1 or 0 from the sign of a (0 for either zero).
template <class T>
inline T bessel_sign(T a) {
  return a == 0 ? T(0) : (std::signbit(a) ? T(-1) : T(1));
}

// Y_n(x) * scale from the leading terms of its series (x < 2^-63). The
// (n - 1)! of orders n > 171 comes from the gamma routine run under the
// throwing policy; where it leaves the long double range the overflow is
// reported as the errno policy reports every overflow (ERANGE) and the value
// is the one the leading term would have, -infinity.
template <class T, class Policy>
T bessel_yn_small_z_checked(int n, T x, T* scale, const Policy& pol) {
  try {
    return bessel_yn_small_z(n, x, scale, pol);
  } catch (const std::overflow_error&) {
    return -policies::raise_overflow_error<T>("velth::math::bessel_yn<%1%>(%1%,%1%)", "Overflow Error", pol);
  }
}

// The ratio J_{v+1}(x)/J_v(x) = 1/(b_1 - 1/(b_2 - 1/(b_3 - ...))),
// b_k = 2(v + k)/x, by the modified Lentz method started at tiny. first is the
// ratio, second the product of the signs of the successive D values, which is
// the sign of J_v relative to a positive J_{v+m} far up the recurrence.
// Not converged in 99,999,999 steps: an evaluation error, the value reached
// is used. A NaN argument makes every step NaN: the outcome of the full run
// (NaN, with the evaluation error) is returned at once.
template <class T, class Policy>
std::pair<T, int> jy_ratio_fraction(T v, T x, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_jy<%1%>(%1%,%1%) in jy_ratio_fraction";
  const T tiny = std::sqrt(std::numeric_limits<T>::min());
  const T tol = jy_fraction_tolerance;
  if (std::isnan(v) || std::isnan(x)) {
    const T nan = std::numeric_limits<T>::quiet_NaN();
    return {policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations, giving up now.",
                                             nan, pol),
            1};
  }
  T f = tiny;
  T C = tiny;
  T D = 0;
  int s = 1;
  std::uintmax_t k = 1;
  for (; k < jy_ratio_fraction_cap; ++k) {
    const T b = 2 * (v + static_cast<T>(k)) / x;
    C = b - 1 / C;
    if (C == 0) C = tiny;
    D = b - D;
    if (D == 0) D = tiny;
    D = 1 / D;
    if (D < 0) s = -s;
    f = f * C * D;
    if (std::fabs(C * D - 1) < tol) break;
  }
  if (k >= jy_ratio_fraction_cap) {
    f = policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations, giving up now.", f, pol);
  }
  return {-f, s};
}

// x J_{v+1}(x)/J_v(x) (as a double-long-double) and the sign of J_v, for the
// orders at which Steed's method runs without a recurrence: after the
// modified Lentz method has found where the fraction's tail stops mattering
// (k steps), G_j = x J_{v+j}/J_{v+j-1} = x^2/(2(v + j) - G_{j+1}) from
// G_{k+22} = 0 down to G_1. Below b_j = 2(v + j)/x = 2 each step carries the
// error from above on with a factor near 1, and between 2 and 3 with a
// factor of 1/4 to 1, so that in long double the ratio gathers about one
// rounding per step (15 ulps after some 25 steps, which J'/J = (v - G_1)/x
// and Y/J = (p - J'/J)/q turn into errors of that size in ulps of the
// modulus next to the zeros): the steps up to k run in double-long-double
// arithmetic (one quotient each, x^2 exact), the 21 beyond it, whose
// rounding the steps below wash out, in long double.
template <class T, class Policy>
std::pair<bessel_dd::dd_real, int> jy_ratio_fraction_dd(T v, T x, const Policy& pol) {
  using namespace bessel_dd;
  const T tiny = std::sqrt(std::numeric_limits<T>::min());
  const T tol = jy_fraction_tolerance;
  // The forward pass only finds the length.
  T C = tiny;
  T D = 0;
  std::uintmax_t k = 1;
  for (; k < jy_ratio_fraction_cap; ++k) {
    const T b = 2 * (v + static_cast<T>(k)) / x;
    C = b - 1 / C;
    if (C == 0) C = tiny;
    D = b - D;
    if (D == 0) D = tiny;
    D = 1 / D;
    if (std::fabs(C * D - 1) < tol) break;
  }
  if (k >= jy_ratio_fraction_cap) {
    // Not converged: the forward method's value and its evaluation error.
    const auto r = jy_ratio_fraction(v, x, pol);
    return {mul(from(r.first), x), r.second};
  }
  const dd_real x2 = product(x, x);
  int s = 1;
  // 2(v + j) is exact: v is a double and j < 2^32.
  std::uintmax_t j = k + 21;
  T g = 0;  // G in long double beyond step k
  for (; j > k; --j) {
    T d = 2 * (v + static_cast<T>(j)) - g;
    if (d == 0) d = tiny;
    g = x2.hi / d;
    if (g < 0) s = -s;
  }
  dd_real G = from(g);
  for (; j >= 1; --j) {
    dd_real d;
    elem::two_sum(2 * (v + static_cast<T>(j)), -G.hi, d.hi, d.lo);
    d.lo -= G.lo;
    d = normalise(d.hi, d.lo);
    if (d.hi == 0) d = from(tiny);
    // x^2/d: the quotient, its remainder exactly, and the remainder's quotient.
    const T q1 = x2.hi / d.hi;
    T p, pe;
    elem::two_prod(q1, d.hi, p, pe);
    const T q2 = ((((x2.hi - p) - pe) + x2.lo) - q1 * d.lo) / d.hi;
    G = normalise(q1, q2);
    if (G.hi < 0) s = -s;
  }
  return {G, s};
}

// Temme's series for Y_u(x) and Y_{u+1}(x), |u| <= 1/2, 0 < x <= 2.
template <class T, class Policy>
int temme_jy(T u, T x, T* Y, T* Y1, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_jy<%1%>(%1%,%1%) in temme_jy";
  const T eps = std::numeric_limits<T>::epsilon();
  const T pi = constants::pi;

  const T gp = velth::math::tgamma1pm1(u, pol);
  const T gm = velth::math::tgamma1pm1(T(-u), pol);
  // sin(pi u/2) and sin(pi u), each from the exact product pi t: sin(pi u)
  // divides every term, and 2 sin(pi u/2) cos(pi u/2) would carry the two
  // roundings of its factors (at u = -1/2 the long double J_-3/2(2) went
  // from 7 to 10 ulps).
  const T spv2 = bessel_sin_pi(T(u * 0.5));
  const T spv = bessel_sin_pi(u);
  const T xp = elem::pow(x * 0.5, u);
  const T a = elem::log(x * 0.5);
  const T sigma = -(u * a);
  T sinh_sigma;
  T cosh_sigma;
  bessel_sinh_cosh(sigma, &sinh_sigma, &cosh_sigma);
  const T d = std::fabs(u * a) < eps ? T(1) : T(sinh_sigma / sigma);
  const T e = std::fabs(u) < eps ? T(u * pi * pi * 0.5) : T(spv2 * (spv2 + spv2) / u);

  const T g1 = (u != 0 || std::isnan(u)) ? T((gp - gm) / (u * ((gp + 1) * (gm + 1) * 2)))
                                         : T(-0.5772156649015328606L);
  const T g2 = (gm + (gp + 2)) / ((gp + 1) * (gm + 1) * 2);
  const T vspv = std::fabs(u) < eps ? T(0.31830988618379067154L) : T(u / spv);
  T f = vspv * ((g1 * cosh_sigma - d * (a * g2)) * 2);
  T p = vspv / (xp * (1 + gm));
  T q = xp * vspv / (1 + gp);

  const T mult = x * x * T(-0.25);
  T coef = 1;
  T sum = f + e * q;
  T sum1 = p;
  unsigned k = 1;
  for (; k < jy_series_cap; ++k) {
    const T kk = static_cast<T>(k);
    coef = coef * (mult / kk);
    const T qn = q / (u + kk);
    f = (q + (f * kk + p)) / (static_cast<T>(static_cast<std::uint64_t>(k) * k) - u * u);
    const T g = e * qn + f;
    sum = sum + coef * g;
    p = p / (kk - u);
    sum1 = sum1 + coef * (p - kk * g);
    if (std::fabs(coef * g) < std::fabs(sum) * eps) break;
    q = qn;
  }
  if (k >= jy_series_cap) {
    sum = policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations, giving up now.", sum,
                                           pol);
  }
  *Y = -sum;
  *Y1 = sum1 * T(-2) / x;
  return 0;
}

// p + iq = (J'_u + iY'_u)/(J_u + iY_u) at x > 2, by the modified Lentz method
// in complex arithmetic (Steed's method).
template <class T, class Policy>
int CF2_jy(T u, T x, T* p, T* q, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_jy<%1%>(%1%,%1%) in CF2_jy";
  const T tiny = std::sqrt(std::numeric_limits<T>::min());
  const T tol = jy_fraction_tolerance;

  const T br = 2 * x;
  T bi = 2;
  T a = (T(0.25) - u * u) / x;
  T fr = T(-0.5) / x;
  T Cr = fr;
  T fi = 1;
  T Ci = 1;

  T temp = Cr * Cr + 1;
  Ci = bi + (Cr * a) / temp;
  Cr = br + a / temp;
  T Dr = br;
  T Di = bi;
  if (std::fabs(Cr) + std::fabs(Ci) < tiny) Cr = tiny;
  if (std::fabs(Dr) + std::fabs(Di) < tiny) Dr = tiny;
  temp = Dr * Dr + Di * Di;
  Dr = Dr / temp;
  Di = -Di / temp;
  T dr = Cr * Dr - Ci * Di;
  T di = Ci * Dr + Cr * Di;
  temp = fr;
  fr = temp * dr - fi * di;
  fi = temp * di + fi * dr;

  unsigned k = 2;
  for (; k < jy_series_cap; ++k) {
    const T kh = static_cast<T>(k) - T(0.5);
    a = kh * kh - u * u;
    bi += 2;
    temp = Cr * Cr + Ci * Ci;
    const T Cr_old = Cr;
    Cr = br + (Cr_old * a) / temp;
    Ci = bi - (Ci * a) / temp;
    Dr = br + Dr * a;
    Di = bi + Di * a;
    if (std::fabs(Cr) + std::fabs(Ci) < tiny) Cr = tiny;
    if (std::fabs(Dr) + std::fabs(Di) < tiny) Dr = tiny;
    temp = Dr * Dr + Di * Di;
    Dr = Dr / temp;
    Di = -Di / temp;
    dr = Cr * Dr - Ci * Di;
    di = Ci * Dr + Cr * Di;
    temp = fr;
    fr = temp * dr - fi * di;
    fi = temp * di + fi * dr;
    if (std::fabs(dr - 1) + std::fabs(di) < tol) break;
  }
  if (k >= jy_series_cap) {
    fr = policies::raise_evaluation_error(function, "Steed's method failed to converge after %1% steps.", fr, pol);
  }
  *p = fr;
  *q = fi;
  return 0;
}

// Upward recurrence of Y from orders u, u + 1 to orders u + n, u + n + 1:
// Y_{k+1} = (2(u + k)/x) Y_k - Y_{k-1}. When the next step could leave the
// long double range, the values and the scale are divided by the current
// value. On return prev is (scaled) Y at order u + n, current at u + n + 1.
template <class T>
inline void bessel_y_upward(T u, T x, unsigned n, T& prev, T& current, T& scale) {
  const T max = std::numeric_limits<T>::max();
  for (unsigned k = 1; k <= n; ++k) {
    const T fact = (u + static_cast<T>(k)) * 2 / x;
    if (!bessel_far_below_max(current, prev, fact) && (max - std::fabs(prev)) / fact < std::fabs(current)) {
      scale /= current;
      prev /= current;
      current = 1;
    }
    const T next = fact * current - prev;
    prev = current;
    current = next;
  }
}

// For an order a above x > 0: whether Y_a(x) certainly exceeds the long
// double range (by a factor e^16 at least), and whether J_a(x) certainly lies
// below the smallest double denormal, and below the smallest long double
// denormal (by the same factor). From Debye's
// leading terms with x = a sech(alpha), eta = a (alpha - tanh alpha):
//   ln |Y_a(x)| ~ eta - ln(pi a tanh(alpha) / 2) / 2,
//   ln J_a(x)   ~ -eta - ln(2 pi a tanh(alpha)) / 2,
// whose relative error is of the order 1 / (a tanh^3 alpha) < 1e-4 wherever
// eta exceeds these bounds. The recurrences in the order would take up to
// 2^31 steps to reach the same outcome.
struct bessel_beyond_range {
  bool y_overflows = false;
  bool j_underflows = false;
  bool j_underflows_long_double = false;  // below the smallest long double denormal
};

template <class T>
inline bessel_beyond_range bessel_debye_bounds(T a, T x) {
  bessel_beyond_range r;
  if (!(a > x && x > 0)) return r;
  const T t = x / a;
  const T th = std::sqrt((1 - t) * (1 + t));  // tanh(alpha)
  const T alpha = elem::log1p(th) - elem::log(t);
  const T eta = a * (alpha - th);
  const T ln_a = elem::log(a);  // apart: pi a leaves the range for the largest long doubles
  const T ln_y = eta - (ln_a + elem::log(constants::pi * th / 2)) / 2;
  const T ln_j = -eta - (ln_a + elem::log(2 * constants::pi * th)) / 2;
  r.y_overflows = ln_y > T(11356.5232777870) + 16;  // ln LDBL_MAX = 11356.52...
  r.j_underflows = ln_j < T(-744.440072) - 16;      // ln of the smallest double denormal
  r.j_underflows_long_double = ln_j < T(-11399.4985) - 16;
  return r;
}

// Regions F and G for orders far above x, where their outcome is known from
// the bounds above: Y_a overflows (so does J_{-a} = cos(pi a) J_a - sin(pi a) Y_a,
// and Y_{-a} unless cos(pi a) = 0), and Y_{-a} = sin(pi a) J_a for a
// half-integer a underflows with J_a. The recurrences would end in the same
// values and reports (their length report first, for n >= 10^6); the
// underflow, which they left unreported (an exact zero), is reported. Returns
// false, writing nothing, where an output asked for is not settled so.
template <class T, class Policy>
bool jy_outcome_known(T a, T x, T u, bool reflect, int kind, T cp, T sp, T* J, T* Y, unsigned n, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_jy<%1%>(%1%,%1%)";
  if (!(a > x)) return false;
  if (reflect && u == 0) return false;
  const bessel_beyond_range b = bessel_debye_bounds(a, x);
  const bool want_j_out = (kind & want_j) != 0;
  const bool want_y_out = (kind & want_y) != 0;
  if (!reflect) {
    if (want_j_out || !b.y_overflows) return false;
  } else {
    if (want_j_out && !b.y_overflows) return false;
    if (want_y_out && !(cp != 0 ? b.y_overflows : b.j_underflows)) return false;
  }
  if (n >= bessel_recurrence_report) {
    policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%",
                                     static_cast<T>(n), pol);
  }
  const T nan = std::numeric_limits<T>::quiet_NaN();
  *J = *Y = nan;
  // Y_a(x) < 0 below its first zero, which lies above a.
  if (!reflect) {
    *Y = -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    return true;
  }
  // u != 0: sin(pi a) != 0. An output not asked for is 0, as after the
  // overflow checks of the final step.
  *J = *Y = 0;
  if (want_j_out) *J = bessel_sign(sp) * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  if (want_y_out) {
    *Y = cp != 0 ? -bessel_sign(cp) * policies::raise_overflow_error<T>(function, "Overflow Error", pol)
                 : policies::raise_underflow_error<T>(function, "Underflow Error", pol);
  }
  return true;
}

// The expansions in the order (uniform.hpp, included at the end of this
// header): Debye's on either side of the turning point, the uniform one next
// to it for orders of 1000 and more.
template <class Policy>
bool bessel_jy_asymptotic(long double a, long double x, int kind, long double* J, long double* Y,
                          const Policy& pol, long double* y_scale);

// Orders from which the expansions in the order are tried before the power
// series (whose prefix goes through logarithms there, and whose accuracy
// falls with the size of that logarithm).
inline constexpr long double bessel_series_log_order = 170;

// J_v(x) and Y_v(x), x >= 0 (callers settle x < 0). kind is want_j, want_y or
// both; an output not asked for is still written (NaN, or 0 after an overflow
// in the final step, or the value where a method gives both). Returns 1 after
// the early exits (order too large, NaN order, x = 0), else 0.
template <class T, class Policy>
int bessel_jy(T v, T x, T* J, T* Y, int kind, const Policy& pol) {
  constexpr const char* function = "velth::math::bessel_jy<%1%>(%1%,%1%)";
  const T eps = std::numeric_limits<T>::epsilon();
  const T max = std::numeric_limits<T>::max();
  const T tiny = std::sqrt(std::numeric_limits<T>::min());
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const int given_kind = kind;

  // A NaN order gives NaN for both functions whatever x is.
  if (std::isnan(v)) {
    *J = *Y = nan;
    return 1;
  }
  const T a = std::fabs(v);
  if (std::isinf(a)) {
    policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%", a, pol);
    *J = *Y = nan;
    return 1;
  }
  // Beyond the int range there is no reduced order: only the methods that
  // work at the order itself (the expansions, which cover every x there).
  const bool huge_order = a > static_cast<T>(2147483647.0);
  const unsigned n = huge_order ? 0u : bessel_round_order(a);
  const T u = huge_order ? T(0) : T(a - static_cast<T>(n));
  const bool integral = huge_order ? std::floor(a) == a : u == 0;
  const bool reflect = v < 0;
  T cp = 0;
  T sp = 0;
  if (reflect) {
    // z differs from a by an even integer, so cos(pi z) = cos(pi a), sin(pi z) = sin(pi a).
    const T z = huge_order ? T(std::fmod(a, T(2))) : T(u + static_cast<T>(n & 1u));
    bessel_sin_cos_pi(z, &sp, &cp);
    if (!integral) kind = want_j | want_y;  // the reflection of a non-integer order needs both
  }

  if (x == 0) {
    if (a == 0) {
      *J = 1;
    } else if (reflect && !integral) {
      *J = policies::raise_domain_error(function, "The order is negative and not an integer: J_v(0) is infinite for x = %1%.",
                                        x, pol);
    } else {
      *J = 0;
    }
    if ((kind & want_y) == 0) {
      *Y = nan;
    } else if (a == 0) {
      *Y = -policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    } else {
      *Y = policies::raise_domain_error(function, "Y_v(0) is complex infinity for v != 0, x = %1%.", x, pol);
    }
    return 1;
  }

  if (std::isnan(x)) {
    // Steed's method is where a NaN x ends up, and its fraction would run to
    // its cap before reporting the failure: report it at once.
    *J = *Y = policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations, giving up now.",
                                               nan, pol);
    return 0;
  }

  const T W = 2 / (constants::pi * x);  // the Wronskian J_{v+1} Y_v - J_v Y_{v+1}
  T scale = 1;
  T Jv = nan;
  T Yv = nan;

  // Whether regions B and C compute Y: the caller wants it and the reflection
  // keeps it, or the reflection of J needs it.
  const bool y_needed = ((given_kind & want_y) != 0 && (!reflect || cp != 0)) ||
                        ((given_kind & want_j) != 0 && reflect && sp != 0);
  const T half_eps = static_cast<T>(5.42101086242752217004e-20f);
  T hankel_j = nan;
  T hankel_y = nan;
  bool ratio_overflowed = false;

  // Large orders below the turning point: the expansions in the order first
  // (the power series' prefix would carry the rounding of log-gamma).
  bool expanded = a >= bessel_series_log_order && x < a && bessel_jy_asymptotic(a, x, kind, &Jv, &Yv, pol, &scale);

  if (expanded) {
    // Jv, Yv set (true values, scale 1).
  } else if ((kind & want_y) == 0 && (x < 5 || a > x * x * T(0.25))) {
    // A: the power series of J.
    Jv = bessel_j_small_z_series(a, x, pol);
  } else if (x < 1 && u != 0 && elem::log(half_eps) > a * elem::log((x * T(0.5)) * (x * T(0.5)) / a)) {
    // B: both series are short.
    bessel_jy_small_z_series(a, x, (kind & want_j) != 0, y_needed, &Jv, &Yv, &scale, pol);
  } else if (x < eps && u == 0 && !huge_order) {
    // C: integer order at a tiny argument.
    if (kind & want_j) Jv = bessel_j_small_z_series(a, x, pol);
    if (y_needed) Yv = bessel_yn_small_z_checked(static_cast<int>(n), x, &scale, pol);
  } else if (bessel_large_x_limit(a, x) && (a <= bessel_large_x_max_order || std::isinf(x))) {
    // D: the truncated large-x expansion (true values, scale 1).
    if (kind & want_y) Yv = asymptotic_bessel_y_large_x_2(a, x);
    if (kind & want_j) Jv = asymptotic_bessel_j_large_x_2(a, x);
  } else if (x > 8 && hankel_pq_expansion(a, x, &hankel_j, &hankel_y, pol)) {
    // E: Hankel's P/Q expansion gives both.
    Jv = hankel_j;
    Yv = hankel_y;
  } else if ((expanded = bessel_jy_asymptotic(a, x, kind, &Jv, &Yv, pol, &scale))) {
    // Debye's expansions, or the uniform one (true values, scale 1).
  } else if (huge_order) {
    // The expansions cover every x at such orders, but where (x - a)(x + a)
    // leaves the long double range (long double arguments beyond about
    // 1e2466) Debye's do not apply: below the turning point their leading
    // terms decide (J below the long double range, Y beyond it, reported in
    // the final step); elsewhere there is no method.
    const bessel_beyond_range b = bessel_debye_bounds(a, x);
    if (!(b.y_overflows && b.j_underflows_long_double)) {
      *J = *Y = policies::raise_evaluation_error(function, "No method for the order %1%", nan, pol);
      return 0;
    }
    Jv = 0;
    Yv = -std::numeric_limits<T>::infinity();
    expanded = true;
  } else if (jy_outcome_known(a, x, u, reflect, given_kind, cp, sp, J, Y, n, pol)) {
    // Far beyond the range: the outcome of F and G at once.
    return 0;
  } else if (x <= 2) {
    // F: Temme's series at order u, upward to a, J by the Wronskian.
    T Yu;
    T Yu1;
    temme_jy(u, x, &Yu, &Yu1, pol);
    if (n >= bessel_recurrence_report) {
      policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%",
                                       static_cast<T>(n), pol);
    }
    T prev = Yu;
    T current = Yu1;
    T s = 1;
    bessel_y_upward(u, x, n, prev, current, s);
    Yv = prev;
    const T Yv1 = current;
    if (kind & want_j) {
      const T fv = jy_ratio_fraction(a, x, pol).first;
      Jv = (W * s) / (fv * Yv - Yv1);
    }
    scale = s;
  } else if (x >= a) {
    // G at or above the turning point: Steed's method at the order a itself,
    // where the complex fraction converges in a few times a^(1/3) steps: J_a
    // and Y_a from the ratio J_{a+1}/J_a, p + iq = H'_a/H_a and the
    // Wronskian, with no recurrence in the order (whose steps would each
    // add about an ulp of the modulus next to the zeros).
    const auto cf = jy_ratio_fraction_dd(a, x, pol);
    T p;
    T q;
    CF2_jy(a, x, &p, &q, pol);
    // J'_a / J_a = (a - x J_{a+1}/J_a)/x, which cancels next to the turning point.
    const T t = bessel_dd::value(bessel_dd::div(bessel_dd::sub(bessel_dd::from(a), cf.first), x));
    T gamma = (p - t) / q;         // Y_a / J_a
    if (gamma == 0) gamma = a * eps / x;
    Jv = static_cast<T>(cf.second) * std::sqrt(W / (q + gamma * (p - t)));
    Yv = (kind & want_y) ? T(gamma * Jv) : nan;
    if (!(kind & want_j)) Jv = nan;
  } else {
    // G: Steed's method.
    const auto cf = jy_ratio_fraction(a, x, pol);
    const T fv = cf.first;
    const T s_cf = static_cast<T>(cf.second);
    const T init = tiny;
    T prev = fv * s_cf * init;
    T current = s_cf * init;
    if (n >= bessel_recurrence_report) {
      policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%",
                                       static_cast<T>(n), pol);
    }
    // Downward recurrence of J from order a to order u.
    bool overflowed = false;
    if (a < 170) {
      for (unsigned k = n; k > 0; --k) {
        const T next = (2 * (u + static_cast<T>(k)) * current) / x - prev;
        prev = current;
        current = next;
      }
    } else {
      for (unsigned k = n; k > 0; --k) {
        const T t = 2 * (u + static_cast<T>(k)) / x;
        if (t > 1 && max / t < current) {
          overflowed = true;
          break;
        }
        const T next = t * current - prev;
        prev = current;
        current = next;
      }
    }
    T ratio;
    T fu;
    if (!overflowed) {
      ratio = (s_cf * init) / current;  // J_a / J_u
      fu = prev / current;              // J_{u+1} / J_u
    } else {
      ratio = 0;
      fu = 1;
      ratio_overflowed = true;
    }
    T p;
    T q;
    CF2_jy(u, x, &p, &q, pol);
    const T t = u / x - fu;  // J'_u / J_u
    T gamma = (p - t) / q;   // Y_u / J_u
    if (gamma == 0) gamma = u * eps / x;
    const T Ju = bessel_sign(current) * std::sqrt(W / (q + gamma * (p - t)));
    Jv = Ju * ratio;
    const T Yu = gamma * Ju;
    const T Yu1 = Yu * ((u / x - p) - q / gamma);
    if (kind & want_y) {
      if (n >= bessel_recurrence_report) {
        policies::raise_evaluation_error(function, "Order of Bessel function is too large to evaluate: got %1%",
                                         static_cast<T>(n), pol);
      }
      T yprev = Yu;
      T ycurrent = Yu1;
      T s = 1;
      bessel_y_upward(u, x, n, yprev, ycurrent, s);
      Yv = yprev;
      scale = s;
    }
  }

  // An expansion's J below the long double range (it is 0 there) is an
  // underflow, reported as after the downward recurrence.
  if (expanded && Jv == 0) ratio_overflowed = true;

  // Final step: divide the scale out, with the overflow checks, and reflect.
  // The scale of the upward Y recurrence underflows to zero for orders far
  // above x (and a zero's sign then flips with every later division): there
  // Y_a(x) lies below its first zero, which is above a, so it is negative.
  const T S = max * std::fabs(scale);
  const T y_sign = scale == 0 ? T(-1) : T(bessel_sign(Yv) * bessel_sign(scale));
  // J_a / J_u beyond the range of the downward recurrence: J_a is below the
  // long double range, and a result built on it alone is an underflow.
  const bool j_lost = Jv == 0 && ratio_overflowed;
  if (!reflect) {
    *J = Jv;
    if (j_lost && (given_kind & want_j)) (void)policies::raise_underflow_error<T>(function, "Underflow Error", pol);
    if (std::fabs(Yv) > S) {
      *Y = (given_kind & want_y)
               ? y_sign * policies::raise_overflow_error<T>(function, "Overflow Error", pol)
               : T(0);
    } else {
      *Y = Yv / scale;
    }
  } else {
    if (sp != 0 && std::fabs(sp * Yv) > S) {
      *J = (given_kind & want_j) ? -bessel_sign(sp) * y_sign *
                                       policies::raise_overflow_error<T>(function, "Overflow Error", pol)
                                 : T(0);
    } else {
      const T Tj = sp == 0 ? T(0) : T((sp * Yv) / scale);
      *J = cp * Jv - Tj;
      if (j_lost && sp == 0 && (given_kind & want_j)) {
        (void)policies::raise_underflow_error<T>(function, "Underflow Error", pol);
      }
    }
    if (cp != 0 && std::fabs(cp * Yv) > S) {
      // Y_{-a} is dominated by cos(pi a) Y_a: the infinity takes that sign.
      *Y = (given_kind & want_y) ? bessel_sign(cp) * y_sign *
                                       policies::raise_overflow_error<T>(function, "Overflow Error", pol)
                                 : T(0);
    } else {
      const T A = sp == 0 ? T(0) : T(sp * Jv);
      const T B = cp == 0 ? T(0) : T((cp * Yv) / scale);
      *Y = A + B;
      if (j_lost && cp == 0 && (given_kind & want_y)) {
        (void)policies::raise_underflow_error<T>(function, "Underflow Error", pol);
      }
    }
  }
  return 0;
}

}  // namespace velth::math::detail

#include "special/bessel/uniform.hpp"

#endif  // VELTH_SPECIAL_BESSEL_JY_HPP
