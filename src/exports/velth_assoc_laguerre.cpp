// L_n^m(x) through laguerre_imp under ErrnoPolicy.
#include "exports/export_support.hpp"
#include "special/polynomials.hpp"

extern "C" VELTH_API double velth_assoc_laguerre(unsigned n, unsigned m, double x) {
  return velth::exports::guarded([&] {
    return velth::math::narrow_result(
        velth::math::detail::laguerre_imp(n, m, static_cast<long double>(x), velth::math::ErrnoPolicy()));
  });
}
