// The large-order Bessel methods: the double-long-double arithmetic they
// rest on, where Debye's expansions accept and refuse, the agreement of
// Debye's and the uniform expansion where both serve, Steed's method at the
// order itself, and the behaviour at orders and arguments beyond 2^31
// (values, range reports, the phase beyond the working precision, no long
// recurrence). Expected values marked "mpmath" are mpmath's at 40 digits;
// those at large orders are the mpmath expansions of
// tools/refdata/sets/bessel_large_order.py at 200 bits.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>

#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/dd.hpp"
#include "special/bessel/debye.hpp"
#include "special/bessel/uniform.hpp"
#include "velth_math_tr1.h"

namespace vd = velth::math::detail;
namespace dd = velth::math::detail::bessel_dd;
using velth::math::ErrnoPolicy;
using LD = long double;

namespace {

constexpr int kSentinel = 12345;
constexpr LD kEps = std::numeric_limits<LD>::epsilon();

LD rel(LD a, LD b) { return std::fabs(a - b) / std::fabs(b); }

// The error of hi + lo against a value given to 40 digits in two parts
// (each a long double literal: the value minus the first part is exact
// enough at 2^-128 for the second), relative.
LD dd_rel(dd::dd_real a, LD ref_hi, LD ref_lo) {
  return std::fabs((a.hi - ref_hi) + (a.lo - ref_lo)) / std::fabs(ref_hi);
}

}  // namespace

TEST(BesselDD, LogarithmArctangentAndSquareRootToAbout2ToTheMinus110) {
  // mpmath at 300 bits, at the long double nearest 2.0877 (0x8.59ce075f6fd21ffp-2),
  // each split into the long double nearest and the rest.
  const LD a = 2.0877L;
  ASSERT_EQ(a, 0x8.59ce075f6fd21ffp-2L);
  EXPECT_LE(dd_rel(dd::log(dd::from(a)), 0xb.c6e9fa17f285355p-4L, -0xe.0bb72b0acbcfc23p-71L), 0x1p-110L);
  EXPECT_LE(dd_rel(dd::atan(dd::from(a)), 0x8.fe244908a6483dbp-3L, -0xe.3c7f5853ac05ed9p-77L), 0x1p-110L);
  // Identities that are exact for these values: ln 8 = 3 ln 2, 2 atan 1 =
  // pi/2, atan(a) + atan(1/a) = pi/2 (the reduction above 1 and the table
  // meet), sqrt(2)^2 = 2; and a binary exponent far from 0.
  namespace t = velth::math::detail::tables;
  const dd::dd_real l2 = dd::log(dd::from(2.0L));
  EXPECT_LE(dd_rel(dd::log(dd::from(8.0L)), 3 * l2.hi, 3 * l2.lo), 0x1p-110L);
  EXPECT_LE(dd_rel(dd::mul(dd::log(dd::from(2.0L)), 1000.0L), dd::log(dd::from(0x1p1000L)).hi,
                   dd::log(dd::from(0x1p1000L)).lo),
            0x1p-110L);
  const dd::dd_real q = dd::atan(dd::from(1.0L));
  EXPECT_LE(dd_rel(dd::add(q, q), t::dd_half_pi_hi, t::dd_half_pi_lo), 0x1p-110L);
  const dd::dd_real s = dd::add(dd::atan(dd::from(0.37L)), dd::atan(dd::div(dd::from(1.0L), dd::from(0.37L))));
  EXPECT_LE(dd_rel(s, t::dd_half_pi_hi, t::dd_half_pi_lo), 0x1p-110L);
  const dd::dd_real r2 = dd::sqrt(dd::from(2.0L));
  EXPECT_LE(dd_rel(dd::mul(r2, r2), 2.0L, 0.0L), 0x1p-120L);
  // Non-finite arguments give the long double functions' values, no table read.
  EXPECT_TRUE(std::isnan(dd::log(dd::from(std::numeric_limits<LD>::quiet_NaN())).hi));
  EXPECT_EQ(dd::atan(dd::from(std::numeric_limits<LD>::infinity())).hi, t::dd_half_pi_hi);
}

