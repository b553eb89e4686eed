// atan in long double.
//
// Three ranges of |x|:
// - |x| < 2^-6: atan x = x + x^3 P(x^2) (tables/atan_u.hpp); |x| < 2^-32
//   returns x (the correctly rounded value; zeros and subnormals included).
// - 2^-6 <= |x| < 2^6: each binade is cut into 32 cells, c is the centre of
//   the cell holding |x| rounded to double (exact as a double; the rounding
//   can only move x to the next cell up, whose centre serves as well), and
//     atan x = atan c + atan u,  u = (x - c)/(1 + x c),  |u| <= 2^-7,
//   with atan c as hi + lo from tables/atan_table.hpp. x - c is exact, and u
//   is below 1/26 of the result, so the roundings of 1 + x c and of the one
//   division cost at most a few hundredths of an ulp.
// - |x| >= 2^6 (from 2^6 (1 - 2^-53) on, so that the rounding to double above
//   never reaches 2^6): atan x = sign(x) pi/2 - atan w, w = fl(1/x), |w| <= 2^-6,
//   the same polynomial; w's rounding is below 1/100 of an ulp of the result.
//   Infinities give +-pi/2 rounded (w = 0).
// A NaN gives NaN. errno is never touched.
//
// Accuracy in long double ulps against mpmath: max 0.518, p99 0.494 over
// 150580 arguments (tools/refdata/elem_trig_measure.py -n 30000: random
// significands in every range, next to +-1, the cells' edges, tiny and huge
// arguments); max 0.506 on the committed set tests/data/elem_atan.tsv (2126
// points, asserted by tests/accuracy/test_accuracy_elem_trig.cpp).
#ifndef VELTH_ELEMENTARY_ATAN_HPP
#define VELTH_ELEMENTARY_ATAN_HPP

#include <cstdint>
#include <cstring>

#include "elementary/fp80.hpp"
#include "elementary/tables/atan_table.hpp"
#include "elementary/tables/atan_u.hpp"
#include "elementary/tables/two_over_pi.hpp"
#include "tools/rational.hpp"

namespace velth::math::elem {

namespace atan_detail {

namespace tb = velth::math::detail::tables;

inline constexpr long double half_pi_hi[2] = {tb::trig_pio2_hi, -tb::trig_pio2_hi};
inline constexpr long double half_pi_lo[2] = {tb::trig_pio2_lo, -tb::trig_pio2_lo};

// u + u^3 P(u^2), |u| <= 2^-6 (u z and P(z) formed in parallel).
inline long double atan_poly(long double u) {
  const long double z = u * u;
  return u + (u * z) * tools::evaluate_even_odd_polynomial(tb::atan_u_P, z);
}

}  // namespace atan_detail

inline long double atan(long double x) {
  using namespace atan_detail;
  const long double a = x < 0 ? -x : x;
  const unsigned neg = x < 0;
  if (a < 0x1p-6f) return a < 0x1p-32f ? x : atan_poly(x);
  // From 64 (1 - 2^-53) on (and for infinities and NaN): the reciprocal. Below
  // that, a rounded to double stays below 64 and keeps the cell of a or moves
  // to the next cell up, whose centre is as good.
  if (!(a < 0x1.fffffffffffffp5)) {
    const long double w = 1 / x;
    return half_pi_hi[neg] + (half_pi_lo[neg] - atan_poly(w));
  }
  // The cell from the double nearest a: its exponent and first five
  // significand bits (a 64-bit store and load, cheaper than the 80-bit one).
  const double ad = static_cast<double>(a);
  std::uint64_t bits;
  std::memcpy(&bits, &ad, 8);
  const int cell = static_cast<int>(bits >> (52 - tb::atan_table_bits)) -
                   ((1023 + tb::atan_table_e_min) << tb::atan_table_bits);
  const tb::atan_row& row = tb::atan_table[cell];
  // The signs of x given to the table values (selections, not products: the
  // centre is on the path to the division).
  const long double c0 = row.c, hi0 = row.hi, lo0 = row.lo;
  const long double c = neg ? -c0 : c0;
  const long double hi = neg ? -hi0 : hi0;
  const long double lo = neg ? -lo0 : lo0;
  const long double u = (x - c) / (1 + x * c);
  return hi + (lo + atan_poly(u));
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_ATAN_HPP
