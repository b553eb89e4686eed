// Carlson's symmetric elliptic integrals RC, RF, RD, RJ and RG, and RC(1, 1 + y)
// accurate for small y. Every Legendre-form elliptic integral of the library is
// reduced to these.
//
// Methods (Carlson): closed forms for the degenerate argument patterns, the
// arithmetic-geometric mean for one zero argument, and otherwise the
// duplication theorem followed by a truncated Taylor series in the elementary
// symmetric functions of the scaled deviations from the mean.
//
// Domain errors return NaN at once. RF and RD report an exhausted duplication
// loop as an evaluation error (EDOM, the value reached is returned); RJ stops at
// its cap silently. A NaN argument passes every domain test (they are ordered
// comparisons); in a duplication loop it would keep the exit test false until
// the cap, so the loops hand back that outcome (NaN, and EDOM from RF and RD) at
// once instead of running a million steps to reach it.
#ifndef VELTH_SPECIAL_CARLSON_HPP
#define VELTH_SPECIAL_CARLSON_HPP

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "elementary/atan.hpp"
#include "elementary/fp80.hpp"
#include "elementary/log.hpp"
#include "policies/error_handling.hpp"
#include "special/constants.hpp"
#include "special/elementary.hpp"

namespace velth::math::detail {

namespace carlson {

inline constexpr long double three_pi = 9.42477796076937971576L;
// AGM tolerance: 2.7 sqrt(eps), eps = 2^-63. The AGM stops once |a - b| < |a| tau;
// the step after that would change a by about tau^2 / 16 relative, below half an ulp.
inline constexpr long double agm_tolerance = 8.89035085776671041487e-10L;
// Exit bounds of the duplication: the loop stops once every deviation from
// the mean, relative to the mean, is below delta = base^(1/n), and the series
// after it (RF to degree 11 in E2, E3; RD and RJ to degree 9 in E2..E5) then
// leaves out terms below the rounding of the result:
// - RF, n = 12, base eps = 2^-63: the terms of degree 12 and more (their
//   coefficients 231/25600, 63/640, 7/640 with |E2| <= delta^2, |E3| <=
//   delta^3/4) come to at most 0.016 delta^12 = 2^-69;
// - RD and RJ, n = 10, base eps/32 = 2^-68: the terms of degree 10 and more
//   are below the coefficient of t^10 in 3 (1 - delta t)^(-5/2) / 23, 3.7
//   delta^10 = 2^-66.1 (five deviations of at most delta).
// The loop compares max |A0 - u| 4^-n with A_n / scale, scale = base^(-1/n)
// (powl of the long double base; unit-tested).
inline constexpr long double rf_bound_base = 0x1p-63L;
inline constexpr long double rf_bound_exponent = -1.0L / 12;
inline constexpr long double rf_bound_scale = 38.0546276800870741375L;
inline constexpr long double rd_rj_bound_base = 0x1p-68L;
inline constexpr long double rd_rj_bound_exponent = -0.1L;
inline constexpr long double rd_rj_bound_scale = 111.43047210190388982L;
inline constexpr long double rd_closeness = 1.3;
inline constexpr long double rj_closeness = 1.2;
inline constexpr unsigned max_duplications = 1000000;

// The square root of an argument known to be nonnegative (or NaN): for long
// double the x87 instruction itself. std::sqrt keeps a path that calls the
// library to set errno for a negative argument, and that call, even untaken,
// makes the compiler keep the loops' values in memory, where an 80-bit value
// read back right after its store waits some 50 cycles.
template <class T>
inline __attribute__((always_inline)) T root(T v) {
  if constexpr (std::is_same_v<T, long double>) {
    asm("fsqrt" : "+t"(v));
    return v;
  } else {
    return std::sqrt(v);
  }
}

template <class T>
inline T max_of(T a, T b) {
  return a < b ? b : a;
}
template <class T>
inline T min_of(T a, T b) {
  return b < a ? b : a;
}

// The AGM of a and b, as used by RF, RD and RG with one zero argument. A NaN
// (or an infinity, through inf - inf) fails the continuation test and ends the
// loop at once. No step cap: the mean converges quadratically.
template <class T>
inline void agm(T& a, T& b) {
  while (std::fabs(a - b) >= std::fabs(a) * static_cast<T>(agm_tolerance)) {
    const T bn = root(a * b);
    const T an = (a + b) / 2;
    a = an;
    b = bn;
  }
}

// The same, also accumulating sum of k (a - b)^2 over the steps (new a and b),
// k = 1/2, 1, 2, 4, ...
template <class T>
inline T agm_sum(T& a, T& b) {
  T sum = 0;
  T k = 0.5;
  while (std::fabs(a - b) >= std::fabs(a) * static_cast<T>(agm_tolerance)) {
    const T bn = root(a * b);
    const T an = (a + b) / 2;
    a = an;
    b = bn;
    sum += k * ((a - b) * (a - b));
    k *= 2;
  }
  return sum;
}

// The complete integrals for a small complementary modulus, r = k'^2 <= 1/16,
// by their expansions at k' = 0 (DLMF 19.12.1, 19.12.2):
//   K = sum_m a_m r^m (Lam + d_m),
//   E = 1 + (1/2) sum_m b_m r^(m+1) (Lam + d_m - 1/((2m + 1)(2m + 2))),
// Lam = ln(1/k') = -ln(r)/2, a_m = ((1/2)_m / m!)^2, b_m = (1/2)_m (3/2)_m /
// ((2)_m m!), d_0 = ln 4, d_m = d_(m-1) - 1/(m (2m - 1)). With them, without
// the cancellation of the AGM's sum of squared differences (which grows like
// ln(1/r)), DLMF 19.25.1:
//   RD(0, r, 1) = 3 (K - E) / k^2,  RD(0, 1, r) = 3 (E - r K) / (k^2 r),
//   RG(0, r, 1) = E / 2.
// Each of K - E, E - r K, E is its leading part (Lam + ln 4 - 1, 1, 1) plus
// r sum_(m < n) (Lam u_m + v_m) r^m, the u_m, v_m gathered from a_m, b_m, d_m
// (mpmath, 50 digits), n from 16 at r = 1/16 down to 1 as r falls, the terms
// left out below 0.01 ulp (checked against mpmath.elliprd, elliprg at 50
// digits over r = 2^-4 .. 2^-124).
inline constexpr long double small_kc2 = 0.0625L;
inline constexpr long double kc2_k_minus_e_u[16] = {
    -0.250000000000000000000000L, -0.0468750000000000000000000L, -0.0195312500000000000000000L,
    -0.0106811523437500000000000L, -0.00672912597656250000000000L, -0.00462627410888671875000000L,
    -0.00337529182434082031250000L, -0.00257102306932210922241211L, -0.00202349037863314151763916L,
    -0.00163396848074626177549362L, -0.00134701120623503811657429L, -0.00112952502189500592066906L,
    -0.000960764626611876337847207L, -0.000827188932350786387814878L, -0.000719654371145184157398944L,
    -0.000631805937167500544435206L,
};
inline constexpr long double kc2_k_minus_e_v[16] = {
    -0.346573590279972654708616L, -0.0259200481774948727578655L, -0.00689377007395619698244396L,
    -0.00277820922013229522477404L, -0.00138711262899584599160765L, -0.000790084787170972244230257L,
    -0.000492141413437299743239422L, -0.000327078682644679594917480L, -0.000228327097181724988338826L,
    -0.000165656844971886369045440L, -0.000123981064025359230079864L, -9.51936838556720749851056e-5L,
    -7.46729700441845096041056e-5L, -5.96518806220038420055481e-5L, -4.84045606489955777962751e-5L,
    -3.98164235678281346081717e-5L,
};
inline constexpr long double kc2_e_minus_rk_u[16] = {
    -0.500000000000000000000000L, -0.0625000000000000000000000L, -0.0234375000000000000000000L,
    -0.0122070312500000000000000L, -0.00747680664062500000000000L, -0.00504684448242187500000000L,
    -0.00363492965698242187500000L, -0.00274242460727691650390625L, -0.00214251922443509101867676L,
    -0.00171996682183817028999329L, -0.00141115459700813516974449L, -0.00117863480545565835200250L,
    -0.000999195211676351391361095L, -0.000857825559474889587363577L, -0.000744470039115707749033390L,
    -0.000652186773850323142642793L,
};
inline constexpr long double kc2_e_minus_rk_v[16] = {
    -0.943147180559945309417232L, -0.0397683975699931636771540L, -0.00905377408874743637893276L,
    -0.00339307895247262311402748L, -0.00162431188378010665734183L, -0.000900144347235165743705735L,
    -0.000549970586212599843680916L, -0.000360310697351312053344921L, -0.000248759799710176428890380L,
    -0.000178901854764717678705708L, -0.000132939371396714291187010L, -0.000101467747656381836129390L,
    -7.91971122485308921288253e-5L, -6.29958994274152139149647e-5L, -5.09293961186341698456104e-5L,
    -4.17582706726878356667446e-5L,
};
inline constexpr long double kc2_e_u[16] = {
    0.500000000000000000000000L, 0.187500000000000000000000L, 0.117187500000000000000000L,
    0.0854492187500000000000000L, 0.0672912597656250000000000L, 0.0555152893066406250000000L,
    0.0472540855407714843750000L, 0.0411363691091537475585938L, 0.0364228268153965473175049L,
    0.0326793696149252355098724L, 0.0296342465371708385646343L, 0.0271086005254801420960575L,
    0.0249798802919087847840274L, 0.0231612901058220188588166L, 0.0215896311343555247219683L,
    0.0202177899893600174219266L,
};
inline constexpr long double kc2_e_v[16] = {
    0.443147180559945309417232L, 0.0568051927099794910314620L, 0.0218313704437371818946638L,
    0.0115445214173083617981923L, 0.00714200031339595991607647L, 0.00485474333716494818076308L,
    0.00351468796378137609285191L, 0.00266223585299276429626757L, 0.00208639737063790827245971L,
    0.00167916841869146560541517L, 0.00138057220232286494518272L, 0.00115512339064112387897347L,
    0.000980732594536920911859538L, 0.000843063725065321188340468L, 0.000732482448324683176489310L,
    0.000642319617002999763026290L,
};
inline constexpr long double ln_four_hi = 1.38629436111989061885738L;
inline constexpr long double ln_four_lo = -2.29167054535974656218706e-20L;

// Lam = ln(1/k') = -ln(r)/2 for r = small / large <= small_kc2 (both finite,
// small > 0); where r falls below the normal range, from ln(small) -
// ln(large) (the series' terms are then far below an ulp). The plain log is
// enough: E and E - r K take Lam only times r, and K - E (leading part Lam +
// ln 4 - 1 > Lam) gains at most half an ulp from it; with elem::log_ext (twice
// the time) RD measured the same error on the reference data.
template <class T>
inline long double small_kc2_lam(T small, T large, long double& r) {
  using LD = long double;
  r = LD(small) / LD(large);
  if (r >= std::numeric_limits<LD>::min()) return elem::log(r) / -2;
  return (elem::log(LD(large)) - elem::log(LD(small))) / 2;
}

// r sum_(m < n) (lam u_m + v_m) r^m: with t = -ilogb(r) >= 4 (r < 2^(1 - t))
// n = ceil(75 / (t - 1)) - 1 from t = 6 on, at most 16, and at least 1: the
// first term left out, r^(n+1) (lam u_n + v_n), is below 2^-75 (Lam + 1), and at
// r <= 1/16 (t = 4, 5; n = 16) below 2^-78 Lam.
inline long double small_kc2_tail(const long double (&u)[16], const long double (&v)[16], long double r,
                                  long double lam) {
  const int t = 16383 - elem::biased_exponent(r);
  const int n = t >= 76 ? 1 : t >= 6 ? (75 + t - 2) / (t - 1) - 1 : 16;
  long double pu = u[n - 1], pv = v[n - 1];
  for (int m = n - 2; m >= 0; --m) {
    pu = pu * r + u[m];
    pv = pv * r + v[m];
  }
  return r * (lam * pu + pv);
}

// The series of RF in E2 and E3 (the deviations' elementary symmetric
// functions; E1 = 0) to degree 11: RF = S / sqrt(A), S the sum over N of
// T_N / (2N + 1), T_N the coefficient of t^N in (1 + E2 t^2 - E3 t^3)^(-1/2)
// (Carlson 1995; the coefficients are those of that expansion).
//
// At the loop's exit every deviation is below 2^-5.25 (|E2| <= 2^-10.5,
// |E3| <= 2^-17.75): the terms beyond -E2/10 add up to less than 2^-21, so
// they are summed in double (the SSE unit, off the x87 stack), E2 and E3
// rounded to double, an error below 2^-73 of S; -E2/10 and the sum with 1 are
// formed in long double.
template <class T>
inline T rf_series(T E2, T E3) {
  using D = std::conditional_t<std::is_same_v<T, long double>, double, T>;
  constexpr D a2 = 1.0 / 24, a3 = -5.0 / 208, a4 = 35.0 / 2176, a5 = -3.0 / 256;
  constexpr D b0 = 1.0 / 14, b1 = -3.0 / 44, b2 = 1.0 / 16, b3 = -35.0 / 608, b4 = 315.0 / 5888;
  constexpr D c0 = 3.0 / 104, c1 = -15.0 / 272, c2 = 5.0 / 64;
  constexpr D d0 = 5.0 / 304, d1 = -35.0 / 736;
  constexpr T a1 = -1.0L / 10;
  const D e2 = static_cast<D>(E2), e3 = static_cast<D>(E3);
  const D e3e3 = e3 * e3;
  const D high = e3e3 * ((c0 + e2 * (c1 + e2 * c2)) + e3 * (d0 + e2 * d1));
  const D t3 = e3 * (b0 + e2 * (b1 + e2 * (b2 + e2 * (b3 + e2 * b4))));
  const D t2 = (e2 * e2) * (a2 + e2 * (a3 + e2 * (a4 + e2 * a5)));
  return 1 + (a1 * E2 + static_cast<T>(t2 + (t3 + high)));
}

// The series of RD and RJ in E2..E5 (five deviations, E1 = 0) to degree 9:
// the sum over N of 3 T_N / (2N + 3), T_N the coefficient of t^N in
// (1 + E2 t^2 - E3 t^3 + E4 t^4 - E5 t^5)^(-1/2) (Carlson 1995 to degree 7;
// the coefficients are those of that expansion). Grouped by powers of E2.
//
// At the loops' exit every deviation is below 2^-6.8, so |E2| <= 2^-11 and
// the terms of degree 3 and more add up to less than 2^-19: they are summed
// in double (the SSE unit, off the x87 stack) from E2..E5 rounded to double,
// an error below 2^-71 of the sum; -3 E2/14 and the sum with 1 are formed in
// long double.
template <class T>
inline T rd_rj_series(T E2, T E3, T E4, T E5) {
  using D = std::conditional_t<std::is_same_v<T, long double>, double, T>;
  // degree: 2, 3, 4 (E2^2, E4), 5 (E2 E3, E5), 6 (E2^3, E3^2, E2 E4), 7 (E2^2 E3, E3 E4, E2 E5),
  // 8 (E2^4, E2^2 E4, E2 E3^2, E3 E5, E4^2), 9 (E2^3 E3, E2^2 E5, E2 E3 E4, E3^3, E4 E5)
  constexpr T c2 = -3.0L / 14;
  constexpr D c3 = 1.0 / 6, c22 = 9.0 / 88, c4 = -3.0 / 22, c23 = -9.0 / 52, c5 = 3.0 / 26, c222 = -1.0 / 16,
              c33 = 3.0 / 40, c24 = 3.0 / 20, c223 = 45.0 / 272, c34 = -9.0 / 68, c25 = -9.0 / 68,
              c2222 = 105.0 / 2432, c224 = -45.0 / 304, c233 = -45.0 / 304, c35 = 9.0 / 76, c44 = 9.0 / 152,
              c2223 = -5.0 / 32, c225 = 15.0 / 112, c234 = 15.0 / 56, c333 = 5.0 / 112, c45 = -3.0 / 28;
  const D e2 = static_cast<D>(E2), e3 = static_cast<D>(E3), e4 = static_cast<D>(E4), e5 = static_cast<D>(E5);
  const D e3e3 = e3 * e3;
  // the terms free of E2, then E2 times those of one E2 less, ...
  const D t0 = c3 * e3 + c4 * e4 + c5 * e5 + c33 * e3e3 + c34 * (e3 * e4) + c35 * (e3 * e5) + c44 * (e4 * e4) +
               c333 * (e3e3 * e3) + c45 * (e4 * e5);
  const D t1 = c23 * e3 + c24 * e4 + c25 * e5 + c233 * e3e3 + c234 * (e3 * e4);
  const D t2 = c22 + c223 * e3 + c224 * e4 + c225 * e5;
  const D t3 = c222 + c2223 * e3;
  const D t4 = c2222;
  return 1 + (c2 * E2 + static_cast<T>(e2 * (t1 + e2 * (t2 + e2 * (t3 + e2 * t4))) + t0));
}

// A^(-3/2) (A > 0 finite) as 1 / (A sqrt A), A sqrt A formed exactly but for
// the rounding of the square root, which is corrected to first order
// (sqrt A = s + (A - s^2) / (2s)): some half an ulp, as powl gives, without
// its 600 ns.
template <class T>
inline T inv_three_halves(T A) {
  const T s = std::sqrt(A);
  T q, q_lo, t, t_lo;
  elem::two_prod(s, s, q, q_lo);
  const T e = (A - q) - q_lo;  // A - s^2
  elem::two_prod(A, s, t, t_lo);
  t_lo += (e * s) / 2;  // A (A - s^2) / (2s), with A / s = s to its rounding
  const T inv = 1 / t;
  return inv - inv * (t_lo * inv);
}

template <class T>
inline T max_abs_deviation(T A, T x, T y, T z) {
  return max_of(max_of(std::fabs(A - x), std::fabs(A - y)), std::fabs(A - z));
}

// 2 atanh(s) = log((1 + s)/(1 - s)) = log1p(x), x = 2s / (1 - s), for 0 <= s <
// 1: 1 - s exact but for its last rounding (two long doubles), the quotient's
// remainder carried, and x's low part entering as x_lo / (1 + x).
template <class T>
inline T two_atanh(T s) {
  T c, c_lo;  // 1 - s
  elem::two_sum(T(1), T(-s), c, c_lo);
  const T q = s / c;
  T t, t_lo;
  elem::two_prod(q, c, t, t_lo);
  const T q_lo = (((s - t) - t_lo) - q * c_lo) / c;
  const T x = q + q;
  return elem::log1p(x) + (q_lo + q_lo) / (1 + x);
}

// RC(1, 1 + y) = sum_n (-y)^n / (2n + 1) for |y| <= 2^-8: the first term left
// out, y^8 / 17, is below 2^-68 of the sum. The coefficients after -1/3 are
// doubles: their roundings (2^-54 relative) times y^2 / 5 stay below 2^-72.
inline constexpr long double rc1p_series_limit = 0.00390625L;  // 2^-8
template <class T>
inline T rc1p_series(T y) {
  using D = std::conditional_t<std::is_same_v<T, long double>, double, T>;
  constexpr T c1 = -1.0L / 3;
  constexpr D c2 = 1.0 / 5, c3 = -1.0 / 7, c4 = 1.0 / 9, c5 = -1.0 / 11, c6 = 1.0 / 13, c7 = -1.0 / 15;
  // Estrin's scheme: a short chain of dependent operations inside the loops.
  const T y2 = y * y;
  const T lo = c1 + y * T(c2);
  const T mid = T(c3) + y * T(c4);
  const T hi = (T(c5) + y * T(c6)) + y2 * T(c7);
  return 1 + y * (lo + y2 * (mid + y2 * hi));
}

// The duplication theorem, shared by RF, RD and RJ and by the Legendre forms
// that want two of them over the same arguments: each step replaces every
// argument u by (u + lambda)/4, lambda = sqrt(x)sqrt(y) + sqrt(x)sqrt(z) +
// sqrt(y)sqrt(z), which leaves RF unchanged and RD, RJ changed by one term of a
// sum. The loop stops once every wanted integral's deviations from its mean
// have shrunk below its bound; the series then runs at the next iterates, whose
// means are carried along (A <- (A + lambda)/4) and whose deviations are the
// first ones times 4^-n, without the cancellation of forming them.
//
// The loops run on the iterates times 4^n (U <- U + Lambda, Lambda = 4^n lambda
// from the square roots of the scaled iterates): no scaling on the chain of
// dependent operations from one square root to the next, and the exit test
// A > Q 4^-n becomes 4^n A > Q. The iterates grow by 4^n: RF takes 16 steps
// (2^32) for the most disparate finite arguments tried (2^-16440, 2^-16440,
// 2^16000), and the Legendre forms' arguments are at most 1; ellint_rf_imp and
// ellint_rd_imp scale arguments beyond 2^16000 first (RJ's own products
// (p - x)(p - y)(p - z) and d^2 overflow long before, as they did unscaled).
//
// The callers give sqrt of the first arguments (often known: sqrt(cos^2 phi)
// is cos phi), and guarantee finite arguments, x, y >= 0, z > 0, at most one
// zero, p > 0 for RJ. The result is false when the step cap ran out.

// 2^n for the final scaling of a loop that took n steps (exact; n is at most
// the step cap, which only NaN arguments reach, and is clamped to the range).
template <class T>
inline T pow2_of_steps(unsigned n) {
  return static_cast<T>(elem::pow2_normal(static_cast<int>(n < 16383u ? n : 16383u)));
}

// RF(x, y, z).
template <class T>
inline bool rf_duplication(T x, T y, T z, T rx, T ry, T rz, T& rf) {
  const T x0 = x, y0 = y;
  const T A0 = ((y + x) + z) / 3;
  T A = A0;  // 4^n A_n
  const T Q = static_cast<T>(rf_bound_scale) * max_abs_deviation(A0, x, y, z);
  bool converged = true;
  unsigned k = 1;
  double scale = 2;  // 2^k, exact (k stays far below 1024 for finite arguments)
  for (;; ++k, scale += scale) {
    const T lambda = rx * ry + rx * rz + ry * rz;
    A = A + lambda;
    if (A > Q) break;
    if (k == max_duplications) {
      converged = false;
      break;
    }
    x = x + lambda;
    y = y + lambda;
    z = z + lambda;
    rx = root(x);
    ry = root(y);
    rz = root(z);
  }
  // The deviations (A0 - u) 4^-n / A_n = (A0 - u) / A, and 1/sqrt(A_n) =
  // 2^n / sqrt(A).
  const T g = 1 / A;
  const T X = (A0 - x0) * g;
  const T Y = (A0 - y0) * g;
  const T Z = -X - Y;
  const T s = converged ? static_cast<T>(scale) : pow2_of_steps<T>(k);
  rf = (rf_series(T(X * Y - Z * Z), T(Z * (X * Y))) / std::sqrt(A)) * s;
  return converged;
}

// RD(x, y, z) (z the distinguished argument), and RF(x, y, z) from the same
// steps when WantRF (the loop then also waits for RF's bound).
template <bool WantRF, class T>
inline bool rd_duplication(T x, T y, T z, T rx, T ry, T rz, T& rd, T& rf) {
  const T x0 = x, y0 = y;
  const T AD0 = (3 * z + (x + y)) / 5;
  const T AF0 = ((y + x) + z) / 3;
  // Only RD's mean is carried (RF's is AD + 4^-n (AF0 - AD0), as in RJ).
  T Q = static_cast<T>(rd_rj_bound_scale) * max_abs_deviation(AD0, x, y, z);
  if (WantRF) Q = max_of(Q, T(static_cast<T>(rf_bound_scale) * max_abs_deviation(AF0, x, y, z) - (AF0 - AD0)));
  T AD = AD0;  // 4^n AD_n
  // The terms 4^-m / (sqrt(z_m) (z_m + lambda_m)) = 2^m / (sqrt(Z) (Z + Lambda))
  // in the scaled iterates: h = 2^m.
  T h = 1;
  T sum = 0;
  bool converged = true;
  unsigned k = 1;
  for (;; ++k) {
    const T lambda = rx * ry + rx * rz + ry * rz;
    sum += h / (rz * (z + lambda));
    AD = AD + lambda;
    if (AD > Q) break;
    if (k == max_duplications) {
      converged = false;
      break;
    }
    h = h + h;
    x = x + lambda;
    y = y + lambda;
    z = z + lambda;
    rx = root(x);
    ry = root(y);
    rz = root(z);
  }
  const T g = 1 / AD;
  const T X = (AD0 - x0) * g;
  const T Y = (AD0 - y0) * g;
  const T Z = (X + Y) / -3;
  const T XY = X * Y;
  const T Z2 = Z * Z;
  const T E2 = XY - 6 * Z2;
  const T E3 = (3 * XY - 8 * Z2) * Z;
  const T E4 = 3 * (XY - Z2) * Z2;
  const T E5 = XY * Z2 * Z;
  // 4^-n AD_n^(-3/2) = 2^n AD^(-3/2), 2^n = 2h.
  rd = 3 * sum + (rd_rj_series(E2, E3, E4, E5) * (h + h)) * inv_three_halves(AD);
  if (WantRF) {
    const T AF = AD + (AF0 - AD0);
    const T gf = 1 / AF;
    const T U = (AF0 - x0) * gf;
    const T V = (AF0 - y0) * gf;
    const T W = -U - V;
    rf = (rf_series(T(U * V - W * W), T(W * (U * V))) / std::sqrt(AF)) * (h + h);
  }
  return converged;
}

// v 2^e for any e, in factors inside the normal range: an overflow or an
// underflow only where the value itself leaves the range.
template <class T>
inline T times_pow2(T v, int e) {
  if constexpr (std::is_same_v<T, long double>) {
    for (; e > 16000; e -= 16000) v *= elem::pow2_normal(16000);
    for (; e < -16000; e += 16000) v *= elem::pow2_normal(-16000);
    return v * elem::pow2_normal(e);
  } else {
    return std::ldexp(v, e);
  }
}

// Arguments of RF and RD whose largest lies beyond 2^+-4000 are brought to a
// largest in [1/4, 1) by c = 4^-j (exact; RF(c x, c y, c z) = RF(x, y, z) /
// sqrt(c), RD(c x, c y, c z) = RD(x, y, z) / c^(3/2)), so that the
// duplication's iterates (which grow by up to 4^20), its power A^(3/2) and
// its terms stay far inside the range. Where the smallest argument would then
// leave the normal range (below 2^-16000 of the largest), duplication steps
// come first, as they stand (u <- u/4 + lambda/4, lambda/4 from the halved
// roots, which cannot overflow): each one lifts the smallest argument to at
// least sqrt(yz)/4, so that the ratio of the extremes at least takes its square
// root, and two steps suffice from any finite arguments. RD's term of each such
// step, 3 / (4^m sqrt(z) (z + lambda)), is handed to add_term (an overflow or
// underflow of it is that of the value's own part), and their number is
// left in steps (RD of the arguments given is the sum of the terms plus
// 4^-steps RD of the arguments reached). The result is j (c^(-1/2) = 2^j); the
// largest argument ends in [1/2, 2).
inline constexpr long double far_from_one = 0x1p4000L;
template <class T, class AddTerm>
inline int scale_arguments(T& x, T& y, T& z, int& steps, AddTerm&& add_term) {
  T M = max_of(max_of(x, y), z);
  steps = 0;
  for (int m = 0; m < 8 && min_of(min_of(x, y), z) < M * T(0x1p-16000L); ++m, ++steps) {
    const T hx = root(x) / 2, hy = root(y) / 2, hz = root(z) / 2;
    const T lq = hx * hy + hx * hz + hy * hz;  // lambda / 4
    add_term(T(T(0.375) / (hz * (z / 4 + lq))), m);
    x = x / 4 + lq;
    y = y / 4 + lq;
    z = z / 4 + lq;
    M = max_of(max_of(x, y), z);
  }
  int e;
  std::frexp(M, &e);  // M in [2^(e-1), 2^e)
  const int j = e >= 0 ? e / 2 : -((1 - e) / 2);  // c = 4^-j
  const int shift = -(j + j);
  x = times_pow2(x, shift);
  y = times_pow2(y, shift);
  z = times_pow2(z, shift);
  return j;
}

}  // namespace carlson

template <class T, class Policy>
T ellint_rc_imp(T x, T y, const Policy& pol);
template <class T, class Policy>
T ellint_rc1p_imp(T y, const Policy& pol);

namespace carlson {

// RJ(x, y, z, p), p > 0, and RF(x, y, z) from the same steps when WantRF.
// Each step adds 6 * 4^-n RC(1, 1 + e) / d with d = (sqrt p + sqrt x)(sqrt p +
// sqrt y)(sqrt p + sqrt z) and e = (p - x)(p - y)(p - z) / d^2 (> -1 for p > 0);
// where e is near -1 (p small beside x, y, z) 1 + e is formed without
// cancellation as 2 sqrt(p) (p + sqrt x sqrt y + sqrt x sqrt z + sqrt y sqrt z) / d.
// In the scaled iterates (U = 4^n u) D = 8^n d, so e = delta0 / D^2 with
// delta0 = (p - x)(p - y)(p - z) of the first arguments, 1 + e = 2 sqrt(P) (P +
// Lambda) / D, and the term is 6 * 2^n RC / D.
//
// The mean is A_0 + S, S = Lambda_0 + ... + Lambda_{n-1} (the exit test
// compares S with a bound fixed before the loop), and the sum of the terms is
// carried as u = sum_m 2^(m - n) RC_m / D_m (halved at each step), the power
// of two in a double: fewer values on the x87 stack. (The iterates themselves
// are carried, not formed as their first values plus S: at arguments some
// 10^300 apart that loses two ulps more.)
template <bool WantRF, class T, class Policy>
inline bool rj_duplication(T x, T y, T z, T p, T rx, T ry, T rz, T rp, T& rj, T& rf, const Policy& pol) {
  const T x0 = x, y0 = y, z0 = z;
  const T AJ0 = ((x + y + z) + 2 * p) / 5;
  const T AF0 = ((y + x) + z) / 3;
  // Only RJ's mean is carried: RF's is AJ + 4^-n (AF0 - AJ0), and its exit
  // test AF > QF 4^-n is AJ > (QF - (AF0 - AJ0)) 4^-n.
  T Q = static_cast<T>(rd_rj_bound_scale) * max_of(max_abs_deviation(AJ0, x, y, z), std::fabs(AJ0 - p));
  if (WantRF) Q = max_of(Q, T(static_cast<T>(rf_bound_scale) * max_abs_deviation(AF0, x, y, z) - (AF0 - AJ0)));
  const T QS = Q - AJ0;  // the loop ends once A_0 + S > Q
  const T delta0 = (p - x) * (p - y) * (p - z);
  T S = 0;
  T u = 0;
  double h = 1;  // 2^n in step n, exact (n stays far below 1024 for finite arguments)
  bool converged = true;
  unsigned k = 1;
  for (;; ++k) {
    const T lambda = rx * ry + rx * rz + ry * rz;
    const T d = (rp + rx) * (rp + ry) * (rp + rz);
    const T inv_d = 1 / d;
    const T e = (delta0 * inv_d) * inv_d;
    T rc;
    if (std::fabs(e) <= static_cast<T>(rc1p_series_limit)) {
      rc = rc1p_series(e);
    } else if (e < -0.5) {
      rc = ellint_rc_imp(T(1), T((2 * rp * (p + lambda)) * inv_d), pol);
    } else {
      rc = ellint_rc1p_imp(e, pol);
    }
    u = u * T(0.5) + inv_d * rc;
    S = S + lambda;
    if (S > QS) break;
    if (k == max_duplications) {
      converged = false;
      break;
    }
    h += h;
    x = x + lambda;
    y = y + lambda;
    z = z + lambda;
    p = p + lambda;
    rx = root(x);
    ry = root(y);
    rz = root(z);
    rp = root(p);
  }
  const T AJ = AJ0 + S;
  const T g = 1 / AJ;
  const T X = (AJ0 - x0) * g;
  const T Y = (AJ0 - y0) * g;
  const T Z = (AJ0 - z0) * g;
  const T P = (-X - Y - Z) / 2;
  const T XYZ = X * Y * Z;
  const T P2 = P * P;
  const T E2 = X * Y + X * Z + Y * Z - 3 * P2;
  const T E3 = XYZ + 2 * E2 * P + 4 * P2 * P;
  const T E4 = (2 * XYZ + E2 * P + 3 * P2 * P) * P;
  const T E5 = XYZ * P2;
  // 4^-n AJ_n^(-3/2) = 2^(n+1) AJ^(-3/2) and the sum 2^n u, 2^n = h.
  const T H = converged ? static_cast<T>(h) : pow2_of_steps<T>(k - 1);
  rj = H * (2 * rd_rj_series(E2, E3, E4, E5) * inv_three_halves(AJ) + 6 * u);
  if (WantRF) {
    const T AF = AJ + (AF0 - AJ0);
    const T gf = 1 / AF;
    const T U = (AF0 - x0) * gf;
    const T V = (AF0 - y0) * gf;
    const T W = -U - V;
    rf = (rf_series(T(U * V - W * W), T(W * (U * V))) / std::sqrt(AF)) * (H + H);
  }
  return converged;
}

}  // namespace carlson

// RC(x, y) = (1/2) int_0^inf (t + x)^(-1/2) (t + y)^(-1) dt; for y < 0 the
// Cauchy principal value.
template <class T, class Policy>
T ellint_rc_imp(T x, T y, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_rc<%1%>(%1%,%1%)";
  if (x < 0) return policies::raise_domain_error(function, "Argument x must be non-negative but got %1%", x, pol);
  if (y == 0) return policies::raise_domain_error(function, "Argument y must not be zero but got %1%", y, pol);
  T prefix = 1;
  if (y < 0) {
    // RC(x, y) = sqrt(x / (x - y)) RC(x - y, -y)
    prefix = std::sqrt(x / (x - y));
    x = x - y;
    y = -y;
  }
  if (x == 0) return prefix * (constants::half_pi / std::sqrt(y));
  if (x == y) return prefix * (1 / std::sqrt(x));
  if (y > x) return prefix * elem::atan(std::sqrt((y - x) / x)) / std::sqrt(y - x);
  if (y / x <= 0.5) {
    // (beyond x / y = 2^16000 the quotient would overflow: the logarithms of
    // its parts, of opposite signs, add without cancellation)
    if (y / x < T(0x1p-16000L)) {
      return prefix * (elem::log(std::sqrt(x) + std::sqrt(x - y)) - elem::log(std::sqrt(y))) / std::sqrt(x - y);
    }
    return prefix * elem::log((std::sqrt(x) + std::sqrt(x - y)) / std::sqrt(y)) / std::sqrt(x - y);
  }
  // y close to x: log((1 + s)/(1 - s)) with s = sqrt((x - y)/x) < 0.71
  const T s = std::sqrt((x - y) / x);
  return prefix * carlson::two_atanh(s) / (2 * std::sqrt(x - y));
}

// RC(1, 1 + y), without the cancellation of forming 1 + y for small y.
template <class T, class Policy>
T ellint_rc1p_imp(T y, const Policy& pol) {
  if (y == -1) {
    return policies::raise_domain_error("velth::math::ellint_rc<%1%>(%1%,%1%)",
                                        "Argument y must not be zero but got %1%", T(1 + y), pol);
  }
  if (y < -1) return std::sqrt(-1 / y) * ellint_rc_imp(T(-y), T(-1 - y), pol);
  if (std::fabs(y) <= static_cast<T>(carlson::rc1p_series_limit)) return carlson::rc1p_series(y);
  if (y > 0) {
    const T s = std::sqrt(y);
    return elem::atan(s) / s;
  }
  const T s = std::sqrt(-y);
  if (y <= -0.5) return elem::log((1 + s) / std::sqrt(1 + y)) / s;
  return carlson::two_atanh(s) / (s + s);
}

// RF(x, y, z) = (1/2) int_0^inf [(t + x)(t + y)(t + z)]^(-1/2) dt.
template <class T, class Policy>
T ellint_rf_imp(T x, T y, T z, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_rf<%1%>(%1%,%1%,%1%)";
  if (x < 0 || y < 0 || z < 0) {
    return policies::raise_domain_error(function, "domain error, all arguments must be non-negative, only sensible "
                                                  "result is %1%.", std::numeric_limits<T>::quiet_NaN(), pol);
  }
  if (x + y == 0 || y + z == 0 || z + x == 0) {
    return policies::raise_domain_error(function, "domain error, at most one argument can be zero, only sensible "
                                                  "result is %1%.", std::numeric_limits<T>::quiet_NaN(), pol);
  }
  // Two or three equal arguments: 1/sqrt(x), or RC(w, u) with u the equal pair.
  if (x == y || x == z || y == z) {
    T u, w;
    if (x == y) {
      if (x == z) return 1 / std::sqrt(x);
      u = x;
      w = z;
    } else if (x == z) {
      u = x;
      w = y;
    } else {
      u = y;
      w = x;
    }
    if (w == 0) return constants::pi / (2 * std::sqrt(u));
    return ellint_rc_imp(w, u, pol);
  }
  // One zero argument: pi / (2 AGM(sqrt u, sqrt v)).
  if (x == 0 || y == 0 || z == 0) {
    T a, b;
    if (x == 0) {
      a = std::sqrt(z);
      b = std::sqrt(y);
    } else if (y == 0) {
      a = std::sqrt(x);
      b = std::sqrt(z);
    } else {
      a = std::sqrt(x);
      b = std::sqrt(y);
    }
    carlson::agm(a, b);
    return constants::pi / (a + b);
  }
  if (std::isnan(x) || std::isnan(y) || std::isnan(z)) {
    // The exit test below would never succeed: the outcome of the full loop.
    return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations",
                                            std::numeric_limits<T>::quiet_NaN(), pol);
  }
  // The scaled iterates grow by up to 4^20: arguments far from 1 are scaled
  // first (carlson::scale_arguments).
  const T M = carlson::max_of(carlson::max_of(x, y), z);
  int j = 0;
  if (std::isfinite(M) && (M > T(carlson::far_from_one) || M < 1 / T(carlson::far_from_one))) {
    int steps;
    j = carlson::scale_arguments(x, y, z, steps, [](T, int) {});
  }
  T value;
  const bool converged = carlson::rf_duplication(x, y, z, std::sqrt(x), std::sqrt(y), std::sqrt(z), value);
  if (j != 0) value = carlson::times_pow2(value, -j);
  if (!converged) {
    policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations", value, pol);
  }
  return value;
}

