// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b) in long double from the scaled
// Lanczos sums.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/gamma.hpp"

extern "C" VELTH_API double velth_beta(double a, double b) {
  return velth::exports::guarded([&] {
    if (velth::exports::any_nan(a, b)) return velth::exports::first_nan(a, b);
    if (velth::exports::any_inf(a, b)) {
      // B(+inf, b) = B(b, +inf) = 0 for b > 0 (B(a, b) ~ Gamma(b) a^-b, and
      // B(+inf, +inf) = 0); -inf, like any argument <= 0, is outside the
      // domain.
      return (a > 0 && b > 0) ? 0.0 : velth::exports::no_limit();
    }
    return velth::math::narrow_result(velth::math::detail::beta_imp(
        static_cast<long double>(a), static_cast<long double>(b), velth::math::lanczos::lanczos17m64(),
        velth::math::ErrnoPolicy()));
  });
}
