// Constants that stand in for a library call on a constant argument (a
// logarithm, a square root or a power the formulas would otherwise evaluate
// on every call) hold exactly the value of that call: as the C library
// computes it at run time (volatile arguments) and as the compiler folds it.
#include <gtest/gtest.h>

#include <cmath>

#include "special/carlson.hpp"
#include "special/constants.hpp"

namespace {

namespace k = velth::math::constants;
namespace carlson = velth::math::detail::carlson;
using LD = long double;

TEST(Constants, EqualTheLibraryCallsTheyReplace) {
  volatile LD pi = k::pi;
  volatile LD two_pi = k::two_pi;
  volatile float rf = carlson::rf_bound_base;
  volatile float rd = carlson::rd_bound_base;
  volatile LD rj = carlson::rj_bound_base;
  volatile LD minus_eighth = -0.125L;
  // At run time.
  EXPECT_EQ(k::log_pi, std::log(static_cast<LD>(pi)));
  EXPECT_EQ(k::log_two_pi, std::log(static_cast<LD>(two_pi)));
  EXPECT_EQ(k::root_pi, std::sqrt(static_cast<LD>(pi)));
  EXPECT_EQ(carlson::rf_bound_scale, std::pow(static_cast<LD>(rf), static_cast<LD>(minus_eighth)));
  EXPECT_EQ(carlson::rd_bound_scale, std::pow(static_cast<LD>(rd), static_cast<LD>(minus_eighth)));
  EXPECT_EQ(carlson::rj_bound_scale, std::pow(static_cast<LD>(rj), static_cast<LD>(minus_eighth)));
  // As the compiler sees them.
  EXPECT_EQ(k::log_pi, std::log(k::pi));
  EXPECT_EQ(k::log_two_pi, std::log(k::two_pi));
  EXPECT_EQ(k::root_pi, std::sqrt(k::pi));
  EXPECT_EQ(carlson::rf_bound_scale, std::pow(static_cast<LD>(carlson::rf_bound_base), LD(-0.125)));
  EXPECT_EQ(carlson::rd_bound_scale, std::pow(static_cast<LD>(carlson::rd_bound_base), LD(-0.125)));
  EXPECT_EQ(carlson::rj_bound_scale, std::pow(carlson::rj_bound_base, LD(-0.125)));
}

}  // namespace
