// The library's own long double cube root.
//
// x = m 2^(3k + e) with 1 <= |m| < 2 (FXTRACT: subnormals normalised) and
// e in {0, 1, 2}; cbrt x = 2^k cbrt(a), a = |m| 2^e in [1, 8), and the scaling
// by 2^k is exact (the result of every finite x is normal).
// - First approximation: j = round(32 (|m| - 1)), c_j = 1 + j/32,
//   r = (|m| - c_j)/c_j (|r| <= 1/64), y0 = cbrt(c_j 2^e) (1 + r P(r)) from
//   tables/cbrt_table.hpp (doubles) and the cubic of tables/cbrt_start.hpp,
//   within 2^-31 of cbrt(a).
// - One step of Halley's iteration in the correction form:
//     y = y0 + y0 (a - y0^3)/(2 y0^3 + a),
//   with the residual a - y0^3 formed exactly (y0^2 and y0^2 y0 by Dekker's
//   product; a - y0^3 is exact by Sterbenz), the quotient as a double
//   division (it is 2^-31 of y0: its 2^-53 costs 2^-84). Halley's step takes
//   a relative error e to (2/3) e^3: 2^-94. y0 + correction is the one
//   rounding that counts: within half an ulp and 2^-19 ulp, and exact cubes
//   come out exact.
//
// Measured against mpmath (tools/refdata/elem_more_measure.py: 10^5 long
// double arguments, random over the whole exponent range, subnormals, exact
// cubes, the table's cell edges), in long double ulps: max 0.5000 (p99
// 0.494), exact cubes exact. The committed set tests/data/elem_cbrt.tsv
// (asserted by tests/accuracy/test_accuracy_elem_more.cpp).
//
// Special values as C's cbrtl: cbrt(+-0) = +-0, cbrt(+-inf) = +-inf, NaN
// gives NaN. No errno. (FXTRACT of a zero raises the divide-by-zero flag, as
// log's does.)
#ifndef VELTH_ELEMENTARY_CBRT_HPP
#define VELTH_ELEMENTARY_CBRT_HPP

#include <cmath>

#include "elementary/fp80.hpp"
#include "elementary/poly.hpp"
#include "elementary/tables/cbrt_start.hpp"
#include "elementary/tables/cbrt_table.hpp"

namespace velth::math::elem {
namespace detail {

// Zeros, infinities and NaN: cbrt x = x (x + x keeps the sign of a zero and
// quiets a NaN).
[[gnu::cold, gnu::noinline]] inline long double cbrt_outside(long double x) { return x + x; }

}  // namespace detail

// Cube root.
VELTH_ELEM_INLINE long double cbrt(long double x) {
  long double m, ef;
  fxtract(x, m, ef);
  const long double am = std::fabs(m);
  // The node; every x that is zero, infinite or NaN gives an index outside
  // 0..32 (FXTRACT's m is then 0, an infinity or NaN; FIST of the latter two
  // its out-of-range value).
  const int j = nearest_int((am - 1.0L) * 32.0f);
  if (static_cast<unsigned>(j) > 32u) return detail::cbrt_outside(x);
  const int e = nearest_int(ef);                 // -16445 .. 16383
  const int k = (e + 3 * 5482) / 3 - 5482;       // floor(e / 3)
  const int rem = e - 3 * k;                     // 0, 1, 2
  const tables::cbrt_entry& t = tables::cbrt_table[j];
  const long double r = (am - static_cast<long double>(t.c)) * static_cast<long double>(t.inv);
  const long double y0 = static_cast<long double>(t.root[rem]) * (1.0L + r * estrin(tables::cbrt_start_P, r));
  const long double a = am * static_cast<long double>(pow2_double(rem));  // exact
  // y0^3 = c3 + c3l exactly but for the rounding of p_lo y0 (2^-128 of it).
  long double p, pl, c3, c3l;
  two_prod(y0, y0, p, pl);
  two_prod(p, y0, c3, c3l);
  c3l += pl * y0;
  const long double res = (a - c3) - c3l;  // a - c3 exact
  const double corr = static_cast<double>(y0 * res) / static_cast<double>((c3 + c3) + a);
  const long double y = (y0 + corr) * pow2(k);  // y0 + corr rounded once, exact scaling
  return y * sign_factor[x < 0];
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_CBRT_HPP
