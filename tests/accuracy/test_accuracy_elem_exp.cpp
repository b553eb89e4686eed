// Accuracy of the library's own long double exponential, logarithm and power
// kernels (src/elementary) against mpmath, in long double ulps, on the
// committed reference sets tests/data/elem_<fn>.tsv (long double arguments
// with full 64-bit significands). Each bound is the kernel's measured maximum
// over 10^5 and more arguments (tools/refdata/elem_exp_measure.py, figures in
// docs/elementary.md) with a small margin; p99 is held to half an ulp and a
// little, which is what a result rounded once from a far more accurate sum
// gives.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "kernel_bounds.hpp"
#include "elementary/exp.hpp"
#include "elementary/hyperbolic.hpp"
#include "elementary/hypot.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
namespace elem = velth::math::elem;

using velth::test::Bound;

// exp: 2^(j/128) (1 + p(r)) rounded once; the polynomial and the reduction
// add about 2^-9 ulp to the final rounding (10^5 points: max 0.5024).
TEST(ElemExpAccuracy, Exp) {
  const Dataset ds = Dataset::load("elem_exp");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::exp(x); }), {0.5, 0.51});
}

// exp2: the same, at r ln2 (10^5 points: max 0.5038).
TEST(ElemExpAccuracy, Exp2) {
  const Dataset ds = Dataset::load("elem_exp2");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::exp2(x); }), {0.5, 0.51});
}

// expm1: below 1/8 the x^3 P(x) term, beyond the table method's small part
// (up to 0.03 of the result) add their roundings to the final one
// (10^5 points: max 0.5106).
TEST(ElemExpAccuracy, Expm1) {
  const Dataset ds = Dataset::load("elem_expm1");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::expm1(x); }), {0.5, 0.52});
}

// log: e ln2 - log c_j + log1p(r) with the head summed exactly; next to 1
// (from both sides) no table term, r exact (10^5 points: max 0.5028).
TEST(ElemExpAccuracy, Log) {
  const Dataset ds = Dataset::load("elem_log");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::log(x); }), {0.5, 0.505});
}

// log1p: log(hi) + lo/hi of 1 + x = hi + lo exactly (10^5 points: max 0.5008).
TEST(ElemExpAccuracy, Log1p) {
  const Dataset ds = Dataset::load("elem_log1p");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::log1p(x); }), {0.5, 0.505});
}

// The extended logarithm hi + lo, relative to log x: within 2^-80 (2^-16 of
// a unit of 2^-64; 10^5 points: 2^-18.3), which keeps pow within 2^-3 ulp of
// a correctly rounded result for |y log x| up to 11356.5.
TEST(ElemExpAccuracy, LogExtended) {
  const Dataset ds = Dataset::load("elem_log");
  double worst = 0;
  for (const RefPoint& p : ds.points()) {
    long double lo;
    const long double hi = elem::log_ext(ds.ld(p, 0), lo);
    if (p.hi == 0) {
      EXPECT_EQ(hi + lo, 0.0L);
      continue;
    }
    // (hi - ref_hi) is exact (both within 2^-80 relative of each other).
    const long double err = ((hi - p.hi) + (lo - p.lo)) / std::fabs(p.hi) * 0x1p64L;
    worst = std::max(worst, static_cast<double>(std::fabs(err)));
  }
  std::printf("log_ext: max relative error %.3g units of 2^-64\n", worst);
  EXPECT_LT(worst, 0x1p-16);
}

// pow: e^(y log x) from the extended logarithm; exact results exact (10^5
// points: max 0.5027).
TEST(ElemExpAccuracy, Pow) {
  const Dataset ds = Dataset::load("elem_pow");
  const AccuracyReport r = velth::test::measure_long_double(
      ds, [&](const RefPoint& p) { return elem::pow(ds.ld(p, 0), ds.ld(p, 1)); });
  velth::test::check_kernel(r, {0.5, 0.51}, {{"exact", {0, 0}}});
}

// pow_int: binary powering on 128-bit significands for |n| <= 64, pow
// beyond (10^5 points: max 0.5043).
TEST(ElemExpAccuracy, PowInt) {
  const Dataset ds = Dataset::load("elem_pow_int");
  const AccuracyReport r = velth::test::measure_long_double(
      ds, [&](const RefPoint& p) { return elem::pow_int(ds.ld(p, 0), ds.i(p, 1)); });
  velth::test::check_kernel(r, {0.5, 0.51}, {{"exact", {0, 0}}});
}

// sinh: below 1/4 x + x^3 P(x^2), whose x^3 term (up to 0.011 of the
// result) adds its rounding to the last; beyond, the exact difference of the
// two exponentials' heads (10^5 points: max 0.5076, next to 1/4).
TEST(ElemExpAccuracy, Sinh) {
  const Dataset ds = Dataset::load("elem_sinh");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::sinh(x); }), {0.5, 0.51});
}

// cosh: the exact sum of the two exponentials' heads, beyond 7 e^|x|/2 and its
// reciprocal (10^5 points: max 0.5033).
TEST(ElemExpAccuracy, Cosh) {
  const Dataset ds = Dataset::load("elem_cosh");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::cosh(x); }), {0.5, 0.51});
}

// hypot: exact squares, a corrected square root, one rounding (10^5 points:
// max 0.500); Pythagorean triples exact.
TEST(ElemExpAccuracy, Hypot) {
  const Dataset ds = Dataset::load("elem_hypot");
  const AccuracyReport r = velth::test::measure_long_double(
      ds, [&](const RefPoint& p) { return elem::hypot(ds.ld(p, 0), ds.ld(p, 1)); });
  velth::test::check_kernel(r, {0.5, 0.501}, {{"exact", {0, 0}}});
}

}  // namespace
