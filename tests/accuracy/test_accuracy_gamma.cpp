// Accuracy of the gamma family against mpmath: the internal long double
// routines in long double ulps, velth_beta in double ulps. Each bound is the
// measured maximum (or 99th percentile) of its region with a small margin;
// the comments say where the error comes from when it grows.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/gamma.hpp"
#include "special/log_pair.hpp"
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

// Gamma below 16 through the Lanczos sum and one exponential of a pair
// exponent: the quotient of the two Estrin-evaluated sums accounts for up to
// about 5 ulps (the approximation itself for 0.4). From 16 on Stirling's
// series in the same form, within about an ulp; below 0 the shifts (one
// rounding each, up to 20) or the reflection are added.
TEST(GammaAccuracy, Tgamma) {
  const Dataset ds = Dataset::load("tgamma");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::gamma_imp(ds.ld(p, 0), ErrnoPolicy(), L17());
  });
  check(r, {
               {"tiny", {2.3, 2.5}},
               {"unit", {4.4, 5.5}},
               {"moderate", {1.8, 2.7}},
               {"large", {1.1, 1.3}},
               {"near_overflow", {1, 1.1}},
               {"negative", {5.3, 6}},
               {"reflection", {2, 3}},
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

// The ratios at large arguments come from one exponential of a pair
// exponent (the differences of the arguments exact, the logarithms as pairs)
// and the quotient of two Lanczos sums, whose errors (up to about 5 ulps
// each) set the bounds; below 170 they are quotients of factorials or of two
// gamma values. For a tiny delta, L(z)/L(z + delta) is the quotient of two
// nearly equal sums, each rounded on its own.
TEST(GammaAccuracy, TgammaRatio) {
  const Dataset ds = Dataset::load("tgamma_ratio");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgamma_ratio_imp(ds.ld(p, 0), ds.ld(p, 1), ErrnoPolicy());
  });
  check(r, {
               {"legendre", {4.5, 6}},
               {"integer_small", {1.1, 1.1}},
               {"integer", {4, 6}},
               {"half_integer", {4.5, 7}},
               {"mixed", {4.5, 6.5}},
               {"below_one", {4.5, 5.5}},
           });
}

TEST(GammaAccuracy, TgammaDeltaRatio) {
  const Dataset ds = Dataset::load("tgamma_delta_ratio");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::tgamma_delta_ratio_imp(ds.ld(p, 0), ds.ld(p, 1), ErrnoPolicy());
  });
  check(r, {
               {"sph_harmonic", {4.2, 5.5}},
               {"half_integer", {4.5, 5.5}},
               {"general", {4.5, 6}},
               {"small_delta", {6.5, 10}},
           });
}

// velth_beta over a, b in (1e-300, 1e5): correctly rounded but for the
// points within a few long double ulps of a rounding boundary.
TEST(GammaAccuracy, Beta) {
  const Dataset ds = Dataset::load("beta");
  const AccuracyReport r =
      velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_beta(ds.d(p, 0), ds.d(p, 1)); });
  check(r, {
               {"both_small", {0.5, 0.51}},
               {"both_large", {0.5, 0.51}},
               {"mixed", {0.5, 0.51}},
               {"moderate", {0.5, 0.51}},
           });
}

// beta_imp in long double over full 64-bit arguments from 1e-300 to 1e300.
// Below 16 each Lanczos sum contributes up to about 5 ulps (the three of
// both_large and moderate partly cancel); Stirling's form from 16 on, the
// first-order shortcut 1/b - (gamma + psi(a)) and the pair exponent add
// about an ulp.
TEST(GammaAccuracy, BetaInLongDouble) {
  const Dataset ds = Dataset::load("beta_64");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) {
    return velth::math::detail::beta_imp(ds.ld(p, 0), ds.ld(p, 1), L17(), ErrnoPolicy());
  });
  check(r, {
               {"both_small", {1.2, 2.2}},
               {"both_large", {5.2, 6}},
               {"mixed", {1.6, 3.4}},
               {"moderate", {5.2, 7}},
               {"first_order", {1, 2.5}},
               {"wide", {3.4, 5.2}},
           });
}

// The pair logarithm against references of about 128 bits: absolute error
// within 2^-88 + 2^-118 |ln x| everywhere (the rounding of the cubic tail of
// the series at |u| = 2^-8 dominates), and next to 1, where ln x is small,
// log1p_pair(x - 1) within 2^-80 relative (x - 1 is exact there).
TEST(GammaAccuracy, LogPair) {
  const Dataset ds = Dataset::load("log_pair");
  std::map<std::string, long double> worst;
  long double worst_rel = 0;
  for (const RefPoint& p : ds.points()) {
    const long double x = ds.ld(p, 0);
    const velth::math::detail::pair_value r = velth::math::detail::log_pair(x);
    const long double err = std::fabs((r.hi - p.hi) + (r.lo - p.lo));
    const long double bound = std::ldexp(1.0L, -88) + std::ldexp(std::fabs(p.hi), -118);
    const std::string& region = ds.regions()[p.region];
    worst[region] = std::max(worst[region], err / bound);
    EXPECT_LE(err, bound) << "x = " << static_cast<double>(x) << " (line " << p.line << ")";
    if (region == "near_one") {
      const velth::math::detail::pair_value q = velth::math::detail::log1p_pair(x - 1);
      const long double rel = std::fabs((q.hi - p.hi) + (q.lo - p.lo)) / std::fabs(p.hi);
      worst_rel = std::max(worst_rel, rel);
      EXPECT_LE(rel, std::ldexp(1.0L, -80)) << "x = " << static_cast<double>(x) << " (line " << p.line << ")";
    }
  }
  for (const auto& w : worst) std::cout << "log_pair " << w.first << ": max error / bound " << w.second << "\n";
  std::cout << "log1p_pair near_one: max relative error 2^" << std::log2(worst_rel) << "\n";
}

}  // namespace
