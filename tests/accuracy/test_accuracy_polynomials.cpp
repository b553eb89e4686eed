// Accuracy of velth_hermite, velth_laguerre and velth_assoc_laguerre against
// mpmath values at exact double arguments (degrees 0..100, orders 0..50).
//
// Two measures:
// - the relative error in ulps of double, whose 99th percentile must stay
//   within 1 ulp in every region except near_zero. There |f| is small against
//   the amplitude of the oscillation, and the recurrence's relative error grows
//   like amplitude / |f|: that region is reported, not bounded in relative terms;
// - the absolute error in ulps of the amplitude E (the Sonin function of the
//   differential equation), whose maximum must stay within 1 ulp everywhere,
//   near_zero included: the rounding of the result costs at most half an ulp
//   of |f| <= E, and the recurrence adds a few long double ulps of E.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

struct PolynomialCase {
  const char* dataset;
  double (*eval)(const Dataset&, const RefPoint&);
  // E^2 - f^2 at the point: the derivative term of the Sonin function. It is
  // only a scale, so the derivative comes from the library at the
  // neighbouring degree (itself checked in ulps by the same tests).
  long double (*derivative_term)(const Dataset&, const RefPoint&);
};

double hermite(const Dataset& ds, const RefPoint& p) { return velth_hermite(ds.u(p, 0), ds.d(p, 1)); }

double laguerre(const Dataset& ds, const RefPoint& p) { return velth_laguerre(ds.u(p, 0), ds.d(p, 1)); }

double assoc_laguerre(const Dataset& ds, const RefPoint& p) {
  return velth_assoc_laguerre(ds.u(p, 0), ds.u(p, 1), ds.d(p, 2));
}

// H_n' = 2n H_{n-1}; E^2 = H_n^2 + H_n'^2 / (2n).
long double hermite_term(const Dataset& ds, const RefPoint& p) {
  const unsigned n = ds.u(p, 0);
  if (n == 0) return 0;
  const long double g = velth_hermite(n - 1, ds.d(p, 1));
  return 2.0L * n * g * g;
}

// d/dx L_n^m = -L_{n-1}^{m+1}; E^2 = (L_n^m)^2 + (|x| / n) (L_n^m')^2.
long double laguerre_term(unsigned n, unsigned m, double x) {
  if (n == 0) return 0;
  const long double g = velth_assoc_laguerre(n - 1, m + 1, x);
  return std::fabs(static_cast<long double>(x)) / n * g * g;
}

long double laguerre_term_0(const Dataset& ds, const RefPoint& p) { return laguerre_term(ds.u(p, 0), 0, ds.d(p, 1)); }

long double laguerre_term_m(const Dataset& ds, const RefPoint& p) {
  return laguerre_term(ds.u(p, 0), ds.u(p, 1), ds.d(p, 2));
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
        [&](const RefPoint& p) { return std::sqrt(p.hi * p.hi + GetParam().derivative_term(ds_, p)); });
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
                         ::testing::Values(PolynomialCase{"hermite", hermite, hermite_term},
                                           PolynomialCase{"laguerre", laguerre, laguerre_term_0},
                                           PolynomialCase{"assoc_laguerre", assoc_laguerre, laguerre_term_m}),
                         [](const ::testing::TestParamInfo<PolynomialCase>& info) {
                           return std::string(info.param.dataset);
                         });

}  // namespace
