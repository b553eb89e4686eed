// Precision tags: compile-time values that select a routine's coefficient
// sets (fits for 53-bit or 64-bit significands, both evaluated in long double).
#ifndef VELTH_TOOLS_PRECISION_HPP
#define VELTH_TOOLS_PRECISION_HPP

#include <type_traits>

namespace velth::math::tools {

template <int Bits>
using precision_tag = std::integral_constant<int, Bits>;

using tag53 = precision_tag<53>;
using tag64 = precision_tag<64>;

}  // namespace velth::math::tools

#endif  // VELTH_TOOLS_PRECISION_HPP
