// The Bessel functions J, Y, j and y: the regions of the joint J/Y engine and
// both sides of each of its thresholds, the integer-order routines, the
// spherical functions, and every error path with its errno, through the
// internal routines (long double results) and the exported functions.
//
// Reference values: mpmath (40 digits) at the exact double arguments.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "special/bessel/cyl_j_y.hpp"
#include "special/bessel/jy.hpp"
#include "special/bessel/spherical.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::math::ErrnoPolicy;
using velth::math::detail::want_j;
using velth::math::detail::want_y;

constexpr int kSentinel = 12345;
constexpr long double kEps = std::numeric_limits<long double>::epsilon();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const long double kNaNl = std::numeric_limits<long double>::quiet_NaN();
const long double kInfl = std::numeric_limits<long double>::infinity();

// The same double, a zero's sign included.
bool same_bits(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Relative error in units of the long double epsilon.
long double rel_eps(long double computed, long double ref) {
  return std::fabs((computed - ref) / ref) / kEps;
}

// Every computed value below is within this many long double epsilons of the
// reference: the methods themselves are accurate to a few ulps, and the
// recurrences in the order (up to 200 steps here) and the cancellation of the
// two series of Y add the rest (the largest seen is about 31).
constexpr long double kTolerance = 64;

struct JYCase {
  const char* region;
  double v;
  double x;
  int kind;
  long double j;
  long double y;
};

// Each region of bessel_jy, and the two sides of each of its thresholds.
const JYCase kJYCases[] = {
    {"A, J only: 10 > 36/4", 10, 6, want_j, 6.963981002790316321709157e-3L, -5.766763344678705736398391L},
    {"A, J only, just below x = 5", 2.5, 0x1.3ffffffffffffp+2, want_j, 2.403772011113176102790238e-1L, 2.943723749617923222743074e-1L},
    {"G, J only, x = 5 leaves the series", 2.5, 5, want_j, 2.403772011113173528494735e-1L, 2.94372374961792477473055e-1L},
    {"B", 0.3, 0.5, want_j | want_y, 7.002604885070546727409605e-1L, -8.08047507477490889840427e-1L},
    {"B", 10.5, 0.1, want_j | want_y, 1.834698588003550451592276e-21L, -1.652403014661976474635403e+19L},
    {"B, reflected", -0.3, 0.5, want_j | want_y, 1.065326953719177147937379L, 9.15642276445486983022015e-2L},
    {"D", 0.3, 300, want_j | want_y, -4.411862893282737753733285e-2L, -1.325181507313503555111049e-2L},
    {"D, just above the large-x limit 2464.9", 10.5, 2465.5, want_j | want_y, -9.440021602888046301170967e-3L, -1.300382837089571674631666e-2L},
    {"E, just below it", 10.5, 2464.5, want_j | want_y, -1.604607251968008980942916e-2L, 9.175467054009706758256676e-4L},
    {"C, integer order below x = 2^-63", 3, 1e-20, want_j | want_y, 2.08333333333333299054128e-62L, -5.092958178940651582600565e+60L},
    {"F, integer order at x = 2^-63", 3, 0x1p-63, want_j | want_y, 2.655153185220753795048134e-59L, -3.996127077910018526225134e+57L},
    {"E", 2.5, 10, want_j | want_y, 1.966584835818184126522695e-1L, -1.641784796149410639675407e-1L},
    {"E, just above x = 8", 0.3, 0x1.0000000000001p+3, want_j | want_y, 2.538251804572804591151595e-1L, 1.226911574417345421211858e-1L},
    {"G, x = 8 does not try Hankel", 0.3, 8, want_j | want_y, 2.538251804572807054377072e-1L, 1.22691157441734104274999e-1L},
    {"F", 2.5, 1.5, want_j | want_y, 1.244463597983876020005824e-1L, -1.315037204805193677782675L},
    {"F, x = 2", 0.4, 2, want_j | want_y, 4.741922813342932193090819e-1L, 3.010522036046757364378601e-1L},
    {"G, just above x = 2", 0.4, 0x1.0000000000001p+1, want_j | want_y, 4.741922813342930325565046e-1L, 3.010522036046759159762336e-1L},
    {"F, |u| < eps", 1e-19, 1, want_j | want_y, 7.651976865579665514635809e-1L, 8.825696421567695786272979e-2L},
    {"F, u = -1/2", 3.5, 0.75, want_j | want_y, 2.690634314458779323952107e-3L, -3.469451154118632874117065e+1L},
    {"G", 2.5, 6, want_j | want_y, -7.294974590782678968507713e-2L, 3.322053577077042408405564e-1L},
    {"G", 50.5, 30, want_j | want_y, 1.175653659505305374650838e-8L, -6.66679923740873520663215e+5L},
    {"G, order below 170", 169.5, 200, want_j | want_y, -3.505341122931127429620344e-2L, -6.902825067196260466409402e-2L},
    {"G, order above 170", 170.5, 200, want_j | want_y, -6.667741298079998629236095e-2L, -4.049609626499733788251183e-2L},
    {"G, reflected", -10.2, 15, want_j | want_y, -1.798431520192691653833883e-1L, 1.582436366011062246920151e-1L},
    {"G, reflected", -2.5, 3, want_j | want_y, 3.690407300737978973452269e-1L, 4.127100322097159934374968e-1L},
};

TEST(BesselJY, EveryRegionAndBothSidesOfEachThreshold) {
  for (const JYCase& c : kJYCases) {
    SCOPED_TRACE(std::string(c.region) + " v=" + std::to_string(c.v) + " x=" + std::to_string(c.x));
    long double j = -1;
    long double y = -1;
    errno = kSentinel;
    EXPECT_EQ(velth::math::detail::bessel_jy<long double>(c.v, c.x, &j, &y, c.kind, ErrnoPolicy()), 0);
    EXPECT_EQ(errno, kSentinel);
    if (c.kind & want_j) {
      EXPECT_LE(rel_eps(j, c.j), kTolerance) << j;
    }
    if (c.kind & want_y) {
      EXPECT_LE(rel_eps(y, c.y), kTolerance) << y;
    } else if (c.v >= 0) {
      EXPECT_TRUE(std::isnan(y)) << "an output not asked for is NaN";
    }
  }
}

TEST(BesselJY, OnlyTheWantedFunctionUnlessTheReflectionNeedsBoth) {
  long double j;
  long double y;
  // A negative integer order keeps the kind: J_{-3} = -J_3, Y untouched (NaN).
  velth::math::detail::bessel_jy<long double>(-3, 2.5, &j, &y, want_j, ErrnoPolicy());
  long double j3;
  velth::math::detail::bessel_jy<long double>(3, 2.5, &j3, &y, want_j, ErrnoPolicy());
  EXPECT_EQ(j, -j3);
  velth::math::detail::bessel_jy<long double>(-3, 2.5, &j, &y, want_j, ErrnoPolicy());
  EXPECT_TRUE(std::isnan(y));
  // A negative non-integer order computes both, and writes both.
  velth::math::detail::bessel_jy<long double>(-2.5, 3, &j, &y, want_j, ErrnoPolicy());
  EXPECT_LE(rel_eps(j, 3.690407300737978973452269e-1L), kTolerance);
  EXPECT_LE(rel_eps(y, 4.127100322097159934374968e-1L), kTolerance);
}

TEST(BesselJY, RatioFractionAndSteedPieces) {
  // J_{v+1}/J_v from the fraction, against mpmath: J_11(8)/J_10(8), and the
  // sign output: J_{2.5}(10) > 0 and J_{3.5}(10) < 0 give a negative ratio.
  const auto r = velth::math::detail::jy_ratio_fraction<long double>(10, 8, ErrnoPolicy());
  EXPECT_LE(rel_eps(r.first, 0.421226338888352148840613450578L), 8);
  const auto r2 = velth::math::detail::jy_ratio_fraction<long double>(2.5, 10, ErrnoPolicy());
  EXPECT_LT(r2.first, 0);
  // CF2 at u = 1/2: J + iY = sqrt(2/(pi x)) (sin x - i cos x), so
  // (J' + iY')/(J + iY) = -1/(2x) + i.
  long double p;
  long double q;
  velth::math::detail::CF2_jy<long double>(0.5L, 3, &p, &q, ErrnoPolicy());
  EXPECT_LE(std::fabs(p - (-1.0L / 6)), 4 * kEps);
  EXPECT_LE(std::fabs(q - 1), 4 * kEps);
  // Temme at u = 1/2: Y_{1/2}(x) = -sqrt(2/(pi x)) cos x, Y_{3/2} = -sqrt(2/(pi x)) (cos x / x + sin x).
  long double y0;
  long double y1;
  const long double x = 1.25L;
  velth::math::detail::temme_jy<long double>(0.5L, x, &y0, &y1, ErrnoPolicy());
  const long double c = std::sqrt(2 / (velth::math::constants::pi * x));
  EXPECT_LE(rel_eps(y0, -c * std::cos(x)), 16);
  EXPECT_LE(rel_eps(y1, -c * (std::cos(x) / x + std::sin(x))), 16);
}

struct IntCase {
  int n;
  double x;
  long double ref;
};

// bessel_jn: power series (10 > 25/4), backward (8 <= 10 <= 16), forward
// (12 > 10), the large-x expansion for n = 0 at 300 > 235, symmetry in n and x.
const IntCase kJnCases[] = {
    {10, 5.0, 1.467802647310474131107532e-3L},
    {10, 8.0, 6.076702677425115631708718e-2L},
    {10, 12.0, 3.004760352712693107315909e-1L},
    {0, 300.0, -3.329855487630566800748309e-2L},
    {2, 0.5, 3.060402345868264130741363e-2L},
    {-3, 2.0, -1.289432494744020510987933e-1L},
    {3, -2.0, -1.289432494744020510987933e-1L},
    {-3, -2.0, 1.289432494744020510987933e-1L},
    {7, 0.001, 1.550099157908607049455203e-27L},
    {150, 100.0, 2.72290217188204807489978e-16L},
};

TEST(BesselJn, RoutesAndSymmetry) {
  for (const IntCase& c : kJnCases) {
    errno = kSentinel;
    EXPECT_LE(rel_eps(velth::math::detail::bessel_jn<long double>(c.n, c.x, ErrnoPolicy()), c.ref), kTolerance)
        << "n=" << c.n << " x=" << c.x;
    EXPECT_EQ(errno, kSentinel);
  }
  EXPECT_EQ(velth::math::detail::bessel_jn<long double>(2, 0.0L, ErrnoPolicy()), 0);
  EXPECT_FALSE(std::signbit(velth::math::detail::bessel_jn<long double>(-3, 0.0L, ErrnoPolicy())));
}

// bessel_yn: the large-x expansion (1000 * 0.004f > 4) and the recurrence
// (not > 5), the leading terms below 2^-63, Y_{-n} = (-1)^n Y_n in every
// branch, and n = 200 at x = 1, beyond double but within long double.
const IntCase kYnCases[] = {
    {4, 1000.0, 4.914078256282262650685178e-3L},
    {5, 1000.0, -2.472595671974069074582646e-2L},
    {200, 1.0, -2.019544849433973219894317e+432L},
    {-3, 0.5, 4.205949430472388268765894e+1L},
    {-3, 1e-20, 5.092958178940651582600565e+60L},
    {3, 1e-20, -5.092958178940651582600565e+60L},
    {-3, 2000.0, -7.06149904232005052243359e-3L},
    {0, 1e-20, -2.939122825028579689510235e+1L},
    {1, 1e-20, -6.366197723675813779920469e+19L},
    {2, 1e-20, -1.273239544735162825817117e+40L},
    {30, 7.5, -2.760038466197405605262116e+13L},
};

TEST(BesselYn, RoutesAndSymmetry) {
  for (const IntCase& c : kYnCases) {
    errno = kSentinel;
    EXPECT_LE(rel_eps(velth::math::detail::bessel_yn<long double>(c.n, c.x, ErrnoPolicy()), c.ref), kTolerance)
        << "n=" << c.n << " x=" << c.x;
    EXPECT_EQ(errno, kSentinel);
  }
}

TEST(BesselYn, OverflowInsideTheRecurrenceIsASignedInfinity) {
  // Y_3000(1) is about -1e9000: the recurrence leaves the long double range
  // (it used to turn into inf - inf = NaN with no report).
  for (const int n : {3000, 2147483647}) {
    errno = kSentinel;
    EXPECT_EQ(velth::math::detail::bessel_yn<long double>(n, 1.0L, ErrnoPolicy()), -kInfl) << n;
    EXPECT_EQ(errno, ERANGE);
  }
  errno = kSentinel;
  EXPECT_EQ(velth::math::detail::bessel_yn<long double>(-3001, 1.0L, ErrnoPolicy()), kInfl);  // odd reflection
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth::math::detail::bessel_yn<long double>(-2147483647 - 1, 1.0L, ErrnoPolicy()), -kInfl);
  EXPECT_EQ(errno, ERANGE);
}

