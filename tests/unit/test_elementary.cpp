// Elementary helpers: sin(pi x), cos(pi x), truncation and rounding with their
// range checks, the checked log1p, expm1's edge paths, atanh, the factorials.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "special/elementary.hpp"

namespace vm = velth::math;
namespace vd = velth::math::detail;
using vm::ErrnoPolicy;
using vm::ThrowingPolicy;
using LD = long double;

namespace {

// Put in errno before a call. It is neither EDOM nor ERANGE, so finding it unchanged afterwards
// proves that the call reported nothing.
constexpr int kSentinel = 12345;
constexpr LD kEps = std::numeric_limits<LD>::epsilon();
const LD kInf = std::numeric_limits<LD>::infinity();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();

// Stricter than ==, which takes -0 for 0, and also accepts two NaNs of the same sign. NaN payloads
// are not compared.
bool same_bits(LD a, LD b) {
  return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

}  // namespace

// At an integer the result is a zero whose sign carries the parity: 2 gives +0, 1 and 3 give -0,
// and -1 gives +0 because the function is odd. Only same_bits can tell these apart.
TEST(SinPi, ExactReductionAndSigns) {
  const ErrnoPolicy p;
  const struct {
    LD x, expected;
  } cases[] = {
      {1.0L, -0.0L}, {2.0L, 0.0L},     {0.5L, 1.0L},  {1.5L, -1.0L},   {-0.5L, -1.0L},
      {3.0L, -0.0L}, {-1.0L, 0.0L},    {0.0L, 0.0L},  {-0.0L, -0.0L},  {1e6L + 0.5L, 1.0L},
  };
  errno = kSentinel;
  for (const auto& c : cases) EXPECT_TRUE(same_bits(vd::sin_pi_imp(c.x, p), c.expected)) << (double)c.x;
  EXPECT_EQ(errno, kSentinel);
  // Doubles near 0.707 are 1.1e-16 apart, so a tolerance of 1e-17 demands the very same double
  // after the cast.
  EXPECT_NEAR((double)vd::sin_pi_imp(2.25L, p), std::sqrt(0.5), 1e-17);
  EXPECT_NEAR((double)vd::sin_pi_imp(0.75L, p), std::sqrt(0.5), 1e-17);
  // Far from zero the reduction keeps full relative accuracy: sin(pi (1e6 + 1/6)) = 1/2.
  EXPECT_NEAR((double)vd::sin_pi_imp(1e6L + 1.0L / 6, p), 0.5, 1e-12);
}

TEST(SinPi, OutOfIntRange) {
  errno = kSentinel;
  const LD r = vd::sin_pi_imp(3e9L, ErrnoPolicy());
  EXPECT_EQ(errno, ERANGE);  // n saturates to 2147483647, odd
  EXPECT_EQ(r, 0.0L);
  EXPECT_TRUE(std::signbit(r));
  // A negative argument goes through the throwing instance, whatever the policy.
  try {
    vd::sin_pi_imp(-3e9L, ErrnoPolicy());
    FAIL() << "nothing thrown";
  } catch (const vm::rounding_error& e) {
    // The text shows 3000000000 without a minus, so the argument is negated before it is
    // truncated.
    EXPECT_STREQ(e.what(),
                 "Error in function velth::math::itrunc<long double>(long double): Value 3000000000 can not be "
                 "represented in the target integer type.");
  }
}

// The zeros at 0.5 and 1.5 must be +0; same_bits would reject -0.
TEST(CosPi, ExactReductionAndSigns) {
  const ErrnoPolicy p;
  const struct {
    LD x, expected;
  } cases[] = {{0.5L, 0.0L}, {1.0L, -1.0L}, {-2.0L, 1.0L}, {0.0L, 1.0L}, {1.5L, 0.0L}, {-3.0L, -1.0L}};
  for (const auto& c : cases) EXPECT_TRUE(same_bits(vm::detail::cos_pi_imp(c.x, p), c.expected)) << (double)c.x;
  EXPECT_NEAR((double)vm::cos_pi(1.0L / 3), 0.5, 1e-18);
  EXPECT_NEAR((double)vm::cos_pi(0.8L), -std::cos(0.2 * M_PI), 1e-17);
  EXPECT_NEAR((double)vm::cos_pi(-7.0L / 3), 0.5, 1e-17);
}

TEST(Rounding, TruncRoundAndTheirRangeErrors) {
  const ErrnoPolicy p;
  EXPECT_EQ(vm::trunc(-2.7L, p), -2.0L);
  EXPECT_EQ(vm::trunc(2.7L, p), 2.0L);
  // The range applies to the truncated value: -2147483648.5 lies below the smallest int but
  // truncates to it, so it is accepted.
  EXPECT_EQ(vm::itrunc(-2147483648.5L, p), -2147483647 - 1);
  EXPECT_EQ(vm::itrunc(2147483647.9L, p), 2147483647);
  // Halves go away from zero. 0.5 - 2^-65 is the long double just below 0.5: adding 0.5 to it
  // would round up to 1, so a floor(v + 0.5) would give 1 instead of 0.
  const struct {
    LD v, expected;
  } rounds[] = {{2.5L, 3.0L}, {-2.5L, -3.0L}, {0.5L, 1.0L},  {-0.5L, -1.0L},
                {0.5L - 0x1p-65L, 0.0L}, {1.4999999999999999999L, 1.0L}, {-7.5L, -8.0L}, {6.0L, 6.0L}};
  for (const auto& c : rounds) EXPECT_EQ(vm::round(c.v, p), c.expected) << (double)c.v;
  EXPECT_EQ(vm::round_to_int(-2.5L, p), -3);

  // Out of range, the errno policy returns the nearer end of int and sets ERANGE. The sentinel is
  // restored before each call, since a leftover ERANGE would satisfy the next check.
  errno = kSentinel;
  EXPECT_EQ(vm::itrunc(3e9L, p), 2147483647);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_EQ(vm::itrunc(-3e9L, p), -2147483647 - 1);
  EXPECT_EQ(errno, ERANGE);
  for (const LD v : {kNaN, kInf, -kInf}) {
    errno = kSentinel;
    // NaN > 0 is false, so NaN is expected to give the smallest int, like -inf.
    EXPECT_EQ(vm::itrunc(v, p), v > 0 ? 2147483647 : -2147483647 - 1);
    EXPECT_EQ(errno, ERANGE);
    errno = kSentinel;
    EXPECT_EQ(vm::round_to_int(v, p), v > 0 ? 2147483647 : -2147483647 - 1);
    EXPECT_EQ(errno, ERANGE);
  }

  // Returns the message as a string, because the exception is gone once the handler ends. An
  // exception of another type is not caught here and fails the test.
  const auto thrown_text = [](auto f) -> std::string {
    try {
      f();
    } catch (const vm::rounding_error& e) {
      return e.what();
    }
    return "<nothing thrown>";
  };
  EXPECT_EQ(thrown_text([] { vm::trunc(kInf, ThrowingPolicy()); }),
            "Error in function velth::math::trunc<long double>(long double): Value inf can not be represented in the "
            "target integer type.");
  EXPECT_EQ(thrown_text([] { vm::itrunc(-3e9L, ThrowingPolicy()); }),
            "Error in function velth::math::itrunc<long double>(long double): Value -3000000000 can not be "
            "represented in the target integer type.");
  EXPECT_EQ(thrown_text([] { vm::round(kNaN, ThrowingPolicy()); }),
            "Error in function velth::math::round<long double>(long double): Value nan can not be represented in "
            "the target integer type.");
}

// The pole at -1 is a range error with -inf, anything below it a domain error with NaN, and a NaN
// argument passes through without touching errno.
TEST(Log1p, CheckedDomain) {
  const ErrnoPolicy p;
  errno = kSentinel;
  const LD m1 = vm::log1p(-1.0L, p);
  EXPECT_TRUE(std::isinf(m1) && m1 < 0);
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vm::log1p(-1.5L, p)));
  EXPECT_EQ(errno, EDOM);
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vm::log1p(kNaN, p)));
  // The next term, x^2/2 = 2^-141, is far below half an ulp of 2^-70, so the result is x itself.
  EXPECT_EQ(vm::log1p(0x1p-70L, p), 0x1p-70L);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_THROW(vm::log1p(-2.0L, ThrowingPolicy()), std::domain_error);
  EXPECT_THROW(vm::log1p(-1.0L, ThrowingPolicy()), std::overflow_error);
}

