// The checked conversion of every exported result from the working long double
// to the type of the export (double, float, or long double kept as it is).
#ifndef VELTH_POLICIES_NARROW_RESULT_HPP
#define VELTH_POLICIES_NARROW_RESULT_HPP

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended type (64-bit significand)");

namespace velth::math {

// Tests in this order, the first that applies decides:
//  1. |r| > DBL_MAX: ERANGE, r rounded to double (+-infinity, or +-DBL_MAX when
//     r exceeds DBL_MAX by less than half an ulp of it). NaN fails the test.
//  2. r != 0 (NaN counts as nonzero) but rounds to 0: ERANGE, +0.0 whatever
//     the sign of r.
//  3. |r| < DBL_MIN (tested on r) and the double is nonzero: ERANGE, the
//     double (the denormal range, and an r just below DBL_MIN that rounds up).
//  4. Otherwise the double, errno untouched (every NaN, both zeros).
inline double narrow_result(long double r) {
  if (std::fabs(r) > static_cast<long double>(DBL_MAX)) {
    errno = ERANGE;
    return static_cast<double>(r);
  }
  const double d = static_cast<double>(r);
  if (r != 0 && d == 0) {
    errno = ERANGE;
    return 0.0;
  }
  if (std::fabs(r) < static_cast<long double>(DBL_MIN) && d != 0) {
    errno = ERANGE;
    return d;
  }
  return d;
}

// The float counterpart, for the float exports: r rounded once to float (the
// x87 store rounds the 64-bit significand straight to 24 bits, so there is no
// double rounding through double), with the same tests against float's
// range: |r| > FLT_MAX is an overflow (ERANGE, +-HUGE_VALF or +-FLT_MAX as the
// rounding gives), a nonzero r that rounds to 0 an underflow (ERANGE, +0.0f),
// a nonzero float below FLT_MIN (tested on r) a denormal result (ERANGE).
inline float narrow_result_float(long double r) {
  if (std::fabs(r) > static_cast<long double>(FLT_MAX)) {
    errno = ERANGE;
    return static_cast<float>(r);
  }
  const float f = static_cast<float>(r);
  if (r != 0 && f == 0) {
    errno = ERANGE;
    return 0.0f;
  }
  if (std::fabs(r) < static_cast<long double>(FLT_MIN) && f != 0) {
    errno = ERANGE;
    return f;
  }
  return f;
}

// The long double exports keep the working value itself and check it against
// the long double range: an infinite result of finite arguments is an
// overflow (ERANGE, +-HUGE_VALL), a nonzero result below LDBL_MIN a denormal
// (ERANGE). NaN and zeros pass untouched. (A value that underflowed to zero
// inside a family routine is reported there, as that routine's underflow.)
inline long double check_long_double_result(long double r) {
  if (std::isinf(r)) {
    errno = ERANGE;
  } else if (r != 0 && std::fabs(r) < LDBL_MIN) {
    errno = ERANGE;
  }
  return r;
}

// The checked conversion of a long double result to the type of an export.
template <class Real>
inline Real narrow_to(long double r);
template <>
inline float narrow_to<float>(long double r) {
  return narrow_result_float(r);
}
template <>
inline double narrow_to<double>(long double r) {
  return narrow_result(r);
}
template <>
inline long double narrow_to<long double>(long double r) {
  return check_long_double_result(r);
}

// The sign factor of the associated Legendre and spherical harmonic exports:
// applied to the already narrowed double, so an odd-order zero becomes -0.0
// and no errno is added.
template <class Real>
inline Real apply_order_sign(Real d, unsigned m) {
  return (m & 1u) ? d * Real(-1) : d * Real(1);
}

}  // namespace velth::math

#endif  // VELTH_POLICIES_NARROW_RESULT_HPP
