// The exponential integral: velth_expint and both precision-tag instances of
// expint_i_imp at the interval ends, around the root, at the pole and the
// overflow and underflow edges, and every error they report. Expected values
// are mpmath's at 40 digits at the exact arguments; accuracy over whole
// ranges is measured by the accuracy tests.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "special/expint.hpp"
#include "velth_math_tr1.h"

namespace vm = velth::math;
namespace vd = velth::math::detail;
using LD = long double;

namespace {

const vm::ErrnoPolicy kErrno;
const vm::ThrowingPolicy kThrow;
const LD kInf = std::numeric_limits<LD>::infinity();

LD ei53(LD x) { return vd::expint_i_imp(x, kErrno, vm::tools::tag53()); }
LD ei64(LD x) { return vd::expint_i_imp(x, kThrow, vm::tools::tag64()); }

// |computed - expected| in units of the last place of expected, for a
// significand of `bits` bits.
LD ulps(LD computed, LD expected, int bits) {
  int e;
  std::frexp(expected, &e);
  return std::fabs(computed - expected) / std::ldexp(LD(1), e - bits);
}

struct Case {
  LD x;
  LD expected;  // mpmath
};

// The interval ends (each belongs to the lower interval), the two branches
// past 40, the five initializer arguments and points on both sides of 0.
const Case kCases[] = {
    {6, 85.9897621424392048035834L},
    {10, 2492.22897624187775913844L},
    {20, 2.561565266405658882048112e+7L},
    {40, 6.039718263611241578359231e+15L},
    {40.5L, 9.831586535606509881245593e+15L},  // x < 41: e^x directly
    {41, 1.600664914324504111069971e+16L},     // e^40 e^(x - 40)
    {5, 40.18527535580317745509142L},
    {7, 191.5047433355013959530631L},
    {18, 3.877904330597443502996466e+6L},
    {38, 8.616388199965786544948017e+14L},
    {45, 7.943916035704453771510168e+17L},
    {100, 2.715552744853879821914015e+41L},
    {0.375L, 0.009691377209341999483044039L},  // |x - x0| < 0.1: log1p
    {0.25L, -0.5425432646619137295335319L},
    {0.5L, 0.4542199048631735799205238L},
    {1, 1.895117816355936755466521L},
    {-0.5L, -0.5597735947761608117467959L},
    {-1, -0.2193839343955202736771638L},
    {-2, -0.04890051070806111956723984L},
};

}  // namespace

TEST(Expint, BothInstancesAtIntervalEndsAndBranchPoints) {
  for (const Case& c : kCases) {
    // The 53-bit sets are fitted to about 2^-54 relative, the 64-bit sets to 2^-64.
    EXPECT_LE(ulps(ei53(c.x), c.expected, 53), 1.0L) << "tag 53 at x = " << static_cast<double>(c.x);
    EXPECT_LE(ulps(ei64(c.x), c.expected, 64), 8.0L) << "tag 64 at x = " << static_cast<double>(c.x);
  }
}

TEST(Expint, RelativeAccuracyAroundTheRoot) {
  // x0 rounded to double is 2^-54 x0 away from the root: Ei there is
  // -5.1197e-17, and keeps its relative accuracy only through the exact
  // difference x - x0 and log1p.
  const double x0d = 0x1.7d72952b4b5fcp-2;
  const LD at_x0d = -5.119698936555684702144609e-17L;
  EXPECT_LE(ulps(ei53(x0d), at_x0d, 53), 2.0L);
  EXPECT_LE(ulps(ei64(x0d), at_x0d, 64), 8.0L);
  EXPECT_LE(ulps(velth_expint(x0d), at_x0d, 53), 1.0L);
  // A point 1e-4 below the root.
  const double below = 0x1.7d6c5a8d0b4c5p-2;
  const LD at_below = -9.258241554291539287823198e-5L;
  EXPECT_LE(ulps(ei53(below), at_below, 53), 1.0L);
  EXPECT_LE(ulps(ei64(below), at_below, 64), 8.0L);
  // The long double nearest x0 gives 0 to working precision.
  EXPECT_LT(std::fabs(ei64(vd::expint_root_r)), 1e-19L);
}

TEST(Expint, RootConstantsSplitTheRootExactly) {
  // r1 = c1/c2 is exact, and r1 + r2 agrees with x0 far below the long double r.
  EXPECT_EQ(vd::expint_root_r1 * 4503599627370496.0L, 1677624236387711.0L);
  EXPECT_EQ(static_cast<LD>(vd::expint_root_r1 + vd::expint_root_r2), vd::expint_root_r);
}

