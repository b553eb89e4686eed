// J0, J1, Y0, Y1: which interval each argument takes (the bounds belong to the
// lower interval), the errors of Y at and below 0, symmetry, NaN, and values
// against mpmath (30 digits) at the bounds and across the range. Accuracy over
// whole intervals is measured by the accuracy tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>

#include "special/bessel/j0_j1.hpp"
#include "special/bessel/y0_y1.hpp"

namespace vd = velth::math::detail;
namespace vt = velth::math::detail::tables;
using velth::math::ErrnoPolicy;
using LD = long double;

namespace {

constexpr int kSentinel = 12345;
constexpr LD kEps = std::numeric_limits<LD>::epsilon();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();
const LD kInf = std::numeric_limits<LD>::infinity();
constexpr LD kPi = 3.14159265358979323846264338327950288L;
const ErrnoPolicy kErrno;

LD up(LD x) { return std::nextafter(x, kInf); }

LD J0_(LD x) { return vd::bessel_j0(x); }
LD J1_(LD x) { return vd::bessel_j1(x); }
LD Y0_(LD x) { return vd::bessel_y0(x, kErrno); }
LD Y1_(LD x) { return vd::bessel_y1(x, kErrno); }

struct Bound {
  const char* name;
  LD (*f)(LD);
  LD (*lower)(LD);
  LD (*upper)(LD);
  LD x;
};

struct Point {
  double x;
  LD expected;
};

// Absolute error over the envelope min(1, sqrt(2/(pi x))): relative error
// where |f| is of the order of its envelope, and a meaningful figure next to
// the zeros, where the relative error grows without bound.
LD envelope_error(LD got, LD expected, LD x) {
  const LD env = std::min(LD(1), std::sqrt(2 / (kPi * x)));
  return std::fabs(got - expected) / std::max(env, std::fabs(expected));
}

}  // namespace

TEST(BesselJ0J1Y0Y1, IntervalBoundsBelongToTheLowerInterval) {
  const Bound bounds[] = {
      {"J0", J0_, vd::bessel_j0_branch::first<LD>, vd::bessel_j0_branch::second<LD>, 4},
      {"J0", J0_, vd::bessel_j0_branch::second<LD>, vd::bessel_j0_branch::large<LD>, 8},
      {"J1", J1_, vd::bessel_j1_branch::first<LD>, vd::bessel_j1_branch::second<LD>, 4},
      {"J1", J1_, vd::bessel_j1_branch::second<LD>, vd::bessel_j1_branch::large<LD>, 8},
      {"Y0", Y0_, vd::bessel_y0_branch::first<LD>, vd::bessel_y0_branch::second<LD>, 3},
      {"Y0", Y0_, vd::bessel_y0_branch::second<LD>, vd::bessel_y0_branch::third<LD>, 5.5L},
      {"Y0", Y0_, vd::bessel_y0_branch::third<LD>, vd::bessel_y0_branch::large<LD>, 8},
      {"Y1", Y1_, vd::bessel_y1_branch::first<LD>, vd::bessel_y1_branch::second<LD>, 4},
      {"Y1", Y1_, vd::bessel_y1_branch::second<LD>, vd::bessel_y1_branch::large<LD>, 8},
  };
  int distinguishable = 0;
  for (const auto& b : bounds) {
    EXPECT_EQ(b.f(b.x), b.lower(b.x)) << b.name << " at " << static_cast<double>(b.x);
    EXPECT_EQ(b.f(up(b.x)), b.upper(up(b.x))) << b.name << " just above " << static_cast<double>(b.x);
    distinguishable += b.lower(b.x) != b.upper(b.x);
  }
  // The two branches must differ in the last bits at most bounds, or the test
  // above could not tell them apart.
  EXPECT_GE(distinguishable, 5);
}

TEST(BesselJ0J1Y0Y1, ValuesAtTheBoundsAndAcrossTheRange) {
  const Point J0[] = {{1e-10, 0.9999999999999999999975L},   {0.5, 0.9384698072408129042284L},
                      {3.0, -0.2600519549019334376242L},    {4.0, -0.3971498098638473722866L},
                      {4.000000000000001, -0.3971498098638473136283L}, {5.5, -0.006843869417819196823959L},
                      {8.0, 0.1716508071375539060909L},     {8.000000000000002, 0.171650807137553489293L},
                      {20.0, 0.1670246643405831547273L},    {1000.0, 0.02478668615242017456133L},
                      {1e6, 0.000331043013739873740988L}};
  const Point J1[] = {{1e-10, 5.000000000000000182155e-11L}, {0.5, 0.242268457674873886384L},
                      {3.0, 0.3390589585259364589255L},     {4.0, -0.06604332802354913614319L},
                      {4.000000000000001, -0.06604332802354947421851L}, {5.5, -0.3414382154290433501797L},
                      {8.0, 0.2346363468539146243813L},     {8.000000000000002, 0.2346363468539148771946L},
                      {20.0, 0.06683312417585004557899L},   {1000.0, 0.004728311907089523917576L},
                      {1e6, -0.0007259683568137630418525L}};
  const Point Y0[] = {{1e-10, -14.7325162726972420195L},     {0.5, -0.4445187335067065571484L},
                      {3.0, 0.3768500100127903819671L},     {3.0000000000000004, 0.3768500100127902377827L},
                      {4.0, -0.01694073932506499190364L},   {5.5, -0.3394805928819110382889L},
                      {5.500000000000001, -0.3394805928819110171874L}, {8.0, 0.2235214893875662205273L},
                      {8.000000000000002, 0.2235214893875665012991L}, {20.0, 0.06264059680938383116173L},
                      {1000.0, 0.004715917977622813399773L}, {1e6, -0.0007259685223351791656827L}};
  const Point Y1[] = {{1e-10, -6366197723.675813199573L},    {0.5, -1.471472392670243069189L},
                      {3.0, 0.324674424791799978437L},      {4.0, 0.397925710557100005254L},
                      {4.000000000000001, 0.3979257105570999018503L}, {5.5, -0.02375823895638961832612L},
                      {8.0, -0.1580604617312474942556L},    {8.000000000000002, -0.1580604617312470621052L},
                      {20.0, -0.165511614362521295864L},    {1000.0, -0.02478433129235177891486L},
                      {1e6, -0.0003310433767241762888635L}};
  // The x > 8 amplitude tables reach about 2^-60 (their headers); below 8 the
  // fits are better than 2^-65.
  const LD tol = 32 * kEps;
  errno = kSentinel;
  for (const auto& p : J0) EXPECT_LE(envelope_error(J0_(p.x), p.expected, p.x), tol) << "J0 " << p.x;
  for (const auto& p : J1) EXPECT_LE(envelope_error(J1_(p.x), p.expected, p.x), tol) << "J1 " << p.x;
  for (const auto& p : Y0) EXPECT_LE(envelope_error(Y0_(p.x), p.expected, p.x), tol) << "Y0 " << p.x;
  for (const auto& p : Y1) EXPECT_LE(envelope_error(Y1_(p.x), p.expected, p.x), tol) << "Y1 " << p.x;
  EXPECT_EQ(errno, kSentinel);
}

