// Shared pieces of the exported wrappers.
//
// Every function is exported three times, for double, float and long double
// (velth_NAME, velth_NAMEf, velth_NAMEl). Its body is written once, as a
// template on the public type Real: the arguments are widened to long double
// (exact for all three types), the family routine runs in long double, and
// the result goes back through the conversion of the precision, below. The
// three instances differ only there and in the coefficient tag:
//
//   Real          coefficient tag   result
//   float         53 (as double)    rounded once from long double to float,
//                                   float's range checks (narrow_result_float)
//   double        53                narrow_result
//   long double   64                kept, long double range check
//
// The float and double instances call the same instances of the family
// routines (long double arguments, tag 53, ErrnoPolicy), and the long double
// ones differ from them only where a family has a tag-64 set (or, for j_n
// and y_n, takes a method whose long double roundings are fewer), so the
// three entry points cost the library's build little beyond the double one.
#ifndef VELTH_EXPORTS_EXPORT_SUPPORT_HPP
#define VELTH_EXPORTS_EXPORT_SUPPORT_HPP

#include <cerrno>
#include <cmath>
#include <limits>
#include <type_traits>

#include "policies/narrow_result.hpp"
#include "tools/precision.hpp"
#include "velth_math_tr1.h"

namespace velth::exports {

// The longest recurrence in pairs of long doubles a long double function runs
// to refine a result (about 100 ns a step, so some 100 us at most): above it
// the family's own methods stand.
inline constexpr unsigned pair_recurrence_degree_max = 1000;

template <class Real>
struct precision;

template <>
struct precision<float> {
  using tag = math::tools::tag53;
};

template <>
struct precision<double> {
  using tag = math::tools::tag53;
};

template <>
struct precision<long double> {
  using tag = math::tools::tag64;
};

// The coefficient tag of the precision Real.
template <class Real>
using tag_of = typename precision<Real>::tag;

// Whether Real is the long double of the l functions (which keep the working
// value and use the 64-bit sets).
template <class Real>
inline constexpr bool is_long_double = tag_of<Real>::value == 64;

// The type in which the third-kind elliptic integrals form the complement
// 1 - nu of the characteristic: double for the double functions (their
// convention, which decides the last bits of the complement), long double for
// float and long double, the working type (for a float nu the complement is
// then exact from |nu| = 2^-40 on).
template <class Real>
using complement_t = std::conditional_t<std::is_same_v<Real, double>, double, long double>;

// The order of a cylindrical Bessel function at x > 0 as its engines take
// it: an order of magnitude below 2^-16000 (only a long double reaches
// there) is taken as 0. It changes J, Y, I and K by far less than a
// rounding (their derivatives in the order at 0 are (pi/2) Y_0, (pi/2) J_0,
// -K_0 and 0, all below 2^14 in magnitude at every long double x), while
// the engines would form 1/nu, beyond the long double range.
inline long double bessel_order(long double nu, long double x) {
  return (x > 0 && std::fabs(nu) < 0x1p-16000L) ? 0.0L : nu;
}

// Arguments beyond the double range, which only the long double functions
// take, and at which the engines' intermediate values leave the long double
// range although the outcome is certain: below this x the leading terms of
// the small-x forms decide (K_nu(x) ~ Gamma(|nu|)/2 (2/x)^|nu|), above the
// next, with the order far below x, the exponential of I and K does.
inline constexpr long double bessel_tiny_x = 0x1p-1075L;  // below every double
inline constexpr long double bessel_huge_x = 0x1p16000L;

// The working value narrowed to Real, with Real's range checks.
template <class Real>
inline Real narrow(long double r) {
  return math::narrow_to<Real>(r);
}

// Runs body (which returns the finished Real) and lets no exception out. The
// few internal ThrowingPolicy sites that can fail at all are handled by the
// wrappers that reach them, each reporting like the matching errno error; an
// exception still arriving here (out of memory while formatting a message)
// is reported as a domain error with a NaN result.
template <class Real, class Body>
inline Real guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    errno = EDOM;
    return std::numeric_limits<Real>::quiet_NaN();
  }
}

// The same, with Real taken from the body's result.
template <class Body>
inline auto guarded(Body&& body) noexcept -> decltype(body()) {
  return guarded<decltype(body())>(static_cast<Body&&>(body));
}

}  // namespace velth::exports

#endif  // VELTH_EXPORTS_EXPORT_SUPPORT_HPP
