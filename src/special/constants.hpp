// Mathematical constants as the long double nearest each value (21 significant
// digits fix the long double), and the limits of long double used by many
// routines.
#ifndef VELTH_SPECIAL_CONSTANTS_HPP
#define VELTH_SPECIAL_CONSTANTS_HPP

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended type (64-bit significand)");

namespace velth::math::constants {

inline constexpr long double pi = 3.14159265358979323851L;
// pi - pi above, the next 64 bits of pi (pi = pi + pi_lo to 2^-128).
inline constexpr long double pi_lo = -5.01655761266833202375e-20L;
inline constexpr long double half_pi = 1.57079632679489661926L;
inline constexpr long double two_pi = 6.28318530717958647703L;
inline constexpr long double four_pi = 12.5663706143591729541L;
inline constexpr long double two_div_pi = 0.636619772367581343076L;
inline constexpr long double one_div_root_pi = 0.564189583547756286924L;
inline constexpr long double root_pi = 1.77245385090551602731L;
inline constexpr long double root_two = 1.41421356237309504880L;
inline constexpr long double e = 2.71828182845904523543L;
inline constexpr long double euler = 0.577215664901532860616L;
// logl of the long double pi and 2 pi above (the correctly rounded logarithms
// of those values), for the formulas that take the logarithm of the constant.
inline constexpr long double log_pi = 1.14472988584940017418L;
inline constexpr long double log_two_pi = 1.83787706640934548361L;

// Machine epsilon 2^-63 and its roots.
inline constexpr long double eps = 1.08420217248550443401e-19L;
inline constexpr long double root_eps = 3.29272253991359623327e-10L;
inline constexpr long double fourth_root_eps = 1.81458605194506998701e-5L;

inline constexpr long double max_value = 1.18973149535723176502e4932L;   // LDBL_MAX
inline constexpr long double min_value = 3.36210314311209350626e-4932L;  // smallest normal, 2^-16382
// ln(LDBL_MAX) taken as 11356 by the overflow tests of the exponential forms.
inline constexpr long double log_max_value = 11356.0L;

}  // namespace velth::math::constants

#endif  // VELTH_SPECIAL_CONSTANTS_HPP
