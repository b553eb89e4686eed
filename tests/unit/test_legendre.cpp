// Legendre polynomials, associated Legendre functions and the spherical
// harmonic: closed forms and sign conventions, the domain, zeros for m > l and
// at x = +-1, degrees and orders read from unsigned as negative, NaN and
// infinite arguments, results beyond the double range, and the high-degree
// path of the spherical harmonic.
//
// Reference values not given by a closed form come from the degree recurrence
// run in mpmath at 400 bits (tools/refdata/sets/legendre.py).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "special/polynomials.hpp"
#include "velth_math_tr1.h"

namespace {

constexpr int kSentinel = 12345;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.141592653589793;
using velth::math::ErrnoPolicy;

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }
bool is_minus_zero(double d) { return d == 0 && std::signbit(d); }
bool is_plus_zero(double d) { return d == 0 && !std::signbit(d); }
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Closed forms and conventions

TEST(Legendre, ClosedFormsAndPhaseConvention) {
  errno = kSentinel;
  EXPECT_EQ(velth_legendre(2, 0.5), -0.125);
  EXPECT_EQ(velth_legendre(3, 0.5), -0.4375);
  for (const double x : {-0.9, -0.25, 0.0, 0.3, 0.75}) {
    // No Condon-Shortley phase in the exported function: P_1^1 = +sqrt(1 - x^2).
    EXPECT_LE(rel(velth_assoc_legendre(1, 1, x), std::sqrt(1 - x * x)), 2.3e-16) << x;
    if (x != 0) {
      EXPECT_LE(rel(velth_assoc_legendre(2, 1, x), 3 * x * std::sqrt(1 - x * x)), 4.5e-16) << x;
    }
    EXPECT_LE(rel(velth_assoc_legendre(2, 2, x), 3 * (1 - x * x)), 2.3e-16) << x;
  }
  EXPECT_LE(rel(velth_assoc_legendre(2, 1, 0.5), 1.299038105676657970146), 1.2e-16);
  EXPECT_EQ(velth_assoc_legendre(2, 2, 0.5), 2.25);
  EXPECT_EQ(errno, kSentinel);
}

TEST(Legendre, OrderZeroIsThePolynomialBitForBit) {
  for (unsigned l : {0u, 1u, 2u, 7u, 40u, 200u, 1000u}) {
    for (double x : {-1.0, -0.7, -1e-5, 0.0, 0.2, 0.99999, 1.0}) {
      EXPECT_TRUE(same_bits(velth_assoc_legendre(l, 0, x), velth_legendre(l, x))) << l << " " << x;
    }
  }
}

TEST(Legendre, InternalRoutineCarriesTheCondonShortleyPhase) {
  const ErrnoPolicy pol;
  const long double x = 0.5L;
  const long double s = std::sqrt(1 - x * x);
  const long double s2 = 1 - x * x;  // 0.75, the power for m = 2
  EXPECT_EQ(velth::math::detail::legendre_p_imp(1, 1, x, s, pol), -s);
  EXPECT_EQ(velth::math::detail::legendre_p_imp(2, 1, x, s, pol), -3 * x * s);
  EXPECT_EQ(velth::math::detail::legendre_p_imp(2, 2, x, s2, pol), 2.25L);
  // P_1^{-1} = (-1) (0!/2!) P_1^1 = +s/2 with the phase, and P_3^{-2} = P_3^2 / 120.
  EXPECT_EQ(velth::math::detail::legendre_p_imp(1, -1, x, s, pol), s / 2);
  const long double p32 = velth::math::detail::legendre_p_imp(3, 2, x, s2, pol);  // 15 x (1 - x^2)
  EXPECT_EQ(p32, 15 * 0.5L * 0.75L);
  EXPECT_LE(std::fabs(velth::math::detail::legendre_p_imp(3, -2, x, s2, pol) - p32 / 120), 2e-19L * (p32 / 120));
}

TEST(SphericalHarmonic, ClosedFormsAndSignOfOddOrders) {
  const double y00 = 0.282094791773878143474;    // 1/sqrt(4 pi)
  const double y10 = 0.4886025119029199215864;   // sqrt(3/(4 pi))
  const double y11 = 0.3454941494713354792652;   // sqrt(3/(8 pi))
  errno = kSentinel;
  for (const double t : {0.0, 0.4, kPi, 5.0, -2.0, 1e6}) {
    EXPECT_LE(rel(velth_sph_legendre(0, 0, t), y00), 1.2e-16) << t;
  }
  EXPECT_LE(rel(velth_sph_legendre(1, 0, 0.0), y10), 1.2e-16);
  EXPECT_LE(rel(velth_sph_legendre(1, 1, kPi / 2), y11), 1.2e-16);       // positive: no phase
  EXPECT_LE(rel(velth_sph_legendre(1, 1, 3 * kPi / 2), -y11), 1.2e-16);  // sin theta < 0
  EXPECT_LE(rel(velth_sph_legendre(1, 1, -kPi / 2), -y11), 1.2e-16);     // reduced into [0, 2 pi) first
  // Even orders depend on theta through cos theta and |sin theta| only.
  for (const double t : {0.3, 1.7, 2.9, 4.4}) {
    EXPECT_EQ(velth_sph_legendre(6, 2, t), velth_sph_legendre(6, 2, -t)) << t;
    EXPECT_EQ(velth_sph_legendre(6, 3, t), -velth_sph_legendre(6, 3, -t)) << t;
  }
  EXPECT_EQ(errno, kSentinel);
}

