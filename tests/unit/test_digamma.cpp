// The digamma function (precision tag 64): the root, the reflection, the
// shifts into [1, 2], the switch to the asymptotic series at 10, the poles
// under both policies, and the coefficient tables. Expected values are
// mpmath's at 40 digits at the exact arguments; accuracy over whole ranges
// is measured by the accuracy tests.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "special/digamma.hpp"

namespace vm = velth::math;
namespace vd = velth::math::detail;
using LD = long double;

namespace {

const vm::ErrnoPolicy kErrno;
const vm::ThrowingPolicy kThrow;
const vm::tools::tag64 kTag;

LD psi(LD x) { return vd::digamma_imp(x, kTag, kThrow); }

LD ulps(LD computed, LD expected) {
  int e;
  std::frexp(expected, &e);
  return std::fabs(computed - expected) / std::ldexp(LD(1), e - 64);
}

struct Case {
  LD x;
  LD expected;  // mpmath
};

const Case kCases[] = {
    {1, -0.5772156649015328606065121L},  // minus Euler's constant
    {1.25L, -0.2274535333762654080895301L},
    {1.5L, 0.03648997397857652055902367L},
    {2, 0.4227843350984671393934879L},
    {3, 0.9227843350984671393934879L},
    {0.5L, -1.963510026021423479440976L},
    {1e-5, -1.00000577199215672888681e+5L},  // the double 1e-5
    {-1.5L, 0.7031566406452431872256903L},  // reflection
    {-2.5L, 1.10315664064524318722569L},
    {-100.75L, 1.476004116748550895510541L},  // reflection onto the asymptotic series
    {10, 2.251752589066721107647456L},        // first point of the asymptotic series
    {0x1.3ffffffffffffp+3L, 2.251752589066720920834517L},  // just below 10: eight shifts
    {500, 6.213607765088991742382775L},
};

}  // namespace

TEST(Digamma, ValuesAcrossTheBranches) {
  for (const Case& c : kCases) {
    EXPECT_LE(ulps(psi(c.x), c.expected), 8.0L) << "x = " << static_cast<double>(c.x);
  }
}

TEST(Digamma, TheRoot) {
  // x0 = root1 + root2 + root3; psi vanishes there to working precision and
  // keeps its relative accuracy next to it.
  const LD x0 = 1.461632144968362341262659542325721325L;
  EXPECT_LT(std::fabs(psi(x0)), 1e-19L);
  // psi(x0 + 2^-30) = psi'(x0) 2^-30 + ...: mpmath at the exact argument.
  const LD near = 0x1.762d86396be3fp+0L;  // the double nearest x0 + 2^-30
  EXPECT_LE(ulps(psi(near), 9.012149142175288377665018e-10L), 8.0L);
}

TEST(Digamma, ReflectionOfMinusAHalfIsExact) {
  // psi(-0.5) goes through -1/(-0.5) and -1/0.5, which cancel exactly.
  EXPECT_EQ(psi(-0.5L), psi(1.5L));
}

TEST(Digamma, PolesUnderBothPolicies) {
  for (LD x : {0.0L, -1.0L, -2.0L, -1e6L}) {
    errno = 0;
    EXPECT_TRUE(std::isnan(vd::digamma_imp(x, kTag, kErrno))) << static_cast<double>(x);
    EXPECT_EQ(errno, EDOM) << static_cast<double>(x);
  }
  try {
    psi(-2);
    ADD_FAILURE() << "no exception";
  } catch (const std::domain_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Error in function velth::math::digamma<long double>(long double): Evaluation of function at pole -2");
  }
  EXPECT_THROW(psi(0), std::domain_error);
}

TEST(Digamma, NaNAndInfinity) {
  errno = 0;
  EXPECT_TRUE(std::isnan(psi(std::numeric_limits<LD>::quiet_NaN())));
  EXPECT_EQ(psi(std::numeric_limits<LD>::infinity()), std::numeric_limits<LD>::infinity());
  EXPECT_EQ(errno, 0);
}

TEST(Digamma, ApproximationOnOneToTwoDirectly) {
  // The initializer's value psi(1.5), through digamma_imp_1_2 itself.
  EXPECT_LE(ulps(vd::digamma_imp_1_2(1.5L, kTag), 0.03648997397857652055902367L), 4.0L);
  EXPECT_LE(ulps(vd::digamma_imp_large(500.0L, kTag), 6.213607765088991742382775L), 4.0L);
}

TEST(Digamma, AsymptoticCoefficientsAreTheBernoulliRatios) {
  // P[k] = B(2k+2)/(2k+2): 1/12, -1/120, and B(22)/22 = 854513/3036.
  EXPECT_EQ(vd::tables::digamma_large_64_P[0], 1.0L / 12);
  EXPECT_EQ(vd::tables::digamma_large_64_P[1], -1.0L / 120);
  EXPECT_EQ(vd::tables::digamma_large_64_P[10], 854513.0L / 3036);
}
