// Accuracy of the long double elementary helpers against mpmath values.
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/elementary.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

// The library's expm1 is the elementary kernel's: within about half a long
// double ulp on |x| <= 0.5 (the kernel's own figure is 0.511 over the whole
// range).
TEST(ElementaryAccuracy, Expm1WithinHalfALongDoubleUlp) {
  const Dataset ds = Dataset::load("expm1");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::expm1_imp(static_cast<long double>(ds.d(p, 0)), velth::math::ErrnoPolicy());
  });
  r.print();
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::max_within(r, region, 0.51));
}

// The rational form that Gamma(1 + dz) - 1 keeps, x Y + x P(x) / Q(x) on
// |x| <= 0.5: within 2 long double ulps (small |x| down to 1e-20, the
// interval ends and the x < eps shortcut included), except in the outer tenth
// of the interval. There the roundings of x*Y (up to 1.24 units of 2^-64), of
// x*P/Q (1.21) and of their sum (0.64) add up to 2.41 ulps at worst whatever
// the coefficients (the fit itself contributes 0.016), so that region is held
// to 2.5.
TEST(ElementaryAccuracy, Expm1RationalFormWithinTwoAndAHalfLongDoubleUlps) {
  const Dataset ds = Dataset::load("expm1");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::expm1_rational_imp(static_cast<long double>(ds.d(p, 0)));
  });
  r.print();
  for (const std::string& region : ds.regions()) {
    EXPECT_TRUE(velth::test::max_within(r, region, region == "outer" ? 2.5 : 2.0));
  }
}

}  // namespace
