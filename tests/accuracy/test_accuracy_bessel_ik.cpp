// Accuracy of the modified Bessel functions against mpmath: the fitted order-0
// and order-1 routines in long double ulps, per interval of their
// approximations, and the exported I_nu(x), K_nu(x) in double ulps per
// region of order and argument. Each bound is the measured maximum (or 99th
// percentile) of its region with a small margin.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "special/bessel/i0_i1.hpp"
#include "special/bessel/k0_k1.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
using velth::math::tools::tag64;
namespace d = velth::math::detail;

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

template <class F>
AccuracyReport measure_ld(const Dataset& ds, F f) {
  return velth::test::measure_long_double(
      ds, [&](const RefPoint& p) { return f(static_cast<long double>(ds.d(p, 0)), tag64()); });
}

}  // namespace

// I0 and I1: the small-x forms lose most to the rounding of a = x*x/4, which
// the function amplifies by x I1/(2 I0) (about 3.4 at x = 7.75); the forms in
// 1/x add the rounding of e^x (or of its two halves) and of the square root.
TEST(BesselIKAccuracy, OrderZeroAndOneOfTheFirstKind) {
  check(measure_ld(Dataset::load("bessel_i0"), [](long double x, tag64 t) { return d::bessel_i0_imp(x, t); }),
        {
            {"x_lt_7.75", {2.2, 2.5}},
            {"x_7.75_10", {2.0, 2.5}},
            {"x_10_15", {1.8, 2.1}},
            {"x_15_50", {1.8, 2.2}},
            {"x_ge_50", {2.9, 3.5}},
            {"bounds", {3.7, 3.7}},
        });
  check(measure_ld(Dataset::load("bessel_i1"), [](long double x, tag64 t) { return d::bessel_i1_imp(x, t); }),
        {
            {"x_lt_7.75", {2.4, 2.6}},
            {"x_7.75_20", {2.3, 3.2}},
            {"x_20_100", {2.4, 3.0}},
            {"x_ge_100", {2.5, 2.9}},
            {"bounds", {3.0, 3.0}},
        });
}

// K0 and K1 on x <= 1 carry the cancellation between the log(x) I term and
// the rest next to x = 1; on x > 1 the rounding of e^-x grows with x (its
// argument's ulp is x 2^-64).
TEST(BesselIKAccuracy, OrderZeroAndOneOfTheSecondKind) {
  check(measure_ld(Dataset::load("bessel_k0"), [](long double x, tag64 t) { return d::bessel_k0_imp(x, t); }),
        {
            {"x_le_1", {1.9, 2.1}},
            {"x_gt_1", {2.2, 2.7}},
            {"bounds", {1.4, 1.4}},
        });
  check(measure_ld(Dataset::load("bessel_k1"), [](long double x, tag64 t) { return d::bessel_k1_imp(x, t); }),
        {
            {"x_le_1", {1.6, 2.3}},
            {"x_gt_1", {2.1, 2.6}},
            {"bounds", {1.0, 1.0}},
        });
}

// I_nu(x) for real orders. Next to a zero of I in x (negative non-integral
// orders only) the relative error is meaningless: there it is measured in
// ulps of the envelope |I_|nu|| + |2/pi sin(nu pi) K_|nu||.
TEST(BesselIKAccuracy, CylBesselI) {
  const Dataset ds = Dataset::load("cyl_bessel_i");
  const auto f = [&](const RefPoint& p) { return velth_cyl_bessel_i(ds.d(p, 0), ds.d(p, 1)); };
  const AccuracyReport r = velth::test::measure_double(ds, f);
  check(r,
        {
            {"integer", {0.52, 0.55}},
            {"half_integer", {0.52, 0.55}},
            {"generic", {0.52, 0.55}},
            {"small_order", {0.52, 0.55}},
            {"large_x", {0.52, 0.55}},
            {"x_near_2", {0.52, 0.55}},
            {"x_over_nu_quarter", {0.52, 0.55}},
            {"order_0_1_bounds", {0.52, 0.55}},
            {"negative_order", {0.52, 0.55}},
        },
        "near_zero");
  for (const std::string& region : ds.regions()) {
    if (region != "near_zero") {
      EXPECT_TRUE(velth::test::p99_within(r, region, 1.0));
    }
  }
  const AccuracyReport env = velth::test::measure_double_envelope(ds, f, [&](const RefPoint& p) {
    const double v = ds.d(p, 0);
    const double x = ds.d(p, 1);
    const double a = std::fabs(v);
    const long double i = std::fabs(static_cast<long double>(velth_cyl_bessel_i(a, x)));
    if (v >= 0) return i;
    return i + std::fabs(velth::math::constants::two_div_pi * velth::math::sin_pi(static_cast<long double>(a)) *
                         static_cast<long double>(velth_cyl_bessel_k(a, x)));
  });
  env.print();
  EXPECT_TRUE(velth::test::max_within(env, "near_zero", 0.05));
}

TEST(BesselIKAccuracy, CylBesselK) {
  const Dataset ds = Dataset::load("cyl_bessel_k");
  const AccuracyReport r = velth::test::measure_double(
      ds, [&](const RefPoint& p) { return velth_cyl_bessel_k(ds.d(p, 0), ds.d(p, 1)); });
  check(r, {
               {"integer", {0.52, 0.55}},
               {"half_integer", {0.52, 0.55}},
               {"generic", {0.52, 0.55}},
               {"small_order", {0.52, 0.55}},
               {"large_x", {0.52, 0.55}},
               {"x_near_2", {0.52, 0.55}},
               {"order_0_1_bounds", {0.52, 0.55}},
               {"near_underflow", {0.52, 0.55}},
           });
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::p99_within(r, region, 1.0));
}

// Orders from 10^3 to 2^32 (2^31 - 1, 2^31, 2^32 - 1 among them) in the band
// of x where I and K are in range, and I_v at v near 380, x near 76
// (Debye's expansion in mpmath, tools/refdata/sets/bessel_large_order.py):
// within one ulp of double in every region. The values reach e^+-700 there,
// whose exponent is formed in double-long-double arithmetic.
TEST(BesselIKAccuracy, LargeOrdersWithinOneUlp) {
  for (const char* name : {"cyl_bessel_i_large_order", "cyl_bessel_k_large_order"}) {
    const Dataset ds = Dataset::load(name);
    const bool is_i = std::string(name) == "cyl_bessel_i_large_order";
    const AccuracyReport r = velth::test::measure_double(ds, [&](const RefPoint& p) {
      return is_i ? velth_cyl_bessel_i(ds.d(p, 0), ds.d(p, 1)) : velth_cyl_bessel_k(ds.d(p, 0), ds.d(p, 1));
    });
    r.print();
    for (const std::string& region : ds.regions()) {
      EXPECT_TRUE(velth::test::max_within(r, region, 1.0)) << name;
      EXPECT_TRUE(velth::test::p99_within(r, region, 0.6)) << name;
    }
  }
}