// RD(x, y, z) = RJ(x, y, z, z).
template <class T, class Policy>
T ellint_rd_imp(T x, T y, T z, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_rd<%1%>(%1%,%1%,%1%)";
  if (x < 0) return policies::raise_domain_error(function, "Argument x must be >= 0, but got %1%", x, pol);
  if (y < 0) return policies::raise_domain_error(function, "Argument y must be >= 0, but got %1%", y, pol);
  if (z <= 0) return policies::raise_domain_error(function, "Argument z must be > 0, but got %1%", z, pol);
  if (x + y == 0) {
    return policies::raise_domain_error(function, "At most one argument can be zero, but got, x + y = %1%", x + y,
                                        pol);
  }
  using carlson::max_of;
  using carlson::min_of;
  // RD is symmetric in x and y.
  if (x == z) std::swap(x, y);
  if (y == z) {
    if (x == y) return 1 / (x * std::sqrt(x));
    if (x == 0) return carlson::three_pi / ((4 * y) * std::sqrt(y));
    if (max_of(x, y) / min_of(x, y) > carlson::rd_closeness) {
      return 3 * (ellint_rc_imp(x, y, pol) - std::sqrt(x) / y) / (2 * (y - x));
    }
  } else if (x == y && max_of(x, z) / min_of(x, z) > carlson::rd_closeness) {
    return 3 * (ellint_rc_imp(z, x, pol) - 1 / std::sqrt(z)) / (z - x);
  }
  if (y == 0) std::swap(x, y);
  // Arguments far from 1 are scaled (carlson::scale_arguments) and run the
  // duplication (from x = 0 as well: its first step lifts x, and the AGM's
  // z (y - z) would leave the range).
  const T M = max_of(max_of(x, y), z);
  const bool far = std::isfinite(M) && (M > T(carlson::far_from_one) || M < 1 / T(carlson::far_from_one));
  if (x == 0 && !far && std::isfinite(y) && std::isfinite(z) &&
      min_of(y, z) <= T(carlson::small_kc2) * max_of(y, z)) {
    // y and z far apart: through the expansions at k' = 0, k'^2 = min/max
    // (carlson::small_kc2_tail).
    long double r;
    if (y < z) {
      const long double lam = carlson::small_kc2_lam(y, z, r);
      // Lam + ln 4 - 1: s >= 2 ln 4 > 2, so s - 1 is exact.
      long double s, e;
      elem::fast_two_sum(lam, carlson::ln_four_hi, s, e);
      const long double tail = carlson::small_kc2_tail(carlson::kc2_k_minus_e_u, carlson::kc2_k_minus_e_v, r, lam);
      const T k_minus_e = T((s - 1) + ((e + carlson::ln_four_lo) + tail));
      return 3 * k_minus_e / ((T(1 - r) * z) * std::sqrt(z));
    }
    // RD(0, y, z) = y^(-3/2) RD(0, 1, r) = 3 (E - r K) / ((1 - r) z sqrt(y)).
    const long double lam = carlson::small_kc2_lam(z, y, r);
    const T e_minus_rk = T(1 + carlson::small_kc2_tail(carlson::kc2_e_minus_rk_u, carlson::kc2_e_minus_rk_v, r, lam));
    return 3 * e_minus_rk / ((T(1 - r) * z) * std::sqrt(y));
  }
  if (x == 0 && !far) {
    // AGM with the series of squared differences.
    const T ry = std::sqrt(y);
    const T rz = std::sqrt(z);
    T a = ry;
    T b = rz;
    const T sum = carlson::agm_sum(a, b);
    return 3 * (constants::pi / (a + b)) * ((ry + 3 * rz) / ((4 * z) * (ry + rz)) - sum / (z * (y - z)));
  }
  if (std::isnan(x) || std::isnan(y) || std::isnan(z)) {
    return policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations",
                                            std::numeric_limits<T>::quiet_NaN(), pol);
  }
  // RD(x, y, z) = (terms of the steps taken first) + 4^-steps 2^-3j RD(scaled).
  T first = 0;
  int j = 0, steps = 0;
  if (far) {
    j = carlson::scale_arguments(x, y, z, steps,
                                 [&first](T term, int m) { first += carlson::times_pow2(term, -2 * m); });
  }
  T value, unused;
  const bool converged =
      carlson::rd_duplication<false>(x, y, z, std::sqrt(x), std::sqrt(y), std::sqrt(z), value, unused);
  if (far) value = carlson::times_pow2(value, -3 * j - 2 * steps) + first;
  if (!converged) {
    policies::raise_evaluation_error(function, "Series evaluation exceeded %1% iterations", value, pol);
  }
  return value;
}

