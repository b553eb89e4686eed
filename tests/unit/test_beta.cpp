// velth_beta and beta_imp: the shortcuts for unit and vanishing arguments, the
// Lanczos and Stirling forms of the general case, and the errors at the
// boundary.
// Expected values marked "mpmath" are mpmath's at 40 digits.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "special/gamma.hpp"
#include "velth_math_tr1.h"

namespace {

constexpr int kSentinel = 12345;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double ulps(double computed, double expected) {
  return std::fabs(computed - expected) / (std::nextafter(std::fabs(expected), kInf) - std::fabs(expected));
}

TEST(Beta, ValuesOnEveryPath) {
  const struct {
    double a, b, expected, bound;
  } cases[] = {
      {1, 5, 0.2, 0},                            // b = 1 and a = 1 shortcuts: 1/a, 1/b
      {5, 1, 0.2, 0},
      {2, 3, 1.0 / 12, 1},                       // both below 16: the Lanczos sums
      {0.5, 0.5, M_PI, 1},
      {1e-25, 1, static_cast<double>(1 / static_cast<long double>(1e-25)), 0},   // a < eps and a + b rounds to b: 1/a
      {1e-20, 1e10, static_cast<double>(1 / static_cast<long double>(1e-20)), 0},
      {1e-25, 2e-25, 1.5e25, 1},                 // a + b < eps: (c/a)/b
      {150, 0.5, 0.14484090116127803539, 1},     // a >= 16 > b: Stirling for a, c, Lanczos for b (mpmath)
      {50, 20.5, 2.3010175591338690332e-19, 1},  // both from 16: Stirling alone (mpmath)
      {1e5, 1e-5, 99987.910602921219571, 1},     // mixed (mpmath)
  };
  errno = kSentinel;
  for (const auto& c : cases) {
    EXPECT_LE(ulps(velth_beta(c.a, c.b), c.expected), c.bound) << c.a << " " << c.b;
    // B is symmetric, and the implementation orders its arguments first.
    EXPECT_EQ(velth_beta(c.a, c.b), velth_beta(c.b, c.a)) << c.a << " " << c.b;
  }
  EXPECT_EQ(errno, kSentinel);
}

TEST(Beta, DomainErrors) {
  for (auto ab : {std::pair<double, double>{0, 1}, {1, -2}, {-0.0, 3}, {-1e300, 1e-300}, {2, -kInf}}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_beta(ab.first, ab.second))) << ab.first << " " << ab.second;
    EXPECT_EQ(errno, EDOM);
  }
  // NaN passes the domain test and gives NaN without errno.
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_beta(kNaN, 2)));
  EXPECT_TRUE(std::isnan(velth_beta(2, kNaN)));
  EXPECT_EQ(errno, kSentinel);
}

TEST(Beta, ResultsBeyondTheDoubleRange) {
  // Both arguments tiny: B ~ 2e310 overflows double.
  errno = kSentinel;
  EXPECT_EQ(velth_beta(1e-310, 1e-310), kInf);
  EXPECT_EQ(errno, ERANGE);
  // B(1e3, 1e3) ~ 9.76e-604 is a long double but no double: +0 with ERANGE.
  errno = kSentinel;
  const double tiny = velth_beta(1e3, 1e3);
  EXPECT_EQ(tiny, 0);
  EXPECT_FALSE(std::signbit(tiny));
  EXPECT_EQ(errno, ERANGE);
  EXPECT_NEAR(static_cast<double>(velth::math::detail::beta_imp(1e3L, 1e3L, velth::math::lanczos::lanczos17m64(),
                                                                velth::math::ErrnoPolicy()) /
                                  9.764902039697782546e-604L),
              1.0, 1e-15);
  // B(1e5, 1e5) ~ 1e-60206 underflows long double itself; still reported.
  errno = kSentinel;
  EXPECT_EQ(velth_beta(1e5, 1e5), 0);
  EXPECT_EQ(errno, ERANGE);
  // B(1, 1e308) = 1e-308 is a double denormal: returned with ERANGE.
  errno = kSentinel;
  const double d = velth_beta(1, 1e308);
  EXPECT_EQ(d, 1e-308);
  EXPECT_EQ(errno, ERANGE);
}

// The long double routine where the double export cannot tell: the first-
// order term of B(a, b) = 1/b - (gamma + psi(a)) + ... for b negligible
// against a (here about 695 below 1e20, which a double rounds away), a beyond
// the range of the pair products, and infinite arguments.
TEST(Beta, LongDoubleRoutineAtTheEdges) {
  using LD = long double;
  const auto beta_ld = [](LD a, LD b) {
    return velth::math::detail::beta_imp(a, b, velth::math::lanczos::lanczos17m64(), velth::math::ErrnoPolicy());
  };
  const auto ld_ulps = [](LD computed, LD expected) {
    return std::fabs(computed - expected) / (std::nextafter(std::fabs(expected), static_cast<LD>(kInf)) -
                                             std::fabs(expected));
  };
  errno = kSentinel;
  EXPECT_LE(ld_ulps(beta_ld(1e300L, 1e-20L), 99999999999999999305.23086L), 1);  // mpmath, a + b exact
  EXPECT_LE(ld_ulps(beta_ld(1e-20L, 1e300L), 99999999999999999305.23086L), 1);
  // Gamma(1/2) a^(-1/2) (mpmath at the long double nearest 1e4900).
  EXPECT_LE(ld_ulps(beta_ld(1e4900L, 0.5L), 1.772453850905516027274166e-2450L), 2);
  EXPECT_EQ(beta_ld(std::numeric_limits<LD>::infinity(), 2), 0);
  EXPECT_EQ(errno, kSentinel);
  // a^-3 below every long double.
  EXPECT_EQ(beta_ld(1e4900L, 3), 0);
  EXPECT_EQ(errno, ERANGE);
}

}  // namespace
