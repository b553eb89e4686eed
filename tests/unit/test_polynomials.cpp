// Laguerre, associated Laguerre and Hermite polynomials through the exported
// functions: closed forms at low degree, NaN handling, range reports, and
// degrees and orders at the top of the unsigned range.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "special/polynomials.hpp"

#include "velth_math_tr1.h"

namespace {

constexpr int kSentinel = 12345;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

TEST(Polynomials, DegreeZeroIsOneForEveryX) {
  for (const double x : {0.0, -3.5, 1e300, -HUGE_VAL, kNaN}) {
    errno = kSentinel;
    EXPECT_EQ(velth_laguerre(0, x), 1.0);
    EXPECT_EQ(velth_hermite(0, x), 1.0);
    EXPECT_EQ(velth_assoc_laguerre(0, 7, x), 1.0);
    EXPECT_EQ(velth_assoc_laguerre(0, 4294967295u, x), 1.0);
    EXPECT_EQ(errno, kSentinel);
  }
}

TEST(Polynomials, LowDegreeClosedForms) {
  errno = kSentinel;
  for (const double x : {-1.25, 0.0, 0.3, 2.0, 17.5}) {
    EXPECT_EQ(velth_laguerre(1, x), 1 - x);
    EXPECT_EQ(velth_hermite(1, x), 2 * x);
    EXPECT_EQ(velth_assoc_laguerre(1, 5, x), 6 - x);
    EXPECT_LE(rel(velth_hermite(2, x), 4 * x * x - 2), 2e-16) << x;
    if (x != 2 - std::sqrt(2.0)) {
      EXPECT_LE(rel(velth_laguerre(2, x), (x * x - 4 * x + 2) / 2), 2e-16) << x;
    }
    EXPECT_LE(rel(velth_assoc_laguerre(2, 1, x), (x * x - 6 * x + 6) / 2), 2e-16) << x;
  }
  EXPECT_LE(rel(velth_laguerre(3, -1), 17.0 / 3), 2e-16);  // negative x is accepted
  EXPECT_EQ(velth_hermite(3, 0.5), -5.0);
  EXPECT_EQ(errno, kSentinel);
}

// Hermite's closed forms (degrees 2 to 4: x^2 split into exact doubles, each
// factor x^2 - r formed exactly next to its zero) and the series next to
// x = 0 (n x^2 <= 1/8), against mpmath (30 digits): within half a double ulp
// of the value and the long double roundings each method makes, some three
// for the closed forms, at the doubles next to the zeros too (there the
// expanded forms lose all relative accuracy), and n / 5 + 20 for the series
// (its factorial factor in products of five integers, its terms).
TEST(Polynomials, HermiteClosedFormsAndSeriesNextToZero) {
  struct Case {
    unsigned n;
    double x;
    const char* expected;
  };
  const Case cases[] = {
      // The doubles at and next to the zeros, and one of opposite sign.
      {2, 0x1.6a09e667f3bcdp-1, "2.7343234630647692806884916508e-16"},
      {2, 0x1.6a09e667f3bccp-1, "-3.54604637167033089316103696994e-16"},
      {2, 0x1.6a09e667f3bcep-1, "9.01469329779987044061415179779e-16"},
      {2, -0x1.6a09e667f3bcep-1, "9.01469329779987044061415179779e-16"},
      {3, 0x1.3988e1409212ep+0, "-2.60233982172389505614114213818e-15"},
      {3, 0x1.3988e1409212dp+0, "-7.93141033992464358554237891324e-15"},
      {3, 0x1.3988e1409212fp+0, "2.72673069647685637172013836915e-15"},
      {3, -0x1.3988e1409212fp+0, "-2.72673069647685637172013836915e-15"},
      {4, 0x1.0c9e9cffc872cp-1, "-1.46308970826852376999871306645e-15"},
      {4, 0x1.0c9e9cffc872bp-1, "3.10257004169014780087333283849e-15"},
      {4, 0x1.0c9e9cffc872dp-1, "-6.02874945822719587274808704064e-15"},
      {4, -0x1.0c9e9cffc872dp-1, "-6.02874945822719587274808704064e-15"},
      {4, 0x1.a692f8fc3f25fp+0, "-1.43549402923616055372319044698e-14"},
      {4, 0x1.a692f8fc3f25ep+0, "-4.30844854855078706750871280768e-14"},
      {4, 0x1.a692f8fc3f260p+0, "1.43746049007846806607943567185e-14"},
      {4, -0x1.a692f8fc3f260p+0, "1.43746049007846806607943567185e-14"},
      // Ordinary, tiny and large arguments (up to the double range).
      {2, 0x1.3333333333333p-2, "-1.640000000000000026645352591"},
      {2, 0x1.38d352e5096afp+498, "3.9999999999999998466847693795e+300"},
      {2, -0x1.87e92154ef7acp-665, "-2.0"},
      {3, 0x1.c931e8ab87173p+339, "6.39999999999999955935065469271e+307"},
      {3, 0x1.6666666666666p-1, "-5.6559999999999999893418589636"},
      {4, 0x1.ba2bfd0d5ff5bp+254, "9.99999999999999931130450902183e+307"},
      {4, -0x1.4p+1, "337"},
      // The series: at n x^2 = 1/8 (rounded down), of both signs, and tiny.
      {5, 0x1.43d136248490fp-3, "1.83443727066367689360600939086e+1"},
      {5, -0x1.43d136248490fp-3, "-1.83443727066367689360600939086e+1"},
      {5, 0x1.b7cdfd9d7bdbbp-34, "1.2000000000000000437026367786e-8"},
      {6, 0x1.279a74590331cp-3, "-1.05207754629629631319677053369e+2"},
      {6, -0x1.279a74590331cp-3, "-1.05207754629629631319677053369e+2"},
      {6, 0x1.b7cdfd9d7bdbbp-34, "-1.199999999999999999928e+2"},
      {41, 0x1.c453d90f057a2p-5, "1.45742532675901782231090388647e+30"},
      {41, -0x1.c453d90f057a2p-5, "-1.45742532675901782231090388647e+30"},
      {41, 0x1.b7cdfd9d7bdbbp-34, "2.7500101936481281673905173288e+21"},
      {100, 0x1.21a1851ff630ap-5, "2.69272264060536847303235110208e+93"},
      {100, -0x1.21a1851ff630ap-5, "2.69272264060536847303235110208e+93"},
      {100, 0x1.b7cdfd9d7bdbbp-34, "3.06851875625496603413421170327e+93"},
      {150, 0x1.d8f7208e6b82dp-6, "-2.02093762888749918952010550704e+153"},
      {150, -0x1.d8f7208e6b82dp-6, "-2.02093762888749918952010550704e+153"},
      {150, 0x1.b7cdfd9d7bdbbp-34, "-2.30293503506641730674590811137e+153"},
  };
  errno = kSentinel;
  for (const Case& c : cases) {
    const long double ref = std::strtold(c.expected, nullptr);
    const int roundings = c.n <= 4 ? 3 : static_cast<int>(c.n / 5 + 20);
    const double v = velth_hermite(c.n, c.x);
    const long double half_ulp = std::ldexp(0.5L, std::ilogb(static_cast<double>(ref)) - 52);
    EXPECT_LE(std::fabs(v - ref), half_ulp + roundings * std::ldexp(std::fabs(ref), -64))
        << "n=" << c.n << " x=" << c.x << " got " << v;
  }
  EXPECT_EQ(errno, kSentinel);
  // The odd degrees' zero at x = 0 keeps the sign of x H_n'(0).
  for (const unsigned n : {3u, 5u, 7u, 41u}) {
    const double sign_of_slope = ((n / 2) & 1) ? -1 : 1;
    EXPECT_EQ(std::signbit(velth_hermite(n, 0.0)), sign_of_slope < 0) << n;
    EXPECT_EQ(std::signbit(velth_hermite(n, -0.0)), sign_of_slope > 0) << n;
  }
  // Long double arguments beyond 2^512 (where x^2 leaves the double range):
  // H_n(x) rounds to its leading term (2x)^n.
  EXPECT_EQ(velth_hermitel(2, 0x1p600L), 0x1p1202L);
  EXPECT_EQ(velth_hermitel(3, -0x1p600L), -0x1p1803L);
  EXPECT_EQ(velth_hermitel(4, 0x1p1023L), 0x1p4096L);
}

// Far out (16 <= n <= 1000, |x| >= n) Hermite is the expansion in 1/(2x)^2
// times (2x)^n: against mpmath (30 digits) within some five long double
// roundings, and half a double ulp for the double function. The long double
// function gives values between 2^8192 and the top of its range (they were
// reported as overflows).
TEST(Polynomials, HermiteFarOutByTheExpansionInOneOverXSquared) {
  struct Case {
    unsigned n;
    long double x;
    const char* expected;
  };
  const Case double_cases[] = {
      {16, 16.0L, "949705205977314865582336.0"},
      {16, -16.0L, "949705205977314865582336.0"},
      {17, -17.5L, "-141312190562913508185719875.0"},
      {25, -0x1.47d921c1f92f4p+15L, "-1.2526168129354981675324873865e+123"},
      {18, -0x1.39ae068abf506p+36L, "1.1869033719812157866865472854e+202"},
      {100, 100.0L, "9.88502863267502167490975367675e+229"},
  };
  const Case long_double_cases[] = {
      {100, -300000.0L, "6.53318605533808997049304960704e+577"},
      {1000, 1000.0L, "8.34596234340836699820864172902e+3300"},
      {1000, -3000.0L, "1.37783763514036482610599087141e+3778"},
      {999, -3000.0L, "-2.29652352269035300189866817988e+3774"},
      {20, 0x1.8p664L, "1.66252242519308926874270493494e+4007"},
  };
  errno = kSentinel;
  for (const Case& c : double_cases) {
    const long double ref = std::strtold(c.expected, nullptr);
    const double v = velth_hermite(c.n, static_cast<double>(c.x));
    const long double half_ulp = std::ldexp(0.5L, std::ilogb(static_cast<double>(ref)) - 52);
    EXPECT_LE(std::fabs(v - ref), half_ulp + 5 * std::ldexp(std::fabs(ref), -64)) << c.n << " " << static_cast<double>(c.x);
  }
  for (const Case& c : long_double_cases) {
    const long double ref = std::strtold(c.expected, nullptr);
    const long double v = velth_hermitel(c.n, c.x);
    EXPECT_LE(std::fabs(v - ref), 5 * std::ldexp(std::fabs(ref), -64)) << c.n << " " << static_cast<double>(c.x);
  }
  EXPECT_EQ(errno, kSentinel);
}

// Next to the zeros (E / 256 <= |H_n| < E / 16, E^2 = H_n^2 + 2n H_{n-1}^2)
// the double function takes the recurrence on 32-bit split terms (some
// 2^-88 E): at least as good as a long double rounding of the full pair
// recurrence's value (some 2^-120 E) there.
TEST(Polynomials, HermiteSplitRecurrenceAgreesWithThePairRecurrence) {
  using velth::math::detail::hermite_pair_recurrence;
  using velth::math::detail::hermite_split_recurrence;
  for (const unsigned n : {5u, 37u, 300u, 1000u}) {
    const double z = std::sqrt(2.0 * n + 1);
    int near = 0;
    for (int i = 1; i < 2000; ++i) {
      const long double t = 2.0L * (z * i / 2000);
      const long double p = hermite_pair_recurrence(n, t);
      const long double q = hermite_pair_recurrence(n - 1, t);
      const long double e = std::sqrt(p * p + 2.0L * n * q * q);
      if (!(std::fabs(p) < e / 16 && std::fabs(p) >= e / 256)) continue;
      ++near;
      EXPECT_LE(std::fabs(hermite_split_recurrence(n, t) - p), std::ldexp(std::fabs(p), -63))
          << "n=" << n << " t=" << static_cast<double>(t);
    }
    EXPECT_GT(near, 20) << n;
  }
}

// The same for Laguerre: next to the zeros (E / 256 <= |L| < E / 16, with
// E^2 = L_n^2 + ((n + m) L_{n-1} - n L_n)^2 / (n x)) the double function
// takes the recurrence on 32-bit split terms where k (k + m) < 2^32; with
// n! divided out (a correctly rounded table entry to degree 170, and the
// division: two roundings) it agrees with the pair recurrence.
TEST(Polynomials, LaguerreSplitRecurrenceAgreesWithThePairRecurrence) {
  using velth::math::detail::laguerre_pair_recurrence;
  using velth::math::detail::laguerre_split_recurrence;
  struct Case {
    unsigned n;
    unsigned m;
  };
  for (const Case c : {Case{5, 0}, Case{30, 3}, Case{120, 0}, Case{170, 1000}, Case{60, 20000}}) {
    const long double M = c.m;
    ASSERT_TRUE(velth::math::detail::laguerre_split_fits(c.n, M));
    std::int64_t sf = 0;
    const long double f = velth::math::detail::factorial_scaled(c.n, sf);
    ASSERT_EQ(sf, 0);
    const double top = 4.0 * c.n + 2.0 * c.m + 2;
    int near = 0;
    for (int i = 1; i < 8000; ++i) {
      const long double x = top * i / 8000;
      const long double p = laguerre_pair_recurrence(c.n, M, x);
      const long double q = laguerre_pair_recurrence(c.n - 1, M, x);
      const long double w = (c.n + M) * q - c.n * p;
      const long double e = std::sqrt(p * p + w * w / (c.n * x));
      if (!(std::fabs(p) < e / 16 && std::fabs(p) >= e / 256)) continue;
      ++near;
      EXPECT_LE(std::fabs(laguerre_split_recurrence(c.n, M, x) / f - p), std::ldexp(std::fabs(p), -62))
          << "n=" << c.n << " m=" << c.m << " x=" << static_cast<double>(x);
    }
    EXPECT_GT(near, 20) << c.n << " " << c.m;
  }
}

TEST(Polynomials, OrderZeroIsThePlainLaguerreBitForBit) {
  for (unsigned n : {2u, 7u, 40u, 100u}) {
    for (double x : {-3.0, 0.1, 1.7, 33.0}) EXPECT_EQ(velth_assoc_laguerre(n, 0, x), velth_laguerre(n, x));
  }
}

TEST(Polynomials, OverflowAndUnderflowAreReportedByNarrowing) {
  errno = kSentinel;
  EXPECT_EQ(velth_hermite(200, 1e3), INFINITY);  // about 1e660
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_laguerre(300, -1e3), INFINITY);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(velth_hermite(1, 1e-320), 2e-320);  // a double denormal
  EXPECT_EQ(errno, ERANGE);
}

