// The trigonometric kernels of src/elementary: the reduction by pi/2 on its
// worst cases (values from mpmath, below), its pair and shifted forms, the
// quadrant logic of the kernels on a reduced argument, and the special values
// of sin, cos, sincos, tan and atan.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "elementary/atan.hpp"
#include "elementary/reduce.hpp"
#include "elementary/trig.hpp"

namespace {

namespace elem = velth::math::elem;

// |(hi + lo) - (ref_hi + ref_lo)|, formed without losing the low parts.
long double pair_distance(long double hi, long double lo, long double ref_hi, long double ref_lo) {
  return std::fabs((hi - ref_hi) + (lo - ref_lo));
}

// The long double of a binade closest to a multiple of pi/2
// (tools/tables/trig_worst_cases.py), its multiple mod 4 and x - n pi/2 as
// hi + lo, with sin, cos and tan rounded to long double, all from mpmath.
struct WorstCase {
  int binade;
  long double x;
  int quadrant;
  long double r_hi, r_lo;
  long double sin, cos, tan;
};

const WorstCase worst_cases[] = {
    {0, 0xc.90fdaa22168c235p-3L, 1, 0xe.ce675d1fc8f8cbbp-69L, 0xb.7ed8fbbacc19c6p-134L, 0x8p-3L,
     -0xe.ce675d1fc8f8cbbp-69L, -0x8.a51e04daabda35fp+62L},
    {9, 0x8.cfa9dccae6cf42cp+6L, 3, 0xd.cbce5e4b5396af8p-71L, -0x8.edb7e85e3edabb8p-137L, -0x8p-3L,
     0xd.cbce5e4b5396af8p-71L, -0x9.472934207bd6f2p+64L},
    {20, 0xb.0171b0e337b83eap+17L, 0, 0xf.16b9a379a513391p-67L, 0xa.fe18932b4441ad3p-133L,
     0xf.16b9a379a513391p-67L, 0x8p-3L, 0xf.16b9a379a513391p-67L},
    {21, 0xc.84d32b0ce81b9f1p+18L, 1, -0x8.d848e89dbd171a1p-69L, -0xd.5394c3618a66f8ep-136L, 0x8p-3L,
     0x8.d848e89dbd171a1p-69L, 0xe.78bfdfda0dc24a5p+62L},
    {62, 0x9.2ebc57f85963e64p+59L, 0, -0xe.07fc7fd31b3447ap-69L, 0xc.c8f08d345ac62d2p-134L,
     -0xe.07fc7fd31b3447ap-69L, 0x8p-3L, -0xe.07fc7fd31b3447ap-69L},
    {64, 0x9.2ebc57f85963e64p+61L, 0, -0xe.07fc7fd31b3447ap-67L, 0xc.c8f08d345ac62d2p-132L,
     -0xe.07fc7fd31b3447ap-67L, 0x8p-3L, -0xe.07fc7fd31b3447ap-67L},
    {1000, 0x9.771ae75109f0396p+997L, 0, 0xb.f51e369246733d2p-67L, -0xb.1e7ab510d2fc302p-133L,
     0xb.f51e369246733d2p-67L, 0x8p-3L, 0xb.f51e369246733d2p-67L},
    // The smallest reduced argument of all long doubles, 2^-75.5.
    {10594, 0xf.28ab66522546ee1p+10591L, 3, -0xb.05944258a463fafp-79L, 0x8.4aaca6930a7bfc2p-144L, -0x8p-3L,
     -0xb.05944258a463fafp-79L, 0xb.9d04d43b965fb2cp+72L},
    {16383, 0x8.27cf492c47e3d97p+16380L, 1, 0x9.9619c116bc750e4p-64L, -0x8.bf5fca164ee2be1p-130L, 0x8p-3L,
     -0x9.9619c116bc750e4p-64L, -0xd.5a335675b362563p+57L},
};

TEST(ElemReduce, WorstCasesAreReducedExactly) {
  for (const WorstCase& c : worst_cases) {
    for (const int sign : {1, -1}) {
      SCOPED_TRACE(::testing::Message() << "binade " << c.binade << " sign " << sign);
      long double hi, lo;
      const std::int64_t q = elem::reduce_half_pi(sign * c.x, hi, lo);
      EXPECT_EQ(static_cast<int>(q & 3), sign > 0 ? c.quadrant : (4 - c.quadrant) & 3);
      // Relative error of the pair below 2^-110, the bound the method states.
      EXPECT_LE(pair_distance(hi, lo, sign * c.r_hi, sign * c.r_lo), std::fabs(c.r_hi) * 0x1p-110L);
      EXPECT_EQ(hi + lo, hi);  // normalised
      // sin, cos and tan rounded correctly from there (their values are far from a midpoint).
      EXPECT_EQ(elem::sin(sign * c.x), sign * c.sin);
      EXPECT_EQ(elem::cos(sign * c.x), c.cos);
      EXPECT_EQ(elem::tan(sign * c.x), sign * c.tan);
    }
  }
}

TEST(ElemReduce, MultipleIsExactBelowTwoToThe63) {
  // q = nearest integer to 2x/pi, for x where it is known in closed form:
  // x = k pi/2 rounded has q = k; checked for k up to 2^62 by the identity
  // x - q pi/2 being small.
  std::mt19937_64 g(7);
  for (int i = 0; i < 2000; ++i) {
    const int bits = 2 + static_cast<int>(g() % 60);
    const std::uint64_t k = (g() >> (64 - bits)) | 1;
    const long double x = static_cast<long double>(k) * 1.57079632679489661923132169163975144L;
    long double hi, lo;
    const std::int64_t q = elem::reduce_half_pi(x, hi, lo);
    // x differs from k pi/2 by at most half an ulp of x plus the rounding of the
    // product, far less than pi/4: q must be k itself.
    ASSERT_EQ(static_cast<std::uint64_t>(q), k) << "k = " << k;
    ASSERT_LE(std::fabs(hi), 0.7853981633974483L);
  }
}

TEST(ElemReduce, SmallArgumentsAreReturnedAndNonFiniteGiveNaN) {
  long double hi, lo;
  EXPECT_EQ(elem::reduce_half_pi(0.5L, hi, lo), 0);
  EXPECT_EQ(hi, 0.5L);
  EXPECT_EQ(lo, 0.0L);
  EXPECT_EQ(elem::reduce_half_pi(-0.0L, hi, lo), 0);
  EXPECT_TRUE(std::signbit(hi));
  for (const long double x : {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
                              std::numeric_limits<long double>::quiet_NaN()}) {
    EXPECT_EQ(elem::reduce_half_pi(x, hi, lo), 0);
    EXPECT_TRUE(std::isnan(hi));
  }
}

// x - u pi/2 and x_hi + x_lo, reduced: mpmath's values of the multiple mod 4
// and of the remainder. Both forms are exact to about 2^-120 absolute.
struct ShiftCase {
  long double x, u;
  int quadrant;
  long double r_hi, r_lo;
};

const ShiftCase shift_cases[] = {
    // A Bessel phase x - (2 nu + 1) pi/4 with nu = 2 (u = nu + 1/2).
    {0xf.424p+16L, 0x2.8p+0L, 1, 0xd.b0d0ebc8d34c0bcp-5L, 0x9.aafa60c897f9bfcp-70L},
    // Next to a multiple of pi/2 before the shift (2^-67 from it), pi/8 away after it.
    {0x8.cfa9dccae6cf42cp+6L, 0x4p-4L, 3, -0xc.90fdaa22168c235p-5L, 0xe.4d1addb58e47bdap-70L},
    {0x9.771ae75109f0396p+997L, 0xc.0e7cp+10L, 2, 0xc.90fdaa22168c241p-7L, -0x8.c36cdc471614c23p-72L},
    {0xc.8p+1L, -0xd.p-2L, 3, 0x8.5193219c7383504p-5L, -0xd.9a480a96c562ef2p-70L},
    // u beyond 2^62: a multiple of 1/2 or of 2.
    {0xa.bcdef0123456789p+40L, 0x8.000000000000001p+59L, 3, 0x9.55a296047b2b4acp-4L, -0x9.e95a50050aa811p-69L},
    {0x8.p+0L, 0x8.000000000000001p+61L, 3, 0x9.585d6aac7a1a7c1p-6L, 0x8.2013467bb36fea3p-71L},
    {0x8.p+0L, -0x8.000000000000001p+59L, 2, -0xa.3ae64f76f805844p-4L, -0xe.90c77fd12ea79fap-69L},
    // A shift that is a multiple of 4 leaves the reduction of x unchanged.
    {0x9.2ebc57f85963e64p+59L, 0x8.p+70L, 0, -0xe.07fc7fd31b3447ap-69L, 0xc.c8f08d345ac62d2p-134L},
};

TEST(ElemReduce, ShiftedArguments) {
  for (const ShiftCase& c : shift_cases) {
    SCOPED_TRACE(::testing::Message() << "x = " << static_cast<double>(c.x) << ", u = " << static_cast<double>(c.u));
    long double hi, lo;
    const std::int64_t q = elem::reduce_half_pi_shifted(c.x, c.u, hi, lo);
    EXPECT_EQ(static_cast<int>(q & 3), c.quadrant);
    EXPECT_LE(pair_distance(hi, lo, c.r_hi, c.r_lo), 0x1p-118L);
    EXPECT_LE(std::fabs(hi), 0.7853981633974484L);
  }
  long double hi, lo;
  elem::reduce_half_pi_shifted(1.0L, std::numeric_limits<long double>::quiet_NaN(), hi, lo);
  EXPECT_TRUE(std::isnan(hi));
}

struct PairCase {
  long double x_hi, x_lo;
  int quadrant;
  long double r_hi, r_lo;
};

const PairCase pair_cases[] = {
    {0x9.2ebc57f85963e64p+60L, 0x8p-6L, 0, 0xf.ffffffffffffff9p-7L, -0xf.f8ffa636688f333p-77L},
    {0x9.2ebc57f85963e64p+60L, 0xep+0L, 1, -0x8.c757d9965769edbp-6L, 0x9.8d4a33bed2b4d18p-72L},
    {0xf.28ab66522546ee1p+10591L, -0xc.35p+13L, 1, 0x9.27552062ae3cfbep-8L, -0xd.e72f6b869373ffp-74L},
    // x_lo cancels the remainder of x_hi: what is left is 2^-130, and the
    // absolute bound is what holds.
    {0xc.90fdaa22168c235p-3L, -0xe.ce675d1fc8f8cbbp-69L, 1, 0xb.7ed8fbbacc19c6p-134L, -0x8.2efa98ec4e6c894p-201L},
};

TEST(ElemReduce, PairArguments) {
  for (const PairCase& c : pair_cases) {
    SCOPED_TRACE(::testing::Message() << "x_hi = " << static_cast<double>(c.x_hi));
    long double hi, lo;
    const std::int64_t q = elem::reduce_half_pi(c.x_hi, c.x_lo, hi, lo);
    EXPECT_EQ(static_cast<int>(q & 3), c.quadrant);
    EXPECT_LE(pair_distance(hi, lo, c.r_hi, c.r_lo), 0x1p-118L);
  }
}

// The kernels on a reduced argument: only q mod 4 matters, q + 2 negates,
// q + 1 turns sin into cos, and the odd quadrants of tan are -cot.
TEST(ElemTrigKernels, QuadrantLogic) {
  std::mt19937_64 g(11);
  std::uniform_real_distribution<double> u(-0.78, 0.78);
  for (int i = 0; i < 3000; ++i) {
    const long double r = static_cast<long double>(u(g)) * (1 + static_cast<long double>(u(g)) * 0x1p-40L);
    const long double rl = r * 0x1p-66L;
    for (std::int64_t q = -6; q <= 6; ++q) {
      const long double s = elem::sin_reduced(q, r, rl);
      ASSERT_EQ(s, elem::sin_reduced(q + 4, r, rl));
      ASSERT_EQ(s, -elem::sin_reduced(q + 2, r, rl));
      ASSERT_EQ(elem::cos_reduced(q, r, rl), elem::sin_reduced(q + 1, r, rl));
      long double ss, cc;
      elem::sincos_reduced(q, r, rl, ss, cc);
      ASSERT_EQ(ss, s);
      ASSERT_EQ(cc, elem::cos_reduced(q, r, rl));
      ASSERT_EQ(elem::tan_reduced(q, r, rl), elem::tan_reduced(q + 2, r, rl));
    }
    // -cot r = -1/tan r to within the roundings of both (at most 0.55 ulp each,
    // and the division's half ulp).
    const long double t = elem::tan_reduced(0, r, rl);
    const long double c = elem::tan_reduced(1, r, rl);
    ASSERT_LE(std::fabs(c * t + 1), 0x1p-61L) << "r = " << static_cast<double>(r);
  }
  // The pole of the odd quadrants: -cot(+-0) = -+inf.
  EXPECT_EQ(elem::tan_reduced(1, 0.0L, 0.0L), -std::numeric_limits<long double>::infinity());
  EXPECT_EQ(elem::tan_reduced(1, -0.0L, 0.0L), std::numeric_limits<long double>::infinity());
}

TEST(ElemTrig, SpecialValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double denorm = std::numeric_limits<long double>::denorm_min();
  errno = 0;
  for (const long double x : {nan, -nan, inf, -inf}) {
    long double s, c;
    elem::sincos(x, &s, &c);
    EXPECT_TRUE(std::isnan(elem::sin(x)));
    EXPECT_TRUE(std::isnan(elem::cos(x)));
    EXPECT_TRUE(std::isnan(elem::tan(x)));
    EXPECT_TRUE(std::isnan(s));
    EXPECT_TRUE(std::isnan(c));
  }
  // sin and tan of 0 and of tiny x are x (the correctly rounded value), sign
  // included; cos of them is 1.
  for (const long double x : {0.0L, -0.0L, denorm, -denorm, 0x1p-16382L, 0x1p-40L, -0x1.fffffffffffffffep-33L}) {
    long double s, c;
    elem::sincos(x, &s, &c);
    EXPECT_EQ(elem::sin(x), x);
    EXPECT_EQ(std::signbit(elem::sin(x)), std::signbit(x));
    EXPECT_EQ(elem::tan(x), x);
    EXPECT_EQ(std::signbit(elem::tan(x)), std::signbit(x));
    EXPECT_EQ(elem::cos(x), 1.0L);
    EXPECT_EQ(s, x);
    EXPECT_EQ(std::signbit(s), std::signbit(x));
    EXPECT_EQ(c, 1.0L);
  }
  // Just above 2^-32 the polynomial takes over: sin x rounds to x until
  // x^2/6 reaches half an ulp, and goes below x after.
  EXPECT_EQ(elem::sin(0x1p-32L), 0x1p-32L);
  EXPECT_LT(elem::sin(0x1p-30L), 0x1p-30L);
  EXPECT_EQ(elem::cos(0x1p-32L), 1.0L);
  EXPECT_LT(elem::cos(0x1p-31L), 1.0L);
  EXPECT_EQ(errno, 0);
}

TEST(ElemAtan, SpecialValuesAndSymmetry) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double half_pi = 0xc.90fdaa22168c235p-3L;  // pi/2 rounded to nearest
  errno = 0;
  EXPECT_TRUE(std::isnan(elem::atan(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_EQ(elem::atan(inf), half_pi);
  EXPECT_EQ(elem::atan(-inf), -half_pi);
  EXPECT_EQ(elem::atan(std::numeric_limits<long double>::max()), half_pi);
  EXPECT_EQ(elem::atan(1.0L), 0xc.90fdaa22168c235p-4L);  // pi/4 rounded to nearest
  for (const long double x : {0.0L, -0.0L, std::numeric_limits<long double>::denorm_min(), 0x1p-40L, -0x1p-33L}) {
    EXPECT_EQ(elem::atan(x), x);
    EXPECT_EQ(std::signbit(elem::atan(x)), std::signbit(x));
  }
  EXPECT_EQ(errno, 0);
}

// sin, tan and atan are odd and cos even, exactly: the reductions and the
// tables are symmetric in sign (ties of the roundings to integers go to even).
TEST(ElemTrig, Symmetry) {
  std::mt19937_64 g(3);
  for (int i = 0; i < 20000; ++i) {
    const int e = static_cast<int>(g() % 16480) - 100;  // finite: below 2^16384
    const long double x = std::ldexp(static_cast<long double>(g() | 0x8000000000000000ULL), e - 63);
    ASSERT_EQ(elem::sin(-x), -elem::sin(x)) << static_cast<double>(x);
    ASSERT_EQ(elem::cos(-x), elem::cos(x)) << static_cast<double>(x);
    ASSERT_EQ(elem::tan(-x), -elem::tan(x)) << static_cast<double>(x);
    ASSERT_EQ(elem::atan(-x), -elem::atan(x)) << static_cast<double>(x);
  }
}

}  // namespace
