// Accuracy of J0, J1, Y0 and Y1 (the fixed-order approximations) against
// mpmath, per interval of the approximations, in long double ulps; and, next
// to the zeros and across the oscillating range x > 8, as the absolute error
// in ulps of the envelope sqrt(2/(pi x)).
//
// The bounds are the measured figures, rounded up. Where they exceed a few
// ulps the cause is the approximation itself, as its table header states: the
// x > 8 amplitude tables of order 0 reach 2^-60.3 (P) and 2^-54.9 relative
// (Q, which enters multiplied by 8/x), those of order 1 2^-63.1 and 2^-59.8,
// and J0 on (4, 8] reaches 2^-60.6 with its given coefficients held; every
// table below 8 is at 2^-64.7 or better. Below 8 the long double evaluation
// adds the cancellation in P(y) and Q(y) at y up to 64.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/bessel/j0_j1.hpp"
#include "special/bessel/y0_y1.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

struct Bound {
  const char* region;
  double max;
  double p99;
};

using Routine = long double (*)(long double);

long double J0_(long double x) { return velth::math::detail::bessel_j0(x); }
long double J1_(long double x) { return velth::math::detail::bessel_j1(x); }
long double Y0_(long double x) { return velth::math::detail::bessel_y0(x, velth::math::ErrnoPolicy()); }
long double Y1_(long double x) { return velth::math::detail::bessel_y1(x, velth::math::ErrnoPolicy()); }

// Relative error (long double ulps) where it is meaningful: small x and the
// intervals below 8, whose zeros are factored out (the error still grows next
// to them, as 2^-64 |x - z|^-1 from the rounding of x/z and x - z). Absolute
// error in ulps of the envelope in every region.
void check(const char* name, Routine f, const std::vector<Bound>& ulps, const std::vector<Bound>& envelope) {
  const Dataset ds = Dataset::load(name);
  auto eval = [&](const RefPoint& p) { return f(static_cast<long double>(ds.d(p, 0))); };
  const AccuracyReport rel = velth::test::measure_long_double(ds, eval);
  rel.print();
  for (const Bound& b : ulps) {
    EXPECT_TRUE(velth::test::max_within(rel, b.region, b.max));
    EXPECT_TRUE(velth::test::p99_within(rel, b.region, b.p99));
  }
  // The envelope sqrt(2/(pi x)), or |f| where f is larger (small x).
  const AccuracyReport env = velth::test::measure_long_double_envelope(ds, eval, [&](const RefPoint& p) {
    const long double x = ds.d(p, 0);
    return std::max(std::sqrt(2 / (3.14159265358979323846264338327950288L * x)), std::fabs(p.hi));
  });
  env.print();
  for (const Bound& b : envelope) {
    EXPECT_TRUE(velth::test::max_within(env, b.region, b.max));
    EXPECT_TRUE(velth::test::p99_within(env, b.region, b.p99));
  }
}

}  // namespace

TEST(BesselFixedAccuracy, J0) {
  check("bessel_j0", J0_, {{"tiny", 1.3, 1.0}, {"to_4", 6, 5}, {"4_to_8", 15, 11}},
        {{"to_4", 5, 4}, {"near_zero", 5, 5}, {"4_to_8", 10.5, 9.5}, {"8_to_20", 13.5, 13},
         {"20_to_1e3", 15, 13}, {"1e3_to_1e9", 17.5, 14.5}});
}

TEST(BesselFixedAccuracy, J1) {
  check("bessel_j1", J1_, {{"tiny", 1.1, 1.1}, {"to_4", 8, 5}, {"4_to_8", 18, 15}},
        {{"to_4", 4, 3.5}, {"near_zero", 1, 1}, {"4_to_8", 9, 8}, {"8_to_20", 5, 4}, {"20_to_1e3", 6, 3},
         {"1e3_to_1e9", 4, 3.5}});
}

TEST(BesselFixedAccuracy, Y0) {
  check("bessel_y0", Y0_, {{"tiny", 3, 3}, {"to_3", 19, 10}, {"3_to_5p5", 21, 8.5}, {"5p5_to_8", 17, 11.5}},
        {{"to_3", 8.5, 5.5}, {"3_to_5p5", 4.5, 4}, {"near_zero", 6.5, 6.5}, {"5p5_to_8", 5, 3.5},
         {"8_to_20", 11.5, 11}, {"20_to_1e3", 14.5, 12.5}, {"1e3_to_1e9", 15, 14}});
}

TEST(BesselFixedAccuracy, Y1) {
  check("bessel_y1", Y1_, {{"tiny", 3.5, 3.5}, {"to_4", 28, 9}, {"4_to_8", 19, 15.5}},
        {{"to_4", 6.5, 5}, {"near_zero", 1, 1}, {"4_to_8", 9.5, 6}, {"8_to_20", 5.5, 4}, {"20_to_1e3", 3, 3},
         {"1e3_to_1e9", 6, 3.5}});
}