TEST(BesselDebye, AcceptsFarFromTheTurningPointAndRefusesNextToIt) {
  LD j, y;
  // w = sqrt(x^2 - v^2) and S = v^2/w^3 decide: far above (S small, w large)
  // the series converges; next to x = v it does not, and nothing is written.
  EXPECT_TRUE(vd::bessel_debye::jy_oscillatory(100.0L, 300.0L, &j, &y));
  j = y = -7;
  EXPECT_FALSE(vd::bessel_debye::jy_oscillatory(100.0L, 110.0L, &j, &y));
  EXPECT_EQ(j, -7);
  EXPECT_EQ(y, -7);
  EXPECT_FALSE(vd::bessel_debye::jy_oscillatory(5.0L, 20.0L, &j, &y));  // w < 32
  EXPECT_TRUE(vd::bessel_debye::jy_monotone(100.0L, 20.0L, true, true, &j, &y));
  EXPECT_FALSE(vd::bessel_debye::jy_monotone(100.0L, 95.0L, true, true, &j, &y));
  // I and K hold uniformly in x once W = sqrt(v^2 + x^2) is large.
  LD i, k;
  EXPECT_TRUE(vd::bessel_debye::ik(40.0L, 1e-3L, true, true, &i, &k));
  EXPECT_TRUE(vd::bessel_debye::ik(40.0L, 1e4L, true, true, &i, &k));
}

TEST(BesselUniform, AgreesWithDebyeAndTheReferenceAcrossTheBoundary) {
  // v = 5000 next to the boundary of Debye's expansion (|x - v| about
  // 9 v^(1/3)) on both sides; the uniform expansion holds on either.
  struct Case {
    LD v, x, j, y;
  };
  const Case cases[] = {
      // mpmath (expansions, 200 bits)
      {5000.0L, 5159.027763040932768490165L, 0.02021050713893167211024273L, 0.009609729116201872340712638L},
      {5000.0L, 4837.5522850657134767971L, 7.592355486905175694801736e-15L, -33167424715.80406858735027L},
  };
  for (const Case& c : cases) {
    LD j, y;
    ASSERT_TRUE(vd::bessel_jy_uniform(c.v, c.x, &j, &y, ErrnoPolicy())) << c.x;
    const LD m = std::hypot(c.j, c.y);
    EXPECT_LE(std::fabs(j - c.j) / (c.x > c.v ? m : std::fabs(c.j)), 64 * kEps) << c.x;
    EXPECT_LE(std::fabs(y - c.y) / (c.x > c.v ? m : std::fabs(c.y)), 64 * kEps) << c.x;
    LD jd, yd;
    if (c.x > c.v ? vd::bessel_debye::jy_oscillatory(c.v, c.x, &jd, &yd)
                  : vd::bessel_debye::jy_monotone(c.v, c.x, true, true, &jd, &yd)) {
      EXPECT_LE(std::fabs(jd - c.j) / (c.x > c.v ? m : std::fabs(c.j)), 8 * kEps) << c.x;
      EXPECT_LE(std::fabs(yd - c.y) / (c.x > c.v ? m : std::fabs(c.y)), 8 * kEps) << c.x;
    }
  }
  // Below order 1000 (or beyond |1 - x/v| = 1/8) it does not apply.
  LD j, y;
  EXPECT_FALSE(vd::bessel_jy_uniform(999.0L, 999.0L, &j, &y, ErrnoPolicy()));
  EXPECT_FALSE(vd::bessel_jy_uniform(5000.0L, 6000.0L, &j, &y, ErrnoPolicy()));
}

