// Argument reduction by pi/2 for every finite long double.
//
//   x = q (pi/2) + r,  r = r_hi + r_lo,  |r| <= pi/4 (1 + 2^-30),
//
// with r_hi = fl(r_hi + r_lo) and the pair within 2^-110 of the exact r,
// relative to |r|, for every finite x, including the long doubles nearest to a
// multiple of pi/2 (measured: 2^-116.6 at most on tests/data/elem_reduce.tsv,
// whose 1929 points include the worst cases of 362 binades). The worst cases
// are found with tools/tables/trig_worst_cases.py (a lattice search for the
// best approximations of theta = 2^(e-63) 2/pi, binade by binade): below 2^21
// the smallest |r| is 2^-67.21 (binade 9, x = 0x8cfa9dccae6cf42cp-54), over
// the whole range 2^-75.54 (binade 10594, x = 0xf28ab66522546ee1p10531).
//
// Two methods:
// - |x| < 2^21 (Cody and Waite): k = nearest integer to x fl(2/pi), then
//   x - k P1 - k P2 - ... with pi/2 = P1 + ... + P5 + 2^-231.8 relative (P1..P4
//   of 43 bits, so k P1..k P4 are exact for |k| < 2^21, P5 of 53; all are
//   doubles). x - k P1 is exact. When |x - k P1| > 2^-20 (nearly always) one
//   fast error-free sum and P1..P4 suffice (error below 2^-128 relative);
//   closer to a multiple, error-free sums and all five parts (k P5's rounding
//   is 2^-214 absolute, below 2^-140 of the smallest |r| of the range).
// - |x| >= 2^21 (Payne and Hanek): x = M 2^E with M the 64-bit significand;
//   M times six 64-bit words of 2/pi from word max(0, floor(E/64) - 1) (the
//   words before it only add multiples of 2^64 to x 2/pi) gives the integer
//   part mod 2^64 and at least 257 bits of the fraction in exact integer
//   arithmetic; the omitted words change the fraction by less than 2^-193.
//   x 2/pi is rounded to the nearest integer, the signed fraction normalised
//   (its top 128 bits; at least 176 of the 256 are significant since
//   |r| >= 2^-75.6) and multiplied by pi/2 as a 128-bit integer (the top half
//   of the 256-bit product), all in integers, out of line; two exact
//   conversions make r_hi + r_lo. Error 2^-125 relative.
//
// The multiple q is returned as a signed 64-bit integer: exactly q when
// |x| < 2^63 (then |q| < 2^63), and q mod 2^64 beyond, so that q & 3 (the
// quadrant) and any q mod 2^n are always exact.
//
// For a Bessel phase chi = x - (2 nu + 1) pi/4 = x - (nu + 1/2) pi/2, use
// reduce_half_pi_shifted(x, nu + 0.5L, ...) (nu + 1/2 is exact for |nu| < 2^62):
// the integer part of the shift only changes q, its fraction is subtracted
// from r in double-long-double arithmetic. An argument known as a pair
// x_hi + x_lo goes through the two-argument overload. Both are exact to about
// 2^-120 absolute (not relative: a pair or a shift can bring r closer to 0
// than any single long double can).
//
// None of these touches errno. A NaN or infinite x gives q = 0 and a NaN r.
#ifndef VELTH_ELEMENTARY_REDUCE_HPP
#define VELTH_ELEMENTARY_REDUCE_HPP

#include <cstdint>
#include <cstring>
#include <limits>

#include "elementary/fp80.hpp"
#include "elementary/tables/two_over_pi.hpp"

