// Ei(x) evaluated in long double. Double and float: the 64-bit coefficient
// sets on 6 < x <= 20 and x > 40, where the 53-bit sets' forms leave up to
// 0.9 ulp of double (p99 0.79 on 6 < x <= 10), and the 53-bit sets elsewhere,
// where they stay within 0.53 ulp and are some 2 to 8% faster. Long double:
// the 64-bit sets everywhere.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cerrno>
#include <cmath>

#include "elementary/exp.hpp"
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
    const long double lx = x;
    if constexpr (sv::is_long_double<Real>) {
      // From x = -11355 on, where expint_i_imp stops at -0, Ei(x) ~ e^x / x
      // lies below the smallest normal long double (e^-11355 / 11355 is about
      // 2^-16395): a long double denormal down to x ~ -11390, then zero.
      // Either way an underflow.
      if (x <= -11355) {
        errno = ERANGE;
        return velth::math::elem::exp(x) / x;
      }
      return sv::narrow<Real>(
          velth::math::detail::expint_i_imp<true>(lx, velth::math::ErrnoPolicy(), velth::math::tools::tag64()));
    } else {
      if ((x > 6 && x <= 20) || x > 40) {
        return sv::narrow<Real>(
            velth::math::detail::expint_i_imp(lx, velth::math::ErrnoPolicy(), velth::math::tools::tag64()));
      }
      return sv::narrow<Real>(
          velth::math::detail::expint_i_imp(lx, velth::math::ErrnoPolicy(), velth::math::tools::tag53()));
    }
  });
}

}  // namespace

extern "C" VELTH_API double velth_expint(double x) { return expint_body(x); }
extern "C" VELTH_API float velth_expintf(float x) { return expint_body(x); }
extern "C" VELTH_API long double velth_expintl(long double x) { return expint_body(x); }
