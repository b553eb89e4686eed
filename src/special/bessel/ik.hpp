// Joint evaluation of the modified Bessel functions I_v(x) and K_v(x) for a
// real order v and x >= 0.
//
// The order is split as |v| = n + u, n the nearest integer, |u| <= 1/2.
// K_u and K_{u+1} come from Temme's series (x <= 2) or Steed's continued
// fraction (x > 2); an upward recurrence, rescaled against overflow, carries K
// to the orders |v| and |v| + 1. I_|v| then comes from the large-x asymptotic
// expansion, the power series (x small against |v|), or the continued fraction
// for I_{|v|+1}/I_|v| together with the Wronskian
// I_v K_{v+1} + I_{v+1} K_v = 1/x. Negative orders use
// I_{-a} = I_a + (2/pi) sin(a pi) K_a and K_{-a} = K_a.
//
// From order 170 on, from order 30 on for I above x and for K below it, and
// for I from x = 300 on at any order, Debye's expansions (debye.hpp) give I
// and K at the order itself in place of the recurrence and the fractions;
// finite orders beyond int, which have no nearest int, always take them.
// Infinite and NaN orders are reported as a rounding error and get the
// limiting value where the result is certain to leave the long double range,
// NaN otherwise (bessel_ik_unrounded_order).
#ifndef VELTH_SPECIAL_BESSEL_IK_HPP
#define VELTH_SPECIAL_BESSEL_IK_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/hypot.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"
#include "policies/error_handling.hpp"
#include "policies/policy.hpp"
#include "special/bessel/debye.hpp"
#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"
#include "tools/series.hpp"

