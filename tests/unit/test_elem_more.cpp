// The library's own arcsine, arccosine, inverse hyperbolic tangent and
// cosine, cube root and binary logarithm (src/elementary): special values as
// C's long double functions define them, exact results, symmetry, and that no
// kernel touches errno. Accuracy over many arguments is the accuracy tests'
// part (tests/accuracy/test_accuracy_elem_more.cpp).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "elementary/asin.hpp"
#include "elementary/cbrt.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"

namespace elem = velth::math::elem;
using LD = long double;

namespace {

const LD kInf = std::numeric_limits<LD>::infinity();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();
const LD kMin = std::numeric_limits<LD>::min();
const LD kDenormMin = std::numeric_limits<LD>::denorm_min();
const LD kMax = std::numeric_limits<LD>::max();
const LD kEps = std::numeric_limits<LD>::epsilon();
// pi/2 and pi rounded to long double.
const LD kPio2 = 0xc.90fdaa22168c235p-3L;
const LD kPi = 0xc.90fdaa22168c235p-2L;

// Same value, same sign of zero, or both NaN.
::testing::AssertionResult same(LD got, LD want) {
  if ((std::isnan(got) && std::isnan(want)) || (got == want && std::signbit(got) == std::signbit(want))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << std::hexfloat << got << ", want " << want;
}

struct Case {
  const char* what;
  LD (*f)(LD);
  LD x;
  LD want;
};

LD ld_asin(LD x) { return elem::asin(x); }
LD ld_acos(LD x) { return elem::acos(x); }
LD ld_atanh(LD x) { return elem::atanh(x); }
LD ld_acosh(LD x) { return elem::acosh(x); }
LD ld_cbrt(LD x) { return elem::cbrt(x); }
LD ld_log2(LD x) { return elem::log2(x); }

}  // namespace

TEST(ElemMore, SpecialValues) {
  const Case cases[] = {
      {"asin(nan)", ld_asin, kNaN, kNaN},
      {"asin(+0)", ld_asin, 0.0L, 0.0L},
      {"asin(-0)", ld_asin, -0.0L, -0.0L},
      {"asin(-denorm_min)", ld_asin, -kDenormMin, -kDenormMin},
      {"asin(1)", ld_asin, 1.0L, kPio2},
      {"asin(-1)", ld_asin, -1.0L, -kPio2},
      {"asin(1 + eps)", ld_asin, 1.0L + kEps, kNaN},
      {"asin(-inf)", ld_asin, -kInf, kNaN},
      {"asin(+inf)", ld_asin, kInf, kNaN},
      {"acos(nan)", ld_acos, kNaN, kNaN},
      {"acos(1)", ld_acos, 1.0L, 0.0L},
      {"acos(-1)", ld_acos, -1.0L, kPi},
      {"acos(+0)", ld_acos, 0.0L, kPio2},
      {"acos(-0)", ld_acos, -0.0L, kPio2},
      {"acos(-1 - eps)", ld_acos, -1.0L - kEps, kNaN},
      {"acos(+inf)", ld_acos, kInf, kNaN},
      {"atanh(nan)", ld_atanh, kNaN, kNaN},
      {"atanh(+0)", ld_atanh, 0.0L, 0.0L},
      {"atanh(-0)", ld_atanh, -0.0L, -0.0L},
      {"atanh(min)", ld_atanh, kMin, kMin},
      {"atanh(1)", ld_atanh, 1.0L, kInf},
      {"atanh(-1)", ld_atanh, -1.0L, -kInf},
      {"atanh(1 + eps)", ld_atanh, 1.0L + kEps, kNaN},
      {"atanh(-inf)", ld_atanh, -kInf, kNaN},
      {"acosh(nan)", ld_acosh, kNaN, kNaN},
      {"acosh(1)", ld_acosh, 1.0L, 0.0L},
      {"acosh(+inf)", ld_acosh, kInf, kInf},
      {"acosh(1 - eps/2)", ld_acosh, 1.0L - kEps / 2, kNaN},
      {"acosh(0)", ld_acosh, 0.0L, kNaN},
      {"acosh(-inf)", ld_acosh, -kInf, kNaN},
      {"cbrt(nan)", ld_cbrt, kNaN, kNaN},
      {"cbrt(+0)", ld_cbrt, 0.0L, 0.0L},
      {"cbrt(-0)", ld_cbrt, -0.0L, -0.0L},
      {"cbrt(+inf)", ld_cbrt, kInf, kInf},
      {"cbrt(-inf)", ld_cbrt, -kInf, -kInf},
      {"log2(nan)", ld_log2, kNaN, kNaN},
      {"log2(+0)", ld_log2, 0.0L, -kInf},
      {"log2(-0)", ld_log2, -0.0L, -kInf},
      {"log2(1)", ld_log2, 1.0L, 0.0L},
      {"log2(+inf)", ld_log2, kInf, kInf},
      {"log2(-denorm_min)", ld_log2, -kDenormMin, kNaN},
      {"log2(-inf)", ld_log2, -kInf, kNaN},
  };
  errno = 12345;
  for (const Case& c : cases) EXPECT_TRUE(same(c.f(c.x), c.want)) << c.what;
  EXPECT_EQ(errno, 12345);
}

// Exact results: cubes, powers of two and the endpoints' roundings.
TEST(ElemMore, ExactResults) {
  const Case cases[] = {
      {"cbrt(27)", ld_cbrt, 27.0L, 3.0L},
      {"cbrt(-8)", ld_cbrt, -8.0L, -2.0L},
      {"cbrt(0.125)", ld_cbrt, 0.125L, 0.5L},
      {"cbrt(2097151^3)", ld_cbrt, 2097151.0L * 2097151.0L * 2097151.0L, 2097151.0L},
      {"cbrt(2^-16443)", ld_cbrt, 0x1p-16443L, 0x1p-5481L},  // subnormal
      {"cbrt(denorm_min)", ld_cbrt, kDenormMin, 0xa14517cc6b945711p-5545L},  // 2^(1/3) 2^-5482
      {"cbrt(2^16383)", ld_cbrt, 0x1p16383L, 0x1p5461L},
      {"cbrt(max)", ld_cbrt, kMax, 0xa14517cc6b945711p5398L},  // 2^(1/3) 2^5461 (1 - 2^-64/3)
      {"log2(2^-16445)", ld_log2, kDenormMin, -16445.0L},
      {"log2(2^-16382)", ld_log2, kMin, -16382.0L},
      {"log2(2^16383)", ld_log2, 0x1p16383L, 16383.0L},
      {"log2(0.5)", ld_log2, 0.5L, -1.0L},
      {"log2(1024)", ld_log2, 1024.0L, 10.0L},
  };
  for (const Case& c : cases) EXPECT_TRUE(same(c.f(c.x), c.want)) << c.what;
}

// Odd functions stay odd; acos(-x) = pi - acos(x) to an ulp of pi.
TEST(ElemMore, Symmetry) {
  const LD xs[] = {0x1p-40L, 0.1L, 0.4999L, 0.5L, 0.7L, 0.866L, 0.9L, 1.0L - 0x1p-30L, 1.0L - kEps / 2};
  for (LD x : xs) {
    EXPECT_EQ(elem::asin(-x), -elem::asin(x)) << x;
    EXPECT_EQ(elem::atanh(-x), -elem::atanh(x)) << x;
    EXPECT_EQ(elem::cbrt(-x), -elem::cbrt(x)) << x;
    EXPECT_NEAR(static_cast<double>(elem::acos(-x) + elem::acos(x) - kPi), 0.0, 4e-19) << x;
  }
}

// The largest finite arguments: acosh(LDBL_MAX) = log(2 LDBL_MAX) is finite
// (11357.2166), atanh of the long double next to 1 is log(2^65 - 1)/2, acosh
// of the one after 1 about sqrt(2^-62).
TEST(ElemMore, EdgesOfTheRange) {
  EXPECT_NEAR(static_cast<double>(elem::acosh(kMax)), 11357.216553474703895, 1e-11);
  EXPECT_NEAR(static_cast<double>(elem::atanh(1.0L - kEps / 2)), 22.527283368198223, 1e-13);
  EXPECT_NEAR(static_cast<double>(elem::acosh(1.0L + kEps)), 4.6566128730773926e-10, 1e-25);
}
