// atan in long double.
//
// Three ranges, chosen by the exponent of x:
// - |x| < 2^-6: atan x = x + x^3 P(x^2) (tables/atan_u.hpp); |x| < 2^-32
//   returns x (the correctly rounded value; zeros and subnormals included).
// - 2^-6 <= |x| < 2^6: the binade of x is cut into 32 cells, c is the centre
//   of the cell holding x (exact as a double), and
//     atan x = atan c + atan u,  u = (x - c)/(1 + x c),  |u| <= 2^-7,
//   with atan c as hi + lo from tables/atan_table.hpp. x - c is exact, and u
//   is below 1/26 of the result, so the roundings of 1 + x c and of the one
//   division cost at most a few hundredths of an ulp.
// - |x| >= 2^6: atan x = sign(x) pi/2 - atan w, w = fl(1/x), |w| <= 2^-6,
//   the same polynomial; w's rounding is below 1/100 of an ulp of the result.
//   Infinities give +-pi/2 rounded (w = 0).
// A NaN gives NaN. errno is never touched.
#ifndef VELTH_ELEMENTARY_ATAN_HPP
#define VELTH_ELEMENTARY_ATAN_HPP

#include "elementary/fp80.hpp"
#include "elementary/tables/atan_table.hpp"
#include "elementary/tables/atan_u.hpp"
#include "elementary/tables/two_over_pi.hpp"
#include "tools/rational.hpp"

namespace velth::math::elem {

namespace atan_detail {

namespace tb = velth::math::detail::tables;

inline constexpr long double sign[2] = {1.0L, -1.0L};
inline constexpr long double half_pi_hi[2] = {tb::trig_pio2_hi, -tb::trig_pio2_hi};
inline constexpr long double half_pi_lo[2] = {tb::trig_pio2_lo, -tb::trig_pio2_lo};

// u + u^3 P(u^2), |u| <= 2^-6.
inline long double atan_poly(long double u) {
  const long double z = u * u;
  return u + (u * z) * tools::evaluate_even_odd_polynomial(tb::atan_u_P, z);
}

}  // namespace atan_detail

inline long double atan(long double x) {
  using namespace atan_detail;
  const fp80_bits b = to_bits(x);
  const int e = (b.sign_exp & 0x7fff) - fp80_bias;
  const unsigned neg = b.sign_exp >> 15;
  if (e < tb::atan_table_e_min) {
    if (e < -32) return x;
    return atan_poly(x);
  }
  if (e >= tb::atan_table_e_max) {  // also infinities and NaN
    const long double w = 1 / x;
    return half_pi_hi[neg] + (half_pi_lo[neg] - atan_poly(w));
  }
  const int cell = ((e - tb::atan_table_e_min) << tb::atan_table_bits) +
                   static_cast<int>((b.mant >> (63 - tb::atan_table_bits)) & ((1u << tb::atan_table_bits) - 1));
  const tb::atan_row& row = tb::atan_table[cell];
  const long double s = sign[neg];
  const long double c = static_cast<long double>(row.c) * s;
  const long double u = (x - c) / (1 + x * c);
  return row.hi * s + (static_cast<long double>(row.lo) * s + atan_poly(u));
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_ATAN_HPP
