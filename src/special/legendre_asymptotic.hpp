// Large-degree methods of the Legendre functions, O(1) in the degree, and the
// double-long-double arithmetic their phases need.
//
// P_n(x), away from x = +-1: the Stieltjes expansion (convergent for
// sin t > 1/2, asymptotic in n elsewhere),
//   P_n(cos t) = C_n sum_k h_k cos(a_k) / (2 sin t)^(k + 1/2),
//   C_n = (2/sqrt(pi)) Gamma(n + 1)/Gamma(n + 3/2),
//   h_0 = 1, h_k = h_(k-1) (k - 1/2)^2 / (k (n + k + 1/2)),
//   a_k = (n + k + 1/2) t - (k + 1/2) pi/2.
// P_n(x), next to x = +-1: the Bessel-type expansion
//   P_n(cos t) = sqrt(t / sin t) (J0(v t) sum_s A_s(t) v^(-2s)
//                                 - J1(v t) sum_s B_s(t) v^(-2s-1)),  v = n + 1/2,
// with the coefficient functions A_s, B_s of tools/tables/gen_legendre_tables.py.
// These are the two expansions with which Bogaert, Michiels and Fostier (SIAM
// J. Sci. Comput. 34, 2012) compute Gauss-Legendre nodes at any degree.
//
// The phase (n + 1/2) t reaches 2^32 pi/2 at the largest degrees, so the angle
// is formed as a double-long-double (a double-precision arcsine refined by one
// Newton step with a sine of about 110 bits), its product with the degree
// exactly, and the reduction by pi/2 with a three-part pi/2; only the reduced
// phase, below pi/4, is rounded to long double.
#ifndef VELTH_SPECIAL_LEGENDRE_ASYMPTOTIC_HPP
#define VELTH_SPECIAL_LEGENDRE_ASYMPTOTIC_HPP

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "elementary/fp80.hpp"
#include "elementary/asin.hpp"
#include "elementary/reduce.hpp"
#include "special/bessel/j0_j1.hpp"
#include "special/constants.hpp"
#include "special/tables/bessel_j0_c.hpp"
#include "special/tables/bessel_j0_s.hpp"
#include "special/tables/bessel_j1_c.hpp"
#include "special/tables/bessel_j1_s.hpp"
#include "special/tables/legendre_tables.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

// ---------------------------------------------------------------------------
// Double-long-double values hi + lo, |lo| <= ulp(hi)/2 after normalisation.

struct ddouble {
  long double hi, lo;
};

inline ddouble dd_sum(long double a, long double b) {
  ddouble r;
  elem::two_sum(a, b, r.hi, r.lo);
  return r;
}

// |hi| >= |lo| (or hi = 0).
inline ddouble dd_normalise(long double hi, long double lo) {
  ddouble r;
  elem::fast_two_sum(hi, lo, r.hi, r.lo);
  return r;
}

inline ddouble dd_neg(ddouble a) { return {-a.hi, -a.lo}; }

inline ddouble dd_add(ddouble a, ddouble b) {
  const ddouble s = dd_sum(a.hi, b.hi);
  return dd_normalise(s.hi, s.lo + (a.lo + b.lo));
}

