// The x87 80-bit format as data, and the exact arithmetic the elementary
// kernels are built on: access to sign, exponent and significand, exact
// scaling by powers of two, and error-free sums and products (a + b and a * b
// as an unevaluated pair hi + lo with hi the rounded result).
//
// Every routine here is exact or states its rounding. No routine touches
// errno or the floating-point environment beyond the rounding of its own
// operations (round to nearest, 64-bit significand, as the x87 runs by default
// on x86-64 Linux).
#ifndef VELTH_ELEMENTARY_FP80_HPP
#define VELTH_ELEMENTARY_FP80_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The kernels' small pieces are forced inline: a call would pass every long
// double through memory (10-byte stores and loads, several times the cost of
// an arithmetic operation on the x87), and the pieces are a few instructions
// each.
#define VELTH_ELEM_INLINE [[gnu::always_inline]] inline

namespace velth::math::elem {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the elementary kernels need the x87 80-bit long double (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384, "x87 exponent range expected");

// The 80-bit pattern: 64-bit significand with its explicit integer bit, then
// sign and 15-bit biased exponent (bias 16383).
struct fp80_bits {
  std::uint64_t mant;
  std::uint16_t sign_exp;
};

VELTH_ELEM_INLINE fp80_bits to_bits(long double x) {
  fp80_bits b;
  std::memcpy(&b.mant, &x, 8);
  std::memcpy(&b.sign_exp, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
  return b;
}

VELTH_ELEM_INLINE long double from_bits(std::uint64_t mant, std::uint16_t sign_exp) {
  long double x = 0.0L;  // the six padding bytes stay zero
  std::memcpy(&x, &mant, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_exp, 2);
  return x;
}

inline constexpr int fp80_bias = 16383;

// +1 and -1, indexed by a sign flag (x < 0): r * sign_factor[x < 0] gives r the
// sign of x without a branch (the flag comes from a comparison, the factor is
// a float load), where the signs of the arguments are unpredictable.
inline constexpr float sign_factor[2] = {1.0f, -1.0f};

// The biased exponent field of x (0 for zeros and subnormals, 32767 for
// infinities and NaNs).
VELTH_ELEM_INLINE int biased_exponent(long double x) { return to_bits(x).sign_exp & 0x7fff; }

// 2^k for -16382 <= k <= 16383 (normal range), exactly, without a library call.
VELTH_ELEM_INLINE long double pow2_normal(int k) {
  return from_bits(0x8000000000000000ULL, static_cast<std::uint16_t>(k + fp80_bias));
}

// The double 2^k for -1022 <= k <= 1023, from its bits (one 8-byte store,
// which the load that widens it to long double reads back without a stall,
// unlike the two-part pattern of an 80-bit value).
VELTH_ELEM_INLINE double pow2_double(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// 2^(1024 a - 16384), a = 0..31 (the first is subnormal, exactly).
inline constexpr long double pow2_steps[32] = {
    0x1p-16384L, 0x1p-15360L, 0x1p-14336L, 0x1p-13312L, 0x1p-12288L, 0x1p-11264L, 0x1p-10240L, 0x1p-9216L,
    0x1p-8192L,  0x1p-7168L,  0x1p-6144L,  0x1p-5120L,  0x1p-4096L,  0x1p-3072L,  0x1p-2048L,  0x1p-1024L,
    0x1p+0L,     0x1p+1024L,  0x1p+2048L,  0x1p+3072L,  0x1p+4096L,  0x1p+5120L,  0x1p+6144L,  0x1p+7168L,
    0x1p+8192L,  0x1p+9216L,  0x1p+10240L, 0x1p+11264L, 0x1p+12288L, 0x1p+13312L, 0x1p+14336L, 0x1p+15360L,
};

// 2^k for -16384 <= k <= 16383, exactly: the double 2^b (b = k mod 1024)
// times 2^(k - b) from pow2_steps. No 80-bit value is assembled in memory.
VELTH_ELEM_INLINE long double pow2(int k) {
  const int u = k + 16384;  // 0 .. 32767 (the mask keeps any other k inside the table)
  return static_cast<long double>(pow2_double(u & 1023)) * pow2_steps[(u >> 10) & 31];
}

// The integer nearest x (ties to even), |x| < 2^31, by the x87's own
// conversion (FIST, in the default rounding mode): a 4-byte store that the
// integer load reads back at once, where reading the bits of an 80-bit
// value stalls on the store of all ten bytes.
VELTH_ELEM_INLINE int nearest_int(long double x) {
  int n;
  __asm__("fistl %0" : "=m"(n) : "t"(x));
  return n;
}

// The correctly rounded square root of x >= 0 by the x87's FSQRT. g++
// inlines std::sqrt as FSQRT (with a library call only for a NaN result,
// where errno would be set, which x >= 0 never gives) and schedules it with
// the code around; clang calls sqrtl for every long double argument, so
// there the instruction is written out.
VELTH_ELEM_INLINE long double fsqrt(long double x) {
#if defined(__clang__)
  __asm__("fsqrt" : "+t"(x));
  return x;
#else
  return std::sqrt(x);
#endif
}

// x = m 2^e with 1 <= |m| < 2 and e an integer, both as long doubles, by the
// x87's FXTRACT (subnormals are normalised; x finite and nonzero).
VELTH_ELEM_INLINE void fxtract(long double x, long double& m, long double& e) {
  __asm__("fxtract" : "=t"(m), "=u"(e) : "0"(x));
}

// x * 2^k for any int k, correctly rounded when x is normal with
// 2^-64 <= |x| < 2^64 (every step but the last is then exact, so a subnormal
// result rounds once); outside that, steps may round more than once.
inline long double scale2(long double x, int k) {
  if (k > 16383) {
    x *= 0x1p16383L;
    k -= 16383;
    if (k > 16383) {
      x *= 0x1p16383L;
      k -= 16383;
      if (k > 16383) k = 16383;
    }
  } else if (k < -16382) {
    // Scale by 2^-16382 * 2^64 steps so that only the last multiplication
    // rounds (into the subnormal range).
    x *= 0x1p-16318L;
    k += 16382 - 64;
    if (k < -16382) {
      x *= 0x1p-16318L;
      k += 16382 - 64;
      if (k < -16382) k = -16382;
    }
  }
  return x * pow2(k);
}

// (hi + lo) * 2^k rounded once to the long double grid, subnormal results
// included (where scaling a rounded hi + lo would round twice).
// 2^-1000 <= |hi| <= 2^1000, |lo| below |hi|; any int k. A result beyond the
// largest long double is +-infinity, one below half the smallest subnormal
// +-0.
inline long double scale2_round(long double hi, long double lo, int k) {
  // Normalise so that |lo| <= ulp(hi)/2.
  const long double s = hi + lo;
  lo = lo - (s - hi);
  hi = s;
  long double m, ef;
  fxtract(hi, m, ef);
  const int e = nearest_int(ef);                  // hi = m 2^e, 1 <= |m| < 2
  if (e + k >= -16382) return scale2(hi + lo, k);  // normal (or overflow): one rounding, exact scaling
  // Subnormal: count in units of the smallest subnormal 2^-16445. The value
  // is (hi + lo) 2^sh units with sh = k + 16445, below 2^63 units.
  const int sh = k + 16445;
  const bool negative = hi < 0;
  if (e + sh < -2) return negative ? -0.0L : 0.0L;  // below a quarter unit
  const long double f = pow2(sh);
  const long double a = (negative ? -hi : hi) * f;  // exact: |hi| 2^sh is normal
  const long double b = (negative ? -lo : lo) * f;  // |b| <= 1/2 unit
  // Round a + b to an integer: 2^63 + a rounds a to the nearest integer, ties
  // to even (the spacing there is 1), and leaves the exact remainder. As
  // |b| <= ulp(a)/2, b can only matter when a was a tie: |rem| = 1/2.
  constexpr long double big = 0x1p63L;
  const long double t = big + a;
  const long double rem = a - (t - big);  // exact, |rem| <= 1/2
  long double units = t - big;            // integer <= 2^63, exact
  if (rem == 0.5L && b > 0) units += 1;
  if (rem == -0.5L && b < 0) units -= 1;
  const long double r = units * std::numeric_limits<long double>::denorm_min();  // exact
  return negative ? -r : r;
}

// hi + lo = a + b exactly, hi = fl(a + b). Any a, b (no overflow).
VELTH_ELEM_INLINE void two_sum(long double a, long double b, long double& hi, long double& lo) {
  const long double s = a + b;
  const long double bb = s - a;
  lo = (a - (s - bb)) + (b - bb);
  hi = s;
}

// hi + lo = a + b exactly when |a| >= |b| (or a == 0), hi = fl(a + b).
VELTH_ELEM_INLINE void fast_two_sum(long double a, long double b, long double& hi, long double& lo) {
  const long double s = a + b;
  lo = b - (s - a);
  hi = s;
}

// Veltkamp split: a = hi + lo exactly, each with at most 32 significant bits.
// |a| below about 2^16350 (the factor 2^32 + 1 must not overflow).
VELTH_ELEM_INLINE void split(long double a, long double& hi, long double& lo) {
  constexpr long double c = 4294967297.0L;  // 2^32 + 1
  const long double t = c * a;
  hi = t - (t - a);
  lo = a - hi;
}

// hi + lo = a * b exactly (Dekker), hi = fl(a * b), when neither the product
// nor the split overflows and the product's low part is not below the
// subnormal range.
VELTH_ELEM_INLINE void two_prod(long double a, long double b, long double& hi, long double& lo) {
  long double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  hi = a * b;
  lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

// hi + lo = a^2 exactly, hi = fl(a^2): two_prod(a, a) with one split
// (a^2 = ah^2 + 2 ah al + al^2, each product exact), under the same
// conditions.
VELTH_ELEM_INLINE void two_square(long double a, long double& hi, long double& lo) {
  long double ah, al;
  split(a, ah, al);
  hi = a * a;
  lo = ((ah * ah - hi) + (ah * al) * 2.0f) + al * al;
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_FP80_HPP