TEST(Expm1, EdgePaths) {
  const ErrnoPolicy p;
  // Set once for the calls down to the check after e^11356 - 1: none of them may touch errno, not
  // even the one whose result lies just below the overflow.
  errno = kSentinel;
  EXPECT_EQ(vd::expm1_imp(-11356.0L, p), -1.0L);
  EXPECT_EQ(vd::expm1_imp(1e-20L, p), 1e-20L);
  EXPECT_EQ(vd::expm1_imp(0.0L, p), 0.0L);
  EXPECT_TRUE(std::isnan(vd::expm1_imp(kNaN, p)));
  // e - 1 and e^11356 - 1 (mpmath), the latter just below LDBL_MAX: within a
  // long double ulp, without errno; beyond ln LDBL_MAX = 11356.52 the overflow.
  const long double e_minus_1 = std::strtold("1.718281828459045235360287471352662497757", nullptr);
  EXPECT_LE(std::fabs(vd::expm1_imp(1.0L, p) - e_minus_1), 0x1p-63L);
  const long double big = std::strtold("7.049145799985662438461967488337849628621e+4931", nullptr);
  // Divided first, so that the bound is relative; the value is near 7e4931.
  EXPECT_LE(std::fabs(vd::expm1_imp(11356.0L, p) / big - 1), 0x1p-62L);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_EQ(vd::expm1_imp(11357.0L, p), kInf);
  EXPECT_EQ(errno, ERANGE);
  // Just inside |x| <= 0.5 the fitted form agrees with e^x - 1 formed in long double.
  EXPECT_NEAR((double)vd::expm1_imp(0.5L, p), (double)(std::exp(0.5L) - 1), 1e-18);
  EXPECT_NEAR((double)vd::expm1_imp(-0.5L, p), (double)(std::exp(-0.5L) - 1), 1e-18);
}

