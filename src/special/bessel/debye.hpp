// Debye's expansions of J_v(x), Y_v(x), I_v(x) and K_v(x) (DLMF 10.19(ii),
// 10.41(ii)), for v >= 0 and x > 0, written in the distance w from the
// turning point so that one set of polynomials serves every case:
//
//   x > v (oscillatory), w = sqrt(x^2 - v^2):
//     J = sqrt(2/(pi w)) (P cos xi + Q sin xi),  Y = sqrt(2/(pi w)) (P sin xi - Q cos xi),
//     xi = w - v atan(w/v) - pi/4,
//     P = sum_k (-1)^k q_2k(-s)/w^2k,  Q = sum_k (-1)^k q_2k+1(-s)/w^(2k+1),  s = v^2/w^2;
//   x < v (monotone), w = sqrt(v^2 - x^2):
//     J = e^-eta (E + O) / sqrt(2 pi w),  Y = -e^eta (E - O) / sqrt(pi w/2),
//     eta = v ln((v + w)/x) - w;
//   any x, W = sqrt(v^2 + x^2):
//     I = e^eta (E + O) / sqrt(2 pi W),  K = e^-eta (E - O) sqrt(pi/(2W)),
//     eta = W - v ln((v + W)/x);
//
// with E and O the sums of the even and odd terms q_k(y)/w^k, y = v^2/w^2
// (monotone) or v^2/W^2 (I, K), and q_k the polynomials of Debye's
// u_k(t) = t^k q_k(t^2) (tables/bessel_debye.hpp, k <= 24). At v = 0 the
// oscillatory form is Hankel's expansion; the forms hold uniformly in v.
//
// The terms behave like (v^2/w^3)^k next to the turning point and like
// k!/(2w)^k far from it: the series is used where its first omitted term,
// q_25(y)/w^25, is below 2^-66 (the bounds of debye_applies, from a scan of
// that term over w and v^2/w^3 in exact arithmetic), and each sum also
// checks that its last term fell below 2^-66 before it is accepted.
//
// Exponents and phases reach |v| itself in size: they are formed in
// double-long-double arithmetic from exact differences and products of the
// arguments (x - v, x + v, v^2), and where x is far above v the phase is
// split as x - (v + 1/2) pi/2, reduced exactly, plus the rest.
#ifndef VELTH_SPECIAL_BESSEL_DEBYE_HPP
#define VELTH_SPECIAL_BESSEL_DEBYE_HPP

#include <cmath>
#include <limits>

#include "elementary/fp80.hpp"
#include "special/bessel/dd.hpp"
#include "special/bessel/trig.hpp"
#include "special/constants.hpp"
#include "special/tables/bessel_debye.hpp"