TEST(BesselJ0J1Y0Y1, ErrorsOfYAtAndBelowZero) {
  errno = kSentinel;
  EXPECT_EQ(Y0_(0), -kInf);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(Y0_(-0.0L), -kInf);  // -0 is not below 0
  EXPECT_EQ(errno, ERANGE);
  for (const LD x : {LD(-1e-30), LD(-1), -kInf}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(Y0_(x))) << static_cast<double>(x);
    EXPECT_EQ(errno, EDOM);
  }
  for (const LD x : {LD(0), LD(-0.0L), LD(-2), -kInf}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(Y1_(x))) << static_cast<double>(x);
    EXPECT_EQ(errno, EDOM);  // a domain error at 0 too, not an overflow
  }
}

TEST(BesselJ0J1Y0Y1, ZeroSymmetryAndNaN) {
  EXPECT_EQ(J0_(0), 1);
  EXPECT_EQ(J1_(0), 0);
  for (const LD x : {LD(1e-300), LD(2.5), LD(3.8317059702075123156L), LD(7.5), LD(123.456)}) {
    EXPECT_EQ(J0_(-x), J0_(x));
    EXPECT_EQ(J1_(-x), -J1_(x));
  }
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(J0_(kNaN)));
  EXPECT_TRUE(std::isnan(J1_(kNaN)));
  EXPECT_TRUE(std::isnan(Y0_(kNaN)));
  EXPECT_TRUE(std::isnan(Y1_(kNaN)));
  EXPECT_EQ(errno, kSentinel);
}

TEST(BesselJ0J1Y0Y1, NextToTheFactoredZerosTheResultKeepsItsSign) {
  // x - z is formed from the split zero: at the long double next to each
  // zero the result is tiny, of the sign of the function there, and of the
  // size J'(z) (x - z).
  struct Z {
    LD (*f)(LD);
    LD z;
  };
  const Z zeros[] = {{J0_, vt::bessel_j0_x1}, {J0_, vt::bessel_j0_x2}, {J1_, vt::bessel_j1_x1}, {J1_, vt::bessel_j1_x2},
                     {Y0_, vt::bessel_y0_x1}, {Y0_, vt::bessel_y0_x2}, {Y0_, vt::bessel_y0_x3}, {Y1_, vt::bessel_y1_x1},
                     {Y1_, vt::bessel_y1_x2}};
  for (const auto& z : zeros) {
    const LD below = std::nextafter(z.z, LD(0));
    const LD above = up(z.z);
    const LD lo = z.f(below);
    const LD hi = z.f(above);
    EXPECT_LT(lo * hi, 0) << static_cast<double>(z.z);
    EXPECT_LT(std::fabs(lo), 4 * kEps * z.z) << static_cast<double>(z.z);
    EXPECT_LT(std::fabs(hi), 4 * kEps * z.z) << static_cast<double>(z.z);
  }
}

TEST(BesselJ0J1Y0Y1, YKeepsItsOwnCopyOfTheAmplitudeTables) {
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y0_PC), std::end(vt::bessel_y0_PC), std::begin(vt::bessel_j0_PC)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y0_QC), std::end(vt::bessel_y0_QC), std::begin(vt::bessel_j0_QC)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y0_PS), std::end(vt::bessel_y0_PS), std::begin(vt::bessel_j0_PS)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y0_QS), std::end(vt::bessel_y0_QS), std::begin(vt::bessel_j0_QS)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y1_PC), std::end(vt::bessel_y1_PC), std::begin(vt::bessel_j1_PC)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y1_QC), std::end(vt::bessel_y1_QC), std::begin(vt::bessel_j1_QC)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y1_PS), std::end(vt::bessel_y1_PS), std::begin(vt::bessel_j1_PS)));
  EXPECT_TRUE(std::equal(std::begin(vt::bessel_y1_QS), std::end(vt::bessel_y1_QS), std::begin(vt::bessel_j1_QS)));
}
