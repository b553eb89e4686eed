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
// The arguments are exact (widened doubles), and the integrals are computed as
// exactly as they are given, also where the value is ill-conditioned:
//
// - The amplitude a = |phi| <= 2^63 is reduced exactly: a = q pi/2 + u with
//   |u| <= pi/4, u to 2^-110 of itself (the library's reduction by pi/2, whose
//   sine and cosine kernel then runs in quadrant q), and with n the multiple
//   of pi next to a on the side of u, d = a - n pi lies in [-pi/2, pi/2]. The
//   doubles up to 2^63 come no closer to a multiple of pi/2 than 2^-60.5
//   (0x1.6c6cbc45dc8dep+5, next to 29 pi/2), so sin and cos of the reduced
//   amplitude are as accurate next to odd multiples of pi/2 as anywhere
//   else. The integral over a is then s times the integral over r = |d| plus
//   m = 2n times the complete integral.
// - 1 - k^2 sin^2 phi is formed as cos^2 phi + (1 - k^2) sin^2 phi (both terms
//   positive), with 1 - k^2 = (1 - k)(1 + k): for a double k with |k| >= 1/2
//   both factors are exact, while k*k carries a rounding error of 2^-64 that
//   the difference would magnify without bound as |k| -> 1.
// - 1 - v sin^2 phi is formed as cos^2 phi + (1 - v) sin^2 phi for v <= 1; for
//   v > 1 it vanishes at the pole, and there (below 2^-6) it is formed from
//   sin phi in double-long-double arithmetic (pole_distance below).
//
// Each integral takes one sine and cosine of the reduced amplitude (in
// reduce_amplitude, the one place a trigonometric kernel is called) and one
// Carlson duplication, which gives the two symmetric integrals a form needs
// from the same steps.
//
// A NaN amplitude that reaches the reduction throws velth::math::rounding_error
// (through round() under ThrowingPolicy); the exported functions report it.
#ifndef VELTH_SPECIAL_ELLIPTIC_HPP
#define VELTH_SPECIAL_ELLIPTIC_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/atan.hpp"
#include "elementary/fp80.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"
#include "elementary/reduce.hpp"
#include "elementary/trig.hpp"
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

// pi/2 = half_pi_1 + half_pi_2 + half_pi_3 + (below 2^-197): half_pi_1 the
// long double nearest pi/2, half_pi_2 the one nearest the rest, half_pi_3 the
// one nearest what is left (pi in three such parts, halved exactly); pi/4 the
// long double nearest (for the distance to the pole).
inline constexpr long double pi_1 = 0xc90fdaa22168c235p-62L;
inline constexpr long double pi_2 = -0xece675d1fc8f8cbbp-128L;
inline constexpr long double pi_3 = -0x5bf6c7ddd660ce3p-188L;
inline constexpr long double half_pi_1 = pi_1 / 2;
inline constexpr long double half_pi_2 = pi_2 / 2;
inline constexpr long double half_pi_3 = pi_3 / 2;
inline constexpr long double quarter_pi = pi_1 / 4;

// The reduction and the sine and cosine are inlined into every integral: the
// x87 passes long doubles between functions through memory, and reading back
// an 80-bit value just stored costs some 50 cycles on the chain from the
// amplitude to the Carlson loop (several times over, through the arguments and
// results of separate functions).
#define VELTH_ELLIPTIC_INLINE inline __attribute__((always_inline))

// a = |phi| (finite, at most 2^63) written as m (pi/2) + s r with m even,
// s = +-1 and 0 <= r <= pi/2, with sn = sin r and cn = cos r.
template <class T>
struct amplitude {
  T m;   // the multiple of pi/2, even, exact
  T s;   // +1 or -1
  T sn;  // sin r
  T cn;  // cos r
  T t;   // |a - q pi/2| <= pi/4 (1 + 2^-30), q the nearest multiple: r = t for q even
  bool odd;  // q odd: r = pi/2 - t
  // r itself (to the rounding of pi/2 where q is odd)
  T r() const { return odd ? T(half_pi_1 - t) : t; }
};

// a = q pi/2 + u (u = u_hi + u_lo) beyond the exact Cody-Waite range (2^21):
// Payne and Hanek, out of line (such amplitudes are rare).
template <class T>
__attribute__((noinline)) std::int64_t reduce_large_amplitude(T a, T& u_hi, T& u_lo) {
  return elem::reduce_half_pi(a, u_hi, u_lo);
}

// The reduction: a = q pi/2 + u with |u| <= pi/4 (1 + 2^-30), u_hi + u_lo
// within 2^-110 of the exact remainder relative to itself (elem's reduction:
// Cody and Waite below 2^21, inlined, Payne and Hanek beyond), and sin a, cos a
// from the library's kernel in quadrant q. With n the multiple of pi nearest a
// on the side of u (n = q/2 for q even, (q +- 1)/2 for q odd), d = a - n pi
// lies in [-pi/2, pi/2], sin d = (-1)^n sin a and cos d = (-1)^n cos a >= 0:
// so sn = |sin a|, cn = |cos a|, s = sign(sin d) = (-1)^q sign(u) and m = 2n =
// q + (q odd) sign(u). No branch on the quadrant or the sign of u.
template <class T>
VELTH_ELLIPTIC_INLINE amplitude<T> reduce_amplitude(T a) {
  // A NaN is a rounding error (it throws here).
  if (std::isnan(a)) static_cast<void>(velth::math::round(a, ThrowingPolicy()));
  T u_hi, u_lo;
  const std::int64_t q = a < elem::trig_detail::cody_waite_limit
                             ? elem::trig_detail::reduce_cody_waite_raw(a, u_hi, u_lo)
                             : reduce_large_amplitude(a, u_hi, u_lo);
  T sa, ca;
  elem::trig_detail::sincos_kernel<true>(static_cast<unsigned>(q) & 3u, u_hi, u_lo, sa, ca);
  const bool odd = (q & 1) != 0;
  const int su = u_hi < 0 ? -1 : 1;
  amplitude<T> out;
  out.sn = std::fabs(sa);
  out.cn = std::fabs(ca);
  out.s = static_cast<T>(odd ? -su : su);
  out.m = static_cast<T>(q + (odd ? su : 0));
  out.t = std::fabs(u_hi);
  out.odd = odd;
  return out;
}

