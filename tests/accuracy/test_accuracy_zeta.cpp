// Accuracy of the Riemann zeta function against mpmath: velth_riemann_zeta
// (64-bit coefficient sets) in ulps of double, and the 64-bit instance in
// ulps of long double, over [-260, 100]: integers, half-integers, every
// interval, the neighbourhoods of 0 and 1 and large negative s up to the end
// of the double range.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/zeta.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

// velth_riemann_zeta takes the 64-bit sets: correctly rounded but for points
// within a few long double ulps of a rounding boundary.
TEST(ZetaAccuracy, ExportedCorrectlyRoundedButNextToRoundingBoundaries) {
  const Dataset ds = Dataset::load("riemann_zeta");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_riemann_zeta(ds.d(p, 0)); });
  r.print();
  for (const std::string& region : ds.regions()) {
    EXPECT_TRUE(velth::test::p99_within(r, region, 0.5));
    EXPECT_TRUE(velth::test::max_within(r, region, 0.51));
  }
}

TEST(ZetaAccuracy, Tag64InLongDoubleUlps) {
  const Dataset ds = Dataset::load("riemann_zeta_64");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    const long double s = ds.d(p, 0);
    return velth::math::detail::zeta_imp(s, 1 - s, velth::math::ErrnoPolicy(), velth::math::tools::tag64());
  });
  r.print();
  // The interval forms reach 1 to 3 ulps, the integers are table values. The
  // functional equation for s < 0 takes (2 pi)^-sc Gamma(sc) as one
  // exponential of a pair exponent (Lanczos below sc = 16, Stirling above):
  // its error is that of the factors zeta(sc), sin(pi s/2) and, below 16, the
  // Lanczos sum.
  const std::map<std::string, double> bounds = {
      {"integers", 1.3},    {"half_integers", 5},  {"0_1", 2.8},      {"1_2", 1.6},
      {"2_4", 1.2},         {"4_7", 0.7},          {"7_15", 0.6},     {"15_36", 0.6},
      {"36_64", 1.0},       {"64_100", 0.5},       {"edges", 1.1},    {"near_zero", 2.6},
      {"near_one", 1.6},    {"negative", 5.5},     {"negative_large", 2.8},
  };
  for (const std::string& region : ds.regions()) {
    const auto it = bounds.find(region);
    ASSERT_NE(it, bounds.end()) << "no bound for region " << region;
    EXPECT_TRUE(velth::test::max_within(r, region, it->second));
  }
}

// The 64-bit instance at full long double arguments (the coming long double
// entry point), out to the end of the long double range near s = -1755.
TEST(ZetaAccuracy, Tag64AtLongDoubleArguments) {
  const Dataset ds = Dataset::load("riemann_zeta_64_ld");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    const long double s = ds.ld(p, 0);
    return velth::math::detail::zeta_imp(s, 1 - s, velth::math::ErrnoPolicy(), velth::math::tools::tag64());
  });
  r.print();
  // As at double arguments: 1 - s enters the functional equation as an exact
  // pair, so its rounding (up to half an ulp of 1 - s) is not amplified by
  // ln Gamma(1 - s) (237 ulps at s = -128 where it was).
  const std::map<std::string, double> bounds = {
      {"0_1", 4},   {"1_2", 1.6},      {"2_4", 1.3},      {"4_7", 0.7},
      {"7_15", 0.6}, {"15_42", 0.6},   {"42_64", 1.0},    {"near_one", 1.8},
      {"negative", 5.5}, {"negative_large", 2.5}, {"negative_huge", 2.5},
  };
  for (const std::string& region : ds.regions()) {
    const auto it = bounds.find(region);
    ASSERT_NE(it, bounds.end()) << "no bound for region " << region;
    EXPECT_TRUE(velth::test::max_within(r, region, it->second));
  }
}

}  // namespace
