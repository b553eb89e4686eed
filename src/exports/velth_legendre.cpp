// P_l(x) through the double instance of legendre_p under ErrnoPolicy, the
// degree read as the unsigned number it is.
#include <cmath>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_legendre(unsigned l, double x) {
  return velth::exports::guarded([&] {
    // P_l(NaN) is NaN except P_0 = 1; an infinite x is outside [-1, 1].
    if (std::isnan(x)) return l == 0 ? 1.0 : velth::exports::quiet(x);
    if (std::isinf(x)) return velth::exports::no_limit();
    return velth::math::legendre_p(static_cast<std::uint32_t>(l), x, velth::math::ErrnoPolicy());
  });
}
