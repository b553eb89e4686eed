// Accuracy of the trigonometric kernels of src/elementary against mpmath
// values at long double arguments (tools/refdata/sets/elem_trig.py): the
// reduction by pi/2.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "elementary/reduce.hpp"

namespace {

namespace elem = velth::math::elem;
using velth::test::Dataset;
using velth::test::RefPoint;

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

}  // namespace
