// The Riemann zeta function: the closed forms at the integers, the expansion
// next to 0, the interval forms of both precision tags, the functional
// equation with its overflow edges, the guarded integer region, and every
// error reported. Expected values are mpmath's at 40 digits at the exact
// arguments; accuracy over whole ranges is measured by the accuracy tests.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "special/zeta.hpp"
#include "velth_math_tr1.h"

namespace vm = velth::math;
namespace vd = velth::math::detail;
using LD = long double;

namespace {

const vm::ErrnoPolicy kErrno;
const vm::ThrowingPolicy kThrow;
const LD kInf = std::numeric_limits<LD>::infinity();

LD zeta53(LD s) { return vd::zeta_imp(s, LD(1 - s), kErrno, vm::tools::tag53()); }
LD zeta64(LD s) { return vd::zeta_imp(s, LD(1 - s), kErrno, vm::tools::tag64()); }

LD ulps(LD computed, LD expected, int bits) {
  int e;
  std::frexp(expected, &e);
  return std::fabs(computed - expected) / std::ldexp(LD(1), e - bits);
}

struct Case {
  double s;
  LD expected;  // mpmath
};

// Closed forms, the expansion next to 0, every interval of s >= 0 and the
// functional equation on both sides of sc = 170.
const Case kCases[] = {
    {2, 1.644934066848226436472415L},  // pi^2/6
    {4, 1.082323233711138191516004L},  // pi^4/90
    {40, 1.000000000000909494784026L},
    {64, 1.00000000000000000005421L},
    {3, 1.202056903159594285399738L},  // odd-integer table
    {5, 1.036927755143369926331365L},
    {63, 1.00000000000000000010842L},
    {-1, -0.08333333333333333333333333L},  // -B(2)/2
    {-3, 0.008333333333333333333333333L},
    {1e-12, -0.5000000000009189385332057L},  // -0.5 - log(2 pi)/2 s
    {-1e-11, -0.4999999999908106146680536L},
    {0.5, -1.460354508809586812889499L},
    {0.9999999990686774, -1.073741823422784335166282e+9L},
    {1.0000000009313226, 1.073741824577215664969348e+9L},
    {1.5, 2.612375348685488343348568L},
    {3.5, 1.126733867317056646427812L},
    {6.5, 1.012005899888524796100785L},
    {7, 1.008349277381922826839798L},
    {14.5, 1.000043281024256773030857L},
    {15, 1.000030588236307020493552L},
    {35.5, 1.000000000020579527414609L},
    {36.5, 1.000000000010289761783911L},
    {40.5, 1.000000000000643109918566L},
    {41.5, 1.000000000000321554951368L},
    {55.5, 1.000000000000000019626156L},
    {62.5, 1.000000000000000000153329L},
    {-0.5, -0.2078862249773545660173067L},
    {-1.5, -0.02548520188983303594954299L},
    {-20.5, -108.2174750587760554048271L},
    {-170.5, 1.736321560909455175449712e+171L},  // sc = 171.5: Gamma(sc) alone exceeds double
    {-171.5, 4.739302330550545013606613e+172L},
    {-259.5, 3.982766118112322021644036e+307L},
    // Next to trivial zeros, where sin(pi s/2) is small: its argument is
    // reduced exactly.
    {-0x1.fffffffc00000p+0, -2.835733544921203926019418e-11L},
    {-0x1.0000000000400p+2, -7.261234213970979186378572e-15L},
    {-0x1.8fffffffffffep+6, 2.016680125698504656001234e+64L},
};

}  // namespace

TEST(Zeta, ExportedValues) {
  for (const Case& c : kCases) {
    errno = 0;
    const double d = velth_riemann_zeta(c.s);
    EXPECT_LE(ulps(d, c.expected, 53), 1.0L) << "s = " << c.s;
    EXPECT_EQ(errno, 0) << "s = " << c.s;
  }
}

TEST(Zeta, Tag64Instance) {
  // The interval forms are fitted to the 64-bit significand, the even
  // integers come from a table of correctly rounded values, and the
  // functional equation takes (2 pi)^-sc Gamma(sc) as one exponential of a
  // pair exponent: a few long double ulps throughout.
  for (const Case& c : kCases) {
    EXPECT_LE(ulps(zeta64(c.s), c.expected, 64), 6.0L) << "s = " << c.s;
  }
}

TEST(Zeta, ExactValues) {
  EXPECT_EQ(velth_riemann_zeta(0.0), -0.5);
  EXPECT_EQ(velth_riemann_zeta(3.0), 1.2020569031595942);
  for (double s : {-2.0, -4.0, -100.0, -3e9, -1e300}) {
    errno = 0;
    EXPECT_EQ(velth_riemann_zeta(s), 0.0) << s;  // trivial zeros, also beyond the int range
    EXPECT_EQ(errno, 0) << s;
  }
  for (double s : {65.0, 64.5, 1000.0, 1e300, HUGE_VAL}) EXPECT_EQ(velth_riemann_zeta(s), 1.0) << s;
  // zeta(40.5) = 1 + 2^-40.5 on 36 <= s < 56 (tag 53); tag 64 fits it up to 42.
  EXPECT_EQ(zeta53(40.5L), 1 + std::exp2(-40.5L));
  // zeta(-inf): zeta oscillates with growing amplitude as s -> -inf, no limit.
  errno = 0;
  EXPECT_TRUE(std::isnan(velth_riemann_zeta(-HUGE_VAL)));
  EXPECT_EQ(errno, EDOM);
}

TEST(Zeta, PoleAtOne) {
  errno = 0;
  EXPECT_TRUE(std::isnan(velth_riemann_zeta(1.0)));
  EXPECT_EQ(errno, EDOM);
}