// atanh(sn) = log1p(x) / 2, x = 2 sn (1 + sn) / cn^2 (sn = sin r, cn = cos r,
// 0 <= r < pi/2), which keeps its accuracy as sn -> 1. x is formed in
// double-long-double arithmetic (1 + sn, the products and the quotient's
// remainder exact but for their last roundings), and its low part enters as
// x_lo / (1 + x): the rounding errors of x (some two ulps where each step
// rounds) no longer add to those of sn and of the logarithm.
template <class T>
VELTH_ELLIPTIC_INLINE T atanh_of_sine(T sn, T cn) {
  T a, a_lo;  // 1 + sn
  elem::two_sum(T(1), sn, a, a_lo);
  T n, n_lo;  // sn (1 + sn)
  elem::two_prod(sn, a, n, n_lo);
  n_lo += sn * a_lo;
  T d, d_lo;  // cn^2
  elem::two_prod(cn, cn, d, d_lo);
  const T q = n / d;
  T t, t_lo;
  elem::two_prod(q, d, t, t_lo);
  const T q_lo = (((n - t) - t_lo) + (n_lo - q * d_lo)) / d;
  const T x = q + q;
  return (elem::log1p(x) + (q_lo + q_lo) / (1 + x)) / 2;
}

// 1 - k^2, exact factors for |k| >= 1/2.
template <class T>
inline T one_minus_k2(T k) {
  return (1 - k) * (1 + k);
}

// 1 - k^2 sin^2 r from its positive parts.
template <class T>
inline T delta_squared(T kc2, T sn, T cn) {
  return cn * cn + kc2 * (sn * sn);
}

// sin w, 0 <= w = w_hi + w_lo <= pi/8, in double-long-double arithmetic to
// some 2^-110 relative: the Taylor series to w^23/23! (the first term left out
// is below 2^-113 of sin w). The terms above 2^-42 sin w take
// double-long-double coefficients (1/n! = hi + lo: the long double nearest 1/n!
// and the one nearest the rest, from mpmath): up to w^5/5! below 2^-8, w^7/7!
// below 2^-4, w^9/9! below 2^-2.5 and w^11/11! beyond; the rest is summed in
// long double.
// (-1)^j / (2j + 1)!, j = 1..5, as hi + lo; and j = 3..11, the long doubles nearest.
inline constexpr long double sin_taylor_hi[5] = {-0xaaaaaaaaaaaaaaabp-66L, 0x8888888888888889p-70L,
                                                 -0xd00d00d00d00d00dp-76L, 0xb8ef1d2ab6399c7dp-82L,
                                                 -0xd7322b3faa271c7fp-89L};
inline constexpr long double sin_taylor_lo[5] = {0xaaaaaaaaaaaaaaabp-131L, -0xeeeeeeeeeeeeeeefp-135L,
                                                 -0xd00d00d00d00d00dp-148L, 0x2b0722394005c779p-145L,
                                                 -0x3a3f25c1bee38f1p-149L};
inline constexpr long double sin_taylor_ld[9] = {-0xd00d00d00d00d00dp-76L,  0xb8ef1d2ab6399c7dp-82L,
                                                 -0xd7322b3faa271c7fp-89L,  0xb092309d43684be5p-96L,
                                                 -0xd73f9f399dc0f88fp-104L, 0xca963b81856a5359p-112L,
                                                 -0x4bd26d1a05055c93p-119L, 0xb8dc77b6e7ab8c5fp-129L,
                                                 -0x2ec368262c7033b3p-136L};

