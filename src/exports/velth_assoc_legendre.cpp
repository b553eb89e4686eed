// P_l^m(x) without the Condon-Shortley phase: legendre_p_imp under ErrnoPolicy
// with the degree and order read as signed ints, then the phase multiplied
// away after narrowing (so an underflowed odd-order result is -0.0).
//
// The power of the sine, (1 - x^2)^(|m|/2), takes 1 - x^2 as (1 - x)(1 + x):
// both factors are exact or nearly so for a double x, where x*x would need
// 106 bits and cancel near |x| = 1.
#include <cmath>

#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_assoc_legendre(unsigned l, unsigned m, double x) {
  return velth::exports::guarded([&] {
    const int order = static_cast<int>(m);
    const unsigned abs_order = order < 0 ? 0u - m : m;
    const long double X = x;
    const long double s = std::pow((1 - X) * (1 + X), static_cast<long double>(abs_order) * 0.5L);
    const long double r =
        velth::math::detail::legendre_p_imp(static_cast<int>(l), order, X, s, velth::math::ErrnoPolicy());
    return velth::math::apply_order_sign(velth::math::narrow_result(r), m);
  });
}
