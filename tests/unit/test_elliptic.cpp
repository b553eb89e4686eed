// Elliptic integrals: Carlson's RC, RC(1, 1 + y), RF, RD, RJ, RG (closed-form
// patterns, the AGM and duplication paths, homogeneity over the whole range,
// every domain error, the iteration caps, NaN arguments that must not spin the
// duplication loops), and the six exported Legendre forms (edge cases, errno,
// the reduction of the amplitude, the poles of the third kind, and the
// accuracy of the forms that would otherwise cancel as |k| -> 1).
//
// Reference values marked "mpmath" were computed with mpmath at 200 bits from
// the exact (double) arguments shown.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <array>
#include <vector>

#include "special/carlson.hpp"
#include "special/elliptic.hpp"
#include "velth_math_tr1.h"

namespace vm = velth::math;
namespace vd = velth::math::detail;
using LD = long double;

namespace {

constexpr int kSentinel = 12345;
const vm::ErrnoPolicy pol;
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();
const LD kInf = std::numeric_limits<LD>::infinity();
const double dNaN = std::numeric_limits<double>::quiet_NaN();
const double dInf = std::numeric_limits<double>::infinity();
constexpr LD kPi = 3.14159265358979323846264338327950288L;
constexpr double kHalfPi = 1.5707963267948966;  // the double below pi/2

// Error in units of the last place of the expected long double value.
LD ld_ulps(LD got, LD want) {
  if (got == want) return 0;
  int e;
  std::frexp(want, &e);
  return std::fabs(got - want) / std::ldexp(1.0L, e - 64);
}

// Error in units of the last place of the expected double value.
double d_ulps(double got, LD want) {
  if (got == want) return 0;
  int e;
  std::frexp(want, &e);
  return static_cast<double>(std::fabs(static_cast<LD>(got) - want) / std::ldexp(1.0L, e - 53));
}

template <class F>
double seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// ---------------------------------------------------------------------------
// Carlson's integrals

TEST(Carlson, ClosedFormPatterns) {
  errno = kSentinel;
  for (const LD x : {1e-300L, 0.3L, 1.0L, 7.0L, 1e300L}) {
    const LD rx = std::sqrt(x);
    EXPECT_LE(ld_ulps(vd::ellint_rc_imp(x, x, pol), 1 / rx), 1) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rc_imp(0.0L, x, pol), kPi / (2 * rx)), 2) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rf_imp(x, x, x, pol), 1 / rx), 1) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rf_imp(0.0L, x, x, pol), kPi / (2 * rx)), 2) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rf_imp(x, 0.0L, x, pol), kPi / (2 * rx)), 2) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rd_imp(x, x, x, pol), 1 / (x * rx)), 2) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rd_imp(0.0L, x, x, pol), 3 * kPi / (4 * x * rx)), 2) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rj_imp(x, x, x, x, pol), 1 / (x * rx)), 2) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rg_imp(x, x, x, pol), rx), 1) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rg_imp(x, 0.0L, 0.0L, pol), rx / 2), 1) << (double)x;
    EXPECT_LE(ld_ulps(vd::ellint_rg_imp(0.0L, x, x, pol), kPi * rx / 4), 2) << (double)x;
  }
  EXPECT_EQ(vd::ellint_rg_imp(0.0L, 0.0L, 0.0L, pol), 0);
  EXPECT_EQ(vd::ellint_rc1p_imp(0.0L, pol), 1);
  EXPECT_EQ(vd::ellint_rd_imp(1.0L, 1.0L, 1.0L, pol), 1);
  EXPECT_EQ(vd::ellint_rj_imp(1.0L, 1.0L, 1.0L, 1.0L, pol), 1);
  EXPECT_LE(ld_ulps(vd::ellint_rd_imp(0.0L, 2.0L, 2.0L, pol), 3 * kPi / (8 * std::sqrt(2.0L))), 2);
  EXPECT_EQ(errno, kSentinel);
}

TEST(Carlson, ValuesOnEachPath) {
  // mpmath elliprc, elliprf, elliprd, elliprj (real part: the principal value
  // for p < 0), elliprg at the double arguments; the label names the path.
  const struct {
    const char* what;
    LD got, want;
  } cases[] = {
      {"RC atan", vd::ellint_rc_imp(1.0L, 2.0L, pol), 0.7853981633974483096156608L},
      {"RC log", vd::ellint_rc_imp(2.0L, 1.0L, pol), 0.8813735870195430252326093L},
      {"RC log1p", vd::ellint_rc_imp(1.0L, LD(0.7), pol), 1.123053991893103057455273L},
      {"RC principal value", vd::ellint_rc_imp(1.0L, -2.0L, pol), 0.3801729981504731737655471L},
      {"RC1P log", vd::ellint_rc1p_imp(LD(-0.7), pol), 1.446149072459203392807289L},
      {"RC1P log1p", vd::ellint_rc1p_imp(LD(-0.3), pol), 1.123053991893103029189232L},
      {"RC1P y < -1", vd::ellint_rc1p_imp(-3.0L, pol), 0.3801729981504731737655471L},
      {"RF AGM", vd::ellint_rf_imp(0.0L, 1.0L, 2.0L, pol), 1.31102877714605990523242L},
      {"RF AGM, zero last", vd::ellint_rf_imp(1.0L, 2.0L, 0.0L, pol), 1.31102877714605990523242L},
      {"RF AGM, zero middle", vd::ellint_rf_imp(2.0L, 0.0L, 1.0L, pol), 1.31102877714605990523242L},
      {"RD duplication", vd::ellint_rd_imp(1.0L, 2.0L, 3.0L, pol), 0.2904602810289906442326534L},
      {"RD AGM", vd::ellint_rd_imp(0.0L, 1.0L, 3.0L, pol), 0.6649110548470541956870848L},
      {"RD RC form (y = z)", vd::ellint_rd_imp(1.0L, 4.0L, 4.0L, pol), 0.1772998940390363084323464L},
      {"RD RC form (x = y)", vd::ellint_rd_imp(4.0L, 4.0L, 1.0L, pol), 0.3954002119219273831353072L},
      {"RD close pair, duplication", vd::ellint_rd_imp(1.0L, LD(1.2), LD(1.2), pol), 0.802575204257257674641228L},
      {"RJ duplication", vd::ellint_rj_imp(1.0L, 2.0L, 3.0L, 4.0L, pol), 0.2398480997495677621758617L},
      {"RJ zero x", vd::ellint_rj_imp(0.0L, 2.0L, 3.0L, 0.5L, pol), 1.87046093449624818593092L},
      {"RJ principal value", vd::ellint_rj_imp(1.0L, 2.0L, 3.0L, -4.0L, pol), -0.2378676947299816283284465L},
      {"RJ RC form (x = y)", vd::ellint_rj_imp(1.0L, 1.0L, 2.0L, 3.0L, pol), 0.3988408175237335262477171L},
      {"RJ RC form (y = z)", vd::ellint_rj_imp(2.0L, 3.0L, 3.0L, 5.0L, pol), 0.1558542640889286990918385L},
      {"RJ close pair, duplication", vd::ellint_rj_imp(1.0L, 2.0L, 2.0L, LD(1.1), pol), 0.6104530631431364381322968L},
      {"RG through RF and RD", vd::ellint_rg_imp(1.0L, 2.0L, 3.0L, pol), 1.401847099990895099431352L},
      {"RG AGM", vd::ellint_rg_imp(3.0L, 0.0L, 2.0L, pol), 1.238689348131614791596239L},
      {"RG RC form (L > M = S)", vd::ellint_rg_imp(2.0L, 1.0L, 1.0L, pol), 1.147793574696319037017149L},
      {"RG RC form (L = M > S)", vd::ellint_rg_imp(2.0L, 1.0L, 2.0L, pol), 1.285398163397448309615661L},
  };
  for (const auto& c : cases) EXPECT_LE(ld_ulps(c.got, c.want), 4) << c.what;
  // RJ(x, y, z, z) is RD(x, y, z); RJ(x, x, z, x) is RD(z, x, x).
  EXPECT_EQ(vd::ellint_rj_imp(1.0L, 2.0L, 3.0L, 3.0L, pol), vd::ellint_rd_imp(1.0L, 2.0L, 3.0L, pol));
  EXPECT_EQ(vd::ellint_rj_imp(2.0L, 2.0L, 5.0L, 2.0L, pol), vd::ellint_rd_imp(5.0L, 2.0L, 2.0L, pol));
}

