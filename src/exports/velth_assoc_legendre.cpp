// P_l^m(x) without the Condon-Shortley phase: assoc_legendre_p under
// ErrnoPolicy with the degree and order read as the unsigned numbers they are
// (m > l gives a zero), then the phase multiplied away after narrowing (so an
// underflowed odd-order result is -0.0).
#include <cmath>
#include <cstdint>

#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_assoc_legendre(unsigned l, unsigned m, double x) {
  return velth::exports::guarded([&] {
    // A NaN x gives NaN except where the value does not depend on it: the
    // zero of m > l and P_0 = 1. An infinite x is outside [-1, 1].
    if (std::isnan(x)) {
      if (m > l) return velth::math::apply_order_sign(0.0, m);
      return l == 0 ? 1.0 : velth::exports::quiet(x);
    }
    if (std::isinf(x)) return velth::exports::no_limit();
    const long double r =
        velth::math::detail::assoc_legendre_p(static_cast<std::uint32_t>(l), static_cast<std::int64_t>(m),
                                              static_cast<long double>(x), velth::math::ErrnoPolicy());
    return velth::math::apply_order_sign(velth::math::narrow_result(r), m);
  });
}