namespace velth::math::detail {

// Kind flags of bessel_ik: which of I and K the caller wants.
inline constexpr int want_i = 1;
inline constexpr int want_k = 2;

// Orders from which I and K come from Debye's expansions (bessel/debye.hpp)
// in place of the recurrence in the order and the ratio fraction: from 170 on
// (where the power series' prefix goes through logarithms), and from 30 on
// for I where x is above the order (where the ratio fraction takes about x
// steps) and for K where x is below it (where Temme's series or Steed's
// fraction and the recurrence cost more, and lose a little more). Elsewhere
// the recurrence of K and the fractions are the cheaper.
inline constexpr long double bessel_ik_expansion_order = 170;
inline constexpr long double bessel_ik_small_expansion_order = 30;
// And for I at every order from x = 300 on (the ratio fraction would take
// about x steps, up to 17000 before the large-x expansion's overflow).
inline constexpr long double bessel_i_expansion_x = 300;

inline constexpr const char* bessel_ik_function = "velth::math::bessel_ik<%1%>(%1%,%1%)";

// The step cap of every series and fraction here: k = 1 .. cap - 1.
inline constexpr std::uintmax_t bessel_ik_cap = tools::max_series_iterations;

template <class T>
inline T bessel_ik_sign(const T& z) {
  return (z == 0) ? T(0) : (std::signbit(z) ? T(-1) : T(1));
}

// I_v(x) = (x/2)^v / Gamma(v + 1) sum_k (x^2/4)^k / (k! (v+1)...(v+k)), for x
// small against v.
template <class T, class Policy>
T bessel_i_small_z_series(T v, T x, const Policy& pol) {
  T prefix;
  if (v < static_cast<T>(max_factorial)) {
    // As for J (bessel_j_small_z_series): v! from the table for integral
    // orders, the power and the quotient rounded once.
    const T g = (std::floor(v) == v) ? T(velth::math::unchecked_factorial(static_cast<unsigned>(v)))
                                     : velth::math::tgamma(T(v + 1), pol);
    prefix = bessel_pow_div(T(x / 2), v, g);
  } else {
    prefix = elem::exp(v * elem::log(x / 2) - velth::math::lgamma(T(v + 1), pol));
  }
  if (prefix == 0) return prefix;
  const T mult = x * x / 4;
  if (std::isnan(prefix) || std::isnan(mult)) {
    // The terms would be NaN and never meet the stopping test: the series
    // would end at its cap with this value and an evaluation error.
    return policies::raise_evaluation_error(bessel_ik_function, "Series evaluation exceeded %1% iterations",
                                            std::numeric_limits<T>::quiet_NaN(), pol);
  }
  constexpr T eps = constants::eps;
  T term = 1;
  T sum = 0;
  std::uintmax_t k = 1;
  for (;; ++k) {
    sum = sum + term;
    if (std::fabs(term) <= std::fabs(sum) * eps) break;
    if (k == tools::max_series_iterations) {
      return prefix * policies::raise_evaluation_error(bessel_ik_function, "Series evaluation exceeded %1% iterations",
                                                       sum, pol);
    }
    term = term * (mult / T(k)) / (v + T(k));
  }
  return prefix * sum;
}

// Temme's series for K_u(x) and K_{u+1}(x), |u| <= 1/2, 0 < x <= 2.
template <class T, class Policy>
int temme_ik(T u, T x, T* K, T* K1, const Policy& pol) {
  constexpr T eps = constants::eps;
  const T gp = velth::math::tgamma1pm1(u, pol);
  const T gm = velth::math::tgamma1pm1(T(-u), pol);
  const T a = elem::log(x * T(0.5));
  const T b = elem::pow(x * T(0.5), u);  // (x/2)^u
  const T sigma = -a * u;
  const T c = std::fabs(u) < eps ? T(1) : T(bessel_sin_pi(u) / (u * constants::pi));
  T sinh_sigma;
  T cosh_sigma;
  bessel_sinh_cosh(sigma, &sinh_sigma, &cosh_sigma);
  const T d = std::fabs(sigma) < eps ? T(1) : T(sinh_sigma / sigma);
  const T gamma1 = std::fabs(u) < eps ? T(-constants::euler) : T((T(0.5) / u) * (gp - gm) * c);
  const T gamma2 = (2 + gp + gm) * c / 2;
  T p = (gp + 1) / (2 * b);
  T q = (1 + gm) * b / 2;
  T f = (cosh_sigma * gamma1 + d * (-a) * gamma2) / c;
  T sum = f;
  T sum1 = p;
  T coef = 1;
  std::uintmax_t k = 1;
  for (; k < bessel_ik_cap; ++k) {
    const T kk = static_cast<T>(k);
    f = (kk * f + p + q) / (kk * kk - u * u);
    coef = coef * (x * x) / (4 * kk);
    sum = sum + coef * f;
    p = p / (kk - u);
    sum1 = sum1 + coef * (p - kk * f);
    if (std::fabs(coef * f) < eps * std::fabs(sum)) break;
    q = q / (kk + u);
  }
  if (k >= bessel_ik_cap) {
    policies::raise_evaluation_error(bessel_ik_function, "Series evaluation exceeded %1% iterations", sum, pol);
  }
  *K = sum;
  *K1 = 2 * sum1 / x;
  return 0;
}

// Steed's algorithm in Temme's form for K_u(x) and K_{u+1}(x), |u| <= 1/2,
// x > 2. From x = 11356 on, K_u is formed through its logarithm, since e^-x
// alone would underflow.
// With Ks and K1s given, also writes K_u(x) e^x and K_{u+1}(x) e^x, which stay
// in range where K itself underflows.
template <class T, class Policy>
int CF2_ik(T u, T x, T* K, T* K1, const Policy& pol, T* Ks = nullptr, T* K1s = nullptr) {
  constexpr T eps = constants::eps;
  if (std::isinf(x)) {
    // Every term of the fraction would be 0 * infinity: K_u(+inf) = 0.
    *K = 0;
    *K1 = 0;
    return 0;
  }
  T a = u * u - T(0.25);
  const T a0 = a;
  T b = 2 * (x + 1);
  T D = 1 / b;
  T delta = D;
  T f = D;
  T prev = 0;
  T current = 1;
  T C = -a;
  T Q = -a;
  T S = 1 + Q * delta;
  std::uintmax_t k = 2;
  for (; k < bessel_ik_cap; ++k) {
    const T kk = static_cast<T>(k);
    a = a - 2 * (kk - 1);
    b = b + 2;
    D = 1 / (b + a * D);
    delta = delta * (b * D - 1);
    f = f + delta;
    const T q = (prev - (b - 2) * current) / a;
    C = C * (-a / kk);
    Q = Q + C * q;
    S = S + Q * delta;
    if (q < eps) {
      // Rescale against underflow of the q recurrence.
      C = C * q;
      prev = current / q;
      current = 1;
    } else {
      prev = current;
      current = q;
    }
    if (std::fabs(Q * delta) < eps * std::fabs(S)) break;
  }
  if (k >= bessel_ik_cap) {
    policies::raise_evaluation_error(bessel_ik_function, "Series evaluation exceeded %1% iterations", S, pol);
  }
  if (x < 11356) {
    // e^-x from the library's kernel beyond x = 4; on 2 < x <= 4 expl's
    // roundings happen to suit the integral orders of the reference set
    // better (cyl_bessel_i integer long double p99 5.60 against 5.83 ulps).
    *K = std::sqrt(constants::pi / (2 * x)) * (x > 4 ? elem::exp(-x) : std::exp(-x)) / S;
  } else {
    // Below the smallest subnormal the value is 0: said without calling expl,
    // whose underflow report would reach errno even where K is not wanted.
    const T lk = T(0.5) * elem::log(constants::pi / (2 * x)) - x - elem::log(S);
    *K = (lk < -11400) ? T(0) : elem::exp(lk);
  }
  *K1 = *K * (u + T(0.5) + x + a0 * f) / x;
  if (Ks != nullptr) {
    *Ks = std::sqrt(constants::pi / (2 * x)) / S;
    *K1s = *Ks * (u + T(0.5) + x + a0 * f) / x;
  }
  return 0;
}

// f = I_{v+1}(x)/I_v(x) = 1/(b_1 + 1/(b_2 + ...)), b_k = 2(v + k)/x, by the
// modified Lentz method, v >= 0, x > 0.
template <class T, class Policy>
T ik_ratio_fraction(T v, T x, const Policy& pol) {
  constexpr T tol = 2 * constants::eps;
  const T tiny = static_cast<T>(tools::lentz_tiny);
  T f = tiny;
  T C = tiny;
  T D = 0;
  std::uintmax_t k = 1;
  for (; k < bessel_ik_cap; ++k) {
    const T b = 2 * (v + static_cast<T>(k)) / x;
    C = b + 1 / C;
    if (C == 0) C = tiny;
    D = b + D;
    if (D == 0) D = tiny;
    D = 1 / D;
    const T delta = C * D;
    f = f * delta;
    if (std::fabs(delta - 1) <= tol) break;
  }
  if (k >= bessel_ik_cap) {
    policies::raise_evaluation_error(bessel_ik_function, "Series evaluation exceeded %1% iterations", f, pol);
  }
  return f;
}

// The large-x asymptotic expansion of I_v(x), accepted only where its first
// omitted term is below 10 eps. Its acceptance test admits no x where I_v(x)
// fits a long double, so it always ends in the overflow report.
template <class T, class Policy>
T bessel_i_large_x_expansion(T v, T x, const Policy& pol) {
  const T mu = 4 * v * v;
  const T ex = 8 * x;
  const T s = 1 - (mu - 1) / ex + (mu - 1) * (mu - 9) / (2 * ex * ex) -
              (mu - 1) * (mu - 9) * (mu - 25) / (6 * ex * ex * ex);
  const T e = elem::exp(x / 2);
  T I = e * (s * e / std::sqrt(constants::two_pi * x));
  if (std::isnan(I) || std::isinf(I)) {
    I = policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol);
  }
  return I;
}