TEST(Atanh, BranchesAndErrors) {
  const ThrowingPolicy p;
  // 1 - eps is finite, formed as log((1 + x)/(1 - x))/2; 1 - 2^-64 overflows.
  EXPECT_NEAR((double)vd::atanh_imp(1 - kEps, p), (double)(std::log((2 - kEps) / kEps) / 2), 1e-16);
  // 1 - 2^-64 is the largest long double below 1, yet it is already treated as the pole.
  EXPECT_THROW(vd::atanh_imp(1 - 0x1p-64L, p), std::overflow_error);
  EXPECT_THROW(vd::atanh_imp(-1.0L, p), std::overflow_error);
  EXPECT_THROW(vd::atanh_imp(1.5L, p), std::domain_error);
  EXPECT_THROW(vd::atanh_imp(-1.5L, p), std::domain_error);
  // Unlike log1p, atanh reports a NaN argument as a domain error.
  EXPECT_THROW(vd::atanh_imp(kNaN, p), std::domain_error);
  EXPECT_EQ(vd::atanh_imp(1e-12L, p), 1e-12L);
  const LD x = 1e-6L;
  // Exact equality pins the two-term series, including the grouping of the cube. The next term,
  // x^5/5 = 2e-31, is far below an ulp of 1e-6 (about 1e-25).
  EXPECT_EQ(vd::atanh_imp(x, p), x + ((x * x) * x) / 3);
  EXPECT_NEAR((double)vd::atanh_imp(0.25L, p), 0.25541281188299534160, 1e-17);
  EXPECT_NEAR((double)vd::atanh_imp(-0.75L, p), -0.97295507452765665255, 1e-16);
  try {
    vd::atanh_imp(2.0L, p);
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(),
                 "Error in function velth::math::atanh<long double>(long double): atanh requires x <= 1, but got x = "
                 "2.");
  }
}

TEST(Factorials, NearestLongDoubleOfEachFactorial) {
  // Exact while i! fits the 64-bit significand (up to 25! the odd part is small enough).
  LD exact = 1;
  // 25! has 22 factors of two, which leaves an odd part near 3.7e18, below 2^64. For 26! it would
  // be about 4.8e19, so the running product would no longer be exact.
  for (unsigned i = 1; i <= 25; ++i) {
    exact *= i;
    EXPECT_EQ(vm::unchecked_factorial(i), exact) << i;
  }
  EXPECT_EQ(vm::unchecked_factorial(0), 1.0L);
  // Every entry is i times the previous one to within the rounding of both.
  for (unsigned i = 26; i <= vm::max_factorial; ++i) {
    // Starting at 26 ties the first ratio to the exact 25! checked above.
    const LD ratio = vm::unchecked_factorial(i) / (vm::unchecked_factorial(i - 1) * i);
    EXPECT_LE(std::fabs(ratio - 1), 2 * kEps) << i;
  }
  // The ratios bound only single steps, so small errors could add up along the table; this
  // compares one far entry with an independent value.
  EXPECT_NEAR((double)(vm::unchecked_factorial(170) / 7.2574156153079989674e306L), 1.0, 1e-18);
}
