// Accuracy of the trigonometric kernels of src/elementary against mpmath
// values at long double arguments (tools/refdata/sets/elem_trig.py): the
// reduction by pi/2, sin, cos, sincos, tan and atan.
//
// Each kernel is held to the maximum measured over some 2.9 10^5 arguments
// (1.5 10^5 for atan) by tools/refdata/elem_trig_measure.py -n 30000 (random
// significands over every range, the reduction's worst case in every
// binade, arguments next to multiples of pi/2), rounded up: sin and cos
// 0.56 ulp, tan 0.59, atan 0.52. The methods keep every correction term
// below 1/15 of the result (1/8 for tan), whose two roundings add at most
// 1/16 (1/8) ulp to the final rounding's half ulp.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "elementary/atan.hpp"
#include "elementary/reduce.hpp"
#include "elementary/trig.hpp"

namespace {

namespace elem = velth::math::elem;
using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

void expect_max_within(const Dataset& ds, const AccuracyReport& r, double bound) {
  for (const std::string& region : ds.regions()) EXPECT_TRUE(velth::test::max_within(r, region, bound));
  EXPECT_TRUE(velth::test::max_within(r, velth::test::all_regions, bound));
}

// x - n pi/2 as r_hi + r_lo within 2^-110 of the reference relative to it
// (the bound the method states), and n mod 4, on every point: pi/4..2^20,
// beyond, next to multiples of pi/2 and the worst case of many binades.
TEST(ElemTrigAccuracy, ReductionIsExact) {
  const Dataset ds = Dataset::load("elem_reduce");
  const Dataset dq = Dataset::load("elem_reduce_quadrant");
  ASSERT_EQ(ds.size(), dq.size());
  double worst = 0;
  for (std::size_t i = 0; i < ds.size(); ++i) {
    const RefPoint& p = ds.points()[i];
    const long double x = ds.ld(p, 0);
    ASSERT_EQ(x, dq.ld(dq.points()[i], 0));
    long double hi, lo;
    const std::int64_t q = elem::reduce_half_pi(x, hi, lo);
    EXPECT_EQ(static_cast<long double>(q & 3), dq.points()[i].hi) << ds.describe(p);
    const long double err = std::fabs((hi - p.hi) + (lo - p.lo)) / std::fabs(p.hi);
    worst = std::fmax(worst, static_cast<double>(err));
    EXPECT_LE(err, 0x1p-110L) << ds.describe(p);
  }
  std::printf("elem_reduce: %zu points, max relative error of r_hi + r_lo 2^%.1f\n", ds.size(), std::log2(worst));
}

TEST(ElemTrigAccuracy, Sin) {
  const Dataset ds = Dataset::load("elem_sin");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) { return elem::sin(ds.ld(p, 0)); });
  r.print();
  expect_max_within(ds, r, 0.56);
}

TEST(ElemTrigAccuracy, Cos) {
  const Dataset ds = Dataset::load("elem_cos");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) { return elem::cos(ds.ld(p, 0)); });
  r.print();
  expect_max_within(ds, r, 0.56);
}

// sincos gives exactly sin and cos (so it has their accuracy).
TEST(ElemTrigAccuracy, SincosIsSinAndCos) {
  const Dataset ds = Dataset::load("elem_sin");
  for (const RefPoint& p : ds.points()) {
    const long double x = ds.ld(p, 0);
    long double s, c;
    elem::sincos(x, &s, &c);
    ASSERT_EQ(s, elem::sin(x)) << ds.describe(p);
    ASSERT_EQ(c, elem::cos(x)) << ds.describe(p);
  }
}

TEST(ElemTrigAccuracy, Tan) {
  const Dataset ds = Dataset::load("elem_tan");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) { return elem::tan(ds.ld(p, 0)); });
  r.print();
  expect_max_within(ds, r, 0.59);
}

TEST(ElemTrigAccuracy, Atan) {
  const Dataset ds = Dataset::load("elem_atan");
  const AccuracyReport r = velth::test::measure_long_double(ds, [&](const RefPoint& p) { return elem::atan(ds.ld(p, 0)); });
  r.print();
  expect_max_within(ds, r, 0.52);
}

}  // namespace
