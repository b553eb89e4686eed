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
#include "special/scaled_recurrence.hpp"

namespace velth::math {
namespace detail {

// A negative degree l stands for -l - 1 (P_{-l-1} = P_l), formed without
// overflow for l = INT_MIN; an unsigned degree is the degree itself (the
// exported functions' reading, up to 2^32 - 1).
inline std::uint32_t legendre_degree(int l) {
  return l < 0 ? static_cast<std::uint32_t>(-(l + 1)) : static_cast<std::uint32_t>(l);
}
inline std::uint32_t legendre_degree(std::uint32_t l) { return l; }

// P_l(x), l >= 0: P_0 = 1, P_1 = x,
// P_k = ((2k - 1) x P_{k-1} - (k - 1) P_{k-2}) / k.
//
// At x = +-1 every term is exactly (+-1)^k (each product, difference and
// quotient of the recurrence is then an exact small integer), so from a few
// steps on the result is returned without running it.
template <class T>
inline T legendre_p_recurrence(std::uint32_t l, T x) {
  if (l == 0) return T(1);
  if (l >= 16 && (x == 1 || x == -1)) return (l & 1) ? x : T(1);
  T p0 = 1;
  T p1 = x;
  for (std::uint64_t k = 2; k <= l; ++k) {
    const T next = (static_cast<T>(2 * k - 1) * x * p1 - static_cast<T>(k - 1) * p0) / static_cast<T>(k);
    p0 = p1;
    p1 = next;
    if (std::isnan(p1)) break;
  }
  return p1;
}

inline constexpr const char* legendre_p_function = "velth::math::legendre_p<%1%>(int, %1%)";
inline constexpr const char* legendre_domain_message =
    "The Legendre Polynomial is defined for -1 <= x <= 1, but got x = %1%.";

}  // namespace detail

// P_l(x) in long double, followed by the long double range check; l an int
// or a std::uint32_t, read by legendre_degree.
template <class Degree, class Policy>
inline long double legendre_p(Degree l, long double x, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<long double>(detail::legendre_p_function, detail::legendre_domain_message, x,
                                                     pol);
  }
  return policies::check_long_double_range(detail::legendre_p_recurrence(detail::legendre_degree(l), x),
                                           detail::legendre_p_function, pol);
}

// P_l(x) for a double x: the recurrence runs in long double and the result is
// narrowed with the checks of narrow_result.
template <class Degree, class Policy>
inline double legendre_p(Degree l, double x, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<double>(detail::legendre_p_function, detail::legendre_domain_message, x,
                                                pol);
  }
  return narrow_result(detail::legendre_p_recurrence(detail::legendre_degree(l), static_cast<long double>(x)));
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

// P_l^m(x) with the Condon-Shortley phase. s is the power of the sine that
// the start value P_m^m = (-1)^m (2m - 1)!! s needs: (1 - x^2)^(|m|/2), or
// |sin theta|^|m| for the spherical harmonic.
//
// m < 0: P_l^m = (-1)^|m| (l - |m|)!/(l + |m|)! P_l^|m|; for |m| > l the ratio
// is a domain error (NaN). m > l: 0. m = 0: P_l(x). Degrees and orders are
// 64-bit, so that an int caller's negative ones and the exported functions'
// unsigned ones up to 2^32 - 1 both fit; a degree is at most 2^32 - 1 after
// the negative-degree rule.
template <class T, class Policy>
inline T legendre_p_imp(std::int64_t l, std::int64_t m, T x, T s, const Policy& pol) {
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<T>("velth::math::legendre_p<%1%>(int, int, %1%)", legendre_domain_message, x,
                                           pol);
  }
  if (l < 0) return legendre_p_imp(-(l + 1), m, x, s, pol);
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
  if (m == 0) return velth::math::legendre_p(static_cast<std::uint32_t>(l), x, pol);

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
inline T legendre_p_from_sine_squared(std::int64_t l, std::int64_t order, T x, T sine_squared, const Policy& pol) {
  const std::uint64_t degree = static_cast<std::uint64_t>(l < 0 ? -(l + 1) : l);
  const T half_order = static_cast<T>(order < 0 ? -order : order) * 0.5L;
  return scaled_to_value(legendre_p_scaled(degree, order, x, scaled_exp(half_order * std::log(sine_squared)), pol),
                         pol);
}

// Whether P_l^m, degree and order as legendre_p_imp reads them, is built on
// the power of the sine: 1 <= |m| <= l after the negative-degree rule.
inline bool uses_sine_power(std::int64_t l, std::int64_t m) {
  const std::int64_t order = m < 0 ? -m : m;
  return order >= 1 && order <= (l < 0 ? -(l + 1) : l);
}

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

// Re Y_n^m(theta, phi) in the Condon-Shortley convention, in long double
// (before narrowing). For odd |m| the power of the sine is |sin theta|^|m|, so
// the sign of sin theta is carried by a flag: theta reduced to [0, 2 pi) and
// above pi changes the sign. A negative m uses Y_n^{-m} = (-1)^m conj(Y_n^m).
template <class T, class Policy>
inline T spherical_harmonic_r_imp(unsigned n, std::int64_t m, T theta, T phi, const Policy& pol) {
  bool flip = m < 0 && (m & 1);
  const std::uint64_t am = static_cast<std::uint64_t>(m < 0 ? -m : m);
  // sinl, cosl and fmodl report an infinite argument as a domain error; an
  // infinite angle is carried as NaN instead, like a NaN angle.
  if (std::isinf(theta)) theta = std::numeric_limits<T>::quiet_NaN();
  if (am & 1) {
    T t = std::fmod(theta, constants::two_pi);
    if (t < 0) t += constants::two_pi;
    if (t > constants::pi) flip = !flip;
  }
  T value;
  if (am > n) {
    value = 0;
  } else {
    const T s = std::sin(theta);
    const T c = std::cos(theta);
    const std::uint64_t nn = n;
    const std::uint64_t mm = am;
    if (n <= static_cast<unsigned>(std::numeric_limits<int>::max()) && am <= max_double_factorial_order &&
        normalisation_in_range(nn, mm)) {
      // pow(x, 0) is 1 for every x, NaN included.
      const T power = am == 0 ? T(1) : std::pow(std::fabs(s), static_cast<T>(am));
      // Here the value is below 1e-2400 when the power underflows, which
      // check_sine_power reports.
      check_sine_power(std::fabs(s), power, pol);
      const T p = legendre_p_imp(static_cast<int>(n), static_cast<int>(am), c, power, pol);
      const T g = velth::math::tgamma_delta_ratio(static_cast<T>(nn + 1 - mm), static_cast<T>(2 * mm), pol);
      value = p * std::sqrt((static_cast<T>(2 * nn + 1) / constants::four_pi) * g);
    } else {
      value = spherical_harmonic_normalised(nn, mm, c, std::fabs(s), pol);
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
inline double spherical_harmonic_r(unsigned n, std::int64_t m, double theta, double phi, const Policy& pol) {
  return narrow_result(detail::spherical_harmonic_r_imp(n, m, static_cast<long double>(theta),
                                                        static_cast<long double>(phi), pol));
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_LEGENDRE_HPP
