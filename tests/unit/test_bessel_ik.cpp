// Modified Bessel functions I and K: error paths and their errno, bad and
// non-finite input, the special orders and arguments, both sides of the
// method thresholds inside the joint engine, and orders too large to round.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>

#include "special/bessel/cyl_i_k.hpp"
#include "velth_math_tr1.h"

namespace {

using velth::math::ErrnoPolicy;
namespace d = velth::math::detail;

constexpr int kSentinel = 12345;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const long double kLNaN = std::numeric_limits<long double>::quiet_NaN();

long double rel(long double a, long double b) { return std::fabs(a - b) / std::fabs(b); }

struct Outcome {
  double value;
  int err;
};

Outcome call_i(double v, double x) {
  errno = kSentinel;
  const double r = velth_cyl_bessel_i(v, x);
  return {r, errno};
}

Outcome call_k(double v, double x) {
  errno = kSentinel;
  const double r = velth_cyl_bessel_k(v, x);
  return {r, errno};
}

// Same double, NaN included; zeros compared with their sign.
::testing::AssertionResult same(double got, double want) {
  if (std::isnan(want) ? std::isnan(got) : (got == want && std::signbit(got) == std::signbit(want))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

struct Case {
  double v;
  double x;
  double want;
  int err;  // kSentinel: errno untouched
};

}  // namespace

// ---------------------------------------------------------------------------
// Error paths and special arguments of the exported functions.

TEST(BesselIK, ExportedIErrorsAndSpecialArguments) {
  const Case cases[] = {
      {2.5, -2.0, kNaN, EDOM},        // negative x needs an integral order
      {kNaN, -2.0, kNaN, kSentinel},  // a NaN is no domain error
      {0.0, 0.0, 1.0, kSentinel},     // x = 0
      {2.5, 0.0, 0.0, kSentinel},
      {-2.5, 0.0, 0.0, kSentinel},    // the x = 0 test comes before the reflection
      {-3.0, 0.0, 0.0, kSentinel},
      {1e10, 0.0, 0.0, kSentinel},
      {kNaN, 0.0, kNaN, kSentinel},   // I_NaN(0) is NaN, not 0
      {kInf, 0.0, 0.0, kSentinel},
      {0.0, kNaN, kNaN, kSentinel},   // closed forms: NaN without errno
      {1.0, kNaN, kNaN, kSentinel},
      {0.5, kNaN, kNaN, kSentinel},
      {0.0, kInf, kInf, kSentinel},   // I_v(+inf) = +inf: the exact limit, no overflow
      {1.0, kInf, kInf, kSentinel},
      {0.5, kInf, kInf, kSentinel},
      {2.5, kInf, kInf, kSentinel},
      {-2.5, kInf, kInf, kSentinel},
      {3.0, -kInf, -kInf, kSentinel},  // I_n(-x) = (-1)^n I_n(x)
      {2.0, -kInf, kInf, kSentinel},
      {0.0, 1e5, kInf, ERANGE},       // beyond the double range
      {0.5, 11356.0, kInf, ERANGE},   // the split-exponential form of I_{1/2}
  };
  for (const Case& c : cases) {
    const Outcome o = call_i(c.v, c.x);
    EXPECT_TRUE(same(o.value, c.want)) << "I(" << c.v << ", " << c.x << ")";
    EXPECT_EQ(o.err, c.err) << "I(" << c.v << ", " << c.x << ")";
  }
}

TEST(BesselIK, ExportedKErrorsAndSpecialArguments) {
  const Case cases[] = {
      {2.0, -1.0, kNaN, EDOM},     // negative x, any order
      {2.5, -1.0, kNaN, EDOM},
      {kNaN, -1.0, kNaN, kSentinel},  // a NaN is no domain error
      {0.0, 0.0, kInf, ERANGE},    // x = 0: integral orders are +inf
      {3.0, 0.0, kInf, ERANGE},
      {-3.0, 0.0, kInf, ERANGE},
      {0.5, 0.0, kNaN, EDOM},      // ... the others NaN
      {kNaN, 0.0, kNaN, kSentinel},
      {0.0, kInf, 0.0, kSentinel},  // K(+inf) = 0
      {7.0, kInf, 0.0, kSentinel},
      {2.5, kInf, 0.0, kSentinel},  // through Steed's fraction, which 0 * inf would stall
      {0.0, kNaN, kNaN, kSentinel},
      {3.0, kNaN, kNaN, kSentinel},
      {3000.0, 1.0, kInf, ERANGE},  // the recurrence rescales, then overflows
      {1000.5, 1e-10, kInf, ERANGE},
      {0.0, 800.0, 0.0, ERANGE},    // underflow of the double
      {0.0, 12000.0, 0.0, ERANGE},  // ... and of the long double: still reported
      {7.0, 12000.0, 0.0, ERANGE},
      {2.5, 12000.0, 0.0, ERANGE},
  };
  for (const Case& c : cases) {
    const Outcome o = call_k(c.v, c.x);
    EXPECT_TRUE(same(o.value, c.want)) << "K(" << c.v << ", " << c.x << ")";
    EXPECT_EQ(o.err, c.err) << "K(" << c.v << ", " << c.x << ")";
  }
}

// A NaN x on the general-order path: the exported functions return NaN at
// their entry, without errno; inside, Steed's fraction and the ratio fraction
// end at once where they would end after their 1,000,000 steps (NaN with
// EDOM, the evaluation error of the iteration).
TEST(BesselIK, NaNArgumentOnTheGeneralPathIsImmediate) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 500; ++i) {
    const Outcome oi = call_i(2.5 + i * 0.001, kNaN);
    ASSERT_TRUE(std::isnan(oi.value));
    ASSERT_EQ(oi.err, kSentinel);
    const Outcome ok = call_k(-2.5 - i * 0.001, kNaN);
    ASSERT_TRUE(std::isnan(ok.value));
    ASSERT_EQ(ok.err, kSentinel);
    // The power series, which the ratio x/v keeps from NaN x, on its own.
    errno = kSentinel;
    ASSERT_TRUE(std::isnan(d::bessel_i_small_z_series(2.5L + i, kLNaN, ErrnoPolicy())));
    ASSERT_EQ(errno, EDOM);
  }
  // 1500 capped runs would take many seconds.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

// Finite orders that cannot be rounded to int, |v| >= 2^31 - 1/2: Debye's
// expansion at any x, with ERANGE only where the value leaves the range.
// NaN and infinite orders are decided at the entry: NaN without errno, the
// limit in the order (0 for I, +inf for K, without errno) or NaN with EDOM
// where there is none.
TEST(BesselIK, OrdersBeyondIntByTheExpansionOrTheirLimits) {
  // x ~ 0.6627 v: the band where I_v and K_v are finite (v eta ~ 0). The
  // values there are Debye's expansion in mpmath at 60 digits (20 terms, the
  // last below 1e-180; I_v K_{v+1} + I_{v+1} K_v = 1/x to 1e-61).
  const double band = 0.66274341934918158097 * 3e9;
  const Case i_cases[] = {
      {kNaN, 1.0, kNaN, kSentinel},
      {kNaN, 1e10, kNaN, kSentinel},
      {kInf, 1.0, 0.0, kSentinel},     // I_v(x) -> 0 as v -> inf
      {kInf, 5.0, 0.0, kSentinel},     // (the power series would give exp(inf - inf))
      {-kInf, 1.0, kNaN, EDOM},        // sin(v pi) K_v has no limit
      {3e9, 1e-9, 0.0, ERANGE},        // far below the band: underflow
      {3e9, 1e10, kInf, ERANGE},       // far above it: overflow
      {3e9, 1e9, 0.0, ERANGE},         // below it: 0
      {3e9, band, 6.6499281884176755e-06, kSentinel},  // inside it: the value
      {-3e9, 1e9, 0.0, ERANGE},        // integral: no reflection term
      {-(3e9 + 0.5), 1.0, kInf, ERANGE},   // sin(v pi) = +1 times K = +inf
      {-(3e9 + 1.5), 1.0, -kInf, ERANGE},  // sin(v pi) = -1
      {3e9, -1e10, kInf, ERANGE},      // even order: I(-x) = I(x)
      {3e9 + 1, -1e10, -kInf, ERANGE},   // odd order
      {kInf, kInf, kNaN, EDOM},        // no limit in both
  };
  for (const Case& c : i_cases) {
    const Outcome o = call_i(c.v, c.x);
    EXPECT_TRUE(same(o.value, c.want)) << "I(" << c.v << ", " << c.x << ") = " << o.value;
    EXPECT_EQ(o.err, c.err) << "I(" << c.v << ", " << c.x << ")";
  }
  const Case k_cases[] = {
      {kNaN, 1.0, kNaN, kSentinel},
      {kInf, 1.0, kInf, kSentinel},  // K_v(x) -> +inf as |v| -> inf
      {-kInf, 1.0, kInf, kSentinel},
      {3e9, 1.0, kInf, ERANGE},      // integral and beyond int: Debye's expansion overflows
      {-3e9, 1.0, kInf, ERANGE},
      {3e9 + 0.5, 1.0, kInf, ERANGE},  // not integral: through bessel_ik
      {3e9, 1e10, 0.0, ERANGE},
      {3e9, band, 2.0891367444959488e-05, kSentinel},
      {3e9, 0.0, kInf, ERANGE},
      {3e9, -1.0, kNaN, EDOM},
      {kInf, kInf, kNaN, EDOM},      // no limit in both
  };
  for (const Case& c : k_cases) {
    const Outcome o = call_k(c.v, c.x);
    EXPECT_TRUE(same(o.value, c.want)) << "K(" << c.v << ", " << c.x << ") = " << o.value;
    EXPECT_EQ(o.err, c.err) << "K(" << c.v << ", " << c.x << ")";
  }
  // None of them runs a recurrence of ~2^31 steps.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i) {
    call_i(-(2147483648.5 + 2 * i), 7.0);
    call_k(2147483648.5 + i, 7.0);
    call_k(4294967296.0 + i, 7.0);
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

// ---------------------------------------------------------------------------
// Closed forms and symmetries.

TEST(BesselIK, HalfOrdersAndSymmetries) {
  errno = kSentinel;
  // I_{1/2} has its own closed form; I_{-1/2} and K_{+-1/2} come from bessel_ik.
  for (double x : {1e-10, 0.3, 1.0, 2.0, 2.5, 40.0, 700.0}) {
    const long double X = x;
    const long double i_half = std::sqrt(2 / (velth::math::constants::pi * X)) * std::sinh(X);
    const long double i_mhalf = std::sqrt(2 / (velth::math::constants::pi * X)) * std::cosh(X);
    const long double k_half = std::sqrt(velth::math::constants::pi / (2 * X)) * std::exp(-X);
    EXPECT_LE(rel(velth_cyl_bessel_i(0.5, x), i_half), 2.3e-16) << x;
    EXPECT_LE(rel(velth_cyl_bessel_i(-0.5, x), i_mhalf), 2.3e-16) << x;
    EXPECT_LE(rel(velth_cyl_bessel_k(0.5, x), k_half), 2.3e-16) << x;
    EXPECT_EQ(velth_cyl_bessel_k(-0.5, x), velth_cyl_bessel_k(0.5, x)) << x;
  }
  EXPECT_LE(rel(velth_cyl_bessel_i(-0.5, 1.0), 1.231200214592967446505891742454502603847L), 1.2e-16);
  EXPECT_LE(rel(velth_cyl_bessel_k(-0.5, 1.0), 0.4610685044478945584395758738756945896889L), 1.2e-16);
  for (double x : {0.01, 1.5, 2.0, 3.7, 55.0}) {
    // Negative integral orders: the reflection term is exactly 0.
    for (double n : {2.0, 3.0, 17.0}) {
      EXPECT_EQ(velth_cyl_bessel_i(-n, x), velth_cyl_bessel_i(n, x)) << n << " " << x;
      EXPECT_EQ(velth_cyl_bessel_k(-n, x), velth_cyl_bessel_k(n, x)) << n << " " << x;
    }
    EXPECT_EQ(velth_cyl_bessel_k(-2.5, x), velth_cyl_bessel_k(2.5, x)) << x;
    EXPECT_EQ(velth_cyl_bessel_k(-7.3, x), velth_cyl_bessel_k(7.3, x)) << x;
    // Integral orders and negative x.
    EXPECT_EQ(velth_cyl_bessel_i(3.0, -x), -velth_cyl_bessel_i(3.0, x)) << x;
    EXPECT_EQ(velth_cyl_bessel_i(2.0, -x), velth_cyl_bessel_i(2.0, x)) << x;
    EXPECT_EQ(velth_cyl_bessel_i(-3.0, -x), -velth_cyl_bessel_i(3.0, x)) << x;
  }
  EXPECT_EQ(errno, kSentinel);
}

// The reflection I_{-a} = I_a + 2/pi sin(a pi) K_a beyond the long double
// range takes the sign of sin(a pi) (the overflow of the reflection step).
TEST(BesselIK, ReflectionOverflowKeepsItsSign) {
  long double I, K;
  errno = kSentinel;
  d::bessel_ik(-1000.5L, 1e-10L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, std::numeric_limits<long double>::infinity());
  EXPECT_EQ(K, 0.0L);  // K was not asked for: 0 instead of an overflow
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  d::bessel_ik(-1001.5L, 1e-10L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, -std::numeric_limits<long double>::infinity());
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  d::bessel_ik(1000.5L, 1e-10L, &I, &K, d::want_k, ErrnoPolicy());
  EXPECT_EQ(K, std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(std::isnan(I));  // not asked for
  EXPECT_EQ(errno, ERANGE);
  // At small orders, through Temme's series, whose sinh and cosh of
  // sigma = -u ln(x/2) = -135 once came from expm1(sigma) = -1 exactly (and
  // turned into NaN): K_{24.75}(1.1e-235) overflows, sin(24.75 pi) > 0.
  for (const double v : {-24.752933025825769, -10.3}) {
    errno = kSentinel;
    EXPECT_EQ(velth_cyl_bessel_i(v, v < -20 ? 1.1425532062384667e-235 : 1e-300), HUGE_VAL) << v;
    EXPECT_EQ(errno, ERANGE) << v;
  }
}

// Beyond x ~ 11400 K at the reduced orders underflows the long double range,
// but I_v(x) and K_v(x) of orders near 1.5 x are still of order one; they are
// carried in scaled form. References: the uniform (Debye) expansion to five
// terms in mpmath, whose truncation error at these orders is below 1e-20.
TEST(BesselIK, LargeOrdersBeyondTheUnderflowOfK) {
  const struct {
    double v, x, want_k, want_i;
  } refs[] = {
      {18107.0, 12000.0, 0.014507602376447236, 0.0015865954022024473},
      {18107.5, 12000.0, 0.026430497299216119, 0.00087085964898790819},
      {30000.0, 20000.0, 3.030513776780507e-95, 4.5759583773788585e+89},
      {30000.25, 20000.0, 4.0854053606690843e-95, 3.3943816282339975e+89},
  };
  for (const auto& r : refs) {
    errno = kSentinel;
    EXPECT_LE(rel(velth_cyl_bessel_k(r.v, r.x), r.want_k), 2.3e-16L) << r.v;
    EXPECT_LE(rel(velth_cyl_bessel_i(r.v, r.x), r.want_i), 2.3e-16L) << r.v;
    EXPECT_LE(rel(velth_cyl_bessel_k(-r.v, r.x), r.want_k), 2.3e-16L) << r.v;
    EXPECT_EQ(errno, kSentinel) << r.v;
  }
  // The reflection of I there: I_a + 2/pi sin(a pi) K_a.
  EXPECT_LE(rel(velth_cyl_bessel_i(-18107.5, 12000.0), -0.015955317525201031L), 2.3e-16L);
  // Far outside the range, the limits at once (no recurrence of 2e9 steps).
  const Case cases[] = {
      {2000000000.5, 1e9, kInf, ERANGE},
      {0.5, 12000.0, 0.0, ERANGE},
      {20.0, 12000.0, 0.0, ERANGE},
  };
  for (const Case& c : cases) {
    const Outcome o = call_k(c.v, c.x);
    EXPECT_TRUE(same(o.value, c.want)) << "K(" << c.v << ", " << c.x << ")";
    EXPECT_EQ(o.err, c.err) << "K(" << c.v << ", " << c.x << ")";
  }
  EXPECT_EQ(call_i(2000000000.5, 1e9).value, 0.0);
  EXPECT_EQ(call_i(0.5, 12000.0).value, kInf);
}

// Orders near 2^31 within the int range: the recurrence stops as soon as its
// outcome is fixed (all zeros, or a scale underflowed to 0).
TEST(BesselIK, OrdersNearTheTopOfTheIntRangeAreFast) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(call_k(2000000000.5, 1.0).value, kInf);
  EXPECT_EQ(call_k(2000000000.0, 1.0).value, kInf);
  EXPECT_EQ(call_k(-2147483648.0, 1.0).value, kInf);
  EXPECT_EQ(call_k(2000000000.5, 10000.0).value, kInf);
  EXPECT_EQ(call_i(-2000000000.5, 1.0).value, kInf);
  EXPECT_EQ(call_i(-2000000001.5, 1.0).value, -kInf);
  EXPECT_EQ(call_k(2000000000.0, 20000.0).value, kInf);
  EXPECT_EQ(call_k(2000000000.0, 1e10).value, 0.0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

// ---------------------------------------------------------------------------
// The joint engine directly.

TEST(BesselIK, EngineOutputsAndErrors) {
  long double I = 0, K = 0;
  errno = kSentinel;
  EXPECT_EQ(d::bessel_ik(2.5L, -1.0L, &I, &K, d::want_i, ErrnoPolicy()), 1);
  EXPECT_TRUE(std::isnan(I));
  EXPECT_TRUE(std::isnan(K));
  EXPECT_EQ(errno, EDOM);

  // x = 0: I = 1 for order 0, K = +inf when wanted.
  errno = kSentinel;
  EXPECT_EQ(d::bessel_ik(0.0L, 0.0L, &I, &K, d::want_k, ErrnoPolicy()), 0);
  EXPECT_EQ(I, 1.0L);
  EXPECT_EQ(K, std::numeric_limits<long double>::infinity());
  EXPECT_EQ(errno, ERANGE);
  errno = kSentinel;
  d::bessel_ik(0.0L, 0.0L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, 1.0L);
  EXPECT_TRUE(std::isnan(K));
  EXPECT_EQ(errno, kSentinel);
  // A negative non-integral order at x = 0: I = +inf (and K, added for the
  // reflection, +inf); a negative integral one leaves I at 0.
  errno = kSentinel;
  d::bessel_ik(-0.5L, 0.0L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, std::numeric_limits<long double>::infinity());
  EXPECT_EQ(errno, ERANGE);
  d::bessel_ik(-2.0L, 0.0L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, 0.0L);
  // A NaN order: NaN for both, with the rounding report, even at x = 0.
  for (long double x : {0.0L, 1.0L, 5.0L}) {
    errno = kSentinel;
    d::bessel_ik(kLNaN, x, &I, &K, d::want_i, ErrnoPolicy());
    EXPECT_TRUE(std::isnan(I)) << x;
    EXPECT_TRUE(std::isnan(K)) << x;
    EXPECT_EQ(errno, ERANGE) << x;
  }
  // The large-x expansion is accepted at x = 2e4 (a = 0.3) and overflows
  // with its report; at 1.7e4 it is rejected, and the Wronskian's quotient
  // is +inf since K has underflowed (the C library's expl reports that
  // underflow itself); at 150 (x > 100 but the size test fails) the ratio
  // fraction gives the finite value.
  errno = kSentinel;
  d::bessel_ik(0.3L, 2e4L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, std::numeric_limits<long double>::infinity());
  EXPECT_EQ(errno, ERANGE);
  d::bessel_ik(0.3L, 1.7e4L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_EQ(I, std::numeric_limits<long double>::infinity());
  EXPECT_EQ(K, 0.0L);
  errno = kSentinel;
  d::bessel_ik(0.3L, 150.0L, &I, &K, d::want_i, ErrnoPolicy());
  EXPECT_LE(rel(I, 4.54223001653994328455702818159e+63L), 2e-18L);
  EXPECT_EQ(errno, kSentinel);
}

// x = 2 is Temme's series, anything above it Steed's fraction; at x = 2 both
// are valid, and they agree to working precision.
TEST(BesselIK, TemmeAndSteedAgreeAtTwo) {
  for (long double u : {-0.5L, -0.31L, -1e-12L, 0.0L, 0.125L, 0.4L, 0.5L}) {
    for (long double x : {2.0L, std::nextafter(2.0L, 3.0L), 1.9L}) {
      long double k_t, k1_t, k_s, k1_s;
      errno = kSentinel;
      d::temme_ik(u, x, &k_t, &k1_t, ErrnoPolicy());
      d::CF2_ik(u, x, &k_s, &k1_s, ErrnoPolicy());
      EXPECT_LE(rel(k_t, k_s), 4e-18L) << u << " " << x;
      EXPECT_LE(rel(k1_t, k1_s), 4e-18L) << u << " " << x;
      EXPECT_EQ(errno, kSentinel);
    }
  }
}

// x/v = 1/4 is the boundary of the power series: on it and above it the ratio
// fraction with the Wronskian is used. The two methods agree near it.
TEST(BesselIK, SeriesAndRatioFractionAgreeAtAQuarter) {
  for (long double v : {1.5L, 10.0L, 37.25L, 99.0L}) {
    const long double x = v / 4;
    long double I, K;
    d::bessel_ik(v, x, &I, &K, d::want_i, ErrnoPolicy());  // ratio fraction
    const long double s = d::bessel_i_small_z_series(v, x, ErrnoPolicy());
    EXPECT_LE(rel(I, s), 8e-18L) << v;
    const long double below = std::nextafter(x, 0.0L);
    EXPECT_EQ(d::cyl_bessel_i_imp(v, below, ErrnoPolicy()), d::bessel_i_small_z_series(v, below, ErrnoPolicy()));
    EXPECT_LE(rel(d::cyl_bessel_i_imp(v, below, ErrnoPolicy()), I), 8e-18L) << v;
  }
}

// K at x = 11356 and just below it: Steed's fraction switches to the
// logarithmic form of e^-x / S, K0 and K1 to split exponentials. The values
// are subnormal long doubles near 2e-4934 (mpmath references).
TEST(BesselIK, SplitExponentialsAtTheTopOfTheRange) {
  struct Ref {
    long double v, x, k;
  };
  const Ref refs[] = {
      {0.3L, 11356.0L, 1.668428861409280279073058e-4934L},
      {0.3L, 11355.5L, 2.750834711328237364187841e-4934L},
      {0.0L, 11356.0L, 1.668422250292283088267759e-4934L},
      {0.0L, 11355.5L, 2.750823810719130403151919e-4934L},
      {1.0L, 11356.0L, 1.668495708619315238741401e-4934L},
      {1.0L, 11355.5L, 2.750944931024469919965116e-4934L},
  };
  for (const Ref& r : refs) {
    long double K;
    if (r.v == 0) {
      K = d::bessel_k0_imp(r.x, velth::math::tools::tag64());
    } else if (r.v == 1) {
      K = d::bessel_k1_imp(r.x, velth::math::tools::tag64());
    } else {
      long double I;
      d::bessel_ik(r.v, r.x, &I, &K, d::want_k, ErrnoPolicy());
    }
    // Up to 9 bits of the significand are lost to the subnormal range, and
    // the logarithmic form rounds an exponent near -11360 (ulp 2^-50).
    EXPECT_LE(rel(K, r.k), 1e-15L) << r.v << " " << r.x;
  }
}

// The exported orders 0 and 1 are the fitted routines; K of integral order
// is the upward recurrence from them.
TEST(BesselIK, OrdersZeroAndOneUseTheFittedRoutines) {
  using velth::math::tools::tag64;
  for (double x : {0.5, 1.0, 7.75, 33.0}) {
    EXPECT_EQ(velth_cyl_bessel_i(0.0, x), static_cast<double>(d::bessel_i0_imp(static_cast<long double>(x), tag64())));
    EXPECT_EQ(velth_cyl_bessel_k(1.0, x), static_cast<double>(d::bessel_k1_imp(static_cast<long double>(x), tag64())));
  }
}

// A NaN x stops the integer-order recurrence of K at its first term: without
// the stop K_2000000000(NaN) ran 2e9 steps (about 19 s) to return NaN.
TEST(BesselIK, NaNArgumentStopsTheIntegerOrderRecurrence) {
  for (const double n : {2000000000.0, -2147483647.0, 100000000.0, 5.0}) {
    errno = kSentinel;
    EXPECT_TRUE(std::isnan(velth_cyl_bessel_k(n, kNaN))) << n;
    EXPECT_EQ(errno, kSentinel) << n;
  }
}