inline ddouble dd_mul(ddouble a, ddouble b) {
  ddouble p;
  elem::two_prod(a.hi, b.hi, p.hi, p.lo);
  return dd_normalise(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline ddouble dd_mul(ddouble a, long double b) {
  ddouble p;
  elem::two_prod(a.hi, b, p.hi, p.lo);
  return dd_normalise(p.hi, p.lo + a.lo * b);
}

// a / b to about 2^-125 relative.
inline ddouble dd_div(ddouble a, ddouble b) {
  const long double q = a.hi / b.hi;
  const ddouble qb = dd_mul(b, q);
  const ddouble rem = dd_add(a, dd_neg(qb));
  return dd_normalise(q, rem.hi / b.hi);
}

// sqrt(a) for a > 0 given as a long double: the long double root and its
// correction from the exact square.
inline ddouble dd_sqrt(long double a) {
  const long double r = std::sqrt(a);
  long double sq, sq_lo;
  elem::two_prod(r, r, sq, sq_lo);
  return dd_normalise(r, ((a - sq) - sq_lo) / (2 * r));
}

// Conversions of long doubles holding small integers (or values to round to
// one) through double: the x87 conversion to an integer with truncation
// switches the rounding mode twice, which costs more than the rest of a table
// lookup; SSE's conversion from double does not.
inline int table_index(long double t) { return static_cast<int>(static_cast<double>(t * 64 + 0.5L)); }
inline unsigned quadrant_of(long double q) {
  return static_cast<unsigned>(static_cast<std::int64_t>(static_cast<double>(q)) & 3);
}

// sin t and cos t to about 2^-110 absolute for |t| <= 101/64 + 1/128:
// t = j/64 + b with |b| <= 1/128 (the subtraction is exact), the tabulated
// sine and cosine of j/64 and the Taylor series of sin b and cos b - 1 (to
// b^11 and b^10), whose terms from b^5 and b^6 on are below 2^-41 and 2^-48
// and so need no more than long double.
inline void dd_sincos(long double t, ddouble& s, ddouble& c) {
  const bool negative = t < 0;
  if (negative) t = -t;
  const int j = table_index(t);
  const long double b = t - static_cast<long double>(j) / 64;
  ddouble b2;
  elem::two_prod(b, b, b2.hi, b2.lo);
  const long double w = b2.hi;
  // sin b = b - b^3/6 + b^5 (1/120 - b^2/5040 + b^4/362880 - b^6/39916800)
  const ddouble b3 = dd_mul(b2, b);
  const ddouble t3 = dd_mul(b3, ddouble{tables::legendre_sixth_hi, tables::legendre_sixth_lo});
  const long double tail_s = (b3.hi * w) * (1.0L / 120 - w * (1.0L / 5040 - w * (1.0L / 362880 - w * (1.0L / 39916800))));
  const ddouble sb = dd_add(ddouble{b, 0}, ddouble{-t3.hi, tail_s - t3.lo});
  // cos b - 1 = -b^2/2 + b^4/24 - b^6 (1/720 - b^2/40320 + b^4/3628800)
  const ddouble b4 = dd_mul(b2, b2);
  const ddouble t4 = dd_mul(b4, ddouble{tables::legendre_inv24_hi, tables::legendre_inv24_lo});
  const long double tail_c = -(b4.hi * w) * (1.0L / 720 - w * (1.0L / 40320 - w * (1.0L / 3628800)));
  const ddouble cm1 = dd_add(ddouble{-b2.hi / 2, -b2.lo / 2}, ddouble{t4.hi, t4.lo + tail_c});
  const ddouble sa{tables::legendre_sin64[j][0], tables::legendre_sin64[j][1]};
  const ddouble ca{tables::legendre_cos64[j][0], tables::legendre_cos64[j][1]};
  // sin(a + b) = sa + (sa cm1 + ca sb), cos(a + b) = ca + (ca cm1 - sa sb)
  s = dd_add(sa, dd_add(dd_mul(sa, cm1), dd_mul(ca, sb)));
  c = dd_add(ca, dd_add(dd_mul(ca, cm1), dd_neg(dd_mul(sa, sb))));
  if (negative) s = dd_neg(s);
}

// sin t and cos t to about 2^-63 relative for |t| <= 101/64 + 1/128, from the
// same table: sin(a + b) = sa + (ca b + sa (cos b - 1) + ca (sin b - b)).
inline void ld_sincos(long double t, long double& s, long double& c) {
  const bool negative = t < 0;
  if (negative) t = -t;
  const int j = table_index(t);
  const long double b = t - static_cast<long double>(j) / 64;
  const long double w = b * b;
  const long double sb3 = -(b * w) * (1.0L / 6 - w * (1.0L / 120 - w * (1.0L / 5040 - w * (1.0L / 362880))));
  const long double cb1 = -w * (0.5L - w * (1.0L / 24 - w * (1.0L / 720 - w * (1.0L / 40320))));
  const long double sa = tables::legendre_sin64[j][0];
  const long double ca = tables::legendre_cos64[j][0];
  const long double sb = b + sb3;
  s = sa + ((tables::legendre_sin64[j][1] + ca * sb) + sa * cb1);
  c = ca + ((tables::legendre_cos64[j][1] - sa * sb) + ca * cb1);
  if (negative) s = -s;
}

// sin t and cos t to about 2^-80 absolute for |t| <= 101/64 + 1/128: as
// ld_sincos with the products ca b and sa b exact and every other part below
// 2^-15 (so that its rounding stays below 2^-79).
inline void semi_dd_sincos(long double t, ddouble& s, ddouble& c) {
  const bool negative = t < 0;
  if (negative) t = -t;
  const int j = table_index(t);
  const long double b = t - static_cast<long double>(j) / 64;
  const long double w = b * b;
  const long double sb3 = -(b * w) * (1.0L / 6 - w * (1.0L / 120 - w * (1.0L / 5040 - w * (1.0L / 362880))));
  const long double cb1 = -w * (0.5L - w * (1.0L / 24 - w * (1.0L / 720 - w * (1.0L / 40320))));
  const long double sa = tables::legendre_sin64[j][0];
  const long double ca = tables::legendre_cos64[j][0];
  const long double sa_lo = tables::legendre_sin64[j][1];
  const long double ca_lo = tables::legendre_cos64[j][1];
  long double p, pe, q, qe;
  elem::two_prod(ca, b, p, pe);
  elem::two_prod(sa, b, q, qe);
  const ddouble sh = dd_sum(sa, p);
  s = dd_normalise(sh.hi, sh.lo + (((sa_lo + pe) + ca_lo * b) + (sa * cb1 + ca * sb3)));
  const ddouble ch = dd_sum(ca, -q);
  c = dd_normalise(ch.hi, ch.lo + (((ca_lo - qe) - sa_lo * b) + (ca * cb1 - sa * sb3)));
  if (negative) s = dd_neg(s);
}

// asin(y) for y = y.hi + y.lo, |y| <= 0.53: the double-precision arcsine a0
// and one Newton step a0 + (y - sin a0)/cos a0, which squares its error (below
// 2^-52 relative); y.hi - sin a0 is exact. With the sine of dd_sincos the
// result is good to about 2^-104 relative, with that of semi_dd_sincos
// (cheaper: for the phases of degrees below 2^11) to about 2^-78 absolute.
inline ddouble dd_asin(ddouble y, bool full_precision) {
  const long double a0 = static_cast<double>(elem::asin(static_cast<double>(y.hi)));
  ddouble s, c;
  if (full_precision) {
    dd_sincos(a0, s, c);
  } else {
    semi_dd_sincos(a0, s, c);
  }
  const long double correction = (((y.hi - s.hi) - s.lo) + y.lo) / c.hi;
  return dd_normalise(a0, correction);
}

// sqrt(a) for a = a.hi + a.lo > 0, to about 2^-125 relative.
inline ddouble dd_sqrt(ddouble a) {
  const long double r = std::sqrt(a.hi);
  long double sq, sq_lo;
  elem::two_prod(r, r, sq, sq_lo);
  return dd_normalise(r, (((a.hi - sq) - sq_lo) + a.lo) / (2 * r));
}

// asin(y) for 0 <= y < 1 as hi + lo: dd_asin below 1/2, above by
// asin y = pi/2 - 2 asin(sqrt((1 - y)/2)) (1 - y exact in double-long-double).
inline ddouble dd_asin_unit(ddouble y) {
  if (y.hi <= 0.5L) return dd_asin(y, true);
  const ddouble h = dd_add(ddouble{0.5L, 0}, ddouble{-y.hi / 2, -y.lo / 2});
  const ddouble a = dd_asin(dd_sqrt(h), true);
  return dd_add(ddouble{tables::legendre_half_pi_hi, tables::legendre_half_pi_lo}, ddouble{-2 * a.hi, -2 * a.lo});
}

// p = q pi/2 + r for a double-long-double |p| < 2^33 (see reduce_half_pi):
// returns q mod 4 and r, |r| <= pi/4 + 2^-60, to about 2^-90 absolute.
inline unsigned reduce_half_pi(ddouble p, ddouble& r) {
  const long double q = std::rint(p.hi * constants::two_div_pi);
  const long double r1 = p.hi - q * tables::legendre_half_pi_1;
  const ddouble r2 = dd_sum(r1, -(q * tables::legendre_half_pi_2));
  const long double rest = (r2.lo + p.lo) - q * tables::legendre_half_pi_3;
  r = dd_sum(r2.hi, rest);
  return quadrant_of(q);
}

// Degrees below this need the angle to about 2^-78 only (its error times the
// degree stays below 2^-67).
inline constexpr long double legendre_semi_dd_degree = 2048;

// nu t = q pi/2 + r for |nu t| < 2^33: returns q mod 4 and r = r.hi + r.lo
// (|r| <= pi/4 + 2^-60), to about 2^-90 absolute. q C1 and q C2 are exact (C1,
// C2 of 31 bits, q below 2^33), ph - q C1 is exact (the two are within pi/4 of
// each other), and the sum with -q C2 is carried exactly.
inline unsigned reduce_half_pi(long double nu, ddouble t, ddouble& r) {
  long double ph, pl;
  elem::two_prod(nu, t.hi, ph, pl);
  pl += nu * t.lo;
  const long double q = std::rint(ph * constants::two_div_pi);
  const long double r1 = ph - q * tables::legendre_half_pi_1;
  const ddouble r2 = dd_sum(r1, -(q * tables::legendre_half_pi_2));
  const long double rest = (r2.lo + pl) - q * tables::legendre_half_pi_3;
  r = dd_sum(r2.hi, rest);
  return quadrant_of(q);
}

// theta = q pi/2 + r for a finite theta (a double or a long double, used as
// it is): q mod 4 and r;
// |theta| <= pi/4 as it is. Below 2^30 as reduce_half_pi with nu = 1 (which
// needs no product), beyond by the library's exact reduction of any long
// double (elementary/reduce.hpp).
template <class A>
inline unsigned reduce_angle(A theta, ddouble& r) {
  const A a = std::fabs(theta);
  if (a <= 0.785398163397448309616L) {
    r = ddouble{theta, 0};
    return 0;
  }
  if (!(a < 0x1p30L)) {
    const std::int64_t q = elem::reduce_half_pi(theta, r.hi, r.lo);
    return static_cast<unsigned>(q) & 3;
  }
  const long double q = std::rint(theta * constants::two_div_pi);
  const long double r1 = theta - q * tables::legendre_half_pi_1;
  const ddouble r2 = dd_sum(r1, -(q * tables::legendre_half_pi_2));
  r = dd_sum(r2.hi, r2.lo - q * tables::legendre_half_pi_3);
  return quadrant_of(q);
}

// cos and sin of k pi/2 + r, k in 0..3, r = r.hi + r.lo with |r| <= pi/4.
inline void quadrant_cos_sin(unsigned k, ddouble r, long double& c, long double& s) {
  long double sr0, cr0;
  ld_sincos(r.hi, sr0, cr0);
  const long double sr = sr0 + r.lo * cr0;
  const long double cr = cr0 - r.lo * sr0;
  switch (k & 3) {
    case 0: c = cr; s = sr; break;
    case 1: c = -sr; s = cr; break;
    case 2: c = -cr; s = -sr; break;
    default: c = sr; s = -cr; break;
  }
}

template <std::size_t N>
inline long double horner(const long double (&p)[N], long double t) {
  long double r = p[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) r = r * t + p[i];
  return r;
}

// ---------------------------------------------------------------------------
// The angle of x = cos t, 0 <= x < 1, as the arcsine the expansions start
// from: t = pi/2 - asin(x) for x <= 1/2, t = 2 asin(sqrt((1 - x)/2)) above
// (both arcsines below pi/6). 1 - x is exact for a double x.
struct legendre_angle {
  ddouble a;       // the arcsine
  bool from_pole;  // t = 2a (else t = pi/2 - a)
  long double s;   // sin t = sqrt((1 - x)(1 + x))
  long double x;   // cos t
};

inline legendre_angle legendre_angle_of(long double x, long double nu) {
  const bool full = nu >= legendre_semi_dd_degree;
  legendre_angle g;
  g.s = std::sqrt((1 - x) * (1 + x));
  g.x = x;
  g.from_pole = x > 0.5L;
  if (g.from_pole) {
    const long double h = (1 - x) / 2;  // exact
    g.a = dd_asin(dd_sqrt(h), full);
  } else {
    g.a = dd_asin(ddouble{x, 0}, full);
  }
  return g;
}

// The angle t in [0, pi/2] of an angle reduced as k pi/2 + r (reduce_half_pi,
// |r| <= pi/4), folded by |cos| and |sin|: k even gives t = |r| = 2 (|r|/2),
// k odd t = pi/2 - |r|; s and x from the tabulated sine and cosine of r.
inline legendre_angle legendre_angle_of_reduced(unsigned k, ddouble r) {
  legendre_angle g;
  if (r.hi < 0) r = dd_neg(r);
  long double sr, cr;
  ld_sincos(r.hi, sr, cr);
  sr += r.lo * cr;
  cr -= r.lo * sr;
  if ((k & 1) == 0) {
    g.from_pole = true;
    g.a = ddouble{r.hi / 2, r.lo / 2};
    g.s = sr;
    g.x = cr;
  } else {
    g.from_pole = false;
    g.a = r;
    g.s = cr;
    g.x = sr;
  }
  return g;
}

// t = acos x to long double.
inline long double legendre_angle_value(const legendre_angle& g) {
  return g.from_pole ? 2 * g.a.hi + 2 * g.a.lo : (tables::legendre_half_pi_hi - g.a.hi) + (tables::legendre_half_pi_lo - g.a.lo);
}

// cos and sin of nu t - pi/4, nu = n + 1/2, for the angle g.
inline void legendre_phase(std::uint32_t n, const legendre_angle& g, long double& c, long double& s) {
  ddouble r;
  if (g.from_pole) {
    // nu t - pi/4 = (2n + 1) a - pi/4
    const unsigned k = reduce_half_pi(2 * static_cast<long double>(n) + 1, g.a, r);
    long double cp, sp;
    quadrant_cos_sin(k, r, cp, sp);
    constexpr long double root_half = 0.707106781186547524401L;
    c = (cp + sp) * root_half;
    s = (sp - cp) * root_half;
  } else {
    // nu (pi/2 - a) - pi/4 = n pi/2 - nu a
    const unsigned q = reduce_half_pi(static_cast<long double>(n) + 0.5L, g.a, r);
    quadrant_cos_sin((n - q) & 3, dd_neg(r), c, s);
  }
}

// Gamma(n + 1)/Gamma(n + 3/2) sqrt(n + 3/4) for n >= 60: the series in
// (n + 3/4)^-2, below 4e-24 relative there.
inline long double legendre_gamma_ratio_scaled(long double z) {
  return horner(tables::legendre_gamma_ratio, 1 / (z * z));
}

// Terms of the Stieltjes series are summed until their bound falls below
// this, relative to the amplitude; at most legendre_stieltjes_max_terms.
inline constexpr long double legendre_stieltjes_tolerance = 0x1p-68L;
inline constexpr int legendre_stieltjes_max_terms = 40;

// The series of Hobson for the associated function (no Condon-Shortley phase),
// of which Stieltjes' series is the order 0:
//   P_n^m(cos t) = (2/sqrt(pi)) Gamma(n + m + 1)/Gamma(n + 3/2)
//                  sum_k c_k cos(a_k - m pi/2) / (2 sin t)^(k + 1/2),
//   c_k = (1/2 + m)_k (1/2 - m)_k / (k! (n + 3/2)_k).
// Returns the sum, for the angle g with (n + 1/2) sin t large enough that the
// terms fall below the tolerance within the cap (from the first term on when
// 8 m^2 <= (n + 1/2) sin t).
inline long double hobson_sum(std::uint32_t n, std::uint32_t m, const legendre_angle& g) {
  long double c, d;
  legendre_phase(n, g, c, d);
  switch (m & 3) {  // a_k - m pi/2
    case 1: { const long double t = c; c = d; d = -t; break; }
    case 2: c = -c; d = -d; break;
    case 3: { const long double t = c; c = -d; d = t; break; }
    default: break;
  }
  const long double nn = n;
  const long double mm = m;
  const long double inv2s = 1 / (2 * g.s);
  long double sum = c;
  long double h = 1;  // c_k / (2 sin t)^k
  long double kk = 1;
  for (int k = 1; k <= legendre_stieltjes_max_terms; ++k, kk += 1) {
    if (m == 0) {
      const long double a = kk - 0.5L;
      h *= (a * a) / (kk * (nn + kk + 0.5L)) * inv2s;
    } else {
      h *= ((mm + kk - 0.5L) * (kk - 0.5L - mm)) / (kk * (nn + kk + 0.5L)) * inv2s;
    }
    // cos(a_k), sin(a_k): a rotation by t - pi/2 (cosine sin t, sine -x).
    const long double c1 = c * g.s + d * g.x;
    d = d * g.s - c * g.x;
    c = c1;
    sum += h * c;
    if (std::fabs(h) < legendre_stieltjes_tolerance) break;
  }
  return sum;
}

// sqrt(2/(pi sin t (n + 3/4))) Gamma(n + 1)/Gamma(n + 3/2) sqrt(n + 3/4): the
// factor of the series that turns the sum into P_n.
inline long double stieltjes_amplitude(std::uint32_t n, long double s) {
  const long double z = static_cast<long double>(n) + 0.75L;
  return std::sqrt(2 / (constants::pi * s * z)) * legendre_gamma_ratio_scaled(z);
}

// P_n(cos t) by the Stieltjes series (n >= 60, (n + 1/2) sin t >= 25).
inline long double legendre_p_stieltjes(std::uint32_t n, const legendre_angle& g) {
  return stieltjes_amplitude(n, g.s) * hobson_sum(n, 0, g);
}

// The same for 0 <= x < 1.
inline long double legendre_p_stieltjes(std::uint32_t n, long double x) {
  return legendre_p_stieltjes(n, legendre_angle_of(x, static_cast<long double>(n) + 0.5L));
}

// J0(z) and J1(z) for z = z.hi + z.lo > 0: the rational branches of
// bessel/j0_j1.hpp up to 8 (with the rounding of z carried to first order),
// Hankel's form above with its amplitudes from the same tables and one exact
// reduction of z for the sine and cosine both need.
inline void bessel_j0_j1_of(ddouble z, long double& j0, long double& j1) {
  if (z.hi <= 8) {
    const long double j0z = bessel_j0(z.hi);
    const long double j1z = bessel_j1(z.hi);
    j0 = j0z - z.lo * j1z;
    j1 = j1z + z.lo * (j0z - j1z / z.hi);
    return;
  }
  namespace tb = tables;
  const long double y = 8 / z.hi;
  const long double y2 = y * y;
  const long double rc0 = tools::evaluate_rational(tb::bessel_j0_PC, tb::bessel_j0_QC, y2);
  const long double rs0 = tools::evaluate_rational(tb::bessel_j0_PS, tb::bessel_j0_QS, y2);
  const long double rc1 = tools::evaluate_rational(tb::bessel_j1_PC, tb::bessel_j1_QC, y2);
  const long double rs1 = tools::evaluate_rational(tb::bessel_j1_PS, tb::bessel_j1_QS, y2);
  ddouble r;
  const unsigned k = reduce_half_pi(1, z, r);
  long double c, s;
  quadrant_cos_sin(k, r, c, s);
  const long double factor = 1 / std::sqrt(constants::pi * z.hi);
  j0 = ((c + s) * rc0 - (y * rs0) * (s - c)) * factor;
  j1 = (rc1 * (s - c) + (y * rs1) * (s + c)) * factor;
}

// The first `count` coefficients of p, by Horner's rule.
template <std::size_t N>
inline long double horner_first(const long double (&p)[N], std::size_t count, long double t) {
  long double r = p[count - 1];
  for (std::size_t i = count - 1; i-- > 0;) r = r * t + p[i];
  return r;
}

// P_n(x) by the Bessel-type expansion for 1/2 < x < 1, t = acos x <= 0.42 and
// n >= 60. The Taylor series of the coefficient functions converge like
// (t/pi)^2j; the numbers of their terms taken keep each omitted part below
// 2^-68 of the amplitude at n = 60, t = 0.42, as the omitted orders A_5, B_4.
inline long double legendre_p_bessel(std::uint32_t n, const legendre_angle& g) {
  const long double v = static_cast<long double>(n) + 0.5L;
  const long double t = 2 * g.a.hi + 2 * g.a.lo;
  if (t == 0) return 1;  // the pole itself (sqrt(t / sin t) would be 0/0)
  ddouble z;
  elem::two_prod(v, 2 * g.a.hi, z.hi, z.lo);
  z = dd_normalise(z.hi, z.lo + v * (2 * g.a.lo));
  long double j0, j1;
  bessel_j0_j1_of(z, j0, j1);
  const long double t2 = t * t;
  const long double iv2 = 1 / (v * v);
  namespace tb = tables;
  const long double a = 1 + iv2 * (horner_first(tb::legendre_bessel_a1, 9, t2) +
                                   iv2 * (horner_first(tb::legendre_bessel_a2, 6, t2) +
                                          iv2 * (horner_first(tb::legendre_bessel_a3, 4, t2) +
                                                 iv2 * horner_first(tb::legendre_bessel_a4, 3, t2))));
  const long double b = (t / v) * (horner_first(tb::legendre_bessel_b0, 10, t2) +
                                   iv2 * (horner_first(tb::legendre_bessel_b1, 7, t2) +
                                          iv2 * (horner_first(tb::legendre_bessel_b2, 5, t2) +
                                                 iv2 * horner_first(tb::legendre_bessel_b3, 3, t2))));
  return std::sqrt(t / g.s) * (a * j0 - b * j1);
}

// The same for 1/2 < x < 1.
inline long double legendre_p_bessel(std::uint32_t n, long double x) {
  return legendre_p_bessel(n, legendre_angle_of(x, static_cast<long double>(n) + 0.5L));
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_LEGENDRE_ASYMPTOTIC_HPP