TEST(BesselYn, LeadingTermBeyondTheFactorialRangeReportsAnOverflow) {
  // (n - 1)! comes from the gamma function run under the throwing policy; past
  // about n = 1755 it overflows: reported as ERANGE, the value is the infinity
  // the leading term tends to, and nothing is thrown.
  errno = kSentinel;
  EXPECT_EQ(velth::math::detail::bessel_yn<long double>(2000, 1e-20L, ErrnoPolicy()), -kInfl);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth::math::detail::bessel_yn<long double>(-2001, 1e-20L, ErrnoPolicy()), kInfl);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_neumann(2000, 1e-20), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_neumann(-2147483648.0, 1e-20), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
}

TEST(BesselJY, ReflectionOverflowTakesTheSignOfTheDominantTerm) {
  // Y_{-a}(1) = sin(pi a) J_a(1) + cos(pi a) Y_a(1) with Y_a(1) < 0 far beyond
  // the long double range for a = 1650.7 (mpmath: Y_{-1600.7}(1) = +7.8e4913,
  // J_{-1600.7}(1) = +1.1e4914, and |Y_a| grows ~1e3.5 per unit of order).
  long double j;
  long double y;
  errno = kSentinel;
  velth::math::detail::bessel_jy<long double>(-1650.7, 1, &j, &y, want_j | want_y, ErrnoPolicy());
  EXPECT_EQ(y, kInfl);
  EXPECT_EQ(j, kInfl);
  EXPECT_EQ(errno, ERANGE);
  velth::math::detail::bessel_jy<long double>(-1600.7, 1, &j, &y, want_j | want_y, ErrnoPolicy());
  EXPECT_LE(rel_eps(y, 7.790404324499018533208312e4913L), kTolerance);
  EXPECT_LE(rel_eps(j, 1.072257166539767315115020e4914L), kTolerance);
  // cos(pi a) > 0 here: the infinity is negative.
  velth::math::detail::bessel_jy<long double>(-1650.3, 1, &j, &y, want_y, ErrnoPolicy());
  EXPECT_EQ(y, -kInfl);
  // and the exported function passes the sign on
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_neumann(-1650.7, 1), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(velth::math::detail::cyl_neumann_imp<long double>(-1650.7, 1, velth::math::detail::bessel_maybe_int_tag(),
                                                             ErrnoPolicy()),
            kInfl);
}