// RJ(x, x, x, p) as 3 (RC(x, p) - 1/sqrt(x)) / (x - p) cancels as p -> x (to
// no correct digit at p = x (1 - 2^-50)); within a ratio of 1.2 it goes through
// the duplication like the other patterns.
TEST(Carlson, RJOfThreeEqualArgumentsNearP) {
  EXPECT_LE(ld_ulps(vd::ellint_rj_imp(1.0L, 1.0L, 1.0L, 1 - 0x1p-50L, pol), 1.000000000000000532907052L), 2);
  EXPECT_LE(ld_ulps(vd::ellint_rj_imp(4.0L, 4.0L, 4.0L, 4 * (1 + 0x1p-40L), pol), 0.1249999999999317878973671L), 2);
  EXPECT_LE(ld_ulps(vd::ellint_rj_imp(1.0L, 1.0L, 1.0L, LD(1.1), pol), 0.9439775297883224721102695L), 2);
}

// Each integral is homogeneous: RF and RC of degree -1/2, RD and RJ of degree
// -3/2, RG of degree 1/2. Scaling by 4^n is exact, so the duplication and AGM
// paths must agree with themselves from 1e-300 to 1e300 to a few ulps.
TEST(Carlson, HomogeneousOverTheWholeRange) {
  const LD base[4] = {0.3L, 1.7L, 2.9L, 0.8L};
  for (int n = -498; n <= 498; n += 83) {  // 4^n from 1e-300 to 1e300
    const LD s = std::ldexp(1.0L, 2 * n);
    const LD half = std::ldexp(1.0L, n);  // sqrt(s)
    const LD x = base[0] * s, y = base[1] * s, z = base[2] * s, p = base[3] * s;
    errno = kSentinel;
    EXPECT_LE(ld_ulps(vd::ellint_rc_imp(x, y, pol) * half, vd::ellint_rc_imp(base[0], base[1], pol)), 2) << n;
    EXPECT_LE(ld_ulps(vd::ellint_rf_imp(x, y, z, pol) * half, vd::ellint_rf_imp(base[0], base[1], base[2], pol)), 2)
        << n;
    EXPECT_LE(ld_ulps(vd::ellint_rf_imp(0.0L, y, z, pol) * half, vd::ellint_rf_imp(0.0L, base[1], base[2], pol)), 2)
        << n;
    EXPECT_LE(ld_ulps(vd::ellint_rd_imp(x, y, z, pol) * (s * half),
                      vd::ellint_rd_imp(base[0], base[1], base[2], pol)),
              3)
        << n;
    EXPECT_LE(ld_ulps(vd::ellint_rj_imp(x, y, z, p, pol) * (s * half),
                      vd::ellint_rj_imp(base[0], base[1], base[2], base[3], pol)),
              3)
        << n;
    EXPECT_LE(ld_ulps(vd::ellint_rj_imp(x, y, z, -p, pol) * (s * half),
                      vd::ellint_rj_imp(base[0], base[1], base[2], -base[3], pol)),
              6)
        << n;
    EXPECT_LE(ld_ulps(vd::ellint_rg_imp(x, y, z, pol) / half, vd::ellint_rg_imp(base[0], base[1], base[2], pol)), 2)
        << n;
    EXPECT_EQ(errno, kSentinel) << n;
  }
}

// Legendre's relation E K' + E' K - K K' = pi/2 ties the AGM of RF to the
// RG path (with RF and RD inside) and to the AGM of RG.
TEST(Carlson, LegendreRelation) {
  for (const LD k : {0.1L, 0.5L, 0.8L, 0.99L}) {
    const LD kp = std::sqrt((1 - k) * (1 + k));
    const LD K = vd::ellint_rf_imp(0.0L, kp * kp, 1.0L, pol);
    const LD Kp = vd::ellint_rf_imp(0.0L, k * k, 1.0L, pol);
    const LD E = 2 * vd::ellint_rg_imp(0.0L, kp * kp, 1.0L, pol);
    const LD Ep = 2 * vd::ellint_rg_imp(0.0L, k * k, 1.0L, pol);
    // E(k) = RF(0, k'^2, 1) - k^2 RD(0, k'^2, 1) / 3: the AGM of RD against that of RG
    const LD E2 = vd::ellint_rf_imp(0.0L, kp * kp, 1.0L, pol) - k * k * vd::ellint_rd_imp(0.0L, kp * kp, 1.0L, pol) / 3;
    EXPECT_LE(std::fabs(E * Kp + Ep * K - K * Kp - kPi / 2), 8 * std::numeric_limits<LD>::epsilon()) << (double)k;
    EXPECT_LE(ld_ulps(E2, E), 8) << (double)k;
  }
}

