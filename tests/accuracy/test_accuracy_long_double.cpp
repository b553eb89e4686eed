// Accuracy of the long double functions (velth_NAMEl) against mpmath, in ulps
// of long double: on the double functions' datasets (every double is a long
// double) and on the *_ld datasets, whose arguments are long doubles no
// double equals (tools/refdata/sets/precisions.py); and of the 64-bit J0, J1,
// Y0, Y1 (special/bessel/j0_j1_y0_y1_64.hpp) on the datasets of the fixed-
// order approximations.
//
// The long double results are those of the library's methods at their
// working precision, with no rounding to a narrower type to hide their
// errors: a few ulps for the fixed-cost paths and the Carlson integrals,
// more where a recurrence or a functional equation accumulates them. The
// bounds are the measured figures, rounded up; for the oscillating
// functions the error is measured in ulps of the envelope (near their
// zeros the relative error grows like E/|f| for any method), and so is
// every point of the near_zero regions of the others. docs/accuracy.md has
// every region's figures beside those of std::NAMEl.
#include <cmath>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "envelopes.hpp"
#include "functions.hpp"
#include "policies/policy.hpp"
#include "special/bessel/j0_j1_y0_y1_64.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;

// ---------------------------------------------------------------------------
// J0, J1, Y0, Y1 with the 64-bit sets.

struct Bound {
  const char* region;
  double max;
  double p99;
};

using Routine = long double (*)(long double);

long double J0_(long double x) { return velth::math::detail::bessel_j0(x, velth::math::tools::tag64()); }
long double J1_(long double x) { return velth::math::detail::bessel_j1(x, velth::math::tools::tag64()); }
long double Y0_(long double x) {
  return velth::math::detail::bessel_y0(x, velth::math::ErrnoPolicy(), velth::math::tools::tag64());
}
long double Y1_(long double x) {
  return velth::math::detail::bessel_y1(x, velth::math::ErrnoPolicy(), velth::math::tools::tag64());
}

// Relative error where it is meaningful (small x and the intervals below 8,
// whose zeros are factored out), absolute error in ulps of the envelope
// sqrt(2/(pi x)) (or |f| where that is larger) in every region.
void check_fixed(const char* name, Routine f, const std::vector<Bound>& ulps, const std::vector<Bound>& envelope) {
  const Dataset ds = Dataset::load(name);
  auto eval = [&](const RefPoint& p) { return f(static_cast<long double>(ds.d(p, 0))); };
  const AccuracyReport rel = velth::test::measure_long_double(ds, eval);
  rel.print();
  for (const Bound& b : ulps) {
    EXPECT_TRUE(velth::test::max_within(rel, b.region, b.max));
    EXPECT_TRUE(velth::test::p99_within(rel, b.region, b.p99));
  }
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

// The target of these fixed-cost routines is 8 long double ulps: relative in
// the intervals below 8 (tiny x included), in ulps of the envelope in every
// region (for x > 8 the zeros are not factored out). The bounds are the
// measured figures rounded up.
TEST(LongDoubleAccuracy, BesselJ0With64BitSets) {
  check_fixed("bessel_j0", J0_, {{"tiny", 2.5, 1}, {"to_4", 4.5, 3.5}, {"4_to_8", 5, 4}},
              {{"to_4", 4.5, 3}, {"near_zero", 1, 1}, {"4_to_8", 3.5, 3}, {"8_to_20", 4, 3.5},
               {"20_to_1e3", 3.5, 3}, {"1e3_to_1e9", 4, 2.5}});
}

TEST(LongDoubleAccuracy, BesselJ1With64BitSets) {
  check_fixed("bessel_j1", J1_, {{"tiny", 1.5, 1.5}, {"to_4", 3, 2.5}, {"4_to_8", 4, 3}},
              {{"to_4", 2.5, 2}, {"near_zero", 0.5, 0.5}, {"4_to_8", 3, 2.5}, {"8_to_20", 4, 3.5},
               {"20_to_1e3", 3.5, 3}, {"1e3_to_1e9", 5, 3}});
}

TEST(LongDoubleAccuracy, BesselY0With64BitSets) {
  check_fixed("bessel_y0", Y0_, {{"tiny", 3, 3}, {"to_3", 5, 4.5}, {"3_to_5p5", 3, 2.5}, {"5p5_to_8", 2.5, 2.5}},
              {{"to_3", 5, 4.5}, {"3_to_5p5", 2, 1.5}, {"near_zero", 1, 0.5}, {"5p5_to_8", 2.5, 1.5},
               {"8_to_20", 3.5, 3.5}, {"20_to_1e3", 3, 2.5}, {"1e3_to_1e9", 3, 2}});
}

TEST(LongDoubleAccuracy, BesselY1With64BitSets) {
  check_fixed("bessel_y1", Y1_, {{"tiny", 2.5, 1.5}, {"to_4", 3, 3}, {"4_to_8", 5, 4}},
              {{"to_4", 3, 3}, {"near_zero", 1, 1}, {"4_to_8", 2.5, 2}, {"8_to_20", 4, 3.5}, {"20_to_1e3", 4, 3},
               {"1e3_to_1e9", 4.5, 3}});
}

// ---------------------------------------------------------------------------
// The exported long double functions.

const velth_eval::Function& row(const std::string& name) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (name == velth_eval::functions()[i].name) return velth_eval::functions()[i];
  }
  throw std::runtime_error("no function " + name);
}

