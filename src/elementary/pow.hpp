// The library's own long double power x^y, and x^n for integral n.
//
// pow: x^y = e^(y log x) with log x = hi + lo from the extended logarithm
// (log.hpp: relative error about 2^-80 at most) and y log x formed as
// zh + zl = y hi exactly (two_prod) plus y lo, then e^(zh + zl) by exp_hl
// (exp.hpp), which rounds once, into the subnormal range too. The error of
// z is |z| 2^-80 at most, so for |z| up to the overflow threshold 11356.5 the
// result stays within half an ulp plus about 2^-3 ulp; exact results (small
// integers to integral powers, powers of two, ...) come out exact, as the
// value before the last rounding is within 2^-70 of them.
//
// Special values as C defines powl (C11 F.10.4.4): x^(+-0) = 1 for any x,
// NaN included; 1^y = 1 for any y, NaN included; (-1)^(+-inf) = 1; negative
// x: integral y gives the sign of the parity, non-integral y NaN;
// (+-0)^y: y < 0 odd integer +-inf, other y < 0 (and -inf) +inf, y > 0 odd
// integer +-0, other y > 0 +0; |x| < 1: x^-inf = +inf, x^+inf = +0, and the
// converse for |x| > 1; (-inf)^y: y < 0 odd integer -0, other y < 0 +0,
// y > 0 odd integer -inf, other y > 0 +inf; (+inf)^y: +0 for y < 0, +inf for
// y > 0. Overflow gives +-inf, underflow a correctly rounded subnormal or
// +-0. No errno, no deliberate floating-point exception.
//
// pow_int(x, n): x^n by binary powering in double-long-double arithmetic
// (every product kept as hi + lo with its exact rounding error), rounded
// once at the end: within half an ulp and a little for any n whose powers
// stay inside the exponent range; beyond that range, and for |n| > 64, it is
// pow(x, n).
#ifndef VELTH_ELEMENTARY_POW_HPP
#define VELTH_ELEMENTARY_POW_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/exp.hpp"
#include "elementary/fp80.hpp"
#include "elementary/log.hpp"

