// Hankel's large-argument expansions and the small-argument series of J and Y:
// the thresholds and stopping rules, the closed forms at order 1/2, the
// prefixes and rescales of the series, and their error reports. Expected
// values marked "mpmath" are mpmath's at 30 digits.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "special/bessel/large_x.hpp"
#include "special/bessel/small_z.hpp"

namespace vd = velth::math::detail;
using velth::math::ErrnoPolicy;
using velth::math::ThrowingPolicy;
using LD = long double;

namespace {

constexpr int kSentinel = 12345;
constexpr LD kEps = std::numeric_limits<LD>::epsilon();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();
const LD kInf = std::numeric_limits<LD>::infinity();
constexpr LD kPi = 3.14159265358979323846264338327950288L;
const ErrnoPolicy kErrno;

LD rel(LD a, LD b) { return std::fabs(a - b) / std::fabs(b); }

struct Case {
  LD v;
  LD x;
  LD expected;
};

}  // namespace

// ---------------------------------------------------------------------------
// Large x

TEST(BesselLargeX, LimitSitsAt235TimesTheOrder) {
  // max(|v|, 1) < x 2^(-63/8), 2^(63/8) = 234.75
  EXPECT_FALSE(vd::bessel_large_x_limit(LD(0), LD(234)));
  EXPECT_TRUE(vd::bessel_large_x_limit(LD(0), LD(235)));
  EXPECT_FALSE(vd::bessel_large_x_limit(LD(0.5), LD(234)));  // orders below 1 count as 1
  EXPECT_TRUE(vd::bessel_large_x_limit(LD(0.5), LD(235)));
  EXPECT_FALSE(vd::bessel_large_x_limit(LD(10), LD(2347)));
  EXPECT_TRUE(vd::bessel_large_x_limit(LD(10), LD(2348)));
  EXPECT_TRUE(vd::bessel_large_x_limit(LD(-10), LD(2348)));  // the order enters as |v|
  EXPECT_FALSE(vd::bessel_large_x_limit(kNaN, LD(1e30)));
  EXPECT_FALSE(vd::bessel_large_x_limit(LD(0), kNaN));
  EXPECT_TRUE(vd::bessel_large_x_limit(LD(1e30), kInf));
}

TEST(BesselLargeX, TruncatedExpansionMatchesMpmath) {
  const Case j[] = {
      {0, 300, -0.03329855487630566800748309L},
      {2.5, 1000, -0.02090577272340679433149311L},
      {10, 2400, -0.00958729329154615820286829L},
      {0.3, 250, -0.04282897559149038045893686L},
  };
  const Case y[] = {
      {0, 300, -0.03183188973000339801484418L},
      {2.5, 1000, 0.01412693700240390005836116L},
      {10, 2400, 0.01316602987578275198227143L},
      {0.3, 250, -0.02668622640698926529831307L},
  };
  // Absolute error relative to the envelope sqrt(2/(pi x)).
  for (const auto& c : j) {
    const LD env = std::sqrt(2 / (kPi * c.x));
    EXPECT_LE(std::fabs(vd::asymptotic_bessel_j_large_x_2(c.v, c.x) - c.expected) / env, 8 * kEps)
        << c.v << " " << c.x;
  }
  for (const auto& c : y) {
    const LD env = std::sqrt(2 / (kPi * c.x));
    EXPECT_LE(std::fabs(vd::asymptotic_bessel_y_large_x_2(c.v, c.x) - c.expected) / env, 8 * kEps)
        << c.v << " " << c.x;
  }
}

TEST(BesselLargeX, OrderOneHalfIsTheClosedForm) {
  // mu = 1 cancels every correction: J = sqrt(2/(pi x)) sin x, Y = -sqrt(2/(pi x)) cos x.
  for (const LD x : {LD(9), LD(20.5), LD(300), LD(12345.678)}) {
    const LD env = std::sqrt(2 / (x * 3.14159265358979323851L));
    if (vd::bessel_large_x_limit(LD(0.5), x)) {
      EXPECT_LE(std::fabs(vd::asymptotic_bessel_j_large_x_2(LD(0.5), x) - env * std::sin(x)), 4 * kEps * env) << x;
      EXPECT_LE(std::fabs(vd::asymptotic_bessel_y_large_x_2(LD(0.5), x) + env * std::cos(x)), 4 * kEps * env) << x;
    }
    LD J = kNaN;
    LD Y = kNaN;
    ASSERT_TRUE(vd::hankel_pq_expansion(LD(0.5), x, &J, &Y, kErrno)) << x;
    EXPECT_LE(std::fabs(J - env * std::sin(x)), 4 * kEps * env) << x;
    EXPECT_LE(std::fabs(Y + env * std::cos(x)), 4 * kEps * env) << x;
  }
}

TEST(BesselLargeX, InfiniteArgumentGivesNaN) {
  EXPECT_TRUE(std::isnan(vd::asymptotic_bessel_j_large_x_2(LD(0), kInf)));
  EXPECT_TRUE(std::isnan(vd::asymptotic_bessel_y_large_x_2(LD(3), kInf)));
}

