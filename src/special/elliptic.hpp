// Legendre-form elliptic integrals of the first, second and third kinds,
// incomplete and complete, reduced to Carlson's symmetric integrals.
//
//   F(phi, k)     = int_0^phi (1 - k^2 sin^2 t)^(-1/2) dt,  K(k) = F(pi/2, k)
//   E(phi, k)     = int_0^phi (1 - k^2 sin^2 t)^(1/2) dt,   E(k) = E(pi/2, k)
//   Pi(v, phi, k) = int_0^phi dt / ((1 - v sin^2 t) sqrt(1 - k^2 sin^2 t)),
//                   Pi(v, k) = Pi(v, pi/2, k)
//
// The internal routines take the amplitude first, the modulus last.
//
// The complementary modulus 1 - k^2 is formed as (1 - k)(1 + k): for a double k
// with |k| >= 1/2 both factors are exact, while k*k carries a rounding error
// of 2^-64 that the difference would magnify without bound as |k| -> 1.
//
// Amplitudes are reduced to [0, pi/2] by whole multiples of pi/2 (the matching
// multiple of the complete integral is added). The multiple is found with
// round() under ThrowingPolicy, so a NaN amplitude that reaches the reduction
// throws velth::math::rounding_error; the exported functions report it.
#ifndef VELTH_SPECIAL_ELLIPTIC_HPP
#define VELTH_SPECIAL_ELLIPTIC_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "special/carlson.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"

