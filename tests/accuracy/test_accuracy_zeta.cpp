// Accuracy of the Riemann zeta function against mpmath: velth_riemann_zeta
// (53-bit coefficient sets) in ulps of double, and the 64-bit instance in
// ulps of long double, over [-260, 100]: integers, half-integers, every
// interval, the neighbourhoods of 0 and 1 and large negative s up to the end
// of the double range.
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

TEST(ZetaAccuracy, ExportedWithinOneUlpAtThe99thPercentile) {
  const Dataset ds = Dataset::load("riemann_zeta");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_riemann_zeta(ds.d(p, 0)); });
  r.print();
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::p99_within(r, region, 1.0));
  EXPECT_TRUE(velth::test::max_within(r, velth::test::all_regions, 1.0));
}

TEST(ZetaAccuracy, Tag64InLongDoubleUlps) {
  const Dataset ds = Dataset::load("riemann_zeta_64");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    const long double s = ds.d(p, 0);
    return velth::math::detail::zeta_imp(s, 1 - s, velth::math::ErrnoPolicy(), velth::math::tools::tag64());
  });
  r.print();
  // The interval forms reach 1 to 3 ulps. The closed form at even n raises
  // the long double pi to the n-th power (10 ulps at n = 64). The functional
  // equation multiplies the roundings of (2 pi)^-sc, Gamma(sc) and sin_pi, or
  // takes e^g of a g up to 700 for sc > 170, whose absolute rounding becomes
  // a relative error of the result: up to about 2000 long double ulps at
  // s = -260, which is still below one ulp of double.
  for (const std::string& region : ds.regions()) {
    double bound = 4.0;
    if (region == "integers" || region == "negative" || region == "near_zero") bound = 16.0;
    if (region == "half_integers" || region == "negative_large") bound = 2048.0;
    EXPECT_TRUE(velth::test::max_within(r, region, bound));
  }
}

}  // namespace
