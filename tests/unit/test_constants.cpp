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
  volatile LD rf = carlson::rf_bound_base;
  volatile LD rf_exponent = carlson::rf_bound_exponent;
  volatile LD rd_rj = carlson::rd_rj_bound_base;
  volatile LD rd_rj_exponent = carlson::rd_rj_bound_exponent;
  // At run time.
  EXPECT_EQ(k::log_pi, std::log(static_cast<LD>(pi)));
  EXPECT_EQ(k::log_two_pi, std::log(static_cast<LD>(two_pi)));
  EXPECT_EQ(k::root_pi, std::sqrt(static_cast<LD>(pi)));
  EXPECT_EQ(carlson::rf_bound_scale, std::pow(static_cast<LD>(rf), static_cast<LD>(rf_exponent)));
  EXPECT_EQ(carlson::rd_rj_bound_scale, std::pow(static_cast<LD>(rd_rj), static_cast<LD>(rd_rj_exponent)));
  // As the compiler sees them.
  EXPECT_EQ(k::log_pi, std::log(k::pi));
  EXPECT_EQ(k::log_two_pi, std::log(k::two_pi));
  EXPECT_EQ(k::root_pi, std::sqrt(k::pi));
  EXPECT_EQ(carlson::rf_bound_scale, std::pow(carlson::rf_bound_base, carlson::rf_bound_exponent));
  EXPECT_EQ(carlson::rd_rj_bound_scale, std::pow(carlson::rd_rj_bound_base, carlson::rd_rj_bound_exponent));
}

}  // namespace
