// P_l^m(x) without the Condon-Shortley phase: assoc_legendre_p under
// ErrnoPolicy with the degree and order read as signed ints (a negative degree
// l stands for -l - 1), then the phase multiplied away after narrowing (so an
// underflowed odd-order result is -0.0).
#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_assoc_legendre(unsigned l, unsigned m, double x) {
  return velth::exports::guarded([&] {
    const long double r = velth::math::detail::assoc_legendre_p(
        velth::math::detail::legendre_degree(static_cast<int>(l)), static_cast<int>(m), static_cast<long double>(x),
        velth::math::ErrnoPolicy());
    return velth::math::apply_order_sign(velth::math::narrow_result(r), m);
  });
}
