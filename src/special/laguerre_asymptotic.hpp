// L_n^a(x) at degrees above the recurrence's reach, in time independent of
// the degree (kappa = n + (a + 1)/2, nu = 4 kappa, z = 2 sqrt(kappa x)):
//
//   x < 0       every term of sum_k C(n + a, n - k) |x|^k / k! is positive:
//               summed from the start to past the largest term (at most a
//               few hundred terms where the value is within the double range;
//               beyond it a log-gamma bound decides +inf first).
//   x = 0       C(n + a, n).
//   kappa x <= 64
//               the same series with alternating signs, in long double pairs
//               (its terms reach e^z / z, 23 of the pairs' 128 bits).
//   x <= x_T    Tricomi's expansion in Bessel functions,
//                 e^(-x/2) L_n^a(x) = sum_k g_k(x) (kappa/x)^((a-k)/2) J_(a-k)(z),
//               sum_k g_k(x) s^k = (s / (2 sinh(s/2)))^(a+1)
//                                  exp(-(x/2)(coth(s/2) - 2/s)),
//               convergent for every x; x_T = (48 sqrt(kappa))^(2/3) keeps the
//               terms' cancellation below 2^4, so that 45 to 80 terms give the
//               sum to a few long double ulps of its amplitude.
//   x > x_T     Liouville-Green from x_T: w = e^(-x/2) x^((a+1)/2) L_n^a(x)
//               solves w'' + Q w = 0, Q = (4 kappa x - x^2 - a^2 + 1)/(4 x^2),
//               and w = A y^(-1/2) cos(phi), phi' = y, with y the
//               non-oscillatory solution of Kummer's equation
//               y^2 = Q - {phi, x}/2, expanded as y = u0 + u1 + u2 (Langer's
//               form: u0 = sqrt(R) / (2x), R = 4 kappa x - x^2 - a^2; u1, u2
//               the next two orders, each integrated in closed form). A and
//               the phase at x_T come from Tricomi's value and derivative
//               there (no constant of the expansion is needed), the phase's
//               leading part sqrt(R)/2 + kappa theta + a chi/2 is formed in
//               long double pairs and reduced by 2 pi in three parts. At
//               kappa x_T >= 1.1e6 (n > 5000) the first order left out, u3, is
//               below 1e-17 relative; the phase reaches kappa pi < 2^34.
//               Next to the turning point (x >= kappa) the values are
//               beyond e^(2500): from there the sign alone.
//   near and beyond the turning point x_+ = 2 kappa + sqrt(4 kappa^2 - a^2)
//               every value is beyond the double range (e^(x/2) > e^(10^4)):
//               only its sign is computed (so at orders above 600 too),
//               from the uniform Airy form
//               L ~ (-1)^n Ai(-s), (2/3) s^(3/2) = integral from x to x_+ of
//               u0 + u1 (less the part of u1 that Ai's own phase carries).
//
// Values beyond the double range come back as +-inf with their sign (the
// narrowing reports ERANGE); within it, the result is within a few long
// double ulps of the oscillation's amplitude.
#ifndef VELTH_SPECIAL_LAGUERRE_ASYMPTOTIC_HPP
#define VELTH_SPECIAL_LAGUERRE_ASYMPTOTIC_HPP

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/cbrt.hpp"
#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"
#include "elementary/trig.hpp"
#include "special/gamma.hpp"
#include "special/polynomials_asymptotic.hpp"

