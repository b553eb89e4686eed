// The Riemann zeta function for real s in long double: closed forms at the
// integers (Bernoulli numbers for the even and the negative odd integers, a
// table for the positive odd ones), a two-term expansion next to 0, rational
// approximations on intervals of s >= 0, and the functional equation
//   zeta(s) = 2 (2 pi)^(s-1) sin(pi s/2) Gamma(1 - s) zeta(1 - s)
// for s < 0.
//
// Two coefficient sets exist: precision tag 53, used by velth_riemann_zeta,
// and precision tag 64. Every table is fitted by tools/fit (module
// tools/fit/tables/zeta.py); each header states its fitted error. The
// Bernoulli table and the odd-integer table are generated exactly by
// tools/tables/gen_bernoulli.py and tools/tables/gen_zeta_odd.py.
#ifndef VELTH_SPECIAL_ZETA_HPP
#define VELTH_SPECIAL_ZETA_HPP

#include <cerrno>
#include <cmath>
#include <stdexcept>

#include "policies/error_handling.hpp"
#include "policies/exceptions.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"
#include "special/gamma.hpp"
#include "special/lanczos.hpp"
#include "special/tables/bernoulli_b2n.hpp"
#include "special/tables/zeta_53_1.hpp"
#include "special/tables/zeta_53_2.hpp"
#include "special/tables/zeta_53_3.hpp"
#include "special/tables/zeta_53_4.hpp"
#include "special/tables/zeta_53_5.hpp"
#include "special/tables/zeta_53_6.hpp"
#include "special/tables/zeta_64_1.hpp"
#include "special/tables/zeta_64_2.hpp"
#include "special/tables/zeta_64_3.hpp"
#include "special/tables/zeta_64_4.hpp"
#include "special/tables/zeta_64_5.hpp"
#include "special/tables/zeta_64_6.hpp"
#include "special/tables/zeta_odd_integer.hpp"
#include "tools/precision.hpp"
#include "tools/rational.hpp"

