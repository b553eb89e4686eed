// Elliptic integrals at the ends of the long double range: characteristics of
// the third kind up to LDBL_MAX in magnitude, amplitudes beyond half the range,
// denormal moduli and amplitudes whose square underflows, and Carlson's RF, RD
// and RJ with arguments far from 1 (the scaling by powers of 4 and the steps
// taken before it, RJ's form for p far above x, y, z).
//
// Reference values: mpmath at 50 digits from the exact arguments shown (hex
// literals). The third kind with nu = -V < -10^6 by the substitution tan t =
// cot(psi) / sqrt(1 + V), which makes it exactly
//   (1 + V)^(-1/2) int_{psi0}^{pi/2} (1 - k^2 cos^2 psi / ((1 + V) sin^2 psi + cos^2 psi))^(-1/2) d psi,
// psi0 = atan(1 / (sqrt(1 + V) tan r)), by mp.quad with breakpoints at 10^j /
// sqrt(1 + V), with the amplitude reduced modulo pi (2n Pi(nu, k) + Pi(nu, r,
// k)); small amplitudes by mp.quad of the integrand over t = phi u, u in [0, 1]
// (mp.quad's error test is absolute, so the integrand is kept of order 1);
// amplitudes beyond 2^63 as Pi(nu, k) 2 phi / pi (the remainder modulo pi
// changes that by less than 10^-4900 of itself); F, E and Carlson's integrals
// by mp.ellipk, mp.ellipe, mp.elliprf, mp.elliprd and mp.elliprj.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "special/carlson.hpp"
#include "velth_math_tr1.h"

namespace vd = velth::math::detail;
using LD = long double;

namespace {

constexpr int kSentinel = 12345;
const velth::math::ErrnoPolicy pol;

LD ld_ulps(LD got, LD want) {
  if (got == want) return 0;
  int e;
  std::frexp(want, &e);
  return std::fabs(got - want) / std::ldexp(1.0L, e - 64);
}

double d_ulps(double got, LD want) {
  if (got == want) return 0;
  int e;
  std::frexp(want, &e);
  return static_cast<double>(std::fabs(static_cast<LD>(got) - want) / std::ldexp(1.0L, e - 53));
}

}  // namespace