// ln I_a(x) and ln K_a(x) from the leading terms of the uniform expansions
// (relative error O(1/a)), for a > 0 and 0 < x < inf.
template <class T>
void bessel_ik_debye_logs(T a, T x, T* log_i, T* log_k) {
  const T z = x / a;
  const T s = elem::hypot(T(1), z);
  const T ae = a * (s + elem::log(z / (1 + s)));
  const T common = T(0.5) * elem::log(s);  // (1 + z^2)^(1/4) = sqrt(s)
  if (!(a < 0x1p16000L)) {
    // 2 pi a beyond the long double range (long double orders only): the
    // logarithms of the factors apart.
    const T ln_a = elem::log(a);
    *log_i = ae - T(0.5) * (elem::log(constants::two_pi) + ln_a) - common;
    *log_k = -ae + T(0.5) * (elem::log(constants::pi / 2) - ln_a) - common;
    return;
  }
  *log_i = ae - T(0.5) * elem::log(constants::two_pi * a) - common;
  *log_k = -ae + T(0.5) * elem::log(constants::pi / (2 * a)) - common;
}

// I_a(x) and K_a(x) (and the reflection of I for v < 0) for an order a = |v|
// that is infinite or NaN (the rounding error has been reported already), or
// finite beyond int at x = +inf, so that neither the recurrence in the order
// nor the reduced order u = a - n exists. A NaN order or x gives NaN.
// Otherwise the size of each function comes from the leading term of its
// uniform (Debye) expansion,
//   I_a(az) ~ e^(a eta) / (sqrt(2 pi a) (1 + z^2)^(1/4)),
//   K_a(az) ~ sqrt(pi / (2a)) e^(-a eta) / (1 + z^2)^(1/4),
//   eta = sqrt(1 + z^2) + log(z / (1 + sqrt(1 + z^2))),
// whose relative error is O(1/a), below 2^-30 here: where the logarithm of
// the value is beyond the long double range with a wide margin, the value is
// its limit (0, or +infinity with an overflow report when that function was
// asked for); in the narrow band of x around 0.66 a where it is finite, NaN.
template <class T, class Policy>
void bessel_ik_unrounded_order(T a, T x, bool reflect, int org_kind, T* I, T* K, const Policy& pol) {
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const T inf = std::numeric_limits<T>::infinity();
  if (std::isnan(a) || std::isnan(x)) {
    *I = nan;
    *K = nan;
    return;
  }
  T Ia;
  T Ka;
  if (x == 0) {
    Ia = 0;
    Ka = inf;
  } else if (std::isinf(x)) {
    Ia = std::isinf(a) ? nan : inf;
    Ka = std::isinf(a) ? nan : T(0);
  } else if (std::isinf(a)) {
    Ia = 0;
    Ka = inf;
  } else {
    T log_i;
    T log_k;
    bessel_ik_debye_logs(a, x, &log_i, &log_k);
    // ln(LDBL_MAX) = 11356.5, ln(smallest denormal) = -11399.5.
    constexpr T over = 11400;
    constexpr T under = -11450;
    Ia = log_i > over ? inf : (log_i < under ? T(0) : nan);
    Ka = log_k > over ? inf : (log_k < under ? T(0) : nan);
  }
  T Iv = Ia;
  if (reflect) {
    // sin(pi a), exact through the reduction modulo 2 (0 for every a >= 2^63).
    const T s = std::isinf(a) ? nan : bessel_sin_pi(a);
    if (x == 0) {
      Iv = (s == 0) ? T(0) : (std::isnan(s) ? nan : inf);
    } else if (std::isnan(s)) {
      Iv = nan;
    } else if (s != 0 && Ka != 0) {
      // The K term dominates: its sign, or NaN where its size is unknown.
      Iv = std::isinf(Ka) ? T(bessel_ik_sign(s) * inf) : nan;
    }
  }
  if (!(org_kind & want_i)) {
    Iv = std::isinf(Iv) && reflect ? T(0) : nan;
  } else if (std::isinf(Iv)) {
    Iv = bessel_ik_sign(Iv) * policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol);
  }
  if (std::isinf(Ka)) {
    Ka = (org_kind & want_k) ? policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol) : T(0);
  }
  *I = Iv;
  *K = Ka;
}

