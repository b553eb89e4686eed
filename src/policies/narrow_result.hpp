// The checked long double -> double conversion of every exported result.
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

// The sign factor of the associated Legendre and spherical harmonic exports:
// applied to the already narrowed double, so an odd-order zero becomes -0.0
// and no errno is added.
inline double apply_order_sign(double d, unsigned m) { return (m & 1u) ? d * -1.0 : d * 1.0; }

}  // namespace velth::math

#endif  // VELTH_POLICIES_NARROW_RESULT_HPP