TEST(BesselSteed, RatioFractionInDoubleLongDoubleAndTheOrderItself) {
  // J_{37.5}/J_{36.5} at x next to a zero of Y_{36.5}, where Steed's method
  // at the order itself takes Y = (p - J'/J)/q J with J'/J = v/x - ratio
  // cancelling: the forward fraction in long double is off by some 15 ulps
  // there, the backward one in double-long-double by none.
  const LD v = 36.5L;
  const LD x = 0x1.f749b1c51506ep+5L;
  const auto r = vd::jy_ratio_fraction_dd(v, x, ErrnoPolicy());
  EXPECT_LE(rel(dd::value(r.first) / x, 0.592153076022706217669438401765L), 2 * kEps);  // mpmath
  EXPECT_EQ(r.second, -1);  // the sign of J_{36.5}(x) < 0 relative to the orders far above
  LD j, y;
  vd::bessel_jy(v, x, &j, &y, vd::want_j | vd::want_y, ErrnoPolicy());
  // mpmath: J = -0.1114501133382733869678458, Y = -2.173748942658964058124583e-12
  EXPECT_LE(std::fabs(y - -2.173748942658964058124583e-12L) / 0.1114501133382733869678458L, 4 * kEps);
  EXPECT_LE(rel(j, -0.1114501133382733869678458L), 4 * kEps);
}

TEST(BesselLargeOrder, PhaseBeyondTheWorkingPrecisionIsAnEvaluationError) {
  // J_1e20(3e20): the part of the phase formed in double-long-double
  // arithmetic, v^2/(2x), is about 1.7e19: no value rather than a wrong one.
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_cyl_bessel_j(1e20, 3e20)));
  EXPECT_EQ(errno, EDOM);
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_cyl_neumann(1e20, 3e20)));
  EXPECT_EQ(errno, EDOM);
  // Far above (v^2/(2x) small) the value is there: J_1e15(3e20).
  errno = kSentinel;
  EXPECT_TRUE(std::isfinite(velth_cyl_bessel_j(1e15, 3e20)));
  EXPECT_EQ(errno, kSentinel);
}

TEST(BesselLargeOrder, NoRecurrenceOfTheOrdersLength) {
  // These ran 10 to 40 s each through the recurrences in the order (and
  // gave values a million ulps off); with the expansions a call takes tens
  // of microseconds. The bound leaves wide room for slow or instrumented
  // builds and is not a speed measurement.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) {
    static_cast<void>(velth_sph_bessel(2073886580u, 2147483648.0 + i));
    static_cast<void>(velth_sph_neumann(1379950172u, 2147483647.0 - i));
    static_cast<void>(velth_cyl_bessel_j(-2147483647.0, 3e9 + i));
    static_cast<void>(velth_cyl_neumann(-2147483646.5, 3e9 + i));
    static_cast<void>(velth_cyl_bessel_j(4294967295.0, 4294967295.0 + 100 * i));
    static_cast<void>(velth_cyl_bessel_i(2147483647.5, 1423230509.0 + i));
    static_cast<void>(velth_cyl_bessel_k(4294967295.0, 2846461531.0 + i));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
  // An infinite argument is decided at the entry, as at small orders: the
  // limit J_v(+inf) = 0, without errno.
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_bessel_j(2147483647.0, HUGE_VAL), 0.0);
  EXPECT_EQ(errno, kSentinel);
}

TEST(BesselLargeOrder, ValuesAtOrdersNearTwoToThe31) {
  // mpmath (expansions, 200 bits): J_{2^31 - 1}(3e9), the spherical
  // functions next to their turning points, beyond it the range reports.
  EXPECT_LE(rel(velth_cyl_bessel_j(2147483647.0, 3e9), 1.4869510329111254304e-05L), 2 * 1.1102230246251565e-16L);
  EXPECT_LE(rel(velth_cyl_neumann(-2147483646.5, 3e9), 1.7202616817313018513e-05L), 2 * 1.1102230246251565e-16L);
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_bessel_j(2147483647.0, 2e9), 0.0);  // far below the turning point
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_sph_neumann(4294967295u, 4e9), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
}

