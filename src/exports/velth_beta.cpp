// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b) in long double from the scaled
// Lanczos sums.
#include "exports/export_support.hpp"
#include "special/gamma.hpp"

extern "C" VELTH_API double velth_beta(double a, double b) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(velth::math::detail::beta_imp(
        static_cast<long double>(a), static_cast<long double>(b), velth::math::lanczos::lanczos17m64(),
        velth::math::ErrnoPolicy()));
  });
}