namespace velth::math::detail::bessel_debye {

using bessel_dd::dd_real;

// 2^-66: the size of a term that no longer changes a sum near 1.
inline constexpr long double term_tolerance = 0x1p-66L;

// Where the series converges to 2^-66 with 25 terms, by the stopping rules
// of sums() below: from a scan in exact arithmetic of the largest S =
// v^2/w^3 at which they stop, against u = 1/w (nodes below; between them
// the chords, which lie under the scanned curve, times 1.03: a little beyond,
// where the sums are still worth trying). On the
// oscillatory side nothing converges below w = 32; on the monotone side
// below w = 20. The tests keep the sums from being tried where they would
// run all 24 terms in vain; each sum still decides by its own terms.
namespace limits {
struct node {
  long double u, s;
};
inline constexpr node oscillatory[] = {
    {0.0L, 0.012462L},      {1e-5L, 0.012456L},     {1e-4L, 0.012402L},     {1.0L / 3000, 0.012263L},
    {0.001L, 0.011867L},    {0.002L, 0.011284L},    {1.0L / 300, 0.010525L}, {0.005L, 0.0096045L},
    {1.0L / 150, 0.0087184L}, {0.01L, 0.0070528L},   {0.0125L, 0.0059015L},  {1.0L / 60, 0.0041817L},
    {0.02L, 0.0029965L},    {0.025L, 0.0015613L},   {1.0L / 36, 0.00095338L}, {0.03125L, 0.00039608L}};
inline constexpr node monotone[] = {
    {0.0L, 0.012013L},      {1e-5L, 0.012019L},     {1e-4L, 0.012073L},     {1.0L / 3000, 0.012214L},
    {0.001L, 0.012619L},    {0.002L, 0.013235L},    {1.0L / 300, 0.014075L}, {0.005L, 0.015151L},
    {1.0L / 150, 0.016254L}, {0.01L, 0.018543L},    {0.0125L, 0.020326L},   {1.0L / 60, 0.023414L},
    {0.02L, 0.025981L},     {0.025L, 0.029976L},    {1.0L / 36, 0.032263L}, {0.03125L, 0.035191L},
    {0.04L, 0.042462L},     {0.05L, 0.050445L}};

template <int N>
inline bool below(const node (&t)[N], long double w, long double S) {
  const long double u = 1 / w;
  if (!(u <= t[N - 1].u)) return false;
  int i = 1;
  while (t[i].u < u) ++i;
  const node& a = t[i - 1];
  const node& b = t[i];
  const long double chord = a.s + (b.s - a.s) * ((u - a.u) / (b.u - a.u));
  return S <= 1.03L * chord;
}
}  // namespace limits

inline bool oscillatory_applies(long double w, long double S) { return limits::below(limits::oscillatory, w, S); }
inline bool monotone_applies(long double w, long double S) { return limits::below(limits::monotone, w, S); }
// I and K: y = v^2/W^2 <= 1; the sums stop from W = 12 on for y near 1,
// from W = 32 on at y = 0, as in the oscillatory form at v = 0.
inline bool ik_applies(long double W) { return W >= 12; }

// The even and odd partial sums of q_k(y)/w^k, given a = 1/w and b = y/w:
// q_k(y)/w^k = sum_j c_kj b^j a^(k-j). alternate: the signs (-1)^floor(k/2)
// of the oscillatory form, where y < 0 and no term cancels, so that the sum
// stops at its first term below the tolerance. For y > 0 a q_k may vanish
// near some y (q_1 at y = 3/5): the sum stops at the second of two
// successive terms below the tolerance. Returns false if it had not stopped
// by k = 24.
inline bool sums(long double a, long double b, bool alternate, long double* E, long double* O) {
  long double apow[tables::debye_terms];
  apow[0] = 1;
  for (int m = 1; m < tables::debye_terms; ++m) apow[m] = apow[m - 1] * a;
  long double even = 1;  // q_0 = 1
  long double odd = 0;
  bool previous_small = false;
  for (int k = 1; k < tables::debye_terms; ++k) {
    const long double* c = tables::debye_q + tables::debye_q_start[k];
    long double p = c[k];
    for (int j = k - 1; j >= 0; --j) p = p * b + c[j] * apow[k - j];
    if (alternate && (k & 2)) p = -p;
    if (k & 1) {
      odd += p;
    } else {
      even += p;
    }
    const bool small = std::fabs(p) < term_tolerance;
    if (small && (alternate || previous_small)) {
      *E = even;
      *O = odd;
      return true;
    }
    previous_small = small;
  }
  return false;
}

// factor * e^(e.hi + e.lo) as value / scale, with e = k ln 2 + r reduced in
// three parts (k ln2_1 and k ln2_2 exact): value = factor e^r and scale =
// 2^-k, or 0 where 2^-k is below the long double range (e beyond about
// 11400; then value holds factor). Nothing overflows on the way.
inline void exp_scaled(dd_real e, long double factor, long double* value, long double* scale) {
  if (e.hi > 11500) {
    *value = factor;
    *scale = 0;
    return;
  }
  constexpr long double ln2 = 0.693147180559945309417232121458176568L;
  // The nearest integer by FIST while it fits an int, else nearbyint.
  const long double q = e.hi / ln2;
  const long double k = std::fabs(q) < 0x1p30L ? static_cast<long double>(elem::nearest_int(q)) : std::nearbyint(q);
  dd_real r = bessel_dd::sub(e, bessel_dd::sum(k * tables::dd_ln2_1, k * tables::dd_ln2_2));
  r = bessel_dd::add(r, -k * tables::dd_ln2_3);
  *value = std::exp(r.hi) * (1 + r.lo) * factor;
  *scale = elem::scale2(1.0L, static_cast<int>(-k));
}

// factor * e^(e.hi + e.lo) as one long double (elem::scale2 rounds once and
// leaves errno alone): +-inf or 0 beyond the range.
inline long double exp_times(dd_real e, long double factor) {
  if (factor == 0) return factor;
  if (e.hi > 11500) return factor * std::numeric_limits<long double>::infinity();
  if (e.hi < -11500) return factor * 0.0L;
  long double value, scale;
  exp_scaled(e, factor, &value, &scale);
  const long double q = e.hi / 0.693147180559945309417232121458176568L;
  const long double k = std::fabs(q) < 0x1p30L ? static_cast<long double>(elem::nearest_int(q)) : std::nearbyint(q);
  return elem::scale2(value, static_cast<int>(k));
}

// ln(a/x) for a > x > 0. Where a/x leaves the long double range (x next to
// the smallest long doubles) the logarithm is +inf: the callers then take
// the exponent v ln(a/x) - w and its kind as the infinity they are far
// beyond every range (the pair arithmetic would make inf - inf of it).
inline dd_real log_ratio(dd_real a, long double x) {
  const dd_real q = div(a, x);
  if (!(q.hi <= std::numeric_limits<long double>::max())) return {std::numeric_limits<long double>::infinity(), 0.0L};
  return bessel_dd::log(q);
}

// Arguments whose squares leave the long double range (beyond about 1e2466,
// long double only) are scaled by 2^-scaled_shift, exactly (but for a far
// smaller second argument, whose bits below 2^-16445 then do not matter to
// the root), for sqrt((a - b)(a + b)) and the double-long-double products of
// the exponents and phases (whose splitting multiplies by 2^32 + 1), and the
// results scaled back.
inline constexpr int scaled_shift = 8200;

inline dd_real scale_back(dd_real a) {
  return {elem::scale2(a.hi, scaled_shift), elem::scale2(a.lo, scaled_shift)};
}

// sqrt((a - b)(a + b)) * 2^-scaled_shift, a > b >= 0, with a, b scaled.
inline dd_real scaled_root(long double as, long double bs) {
  return bessel_dd::sqrt(bessel_dd::mul(bessel_dd::sum(as, -bs), bessel_dd::sum(as, bs)));
}

// jy_oscillatory where x^2 - v^2 leaves the long double range (x beyond
// about 1e2466). Each quantity is formed from the scaled arguments as the
// ratio it is: w = 2^k sqrt((x' - v')(x' + v')), the phase
// phi = v (atan(v/w) - v/(w + x)) for x >= 2v (of size v^2/(2x)), and the
// amplitude sqrt(2/pi) / sqrt(w). For x < 2v the phase v (t - atan t) - pi/4,
// t = w/v >= 2^-32 (x and v long doubles apart by an ulp at least), exceeds
// v 2^-98 > 2^8000: beyond the working precision, as below.
inline bool jy_oscillatory_scaled(long double v, long double x, long double* J, long double* Y) {
  using namespace bessel_dd;
  const long double vs = elem::scale2(v, -scaled_shift);
  const long double xs = elem::scale2(x, -scaled_shift);
  const dd_real ws = scaled_root(xs, vs);
  const dd_real w = scale_back(ws);
  const long double wl = w.hi;
  const long double r = v / wl;
  const long double S = r * r / wl;
  if (!oscillatory_applies(wl, S)) return false;
  long double P, Q;
  if (!sums(1 / wl, -S, true, &P, &Q)) return false;
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  if (!(x >= 2 * v)) {
    *J = *Y = nan;
    return true;
  }
  const dd_real phi = scale_back(sub(mul(bessel_dd::atan(div(from(vs), ws)), vs), mul(div(from(vs), add(ws, xs)), vs)));
  if (!(std::fabs(phi.hi) < 0x1p50L)) {
    *J = *Y = nan;
    return true;
  }
  long double sin_xi, cos_xi;
  bessel_phase_sin_cos(x, v, phi, &sin_xi, &cos_xi);
  const long double A = std::sqrt(2 / constants::pi) / std::sqrt(wl);
  *J = A * (P * cos_xi + Q * sin_xi);
  *Y = A * (P * sin_xi - Q * cos_xi);
  return true;
}

// J_v(x) and Y_v(x), x > v >= 0. Returns false (writing nothing) where the
// series would not converge. Where the part of the phase formed in
// double-long-double arithmetic exceeds 2^50 (orders beyond about 2^51 with
// x < 2v, or v^2/(2x) beyond 2^50) its rounding would cost more than a
// quarter of an ulp of double: both come back NaN.
inline bool jy_oscillatory(long double v, long double x, long double* J, long double* Y) {
  using namespace bessel_dd;
  const dd_real w = bessel_dd::sqrt(mul(sum(x, -v), sum(x, v)));
  const long double wl = w.hi;
  // (x - v)(x + v) beyond the long double range (long double arguments
  // beyond about 1e2466): the scaled form (finite arguments; an infinite or
  // NaN one has no expansion here).
  if (!(wl <= std::numeric_limits<long double>::max())) {
    return std::isfinite(x) && std::isfinite(v) && jy_oscillatory_scaled(v, x, J, Y);
  }
  const long double r = v / wl;
  const long double S = r * r / wl;
  if (!oscillatory_applies(wl, S)) return false;
  long double P, Q;
  if (!sums(1 / wl, -S, true, &P, &Q)) return false;

  long double sin_xi, cos_xi;
  long double phase_size;  // the size of the part of the phase formed in double-long-double
  if (x >= 2 * v) {
    // xi = x - pi (v/2 + 1/4) + phi, phi = v atan(v/w) - (x - w) with
    // x - w = v^2/(x + w): x - (v + 1/2) pi/2 is reduced exactly, phi added
    // to the reduced angle (bessel_phase_sin_cos).
    const dd_real phi = sub(mul(bessel_dd::atan(div(from(v), w)), v), div(product(v, v), add(w, x)));
    phase_size = std::fabs(phi.hi);
    bessel_phase_sin_cos(x, v, phi, &sin_xi, &cos_xi);
  } else {
    // xi = v (t - atan t) - pi/4, t = w/v, all of size v.
    const dd_real t = div(w, v);
    const dd_real g = sub(t, bessel_dd::atan(t));
    const dd_real xi = sub(mul(g, v), dd_real{tables::dd_half_pi_hi * 0.5L, tables::dd_half_pi_lo * 0.5L});
    phase_size = std::fabs(xi.hi);
    bessel_sin_cos(xi, &sin_xi, &cos_xi);
  }
  if (!(phase_size < 0x1p50L)) {
    // Beyond 2^50 the double-long-double phase (relative error about 2^-105)
    // is off by more than 2^-55 radians, a quarter of an ulp of double: no
    // value (the caller reports the evaluation error).
    *J = *Y = std::numeric_limits<long double>::quiet_NaN();
    return true;
  }
  const long double A = std::sqrt(2 / (constants::pi * wl));
  *J = A * (P * cos_xi + Q * sin_xi);
  *Y = A * (P * sin_xi - Q * cos_xi);
  return true;
}

// jy_monotone where v^2 - x^2 leaves the long double range (v beyond about
// 1e2466), from the scaled arguments: w = 2^k w', the exponent
// eta = 2^k (v' ln((v' + w')/x') - w') (+inf where x' is not exact, x below
// 2^-8000: then ln((v + w)/x) > 16000 ln 2 and e^-eta is far below every
// range, as it is wherever 2^k eta' leaves the range), and the factors
// 1/sqrt(2 pi w), 1/sqrt(pi w/2) as quotients of square roots.
inline void jy_monotone_scaled(long double v, long double x, bool want_j_value, bool want_y_value, long double* J,
                               long double* Y, long double* y_scale) {
  using namespace bessel_dd;
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double vs = elem::scale2(v, -scaled_shift);
  const long double xs = elem::scale2(x, -scaled_shift);
  const dd_real ws = scaled_root(vs, xs);
  const long double wl = scale_back(ws).hi;
  // The sums are 1 to far below 2^-66 here: their first term is of the
  // size (v/w)^2 / w <= 2^64 / w < 2^-8000.
  dd_real eta{inf, 0};
  if (x >= 0x1p-8000L) {
    const dd_real lr = log_ratio(add(ws, vs), xs);
    if (!std::isinf(lr.hi)) eta = scale_back(sub(mul(lr, vs), ws));
  }
  const long double root_w = std::sqrt(wl);
  *J = want_j_value ? exp_times(neg(eta), 1 / (std::sqrt(constants::two_pi) * root_w)) : nan;
  const long double fy = -1 / (std::sqrt(constants::pi / 2) * root_w);
  if (!want_y_value) {
    *Y = nan;
  } else if (y_scale != nullptr) {
    exp_scaled(eta, fy, Y, y_scale);
  } else {
    *Y = exp_times(eta, fy);
  }
  if (y_scale != nullptr && !want_y_value) *y_scale = 1;
}

// J_v(x) and Y_v(x), v > x > 0, each computed only where asked for (the
// other written as NaN). J underflows and Y overflows far from the turning
// point: J comes back as 0 without any report, and Y either as -inf or,
// where y_scale is given, as the finite *Y / *y_scale (the scale a power of
// two, 0 once below the long double range).
inline bool jy_monotone(long double v, long double x, bool want_j_value, bool want_y_value, long double* J,
                        long double* Y, long double* y_scale = nullptr) {
  using namespace bessel_dd;
  const dd_real w = bessel_dd::sqrt(mul(sum(v, -x), sum(v, x)));
  const long double wl = w.hi;
  if (!(wl <= std::numeric_limits<long double>::max())) {  // as above: the scaled form
    if (!(std::isfinite(v) && std::isfinite(x))) return false;
    jy_monotone_scaled(v, x, want_j_value, want_y_value, J, Y, y_scale);
    return true;
  }
  const long double r = v / wl;
  const long double S = r * r / wl;
  if (!monotone_applies(wl, S)) return false;
  long double E, O;
  if (!sums(1 / wl, S, false, &E, &O)) return false;
  // eta = v ln((v + w)/x) - w > 0.
  const dd_real lr = log_ratio(add(w, v), x);
  const dd_real eta = std::isinf(lr.hi) ? lr : sub(mul(lr, v), w);
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  *J = want_j_value ? exp_times(neg(eta), (E + O) / std::sqrt(constants::two_pi * wl)) : nan;
  const long double fy = -(E - O) / std::sqrt(constants::pi * wl / 2);
  if (!want_y_value) {
    *Y = nan;
  } else if (y_scale != nullptr) {
    exp_scaled(eta, fy, Y, y_scale);
  } else {
    *Y = exp_times(eta, fy);
  }
  if (y_scale != nullptr && !want_y_value) *y_scale = 1;
  return true;
}

// I_v(x) and K_v(x), v >= 0, x > 0, each only where asked for (NaN
// otherwise); beyond the long double range +inf and 0 without any report.
inline bool ik(long double v, long double x, bool want_i_value, bool want_k_value, long double* I,
               long double* K) {
  using namespace bessel_dd;
  const dd_real W = bessel_dd::sqrt(add(product(v, v), product(x, x)));
  const long double Wl = W.hi;
  // v^2 + x^2 beyond the long double range: no expansion here.
  if (!(Wl <= std::numeric_limits<long double>::max()) || !ik_applies(Wl)) return false;
  const long double r = v / Wl;
  long double E, O;
  if (!sums(1 / Wl, r * r / Wl, false, &E, &O)) return false;
  // eta = W - v ln((v + W)/x).
  const dd_real lr = log_ratio(add(W, v), x);
  const dd_real eta = std::isinf(lr.hi) ? neg(lr) : sub(W, mul(lr, v));
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  *I = want_i_value ? exp_times(eta, (E + O) / std::sqrt(constants::two_pi * Wl)) : nan;
  *K = want_k_value ? exp_times(neg(eta), (E - O) * std::sqrt(constants::pi / (2 * Wl))) : nan;
  return true;
}

}  // namespace velth::math::detail::bessel_debye

#endif  // VELTH_SPECIAL_BESSEL_DEBYE_HPP
