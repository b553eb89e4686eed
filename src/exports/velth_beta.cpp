// B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b) in long double from the scaled
// Lanczos sums (the 64-bit set, for all three precisions).
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/gamma.hpp"

namespace {

template <class Real>
Real beta_body(Real a, Real b) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    if (sv::any_nan(a, b)) return sv::first_nan(a, b);
    if (sv::any_inf(a, b)) {
      // B(+inf, b) = B(b, +inf) = 0 for b > 0 (B(a, b) ~ Gamma(b) a^-b, and
      // B(+inf, +inf) = 0); -inf, like any argument <= 0, is outside the
      // domain.
      return (a > 0 && b > 0) ? Real(0) : sv::no_limit<Real>();
    }
    // The double and float entries take the library's exponential throughout
    // (beta_general's LibraryExp), the long double entry expl where a >= 16.
    return sv::narrow<Real>(velth::math::detail::beta_imp<!sv::is_long_double<Real>>(
        static_cast<long double>(a), static_cast<long double>(b), velth::math::lanczos::lanczos17m64(),
        velth::math::ErrnoPolicy()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_beta(double a, double b) { return beta_body(a, b); }
extern "C" VELTH_API float velth_betaf(float a, float b) { return beta_body(a, b); }
extern "C" VELTH_API long double velth_betal(long double a, long double b) { return beta_body(a, b); }
