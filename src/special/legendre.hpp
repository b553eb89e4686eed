// Legendre polynomials P_l(x), associated Legendre functions P_l^m(x) and the
// normalised spherical harmonic, by upward three-term recurrences in the degree
// in long double.
//
// legendre_p_imp carries the Condon-Shortley phase (-1)^m; the exported
// associated Legendre function and spherical harmonic multiply it away again.
// Every recurrence runs one step per degree. Once a term is NaN every later
// term is NaN too, so the loops stop there (only the time changes, not the
// result). Integer factors are formed in 64-bit arithmetic and are exact in
// long double.
#ifndef VELTH_SPECIAL_LEGENDRE_HPP
#define VELTH_SPECIAL_LEGENDRE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"
#include "special/legendre_asymptotic.hpp"
#include "special/scaled_recurrence.hpp"

namespace velth::math {
namespace detail {

// A negative degree l stands for -l - 1 (P_{-l-1} = P_l), formed without
// overflow for l = INT_MIN.
inline std::uint32_t legendre_degree(int l) {
  return l < 0 ? static_cast<std::uint32_t>(-(l + 1)) : static_cast<std::uint32_t>(l);
}

// Degree from which P_l(x) takes the O(1) expansions of legendre_asymptotic.hpp
// (below it the recurrence costs less; at and above it both are accurate to a
// few units of 2^-64 of the amplitude).
inline constexpr std::uint32_t legendre_asymptotic_degree = 64;
// (l + 1/2) sin t from which the Stieltjes series is taken (within 30 terms to
// 2^-68); below it, next to x = +-1, the Bessel-type expansion.
inline constexpr long double legendre_stieltjes_threshold = 25;

// P_l(x) for l below legendre_asymptotic_degree (so l! is in the factorial
// table) by the recurrence scaled by k!, which needs no division:
//   Q_k = k! P_k:  Q_k = (2k - 1) x Q_(k-1) - (k - 1)^2 Q_(k-2).
// |Q_k| <= k!, far inside the range.
template <class T>
inline T legendre_p_scaled_by_factorial(std::uint32_t l, T x) {
  T q0 = 1;
  T q1 = x;
  T k = 2;
  for (std::uint32_t i = 2; i <= l; ++i, k += 1) {
    const T next = ((2 * k - 1) * x) * q1 - ((k - 1) * (k - 1)) * q0;
    q0 = q1;
    q1 = next;
  }
  return q1 / unchecked_factorial(l);
}

// The same next to x = 1, 1/2 < x < 1, in the differences D_k = P_k - P_(k-1)
// and d = 1 - x (exact), which keep the bits of d that x = 1 - d rounds away
// from the terms of the plain recurrence near x = 1:
//   D_(k+1) = (k D_k - (2k + 1) d P_k) / (k + 1),  P_(k+1) = P_k + D_(k+1),
// scaled by k! as above: W_k = k! P_k, V_k = k! D_k,
//   V_(k+1) = k V_k - (2k + 1) d W_k,  W_(k+1) = (k + 1) W_k + V_(k+1).
template <class T>
inline T legendre_p_near_one(std::uint32_t l, T x) {
  const T d = 1 - x;
  T w = x;   // W_1 = P_1
  T v = -d;  // V_1 = D_1
  T k = 1;
  for (std::uint32_t i = 1; i < l; ++i, k += 1) {
    v = k * v - ((2 * k + 1) * d) * w;
    w = (k + 1) * w + v;
  }
  return w / unchecked_factorial(l);
}

// P_l(x), |x| <= 1 or NaN: closed forms to degree 4, then the recurrences
// above, and from legendre_asymptotic_degree on the Stieltjes and Bessel-type
// expansions; P_l(-x) = (-1)^l P_l(x). Time O(1) in l beyond that degree.
template <class T>
inline T legendre_p_value(std::uint32_t l, T x) {
  if (l == 0) return T(1);
  if (std::isnan(x)) return x;
  switch (l) {
    case 1: return x;
    case 2: return T(1.5L) * (x * x) - T(0.5L);
    case 3: return x * (T(2.5L) * (x * x) - T(1.5L));
    case 4: {
      const T x2 = x * x;
      return x2 * (T(4.375L) * x2 - T(3.75L)) + T(0.375L);
    }
    default: break;
  }
  const T ax = std::fabs(x);
  T r;
  if (ax == 1) {
    r = 1;
  } else if (l >= legendre_asymptotic_degree) {
    const T s = std::sqrt((1 - ax) * (1 + ax));
    r = (static_cast<T>(l) + T(0.5L)) * s >= legendre_stieltjes_threshold ? legendre_p_stieltjes(l, ax)
                                                                         : legendre_p_bessel(l, ax);
  } else if (ax > T(0.5L)) {
    r = legendre_p_near_one(l, ax);
  } else {
    r = legendre_p_scaled_by_factorial(l, ax);
  }
  return (x < 0 && (l & 1)) ? -r : r;
}

inline constexpr const char* legendre_p_function = "velth::math::legendre_p<%1%>(int, %1%)";
inline constexpr const char* legendre_domain_message =
    "The Legendre Polynomial is defined for -1 <= x <= 1, but got x = %1%.";

}  // namespace detail

// P_l(x) in long double, followed by the long double range check.
template <class Policy>
inline long double legendre_p(std::uint32_t l, long double x, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<long double>(detail::legendre_p_function, detail::legendre_domain_message, x,
                                                     pol);
  }
  return policies::check_long_double_range(detail::legendre_p_value(l, x), detail::legendre_p_function, pol);
}