template <class T>
inline void sin_dd(T w_hi, T w_lo, T& s_hi, T& s_lo) {
  const int dd = w_hi <= 0x1p-8L ? 2 : w_hi <= 0x1p-4L ? 3 : w_hi <= 0.1767766952966368811L ? 4 : 5;
  T z_hi, z_lo;  // w^2
  elem::two_prod(w_hi, w_hi, z_hi, z_lo);
  z_lo += 2 * w_hi * w_lo;
  T zh, zl;  // the split of z_hi, for the products below
  elem::split(z_hi, zh, zl);
  T acc_hi = static_cast<T>(sin_taylor_ld[8]);
  for (int j = 10; j > dd; --j) acc_hi = static_cast<T>(sin_taylor_ld[j - 3]) + z_hi * acc_hi;
  T acc_lo = 0;
  for (int j = dd; j >= 1; --j) {
    // acc = a_j + z acc
    T ah, al;
    elem::split(acc_hi, ah, al);
    const T p_hi = z_hi * acc_hi;
    const T p_lo = (((zh * ah - p_hi) + zh * al + zl * ah) + zl * al) + (z_hi * acc_lo + z_lo * acc_hi);
    T s, e;
    elem::two_sum(static_cast<T>(sin_taylor_hi[j - 1]), p_hi, s, e);
    e += static_cast<T>(sin_taylor_lo[j - 1]) + p_lo;
    elem::fast_two_sum(s, e, acc_hi, acc_lo);
  }
  // sin w = w + (w z) acc
  T t_hi, t_lo, v_hi, v_lo;
  elem::two_prod(w_hi, z_hi, t_hi, t_lo);
  t_lo += w_hi * z_lo + w_lo * z_hi;
  elem::two_prod(t_hi, acc_hi, v_hi, v_lo);
  v_lo += t_hi * acc_lo + t_lo * acc_hi;
  T s, e;
  elem::two_sum(w_hi, v_hi, s, e);
  e += w_lo + v_lo;
  elem::fast_two_sum(s, e, s_hi, s_lo);
}

// 1 - v sin^2 phi for v > 1 and 0 <= phi < pi/2 (phi exact), to some 2^-105
// absolute: next to the pole (sin^2 phi = 1/v) the long double sine would
// leave it only 2^-64 / (1 - v sin^2 phi) relative. With u = phi, or u = pi/2
// - phi (in double-long-double) beyond pi/4: sin^2 u from sin_dd of u itself
// below 2^-4, beyond as 4 S^2 (1 - S^2) with S = sin(u/2); and sin^2 phi =
// sin^2 u or 1 - sin^2 u.
template <class T>
inline T pole_distance(T v, T phi) {
  T u_hi = phi, u_lo = 0;
  const bool complement = phi > quarter_pi;
  if (complement) elem::two_sum(T(half_pi_1 - phi), half_pi_2, u_hi, u_lo);
  T h_hi, h_lo;  // sin^2 u
  if (u_hi <= 0x1p-4L) {
    T S_hi, S_lo;
    sin_dd(u_hi, u_lo, S_hi, S_lo);
    elem::two_prod(S_hi, S_hi, h_hi, h_lo);
    h_lo += 2 * S_hi * S_lo;
  } else {
    T S_hi, S_lo;
    sin_dd(T(u_hi / 2), T(u_lo / 2), S_hi, S_lo);
    T q_hi, q_lo;  // S^2 (below sin^2(pi/8) < 0.15)
    elem::two_prod(S_hi, S_hi, q_hi, q_lo);
    q_lo += 2 * S_hi * S_lo;
    T o_hi, o_lo;  // 1 - S^2
    elem::two_sum(T(1), T(-q_hi), o_hi, o_lo);
    o_lo -= q_lo;
    elem::two_prod(q_hi, o_hi, h_hi, h_lo);
    h_lo += q_hi * o_lo + q_lo * o_hi;
    h_hi *= 4;
    h_lo *= 4;
  }
  T x_hi = h_hi, x_lo = h_lo;  // sin^2 phi
  if (complement) {
    elem::two_sum(T(1), T(-h_hi), x_hi, x_lo);
    x_lo -= h_lo;
  }
  // 1 - v x: v x_hi = b_hi + b_lo exactly; 1 - b_hi is exact where the result
  // is small (b_hi within a factor of 2 of 1), and otherwise rounds once.
  T b_hi, b_lo;
  elem::two_prod(v, x_hi, b_hi, b_lo);
  b_lo += v * x_lo;
  return (1 - b_hi) - b_lo;
}

// The arithmetic-geometric mean of the complete integral of the third kind
// (DLMF 19.8.6, 19.8.7): with a_0 = 1, g_0 = k', p_0 = sqrt(p), p = 1 - n,
//   a_{j+1} = (a_j + g_j)/2, g_{j+1} = sqrt(a_j g_j), p_{j+1} = (p_j^2 + a_j g_j)/(2 p_j),
//   e_j = (p_j^2 - a_j g_j)/(p_j^2 + a_j g_j), Q_0 = 1, Q_{j+1} = Q_j e_j / 2,
// K = pi / (2 a_inf) and Pi(n, k) = K + K n S / (2 (1 - n)), S = sum Q_j. p_j
// is Newton's square root of a_j g_j: once near it, e_j -> 0 quadratically;
// from far (p / k' small or large) p_j halves or doubles first, some
// log2(k'/p)/2 steps. For p < k' the Q_j (j >= 1) are negative and S cancels
// (S -> 0 as p / k' -> 0); there S is formed from positive terms:
//   S = 1 + e_0 B / 2,  B = sum_{m >= 0} 2^-m P_m,  P_m = e_1 ... e_m,
//     = 2p / (p + k') + ((k' - p) / (p + k')) b / 2,  b = 2 - B = sum_{m >= 1} 2^-m c_m,
//   c_m = 1 - P_m = c_{m-1} + d_m P_{m-1},  d_m = 1 - e_m = 2 a_m g_m / (p_m^2 + a_m g_m),
// and once P_m is negligible the rest of b is 2^-m.
template <class T>
inline void agm_third_kind(T kc, T p, T& K, T& S) {
  T a = 1, g = kc, pj = carlson::root(p);
  const bool below = p < kc;
  T Q = 1, sum = 1;         // the sum as it stands (p >= k')
  T P = 1, c = 0, b = 0, w = 1;  // the positive form (p < k')
  for (unsigned j = 0; j < 2000; ++j) {
    const T ag = a * g;
    const T p2 = pj * pj;
    const T inv = 1 / (p2 + ag);
    const T e = (p2 - ag) * inv;
    const bool agm_done = std::fabs(a - g) < a * static_cast<T>(carlson::agm_tolerance);
    bool sum_done;
    if (!below) {
      Q = Q * e / 2;
      sum += Q;
      sum_done = std::fabs(Q) < std::fabs(sum) * T(0x1p-66L);
    } else if (j == 0) {
      sum_done = false;
    } else {
      c += (2 * ag * inv) * P;
      P *= e;
      w /= 2;
      b += w * c;
      sum_done = std::fabs(P) < T(0x1p-66L);
    }
    pj = (p2 + ag) / (pj + pj);
    a = (a + g) / 2;
    g = carlson::root(ag);
    if (agm_done && sum_done) break;
  }
  K = constants::pi / (a + a);
  S = below ? T((2 * p + (kc - p) * ((b + w) / 2)) / (p + kc)) : sum;
}

