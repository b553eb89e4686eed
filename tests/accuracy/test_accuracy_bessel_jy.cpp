// Accuracy of velth_cyl_bessel_j, velth_cyl_neumann, velth_sph_bessel and
// velth_sph_neumann against mpmath values at exact double arguments, orders in
// [-100, 100] (spherical: n <= 100), x from 1e-20 to 1e6.
//
// Measures per function:
// - the relative error of the exported double result in ulps of double:
//   99th percentile within 2 ulps in every region except near_zero; and, for
//   information, the relative error of the long double value it narrows;
// - near zeros (|f| < 2^-8 M in the oscillatory range, M = sqrt(J^2 + Y^2) the
//   modulus, tests/support/envelopes.hpp), where the relative error is
//   meaningless (it grows like M/|f|), the absolute error in ulps of M: of the
//   double result, and of the long double value before narrowing.
#include <climits>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "envelopes.hpp"
#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/spherical.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::math::ErrnoPolicy;
using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
using velth::test::cyl_bessel_modulus;
using velth::test::sph_bessel_modulus;
namespace detail = velth::math::detail;

constexpr const char* near_zero = "near_zero";

// The long double values the exported functions narrow, by the same dispatch.
long double cyl_j_ld(double nu, double x) {
  const int n = (nu > -2147483649.0 && nu < 2147483648.0) ? static_cast<int>(nu) : INT_MIN;
  if (static_cast<long double>(nu) - n == 0) return detail::bessel_jn<long double>(n, x, ErrnoPolicy());
  return detail::cyl_bessel_j_imp<long double>(nu, x, detail::bessel_no_int_tag(), ErrnoPolicy());
}

long double cyl_y_ld(double nu, double x) {
  return detail::cyl_neumann_imp<long double>(nu, x, detail::bessel_maybe_int_tag(), ErrnoPolicy());
}

long double sph_j_ld(unsigned n, double x) { return detail::sph_bessel_j_imp<long double>(n, x, ErrnoPolicy()); }
long double sph_y_ld(unsigned n, double x) { return detail::sph_neumann_imp<long double>(n, x, ErrnoPolicy()); }

struct BesselCase {
  const char* dataset;
  double (*exported)(const Dataset&, const RefPoint&);
  long double (*internal)(const Dataset&, const RefPoint&);
  long double (*envelope)(const Dataset&, const RefPoint&);  // the modulus (envelopes.hpp)
};

double j_exp(const Dataset& ds, const RefPoint& p) { return velth_cyl_bessel_j(ds.d(p, 0), ds.d(p, 1)); }
double y_exp(const Dataset& ds, const RefPoint& p) { return velth_cyl_neumann(ds.d(p, 0), ds.d(p, 1)); }
double sj_exp(const Dataset& ds, const RefPoint& p) { return velth_sph_bessel(ds.u(p, 0), ds.d(p, 1)); }
double sy_exp(const Dataset& ds, const RefPoint& p) { return velth_sph_neumann(ds.u(p, 0), ds.d(p, 1)); }
long double j_int(const Dataset& ds, const RefPoint& p) { return cyl_j_ld(ds.d(p, 0), ds.d(p, 1)); }
long double y_int(const Dataset& ds, const RefPoint& p) { return cyl_y_ld(ds.d(p, 0), ds.d(p, 1)); }
long double sj_int(const Dataset& ds, const RefPoint& p) { return sph_j_ld(ds.u(p, 0), ds.d(p, 1)); }
long double sy_int(const Dataset& ds, const RefPoint& p) { return sph_y_ld(ds.u(p, 0), ds.d(p, 1)); }

void PrintTo(const BesselCase& c, std::ostream* os) { *os << c.dataset; }

class BesselAccuracy : public ::testing::TestWithParam<BesselCase> {
 protected:
  void SetUp() override { ds_ = Dataset::load(GetParam().dataset); }
  Dataset ds_;
};

TEST_P(BesselAccuracy, ExportedRelativeErrorP99WithinTwoUlpsOutsideZeros) {
  const AccuracyReport r =
      velth::test::measure_double(ds_, [&](const RefPoint& p) { return GetParam().exported(ds_, p); });
  r.print();
  for (const std::string& region : ds_.regions()) {
    if (region != near_zero) {
      EXPECT_TRUE(velth::test::p99_within(r, region, 2.0));
    }
  }
  // The long double value before narrowing, for the record: its relative
  // error in long double ulps per region (outside near_zero it may reach 256
  // times the error against the modulus below, since there |f| >= M/256).
  velth::test::measure_long_double(ds_, [&](const RefPoint& p) { return GetParam().internal(ds_, p); }).print();
}