// P_l(x) for a double x: the recurrence runs in long double and the result is
// narrowed with the checks of narrow_result.
template <class Policy>
inline double legendre_p(std::uint32_t l, double x, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<double>(detail::legendre_p_function, detail::legendre_domain_message, x,
                                                pol);
  }
  return narrow_result(detail::legendre_p_value(l, static_cast<long double>(x)));
}

namespace detail {

// ln k! to choose the path: the factorial table up to 170, Stirling's series
// with two correction terms above (error below 1e-13 there, against a margin
// of several units in the exponent).
inline long double log_factorial_estimate(std::uint64_t k) {
  if (k <= max_factorial) return std::log(unchecked_factorial(static_cast<unsigned>(k)));
  const long double z = static_cast<long double>(k) + 1;
  return (z - 0.5L) * std::log(z) - z + 0.918938533204672741780L + 1 / (12 * z) - 1 / (360 * z * z * z);
}

inline constexpr long double log_normalisation_floor = -16374 * 0.693147180559945309417L;

// Up to this n + m the test below holds without the logarithms: the
// estimate of ln (n - m)! is at least 0 and that of ln (n + m)! at most that
// of ln 1000! (about 5912, against a floor of -11349.6), so their computed
// difference is above the floor (a unit test runs every k up to this bound).
inline constexpr std::uint64_t normalisation_always_in_range = 1000;

// Whether (n - m)!/(n + m)! is comfortably above the smallest normal long
// double (2^-16382): with a margin of 2^8 for the estimate.
inline bool normalisation_in_range(std::uint64_t n, std::uint64_t m) {
  if (n + m <= normalisation_always_in_range) return true;
  const long double ln_ratio = log_factorial_estimate(n - m) - log_factorial_estimate(n + m);
  return ln_ratio > log_normalisation_floor;
}

// ---------------------------------------------------------------------------
// Orders and ratios beyond the long double range.
//
// (2m - 1)!! passes LDBL_MAX from m = 1606 on, and the ratio
// (l - |m|)!/(l + |m|)! of a negative order falls below the smallest long
// double at degrees in the thousands, while P_l^m itself may still be a
// double (or overflow or underflow with a definite sign). There the start
// value, the ratio and the recurrence are carried as q 2^e (q in [0.5, 1), e
// a 64-bit exponent), and the result is brought back to long double only at
// the end: +-inf with an overflow report above the range, 0 with an
// underflow report below the normal range.

template <class T>
struct scaled_value {
  T q;            // 0, or |q| in [0.5, 1)
  std::int64_t e;  // the value is q 2^e
};

template <class T>
inline scaled_value<T> make_scaled(T v, std::int64_t e) {
  int k = 0;
  const T q = std::frexp(v, &k);
  return {q, q == 0 ? 0 : e + k};
}

template <class T>
inline scaled_value<T> scaled_product(scaled_value<T> a, scaled_value<T> b) {
  return make_scaled(a.q * b.q, a.e + b.e);
}

// exp(L) as q 2^e for a natural logarithm L of any size (|L| < 2^40): L is
// split as E ln 2 + r with ln 2 in two parts, the first of 32 bits, so that
// E ln2_hi is exact.
template <class T>
inline scaled_value<T> scaled_exp(T L) {
  const T ln2_hi = 0.693147180369123816490L;
  const T ln2_lo = 1.90821492927058770002e-10L;
  const T E = std::floor(L / (ln2_hi + ln2_lo));
  return make_scaled(std::exp((L - E * ln2_hi) - E * ln2_lo), static_cast<std::int64_t>(E));
}

// The long double value of q 2^e: +-inf with an overflow report above the
// range; 0 with an underflow report below the smallest normal long double
// (far below DBL_MIN, where the narrowing would report the same).
template <class T, class Policy>
inline T scaled_to_value(scaled_value<T> v, const Policy& pol) {
  constexpr const char* function = "velth::math::legendre_p<%1%>(int, int, %1%)";
  if (v.q == 0 || !std::isfinite(v.q)) return v.q;
  if (v.e > std::numeric_limits<T>::max_exponent) {
    return (v.q < 0 ? -1 : 1) * policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  }
  if (v.e < std::numeric_limits<T>::min_exponent) {
    return policies::raise_underflow_error<T>(function, "Underflow Error", pol);
  }
  return std::ldexp(v.q, static_cast<int>(v.e));
}

// Largest m whose (2m - 1)!! is below LDBL_MAX: 3209!! is about 2^16380.6,
// 3211!! about 2^16392.2.
inline constexpr unsigned max_double_factorial_order = 1605;
// Up to this order (2m - 1)!! beyond LDBL_MAX is formed as a product from
// 3209!! (one rounding per factor); above, from ln Gamma(m + 1/2).
inline constexpr std::uint64_t double_factorial_product_order = 100000;

// (2m - 1)!! as q 2^e, m >= 1.
template <class T, class Policy>
inline scaled_value<T> scaled_double_factorial(std::uint64_t m, const Policy& pol) {
  if (m <= max_double_factorial_order) {
    return make_scaled(velth::math::double_factorial<T>(static_cast<unsigned>(2 * m - 1), pol), 0);
  }
  if (m <= double_factorial_product_order) {
    scaled_value<T> r =
        make_scaled(velth::math::double_factorial<T>(2 * max_double_factorial_order - 1, pol), 0);
    // Factors below 2^18: 128 of them stay far inside the range before the
    // product is renormalised.
    T q = r.q;
    std::int64_t e = r.e;
    unsigned pending = 0;
    for (std::uint64_t j = max_double_factorial_order + 1; j <= m; ++j) {
      q *= static_cast<T>(2 * j - 1);
      if (++pending == 128) {
        r = make_scaled(q, e);
        q = r.q;
        e = r.e;
        pending = 0;
      }
    }
    return make_scaled(q, e);
  }
  // (2m - 1)!! = 2^m Gamma(m + 1/2) / sqrt(pi).
  const T L = static_cast<T>(m) * 0.693147180559945309417L + velth::math::lgamma(static_cast<T>(m) + 0.5L, pol) -
              0.572364942924700087072L;  // ln sqrt(pi)
  return scaled_exp(L);
}

// P_l^m(x) with the Condon-Shortley phase for 1 <= m <= l, from the start
// value (2m - 1)!! s given as q 2^e: the recurrence of legendre_p_imp on the
// scaled terms.
template <class T>
inline scaled_value<T> legendre_p_scaled_recurrence(std::uint64_t l, std::uint64_t m, T x, scaled_value<T> start) {
  T p0 = (m & 1) ? -start.q : start.q;
  if (l == m) return {p0, start.e};
  std::int64_t scalings = 0;
  T p1 = (x * static_cast<T>(2 * m + 1)) * p0;
  T unused;
  for (std::uint64_t k = m + 1; k < l; ++k) {
    if (std::isnan(p1)) break;
    const T next = (static_cast<T>(2 * k + 1) * x * p1 - static_cast<T>(k + m) * p0) / static_cast<T>(k - m + 1);
    p0 = p1;
    p1 = next;
    (void)terms_decided(p0, p1, scalings, 0, unused);
  }
  return make_scaled(p1, start.e + scalings * recurrence_rescale_exponent);
}

// P_l^m(x) with the Condon-Shortley phase as q 2^e, for 1 <= |m| <= l (l
// after the negative-degree rule) and x in [-1, 1], with the power of the
// sine (1 - x^2)^(|m|/2) given as q 2^e. A negative order takes the ratio
// (l - |m|)!/(l + |m|)! from ln Gamma where it leaves the long double range.
template <class T, class Policy>
inline scaled_value<T> legendre_p_scaled(std::uint64_t l, std::int64_t m, T x, scaled_value<T> power,
                                         const Policy& pol) {
  const std::uint64_t am = static_cast<std::uint64_t>(m < 0 ? -m : m);
  if (power.q == 0) return {T(0), 0};
  const scaled_value<T> start = scaled_product(scaled_double_factorial<T>(am, pol), power);
  scaled_value<T> p = legendre_p_scaled_recurrence(l, am, x, start);
  if (m > 0) return p;
  scaled_value<T> g;
  if (normalisation_in_range(l, am)) {
    g = make_scaled(velth::math::tgamma_ratio(static_cast<T>(l - am + 1), static_cast<T>(l + am + 1), pol), 0);
  } else {
    g = scaled_exp(velth::math::lgamma(static_cast<T>(l - am + 1), pol) -
                   velth::math::lgamma(static_cast<T>(l + am + 1), pol));
  }
  p = scaled_product(g, p);
  if (am & 1) p.q = -p.q;
  return p;
}

// ---------------------------------------------------------------------------
// Associated functions at moderate degrees and orders, l + m <= 400: the
// recurrence in the degree scaled by (k - m)!, which needs no division,
//   U_k = (k - m)! T_k,  T_k = P_k^m / ((2m - 1)!! (1 - x^2)^(m/2)),
//   U_m = 1, U_(m+1) = (2m + 1) x,
//   U_(k+1) = (2k + 1) x U_k - (k + m)(k - m) U_(k-1),
// and next to x = +-1 the same in the differences D_k = T_k - T_(k-1) and
// d = 1 - |x| (d exact, or taken from the angle itself), which keep the bits
// that x = 1 - d rounds away:
//   (k - m + 1) D_(k+1) = (k + m) D_k - (2k + 1) d T_k,  T_(k+1) = T_k + D_(k+1),
// scaled as W_k = (k - m)! T_k, V_k = (k - m)! D_k (W_m = V_m = 1):
//   V_(k+1) = (k + m) V_k - (2k + 1) d W_k,  W_(k+1) = (k - m + 1) W_k + V_(k+1).
// |U_l| <= (l + m)!/(2^m m!) stays far inside the long double range.

// A power of the sine that is zero or a long double denormal although the
// sine is not zero has underflowed: the start value P_m^m, and with it the
// result, is lost (computed as zero) or short of bits. That is reported as an
// underflow, unlike the exact zero at x = +-1.
template <class T, class Policy>
inline void check_sine_power(T sine, T power, const Policy& pol) {
  if (sine > 0 && power < std::numeric_limits<T>::min()) {
    (void)policies::raise_underflow_error<T>("velth::math::legendre_p<%1%>(int, int, %1%)",
                                             "Underflow Error", pol);
  }
}

inline constexpr std::uint64_t legendre_moderate_sum = 400;
// |x| (or |cos theta|) above which the difference form is taken.
inline constexpr long double legendre_difference_form_above = 0.5L;

// x^k for k >= 0 by repeated squaring.
template <class T>
inline T integer_power(T x, std::uint64_t k) {
  T r = 1;
  for (;;) {
    if (k & 1) r *= x;
    k >>= 1;
    if (k == 0) return r;
    x *= x;
  }
}

// U_l (see above) for 0 <= m <= l, 0 <= x < 1, d = 1 - x; also the product
// F = (l - m)! (l + m)! / (2m)! of the factors (k - m)(k + m), k = m+1..l,
// that the spherical harmonic divides by.
template <class T>
inline T assoc_scaled_polynomial(std::uint32_t l, std::uint32_t m, T x, T d, T& F) {
  F = 1;
  if (l == m) return T(1);
  const T mm = m;
  T k = mm;
  if (x > legendre_difference_form_above) {
    T w = 1;
    T v = 1;
    for (std::uint32_t i = m; i < l; ++i, k += 1) {
      v = (k + mm) * v - ((2 * k + 1) * d) * w;
      w = (k - mm + 1) * w + v;
      F *= (k - mm + 1) * (k + mm + 1);
    }
    return w;
  }
  T u0 = 1;
  T u1 = (2 * mm + 1) * x;
  F = 2 * mm + 1;
  k += 1;
  for (std::uint32_t i = m + 1; i < l; ++i, k += 1) {
    const T next = ((2 * k + 1) * x) * u1 - ((k + mm) * (k - mm)) * u0;
    u0 = u1;
    u1 = next;
    F *= (k - mm + 1) * (k + mm + 1);
  }
  return u1;
}

// (2m - 1)!! / (2m)!! = Gamma(m + 1/2) / (sqrt(pi) Gamma(m + 1)): from the
// factorial table to m = 85, above by the series of legendre_gamma_ratio_scaled
// (Gamma(z + 1/4)/Gamma(z + 3/4) with z = m + 1/4, below 4e-24 relative there).
inline long double double_factorial_ratio(std::uint64_t m) {
  if (2 * m <= max_factorial) {
    const long double f = unchecked_factorial(static_cast<unsigned>(m));
    return unchecked_factorial(static_cast<unsigned>(2 * m)) / std::ldexp(f * f, static_cast<int>(2 * m));
  }
  const long double z = static_cast<long double>(m) + 0.25L;
  return legendre_gamma_ratio_scaled(z) / (std::sqrt(z) * constants::root_pi);
}

// (2m - 1)!! for 2m <= 170 from the factorial table (three roundings).
inline long double small_double_factorial(std::uint32_t m) {
  return unchecked_factorial(2 * m) / std::ldexp(unchecked_factorial(m), static_cast<int>(m));
}

// Whether assoc_legendre_moderate applies: 1 <= m <= l, l + m <= 400 and
// l - m <= 170 (so (l - m)! is in the factorial table).
inline bool assoc_legendre_is_moderate(std::uint64_t l, std::uint64_t m) {
  return m >= 1 && m <= l && l + m <= legendre_moderate_sum && l - m <= max_factorial;
}

// P_l^m(x) with the Condon-Shortley phase where assoc_legendre_is_moderate,
// -1 < x < 1: (-1)^m (2m - 1)!! (1 - x^2)^(m/2) U_l / (l - m)!, the power of
// 1 - x^2 = (1 - x)(1 + x) as an integral power times at most one square root.
// An underflow of that power (the sine not zero) is reported: the result is
// then lost.
template <class T, class Policy>
inline T assoc_legendre_moderate(std::uint32_t l, std::uint32_t m, T x, const Policy& pol) {
  const T ax = std::fabs(x);
  const T d = 1 - ax;
  const T s2 = (1 - x) * (1 + x);
  T unused;
  T t = assoc_scaled_polynomial(l, m, ax, d, unused) / unchecked_factorial(l - m);
  if (x < 0 && ((l - m) & 1)) t = -t;
  T power = integer_power(s2, m / 2);
  if (m & 1) power *= std::sqrt(s2);
  check_sine_power(s2, power, pol);
  const T df = (2 * m <= max_factorial) ? small_double_factorial(m)
                                        : velth::math::double_factorial<T>(2 * m - 1, pol);
  const T r = (df * power) * t;
  return (m & 1) ? -r : r;
}

// P_l^m(x) with the Condon-Shortley phase. s is the power of the sine that
// the start value P_m^m = (-1)^m (2m - 1)!! s needs: (1 - x^2)^(|m|/2), or
// |sin theta|^|m| for the spherical harmonic.
//
// m < 0: P_l^m = (-1)^|m| (l - |m|)!/(l + |m|)! P_l^|m|; for |m| > l the ratio
// is a domain error (NaN). m > l: 0. m = 0: P_l(x).
template <class T, class Policy>
inline T legendre_p_imp(int l, int m, T x, T s, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<T>("velth::math::legendre_p<%1%>(int, int, %1%)", legendre_domain_message, x,
                                           pol);
  }
  if (l < 0) return legendre_p_imp(static_cast<int>(legendre_degree(l)), m, x, s, pol);
  // A NaN x gives NaN without a report wherever the value depends on x (the
  // zeros for m > l, the domain error for -m > l and P_0 = 1 stay): neither
  // the ratio of a negative order nor (2m - 1)!! may report a range error
  // for it.
  if (std::isnan(x) && m != 0 && m <= l && -static_cast<std::int64_t>(m) <= l) return x;
  if (m < 0) {
    // The sums in 64 bits: l - m + 1 exceeds INT_MAX for l + |m| >= 2^31 - 1.
    const std::int64_t sum = static_cast<std::int64_t>(l) + m + 1;
    const std::int64_t difference = static_cast<std::int64_t>(l) - m + 1;
    const std::uint64_t am = static_cast<std::uint64_t>(-static_cast<std::int64_t>(m));
    // Where the ratio or the start value leaves the long double range, or
    // P_l^|m| does, the product is formed scaled (it may well be in range).
    const bool in_range = am <= max_double_factorial_order && normalisation_in_range(static_cast<std::uint64_t>(l), am);
    if (!in_range && am <= static_cast<std::uint64_t>(l) && s != 0) {
      return scaled_to_value(legendre_p_scaled(static_cast<std::uint64_t>(l), m, x, make_scaled(s, 0), pol), pol);
    }
    const T g = velth::math::tgamma_ratio(static_cast<T>(sum), static_cast<T>(difference), pol);
    const T signed_g = (m & 1) ? -g : g;
    // |m| > l (INT_MIN included, whose negation is no int): P_l^|m| is 0 and
    // the ratio is already NaN.
    const T p = (-static_cast<std::int64_t>(m) > l) ? T(0) : legendre_p_imp(l, -m, x, s, pol);
    if (std::isinf(p) && g != 0 && std::isfinite(g)) {
      return scaled_to_value(legendre_p_scaled(static_cast<std::uint64_t>(l), m, x, make_scaled(s, 0), pol), pol);
    }
    return signed_g * p;
  }
  if (m > l) return T(0);
  if (m == 0) return velth::math::legendre_p(l, x, pol);

