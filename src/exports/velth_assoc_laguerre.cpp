// L_n^m(x) through laguerre_imp under ErrnoPolicy.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_assoc_laguerre(unsigned n, unsigned m, double x) {
  return velth::exports::guarded([&] {
    if (!std::isfinite(x) && n != 0) {
      // L_n^m(NaN) is NaN; at x = +-inf the leading term (-1)^n x^n / n!
      // decides: (-1)^n inf at +inf, +inf at -inf. L_0^m = 1 for every x.
      if (std::isnan(x)) return velth::exports::quiet(x);
      return velth::exports::polynomial_limit(n, x, (n & 1u) != 0);
    }
    return velth::math::narrow_result(
        velth::math::detail::laguerre_imp(n, m, static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}
