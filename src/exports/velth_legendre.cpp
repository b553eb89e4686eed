// P_l(x) through the double instance of legendre_p under ErrnoPolicy; the
// degree is read as a signed int (4294967295 is -1, and P_{-1} = P_0 = 1).
#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_legendre(unsigned l, double x) {
  return velth::exports::guarded(
      [&] { return velth::math::legendre_p(velth::math::detail::legendre_degree(static_cast<int>(l)), x, velth::math::ErrnoPolicy()); });
}