// The first two methods for I_a(x), in their order: the large-x expansion,
// accepted when ((4a^2 + 10)/(8x))^4/24 is below 10 eps, then the power series
// for x small against the order. Returns false when neither applies, leaving
// *I as it was (the caller then takes the continued fraction and the
// Wronskian).
template <class T, class Policy>
inline bool bessel_i_expansion_or_series(T v, T x, T* I, const Policy& pol) {
  T lim = (4 * v * v + 10) / (8 * x);
  lim = lim * lim;
  lim = lim * lim;
  lim = lim / 24;
  constexpr T tol_asym = static_cast<T>(5 * 0x1p-62f);
  if (x > 100 && lim < tol_asym) {
    *I = bessel_i_large_x_expansion(v, x, pol);
    return true;
  }
  if (v > 0 && x / v < T(0.25)) {
    *I = bessel_i_small_z_series(v, x, pol);
    return true;
  }
  return false;
}

// I and K where K at the reduced orders has underflowed (x beyond about
// 11400): the recurrence then holds only zeros, so that K_v would come out 0
// and the Wronskian's I infinite even where K_v(x) or I_v(x) is in range (an
// order a of about 1.5 x, for instance). Here the recurrence runs on
// K_w(x) e^x, rescaled by exact powers of two 2^E, and the results are put
// together from x = m ln 2 + r (Cody-Waite), so that e^-x enters as 2^-m
// e^-r: K_a = Kv e^-r 2^(E - m), I_a = W e^r / (f Kv + Kv1) 2^(m - E). Where
// the uniform expansion puts both results far outside the long double range,
// or once the scaled K exceeds it for good, the limits are returned without
// the remaining steps. The outcomes for orders that the recurrence would
// send out of range anyway (I = +inf without report, K = 0) are those of
// the direct path.
template <class T, class Policy>
void bessel_ik_underflowed_k(T v, T x, T u, int n, T Ks, T K1s, bool reflect, int kind, int org_kind,
                             T* result_I, T* result_K, const Policy& pol) {
  constexpr T max = constants::max_value;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const T inf = std::numeric_limits<T>::infinity();
  // x = m ln2 + r, ln2 = ln2_hi + ln2_lo with ln2_hi of 32 bits: m ln2_hi is
  // exact for m < 2^32.
  constexpr T ln2_hi = 0.6931471803691238164901733L;  // 0xb17217f7p-32, exact
  constexpr T ln2_lo = 1.908214929270587816144266e-10L;
  constexpr T ln2 = 0.6931471805599453094172321L;
  const T m = std::nearbyint(x / ln2);
  const T r = (x - m * ln2_hi) - m * ln2_lo;
  bool beyond = false;  // K_a certainly above the range, I_a below it
  bool below = false;   // K_a certainly below the range, I_a above it
  if (v >= 1) {
    T log_i;
    T log_k;
    bessel_ik_debye_logs(v, x, &log_i, &log_k);
    beyond = log_k > 11500 && log_i < -11500;
    below = log_k < -11500 && log_i > 11500;
  }
  T prev = Ks;
  T current = K1s;
  long long E = 0;  // true K_w e^x = scaled value * 2^E
  if (!below) {
    const unsigned steps = static_cast<unsigned>(n);
    for (unsigned k = 1; k <= steps && !beyond; ++k) {
      const T fact = 2 * (u + static_cast<T>(k)) / x;
      if (std::fabs(current) > (max - std::fabs(prev)) / fact) {
        const int e = std::ilogb(current);
        prev = std::ldexp(prev, -e);
        current = std::ldexp(current, -e);
        E += e;
        // K_a e^x >= 2^E and K increases with the order.
        if (static_cast<T>(E) - m > 16500) beyond = true;
      }
      const T next = fact * current + prev;
      prev = current;
      current = next;
    }
  }
  const T shift = static_cast<T>(E) - m;  // log2 of the factor taking the scaled K_a to K_a
  T I = nan;
  if ((kind & want_i) && !bessel_i_expansion_or_series(v, x, &I, pol)) {
    if (below) {
      I = inf;
    } else if (beyond) {
      I = 0;
    } else {
      const T f = ik_ratio_fraction(v, x, pol);
      const T q = (1 / x) * elem::exp(r) / (f * prev + current);
      I = (-shift > 20000) ? inf : ((-shift < -20000) ? T(0) : std::ldexp(q, static_cast<int>(-shift)));
    }
  }
  // K_a itself (0 below the range, +inf above it).
  T Ka;
  if (below) {
    Ka = 0;
  } else if (beyond) {
    Ka = inf;
  } else {
    const T kr = prev * elem::exp(-r);
    Ka = (shift > 20000) ? inf : ((shift < -20000) ? T(0) : std::ldexp(kr, static_cast<int>(shift)));
  }
  if (reflect) {
    const T z = u + static_cast<T>(n % 2);
    const T t = sin_pi_imp(z, ThrowingPolicy()) * Ka * constants::two_div_pi;
    if (t != 0 && !std::isnan(t)) {
      if (std::isinf(t)) {
        I = (org_kind & want_i)
                ? bessel_ik_sign(t) * policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol)
                : T(0);
      } else {
        I = I + t;
      }
    }
  }
  *result_I = I;
  if (std::isinf(Ka)) {
    Ka = (org_kind & want_k) ? policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol) : T(0);
  }
  *result_K = Ka;
}