// The long double Legendre forms where intermediate quantities used to leave
// the range: nu^2 and (1 - nu)(k^2 - nu) beyond |nu| = 2^8192 (the complete
// integral came out 0 or NaN, and every amplitude beyond pi/2 with it), 2 phi
// beyond half the range (an infinity for finite values), nu sin^2 phi with
// sin^2 phi underflowing (v a^2 lost, 3e5 ulps). All finite, errno untouched.
TEST(EllipticExtreme, LongDoubleLegendreFormsAtTheEndsOfTheRange) {
  struct Case {
    const char* what;
    LD (*call)(LD, LD, LD);
    LD k, nu, phi;
    LD want;
  };
  const auto pi3 = [](LD k, LD nu, LD phi) { return velth_ellint_3l(k, nu, phi); };
  const auto pic = [](LD k, LD nu, LD) { return velth_comp_ellint_3l(k, nu); };
  const auto f1 = [](LD k, LD, LD phi) { return velth_ellint_1l(k, phi); };
  const auto e2 = [](LD k, LD, LD phi) { return velth_ellint_2l(k, phi); };
  const Case cases[] = {
      // the fuzz finding: a NaN (k = 6.7e-4943, nu = -5.9e4931, phi = -1.16e4932)
      {"fuzz: denormal k, nu -2^16383, huge phi", pi3, 0x0.00000000bp-16385L, -0x8p+16380L,
       -0xf.a2e1d390000fd7ep+16380L, -1.5074826818617633812433e+2466L},
      {"complete, k 0, nu -1e4000 (was 0)", pic, 0, -0xd.1ba8323fe558c61p+13284L, 0,
       1.570796326794896619234034e-2000L},
      {"k 0, nu -5.9e4931, phi -1.1e4000 (was -0)", pi3, 0, -0xf.de7f18a68067525p+16379L,
       -0xe.6b39041315e1a6bp+13284L, -1.432078020789062541265698e+1534L},
      {"complete, k 1/2, nu -1.1e4932 (was NaN)", pic, 0.5L, -0xe.cb12aed7f5875e1p+16380L, 0,
       1.497695532923327709569938e-2466L},
      {"complete, k 0.9999999999, nu -1e4931", pic, 0xf.fffffff920c8099p-4L, -0xa.c23c22116cbf8a4p+16377L, 0,
       4.967294132898050617201826e-2466L},
      {"complete, denormal k 1e-4940, nu -1e4000", pic, 0x0.000000663278e62p-16385L,
       -0xd.1ba8323fe558c61p+13284L, 0, 1.570796326794896619234034e-2000L},
      {"complete, k 1/2, nu -1e2467 (past 2^8192)", pic, 0.5L, -0x9.2b0350b8d5fedfap+8192L, 0,
       4.967294132898050617317742e-1234L},
      {"k 1/2, nu -1e4000, phi 3.5 (one period)", pi3, 0.5L, -0xd.1ba8323fe558c61p+13284L, 3.5L,
       4.712388980384689857702102e-2000L},
      {"k 1/2, nu -1e4000, phi 1e30", pi3, 0.5L, -0xd.1ba8323fe558c61p+13284L, 0xc.9f2c9cd04674edfp+96L,
       1.000000000000000000026423e-1970L},
      {"k 1/2, nu -1e4000, phi 1e4000", pi3, 0.5L, -0xd.1ba8323fe558c61p+13284L,
       0xd.1ba8323fe558c61p+13284L, 9.999999999999999999982732e+1999L},
      {"k 1/2, nu -1e4931, phi 1.2", pi3, 0.5L, -0xa.c23c22116cbf8a4p+16377L, 0x9.99999999999999ap-3L,
       4.967294132898050617201826e-2466L},
      {"k 1, nu -1e4931, phi 1.2", pi3, 1, -0xa.c23c22116cbf8a4p+16377L, 0x9.99999999999999ap-3L,
       4.967294132898050617201826e-2466L},
      {"k 1/2, nu -1e4931, phi 1e-2470", pi3, 0.5L, -0xa.c23c22116cbf8a4p+16377L, 0xe.4bf1839e22209ddp-8209L,
       9.999999996666666668395581e-2471L},
      {"k 1/2, nu 1e4931, phi 1e-2470 (sin^2 underflows)", pi3, 0.5L, 0xa.c23c22116cbf8a4p+16377L,
       0xe.4bf1839e22209ddp-8209L, 1.000000000333333333506225e-2470L},
      {"k 0, nu 1e4931, phi 1e-2470", pi3, 0, 0xa.c23c22116cbf8a4p+16377L, 0xe.4bf1839e22209ddp-8209L,
       1.000000000333333333506225e-2470L},
      {"k 1/2, nu 1e4932, phi 1e-2475 (sin^2 is 0)", pi3, 0.5L, 0xd.72cb2a95c7ef6cdp+16380L,
       0x9.5e949cb54b5e33dp-8225L, 1.000000000000000000303411e-2475L},
      {"F, k 1/2, phi 1.1e4932 (was inf)", f1, 0.5L, 0, 0xe.cb12aed7f5875e1p+16380L,
       1.180500207864300812530624e+4932L},
      {"F, k 0, phi 1.1e4932", f1, 0, 0, 0xe.cb12aed7f5875e1p+16380L, 1.099999999999999999974373e+4932L},
      {"E, k 1/2, phi 1.1e4932", e2, 0.5L, 0, 0xe.cb12aed7f5875e1p+16380L, 1.027637003434463527731161e+4932L},
      {"Pi, k 0, nu -1, phi 1.1e4932", pi3, 0, -1, 0xe.cb12aed7f5875e1p+16380L,
       7.778174593052022768228078e+4931L},
      // k = 0, nu > 1: atanh(t) / sqrt(nu - 1) lost 2^-64 / t relative to log(1 - t)
      {"k 0, nu 2, phi 1e-6", pi3, 0, 2, 0x8.637bd05af6c69b6p-23L, 1.000000000000666666702918e-6L},
      {"k 0, nu 1.5, phi 0.01", pi3, 0, 1.5L, 0xa.3d70a3d70a3d70ap-10L, 1.000050003500277404631265e-2L},
  };
  for (const Case& c : cases) {
    errno = kSentinel;
    const LD got = c.call(c.k, c.nu, c.phi);
    EXPECT_LE(ld_ulps(got, c.want), 2) << c.what << ": " << static_cast<double>(got / c.want - 1);
    EXPECT_EQ(errno, kSentinel) << c.what;
  }
}

// The same faults through the double and float entry points where their range
// reaches them: the amplitude's secular term, and the k = 0 form for nu > 1.
TEST(EllipticExtreme, DoubleAndFloatEntryPoints) {
  errno = kSentinel;
  // mpmath, phi = 0x1.0c6f7a0b5ed8dp-20 (the double 1e-6); was 36 ulps off
  EXPECT_LE(d_ulps(velth_ellint_3(0, 2, 1e-6), 1.000000000000666621414779e-6L), 0.5);
  // phi = 0x1.0624dd2f1a9fcp-10 (the double 1e-3)
  EXPECT_LE(d_ulps(velth_ellint_3(0, 2, 1e-3), 1.000000666667333354924661e-3L), 0.5);
  EXPECT_EQ(errno, kSentinel);
  // a result beyond LDBL_MAX overflows honestly: Pi(1/2, 1.1e4932, 1/2) = 1.69e4932
  errno = kSentinel;
  EXPECT_EQ(velth_ellint_3l(0.5L, 0.5L, 0xe.cb12aed7f5875e1p+16380L), std::numeric_limits<LD>::infinity());
  EXPECT_EQ(errno, ERANGE);
}