namespace velth::math::elem {
namespace detail {

// What kind of number a finite y is: 0 not an integer, 1 an odd integer,
// 2 an even integer (every |y| >= 2^64 is even).
VELTH_ELEM_INLINE int pow_integer_kind(long double y) {
  if (std::fabs(y) < 0x1p30L) {
    const int n = nearest_int(y);
    if (static_cast<long double>(n) != y) return 0;
    return (n & 1) ? 1 : 2;
  }
  const fp80_bits b = to_bits(y);
  const int e = (b.sign_exp & 0x7fff) - fp80_bias;  // y = m 2^e, 1 <= m < 2
  if (y == 0) return 2;
  if (e < 0) return 0;   // 0 < |y| < 1
  if (e > 63) return 2;  // every bit is above the units
  const int unit = 63 - e;  // the bit of 2^0 in the significand
  const std::uint64_t below = unit == 0 ? 0 : (b.mant & ((std::uint64_t(1) << unit) - 1));
  if (below != 0) return 0;
  return ((b.mant >> unit) & 1) ? 1 : 2;
}

// x^y for finite x > 0 (subnormals included) and finite nonzero y.
inline long double pow_positive(long double x, long double y) {
  long double lo;
  const long double hi = log_ext(x, lo);
  if (hi == 0) return 1.0L;  // x = 1
  const long double zh0 = y * hi;
  // Far beyond the thresholds (and before the exact product could overflow
  // its split): e^z is +inf or +0 outright.
  if (!(std::fabs(zh0) < 16000.0L)) return zh0 > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  long double zh, zl;
  two_prod(y, hi, zh, zl);
  return exp_hl(zh, zl + y * lo);
}

// Every case but finite nonzero x and y with x > 0 or y integral.
[[gnu::cold, gnu::noinline]] inline long double pow_special(long double x, long double y) {
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  if (y == 0) return 1.0L;
  if (x == 1.0L) return 1.0L;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const long double ax = std::fabs(x);
  if (std::isinf(y)) {
    if (ax == 1.0L) return 1.0L;  // (-1)^(+-inf)
    return ((ax < 1.0L) == (y < 0)) ? inf : 0.0L;
  }
  const int kind = pow_integer_kind(y);
  const bool odd = kind == 1;
  const bool negative = std::signbit(x);
  if (x == 0) {
    if (y < 0) return (odd && negative) ? -inf : inf;
    return (odd && negative) ? -0.0L : 0.0L;
  }
  if (std::isinf(x)) {
    const long double r = y < 0 ? 0.0L : inf;
    return (odd && negative) ? -r : r;
  }
  if (negative) {
    if (kind == 0) return std::numeric_limits<long double>::quiet_NaN();
    const long double r = pow_positive(ax, y);
    return odd ? -r : r;
  }
  return pow_positive(x, y);
}

// (ah + al)(bh + bl) = rh + rl, relative error about 2^-125.
VELTH_ELEM_INLINE void mul_dd(long double ah, long double al, long double bh, long double bl, long double& rh,
                   long double& rl) {
  long double p, e;
  two_prod(ah, bh, p, e);
  e += ah * bl + al * bh;
  fast_two_sum(p, e, rh, rl);
}

// (ah + al)^2 = rh + rl.
VELTH_ELEM_INLINE void square_dd(long double ah, long double al, long double& rh, long double& rl) {
  long double a, b;
  split(ah, a, b);
  const long double p = ah * ah;
  const long double e = (((a * a - p) + 2.0L * (a * b)) + b * b) + 2.0L * (ah * al);
  fast_two_sum(p, e, rh, rl);
}

}  // namespace detail

// x^y.
inline long double pow(long double x, long double y) {
  constexpr long double max = std::numeric_limits<long double>::max();
  const long double ay = std::fabs(y);
  // y finite and nonzero, x finite and nonzero: x > 0 directly, x < 0 by
  // the parity of an integral y.
  if (ay <= max && y != 0) {
    if (x > 0 && x <= max) return detail::pow_positive(x, y);
    if (x < 0 && x >= -max) {
      const int kind = detail::pow_integer_kind(y);
      if (kind != 0) {
        const long double r = detail::pow_positive(-x, y);
        return kind == 1 ? -r : r;
      }
    }
  }
  return detail::pow_special(x, y);
}

// x^n for integral n (see the head of this file).
inline long double pow_int(long double x, long n) {
  if (n == 0) return 1.0L;
  if (n == 1) return x;
  if (n == 2) return x * x;  // one rounding
  if (n == -1) return 1.0L / x;
  const unsigned long m = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  const int biased = biased_exponent(x);
  // |x|^m (and every intermediate power) well inside the normal range, with
  // room for the splits and the low parts: 2^-15000 < |x|^m < 2^15000.
  const int e = biased - fp80_bias;  // |x| in [2^e, 2^(e+1))
  const long em = static_cast<long>(e < 0 ? -e : e + 1) * static_cast<long>(m);
  if (m > 64 || biased == 0 || biased == 0x7fff || em > 15000) {
    return pow(x, static_cast<long double>(n));
  }
  long double bh = x, bl = 0.0L;
  long double rh = 1.0L, rl = 0.0L;
  bool first = true;
  for (unsigned long k = m;;) {
    if (k & 1) {
      if (first) {
        rh = bh;
        rl = bl;
        first = false;
      } else {
        detail::mul_dd(rh, rl, bh, bl, rh, rl);
      }
    }
    k >>= 1;
    if (k == 0) break;
    detail::square_dd(bh, bl, bh, bl);
  }
  if (n > 0) return rh + rl;
  // 1/(rh + rl) = q (1 + err), err = 1 - q (rh + rl) formed exactly to first order.
  const long double q = 1.0L / rh;
  long double p, pe;
  two_prod(q, rh, p, pe);
  const long double err = ((1.0L - p) - pe) - q * rl;
  return q + q * err;
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_POW_HPP
