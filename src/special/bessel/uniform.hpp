// Olver's uniform expansion of J_v(x) and Y_v(x) next to the turning point
// x = v (DLMF 10.20(i)), for the large orders where Debye's expansions do not
// converge (|x - v| below about 10 v^(1/3)):
//
//   J_v(v z) = Phi (Ai(a) v^(-1/3) (1 + A_1/v^2 + A_2/v^4) + Ai'(a) v^(-5/3) (B_0 + B_1/v^2 + B_2/v^4)),
//   Y_v(v z) = -Phi (Bi(a) v^(-1/3) (1 + A_1/v^2 + A_2/v^4) + Bi'(a) v^(-5/3) (B_0 + B_1/v^2 + B_2/v^4)),
//
// a = v^(2/3) zeta = (v - x) v^(-1/3) Zp(s), s = 1 - x/v, with zeta/s, Phi and
// the A_k, B_k as polynomials in s on |s| <= 1/8 (tables/bessel_uniform.hpp).
// The first omitted terms, A_3/v^6 and B_3/v^6 times the others, are below
// 2^-70 relative for v >= 1000 (A_3(0) = -3.5e-4, B_3(0) = -4.7e-4).
//
// The Airy functions come from their Maclaurin series for |a| <= 1 and from
// the Bessel functions of orders 1/3 and 2/3 beyond (DLMF 9.6(i)): K and I
// of argument xi = (2/3) a^(3/2) for a > 1, J and Y of xi = (2/3)(-a)^(3/2)
// for a < -1.
#ifndef VELTH_SPECIAL_BESSEL_UNIFORM_HPP
#define VELTH_SPECIAL_BESSEL_UNIFORM_HPP

#include <cmath>
#include <limits>

#include "policies/error_handling.hpp"
#include "special/bessel/dd.hpp"
#include "special/bessel/debye.hpp"
#include "special/bessel/ik.hpp"
#include "special/bessel/jy.hpp"
#include "special/tables/bessel_uniform.hpp"