TEST_P(BesselAccuracy, NearZerosAbsoluteErrorAgainstTheModulus) {
  // The exported result: within one ulp of double of the modulus (the
  // rounding to double itself costs up to half an ulp of |f| <= M).
  const AccuracyReport d = velth::test::measure_double_envelope(
      ds_, [&](const RefPoint& p) { return GetParam().exported(ds_, p); },
      [&](const RefPoint& p) { return GetParam().envelope(ds_, p); });
  d.print();
  EXPECT_TRUE(velth::test::max_within(d, near_zero, 1.0));
  // The long double value: within a few long double ulps of M. Next to the
  // zeros (x > v) Debye's expansion serves far from the turning point, and
  // Steed's method at the order itself (the ratio fraction evaluated
  // backwards in double-long-double arithmetic, no recurrence in the order)
  // next to it. Measured maxima: 5.5 (J), 6.2 (Y), 0.8 (j), 4.1 (y).
  const AccuracyReport r = velth::test::measure_long_double_envelope(
      ds_, [&](const RefPoint& p) { return GetParam().internal(ds_, p); },
      [&](const RefPoint& p) { return GetParam().envelope(ds_, p); });
  r.print();
  EXPECT_TRUE(velth::test::max_within(r, near_zero, 8.0));
}

INSTANTIATE_TEST_SUITE_P(Bessel, BesselAccuracy,
                         ::testing::Values(BesselCase{"cyl_bessel_j", j_exp, j_int, cyl_bessel_modulus},
                                           BesselCase{"cyl_neumann", y_exp, y_int, cyl_bessel_modulus},
                                           BesselCase{"sph_bessel", sj_exp, sj_int, sph_bessel_modulus},
                                           BesselCase{"sph_neumann", sy_exp, sy_int, sph_bessel_modulus}),
                         [](const ::testing::TestParamInfo<BesselCase>& info) {
                           return std::string(info.param.dataset);
                         });

// Orders from 10^4 to 2^50 (2^31 - 1, 2^31, 2^32 - 1 among them), x up to
// 1e300, and the corners of orders in the hundreds (mpmath-confirmed
// asymptotic expansions, tools/refdata/sets/bessel_large_order.py): within
// one ulp of double in every region (the long double value within a few
// hundredths of an ulp of double, so that rounding it costs at most half an
// ulp more), and next to zeros within one ulp of double of the modulus.
class BesselLargeOrderAccuracy : public BesselAccuracy {};

TEST_P(BesselLargeOrderAccuracy, WithinOneUlpOfDouble) {
  const AccuracyReport r =
      velth::test::measure_double(ds_, [&](const RefPoint& p) { return GetParam().exported(ds_, p); });
  r.print();
  for (const std::string& region : ds_.regions()) {
    if (region != near_zero) {
      EXPECT_TRUE(velth::test::max_within(r, region, 1.0));
    }
  }
  const AccuracyReport d = velth::test::measure_double_envelope(
      ds_, [&](const RefPoint& p) { return GetParam().exported(ds_, p); },
      [&](const RefPoint& p) { return GetParam().envelope(ds_, p); });
  d.print();
  for (const std::string& region : ds_.regions()) EXPECT_TRUE(velth::test::max_within(d, region, 1.0));
  velth::test::measure_long_double_envelope(
      ds_, [&](const RefPoint& p) { return GetParam().internal(ds_, p); },
      [&](const RefPoint& p) { return GetParam().envelope(ds_, p); })
      .print();
}

INSTANTIATE_TEST_SUITE_P(
    BesselLarge, BesselLargeOrderAccuracy,
    ::testing::Values(BesselCase{"cyl_bessel_j_large_order", j_exp, j_int, cyl_bessel_modulus},
                      BesselCase{"cyl_neumann_large_order", y_exp, y_int, cyl_bessel_modulus},
                      BesselCase{"sph_bessel_large_order", sj_exp, sj_int, sph_bessel_modulus},
                      BesselCase{"sph_neumann_large_order", sy_exp, sy_int, sph_bessel_modulus}),
    [](const ::testing::TestParamInfo<BesselCase>& info) { return std::string(info.param.dataset); });

}  // namespace