// Pi(v, k) by the mean above (v != 0 finite, |k| < 1, 1 - v > 0): directly
// with p = 1 - v; for v > k^2 next to 1, where that p is small beside k',
// through
//   Pi(v) + Pi(k^2/v) = K + (pi/2) sqrt(v / ((1 - v)(v - k^2)))   (DLMF 19.7.9),
// 1 - k^2/v = (v - k^2)/v (fewer steps, the root term carrying the size);
// for v < -1/2 through N = (k^2 - v)/(1 - v) in (k^2, 1),
//   Pi(v) = K k^2/(k^2 - v) + Pi(N) (-v)(1 - k^2)/((1 - v)(k^2 - v))  (DLMF 19.7.8),
// with Pi(N) directly (1 - N = k'^2/(1 - v): Pi(v) = K (1 - v S/2) / (1 - v)) or
// through 19.7.9 again. 19.7.9 is taken only where its p = 1 - k^2/v is at
// least k'/4 while 1 - v is not: there the root term outweighs Pi(k^2/v) (for
// both p small, Pi(k^2/v) is as large and the difference would cancel).
// v - k^2 is formed exactly (k^2 as two long doubles). False only for v =
// -infinity (1 - N = 0).
template <class T>
inline bool complete_third_kind_agm(T v, T k, T kc2, T& value) {
  const T kc = std::sqrt(kc2);
  const T p_near = kc / 4;
  T k2, k2_lo;
  elem::two_prod(k, k, k2, k2_lo);
  T K, S;
  if (v > 0) {
    const T p = 1 - v;
    if (p < p_near) {
      const T v_k2 = (v - k2) - k2_lo;  // exact but for one rounding
      if (v_k2 > 0 && v_k2 / v >= p_near) {
        const T pw = v_k2 / v;
        agm_third_kind(kc, pw, K, S);
        const T Pw = K + (K * (k2 / v)) * S / (2 * pw);
        value = (K + constants::half_pi * std::sqrt(v / (p * v_k2))) - Pw;
        return true;
      }
    }
    agm_third_kind(kc, p, K, S);
    value = K + (K * v) * S / (2 * p);
    return true;
  }
  const T omv = 1 - v;
  if (v >= -0.5) {
    // 1 - v in [1, 1.5]: no cancellation in 1 + v S / (2 (1 - v)) beyond a bit
    agm_third_kind(kc, omv, K, S);
    value = K + (K * v) * S / (2 * omv);
    return true;
  }
  const T Nc = kc2 / omv;
  if (!(Nc > 0)) return false;
  const T k2_v = k2 - v;
  const T pw = (-v * kc2) / k2_v;  // 1 - k^2/N
  if (Nc < p_near && pw >= p_near) {
    agm_third_kind(kc, pw, K, S);
    const T N = k2_v / omv;
    const T Pw = K + (K * (k2 / N)) * S / (2 * pw);
    const T PN = (K + constants::half_pi * std::sqrt(N / (Nc * (N - k2)))) - Pw;
    value = (K * k2) / k2_v + PN * ((-v * kc2) / (omv * k2_v));
    return true;
  }
  agm_third_kind(kc, Nc, K, S);
  value = K * (1 - v * S / 2) / omv;
  return true;
}

}  // namespace elliptic