  const std::uint64_t mm = static_cast<std::uint64_t>(m);
  if (mm > max_double_factorial_order && s != 0) {
    // (2m - 1)!! beyond LDBL_MAX: the scaled recurrence.
    return scaled_to_value(legendre_p_scaled(static_cast<std::uint64_t>(l), m, x, make_scaled(s, 0), pol), pol);
  }
  // A zero power of the sine (x = +-1, or an underflow that the callers
  // report) gives a zero start value however large (2m - 1)!! is; the double
  // factorial is then not formed at all, so its overflow for m >= 1606 cannot
  // turn the zero into infinity times zero.
  T pmm = (s == 0) ? T(0) : s * velth::math::double_factorial<T>(static_cast<unsigned>(2 * mm - 1), pol);
  if (m & 1) pmm = -pmm;
  if (l == m) return pmm;

  // Terms beyond long double (orders in the thousands) are rescaled, so such
  // a value comes back as +-inf instead of the NaN of inf - inf. The start
  // value itself may be near the top of the range ((2m - 1)!! up to 2^16381):
  // it is scaled before the first product, which could overflow.
  std::int64_t scalings = 0;
  T p0 = pmm;
  if (std::fabs(p0) > recurrence_rescale_above) {
    p0 = std::ldexp(p0, -recurrence_rescale_exponent);
    scalings = 1;
  }
  T p1 = (x * static_cast<T>(2 * mm + 1)) * p0;
  const std::uint64_t ll = static_cast<std::uint64_t>(l);
  T unused;
  for (std::uint64_t k = mm + 1; k < ll; ++k) {
    if (std::isnan(p1)) break;
    const T next = (static_cast<T>(2 * k + 1) * x * p1 - static_cast<T>(k + mm) * p0) / static_cast<T>(k - mm + 1);
    p0 = p1;
    p1 = next;
    (void)terms_decided(p0, p1, scalings, 0, unused);
  }
  return unscale_term(p1, scalings);
}

