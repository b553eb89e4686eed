// Ei(x) with the 64-bit coefficient sets, evaluated in long double.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/expint.hpp"

extern "C" VELTH_API double velth_expint(double x) {
  return velth::exports::guarded([&] {
    // Ei(+inf) = +inf and Ei(-inf) = -0 (Ei(x) ~ e^x / x from below).
    if (std::isnan(x)) return velth::exports::quiet(x);
    if (std::isinf(x)) return x > 0 ? HUGE_VAL : -0.0;
    return velth::math::narrow_result(velth::math::detail::expint_i_imp(static_cast<long double>(x),
                                                                        velth::math::ErrnoPolicy(),
                                                                        velth::math::tools::tag64()));
  });
}