namespace velth::math::elem {

namespace trig_detail {

namespace tb = velth::math::detail::tables;

// The routines of the reduction and the kernels are forced inline: the x87
// passes long doubles through memory, and a call costs more than the
// arithmetic it saves (the integer part of Payne-Hanek stays out of line).
#ifndef VELTH_ELEM_INLINE
#define VELTH_ELEM_INLINE inline __attribute__((always_inline))
#endif

// 1.5 * 2^63: y + round_magic - round_magic is y rounded to an integer
// (ties to even) for |y| < 2^62, and the significand of y + round_magic is
// 0xC000000000000000 + that integer.
inline constexpr long double round_magic = 0xc000000000000000p0L;
inline constexpr std::uint64_t round_magic_bits = 0xC000000000000000ULL;

// An integer n (|n| < 2^51) held in a long double is read as
// (double)(n + 1.5 * 2^52): the double's low 52 bits are 2^51 + n. A 64-bit
// store is several times cheaper than the 80-bit one that reading the long
// double's own bits takes.
inline constexpr long double double_magic = 0x1.8p52L;
VELTH_ELEM_INLINE std::int64_t integer_of_double_sum(long double sum) {
  const double d = static_cast<double>(sum);
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  return static_cast<std::int64_t>(bits & 0xFFFFFFFFFFFFFULL) - (std::int64_t(1) << 51);
}

// Below this the Cody-Waite reduction is exact (|k| < 2^21).
inline constexpr long double cody_waite_limit = 0x1p21L;

// pi/4 rounded down, and a float below it: |x| below either needs no reduction.
inline constexpr long double pi_over_4_below = 0xc90fdaa22168c234p-64L;
inline constexpr float pi_over_4_float = 0.78539812f;

// Cody-Waite for |x| < 2^21: x - k pi/2 = r_hi + r_lo, where |r_lo| may reach
// 2^-44 |r_hi| (the pair is not renormalised; the kernels only need
// |r_lo| << |r_hi|). k = round(x fl(2/pi)) may be one off the nearest
// multiple when x 2/pi lies within 2^-32 of a midpoint, so |r| <= pi/4 (1 + 2^-30).
VELTH_ELEM_INLINE std::int64_t reduce_cody_waite_raw(long double x, long double& r_hi, long double& r_lo) {
  const long double t = x * static_cast<long double>(tb::trig_two_over_pi) + round_magic;
  const long double k = t - round_magic;
  const std::int64_t q = integer_of_double_sum(t - (round_magic - double_magic));
  const long double r1 = x - k * static_cast<long double>(tb::trig_pio2_cw[0]);  // exact
  const long double w2 = k * static_cast<long double>(tb::trig_pio2_cw[1]);       // exact
  const long double w3 = k * static_cast<long double>(tb::trig_pio2_cw[2]);       // exact
  const long double w4 = k * static_cast<long double>(tb::trig_pio2_cw[3]);       // exact
  const long double a1 = r1 < 0 ? -r1 : r1;
  if (a1 > 0x1p-20L) {
    // |r1| > 2^-20 > |w2|: r1 - w2 by the fast error-free sum; w3 + w4 < 2^-66
    // goes to the low part, whose rounding is then below 2^-129, and the
    // omitted k P5 below 2^-150.
    const long double h = r1 - w2;
    r_lo = ((r1 - h) - w2) - (w3 + w4);
    r_hi = h;
  } else {
    // x within 2^-20 of a multiple: exact sums (r may be as small as 2^-67.2)
    // and all five parts; the one rounded product, k P5, errs by 2^-214.
    const long double w5 = k * static_cast<long double>(tb::trig_pio2_cw[4]);
    long double s, e1, u, e2;
    two_sum(r1, -w2, s, e1);
    two_sum(s, -w3, u, e2);
    fast_two_sum(u, (((e1 + e2) - w4) - w5), r_hi, r_lo);
  }
  return q;
}

// Bits [pos, pos + 64) of the 448-bit number z[0] + z[1] 2^64 + ... + z[6] 2^384
// (bits above 447 are zero).
inline std::uint64_t bits_at(const std::uint64_t (&z)[7], int pos) {
  const int limb = pos >> 6;
  const int sh = pos & 63;
  const std::uint64_t low = limb < 7 ? z[limb] : 0;
  const std::uint64_t high = limb + 1 < 7 ? z[limb + 1] : 0;
  return sh == 0 ? low : (low >> sh) | (high << (64 - sh));
}

inline int leading_zeros64(std::uint64_t v) { return v == 0 ? 64 : __builtin_clzll(v); }

// 2^k as a double (-1022 <= k <= 1023), built from its bits.
inline double pow2_double(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// The reduced argument of the Payne-Hanek method in integers: r = (-1)^negative
// (hi 2^64 + lo) 2^(exp - 64), hi with its top bit set (hi = 0 only if the
// fraction had no significant bit, which no finite x gives), and the multiple q.
struct payne_hanek_parts {
  std::uint64_t hi, lo;
  std::int64_t q;
  int exp;
  int negative;
};

// Payne-Hanek for finite |x| >= 2^21 (correct for any finite |x| >= 1), on
// the significand M and the sign and exponent bits of x. All integer
// arithmetic; kept out of line (the callers inline the rest of the reduction).
__attribute__((noinline)) inline payne_hanek_parts payne_hanek(std::uint64_t M, unsigned sign_exp) {
  const int E = static_cast<int>(sign_exp & 0x7fff) - fp80_bias - 63;  // x = M 2^E
  const int w0 = E >= 128 ? (E >> 6) - 1 : 0;
  const int point = 64 * (w0 + 6) - E;  // binary point of Z, in [257, 426]

  // Z = M * (W[w0] 2^320 + W[w0+1] 2^256 + ... + W[w0+5]).
  std::uint64_t z[7];
  unsigned __int128 carry = 0;
  for (int i = 0; i < 6; ++i) {
    const unsigned __int128 p = static_cast<unsigned __int128>(M) * tb::two_over_pi_words[w0 + 5 - i] + carry;
    z[i] = static_cast<std::uint64_t>(p);
    carry = p >> 64;
  }
  z[6] = static_cast<std::uint64_t>(carry);

  payne_hanek_parts out;
  std::uint64_t q = bits_at(z, point);
  // The fraction, 256 bits, most significant word first.
  std::uint64_t f[4] = {bits_at(z, point - 64), bits_at(z, point - 128), bits_at(z, point - 192),
                        bits_at(z, point - 256)};
  const bool up = (f[0] >> 63) != 0;  // fraction >= 1/2: round to the next integer
  if (up) {
    q += 1;
    // f = 2^256 - f (two's complement), the distance to the next integer.
    std::uint64_t borrow = 1;
    for (int i = 3; i >= 0; --i) {
      const std::uint64_t v = ~f[i] + borrow;
      borrow = (borrow != 0 && v == 0) ? 1 : 0;
      f[i] = v;
    }
  }
  const bool negative_x = (sign_exp & 0x8000) != 0;
  out.negative = up != negative_x;
  out.q = static_cast<std::int64_t>(negative_x ? ~q + 1 : q);
  // Normalise: shift the first significant bit to the top of f[0].
  int words = 0;
  while (words < 3 && f[words] == 0) ++words;
  const std::uint64_t a0 = f[words];
  const std::uint64_t a1 = words + 1 < 4 ? f[words + 1] : 0;
  const std::uint64_t a2 = words + 2 < 4 ? f[words + 2] : 0;
  const int lz = leading_zeros64(a0);
  if (lz == 64) {  // no significant bit in 256: cannot happen for a finite x (pi is irrational)
    out.hi = out.lo = 0;
    out.exp = 0;
    return out;
  }
  // The fraction F 2^-(128 + shift), F = hi 2^64 + lo of 128 bits, times
  // pi/2 = Pi 2^-127 (Pi = trig_pio2_words) in integer arithmetic: the top
  // 128 bits of the 256-bit F Pi, truncated (2^-126 relative in all).
  const std::uint64_t hi = lz == 0 ? a0 : (a0 << lz) | (a1 >> (64 - lz));
  const std::uint64_t lo = lz == 0 ? a1 : (a1 << lz) | (a2 >> (64 - lz));
  const int shift = 64 * words + lz;
  using u128 = unsigned __int128;
  const u128 hh = static_cast<u128>(hi) * tb::trig_pio2_words[0];
  const u128 hl = static_cast<u128>(hi) * tb::trig_pio2_words[1];
  const u128 lh = static_cast<u128>(lo) * tb::trig_pio2_words[0];
  const u128 ll = static_cast<u128>(lo) * tb::trig_pio2_words[1];
  const u128 m1 = static_cast<u128>(static_cast<std::uint64_t>(hl)) + static_cast<std::uint64_t>(lh) + (ll >> 64);
  const u128 m2 = static_cast<u128>(static_cast<std::uint64_t>(hh)) + (hl >> 64) + (lh >> 64) + (m1 >> 64);
  std::uint64_t p1 = static_cast<std::uint64_t>(m1);
  std::uint64_t p2 = static_cast<std::uint64_t>(m2);
  std::uint64_t p3 = static_cast<std::uint64_t>(hh >> 64) + static_cast<std::uint64_t>(m2 >> 64);
  int n = 0;  // F Pi in [2^254, 2^256): one more shift if below 2^255
  if ((p3 >> 63) == 0) {
    p3 = (p3 << 1) | (p2 >> 63);
    p2 = (p2 << 1) | (p1 >> 63);
    n = 1;
  }
  // r = (p3 2^64 + p2) 2^(-127 - shift - n)
  out.hi = p3;
  out.lo = p2;
  out.exp = -63 - shift - n;
  return out;
}

// An unsigned 64-bit integer as a long double, exactly and without a branch:
// the top bit flipped gives a signed integer, and 2^63 added back is exact.
VELTH_ELEM_INLINE long double u64_to_long_double(std::uint64_t v) {
  return static_cast<long double>(static_cast<std::int64_t>(v ^ 0x8000000000000000ULL)) + 0x1p63L;
}

// Payne-Hanek for finite |x| >= 2^21: r_lo may reach an ulp of r_hi (the pair
// is not renormalised).
VELTH_ELEM_INLINE std::int64_t reduce_payne_hanek(long double x, long double& r_hi, long double& r_lo) {
  const fp80_bits b = to_bits(x);
  const payne_hanek_parts p = payne_hanek(b.mant, b.sign_exp);
  const long double scale = pow2_double(p.exp);  // 2^exp r = hi + lo 2^-64
  const long double h = u64_to_long_double(p.hi) * scale;
  const long double l = u64_to_long_double(p.lo) * (scale * 0x1p-64L);
  r_hi = p.negative ? -h : h;
  r_lo = p.negative ? -l : l;
  return p.q;
}

}  // namespace trig_detail

namespace trig_detail {

// The reduction as the kernels use it: x = q pi/2 + r_hi + r_lo with
// |r_lo| <= 2^-40 |r_hi| (not renormalised).
VELTH_ELEM_INLINE std::int64_t reduce_raw(long double x, long double& r_hi, long double& r_lo) {
  const long double a = x < 0 ? -x : x;
  if (a < pi_over_4_float) {
    r_hi = x;
    r_lo = 0;
    return 0;
  }
  if (a < cody_waite_limit) return reduce_cody_waite_raw(x, r_hi, r_lo);
  if (!(a <= std::numeric_limits<long double>::max())) {  // infinity or NaN
    r_hi = x - x;
    r_lo = 0;
    return 0;
  }
  return reduce_payne_hanek(x, r_hi, r_lo);
}

}  // namespace trig_detail

// x = q pi/2 + r_hi + r_lo with |r_hi + r_lo| <= pi/4 (1 + 2^-30) and
// r_hi = fl(r_hi + r_lo); returns q (exact for |x| < 2^63, mod 2^64 beyond).
// |x| < pi/4 gives q = 0, r = x.
inline std::int64_t reduce_half_pi(long double x, long double& r_hi, long double& r_lo) {
  const long double a = x < 0 ? -x : x;
  if (a < trig_detail::pi_over_4_float) {  // r = x as it is (a signed zero stays signed)
    r_hi = x;
    r_lo = 0;
    return 0;
  }
  long double h, l;
  const std::int64_t q = trig_detail::reduce_raw(x, h, l);
  fast_two_sum(h, l, r_hi, r_lo);
  return q;
}

namespace trig_detail {

// (q, r) with |r| <= pi/2 + tiny brought back to |r| <= pi/4 (+2^-60).
inline std::int64_t recentre(std::int64_t q, long double& r_hi, long double& r_lo) {
  long double h, l;
  if (r_hi > pi_over_4_below) {
    two_sum(r_hi, -tb::trig_pio2_hi, h, l);
    fast_two_sum(h, (l + r_lo) - tb::trig_pio2_lo, r_hi, r_lo);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(q) + 1);
  }
  if (r_hi < -pi_over_4_below) {
    two_sum(r_hi, tb::trig_pio2_hi, h, l);
    fast_two_sum(h, (l + r_lo) + tb::trig_pio2_lo, r_hi, r_lo);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(q) - 1);
  }
  return q;
}

// (a_hi + a_lo) + (b_hi + b_lo) as a normalised pair.
inline void add_pairs(long double a_hi, long double a_lo, long double b_hi, long double b_lo, long double& hi,
                      long double& lo) {
  long double s, e;
  two_sum(a_hi, b_hi, s, e);
  fast_two_sum(s, e + (a_lo + b_lo), hi, lo);
}

}  // namespace trig_detail

