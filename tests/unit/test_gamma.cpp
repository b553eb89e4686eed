// The gamma family: the Lanczos sums, Gamma, ln|Gamma| and its sign,
// Gamma(1 + dz) - 1, the gamma ratios and the double factorial; their branch
// edges and every error they report. Expected values marked "mpmath" are
// mpmath's at 40 digits; accuracy over whole ranges is measured by the
// accuracy tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "special/gamma.hpp"

namespace vm = velth::math;
namespace vd = velth::math::detail;
using vm::ErrnoPolicy;
using vm::ThrowingPolicy;
using L17 = vm::lanczos::lanczos17m64;
using LD = long double;

namespace {

constexpr int kSentinel = 12345;
constexpr LD kEps = std::numeric_limits<LD>::epsilon();
const LD kInf = std::numeric_limits<LD>::infinity();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();
const ErrnoPolicy kErrno;
const ThrowingPolicy kThrow;
const L17 kL;

// |computed - expected| in units of the last place of expected.
LD ulps(LD computed, LD expected) {
  int e;
  std::frexp(expected, &e);
  return std::fabs(computed - expected) / std::ldexp(LD(1), e - 64);
}

LD gamma_e(LD z) { return vd::gamma_imp(z, kErrno, kL); }
LD lgamma_e(LD z, int* sign = nullptr) { return vd::lgamma_imp(z, kErrno, kL, sign); }

template <class F>
std::string thrown_message(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "nothing thrown";
}

}  // namespace

// ---------------------------------------------------------------------------
// Lanczos sums

TEST(Lanczos, SumReproducesGammaOfOne) {
  // Gamma(1) = L(1) (g + 0.5)^0.5 / e^(g + 0.5).
  const LD zgh = (1 + L17::g()) - 0.5L;
  EXPECT_LE(ulps(L17::lanczos_sum(1) * std::pow(zgh, 0.5L) / std::exp(zgh), 1), 4);
}

TEST(Lanczos, ScaledSumIsTheSumTimesExpMinusG) {
  const LD scale = std::exp(-L17::g());
  for (LD z : {0.125L, 1.0L, 1.5L, 2.0L, 7.25L, 50.0L, 1e3L, 1e8L, 1e30L}) {
    EXPECT_LE(ulps(L17::lanczos_sum_expG_scaled(z) / L17::lanczos_sum(z), scale), 6) << (double)z;
  }
}

TEST(Lanczos, NearSumsAreTheRelativeChangeOfTheSum) {
  const LD l1 = L17::lanczos_sum(1);
  const LD l2 = L17::lanczos_sum(2);
  EXPECT_EQ(L17::lanczos_sum_near_1(0), 0);
  EXPECT_EQ(L17::lanczos_sum_near_2(0), 0);
  for (LD dz : {-0.5L, -0.25L, -1e-3L, 1e-3L, 0.1L, 0.5L, 0.75L, 1.0L, 1.5L, 2.0L}) {
    const LD n1 = L17::lanczos_sum_near_1(dz);
    const LD n2 = L17::lanczos_sum_near_2(dz);
    // The quotient of two sums, each a few ulps from exact, minus one: an
    // absolute error of up to about 10 eps on the comparison side.
    EXPECT_NEAR((double)(n1 - (L17::lanczos_sum(1 + dz) / l1 - 1)), 0.0, (double)(12 * kEps * (1 + std::fabs(n1))))
        << (double)dz;
    EXPECT_NEAR((double)(n2 - (L17::lanczos_sum(2 + dz) / l2 - 1)), 0.0, (double)(12 * kEps * (1 + std::fabs(n2))))
        << (double)dz;
  }
  // Where the difference cancels completely, the near sums keep their relative
  // accuracy: they tend to dz L'(b)/L(b), and from
  // psi(z) = L'/L + ln(z + g - 0.5) + (z - 0.5)/(z + g - 0.5) - 1:
  //   L'(1)/L(1) = 1 - gamma - ln(g + 0.5) - 0.5/(g + 0.5),
  //   L'(2)/L(2) = 2 - gamma - ln(g + 1.5) - 1.5/(g + 1.5).
  const LD g = L17::g();
  const LD d1 = 1 - vm::constants::euler - std::log(g + 0.5L) - 0.5L / (g + 0.5L);
  const LD d2 = 2 - vm::constants::euler - std::log(g + 1.5L) - 1.5L / (g + 1.5L);
  const LD dz = 1e-15L;
  EXPECT_LE(ulps(L17::lanczos_sum_near_1(dz), dz * d1), 1e5);  // the dz^2 term is ~1e-15 relative
  EXPECT_LE(ulps(L17::lanczos_sum_near_2(dz), dz * d2), 1e5);
  EXPECT_LE(ulps(L17::lanczos_sum_near_1(1e-30L), 1e-30L * d1), 16);
  EXPECT_LE(ulps(L17::lanczos_sum_near_2(-1e-30L), -1e-30L * d2), 16);
}

