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
//
// The helpers are templates on the public type Real (float, double, long
// double) of the export: the same rules, and the same table, for the three
// precisions.
#ifndef VELTH_EXPORTS_SPECIAL_VALUES_HPP
#define VELTH_EXPORTS_SPECIAL_VALUES_HPP

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace velth::exports {

namespace detail {

// The quiet bit of each format: the top bit of the stored fraction (float
// bit 22, double bit 51), and for the x87 extended format bit 62 of the
// 64-bit significand (bit 63 is its explicit integer bit).
template <class Real>
inline Real set_quiet_bit(Real nan) {
  if constexpr (sizeof(Real) == 4) {
    std::uint32_t bits;
    std::memcpy(&bits, &nan, sizeof bits);
    bits |= std::uint32_t{1} << 22;
    std::memcpy(&nan, &bits, sizeof bits);
  } else if constexpr (sizeof(Real) == 8) {
    std::uint64_t bits;
    std::memcpy(&bits, &nan, sizeof bits);
    bits |= std::uint64_t{1} << 51;
    std::memcpy(&nan, &bits, sizeof bits);
  } else {
    static_assert(std::numeric_limits<Real>::digits == 64, "the x87 extended format");
    std::uint64_t significand;
    std::memcpy(&significand, &nan, sizeof significand);
    significand |= std::uint64_t{1} << 62;
    std::memcpy(&nan, &significand, sizeof significand);
  }
  return nan;
}

}  // namespace detail

// A NaN argument made quiet: its sign and payload are kept (IEEE 754
// recommends propagating the NaN of the input), the quiet bit is set, so a
// signalling NaN comes back quiet. Set on the bits: an arithmetic operation
// the compiler may fold away (x * 1) would hand the signalling NaN back.
template <class Real>
inline Real quiet(Real nan) {
  return detail::set_quiet_bit(nan);
}

// The first NaN among the arguments, made quiet (at least one is NaN).
template <class Real>
inline Real first_nan(Real a) {
  return quiet(a);
}
template <class Real, class... Rest>
inline Real first_nan(Real a, Rest... rest) {
  return std::isnan(a) ? quiet(a) : first_nan<Real>(rest...);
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
template <class Real>
inline Real no_limit() {
  errno = EDOM;
  return std::numeric_limits<Real>::quiet_NaN();
}

template <class Real>
inline Real infinity() {
  return std::numeric_limits<Real>::infinity();
}

// An exact infinite limit with the sign of s, without errno.
template <class Real>
inline Real infinity_signed(Real s) {
  return std::copysign(infinity<Real>(), s);
}

// A pole that a finite argument puts in the way (F(phi, +-1) beyond pi/2,
// K_nu(0)): +-HUGE_VAL (of the precision: an infinity) with ERANGE, as for
// the same finite arguments.
template <class Real>
inline Real pole(Real s) {
  errno = ERANGE;
  return infinity_signed(s);
}

// The parity of an integral value (every double of magnitude 2^53 or more,
// every long double of magnitude 2^64 or more, is even).
template <class Real>
inline bool is_odd_integer(Real v) {
  return std::fmod(v, Real(2)) != 0;
}

template <class Real>
inline bool is_integer(Real v) {
  return std::isfinite(v) && std::floor(v) == v;
}

// The limit at x = +-inf of a polynomial of degree n >= 1, whose leading
// coefficient is negative when negative_leading is set: the infinity of the
// leading term.
template <class Real>
inline Real polynomial_limit(unsigned n, Real x, bool negative_leading) {
  const bool negative = ((x < 0) && (n & 1u)) != negative_leading;
  return negative ? -infinity<Real>() : infinity<Real>();
}

}  // namespace velth::exports

#endif  // VELTH_EXPORTS_SPECIAL_VALUES_HPP