TEST(BesselJY, LargeScaledYOverflowsOnlyWhenWanted) {
  // Y_{1700.5}(1) is beyond long double: an infinity with ERANGE when wanted.
  long double j;
  long double y;
  errno = kSentinel;
  velth::math::detail::bessel_jy<long double>(1700.5L, 1, &j, &y, want_y, ErrnoPolicy());
  EXPECT_EQ(y, -kInfl);
  EXPECT_EQ(errno, ERANGE);
  // A negative non-integer order computes both; the reflected J overflows
  // too but was not asked for: 0, while the wanted Y is +infinity.
  velth::math::detail::bessel_jy<long double>(-1650.7, 1, &j, &y, want_y, ErrnoPolicy());
  EXPECT_EQ(j, 0);
  EXPECT_EQ(y, kInfl);
  // v = -(1606 + 1e-9): Y_{-v} = cos(pi v) Y_v + ... is -5.06e4932, beyond long
  // double, while J_{-v} = cos(pi v) J_v - sin(pi v) Y_v stays finite since
  // sin(pi v) ~ 3e-9 (mpmath: J = 1.588e4924). J alone: the unwanted Y is 0
  // and nothing is reported.
  errno = kSentinel;
  velth::math::detail::bessel_jy<long double>(-1606.000000001, 1, &j, &y, want_j, ErrnoPolicy());
  EXPECT_LE(rel_eps(j, 1.588095481620585213667069746863e4924L), kTolerance);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(errno, kSentinel);
  velth::math::detail::bessel_jy<long double>(-1606.000000001, 1, &j, &y, want_y, ErrnoPolicy());
  EXPECT_EQ(y, -kInfl);
  EXPECT_EQ(errno, ERANGE);
  // An integer negative order needs no Y: J_{-1000}(1) = J_1000(1) ~ 1e-2868, no report.
  errno = kSentinel;
  velth::math::detail::bessel_jy<long double>(-1000, 1, &j, &y, want_j, ErrnoPolicy());
  EXPECT_GT(j, 0);
  EXPECT_TRUE(std::isnan(y));
  EXPECT_EQ(errno, kSentinel);
}

