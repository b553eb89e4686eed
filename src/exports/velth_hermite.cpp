// H_n(x) by the upward recurrence in long double.
#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_hermite(unsigned n, double x) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(velth::math::detail::hermite_recurrence(n, static_cast<long double>(x)));
  });
}