TEST(Polynomials, NaNStopsTheRecurrenceAndGivesNaN) {
  // Without the early stop these run about 4.3e9 steps.
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_laguerre(4294967295u, kNaN)));
  EXPECT_TRUE(std::isnan(velth_hermite(4294967295u, kNaN)));
  EXPECT_TRUE(std::isnan(velth_assoc_laguerre(4294967295u, 3, kNaN)));
  EXPECT_TRUE(std::isnan(velth_assoc_laguerre(4294967295u, 0, kNaN)));
  EXPECT_EQ(errno, kSentinel);
}

// Beyond the long double range the terms are rescaled instead of overflowing
// to infinity (whose inf - inf in the next step gave NaN with no report):
// the result is infinite with ERANGE and the sign of the true value (mpmath).
TEST(Polynomials, ValuesBeyondLongDoubleAreInfiniteWithTheirSign) {
  struct Case {
    double value;
    double expected;
  };
  const Case cases[] = {
      {velth_hermite(5000, 0.5), INFINITY},                // +2.8e8914, oscillatory region
      {velth_hermite(4001, -0.25), INFINITY},              // +1.9e6939
      {velth_hermite(3000, 10), INFINITY},                 // +4.3e5037
      {velth_laguerre(20, 1e300), INFINITY},               // +4.1e5981
      {velth_laguerre(2001, 1e20), -INFINITY},             // -1.5e34281
      {velth_assoc_laguerre(3001, 2, 1e6), -INFINITY},     // -9.5e8867
      {velth_assoc_laguerre(2001, 0, 1e20), -INFINITY},    // L_n^0 = L_n
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
  for (const auto& call : {+[] { return velth_hermite(5000, 0.5); }, +[] { return velth_laguerre(2001, 1e20); },
                           +[] { return velth_assoc_laguerre(3001, 2, 1e6); }}) {
    errno = kSentinel;
    (void)call();
    EXPECT_EQ(errno, ERANGE);
  }
}

// Where the terms only grow with the degree and the sign is known (Laguerre
// for x < 0 or x >= 4n + 2m + 2, Hermite for |x| >= 1 and x^2 >= 2n), the
// first term beyond 2^8192 decides the result: huge degrees return at once
// instead of after 4.3e9 steps.
TEST(Polynomials, HugeDegreesInTheMonotoneRegionStopOnceDecided) {
  struct Case {
    double value;
    double expected;
  };
  const Case cases[] = {
      {velth_hermite(4294967295u, 1e300), INFINITY},
      {velth_hermite(4294967295u, -1e300), -INFINITY},  // odd degree
      {velth_hermite(4294967294u, -1e300), INFINITY},
      {velth_laguerre(4294967295u, -1e300), INFINITY},
      {velth_laguerre(4294967295u, -3.0), INFINITY},
      {velth_laguerre(4294967295u, 1e300), -INFINITY},
      {velth_laguerre(4294967294u, 1e300), INFINITY},
      {velth_assoc_laguerre(4294967295u, 4294967295u, -1e10), INFINITY},
      {velth_assoc_laguerre(4294967295u, 3, 1e300), -INFINITY},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
  errno = kSentinel;
  (void)velth_hermite(4294967295u, 1e300);
  EXPECT_EQ(errno, ERANGE);
}

// An infinite x gives the limit of the leading term, (-1)^n inf for Laguerre
// at +inf, +inf at -inf, and for Hermite +inf at +inf, (-1)^n inf at -inf,
// without errno (an exact limit, no overflow). The recurrences themselves
// reach it too: the first infinite term decides it instead of the NaN of
// inf - inf a step later.
TEST(Polynomials, InfiniteArgumentGivesTheLimit) {
  struct Case {
    double value;
    double expected;
  };
  const Case cases[] = {
      {velth_laguerre(5, kInf), -kInf},          {velth_laguerre(4, kInf), kInf},
      {velth_laguerre(5, -kInf), kInf},          {velth_assoc_laguerre(3, 2, kInf), -kInf},
      {velth_hermite(3, -kInf), -kInf},          {velth_hermite(4, -kInf), kInf},
      {velth_hermite(4294967295u, kInf), kInf},  {velth_laguerre(4294967295u, -kInf), kInf},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
  errno = kSentinel;
  (void)velth_laguerre(5, kInf);
  (void)velth_hermite(3, -kInf);
  (void)velth_assoc_laguerre(3, 2, kInf);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_EQ(velth::math::detail::laguerre_recurrence(5, static_cast<long double>(kInf)), -kInf);
  EXPECT_EQ(velth::math::detail::hermite_recurrence(4, -static_cast<long double>(kInf)), kInf);
}

TEST(Polynomials, OrderNearTwoToTheThirtyTwoDoesNotWrap) {
  const unsigned m = 4294967295u;
  const long double M = m;
  errno = kSentinel;
  EXPECT_EQ(velth_assoc_laguerre(1, m, 0.0), 4294967296.0);  // m + 1 formed without wrapping
  EXPECT_EQ(velth_assoc_laguerre(1, m, 2.5), 4294967293.5);
  // L_2^m(x) = (m+1)(m+2)/2 - (m+2)x + x^2/2
  const double x = 3.0;
  const long double expected = (M + 1) * (M + 2) / 2 - (M + 2) * x + x * x / 2;
  EXPECT_LE(rel(velth_assoc_laguerre(2, m, x), static_cast<double>(expected)), 2e-16);
  // L_3^m with k + m and 2k + m + 1 beyond 2^32.
  const long double e3 = (M + 1) * (M + 2) * (M + 3) / 6 - (M + 2) * (M + 3) / 2 * x + (M + 3) / 2 * x * x -
                         x * x * x / 6;
  EXPECT_LE(rel(velth_assoc_laguerre(3, m, x), static_cast<double>(e3)), 4e-16);
  EXPECT_EQ(errno, kSentinel);
}

// Above degree 8192 H_n(x) is beyond the double range for every x != 0 and
// only its sign is computed, from the uniform Airy-type asymptotics with the
// phase in long double pairs. Checked against the long double recurrence
// (rescaled by 2^-8192 so its terms stay finite; its sign is right except
// within about sqrt(n) 2^-64 E of a zero) over the whole oscillatory region,
// the turning point and beyond, at points not within 1e-7 E of a zero.
TEST(Polynomials, HermiteSignAtHugeDegreeAgreesWithTheRecurrence) {
  const auto recurrence = [](unsigned n, long double x, long double& previous) {
    long double p0 = 1, p1 = 2 * x;
    for (unsigned k = 1; k < n; ++k) {
      const long double next = 2 * x * p1 - 2.0L * k * p0;
      p0 = p1;
      p1 = next;
      if (std::fabs(p1) > 0x1p8192L) {
        p0 = std::ldexp(p0, -8192);
        p1 = std::ldexp(p1, -8192);
      }
    }
    previous = p0;
    return p1;
  };
  int checked = 0;
  for (const unsigned n : {8193u, 8194u, 12001u, 20000u, 33333u}) {
    const long double z = std::sqrt(2.0L * n + 1);
    for (int i = -130; i <= 130; ++i) {
      // Uniform in x, denser next to the turning point |x| = z.
      const long double f = i / 128.0L;
      const double x = static_cast<double>(z * (f < 0 ? -1 : 1) * (1 - (1 - std::fabs(f)) * (1 - std::fabs(f))));
      long double previous;
      const long double h = recurrence(n, x, previous);
      const long double e = std::sqrt(h * h + 2.0L * n * previous * previous);
      if (x == 0 || std::fabs(h) < 1e-7L * e) continue;
      errno = kSentinel;
      const double v = velth_hermite(n, x);
      EXPECT_EQ(v, h > 0 ? INFINITY : -INFINITY) << "n=" << n << " x=" << x;
      EXPECT_EQ(errno, ERANGE);
      ++checked;
    }
  }
  EXPECT_GT(checked, 1200);
}

// At the top of the unsigned range: the signs fixed by parity, by the region
// beyond the largest zero and next to x = 0, and the exact zero of odd degrees.
TEST(Polynomials, HermiteAtDegreesNearTwoToTheThirtyTwo) {
  struct Case {
    unsigned n;
    double x;
    double expected;
  };
  const Case cases[] = {
      {4294967295u, 1e5, INFINITY},     {4294967295u, -1e5, -INFINITY},    // beyond sqrt(2n + 1) = 92681.9
      {4294967294u, -1e5, INFINITY},    {2147483648u, 1e-300, INFINITY},   // H_{2j}(0) sign (-1)^j, j even
      {2147483647u, 1e-300, -INFINITY}, {2147483647u, -1e-300, INFINITY},  // x H'(0), j = 2^30 - 1 odd
      {4294967294u, 0.0, -INFINITY},                                        // j = 2^31 - 1 odd
  };
  for (const Case& c : cases) {
    errno = kSentinel;
    EXPECT_EQ(velth_hermite(c.n, c.x), c.expected) << c.n << " " << c.x;
    EXPECT_EQ(errno, ERANGE);
  }
  errno = kSentinel;
  EXPECT_EQ(velth_hermite(4294967295u, 0.0), 0.0);  // odd degree: exactly 0
  EXPECT_EQ(errno, kSentinel);
  // H_n(-x) = (-1)^n H_n(x) in the oscillatory region.
  for (const double x : {0.5, 3.25, 1000.5, 92000.0}) {
    EXPECT_EQ(velth_hermite(4294967295u, -x), -velth_hermite(4294967295u, x)) << x;
    EXPECT_EQ(velth_hermite(4294967294u, -x), velth_hermite(4294967294u, x)) << x;
  }
}

// Above degree 5000 Laguerre leaves the recurrence; where its values are
// beyond the double range (next to and past the turning point, and at orders
// above 400) only the sign is computed, from the phase referred to the
// nearer turning point. Checked against the long double recurrence (rescaled
// by 2^-8000 so its terms stay finite; its sign is right except within about
// n 2^-64 E of a zero) from below the first zero to past the last, at points
// not within 1e-6 E of a zero.
TEST(Polynomials, LaguerreSignAtHighDegreeAgreesWithTheRecurrence) {
  const auto recurrence = [](unsigned n, unsigned a, long double x, long double& envelope) {
    long double p0 = 1, p1 = a + 1 - x;   // L_k^a
    long double q0 = 1, q1 = a + 2 - x;   // L_k^(a+1), to degree n - 1
    for (unsigned k = 1; k < n; ++k) {
      const long double next = ((2.0L * k + a + 1 - x) * p1 - (k + static_cast<long double>(a)) * p0) / (k + 1);
      p0 = p1;
      p1 = next;
      if (k + 1 < n) {
        const long double nq = ((2.0L * k + a + 2 - x) * q1 - (k + a + 1.0L) * q0) / (k + 1);
        q0 = q1;
        q1 = nq;
      }
      if (std::fabs(p1) > 0x1p8000L || std::fabs(q1) > 0x1p8000L) {
        p0 = std::ldexp(p0, -8000);
        p1 = std::ldexp(p1, -8000);
        q0 = std::ldexp(q0, -8000);
        q1 = std::ldexp(q1, -8000);
      }
    }
    envelope = std::sqrt(p1 * p1 + x / n * q1 * q1);
    return p1;
  };
  int checked = 0;
  for (const unsigned n : {5001u, 12001u}) {
    for (const unsigned a : {0u, 7u, 450u, 3000u}) {
      const long double kappa = n + (a + 1) / 2.0L;
      const long double xplus = 2 * kappa + std::sqrt(4 * kappa * kappa - static_cast<long double>(a) * a);
      const long double xminus = static_cast<long double>(a) * a / xplus;
      for (int i = 0; i <= 120; ++i) {
        // From 0.9 x_- to 1.03 x_+, denser next to x_+.
        const long double f = i / 120.0L;
        const double x = static_cast<double>(0.9L * xminus + (1.03L * xplus - 0.9L * xminus) * (1 - (1 - f) * (1 - f)));
        if (x <= 0) continue;
        long double e;
        const long double v = recurrence(n, a, x, e);
        if (std::fabs(v) < 1e-6L * e) continue;
        const double got = velth_assoc_laguerre(n, a, x);
        if (std::isinf(got) || (a == 0 && x < 1400)) {
          EXPECT_EQ(std::signbit(got), v < 0) << "n=" << n << " a=" << a << " x=" << x;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 700);
}

// The sign of H_n(x) above degree 8192 at the doubles next to its zeros: the
// zeros bracketed by the compensated recurrence (long double pairs, rescaled;
// good to some 2^-115 E), then the adjacent doubles and those a few ulps
// further out on each side: away from the turning point sqrt(2n + 1) by the
// phase with the corrections P2 and P4 (without P4 the adjacent doubles of
// zeros near x = 0.5 to 3 at degrees near 8200 had the wrong sign), next to
// it (0.9945 sqrt(2n + 1)) by the recurrence.
TEST(Polynomials, HermiteSignNextToZerosAtHighDegree) {
  using velth::math::detail::ld_pair;
  const auto pair_sign = [](unsigned n, double xd) {
    const long double t = 2.0L * xd;
    ld_pair p0{1, 0}, p1{t, 0};
    long double k2 = 2;
    std::int64_t scalings = 0;
    for (unsigned k = 1; k < n; ++k, k2 += 2) {
      const ld_pair next = velth::math::detail::pair_mul_sub(t, p1, k2, p0);
      p0 = p1;
      p1 = next;
      velth::math::detail::rescale_pairs(p0, p1, scalings);
    }
    const long double v = p1.hi + p1.lo;
    return v > 0 ? 1 : -1;
  };
  int checked = 0;
  for (const unsigned n : {8193u, 8200u, 9001u}) {
    const double z = std::sqrt(2.0 * n + 1);
    for (const double start : {0.5, 2.6, 0.3 * z, 0.7 * z, 0.9945 * z}) {
      // The first sign change above start, bisected down to adjacent doubles.
      const double h = 0.5 / z;
      double lo = start, hi = start + h;
      const int s0 = pair_sign(n, lo);
      while (pair_sign(n, hi) == s0) {
        lo = hi;
        hi += h;
      }
      while (std::nextafter(lo, hi) < hi) {
        const double mid = lo + (hi - lo) / 2;
        (pair_sign(n, mid) == s0 ? lo : hi) = mid;
      }
      double below = lo, above = hi;
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(velth_hermite(n, below), s0 * INFINITY) << "n=" << n << " x=" << below;
        EXPECT_EQ(velth_hermite(n, above), -s0 * INFINITY) << "n=" << n << " x=" << above;
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, INFINITY);
        checked += 2;
      }
    }
  }
  EXPECT_EQ(checked, 120);
}

// The corner n = 10^5, m = 2, where the recurrence's rounding reached 3 to 29
// ulps: Tricomi's sum gives it within an ulp of mpmath (the recurrence at 60
// digits).
TEST(Polynomials, AssocLaguerreCornerAtDegreeTenToTheFive) {
  struct Case {
    double x;
    double expected;
  };
  const Case cases[] = {
      {1.0, 5107.734913487697384689214},
      {0.5, -9168.093090360760675849688},
      {3.7, 3931.27084445574898696863},
  };
  for (const Case& c : cases) EXPECT_LE(rel(velth_assoc_laguerre(100000, 2, c.x), c.expected), 1.2e-16) << c.x;
}
