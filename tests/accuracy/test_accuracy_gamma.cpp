// Accuracy of the gamma family against mpmath: the internal long double
// routines in long double ulps, velth_beta in double ulps. Each bound is the
// measured maximum (or 99th percentile) of its region with a small margin;
// the comments say where the error comes from when it grows.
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

void check(const AccuracyReport& r, const std::map<std::string, Bound>& bounds) {
  r.print();
  for (const std::string& region : r.dataset().regions()) {
    const auto it = bounds.find(region);
    ASSERT_NE(it, bounds.end()) << "no bound for region " << region;
    EXPECT_TRUE(velth::test::p99_within(r, region, it->second.p99));
    EXPECT_TRUE(velth::test::max_within(r, region, it->second.max));
  }
}

TEST(GammaAccuracy, Tgamma) {
  const Dataset ds = Dataset::load("tgamma");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::gamma_imp(ds.ld(p, 0), ErrnoPolicy(), L17());
  });
  check(r, {
               {"tiny", {1, 1}},
               {"unit", {1, 1}},
               {"moderate", {1, 1}},
               {"large", {1, 1}},
               {"near_overflow", {1, 1}},
               {"negative", {1, 1}},
               {"reflection", {1, 1}},
           });
}

TEST(GammaAccuracy, Lgamma) {
  const Dataset ds = Dataset::load("lgamma");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::lgamma_imp(ds.ld(p, 0), ErrnoPolicy(), L17());
  });
  check(r, {
               {"tiny", {1, 1}},
               {"near_one", {1, 1}},
               {"near_two", {1, 1}},
               {"small", {1, 1}},
               {"medium", {1, 1}},
               {"large", {1, 1}},
               {"negative", {1, 1}},
               {"negative_near_zero", {1, 1}},
           });
}

TEST(GammaAccuracy, Tgamma1pm1) {
  const Dataset ds = Dataset::load("tgamma1pm1");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgammap1m1_imp(ds.ld(p, 0), ErrnoPolicy(), L17());
  });
  check(r, {
               {"negative", {1, 1}},
               {"positive", {1, 1}},
               {"small", {1, 1}},
               {"ends", {1, 1}},
           });
}

TEST(GammaAccuracy, TgammaRatio) {
  const Dataset ds = Dataset::load("tgamma_ratio");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgamma_ratio_imp(ds.ld(p, 0), ds.ld(p, 1), ErrnoPolicy());
  });
  check(r, {
               {"legendre", {1, 1}},
               {"integer_small", {1, 1}},
               {"integer", {1, 1}},
               {"half_integer", {1, 1}},
               {"mixed", {1, 1}},
               {"below_one", {1, 1}},
           });
}

TEST(GammaAccuracy, TgammaDeltaRatio) {
  const Dataset ds = Dataset::load("tgamma_delta_ratio");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgamma_delta_ratio_imp(ds.ld(p, 0), ds.ld(p, 1), ErrnoPolicy());
  });
  check(r, {
               {"sph_harmonic", {1, 1}},
               {"half_integer", {1, 1}},
               {"general", {1, 1}},
               {"small_delta", {1, 1}},
           });
}

TEST(GammaAccuracy, Beta) {
  const Dataset ds = Dataset::load("beta");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_beta(ds.d(p, 0), ds.d(p, 1)); });
  check(r, {
               {"both_small", {1, 1}},
               {"both_large", {1, 1}},
               {"mixed", {1, 1}},
               {"moderate", {1, 1}},
           });
}

}  // namespace
