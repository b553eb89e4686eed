// Exception safety: no exception leaves an exported function.
//
// A few internal helpers run under ThrowingPolicy whatever the caller's policy
// (sin_pi for a negative argument, the gamma function of the small-argument
// Neumann series, zeta's guarded region, atanh and round in the third-kind
// elliptic integral, round in the first and second kinds, trunc and itrunc in
// K_nu, log1p in Carlson's R_C). Two layers keep their exceptions in:
//   1. the exported functions that reach a site report its failure as the
//      matching errno error would, and return normally;
//   2. velth::exports::guarded, around every exported body, turns anything
//      that still arrives into NaN with EDOM.
//
// ThrowingSites: each helper site present in the library throws what its
// policy says, and the guard contains it. ExportedCalls: the exported calls
// that drive a site, each with its documented value and errno; kSiteCalls
// has a row per input at which an exported function makes a site fail, and
// kFunctionsWithSites names the functions that must have rows once present.
//
// NaN and infinite arguments are decided at the entry of every exported
// function (docs/nan_inf.md), so the sites that only a NaN or an infinity
// makes fail are no longer reached from an exported call: round of the
// elliptic amplitude reduction (a NaN amplitude), atanh of a NaN in the
// third kind (k = 1 with a NaN amplitude), trunc of an infinite or NaN order
// of K_nu and Y_nu, trunc of zeta's s = -inf. ThrowingSites still tests each
// of those helpers on its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "exports/export_support.hpp"
#include "functions.hpp"
#include "special/carlson.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"

namespace {

constexpr int kSentinel = 12345;
constexpr long double kNaNL = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfL = std::numeric_limits<long double>::infinity();

using velth::math::ThrowingPolicy;
namespace vm = velth::math;
namespace vd = velth::math::detail;

enum class Thrown { Domain, Overflow, Rounding };

struct Site {
  const char* what;
  std::function<long double()> call;
  Thrown thrown;
};

// The ThrowingPolicy helpers of the library, each at an argument where it fails.
const std::vector<Site>& sites() {
  static const std::vector<Site> s = {
      {"sin_pi of a negative argument at or below -2^31 (through its ErrnoPolicy instance)",
       [] { return vd::sin_pi_imp(-3e9L, vm::ErrnoPolicy()); }, Thrown::Rounding},
      {"round of a NaN amplitude", [] { return vm::round(kNaNL, ThrowingPolicy()); }, Thrown::Rounding},
      {"round of an infinite amplitude", [] { return vm::round(-kInfL, ThrowingPolicy()); }, Thrown::Rounding},
      {"trunc of an infinite order", [] { return vm::trunc(kInfL, ThrowingPolicy()); }, Thrown::Rounding},
      {"itrunc of an order beyond int", [] { return static_cast<long double>(vm::itrunc(3e9L, ThrowingPolicy())); },
       Thrown::Rounding},
      {"atanh of a NaN", [] { return vd::atanh_imp(kNaNL, ThrowingPolicy()); }, Thrown::Domain},
      {"atanh at 1", [] { return vd::atanh_imp(1.0L, ThrowingPolicy()); }, Thrown::Overflow},
      {"the range check after atanh",
       [] { return vm::policies::check_long_double_range(kInfL, "velth::math::atanh<%1%>(%1%)", ThrowingPolicy()); },
       Thrown::Overflow},
      {"log1p below -1", [] { return vm::log1p(-2.0L, ThrowingPolicy()); }, Thrown::Domain},
      {"log1p at -1", [] { return vm::log1p(-1.0L, ThrowingPolicy()); }, Thrown::Overflow},
      {"gamma at a negative integer",
       [] { return vd::gamma_imp(-3.0L, ThrowingPolicy(), vm::lanczos::lanczos17m64()); }, Thrown::Domain},
      {"gamma beyond long double",
       [] { return vd::gamma_imp(2000.0L, ThrowingPolicy(), vm::lanczos::lanczos17m64()); }, Thrown::Overflow},
  };
  return s;
}

const char* kind(Thrown t) {
  switch (t) {
    case Thrown::Domain: return "std::domain_error";
    case Thrown::Overflow: return "std::overflow_error";
    case Thrown::Rounding: return "rounding_error";
  }
  return "?";
}

// What the site throws, by its standard base, or "none".
std::string thrown_by(const Site& s) {
  try {
    (void)s.call();
  } catch (const vm::rounding_error&) {
    return kind(Thrown::Rounding);
  } catch (const std::domain_error&) {
    return kind(Thrown::Domain);
  } catch (const std::overflow_error&) {
    return kind(Thrown::Overflow);
  } catch (...) {
    return "another exception";
  }
  return "none";
}

bool is_nan(double d) { return std::isnan(d); }

}  // namespace