TEST(Zeta, NaNGivesNaNWithoutErrno) {
  // Through the interval tables a NaN used to end in their last row and come
  // back as 1.
  errno = 0;
  EXPECT_TRUE(std::isnan(velth_riemann_zeta(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(zeta64(std::numeric_limits<LD>::quiet_NaN())));
  EXPECT_EQ(errno, 0);
}

TEST(Zeta, NegativeOddIntegersAtTheEndOfTheBernoulliTable) {
  // zeta(-2311) = -B(2312)/2312 is the last one from the table: finite in long
  // double, beyond double.
  errno = 0;
  EXPECT_LE(ulps(zeta53(-2311), 1.194830342321372176787761e+4927L, 64), 2.0L);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(velth_riemann_zeta(-2311.0), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  // zeta(-2313) = -B(2314)/2314 < 0 exceeds long double: the functional
  // equation overflows.
  errno = 0;
  EXPECT_EQ(zeta53(-2313), -kInf);
  EXPECT_EQ(errno, ERANGE);
}

TEST(Zeta, OneMinusNIsExactAtTheBottomOfTheIntRange) {
  // s = -2147483647: 1 - n = 2^31 does not fit an int. Formed in 64 bits it
  // is far beyond the Bernoulli table, so the functional equation takes over
  // and overflows with the sign of -B(1 - n), which alternates with (1 - n)/2.
  const Case cases[] = {{-2147483647.0, kInf}, {-2147483645.0, -kInf}, {-2315.0, kInf}};
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_EQ(zeta53(c.s), c.expected) << c.s;
    EXPECT_EQ(errno, ERANGE) << c.s;
    errno = 0;
    EXPECT_EQ(zeta64(c.s), c.expected) << c.s;
    EXPECT_EQ(errno, ERANGE) << c.s;
  }
  errno = 0;
  EXPECT_EQ(velth_riemann_zeta(-2147483647.0), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  // -2147483648 is even: a trivial zero.
  EXPECT_EQ(velth_riemann_zeta(-2147483648.0), 0.0);
}

TEST(Zeta, FunctionalEquationOverflow) {
  // Past about s = -260.3 the value exceeds double: narrowing reports it.
  errno = 0;
  EXPECT_EQ(velth_riemann_zeta(-261.5), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  // zeta(-2400.5): the exponent exceeds 11356 inside the functional equation.
  errno = 0;
  EXPECT_EQ(zeta53(-2400.5L), -kInf);
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(velth_riemann_zeta(-2400.5), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
}

TEST(Zeta, SineOfHalfSBeyondTheIntRange) {
  // For s <= -2^32 with s/2 not an integer the sine's integer conversion
  // fails; the export reports ERANGE, keeps the sign from the exact
  // reduction and returns the overflow (the value is beyond every range).
  struct Big {
    double s;
    double expected;
  };
  // zeta(-(2^32 + 1)) = -B(2^32 + 2)/(2^32 + 2) < 0; sin(pi s/2) < 0 at
  // s = -2^32 - 0.5 and > 0 at s = -2^32 - 2.5.
  const Big cases[] = {{-4294967297.0, -HUGE_VAL}, {-4294967296.5, -HUGE_VAL}, {-4294967298.5, HUGE_VAL},
                       {-9007199254740991.0, HUGE_VAL}};
  for (const Big& c : cases) {
    errno = 0;
    EXPECT_EQ(velth_riemann_zeta(c.s), c.expected) << c.s;
    EXPECT_EQ(errno, ERANGE) << c.s;
  }
  // The internal routine under ThrowingPolicy lets the conversion error out.
  EXPECT_THROW(vd::zeta_imp(-4294967297.0L, 4294967298.0L, kThrow, vm::tools::tag53()), vm::rounding_error);
}

TEST(Zeta, BernoulliTable) {
  EXPECT_EQ(vd::tables::bernoulli_b2n[0], 1.0L);
  EXPECT_EQ(vd::tables::bernoulli_b2n[1], 1.0L / 6);
  EXPECT_EQ(vd::tables::bernoulli_b2n[2], -1.0L / 30);
  EXPECT_EQ(vd::tables::bernoulli_b2n[6], -691.0L / 2730);
  EXPECT_EQ(sizeof(vd::tables::bernoulli_b2n) / sizeof(LD), 1157u);
  EXPECT_LE(ulps(vd::tables::bernoulli_b2n[1156], -2.76244775144701247273e+4930L, 64), 1.0L);
  // Past the table: an overflow error.
  errno = 0;
  EXPECT_EQ(vd::unchecked_bernoulli_imp<LD>(1157, kErrno), kInf);
  EXPECT_EQ(errno, ERANGE);
  try {
    vd::unchecked_bernoulli_imp<LD>(1157, kThrow);
    ADD_FAILURE() << "no exception";
  } catch (const std::overflow_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Error in function velth::math::bernoulli_b2n<long double>(n): Overflow evaluating function at 1157");
  }
}

TEST(Zeta, OddIntegerTable) {
  EXPECT_EQ(vd::zeta_imp_odd_integer<LD>(3), 1.20205690315959428543L);
  EXPECT_EQ(vd::zeta_imp_odd_integer<LD>(63), 1.00000000000000000011L);
  EXPECT_EQ(vd::zeta_imp_odd_integer<LD>(65), 1.0L);
  EXPECT_EQ(vd::zeta_imp_odd_integer<LD>(113), 1.0L);
  EXPECT_EQ(vd::zeta_imp_odd_integer<LD>(115), 1.0L);
}