// The long double functions at orders and arguments beyond the double
// range, where the squares of the expansions (v^2, x^2, (x - v)(x + v))
// leave the long double range or a/x does: far from the turning point the
// outcome is the range report of the value, next to it the uniform
// expansion still gives the value (mpmath: the leading term
// 2^(1/3)/(3^(2/3) Gamma(2/3)) v^(-1/3) of J_v(v), and -3^(1/2) times it
// for Y_v(v), whose next terms are 10^-2666 relative at v = 1e4000), and
// where no method holds the result is NaN with EDOM, never a number.
TEST(BesselLargeOrder, LongDoubleArgumentsBeyondTheDoubleRange) {
  constexpr LD inf = std::numeric_limits<LD>::infinity();
  constexpr LD nan = std::numeric_limits<LD>::quiet_NaN();
  struct Case {
    const char* what;
    LD (*f)(LD, LD);
    LD v, x, want;
    int err;
  };
  const Case cases[] = {
      {"J_1e4000(1e4000)", velth_cyl_bessel_jl, 1e4000L, 1e4000L, 2.0762166542623417893485e-1334L, kSentinel},
      {"Y_1e4000(1e4000)", velth_cyl_neumannl, 1e4000L, 1e4000L, -3.5961127327030415970043e-1334L, kSentinel},
      {"J_1e4000(1)", velth_cyl_bessel_jl, 1e4000L, 1, 0, ERANGE},
      {"J_-1e4000(1)", velth_cyl_bessel_jl, -1e4000L, 1, 0, ERANGE},
      {"Y_1e4000(1)", velth_cyl_neumannl, 1e4000L, 1, -inf, ERANGE},
      {"Y_5e4931(1e-4931)", velth_cyl_neumannl, 5e4931L, 1e-4931L, -inf, ERANGE},
      {"J_4294967295(1e-4931)", velth_cyl_bessel_jl, 4294967295.0L, 1e-4931L, 0, ERANGE},
      {"Y_4294967295(1e-4940)", velth_cyl_neumannl, 4294967295.0L, 1e-4940L, -inf, ERANGE},
      {"Y_3e9(1e-3000)", velth_cyl_neumannl, 3e9L, 1e-3000L, -inf, ERANGE},
      {"J_1e3000(5e3000): the phase beyond the working precision", velth_cyl_bessel_jl, 1e3000L, 5e3000L, nan, EDOM},
      {"I_1e4000(1)", velth_cyl_bessel_il, 1e4000L, 1, 0, ERANGE},
      {"I_1e4000(1e4000)", velth_cyl_bessel_il, 1e4000L, 1e4000L, inf, ERANGE},
      {"I_1e20(1e4000)", velth_cyl_bessel_il, 1e20L, 1e4000L, inf, ERANGE},
      {"I_4294967295(1e-4931)", velth_cyl_bessel_il, 4294967295.0L, 1e-4931L, 0, ERANGE},
      {"K_1e4000(1)", velth_cyl_bessel_kl, 1e4000L, 1, inf, ERANGE},
      {"K_1e20(1e4000)", velth_cyl_bessel_kl, 1e20L, 1e4000L, 0, ERANGE},
      {"K_1e2000(6.627434193491815e1999)", velth_cyl_bessel_kl, 1e2000L, 6.627434193491815e1999L, inf, ERANGE},
  };
  for (const Case& c : cases) {
    errno = kSentinel;
    const LD r = c.f(c.v, c.x);
    const int e = errno;
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(r)) << c.what << ": " << r;
    } else if (c.want == 0 || std::isinf(c.want)) {
      EXPECT_EQ(r, c.want) << c.what;
    } else {
      EXPECT_LE(rel(r, c.want), 4 * kEps) << c.what << ": " << r;
    }
    EXPECT_EQ(e, c.err) << c.what;
  }
}