TEST(ThrowingSites, EachSiteThrowsAndTheExportGuardContainsIt) {
  for (const Site& s : sites()) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(thrown_by(s), kind(s.thrown));
    errno = kSentinel;
    const double r = velth::exports::guarded([&] { return static_cast<double>(s.call()); });
    EXPECT_TRUE(is_nan(r));
    EXPECT_EQ(errno, EDOM);
  }
}

TEST(ThrowingSites, CarlsonRCLog1pCannotFailFromAnExportedCall) {
  // R_C and R_C(1, 1 + y) take their logarithms from the elementary kernels,
  // which never throw; the ThrowingPolicy log1p they once called passes s and
  // -s with 0 <= s < sqrt(1/2), and a NaN s, without throwing either. Both
  // ends of that range, and NaN, through log1p and through R_C:
  for (const long double s : {0.0L, 0.70710678118654752440L, kNaNL}) {
    long double r = 0;
    EXPECT_NO_THROW(r = vm::log1p(-s, ThrowingPolicy()) + vm::log1p(s, ThrowingPolicy()));
    EXPECT_EQ(std::isnan(r), std::isnan(s));
  }
  EXPECT_NO_THROW((void)vd::ellint_rc_imp(kNaNL, 1.0L, ThrowingPolicy()));
  EXPECT_NO_THROW((void)vd::ellint_rc1p_imp(kNaNL, ThrowingPolicy()));
}

