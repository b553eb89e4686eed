// The library's own exponential, logarithm and power kernels
// (src/elementary): special values as C's long double functions define them,
// exact results, the thresholds of overflow and underflow, and that no kernel
// touches errno. Accuracy over many arguments is the accuracy tests' part
// (tests/accuracy/test_accuracy_elem_exp.cpp).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/hyperbolic.hpp"
#include "elementary/hypot.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"

namespace elem = velth::math::elem;
using LD = long double;

namespace {

const LD kInf = std::numeric_limits<LD>::infinity();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();
const LD kMin = std::numeric_limits<LD>::min();
const LD kDenormMin = std::numeric_limits<LD>::denorm_min();
const LD kMax = std::numeric_limits<LD>::max();

// Same value, same sign of zero, or both NaN.
::testing::AssertionResult same(LD got, LD want) {
  if ((std::isnan(got) && std::isnan(want)) ||
      (got == want && std::signbit(got) == std::signbit(want))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << static_cast<double>(got) << " (" << std::hexfloat << got
                                       << "), want " << std::hexfloat << want;
}

struct Case1 {
  const char* what;
  LD (*f)(LD);
  LD x;
  LD want;
};

LD ld_exp(LD x) { return elem::exp(x); }
LD ld_exp2(LD x) { return elem::exp2(x); }
LD ld_expm1(LD x) { return elem::expm1(x); }
LD ld_log(LD x) { return elem::log(x); }
LD ld_sinh(LD x) { return elem::sinh(x); }
LD ld_cosh(LD x) { return elem::cosh(x); }
LD ld_log1p(LD x) { return elem::log1p(x); }
LD ld_log_ext(LD x) {
  LD lo = 1;  // must be set
  const LD hi = elem::log_ext(x, lo);
  return hi + lo;
}

struct Case2 {
  LD x, y, want;
};

}  // namespace

TEST(ElemExp, SpecialValues) {
  const Case1 cases[] = {
      {"exp(nan)", ld_exp, kNaN, kNaN},
      {"exp(+inf)", ld_exp, kInf, kInf},
      {"exp(-inf)", ld_exp, -kInf, 0.0L},
      {"exp(+0)", ld_exp, 0.0L, 1.0L},
      {"exp(-0)", ld_exp, -0.0L, 1.0L},
      {"exp(denorm_min)", ld_exp, kDenormMin, 1.0L},
      {"exp(-denorm_min)", ld_exp, -kDenormMin, 1.0L},
      {"exp(11357)", ld_exp, 11357.0L, kInf},  // beyond ln(LDBL_MAX) = 11356.523
      {"exp(1e5)", ld_exp, 1e5L, kInf},
      {"exp(-11400)", ld_exp, -11400.0L, 0.0L},  // below ln(2^-16446) = -11399.499
      {"exp(-1e5)", ld_exp, -1e5L, 0.0L},
      {"exp2(nan)", ld_exp2, kNaN, kNaN},
      {"exp2(+inf)", ld_exp2, kInf, kInf},
      {"exp2(-inf)", ld_exp2, -kInf, 0.0L},
      {"exp2(-0)", ld_exp2, -0.0L, 1.0L},
      {"exp2(16384)", ld_exp2, 16384.0L, kInf},
      {"exp2(16383)", ld_exp2, 16383.0L, std::ldexp(1.0L, 16383)},
      {"exp2(-16382)", ld_exp2, -16382.0L, kMin},
      {"exp2(-16445)", ld_exp2, -16445.0L, kDenormMin},
      // 2^-16445.5 = 0.71 of the smallest subnormal rounds up to it, 2^-16446
      // is exactly half of it and rounds to even (0)
      {"exp2(-16445.5)", ld_exp2, -16445.5L, kDenormMin},
      {"exp2(-16446)", ld_exp2, -16446.0L, 0.0L},
      {"exp2(-16444.5)", ld_exp2, -16444.5L, kDenormMin},   // 1.41 units
      {"exp2(-16443.5)", ld_exp2, -16443.5L, 3 * kDenormMin},  // 2.83 units
      {"expm1(nan)", ld_expm1, kNaN, kNaN},
      {"expm1(+inf)", ld_expm1, kInf, kInf},
      {"expm1(-inf)", ld_expm1, -kInf, -1.0L},
      {"expm1(+0)", ld_expm1, 0.0L, 0.0L},
      {"expm1(-0)", ld_expm1, -0.0L, -0.0L},
      {"expm1(denorm_min)", ld_expm1, kDenormMin, kDenormMin},
      {"expm1(-denorm_min)", ld_expm1, -kDenormMin, -kDenormMin},
      {"expm1(LDBL_MIN)", ld_expm1, kMin, kMin},
      {"expm1(11357)", ld_expm1, 11357.0L, kInf},
      {"expm1(-50.5)", ld_expm1, -50.5L, -1.0L},
      {"expm1(-45)", ld_expm1, -45.0L, -1.0L + 0x1p-64L},  // e^-45 = 2^-64.9: one ulp below 1 away
      {"expm1(-1e5)", ld_expm1, -1e5L, -1.0L},
  };
  errno = 12345;
  for (const Case1& c : cases) EXPECT_TRUE(same(c.f(c.x), c.want)) << c.what;
  EXPECT_EQ(errno, 12345);
}

// Integral powers of two from exp2 are exact across the whole range,
// subnormals included; exp2 of j/128 is the table entry itself.
TEST(ElemExp, Exp2ExactPowers) {
  for (int k = -16445; k <= 16383; k += 7) {
    EXPECT_TRUE(same(elem::exp2(static_cast<LD>(k)), std::ldexp(1.0L, k))) << k;
  }
  EXPECT_TRUE(same(elem::exp2(0.5L), 0xb.504f333f9de6484p-3L));  // sqrt 2, correctly rounded
  EXPECT_TRUE(same(elem::exp2(-0.5L), 0xb.504f333f9de6484p-4L));
}

// e^(k ln 2) = 2^k with ln 2 carried in two parts: exp_hl rounds to the exact
// power of two, normal or subnormal, and overflows exactly past 2^16383.
TEST(ElemExp, ExpOfHiLoArgument) {
  // ln 2 = hi + lo, hi with 40 bits so that k * hi is exact.
  constexpr LD hi = 0xb17217f7d2p-40L;
  constexpr LD lo = -0xc21950d871319ff0p-106L;  // ln 2 - hi, to 2^-170
  for (int k : {-16445, -16440, -16400, -16383, -16382, -1000, -1, 1, 2, 100, 16000, 16383}) {
    const LD x_hi = k * hi;
    const LD x_lo = k * lo;
    EXPECT_TRUE(same(elem::exp_hl(x_hi, x_lo), std::ldexp(1.0L, k))) << k;
  }
  EXPECT_TRUE(same(elem::exp_hl(16384 * hi, 16384 * lo), kInf));
  EXPECT_TRUE(same(elem::exp_hl(kNaN, 0.0L), kNaN));
  EXPECT_TRUE(same(elem::exp_hl(-kInf, 0.0L), 0.0L));
  // The low part is not lost: e^(1 + 2^-60) is one of e's ulps (2^-62) times
  // e 2^-60 / 2^-62 = 10.9 ulps above e.
  const LD e1 = elem::exp(1.0L);
  const LD e2 = elem::exp_hl(1.0L, 0x1p-60L);
  EXPECT_NEAR(static_cast<double>((e2 - e1) / 0x1p-62L), 10.87, 0.6);
}

// Next to the overflow threshold the result is the largest finite value or
// infinity exactly as the correctly rounded e^x would be: ln(LDBL_MAX) =
// 11356.52340629414394949... lies between these two long doubles.
TEST(ElemExp, OverflowThreshold) {
  constexpr LD below = 11356.5234062941439488L;
  const LD r = elem::exp(below);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_GT(r, kMax * 0.9999999999999L);
  EXPECT_TRUE(same(elem::exp(std::nextafter(below, 2 * below) + 0x1p-49L), kInf));
  EXPECT_TRUE(same(elem::expm1(11356.6L), kInf));
}

// scale2_round: (hi + lo) 2^k rounded once, into the subnormal range too.
TEST(ElemExp, ScaleRoundSubnormal) {
  // 1.5 units and 2.5 units of the smallest subnormal: ties to even.
  EXPECT_TRUE(same(elem::scale2_round(1.5L, 0.0L, -16445), 2 * kDenormMin));
  EXPECT_TRUE(same(elem::scale2_round(2.5L, 0.0L, -16445), 2 * kDenormMin));
  // A low part just below the tie decides it (2.5 - 2^-70 units rounds down,
  // 1.5 + 2^-70 up): a rounded hi + lo would have lost it.
  EXPECT_TRUE(same(elem::scale2_round(2.5L, -0x1p-70L, -16445), 2 * kDenormMin));
  EXPECT_TRUE(same(elem::scale2_round(1.5L, 0x1p-70L, -16445), 2 * kDenormMin));
  EXPECT_TRUE(same(elem::scale2_round(3.5L, -0x1p-70L, -16445), 3 * kDenormMin));
  EXPECT_TRUE(same(elem::scale2_round(-3.5L, 0x1p-70L, -16445), -3 * kDenormMin));
  // Just below the smallest normal, rounding up to it.
  EXPECT_TRUE(same(elem::scale2_round(1.0L, -0x1p-80L, -16382), kMin));
  EXPECT_TRUE(same(elem::scale2_round(0.25L, 0.0L, -16445), 0.0L));
  EXPECT_TRUE(same(elem::scale2_round(1.0L, 0.0L, 20000), kInf));
}

TEST(ElemLog, SpecialValues) {
  const Case1 cases[] = {
      {"log(nan)", ld_log, kNaN, kNaN},
      {"log(+inf)", ld_log, kInf, kInf},
      {"log(-inf)", ld_log, -kInf, kNaN},
      {"log(+0)", ld_log, 0.0L, -kInf},
      {"log(-0)", ld_log, -0.0L, -kInf},
      {"log(-1)", ld_log, -1.0L, kNaN},
      {"log(-denorm_min)", ld_log, -kDenormMin, kNaN},
      {"log(1)", ld_log, 1.0L, 0.0L},
      {"log(2)", ld_log, 2.0L, 0xb.17217f7d1cf79acp-4L},
      {"log(1/2)", ld_log, 0.5L, -0xb.17217f7d1cf79acp-4L},
      // log(2^-16445) = -16445 ln 2, log(LDBL_MAX) = 11356.52...
      {"log(denorm_min)", ld_log, kDenormMin, -0xb.21b38b6aa03736cp+10L},
      {"log(LDBL_MAX)", ld_log, kMax, 0xb17217f7d1cf79acp-50L},
      // next to 1: log(1 + 2^-63) = 2^-63 - 2^-127, log(1 - 2^-64) = -2^-64 - 2^-129
      {"log(1+2^-63)", ld_log, 1.0L + 0x1p-63L, 0x1p-63L - 0x1p-127L},
      {"log(1-2^-64)", ld_log, 1.0L - 0x1p-64L, -0x1p-64L},
      {"log_ext(nan)", ld_log_ext, kNaN, kNaN},
      {"log_ext(0)", ld_log_ext, 0.0L, -kInf},
      {"log_ext(-2)", ld_log_ext, -2.0L, kNaN},
      {"log_ext(inf)", ld_log_ext, kInf, kInf},
      {"log_ext(1)", ld_log_ext, 1.0L, 0.0L},
      {"log1p(nan)", ld_log1p, kNaN, kNaN},
      {"log1p(+inf)", ld_log1p, kInf, kInf},
      {"log1p(-inf)", ld_log1p, -kInf, kNaN},
      {"log1p(-1)", ld_log1p, -1.0L, -kInf},
      {"log1p(-2)", ld_log1p, -2.0L, kNaN},
      {"log1p(+0)", ld_log1p, 0.0L, 0.0L},
      {"log1p(-0)", ld_log1p, -0.0L, -0.0L},
      {"log1p(denorm_min)", ld_log1p, kDenormMin, kDenormMin},
      {"log1p(-denorm_min)", ld_log1p, -kDenormMin, -kDenormMin},
      {"log1p(1)", ld_log1p, 1.0L, 0xb.17217f7d1cf79acp-4L},
      {"log1p(LDBL_MAX)", ld_log1p, kMax, 0xb17217f7d1cf79acp-50L},
      // 1 + x rounds here (x just above half an ulp of 1): log1p keeps x - x^2/2
      {"log1p(1.005 2^-64)", ld_log1p, 0x80abd1de81420fc3p-127L, 0x80abd1de81420fc3p-127L},
  };
  errno = 12345;
  for (const Case1& c : cases) EXPECT_TRUE(same(c.f(c.x), c.want)) << c.what;
  EXPECT_EQ(errno, 12345);
}

// log of the exact powers of two, normal and subnormal: k ln 2 correctly
// rounded (formed here from ln 2 in two parts, k hi exact).
TEST(ElemLog, PowersOfTwo) {
  constexpr LD hi = 0xb17217f7d2p-40L;
  constexpr LD lo = -0xc21950d871319ff0p-106L;
  for (int k = -16445; k <= 16383; k += 11) {
    const LD want = static_cast<LD>(k) * hi + static_cast<LD>(k) * lo;
    EXPECT_TRUE(same(elem::log(std::ldexp(1.0L, k)), want)) << k;
  }
}

TEST(ElemPow, SpecialValues) {
  const Case2 cases[] = {
      // x^+-0 = 1 and 1^y = 1, NaN included
      {kNaN, 0.0L, 1.0L},
      {kNaN, -0.0L, 1.0L},
      {kInf, 0.0L, 1.0L},
      {0.0L, 0.0L, 1.0L},
      {1.0L, kNaN, 1.0L},
      {1.0L, kInf, 1.0L},
      {1.0L, -kInf, 1.0L},
      {1.0L, 1e4000L, 1.0L},
      {kNaN, 1.0L, kNaN},
      {2.0L, kNaN, kNaN},
      {-1.0L, kNaN, kNaN},
      // (-1)^+-inf = 1; |x| < 1 and |x| > 1 to +-inf
      {-1.0L, kInf, 1.0L},
      {-1.0L, -kInf, 1.0L},
      {0.5L, -kInf, kInf},
      {-0.5L, -kInf, kInf},
      {0.5L, kInf, 0.0L},
      {2.0L, -kInf, 0.0L},
      {-2.0L, kInf, kInf},
      // zeros
      {0.0L, -3.0L, kInf},
      {-0.0L, -3.0L, -kInf},
      {-0.0L, -2.0L, kInf},
      {-0.0L, -0.5L, kInf},
      {-0.0L, -kInf, kInf},
      {0.0L, 3.0L, 0.0L},
      {-0.0L, 3.0L, -0.0L},
      {-0.0L, 4.0L, 0.0L},
      {-0.0L, 0.5L, 0.0L},
      {-0.0L, kInf, 0.0L},
      {-0.0L, 0x1p63L + 1.0L, -0.0L},  // the largest odd integers are below 2^64
      {-0.0L, 0x1p64L, 0.0L},
      // infinities
      {-kInf, -3.0L, -0.0L},
      {-kInf, -2.0L, 0.0L},
      {-kInf, -0.5L, 0.0L},
      {-kInf, 3.0L, -kInf},
      {-kInf, 2.0L, kInf},
      {-kInf, 0.5L, kInf},
      {kInf, -0.5L, 0.0L},
      {kInf, 0.5L, kInf},
      {kInf, -kInf, 0.0L},
      // negative bases
      {-2.0L, 0.5L, kNaN},
      {-2.0L, -1.5L, kNaN},
      {-2.0L, 3.0L, -8.0L},
      {-2.0L, -3.0L, -0.125L},
      {-2.0L, 4.0L, 16.0L},
      {-3.0L, 0x1p63L + 1.0L, -kInf},
      {-0.5L, 0x1p63L + 1.0L, -0.0L},
      {-1.0L, 0x1p63L + 1.0L, -1.0L},
      {-1.0L, 0x1p70L, 1.0L},
      // overflow and underflow, with the sign of an odd power
      {2.0L, 16384.0L, kInf},
      {-2.0L, 16385.0L, -kInf},
      {10.0L, 5000.0L, kInf},
      {10.0L, -5000.0L, 0.0L},
      {-10.0L, -5001.0L, -0.0L},
      {1e-4000L, 1e10L, 0.0L},
      {kMax, 2.0L, kInf},
      {kMax, 1e4000L, kInf},
  };
  errno = 12345;
  for (const Case2& c : cases) {
    EXPECT_TRUE(same(elem::pow(c.x, c.y), c.want))
        << "pow(" << static_cast<double>(c.x) << ", " << static_cast<double>(c.y) << ")";
  }
  EXPECT_EQ(errno, 12345);
}

// Results that a long double holds exactly come out exact: integers to
// integral powers, powers of two into the subnormal range, roots of exact
// powers; and one far from exact whose correct rounding is known.
TEST(ElemPow, ExactResults) {
  const Case2 cases[] = {
      {3.0L, 40.0L, 12157665459056928801.0L},  // 3^40 < 2^64
      {10.0L, 19.0L, 1e19L},
      {7.0L, 22.0L, 3909821048582988049.0L},
      {-3.0L, 39.0L, -4052555153018976267.0L},
      {2.0L, -16445.0L, kDenormMin},
      {2.0L, -16400.0L, std::ldexp(1.0L, -16400)},
      {0.5L, 16382.0L, kMin},
      {2.0L, 16383.0L, std::ldexp(1.0L, 16383)},
      {4.0L, 0.5L, 2.0L},
      {1e18L, 0.5L, 1e9L},
      {81.0L, -0.25L, 1.0L / 3.0L},  // 3^-1: the correctly rounded third
      // (1 + 2^-63)^(2^63) = e^(1 - 2^-64 + ...): 0.007 ulp from this long double,
      // one below the nearest to e
      {1.0L + 0x1p-63L, 0x1p63L, 0xadf85458a2bb4a9ap-62L},
  };
  for (const Case2& c : cases) {
    const LD got = elem::pow(c.x, c.y);
    EXPECT_TRUE(same(got, c.want)) << "pow(" << static_cast<double>(c.x) << ", " << static_cast<double>(c.y)
                                   << ")";
  }
}

// Next to 1 the power keeps its accuracy for |y log x| up to the overflow
// threshold: x = 1 - 2^-64, y = -11356 2^64 gives e^11356 (1 + O(2^-64)).
TEST(ElemPow, NextToOneLargeExponent) {
  const LD x = 1.0L - 0x1p-64L;
  const LD y = -11356.0L * 0x1p64L;
  // log x = -2^-64 - 2^-129 - ..., y log x = 11356 + 11356 2^-65 + ...
  const LD want = elem::exp_hl(11356.0L, 11356.0L * 0x1p-65L);
  EXPECT_TRUE(same(elem::pow(x, y), want));
  EXPECT_TRUE(std::isfinite(want));
}

// pow_int: special cases and integral powers, exact where the result is.
TEST(ElemPow, IntegralPowers) {
  EXPECT_TRUE(same(elem::pow_int(kNaN, 0), 1.0L));
  EXPECT_TRUE(same(elem::pow_int(kNaN, 3), kNaN));
  EXPECT_TRUE(same(elem::pow_int(-0.0L, 3), -0.0L));
  EXPECT_TRUE(same(elem::pow_int(-0.0L, -3), -kInf));
  EXPECT_TRUE(same(elem::pow_int(0.0L, -2), kInf));
  EXPECT_TRUE(same(elem::pow_int(-kInf, 3), -kInf));
  EXPECT_TRUE(same(elem::pow_int(-kInf, -3), -0.0L));
  EXPECT_TRUE(same(elem::pow_int(3.0L, 40), 12157665459056928801.0L));
  EXPECT_TRUE(same(elem::pow_int(-3.0L, 39), -4052555153018976267.0L));
  EXPECT_TRUE(same(elem::pow_int(2.0L, -16445), kDenormMin));
  EXPECT_TRUE(same(elem::pow_int(10.0L, 5000), kInf));
  EXPECT_TRUE(same(elem::pow_int(-10.0L, -5001), -0.0L));
  EXPECT_TRUE(same(elem::pow_int(kDenormMin, 2), 0.0L));
  EXPECT_TRUE(same(elem::pow_int(2.0L, 2), 4.0L));
  // Within half an ulp and a little of the exact power, where plain repeated
  // squaring (e.g. x^64 in six roundings) drifts by several ulps.
  const LD x = 1.0L + 0x1.23456789abcdefp-7L;
  for (long n : {3L, 7L, 17L, 33L, 64L, -5L, -64L}) {
    const LD got = elem::pow_int(x, n);
    const LD ref = elem::pow(x, static_cast<LD>(n));  // itself within 0.51 ulp
    EXPECT_LE(std::fabs(got - ref), std::fabs(ref) * 0x1p-63L) << n;
  }
}

TEST(ElemHyperbolic, SpecialValues) {
  // ln(2 LDBL_MAX) = 11357.21655347470389480...: this long double is the
  // one just below it; e^x/2 is finite there, +-inf beyond.
  constexpr LD below = 0xb174ddc031aec0e9p-50L;
  const Case1 cases[] = {
      {"sinh(nan)", ld_sinh, kNaN, kNaN},
      {"sinh(+0)", ld_sinh, 0.0L, 0.0L},
      {"sinh(-0)", ld_sinh, -0.0L, -0.0L},
      {"sinh(denorm_min)", ld_sinh, kDenormMin, kDenormMin},
      {"sinh(-LDBL_MIN)", ld_sinh, -kMin, -kMin},
      {"sinh(+inf)", ld_sinh, kInf, kInf},
      {"sinh(-inf)", ld_sinh, -kInf, -kInf},
      {"sinh(11357.3)", ld_sinh, 11357.3L, kInf},
      {"sinh(-11357.3)", ld_sinh, -11357.3L, -kInf},
      {"cosh(nan)", ld_cosh, kNaN, kNaN},
      {"cosh(+0)", ld_cosh, 0.0L, 1.0L},
      {"cosh(-0)", ld_cosh, -0.0L, 1.0L},
      {"cosh(denorm_min)", ld_cosh, kDenormMin, 1.0L},
      {"cosh(2^-33)", ld_cosh, 0x1p-33L, 1.0L},  // 1 + 2^-67: rounds to 1
      {"cosh(+inf)", ld_cosh, kInf, kInf},
      {"cosh(-inf)", ld_cosh, -kInf, kInf},
      {"cosh(-11357.3)", ld_cosh, -11357.3L, kInf},
  };
  errno = 12345;
  for (const Case1& c : cases) EXPECT_TRUE(same(c.f(c.x), c.want)) << c.what;
  EXPECT_EQ(errno, 12345);
  // Beyond ln(LDBL_MAX), where e^x alone overflows, e^x/2 does not yet.
  EXPECT_TRUE(std::isfinite(elem::cosh(below)));
  EXPECT_TRUE(std::isfinite(elem::sinh(-below)));
  EXPECT_GT(elem::cosh(below), kMax * 0.99999L);
  EXPECT_TRUE(same(elem::sinh(-below), -elem::cosh(below)));
  EXPECT_TRUE(same(elem::cosh(std::nextafter(below, kInf)), kInf));
}

TEST(ElemHypot, SpecialValuesAndScaling) {
  const Case2 cases[] = {
      {kInf, kNaN, kInf},
      {kNaN, -kInf, kInf},
      {-kInf, 2.0L, kInf},
      {kNaN, 2.0L, kNaN},
      {2.0L, kNaN, kNaN},
      {0.0L, 0.0L, 0.0L},
      {-0.0L, -0.0L, 0.0L},
      {-3.0L, 0.0L, 3.0L},
      {0.0L, -kDenormMin, kDenormMin},
      {3.0L, -4.0L, 5.0L},
      {-5e-4000L * 3, 5e-4000L * 4, 5e-4000L * 5},  // no underflow of the squares
      {3 * kDenormMin, 4 * kDenormMin, 5 * kDenormMin},
      {kDenormMin, kDenormMin, kDenormMin},  // sqrt(2) units rounds to 1
      {kMax, kMax, kInf},
      {kMax, 1.0L, kMax},
      {0x3p16381L, 0x4p16381L, 0x5p16381L},  // 1.25 2^16383: finite, exact
      {0x3p16382L, 0x3p16382L, kInf},  // 1.06 2^16384
      {0x1p8100L * 3, 0x1p8100L * 4, 0x1p8100L * 5},
      {1.0L, 0x1p-40L, 1.0L},  // 1 + 2^-81
  };
  errno = 12345;
  for (const Case2& c : cases) {
    EXPECT_TRUE(same(elem::hypot(c.x, c.y), c.want)) << "hypot(" << static_cast<double>(c.x) << ", "
                                                       << static_cast<double>(c.y) << ")";
  }
  EXPECT_EQ(errno, 12345);
}