// RJ(x, y, z, p) = (3/2) int_0^inf [(t + x)(t + y)(t + z)]^(-1/2) (t + p)^(-1) dt;
// for p < 0 the Cauchy principal value.
template <class T, class Policy>
T ellint_rj_imp(T x, T y, T z, T p, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_rj<%1%>(%1%,%1%,%1%)";
  if (x < 0) return policies::raise_domain_error(function, "Argument x must be non-negative, but got x = %1%", x, pol);
  if (y < 0) return policies::raise_domain_error(function, "Argument y must be non-negative, but got y = %1%", y, pol);
  if (z < 0) return policies::raise_domain_error(function, "Argument z must be non-negative, but got z = %1%", z, pol);
  if (p == 0) return policies::raise_domain_error(function, "Argument p must not be zero, but got p = %1%", p, pol);
  if (x + y == 0 || y + z == 0 || z + x == 0) {
    return policies::raise_domain_error(function, "At most one argument can be zero, only possible result is %1%.",
                                        std::numeric_limits<T>::quiet_NaN(), pol);
  }
  using carlson::max_of;
  using carlson::min_of;
  // Arguments far from 1 (their largest beyond 2^+-4000) but within 2^4000 of
  // each other (zeros aside): RJ(c x, c y, c z, c p) = RJ(x, y, z, p) / c^(3/2)
  // with c = 4^-j bringing the largest to [1/2, 2). The duplication's products
  // (p - x)(p - y)(p - z), d^2 and A^(3/2) leave the range from 2^5461 on, and
  // from 2^-5461 down; arguments spread wider than 2^4000 are left as they are
  // (scaled, the product of their differences would underflow instead).
  {
    const T M = max_of(max_of(x, y), max_of(z, std::fabs(p)));
    const auto nonzero = [M](T u) { return u == 0 ? M : std::fabs(u); };
    const T m = min_of(min_of(nonzero(x), nonzero(y)), min_of(nonzero(z), std::fabs(p)));
    if (std::isfinite(M) && (M > T(carlson::far_from_one) || M < 1 / T(carlson::far_from_one)) &&
        m >= M / T(carlson::far_from_one)) {
      int e;
      std::frexp(M, &e);
      const int j = e >= 0 ? e / 2 : -((1 - e) / 2);
      const int shift = -(j + j);
      const T value = ellint_rj_imp(carlson::times_pow2(x, shift), carlson::times_pow2(y, shift),
                                    carlson::times_pow2(z, shift), carlson::times_pow2(p, shift), pol);
      return carlson::times_pow2(value, -3 * j);
    }
  }
  if (p < 0) {
    // Principal value through a positive parameter q (x <= y <= z sorted).
    if (x > y) std::swap(x, y);
    if (y > z) std::swap(y, z);
    if (x > y) std::swap(x, y);
    // z far above x, y and -p: the sum below cancels (its first and last terms
    // nearly opposite, about twice the value), doubling the error of the inner
    // RJ, which itself runs ~80 duplication steps. There
    //   RJ = (3/2) I / sqrt(z) (1 + O((M/z) log(z/M))),
    //   I = PV int_0^inf dt / ((t + p) sqrt((t + x)(t + y)))
    //     = ln(N/D) / sqrt((x - p)(y - p)),
    // (w = sqrt(t + x) + sqrt(t + y), v = w^2 turn I into
    // 4 int_v0^inf dv / ((v - r+)(v - r-)), r+- = (sqrt(x - p) +- sqrt(y - p))^2,
    // v0 = (sqrt x + sqrt y)^2), N = v0 - r-, D = r+ - v0 > 0, both formed as
    // products of sums of positive terms: with ax = sqrt(x - p), sx = sqrt x,
    // dx = ax - sx = -p / (ax + sx) (and likewise for y),
    //   D = (dx + dy)(ax + ay + sx + sy),
    //   N = (sx + sy)(ax + sx + dy) / (ax + ay) (sx + sy + (y - x) / (ax + ay)).
    // With |ln(N/D)| >= 1/2 the value is at least (3/8) / (M sqrt(z)) (M the
    // largest of y, -p), the terms left out (1/sqrt(t + z) - 1/sqrt(z) =
    // O(t / z) / sqrt(z)) stay below 2^-72 of it for z > 2^80 M, and the
    // roundings of N/D reach the value enlarged by 1/|ln(N/D)| <= 2; closer to
    // ln(N/D) = 0 the sum below is used.
    if (z > T(0x1p80L) * max_of(y, -p)) {
      const T sx = std::sqrt(x), sy = std::sqrt(y);
      const T ax = std::sqrt(x - p), ay = std::sqrt(y - p);
      const T dx = -p / (ax + sx), dy = -p / (ay + sy);
      const T D = (dx + dy) * ((ax + ay) + (sx + sy));
      const T N = ((sx + sy) * ((ax + sx) + dy) / (ax + ay)) * ((sx + sy) + (y - x) / (ax + ay));
      const T L = T(elem::log(static_cast<long double>(N / D)));
      if (std::fabs(L) >= T(0.5)) return 3 * L / ((2 * ax) * (ay * std::sqrt(z)));
    }
    const T q = (z * ((x + y) - p) - x * y) / (z - p);
    const T xy = x * y;
    const T value = (q - z) * ellint_rj_imp(x, y, z, q, pol) - 3 * ellint_rf_imp(x, y, z, pol) +
                    3 * std::sqrt((z * xy) / (xy - q * p)) * ellint_rc_imp(T(xy - q * p), T(-(q * p)), pol);
    return value / (z - p);
  }
  // Closed forms for the degenerate patterns, where the arguments are far enough
  // apart for the differences of RC to keep their accuracy.
  if (x == y) {
    if (x == z) {
      if (p == x) return 1 / (x * std::sqrt(x));
      // The difference RC(x, p) - 1/sqrt(x) cancels as p -> x: close to x the
      // duplication below is used, as for the other patterns.
      if (max_of(p, x) / min_of(p, x) > carlson::rj_closeness) {
        return 3 * (ellint_rc_imp(x, p, pol) - 1 / std::sqrt(x)) / (x - p);
      }
    } else {
      if (p == x) return ellint_rd_imp(z, x, x, pol);
      if (max_of(p, x) / min_of(p, x) > carlson::rj_closeness) {
        return 3 * (ellint_rc_imp(z, x, pol) - ellint_rc_imp(z, p, pol)) / (p - x);
      }
    }
  } else if (y == z) {
    if (p == y) return ellint_rd_imp(x, y, y, pol);
    if (max_of(p, y) / min_of(p, y) > carlson::rj_closeness) {
      return 3 * (ellint_rc_imp(x, y, pol) - ellint_rc_imp(x, p, pol)) / (p - y);
    }
  } else if (p == z) {
    return ellint_rd_imp(x, y, z, pol);
  }
  // p far above x, y, z: the duplication would close their ratio by only a
  // factor 4 a step (its lambda leaves p out), and beyond 2^80
  //   RJ = 3 (RF(x, y, z) - (pi/2) / sqrt(p)) / p + O(RJ (M/p) log(p/M)),
  // M the largest of x, y, z (1/(t + p) = 1/p - t/(p (t + p)), and the second
  // part's integral is pi / sqrt(p) to that order), the terms left out below
  // 2^-73 of the value.
  if (p > T(0x1p80L) * max_of(max_of(x, y), z)) {
    return 3 * (ellint_rf_imp(x, y, z, pol) - constants::half_pi / std::sqrt(p)) / p;
  }
  if (std::isnan(x) || std::isnan(y) || std::isnan(z) || std::isnan(p)) {
    // The loop would run to its cap, silently, and give NaN.
    return std::numeric_limits<T>::quiet_NaN();
  }
  // (An exhausted step cap returns the value reached, silently.)
  T value, unused;
  carlson::rj_duplication<false>(x, y, z, p, std::sqrt(x), std::sqrt(y), std::sqrt(z), std::sqrt(p), value, unused,
                                 pol);
  return value;
}