// P_l^m(x) with the Condon-Shortley phase for orders |m| > 1605 whose power of
// the sine (1 - x^2)^(|m|/2) falls below the smallest normal long double
// although 1 - x^2 > 0: the power is formed scaled too, from its logarithm,
// since (2m - 1)!! may more than make up for it. 1 <= |m| <= l after the
// negative-degree rule, x in (-1, 1).
template <class T, class Policy>
inline T legendre_p_from_sine_squared(int l, int m, T x, T sine_squared, const Policy& pol) {
  const std::uint64_t degree = legendre_degree(l);
  const std::int64_t order = m;
  const T half_order = static_cast<T>(order < 0 ? -order : order) * 0.5L;
  return scaled_to_value(legendre_p_scaled(degree, order, x, scaled_exp(half_order * std::log(sine_squared)), pol),
                         pol);
}

// Whether P_l^m, degree and order as legendre_p_imp reads them, is built on
// the power of the sine: 1 <= |m| <= l after the negative-degree rule.
inline bool uses_sine_power(int l, int m) {
  const std::int64_t order = m < 0 ? -static_cast<std::int64_t>(m) : m;
  return order >= 1 && order <= static_cast<std::int64_t>(legendre_degree(l));
}

// P_l^m(x) with the Condon-Shortley phase for the exported associated
// Legendre function: degree l >= 0, order m of either sign (a negative order
// is P_l^m = (-1)^|m| (l - |m|)!/(l + |m|)! P_l^|m|), x in [-1, 1] (EDOM
// outside) or NaN. The power of the sine is formed here.
template <class Policy>
inline long double assoc_legendre_p(std::uint32_t l, std::int64_t m, long double x, const Policy& pol) {
  if (m >= 1 && assoc_legendre_is_moderate(l, static_cast<std::uint64_t>(m)) && std::fabs(x) < 1) {
    return assoc_legendre_moderate(l, static_cast<std::uint32_t>(m), x, pol);
  }
  const int degree = static_cast<int>(l);
  const int order = static_cast<int>(m);
  const std::uint64_t abs_order = static_cast<std::uint64_t>(m < 0 ? -m : m);
  const long double sine_squared = (1 - x) * (1 + x);
  // The power is formed only where the result is built on it: for m > l (an
  // exact zero) and m = 0 an underflow of it would report ERANGE for nothing.
  const bool uses_power = uses_sine_power(degree, order);
  if (uses_power && abs_order > max_double_factorial_order && sine_squared > 0 &&
      static_cast<long double>(abs_order) * 0.5L * std::log(sine_squared) < -11350) {
    // The power of the sine falls below the smallest normal long double
    // (e^-11355), but (2m - 1)!! beyond LDBL_MAX may make up for it: both
    // are carried scaled (powl is not called, its underflow would set errno).
    return legendre_p_from_sine_squared(degree, order, x, sine_squared, pol);
  }
  const long double s = uses_power ? std::pow(sine_squared, static_cast<long double>(abs_order) * 0.5L) : 1.0L;
  if (uses_power) check_sine_power(sine_squared, s, pol);
  return legendre_p_imp(degree, order, x, s, pol);
}