// Angles of any size are reduced by pi/2 exactly (below 2^30 with a three-part
// pi/2, beyond by the library's reduction of any long double), so the value
// is that of the exact double angle: at 1.2e14 the long double sine and
// cosine alone moved it by 3 ulps. Expected values: the degree recurrence in
// mpmath at 200 and 400 bits (tools/refdata/sets/legendre.py, legendre_huge.py).
TEST(SphericalHarmonic, HugeAnglesAreReducedExactly) {
  const struct {
    unsigned l, m;
    double theta, expected;
  } cases[] = {
      {7, 3, 1e300, 0.1922853215528700236151},
      {50, 0, -7.5e200, -0.1952628680441660634206},
      {200, 41, 0x1.8p+63, -0.3173415437438223915513},
      {3000, 1500, 1e22, -0.07820442230370446535290},
      {100000, 3, 123456789012345.0, -0.3019827091025936121421},
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_LE(rel(velth_sph_legendre(c.l, c.m, c.theta), c.expected), 2.3e-16) << c.l << " " << c.m << " " << c.theta;
    EXPECT_EQ(errno, kSentinel);
  }
}

TEST(SphericalHarmonic, AzimuthAndNegativeOrder) {
  const ErrnoPolicy pol;
  for (const double phi : {0.0, 0.3, 2.0}) {
    const double y = velth::math::spherical_harmonic_r(5, 3, 1.1, 0.0, pol);
    EXPECT_NEAR(velth::math::spherical_harmonic_r(5, 3, 1.1, phi, pol), y * std::cos(3 * phi), 1e-16) << phi;
    // Re Y_n^{-m} = (-1)^m Re Y_n^m.
    EXPECT_EQ(velth::math::spherical_harmonic_r(5, -3, 1.1, phi, pol),
              -velth::math::spherical_harmonic_r(5, 3, 1.1, phi, pol));
    EXPECT_EQ(velth::math::spherical_harmonic_r(5, -2, 1.1, phi, pol),
              velth::math::spherical_harmonic_r(5, 2, 1.1, phi, pol));
  }
}

// ---------------------------------------------------------------------------
// Domain, zeros, unsigned degrees and orders

TEST(Legendre, DomainErrors) {
  const struct {
    unsigned l, m;
    double x;
  } cases[] = {{3, 0, 1.5}, {0, 0, 1.0000001}, {3, 1, -1.0000001}, {2, 5, -1.5}, {4294967295u, 0, 2.0},
               {3, 2, kInf}, {3, 0, -kInf}, {0, 3, 1.0 + 0x1p-52}};
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_assoc_legendre(c.l, c.m, c.x))) << c.l << " " << c.m << " " << c.x;
    EXPECT_EQ(errno, EDOM);
    if (c.m == 0) {
      errno = kSentinel;
      EXPECT_TRUE(std::isnan(velth_legendre(c.l, c.x))) << c.l << " " << c.x;
      EXPECT_EQ(errno, EDOM);
    }
  }
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth::math::legendre_p(2, 1.5L, ErrnoPolicy())));
  EXPECT_EQ(errno, EDOM);
}

TEST(Legendre, OrderAboveDegreeIsASignedZero) {
  // The exported phase factor (-1)^m turns the zero of an odd order into -0.0;
  // for the spherical harmonic a negative sine flips it back.
  for (const double x : {-1.0, -0.5, 0.0, 0.5, 1.0, kNaN}) {
    errno = kSentinel;
    EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(2, 3, x))) << x;
    EXPECT_TRUE(is_plus_zero(velth_assoc_legendre(2, 4, x))) << x;
    EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(0, 1, x))) << x;
    EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(2000, 2001, x))) << x;
    EXPECT_EQ(errno, kSentinel);
  }
  errno = kSentinel;
  EXPECT_TRUE(is_minus_zero(velth_sph_legendre(2, 3, 1.0)));
  EXPECT_TRUE(is_plus_zero(velth_sph_legendre(2, 3, 4.0)));   // sin 4 < 0
  EXPECT_TRUE(is_plus_zero(velth_sph_legendre(2, 3, -1.0)));  // -1 is 2 pi - 1
  EXPECT_TRUE(is_plus_zero(velth_sph_legendre(2, 4, 4.0)));
  EXPECT_TRUE(is_minus_zero(velth_sph_legendre(2, 3, kNaN)));
  EXPECT_TRUE(is_plus_zero(velth_sph_legendre(3, 4, kNaN)));
  EXPECT_EQ(errno, kSentinel);
}