struct SphCase {
  unsigned n;
  double x;
  long double ref;
};

// j_n: the series below x = 1 and the cylindrical route from 1 on, both sides
// of the j_0 switch at 5.99e-5; then y_n.
const SphCase kSphCases[] = {
    {1, 0.5, 1.625370306360665688605886e-1L},
    {1, 1.0, 3.011686789397567892515657e-1L},
    {0, 1e-05, 9.999999999833333333334167e-1L},
    {0, 0.0001, 9.999999983333333341666665e-1L},
    {5, 0.9, 5.505919674439016209509415e-5L},
    {100, 50.0, 1.019012262931046140572064e-22L},
    {3, 0.001, 9.523808994709007328768859e-12L},
    {0, 1.0, -5.403023058681397174009366e-1L},
    {3, 2.0, -1.484366557443079923855659L},
    {50, 10.0, -4.528227272351258772664178e+27L},
    {2, 0.001, -3.000000500000124812629021e+9L},
};

TEST(Spherical, SeriesClosedFormsAndCylindricalRoute) {
  for (const SphCase& c : kSphCases) {
    const bool neumann = &c >= kSphCases + 7;
    errno = kSentinel;
    const long double r = neumann ? velth::math::detail::sph_neumann_imp<long double>(c.n, c.x, ErrnoPolicy())
                                  : velth::math::detail::sph_bessel_j_imp<long double>(c.n, c.x, ErrnoPolicy());
    EXPECT_LE(rel_eps(r, c.ref), kTolerance) << (neumann ? "y" : "j") << " n=" << c.n << " x=" << c.x;
    EXPECT_EQ(errno, kSentinel);
  }
  // The series and the cylindrical route meet at x = 1: j_1 = sin x / x^2 - cos x / x on both sides.
  for (const double x : {std::nextafter(1.0, 0.0), 1.0}) {
    const long double xl = x;
    EXPECT_LE(rel_eps(velth::math::detail::sph_bessel_j_imp<long double>(1, xl, ErrnoPolicy()),
                      std::sin(xl) / (xl * xl) - std::cos(xl) / xl),
              kTolerance);
  }
  EXPECT_EQ(velth_sph_bessel(0, 1e-5), 1 - 1e-10 / 6);
  EXPECT_EQ(velth_sph_bessel(0, 1e-4), static_cast<double>(std::sin(static_cast<long double>(1e-4)) / static_cast<long double>(1e-4)));
  EXPECT_LE(rel_eps(velth::math::detail::sph_bessel_j_imp<long double>(0, 1e-4, ErrnoPolicy()),
                    0.999999998333333334166666506729L),
            4);
}

