// Error policies: what each kind of raise does under ErrnoPolicy and
// ThrowingPolicy, the message texts, and the exception machinery.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "policies/error_handling.hpp"

namespace pol = velth::math::policies;
using velth::math::ErrnoPolicy;
using velth::math::ThrowingPolicy;
using LD = long double;

namespace {

// Differs from 0, EDOM and ERANGE, so a test can tell an errno that was left alone from one that
// was cleared or set.
constexpr int kSentinel = 12345;
constexpr LD kInf = std::numeric_limits<LD>::infinity();
const LD kNaN = std::numeric_limits<LD>::quiet_NaN();

// Turns the outcome of f into a string so that one EXPECT_EQ covers both exception type and text.
// The two bracketed results match no expected message, so a wrong type or a missing throw shows up
// as a readable mismatch. E is given by the caller and is caught by reference, so classes derived
// from E match too.
template <class E, class F>
std::string message_of(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  } catch (...) {
    return "<wrong exception type>";
  }
  return "<nothing thrown>";
}

}  // namespace

TEST(ErrnoPolicy, EachKindSetsItsErrnoAndValue) {
  const ErrnoPolicy p;
  struct Case {
    const char* kind;
    LD value;
    int err;
    LD expected;  // NaN means: expect NaN
  };
  // The raise calls all run while this array is built, each one free to overwrite errno, so the
  // loop below can judge return values only.
  const Case cases[] = {
      {"domain", pol::raise_domain_error<LD>("f", "m", 2.0L, p), EDOM, kNaN},
      {"pole", pol::raise_pole_error<LD>("f", "m", 0.0L, p), EDOM, kNaN},
      {"overflow", pol::raise_overflow_error<LD>("f", "m", p), ERANGE, kInf},
      {"overflow with value", pol::raise_overflow_error<LD>("f", "m", 7.0L, p), ERANGE, kInf},
      {"underflow", pol::raise_underflow_error<LD>("f", "m", p), ERANGE, 0.0L},
      {"denormal", pol::raise_denorm_error<LD>("f", "m", 1e-4940L, p), ERANGE, 1e-4940L},
      {"evaluation", pol::raise_evaluation_error<LD>("f", "m", 0.25L, p), EDOM, 0.25L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass for the domain and pole
    // rows.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(c.value));
    } else {
      EXPECT_EQ(c.value, c.expected);
    }
  }
  // errno of each, checked one at a time from the sentinel.
  const auto errno_after = [](auto f) {
    // Without this reset, a call that sets nothing could pass on the value left by the one before
    // it: domain and pole both expect EDOM.
    errno = kSentinel;
    f();
    return errno;
  };
  EXPECT_EQ(errno_after([&] { pol::raise_domain_error<LD>("f", "m", 2.0L, p); }), EDOM);
  EXPECT_EQ(errno_after([&] { pol::raise_pole_error<LD>("f", "m", 0.0L, p); }), EDOM);
  EXPECT_EQ(errno_after([&] { pol::raise_overflow_error<LD>("f", "m", p); }), ERANGE);
  EXPECT_EQ(errno_after([&] { pol::raise_underflow_error<LD>("f", "m", p); }), ERANGE);
  EXPECT_EQ(errno_after([&] { pol::raise_denorm_error<LD>("f", "m", 1e-4940L, p); }), ERANGE);
  EXPECT_EQ(errno_after([&] { pol::raise_evaluation_error<LD>("f", "m", 0.25L, p); }), EDOM);
  EXPECT_EQ(errno_after([&] { pol::raise_rounding_error<int>("f", "m", 3e9L, p); }), ERANGE);
}

TEST(ErrnoPolicy, RoundingSaturates) {
  const ErrnoPolicy p;
  EXPECT_EQ(pol::raise_rounding_error<int>("f", "m", 3e9L, p), 2147483647);
  // INT_MIN is spelled as a subtraction because 2147483648 does not fit in an int, so negating
  // that literal would give a wider type.
  EXPECT_EQ(pol::raise_rounding_error<int>("f", "m", -3e9L, p), -2147483647 - 1);
  // NaN has no sign to choose a limit by; it shares the lower limit with large negative values.
  EXPECT_EQ(pol::raise_rounding_error<int>("f", "m", kNaN, p), -2147483647 - 1);
  EXPECT_EQ(pol::raise_rounding_error<int>("f", "m", kInf, p), 2147483647);
}

