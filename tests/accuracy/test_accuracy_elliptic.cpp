// Accuracy of the elliptic integrals against mpmath: Carlson's integrals (the
// internal long double routines) in long double ulps over arguments from
// 1e-300 to 1e300, the six exported functions in double ulps. Each bound is
// the measured maximum (or 99th percentile) of its region with a small margin.
// The exported functions are correctly rounded but for a few points in every
// region (max 0.5 ulp), also where the integral is ill-conditioned in its
// arguments (next to the pole of the third kind, next to odd multiples of
// pi/2 with |k| near 1): the amplitude is reduced exactly and the differences
// that vanish there are formed from the exact arguments.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "policies/policy.hpp"
#include "special/carlson.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::math::ErrnoPolicy;
using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
namespace vd = velth::math::detail;

struct Bound {
  double p99;
  double max;
};

void check(const AccuracyReport& r, const std::map<std::string, Bound>& bounds) {
  r.print();
  for (const velth::test::RegionStats& st : r.all_stats()) {
    const std::string& region = st.region;
    if (region == velth::test::all_regions) continue;
    const auto it = bounds.find(region);
    ASSERT_NE(it, bounds.end()) << "no bound for region " << region;
    EXPECT_TRUE(velth::test::p99_within(r, region, it->second.p99));
    EXPECT_TRUE(velth::test::max_within(r, region, it->second.max));
  }
}

AccuracyReport carlson(const Dataset& ds) {
  const ErrnoPolicy pol;
  return velth::test::measure_long_double(ds, [&](const RefPoint& p) -> long double {
    const auto a = [&](std::size_t k) { return ds.ld(p, k); };
    if (ds.name() == "ellint_rc") return vd::ellint_rc_imp(a(0), a(1), pol);
    if (ds.name() == "ellint_rc1p") return vd::ellint_rc1p_imp(a(0), pol);
    if (ds.name() == "ellint_rf") return vd::ellint_rf_imp(a(0), a(1), a(2), pol);
    if (ds.name() == "ellint_rd") return vd::ellint_rd_imp(a(0), a(1), a(2), pol);
    if (ds.name() == "ellint_rj") return vd::ellint_rj_imp(a(0), a(1), a(2), a(3), pol);
    return vd::ellint_rg_imp(a(0), a(1), a(2), pol);
  });
}

}  // namespace

TEST(EllipticAccuracy, RC) {
  check(carlson(Dataset::load("ellint_rc")), {
                                                 {"general", {1.5, 2}},
                                                 {"near_equal", {2.1, 3}},
                                                 {"principal_value", {2, 2.6}},
                                                 {"closed_form", {1.2, 1.3}},
                                             });
}

TEST(EllipticAccuracy, RC1P) {
  check(carlson(Dataset::load("ellint_rc1p")), {
                                                   {"small", {0.55, 0.8}},
                                                   {"positive", {1.4, 1.7}},
                                                   {"negative", {1.8, 2.2}},
                                                   {"below_minus_one", {2.3, 3.2}},
                                               });
}

TEST(EllipticAccuracy, RF) {
  check(carlson(Dataset::load("ellint_rf")), {
                                                 {"general", {2.6, 3.6}},
                                                 {"near_equal", {2, 2.3}},
                                                 {"one_zero", {3, 3.4}},
                                                 {"two_equal", {1.2, 1.5}},
                                             });
}

// With a zero argument and y, z more than a factor 16 apart RD is formed from
// the expansions of K and E at k' = 0 (k'^2 the ratio, its logarithm in
// extended precision); the AGM's combination of (sqrt(y) + 3 sqrt(z)) / (4z
// (sqrt(y) + sqrt(z))) with the sum of squared differences over z (y - z),
// kept for closer y and z, cancels like the logarithm of the ratio (it lost
// hundreds of ulps at ratios of 1e250).
TEST(EllipticAccuracy, RD) {
  check(carlson(Dataset::load("ellint_rd")), {
                                                 {"general", {3.6, 5.2}},
                                                 {"near_equal", {2.3, 3.2}},
                                                 {"one_zero", {2, 2.3}},
                                                 {"two_equal", {2.6, 3.5}},
                                             });
}