// ---------------------------------------------------------------------------
// Spherical harmonic.
//
// Y_n^m(theta) = sqrt((2n + 1)/(4 pi) (n - m)!/(n + m)!) P_n^m(cos theta) is
// computed as that product wherever its factors fit in long double: the
// double factorial (2m - 1)!! of the start value (m <= 1605) and the ratio
// (n - m)!/(n + m)! (above the smallest normal long double). Beyond, the
// ratio underflows or (2m - 1)!! overflows although Y is of order one, and the
// normalised functions Q_k = Y_k^m are run instead:
//   Q_m     = (-1)^m sqrt((2m + 1)/(4 pi) (2m - 1)!!/(2m)!!) s^m,
//   Q_{m+1} = sqrt(2m + 3) x Q_m,
//   Q_{k+1} = a_k (x Q_k - Q_{k-1} / a_{k-1}),
//   a_k     = sqrt((2k + 1)(2k + 3) / ((k + 1 - m)(k + 1 + m))),
// with (2m - 1)!!/(2m)!! = Gamma(m + 1/2)/(sqrt(pi) Gamma(m + 1)) and s^m held
// as a long double times a power of two, so that neither factor leaves the
// range; the recurrence carries the same power of two and rescales when its
// terms grow large.

// s^m = r 2^e with r in [0.5, 1), for 0 < s <= LDBL_MAX and any m, by
// repeated squaring; every partial product is renormalised, so nothing
// underflows. At most 64 roundings of 2^-64 each.
template <class T>
inline T scaled_power(T s, std::uint64_t m, std::int64_t& e) {
  int k;
  T b = std::frexp(s, &k);
  std::int64_t be = k;
  T r = 1;
  std::int64_t re = 0;
  for (;;) {
    if (m & 1) {
      r = std::frexp(r * b, &k);
      re += be + k;
    }
    m >>= 1;
    if (m == 0) break;
    b = std::frexp(b * b, &k);
    be = 2 * be + k;
  }
  e = re;
  return r;
}