// ---------------------------------------------------------------------------
// gamma_imp

TEST(Gamma, ExactAndBranchEdgeValues) {
  errno = kSentinel;
  EXPECT_EQ(gamma_e(5), 24);
  EXPECT_EQ(gamma_e(1), 1);
  EXPECT_EQ(gamma_e(169), vm::unchecked_factorial(168));  // the factorial table
  // 170 already takes the Lanczos branch.
  EXPECT_LE(ulps(gamma_e(170), 4.269068009004705274939252e+304L), 8);
  EXPECT_LE(ulps(gamma_e(-0.5L), -3.544907701811032054596335L), 4);  // one shift step
  EXPECT_LE(ulps(gamma_e(-20.5L), -2.834656574391334871400423e-19L), 16);  // reflection
  EXPECT_LE(ulps(gamma_e(1e-20L), 99999999999999999999.42278L), 1);  // 1/z - gamma
  EXPECT_LE(ulps(gamma_e(1755.5L), 8.291075889379432690465797e+4931L), 64);  // split power
  EXPECT_LE(ulps(gamma_e(1700.25L), 1.132458117286704589121182e+4753L), 64);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_TRUE(std::isnan(gamma_e(kNaN)));
  EXPECT_EQ(errno, kSentinel);
}

// Above gamma_overflow_bound gamma_imp reports the overflow without the
// Lanczos form: ln Gamma there already exceeds ln(LDBL_MAX), so no finite
// value is lost, and just below the bound the Lanczos form is still finite
// where Gamma is.
TEST(Gamma, OverflowBoundLiesBeyondTheRange) {
  EXPECT_GT(lgamma_e(vd::gamma_overflow_bound), std::log(std::numeric_limits<LD>::max()));
  errno = kSentinel;
  EXPECT_EQ(gamma_e(vd::gamma_overflow_bound), kInf);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  const LD below = 1755.5L;  // Gamma(1755.5) ~ 8.29e4931
  EXPECT_LE(ulps(gamma_e(below), 8.291075889379432690465797e+4931L), 8);
  EXPECT_EQ(errno, kSentinel);
}

TEST(Gamma, PolesAreDomainErrors) {
  for (LD z : {0.0L, -0.0L, -1.0L, -3.0L, -20.0L, -171.0L, -1e30L, -kInf}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(gamma_e(z))) << (double)z;
    EXPECT_EQ(errno, EDOM) << (double)z;
  }
  EXPECT_EQ(thrown_message([] { vd::gamma_imp(-3.0L, kThrow, kL); }),
            "Error in function velth::math::tgamma<long double>(long double): Evaluation of tgamma at a negative "
            "integer -3.");
  EXPECT_THROW(vd::gamma_imp(0.0L, kThrow, kL), std::domain_error);
}