// The principal value (p < 0) combines RJ, RF and RC through a positive
// parameter; the sum loses a few ulps to cancellation (its RJ and RC terms
// nearly opposite). With z beyond 2^80 times the others it goes through the
// closed form of the limit, ln(N/D) / sqrt((x - p)(y - p) z) (there the sum
// doubled the error of the inner RJ: 9 ulps at z / y near 2^167). Next to equal arguments
// the first step's RC(1, 1 + e) and the product d = (sqrt p + sqrt x)(sqrt p +
// sqrt y)(sqrt p + sqrt z) carry most of the error.
TEST(EllipticAccuracy, RJ) {
  check(carlson(Dataset::load("ellint_rj")), {
                                                 {"general", {4.9, 5.8}},
                                                 {"near_equal", {3, 3.3}},
                                                 {"zero_x", {5.1, 5.8}},
                                                 {"patterns", {3.5, 4.5}},
                                                 {"principal_value", {5, 6.6}},
                                             });
}

// With a zero argument and L > 16 M, RG(0, M, L) = sqrt(L) E / 2 from the
// expansion of E at k' = 0; closer arguments run the AGM and form ((sqrt L +
// sqrt M)/2)^2 minus the sum of squared differences, whose cancellation grows
// like the logarithm of L/M (it lost about 200 ulps at 1e538).
TEST(EllipticAccuracy, RG) {
  check(carlson(Dataset::load("ellint_rg")), {
                                                 {"general", {3.3, 4.1}},
                                                 {"near_equal", {1.5, 1.9}},
                                                 {"zeros", {1, 1.3}},
                                                 {"two_equal", {1.75, 1.95}},
                                             });
}

// The zero-argument paths where the datasets do not reach: a ratio below the
// normal range (ln r from ln(small) - ln(large)) and both sides of the switch
// between the expansions at k' = 0 (ratio 16 and beyond) and the AGM.
// mpmath elliprd, elliprg.
TEST(EllipticAccuracy, ZeroArgumentFarApartAndAtTheSwitch) {
  const ErrnoPolicy pol;
  using LD = long double;
  const LD above = LD(0.0625) * (1 + 0x1p-52L);
  const struct {
    const char* what;
    LD got, want;
  } cases[] = {
      {"RD(0, 2^-16000, 2^3000)", vd::ellint_rd_imp(0.0L, 0x1p-16000L, 0x1p3000L, pol),
       19755.85352904180099024762L * 0x1p-4500L},
      {"RD(0, 2^3000, 2^-16000)", vd::ellint_rd_imp(0.0L, 0x1p3000L, 0x1p-16000L, pol), 3 * 0x1p14500L},
      {"RG(0, 2^-16000, 2^3000)", vd::ellint_rg_imp(0.0L, 0x1p-16000L, 0x1p3000L, pol), 0x1p1499L},
      {"RD(0, 1, 1/16)", vd::ellint_rd_imp(0.0L, 1.0L, 0.0625L, pol), 45.93803989007508607857298L},
      {"RD(0, 1/16, 1)", vd::ellint_rd_imp(0.0L, 0.0625L, 1.0L, pol), 5.532490760865919259170274L},
      {"RG(0, 1/16, 1)", vd::ellint_rg_imp(0.0L, 0.0625L, 1.0L, pol), 0.5361513609473021389348255L},
      {"RD(0, 1, 1/16 (1 + 2^-52))", vd::ellint_rd_imp(0.0L, 1.0L, above, pol), 45.93803989007507556311034L},
      {"RG(0, 1, 1/16 (1 + 2^-52))", vd::ellint_rg_imp(0.0L, 1.0L, above, pol), 0.5361513609473021453330533L},
  };
  for (const auto& c : cases) {
    int e;
    std::frexp(c.want, &e);
    EXPECT_LE(std::fabs(c.got - c.want) / std::ldexp(1.0L, e - 64), 3) << c.what;
  }
}

