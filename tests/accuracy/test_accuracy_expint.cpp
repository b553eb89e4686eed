// Accuracy of the exponential integral against mpmath: velth_expint (64-bit
// coefficient sets on 6 < x <= 20 and x > 40, 53-bit elsewhere) in ulps of
// double, and the 64-bit instance in ulps of long double, over [-745, 716]
// with every interval, the root and the interval ends, and over the long
// double range at full long double arguments.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/expint.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

// velth_expint takes the 64-bit sets on 6 < x <= 20 and x > 40 (correctly
// rounded but for points within a few long double ulps of a rounding
// boundary) and the 53-bit sets elsewhere, whose fits (2^-57 to 2^-59) leave
// up to 0.53 ulp.
TEST(ExpintAccuracy, ExportedWithinTheFitsOfItsSets) {
  const Dataset ds = Dataset::load("expint");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_expint(ds.d(p, 0)); });
  r.print();
  struct Bound {
    double p99, max;
  };
  const std::map<std::string, Bound> bounds = {
      {"0_6", {0.5, 0.52}},   {"6_10", {0.5, 0.51}},   {"10_20", {0.5, 0.51}},          {"20_40", {0.53, 0.54}},
      {"40_41", {0.5, 0.51}}, {"large", {0.5, 0.51}},  {"root", {0.5, 0.51}},           {"edges", {0.5, 0.51}},
      {"negative_small", {0.51, 0.53}},                {"negative", {0.51, 0.52}},
  };
  for (const std::string& region : ds.regions()) {
    const auto it = bounds.find(region);
    ASSERT_NE(it, bounds.end()) << "no bound for region " << region;
    EXPECT_TRUE(velth::test::p99_within(r, region, it->second.p99));
    EXPECT_TRUE(velth::test::max_within(r, region, it->second.max));
  }
}

TEST(ExpintAccuracy, Tag64InLongDoubleUlps) {
  const Dataset ds = Dataset::load("expint_64");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::expint_i_imp(static_cast<long double>(ds.d(p, 0)), velth::math::ThrowingPolicy(),
                                             velth::math::tools::tag64());
  });
  r.print();
  // The fits reach 2^-64 to 2^-69 in exact arithmetic, and every form's long
  // double evaluation stays within about 6 units of 2^-64 (the fitter's
  // simulation over 20000 arguments per interval); the reference data see
  // up to 3.8 ulps, on 0 < x <= 6.
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::max_within(r, region, 4.0));
}

// The 64-bit instance at full long double arguments as the long double entry
// point takes it (the one-rounding forms of e^x R / x), over the long double
// range of Ei.
TEST(ExpintAccuracy, Tag64AtLongDoubleArguments) {
  const Dataset ds = Dataset::load("expint_64_ld");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::expint_i_imp<true>(ds.ld(p, 0), velth::math::ThrowingPolicy(),
                                                   velth::math::tools::tag64());
  });
  r.print();
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::max_within(r, region, 4.2));
}

}  // namespace