TEST(Gamma, OverflowAtBothEnds) {
  // The largest integer whose gamma fits long double, and the next: the
  // threshold is near 1755.548.
  errno = kSentinel;
  EXPECT_TRUE(std::isfinite(gamma_e(1755)));
  EXPECT_TRUE(std::isfinite(gamma_e(1755.54L)));
  EXPECT_EQ(errno, kSentinel);
  for (LD z : {1755.56L, 1756.0L, 3000.0L, 1e6L, kInf, 1e-4940L, 3e-4950L}) {
    errno = kSentinel;
    EXPECT_EQ(gamma_e(z), kInf) << (double)z;
    EXPECT_EQ(errno, ERANGE) << (double)z;
  }
  EXPECT_EQ(thrown_message([] { vd::gamma_imp(1e-4940L, kThrow, kL); }),
            "Error in function velth::math::tgamma<long double>(long double): Overflow Error");
  EXPECT_EQ(thrown_message([] { vd::gamma_imp(1756.0L, kThrow, kL); }),
            "Error in function velth::math::tgamma<long double>(long double): Result of tgamma is too large to "
            "represent.");
  EXPECT_THROW(vd::gamma_imp(3000.0L, kThrow, kL), std::overflow_error);
  // Next to 2^-16384, 1/z still fits.
  errno = kSentinel;
  EXPECT_LE(ulps(gamma_e(std::ldexp(LD(1), -16383)), std::ldexp(LD(1), 16383)), 1);
  EXPECT_EQ(errno, kSentinel);
}

TEST(Gamma, ReflectionDenormalAndUnderflow) {
  // Gamma(-1754.53) ~ -3.04e-4932 lies just below the smallest normal long
  // double (mpmath -3.041881286773951976958675e-4932 at the decimal argument).
  errno = kSentinel;
  const LD d = gamma_e(-1754.53L);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_NEAR((double)(d / -3.041881286773951976958675e-4932L), 1.0, 1e-14);
  EXPECT_LT(std::fabs(d), std::numeric_limits<LD>::min());
  // Under ThrowingPolicy a denormal result is returned silently.
  EXPECT_EQ(vd::gamma_imp(-1754.53L, kThrow, kL), d);
  // From about -1755.5 on, Gamma(-z) (-z) overflows, and -pi/r underflows to 0.
  for (LD z : {-1755.5L, -1800.5L, -1e5L - 0.5L}) {
    errno = kSentinel;
    const LD r = gamma_e(z);
    EXPECT_EQ(r, 0) << (double)z;
    EXPECT_FALSE(std::signbit(r));
    EXPECT_EQ(errno, ERANGE) << (double)z;
  }
}

TEST(Gamma, PublicEntryChecksTheRange) {
  // gamma_imp(-1e-4940) overflows silently in the shift 1/z; the checked entry reports it.
  errno = kSentinel;
  EXPECT_EQ(vm::tgamma(-1e-4940L, kErrno), -kInf);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(vm::tgamma(4.5L, kErrno), gamma_e(4.5L));
  EXPECT_EQ(errno, kSentinel);
  EXPECT_EQ(thrown_message([] { vm::tgamma(-1e-4940L, kThrow); }),
            "Error in function velth::math::tgamma<long double>(long double): numeric overflow");
}

// ---------------------------------------------------------------------------
// lgamma_imp and lgamma_small_imp

TEST(LogGamma, ExactZerosAndSigns) {
  int sign = 0;
  errno = kSentinel;
  EXPECT_EQ(lgamma_e(1, &sign), 0);
  EXPECT_EQ(sign, 1);
  EXPECT_EQ(lgamma_e(2), 0);
  EXPECT_LE(ulps(lgamma_e(-0.5L, &sign), 1.265512123484645396488946L), 4);
  EXPECT_EQ(sign, -1);
  // Gamma alternates in sign between the negative integers; tiny negative z
  // takes the 1/z - gamma branch.
  const struct {
    LD z;
    int sign;
  } signs[] = {{-1e-12L, -1}, {-0.5L, -1}, {-1.5L, 1},   {-2.5L, -1}, {-3.25L, 1},
               {-20.5L, -1},  {-21.5L, 1}, {-100.1L, -1}, {0.5L, 1},   {1e-12L, 1}};
  for (const auto& c : signs) {
    sign = 0;
    lgamma_e(c.z, &sign);
    EXPECT_EQ(sign, c.sign) << (double)c.z;
  }
  EXPECT_EQ(errno, kSentinel);
}