TEST(EllipticAccuracy, CompEllint1) {
  const Dataset ds = Dataset::load("comp_ellint_1");
  check(velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_comp_ellint_1(ds.d(p, 0)); }),
        {
            {"moderate", {0.55, 0.6}},
            {"small", {0.55, 0.6}},
            {"k_near_one", {0.55, 0.6}},
            {"k_within_1e-12", {0.55, 0.6}},
        });
}

TEST(EllipticAccuracy, CompEllint2) {
  const Dataset ds = Dataset::load("comp_ellint_2");
  check(velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_comp_ellint_2(ds.d(p, 0)); }),
        {
            {"moderate", {0.55, 0.6}},
            {"small", {0.55, 0.6}},
            {"k_near_one", {0.55, 0.6}},
            {"k_within_1e-12", {0.55, 0.6}},
        });
}

TEST(EllipticAccuracy, CompEllint3) {
  const Dataset ds = Dataset::load("comp_ellint_3");
  check(velth::test::measure_double(ds,
                                    [&](const RefPoint& p) { return velth_comp_ellint_3(ds.d(p, 0), ds.d(p, 1)); }),
        {
            {"nu_unit", {0.55, 0.6}},
            {"nu_negative", {0.55, 0.6}},
            {"k_near_one", {0.55, 0.6}},
            {"small_k", {0.55, 0.6}},
            {"nu_near_one", {0.55, 0.6}},
        });
}

TEST(EllipticAccuracy, Ellint1) {
  const Dataset ds = Dataset::load("ellint_1");
  const auto f = [&](const RefPoint& p) { return velth_ellint_1(ds.d(p, 0), ds.d(p, 1)); };
  check(velth::test::measure_double(ds, f),
        {
            {"moderate", {0.55, 0.6}},
            {"k_near_one", {0.55, 0.6}},
            {"k_within_1e-12", {0.55, 0.6}},
            {"tiny_amplitude", {0.55, 0.6}},
            {"huge_amplitude", {0.55, 0.6}},
            {"near_half_pi_multiples", {0.55, 0.6}},
            {"odd_half_pi_k_near_one", {0.55, 0.6}},
            {"hard_reduction", {0.55, 0.6}},
            {"k_one", {0.55, 0.6}},
        });
}

TEST(EllipticAccuracy, Ellint2) {
  const Dataset ds = Dataset::load("ellint_2");
  check(velth::test::measure_double(ds, [&](const RefPoint& p) { return velth_ellint_2(ds.d(p, 0), ds.d(p, 1)); }),
        {
            {"moderate", {0.55, 0.6}},
            {"k_near_one", {0.55, 0.6}},
            {"k_within_1e-12", {0.55, 0.6}},
            {"near_half_pi_multiples", {0.55, 0.6}},
            {"tiny_amplitude", {0.55, 0.6}},
            {"huge_amplitude", {0.55, 0.6}},
            {"k_one", {0.55, 0.6}},
            {"odd_half_pi_k_near_one", {0.55, 0.6}},
            {"hard_reduction", {0.55, 0.6}},
        });
}

TEST(EllipticAccuracy, Ellint3) {
  const Dataset ds = Dataset::load("ellint_3");
  const auto f = [&](const RefPoint& p) { return velth_ellint_3(ds.d(p, 0), ds.d(p, 1), ds.d(p, 2)); };
  check(velth::test::measure_double(ds, f),
        {
            {"nu_negative", {0.55, 0.6}},
            {"nu_unit", {0.55, 0.6}},
            {"nu_above_one", {0.55, 0.6}},
            {"k_near_one", {0.55, 0.6}},
            {"tiny_amplitude", {0.55, 0.6}},
            {"huge_amplitude", {0.55, 0.6}},
            {"near_pole", {0.55, 0.6}},
            {"odd_half_pi_k_near_one", {0.55, 0.6}},
            {"hard_reduction", {0.55, 0.6}},
            {"pole_within_ulps", {0.55, 0.6}},
            {"pole_nu_near_one", {0.55, 0.6}},
            {"pole_nu_large", {0.55, 0.6}},
            {"nu_near_one", {0.55, 0.6}},
            {"k_one", {0.55, 0.6}},
        });
}