// One exported call and its outcome.
struct ErrorCase {
  const char* what;
  double (*call)(double, double);
  double a;
  double x;
  double expected;  // NaN: expect NaN
  int err;          // kSentinel: errno untouched
};

double cyl_j(double v, double x) { return velth_cyl_bessel_j(v, x); }
double cyl_y(double v, double x) { return velth_cyl_neumann(v, x); }
double sph_j(double n, double x) { return velth_sph_bessel(static_cast<unsigned>(n), x); }
double sph_y(double n, double x) { return velth_sph_neumann(static_cast<unsigned>(n), x); }

const ErrorCase kErrorCases[] = {
    // x = 0 for each kind of order
    {"J_0(0)", cyl_j, 0, 0, 1, kSentinel},
    {"J_2(0)", cyl_j, 2, 0, 0, kSentinel},
    {"J_2.5(0)", cyl_j, 2.5, 0, 0, kSentinel},
    {"J_-3(0)", cyl_j, -3, 0, 0, kSentinel},
    {"J_-2.5(0)", cyl_j, -2.5, 0, kNaN, EDOM},
    {"J_NaN(0)", cyl_j, kNaN, 0, kNaN, kSentinel},
    {"Y_0(0)", cyl_y, 0, 0, -kInf, ERANGE},
    {"Y_1(0)", cyl_y, 1, 0, kNaN, EDOM},
    {"Y_0.5(0)", cyl_y, 0.5, 0, kNaN, EDOM},
    {"Y_-2.5(0)", cyl_y, -2.5, 0, kNaN, EDOM},
    {"Y_NaN(0)", cyl_y, kNaN, 0, kNaN, kSentinel},  // a NaN is no domain error
    {"j_0(0)", sph_j, 0, 0, 1, kSentinel},
    {"j_3(0)", sph_j, 3, 0, 0, kSentinel},
    {"y_0(0)", sph_y, 0, 0, -kInf, ERANGE},
    {"y_4(0)", sph_y, 4, 0, -kInf, ERANGE},
    // negative x
    {"J_2.5(-1)", cyl_j, 2.5, -1, kNaN, EDOM},
    {"Y_2(-1)", cyl_y, 2, -1, kNaN, EDOM},
    {"Y_2.5(-1)", cyl_y, 2.5, -1, kNaN, EDOM},
    {"j_2(-1)", sph_j, 2, -1, kNaN, EDOM},
    {"y_2(-1)", sph_y, 2, -1, kNaN, EDOM},
    // orders beyond int (by the expansions in the order): far below the
    // turning point J underflows and Y overflows, reported as such
    {"J_1e10(1)", cyl_j, 1e10, 1, 0, ERANGE},
    {"J_-1e10(1)", cyl_j, -1e10, 1, 0, ERANGE},
    {"J_2^31(1)", cyl_j, 2147483648.0, 1, 0, ERANGE},
    {"J_1e10(-1)", cyl_j, 1e10, -1, 0, ERANGE},
    {"J_1e10(0)", cyl_j, 1e10, 0, 0, kSentinel},
    {"Y_1e10+0.5(1)", cyl_y, 1e10 + 0.5, 1, -kInf, ERANGE},
    {"j_4294967295(1)", sph_j, 4294967295.0, 1, 0, ERANGE},
    {"y_4294967295(1)", sph_y, 4294967295.0, 1, -kInf, ERANGE},
    {"Y_1e10(1)", cyl_y, 1e10, 1, -kInf, ERANGE},
    {"Y_-1e10(1)", cyl_y, -1e10, 1, -kInf, ERANGE},
    {"Y_-(1e10+1)(1)", cyl_y, -(1e10 + 1), 1, kInf, ERANGE},
    // infinite orders: the limits as the order grows, where they exist
    {"J_inf(1)", cyl_j, kInf, 1, 0, kSentinel},
    {"J_-inf(1)", cyl_j, -kInf, 1, kNaN, EDOM},  // none as it falls
    {"Y_inf(1)", cyl_y, kInf, 1, -kInf, kSentinel},
    {"Y_-inf(1)", cyl_y, -kInf, 1, kNaN, EDOM},
    // NaN arguments: NaN without errno, whatever the other argument
    {"J_NaN(1)", cyl_j, kNaN, 1, kNaN, kSentinel},
    {"J_NaN(-1)", cyl_j, kNaN, -1, kNaN, kSentinel},
    {"Y_NaN(1)", cyl_y, kNaN, 1, kNaN, kSentinel},
    {"J_0(NaN)", cyl_j, 0, kNaN, kNaN, kSentinel},
    {"J_10(NaN)", cyl_j, 10, kNaN, kNaN, kSentinel},
    {"J_2.5(NaN)", cyl_j, 2.5, kNaN, kNaN, kSentinel},
    {"Y_3(NaN)", cyl_y, 3, kNaN, kNaN, kSentinel},
    {"Y_2.5(NaN)", cyl_y, 2.5, kNaN, kNaN, kSentinel},
    {"j_0(NaN)", sph_j, 0, kNaN, kNaN, kSentinel},
    {"j_3(NaN)", sph_j, 3, kNaN, kNaN, kSentinel},
    {"y_1(NaN)", sph_y, 1, kNaN, kNaN, kSentinel},
    // large orders at small x
    {"y_200(0.001)", sph_y, 200, 0.001, -kInf, ERANGE},
    {"Y_200(1)", cyl_y, 200, 1, -kInf, ERANGE},
};

