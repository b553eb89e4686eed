// Coefficient-table evaluation and the series / continued-fraction engines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "tools/rational.hpp"
#include "tools/series.hpp"

namespace tools = velth::math::tools;
using LD = long double;

namespace {

// Coefficients whose sums are inexact, so a wrong operation order shows in the last bits.
constexpr LD kP[4] = {0.3L, -1.7L, 2.9L, 0.11L};
constexpr LD kQ[4] = {1.0L, 0.7L, -0.13L, 1.9L};

// Horner from the top coefficient down, where index is power. The tests compare with EXPECT_EQ, so
// regrouping these operations could change the last bits and fail them.
LD direct(LD t) {
  const LD n = ((kP[3] * t + kP[2]) * t + kP[1]) * t + kP[0];
  const LD d = ((kQ[3] * t + kQ[2]) * t + kQ[1]) * t + kQ[0];
  return n / d;
}

// Numerator and denominator are both divided by t^3, which cancels because the two tables have
// equal length. The coefficients therefore run from index 0 in powers of 1/t.
LD reversed(LD t) {
  const LD z = 1 / t;
  const LD n = ((kP[0] * z + kP[1]) * z + kP[2]) * z + kP[3];
  const LD d = ((kQ[0] * z + kQ[1]) * z + kQ[2]) * z + kQ[3];
  return n / d;
}

}  // namespace

TEST(RationalForm, DirectForTAtMostOneReversedAbove) {
  // The choice goes by t itself, not |t|: -5 still takes the direct order, and so does exactly 1.
  for (const LD t : {-5.0L, -2.0L, 0.37L, 1.0L}) EXPECT_EQ(tools::evaluate_rational(kP, kQ, t), direct(t)) << (double)t;
  // 1 + 2^-63 is the next value above 1 in a 64-bit significand, so it pins the switch to the
  // tightest point.
  for (const LD t : {1.0L + 0x1p-63L, 1.5L, 7.25L, 1e30L}) {
    EXPECT_EQ(tools::evaluate_rational(kP, kQ, t), reversed(t)) << (double)t;
  }
  // Both orders agree to rounding across t = 1.
  const LD below = tools::evaluate_rational(kP, kQ, 1.0L);
  const LD above = tools::evaluate_rational(kP, kQ, 1.0L + 0x1p-63L);
  // The subtraction is done in long double and only the small difference is narrowed; narrowing
  // each value first would hide differences of this size.
  EXPECT_NEAR(static_cast<double>(below / above - 1), 0.0, 1e-17);
}

TEST(RationalForm, SpecialArguments) {
  EXPECT_EQ(tools::evaluate_rational(kP, kQ, 0.0L), kP[0] / kQ[0]);
  EXPECT_TRUE(std::isnan(tools::evaluate_rational(kP, kQ, std::numeric_limits<LD>::quiet_NaN())));
  // Large t: the reversed order keeps every intermediate finite, where t^3 overflows.
  const LD big = 1e2000L;
  // With z = 1e-2000 each product is lost in rounding: the numerator goes -1.7, 2.9, 0.11, leaving
  // exactly the top coefficients.
  EXPECT_EQ(tools::evaluate_rational(kP, kQ, big), kP[3] / kQ[3]);
}

TEST(RationalForm, IntegerDenominatorIsConvertedExactly) {
  constexpr LD p[3] = {1.0L, 2.0L, 3.0L};
  // 2^64 - 1 needs all 64 significand bits; a conversion by way of double would round it to 2^64.
  constexpr std::uint64_t q[3] = {0, 18446744073709551615ULL, 1};
  const LD t = 0.5L;
  const LD expected = ((3.0L * t + 2.0L) * t + 1.0L) / ((1.0L * t + 18446744073709551615.0L) * t + 0.0L);
  EXPECT_EQ(tools::evaluate_rational(p, q, t), expected);
}

TEST(PolynomialForm, EvenOddSecondOrderHorner) {
  constexpr LD p[7] = {0.1L, -0.37L, 1.3L, 0.29L, -2.1L, 0.017L, 0.73L};
  for (const LD t : {-3.5L, -0.3L, 0.61L, 2.0L, 11.0L}) {
    const LD s = t * t;
    const LD even = ((p[6] * s + p[4]) * s + p[2]) * s + p[0];
    const LD odd = (p[5] * s + p[3]) * s + p[1];
    EXPECT_EQ(tools::evaluate_even_odd_polynomial(p, t), even + t * odd) << (double)t;
    // Negating t leaves s unchanged and flips only the odd half, so this is the polynomial at -t.
    EXPECT_EQ(tools::evaluate_even_odd_polynomial_negated(p, t), even - t * odd) << (double)t;
  }
  // An even count gives both halves four coefficients, so the odd half now starts from the top
  // one.
  constexpr LD p8[8] = {0.1L, -0.37L, 1.3L, 0.29L, -2.1L, 0.017L, 0.73L, 0.0041L};
  const LD t = 0.77L;
  const LD s = t * t;
  EXPECT_EQ(tools::evaluate_even_odd_polynomial(p8, t),
            (((p8[6] * s + p8[4]) * s + p8[2]) * s + p8[0]) + t * (((p8[7] * s + p8[5]) * s + p8[3]) * s + p8[1]));
  EXPECT_EQ(tools::evaluate_even_odd_polynomial(p, 0.0L), p[0]);
  constexpr LD one[1] = {0.3L};
  constexpr LD two[2] = {0.3L, 0.7L};
  EXPECT_EQ(tools::evaluate_even_odd_polynomial(one, 5.0L), 0.3L);
  EXPECT_EQ(tools::evaluate_even_odd_polynomial(two, 0.9L), 0.3L + 0.9L * 0.7L);
}