TEST(BesselHankelPQ, ConvergedValuesMatchMpmath) {
  const struct {
    LD v, x, J, Y;
  } cases[] = {
      {0, 30, -0.08636798358104021133596232L, -0.1172957316866640252512479L},
      {1.5, 30, -0.02726794571117768779587658L, 0.1431806436837721883083077L},
      {3, 50, 0.09273480406163443202056225L, 0.06445912206022248700674264L},
      {0.25, 40, 0.05491175234259973171658703L, 0.113574918747604884860883L},
  };
  for (const auto& c : cases) {
    LD J = kNaN;
    LD Y = kNaN;
    errno = kSentinel;
    ASSERT_TRUE(vd::hankel_pq_expansion(c.v, c.x, &J, &Y, kErrno)) << c.v << " " << c.x;
    EXPECT_EQ(errno, kSentinel);
    const LD env = std::sqrt(2 / (kPi * c.x));
    EXPECT_LE(std::fabs(J - c.J) / env, 16 * kEps) << c.v << " " << c.x;
    EXPECT_LE(std::fabs(Y - c.Y) / env, 16 * kEps) << c.v << " " << c.x;
  }
}

TEST(BesselHankelPQ, DivergentOrNaNIsNotConvergedAndLeavesOutputs) {
  const struct {
    LD v, x;
  } cases[] = {
      {40, 9},      // the first ratio is already about 44
      {12, 8.5L},   // shrinks for a while, then grows before reaching 2^-62
      {0, 20},      // smallest term about e^-40, above 2^-62 P
      {kNaN, 20},   // every test fails: one pass
      {2, kNaN},
      {kInf, 20},
  };
  for (const auto& c : cases) {
    LD J = 7;
    LD Y = 9;
    EXPECT_FALSE(vd::hankel_pq_expansion(c.v, c.x, &J, &Y, kErrno)) << c.v << " " << c.x;
    EXPECT_EQ(J, 7);
    EXPECT_EQ(Y, 9);
  }
}

// ---------------------------------------------------------------------------
// Small x: the J series

TEST(BesselJSmallZ, ZeroArgument) {
  errno = kSentinel;
  EXPECT_EQ(vd::bessel_j_small_z_series(LD(0), LD(0), kErrno), 1);  // pow(0, 0) / Gamma(1)
  EXPECT_EQ(vd::bessel_j_small_z_series(LD(2.5), LD(0), kErrno), 0);
  EXPECT_EQ(errno, kSentinel);
  // The logarithmic prefix: exp(v log 0 - lgamma(v + 1)) = 0 (the C library's
  // log(0) may set ERANGE on its own).
  EXPECT_EQ(vd::bessel_j_small_z_series(LD(300), LD(0), kErrno), 0);
}

TEST(BesselJSmallZ, MatchesMpmathOnBothPrefixes) {
  const Case cases[] = {
      {0.5, LD(0.1), 0.251892940326000952671563L},
      {3, 2, 0.1289432494744020510987933L},
      {10, 6, 0.006963981002790316321709157L},
      {0, LD(4.9), -0.2097383275853262029529134L},
      {169.5, 10, 4.639495296172801178651822e-188L},  // direct prefix (v < 170)
      {200, 10, 6.967530155393544455709418e-236L},    // logarithmic prefix
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    const LD r = vd::bessel_j_small_z_series(c.v, c.x, kErrno);
    // The logarithmic prefix loses about log2(v log(x/2)) bits to exp.
    const LD tol = c.v >= 170 ? 4096 * kEps : 32 * kEps;
    EXPECT_LE(rel(r, c.expected), tol) << c.v << " " << c.x;
    EXPECT_EQ(errno, kSentinel);
  }
}

TEST(BesselJSmallZ, NaNArgumentFailsAtOnce) {
  for (const auto& [v, x] : {std::pair<LD, LD>{kNaN, 1}, {kNaN, 0}, {2, kNaN}}) {
    errno = kSentinel;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(std::isnan(vd::bessel_j_small_z_series(v, x, kErrno)));
    EXPECT_EQ(errno, EDOM);  // what the series reports once its cap is spent
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2));
  }
}

// ---------------------------------------------------------------------------
// Small x: the Y series

TEST(BesselYSmallZ, DirectPrefixMatchesMpmath) {
  const Case cases[] = {
      {0.5, LD(0.01), -7.97844666907275996469703L},
      {2.3, LD(0.7), -4.597355271478584821692369L},
      {0.75, LD(0.001), -116.6593438625023189651299L},
      {20.5, LD(0.3), -1.337753211907992675892117e+34L},
  };
  for (const auto& c : cases) {
    LD scale = 0;
    errno = kSentinel;
    const LD r = vd::bessel_y_small_z_series(c.v, c.x, &scale, kErrno);
    EXPECT_EQ(scale, 1);
    EXPECT_LE(rel(r, c.expected), 64 * kEps) << c.v << " " << c.x;
    EXPECT_EQ(errno, kSentinel);
  }
  // Order one half: Y = -sqrt(2/(pi x)) cos x.
  LD scale = 0;
  const LD x = 0.01L;
  EXPECT_LE(rel(vd::bessel_y_small_z_series(LD(0.5), x, &scale, kErrno), -std::sqrt(2 / (kPi * x)) * std::cos(x)),
            16 * kEps);
}