TEST(BesselExports, ErrorPathsAndTheirErrno) {
  for (const ErrorCase& c : kErrorCases) {
    errno = kSentinel;
    const double r = c.call(c.a, c.x);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(r)) << c.what << " gave " << r;
    } else {
      EXPECT_EQ(r, c.expected) << c.what;
    }
    EXPECT_EQ(errno, c.err) << c.what;
  }
}

TEST(BesselExports, InfiniteArgument) {
  // J, Y, j and y vanish at x = +inf for every finite order, orders beyond
  // those that finite x can take included (as j0(inf) is +0 in C), without
  // errno; J_n(-inf) = 0 for integral orders.
  errno = kSentinel;
  for (const double v : {0.0, 3.0, 2.5, -2.5, 1e10, -1e10 - 0.5}) {
    EXPECT_TRUE(same_bits(velth_cyl_bessel_j(v, kInf), 0.0)) << v;
    EXPECT_TRUE(same_bits(velth_cyl_neumann(v, kInf), 0.0)) << v;
  }
  for (const double v : {0.0, 3.0, -4.0, 1e10}) EXPECT_TRUE(same_bits(velth_cyl_bessel_j(v, -kInf), 0.0)) << v;
  for (const unsigned n : {0u, 2u, 2147483647u, 4294967295u}) {
    EXPECT_TRUE(same_bits(velth_sph_bessel(n, kInf), 0.0)) << n;
    EXPECT_TRUE(same_bits(velth_sph_neumann(n, kInf), 0.0)) << n;
  }
  EXPECT_EQ(errno, kSentinel);
  // A non-integral order at x = -inf is outside the domain, as at any x < 0.
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_cyl_bessel_j(2.5, -kInf)));
  EXPECT_EQ(errno, EDOM);
}