TEST(Legendre, DegreesAndOrdersAreUnsigned) {
  // Degrees and orders are the unsigned numbers of the interface: from 2^31
  // on they are degrees and orders, not negative ints (4294967295 was read as
  // -1: P_{-1} = P_0 = 1, and the order -1). Checked where the result needs
  // no long recurrence: P_l(+-1), m > l, and P_l^m at x = 0 and 1 with m at
  // or next to l.
  errno = kSentinel;
  for (const unsigned l : {2147483648u, 2147483649u, 3000000001u, 4294967294u, 4294967295u}) {
    const double odd = (l & 1) ? -1.0 : 1.0;
    EXPECT_TRUE(same_bits(velth_legendre(l, 1.0), 1.0)) << l;
    EXPECT_TRUE(same_bits(velth_legendre(l, -1.0), odd)) << l;
    EXPECT_TRUE(same_bits(velth_assoc_legendre(l, 0, 1.0), 1.0)) << l;
    EXPECT_TRUE(same_bits(velth_assoc_legendre(l, 0, -1.0), odd)) << l;
  }
  // m > l: a zero at every x of [-1, 1] (-0.0 for odd m), also where both
  // are beyond INT_MAX.
  for (const double x : {-1.0, -0.3, 0.0, 0.5, 1.0}) {
    EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(3, 4294967295u, x))) << x;
    EXPECT_TRUE(is_plus_zero(velth_assoc_legendre(2, 4294967294u, x))) << x;
    EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(2147483647u, 2147483649u, x))) << x;
    EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(4294967294u, 4294967295u, x))) << x;
  }
  for (const double t : {0.2, 1.3, 4.0}) {
    EXPECT_TRUE(same_bits(velth_sph_legendre(7, 4294967295u, t), velth_sph_legendre(2, 3, t))) << t;
    EXPECT_TRUE(same_bits(velth_sph_legendre(4294967294u, 4294967295u, t), velth_sph_legendre(2, 3, t))) << t;
  }
  // l = m = 2^32 - 1: P_l^l(1) = 0 (the power of the sine is 0), and
  // P_l^{l-1}(0) = (2l - 1) x P_{l-1}^{l-1}(x) = 0; Y_l^l(0) = 0.
  EXPECT_EQ(velth_assoc_legendre(4294967295u, 4294967295u, 1.0), 0.0);
  EXPECT_EQ(velth_assoc_legendre(4294967295u, 4294967294u, 0.0), 0.0);
  EXPECT_EQ(velth_sph_legendre(4294967295u, 4294967295u, 0.0), 0.0);
  // Y_l^l(pi/2) = sqrt((2l + 1)/(4 pi) (2l - 1)!!/(2l)!!) sin^l(pi/2), with
  // (2l - 1)!!/(2l)!! = Gamma(l + 1/2)/(sqrt(pi) Gamma(l + 1))
  //                   = (pi l)^(-1/2) (1 - 1/(8l) + O(l^-2)),
  // and sin^l of pi/2 rounded to double 1 - O(l 1e-33): both corrections far
  // below the double's precision at l = 2^32 - 1.
  const long double pi = 3.14159265358979323846L;
  const long double l = 4294967295.0L;
  const long double yll = std::sqrt((2 * l + 1) / (4 * pi) / std::sqrt(pi * l) * (1 - 1 / (8 * l)));
  EXPECT_LE(rel(velth_sph_legendre(4294967295u, 4294967295u, kPi / 2), static_cast<double>(yll)), 4e-16);
  EXPECT_EQ(errno, kSentinel);
  // P_l^l(0) = (2l - 1)!! is beyond the double range.
  errno = kSentinel;
  EXPECT_EQ(velth_assoc_legendre(4294967295u, 4294967295u, 0.0), kInf);
  EXPECT_EQ(errno, ERANGE);
}

TEST(Legendre, EndPointsOfTheInterval) {
  errno = kSentinel;
  for (unsigned l : {0u, 1u, 2u, 7u, 100u, 1001u}) {
    EXPECT_EQ(velth_legendre(l, 1.0), 1.0) << l;
    EXPECT_EQ(velth_legendre(l, -1.0), (l & 1) ? -1.0 : 1.0) << l;
  }
  // At the poles themselves at degrees where the order 0 takes the
  // expansions: Y_l^0(0) = sqrt((2l + 1)/(4 pi)), and next to pi (the double
  // nearest pi, 1.2e-16 below it, moves Y by l^2 1.2e-16^2 / 4 relative, below
  // 1e-24 for these l) (-1)^l times it.
  for (const unsigned l : {64u, 401u, 777u, 14922u, 2147483648u}) {
    const double y = std::sqrt((2.0 * l + 1) / (4 * kPi));
    EXPECT_LE(rel(velth_sph_legendre(l, 0, 0.0), y), 2.3e-16) << l;
    EXPECT_LE(rel(velth_sph_legendre(l, 0, -0.0), y), 2.3e-16) << l;
    if (l < 100000) {
      EXPECT_LE(rel(velth_sph_legendre(l, 0, kPi), (l & 1) ? -y : y), 2.3e-16) << l;
    }
  }
  // The power of the sine is zero for every m >= 1, so is the result, also
  // where (2m - 1)!! alone overflows (m >= 1606): no infinity times zero.
  const struct {
    unsigned l, m;
  } cases[] = {{1, 1}, {3, 2}, {7, 7}, {200, 57}, {1605, 1605}, {1606, 1606}, {2000, 1700}, {5000, 4001}};
  for (const auto& c : cases) {
    for (const double x : {1.0, -1.0}) {
      const double r = velth_assoc_legendre(c.l, c.m, x);
      EXPECT_EQ(r, 0.0) << c.l << " " << c.m << " " << x;
      EXPECT_FALSE(std::isnan(r));
    }
    EXPECT_EQ(velth_sph_legendre(c.l, c.m, 0.0), 0.0) << c.l << " " << c.m;
  }
  EXPECT_EQ(errno, kSentinel);
}

// ---------------------------------------------------------------------------
// NaN and infinite arguments

TEST(Legendre, NaNArguments) {
  errno = kSentinel;
  // Values that do not depend on x.
  EXPECT_EQ(velth_legendre(0, kNaN), 1.0);
  EXPECT_EQ(velth_assoc_legendre(0, 0, kNaN), 1.0);
  EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(3, 4294967295u, kNaN)));
  EXPECT_LE(rel(velth_sph_legendre(0, 0, kNaN), 0.282094791773878143474), 1.2e-16);
  // The rest is NaN without errno, returned before any recurrence (about
  // 2^31 or 2^32 steps at the largest degrees).
  EXPECT_TRUE(std::isnan(velth_legendre(5, kNaN)));
  EXPECT_TRUE(std::isnan(velth_legendre(4294967295u, kNaN)));
  EXPECT_TRUE(std::isnan(velth_assoc_legendre(4294967295u, 0, kNaN)));
  EXPECT_TRUE(std::isnan(velth_legendre(4294967294u, kNaN)));
  EXPECT_TRUE(std::isnan(velth_legendre(2147483647u, kNaN)));
  EXPECT_TRUE(std::isnan(velth_assoc_legendre(5, 2, kNaN)));
  EXPECT_TRUE(std::isnan(velth_assoc_legendre(2147483647u, 3, kNaN)));
  EXPECT_TRUE(std::isnan(velth_sph_legendre(3, 1, kNaN)));
  EXPECT_TRUE(std::isnan(velth_sph_legendre(2147483647u, 2, kNaN)));
  EXPECT_TRUE(std::isnan(velth_sph_legendre(4294967295u, 1, kNaN)));
  EXPECT_EQ(errno, kSentinel);
}