namespace velth::math::detail {

// Degrees above this go to the methods below.
inline constexpr unsigned laguerre_recurrence_max = 5000;
// Orders up to this take Tricomi's expansion. Above it, at degrees above
// laguerre_recurrence_max, every value lies beyond the double range but
// within some 10^-104 of the amplitude from a zero: the amplitude's least
// value over x, sqrt(Gamma(n + a + 1) / n!) e^(x/2) x^(-(a+1)/2) / sqrt(pi y)
// near x = a, grows with n and a and is 1.7e412 at n = 5001, a = 600 (mpmath;
// 2.5e308 at a = 401, where values within the double range still occur).
inline constexpr unsigned laguerre_asymptotic_order_max = 600;

namespace laguerre_large {

// B_2j / (2j)!, j = 1..30 (mpmath, nearest long double).
inline constexpr long double bernoulli_ratio[30] = {
    0xaaaaaaaaaaaaaaabp-67L,  -0xb60b60b60b60b60bp-73L,  0x8ab355e008ab355ep-78L,  -0xddebbc99a7785563p-84L,
    0xb354795fb875ed15p-89L,  -0x91402eb22133f7bap-94L,  0xeb6d9627048b0fdcp-100L, -0xbed270fbccaae260p-105L,
    0x9aac38eb2974eceep-110L, -0xfabecb4655678664p-116L, 0xcb3f0f84e1bb77d8p-121L, -0xa4bec819d15ae371p-126L,
    0x858996be35683204p-131L, -0xd87b96acf8e0b3e6p-137L, 0xaf796d2665136ad7p-142L, -0x8e3befcb6f1c57e2p-147L,
    0xe694cef290db0d7fp-153L, -0xbae6f32b2ba53676p-158L, 0x977f46d9da56f634p-163L, -0xf59914823b0ff768p-169L,
    0xc712ffc994232185p-174L, -0xa15d0d1a4dae965bp-179L, 0x82cbdb0e59869c78p-184L, -0xd409fb755383969ep-190L,
    0xabdf514a87891d0cp-195L, -0x8b5080e2fef4b9b4p-200L, 0xe1d91d82f1cfc906p-206L, -0xb710c9d724b6aad8p-211L,
    0x94632aabf5152c22p-216L, -0xf08e799e319541b9p-222L,
};

inline constexpr int tricomi_terms_max = 90;
// Bessel orders Tricomi's sum needs: up to max(a + 1, K - a) + 1.
inline constexpr int bessel_orders_max = laguerre_asymptotic_order_max + tricomi_terms_max + 4;

inline constexpr long double pi_ld = 3.14159265358979323846264L;

// J_0(z) .. J_kmax(z) for z = zh + zl >= 16 (a pair), into J[0..kmax]:
// Hankel's expansion of J_0 and J_1 (z >= 40, the phase from the pair z
// reduced by 2 pi) and the upward recurrence where every order is below z/2;
// else Miller's downward recurrence from above max(kmax, z), normalised by
// J_0 + 2 sum J_2k = 1, and corrected to zh + zl by the derivative.
inline void bessel_j_orders(long double zh, long double zl, int kmax, long double* J) {
  if (zh >= 40 && 2.0L * (kmax + 1) < zh) {
    const long double rz = 1 / zh;
    long double P[2], Qv[2];
    for (int v = 0; v < 2; ++v) {
      const long double mu = 4.0L * v * v;
      long double term = 1, p = 1, q = 0, prev = 2;
      for (int k = 1; k < 200; ++k) {
        const long double odd = 2.0L * k - 1;
        term *= (mu - odd * odd) * rz / (8.0L * k);
        const long double at = std::fabs(term);
        if (at > prev) break;  // the asymptotic series' smallest term passed
        prev = at;
        // k odd: Q gets (-1)^((k-1)/2) a_k; k even: P gets (-1)^(k/2) a_k.
        const long double s = ((k / 2) & 1) ? -term : term;
        if (k & 1) {
          q += s;
        } else {
          p += s;
        }
        if (at < 0x1p-70L) break;
      }
      P[v] = p;
      Qv[v] = q;
    }
    const long double red = reduce_two_pi(ldd{zh, zl});
    const long double amp = std::sqrt(2 / (pi_ld * zh));
    // omega_0 = z - pi/4, omega_1 = z - 3 pi/4.
    long double s, c;
    elem::sincos(red - pi_ld / 4, &s, &c);
    J[0] = amp * (P[0] * c - Qv[0] * s);
    // cos(w - pi/2) = sin w, sin(w - pi/2) = -cos w.
    J[1] = amp * (P[1] * s + Qv[1] * c);
    const long double tz = 2 / zh;
    for (int k = 1; k < kmax; ++k) J[k + 1] = (k * tz) * J[k] - J[k - 1];
    return;
  }
  // Miller: start far enough above both kmax and z that the start's error
  // has died out by order kmax + 1.
  const int top = static_cast<int>(std::max<long double>(kmax + 1, zh)) + 40 + static_cast<int>(8 * elem::cbrt(zh));
  const int start = top + (top & 1);
  long double jp = 0;                 // J_(k+1)
  long double jk = 0x1p-12000L;       // J_k
  long double sum = 0;                // J_0 + 2 sum J_2k, scaled alike
  long double extra = 0;              // J_(kmax+1)
  const long double tz = 2 / zh;
  for (int k = start; k >= 1; --k) {
    // Here jk = J_k (scaled); step to J_(k-1).
    if (k <= kmax) J[k] = jk;
    if (k == kmax + 1) extra = jk;
    if ((k & 1) == 0) sum += 2 * jk;
    const long double jm = (k * tz) * jk - jp;
    jp = jk;
    jk = jm;
    if (std::fabs(jk) > 0x1p8000L) {
      jk = std::ldexp(jk, -8000);
      jp = std::ldexp(jp, -8000);
      sum = std::ldexp(sum, -8000);
      extra = std::ldexp(extra, -8000);
      for (int i = k; i <= kmax; ++i) J[i] = std::ldexp(J[i], -8000);
    }
  }
  J[0] = jk;
  sum += jk;
  const long double inv = 1 / sum;
  for (int k = 0; k <= kmax; ++k) J[k] *= inv;
  extra *= inv;
  if (zl != 0) {
    // J_k(z + d) = J_k(z) + d (J_(k-1) - J_(k+1)) / 2, J_(-1) = -J_1.
    long double prev = -J[1];
    for (int k = 0; k <= kmax; ++k) {
      const long double next = k < kmax ? J[k + 1] : extra;
      const long double cur = J[k];
      J[k] = cur + zl * (prev - next) * 0.5L;
      prev = cur;
    }
  }
}

// e^(-x/2) L_n^a(x) (t) and its x-derivative (dt) by Tricomi's expansion,
// kappa = n + (a + 1)/2, x > 0 with kappa x > 64. Returns the number of terms
// taken.
inline int tricomi(long double kappa, unsigned a, long double x, long double& t, long double& dt) {
  // g_k and g_k' (d/dx) from the exponent's coefficients e_j:
  //   log G = -(a + 1) sum_j c_j s^2j / (2j) - x sum_j c_j s^(2j-1), c_j = B_2j/(2j)!
  //   k g_k = sum_i i e_i g_(k-i);  g_k' = -sum_j c_j g_(k-2j+1).
  long double e[tricomi_terms_max + 1];
  long double g[tricomi_terms_max + 1];
  long double gd[tricomi_terms_max + 1];
  const long double a1 = static_cast<long double>(a) + 1;
  for (int i = 1; i <= tricomi_terms_max; ++i) {
    const int j = (i + 1) / 2;  // i = 2j or 2j - 1
    const long double c = j <= 30 ? bernoulli_ratio[j - 1] : 0.0L;
    e[i] = (i & 1) ? -x * c : -a1 * c / (2 * j);
  }
  // r = sqrt(kappa / x) as a pair; z = 2 x r.
  long double kx_h, kx_l;
  elem::two_prod(kappa, x, kx_h, kx_l);
  const ldd zz = ldd_mul(ldd_sqrt(ldd_norm(kx_h, kx_l)), 2.0L);
  const ldd q = ldd_div(ldd{kappa, 0}, ldd{x, 0});
  const ldd r = ldd_sqrt(q);
  const long double rinv = 1 / r.hi;
  // Terms g_k r^-k; stop once three in a row are below 2^-68 of the
  // amplitude's scale (J_nu <= 1 for the orders that matter, and the sum is of
  // the order of sqrt(2 / (pi z)) ~ z^-1/2).
  const long double small = 0x1p-68L * std::sqrt(1 / zz.hi);
  g[0] = 1;
  gd[0] = 0;
  long double gr[tricomi_terms_max + 1];
  long double gdr[tricomi_terms_max + 1];
  gr[0] = 1;
  gdr[0] = 0;
  long double rk = 1;
  int K = tricomi_terms_max;
  int quiet = 0;
  for (int k = 1; k <= tricomi_terms_max; ++k) {
    long double s = 0;
    for (int i = 1; i <= k && i <= 60; ++i) s += i * e[i] * g[k - i];
    g[k] = s / k;
    long double sd = 0;
    for (int j = 1; 2 * j - 1 <= k && j <= 30; ++j) sd -= bernoulli_ratio[j - 1] * g[k - 2 * j + 1];
    gd[k] = sd;
    rk *= rinv;
    gr[k] = g[k] * rk;
    gdr[k] = gd[k] * rk;
    if (std::fabs(gr[k]) < small && std::fabs(gdr[k]) < small * x) {
      if (++quiet == 3) {
        K = k;
        break;
      }
    } else {
      quiet = 0;
    }
  }
  const int ia = static_cast<int>(a);
  const int kmax = std::max(ia + 1, K - ia) + 1;
  long double J[bessel_orders_max + 1];
  bessel_j_orders(zz.hi, zz.lo, kmax, J);
  // J_nu for nu = a - k (may be negative: J_-m = (-1)^m J_m).
  const auto jn = [&](int nu) { return nu >= 0 ? J[nu] : ((-nu) & 1 ? -J[-nu] : J[-nu]); };
  long double s0 = 0, s1 = 0, s2 = 0;
  for (int k = K; k >= 0; --k) {
    s0 += gr[k] * jn(ia - k);
    s1 += gdr[k] * jn(ia - k);
    s2 += gr[k] * jn(ia - k + 1);
  }
  // (kappa/x)^(a/2) = r^a, with r's low part carried to first order. (Left
  // on the C library's powl: the library's pow and pow_int, both within
  // about half an ulp here too, put the largest error of the high-degree
  // long double set one ulp further out, 54.8 -> 55.8 ulps of the envelope.)
  long double ra = 1;
  if (a != 0) ra = std::pow(r.hi, static_cast<long double>(a)) * (1 + a * (r.lo / r.hi));
  t = ra * s0;
  dt = ra * (s1 - (r.hi + r.lo) * s2);
  return K;
}

// The Liouville-Green pieces at x (a = order, kappa as above).
struct lg_point {
  ldd phase;       // F0 + F1 + F2: the leading part as a pair
  long double y;   // u0 + u1 + u2
  long double dy;  // its derivative
};

// Horner in x.
template <int N>
inline long double horner(const long double (&c)[N], long double x) {
  long double s = c[N - 1];
  for (int i = N - 2; i >= 0; --i) s = s * x + c[i];
  return s;
}

// The constants of one (kappa, a): rho = sqrt(4 kappa^2 - a^2) and the
// polynomial coefficients of u1, u2, their derivatives and integrals.
struct lg_setup {
  long double kappa, a, a2;
  ldd rho;
  ldd xplus;       // 2 kappa + rho
  long double a2_over;  // a^2 / (rho + 2 kappa)
  long double f1_den;   // 12 (a^2 - 4 kappa^2)
  long double f2_den;   // 720 (a^2 - 4 kappa^2)^3
  long double p1[4];    // F1 numerator
  long double n2[10];   // F2 numerator
  long double pu2[8];   // u2 numerator
  long double d1[5];    // u1' numerator
  long double d2[9];    // u2' numerator
};

inline lg_setup make_setup(long double kappa, unsigned a_in) {
  lg_setup s;
  const long double k = kappa;
  const long double a = a_in;
  s.kappa = k;
  s.a = a;
  const long double a2 = a * a;  // exact below 2^64
  s.a2 = a2;
  long double k2h, k2l;
  elem::two_prod(2 * k, 2 * k, k2h, k2l);
  s.rho = ldd_sqrt(ldd_sub(ldd_norm(k2h, k2l), ldd{a2, 0}));
  s.xplus = ldd_add(s.rho, ldd{2 * k, 0});
  s.a2_over = a2 / (s.rho.hi + 2 * k);
  const long double k2 = k * k, k3 = k2 * k, k4 = k2 * k2, k6 = k4 * k2, k8 = k4 * k4;
  const long double a4 = a2 * a2, a6 = a4 * a2, a8 = a4 * a4;
  const long double d = a2 - 4 * k2;
  s.f1_den = 12 * d;
  s.f2_den = 720 * d * d * d;
  s.p1[0] = -2 * a4 + 4 * a2 * k2;
  s.p1[1] = 24 * k3;
  s.p1[2] = 3 * a2 - 24 * k2;
  s.p1[3] = 2 * k;
  s.n2[0] = -16 * a6 * (a6 + 9 * a4 * k2 + 6 * a2 * k4 - 8 * k6);
  s.n2[1] = 1008 * a4 * k * (a6 - 6 * a4 * k2 + 36 * a2 * k4 - 48 * k6);
  s.n2[2] = -504 * a2 * (3 * a8 - 44 * a6 * k2 + 354 * a4 * k4 - 880 * a2 * k6 + 928 * k8);
  s.n2[3] = -96 * k * (62 * a8 - 1057 * a6 * k2 + 3057 * a4 * k4 - 6056 * a2 * k6 + 2000 * k8);
  s.n2[4] = 126 * (29 * a8 - 424 * a6 * k2 + 1184 * a4 * k4 - 3712 * a2 * k6 + 1280 * k8);
  s.n2[5] = -36 * k * (a6 - 992 * a4 * k2 - 1520 * a2 * k4 - 3200 * k6);
  s.n2[6] = -3 * (125 * a6 + 264 * a4 * k2 + 20112 * a2 * k4 + 7680 * k6);
  s.n2[7] = 126 * k * (a2 + 28 * k2) * (3 * a2 + 4 * k2);
  s.n2[8] = -504 * k2 * (3 * a2 + 4 * k2);
  s.n2[9] = 28 * k * (3 * a2 + 4 * k2);
  s.pu2[0] = -a6 * k;
  s.pu2[1] = a4 * (4 * a2 - 35 * k2);
  s.pu2[2] = 57 * a2 * k * (a2 - 2 * k2);
  s.pu2[3] = -35 * a4 + 142 * a2 * k2 - 25 * k4;
  s.pu2[4] = -0.5L * k * (119 * a2 - 64 * k2);
  s.pu2[5] = 1.5L * (19 * a2 - 15 * k2);
  s.pu2[6] = -7 * k;
  s.pu2[7] = -25.0L / 16;
  s.d1[0] = 4 * a2 * (a2 - 11 * k2);
  s.d1[1] = 4 * k * (11 * a2 - 6 * k2);
  s.d1[2] = -19 * a2 + 16 * k2;
  s.d1[3] = 2 * k;
  s.d1[4] = 2;
  s.d2[0] = -a6 * (4 * a2 - 57 * k2);
  s.d2[1] = -a4 * k * (197 * a2 - 858 * k2);
  s.d2[2] = a2 * (145 * a4 - 1574 * a2 * k2 + 1671 * k4);
  s.d2[3] = k * (1101 * a4 - 2574 * a2 * k2 + 250 * k4);
  s.d2[4] = -0.5L * (845 * a4 - 3211 * a2 * k2 + 784 * k4);
  s.d2[5] = -0.5L * k * (863 * a2 - 538 * k2);
  s.d2[6] = (2911 * a2 - 2384 * k2) / 16;
  s.d2[7] = -355.0L / 8 * k;
  s.d2[8] = -25.0L / 4;
  return s;
}

// R = 4 kappa x - x^2 - a^2 as a pair (x a double: every product exact).
inline ldd lg_r(const lg_setup& s, long double x) {
  long double ph, pl, qh, ql;
  elem::two_prod(4 * s.kappa, x, ph, pl);
  elem::two_prod(x, x, qh, ql);
  return ldd_sub(ldd_sub(ldd_norm(ph, pl), ldd_norm(qh, ql)), ldd{s.a2, 0});
}

// theta in [0, pi] with x = 2 kappa - rho cos(theta), as a pair.
inline ldd lg_theta(const lg_setup& s, long double x) {
  // 1 - cos = (x - a^2/(rho + 2 kappa)) / rho, 1 + cos = (x_+ - x) / rho.
  const ldd one_minus = ldd_div(ldd_sub(ldd{x, 0}, ldd{s.a2_over, 0}), s.rho);
  if (one_minus.hi <= 1) {
    const ldd h = ldd_sqrt(ldd_mul(one_minus, 0.5L));
    return ldd_mul(ldd_asin(h), 2.0L);
  }
  const ldd one_plus = ldd_div(ldd_sub(s.xplus, ldd{x, 0}), s.rho);
  const ldd h = ldd_sqrt(ldd_mul(one_plus, 0.5L));
  constexpr long double pi_h = 0xc90fdaa22168c235p-62L;
  constexpr long double pi_l = -0xece675d1fc8f8cbbp-128L;
  return ldd_sub(ldd_norm(pi_h, pi_l), ldd_mul(ldd_asin(h), 2.0L));
}

// The Liouville-Green phase (pair), y and y' at x, x_- << x < x_+.
inline lg_point lg_eval(const lg_setup& s, long double x, bool want_dy) {
  lg_point p;
  const ldd R = lg_r(s, x);
  const ldd sr = ldd_sqrt(R);
  const long double Rv = R.hi + R.lo;
  const long double srv = sr.hi + sr.lo;
  // F0 = (sqrt(R) + 2 kappa theta + a chi) / 2, sin(chi) = a sqrt(R) / (rho x).
  ldd f0 = ldd_add(sr, ldd_mul(lg_theta(s, x), 2 * s.kappa));
  if (s.a != 0) {
    // chi from 0 at x_+ (and for x >> a^2 / kappa) to pi at x_-: past
    // x = a^2 / (2 kappa), where sin(chi) = 1, the other branch.
    const ldd u = ldd_div(ldd_mul(sr, s.a), ldd_mul(s.rho, x));
    ldd chi = u.hi < 1 ? ldd_asin(u) : ldd{pi_ld / 2, 0};
    if (2 * s.kappa * x < s.a2) chi = ldd_sub(ldd_norm(0xc90fdaa22168c235p-62L, -0xece675d1fc8f8cbbp-128L), chi);
    f0 = ldd_add(f0, ldd_mul(chi, s.a));
  }
  f0 = ldd_mul(f0, 0.5L);
  const long double R32 = Rv * srv;  // R^(3/2)
  const long double F1 = horner(s.p1, x) / (s.f1_den * R32);
  const long double R2 = Rv * Rv;
  const long double R92 = R2 * R2 * srv;  // R^(9/2)
  const long double F2 = horner(s.n2, x) / (s.f2_den * R92);
  p.phase = ldd_add(f0, ldd{F1 + F2, 0});
  const long double u0 = srv / (2 * x);
  const long double R52 = R2 * srv;
  const long double u1 = (4 * s.a2 * s.kappa + x * (4 * s.kappa * s.kappa - 4 * s.a2 + x * x)) / (4 * R52);
  const long double R112 = R52 * R2 * Rv;  // R^(11/2)
  const long double u2 = horner(s.pu2, x) / R112;
  p.y = u0 + (u1 + u2);
  p.dy = 0;
  if (want_dy) {
    const long double dR = 4 * s.kappa - 2 * x;
    const long double du0 = dR / (4 * x * srv) - srv / (2 * x * x);
    const long double du1 = horner(s.d1, x) / (4 * R52 * Rv);
    const long double du2 = horner(s.d2, x) / (R112 * Rv);
    p.dy = du0 + (du1 + du2);
  }
  return p;
}

// 2^k for the pair series' rescaling.
inline constexpr long double series_rescale_above = 0x1p8000L;

// C(n + a, n) = prod_{j=1..a} (n + j) / j for a <= laguerre_asymptotic_order_max
// (below 2^5000: every factor is below 2^33).
inline long double binomial_small_order(long double n, unsigned a) {
  long double c = 1;
  for (unsigned j = 1; j <= a; ++j) c = c * (n + j) / j;
  return c;
}

// log C(n + a, n - k) |x|^k / k!, a bound-quality estimate (the log-gamma
// values of arguments near 2^32 are good to about 1e-8 absolutely). The
// library's own log-gamma: the C library's lgammal writes the global signgam,
// a data race between threads.
inline long double log_gamma_positive(long double z) { return velth::math::lgamma(z, ErrnoPolicy()); }

inline long double log_series_term(long double n, long double a, long double y, long double k) {
  return log_gamma_positive(n + a + 1) - log_gamma_positive(n - k + 1) - log_gamma_positive(a + k + 1) -
         log_gamma_positive(k + 1) + k * elem::log(y);
}

// ln(2^1024) plus a margin for the bounds' own slack.
inline constexpr long double log_beyond_double = 712;

// L_n^a(-y), y >= 0: sum_k C(n + a, n - k) y^k / k!, every term positive.
// Term k + 1 is term k times (n - k) y / ((k + 1)(a + k + 1)): the terms rise
// to the largest one at k*, the root of (n - k) y = (k + 1)(a + k + 1), and
// fall from there. Where that term is beyond the double range so is the sum
// (+inf at once); else the sum is taken until the terms are below 2^-66 of
// it, past k* (some sqrt(n y) + a few hundred terms: the largest term below
// e^712 means 2 sqrt(n y) < 720 or so).
inline long double negative_x(long double n, unsigned a, long double y) {
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  const long double A = a;
  // The positive root of k^2 + b k + c = 0, b = a + 2 + y, c = a + 1 - n y,
  // in the form without cancellation.
  const long double b = A + 2 + y;
  const long double c = (A + 1) - n * y;
  long double kstar = c < 0 ? -2 * c / (b + std::sqrt(b * b - 4 * c)) : 0;
  if (!(kstar >= 0)) kstar = n;  // b^2 beyond the long double range: y is huge
  if (kstar > n) kstar = n;
  kstar = std::floor(kstar);
  if (log_series_term(n, A, y, kstar) > log_beyond_double) return inf;
  if (a > laguerre_asymptotic_order_max) return inf;  // C(n + a, n) alone is beyond 2^1024
  long double term = binomial_small_order(n, a);
  long double sum = term;
  long double left = n;   // n - k
  long double k1 = 1;     // k + 1
  long double ak1 = A + 1;  // a + k + 1
  while (left > 0) {
    term *= (left * y) / (k1 * ak1);
    sum += term;
    if (sum > 0x1p1100L) return inf;  // the bound above has slack; this has none
    if (k1 > kstar && term < 0x1p-66L * sum) break;
    left -= 1;
    k1 += 1;
    ak1 += 1;
  }
  return sum;
}

// L_n^a(x) for 0 < kappa x <= 64 by the alternating series in pairs:
// L = C(n + a, n) sum_k (-1)^k tau_k, tau_(k+1) = tau_k (n - k) x / ((k + 1)(a + k + 1)).
inline long double small_x_pair_series(long double n, unsigned a, long double x) {
  const long double A = a;
  ldd tau{1, 0};
  ldd sum{1, 0};
  long double left = n;
  long double k1 = 1;
  long double ak1 = A + 1;
  for (int k = 0; k < 400 && left > 0; ++k) {
    long double ph, pl;
    elem::two_prod(left, x, ph, pl);  // (n - k) x, exact
    tau = ldd_div(ldd_mul(tau, ldd_norm(ph, pl)), ldd{k1 * ak1, 0});
    tau = ldd_neg(tau);
    sum = ldd_add(sum, tau);
    if (std::fabs(tau.hi) < 0x1p-70L * std::fabs(sum.hi) && k1 > n * x) break;
    left -= 1;
    k1 += 1;
    ak1 += 1;
  }
  return binomial_small_order(n, a) * (sum.hi + sum.lo);
}

// sign(sin(phase)) with the phase a pair, reduced by 2 pi.
inline int sign_of_sine(const ldd& phase, long double add) {
  const long double p = reduce_two_pi(phase) + add;
  return elem::sin(p) < 0 ? -1 : 1;
}

// The sign of L_n^a(x), x_- < x < x_+, from the analytic Liouville-Green
// phase referred to the nearer turning point (Bohr-Sommerfeld: the phase from
// x_- to x_+ is (n + 1/2) pi), with Ai's Maclaurin series next to it.
inline int sign_from_turning_points(const lg_setup& s, unsigned n, long double x) {
  const int parity = (n & 1) ? -1 : 1;
  if (x <= s.a2_over) return 1;  // before the first zero
  if (x >= s.xplus.hi) return parity;
  const lg_point p = lg_eval(s, x, false);
  const ldd pi_pair = ldd_norm(0xc90fdaa22168c235p-62L, -0xece675d1fc8f8cbbp-128L);
  const ldd fplus = ldd_mul(pi_pair, s.kappa);         // F0(x_+) = kappa pi
  const ldd fminus = ldd_mul(pi_pair, s.a * 0.5L);     // F0(x_-) = a pi / 2
  const long double mid = s.kappa;  // between the turning points
  // The leading phase F0 and the corrections F1 + F2 (which have no finite
  // part at either turning point).
  const ldd R = lg_r(s, x);
  const long double Rv = R.hi + R.lo;
  const long double srv = std::sqrt(Rv);
  const long double F1 = horner(s.p1, x) / (s.f1_den * Rv * srv);
  const long double R2 = Rv * Rv;
  const long double F2 = horner(s.n2, x) / (s.f2_den * R2 * R2 * srv);
  const ldd f0 = ldd_sub(p.phase, ldd{F1 + F2, 0});
  ldd theta;
  long double corr;
  int sign_out;  // the sign beyond that turning point
  if (x >= mid) {
    theta = ldd_sub(fplus, f0);
    corr = -(F1 + F2);
    sign_out = parity;
  } else {
    theta = ldd_sub(f0, fminus);
    corr = F1 + F2;
    sign_out = 1;
  }
  const long double th = theta.hi + theta.lo;
  if (!(th >= 1)) return sign_out;
  if (th < 16) {
    const long double xi = th + (corr + 5 / (72 * th));
    const long double zz = elem::cbrt(2.25L * xi * xi);
    return airy_ai_negative(zz) < 0 ? -sign_out : sign_out;
  }
  return sign_of_sine(ldd_add(theta, ldd{corr, 0}), pi_ld / 4) * sign_out;
}

}  // namespace laguerre_large

// L_n^a(x) for n > laguerre_recurrence_max (see the top of this file).
inline long double laguerre_large_degree(unsigned n, unsigned a, long double x) {
  using namespace laguerre_large;
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  if (std::isnan(x)) return x;
  const long double N = n;
  if (x <= 0) {
    if (std::isinf(x)) return inf;
    return negative_x(N, a, -x);
  }
  const int parity = (n & 1) ? -1 : 1;
  if (std::isinf(x)) return parity * inf;
  const long double kappa = N + (static_cast<long double>(a) + 1) / 2;
  const lg_setup s = make_setup(kappa, a);
  if (!(x < s.xplus.hi)) return parity * inf;  // beyond every zero, growing: e^(x/2) > e^(10^4)
  if (a > laguerre_asymptotic_order_max) return sign_from_turning_points(s, n, x) * inf;
  if (kappa * x <= 64) return small_x_pair_series(N, a, x);
  // Tricomi's expansion up to x_T, where its terms' cancellation stays below 2^4.
  const long double xT = std::cbrt(2304 * kappa);
  if (x <= xT) {
    long double t, dt;
    tricomi(kappa, a, x, t, dt);
    if (x > 22000) return (t < 0 ? -1 : 1) * inf;
    return elem::exp(x / 2) * t;
  }
  if (x >= kappa) return sign_from_turning_points(s, n, x) * inf;
  // Liouville-Green from x_ref = x_T, matched to Tricomi's value there.
  long double t, dt;
  const long double xr = xT;
  tricomi(kappa, a, xr, t, dt);
  const lg_point pr = lg_eval(s, xr, true);
  const lg_point px = lg_eval(s, x, false);
  const long double sy = std::sqrt(pr.y);
  const long double a1h = (static_cast<long double>(a) + 1) / 2;
  const long double C = t * sy;
  const long double S = -(dt + (a1h / xr) * t + pr.dy * t / (2 * pr.y)) / sy;
  const long double d = reduce_two_pi(ldd_sub(px.phase, pr.phase));
  long double sin_d, cos_d;
  elem::sincos(d, &sin_d, &cos_d);
  const long double w = C * cos_d - S * sin_d;
  if (x > 22000) return (w < 0 ? -1 : 1) * inf;  // e^(x/2) beyond long double
  const long double scale = elem::exp(x / 2) * elem::pow(xr / x, a1h) / std::sqrt(px.y);
  return scale * w;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_LAGUERRE_ASYMPTOTIC_HPP