// q 2^e as a long double; below the smallest normal long double (so far below
// DBL_MIN) the result is an underflow.
template <class T, class Policy>
inline T apply_scale(T q, std::int64_t e, const Policy& pol) {
  if (e == 0 || q == 0 || !std::isfinite(q)) return q;
  int k;
  (void)std::frexp(q, &k);
  if (e + k < std::numeric_limits<T>::min_exponent) {
    return policies::raise_underflow_error<T>("velth::math::spherical_harmonic<%1%>(unsigned, int, %1%, %1%)",
                                              "Underflow Error", pol);
  }
  if (e + k > std::numeric_limits<T>::max_exponent) {
    return policies::raise_overflow_error<T>("velth::math::spherical_harmonic<%1%>(unsigned, int, %1%, %1%)",
                                             "Overflow Error", pol) *
           (q < 0 ? -1 : 1);
  }
  return std::ldexp(q, static_cast<int>(e));
}

// Y_n^m(theta) with the Condon-Shortley phase from the normalised recurrence;
// x = cos theta, s = |sin theta|, 0 <= m <= n.
template <class T, class Policy>
inline T spherical_harmonic_normalised(std::uint64_t n, std::uint64_t m, T x, T s, const Policy& pol) {
  constexpr T big = 0x1p4096L;
  constexpr T rescale = 0x1p-4096L;
  std::int64_t e = 0;
  T power = 1;
  if (m > 0) power = (s == 0) ? T(0) : scaled_power(s, m, e);
  // Gamma(m + 1/2)/Gamma(m + 1) / sqrt(pi) = (2m - 1)!!/(2m)!!
  const T ratio = velth::math::tgamma_delta_ratio(static_cast<T>(m) + 0.5L, T(0.5L), pol) / constants::root_pi;
  T q0 = std::sqrt((static_cast<T>(2 * m + 1) / constants::four_pi) * ratio) * power;
  if (m & 1) q0 = -q0;
  if (n == m) return apply_scale(q0, e, pol);

  T a_prev = std::sqrt(static_cast<T>(2 * m + 3));
  T q1 = a_prev * x * q0;
  for (std::uint64_t k = m + 1; k < n; ++k) {
    if (std::isnan(q1)) break;
    const T a = std::sqrt((static_cast<T>(2 * k + 1) * static_cast<T>(2 * k + 3)) /
                          (static_cast<T>(k + 1 - m) * static_cast<T>(k + 1 + m)));
    const T next = a * (x * q1 - q0 / a_prev);
    q0 = q1;
    q1 = next;
    a_prev = a;
    if (std::fabs(q1) > big) {
      q0 *= rescale;
      q1 *= rescale;
      e += 4096;
    }
  }
  return apply_scale(q1, e, pol);
}

