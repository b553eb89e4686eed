// The library's own long double power x^y, and x^n for integral n.
//
// pow: x^y = e^(y log x) with log x = hi + lo from the extended logarithm
// (log.hpp: relative error 2^-82 at most) and y log x formed as
// zh + zl = y hi exactly (two_prod) plus y lo, then e^(zh + zl) by exp_hl
// (exp.hpp), which rounds once, into the subnormal range too. The error of
// z is |z| 2^-82 at most, so for |z| up to the overflow threshold 11356.5 the
// result stays within half an ulp plus about 2^-4 ulp; exact results (small
// integers to integral powers, powers of two, ...) come out exact, as the
// value before the last rounding is within 2^-70 of them.
//
// Measured against mpmath (tools/refdata/elem_exp_measure.py, 10^5 long
// double pairs: random, x next to 1 with |y log x| up to 11356, results next
// to the overflow threshold and in the subnormal range, large |y log x|,
// integral y with negative x, exact powers, subnormal x, half-integral y),
// in long double ulps:
//   pow      max 0.5027, p99 0.4942  (committed set tests/data/elem_pow.tsv:     max 0.501, p99 0.493)
//   pow_int  max 0.5043, p99 0.4937  (tests/data/elem_pow_int.tsv: max 0.500, p99 0.494)
// and every exact power exact.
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
// pow_int(x, n): x^n by binary powering on the significand of x as a
// 128-bit integer (each product truncated to 128 bits, 2^-126 at most, none
// for powers that fit 64 bits), the exponent counted apart, rounded once at
// the end (for n < 0 the reciprocal with one compensated division): within
// half an ulp and a little, exact where the power is representable, for
// |n| <= 64 and results inside 2^-16000 .. 2^16000; beyond that it is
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

// x^y for x > 0 (subnormals included; +inf too, which gives +inf or +0 as
// it should) and finite nonzero y.
VELTH_ELEM_INLINE long double pow_positive(long double x, long double y) {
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

// The integer nearest x (ties to even), |x| < 2^63, by FISTP (64-bit).
VELTH_ELEM_INLINE std::int64_t nearest_int64(long double x) {
  std::int64_t n;
  __asm__("fistpll %0" : "=m"(n) : "t"(x) : "st");
  return n;
}

// A 128-bit significand with its top bit set: the value A / 2^127 in [1, 2).
using mant128 = unsigned __int128;

// The top 128 bits of a * b, normalised again (top bit set); carry is 1 when
// the product of the two significands was in [2, 4). The bits dropped are
// below 2^-126 of the result (none when the exact product fits 128 bits).
VELTH_ELEM_INLINE mant128 mul_mant(mant128 a, mant128 b, int& carry) {
  const std::uint64_t a1 = static_cast<std::uint64_t>(a >> 64), a0 = static_cast<std::uint64_t>(a);
  const std::uint64_t b1 = static_cast<std::uint64_t>(b >> 64), b0 = static_cast<std::uint64_t>(b);
  const mant128 low = ~static_cast<std::uint64_t>(0);
  const mant128 p11 = static_cast<mant128>(a1) * b1;
  const mant128 p10 = static_cast<mant128>(a1) * b0;
  const mant128 p01 = static_cast<mant128>(a0) * b1;
  const mant128 p00 = static_cast<mant128>(a0) * b0;
  const mant128 mid = (p10 & low) + (p01 & low) + (p00 >> 64);  // below 2^66
  const mant128 top = p11 + (p10 >> 64) + (p01 >> 64) + (mid >> 64);
  if (top >> 127) {
    carry = 1;
    return top;
  }
  carry = 0;
  return (top << 1) | (static_cast<std::uint64_t>(mid) >> 63);
}

}  // namespace detail

// x^y.
VELTH_ELEM_INLINE long double pow(long double x, long double y) {
  // y finite (y - y is 0, not NaN; no 80-bit LDBL_MAX constant) and nonzero;
  // x > 0 directly, x < 0 (not -inf) by the parity of an integral y;
  // everything else apart.
  if (y - y == 0 && y != 0) {
    long double base = x;
    bool negate = false;
    if (!(x > 0)) {
      if (!(x < 0) || std::isinf(x)) return detail::pow_special(x, y);
      const int kind = detail::pow_integer_kind(y);
      if (kind == 0) return detail::pow_special(x, y);
      base = -x;
      negate = kind == 1;
    }
    const long double r = detail::pow_positive(base, y);
    return negate ? -r : r;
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
  const long double ax = std::fabs(x);
  if (m > 64 || !(ax > 0 && ax <= std::numeric_limits<long double>::max())) {
    return pow(x, static_cast<long double>(n));
  }
  long double mx, ex;
  fxtract(ax, mx, ex);
  const long e = nearest_int(ex);  // |x| = mx 2^e, 1 <= mx < 2
  // Only powers well inside the normal range (2^-16000 .. 2^16000, and so
  // their reciprocals) are formed here; the rest by pow, which rounds into
  // the subnormal range and overflows exactly.
  if (static_cast<long>(m) * (e < 0 ? 1 - e : e + 1) > 16000) return pow(x, static_cast<long double>(n));
  // The significand as an integer, mx 2^63 exactly (mx - 1 has 63 fraction
  // bits), moved to the top of 128 bits.
  const std::uint64_t sig =
      (std::uint64_t(1) << 63) | static_cast<std::uint64_t>(detail::nearest_int64((mx - 1.0L) * 0x1p63L));
  // Binary powering on 128-bit significands, exponents counted apart: b =
  // B 2^(eb - 127), r = R 2^(er - 127). Each product drops less than 2^-126;
  // an exact power that fits 64 bits is formed exactly.
  detail::mant128 b = static_cast<detail::mant128>(sig) << 64;
  long eb = e;
  detail::mant128 r = 0;
  long er = 0;
  bool first = true;
  for (unsigned long k = m;;) {
    int carry;
    if (k & 1) {
      if (first) {
        r = b;
        er = eb;
        first = false;
      } else {
        r = detail::mul_mant(r, b, carry);
        er += eb + carry;
      }
    }
    k >>= 1;
    if (k == 0) break;
    b = detail::mul_mant(b, b, carry);
    eb = 2 * eb + carry;
  }
  const std::uint64_t r_hi = static_cast<std::uint64_t>(r >> 64);
  const std::uint64_t r_lo = static_cast<std::uint64_t>(r);
  long double result;
  if (n > 0) {
    // Round the 128 bits to 64, to nearest, ties to even.
    std::uint64_t q = r_hi;
    long eq = er;
    if (r_lo > (std::uint64_t(1) << 63) || (r_lo == (std::uint64_t(1) << 63) && (q & 1))) {
      if (++q == 0) {
        q = std::uint64_t(1) << 63;
        ++eq;
      }
    }
    result = static_cast<long double>(q) * pow2(static_cast<int>(eq - 63));  // exact
  } else {
    // 1/(h + l): q0 (1 + err), err = 1 - q0 (h + l) formed exactly to first
    // order, h + l the power's significand in [1, 2) (l below 2^-63).
    const long double h = static_cast<long double>(r_hi) * 0x1p-63L;
    const long double l = static_cast<long double>(r_lo) * 0x1p-127L;
    const long double q0 = 1.0L / h;
    long double p, pe;
    two_prod(q0, h, p, pe);
    const long double err = ((1.0L - p) - pe) - q0 * l;
    result = (q0 + q0 * err) * pow2(static_cast<int>(-er));  // exact scaling
  }
  return (x < 0 && (m & 1)) ? -result : result;
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_POW_HPP