TEST(LogGamma, BranchesAgreeWithGamma) {
  // Each branch of lgamma_imp against ln|gamma_imp| where both are accurate.
  for (LD z : {-1e-12L, 1e-12L, -0.75L, -20.25L, 0.25L, 0.75L, 1.25L, 1.75L, 2.5L, 7.5L, 14.9L, 15.0L, 50.5L,
               99.9L, 100.0L, 150.25L}) {
    const LD lg = lgamma_e(z);
    EXPECT_NEAR((double)lg, (double)std::log(std::fabs(gamma_e(z))), 4e-18 * std::max(1.0, std::fabs((double)lg)))
        << (double)z;
  }
  // Below 2^-16384, -ln|z|: 16390 ln 2 = 11360.68228937750362134843 (mpmath).
  const LD tiny = std::ldexp(LD(1), -16390);
  EXPECT_LE(ulps(lgamma_e(tiny), 11360.68228937750362134843L), 1);
  EXPECT_LE(ulps(lgamma_e(-tiny), 11360.68228937750362134843L), 1);
}

TEST(LogGamma, PolesLeaveTheSignUnwritten) {
  for (LD z : {0.0L, -1.0L, -2.0L, -1e25L, -kInf}) {
    int sign = 7;
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(lgamma_e(z, &sign))) << (double)z;
    EXPECT_EQ(errno, EDOM);
    EXPECT_EQ(sign, 7);
  }
  // +infinity gives +infinity; the checked entry reports it.
  errno = kSentinel;
  EXPECT_EQ(lgamma_e(kInf), kInf);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_EQ(vm::lgamma(kInf, kErrno), kInf);
  EXPECT_EQ(errno, ERANGE);
}

TEST(LogGamma, SmallImpEdges) {
  const vm::tools::tag64 tag;
  // z < eps: -ln z; z = 1 or 2 exactly: 0.
  EXPECT_EQ(vd::lgamma_small_imp(1e-25L, 1e-25L - 1, 1e-25L - 2, tag, kErrno, kL), -std::log(1e-25L));
  EXPECT_EQ(vd::lgamma_small_imp(1.0L, 0.0L, -1.0L, tag, kErrno, kL), 0);
  EXPECT_EQ(vd::lgamma_small_imp(2.0L, 1.0L, 0.0L, tag, kErrno, kL), 0);
  // Next to 1 and 2, lgamma ~ -gamma (z - 1) and (1 - gamma)(z - 2): the
  // relative accuracy holds however close z is (t chosen so that 1 + t and
  // 2 + t are exact; the t^2 terms are 1.43 t and 0.76 t relative).
  for (LD t : {std::ldexp(1.0L, -33), -std::ldexp(1.0L, -33), std::ldexp(1.0L, -60), -std::ldexp(1.0L, -61)}) {
    const LD near1 = vd::lgamma_small_imp(1 + t, t, t - 1, tag, kErrno, kL);
    const LD near2 = vd::lgamma_small_imp(2 + t, 1 + t, t, tag, kErrno, kL);
    EXPECT_NEAR((double)(near1 / (-vm::constants::euler * t)), 1.0, 2 * (double)std::fabs(t)) << (double)t;
    EXPECT_NEAR((double)(near2 / ((1 - vm::constants::euler) * t)), 1.0, 2 * (double)std::fabs(t)) << (double)t;
  }
}

// ---------------------------------------------------------------------------
// tgammap1m1_imp