// RG(x, y, z), the symmetric integral of the second kind.
template <class T, class Policy>
T ellint_rg_imp(T x, T y, T z, const Policy& pol) {
  constexpr const char* function = "velth::math::ellint_rg<%1%>(%1%,%1%,%1%)";
  if (x < 0 || y < 0 || z < 0) {
    return policies::raise_domain_error(function, "domain error, all arguments must be non-negative, only sensible "
                                                  "result is %1%.", std::numeric_limits<T>::quiet_NaN(), pol);
  }
  // Sort into L >= M >= S.
  T L = x, M = y, S = z;
  if (L < M) std::swap(L, M);
  if (L < S) std::swap(L, S);
  if (M < S) std::swap(M, S);
  if (L == M) {
    if (S == M) return std::sqrt(L);
    if (S == 0) return (std::sqrt(L) * constants::pi) * T(0.25);
    return (M * ellint_rc_imp(S, M, pol) + std::sqrt(S)) / 2;
  }
  if (M == S) {
    if (S == 0) return std::sqrt(L) / 2;
    return (S * ellint_rc_imp(L, S, pol) + std::sqrt(L)) / 2;
  }
  if (S == 0 && std::isfinite(L) && M <= T(carlson::small_kc2) * L) {
    // L and M far apart: RG(0, M, L) = sqrt(L) E / 2, E of k'^2 = M/L
    // (carlson::small_kc2_tail).
    long double r;
    const long double lam = carlson::small_kc2_lam(M, L, r);
    const T e = T(1 + carlson::small_kc2_tail(carlson::kc2_e_u, carlson::kc2_e_v, r, lam));
    return std::sqrt(L) * e * T(0.5);
  }
  if (S == 0) {
    const T rl = std::sqrt(L);
    const T rm = std::sqrt(M);
    T a = rl;
    T b = rm;
    const T sum = carlson::agm_sum(a, b);
    const T h = (rl + rm) / 2;
    return (constants::pi / (a + b)) * (h * h - sum) * T(0.5);
  }
  // The middle value as the third argument of RF and RD: (L - M)(S - M) <= 0,
  // so the RD term is added, never subtracted.
  return (M * ellint_rf_imp(L, S, M, pol) - (L - M) * (S - M) * ellint_rd_imp(L, S, M, pol) / 3 +
          std::sqrt((S * L) / M)) /
         2;
}

}  // namespace velth::math::detail

#endif  // VELTH_SPECIAL_CARLSON_HPP