namespace velth::math::detail {

namespace bessel_uniform {

// Orders from which the uniform expansion is used next to the turning point.
inline constexpr long double min_order = 1000;

// y^(1/3) as a double-long-double, from c0 = cbrtl(y): c0 + (y - c0^3)/(3 c0^2),
// the residual formed exactly.
inline bessel_dd::dd_real cube_root(long double y, long double c0) {
  const bessel_dd::dd_real c3 = bessel_dd::mul(bessel_dd::product(c0, c0), c0);
  const long double e = bessel_dd::value(bessel_dd::sub(bessel_dd::from(y), c3));
  return bessel_dd::normalise(c0, e / (3 * c0 * c0));
}

template <int N>
inline long double poly(const long double (&c)[N], long double s) {
  long double p = c[N - 1];
  for (int i = N - 2; i >= 0; --i) p = p * s + c[i];
  return p;
}

// Ai(0) = 1/(3^(2/3) Gamma(2/3)) and -Ai'(0) = 1/(3^(1/3) Gamma(1/3)).
inline constexpr long double airy_c1 = 0.355028053887817239260063186004183176L;
inline constexpr long double airy_c2 = 0.258819403792806798405183560189203963L;
inline constexpr long double root_three = 1.73205080756887729352744634150587237L;

// Ai, Ai', Bi, Bi' for |z| <= 1: Ai = c1 f - c2 g, Bi = sqrt(3) (c1 f + c2 g),
// f = sum 3^k (1/3)_k z^3k/(3k)!, g = sum 3^k (2/3)_k z^(3k+1)/(3k+1)!; the
// terms fall by at least 1/((3k - 2) 3k) and the sums stop below 2^-66.
inline void airy_maclaurin(long double z, long double* ai, long double* aip, long double* bi, long double* bip) {
  const long double z3 = z * z * z;
  long double f = 1, fp = 0, g = z, gp = 1;
  long double tf = 1, tg = z, tfp = z * z / 2, tgp = 1;
  fp = tfp;
  for (int k = 1; k < 40; ++k) {
    const long double k3 = 3.0L * k;
    tf *= z3 / ((k3 - 1) * k3);
    tg *= z3 / ((k3 + 1) * k3);
    tgp *= z3 / ((k3 - 2) * k3);
    f += tf;
    g += tg;
    gp += tgp;
    if (k > 1) {
      tfp *= z3 / ((k3 - 1) * (k3 - 3));
      fp += tfp;
    }
    if (std::fabs(tf) + std::fabs(tg) + std::fabs(tfp) + std::fabs(tgp) < 0x1p-66L) break;
  }
  *ai = airy_c1 * f - airy_c2 * g;
  *aip = airy_c1 * fp - airy_c2 * gp;
  *bi = root_three * (airy_c1 * f + airy_c2 * g);
  *bip = root_three * (airy_c1 * fp + airy_c2 * gp);
}

// Ai, Ai', Bi, Bi' at the double-long-double argument z (used for |z| up to
// about 15). Ai(z) varies like e^(-(2/3) z^(3/2)): a relative error e of the
// argument costs (3/2) e |z|^(3/2) of the value, 50 ulps at |z| = 12. So the
// functions are taken at a long double argument z0 (z.hi, or the one whose
// xi = (2/3)|z0|^(3/2) is the long double xi handed to the Bessel functions)
// and carried to z by Taylor's formula with Ai'' = z Ai:
//   Ai(z) = Ai(z0) + d Ai'(z0) + (d^2/2) z0 Ai(z0), Ai'(z) = Ai'(z0) + d z0 Ai(z0),
// d = z - z0 (below 2^-60 |z|; the d^3 terms are far below 2^-64), and the
// same for Bi.
template <class Policy>
inline void airy(bessel_dd::dd_real z, long double* ai, long double* aip, long double* bi, long double* bip,
                 const Policy& pol) {
  long double d;  // z - z0
  long double z0 = z.hi;
  if (std::fabs(z.hi) <= 1) {
    airy_maclaurin(z.hi, ai, aip, bi, bip);
    d = z.lo;
  } else {
    constexpr long double third = 1.0L / 3;
    constexpr long double two_thirds = 2.0L / 3;
    constexpr long double pi = constants::pi;
    // xi = (2/3) |z|^(3/2) in double-long-double; the Bessel functions at its
    // high part, which is xi(z0) for z0 = z - d, d = +-xi.lo / sqrt|z|.
    const bessel_dd::dd_real rz = z.hi > 0 ? z : bessel_dd::neg(z);
    const bessel_dd::dd_real xd =
        bessel_dd::div(bessel_dd::mul(bessel_dd::mul(rz, bessel_dd::sqrt(rz)), 2.0L), bessel_dd::from(3.0L));
    const long double xi = xd.hi;
    const long double r = rz.hi;
    const long double sr = std::sqrt(r);
    d = (z.hi > 0 ? xd.lo : -xd.lo) / sr;
    if (z.hi > 0) {
      long double i1, k1, i2, k2;
      bessel_ik(third, xi, &i1, &k1, want_i, pol);
      bessel_ik(two_thirds, xi, &i2, &k2, want_i, pol);
      const long double c = sr / root_three;  // sqrt(z/3)
      *ai = c * k1 / pi;
      *aip = -(r / (pi * root_three)) * k2;
      *bi = c * (2 * i1 + (root_three / pi) * k1);
      *bip = (r / root_three) * (2 * i2 + (root_three / pi) * k2);
    } else {
      long double j1, y1, j2, y2;
      bessel_jy(third, xi, &j1, &y1, want_j | want_y, pol);
      bessel_jy(two_thirds, xi, &j2, &y2, want_j | want_y, pol);
      *ai = (sr / 2) * (j1 - y1 / root_three);
      *aip = (r / 2) * (j2 + y2 / root_three);
      *bi = -(sr / 2) * (j1 / root_three + y1);
      *bip = (r / 2) * (j2 / root_three - y2);
    }
  }
  const long double a0 = *ai, ap0 = *aip, b0 = *bi, bp0 = *bip;
  *ai = a0 + d * (ap0 + (d / 2) * z0 * a0);
  *aip = ap0 + d * z0 * a0;
  *bi = b0 + d * (bp0 + (d / 2) * z0 * b0);
  *bip = bp0 + d * z0 * b0;
}

}  // namespace bessel_uniform

// J_v(x) and Y_v(x) by the uniform expansion, v >= 1000 and |1 - x/v| <= 1/8;
// returns false (writing nothing) elsewhere.
template <class Policy>
bool bessel_jy_uniform(long double v, long double x, long double* J, long double* Y, const Policy& pol) {
  using namespace bessel_uniform;
  namespace t = tables;
  if (!(v >= min_order)) return false;
  const bessel_dd::dd_real d = bessel_dd::sum(v, -x);  // v - x, exactly
  const long double s = (d.hi + d.lo) / v;
  if (!(std::fabs(s) <= t::uniform_s_max)) return false;
  // a = v^(2/3) zeta = (v - x) v^(-1/3) Zp(s) in double-long-double: v^(1/3)
  // by one Newton step on cbrtl(v), Zp = 2^(1/3) + s (Zp(s) - Zp(0))/s with
  // 2^(1/3) likewise (the rest, below 0.05 Zp, in long double).
  const long double c = std::cbrt(v);
  const bessel_dd::dd_real cube_root_v = cube_root(v, c);
  long double tail = t::uniform_Zp[19];
  for (int i = 18; i >= 1; --i) tail = tail * s + t::uniform_Zp[i];
  const bessel_dd::dd_real zp = bessel_dd::add(cube_root(2.0L, std::cbrt(2.0L)), s * tail);
  const bessel_dd::dd_real a = bessel_dd::mul(bessel_dd::div(d, cube_root_v), zp);
  const long double v2 = 1 / (v * v);
  const long double sa = 1 + v2 * (poly(t::uniform_A1, s) + v2 * poly(t::uniform_A2, s));
  const long double sb = poly(t::uniform_B0, s) + v2 * (poly(t::uniform_B1, s) + v2 * poly(t::uniform_B2, s));
  long double ai, aip, bi, bip;
  airy(a, &ai, &aip, &bi, &bip, pol);
  const long double phi = poly(t::uniform_Phi, s);
  const long double c1 = phi / c;
  const long double c2 = c1 / ((c * c) * (c * c));
  *J = c1 * ai * sa + c2 * aip * sb;
  *Y = -(c1 * bi * sa + c2 * bip * sb);
  return true;
}


// J_a(x) and Y_a(x), a >= 0 and x > 0 finite, by an expansion in the order
// where one converges: Debye's (either side of the turning point) or, for
// a >= 1000 next to it, the uniform one. kind says which are needed: on the
// monotone side (x < a) only those are computed (the other is NaN); the other
// forms give both. J below the long double range comes back as 0, Y beyond
// it as -inf, or, where y_scale is given, as *Y / *y_scale (set to 1 where
// no scaling was needed), without any report. Returns false, writing
// nothing, where none applies.
template <class Policy>
bool bessel_jy_asymptotic(long double a, long double x, int kind, long double* J, long double* Y,
                          const Policy& pol, long double* y_scale) {
  if (x > a) {
    if (bessel_debye::jy_oscillatory(a, x, J, Y)) {
      if (y_scale != nullptr) *y_scale = 1;
      if (std::isnan(*J) && !std::isinf(x)) {
        *J = *Y = policies::raise_evaluation_error("velth::math::bessel_jy<%1%>(%1%,%1%)",
                                                   "The phase is beyond the working precision: %1%",
                                                   std::numeric_limits<long double>::quiet_NaN(), pol);
      }
      return true;
    }
  } else if (x < a) {
    if (bessel_debye::jy_monotone(a, x, (kind & want_j) != 0, (kind & want_y) != 0, J, Y, y_scale)) return true;
  }
  if (!bessel_jy_uniform(a, x, J, Y, pol)) return false;
  if (y_scale != nullptr) *y_scale = 1;
  return true;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_BESSEL_UNIFORM_HPP