TEST(SphericalHarmonic, InfiniteAngleHasNoLimit) {
  // Y_l^m oscillates in theta: an infinite angle gives NaN with EDOM, as
  // sin(inf) does, except where the value does not depend on the angle.
  for (const double t : {kInf, -kInf}) {
    for (const unsigned l : {3u, 4u, 3000u}) {
      errno = kSentinel;
      EXPECT_TRUE(std::isnan(velth_sph_legendre(l, l == 4 ? 0 : 1, t))) << l;
      EXPECT_EQ(errno, EDOM) << l;
    }
    errno = kSentinel;
    EXPECT_TRUE(is_minus_zero(velth_sph_legendre(2, 3, t)));
    EXPECT_LE(rel(velth_sph_legendre(0, 0, t), 0.282094791773878143474), 1.2e-16);
    EXPECT_EQ(errno, kSentinel);
    // The routine itself carries the angle as NaN (the platform's sinl and
    // cosl report an infinite argument as EDOM, or not, by the compiler).
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth::math::detail::spherical_harmonic_r_imp(3, 1, static_cast<long double>(t), 0.0L,
                                                                         ErrnoPolicy())));
    EXPECT_EQ(errno, kSentinel);
  }
}

// ---------------------------------------------------------------------------
// Results beyond the double range

TEST(Legendre, OverflowAndUnderflowOfDouble) {
  const struct {
    const char* what;
    double r;
    double expected;  // exact for infinities and zeros, else within 1e-15
  } cases[] = {
      {"P_300^200(0.5) ~ 5.6e486", velth_assoc_legendre(300, 200, 0.5), kInf},
      {"P_200^180(0) ~ 1.7e398", velth_assoc_legendre(200, 180, 0.0), kInf},
      {"P_170^160(0.1) ~ -2.7e340", velth_assoc_legendre(170, 160, 0.1), -kInf},
      {"P_1000^1000(1 - 1e-10) ~ 2.5e-1983", velth_assoc_legendre(1000, 1000, 0.9999999999), 0.0},
      {"P_50^50(1 - 2^-53), a double denormal", velth_assoc_legendre(50, 50, 1 - 0x1p-53), 1.2486325031730035987e-313},
      {"P_1(1e-320)", velth_legendre(1, 1e-320), 1e-320},
      {"P_3(1e-310) = -1.5e-310", velth_legendre(3, 1e-310), -1.5e-310},
      {"Y_1000^1000(0.5) ~ 8.9e-320, a denormal", velth_sph_legendre(1000, 1000, 0.5), 8.868880934367568467084e-320},
      {"Y_1000^1000(0.3) ~ 6.5e-530", velth_sph_legendre(1000, 1000, 0.3), 0.0},
      {"Y_10000^10000(0.3) ~ 2.2e-5294, beyond long double", velth_sph_legendre(10000, 10000, 0.3), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::isinf(c.expected) || c.expected == 0) {
      EXPECT_EQ(c.r, c.expected);
    } else {
      EXPECT_LE(std::fabs(c.r - c.expected), 1e-15 * std::fabs(c.expected) + 0x1p-1074);
    }
  }
  // errno per case (the table above evaluated them all before any check).
  const struct {
    double (*f)();
  } calls[] = {
      {[] { return velth_assoc_legendre(300, 200, 0.5); }},
      {[] { return velth_assoc_legendre(170, 160, 0.1); }},
      {[] { return velth_assoc_legendre(1000, 1000, 0.9999999999); }},
      {[] { return velth_assoc_legendre(50, 50, 1 - 0x1p-53); }},
      {[] { return velth_legendre(3, 1e-310); }},
      {[] { return velth_sph_legendre(1000, 1000, 0.5); }},
      {[] { return velth_sph_legendre(1000, 1000, 0.3); }},
      {[] { return velth_sph_legendre(10000, 10000, 0.3); }},
  };
  for (const auto& c : calls) {
    errno = kSentinel;
    c.f();
    EXPECT_EQ(errno, ERANGE);
  }
  // The power of the sine itself underflows long double, although the sine
  // is not zero: the result is lost, reported as an underflow (unlike the
  // exact zeros at x = +-1 and theta = 0, which leave errno untouched).
  const struct {
    double (*f)();
  } lost[] = {
      {[] { return velth_assoc_legendre(1000, 1000, 1 - 0x1p-53); }},
      {[] { return velth_assoc_legendre(1200, 1001, -1 + 0x1p-53); }},
      {[] { return velth_sph_legendre(200, 200, 1e-30); }},
      {[] { return velth_sph_legendre(300, 199, kPi - 1e-30); }},
  };
  for (const auto& c : lost) {
    errno = kSentinel;
    EXPECT_EQ(c.f(), 0.0);
    EXPECT_EQ(errno, ERANGE);
  }
  errno = kSentinel;
  EXPECT_EQ(velth_assoc_legendre(5, 1000, 1 - 0x1p-53), 0.0);  // m > l: exactly zero
  EXPECT_EQ(errno, kSentinel);
  // An odd order that underflows: +0.0 from the narrowing, then the phase
  // factor gives -0.0.
  errno = kSentinel;
  EXPECT_TRUE(is_minus_zero(velth_assoc_legendre(999, 999, 0.9999999999)));
  EXPECT_EQ(errno, ERANGE);
  // The long double polynomial reports a long double denormal.
  errno = kSentinel;
  EXPECT_EQ(velth::math::legendre_p(1, 1e-4940L, ErrnoPolicy()), 1e-4940L);
  EXPECT_EQ(errno, ERANGE);
}

