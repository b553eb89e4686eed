// The Hermite polynomial at degrees beyond the recurrence's reach, in time
// independent of the degree, and the pair arithmetic its phase needs.
//
// Above degree 8192 every H_n(x) with x != 0 lies beyond the double range:
// e^(-x^2/2) |H_n(x)| has the amplitude 2^(n/2) sqrt(n!) (pi n)^(-1/4)
// (sin phi)^(-1/2) > 2^50000 in the oscillatory region |x| < sqrt(2n + 1),
// H_n grows beyond it, and for x -> 0 an odd H_n is x H_n'(0) with
// |H_n'(0)| = 2n (n-1)!/((n-1)/2)! > 2^40000 > 2^1074 2^1024. So only the sign
// is computed, from the Plancherel-Rotach asymptotics of w = e^(-x^2/2) H_n(x),
// which solves w'' + (nu - x^2) w = 0, nu = 2n + 1:
//   - |x| >= sqrt(nu): beyond the largest zero, sign + (x > 0) or (-1)^n;
//   - x -> 0: the sign of H_n(0) = (-1)^(n/2) n!/(n/2)! for even n, of
//     x H_n'(0) for odd n, while |x| < 1/(2 sqrt(nu)) (the nearest zeros are
//     pi/(2 sqrt(nu)) away);
//   - elsewhere the uniform Airy form w ~ A Ai(-z), z = (3 Theta'/2)^(2/3),
//     Theta' = Theta - (P2 - 5/(72 Theta)), where
//       Theta = integral from |x| to sqrt(nu) of sqrt(nu - s^2) ds
//             = nu pi/4 - (|x|/2) sqrt(nu - x^2) - (nu/2) asin(|x|/sqrt(nu)),
//       P2 = (6 cot phi + 5 cot^3 phi) / (24 nu), |x| = sqrt(nu) cos phi,
//     is the first correction of the WKB phase (the integral from 0 to |x| of
//     -q''/(8 q^(3/2)) + 5 q'^2/(32 q^(5/2)), q = nu - s^2), less its part
//     singular at the turning point, which Ai's own phase carries; the next
//     correction is O(1/nu^2). Ai(-z) is its Maclaurin series for
//     Theta' < 16, its asymptotic phase beyond (sign of the sine of it), so
//     Liouville-Green far from the turning point.
// Theta reaches nu pi/4 ~ 2^32: it is formed in pairs of long doubles (every
// product exact, asin by a Newton step on a pair sine) and reduced by 2 pi in
// three parts, so the phase mod 2 pi is good to about 2^-90 before the
// truncation of the expansion. The sign is then right except within about
// 1e-6 (n = 8193) down to 1e-20 (n = 2^32 - 1) of a zero, in units of the
// phase (Theta changes by sqrt(nu - x^2) per unit of x).
#ifndef VELTH_SPECIAL_POLYNOMIALS_ASYMPTOTIC_HPP
#define VELTH_SPECIAL_POLYNOMIALS_ASYMPTOTIC_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/asin.hpp"
#include "elementary/cbrt.hpp"
#include "elementary/fp80.hpp"
#include "elementary/trig.hpp"