// I_v(x) and K_v(x) together; kind is want_i or want_k. Both outputs are
// written on every path (an unwanted I is NaN, or 0 after an overflow in the
// reflection). Returns 1 after the domain error for x < 0, else 0.
template <class T, class Policy>
int bessel_ik(T v, T x, T* result_I, T* result_K, int kind, const Policy& pol) {
  constexpr T max = constants::max_value;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const int org_kind = kind;
  bool reflect = false;
  if (v < 0) {
    reflect = true;
    v = -v;
    kind |= want_k;  // the reflection needs K
  }
  // Finite orders beyond the int range have no nearest int and no reduced
  // order: they go to Debye's expansion, which holds there at every x.
  const bool beyond_int = std::isfinite(v) && v >= T(2147483647.5L);
  const int n = v < T(2147483647.0L) ? static_cast<int>(bessel_round_order(v))
                                      : (beyond_int ? 0 : velth::math::round_to_int(v, pol));
  // Exactly the infinite and NaN orders, whose rounding just failed.
  const bool rounded = v < T(2147483647.5L) || beyond_int;
  const T u = beyond_int ? T(0) : T(v - static_cast<T>(static_cast<unsigned>(n)));
  // u + (n mod 2) differs from v by an even integer: sin of it is sin(v pi).
  const T reflection_angle = beyond_int ? T(std::fmod(v, T(2))) : T(u + static_cast<T>(n % 2));

  if (x < 0) {
    *result_I = *result_K =
        policies::raise_domain_error(bessel_ik_function, "Got x = %1% but we need x >= 0", x, pol);
    return 1;
  }
  if (!rounded || (beyond_int && std::isinf(x))) {
    // No recurrence of about 2^31 steps (or of an undefined count).
    bessel_ik_unrounded_order(v, x, reflect, org_kind, result_I, result_K, pol);
    return 0;
  }
  if (x == 0) {
    T I = (v == 0) ? T(1) : T(0);
    T K = nan;
    if (kind & want_k) K = policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol);
    if (reflect && (kind & want_i)) {
      if (bessel_sin_pi(reflection_angle) != 0) {
        I = policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol);
      }
    }
    *result_I = I;
    *result_K = K;
    return 0;
  }
  if (std::isnan(x)) {
    // Steed's fraction (and the ratio fraction) would run to their caps on
    // NaN terms and end in NaN with an evaluation error: that at once.
    *result_I = *result_K = policies::raise_evaluation_error(
        bessel_ik_function, "Series evaluation exceeded %1% iterations", nan, pol);
    return 0;
  }

  // Large orders: Debye's expansions of I_v and K_v, uniform in x, in
  // place of the recurrence of n steps and the ratio fraction.
  const bool expand = v >= bessel_ik_expansion_order ||
                      (v >= bessel_ik_small_expansion_order && ((kind & want_i) ? x > v : x <= v)) ||
                      ((kind & want_i) && x > bessel_i_expansion_x);
  if (expand && std::isfinite(x)) {
    T Ia;
    T Ka;
    // K is written on every path, as by the recurrence (0 where it is beyond
    // the range and not asked for).
    if (bessel_debye::ik(v, x, (kind & want_i) != 0, true, &Ia, &Ka)) {
      T I = Ia;
      const T sv = reflect ? sin_pi_imp(reflection_angle, ThrowingPolicy()) : T(0);
      if (sv != 0) {
        // An integral order (sin(v pi) = 0) has no reflection term.
        const T t = sv * Ka * constants::two_div_pi;
        if (std::isinf(t)) {
          I = (org_kind & want_i)
                  ? bessel_ik_sign(t) * policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol)
                  : T(0);
        } else if (t != 0) {
          I = I + t;
        }
      }
      if (std::isinf(I) && (org_kind & want_i)) {
        I = bessel_ik_sign(I) * policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol);
      }
      if (std::isinf(Ka)) {
        Ka = (org_kind & want_k) ? policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol)
                                 : T(0);
      }
      *result_I = I;
      *result_K = Ka;
      return 0;
    }
  }
  if (beyond_int) {
    // Debye's expansion holds at every finite x for such orders, but its
    // W = sqrt(v^2 + x^2) leaves the long double range beyond about 1e2466
    // (long double arguments only): there the leading terms' logarithms
    // decide the limits (0, or +inf with the overflow report), and where the
    // value might be finite there is no method (NaN with the evaluation
    // error).
    bessel_ik_unrounded_order(v, x, reflect, org_kind, result_I, result_K, pol);
    if (((org_kind & want_i) && std::isnan(*result_I)) || ((org_kind & want_k) && std::isnan(*result_K))) {
      const T r = policies::raise_evaluation_error(bessel_ik_function, "No method for the order %1%", nan, pol);
      if (std::isnan(*result_I)) *result_I = r;
      if (std::isnan(*result_K)) *result_K = r;
    }
    return 0;
  }

  // K at the reduced orders u and u + 1.
  const T W = 1 / x;
  T Ku;
  T Ku1;
  T Ks = 0;
  T K1s = 0;
  if (x <= 2) {
    temme_ik(u, x, &Ku, &Ku1, pol);
  } else {
    CF2_ik(u, x, &Ku, &Ku1, pol, &Ks, &K1s);
  }
  if (Ku == 0 && Ku1 == 0 && std::isfinite(x)) {
    bessel_ik_underflowed_k(v, x, u, n, Ks, K1s, reflect, kind, org_kind, result_I, result_K, pol);
    return 0;
  }

  // Upward recurrence K_{w+1} = 2w/x K_w + K_{w-1}, rescaled whenever the
  // next value could overflow; true values are the scaled ones / scale.
  T prev = Ku;
  T current = Ku1;
  T scale = 1;
  T scale_sign = 1;
  // Two states end the recurrence early without changing any outcome, so
  // that an order near 2^31 costs no more than the steps that matter: both
  // values 0 (K underflowed; they stay 0), and a scale that has underflowed
  // to 0 after repeated rescaling (K is then beyond the range, reported as
  // such, the Wronskian's I is 0, and the reflection term overflows with the
  // sign of sin(v pi), whatever the remaining steps).
  const unsigned steps = static_cast<unsigned>(n);
  for (unsigned k = 1; k <= steps; ++k) {
    if (prev == 0 && current == 0) break;
    const T fact = 2 * (u + static_cast<T>(k)) / x;
    if (!bessel_far_below_max(current, prev, fact) && std::fabs(current) > (max - std::fabs(prev)) / fact) {
      prev = prev / current;
      scale = scale / current;
      scale_sign = scale_sign * bessel_ik_sign(current);
      current = 1;
      if (scale == 0) break;
    }
    const T next = fact * current + prev;
    prev = current;
    current = next;
  }
  const T Kv = prev;
  const T Kv1 = current;

  T I = nan;
  if ((kind & want_i) && !bessel_i_expansion_or_series(v, x, &I, pol)) {
    const T f = ik_ratio_fraction(v, x, pol);
    I = scale * W / (f * Kv + Kv1);
  }

  if (reflect) {
    // u + (n mod 2) differs from v by an even integer: sin of it is sin(v pi).
    const T z = u + static_cast<T>(n % 2);
    const T t = sin_pi_imp(z, ThrowingPolicy()) * Kv * constants::two_div_pi;
    if (t != 0) {
      if (t > max * scale) {
        I = (org_kind & want_i)
                ? bessel_ik_sign(t) * scale_sign * policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol)
                : T(0);
      } else {
        I = I + t / scale;
      }
    }
  }
  *result_I = I;

  T K;
  if (Kv > max * scale) {
    K = (org_kind & want_k)
            ? bessel_ik_sign(Kv) * scale_sign * policies::raise_overflow_error<T>(bessel_ik_function, "Overflow Error", pol)
            : T(0);
  } else {
    K = Kv / scale;
  }
  *result_K = K;
  return 0;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_IK_HPP
