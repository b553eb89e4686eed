// Results far beyond the long double range, through the exported functions
// (and the internal routine, for the negative orders the exported functions
// do not have).
//
// Associated Legendre functions whose (2m - 1)!! (m >= 1606) or negative-order
// ratio (l - k)!/(l + k)! leaves long double: the start value, ratio and
// recurrence are carried as mantissa and power of two. References: the same
// recurrence at 400 bits in mpmath, at the exact double arguments.
//
// Bessel functions of orders far above x, where Y certainly overflows or J
// certainly underflows: the recurrences of up to 2^31 steps (tens of seconds)
// are skipped, with the value and errno they would end in; each call here
// must come back within 50 ms (it takes microseconds; the recurrence took
// 10 to 26 s).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "policies/narrow_result.hpp"
#include "special/legendre.hpp"
#include "velth_math_tr1.h"

namespace {

constexpr int kSentinel = 12345;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
  const char* what;
  double (*call)();
  double value;  // exact, zero's sign included
  int err;       // 0: errno untouched
};

void expect_case(const Case& c) {
  SCOPED_TRACE(c.what);
  errno = kSentinel;
  const auto t0 = std::chrono::steady_clock::now();
  const double r = c.call();
  const auto t1 = std::chrono::steady_clock::now();
  const int e = errno;
  EXPECT_EQ(r, c.value);
  EXPECT_EQ(std::signbit(r), std::signbit(c.value));
  EXPECT_EQ(e, c.err == 0 ? kSentinel : c.err);
  EXPECT_LT(std::chrono::duration<double>(t1 - t0).count(), 0.05);
}

}  // namespace

TEST(AssocLegendreLargeOrder, FiniteValuesAgainstHighPrecision) {
  struct Ref {
    unsigned l;
    unsigned m;
    double x;
    double ref;
  };
  // Start values (2m - 1)!! (1 - x^2)^(m/2) around 1e-260 to 1e172: both
  // factors are far outside long double, the product is a double.
  const std::vector<Ref> refs = {
      {1700, 1700, 0.99999968, 4.1396438033983401},
      {1710, 1700, 0.99999968, 2.3933479890442358e+29},
      {1800, 1700, 0.9999997, 4.0664718880261831e+172},
      {1606, 1606, 0.99999983, 2.1508902774604561e-260},
  };
  for (const Ref& r : refs) {
    SCOPED_TRACE(::testing::Message() << "P_" << r.l << "^" << r.m << "(" << r.x << ")");
    errno = kSentinel;
    const double v = velth_assoc_legendre(r.l, r.m, r.x);
    EXPECT_EQ(errno, kSentinel);
    // Measured: at most 6.1e-16 (about 3 ulps), from the logarithm of the
    // power of the sine.
    EXPECT_LE(std::fabs(v - r.ref), 2e-15 * std::fabs(r.ref)) << v;
  }
}

TEST(AssocLegendreLargeOrder, OverflowZeroAndUnderflowKeepTheirMeaning) {
  const std::vector<Case> cases = {
      // True value 6.2e5489: beyond double (was NaN with ERANGE).
      {"P_2001^1700(0.5) overflows", [] { return velth_assoc_legendre(2001, 1700, 0.5); }, kInf, ERANGE},
      // True value 3.0e721.
      {"P_3000^2000(0.9999999) overflows", [] { return velth_assoc_legendre(3000, 2000, 0.9999999); }, kInf, ERANGE},
      // P_{m+1}^m(0) = (2m + 1) 0 P_m^m is exactly 0 (was NaN).
      {"P_1701^1700(0) is exactly zero", [] { return velth_assoc_legendre(1701, 1700, 0.0); }, 0.0, 0},
      // The routine's order -1495: 1353!/4343! P_2848^1495(0.3) with the
      // Condon-Shortley phase, true 1.3e-5134 (was NaN with ERANGE): an
      // underflow, 0 after the narrowing.
      {"P_2848^-1495(0.3) underflows",
       [] {
         const long double x = 0.3L;
         const long double s = std::pow((1 - x) * (1 + x), 1495 * 0.5L);
         return velth::math::narrow_result(
             velth::math::detail::legendre_p_imp(2848, -1495, x, s, velth::math::ErrnoPolicy()));
       },
       0.0, ERANGE},
      // The exported order 4294965801 (the int -1495 before orders were read
      // unsigned) is above the degree: a zero, -0.0 for the odd order.
      {"P_2848^4294965801(0.3) is zero", [] { return velth_assoc_legendre(2848, 4294965801u, 0.3); }, -0.0, 0},
  };
  for (const Case& c : cases) expect_case(c);
}