// Terms of the order recurrence beyond long double are rescaled: the value
// comes back as +-inf with ERANGE and the sign of the true value (the degree
// recurrence at 8000 bits), not as the NaN of inf - inf without a report.
TEST(Legendre, RecurrenceBeyondLongDoubleIsAnOverflowWithItsSign) {
  const struct {
    unsigned l, m;
    double x, expected;
  } cases[] = {
      {2848, 1495, 0.3, -kInf},   // -1.3e5130
      {2000, 1200, 0.7, -kInf},   // -2.9e3924
      {2000, 1200, -0.7, -kInf},  // l - m even: the same value
      {2848, 1495, 0.0, 0.0},     // l - m odd: an exact zero, however large the terms next to it
      // (2m - 1)!! = 3209!! ~ 2^16380.6: the start value itself is scaled
      // before the first step, which would overflow at once.
      {1700, 1605, 1.1067070466843923e-321, -kInf},  // -1.4e4705
      {1700, 1605, 0.5, kInf},                       // +8.0e4985
      {1700, 1605, 0.00732421875, kInf},             // the first step's product passes LDBL_MAX
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    const double r = velth_assoc_legendre(c.l, c.m, c.x);
    EXPECT_EQ(r, c.expected) << c.l << " " << c.m << " " << c.x;
    EXPECT_EQ(errno, c.expected == 0 ? kSentinel : ERANGE) << c.l << " " << c.m << " " << c.x;
  }
}

// A NaN x is returned before the parts that do not depend on it: (2m - 1)!!
// overflows for m >= 1606 and the ratio of a large negative order (of the
// internal routine) underflows, and either would report ERANGE for a NaN
// result. The exported function returns a NaN x at its entry; the routine
// keeps its own guard.
TEST(Legendre, NaNArgumentReportsNoRangeErrorOfTheOrderFactors) {
  for (const unsigned m : {1606u, 2000u}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_assoc_legendre(1077543169u, m, kNaN))) << m;
    EXPECT_TRUE(std::isnan(velth_assoc_legendre(2848, m, kNaN))) << m;
    EXPECT_EQ(errno, kSentinel) << m;
  }
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(velth_assoc_legendre(1077543169u, 131071, kNaN)));
  EXPECT_EQ(errno, kSentinel);
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  for (const std::int64_t m : {1606, 2000, -1495, -2000}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth::math::detail::legendre_p_imp(2848, m, nan, nan, ErrnoPolicy()))) << m;
    EXPECT_TRUE(std::isnan(velth::math::detail::legendre_p_imp(1077543169, m, nan, nan, ErrnoPolicy()))) << m;
    EXPECT_EQ(errno, kSentinel) << m;
  }
  errno = kSentinel;
  EXPECT_EQ(velth_assoc_legendre(5, 6, kNaN), 0.0);  // m > l: zero whatever x
  EXPECT_EQ(velth_assoc_legendre(5, 4294967290u, kNaN), 0.0);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_TRUE(std::isnan(velth::math::detail::legendre_p_imp(5, -6, nan, nan, ErrnoPolicy())));
  EXPECT_EQ(errno, EDOM);  // -m > l: the ratio's domain error
}

// ---------------------------------------------------------------------------
// The mends

TEST(Legendre, SineFactorKeepsItsAccuracyNextToPlusMinusOne) {
  // 1 - x^2 as (1 - x)(1 + x): with x*x in long double the first case was off
  // by about 1e-9 relative.
  const double x = 0x1.ffffffff24190p-1;  // 1 - 1e-10 rounded to double
  const struct {
    unsigned l, m;
    double x;
    double expected;
  } cases[] = {
      {1, 1, x, 0.00001414213620844015906494},
      {3, 2, x, 3.00000024777111292282e-9},
      {5, 3, -x, 1.187939539472840075911e-12},
      {20, 7, 1 - 0x1p-40, 2.200227357340677954735e-29},
      {2, 1, 1 - 0x1p-52, 6.32202727663410301333e-8},
  };
  for (const auto& c : cases) {
    EXPECT_LE(rel(velth_assoc_legendre(c.l, c.m, c.x), c.expected), 2.3e-16) << c.l << " " << c.m << " " << c.x;
  }
}

TEST(SphericalHarmonic, HighDegreesAndOrders) {
  // (l - m)!/(l + m)! underflows long double once l + m passes about 1760 and
  // (2m - 1)!! overflows from m = 1606 on; the value stays of order one.
  // The tolerance covers the rounding of cos theta to long double, which
  // moves the phase by about l * 2^-65 / sin theta.
  const struct {
    unsigned l, m;
    double theta;
    double expected;
  } cases[] = {
      {1000, 1000, kPi / 2, 1.685403924030081901799},
      {2000, 1700, 1.0, 0.02458504447082413403773},
      {3000, 2000, 2.0, -0.2653642422595356690517},
      {10000, 5000, 1.0, 0.3440790550303975783226},
      {10000, 9000, 1.2, -0.2767235426777014425934},
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    EXPECT_LE(rel(velth_sph_legendre(c.l, c.m, c.theta), c.expected), 1e-15) << c.l << " " << c.m;
    EXPECT_EQ(errno, kSentinel);
  }
}

