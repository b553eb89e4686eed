// Three-term recurrences whose terms may leave the long double range.
//
// Left alone, a term would overflow to infinity and the next step's inf - inf
// would make the result NaN, with no error reported. The recurrences are
// linear, so when a term passes 2^8192 both terms are scaled by 2^-8192
// (exactly) and the scalings counted; the result is the last term scaled
// back: +-inf with its true sign where the value exceeds long double, which
// the narrowing reports as an overflow. 2^8192 leaves room for one step: a
// term times |x| <= 2^1024 times an integer factor below 2^34 stays finite.
#ifndef VELTH_SPECIAL_SCALED_RECURRENCE_HPP
#define VELTH_SPECIAL_SCALED_RECURRENCE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

namespace velth::math::detail {

inline constexpr long double recurrence_rescale_above = 0x1p8192L;
inline constexpr int recurrence_rescale_exponent = 8192;

// Called after each step (and on start values that may already be large):
// false to go on. Once a term has passed 2^8192 the result is +-inf if
// known_sign is not 0 (returned through result), otherwise both terms are
// scaled down and the scaling counted.
template <class T>
inline bool terms_decided(T& p0, T& p1, std::int64_t& scalings, int known_sign, T& result) {
  if (!(std::fabs(p1) > recurrence_rescale_above) && !(std::fabs(p0) > recurrence_rescale_above)) return false;
  if (known_sign != 0) {
    result = known_sign * std::numeric_limits<T>::infinity();
    return true;
  }
  p0 = std::ldexp(p0, -recurrence_rescale_exponent);
  p1 = std::ldexp(p1, -recurrence_rescale_exponent);
  ++scalings;
  return false;
}

// The last term scaled back, p 2^(8192 scalings): +-inf once that leaves the
// long double range (four scalings do for every p above 2^-16000).
template <class T>
inline T unscale_term(T p, std::int64_t scalings) {
  if (scalings == 0) return p;
  return std::ldexp(p, recurrence_rescale_exponent * static_cast<int>(scalings < 4 ? scalings : 4));
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_SCALED_RECURRENCE_HPP