namespace velth::math::detail {

// Pair arithmetic: hi + lo with |lo| <= ulp(hi)/2; each operation below is
// good to a few units of 2^-126 relative.
struct ldd {
  long double hi;
  long double lo;
};

inline ldd ldd_norm(long double hi, long double lo) {
  ldd r;
  elem::fast_two_sum(hi, lo, r.hi, r.lo);
  return r;
}

inline ldd ldd_add(const ldd& a, const ldd& b) {
  long double s, e;
  elem::two_sum(a.hi, b.hi, s, e);
  return ldd_norm(s, e + (a.lo + b.lo));
}

inline ldd ldd_neg(const ldd& a) { return ldd{-a.hi, -a.lo}; }

inline ldd ldd_sub(const ldd& a, const ldd& b) { return ldd_add(a, ldd_neg(b)); }

inline ldd ldd_mul(const ldd& a, const ldd& b) {
  long double p, e;
  elem::two_prod(a.hi, b.hi, p, e);
  return ldd_norm(p, e + (a.hi * b.lo + a.lo * b.hi));
}

inline ldd ldd_mul(const ldd& a, long double b) {
  long double p, e;
  elem::two_prod(a.hi, b, p, e);
  return ldd_norm(p, e + a.lo * b);
}

inline ldd ldd_div(const ldd& a, const ldd& b) {
  const long double q1 = a.hi / b.hi;
  const ldd r = ldd_sub(a, ldd_mul(b, q1));
  const long double q2 = r.hi / b.hi;
  const ldd r2 = ldd_sub(r, ldd_mul(b, q2));
  return ldd_add(ldd_norm(q1, q2), ldd{r2.hi / b.hi, 0});
}

// sqrt(a), a > 0.
inline ldd ldd_sqrt(const ldd& a) {
  const long double s = std::sqrt(a.hi);
  long double p, e;
  elem::two_prod(s, s, p, e);
  const long double r = ((a.hi - p) - e) + a.lo;
  return ldd_norm(s, r / (s + s));
}

// 1/k!, k = 2..21, as pairs (nearest long double, then the nearest long
// double to the remainder; mpmath).
inline constexpr long double inv_factorial_pairs[][2] = {
    {0x8000000000000000p-64L, 0.0L},
    {0xaaaaaaaaaaaaaaabp-66L, -0xaaaaaaaaaaaaaaabp-131L},
    {0xaaaaaaaaaaaaaaabp-68L, -0xaaaaaaaaaaaaaaabp-133L},
    {0x8888888888888889p-70L, -0xeeeeeeeeeeeeeeefp-135L},
    {0xb60b60b60b60b60bp-73L, 0xc16c16c16c16c16cp-138L},
    {0xd00d00d00d00d00dp-76L, 0xd00d00d00d00d00dp-148L},
    {0xd00d00d00d00d00dp-79L, 0xd00d00d00d00d00dp-151L},
    {0xb8ef1d2ab6399c7dp-82L, 0xac1c88e500171de4p-147L},
    {0x93f27dbbc4fae397p-85L, 0xf016d3ea6678e4b6p-150L},
    {0xd7322b3faa271c7fp-89L, 0xe8fc9706fb8e3c40p-155L},
    {0x8f76c77fc6c4bdaap-92L, 0x9b530f59fd097d80p-158L},
    {0xb092309d43684be5p-96L, 0xe0cc748ebda134edp-163L},
    {0xc9cba54603e4e906p-100L, -0xa41d7440b8362ae6p-166L},
    {0xd73f9f399dc0f88fp-104L, -0xf3529e22e6a02dc3p-170L},
    {0xd73f9f399dc0f88fp-108L, -0xf3529e22e6a02dc3p-174L},
    {0xca963b81856a5359p-112L, 0xc0a32eee35ffd4efp-178L},
    {0xb413c31dcbecbbdep-116L, -0xffb7795d3d55687ap-181L},
    {0x97a4da340a0ab926p-120L, 0xa1ec3b7b9674b57fp-185L},
    {0xf2a15d201011283dp-125L, 0x9cad2bf8f0babbfep-190L},
    {0xb8dc77b6e7ab8c5fp-129L, 0xf146fcee6e452185p-194L},
};

// sin y and cos y as pairs, |y| <= 2: Taylor series at y/8 (|y/8| <= 1/4,
// terms to 1/21!: 2^-120), then three doublings.
inline void ldd_sincos(long double y, ldd& s, ldd& c) {
  const long double h = y * 0.125L;  // exact
  const ldd h2 = ldd_mul(ldd{h, 0}, ldd{h, 0});
  // sin h = h (1 - h^2/3! + h^4/5! - ...), cos h = 1 - h^2/2! + h^4/4! - ...
  ldd ps{0, 0};
  ldd pc{0, 0};
  for (int k = 20; k >= 2; k -= 2) {
    // k even: cos term 1/k!, sin term 1/(k+1)!
    const ldd ic{inv_factorial_pairs[k - 2][0], inv_factorial_pairs[k - 2][1]};
    const ldd is{inv_factorial_pairs[k - 1][0], inv_factorial_pairs[k - 1][1]};
    const bool negative = (k / 2) & 1;
    pc = ldd_mul(ldd_add(pc, negative ? ldd_neg(ic) : ic), h2);
    ps = ldd_mul(ldd_add(ps, negative ? ldd_neg(is) : is), h2);
  }
  c = ldd_add(ldd{1, 0}, pc);
  s = ldd_mul(ldd_add(ldd{1, 0}, ps), h);
  for (int i = 0; i < 3; ++i) {
    const ldd s2 = ldd_mul(ldd_mul(s, c), 2.0L);
    const ldd c2 = ldd_sub(ldd_mul(c, c), ldd_mul(s, s));
    s = s2;
    c = c2;
  }
}

// asin(u), 0 <= u < 1, as a pair: one Newton step from the long double asin
// (quadratic: 2^-126 from a start good to 2^-63, while cos stays above 2^-20).
inline ldd ldd_asin(const ldd& u) {
  const long double a0 = elem::asin(u.hi);
  ldd s, c;
  ldd_sincos(a0, s, c);
  const ldd d = ldd_div(ldd_sub(u, s), c);
  return ldd_add(ldd{a0, 0}, d);
}

// a - 2 pi round(a / (2 pi)) for |a| < 2^40, as a long double in [-pi, pi]
// (2 pi in three parts: the product of the quotient with each part is exact
// as a pair, the third part's rounding below 2^-150).
inline long double reduce_two_pi(const ldd& a) {
  constexpr long double p1 = 0xc90fdaa22168c235p-61L;
  constexpr long double p2 = -0xece675d1fc8f8cbbp-127L;
  constexpr long double p3 = -0xb7ed8fbbacc19c60p-192L;
  const long double k = std::nearbyint(a.hi / p1);
  long double h, e;
  elem::two_prod(k, p1, h, e);
  ldd r = ldd_sub(a, ldd_norm(h, e));
  elem::two_prod(k, p2, h, e);
  r = ldd_sub(r, ldd_norm(h, e));
  r = ldd_sub(r, ldd{k * p3, 0});
  return r.hi + r.lo;
}

// Ai(-z) for 0 <= z <= 9 by its Maclaurin series (the terms peak near e^z,
// so about 13 of the 64 bits go to cancellation).
inline long double airy_ai_negative(long double z) {
  constexpr long double ai0 = 0.355028053887817239260L;    // Ai(0)
  constexpr long double aip0 = 0.258819403792806798405L;   // -Ai'(0)
  const long double z3 = -(z * z * z);
  long double f = 1;
  long double g = -z;
  long double sf = 1;
  long double sg = -z;
  for (long double k = 0; k < 180; k += 3) {
    f *= z3 / ((k + 2) * (k + 3));
    g *= z3 / ((k + 3) * (k + 4));
    sf += f;
    sg += g;
    if (std::fabs(f) + std::fabs(g) < 0x1p-70L) break;
  }
  return ai0 * sf - aip0 * sg;
}

inline constexpr unsigned hermite_recurrence_max = 8192;

// The WKB phase of Ai(-z) less xi, xi = (2/3) z^(3/2): from the Kummer
// expansion of w'' + z w = 0,
//   -5/(72 xi) + 1105/(31104 xi^3) - 82825/(746496 xi^5)
//   + 1282031525/(1504935936 xi^7) - 1683480621875/(139314069504 xi^9)
//   + 2239646759308375/(8173092077568 xi^11);
// airy_phase_tail is the series less its first two terms (which are the
// singular parts of -P2 and -P4 below).
inline long double airy_phase_tail(long double xi) {
  const long double r = 1 / xi;
  const long double r2 = r * r;
  return r2 * r2 * r *
         (-82825.0L / 746496 +
          r2 * (1282031525.0L / 1504935936 +
                r2 * (-1683480621875.0L / 139314069504 + r2 * (2239646759308375.0L / 8173092077568))));
}

// P4: the second WKB correction of the Hermite phase (see below), |x| = ax,
// s2 = x^2, q = nu - x^2.
inline long double hermite_p4(long double ax, long double nu, long double s2, long double qv) {
  const long double q92 = qv * qv * qv * qv * std::sqrt(qv);
  return -ax * (nu * nu * nu * (3420 * nu + 1860 * s2) + s2 * s2 * (441 * nu * nu - 252 * nu * s2 + 56 * s2 * s2)) /
         (5760 * nu * nu * nu * q92);
}

// The sign (+1 or -1) of H_n(x), n > hermite_recurrence_max, x finite and
// nonzero, by the asymptotic forms above.
inline int hermite_large_degree_sign(unsigned n, long double x) {
  const int parity = (x < 0 && (n & 1)) ? -1 : 1;
  const long double ax = std::fabs(x);
  const long double nu = 2.0L * n + 1;  // exact
  const ldd snu = ldd_sqrt(ldd{nu, 0});
  if (ax >= snu.hi) return parity;
  if (ax * snu.hi < 0.5L) {
    // x -> 0: H_{2j}(0) = (-1)^j (2j)!/j!, H_{2j+1}(x) ~ x (-1)^j 2 (2j+1)!/j!.
    const int s = ((n / 2) & 1) ? -1 : 1;
    return (n & 1) ? (x < 0 ? -s : s) : s;
  }
  long double xx, xe;
  elem::two_prod(ax, ax, xx, xe);
  const ldd q = ldd_sub(ldd{nu, 0}, ldd_norm(xx, xe));  // nu - x^2, exact
  const ldd sq = ldd_sqrt(q);
  const ldd u = ldd_div(ldd{ax, 0}, snu);  // cos phi
  // P2 from cot phi = |x| / sqrt(nu - x^2).
  const long double cot = ax / (sq.hi + sq.lo);
  const long double p2 = (6 * cot + 5 * cot * cot * cot) / (24 * nu);
  const long double qv = q.hi + q.lo;
  constexpr long double pi_4 = 0.785398163397448309616L;
  ldd theta;          // Theta, or Theta less a multiple of 2 pi
  long double th;     // Theta itself, to a long double ulp
  if (qv * std::sqrt(qv) < 72 * std::sqrt(nu)) {
    // Next to the turning point (Theta ~ q^(3/2) / (3 sqrt(nu)) < 24):
    // Theta = (nu/2)(phi - sin phi cos phi), phi small, from the pair asin of
    // sin phi = sqrt(q / nu); the difference loses about 2 log2(1/phi) bits
    // of the pair's 128.
    const ldd sphi = ldd_div(sq, snu);
    const ldd t = ldd_sub(ldd_asin(sphi), ldd_mul(sphi, u));
    th = (t.hi + t.lo) * nu * 0.5L;
    // Below Theta = 1 (z < 1.32, short of Ai's first zero 2.338) the sign is
    // that beyond the turning point; there P2 - 5/(72 Theta) -> 0 would come
    // from two large terms that cancel.
    if (!(th >= 1)) return parity;
    if (th < 16) {
      // Ai(-z) at xi = (2/3) z^(3/2) = Theta - (P2 - 5/(72 Theta)), the
      // terms singular at the turning point cancelled. (Solving
      // xi - 5/(72 xi) + 1105/(31104 xi^3) = Theta - P2 - P4 instead, the
      // second order, put the sign wrong at more doubles next to zeros here.)
      const long double xi = th - (p2 - 5 / (72 * th));
      const long double z = elem::cbrt(2.25L * xi * xi);
      return airy_ai_negative(z) < 0 ? -parity : parity;
    }
    theta = ldd{th, 0};
  } else {
    // Theta = nu pi/4 - (|x|/2) sqrt(nu - x^2) - (nu/2) asin(|x|/sqrt(nu)),
    // with nu pi/4 mod 2 pi from nu mod 8, exactly.
    const ldd g = ldd_add(ldd_mul(sq, ax * 0.5L), ldd_mul(ldd_asin(u), nu * 0.5L));
    constexpr long double pi4_1 = 0xc90fdaa22168c235p-64L;
    constexpr long double pi4_2 = -0xece675d1fc8f8cbbp-130L;
    const long double nu8 = static_cast<long double>((2ULL * n + 1) % 8);
    theta = ldd_sub(ldd_add(ldd{nu8 * pi4_1, 0}, ldd{nu8 * pi4_2, 0}), g);
    th = nu * pi_4 - (g.hi + g.lo);
  }
  // Here Theta >= 16: Liouville-Green, the phase to the turning point with
  // its first two corrections, Theta - P2 - P4, sign of sin(that + pi/4).
  // P2 and P4 are the integrals of the WKB terms u1 = (2 nu + 3 s^2) /
  // (8 q^(5/2)) and u2 = -(76 nu^2 + 732 nu s^2 + 297 s^4) / (128 q^(11/2))
  // (q = nu - s^2) from |x| to the turning point, each without finite part
  // there (that part is Ai's own phase, -5/(72 Theta) + ..., which the connection
  // pi/4 of the regularised phase already carries):
  //   P4 = -|x| (3420 nu^4 + 1860 nu^3 s2 + 441 nu^2 s2^2 - 252 nu s2^3 + 56 s2^4)
  //        / (5760 nu^3 q^(9/2)),   s2 = x^2.
  // Without P4 (about -0.6 |x| / nu^3.5 away from the turning point) the
  // sign was wrong at some doubles next to zeros at degrees near 10^4. The
  // next terms are taken by their parts singular at the turning point, which
  // are those of the WKB phase of Ai(-z) itself,
  //   xi - 5/(72 xi) + 1105/(31104 xi^3) - 82825/(746496 xi^5)
  //      + 1282031525/(1504935936 xi^7) - 1683480621875/(139314069504 xi^9)
  //      + 2239646759308375/(8173092077568 xi^11),  xi = (2/3) z^(3/2)
  // (the Kummer expansion of w'' + z w = 0; its first two corrections are
  // the singular parts of -P2 and -P4); their other parts are O(|x| nu^-5.5).
  const long double p4 = hermite_p4(ax, nu, xx + xe, qv);
  const long double higher = airy_phase_tail(th);
  const long double phase = reduce_two_pi(theta) + ((pi_4 + higher) - (p2 + p4));
  return elem::sin(phase) < 0 ? -parity : parity;
}

// H_n(x) for n > hermite_recurrence_max: beyond the double range for every
// x != 0 (see above), so +-inf with the sign of H_n(x), or the signed zero of
// an odd degree at x = +-0 (the sign the recurrence gives: that of x H_n'(0)).
inline long double hermite_large_degree(unsigned n, long double x) {
  if (std::isnan(x)) return x + x;
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  if (x == 0) {
    const long double s = ((n / 2) & 1) ? -1.0L : 1.0L;
    return (n & 1) ? s * x : s * inf;
  }
  if (std::isinf(x)) return (x < 0 && (n & 1)) ? -inf : inf;
  return hermite_large_degree_sign(n, x) * inf;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_POLYNOMIALS_ASYMPTOTIC_HPP
