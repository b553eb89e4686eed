// The Riemann zeta function for real s in long double: closed forms at the
// integers (tables of the correctly rounded values at the even and the
// positive odd integers, Bernoulli numbers for the negative odd ones), a
// two-term expansion next to 0, rational approximations on intervals of
// s >= 0, and the functional equation
//   zeta(s) = 2 (2 pi)^(s-1) sin(pi s/2) Gamma(1 - s) zeta(1 - s)
// for s < 0, with (2 pi)^(s-1) Gamma(1 - s) as one exponential.
//
// Two coefficient sets exist: precision tag 53 and precision tag 64, used by
// velth_riemann_zeta. Every table is fitted by tools/fit (module
// tools/fit/tables/zeta.py); each header states its fitted error. The
// Bernoulli table and the integer tables are generated exactly by
// tools/tables/gen_bernoulli.py, gen_zeta_odd.py and gen_zeta_even.py.
#ifndef VELTH_SPECIAL_ZETA_HPP
#define VELTH_SPECIAL_ZETA_HPP

#include <cerrno>
#include <cmath>
#include <stdexcept>

#include "elementary/exp.hpp"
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
#include "special/tables/zeta_even_integer.hpp"
#include "special/tables/zeta_odd_integer.hpp"
#include "special/log_pair.hpp"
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
VELTH_ALWAYS_INLINE T zeta_imp_prec(T s, T sc, const tools::tag53&) {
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
  if (s <= 7) return 1 + elem::exp(zeta_ratio(t::zeta_53_4_P, t::zeta_53_4_Q, T(s - 4)));
  if (s < 15) return 1 + elem::exp(zeta_ratio(t::zeta_53_5_P, t::zeta_53_5_Q, T(s - 7)));
  if (s < 36) return 1 + elem::exp(zeta_ratio(t::zeta_53_6_P, t::zeta_53_6_Q, T(s - 15)));
  // zeta(s) - 1 = 2^-s (1 + (2/3)^s + ...), and (2/3)^36 < 2^-21.
  if (s < 56) return 1 + elem::exp2(-s);
  return T(1);
}

// The same forms with the 64-bit coefficient sets; 36 and 56 become 42 and 63.
template <class T>
VELTH_ALWAYS_INLINE T zeta_imp_prec(T s, T sc, const tools::tag64&) {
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
  if (s <= 7) return 1 + elem::exp(zeta_ratio(t::zeta_64_4_P, t::zeta_64_4_Q, T(s - 4)));
  if (s < 15) return 1 + elem::exp(zeta_ratio(t::zeta_64_5_P, t::zeta_64_5_Q, T(s - 7)));
  if (s < 42) return 1 + elem::exp(zeta_ratio(t::zeta_64_6_P, t::zeta_64_6_Q, T(s - 15)));
  if (s < 63) return 1 + elem::exp2(-s);
  return T(1);
}

// sin(pi h) for the functional equation, h = s/2 < 0 not an integer, with the
// argument reduced exactly: -h = f + r, f an integer, r in (0, 1), then r to
// [0, 1/2] and sin(pi r) taken by the library's sine (elem::sin; pi r below
// pi/2 needs no further reduction). For |h| >= 2^31 the caller's policy
// reports a rounding error first (ERANGE under ErrnoPolicy; a thrown
// rounding error under ThrowingPolicy),
// as the integer conversion of a sine with a 32-bit reduction would, and the
// value is taken after the exact reduction h mod 2.
template <class T, class Policy>
T zeta_sin_pi_half(T h, const Policy& pol) {
  T x = -h;
  if (x >= 0x1p31L) {
    policies::raise_rounding_error<int>("velth::math::itrunc<%1%>(%1%)", rounding_message, h, pol);
    x = std::fmod(x, T(2));
  }
  const T fl = floor_ld(x);
  T r = x - fl;
  // sin(pi h) = -sin(pi x) = -(-1)^fl sin(pi r); fl < 2^31 is even when fl/2
  // (exact) is an integer.
  const bool negative = floor_ld(fl * T(0.5)) == fl * T(0.5);
  if (r > 0.5L) r = 1 - r;
  const T v = elem::sin(constants::pi * r);
  return negative ? T(-v) : v;
}