// Orders and arguments whose squares and products (v^2 - x^2, x pi, 2x)
// leave the long double range, one case per way they used to fail: far below
// the turning point the power series' v ln(x/2) - ln Gamma(v + 1) made
// inf - inf (NaN with ERANGE), next to it the uniform expansion's Airy
// arguments left the range (NaN, with or without ERANGE), above it x > v the
// methods after Debye's made +inf of an oscillating J, the integer orders
// took a forward recurrence of 5000 steps, and the amplitude sqrt(2/(pi x))
// and the factor sqrt(pi/(2x)) of the spherical functions became 0, and the
// logarithm of 2 pi v in the bounds of I made I_v(v) 0 near LDBL_MAX (and,
// at the other end, ln(x/2) of the smallest denormal, x/2 = 0, made Y_2 NaN
// and J_4, j_5 an unreported 0). Now
// Debye's expansions take the scaled arguments (w = 2^k sqrt((x' - v')(x' + v')),
// the exponent and phase from ratios): J underflows to 0 and Y overflows to
// -inf with ERANGE where the exponent says so, x > v at such orders is beyond
// the working precision of the phase (NaN with EDOM, the rule of the double
// functions beyond 2^51) except where x >= 2v and the phase v^2/(2x) is small,
// which gives the value. References: mpmath at 40000 bits from the leading
// terms (Debye's sqrt(2/(pi w)) (cos xi, sin xi), xi = w - v atan(w/v) - pi/4,
// whose next terms are below 1e-2400 relative here; Hankel's with P and Q to
// two terms at J_5000(1e3000); sin(x - 3 pi/2)/x for j_3), at the exact
// long double arguments.
TEST(BesselLargeOrder, SquaresBeyondTheLongDoubleRange) {
  constexpr LD inf = std::numeric_limits<LD>::infinity();
  constexpr LD nan = std::numeric_limits<LD>::quiet_NaN();
  struct Case {
    const char* what;
    LD (*f)(LD, LD);
    LD v, x, want;
    int err;
  };
  const Case cases[] = {
      {"J, power series at v = -3.4e4930, x = 1.2e1976", velth_cyl_bessel_jl, -0xe.8fb000000000002p+16375L,
       0xa.7a7a7a759a35858p+6561L, 0, ERANGE},
      {"J, v = -5.9e4931 at x = -1e213 (even order)", velth_cyl_bessel_jl, -0x8p+16380L, -0xc.2c2c2c2c210305fp+704L,
       0, ERANGE},
      {"J, v = 7.3e4931 at x = 131136", velth_cyl_bessel_jl, 0x9.c6f85007ap+16380L, 0x8.010004p+14L, 0, ERANGE},
      {"J, uniform expansion below the turning point, v = 6.1e4387", velth_cyl_bessel_jl,
       0xe.eeeeeeeeeff32ffp+14572L, 0xe.eeeeeeeee23eeeep+14572L, 0, ERANGE},
      {"Y, uniform expansion below the turning point, v = 3.2e3192", velth_cyl_neumannl, 0x9.a89000000ca69ffp+10602L,
       0x9.a1f0000000000cap+10602L, -inf, ERANGE},
      {"J, x just above the order -4.1e3926 (x < 0)", velth_cyl_bessel_jl, -0xf.2130000000ep+13040L,
       -0xf.2f2f2f2f2f2f2f2p+13040L, nan, EDOM},
      {"J, x just above the order 2.0e4855", velth_cyl_bessel_jl, 0xf.f4747p+16125L, 0xf.f474700008a4bfdp+16125L,
       nan, EDOM},
      {"J_1e3000(1.001e3000): was +inf", velth_cyl_bessel_jl, 1e3000L, 1.001e3000L, nan, EDOM},
      {"Y_1e3000(1.001e3000): was +inf", velth_cyl_neumannl, 1e3000L, 1.001e3000L, nan, EDOM},
      {"J_1e2470(1e4932): the phase v^2/(2x) small", velth_cyl_bessel_jl, 0x8.f4013cd480fae67p+8202L,
       0xd.72cb2a95c7ef6cdp+16380L, 7.730161042511810967131e-2467L, kSentinel},
      {"Y_1e2470(1e4932)", velth_cyl_neumannl, 0x8.f4013cd480fae67p+8202L, 0xd.72cb2a95c7ef6cdp+16380L,
       1.976508915636569079056e-2467L, kSentinel},
      {"J_5000(1e3000): integer order, no recurrence", velth_cyl_bessel_jl, 5000, 0xd.c724cd44411af53p+9962L,
       7.704049016567007878001e-1501L, kSentinel},
      {"J_0.5(1.1e4932): x pi beyond the range", velth_cyl_bessel_jl, 0.5L, 0xe.cb12aed7f5875e1p+16380L,
       -8.30308705999153905988e-2468L, kSentinel},
      {"Y_2(1.1e4932)", velth_cyl_neumannl, 2, 0xe.cb12aed7f5875e1p+16380L, 5.9343176894849753897e-2467L, kSentinel},
      {"I_1.18e4932(1.18e4932): 2 pi v beyond the range", velth_cyl_bessel_il, 1.18e4932L, 1.18e4932L, inf, ERANGE},
      {"I_1.18e4932(7.5e4931): x below 0.6627 v", velth_cyl_bessel_il, 1.18e4932L, 7.5e4931L, 0, ERANGE},
      {"Y_2 at the smallest denormal: ln(x/2) was ln 0", velth_cyl_neumannl, 2,
       std::numeric_limits<LD>::denorm_min(), -inf, ERANGE},
      {"J_4 at the smallest denormal: (x/2)^4 of 0, unreported", velth_cyl_bessel_jl, 4,
       std::numeric_limits<LD>::denorm_min(), 0, ERANGE},
      // mpmath: J_154.5(x) = 6.1e-4978 here, (x/2)^v / Gamma(v + 1) a quotient
      // that underflowed without a report.
      {"J_154.5(7.1e-31): the series' prefix below the range", velth_cyl_bessel_jl, 154.5L,
       0xe.5ef6b4f0f8b7bffp-104L, 0, ERANGE},
  };
  for (const Case& c : cases) {
    errno = kSentinel;
    const LD r = c.f(c.v, c.x);
    const int e = errno;
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(r)) << c.what << ": " << r;
    } else if (c.want == 0 || std::isinf(c.want)) {
      EXPECT_EQ(r, c.want) << c.what;
    } else {
      EXPECT_LE(rel(r, c.want), 4 * kEps) << c.what << ": " << r;
    }
    EXPECT_EQ(e, c.err) << c.what;
  }
  // j_3(6e4931) lies among the denormals (ERANGE), within a unit of the last
  // place of them.
  errno = kSentinel;
  const LD j3 = velth_sph_bessell(3, 0x8.11ad198d118fa7bp+16380L);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_LE(std::fabs(j3 - -1.385185470778211953985e-4932L), std::numeric_limits<LD>::denorm_min()) << j3;
  // j_5 at the smallest denormal underflows, as J_4 above, and so does
  // j_154(7.1e-31), about 9.1e-4963 (mpmath), in every precision (the double and
  // float functions returned the 0 without errno too).
  errno = kSentinel;
  EXPECT_EQ(velth_sph_bessell(5, std::numeric_limits<LD>::denorm_min()), 0.0L);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;  // j_1 = x/3 rounds to 0 there
  EXPECT_EQ(velth_sph_bessell(1, std::numeric_limits<LD>::denorm_min()), 0.0L);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_sph_bessell(154, 0xe.5ef6b4f0f8b7bffp-104L), 0.0L);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_sph_bessel(154, 0x1.cbded69e1f16fp-101), 0.0);
  EXPECT_EQ(errno, ERANGE);
}
