// narrow_result: the checked long double -> double conversion of every
// exported result, and the odd-order sign factor applied after it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "policies/narrow_result.hpp"

namespace {

constexpr int kSentinel = 12345;
using LD = long double;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

}  // namespace

TEST(NarrowResult, TableOfTheFourTests) {
  const LD dbl_max = DBL_MAX;
  const LD dbl_min = DBL_MIN;
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    LD r;
    double expected;
    bool erange;
  } cases[] = {
      // 1. overflow
      {"1e400", 1e400L, inf, true},
      {"-1e400", -1e400L, -inf, true},
      {"+infinity", std::numeric_limits<LD>::infinity(), inf, true},
      {"within half an ulp above DBL_MAX", dbl_max * (1 + 0x1p-55L), DBL_MAX, true},
      {"half an ulp above DBL_MAX", dbl_max + std::ldexp(1.0L, 970), inf, true},
      {"DBL_MAX itself", dbl_max, DBL_MAX, false},
      // 2. nonzero that rounds to zero: +0.0 whatever the sign
      {"1e-330", 1e-330L, 0.0, true},
      {"-1e-330", -1e-330L, 0.0, true},
      // 3. the double denormal range, and just below DBL_MIN rounding up to it
      {"1e-320", 1e-320L, 1e-320, true},
      {"-1e-320", -1e-320L, -1e-320, true},
      {"just below DBL_MIN", dbl_min * (1 - 0x1p-60L), DBL_MIN, true},
      {"DBL_MIN itself", dbl_min, DBL_MIN, false},
      // 4. everything else, errno untouched
      {"1.5", 1.5L, 1.5, false},
      {"+0", 0.0L, 0.0, false},
      {"-0", -0.0L, -0.0, false},
      {"NaN", std::numeric_limits<LD>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), false},
      {"rounds to nearest", 1.0L + 0x1p-53L + 0x1p-60L, 1.0 + 0x1p-52, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errno = kSentinel;
    const double d = velth::math::narrow_result(c.r);
    EXPECT_TRUE(same_bits(d, c.expected)) << d << " vs " << c.expected;
    EXPECT_EQ(errno, c.erange ? ERANGE : kSentinel);
  }
}

TEST(NarrowResult, OrderSignFactorAfterNarrowing) {
  // An odd-order result that narrowing turned into +0.0 comes back as -0.0,
  // and the multiplication adds no errno.
  errno = 0;
  const double underflowed = velth::math::narrow_result(1e-330L);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_TRUE(same_bits(velth::math::apply_order_sign(underflowed, 3), -0.0));
  EXPECT_TRUE(same_bits(velth::math::apply_order_sign(underflowed, 4), 0.0));
  EXPECT_EQ(velth::math::apply_order_sign(2.5, 1), -2.5);
  EXPECT_EQ(velth::math::apply_order_sign(2.5, 4294967294u), 2.5);
  EXPECT_EQ(errno, kSentinel);
}