namespace elliptic {

// The secular term c 2a / pi of an amplitude a beyond 2^63 (c the complete
// integral). 2a overflows for a above half the range, so beyond 2^16000 a is
// scaled by 2^-64 first (exact) and the product by 2^64 after: the same
// roundings as (c (a + a)) / pi wherever that stays in range, and an overflow
// only where the value itself is beyond it.
template <class T>
inline T secular_term(T c, T a) {
  if (a > T(0x1p16000L)) return ((c * (a * T(0x1p-63L))) / constants::pi) * T(0x1p64L);
  return (c * (a + a)) / constants::pi;
}

// Beyond this magnitude of a negative characteristic v = -V the complete
// integral of the third kind is (pi/2) / sqrt(V): Pi(v, k) = (pi/2) sqrt(V /
// ((k^2 + V)(1 + V))) + (K - E) / V + O(V^(-3/2)) (DLMF 19.7.8 with 19.7.9 as
// 1 - N = k'^2 / (1 + V) -> 0), and the terms left out are below 2^-3990 of
// it for K < 2^5 (every |k| < 1 of a long double). Below the threshold the
// transformation's products (1 - v)(k^2 - v) and its 1 - N stay far inside the
// range (they overflow and underflow from |v| = 2^8192 and 2^16382 on).
inline constexpr long double huge_characteristic = 0x1p8000L;

// (pi/2) / sqrt(V) to some half an ulp: pi/2 as two long doubles, and the
// rounding of sqrt(V) = s corrected to first order (sqrt V = s + (V - s^2) /
// (2s)), the quotient's remainder carried. V finite, above 2^8000.
template <class T>
inline T half_pi_over_root(T V) {
  const T s = std::sqrt(V);
  T ss, ss_lo;
  elem::two_prod(s, s, ss, ss_lo);
  const T e = (V - ss) - ss_lo;  // V - s^2, exact but for the last rounding
  const T q = static_cast<T>(half_pi_1) / s;
  T t, t_lo;
  elem::two_prod(q, s, t, t_lo);
  const T rem = ((static_cast<T>(half_pi_1) - t) - t_lo) + static_cast<T>(half_pi_2);
  return q + (rem - q * (e / (s + s))) / s;
}

// K(k) = RF(0, 1 - k^2, 1) = pi / (2 M), M = AGM(1, k'), from kc2 = k'^2 > 0.
// The mean runs until e = (a - b)/(a + b) < 2^-11 and is finished by the series
// of AGM(1 + e, 1 - e), M = m (1 - e^2/4 - 5 e^4/64 - 11 e^6/256 - ...),
// m = (a + b)/2, whose next term is below 2^-88: one square root less than
// running the mean to |a - b| < 2.7 sqrt(eps) a. A NaN ends the loop at once.
// Inlined: the incomplete integrals start it before their own chain.
template <class T>
VELTH_ELLIPTIC_INLINE T complete_first_kind(T kc2) {
  T a = 1, b = carlson::root(kc2);
  while (std::fabs(a - b) >= (a + b) * T(0x1p-11L)) {
    const T bn = carlson::root(a * b);
    a = (a + b) / 2;
    b = bn;
  }
  const T e = (a - b) / (a + b);
  const T e2 = e * e;
  constexpr T c2 = 0.25L, c4 = 5.0L / 64, c6 = 11.0L / 256;
  return constants::pi / ((a + b) * (1 - e2 * (c2 + e2 * (c4 + e2 * c6))));
}

}  // namespace elliptic

// K(k).
template <class T, class Policy>
T ellint_k_imp(T k, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_k<%1%>(%1%)";
  if (std::fabs(k) > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
  if (std::fabs(k) == 1) return policies::raise_overflow_error<T>(function, "Overflow Error", pol);
  return elliptic::complete_first_kind(elliptic::one_minus_k2(k));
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
    value = elliptic::secular_term(ellint_k_imp(k, pol), a);
  } else if (a * a <= constants::min_value) {
    value = a;  // F = phi, whatever k
  } else if (std::isnan(k) && !std::isnan(a)) {
    // (the outcome of RF's duplication on a NaN)
    return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations",
                                            std::numeric_limits<T>::quiet_NaN(), pol);
  } else if (a < constants::root_eps) {
    value = a;  // F = phi (1 + k^2 phi^2 / 6 + ...)
  } else {
    const T kc2 = elliptic::one_minus_k2(k);
    // K, wanted once the amplitude reaches pi/2 (m != 0), is started first: its
    // mean does not depend on the reduction, and the two chains overlap.
    T K = 0;
    if (kc2 != 0 && a > T(1.5)) K = elliptic::complete_first_kind(kc2);
    const auto amp = elliptic::reduce_amplitude(a);  // (a NaN amplitude throws here)
    if (kc2 == 0) {
      // |k| = 1: F(r) = atanh(sin r).
      value = amp.s * elliptic::atanh_of_sine(amp.sn, amp.cn);
    } else if (!amp.odd && amp.t < constants::root_eps) {
      value = amp.s * amp.t;
    } else {
      // F(r) = sin r RF(cos^2 r, 1 - k^2 sin^2 r, 1).
      const T d2 = elliptic::delta_squared(kc2, amp.sn, amp.cn);
      T rf;
      carlson::rf_duplication(T(amp.cn * amp.cn), d2, T(1), amp.cn, carlson::root(d2), T(1), rf);
      value = amp.s * (amp.sn * rf);
    }
    if (amp.m != 0) value = amp.m * (kc2 != 0 ? K : ellint_k_imp(k, pol)) + value;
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
    value = elliptic::secular_term(ellint_e_complete_imp(k, pol), a);
  } else if (k == 0) {
    value = a;
  } else if (std::fabs(k) == 1) {
    // The integrand is |cos t|: E(phi, 1) = m + s sin r, the complete value being 1.
    if (std::isnan(a)) {
      value = a;  // no reduction needed: NaN stays NaN here
    } else {
      const auto amp = elliptic::reduce_amplitude(a);
      value = amp.m + amp.s * amp.sn;
    }
  } else {
    if (std::isnan(a)) static_cast<void>(elliptic::reduce_amplitude(a));  // throws
    const T k2 = k * k;
    if (k2 > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
    if (a < constants::root_eps) {
      value = a;  // E = phi (1 - k^2 phi^2 / 6 + ...)
    } else {
      const auto amp = elliptic::reduce_amplitude(a);
      if (!amp.odd && amp.t < constants::root_eps) {
        value = amp.s * amp.t;
      } else if (std::isnan(k)) {
        return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations",
                                                std::numeric_limits<T>::quiet_NaN(), pol);
      } else {
        // E(r) = (1 - k^2) sin r RF(cos^2 r, D, 1) + k^2 (1 - k^2) sin^3 r RD(cos^2 r, 1, D) / 3
        //        + k^2 sin r cos r / sqrt(D),  D = 1 - k^2 sin^2 r:
        // all three terms positive. RF and RD from one duplication.
        const T kc2 = elliptic::one_minus_k2(k);
        const T sn = amp.sn, cn = amp.cn;
        const T d2 = elliptic::delta_squared(kc2, sn, cn);
        const T delta = carlson::root(d2);
        T rd, rf;
        carlson::rd_duplication<true>(T(cn * cn), T(1), d2, cn, T(1), delta, rd, rf);
        const T sn3 = (sn * sn) * sn;
        value = amp.s * ((kc2 * (sn * rf) + (rd * sn3) * (kc2 * k2) / 3) + k2 * ((sn * cn) / delta));
      }
      if (amp.m != 0) value = amp.m * ellint_e_complete_imp(k, pol) + value;
    }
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
  // (a NaN modulus or characteristic gives NaN, as the iterations on it would)
  if (std::isnan(k) || std::isnan(v)) return std::numeric_limits<T>::quiet_NaN();
  if (v < -static_cast<T>(elliptic::huge_characteristic) && -v <= constants::max_value) {
    return elliptic::half_pi_over_root(T(-v));
  }
  const T kc2 = elliptic::one_minus_k2(k);
  T value;
  if (elliptic::complete_third_kind_agm(v, k, kc2, value)) return value;
  // v = -infinity: 1 - N = (1 - k^2)/(1 - v) = 0
  return policies::raise_domain_error(function, "Got v = %1%, function requires v < 1", T(1), pol);
}