TEST(BesselExports, IntegerOrderDispatchAndSymmetry) {
  // J_3(-2) = -J_3(2), J_{-3}(2) = -J_3(2), J_{-3}(-2) = J_3(2), all exact
  // sign flips of the same computation.
  const double j3 = velth_cyl_bessel_j(3, 2);
  EXPECT_EQ(velth_cyl_bessel_j(3, -2), -j3);
  EXPECT_EQ(velth_cyl_bessel_j(-3, 2), -j3);
  EXPECT_EQ(velth_cyl_bessel_j(-3, -2), j3);
  // Y_{-3} = -Y_3 in every branch of the integer route, including x < 2^-63.
  for (const double x : {1e-20, 0.5, 7.0, 2000.0}) EXPECT_EQ(velth_cyl_neumann(-3, x), -velth_cyl_neumann(3, x)) << x;
  // The order -2^31, whose negation is no int, is the order 2^31: J underflows to 0 at x = 1.
  EXPECT_EQ(velth_cyl_bessel_j(-2147483648.0, 1), 0);
  // Integer orders beyond int take their parity from the order itself:
  // J_{-n}(-x) = J_n(x) for even n; far below the turning point an underflow.
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_bessel_j(-1e10, -2), 0);
  EXPECT_FALSE(std::signbit(velth_cyl_bessel_j(-1e10, -2)));
  EXPECT_TRUE(std::signbit(velth_cyl_bessel_j(1e10 + 1, -2)));
  EXPECT_EQ(errno, ERANGE);
}