TEST(BesselYSmallZ, LogarithmicPrefixRescalesOnce) {
  // ln|Y_1500.5(0.5)| = 11549.739... (mpmath) exceeds ln LDBL_MAX: the value
  // comes back divided by LDBL_MAX/4, with that scale reported.
  // (The second series' prefix underflows in the C library's exp, which may
  // set ERANGE by itself; it is far below the first.)
  LD scale = 0;
  const LD r = vd::bessel_y_small_z_series(LD(1500.5), LD(0.5), &scale, kErrno);
  EXPECT_EQ(scale, 3.36210314311209350663e-4932L);
  ASSERT_LT(r, 0);
  const LD ln_max_div_4 = 11355.13711193302405887304L;  // mpmath
  EXPECT_NEAR(std::log(-r) + ln_max_div_4, 11549.73949204598700596176L, 1e-12L);
}

TEST(BesselYSmallZ, PrefixBeyondOneRescaleIsMinusInfinity) {
  // ln|Y_3000.5(0.5)| is about 25170: two rescales' worth.
  LD scale = 42;
  errno = kSentinel;
  const LD r = vd::bessel_y_small_z_series(LD(3000.5), LD(0.5), &scale, kErrno);
  EXPECT_EQ(r, -kInf);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(scale, 42);  // left as it was
}

TEST(BesselYSmallZ, NaNArgumentFailsAtOnce) {
  LD scale = 0;
  errno = kSentinel;
  EXPECT_TRUE(std::isnan(vd::bessel_y_small_z_series(kNaN, LD(0.5), &scale, kErrno)));
  EXPECT_EQ(errno, EDOM);
  EXPECT_EQ(scale, 1);
}

// ---------------------------------------------------------------------------
// Integer orders at x below 2^-63

TEST(BesselYnSmallZ, LeadingTermsMatchMpmath) {
  const struct {
    int n;
    LD expected;
  } cases[] = {
      {0, -29.39122825028579689510235L},
      {1, -63661977236758137799.20469L},
      {2, -1.273239544735162825817117e+40L},
      {3, -5.092958178940651582600565e+60L},
      {5, -2.444619925891513027807082e+102L},
      {40, -7.138961349636770244988184e+857L},
  };
  for (const auto& c : cases) {
    LD scale = 1;
    errno = kSentinel;
    const LD r = vd::bessel_yn_small_z(c.n, LD(1e-20), &scale, kErrno);
    EXPECT_EQ(scale, 1);
    EXPECT_LE(rel(r, c.expected), 8 * kEps * (c.n > 2 ? c.n : 1)) << c.n;
    EXPECT_EQ(errno, kSentinel);
  }
}

TEST(BesselYnSmallZ, HugeQuotientRescalesThenOverflows) {
  // (x/2)^1000 underflows to 0: the quotient does not fit even after the rescale.
  LD scale = 1;
  errno = kSentinel;
  EXPECT_EQ(vd::bessel_yn_small_z(1000, LD(1e-20), &scale, kErrno), -kInf);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(scale, 1 / 1.48716436919653970628e+4931L);

  // Y_250(6.3e-20): (x/2)^250 = 10^-4875 still fits, the quotient
  // 249!/(pi (x/2)^250) = e^12353 does not, and after one division by
  // LDBL_MAX/8 it does.
  scale = 1;
  errno = kSentinel;
  const LD r = vd::bessel_yn_small_z(250, LD(6.3e-20), &scale, kErrno);
  EXPECT_EQ(errno, kSentinel);
  EXPECT_EQ(scale, 1 / 1.48716436919653970628e+4931L);
  ASSERT_TRUE(std::isfinite(r));
  ASSERT_LT(r, 0);
  EXPECT_NEAR(std::log(-r) - std::log(scale), 12353.4538927479843224194L, 1e-14L * 12353);  // mpmath
}

TEST(BesselYnSmallZ, FactorialBeyondRangeThrowsUnderThrowingGamma) {
  // (n - 1)! above the long double range (n beyond about 1755): the gamma
  // call under ThrowingPolicy throws whatever the caller's policy.
  LD scale = 1;
  EXPECT_THROW(vd::bessel_yn_small_z(2000, LD(1e-20), &scale, kErrno), std::overflow_error);
  // Just below the limit the gamma branch still gives a finite factorial; the
  // quotient overflows as in the previous test.
  scale = 1;
  errno = kSentinel;
  EXPECT_EQ(vd::bessel_yn_small_z(1700, LD(1e-20), &scale, kErrno), -kInf);
  EXPECT_EQ(errno, ERANGE);
}
