// NaN and infinite arguments of the exported functions, decided at their entry
// before any family routine runs (docs/nan_inf.md has the table):
//   - a NaN argument on which the value depends gives a quiet NaN and leaves
//     errno alone (ISO/IEC 29124: no domain error for a NaN), whatever the
//     other arguments are;
//   - an infinite argument gives the function's limit there, without errno
//     where that limit is an exact 0 or infinity (as exp(+inf) is +inf
//     without ERANGE in C);
//   - where no limit exists (an oscillation, a product of zero and infinity,
//     a double limit that depends on the path) or the infinity lies outside
//     the domain, the result is NaN with EDOM, as sin(inf) is in C.
// Finite arguments never reach these helpers, so their results are those of
// the family routines.
#ifndef VELTH_EXPORTS_SPECIAL_VALUES_HPP
#define VELTH_EXPORTS_SPECIAL_VALUES_HPP

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace velth::exports {

// A NaN argument made quiet: its sign and payload are kept (IEEE 754
// recommends propagating the NaN of the input), the quiet bit is set, so a
// signalling NaN comes back quiet. Set on the bits: an arithmetic operation
// the compiler may fold away (x * 1) would hand the signalling NaN back.
inline double quiet(double nan) {
  std::uint64_t bits;
  std::memcpy(&bits, &nan, sizeof bits);
  bits |= std::uint64_t{1} << 51;
  double q;
  std::memcpy(&q, &bits, sizeof q);
  return q;
}

// The first NaN among the arguments, made quiet (at least one is NaN).
inline double first_nan(double a) { return quiet(a); }
template <class... Rest>
inline double first_nan(double a, Rest... rest) {
  return std::isnan(a) ? quiet(a) : first_nan(rest...);
}

template <class... D>
inline bool any_nan(D... d) {
  return (std::isnan(d) || ...);
}

template <class... D>
inline bool any_inf(D... d) {
  return (std::isinf(d) || ...);
}

// No limit, or an infinity outside the domain: NaN with EDOM.
inline double no_limit() {
  errno = EDOM;
  return std::numeric_limits<double>::quiet_NaN();
}

// An exact infinite limit with the sign of s, without errno.
inline double infinity_signed(double s) { return std::copysign(std::numeric_limits<double>::infinity(), s); }

// A pole that a finite argument puts in the way (F(phi, +-1) beyond pi/2,
// K_nu(0)): +-HUGE_VAL with ERANGE, as for the same finite arguments.
inline double pole(double s) {
  errno = ERANGE;
  return std::copysign(HUGE_VAL, s);
}

// The parity of an integral double (every double of magnitude 2^53 or more is
// even).
inline bool is_odd_integer(double v) { return std::fmod(v, 2.0) != 0; }

inline bool is_integer(double v) { return std::isfinite(v) && std::floor(v) == v; }

// The limit at x = +-inf of a polynomial of degree n >= 1, whose leading
// coefficient is negative when negative_leading is set: the infinity of the
// leading term.
inline double polynomial_limit(unsigned n, double x, bool negative_leading) {
  const bool negative = ((x < 0) && (n & 1u)) != negative_leading;
  return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace velth::exports

#endif  // VELTH_EXPORTS_SPECIAL_VALUES_HPP