TEST(Tgamma1pm1, AllFourBranches) {
  errno = kSentinel;
  EXPECT_EQ(vd::tgammap1m1_imp(0.0L, kErrno, kL), 0);
  // -0.5 <= dz < 0 goes through the C library's expm1l: mpmath Gamma(0.75) - 1.
  EXPECT_LE(ulps(vd::tgammap1m1_imp(-0.25L, kErrno, kL), 0.2254167024651776451290983L), 4);
  // Near 0 the result is -gamma dz to full relative accuracy.
  for (LD dz : {1e-30L, -1e-30L}) {
    EXPECT_LE(ulps(vd::tgammap1m1_imp(dz, kErrno, kL), -vm::constants::euler * dz), 2) << (double)dz;
  }
  // dz < -0.5 and dz >= 2: Gamma(1 + dz) - 1 directly.
  EXPECT_EQ(vd::tgammap1m1_imp(-0.75L, kErrno, kL), gamma_e(0.25L) - 1);
  EXPECT_EQ(vd::tgammap1m1_imp(3.0L, kErrno, kL), 5);
  EXPECT_TRUE(std::isnan(vd::tgammap1m1_imp(kNaN, kErrno, kL)));
  EXPECT_EQ(errno, kSentinel);
  // The poles of Gamma(1 + dz) and its overflow are reported.
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vd::tgammap1m1_imp(-1.0L, kErrno, kL)));
  EXPECT_EQ(errno, EDOM);
  errno = kSentinel;
  EXPECT_EQ(vm::tgamma1pm1(1800.0L, kErrno), kInf);
  EXPECT_EQ(errno, ERANGE);
}

// ---------------------------------------------------------------------------
// Gamma ratios

TEST(GammaRatio, BranchesAgainstMpmath) {
  errno = kSentinel;
  EXPECT_EQ(vd::tgamma_ratio_imp(5.0L, 3.0L, kErrno), 12);
  const struct {
    LD a, b, expected;
    LD bound;
  } cases[] = {
      {200.0L, 199.5L, 14.11559976896438860505524L, 8},           // delta ratio, Gamma(200) > DBL_MAX
      {0.5L, 200.5L, 3.180333968807550828906404e-374L, 8},        // a < 1 against b >= 170: both exact
      {200.5L, 0.5L, 3.144323866008778438973809e+373L, 8},        // b < 1 against a >= 170
      {0.5L, 500.0L, 7.263340525214301444877052e-1132L, 8},
      {1000.5L, 1001.0L, 0.03161882400181591282116701L, 8},       // both large
  };
  for (const auto& c : cases) {
    EXPECT_LE(ulps(vd::tgamma_ratio_imp(c.a, c.b, kErrno), c.expected), c.bound) << (double)c.a << " " << (double)c.b;
  }
  EXPECT_EQ(errno, kSentinel);
}

TEST(GammaRatio, DomainAndRange) {
  for (auto ab : {std::pair<LD, LD>{0, 1}, {1, -1}, {-2, 3}, {kInf, 1}, {1, kInf}}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(vd::tgamma_ratio_imp(ab.first, ab.second, kErrno)));
    EXPECT_EQ(errno, EDOM);
  }
  // a at or below the smallest normal: Gamma(a) ~ 1/a, through the 2^64 scaling.
  const LD a = std::ldexp(LD(1), -16383);
  errno = kSentinel;
  EXPECT_LE(ulps(vd::tgamma_ratio_imp(a, 2.0L, kErrno), std::ldexp(LD(1), 16383)), 2);
  EXPECT_EQ(errno, kSentinel);
  // 1/a beyond the range: the checked entry reports the overflow.
  EXPECT_EQ(vm::tgamma_ratio(1e-4940L, 1.0L, kErrno), kInf);
  EXPECT_EQ(errno, ERANGE);
  // agh/bgh below 2^-65, where 1 + (a - b)/bgh rounds to 0 in long double
  // alone: the ratio underflows to 0 (not NaN), and the entry reports it.
  errno = kSentinel;
  EXPECT_EQ(vd::tgamma_ratio_imp(0.5L, 1e25L, kErrno), 0);
  EXPECT_EQ(vm::tgamma_ratio(0.5L, 1e25L, kErrno), 0);
  EXPECT_EQ(errno, ERANGE);
}

