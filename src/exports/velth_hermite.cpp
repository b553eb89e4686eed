// H_n(x) by the upward recurrence in long double.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_hermite(unsigned n, double x) {
  return velth::exports::guarded([&] {
    if (!std::isfinite(x) && n != 0) {
      // H_n(NaN) is NaN; at x = +-inf the leading term 2^n x^n decides:
      // +inf at +inf, (-1)^n inf at -inf. H_0 = 1 for every x.
      if (std::isnan(x)) return velth::exports::quiet(x);
      return velth::exports::polynomial_limit(n, x, false);
    }
    return velth::math::narrow_result(velth::math::detail::hermite_recurrence(n, static_cast<long double>(x)));
  });
}