TEST(PolynomialForm, MoreThanTwentyCoefficientsUsePlainHorner) {
  LD p[21];
  for (int k = 0; k < 21; ++k) p[k] = 1.0L / (k + 3);
  const LD t = 0.83L;
  // After step k, e holds the sum of p[j] * t^(j-k+1) for j >= k; p[0] is thus added last, without
  // a multiplication.
  LD e = p[20] * t;
  for (int k = 19; k >= 1; --k) e = (e + p[k]) * t;
  EXPECT_EQ(tools::evaluate_even_odd_polynomial(p, t), p[0] + e);
}

namespace {

struct Geometric {  // 1, r, r^2, ...
  LD term = 1, ratio;
  explicit Geometric(LD r) : ratio(r) {}
  LD operator()() {
    const LD t = term;
    term *= ratio;
    return t;
  }
};

struct Constant {
  LD value;
  LD operator()() { return value; }
};

// sqrt(2) - 1 = 1/(2 + 1/(2 + ...)): a_k = 1, b_k = 2.
struct RootTwo {
  std::pair<LD, LD> operator()() { return {1.0L, 2.0L}; }
};

// A first partial denominator of 0 makes D = b1 + a1*D exactly 0 on step 1:
// the guard replaces it by tiny and the evaluation goes on finite.
struct ZeroFirstDenominator {
  // The call count is state, so each evaluation needs a fresh generator.
  int k = 0;
  std::pair<LD, LD> operator()() {
    ++k;
    return {1.0L, k == 1 ? 0.0L : 2.0L};
  }
};

}  // namespace

TEST(SeriesEngine, ConvergesAndCountsTerms) {
  Geometric g(0.5L);
  // The cap goes in and the number of terms used comes out through the same variable.
  std::uintmax_t terms = tools::max_series_iterations;
  const LD sum = tools::sum_series(g, std::numeric_limits<LD>::epsilon(), terms, 0.0L);
  EXPECT_NEAR(static_cast<double>(sum), 2.0, 1e-18);
  EXPECT_LT(terms, 100u);
}

TEST(SeriesEngine, ZeroFirstTermStopsAtOnce) {
  Constant zero{0.0L};
  std::uintmax_t terms = tools::max_series_iterations;
  // Term and sum are both 0 here, so a strict "term < epsilon * sum" would not stop the loop.
  EXPECT_EQ(tools::sum_series(zero, std::numeric_limits<LD>::epsilon(), terms, 0.0L), 0.0L);
  EXPECT_LT(terms, tools::max_series_iterations);
}

TEST(SeriesEngine, NonShrinkingTermsRunTheWholeCap) {
  Constant one{1.0L};
  std::uintmax_t terms = tools::max_series_iterations;
  const LD sum = tools::sum_series(one, std::numeric_limits<LD>::epsilon(), terms, 0.0L);
  EXPECT_EQ(terms, tools::max_series_iterations);  // the caller raises the evaluation error
  // Adding ones is exact at this size, so the sum also shows that the cap is one million.
  EXPECT_EQ(sum, 1000000.0L);
}

TEST(ContinuedFraction, ModifiedLentz) {
  RootTwo g;
  const auto r = tools::lentz_continued_fraction(g, 0.0L, 2 * std::numeric_limits<LD>::epsilon(), 1000);
  EXPECT_TRUE(r.converged);
  EXPECT_NEAR(static_cast<double>(r.value - (std::sqrt(2.0L) - 1)), 0.0, 1e-18);

  ZeroFirstDenominator z;  // 1/(0 + 1/(2 + 1/(2 + ...))) = 2 + (sqrt 2 - 1) = 1 + sqrt 2
  const auto rz = tools::lentz_continued_fraction(z, 0.0L, 2 * std::numeric_limits<LD>::epsilon(), 1000);
  EXPECT_TRUE(rz.converged);
  EXPECT_TRUE(std::isfinite(rz.value));
  EXPECT_NEAR(static_cast<double>(rz.value - (1 + std::sqrt(2.0L))), 0.0, 1e-17);

  RootTwo capped;
  const auto rc = tools::lentz_continued_fraction<true>(capped, 0.0L, 0.0L, 50);  // |delta - 1| < 0 never holds
  EXPECT_FALSE(rc.converged);
  // Each step shrinks the error about 0.17 times, so fifty steps are ample for the value; only the
  // zero tolerance prevents convergence.
  EXPECT_EQ(rc.steps, 50u);
}
