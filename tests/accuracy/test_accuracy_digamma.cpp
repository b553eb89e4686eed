// Accuracy of digamma (64-bit coefficient sets) against mpmath in ulps of
// long double: [1, 2] around the root, the shifts from (0, 1) and (2, 10),
// the asymptotic series, and the reflection for negative x, next to the poles
// too.
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/digamma.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

TEST(DigammaAccuracy, InLongDoubleUlps) {
  const Dataset ds = Dataset::load("digamma");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::digamma_imp(static_cast<long double>(ds.d(p, 0)), velth::math::tools::tag64(),
                                            velth::math::ThrowingPolicy());
  });
  r.print();
  // Within 3 ulps wherever psi is computed without cancellation. For x < 0,
  // psi(x) is a sum of terms of opposite sign (psi(1 - x) + pi cot(pi rem),
  // or the shifts -1/x) that cancel next to the zeros of psi between the
  // poles: the relative error there grows like |psi(1 - x)| / |psi(x)|.
  for (const std::string& region : ds.regions()) {
    if (region == "reflection" || region == "negative_small") {
      EXPECT_TRUE(velth::test::p99_within(r, region, 32.0));
      EXPECT_TRUE(velth::test::max_within(r, region, 256.0));
    } else {
      EXPECT_TRUE(velth::test::max_within(r, region, 3.0));
    }
  }
}

}  // namespace