TEST(ThrowingSites, GuardContainsAnyExceptionAndPassesNormalResults) {
  const auto one = [] { return 1.0; };
  static_assert(noexcept(velth::exports::guarded(one)), "the guard must be noexcept");
  const std::vector<std::function<double()>> throwers = {
      [] () -> double { throw std::bad_alloc(); },
      [] () -> double { throw 42; },
      [] () -> double { velth::throw_exception(vm::evaluation_error("no convergence")); },
  };
  for (const auto& t : throwers) {
    errno = kSentinel;
    EXPECT_TRUE(is_nan(velth::exports::guarded(t)));
    EXPECT_EQ(errno, EDOM);
  }
  errno = kSentinel;
  EXPECT_EQ(velth::exports::guarded([] { return -0.0; }), 0.0);
  EXPECT_TRUE(std::signbit(velth::exports::guarded([] { return -0.0; })));
  EXPECT_EQ(errno, kSentinel);
  errno = kSentinel;
  EXPECT_EQ(velth::exports::guarded([] {
              errno = ERANGE;
              return HUGE_VAL;
            }),
            HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
}

namespace {

// An exported call that makes an internal ThrowingPolicy site fail, with the
// value (NaN matches any NaN) and errno it documents.
struct SiteCall {
  const char* function;  // the name in the function table
  const char* site;
  std::vector<double> d;
  std::vector<unsigned> u;
  double value;
  int err;  // 0: errno untouched
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row per input at which an exported function makes a site fail (the
// Laguerre, Hermite and Legendre families and beta call no ThrowingPolicy
// helper; F and E reach one only with a NaN amplitude, see above). Values and
// errno as the header documents them.
const std::vector<SiteCall> kSiteCalls = {
    {"ellint_3", "past the pole, k = 1", {1.0, 0x1.72f9cba9c3064p+5, 0x1.2dd6d2e00c44cp-3}, {}, kNaN, EDOM},
    {"riemann_zeta", "itrunc of an even s below -2^31 in the guarded region (caught)", {-3e9}, {}, 0.0, 0},
    {"riemann_zeta", "itrunc of an odd s below -2^31 in the guarded region (caught), then the overflow",
     {-2147483649.0}, {}, -kInf, ERANGE},
    {"riemann_zeta", "overflow with a value at a negative odd integer in the guarded region (caught)", {-3001.0}, {},
     -kInf, ERANGE},
    {"riemann_zeta", "itrunc of s/2 beyond int (s <= -2^32, odd)", {-4294967297.0}, {}, -kInf, ERANGE},
    {"riemann_zeta", "itrunc of s/2 beyond int (s <= -2^32, half-integer)", {-4294967295.5}, {}, kInf, ERANGE},
    {"cyl_bessel_k", "an integral order beyond int: no conversion, K beyond the range", {-3e9, 1.0}, {}, kInf, ERANGE},
    {"cyl_bessel_k", "an integral order beyond int: no conversion, K below the range", {3e9, 1e300}, {}, 0.0, ERANGE},
    {"cyl_bessel_k", "the order 2^31: no conversion, K beyond the range", {2147483648.0, 1.0}, {}, kInf, ERANGE},
    {"cyl_bessel_i", "sin_pi of a reflected integral order beyond the int range, I below the range", {-3e9, 1.0}, {}, 0.0,
     ERANGE},
    {"cyl_bessel_i", "sin_pi of a reflected order beyond the int range", {-2147483648.25, 1.0}, {}, kInf, ERANGE},
    {"cyl_neumann", "an integral order beyond int: no conversion, Y beyond the range", {3e9, 1.0}, {}, -kInf, ERANGE},
    {"cyl_neumann", "gamma overflow on the leading-term path, n = 1800", {1800.0, 1e-30}, {}, -kInf, ERANGE},
    {"cyl_neumann", "gamma overflow on the leading-term path, n = -1800", {-1800.0, 1e-30}, {}, -kInf, ERANGE},
};

// The functions whose calls reach a ThrowingPolicy site: each must have rows
// in kSiteCalls once it is in the library.
// (J_nu, j_n and y_n call sin_pi and cos_pi under ThrowingPolicy only with
// reduced arguments that cannot fail, and the complete third kind never
// reaches atanh.)
const char* const kFunctionsWithSites[] = {
    "cyl_bessel_i", "cyl_bessel_k", "cyl_neumann", "ellint_3", "riemann_zeta",
};

const velth_eval::Function* find_function(const std::string& name) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (name == velth_eval::functions()[i].name) return &velth_eval::functions()[i];
  }
  return nullptr;
}

}  // namespace

TEST(ExportedCalls, ReachingAThrowingSiteReturnNormallyWithTheDocumentedResult) {
  std::vector<std::string> missing;
  for (const char* name : kFunctionsWithSites) {
    if (find_function(name) == nullptr) continue;
    bool has_row = false;
    for (const SiteCall& c : kSiteCalls) has_row = has_row || std::strcmp(c.function, name) == 0;
    if (!has_row) missing.push_back(name);
  }
  for (const std::string& name : missing) ADD_FAILURE() << "velth_" << name << " reaches a ThrowingPolicy site but has no row";
  if (kSiteCalls.empty()) GTEST_SKIP() << "no exported function of this build reaches a ThrowingPolicy site";
  for (const SiteCall& c : kSiteCalls) {
    const velth_eval::Function* f = find_function(c.function);
    ASSERT_NE(f, nullptr) << c.function;
    SCOPED_TRACE(std::string("velth_") + c.function + ": " + c.site);
    errno = kSentinel;
    const double r = f->call(c.d.data(), c.u.data());
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(r)) << r;
    } else {
      EXPECT_EQ(r, c.value);
    }
    EXPECT_EQ(errno, c.err == 0 ? kSentinel : c.err);
  }
}