TEST(Carlson, DomainErrors) {
  const struct {
    const char* what;
    LD (*f)();
  } cases[] = {
      {"RC(-1, 1)", [] { return vd::ellint_rc_imp(-1.0L, 1.0L, pol); }},
      {"RC(1, 0)", [] { return vd::ellint_rc_imp(1.0L, 0.0L, pol); }},
      {"RC(-1, -1)", [] { return vd::ellint_rc_imp(-1.0L, -1.0L, pol); }},
      {"RC1P(-1)", [] { return vd::ellint_rc1p_imp(-1.0L, pol); }},
      {"RF(-1, 1, 1)", [] { return vd::ellint_rf_imp(-1.0L, 1.0L, 1.0L, pol); }},
      {"RF(1, -1, 1)", [] { return vd::ellint_rf_imp(1.0L, -1.0L, 1.0L, pol); }},
      {"RF(1, 1, -1)", [] { return vd::ellint_rf_imp(1.0L, 1.0L, -1.0L, pol); }},
      {"RF(0, 0, 2)", [] { return vd::ellint_rf_imp(0.0L, 0.0L, 2.0L, pol); }},
      {"RF(2, 0, 0)", [] { return vd::ellint_rf_imp(2.0L, 0.0L, 0.0L, pol); }},
      {"RF(0, 2, 0)", [] { return vd::ellint_rf_imp(0.0L, 2.0L, 0.0L, pol); }},
      {"RD(1, 2, 0)", [] { return vd::ellint_rd_imp(1.0L, 2.0L, 0.0L, pol); }},
      {"RD(1, 2, -1)", [] { return vd::ellint_rd_imp(1.0L, 2.0L, -1.0L, pol); }},
      {"RD(0, 0, 1)", [] { return vd::ellint_rd_imp(0.0L, 0.0L, 1.0L, pol); }},
      {"RD(-1, 2, 1)", [] { return vd::ellint_rd_imp(-1.0L, 2.0L, 1.0L, pol); }},
      {"RD(1, -2, 1)", [] { return vd::ellint_rd_imp(1.0L, -2.0L, 1.0L, pol); }},
      {"RJ(1, 2, 3, 0)", [] { return vd::ellint_rj_imp(1.0L, 2.0L, 3.0L, 0.0L, pol); }},
      {"RJ(-1, 2, 3, 1)", [] { return vd::ellint_rj_imp(-1.0L, 2.0L, 3.0L, 1.0L, pol); }},
      {"RJ(1, -2, 3, 1)", [] { return vd::ellint_rj_imp(1.0L, -2.0L, 3.0L, 1.0L, pol); }},
      {"RJ(1, 2, -3, 1)", [] { return vd::ellint_rj_imp(1.0L, 2.0L, -3.0L, 1.0L, pol); }},
      {"RJ(0, 0, 3, 1)", [] { return vd::ellint_rj_imp(0.0L, 0.0L, 3.0L, 1.0L, pol); }},
      {"RJ(0, 3, 0, -1)", [] { return vd::ellint_rj_imp(0.0L, 3.0L, 0.0L, -1.0L, pol); }},
      {"RG(-1, 2, 3)", [] { return vd::ellint_rg_imp(-1.0L, 2.0L, 3.0L, pol); }},
      {"RG(1, 2, -3)", [] { return vd::ellint_rg_imp(1.0L, 2.0L, -3.0L, pol); }},
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(c.f())) << c.what;
    EXPECT_EQ(errno, EDOM) << c.what;
  }
}

// An infinite argument keeps the exit test of the duplication loops false to
// the end: RF and RD report the exhausted cap (EDOM, value reached), RJ stops
// there silently.
TEST(Carlson, IterationCaps) {
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vd::ellint_rf_imp(kInf, 1.0L, 2.0L, pol)));
  EXPECT_EQ(errno, EDOM);
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vd::ellint_rd_imp(kInf, 1.0L, 2.0L, pol)));
  EXPECT_EQ(errno, EDOM);
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vd::ellint_rj_imp(kInf, 1.0L, 2.0L, 3.0L, pol)));
  EXPECT_EQ(errno, kSentinel);
}

// A NaN passes every domain test. Where it reaches a duplication loop the
// outcome is fixed (NaN; EDOM from RF and RD, nothing from RJ) and handed back
// at once: 200 such calls take microseconds, a single run to the cap takes
// tens of milliseconds.
TEST(Carlson, NaNReturnsAtOnceWithTheLoopsOutcome) {
  const struct {
    const char* what;
    LD (*f)();
    int errno_after;
  } cases[] = {
      {"RF(NaN, 1, 2)", [] { return vd::ellint_rf_imp(kNaN, 1.0L, 2.0L, pol); }, EDOM},
      {"RF(1, 2, NaN)", [] { return vd::ellint_rf_imp(1.0L, 2.0L, kNaN, pol); }, EDOM},
      {"RD(NaN, 1, 2)", [] { return vd::ellint_rd_imp(kNaN, 1.0L, 2.0L, pol); }, EDOM},
      {"RD(1, 2, NaN)", [] { return vd::ellint_rd_imp(1.0L, 2.0L, kNaN, pol); }, EDOM},
      {"RJ(1, 2, 3, NaN)", [] { return vd::ellint_rj_imp(1.0L, 2.0L, 3.0L, kNaN, pol); }, kSentinel},
      {"RJ(NaN, 2, 3, 4)", [] { return vd::ellint_rj_imp(kNaN, 2.0L, 3.0L, 4.0L, pol); }, kSentinel},
      {"RJ(1, 2, 3, NaN) through RD", [] { return vd::ellint_rj_imp(kNaN, 2.0L, 3.0L, 3.0L, pol); }, EDOM},
      {"RG(NaN, 2, 3)", [] { return vd::ellint_rg_imp(kNaN, 2.0L, 3.0L, pol); }, EDOM},
      // the AGM ends at once on a NaN, without an error
      {"RF(0, NaN, 2)", [] { return vd::ellint_rf_imp(0.0L, kNaN, 2.0L, pol); }, kSentinel},
      {"RD(0, NaN, 2)", [] { return vd::ellint_rd_imp(0.0L, kNaN, 2.0L, pol); }, kSentinel},
      {"RG(0, NaN, 2)", [] { return vd::ellint_rg_imp(0.0L, kNaN, 2.0L, pol); }, kSentinel},
  };
  for (const auto& c : cases) {
    const double t = seconds([&] {
      for (int i = 0; i < 200; ++i) {
        errno = kSentinel;
        EXPECT_TRUE(std::isnan(c.f())) << c.what;
        EXPECT_EQ(errno, c.errno_after) << c.what;
      }
    });
    EXPECT_LT(t, 0.5) << c.what;
  }
}

// ---------------------------------------------------------------------------
// First and second kinds

TEST(EllipticComplete, EdgeValuesAndErrors) {
  errno = kSentinel;
  EXPECT_EQ(velth_comp_ellint_1(0), kHalfPi);
  EXPECT_EQ(velth_comp_ellint_2(0), kHalfPi);
  EXPECT_EQ(velth_comp_ellint_2(1), 1.0);
  EXPECT_EQ(velth_comp_ellint_2(-1), 1.0);
  EXPECT_EQ(velth_comp_ellint_1(-0.5), velth_comp_ellint_1(0.5));
  EXPECT_EQ(errno, kSentinel);
  for (const double k : {1.0, -1.0}) {
    errno = kSentinel;
    EXPECT_EQ(velth_comp_ellint_1(k), dInf);
    EXPECT_EQ(errno, ERANGE);
  }
  for (const double k : {1.5, -1.0000000000000002, dInf}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_comp_ellint_1(k)));
    EXPECT_EQ(errno, EDOM);
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_comp_ellint_2(k)));
    EXPECT_EQ(errno, EDOM);
  }
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_comp_ellint_1(dNaN)));
  EXPECT_TRUE(std::isnan(velth_comp_ellint_2(dNaN)));
  EXPECT_EQ(errno, kSentinel);
}