namespace velth::math::detail {

inline constexpr const char* zeta_function = "velth::math::zeta<%1%>(%1%)";

// Number of entries of the Bernoulli table: B(0), B(2), ..., B(2312).
inline constexpr unsigned bernoulli_b2n_count = 1157;

// B(2i) rounded to long double. An index beyond the table (B(2314) and
// beyond exceed the long double range) is an overflow error.
template <class T, class Policy>
inline T unchecked_bernoulli_imp(unsigned i, const Policy& pol) {
  if (i >= bernoulli_b2n_count) {
    return policies::raise_overflow_error<T>("velth::math::bernoulli_b2n<%1%>(n)", "Overflow evaluating function at %1%",
                                             static_cast<T>(i), pol);
  }
  return tables::bernoulli_b2n[i];
}

// zeta(n) for odd n >= 3: the nearest long double from the table up to
// n = 113, and 1 above (zeta(n) - 1 < 2^-64.9 from n = 65 on).
template <class T>
inline T zeta_imp_odd_integer(int n) {
  if (n > 113) return T(1);
  return tables::zeta_odd_integer[(n - 3) / 2];
}

template <class T, std::size_t NP, std::size_t NQ>
inline T zeta_ratio(const long double (&p)[NP], const long double (&q)[NQ], const T& x) {
  return tools::evaluate_even_odd_polynomial(p, x) / tools::evaluate_even_odd_polynomial(q, x);
}

// zeta(s) for s >= 0 (s != 1), sc = 1 - s formed by the caller, precision tag 53.
template <class T>
T zeta_imp_prec(T s, T sc, const tools::tag53&) {
  namespace t = tables;
  if (s < 1) {
    // (1 - s) zeta(s) + 1.2433929443359375 - (1 - s) = P/Q in sc.
    return (zeta_ratio(t::zeta_53_1_P, t::zeta_53_1_Q, sc) - 1.2433929443359375L + sc) / sc;
  }
  if (s <= 2) {
    // zeta(s) - 1/(s - 1) = P/Q in s - 1, taken as -sc.
    const T x = -sc;
    return zeta_ratio(t::zeta_53_2_P, t::zeta_53_2_Q, x) - 1 / sc;
  }
  if (s <= 4) {
    constexpr T Y = 0.6986598968505859375L;
    const T x = s - 2;
    return zeta_ratio(t::zeta_53_3_P, t::zeta_53_3_Q, x) + (Y - 1 / sc);
  }
  // log(zeta(s) - 1) = P/Q on the next three intervals.
  if (s <= 7) return 1 + std::exp(zeta_ratio(t::zeta_53_4_P, t::zeta_53_4_Q, T(s - 4)));
  if (s < 15) return 1 + std::exp(zeta_ratio(t::zeta_53_5_P, t::zeta_53_5_Q, T(s - 7)));
  if (s < 36) return 1 + std::exp(zeta_ratio(t::zeta_53_6_P, t::zeta_53_6_Q, T(s - 15)));
  // zeta(s) - 1 = 2^-s (1 + (2/3)^s + ...), and (2/3)^36 < 2^-21.
  if (s < 56) return 1 + std::exp2(-s);
  return T(1);
}

// The same forms with the 64-bit coefficient sets; 36 and 56 become 42 and 63.
template <class T>
T zeta_imp_prec(T s, T sc, const tools::tag64&) {
  namespace t = tables;
  if (s < 1) return (zeta_ratio(t::zeta_64_1_P, t::zeta_64_1_Q, sc) - 1.2433929443359375L + sc) / sc;
  if (s <= 2) {
    const T x = -sc;
    return zeta_ratio(t::zeta_64_2_P, t::zeta_64_2_Q, x) - 1 / sc;
  }
  if (s <= 4) {
    constexpr T Y = 0.6986598968505859375L;
    const T x = s - 2;
    return zeta_ratio(t::zeta_64_3_P, t::zeta_64_3_Q, x) + (Y - 1 / sc);
  }
  if (s <= 7) return 1 + std::exp(zeta_ratio(t::zeta_64_4_P, t::zeta_64_4_Q, T(s - 4)));
  if (s < 15) return 1 + std::exp(zeta_ratio(t::zeta_64_5_P, t::zeta_64_5_Q, T(s - 7)));
  if (s < 42) return 1 + std::exp(zeta_ratio(t::zeta_64_6_P, t::zeta_64_6_Q, T(s - 15)));
  if (s < 63) return 1 + std::exp2(-s);
  return T(1);
}

// sin(pi h) for the functional equation, h = s/2 < 0 not an integer. The
// sine of a negative argument runs under ThrowingPolicy, whose integer
// conversion fails for |h| >= 2^31; there the failure is reported as the
// caller's policy reports a rounding error (ERANGE under ErrnoPolicy), and
// the sine is taken after the exact reduction h mod 2 (sin(pi h) has period
// 2), so the computation goes on with the right value.
template <class T, class Policy>
T zeta_sin_pi_half(T h, const Policy& pol) {
  T r;
  try {
    r = sin_pi_imp(h, pol);
  } catch (const velth::math::rounding_error&) {
    policies::raise_rounding_error<int>("velth::math::itrunc<%1%>(%1%)", rounding_message, h, pol);
    r = sin_pi_imp(T(std::fmod(h, T(2))), pol);
  }
  return policies::check_long_double_range(r, "velth::math::sin_pi<%1%>(%1%)", pol);
}

// zeta(s), with sc = 1 - s formed by the caller.
template <class T, class Policy, class Tag>
T zeta_imp(T s, T sc, const Policy& pol, const Tag& tag) {
  if (std::isnan(s)) return s;  // NaN in, NaN out, nothing reported
  if (sc == 0) return policies::raise_pole_error(zeta_function, "Evaluation of zeta function at pole %1%", s, pol);
  if (s > 64) return T(1);
  if (std::floor(s) == s) {
    // Integers: closed forms. An integer beyond the int range (or -infinity)
    // and a negative odd integer beyond the Bernoulli table fall through to
    // the general path; the conversion and table errors are raised under
    // ThrowingPolicy and caught here.
    try {
      const ThrowingPolicy throwing;
      const int n = velth::math::itrunc(s, throwing);
      if (n < 0) {
        if ((n & 1) == 0) return T(0);  // trivial zero
        // zeta(n) = -B(1 - n)/(1 - n). 1 - n is formed in 64 bits: for
        // n = -2147483647 it does not fit an int.
        const long long m = 1 - static_cast<long long>(n);
        if (m <= 2313) {
          return -unchecked_bernoulli_imp<T>(static_cast<unsigned>(m / 2), throwing) / static_cast<T>(m);
        }
      } else if (n & 1) {
        return zeta_imp_odd_integer<T>(n);
      } else {
        // zeta(n) = (-1)^(n/2 + 1) B(n) (2 pi)^n / (2 n!) for even n <= 64.
        const T sigma = (n % 4 == 2) ? T(1) : T(-1);
        const T b = unchecked_bernoulli_imp<T>(static_cast<unsigned>(n / 2), throwing);
        return (b * ((std::ldexp(T(1), n - 1) * sigma) * std::pow(constants::pi, T(n)))) /
               unchecked_factorial(static_cast<unsigned>(n));
      }
    } catch (const velth::math::rounding_error&) {
    } catch (const std::overflow_error&) {
    }
  }
  // zeta(s) = -1/2 - log(2 pi)/2 s + O(s^2).
  if (std::fabs(s) < constants::root_eps) return -0.918938533204672741803L * s - 0.5L;
  if (s >= 0) return zeta_imp_prec(s, sc, tag);

  // s < 0: the functional equation, with zeta(1 - s) = zeta_imp(sc, s).
  const T h = s / 2;
  if (std::floor(h) == h) return T(0);  // trivial zeros
  const lanczos::lanczos17m64 l;
  if (sc > 170) {
    // Gamma(sc) overflows long double: work with its logarithm and test
    // before the exponential overflows.
    const T t = (2 * zeta_sin_pi_half(h, pol)) * zeta_imp(sc, s, pol, tag);
    const T g = policies::check_long_double_range(lgamma_imp(sc, pol, l), "velth::math::lgamma<%1%>(%1%)", pol) -
                sc * std::log(constants::two_pi);
    const T sign_t = t > 0 ? T(1) : (t < 0 ? T(-1) : T(0));
    if (g > constants::log_max_value) {
      return sign_t * policies::raise_overflow_error<T>(zeta_function, "Overflow Error", pol);
    }
    const T e = std::exp(g);
    if (e > constants::max_value / std::fabs(t)) {
      return sign_t * policies::raise_overflow_error<T>(zeta_function, "Overflow Error", pol);
    }
    return t * e;
  }
  const T gam = policies::check_long_double_range(gamma_imp(sc, pol, l), "velth::math::tgamma<%1%>(%1%)", pol);
  const T sp = zeta_sin_pi_half(h, pol);
  return zeta_imp(sc, s, pol, tag) * (gam * ((std::pow(constants::two_pi, -sc) * 2) * sp));
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_ZETA_HPP
