// Raising errors under a policy.
//
// Each failure is raised as one of seven kinds. Under ErrnoPolicy raising sets
// errno and hands back a fixed value, and the caller carries on with it:
//
//   kind         errno   value handed back
//   domain       EDOM    quiet NaN
//   pole         EDOM    quiet NaN
//   overflow     ERANGE  +infinity (callers multiply by the sign they know)
//   underflow    ERANGE  +0
//   denormal     ERANGE  the denormal itself
//   evaluation   EDOM    the best value reached (passed in)
//   rounding     ERANGE  the saturated integer (2147483647 for a value > 0,
//                        else -2147483648, NaN included)
//
// Under ThrowingPolicy the function and message texts are formatted into
// "Error in function F: M" ("%1%" in F becomes the type name, "%1%" in M the
// offending value) and thrown through velth::throw_exception.
#ifndef VELTH_POLICIES_ERROR_HANDLING_HPP
#define VELTH_POLICIES_ERROR_HANDLING_HPP

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "policies/exceptions.hpp"
#include "policies/policy.hpp"

namespace velth::math::policies {
namespace detail {

template <class T>
const char* type_name() {
  if constexpr (std::is_same_v<T, long double>) {
    return "long double";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else {
    return "unknown type";
  }
}

// Replaces every occurrence of pattern; inserted text is never searched again.
inline void replace_all_in_string(std::string& text, const char* pattern, const char* replacement) {
  const std::size_t plen = std::strlen(pattern);
  const std::size_t rlen = std::strlen(replacement);
  if (plen == 0) return;
  std::string::size_type pos = 0;
  while ((pos = text.find(pattern, pos)) != std::string::npos) {
    text.replace(pos, plen, replacement);
    pos += rlen;
  }
}

// The value as text: the stream's default floating format at precision 21
// (the %g conversion: exponent form below 1e-4 or from 1e21 on, trailing zeros
// dropped; nan, inf, -inf).
template <class T>
std::string prec_format(const T& value) {
  std::ostringstream ss;
  ss.precision(21);
  ss << value;
  return ss.str();
}

template <class E, class T>
[[noreturn]] void raise_error(const char* function, const char* message, const T& value) {
  std::string f = function != nullptr ? function : "Unknown function operating on type %1%";
  std::string m = message != nullptr ? message : "Cause unknown: error caused by bad argument with value %1%";
  replace_all_in_string(f, "%1%", type_name<T>());
  std::string text = "Error in function ";
  text += f;
  text += ": ";
  replace_all_in_string(m, "%1%", prec_format(value).c_str());
  text += m;
  velth::throw_exception(E(text));
}

template <class E, class T>
[[noreturn]] void raise_error(const char* function, const char* message) {
  std::string f = function != nullptr ? function : "Unknown function operating on type %1%";
  replace_all_in_string(f, "%1%", type_name<T>());
  std::string text = "Error in function ";
  text += f;
  text += ": ";
  text += message != nullptr ? message : "Cause unknown";
  velth::throw_exception(E(text));
}

}  // namespace detail

template <class T, class Policy>
T raise_domain_error(const char* function, const char* message, const T& value, const Policy&) {
  if constexpr (Policy::domain_error == throw_on_error) {
    detail::raise_error<std::domain_error, T>(function, message, value);
  } else {
    if constexpr (Policy::domain_error == errno_on_error) errno = EDOM;
    return std::numeric_limits<T>::quiet_NaN();
  }
}

// A pole is reported like a domain error, not as an overflow.
template <class T, class Policy>
T raise_pole_error(const char* function, const char* message, const T& value, const Policy&) {
  if constexpr (Policy::pole_error == throw_on_error) {
    detail::raise_error<std::domain_error, T>(function, message, value);
  } else {
    if constexpr (Policy::pole_error == errno_on_error) errno = EDOM;
    return std::numeric_limits<T>::quiet_NaN();
  }
}

template <class T, class Policy>
T raise_overflow_error(const char* function, const char* message, const Policy&) {
  if constexpr (Policy::overflow_error == throw_on_error) {
    detail::raise_error<std::overflow_error, T>(function, message);
  } else {
    if constexpr (Policy::overflow_error == errno_on_error) errno = ERANGE;
    return std::numeric_limits<T>::infinity();
  }
}

// The form with a value, used where the message shows the offending value.
template <class T, class Policy>
T raise_overflow_error(const char* function, const char* message, const T& value, const Policy&) {
  if constexpr (Policy::overflow_error == throw_on_error) {
    detail::raise_error<std::overflow_error, T>(function, message, value);
  } else {
    if constexpr (Policy::overflow_error == errno_on_error) errno = ERANGE;
    return std::numeric_limits<T>::infinity();
  }
}

template <class T, class Policy>
T raise_underflow_error(const char* function, const char* message, const Policy&) {
  if constexpr (Policy::underflow_error == throw_on_error) {
    detail::raise_error<std::underflow_error, T>(function, message);
  } else {
    if constexpr (Policy::underflow_error == errno_on_error) errno = ERANGE;
    return T(0);
  }
}

template <class T, class Policy>
T raise_denorm_error(const char* function, const char* message, const T& value, const Policy&) {
  if constexpr (Policy::denorm_error == throw_on_error) {
    detail::raise_error<std::underflow_error, T>(function, message, value);
  } else {
    if constexpr (Policy::denorm_error == errno_on_error) errno = ERANGE;
    return value;
  }
}

template <class T, class Policy>
T raise_evaluation_error(const char* function, const char* message, const T& value, const Policy&) {
  if constexpr (Policy::evaluation_error == throw_on_error) {
    detail::raise_error<velth::math::evaluation_error, T>(function, message, value);
  } else {
    if constexpr (Policy::evaluation_error == errno_on_error) errno = EDOM;
    return value;
  }
}

// Conversion of value to the integer (or floating) type Target failed. The
// value handed back saturates: the largest Target for value > 0, otherwise the
// lowest (-max for a floating Target), NaN included.
template <class Target, class T, class Policy>
Target raise_rounding_error(const char* function, const char* message, const T& value, const Policy&) {
  if constexpr (Policy::rounding_error == throw_on_error) {
    detail::raise_error<velth::math::rounding_error, T>(function, message, value);
  } else {
    if constexpr (Policy::rounding_error == errno_on_error) errno = ERANGE;
    if (value > 0) return std::numeric_limits<Target>::max();
    return std::numeric_limits<Target>::is_integer ? std::numeric_limits<Target>::min()
                                                   : -std::numeric_limits<Target>::max();
  }
}

// The long double range check, applied to a value obtained through another
// routine's public-level entry. The value is returned unchanged; only the
// report differs by policy: an infinite value is an overflow ("numeric
// overflow"), a nonzero value below the smallest normal long double a denormal
// result (ERANGE under ErrnoPolicy, silent under ThrowingPolicy). NaN passes.
template <class Policy>
long double check_long_double_range(long double r, const char* function, const Policy& pol) {
  if (std::fabs(r) > std::numeric_limits<long double>::max()) {
    raise_overflow_error<long double>(function, "numeric overflow", pol);
  } else if (r != 0 && !std::isnan(r) && std::fabs(r) < std::numeric_limits<long double>::min()) {
    raise_denorm_error<long double>(function, "denormalised result", r, pol);
  }
  return r;
}

}  // namespace velth::math::policies

#endif  // VELTH_POLICIES_ERROR_HANDLING_HPP