TEST(Expint, PoleAtZero) {
  errno = 0;
  EXPECT_EQ(velth_expint(0.0), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(velth_expint(-0.0), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  try {
    ei64(0);
    ADD_FAILURE() << "no exception";
  } catch (const std::overflow_error& e) {
    EXPECT_EQ(std::string(e.what()), "Error in function velth::math::expint<long double>(long double): Overflow Error");
  }
}

TEST(Expint, OverflowEdges) {
  // Finite in long double just below its range, both branches of the test.
  const LD at_11360 = 3.388241244621185488206454e+4929L;
  errno = 0;
  EXPECT_LE(ulps(ei53(11360), at_11360, 53), 2.0L);
  EXPECT_LE(ulps(ei64(11360), at_11360, 64), 16.0L);
  EXPECT_EQ(errno, 0);
  // The scaled term beyond MAX/e^40, and x - 40 beyond 11356.
  for (LD x : {11370.0L, 11396.0L, 11397.0L, 12000.0L, 1e300L}) {
    errno = 0;
    EXPECT_EQ(ei53(x), kInf) << static_cast<double>(x);
    EXPECT_EQ(errno, ERANGE) << static_cast<double>(x);
    EXPECT_THROW(ei64(x), std::overflow_error) << static_cast<double>(x);
  }
  // Ei(+inf) = +inf is the limit, no overflow.
  errno = 0;
  EXPECT_EQ(velth_expint(std::numeric_limits<double>::infinity()), HUGE_VAL);
  EXPECT_EQ(errno, 0);
  // Beyond the double range from about 716.36 on: narrowing reports it.
  errno = 0;
  EXPECT_NEAR(velth_expint(716.0), 1.260502910604089355530966e+308, 2e293);
  EXPECT_EQ(errno, 0);
  errno = 0;
  EXPECT_EQ(velth_expint(717.0), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(velth_expint(800.0), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
}

TEST(Expint, NegativeAxisUnderflow) {
  // -E1(700) is a normal double; -E1(720) a double denormal (ERANGE); -E1(800)
  // is below every double: +0.0 with ERANGE.
  errno = 0;
  EXPECT_LE(ulps(velth_expint(-700.0), -1.406518766234032922774411e-307L, 53), 1.0L);
  EXPECT_EQ(errno, 0);
  errno = 0;
  const double d = velth_expint(-720.0);
  EXPECT_LT(d, 0.0);
  EXPECT_GT(d, -std::numeric_limits<double>::min());
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  const double z = velth_expint(-800.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_FALSE(std::signbit(z));
  EXPECT_EQ(errno, ERANGE);
  // Just inside 11355 the long double value is a long double denormal (about
  // 50 significant bits left).
  EXPECT_NEAR(ei64(-11354) / -9.231352509231287573887528e-4936L, 1.0L, 1e-13L);
  // From z = 11355 on E1 is taken as 0: -0.0, errno untouched.
  for (double x : {-11355.0, -1.2e4, -1e300, -std::numeric_limits<double>::infinity()}) {
    errno = 0;
    const double r = velth_expint(x);
    EXPECT_EQ(r, 0.0) << x;
    EXPECT_TRUE(std::signbit(r)) << x;
    EXPECT_EQ(errno, 0) << x;
  }
}

TEST(Expint, SmallArguments) {
  // Ei(x) = gamma + log(x) + x + ...: the log(x/r) branch far from the root.
  errno = 0;
  EXPECT_LE(ulps(velth_expint(1e-10), -22.44863526493892394313871L, 53), 1.0L);
  EXPECT_LE(ulps(velth_expint(1e-300), -690.1983122333121723447909L, 53), 1.0L);
  EXPECT_EQ(errno, 0);
}

TEST(Expint, NaN) {
  errno = 0;
  EXPECT_TRUE(std::isnan(velth_expint(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(ei64(std::numeric_limits<LD>::quiet_NaN())));
  EXPECT_EQ(errno, 0);
}

TEST(Expint, E1RationalOnItsOwn) {
  // E1(1) and E1(2) at both tags; z >= 11355 and NaN give 0.
  const LD e1_1 = 0.2193839343955202736771638L;
  const LD e1_2 = 0.04890051070806111956723984L;
  EXPECT_LE(ulps(vd::expint_1_rational(1.0L, vm::tools::tag53()), e1_1, 53), 1.0L);
  EXPECT_LE(ulps(vd::expint_1_rational(2.0L, vm::tools::tag64()), e1_2, 64), 8.0L);
  EXPECT_EQ(vd::expint_1_rational(11355.0L, vm::tools::tag64()), 0.0L);
  EXPECT_EQ(vd::expint_1_rational(std::numeric_limits<LD>::quiet_NaN(), vm::tools::tag53()), 0.0L);
}
