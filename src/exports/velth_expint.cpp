// Ei(x) with the 53-bit coefficient sets, evaluated in long double.
#include "exports/export_support.hpp"
#include "special/expint.hpp"

extern "C" VELTH_API double velth_expint(double x) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(velth::math::detail::expint_i_imp(static_cast<long double>(x),
                                                                        velth::math::ErrnoPolicy(),
                                                                        velth::math::tools::tag53()));
  });
}