// 1 - k^2 is formed as (1 - k)(1 + k): with k*k rounded first, these came out
// about 10^6 ulps off.
TEST(EllipticComplete, ModulusNearOne) {
  for (const double k : {1 - 1e-12, -(1 - 1e-12)}) {
    EXPECT_LE(d_ulps(velth_comp_ellint_1(k), 14.85524238979377471226727L), 1) << k;  // mpmath
    EXPECT_LE(d_ulps(velth_comp_ellint_2(k), 1.000000000014354924827136L), 1) << k;
    EXPECT_LE(d_ulps(velth_comp_ellint_3(k, 0.5), 28.46403429933330540158755L), 1) << k;
    EXPECT_LE(d_ulps(velth_comp_ellint_3(k, -0.5), 10.19363484364855431304026L), 1) << k;
  }
}

// The amplitude reduction a = m pi/2 + s r (m even, 0 <= r <= pi/2) and its
// sine and cosine against the C library's sinl and cosl, whose own reduction
// is exact: sin a = (-1)^(m/2) s sin r, cos a = (-1)^(m/2) cos r, each to a
// few ulps of itself, also where it is small. The amplitudes: the doubles
// closest to a multiple of pi/2 in each binade up to 2^63 (the closest,
// 0x1.6c6cbc45dc8dep+5, within 2^-60.5 of 29 pi/2) and their neighbours,
// multiples of pi/2 in every binade, and a spread of others.
TEST(EllipticAmplitude, ReductionIsExactUpTo2To63) {
  std::vector<double> amplitudes = {
      0x1.921fb54442d18p+0, 0x1.921fb54442d19p+1, 0x1.f6a7a2955385fp+2, 0x1.dd85a7410f58dp+4,
      0x1.6c6cbc45dc8dep+5, 0x1.9eb0b2ee64e81p+6, 0x1.e0a9e6ab97de7p+7, 0x1.39c6fd67805a7p+18,
      0x1.9eb7148f354d6p+20, 0x1.b951f1572eba5p+23, 0x1.b951f1572eba5p+30, 0x1.5c9508c58aafap+32,
      0x1.065c829d68730p+39, 0x1.7512069b7430dp+47, 0x1.5cba89af1f855p+51, 0x1.56a4aa740a5a7p+53,
      0x1.ae9608c734e12p+56, 0x1.c3cfa4749cdd7p+58, 0x1.ed814f0220525p+62, 0x1.fffffffffffffp+62,
      0x1p+63,              1e-300,               1e-10,                0.5,
      0.7853981633974483,   0.7853981633974484,   1.5707963267948966,   3.141592653589793,
      4.71238898038469,     100.0,                1e6,                  12345678.9,
      1e15,                 1e18};
  const std::size_t n = amplitudes.size();
  for (std::size_t i = 0; i < n; ++i) {
    amplitudes.push_back(std::nextafter(amplitudes[i], 0.0));
    amplitudes.push_back(std::nextafter(amplitudes[i], 1e300));
  }
  for (int e = 1; e < 63; ++e) amplitudes.push_back(std::ldexp(kHalfPi, e) * 1.0000001);
  const auto close = [](LD got, LD want) { return std::fabs(got - want) <= 4 * std::fabs(want) * 0x1p-64L; };
  for (const double a : amplitudes) {
    if (a > 0x1p63) continue;
    const auto amp = vd::elliptic::reduce_amplitude(static_cast<LD>(a));
    const LD r = amp.r();
    ASSERT_GE(r, 0) << a;
    ASSERT_LE(r, 1.5707963267948966193L) << a;
    ASSERT_EQ(std::fmod(amp.m, LD(2)), 0) << a;
    const LD sign = std::fmod(amp.m, LD(4)) == 0 ? 1 : -1;
    EXPECT_TRUE(close(sign * amp.s * amp.sn, std::sin(static_cast<LD>(a))))
        << std::hexfloat << a << " " << sign * amp.s * amp.sn << " " << std::sin(static_cast<LD>(a));
    EXPECT_TRUE(close(sign * amp.cn, std::cos(static_cast<LD>(a))))
        << std::hexfloat << a << " " << sign * amp.cn << " " << std::cos(static_cast<LD>(a));
    // the multiple itself: a - m pi/2 is s r to the rounding of pi/2 times m
    EXPECT_LE(std::fabs((static_cast<LD>(a) - amp.m * 1.5707963267948966193L) - amp.s * r),
              (amp.m + 4) * 0x1p-63L)
        << a;
  }
}

// The constants of the distance to the pole: pi in three long double parts,
// each the one nearest what is left of pi (the first is that of sinl's pi:
// sin(pi_1) = pi - pi_1 = pi_2 + pi_3 to its rounding).
TEST(EllipticAmplitude, PiInParts) {
  namespace el = vd::elliptic;
  EXPECT_EQ(std::sin(el::pi_1), el::pi_2 + el::pi_3);
  EXPECT_EQ(el::half_pi_1, vm::constants::half_pi);
}

TEST(EllipticFirstKind, SymmetryReductionAndLargeAngles) {
  errno = kSentinel;
  for (const double k : {0.0, 0.3, -0.7, 0.99}) {
    const double K = velth_comp_ellint_1(k);
    for (const double phi : {0.2, 1.0, 2.5, 7.0, 40.0}) {
      EXPECT_EQ(velth_ellint_1(k, -phi), -velth_ellint_1(k, phi));
    }
    EXPECT_LE(d_ulps(velth_ellint_1(k, kHalfPi), K), 1) << k;
    // pi, 3 pi: m = 2 and 6 with the sign of the remainder flipped
    EXPECT_LE(d_ulps(velth_ellint_1(k, 3.141592653589793), 2.0L * K), 2) << k;
    EXPECT_LE(d_ulps(velth_ellint_1(k, 3 * 3.141592653589793), 6.0L * K), 2) << k;
    // beyond 2^63 only the secular term 2 a K / pi is kept
    EXPECT_LE(d_ulps(velth_ellint_1(k, 1e20), 2e20L * K / kPi), 2) << k;
    EXPECT_LE(d_ulps(velth_ellint_1(k, 1e300), 2e300L * K / kPi), 2) << k;
    // tiny amplitudes: F = phi (1 + k^2 phi^2 / 6 + ...)
    EXPECT_EQ(velth_ellint_1(k, 1e-300), 1e-300);
    EXPECT_EQ(velth_ellint_1(k, -1e-30), -1e-30);
    EXPECT_EQ(velth_ellint_1(k, 0.0), 0.0);
  }
  EXPECT_EQ(errno, kSentinel);
  EXPECT_EQ(velth_ellint_1(0.5, -5e-324), -5e-324);
  EXPECT_EQ(errno, ERANGE);  // a double denormal, reported by the narrowing
  EXPECT_LE(d_ulps(velth_ellint_1(0.5, 1e20), 107318200714936437505.3218L), 1);  // mpmath
}