template <bool LibraryExp = false, class T, class Policy, class Tag>
inline T zeta_imp(T s, T sc, const Policy& pol, const Tag& tag);

// ln(2 pi) and ln(2 pi) + 1 as pairs (hi the nearest long double, lo the
// nearest to the remainder), e^64, and the exponent from which the functional
// equation guards against overflow.
inline constexpr long double zeta_log_two_pi_hi = 1.837877066409345483606087L;
inline constexpr long double zeta_log_two_pi_lo = -4.542782863126461307679303e-20L;
inline constexpr long double zeta_log_two_pi_p1_hi = 2.837877066409345483497667L;
inline constexpr long double zeta_log_two_pi_p1_lo = 6.299238861728583032395225e-20L;
inline constexpr long double zeta_e64 = 6.235149080811616882961416e+27L;
inline constexpr long double zeta_log_max_margin = 11300;

// zeta(s) for s < 0 off the trivial zeros, h = s/2, sc = 1 - s > 1:
//   zeta(s) = 2 sin(pi h) zeta(sc) (2 pi)^-sc Gamma(sc),
// with (2 pi)^-sc Gamma(sc) = e^X as one exponential:
//   sc >= 16: X = (sc - 0.5)(ln sc - ln 2 pi - 1) - 1/2 + mu(sc) (Stirling),
//   sc < 16:  X = (sc - 0.5)(ln scgh - 1) - sc ln 2 pi, times Ls(sc) (Lanczos),
// every sum and logarithm of X a pair, so that neither the rounding of a
// power's base nor that of its logarithm is amplified by the exponent.
//
// LibraryExp (the double and float entries): e^X by the library's exponential
// of the pair, some 20 ns less than expl(hi)(1 + lo), which the long double
// entry keeps (its long double rows measured worse with the library's, p99
// of all 2.50 -> 2.55 long double ulps).
template <bool LibraryExp, class T, class Policy, class Tag>
VELTH_NOINLINE T zeta_functional_equation(T s, T sc, T h, const Policy& pol, const Tag& tag) {
  const T t = (2 * zeta_sin_pi_half(h, pol)) * zeta_imp<LibraryExp>(sc, s, pol, tag);
  const pair_value two_pi_p1{zeta_log_two_pi_p1_hi, zeta_log_two_pi_p1_lo};
  // 1 - s exactly as a pair (the caller's sc is its rounding, exact for a
  // double s): the exponent's factors sc - 0.5 and ln sc take the low part.
  const pair_value scp = make_pair_sum(T(1), T(-s));
  const pair_value scmh = pair_add(scp, pair_value{T(-0.5), 0});
  pair_value x;
  T scale = 1;
  if (sc >= stirling_from) {
    const pair_value ls = log_pair(scp);
    const pair_value w = pair_add(ls, pair_value{-two_pi_p1.hi, -two_pi_p1.lo});
    x = pair_mul(scmh, w);
    x = pair_add(x, pair_value{T(-0.5), stirling_mu(sc)});
  } else {
    const lanczos::lanczos17m64 l;
    // scgh = (sc + g - 0.5) + the low part of 1 - s.
    const pair_value lg = log_pair(pair_add(lanczos_zgh(scp.hi, l), pair_value{scp.lo, 0}));
    x = pair_mul(scmh, pair_add(lg, pair_value{T(-1), 0}));
    x = pair_add(x, pair_mul(pair_value{zeta_log_two_pi_hi, zeta_log_two_pi_lo}, pair_value{-scp.hi, -scp.lo}));
    scale = lanczos::lanczos17m64::lanczos_sum_expG_scaled(sc);
  }
  const T ts = t * scale;
  const T sign_t = ts > 0 ? T(1) : (ts < 0 ? T(-1) : T(0));
  // |t Ls| < 4 here, and the result overflows long double only where X is
  // within a few units of ln(LDBL_MAX): there e^X is taken as e^(X - 64) e^64
  // with the overflow tested before the last product.
  if (x.hi > zeta_log_max_margin) {
    if (x.hi > 2 * zeta_log_max_margin) {
      return sign_t * policies::raise_overflow_error<T>(zeta_function, "Overflow Error", pol);
    }
    const pair_value x64{x.hi - 64, x.lo};
    const T r = ts * (LibraryExp ? exp_pair(x64) : exp_pair_libm(x64));
    if (std::fabs(r) > constants::max_value / zeta_e64) {
      return sign_t * policies::raise_overflow_error<T>(zeta_function, "Overflow Error", pol);
    }
    return r * zeta_e64;
  }
  return ts * (LibraryExp ? exp_pair(x) : exp_pair_libm(x));
}