TEST(GammaDeltaRatio, FactorialsProductsAndLanczos) {
  errno = kSentinel;
  EXPECT_EQ(vd::tgamma_delta_ratio_imp(5.0L, 2.0L, kErrno), 1.0L / 30);
  EXPECT_EQ(vd::tgamma_delta_ratio_imp(5.0L, -2.0L, kErrno), 12);
  EXPECT_EQ(vd::tgamma_delta_ratio_imp(5.5L, -2.0L, kErrno), 15.75L);
  EXPECT_EQ(vd::tgamma_delta_ratio_imp(5.5L, 0.0L, kErrno), 1);
  EXPECT_EQ(vd::tgamma_delta_ratio_imp(0.5L, 3.0L, kErrno), 1 / (0.5L * 1.5L * 2.5L));
  // z < eps: 1/(z Gamma(z + delta)), with Gamma(delta) split at 169! when it would overflow.
  EXPECT_LE(ulps(vd::tgamma_delta_ratio_imp(1e-20L, 20.5L, kErrno), 184.9713383707511503197639L), 8);
  // Here Gamma(200)/Gamma(170) comes from powers whose rounded bases are
  // raised to the 199.5th and 30th powers: about a hundred ulps.
  EXPECT_LE(ulps(vd::tgamma_delta_ratio_imp(1e-20L, 200.0L, kErrno), 2.535953906961924843357095e-353L), 128);
  // Non-positive arguments go to Gamma itself: Gamma(-0.5)/Gamma(0.5) = -2.
  EXPECT_LE(ulps(vd::tgamma_delta_ratio_imp(-0.5L, 1.0L, kErrno), -2), 4);
  EXPECT_EQ(errno, kSentinel);
  for (auto zd : {std::pair<LD, LD>{-2, 0.5L}, {0.5L, -2.5L}, {0, 1}}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(vd::tgamma_delta_ratio_imp(zd.first, zd.second, kErrno)));
    EXPECT_EQ(errno, EDOM);
  }
  // Ratios far below the long double range (Gamma(0.5)/Gamma(1e30 + 0.5) is
  // about e^-6.8e31, Gamma(2.5)/Gamma(1e6 + 2.75) about e^-1.3e7) are zero
  // with an underflow reported by the ratio itself.
  for (auto zd : {std::pair<LD, LD>{0.5L, 1e30L}, {2.5L, 1e6L + 0.25L}}) {
    errno = kSentinel;
    EXPECT_EQ(vd::tgamma_delta_ratio_imp(zd.first, zd.second, kErrno), 0) << (double)zd.second;
    EXPECT_EQ(errno, ERANGE) << (double)zd.second;
  }
}

// ---------------------------------------------------------------------------
// double_factorial

TEST(DoubleFactorial, ValuesAndOverflow) {
  errno = kSentinel;
  const struct {
    unsigned i;
    LD expected;
  } exact[] = {{0, 1}, {1, 1}, {2, 2}, {5, 15}, {6, 48}, {7, 105}, {20, 3715891200.0L}, {25, 7905853580625.0L}};
  for (const auto& c : exact) EXPECT_EQ(vm::double_factorial<LD>(c.i, kErrno), c.expected) << c.i;
  // 341 takes the gamma route (mpmath 1.60146298788047751021826e+359); 3208
  // and 3209 are the largest of each parity below LDBL_MAX.
  EXPECT_LE(ulps(vm::double_factorial<LD>(341, kErrno), 1.60146298788047751021826e+359L), 64);
  EXPECT_LE(ulps(vm::double_factorial<LD>(3208, kErrno), 2.473309834053642006052039e+4929L), 256);
  EXPECT_LE(ulps(vm::double_factorial<LD>(3209, kErrno), 1.117988351045368613037181e+4931L), 4096);
  EXPECT_EQ(errno, kSentinel);
  for (unsigned i : {3210u, 3211u, 100000u, 100001u, 4294967294u, 4294967295u}) {
    errno = kSentinel;
    EXPECT_EQ(vm::double_factorial<LD>(i, kErrno), kInf) << i;
    EXPECT_EQ(errno, ERANGE) << i;
  }
}