TEST(BesselExports, NaNArgumentsDoNotRunFractionsToTheirCap) {
  // jy_ratio_fraction's cap is 1e8 steps (about a second); Temme's series and
  // CF2_jy 1e6 each. With a NaN argument the outcome is known at once. Run to
  // their caps these 20 rounds would take 20 s or more; the bound leaves wide
  // room for slow or instrumented builds and is not a speed measurement.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_cyl_bessel_j(2.5, kNaN)));
    EXPECT_TRUE(std::isnan(velth_cyl_bessel_j(10, kNaN)));
    EXPECT_TRUE(std::isnan(velth_cyl_neumann(2.5, kNaN)));
    EXPECT_TRUE(std::isnan(velth_cyl_bessel_j(kNaN, 1.5)));
    EXPECT_TRUE(std::isnan(velth_cyl_neumann(kNaN, 1.5)));
    EXPECT_TRUE(std::isnan(velth_sph_bessel(7, kNaN)));
    EXPECT_TRUE(std::isnan(velth_sph_neumann(7, kNaN)));
    const auto r = velth::math::detail::jy_ratio_fraction<long double>(3, kNaNl, ErrnoPolicy());
    EXPECT_TRUE(std::isnan(r.first));
    EXPECT_EQ(errno, EDOM);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0) << "a NaN argument ran an iteration to its cap";
}

TEST(BesselJY, EarlyExitsReturnOne) {
  long double j;
  long double y;
  errno = kSentinel;
  EXPECT_EQ(velth::math::detail::bessel_jy<long double>(0, 0, &j, &y, want_y, ErrnoPolicy()), 1);
  EXPECT_EQ(j, 1);
  EXPECT_EQ(y, -kInfl);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth::math::detail::bessel_jy<long double>(-kInfl, 1, &j, &y, want_j, ErrnoPolicy()), 1);
  EXPECT_TRUE(std::isnan(j));
  EXPECT_TRUE(std::isnan(y));
  EXPECT_EQ(errno, EDOM);
  EXPECT_EQ(velth::math::detail::bessel_jy<long double>(2.5L, 0, &j, &y, want_j, ErrnoPolicy()), 1);
  EXPECT_EQ(j, 0);
  EXPECT_TRUE(std::isnan(y));
}

}  // namespace

// Orders far above x: the scale of the upward Y recurrence underflows to
// zero, whose sign flips with every later division. The overflow then takes
// the sign of Y_a(x) < 0 (below its first zero), not 0 * inf = NaN or a
// sign left to chance. Signs from mpmath.
TEST(BesselExports, OverflowFarAboveTheArgumentKeepsTheSign) {
  const struct {
    double (*f)(double, double);
    double nu, x, expected;
  } cases[] = {
      {velth_cyl_neumann, 4000.5, 10.0, -kInf},                                // -5.5e9874
      {velth_cyl_neumann, 5000.5, 10.0, -kInf},
      {velth_cyl_neumann, 4994.59375, 2.000000000262999, -kInf},
      {velth_cyl_neumann, -16384.5078125, 4.7690200805685352, kInf},          // +2.5e55748
      {velth_cyl_neumann, -5000.25, 10.0, -kInf},                              // -1.5e12827
      {velth_cyl_bessel_j, -8705.9999777078629, 48.587886666414761, -kInf},   // -5.7e18450
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_EQ(c.f(c.nu, c.x), c.expected) << c.nu << " " << c.x;
    EXPECT_EQ(errno, ERANGE) << c.nu << " " << c.x;
  }
  errno = kSentinel;
  EXPECT_EQ(velth_sph_neumann(3906, 2.0000763908043382), -kInf);
  EXPECT_EQ(errno, ERANGE);
}