TEST(SphericalHarmonic, DegreesBeyondTheIntRange) {
  // Degree and order 2^31:
  // only the start value of the normalised recurrence, sin(pi/2) = 1.
  errno = kSentinel;
  EXPECT_LE(rel(velth_sph_legendre(2147483648u, 2147483648u, kPi / 2), 64.50673550345764624818), 4e-16);
  // Order 2^31 - 1, one recurrence step: sqrt(2m + 3) cos(theta) Y_m^m.
  EXPECT_LE(rel(velth_sph_legendre(2147483648u, 2147483647u, kPi / 2), 2.588605387825293962078e-10), 1e-15);
  EXPECT_EQ(errno, kSentinel);
}

// The recurrence is skipped at x = +-1: the result must be what it gives.
TEST(Legendre, PlusMinusOneAsTheRecurrenceGivesIt) {
  for (const long double x : {1.0L, -1.0L}) {
    long double p0 = 1;
    long double p1 = x;
    for (std::uint32_t l = 2; l <= 5000; ++l) {
      const long double next =
          (static_cast<long double>(2 * l - 1) * x * p1 - static_cast<long double>(l - 1) * p0) / l;
      p0 = p1;
      p1 = next;
      ASSERT_EQ(velth::math::detail::legendre_p_value(l, x), p1) << l << " " << static_cast<double>(x);
    }
  }
}

// The two forms of the degree recurrence, in x and in the differences with
// d = 1 - x, agree where either could be taken (each switches at |x| = 1/2).
TEST(Legendre, RecurrenceFormsAgree) {
  using velth::math::detail::assoc_recurrence;
  using velth::math::detail::ddouble;
  const struct {
    std::uint32_t l, m;
  } cases[] = {{10, 0}, {60, 1}, {200, 3}, {200, 150}, {1000, 10}, {3000, 2000}};
  for (const auto& c : cases) {
    for (const long double x : {0.3L, 0.5L, 0.62L}) {
      const ddouble xs{x, 0};
      const ddouble ds{1 - x, 0};
      const auto plain = assoc_recurrence<true, false, true>(c.l, c.m, xs);
      const auto difference = assoc_recurrence<true, true, true>(c.l, c.m, ds);
      EXPECT_EQ(plain.eu, difference.eu) << c.l << " " << c.m;
      EXPECT_EQ(plain.ef, difference.ef) << c.l << " " << c.m;
      EXPECT_EQ(plain.f, difference.f) << c.l << " " << c.m;
      // Relative to the size the terms reach (U_l may be near a zero).
      EXPECT_LE(std::fabs(plain.u - difference.u), 1e-15L * std::fabs(plain.u) + 1e-17L * std::sqrt(plain.f))
          << c.l << " " << c.m << " " << static_cast<double>(x);
    }
  }
}

// The pair recurrence against U_l run in mpmath at 300 bits on cos theta
// (the exact angle; U_l = mant 2^exp): within 4 long double ulps (its terms
// keep some 2^-115, the result is one rounding), where the plain recurrence
// is off by thousands of them (beyond the turning point, 26032 steps; at an
// order in the millions, 6583 steps; the difference form at x = cos(1/16)).
TEST(Legendre, PairRecurrenceKeepsLongRunsToTheLastBit) {
  using velth::math::detail::assoc_pair_recurrence;
  const struct {
    std::uint32_t l, m;
    double theta;
    long double mant;
    long exp;
  } cases[] = {
      {936053, 910021, 0x1.522d05a5bf517p+0, 1.082617883620411341057022L, 483364},
      {160387356, 160380773, 0x1.9283ecc256630p+0, 1.319277037693032679977068L, 130277},
      {6000, 100, 0x1.0p-4, -1.369964150009408644971127L, 66430},
  };
  for (const auto& c : cases) {
    const auto a = velth::math::detail::sphere_angle_of(c.theta, true);
    const auto r = assoc_pair_recurrence(c.l, c.m, a);
    const long double u = std::ldexp(r.u, static_cast<int>(r.eu - c.exp));
    EXPECT_LE(std::fabs(u - c.mant), 4 * 0x1p-63L * std::fabs(c.mant)) << c.l << " " << c.m;
  }
}

// (2m - 1)!! as a scaled value by the factorial table, the product and
// ln Gamma: each against ln Gamma where they meet.
TEST(Legendre, DoubleFactorialAcrossItsMethods) {
  const ErrnoPolicy pol;
  for (const std::uint64_t m : {1u, 199u, 200u, 201u, 4096u, 4097u, 100000u}) {
    const auto v = velth::math::detail::double_factorial_scaled(m, pol);
    const long double log2_value = std::log2(std::fabs(v.q)) + static_cast<long double>(v.e);
    const long double expected = (static_cast<long double>(m) * 0.693147180559945309417L +
                                  velth::math::lgamma(static_cast<long double>(m) + 0.5L, pol) -
                                  0.572364942924700087072L) /
                                 0.693147180559945309417L;
    EXPECT_NEAR(static_cast<double>(log2_value), static_cast<double>(expected), 1e-12 * static_cast<double>(expected))
        << m;
  }
}