TEST(EllipticFirstKind, ErrorsAndModulusOne) {
  for (const double phi : {0.5, dInf}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_ellint_1(1.5, phi)));  // the modulus is tested first
    EXPECT_EQ(errno, EDOM);
  }
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_ellint_1(1.5, dNaN)));  // ... but a NaN is no domain error
  EXPECT_EQ(errno, kSentinel);
  for (const double phi : {dInf, -dInf}) {
    errno = kSentinel;
    EXPECT_EQ(velth_ellint_1(0.5, phi), phi);  // the limit, no overflow
    EXPECT_EQ(errno, kSentinel);
  }
  // |k| = 1: F(phi, 1) = atanh(sin phi) up to pi/2, then infinite (m K(1)).
  errno = kSentinel;
  for (const double phi : {0.3, 1.2, -1.5}) {
    EXPECT_LE(d_ulps(velth_ellint_1(1, phi), std::atanh(std::sin(static_cast<LD>(phi)))), 1) << phi;
    EXPECT_LE(d_ulps(velth_ellint_1(-1, phi), std::atanh(std::sin(static_cast<LD>(phi)))), 1) << phi;
  }
  EXPECT_EQ(errno, kSentinel);
  errno = kSentinel;
  EXPECT_EQ(velth_ellint_1(1, 2.0), dInf);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_ellint_1(-1, -2.0), -dInf);
  EXPECT_EQ(errno, ERANGE);
}

// c - k^2 is formed as cot^2 r + (1 - k^2): with k*k subtracted from
// 1/sin^2 r it cancelled to 0 at |k| = 1 and r near pi/2 (38.718... for
// 38.025...), and lost about 10^6 ulps at k = 1 - 1e-12.
TEST(EllipticFirstKind, ModulusNearOneAndAmplitudeNearHalfPi) {
  EXPECT_LE(d_ulps(velth_ellint_1(1, kHalfPi), 38.02500337382886806180241L), 1);  // mpmath
  EXPECT_LE(d_ulps(velth_ellint_1(-1, -kHalfPi), -38.02500337382886806180241L), 1);
  EXPECT_LE(d_ulps(velth_ellint_1(1 - 1e-12, 1.5707963), 14.83629646060031323962852L), 1);
  EXPECT_LE(d_ulps(velth_ellint_2(1 - 1e-12, 1.5707963), 1.000000000014317029273018L), 1);
}

TEST(EllipticSecondKind, EdgeValues) {
  errno = kSentinel;
  for (const double phi : {1e-300, 0.5, 3.0, -40.0, 1e10, 1e300}) EXPECT_EQ(velth_ellint_2(0, phi), phi);
  EXPECT_EQ(velth_ellint_2(0.5, 1e-12), 1e-12);  // E = phi below sqrt(eps)
  EXPECT_EQ(velth_ellint_2(0.5, -3e-11), -3e-11);
  for (const double k : {0.3, -0.8}) {
    const double E = velth_comp_ellint_2(k);
    EXPECT_LE(d_ulps(velth_ellint_2(k, kHalfPi), E), 1) << k;
    EXPECT_EQ(velth_ellint_2(k, -2.5), -velth_ellint_2(k, 2.5));
    EXPECT_LE(d_ulps(velth_ellint_2(k, 5 * 3.141592653589793), 10.0L * E), 2) << k;
    EXPECT_LE(d_ulps(velth_ellint_2(k, 1e20), 2e20L * E / kPi), 2) << k;
  }
  EXPECT_EQ(errno, kSentinel);
}

// E(phi, +-1) = int_0^phi |cos t| dt = 2n + sin(phi - n pi), n the nearest
// integer to phi/pi: the amplitude is reduced as for any other k (it used to be
// sin(phi) for every amplitude, so E(pi, 1) came out 0).
TEST(EllipticSecondKind, ModulusOneIsReducedLikeAnyOther) {
  errno = kSentinel;
  for (const double phi : {0.4, 1.2, kHalfPi, -1.0}) {
    EXPECT_EQ(velth_ellint_2(1, phi), static_cast<double>(std::sin(static_cast<LD>(phi))));
  }
  EXPECT_LE(d_ulps(velth_ellint_2(1, 3.141592653589793), 1.99999999999999987753532L), 1);  // mpmath
  for (const double k : {1.0, -1.0}) {
    for (const double phi : {2.0, 4.5, 10.0, -7.3, 62.0, 1e6}) {
      const LD n = std::nearbyint(static_cast<LD>(phi) / kPi);
      const LD want = 2 * n + std::sin(static_cast<LD>(phi) - n * kPi);
      EXPECT_LE(d_ulps(velth_ellint_2(k, phi), want), 2) << k << " " << phi;
    }
    EXPECT_EQ(velth_ellint_2(k, 1e20), static_cast<double>(2e20L / kPi));
  }
  EXPECT_EQ(errno, kSentinel);
}

TEST(EllipticSecondKind, Errors) {
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_ellint_2(2, 1)));
  EXPECT_EQ(errno, EDOM);
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_ellint_2(2, 1e20)));  // through the complete integral
  EXPECT_EQ(errno, EDOM);
  // an infinite amplitude gives the signed infinity for |k| <= 1 (E grows
  // linearly with it), without errno, and is a domain error beyond
  for (const double k : {0.0, 0.5, 1.0, -1.0}) {
    errno = kSentinel;
    EXPECT_EQ(velth_ellint_2(k, dInf), dInf) << k;
    EXPECT_EQ(velth_ellint_2(k, -dInf), -dInf) << k;
    EXPECT_EQ(errno, kSentinel);
  }
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_ellint_2(2, dInf)));
  EXPECT_EQ(errno, EDOM);
}

