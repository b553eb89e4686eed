// Accuracy of the gamma family against mpmath: the internal long double
// routines in long double ulps, velth_beta in double ulps. Each bound is the
// measured maximum (or 99th percentile) of its region with a small margin;
// the comments say where the error comes from when it grows.
#include <iostream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/gamma.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
using velth::math::ErrnoPolicy;
using L17 = velth::math::lanczos::lanczos17m64;

struct Bound {
  double p99;
  double max;
};

void check(const AccuracyReport& r, const std::map<std::string, Bound>& bounds, const std::string& skip = "") {
  r.print();
  for (const std::string& region : r.dataset().regions()) {
    if (region == skip) continue;
    const auto it = bounds.find(region);
    ASSERT_NE(it, bounds.end()) << "no bound for region " << region;
    EXPECT_TRUE(velth::test::p99_within(r, region, it->second.p99));
    EXPECT_TRUE(velth::test::max_within(r, region, it->second.max));
  }
}

// Gamma through the Lanczos sum rounds z + g - 0.5 before the power and the
// exponential: for z of a few units to a few hundred the rounding of that sum
// (up to half an ulp of z + g) is amplified by e^(z + g - 0.5) and by the
// exponent z - 0.5, which gives the ~10 ulps; above 512 the sum is exact and
// the error falls back to a few ulps, also next to the overflow threshold.
TEST(GammaAccuracy, Tgamma) {
  const Dataset ds = Dataset::load("tgamma");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::gamma_imp(ds.ld(p, 0), ErrnoPolicy(), L17());
  });
  check(r, {
               {"tiny", {6.5, 8}},
               {"unit", {11, 12}},
               {"moderate", {13, 14}},
               {"large", {4, 13}},
               {"near_overflow", {3.5, 4.5}},
               {"negative", {10, 12}},
               {"reflection", {10, 13}},
           });
}

// ln|Gamma| keeps its relative accuracy next to its zeros at 1 and 2 (the
// rational forms factor them out). On the negative axis the reflection
// ln(pi) - ln Gamma(-z) - ln|z sin(pi z)| subtracts quantities of order one,
// so next to the zeros there (|ln|Gamma|| < 1/16) only the absolute error is
// small: it is bounded there in units of 2^-63 instead.
TEST(GammaAccuracy, Lgamma) {
  const Dataset ds = Dataset::load("lgamma");
  const auto f = [&](const RefPoint& p) { return velth::math::detail::lgamma_imp(ds.ld(p, 0), ErrnoPolicy(), L17()); };
  const AccuracyReport r = velth::test::measure_long_double(ds, f);
  check(r,
        {
            {"tiny", {1, 1}},
            {"near_one", {2.2, 2.5}},
            {"near_two", {1.7, 2.2}},
            {"small", {2, 2.5}},
            {"medium", {1, 1}},
            {"large", {1.7, 2.2}},
            {"negative", {2.6, 7}},
        },
        "negative_near_zero");
  const AccuracyReport abs = velth::test::measure_long_double_envelope(ds, f, [](const RefPoint&) { return 1.0L; });
  const velth::test::RegionStats near_zero = abs.stats("negative_near_zero");
  std::cout << "negative_near_zero, absolute error in units of 2^-63: max " << near_zero.max << ", p99 "
            << near_zero.p99 << ", median " << near_zero.median << "\n";
  EXPECT_TRUE(velth::test::max_within(abs, "negative_near_zero", 1));
}

// Gamma(1 + dz) - 1 through expm1 of ln Gamma(1 + dz): a few ulps, the
// largest on the negative side where ln(1 + dz) is subtracted first.
TEST(GammaAccuracy, Tgamma1pm1) {
  const Dataset ds = Dataset::load("tgamma1pm1");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgammap1m1_imp(ds.ld(p, 0), ErrnoPolicy(), L17());
  });
  check(r, {
               {"negative", {4.5, 5}},
               {"positive", {2.5, 3.4}},
               {"small", {2.7, 3.6}},
               {"ends", {2.2, 2.2}},
           });
}

// The ratios at large arguments come from powers of rounded quotients,
// (zgh/(zgh + delta))^(z - 0.5) and (e/(zgh + delta))^delta, or from the
// exponential of a difference of two log-gammas: the half-ulp rounding of a
// base or of a logarithm of size L is amplified by the exponent, which gives
// errors of the order of the arguments in ulps (up to a few thousand ulps of
// long double, i.e. up to about 2 ulps of double, at arguments of 3000).
// Below 170 they are quotients of factorials or of two gamma values.
TEST(GammaAccuracy, TgammaRatio) {
  const Dataset ds = Dataset::load("tgamma_ratio");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgamma_ratio_imp(ds.ld(p, 0), ds.ld(p, 1), ErrnoPolicy());
  });
  check(r, {
               {"legendre", {1800, 2000}},
               {"integer_small", {1.3, 1.3}},
               {"integer", {2800, 3500}},
               {"half_integer", {3000, 4200}},
               {"mixed", {2600, 3800}},
               {"below_one", {4500, 8000}},
           });
}

TEST(GammaAccuracy, TgammaDeltaRatio) {
  const Dataset ds = Dataset::load("tgamma_delta_ratio");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgamma_delta_ratio_imp(ds.ld(p, 0), ds.ld(p, 1), ErrnoPolicy());
  });
  check(r, {
               {"sph_harmonic", {1550, 2100}},
               {"half_integer", {2300, 3500}},
               {"general", {2000, 2500}},
               {"small_delta", {8.5, 11}},
           });
}

// velth_beta over a, b in (1e-300, 1e5): within 1 ulp of double at the 99th
// percentile in every region.
TEST(GammaAccuracy, Beta) {
  const Dataset ds = Dataset::load("beta");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_beta(ds.d(p, 0), ds.d(p, 1)); });
  check(r, {
               {"both_small", {0.55, 0.6}},
               {"both_large", {0.6, 1.2}},
               {"mixed", {0.55, 0.6}},
               {"moderate", {0.55, 0.6}},
           });
}

}  // namespace