using Envelope = long double (*)(const Dataset&, const RefPoint&);

struct ExportCase {
  const char* function;
  const char* dataset;
  Envelope envelope;  // null: relative error, near_zero regions left out
  double max;
  double p99;
};

// The l function of the row on a dataset (double or long double arguments),
// in ulps of long double: of the envelope for the oscillating functions,
// relative (outside the near_zero regions) for the others.
AccuracyReport measure_export(const ExportCase& c, const Dataset& ds) {
  const velth_eval::Function& f = row(c.function);
  AccuracyReport r(ds, c.envelope ? "ulps of the long double envelope" : "ulps of long double", false);
  for (const RefPoint& p : ds.points()) {
    if (!c.envelope && ds.region_of(p).find("near_zero") != std::string::npos) continue;
    long double d[3];
    unsigned u[3];
    std::size_t nd = 0, nu = 0;
    for (std::size_t k = 0; k < ds.arity(); ++k) {
      if (ds.arg_kinds()[k] == velth::test::ArgKind::Unsigned) {
        u[nu++] = ds.u(p, k);
      } else {
        d[nd++] = ds.ld(p, k);
      }
    }
    const long double v = f.call_l(d, u);
    r.add(p, v,
          c.envelope ? velth::test::long_double_envelope_error(v, p.hi, p.lo, c.envelope(ds, p))
                     : velth::test::long_double_ulp_error(v, p.hi, p.lo));
  }
  return r;
}