namespace elliptic {

// Pi(v, r, k) for v > 1 next to the pole (0 < p = 1 - v sn^2 < 1/16), with the
// characteristic u = k^2/v < 1 (DLMF 19.7.9, c = 1/sn^2):
//   Pi(v) + Pi(u) = F + sqrt(c) RC((c - 1)(c - k^2), (c - v)(c - u)),
// where F and the RF term of Pi(u) cancel (RC of degree -1/2):
//   Pi(v) = sn RC(cn^2 D^2, p p') - u sn^3 RJ(cn^2, D^2, 1, p') / 3,
// p' = 1 - u sn^2 = cn^2 + ((v - 1) + k'^2)/v sn^2 (positive parts). The pole
// is in RC alone, a closed form; RJ's p' is not small, and its duplication
// takes fewer steps than that of RJ(..., p) with p -> 0 (which also needs a
// closed form of RC in its first step).
template <class T, class Policy>
__attribute__((noinline)) T pi_next_to_pole(T v, T k2, T kc2, T sn, T cn, T d2, T delta, T p, const Policy& pol) {
  const T cn2 = cn * cn;
  const T u = k2 / v;
  const T sn2 = sn * sn;
  const T pu = cn2 + (((v - 1) + kc2) / v) * sn2;
  T rj, unused;
  carlson::rj_duplication<false>(cn2, d2, T(1), pu, cn, delta, T(1), carlson::root(pu), rj, unused, pol);
  const T rc = ellint_rc_imp(T(cn2 * d2), T(p * pu), pol);
  return sn * rc - (u * (sn2 * sn)) * rj / 3;
}

// v sin^2 r: where sin^2 r underflows (r below 2^-8000, a characteristic
// beyond 2^15934 still making v sin^2 r count), as (v sn) sn.
template <class T>
inline T v_sin2(T v, T sn, T sn2) {
  return sn2 < T(0x1p-16000L) ? T((v * sn) * sn) : T(v * sn2);
}

// Pi(v, r, 1) = int_0^sn ds / ((1 - v s^2)(1 - s^2)) in closed form, for v <= 1/2
// and v >= 3/2 (between, the two terms below cancel as v -> 1):
//   (atanh(sn) - sqrt(v) atanh(sqrt(v) sn)) / (1 - v),   0 < v <= 1/2,
//   (atanh(sn) + sqrt(-v) atan(sqrt(-v) sn)) / (1 - v),  v < 0 (both terms positive),
// and for v >= 3/2 (r = a < pi/2 below the pole) the same with 1 - sqrt(v) sn =
// p / (1 + sqrt(v) sn), p = 1 - v sn^2 from the exact amplitude next to the
// pole. atanh(sn) as atanh_of_sine, which keeps its accuracy as sn -> 1.
template <class T, class Policy>
T pi_modulus_one(T v, T r_exact, T sn, T cn, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_3<%1%>(%1%,%1%,%1%)";
  const T sn2 = sn * sn;
  const T L = atanh_of_sine(sn, cn);
  if (v < 0) {
    const T s = std::sqrt(-v);
    return (L + s * elem::atan(s * sn)) / (1 - v);
  }
  const T s = std::sqrt(v);
  const T x = s * sn;
  if (v < 1) return (L - s * elem::atanh(x)) / (1 - v);
  const T w = v_sin2(v, sn, sn2);
  if (w > 1.5) {
    return policies::raise_domain_error(function, "Got v = %1%: the interval of integration runs past a pole", v, pol);
  }
  T p = 1 - w;
  if (p < 0.015625) p = pole_distance(v, r_exact);  // below 2^-6
  if (!(p > 0)) {
    return policies::raise_domain_error(function, "Got v = %1%: the interval of integration reaches a pole", v, pol);
  }
  // atanh(x) = log((1 + x)^2 / p) / 2, 1 - x = p / (1 + x)
  const T A = x < 0.5 ? T(elem::atanh(x)) : T(elem::log((1 + x) * (1 + x) / p) / 2);
  return (s * A - L) / (v - 1);
}

// Pi(v, r, k) for 0 <= r <= pi/2 given sn = sin r, cn = cos r, v != 0,
// k != 0, |k| <= 1, v finite, k and v not NaN; r_exact is r itself where v > 1
// (no reduction: the amplitude as given, for the distance to the pole).
template <class T, class Policy>
T pi_reduced(T v, T vc, T k, T r_exact, T sn, T cn, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_3<%1%>(%1%,%1%,%1%)";
  const T kc2 = one_minus_k2(k);
  const T k2 = k * k;
  const T sn2 = sn * sn;
  const T cn2 = cn * cn;
  if (kc2 == 0 && !(v > 0.5 && v < 1.5)) return pi_modulus_one(v, r_exact, sn, cn, pol);
  const T d2 = delta_squared(kc2, sn, cn);
  const T delta = carlson::root(d2);
  if (v < 0) {
    // With N = (k^2 - v)/(1 - v) in (k^2, 1):
    //   Pi(v) = F k^2/(k^2 - v) + Pi(N) (v/(v - 1)) (k'^2/(k^2 - v)) + sqrt(q) atan(sn cn w / D),
    // q = -v/((k^2 - v)(1 - v)), w = sqrt(-N v), D = sqrt(1 - k^2 sn^2). With F = sn RF and
    // Pi(N) = sn RF + N sn^3 RJ(cn^2, D^2, 1, 1 - N sn^2) / 3 the RF terms sum to sn RF / (1 - v):
    //   Pi(v) = sn RF / (1 - v) - v k'^2 sn^3 RJ / (3 (1 - v)^2) + sqrt(q) atan(...),
    // every term positive; 1 - N sn^2 = cn^2 + (1 - N) sn^2, 1 - N = k'^2 / (1 - v).
    const T omv = 1 - v;
    const T N = (k2 - v) / omv;
    const T Nc = kc2 / omv;
    const T Nv = N * v;
    const T w = Nv < -constants::min_value ? std::sqrt(-Nv) : std::sqrt(-v) * std::sqrt(N);
    T rf, rj = 0;
    if (kc2 > 0) {
      const T pN = cn2 + Nc * sn2;
      carlson::rj_duplication<true>(cn2, d2, T(1), pN, cn, delta, T(1), carlson::root(pN), rj, rf, pol);
    } else {
      carlson::rf_duplication(cn2, d2, T(1), cn, delta, T(1), rf);
    }
    // ((1 - v)^2 overflows from |v| = 2^8192 on: there v / (1 - v) is formed first.)
    const T B = (sn * rf) / omv + (rj * (sn2 * sn)) * (omv < static_cast<T>(huge_characteristic)
                                                          ? T((-v * kc2) / (3 * (omv * omv)))
                                                          : T(((-v / omv) * kc2) / (3 * omv)));
    const T q = v / ((k2 - v) * (v - 1));
    const T g = elem::atan((sn * cn) * w / delta);
    if (q > constants::min_value) return g * std::sqrt(q) + B;
    return (g * std::sqrt(std::fabs(1 / (k2 - v)))) * std::sqrt(std::fabs(v / (v - 1))) + B;
  }
  // v > 0: p = 1 - v sn^2.
  const T w = v_sin2(v, sn, sn2);
  if (std::isnan(w)) return w;  // an infinite characteristic at a zero amplitude
  T p;
  if (v <= 1) {
    p = w < 0.5 ? T(1 - w) : T(cn2 + vc * sn2);
  } else {
    if (w > 1.5) {
      return policies::raise_domain_error(function, "Got v = %1%: the interval of integration runs past a pole", v,
                                          pol);
    }
    p = 1 - w;
    if (p < 0.0625) {
      if (p < 0.015625) p = pole_distance(v, r_exact);  // below 2^-6
      if (!(p > 0)) {
        // At the pole or past it.
        return policies::raise_domain_error(function, "Got v = %1%: the interval of integration reaches a pole", v,
                                            pol);
      }
      return pi_next_to_pole(v, k2, kc2, sn, cn, d2, delta, p, pol);
    }
  }
  T rj, rf;
  carlson::rj_duplication<true>(cn2, d2, T(1), p, cn, delta, T(1), carlson::root(p), rj, rf, pol);
  return sn * rf + (w * sn) * rj / 3;
}

}  // namespace elliptic