// The angle of the spherical harmonic as the recurrences need it: |sin theta|,
// |cos theta| and 1 - |cos theta| each to its own relative precision (the
// last from the sine of half the reduced angle, never as a difference with a
// rounded cosine), and the signs of sin theta and cos theta. theta is reduced
// by pi/2 exactly (three-part pi/2) below 2^30; beyond, from sinl and cosl,
// which reduce exactly themselves.
struct sphere_angle {
  ddouble s;      // |sin theta| (as hi + lo to about 2^-80)
  long double x;  // |cos theta|
  long double d;  // 1 - |cos theta|
  bool sin_negative;
  bool cos_negative;
};

inline sphere_angle sphere_angle_of(long double theta) {
  sphere_angle a;
  if (std::fabs(theta) < 0x1p30L) {
    ddouble r;
    const unsigned k = reduce_half_pi(1, ddouble{theta, 0}, r);
    ddouble sr, cr;
    semi_dd_sincos(r.hi, sr, cr);
    sr = dd_normalise(sr.hi, sr.lo + r.lo * cr.hi);
    cr = dd_normalise(cr.hi, cr.lo - r.lo * sr.hi);
    if ((k & 1) == 0) {
      // theta = 0 or pi (mod 2 pi) + r: 1 - cos r = 2 sin^2(r/2)
      long double sh, ch;
      ld_sincos(r.hi / 2, sh, ch);
      sh += (r.lo / 2) * ch;
      a.s = sr.hi < 0 ? dd_neg(sr) : sr;
      a.x = cr.hi;
      a.d = 2 * (sh * sh);
      a.cos_negative = k == 2;
      a.sin_negative = (k == 2) ? (sr.hi > 0) : (sr.hi < 0);
    } else {
      // theta = pi/2 or 3 pi/2 (mod 2 pi) + r: |cos theta| = |sin r| <= 0.71
      a.s = cr;
      a.x = std::fabs(sr.hi);
      a.d = 1 - a.x;
      a.cos_negative = (k == 1) ? (sr.hi > 0) : (sr.hi < 0);
      a.sin_negative = k == 3;
    }
    return a;
  }
  const long double st = std::sin(theta);
  const long double ct = std::cos(theta);
  a.s = ddouble{std::fabs(st), 0};
  a.x = std::fabs(ct);
  const long double h = ct > 0 ? std::sin(theta / 2) : std::cos(theta / 2);
  a.d = 2 * (h * h);
  a.sin_negative = st < 0;
  a.cos_negative = ct < 0;
  return a;
}

