// Hankel's large-argument expansions of J_v(x) and Y_v(x).
//
// Two forms: the amplitude-phase form truncated after a fixed number of terms
// (used when x exceeds about 235 max(|v|, 1), where the neglected terms are
// below the long double epsilon), and the P/Q form summed term by term while
// the terms still decrease (used for x > 8, with a divergence bound that lets
// the caller fall back to another method).
#ifndef VELTH_SPECIAL_BESSEL_LARGE_X_HPP
#define VELTH_SPECIAL_BESSEL_LARGE_X_HPP

#include <cmath>

#include "policies/policy.hpp"
#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"

namespace velth::math::detail {

// True when x is large enough against the order for the truncated
// amplitude-phase form: max(|v|, 1) < x * 2^(-63/8), that is x above about
// 235 max(|v|, 1). A NaN order or argument gives false (max keeps the NaN).
template <class T>
inline bool bessel_large_x_limit(T v, T x) {
  const T av = std::fabs(v);
  const T m = (1 > av) ? T(1) : av;
  return m < x * std::sqrt(static_cast<T>(constants::fourth_root_eps));
}

// The truncated form also needs its first omitted phase term, about
// v^10/(366 x^9) (DLMF 10.18.18 at large 4v^2), to stay below 2^-66 as an
// absolute angle: at x = 235 v that is v 1.3e-24, so orders up to 4096
// (5e-21 at the boundary). Larger orders take Debye's expansion, whose phase
// carries v^2/x exactly (except at x = +inf, where every form gives the NaN
// of sin(inf)).
inline constexpr long double bessel_large_x_max_order = 4096;

namespace bessel_large_x {

// Amplitude M and phase correction theta of J = M cos(x - pi(v/2 + 1/4) + theta),
// Y = M sin(...): the first four terms of each series, with mu = 4 v^2.
template <class T>
inline T amplitude(T mu, T x) {
  const T t = (x + x) * (x + x);  // (2x)^2
  const T m1 = mu - 1.0f;
  const T m9 = mu - 9.0f;
  const T m25 = mu - 25.0f;
  T s = 1;
  s += m1 / (2.0f * t);
  s += 3.0f * m1 * m9 / (t * t * 8.0f);
  s += 15.0f * m1 * m9 * m25 / (t * t * t * 8.0f * 6.0f);
  return std::sqrt(s * 2 / (x * constants::pi));
}

template <class T>
inline T phase(T mu, T x) {
  const T d = 4 * x;
  const T d3 = d * d * d;
  const T d5 = d3 * d * d;
  const T d7 = d5 * d * d;
  const T m1 = mu - 1.0f;
  T s = 0;
  s += m1 / (2.0f * d);
  s += m1 * (mu - 25.0f) / (6.0f * d3);
  s += m1 * (mu * mu - 114.0f * mu + 1073.0f) / (5.0f * d5);
  s += m1 * (5.0f * mu * mu * mu - 1535.0f * mu * mu + 54703.0f * mu - 375733.0f) / (14.0f * d7);
  return s;
}

}  // namespace bessel_large_x

namespace bessel_large_x {

// The pieces shared by J and Y: the amplitude M, and sin and cos of the whole
// phase x - pi(v/2 + 1/4) + theta, reduced as one angle (bessel_phase_sin_cos:
// x - (v + 1/2) pi/2 exactly, theta added to the reduced angle), so that J
// and Y keep their relative accuracy next to their zeros.
template <class T>
struct amplitude_phase {
  T ampl, sin_phase, cos_phase;
  amplitude_phase(T v, T x) {
    const T mu = v * (v * 4);
    ampl = amplitude(mu, x);
    bessel_phase_sin_cos(x, v, phase(mu, x), &sin_phase, &cos_phase);
  }
};

}  // namespace bessel_large_x

// J_v(x) for x large against v (v >= 0): M cos(theta + x - pi(v/2 + 1/4)).
template <class T>
inline T asymptotic_bessel_j_large_x_2(T v, T x) {
  const bessel_large_x::amplitude_phase<T> a(v, x);
  return a.ampl * a.cos_phase;
}

// Y_v(x) under the same conditions: M sin(theta + x - pi(v/2 + 1/4)).
template <class T>
inline T asymptotic_bessel_y_large_x_2(T v, T x) {
  const bessel_large_x::amplitude_phase<T> a(v, x);
  return a.ampl * a.sin_phase;
}

// Hankel's P/Q expansion for v >= 0 and x > 8:
//   J = sqrt(2/(pi x)) (P cos chi - Q sin chi), Y = sqrt(2/(pi x)) (P sin chi + Q cos chi),
// chi = x - pi(v/2 + 1/4). The series is asymptotic: its terms first shrink,
// then grow. It is summed two terms per pass (one of Q, one of P) until a term
// falls below 2^-62 P (converged) or the ratio of successive terms reaches 1/2
// (the terms have begun to grow: not converged). The ratio grows without bound
// in the term index, so one of the two stops always comes. A NaN fails both
// tests and ends the loop in its first pass, not converged.
// Returns whether the expansion converged; only then are *J and *Y written.
template <class T, class Policy>
inline bool hankel_pq_expansion(T v, T x, T* J, T* Y, const Policy&) {
  constexpr T tol = 2.16840434497100886801e-19f;  // 2^-62
  T P = 1;
  T Q = 0;
  T k = 1;
  const T z8 = 8 * x;
  T sq = 1;
  const T mu = v * 4 * v;
  T term = 1;
  T mult;
  do {
    term *= ((mu - sq * sq) / (k * z8));
    Q += term;
    sq += 2;
    mult = (sq * sq - mu) / (z8 * (k + 1));
    term *= mult;
    P += term;
    sq += 2;
    k += 2;
  } while (std::fabs(mult) < 0.5f && std::fabs(term) > P * tol);
  if (!(std::fabs(mult) < 0.5f)) return false;

  // sin(chi) and cos(chi), chi = x - (v + 1/2) pi/2 reduced exactly.
  T sc;
  T cc;
  bessel_phase_sin_cos(x, v, 0.0L, &sc, &cc);
  const T c = std::sqrt(constants::two_div_pi / x);  // sqrt(2/(pi x)), about an ulp
  *Y = c * (P * sc + Q * cc);
  *J = c * (P * cc - Q * sc);
  return true;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_LARGE_X_HPP