// zeta(s) at an integer s: the closed forms, or the functional equation
// where none applies (an integer beyond the int range or -infinity, a
// negative odd integer beyond the Bernoulli table). s > 64 and s = 1 are
// handled before. The integer comes from the x87's FIST in the current
// rounding mode (exact for an integral s), without the switches of the
// rounding mode that a truncating conversion makes (two FLDCW, which cost
// some 50 ns here).
template <bool LibraryExp, class T, class Policy, class Tag>
VELTH_NOINLINE T zeta_integer(T s, T sc, const Policy& pol, const Tag& tag) {
  if (s >= -2147483648.0L && s <= 2147483647.0L) {
    const int n = elem::nearest_int(s);
    if (n < 0) {
      if ((n & 1) == 0) return T(0);  // trivial zero
      // zeta(n) = -B(1 - n)/(1 - n). 1 - n is formed in 64 bits: for
      // n = -2147483647 it does not fit an int.
      const long long m = 1 - static_cast<long long>(n);
      if (m <= 2313) return -tables::bernoulli_b2n[m / 2] / static_cast<T>(m);
    } else if (n & 1) {
      return zeta_imp_odd_integer<T>(n);
    } else {
      // zeta(n) = (-1)^(n/2 + 1) B(n) (2 pi)^n / (2 n!) for even n <= 64,
      // from the table of its correctly rounded values.
      return tables::zeta_even_integer[n / 2];
    }
  }
  const T h = s / 2;
  if (floor_ld(h) == h) return T(0);  // trivial zeros
  return zeta_functional_equation<LibraryExp>(s, sc, h, pol, tag);
}

// zeta(s), with sc = 1 - s formed by the caller; inlined into its callers
// (the functional equation, out of line, calls it for zeta(1 - s)).
template <bool LibraryExp, class T, class Policy, class Tag>
VELTH_ALWAYS_INLINE T zeta_imp(T s, T sc, const Policy& pol, const Tag& tag) {
  if (std::isnan(s)) return s;  // NaN in, NaN out, nothing reported
  if (sc == 0) return policies::raise_pole_error(zeta_function, "Evaluation of zeta function at pole %1%", s, pol);
  if (s > 64) return T(1);
  // Integers in a call at the end of this one: s and sc need not be kept
  // (spilled to memory) across it on the other paths.
  if (floor_ld(s) == s) return zeta_integer<LibraryExp>(s, sc, pol, tag);
  // zeta(s) = -1/2 - log(2 pi)/2 s + O(s^2).
  if (std::fabs(s) < constants::root_eps) return -0.918938533204672741803L * s - 0.5L;
  if (s >= 0) return zeta_imp_prec(s, sc, tag);

  // s < 0: the functional equation, with zeta(1 - s) = zeta_imp(sc, s).
  const T h = s / 2;
  if (floor_ld(h) == h) return T(0);  // trivial zeros
  return zeta_functional_equation<LibraryExp>(s, sc, h, pol, tag);
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_ZETA_HPP