// A NaN argument gives NaN without errno at the entry of each elliptic
// integral, at once: before the reduction of the amplitude by multiples of
// pi/2 (whose round() under ThrowingPolicy fails on NaN) and the duplication
// of RF, RD and RJ, which the routines run on it as below.
TEST(EllipticNaN, AmplitudeAndModulus) {
  const struct {
    const char* what;
    double (*f)();
  } cases[] = {
      {"F(0.5, NaN)", [] { return velth_ellint_1(0.5, dNaN); }},
      {"F(1, NaN)", [] { return velth_ellint_1(1, dNaN); }},
      {"E(0.5, NaN)", [] { return velth_ellint_2(0.5, dNaN); }},
      {"E(2, NaN)", [] { return velth_ellint_2(2, dNaN); }},
      {"E(0, NaN)", [] { return velth_ellint_2(0, dNaN); }},
      {"E(-1, NaN)", [] { return velth_ellint_2(-1, dNaN); }},
      {"Pi(0.5, 0, NaN)", [] { return velth_ellint_3(0.5, 0, dNaN); }},
      {"Pi(0.5, 1, NaN)", [] { return velth_ellint_3(0.5, 1, dNaN); }},
      {"Pi(1, 0.5, NaN)", [] { return velth_ellint_3(1, 0.5, dNaN); }},
      {"F(NaN, 1)", [] { return velth_ellint_1(dNaN, 1.0); }},
      {"E(NaN, 1)", [] { return velth_ellint_2(dNaN, 1.0); }},
      {"Pi(0.5, NaN, 1)", [] { return velth_ellint_3(0.5, dNaN, 1.0); }},
      {"Pi(NaN, 0.5, 1)", [] { return velth_ellint_3(dNaN, 0.5, 1.0); }},
      {"K(NaN)", [] { return velth_comp_ellint_1(dNaN); }},
      {"E(NaN)", [] { return velth_comp_ellint_2(dNaN); }},
      {"Pi(0.5, NaN)", [] { return velth_comp_ellint_3(0.5, dNaN); }},
      {"Pi(NaN, 0.5)", [] { return velth_comp_ellint_3(dNaN, 0.5); }},
  };
  for (const auto& c : cases) {
    const double t = seconds([&] {
      for (int i = 0; i < 100; ++i) {
        errno = kSentinel;
        EXPECT_TRUE(std::isnan(c.f())) << c.what;
        EXPECT_EQ(errno, kSentinel) << c.what;
      }
    });
    EXPECT_LT(t, 0.5) << c.what;
  }
  // The routines: the reduction throws the rounding error, and RF's
  // duplication ends at once with its evaluation error (EDOM) where its cap
  // would end it.
  const LD nan = std::numeric_limits<LD>::quiet_NaN();
  EXPECT_THROW((void)vd::ellint_f_imp(nan, 0.5L, vm::ErrnoPolicy()), vm::rounding_error);
  EXPECT_THROW((void)vd::ellint_e_imp(nan, 0.5L, vm::ErrnoPolicy()), vm::rounding_error);
  const double t = seconds([&] {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(vd::ellint_f_imp(1.0L, nan, vm::ErrnoPolicy())));
    EXPECT_EQ(errno, EDOM);
  });
  EXPECT_LT(t, 0.5);
}

// ---------------------------------------------------------------------------
// The distance to the pole of the third kind

// The Taylor coefficients of sin in double-long-double: hi + lo = (-1)^j /
// (2j + 1)! to 2^-125 relative, the long double ones to their rounding
// (checked against the exact factorials, which long double holds up to 23!).
TEST(EllipticPole, SineTaylorCoefficients) {
  namespace el = vd::elliptic;
  const auto factorial = [](int n) {
    LD f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
  };
  for (int j = 1; j <= 5; ++j) {
    const LD f = factorial(2 * j + 1), sign = j % 2 ? -1 : 1;
    LD p_hi, p_lo;
    velth::math::elem::two_prod(el::sin_taylor_hi[j - 1], f, p_hi, p_lo);
    const LD residual = (p_hi - sign) + (p_lo + el::sin_taylor_lo[j - 1] * f);
    EXPECT_LE(std::fabs(residual), 0x1p-125L) << j;
  }
  for (int j = 3; j <= 11; ++j) {
    const LD f = factorial(2 * j + 1), sign = j % 2 ? -1 : 1;
    LD p_hi, p_lo;
    velth::math::elem::two_prod(el::sin_taylor_ld[j - 3], f, p_hi, p_lo);
    EXPECT_LE(std::fabs((p_hi - sign) + p_lo), 0x1p-64L) << j;
  }
}

// sin_dd against itself through sin^2(2w) = 4 sin^2 w (1 - sin^2 w), across the
// ranges that take 2 to 5 double-long-double terms, and against sinl.
TEST(EllipticPole, DoubleLongDoubleSine) {
  namespace el = vd::elliptic;
  for (LD w = 0x1p-30L; w <= 0.19634954084936207740L; w *= 1.0625L) {
    LD s_hi, s_lo, d_hi, d_lo;
    el::sin_dd(w, LD(0), s_hi, s_lo);
    EXPECT_LE(std::fabs(s_hi - std::sin(w)), std::fabs(s_hi) * 0x1p-63L) << (double)w;
    if (2 * w > 0.39269908169872415481L) continue;
    el::sin_dd(2 * w, LD(0), d_hi, d_lo);
    // 4 s^2 (1 - s^2) in double-long-double, against d^2
    LD q_hi, q_lo, o_hi, o_lo, h_hi, h_lo, g_hi, g_lo;
    velth::math::elem::two_prod(s_hi, s_hi, q_hi, q_lo);
    q_lo += 2 * s_hi * s_lo;
    velth::math::elem::two_sum(LD(1), -q_hi, o_hi, o_lo);
    o_lo -= q_lo;
    velth::math::elem::two_prod(q_hi, o_hi, h_hi, h_lo);
    h_lo += q_hi * o_lo + q_lo * o_hi;
    velth::math::elem::two_prod(d_hi, d_hi, g_hi, g_lo);
    g_lo += 2 * d_hi * d_lo;
    EXPECT_LE(std::fabs((4 * h_hi - g_hi) + (4 * h_lo - g_lo)), g_hi * 0x1p-104L) << (double)w;
  }
}

// 1 - nu sin^2 phi at the largest double below the pole (and three ulps
// further), for poles from next to pi/2 to next to 0 (mpmath values): to
// 2^-100 absolute, where the long double sine leaves some 2^-63.
TEST(EllipticPole, DistanceToThePole) {
  const struct {
    double nu, phi;
    LD want;
  } cases[] = {
      {0x1.8p+0, 0x1.e91f42805715cp-1, 1.28887459353434220963e-16L},
      {0x1.8p+0, 0x1.e91f428057159p-1, 5.99915196958566824603e-16L},
      {0x1.8p+1, 0x1.3b2028082e8d3p-1, 2.29434784276985227371e-16L},
      {0x1.8p+1, 0x1.3b2028082e8d0p-1, 1.17149025948725009804e-15L},
      {0x1p+4, 0x1.02be9ce0b87cdp-2, 5.09995972784112137799e-17L},
      {0x1.9p+6, 0x1.9a49276037883p-4, 2.0736889979226232205e-16L},
      {0x1.9p+6, 0x1.9a49276037880p-4, 1.03586237120867030753e-15L},
      {0x1.388p+13, 0x1.47af7a68f8eeep-7, 1.5921274249437513784e-16L},
      {0x1.388p+13, 0x1.47af7a68f8eebp-7, 1.19999478507507207347e-15L},
      {0x1.4e718d7d7625ap+664, 0x1.bff2ee48e052fp-333, 2.44077261913848775529e-16L},
      {0x1.4e718d7d7625ap+664, 0x1.bff2ee48e052cp-333, 1.00545981310854329314e-15L},
      {0x1.0000000000001p+0, 0x1.921fb50442d18p+0, 1.82486597258103239258e-24L},
      {0x1.0000000000001p+0, 0x1.921fb50442d15p+0, 2.16772011991658216525e-23L},
      {0x1.000010c6f7a0bp+0, 0x1.91de2c0e65976p+0, 1.17753923954241894122e-21L},
      {0x1.000010c6f7a0bp+0, 0x1.91de2c0e65973p+0, 1.3334451687353741963e-18L},
      {0x1.8670e6c3d12c2p+6, 0x1.9f4b7cd614743p-4, 4.46792239113e-20L},
      {0x1.8ebfa6ffc02fbp+6, 0x1.9aee631f8a091p-4, -1.50561084123e-21L},
  };
  for (const auto& c : cases) {
    const LD p = vd::elliptic::pole_distance(static_cast<LD>(c.nu), static_cast<LD>(c.phi));
    EXPECT_LE(std::fabs(p - c.want), 0x1p-100L + std::fabs(c.want) * 1e-11L)
        << std::hexfloat << c.nu << " " << c.phi << " " << p << " " << c.want;
  }
}