// Pi(v, phi, k), the incomplete integral of the third kind; vc = 1 - v.
//
// For v > 1 the integrand has its first pole at sin^2 t = 1/v, inside
// (0, pi/2); for v = 1 it is at t = pi/2. No principal value is formed: an
// interval of integration that reaches or runs past a pole is a domain error,
// whatever the amplitude's own sine. Next to the pole 1 - v sin^2 phi is
// formed from the exact amplitude in double-long-double arithmetic, so that
// side of the pole is decided by the amplitude as given.
template <class T, class Policy>
T ellint_pi_imp(T v, T phi, T k, T vc, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_3<%1%>(%1%,%1%,%1%)";
  const T a = std::fabs(phi);
  if (std::fabs(k) > 1) return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k, pol);
  if (v == 0) return k == 0 ? phi : ellint_f_imp(phi, k, pol);
  if (v >= 1 && a >= constants::half_pi) {
    // For v >= 1 every amplitude of at least pi/2 has passed the pole.
    return policies::raise_domain_error(function, "Got v = %1%: the interval of integration runs past a pole", v,
                                        pol);
  }
  if (std::isnan(phi)) {
    // A NaN amplitude gives NaN, with the error its path would meet: the
    // reduction by multiples of pi (a rounding error) for v < 0 and for v = 1
    // (whose closed form once went through F), nothing where k = 0 (closed
    // forms), else the duplication of RF (an evaluation error, EDOM).
    if ((v == 1 && !(vc > 0)) || (v < 0 && k != 0)) static_cast<void>(elliptic::reduce_amplitude(a));
    if (k == 0) return phi;
    return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations", phi, pol);
  }
  if (phi == constants::half_pi) return ellint_pi_imp(v, k, vc, pol);
  if (a > static_cast<T>(elliptic::large_angle)) {
    // (v < 1 here)
    const T value = elliptic::secular_term(ellint_pi_imp(v, k, vc, pol), a);
    return phi < 0 ? T(-value) : value;
  }
  if (std::isnan(k)) {
    // NaN, with EDOM where RF or RJ of the general forms would have iterated on
    // it (every amplitude but those whose cos^2 rounds to 1, where RF takes a
    // closed form).
    const auto amp = elliptic::reduce_amplitude(a);
    const T sn2 = amp.sn * amp.sn, cn2 = amp.cn * amp.cn;
    bool iterated;
    if (v < 0 || (v == 1 && !(vc > 0))) {
      iterated = sn2 > constants::min_value && cn2 != 1;
    } else {
      const T w = v * sn2;
      iterated = cn2 != 1 || (w < 0.5 ? T(1 - w) : T(cn2 + vc * sn2)) == 1;
    }
    if (!iterated) return k;
    return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations", k, pol);
  }
  if (std::isnan(v)) {
    // A NaN characteristic gives NaN (k = 1: as the atanh of its closed form, EDOM).
    if (k == 1) return policies::raise_domain_error(function, "Got v = %1%", v, pol);
    return v;
  }
  // Pi = phi (1 + (v/3 + k^2/6) phi^2 + ...)
  // (|v| a) a: a^2 alone underflows for a below 2^-8191, where a characteristic
  // of up to 2^16384 still makes v a^2 count.
  if (a < constants::root_eps && (std::fabs(v) * a) * a < T(0x1p-66L)) return phi;
  const auto amp = elliptic::reduce_amplitude(a);
  if (k >= 1 && amp.m != 0) {
    return policies::raise_domain_error(function, "Got k = 1 and phi = %1%: the integral is infinite", phi, pol);
  }
  const T sn2 = amp.sn * amp.sn, cn2 = amp.cn * amp.cn;
  T value;
  if (k == 0) {
    if (v < 1) {
      // atan(sqrt(1 - v) tan r) / sqrt(1 - v)
      const T s = std::sqrt(vc);
      value = elem::atan((amp.sn * s) / amp.cn) / s;
    } else if (v == 1) {
      value = amp.sn / amp.cn;  // int sec^2 = tan (r = a < pi/2)
    } else {
      // v > 1 (r = a < pi/2): atanh(t) / s with t = tan(a) s, s = sqrt(v - 1). The pole is
      // at t = 1; 1 - t = (1 - v sin^2 a) / (cos^2 a (1 + t)), from the exact distance there,
      // and atanh(t) = log1p(2t / (1 - t)) / 2, which keeps its accuracy for small t too
      // (log1p(t) - log(1 - t) lost log(1 - t)'s absolute rounding, 2^-64 / t relative).
      const T s = std::sqrt(v - 1);
      const T t = (amp.sn * s) / amp.cn;
      T p = 1 - elliptic::v_sin2(v, amp.sn, sn2);
      if (std::isnan(p)) return p;  // an infinite characteristic at a zero amplitude
      if (p < 0.015625) p = elliptic::pole_distance(v, a);
      if (!(p > 0)) {
        return policies::raise_domain_error(function, "Got v = %1%: the interval of integration reaches a pole", v,
                                            pol);
      }
      value = elem::log1p(((t + t) * (1 + t)) * (cn2 / p)) / (s + s);
    }
  } else {
    value = elliptic::pi_reduced(v, vc, k, a, amp.sn, amp.cn, pol);
  }
  value = amp.s * value;
  if (vc > 0 && amp.m > 0) value = ellint_pi_imp(v, k, vc, pol) * amp.m + value;
  return phi < 0 ? T(-value) : value;
}

}  // namespace velth::math::detail

namespace velth::math {

// K(k) for a double modulus: widened, evaluated in long double, narrowed.
inline double ellint_1(double k) {
  return narrow_result(detail::ellint_k_imp(static_cast<long double>(k), ErrnoPolicy()));
}

}  // namespace velth::math

#endif  // VELTH_SPECIAL_ELLIPTIC_HPP