// Beyond order 4096 the factors (l + m)!/(l - m)! and (2m - 1)!! come from
// their logarithms (up to 2^37) in double-long-double: in long double alone
// they would be off by about 2m ln(l) 2^-64 relative (2e-11 at m = 10^6,
// l = 2^31). Expected values: mpmath at 300 bits, as q 2^e.
TEST(Legendre, FactorialFactorsOfLargeOrders) {
  const ErrnoPolicy pol;
  const struct {
    std::uint64_t l, m;
    long double q;
    std::int64_t e;
  } ratios[] = {
      {8193u, 4097u, 0.6709014559996622536891L, 105990},
      {2147483647u, 1000000u, 0.9298371544999313931225L, 62000000},
      {4294967295u, 2147483647u, 0.9193518215695914166321L, 137158701252},
      {5000000u, 4999000u, 0.6431016700713340953128L, 218076247},
  };
  for (const auto& c : ratios) {
    const auto v = velth::math::detail::factorial_ratio_scaled(c.l, c.m, pol);
    EXPECT_EQ(v.e, c.e) << c.l << " " << c.m;
    EXPECT_LE(std::fabs(v.q - c.q), 0x1p-62L * c.q) << c.l << " " << c.m;
  }
  const struct {
    std::uint64_t m;
    long double q;
    std::int64_t e;
  } double_factorials[] = {
      {4097u, 0.5828812674711772188215L, 47353},
      {100000u, 0.5152534567495833223381L, 1616696},
      {4294967295u, 0.8588745922983682928153L, 135537592717},
  };
  for (const auto& c : double_factorials) {
    const auto v = velth::math::detail::double_factorial_scaled(c.m, pol);
    EXPECT_EQ(v.e, c.e) << c.m;
    EXPECT_LE(std::fabs(v.q - c.q), 0x1p-62L * c.q) << c.m;
  }
}

// Far below the turning point next to the poles, where T_l^m(1 - d)/T_l^m(1)
// is a series of a few terms: P_l^m is in range only there at large orders,
// and the early underflow decisions made on Y (sqrt((l - m)!/(l + m)!) times
// P) said 0 for values of 1e25 and 1e407. Where the value is beyond the
// long double range by far, its overflow is known from a lower bound (with
// its sign: P_l^m(x) > 0 between x = 1 and the turning point). Expected
// values: the series in mpmath at 200 bits.
TEST(Legendre, LargeOrdersNextToThePoles) {
  const double x = 1 - 0x1p-53;
  const struct {
    unsigned l, m;
    double x, expected;  // infinities and zeros exact
    int err;
  } cases[] = {
      {500000, 5000, x, 9.0446733325208545084e+24, 0},
      {500000, 5000, -x, 9.0446733325208545084e+24, 0},  // l - m even
      {500000, 4000, x, kInf, ERANGE},                    // 1.7e407
      {600000, 5000, -x, kInf, ERANGE},                   // 6.2e816
      {450000, 5000, x, 0.0, ERANGE},                     // 2.3e-433
      {2147483648u, 2147471647u, 0.999999999999, kInf, ERANGE},
      {2147483648u, 2147471647u, -0.70710678118654757, -kInf, ERANGE},  // l - m odd
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    const double r = velth_assoc_legendre(c.l, c.m, c.x);
    if (std::isinf(c.expected) || c.expected == 0) {
      EXPECT_EQ(r, c.expected) << c.l << " " << c.m << " " << c.x;
    } else {
      EXPECT_LE(rel(r, c.expected), 2.3e-16) << c.l << " " << c.m << " " << c.x;
    }
    EXPECT_EQ(errno, c.err == 0 ? kSentinel : c.err) << c.l << " " << c.m << " " << c.x;
  }
}

// Degrees up to 2^32 - 1 by the Stieltjes and Bessel-type expansions: the
// phase (l + 1/2) acos x near 2^32 must be formed from an angle of about 100
// bits, or the long double angle alone would move it by 2^32 * 2^-64. Expected
// values: tools/refdata/sets/legendre_huge.py at 300 bits (its reference and
// its independent confirmation agree to 1e-73 or better at each).
TEST(Legendre, HugeDegreesByTheExpansions) {
  const struct {
    std::uint32_t l;
    double x;
    long double expected;
  } cases[] = {
      {4294967295u, 0x1.0000000000000p-1, -0.00001263684309559694647955L},
      {4294967295u, -0x1.3333333333333p-2, -0.000001258601125372805869401L},
      {4294967295u, 0x1.fffffffffffffp-1, 0.0925900124976170754557L},
      {4294967295u, -0x1.56e1fc2f8f359p-997, 5.2290162573732897221e-296L},
      {4294967294u, 0x0.0p+0, -0.00001217475221164236965643L},
      {2147483648u, 0x1.ccccccccccccdp-1, -0.00001660140452602345175682L},
      {2147483648u, -0x1.ffffde7210be9p-1, -0.0004286498240123783472016L},
      {3000000000u, 0x1.6a09e667f3bcdp-1, 0.00001600487335733905555592L},
  };
  for (const auto& c : cases) {
    const long double x = c.x;
    const long double nu = c.l + 0.5L;
    const long double s = std::sqrt((1 - x) * (1 + x));
    // The amplitude sqrt(2 / (pi nu sin t)), or |P| itself where that is
    // smaller (x next to 0 for an odd degree, where P is about x P'(0)).
    const long double amplitude = std::fmin(std::sqrt(2 / (3.14159265358979323846L * nu * s)),
                                            std::fabs(c.expected) * 64);
    const long double p = velth::math::detail::legendre_p_value(c.l, x);
    EXPECT_LE(std::fabs(p - c.expected), 1e-18L * amplitude) << c.l << " " << c.x << ": " << static_cast<double>(p);
  }
}