// ---------------------------------------------------------------------------
// Third kind

TEST(EllipticThirdKind, CompleteEdgesAndErrors) {
  errno = kSentinel;
  EXPECT_EQ(velth_comp_ellint_3(0, 0), kHalfPi);
  for (const double k : {0.2, -0.6, 0.95}) EXPECT_EQ(velth_comp_ellint_3(k, 0), velth_comp_ellint_1(k));
  EXPECT_LE(d_ulps(velth_comp_ellint_3(0, 0.75), kPi), 1);  // pi / (2 sqrt(1 - nu))
  EXPECT_LE(d_ulps(velth_comp_ellint_3(0, -3), kPi / 4), 1);
  EXPECT_EQ(errno, kSentinel);
  const struct {
    double k, nu;
  } bad[] = {{1, 0.5}, {-1, 0.5}, {1, 0}, {1.5, 0.2}, {0.5, 1}, {0.5, 1.5}, {0, 2}, {0.5, dInf}};
  for (const auto& c : bad) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_comp_ellint_3(c.k, c.nu))) << c.k << " " << c.nu;
    EXPECT_EQ(errno, EDOM) << c.k << " " << c.nu;
  }
}

TEST(EllipticThirdKind, ReducesToTheOtherKinds) {
  errno = kSentinel;
  for (const double phi : {0.3, 1.4, 5.0, -9.0, 1e20}) {
    EXPECT_EQ(velth_ellint_3(0, 0, phi), phi);
    for (const double k : {0.4, -0.9}) EXPECT_EQ(velth_ellint_3(k, 0, phi), velth_ellint_1(k, phi));
  }
  // k = 0, nu = 1: tan phi, up to the double below pi/2 (where it is 1.633e16)
  for (const double phi : {0.3, 1.2, -1.5, kHalfPi}) {
    EXPECT_LE(d_ulps(velth_ellint_3(0, 1, phi), std::tan(static_cast<LD>(phi))), 1) << phi;
  }
  // k = 0: atan(sqrt(1 - nu) tan phi) / sqrt(1 - nu) for 0 <= phi < pi/2
  for (const double nu : {-2.0, 0.3, 0.9}) {
    for (const double phi : {0.1, 0.8, 1.5}) {
      const LD s = std::sqrt(1 - static_cast<LD>(nu));
      EXPECT_LE(d_ulps(velth_ellint_3(0, nu, phi), std::atan(std::tan(static_cast<LD>(phi)) * s) / s), 1)
          << nu << " " << phi;
    }
  }
  EXPECT_EQ(errno, kSentinel);
}

TEST(EllipticThirdKind, SymmetryAndReduction) {
  errno = kSentinel;
  for (const double k : {0.0, 0.5, -0.95}) {
    for (const double nu : {-4.0, -0.3, 0.4, 0.9}) {
      const double P = velth_comp_ellint_3(k, nu);
      EXPECT_LE(d_ulps(velth_ellint_3(k, nu, kHalfPi), P), 1) << k << " " << nu;
      for (const double phi : {0.3, 1.2, 4.0, 33.0}) {
        EXPECT_EQ(velth_ellint_3(k, nu, -phi), -velth_ellint_3(k, nu, phi)) << k << " " << nu << " " << phi;
        // adding pi adds twice the complete integral
        const LD shifted = static_cast<LD>(velth_ellint_3(k, nu, phi)) + 2.0L * P;
        EXPECT_LE(d_ulps(velth_ellint_3(k, nu, phi + 3.141592653589793), shifted), 3) << k << " " << nu << " " << phi;
      }
      EXPECT_LE(d_ulps(velth_ellint_3(k, nu, 1e20), 2e20L * P / kPi), 2) << k << " " << nu;
    }
  }
  EXPECT_EQ(errno, kSentinel);
  // nu > 1 below the first pole (2 sin^2 0.5 < 1/2: p = 1 - w)
  EXPECT_LE(d_ulps(velth_ellint_3(0.5, 2, 0.5), 0.6203696923884854752985272L), 1);  // mpmath
}

TEST(EllipticThirdKind, Errors) {
  const struct {
    const char* what;
    double k, nu, phi;
  } cases[] = {
      {"|k| > 1", 1.5, 0.5, 0.5},
      {"|k| > 1, infinite phi", 1.5, 0.5, dInf},
      {"past the pole", 0.5, 2, 1},
      {"past the pole, k = 0", 0, 2, 1},
      {"beyond 2^63 with nu > 1", 0.5, 2, 1e20},
      {"k = 1 with |phi| > pi/2", 1, 0.5, 2},
      {"k = -1 with |phi| > pi/2 (the complete integral)", -1, 0.5, 2},
      {"k = 1 with phi < -pi/2", 1, -0.5, -2},
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_ellint_3(c.k, c.nu, c.phi))) << c.what;
    EXPECT_EQ(errno, EDOM) << c.what;
  }
}

// For nu >= 1 no principal value is formed, so every interval of integration
// that runs past a pole is a domain error, also where the amplitude's own sine
// is small again (3.0 and 3.1 here) or where nu = 1 (pole at pi/2). Before, these
// passed the test on sin^2 phi alone and returned finite values.
TEST(EllipticThirdKind, IntervalReachingAPoleIsADomainError) {
  const struct {
    double k, nu, phi;
  } cases[] = {
      {0.5, 2, 3.0},       {0, 2, 3.0},   {0.5, 2, -3.0},     {0.3, 1.0000001, 3.1}, {0.5, 1, 2.0},
      {0, 1, 1.6},         {0.5, 1, -2.0}, {0.99, 1, 100.0},  {0.5, 1, 1e20},        {-1, 1, 2.0},
      {0.5, 50, 3.0},      {0, 1.5, 1e10},
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_ellint_3(c.k, c.nu, c.phi))) << c.k << " " << c.nu << " " << c.phi;
    EXPECT_EQ(errno, EDOM) << c.k << " " << c.nu << " " << c.phi;
  }
  // below the pole nu = 1 keeps its closed form
  errno = kSentinel;
  EXPECT_TRUE(std::isfinite(velth_ellint_3(0.5, 1, 1.5)));
  EXPECT_TRUE(std::isfinite(velth_ellint_3(0.5, 1, -1.5)));
  EXPECT_EQ(errno, kSentinel);
}