// Carlson's integrals with arguments far from 1, each against mpmath; RD(1, 2,
// 2^16300) gave NaN (A^(3/2) overflowed after a scaling by only 2^-66) where
// the value, 1.1e-7356, underflows to 0.
TEST(EllipticExtreme, CarlsonFarFromOne) {
  struct Case {
    const char* what;
    LD got;
    LD want;
    LD tol;  // ulps
  };
  const LD p16300 = std::ldexp(1.0L, 16300);
  errno = kSentinel;
  const Case cases[] = {
      {"RD(1, 2, 2^10000)", vd::ellint_rd_imp(1.0L, 2.0L, std::ldexp(1.0L, 10000), pol),
       3.689093963604380992958147e-4512L, 2},
      // an argument 2^-26440 below the others (scaled, it would underflow):
      // a duplication step first; the distinguished z so small as well
      {"RD(2^-16440, 2^10000, 2^10001)",
       vd::ellint_rd_imp(std::ldexp(1.0L, -16440), std::ldexp(1.0L, 10000), std::ldexp(1.0L, 10001), pol),
       3.789754490158454393208153e-4516L, 2},
      {"RD(2^10000, 2^10001, 2^-16440)",
       vd::ellint_rd_imp(std::ldexp(1.0L, 10000), std::ldexp(1.0L, 10001), std::ldexp(1.0L, -16440), pol),
       3.113249843947887303227585e-536L, 2},
      {"RD(2^16300, 2^16301, 1)", vd::ellint_rd_imp(p16300, 2 * p16300, 1.0L, pol), 3.448870868777663151905295e-4907L,
       2},
      {"RD(0, 2^5000, 2^5001)", vd::ellint_rd_imp(0.0L, std::ldexp(1.0L, 5000), std::ldexp(1.0L, 5001), pol),
       2.011771058434037104839331e-2258L, 2},
      {"RD(2^-6000, 2^-6001, 2^-6002)",
       vd::ellint_rd_imp(std::ldexp(1.0L, -6000), std::ldexp(1.0L, -6001), std::ldexp(1.0L, -6002), pol),
       7.489748920692067617660691e+2709L, 2},
      // x + lambda overflowed before the scaling; the RC form's quotient overflowed
      {"RF(1.5 2^16383, 2^16382, 2^16381)",
       vd::ellint_rf_imp(1.5L * std::ldexp(1.0L, 16383), std::ldexp(1.0L, 16382), std::ldexp(1.0L, 16381), pol),
       1.624011803055852010211917e-2466L, 2},
      {"RF(2^-16440, 2^-16440, 2^16380)",
       vd::ellint_rf_imp(std::ldexp(1.0L, -16440), std::ldexp(1.0L, -16440), std::ldexp(1.0L, 16380), pol),
       4.171536217647338911650718e-2462L, 2},
      // (p - x)(p - y)(p - z) overflowed; p far above x, y, z
      {"RJ(1, 2, 3, 2^13000)", vd::ellint_rj_imp(1.0L, 2.0L, 3.0L, std::ldexp(1.0L, 13000), pol),
       8.885456306539119934049086e-3914L, 2},
      {"RJ(2^-16440, 1, 2, 2^13000)",
       vd::ellint_rj_imp(std::ldexp(1.0L, -16440), 1.0L, 2.0L, std::ldexp(1.0L, 13000), pol),
       1.602469777677842885141433e-3913L, 2},
      {"RJ(2^-6000, 2^-6001, 2^-6002, 2^-6003)",
       vd::ellint_rj_imp(std::ldexp(1.0L, -6000), std::ldexp(1.0L, -6001), std::ldexp(1.0L, -6002),
                         std::ldexp(1.0L, -6003), pol),
       1.057674223115119400300111e+2710L, 2},
      {"RJ(2^6000, 2^6001, 2^6002, 2^6003)",
       vd::ellint_rj_imp(std::ldexp(1.0L, 6000), std::ldexp(1.0L, 6001), std::ldexp(1.0L, 6002),
                         std::ldexp(1.0L, 6003), pol),
       7.204663225343516611485986e-2711L, 2},
      {"RJ(0, 2^8000, 2^8001, 2^8002)",
       vd::ellint_rj_imp(0.0L, std::ldexp(1.0L, 8000), std::ldexp(1.0L, 8001), std::ldexp(1.0L, 8002), pol),
       2.690079029585718887809313e-3613L, 2},
      {"RJ(1, 2, 2^9000, 3)", vd::ellint_rj_imp(1.0L, 2.0L, std::ldexp(1.0L, 9000), 3.0L, pol),
       1.632495777251549152995883e-1355L, 2},
  };
  for (const Case& c : cases) EXPECT_LE(ld_ulps(c.got, c.want), c.tol) << c.what << ": " << static_cast<double>(c.got);
  EXPECT_EQ(errno, kSentinel);
  const LD rd = vd::ellint_rd_imp(1.0L, 2.0L, p16300, pol);
  EXPECT_EQ(rd, 0) << static_cast<double>(rd);
}
