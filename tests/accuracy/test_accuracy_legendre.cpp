// Accuracy of velth_legendre, velth_assoc_legendre and velth_sph_legendre
// against high-precision references at exact double arguments: degrees up to
// 200 with every order 0 <= m <= l, x in [-1, 1], theta in [0, pi] and
// outside (tests/data/{legendre,assoc_legendre,sph_legendre}.tsv), the
// spherical function at degrees and orders up to 10,000
// (sph_legendre_high.tsv), and degrees up to 2^31 - 1 or 2^32 - 1
// (legendre_huge, assoc_legendre_huge, sph_legendre_huge).
//
// Measures:
// 1. The relative error in ulps of double. Degrees up to 200: its 99th
//    percentile over every point outside near_zero must stay within 1 ulp for
//    each function, and within 1 ulp in each region but near_zero. Near a zero
//    |f| is small against the amplitude E of the oscillation and the
//    recurrence's relative error grows like E / |f|; that region is bounded in
//    the other measures only.
// 2. The absolute error in ulps of the amplitude E, the Sonin function of the
//    Legendre equation,
//      E^2 = f^2 + ((1 - x^2) f')^2 / (l (l + 1)(1 - x^2) - m^2)
//    where the denominator is positive (E = |f| beyond the turning points),
//    with (1 - x^2) f' = (l + m) f_{l-1} - l x f for P_l^m and the normalised
//    factor sqrt((2l + 1)(l - m)(l + m)/(2l - 1)) in place of (l + m) for the
//    spherical function at x = cos theta. The derivative term is only a scale:
//    f_{l-1} comes from the library at the neighbouring degree
//    (tests/support/envelopes.hpp).
// 3. For the spherical function, the absolute error in units of
//    ulp(E) + k, where k = |dY/dc| ulp(c)/2 + |dY/ds| ulp(s)/2 is what the
//    rounding of c = cos theta and s = |sin theta| to long double would cost
//    a method that worked on those rounded values (dY/dc at fixed s is
//    ((1 - x^2) Y' + m x Y)/(1 - x^2), dY/ds = m Y / s): near theta = 0 or pi
//    and at degrees in the thousands such an angle is off by up to
//    2^-65 / sin theta, which moves the phase of Y by l times that (85 ulps of
//    E at l = 5000, theta = 0.001). The library takes its arguments from theta
//    itself (1 - cos theta from the half angle, the low parts carried), so
//    measures 2 and 3 now differ little; measure 3 stays as the bound of what
//    the exact angle must not exceed.
//
// Beyond 1 ulp, measured and printed only: sph_legendre_huge
// huge_near_diagonal, where the plain degree recurrence's roundings add up
// over its steps (the pair recurrence takes over from 4096 steps at orders
// above 2^14, beyond the turning point from 8192, next to zeros from 256):
// up to 1.14 ulps at l = 11576, m = 5947 (5629 plain steps).
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "envelopes.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
using velth::test::assoc_legendre_amplitude;
using velth::test::legendre_amplitude;
using velth::test::sph_legendre_amplitude;

constexpr const char* near_zero = "near_zero";
constexpr double unbounded = std::numeric_limits<double>::infinity();

// Region bounds: `fallback` for every region not listed; unbounded regions are
// printed only.
struct Bounds {
  double fallback;
  std::vector<std::pair<std::string, double>> regions;

  double of(const std::string& region) const {
    for (const auto& r : regions) {
      if (r.first == region) return r.second;
    }
    return fallback;
  }
};

void check_max(const AccuracyReport& r, const Bounds& b) {
  for (const std::string& region : r.dataset().regions()) {
    const double bound = b.of(region);
    if (bound != unbounded) {
      EXPECT_TRUE(velth::test::max_within(r, region, bound));
    }
  }
}

void check_p99(const AccuracyReport& r, const Bounds& b) {
  for (const std::string& region : r.dataset().regions()) {
    const double bound = b.of(region);
    if (bound != unbounded) {
      EXPECT_TRUE(velth::test::p99_within(r, region, bound));
    }
  }
}

// Every point of the report outside near_zero, as one region "all".
AccuracyReport outside_zeros(const Dataset& ds, const AccuracyReport& r, double (*eval)(const Dataset&, const RefPoint&)) {
  AccuracyReport out(ds, r.measure() + " outside near_zero", true);
  for (const RefPoint& p : ds.points()) {
    if (ds.region_of(p) == near_zero) continue;
    const double c = eval(ds, p);
    out.add(p, c, velth::test::double_ulp_error(c, p.hi, p.lo));
  }
  return out;
}

// ---------------------------------------------------------------------------
// The functions and the derivative terms of E.

double legendre(const Dataset& ds, const RefPoint& p) { return velth_legendre(ds.u(p, 0), ds.d(p, 1)); }

double assoc_legendre(const Dataset& ds, const RefPoint& p) {
  return velth_assoc_legendre(ds.u(p, 0), ds.u(p, 1), ds.d(p, 2));
}

double sph_legendre(const Dataset& ds, const RefPoint& p) {
  return velth_sph_legendre(ds.u(p, 0), ds.u(p, 1), ds.d(p, 2));
}