// Next to a pole the amplitude as given decides the side: these amplitude
// and characteristic pairs have nu sin^2 phi within 1e-19 of 1, where the
// long double sine put them on the pole (an infinity) or past it (a domain
// error) by rounding. Below the pole the integral is finite (mpmath values),
// past it a domain error (EDOM, NaN), for every modulus and either sign.
TEST(EllipticThirdKind, NextToThePoleTheAmplitudeDecides) {
  const struct {
    double k, nu, phi;
    LD want;  // 0: past the pole
  } cases[] = {
      {0, 0x1.8670e6c3d12c2p+6, 0x1.9f4b7cd614743p-4, 2.336480513485677693319327L},    // 1 - nu sin^2 = 4.5e-20
      {1, 0x1.8670e6c3d12c2p+6, 0x1.9f4b7cd614743p-4, 2.348016945028280288774738L},
      {1, 0x1.8ebfa6ffc02fbp+6, 0x1.9aee631f8a091p-4, 0},                              // -1.5e-21
      {1, 0x1.72f9cba9c3064p+5, 0x1.2dd6d2e00c44cp-3, 0},                              // -7.2e-21
      {0, 0x1.645b8d2580b5ap+8, 0x1.b22912480120ap-5, 0},                              // -4.9e-20
      {0.5, 0x1.5c9fa398658bcp+8, 0x1.b6f453239383p-5, 1.234492333223177784388354L},   // 4.1e-20
      {-0.9, 0x1.5c9fa398658bcp+8, 0x1.b6f453239383p-5, 1.235442583970307585033438L},
      {0.5, 0x1.677a11b59ddaap+8, 0x1.b0455d0162d69p-5, 0},                            // -1.4e-20
      {-0.9, 0x1.677a11b59ddaap+8, 0x1.b0455d0162d69p-5, 0},
      {0.5, 0x1.5c6fe6d1bc233p+8, 0x1.b7126b3c8efc9p-5, 1.239002043525770594494467L},  // 3.5e-20
      {-0.9, 0x1.5c6fe6d1bc233p+8, 0x1.b7126b3c8efc9p-5, 1.239956423154513548451138L},
  };
  for (const auto& c : cases) {
    for (const double sign : {1.0, -1.0}) {
      errno = kSentinel;
      const double got = velth_ellint_3(c.k, c.nu, sign * c.phi);
      if (c.want == 0) {
        EXPECT_TRUE(std::isnan(got)) << c.k << " " << c.nu << " " << sign * c.phi;
        EXPECT_EQ(errno, EDOM) << c.k << " " << c.nu << " " << sign * c.phi;
      } else {
        EXPECT_LE(d_ulps(got, sign * c.want), 1) << c.k << " " << c.nu << " " << sign * c.phi;
        EXPECT_EQ(errno, kSentinel) << c.k << " " << c.nu << " " << sign * c.phi;
      }
    }
  }
}

// nu = 1 with |k| = 1 is int sec^3: (sec phi tan phi + log(sec phi + tan phi))/2.
// The closed form for nu = 1 divides by 1 - k^2 and gave NaN or infinity here.
TEST(EllipticThirdKind, CharacteristicOneWithModulusOne) {
  errno = kSentinel;
  for (const double k : {1.0, -1.0}) {
    for (const double phi : {0.3, 1.0, -1.4}) {
      const LD c = std::cos(static_cast<LD>(phi)), t = std::tan(static_cast<LD>(phi));
      EXPECT_LE(d_ulps(velth_ellint_3(k, 1, phi), (t / c + std::atanh(std::sin(static_cast<LD>(phi)))) / 2), 2)
          << k << " " << phi;
    }
  }
  EXPECT_LE(d_ulps(velth_ellint_3(1, 1, 0.5), 0.5723732364688603961504L), 1);  // mpmath
  EXPECT_EQ(errno, kSentinel);
}

// |k| = 1 below pi/2: int ds / ((1 - nu s^2)(1 - s^2)) in closed form away from
// nu = 1 (atanh and atan), the general forms between 1/2 and 3/2 (mpmath values).
TEST(EllipticThirdKind, ModulusOneClosedForms) {
  const struct {
    double nu, phi;
    LD want;
  } cases[] = {
      {-2.0, 1.2, 0.9924271085808044895544726L},  {-1e6, 0.7, 0.001570007838165451350597842L},
      {0.3, 1.5, 4.292619674912308893047744L},    {0.5, 1.0, 1.483099873420077332688763L},
      {0.75, 1.4, 5.437337079897950520489199L},   {1.5, 0.9, 2.639280375270991008148111L},
      {2.0, 0.7, 1.403676764930212756013752L},    {100.0, 0.0999, 0.3333795436141311380154725L},
  };
  errno = kSentinel;
  for (const auto& c : cases) {
    for (const double k : {1.0, -1.0}) {
      EXPECT_LE(d_ulps(velth_ellint_3(k, c.nu, c.phi), c.want), 1) << k << " " << c.nu << " " << c.phi;
      EXPECT_LE(d_ulps(velth_ellint_3(k, c.nu, -c.phi), -c.want), 1) << k << " " << c.nu << " " << c.phi;
    }
  }
  EXPECT_EQ(errno, kSentinel);
}

// 1 - k^2 sin^2 phi is formed as cos^2 phi + (1 - k^2) sin^2 phi once it
// cancels: with |k| within 1e-16 of 1 and phi within 1e-9 of pi/2 the
// difference lost about 10^10 ulps.
TEST(EllipticThirdKind, ModulusNearOneAndAmplitudeNearHalfPi) {
  EXPECT_LE(d_ulps(velth_ellint_3(0.9999999999999999, -1.6932550249469234, -1.5707963255008834),
                   -7.616349302260364059925347L),
            1);  // mpmath
  EXPECT_LE(d_ulps(velth_ellint_3(-0.9999999999999999, -1.6932550249469234, -1.5707963255008834),
                   -7.616349302260364059925347L),
            1);
}

// A negative characteristic is transformed to N = (k^2 - v)/(1 - v), within
// 1 - k^2 of 1. Next to |k| = 1 N can round to k^2 (the term in Pi(N) was then
// dropped) or to 1 (Pi(N) then took the closed form of the characteristic 1,
// which divides by 1 - k^2); both cost up to 10^10 ulps with phi near pi/2.
TEST(EllipticThirdKind, NegativeCharacteristicNextToModulusOne) {
  EXPECT_LE(d_ulps(velth_ellint_3(-0x1.ffffffffffffep-1, -0x1.592101343b0f4p-18, 0x1.921fb529d81c8p+0),
                   18.77358125455787842048935L),
            1);  // mpmath
  EXPECT_LE(d_ulps(velth_ellint_3(0x1.fffffffffffffp-1, -1e6, 1.570796326), 0.001589149539690557182099418L), 1);
  EXPECT_LE(d_ulps(velth_ellint_3(0x1.fffffffffffffp-1, -1e6, 1.2), 0.001571395538682901733568889L), 1);
}