// The same for x = x_hi + x_lo (any finite pair; x_lo is reduced too, so it
// may exceed pi/4). Exact to about 2^-120 absolute.
inline std::int64_t reduce_half_pi(long double x_hi, long double x_lo, long double& r_hi, long double& r_lo) {
  long double ah, al, bh, bl;
  const std::uint64_t q1 = static_cast<std::uint64_t>(reduce_half_pi(x_hi, ah, al));
  const std::uint64_t q2 = static_cast<std::uint64_t>(reduce_half_pi(x_lo, bh, bl));
  trig_detail::add_pairs(ah, al, bh, bl, r_hi, r_lo);
  return trig_detail::recentre(static_cast<std::int64_t>(q1 + q2), r_hi, r_lo);
}

// x - u pi/2 = q pi/2 + r_hi + r_lo for finite x and u (u need not be an
// integer; u = nu + 1/2 gives the Bessel phase x - (2 nu + 1) pi/4). The
// integer part n of u only moves q (by -n, mod 2^64); the fraction f = u - n,
// |f| <= 1/2, is subtracted as f pi/2 in double-long-double arithmetic. Exact
// to about 2^-120 absolute. q is exact when |x| < 2^63 and |u| < 2^62.
inline std::int64_t reduce_half_pi_shifted(long double x, long double u, long double& r_hi, long double& r_lo) {
  namespace tb = velth::math::detail::tables;
  std::uint64_t n;
  long double f;
  const long double au = u < 0 ? -u : u;
  if (au < 0x1p62L) {
    const long double t = u + trig_detail::round_magic;
    f = u - (t - trig_detail::round_magic);  // exact, |f| <= 1/2
    n = to_bits(t).mant - trig_detail::round_magic_bits;
  } else if (au <= std::numeric_limits<long double>::max()) {
    // |u| >= 2^62: u = m 2^(e-63) with e >= 62, so u is a multiple of 1/2.
    const fp80_bits b = to_bits(au);
    const int e = (b.sign_exp & 0x7fff) - fp80_bias;
    std::uint64_t m;
    if (e == 62) {
      m = b.mant >> 1;
      f = (b.mant & 1) ? 0.5L : 0.0L;
    } else {
      m = e - 63 >= 64 ? 0 : b.mant << (e - 63);  // n mod 2^64
      f = 0;
    }
    if (u < 0) {
      m = ~m + 1;
      f = -f;
    }
    n = m;
  } else {  // infinite or NaN shift
    r_hi = u - u;
    r_lo = 0;
    return 0;
  }
  long double xh, xl;
  const std::uint64_t q = static_cast<std::uint64_t>(reduce_half_pi(x, xh, xl));
  // f pi/2 as fh + fl.
  long double fh, fl;
  two_prod(f, tb::trig_pio2_hi, fh, fl);
  fl += f * tb::trig_pio2_lo;
  trig_detail::add_pairs(xh, xl, -fh, -fl, r_hi, r_lo);
  return trig_detail::recentre(static_cast<std::int64_t>(q - n), r_hi, r_lo);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_REDUCE_HPP
