// Accuracy of velth_hermite, velth_laguerre and velth_assoc_laguerre against
// mpmath values at exact double arguments (degrees 0..100, orders 0..50; and
// Laguerre at degrees 5001 to 2^32 - 1, orders up to 300, where the library
// leaves the recurrence for its asymptotic methods).
//
// Two measures:
// - the relative error in ulps of double, whose 99th percentile must stay
//   within 1 ulp in every region except near_zero. There |f| is small against
//   the amplitude of the oscillation, and the recurrence's relative error grows
//   like amplitude / |f|: that region is reported, not bounded in relative terms;
// - the absolute error in ulps of the amplitude E (the Sonin function of the
//   differential equation, tests/support/envelopes.hpp), whose maximum must
//   stay within 1 ulp everywhere, near_zero included: the rounding of the
//   result costs at most half an ulp of |f| <= E, and the recurrence adds a
//   few long double ulps of E.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "envelopes.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

struct PolynomialCase {
  const char* dataset;
  double (*eval)(const Dataset&, const RefPoint&);
  // The amplitude E at the point (envelopes.hpp).
  long double (*amplitude)(const Dataset&, const RefPoint&);
};

double hermite(const Dataset& ds, const RefPoint& p) { return velth_hermite(ds.u(p, 0), ds.d(p, 1)); }

double laguerre(const Dataset& ds, const RefPoint& p) { return velth_laguerre(ds.u(p, 0), ds.d(p, 1)); }

double assoc_laguerre(const Dataset& ds, const RefPoint& p) {
  return velth_assoc_laguerre(ds.u(p, 0), ds.u(p, 1), ds.d(p, 2));
}

// Test names and messages show the dataset, not the bytes of the struct.
void PrintTo(const PolynomialCase& c, std::ostream* os) { *os << c.dataset; }

constexpr const char* near_zero = "near_zero";

class PolynomialAccuracy : public ::testing::TestWithParam<PolynomialCase> {
 protected:
  void SetUp() override { ds_ = Dataset::load(GetParam().dataset); }

  AccuracyReport relative() const {
    return velth::test::measure_double(ds_, [&](const RefPoint& p) { return GetParam().eval(ds_, p); });
  }

  AccuracyReport against_amplitude() const {
    return velth::test::measure_double_envelope(
        ds_, [&](const RefPoint& p) { return GetParam().eval(ds_, p); },
        [&](const RefPoint& p) { return GetParam().amplitude(ds_, p); });
  }

  Dataset ds_;
};

TEST_P(PolynomialAccuracy, RelativeErrorP99WithinOneUlpOutsideZeros) {
  const AccuracyReport r = relative();
  r.print();
  for (const std::string& region : ds_.regions()) {
    if (region != near_zero) {
      EXPECT_TRUE(velth::test::p99_within(r, region, 1.0));
    }
  }
}

TEST_P(PolynomialAccuracy, AbsoluteErrorWithinOneUlpOfTheAmplitude) {
  const AccuracyReport r = against_amplitude();
  r.print();
  for (const std::string& region : ds_.regions()) {
    EXPECT_TRUE(velth::test::max_within(r, region, 1.0));
  }
}

INSTANTIATE_TEST_SUITE_P(Polynomials, PolynomialAccuracy,
                         ::testing::Values(PolynomialCase{"hermite", hermite, velth::test::hermite_amplitude},
                                           PolynomialCase{"laguerre", laguerre, velth::test::laguerre_amplitude},
                                           PolynomialCase{"assoc_laguerre", assoc_laguerre,
                                                          velth::test::assoc_laguerre_amplitude},
                                           PolynomialCase{"laguerre_high_degree", laguerre,
                                                          velth::test::laguerre_amplitude},
                                           PolynomialCase{"assoc_laguerre_high_degree", assoc_laguerre,
                                                          velth::test::assoc_laguerre_amplitude}),
                         [](const ::testing::TestParamInfo<PolynomialCase>& info) {
                           return std::string(info.param.dataset);
                         });

}  // namespace