// At x = 0 (theta = pi/2) every other term of the recurrences is zero; the
// rescaling of large terms must look at both, or the other grows to infinity
// and the next step makes NaN. Values: the degree recurrence in mpmath at 200
// bits; P_100000^1606(0) = -(101605)!!/(98394)!! is beyond the double range.
TEST(Legendre, EquatorAtHighOrders) {
  errno = kSentinel;
  EXPECT_LE(rel(velth_sph_legendre(100000, 1606, kPi / 2), -0.3183304141937273945017), 2.3e-16);
  EXPECT_LE(rel(velth_sph_legendre(30000, 17000, kPi / 2), 0.3506701024615609372008), 2.3e-16);
  EXPECT_EQ(errno, kSentinel);
  errno = kSentinel;
  EXPECT_EQ(velth_assoc_legendre(100000, 1606, 0.0), -kInf);
  EXPECT_EQ(errno, ERANGE);
}

// Huge degrees and orders: the expansions in the degree (Stieltjes, Hobson),
// the recurrences in the order and the range decided scaled. Expected values:
// tools/refdata/sets/legendre_huge.py at 400 bits (reference and independent
// confirmation agree to 1e-109). Degrees from 2^31 on through the internal
// routine, since the export reads its degree as a signed int.
TEST(Legendre, HugeDegreesAndOrders) {
  const ErrnoPolicy pol;
  const struct {
    std::uint32_t l;
    std::int64_t m;
    double x;
    long double expected;  // with the Condon-Shortley phase
  } internal[] = {
      {4294967295u, 3, 0.5, 2.682690851561000843824e+23L},
      {4294967295u, 1, -0.9, 78936.28856718452259276L},
      {3000000000u, 2, 0.999999, -1708065516688540.504307L},
  };
  for (const auto& c : internal) {
    errno = kSentinel;
    const long double p = velth::math::detail::assoc_legendre_p(c.l, c.m, c.x, pol);
    EXPECT_LE(std::fabs(p - c.expected), 1e-18L * std::fabs(c.expected)) << c.l << " " << c.m << " " << c.x;
    EXPECT_EQ(errno, kSentinel);
  }
  const struct {
    unsigned l, m;
    double theta, expected;
  } spherical[] = {
      {4294967295u, 1, 1.0, 0.250168372619558841635},
      {4294967295u, 3, 2.5, 0.2762199716224451559375},
      {4294967295u, 40, 0.01, -2.179414676115590859243},
  };
  for (const auto& c : spherical) {
    errno = kSentinel;
    EXPECT_LE(rel(velth_sph_legendre(c.l, c.m, c.theta), c.expected), 1.2e-16) << c.l << " " << c.m;
    EXPECT_EQ(errno, kSentinel);
  }
  // In range, and beyond it with the sign of the value.
  const struct {
    unsigned l, m;
    double x, expected;  // exported (no phase); infinities exact
  } exported[] = {
      {2147483647u, 20, 0.999, 2.2707300344539034266e+182},
      {2147483647u, 33, -0.3, -1.5718196092795248984e+303},
      {2147483647u, 50, 0.5, -kInf},     // -5.2e461
      {10000000u, 100, 1 - 1e-12, kInf},  // +5.8e626
      {123456789u, 40, 0.7, kInf},       // +7.1e317
  };
  for (const auto& c : exported) {
    errno = kSentinel;
    const double r = velth_assoc_legendre(c.l, c.m, c.x);
    if (std::isinf(c.expected)) {
      EXPECT_EQ(r, c.expected) << c.l << " " << c.m << " " << c.x;
      EXPECT_EQ(errno, ERANGE);
    } else {
      EXPECT_LE(rel(r, c.expected), 2.3e-16) << c.l << " " << c.m << " " << c.x;
      EXPECT_EQ(errno, kSentinel);
    }
  }
  // Far below the range: decided from the bound before any recurrence.
  errno = kSentinel;
  EXPECT_EQ(velth_sph_legendre(4294967295u, 2147483647u, 0.5), 0.0);
  EXPECT_EQ(errno, ERANGE);
}

// Next to the poles (theta or theta - pi within 2^-12/(n + 1)) the spherical
// harmonic takes the series about x = 1 from the small angle's own Taylor
// series; the general route (the exact reduction and the degree recurrence)
// must agree with it on both sides of each pole, with the sign of sin theta
// for odd orders, and up to the edge of the region (2^-12/10 = 2.441e-5,
// 2^-12/396 = 6.166e-7).
TEST(SphericalHarmonic, NextToThePolesAsTheGeneralRoute) {
  const ErrnoPolicy pol;
  const struct {
    unsigned n, m;
    double r;  // theta = r or pi + r
  } cases[] = {
      {5, 0, 1e-9},     {7, 3, -2e-6},       {12, 1, 3e-300},    {40, 5, -5e-6},
      {64, 0, 1e-7},    {150, 32, 1.5e-6},   {200, 17, -1.2e-6}, {9, 2, 2.44e-5},
      {300, 31, 2e-9},  {395, 5, -6.16e-7},
  };
  for (const auto& c : cases) {
    for (const bool at_pi : {false, true}) {
      const double theta = at_pi ? kPi + c.r : c.r;
      bool fast_negative = false;
      const long double fast =
          velth::math::detail::spherical_value(c.n, c.m, theta, fast_negative, pol);
      const velth::math::detail::sphere_angle a = velth::math::detail::sphere_angle_of(theta, false);
      const long double general =
          velth::math::detail::scaled_to_value(velth::math::detail::spherical_by_recurrence(c.n, c.m, a), pol);
      EXPECT_EQ(fast_negative, a.sin_negative) << c.n << " " << c.m << " " << theta;
      // s^m by repeated squaring carries up to about 2m units of 2^-64 (the
      // sine's rounding and each square's, doubled by the squarings after
      // it); the rest of either route a few.
      const long double bound = (2 * static_cast<long double>(c.m) + 8) * 0x1p-64L;
      EXPECT_LE(std::fabs(fast - general), bound * std::fabs(general)) << c.n << " " << c.m << " " << theta;
    }
  }
}