TEST(BesselOrdersFarAboveX, OutcomeWithoutTheRecurrence) {
  const std::vector<Case> cases = {
      {"Y_{2147483646.5}(100)", [] { return velth_cyl_neumann(2147483646.5, 100); }, -kInf, ERANGE},
      {"Y_{1000000.5}(1)", [] { return velth_cyl_neumann(1000000.5, 1); }, -kInf, ERANGE},
      {"y_2000000000(100)", [] { return velth_sph_neumann(2000000000u, 100); }, -kInf, ERANGE},
      {"y_2147483646(1e9)", [] { return velth_sph_neumann(2147483646u, 1e9); }, -kInf, ERANGE},
      {"y_1000000(10)", [] { return velth_sph_neumann(1000000u, 10); }, -kInf, ERANGE},
      // J_{-a} = cos(pi a) J_a - sin(pi a) Y_a: the Y term overflows.
      {"J_{-1000000.5}(10)", [] { return velth_cyl_bessel_j(-1000000.5, 10); }, kInf, ERANGE},
      {"J_{-2147483646.5}(100)", [] { return velth_cyl_bessel_j(-2147483646.5, 100); }, kInf, ERANGE},
      // Y_{-a} = sin(pi a) J_a for half-integers: J_a underflows (was 0 with
      // EDOM, or with no errno at all for orders below 10^6).
      {"Y_{-1000000.5}(10)", [] { return velth_cyl_neumann(-1000000.5, 10); }, 0.0, ERANGE},
      {"Y_{-3000.5}(10)", [] { return velth_cyl_neumann(-3000.5, 10); }, 0.0, ERANGE},
      {"Y_{-2147483646.25}(100): cos(pi a) Y_a overflows", [] { return velth_cyl_neumann(-2147483646.25, 100); },
       -kInf, ERANGE},
      // J_n(x) for n above x far below the range (was 0 with EDOM after 15 s,
      // or 0 without errno for orders below 10^6).
      {"J_2147483647(2e9)", [] { return velth_cyl_bessel_j(2147483647, 2e9); }, 0.0, ERANGE},
      {"J_-2147483647(2e9) = -J_2147483647(2e9)", [] { return velth_cyl_bessel_j(-2147483647, 2e9); }, -0.0, ERANGE},
      {"J_500000(450000)", [] { return velth_cyl_bessel_j(500000, 450000); }, 0.0, ERANGE},
  };
  for (const Case& c : cases) expect_case(c);
}

TEST(BesselOrdersFarAboveX, FiniteValuesNearTheBoundsStayComputed) {
  // Below the bounds the recurrences run as before: Y_1600.5(1) is finite in
  // long double (about -1e4908), so the double result is the narrowing's
  // -inf; J_1000(500) = 1.97e-198 (mpmath) is a double.
  errno = kSentinel;
  EXPECT_EQ(velth_cyl_neumann(1600.5, 1), -kInf);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  const double j = velth_cyl_bessel_j(1000, 500);
  EXPECT_LE(std::fabs(j - 1.97049220600997e-198), 1e-13 * 1.97049220600997e-198) << j;
  EXPECT_EQ(errno, kSentinel);
}