// Measured, rounded up. Where they pass a few ulps the method's own rounding
// is amplified, as for the double functions (in ulps of double the same
// points are within about 1 ulp unless stated): the degree recurrence of
// the spherical function at degrees in the thousands (in ulps of the
// envelope; those of Hermite, Laguerre and the Legendre functions are
// recomputed in pairs of long doubles by the long double functions, whose
// associated Legendre function keeps the roundings of its start value
// (1 - x^2)^(m/2) (2m - 1)!!); beta for both arguments large (the
// exponential of a large logarithm); zeta's functional equation at
// half-integers and large negative s; the amplitude reduction of F next to
// multiples of pi/2 (the rounding of pi/2 itself: some 400 ulps of double
// there too); Pi next to its pole (1 - nu sin^2 phi cancels: some 6e9 ulps
// of double there too); the long double arguments of the Bessel functions at
// large orders and x near them, and J_n below the double range (the J/Y
// engine's recurrences over thousands of orders).
const ExportCase kExportCases[] = {
    {"assoc_laguerre", "assoc_laguerre", velth::test::assoc_laguerre_amplitude, 1, 0.5},
    {"assoc_laguerre", "assoc_laguerre_ld", velth::test::assoc_laguerre_amplitude, 0.5, 0.5},
    {"assoc_legendre", "assoc_legendre", velth::test::assoc_legendre_amplitude, 110, 27},
    {"assoc_legendre", "assoc_legendre_ld", velth::test::assoc_legendre_amplitude, 77, 30},
    {"beta", "beta", nullptr, 2400, 82},
    {"beta", "beta_ld", nullptr, 42000, 4200},
    {"comp_ellint_1", "comp_ellint_1", nullptr, 3.5, 2.5},
    {"comp_ellint_1", "comp_ellint_1_ld", nullptr, 3, 2.5},
    {"comp_ellint_2", "comp_ellint_2", nullptr, 6.5, 4},
    {"comp_ellint_2", "comp_ellint_2_ld", nullptr, 5.5, 4.5},
    {"comp_ellint_3", "comp_ellint_3", nullptr, 12, 5.5},
    {"comp_ellint_3", "comp_ellint_3_ld", nullptr, 8, 5.5},
    {"cyl_bessel_i", "cyl_bessel_i", nullptr, 20, 12},
    {"cyl_bessel_i", "cyl_bessel_i_ld", nullptr, 24, 19},
    {"cyl_bessel_j", "cyl_bessel_j", velth::test::cyl_bessel_modulus, 43, 16},
    // Below the double range (x < n): monotone in x, relative error.
    {"cyl_bessel_j", "cyl_bessel_j_ld_below_double", nullptr, 180, 180},
    {"cyl_bessel_j", "cyl_bessel_j_ld", velth::test::cyl_bessel_modulus, 89, 45},
    {"cyl_bessel_k", "cyl_bessel_k", nullptr, 31, 15},
    {"cyl_bessel_k", "cyl_bessel_k_ld", nullptr, 17, 15},
    {"cyl_neumann", "cyl_neumann", velth::test::cyl_bessel_modulus, 37, 19},
    {"cyl_neumann", "cyl_neumann_ld", velth::test::cyl_bessel_modulus, 330, 95},
    {"ellint_1", "ellint_1", nullptr, 3.5, 2.5},
    {"ellint_1", "ellint_1_ld", nullptr, 3.5, 2.5},
    {"ellint_2", "ellint_2", nullptr, 9.5, 6},
    {"ellint_2", "ellint_2_ld", nullptr, 8.5, 6.5},
    {"ellint_3", "ellint_3", nullptr, 17, 4.5},
    {"ellint_3", "ellint_3_ld", nullptr, 8.5, 4},
    {"expint", "expint", nullptr, 11, 5},
    {"expint", "expint_ld", nullptr, 7, 6},
    {"hermite", "hermite", velth::test::hermite_amplitude, 1, 0.5},
    {"hermite", "hermite_ld", velth::test::hermite_amplitude, 1, 0.5},
    {"laguerre", "laguerre", velth::test::laguerre_amplitude, 2.5, 1},
    {"laguerre", "laguerre_ld", velth::test::laguerre_amplitude, 2, 1},
    {"legendre", "legendre", velth::test::legendre_amplitude, 1, 0.5},
    {"legendre", "legendre_ld", velth::test::legendre_amplitude, 0.5, 0.5},
    {"riemann_zeta", "riemann_zeta", nullptr, 1700, 910},
    {"riemann_zeta", "riemann_zeta_ld", nullptr, 2300, 1100},
    {"sph_bessel", "sph_bessel", velth::test::sph_bessel_modulus, 53, 15},
    {"sph_bessel", "sph_bessel_ld", velth::test::sph_bessel_modulus, 17, 9.5},
    {"sph_legendre", "sph_legendre", velth::test::sph_legendre_amplitude, 89, 43},
    {"sph_legendre", "sph_legendre_ld", velth::test::sph_legendre_amplitude, 45, 34},
    {"sph_legendre", "sph_legendre_high", velth::test::sph_legendre_amplitude, 920, 440},
    {"sph_legendre", "sph_legendre_high_ld", velth::test::sph_legendre_amplitude, 680, 320},
    {"sph_neumann", "sph_neumann", velth::test::sph_bessel_modulus, 32, 17},
    {"sph_neumann", "sph_neumann_ld", velth::test::sph_bessel_modulus, 33, 14},
};

TEST(LongDoubleAccuracy, ExportedFunctions) {
  std::deque<Dataset> keep;
  for (const ExportCase& c : kExportCases) {
    keep.push_back(Dataset::load(c.dataset));
    const AccuracyReport r = measure_export(c, keep.back());
    r.print();
    const velth::test::RegionStats all = r.stats(velth::test::all_regions);
    std::printf("velth_%sl on %s: max %.3g, p99 %.3g\n", c.function, c.dataset, all.max, all.p99);
    EXPECT_TRUE(velth::test::max_within(r, velth::test::all_regions, c.max));
    EXPECT_TRUE(velth::test::p99_within(r, velth::test::all_regions, c.p99));
  }
}

}  // namespace
