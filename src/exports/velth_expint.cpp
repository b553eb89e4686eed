// Ei(x): the 53-bit coefficient sets for double and float, the 64-bit sets
// for long double, evaluated in long double.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cerrno>
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/expint.hpp"

namespace {

template <class Real>
Real expint_body(Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // Ei(+inf) = +inf and Ei(-inf) = -0 (Ei(x) ~ e^x / x from below).
    if (std::isnan(x)) return sv::quiet(x);
    if (std::isinf(x)) return x > 0 ? sv::infinity<Real>() : Real(-0.0);
    if constexpr (sv::is_long_double<Real>) {
      // From x = -11355 on, where expint_i_imp stops at -0, Ei(x) ~ e^x / x
      // lies below the smallest normal long double (e^-11355 / 11355 is about
      // 2^-16395): a long double denormal down to x ~ -11390, then zero.
      // Either way an underflow.
      if (x <= -11355) {
        errno = ERANGE;
        return std::exp(x) / x;
      }
    }
    return sv::narrow<Real>(velth::math::detail::expint_i_imp(static_cast<long double>(x),
                                                              velth::math::ErrnoPolicy(), sv::tag_of<Real>()));
  });
}

}  // namespace

extern "C" VELTH_API double velth_expint(double x) { return expint_body(x); }
extern "C" VELTH_API float velth_expintf(float x) { return expint_body(x); }
extern "C" VELTH_API long double velth_expintl(long double x) { return expint_body(x); }