// Measure 3: (computed - reference) / (ulp(E) + k).
AccuracyReport beyond_argument_rounding(const Dataset& ds) {
  AccuracyReport r(ds, "units of ulp(E) + the cost of rounding cos and sin to long double", true);
  for (const RefPoint& p : ds.points()) {
    const unsigned m = ds.u(p, 1);
    const double theta = ds.d(p, 2);
    const long double x = std::cos(static_cast<long double>(theta));
    const long double s = std::fabs(std::sin(static_cast<long double>(theta)));
    const long double f = p.hi;
    const long double envelope = sph_legendre_amplitude(ds, p);
    const long double one_minus = (1 - x) * (1 + x);
    long double k = 0;
    if (one_minus > 0) {
      const long double dydc =
          (velth::test::sph_legendre_derivative_times(ds, p) + static_cast<long double>(m) * x * f) / one_minus;
      k += std::fabs(dydc) * velth::test::long_double_ulp(x) / 2;
    }
    if (s > 0) k += std::fabs(static_cast<long double>(m) * f / s) * velth::test::long_double_ulp(s) / 2;
    const double c = sph_legendre(ds, p);
    const long double error = ((static_cast<long double>(c) - p.hi) - p.lo) / (velth::test::double_ulp(envelope) + k);
    r.add(p, c, std::isfinite(c) ? static_cast<double>(error) : unbounded);
  }
  return r;
}

struct LegendreCase {
  const char* dataset;
  double (*eval)(const Dataset&, const RefPoint&);
  long double (*amplitude)(const Dataset&, const RefPoint&);  // E (envelopes.hpp)
  bool degrees_to_200;  // measure 1 bounded (the sets of degree up to 200)
  Bounds relative_p99;  // measure 1
  Bounds envelope_max;  // measure 2
};

void PrintTo(const LegendreCase& c, std::ostream* os) { *os << c.dataset; }

// Measure 2 is printed only for the spherical function: there measure 3
// bounds it with the argument's rounding accounted for.
const LegendreCase kCases[] = {
    {"legendre", legendre, legendre_amplitude, true, {1.0, {{near_zero, unbounded}, {"near_one", 2.0}}},
     {1.0, {{"near_one", 2.0}}}},
    {"legendre_huge", legendre, legendre_amplitude, false, {1.0, {{"huge_near_zero", unbounded}}}, {1.0, {}}},
    {"assoc_legendre", assoc_legendre, assoc_legendre_amplitude, true, {1.0, {{near_zero, unbounded}}}, {1.0, {}}},
    {"sph_legendre", sph_legendre, sph_legendre_amplitude, true, {1.0, {{near_zero, unbounded}}}, {unbounded, {}}},
    {"sph_legendre_high", sph_legendre, sph_legendre_amplitude, false, {unbounded, {}}, {unbounded, {}}},
    {"sph_legendre_huge", sph_legendre, sph_legendre_amplitude, false, {unbounded, {{"huge_named", 1.0}}},
     {1.0, {{"huge_near_diagonal", unbounded}}}},
    {"assoc_legendre_huge", assoc_legendre, assoc_legendre_amplitude, false, {unbounded, {}}, {1.0, {}}},
};

class LegendreAccuracy : public ::testing::TestWithParam<LegendreCase> {
 protected:
  void SetUp() override { ds_ = Dataset::load(GetParam().dataset); }

  AccuracyReport relative() const {
    return velth::test::measure_double(ds_, [&](const RefPoint& p) { return GetParam().eval(ds_, p); });
  }

  Dataset ds_;
};

TEST_P(LegendreAccuracy, RelativeError) {
  const AccuracyReport r = relative();
  r.print();
  check_p99(r, GetParam().relative_p99);
  if (GetParam().degrees_to_200) {
    const AccuracyReport whole = outside_zeros(ds_, r, GetParam().eval);
    whole.print();
    EXPECT_TRUE(velth::test::p99_within(whole, velth::test::all_regions, 1.0));
  }
}

TEST_P(LegendreAccuracy, AbsoluteErrorAgainstTheAmplitude) {
  const AccuracyReport r = velth::test::measure_double_envelope(
      ds_, [&](const RefPoint& p) { return GetParam().eval(ds_, p); },
      [&](const RefPoint& p) { return GetParam().amplitude(ds_, p); });
  r.print();
  check_max(r, GetParam().envelope_max);
}

INSTANTIATE_TEST_SUITE_P(Legendre, LegendreAccuracy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LegendreCase>& info) {
                           return std::string(info.param.dataset);
                         });

struct SphericalCase {
  const char* dataset;
  Bounds beyond_rounding_max;  // measure 3
};

void PrintTo(const SphericalCase& c, std::ostream* os) { *os << c.dataset; }

class SphericalAccuracy : public ::testing::TestWithParam<SphericalCase> {};

TEST_P(SphericalAccuracy, ErrorBeyondTheRoundingOfTheAngle) {
  const Dataset ds = Dataset::load(GetParam().dataset);
  const AccuracyReport r = beyond_argument_rounding(ds);
  r.print();
  check_max(r, GetParam().beyond_rounding_max);
}

INSTANTIATE_TEST_SUITE_P(Legendre, SphericalAccuracy,
                         ::testing::Values(SphericalCase{"sph_legendre", {1.0, {{near_zero, 2.0}}}},
                                           SphericalCase{"sph_legendre_high", {1.0, {}}}),
                         [](const ::testing::TestParamInfo<SphericalCase>& info) {
                           return std::string(info.param.dataset);
                         });

}  // namespace