TEST(ThrowingPolicy, MessagesAndExceptionTypes) {
  const ThrowingPolicy p;
  // %1% stands for two things: the type name in the function text and the value in the message
  // text. Here -3.0L is printed as -3.
  EXPECT_EQ(message_of<std::domain_error>([&] {
              pol::raise_pole_error<LD>("velth::math::tgamma<%1%>(%1%)",
                                        "Evaluation of tgamma at a negative integer %1%.", -3.0L, p);
            }),
            "Error in function velth::math::tgamma<long double>(long double): Evaluation of tgamma at a negative "
            "integer -3.");
  EXPECT_EQ(message_of<std::overflow_error>(
                [&] { pol::raise_overflow_error<LD>("velth::math::tgamma<%1%>(%1%)", "Overflow Error", p); }),
            "Error in function velth::math::tgamma<long double>(long double): Overflow Error");
  // The type named in the text is that of the offending value, long double, not the int conversion
  // target.
  EXPECT_EQ(message_of<velth::math::rounding_error>([&] {
              pol::raise_rounding_error<int>("velth::math::round<%1%>(%1%)",
                                             "Value %1% can not be represented in the target integer type.", kNaN, p);
            }),
            "Error in function velth::math::round<long double>(long double): Value nan can not be represented in "
            "the target integer type.");
  EXPECT_EQ(message_of<std::domain_error>(
                [&] { pol::raise_domain_error<LD>("g<%1%>(%1%, %1%)", "x = %1% and again %1%", 0.5L, p); }),
            "Error in function g<long double>(long double, long double): x = 0.5 and again 0.5");
  // Missing texts fall back to the generic ones.
  EXPECT_EQ(message_of<std::domain_error>([&] { pol::raise_domain_error<LD>(nullptr, nullptr, 2.0L, p); }),
            "Error in function Unknown function operating on type long double: Cause unknown: error caused by bad "
            "argument with value 2");
  // The overload without a value has its own fallback text, which ends at "Cause unknown" since
  // there is no argument to print.
  EXPECT_EQ(message_of<std::overflow_error>([&] { pol::raise_overflow_error<LD>(nullptr, nullptr, p); }),
            "Error in function Unknown function operating on type long double: Cause unknown");
}

TEST(ThrowingPolicy, UnderflowAndDenormalAreIgnored) {
  const ThrowingPolicy p;
  errno = kSentinel;
  // The results equal those under ErrnoPolicy; the difference is that errno keeps the sentinel and
  // nothing is thrown.
  EXPECT_EQ(pol::raise_underflow_error<LD>("f", "m", p), 0.0L);
  EXPECT_EQ(pol::raise_denorm_error<LD>("f", "m", 1e-4940L, p), 1e-4940L);
  EXPECT_EQ(errno, kSentinel);
}

