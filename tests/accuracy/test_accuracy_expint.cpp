// Accuracy of the exponential integral against mpmath: velth_expint (53-bit
// coefficient sets) in ulps of double, and the 64-bit instance in ulps of
// long double, over [-745, 716] with every interval, the root and the
// interval ends.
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

TEST(ExpintAccuracy, ExportedWithinOneUlpAtThe99thPercentile) {
  const Dataset ds = Dataset::load("expint");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_expint(ds.d(p, 0)); });
  r.print();
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::p99_within(r, region, 1.0));
  EXPECT_TRUE(velth::test::max_within(r, velth::test::all_regions, 4.0));
}

TEST(ExpintAccuracy, Tag64InLongDoubleUlps) {
  const Dataset ds = Dataset::load("expint_64");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::expint_i_imp(static_cast<long double>(ds.d(p, 0)), velth::math::ThrowingPolicy(),
                                             velth::math::tools::tag64());
  });
  r.print();
  EXPECT_TRUE(velth::test::max_within(r, velth::test::all_regions, 16.0));
}

}  // namespace