namespace velth::math::detail {

namespace elliptic {

// Beyond this amplitude the remainder modulo pi/2 is not resolved: only the
// secular term 2 a / pi times the complete integral is kept.
inline constexpr float large_angle = 9223372036854775808.0f;  // 2^63

// 1 - k^2 without cancellation as |k| -> 1.
// sin a and cos a from one argument reduction: the values of sinl and cosl.
template <class T>
inline void sin_cos(T a, T& s, T& c) {
  ::sincosl(a, &s, &c);
}

template <class T>
inline T one_minus_k2(T k) {
  return (1 - k) * (1 + k);
}

// a = |phi| (finite, at most 2^63) written as m (pi/2) + s r with m even,
// s = +-1 and 0 <= r <= pi/2.
template <class T>
struct reduced_amplitude {
  T r;
  T m;
  T s;
};

// fmod(m, 2) > 0.5 for the multiple m of pi/2 of an amplitude of at most
// 2^63: m is a whole number in [0, 2^63 / (pi/2)], below 2^63, whose fmod by 2
// is exactly its parity, read here from the integer instead of a library call.
template <class T>
inline bool is_odd_multiple(T m) {
  return (static_cast<std::uint64_t>(m) & 1) != 0;
}

template <class T>
inline reduced_amplitude<T> reduce_amplitude(T a) {
  reduced_amplitude<T> out;
  out.r = std::fmod(a, constants::half_pi);
  out.m = velth::math::round(T((a - out.r) / constants::half_pi), ThrowingPolicy());
  out.s = 1;
  if (is_odd_multiple(out.m)) {
    out.r = constants::half_pi - out.r;
    out.m += 1;
    out.s = -1;
  }
  return out;
}

// 1 - k^2 sin^2 phi. Once k^2 sin^2 phi reaches 1/2 the difference cancels
// (to nothing as |k| -> 1 and phi -> pi/2), so it is formed from its parts,
// cos^2 phi + (1 - k^2) sin^2 phi, both positive, as p = 1 - v sin^2 phi is.
template <class T>
inline T delta_squared(T k2, T kc2, T sn, T cn) {
  const T sn2 = sn * sn;
  const T ks2 = k2 * sn2;
  return ks2 < 0.5 ? T(1 - ks2) : T(cn * cn + kc2 * sn2);
}

}  // namespace elliptic

// K(k), through RF(0, 1 - k^2, 1) (the AGM).
template <class T, class Policy>
T ellint_k_imp(T k, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_k<%1%>(%1%)";
  if (std::fabs(k) > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
  if (std::fabs(k) == 1) return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  return ellint_rf_imp(T(0), elliptic::one_minus_k2(k), T(1), pol);
}

// E(k) = 2 RG(0, 1 - k^2, 1).
template <class T, class Policy>
T ellint_e_complete_imp(T k, const Policy& pol) {
  if (std::fabs(k) > 1) {
    return policies::raise_domain_error("velth::math::ellint_e<%1%>(%1%)", "Got k = %1%, function requires |k| <= 1",
                                        k, pol);
  }
  if (std::fabs(k) == 1) return T(1);
  const T g = ellint_rg_imp(T(0), elliptic::one_minus_k2(k), T(1), pol);
  return g + g;
}

// F(phi, k).
template <class T, class Policy>
T ellint_f_imp(T phi, T k, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_f<%1%>(%1%,%1%)";
  if (std::fabs(k) > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
  const T a = std::fabs(phi);
  T value;
  // F(+-inf, k) is +-inf for |k| <= 1 and a domain error beyond: a NaN k
  // leaves it undetermined.
  if (a >= constants::max_value && std::isnan(k)) return k;
  if (a >= constants::max_value) {
    value = policies::raise_overflow_error<T>(function, "Got an infinite phi", pol);
  } else if (a > static_cast<T>(elliptic::large_angle)) {
    value = (ellint_k_imp(k, pol) * (a + a)) / constants::pi;
  } else {
    const auto red = elliptic::reduce_amplitude(a);
    const T sn = std::sin(red.r);
    const T cn = std::cos(red.r);
    const T sn2 = sn * sn;
    if (sn2 <= constants::min_value) {
      value = red.s * sn;
    } else {
      // F(r) = RF(c - 1, c - k^2, c) with c = 1/sin^2 r; c - 1 = cot^2 r, and
      // c - k^2 = cot^2 r + (1 - k^2) keeps its accuracy as |k| -> 1 and r -> pi/2.
      const T c = 1 / sn2;
      const T x = (cn * cn) / sn2;
      value = red.s * ellint_rf_imp(x, T(x + elliptic::one_minus_k2(k)), c, pol);
    }
    if (red.m != 0) value = red.m * ellint_k_imp(k, pol) + value;
  }
  return phi < 0 ? T(-value) : value;
}

// E(phi, k).
template <class T, class Policy>
T ellint_e_imp(T phi, T k, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_e<%1%>(%1%,%1%)";
  const T a = std::fabs(phi);
  T value;
  if (a >= constants::max_value) {
    value = policies::raise_overflow_error<T>(function, "Got an infinite phi", pol);
  } else if (a > static_cast<T>(elliptic::large_angle)) {
    value = ((a + a) * ellint_e_complete_imp(k, pol)) / constants::pi;
  } else if (k == 0) {
    value = a;
  } else if (std::fabs(k) == 1) {
    // The integrand is |cos t|: E(phi, 1) = m + s sin r, the complete value being 1.
    if (a > constants::half_pi) {
      const auto red = elliptic::reduce_amplitude(a);
      value = red.m + red.s * std::sin(red.r);
    } else {
      value = std::sin(a);  // NaN stays NaN here
    }
  } else {
    const auto red = elliptic::reduce_amplitude(a);
    const T k2 = k * k;
    if (k2 > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
    if (red.r < constants::root_eps) {
      value = red.s * red.r;
    } else {
      // With c = 1/sin^2 r: E(r) = (1 - k^2) RF(c - 1, c - k^2, c)
      //   + k^2 (1 - k^2) RD(c - 1, c, c - k^2) / 3 + k^2 sqrt((c - 1) / (c (c - k^2))).
      const T sn = std::sin(red.r);
      const T cn = std::cos(red.r);
      const T kc2 = elliptic::one_minus_k2(k);
      const T sn2 = sn * sn;
      const T x = (cn * cn) / sn2;
      const T z = 1 / sn2;
      const T y = x + kc2;
      const T d = policies::check_long_double_range(ellint_rd_imp(x, z, y, pol),
                                                    "velth::math::ellint_rd<%1%>(%1%,%1%,%1%)", pol);
      value = red.s * ((kc2 * ellint_rf_imp(x, y, z, pol) + (d * (kc2 * k2)) / 3) + k2 * std::sqrt(x / (z * y)));
    }
    if (red.m != 0) value = red.m * ellint_e_complete_imp(k, pol) + value;
  }
  return phi < 0 ? T(-value) : value;
}

// Pi(v, k), the complete integral of the third kind; vc = 1 - v is passed
// separately (the exported function forms it in double).
template <class T, class Policy>
T ellint_pi_imp(T v, T k, T vc, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_pi<%1%>(%1%,%1%)";
  if (std::fabs(k) >= 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| < 1", k, pol);
  if (vc <= 0) {
    return policies::raise_domain_error(function, "Got v = %1%, function requires v < 1", v, pol);
  }
  if (v == 0) return k == 0 ? constants::half_pi : ellint_k_imp(k, pol);
  const T kc2 = elliptic::one_minus_k2(k);
  if (v < 0) {
    // Transformed to a characteristic N in (0, 1).
    const T k2 = k * k;
    const T N = (k2 - v) / (1 - v);
    const T Nc = kc2 / (1 - v);
    const T P = ellint_pi_imp(N, k, Nc, pol);
    return (ellint_k_imp(k, pol) * k2) / (k2 - v) - (P * (v / (1 - v))) * (kc2 / (k2 - v));
  }
  const T K = ellint_rf_imp(T(0), kc2, T(1), pol);
  return K + (v * ellint_rj_imp(T(0), kc2, T(1), vc, pol)) / 3;
}

// Pi(v, phi, k), the incomplete integral of the third kind; vc = 1 - v.
//
// For v > 1 the integrand has its first pole at sin^2 t = 1/v, inside
// (0, pi/2); for v = 1 it is at t = pi/2. No principal value is formed: an
// interval of integration that runs past a pole is a domain error, whatever
// the amplitude's own sine. At the pole itself the integral diverges to
// +-infinity (k = 0 gives that with ERANGE; k = 1 goes through atanh under
// ThrowingPolicy, whose overflow the exported function reports).
template <class T, class Policy>
T ellint_pi_imp(T v, T phi, T k, T vc, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_3<%1%>(%1%,%1%,%1%)";
  const T a = std::fabs(phi);
  // sin |phi| serves the pole test (v > 0) and the paths for 0 <= phi < pi/2;
  // cos phi = cos |phi| (cos(-0) = cos(+0) = 1) serves the latter, so both
  // come from one argument reduction. An amplitude outside [0, pi/2] with
  // v <= 0 is reduced first and recomputes both on the reduced amplitude:
  // there neither is needed. sinl of an infinite amplitude is NaN, and may or
  // may not set EDOM by the compiler's treatment of the call: its NaN is
  // taken without the call.
  const bool reduced_first = !(v > 0) && (phi > constants::half_pi || phi < 0);
  T sn = 0;
  T cs = 1;
  if (std::isinf(a)) {
    sn = std::numeric_limits<T>::quiet_NaN();
  } else if (!reduced_first) {
    elliptic::sin_cos(a, sn, cs);
  }
  if (std::fabs(k) > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
  if (v == 0) return k == 0 ? phi : ellint_f_imp(phi, k, pol);
  if (v > 0 && (sn * sn > 1 / v || (v >= 1 && a >= constants::half_pi))) {
    // The pole lies inside the interval of integration (for v >= 1 every
    // amplitude of at least pi/2 has passed it).
    return policies::raise_domain_error(function, "Got v = %1%: the interval of integration runs past a pole", v,
                                        pol);
  }
  const T kc2 = elliptic::one_minus_k2(k);
  if (v == 1 && !(vc > 0)) {
    // (v = 1 with vc > 0 is a characteristic 1 - vc that rounded to 1 in the
    // transformation of a negative one: it takes the general path with vc.)
    if (kc2 == 0) {
      // |k| = 1: int sec^3 t dt = (sec phi tan phi + F(phi, 1)) / 2.
      return (std::tan(phi) / std::cos(phi) + ellint_f_imp(phi, k, pol)) / 2;
    }
    return ellint_f_imp(phi, k, pol) +
           (std::tan(phi) * std::sqrt(1 - k * k * (sn * sn)) - ellint_e_imp(phi, k, pol)) / kc2;
  }
  if (phi == constants::half_pi) return ellint_pi_imp(v, k, vc, pol);
  if (phi > constants::half_pi || phi < 0) {
    // Amplitude reduction.
    T value;
    if (a > static_cast<T>(elliptic::large_angle)) {
      if (v > 1) return policies::raise_domain_error(function, "Got v = %1%, but this is only supported for 0 <= phi <= pi/2", v, pol);
      value = (ellint_pi_imp(v, k, vc, pol) * (a + a)) / constants::pi;
    } else {
      T r = std::fmod(a, constants::half_pi);
      T m = velth::math::round(T((a - r) / constants::half_pi), ThrowingPolicy());
      if (k >= 1 && m != 0) {
        return policies::raise_domain_error(function, "Got k = 1 and phi = %1%: the integral is infinite", phi, pol);
      }
      T s = 1;
      if (elliptic::is_odd_multiple(m)) {
        r = constants::half_pi - r;
        m += 1;
        s = -1;
      }
      value = s * ellint_pi_imp(v, r, k, vc, pol);
      if (vc > 0 && m > 0) value = ellint_pi_imp(v, k, vc, pol) * m + value;
    }
    return phi < 0 ? T(-value) : value;
  }
  // 0 <= phi < pi/2.
  if (k == 0) {
    if (v < 1) {
      const T s = std::sqrt(vc);
      return std::atan(std::tan(phi) * s) / s;
    }
    // v > 1: atanh(t) / s with t = tan(phi) s, written with logarithms whose
    // argument -1 (the pole) gives -infinity and ERANGE.
    const T s = std::sqrt(-vc);
    const T t = std::tan(phi) * s;
    const auto L = [&pol](T u) -> T {
      if (u < -1) {
        return policies::raise_domain_error("log1p<%1%>(%1%)", "log1p(x) requires x > -1, but got x = %1%.", u, pol);
      }
      if (u == -1) return -policies::raise_overflow_error<T>("log1p<%1%>(%1%)", "Overflow Error", pol);
      return std::log1p(u);
    };
    return (L(t) - L(T(-t))) / (s + s);
  }
  if (v < 0) {
    // Transformation to the characteristic N = (k^2 - v)/(1 - v) in (k^2, 1).
    const T k2 = k * k;
    const T N = (k2 - v) / (1 - v);
    const T Nc = kc2 / (1 - v);
    const T Nv = N * v;
    const T w = Nv < -constants::min_value ? std::sqrt(-Nv) : std::sqrt(-v) * std::sqrt(N);
    const T delta = std::sqrt(elliptic::delta_squared(k2, kc2, sn, cs));
    // The term in Pi(N) vanishes with 1 - k^2. It is tested as 1 - k^2 > 0, not
    // as N > k^2: N - k^2 = -v (1 - k^2)/(1 - v) can be below the rounding of N
    // while Pi(N) (N within 1 - k^2 of 1) is large enough to make the term count.
    T t = 0;
    if (kc2 > 0) t = (ellint_pi_imp(N, phi, k, Nc, pol) * (v / (v - 1))) * (-kc2 / (v - k2));
    const T B = ellint_f_imp(phi, k, pol) * (k2 / (k2 - v)) + t;
    const T q = v / ((k2 - v) * (v - 1));
    const T g = std::atan((std::sin(2 * phi) * (w / 2)) / delta);
    if (q > constants::min_value) return g * std::sqrt(q) + B;
    return (g * std::sqrt(std::fabs(1 / (k2 - v)))) * std::sqrt(std::fabs(v / (v - 1))) + B;
  }
  if (k == 1) {
    // Pi(v, phi, 1) = (sqrt(v) atanh(sqrt(v) sin phi) - log(tan phi + sec phi)) / (v - 1).
    const T s = std::sqrt(v);
    const ThrowingPolicy tp;
    const T A = policies::check_long_double_range(atanh_imp(T(std::sin(phi) * s), tp),
                                                  "velth::math::atanh<%1%>(%1%)", tp);
    return (A * s - std::log(std::tan(phi) + 1 / std::cos(phi))) / (v - 1);
  }
  // General case through RF and RJ; p = 1 - v sin^2 phi, formed as
  // cos^2 phi + (1 - v) sin^2 phi when v sin^2 phi is not small.
  const T cn = cs;
  const T cn2 = cn * cn;
  const T sn2 = sn * sn;
  const T w = v * sn2;
  const T p = w < 0.5 ? T(1 - w) : T(cn2 + vc * sn2);
  if (p <= 0) {
    // The amplitude is at the pole, or past it by the rounding of sin and cos
    // (RJ would take p < 0 for a principal value and return a finite number).
    return policies::raise_domain_error(function, "Got v = %1%: the interval of integration reaches a pole", v, pol);
  }
  const T y = elliptic::delta_squared(T(k * k), kc2, sn, cn);
  return ((ellint_rj_imp(cn2, y, T(1), p, pol) * w) / 3 + ellint_rf_imp(cn2, y, T(1), pol)) * sn;
}

}  // namespace velth::math::detail

namespace velth::math {

// K(k) for a double modulus: widened, evaluated in long double, narrowed.
inline double ellint_1(double k) {
  return narrow_result(detail::ellint_k_imp(static_cast<long double>(k), ErrnoPolicy()));
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_ELLIPTIC_HPP