// %g switches to exponent form when the decimal exponent is below -4 or reaches the precision. So
// 1e20 prints in full with 21 digits, 1e21 does not, and 2^-13, about 1.22e-4, stays fixed. The
// last digits of 1/3 depend on a long double with a 64-bit significand.
TEST(MessageFormatting, PrecFormatIsTheGConversionAtPrecision21) {
  const struct {
    LD value;
    const char* text;
  } cases[] = {
      {-3.0L, "-3"},
      {0.5L, "0.5"},
      {1e20L, "100000000000000000000"},
      {1e21L, "1e+21"},
      {9.5367431640625e-07L, "9.5367431640625e-07"},  // 2^-20: exponent form below 1e-4
      {0.0001220703125L, "0.0001220703125"},          // 2^-13: fixed form
      {1.0L / 3.0L, "0.333333333333333333342"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {kNaN, "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(pol::detail::prec_format(c.value), c.text);
}

TEST(MessageFormatting, ReplaceAllNeverSearchesInsertedText) {
  std::string s = "a%1%b%1%";
  pol::detail::replace_all_in_string(s, "%1%", "long double");
  EXPECT_EQ(s, "along doubleblong double");
  // The replacement contains the search text, so scanning must resume after the inserted "aa";
  // restarting at it would find "a" again without end.
  std::string t = "xax";
  pol::detail::replace_all_in_string(t, "a", "aa");
  EXPECT_EQ(t, "xaax");
  std::string u = "none here";
  pol::detail::replace_all_in_string(u, "%1%", "y");
  EXPECT_EQ(u, "none here");
}

TEST(Exceptions, ThrownObjectCarriesMixinAndClones) {
  try {
    pol::raise_domain_error<LD>("f<%1%>", "bad %1%", 1.5L, ThrowingPolicy());
    FAIL() << "nothing thrown";
  } catch (const velth::exception& e) {
    // A plain raise attaches no throw location or extra data, so the mixin still reports its empty
    // values: null pointers and line -1.
    EXPECT_EQ(e.throw_function(), nullptr);
    EXPECT_EQ(e.throw_file(), nullptr);
    EXPECT_EQ(e.throw_line(), -1);
    EXPECT_EQ(e.error_info(), nullptr);
    // This is a cross-cast from one base of the thrown object to another, resolved through its
    // dynamic type.
    const auto* base = dynamic_cast<const velth::exception_detail::clone_base*>(&e);
    ASSERT_NE(base, nullptr);
    // The clone is a separate heap object owned by the test, which frees it below through the
    // clone_base pointer.
    const velth::exception_detail::clone_base* copy = base->clone();
    const auto* copy_std = dynamic_cast<const std::domain_error*>(copy);
    ASSERT_NE(copy_std, nullptr);
    EXPECT_STREQ(copy_std->what(), "Error in function f<long double>: bad 1.5");
    try {
      // What gets thrown is an exception object of its own, so copy stays valid and still has to
      // be deleted after the handler.
      copy->rethrow();
      FAIL() << "rethrow returned";
    } catch (const std::domain_error& again) {  // thrown as the clone_impl copy
      EXPECT_STREQ(again.what(), "Error in function f<long double>: bad 1.5");
    }
    delete copy;
  }
}

TEST(RangeCheck, ErrnoPolicyReportsInfinitiesAndDenormalsOnly) {
  const struct {
    LD value;
    bool reported;
  } cases[] = {
      {1.0L, false},    {0.0L, false},      {-0.0L, false},   {kNaN, false},
      {kInf, true},     {-kInf, true},      {1e-4940L, true}, {-1e-4940L, true},
      {3.36210314311209350626e-4932L, false},  // smallest normal: in range
      {std::numeric_limits<LD>::max(), false},
  };
  for (const auto& c : cases) {
    errno = kSentinel;
    const LD r = pol::check_long_double_range(c.value, "f", ErrnoPolicy());
    // The cast is only for the failure text; 1e-4940L is too small for a double and would be shown
    // as 0.
    EXPECT_EQ(errno, c.reported ? ERANGE : kSentinel) << static_cast<double>(c.value);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(r));
    } else {
      // The input comes back unchanged even when reported, so -inf keeps its sign although
      // raise_overflow_error itself yields +inf.
      EXPECT_EQ(r, c.value);
    }
  }
}

TEST(RangeCheck, ThrowingPolicyThrowsOnInfinityOnly) {
  EXPECT_EQ(message_of<std::overflow_error>([] {
              // The caller passes only a function name; the "numeric overflow" text comes from the
              // range check.
              pol::check_long_double_range(kInf, "velth::math::atanh<%1%>(%1%)", ThrowingPolicy());
            }),
            "Error in function velth::math::atanh<long double>(long double): numeric overflow");
  errno = kSentinel;
  // A denormal passes through silently here because this policy ignores that kind of raise.
  EXPECT_EQ(pol::check_long_double_range(1e-4940L, "f", ThrowingPolicy()), 1e-4940L);
  EXPECT_EQ(errno, kSentinel);
}
