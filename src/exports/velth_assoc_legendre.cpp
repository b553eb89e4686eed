// P_l^m(x) without the Condon-Shortley phase: assoc_legendre_p under
// ErrnoPolicy with the degree and order read as the unsigned numbers they are
// (m > l gives a zero), then the phase multiplied away after narrowing (so an
// underflowed odd-order result is -0.0). The long double function recomputes
// a finite value with l - m up to pair_recurrence_degree_max by the degree
// recurrence in pairs of long doubles from the family's own P_m^m.
// The double, float and long double entry points below share one body and
// the same instances of the family routines (exports/export_support.hpp), so
// the three cost the library's build little more than one.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "exports/compensated.hpp"
#include "exports/export_support.hpp"
#include "exports/special_values.hpp"
#include "special/polynomials.hpp"

namespace {

template <class Real>
Real assoc_legendre_body(unsigned l, unsigned m, Real x) {
  namespace sv = velth::exports;
  return sv::guarded<Real>([&]() -> Real {
    // A NaN x gives NaN except where the value does not depend on it: the
    // zero of m > l and P_0 = 1. An infinite x is outside [-1, 1].
    if (std::isnan(x)) {
      if (m > l) return velth::math::apply_order_sign(Real(0), m);
      return l == 0 ? Real(1) : sv::quiet(x);
    }
    if (std::isinf(x)) return sv::no_limit<Real>();
    const long double X = x;
    const velth::math::ErrnoPolicy pol;
    // The argument as the double or long double it is (float widened to
    // double, exactly): it reaches the family routine in a register.
    using Arg = std::conditional_t<sv::is_long_double<Real>, long double, double>;
    long double r = velth::math::detail::assoc_legendre_p(static_cast<std::uint32_t>(l), static_cast<std::int64_t>(m),
                                                          static_cast<Arg>(x), pol);
    if constexpr (sv::is_long_double<Real>) {
      // The pair recurrence from the same start value P_m^m (with its
      // Condon-Shortley phase, as assoc_legendre_p gives it), where no term
      // leaves the range the recurrence runs in without rescaling.
      if (std::isfinite(r) && m <= l && std::fabs(X) != 1 && l - m <= sv::pair_recurrence_degree_max) {
        if (m == 0) {
          if (l >= 2) r = sv::legendre_pair_recurrence(l, X);
        } else if (m < l) {
          const long double pmm = velth::math::detail::assoc_legendre_p(static_cast<std::uint32_t>(m),
                                                                       static_cast<std::int64_t>(m), X, pol);
          if (std::isfinite(pmm) && pmm != 0 && std::fabs(pmm) < 0x1p8000L) {
            const long double c = sv::assoc_legendre_pair_recurrence(l, m, X, pmm);
            if (std::isfinite(c) && std::fabs(c) < 0x1p8000L) r = c;
          }
        }
      }
    }
    return velth::math::apply_order_sign(sv::narrow<Real>(r), m);
  });
}

}  // namespace

extern "C" VELTH_API double velth_assoc_legendre(unsigned l, unsigned m, double x) {
  return assoc_legendre_body(l, m, x);
}
extern "C" VELTH_API float velth_assoc_legendref(unsigned l, unsigned m, float x) {
  return assoc_legendre_body(l, m, x);
}
extern "C" VELTH_API long double velth_assoc_legendrel(unsigned l, unsigned m, long double x) {
  return assoc_legendre_body(l, m, x);
}
