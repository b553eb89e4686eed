// Accuracy of the float functions (velth_NAMEf) against mpmath at exact float
// arguments (the *_float datasets, tools/refdata/sets/precisions.py), in
// ulps of float. They compute in long double and round once to float, so a
// result is correctly rounded (within 0.5 ulp) unless the long double value
// lies within its own error of a midpoint between two floats: at least
// 99.9% of the points of every function are, and away from the zeros of the
// oscillating functions (where the long double value's relative error grows
// like E/|f|) no result is more than 0.51 ulp off.
#include <deque>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "functions.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

const velth_eval::Function& row(const char* name) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (std::string(velth_eval::functions()[i].name) == name) return velth_eval::functions()[i];
  }
  throw std::runtime_error(std::string("no function ") + name);
}

// The float function of the row on one of its float datasets.
AccuracyReport measure(const char* function, const char* dataset) {
  const velth_eval::Function& f = row(function);
  const Dataset ds = Dataset::load(dataset);
  EXPECT_EQ(ds.function(), std::string("velth_") + function + "f");
  static std::deque<Dataset> keep;  // the report points into its dataset
  keep.push_back(ds);
  const Dataset& d = keep.back();
  AccuracyReport r = velth::test::measure_float(d, [&](const RefPoint& p) {
    float fa[3];
    unsigned ua[3];
    std::size_t nf = 0, nu = 0;
    for (std::size_t k = 0; k < d.arity(); ++k) {
      if (d.arg_kinds()[k] == velth::test::ArgKind::Unsigned) {
        ua[nu++] = d.u(p, k);
      } else {
        fa[nf++] = d.f(p, k);
      }
    }
    return f.call_f(fa, ua);
  });
  r.print();
  return r;
}

bool near_zero_region(const std::string& region) { return region.find("near_zero") != std::string::npos; }

struct Case {
  const char* function;
  const char* dataset;
};

const Case kCases[] = {
    {"assoc_laguerre", "assoc_laguerre_float"}, {"assoc_legendre", "assoc_legendre_float"},
    {"beta", "beta_float"},                     {"comp_ellint_1", "comp_ellint_1_float"},
    {"comp_ellint_2", "comp_ellint_2_float"},   {"comp_ellint_3", "comp_ellint_3_float"},
    {"cyl_bessel_i", "cyl_bessel_i_float"},     {"cyl_bessel_j", "cyl_bessel_j_float"},
    {"cyl_bessel_k", "cyl_bessel_k_float"},     {"cyl_neumann", "cyl_neumann_float"},
    {"ellint_1", "ellint_1_float"},             {"ellint_2", "ellint_2_float"},
    {"ellint_3", "ellint_3_float"},             {"expint", "expint_float"},
    {"hermite", "hermite_float"},               {"laguerre", "laguerre_float"},
    {"legendre", "legendre_float"},             {"riemann_zeta", "riemann_zeta_float"},
    {"sph_bessel", "sph_bessel_float"},         {"sph_legendre", "sph_legendre_float"},
    {"sph_legendre", "sph_legendre_high_float"}, {"sph_neumann", "sph_neumann_float"},
};

TEST(FloatAccuracy, CorrectlyRoundedOnNearlyEveryPoint) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dataset);
    const AccuracyReport r = measure(c.function, c.dataset);
    EXPECT_TRUE(velth::test::correctly_rounded_at_least(r, velth::test::all_regions, 0.999));
    for (const std::string& region : r.dataset().regions()) {
      if (!near_zero_region(region)) {
        EXPECT_TRUE(velth::test::max_within(r, region, 0.51));
      }
    }
  }
}

}  // namespace