// s^m for s = s.hi + s.lo > 0: the power of s.hi by repeated squaring and the
// first-order factor 1 + m s.lo/s.hi (s.lo/s.hi below 2^-63), so that the
// error of the power is that of s, not m times its rounding.
inline long double sine_power(ddouble s, std::uint64_t m) {
  if (m == 0) return 1;
  if (s.hi == 0) return 0;
  return integer_power(s.hi, m) * (1 + static_cast<long double>(m) * (s.lo / s.hi));
}

// Y_n^m(theta) without the Condon-Shortley phase and with |sin theta|^m, for
// n + m <= 400: sqrt((2n + 1)/(4 pi) (2m - 1)!!/(2m)!! / F) |sin theta|^m U_n
// with U_n and F = (n - m)! (n + m)! / (2m)! from assoc_scaled_polynomial
// (all in range: F below 1e1250). The sign of cos theta enters as
// (-1)^(n - m). An underflow of the power of the sine is reported.
template <class Policy>
inline long double spherical_harmonic_moderate(std::uint32_t n, std::uint32_t m, const sphere_angle& a,
                                               const Policy& pol) {
  long double F;
  long double u = assoc_scaled_polynomial(n, m, a.x, a.d, F);
  if (a.cos_negative && ((n - m) & 1)) u = -u;
  const long double power = sine_power(a.s, m);
  if (m != 0) check_sine_power(a.s.hi, power, pol);
  const long double norm = std::sqrt((static_cast<long double>(2 * n + 1) / constants::four_pi) *
                                     (double_factorial_ratio(m) / F));
  return (norm * power) * u;
}

// Re Y_n^m(theta, phi) in the Condon-Shortley convention, in long double
// (before narrowing). For odd |m| the power of the sine is |sin theta|^|m|, so
// the sign of sin theta is carried by a flag. A negative m uses
// Y_n^{-m} = (-1)^m conj(Y_n^m).
template <class T, class Policy>
inline T spherical_harmonic_r_imp(std::uint32_t n, std::int64_t m, T theta, T phi, const Policy& pol) {
  bool flip = m < 0 && (m & 1);
  const std::uint64_t am = static_cast<std::uint64_t>(m < 0 ? -m : m);
  T value;
  if (!std::isfinite(theta)) {
    // A NaN or infinite angle: NaN, but Y_0^0 = 1/sqrt(4 pi) and the zero of
    // m > n whatever the angle.
    value = (am > n) ? T(0) : (n == 0) ? std::sqrt(1 / constants::four_pi) : std::numeric_limits<T>::quiet_NaN();
  } else {
    const sphere_angle a = sphere_angle_of(theta);
    if ((am & 1) && a.sin_negative) flip = !flip;
    if (am > n) {
      value = 0;
    } else if (n + am <= legendre_moderate_sum) {
      value = spherical_harmonic_moderate(n, static_cast<std::uint32_t>(am), a, pol);
      if (am & 1) value = -value;
    } else {
      const T s = a.s.hi;
      const T c = a.cos_negative ? -a.x : a.x;
      const std::uint64_t nn = n;
      const std::uint64_t mm = am;
      if (n <= static_cast<unsigned>(std::numeric_limits<int>::max()) && am <= max_double_factorial_order &&
          normalisation_in_range(nn, mm)) {
        // pow(x, 0) is 1 for every x, NaN included.
        const T power = am == 0 ? T(1) : std::pow(s, static_cast<T>(am));
        // Here the value is below 1e-2400 when the power underflows, which
        // check_sine_power reports.
        check_sine_power(s, power, pol);
        const T p = legendre_p_imp(static_cast<int>(n), static_cast<int>(am), c, power, pol);
        const T g = velth::math::tgamma_delta_ratio(static_cast<T>(nn + 1 - mm), static_cast<T>(2 * mm), pol);
        value = p * std::sqrt((static_cast<T>(2 * nn + 1) / constants::four_pi) * g);
      } else {
        value = spherical_harmonic_normalised(nn, mm, c, s, pol);
      }
    }
  }
  // cos(+-0) is exactly 1 (the exported function's azimuth is 0): the
  // product by it changes nothing and is left out.
  const T azimuth = phi * static_cast<T>(am);
  if (azimuth != 0) value *= std::cos(azimuth);
  return flip ? -value : value;
}

}  // namespace detail

// Re Y_n^m(theta, phi) for double angles, narrowed to double.
template <class Policy>
inline double spherical_harmonic_r(std::uint32_t n, std::int64_t m, double theta, double phi, const Policy& pol) {
  return narrow_result(detail::spherical_harmonic_r_imp(n, m, static_cast<long double>(theta),
                                                        static_cast<long double>(phi), pol));
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_LEGENDRE_HPP
