// The Bessel functions at subnormal arguments, 0 < x < 2^-16382, which only
// the long double functions reach (special/bessel/tiny_x.hpp): I, J, K, Y and
// the spherical j_n, y_n through the exported long double functions, each
// case's value and errno. Orders 0, +-1/2, small of both signs (where K and Y
// take both powers of x/2, on both sides of 2^-8), near -1, integral and
// negative integral, half-integral (Y_-(k+1/2) = (-1)^k J_(k+1/2)), and huge;
// results normal, subnormal (ERANGE), beyond the range (+-inf, ERANGE) and
// below it (0, ERANGE).
//
// References: mpmath at 600 bits (besseli, besselj, besselk, bessely; j_n and
// y_n as sqrt(pi/(2x)) J_(n+1/2) and Y_(n+1/2); I_-n = I_n, J_-n = (-1)^n J_n
// and Y_-n = (-1)^n Y_n for negative integral orders, where besseli does not
// converge), agreeing with the two leading terms of the series at the same
// precision to 1e-40, rounded to the long double grid (64-bit significand,
// subnormals on the 2^-16445 grid; beyond LDBL_MAX an infinity, below half
// the smallest subnormal 0). For orders beyond 10^6 the outcome and its sign
// come from ln Gamma(|v|) + |v| ln(2/x) (the comment gives that logarithm).
// The comment of each row has mpmath's value.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "velth_math_tr1.h"

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

// The leading terms are exact to a relative x^2; what remains is the
// rounding of (x/2)^v Gamma^-+1 (half an ulp, ln Gamma folded into its
// exponent, whose own error adds up to 0.7 ulp) and of one or two products
// (K and Y of orders below 2^-8: sinh(vL)/v and two more). Measured on 3000
// random orders (below 2^-8, near 0, +-1/2, +-1, +-1.004, -2 and over
// [-2.1, 2.1]) at random subnormal x against mpmath's unrounded values: at
// most 2.0 ulps (Y of order 0.0027), 1.5 for K, 1.35 for I and J; so at most
// 2 from the rounded references here.
constexpr long double kMaxUlps = 2;

struct Case {
  char f;  // I, J, K, Y: cylindrical; j, y: spherical (order n = v)
  long double v;
  long double x;
  long double expected;
  int err;  // 0: errno untouched
};

const Case kCases[] = {
  {'I', 0, 0x1.8p-16410L, 0x1p0L, 0},  // 1.0
  {'I', 0.5, 0x1.8p-16410L, 0x7D150DE15DD267EDp-8268L, 0},  // 1.09363214785425685505e-2470
  {'I', -0.5, 0x1.8p-16410L, 0xA6C6BD2C7D188A91p8141L, 0},  // 5.821150865184886888563e+2469
  {'I', 1, 0x1.8p-16410L, 0x3p-16412L, ERANGE},  // 9.393607666097842640046e-4941
  {'I', -1, 0x1.8p-16410L, 0x3p-16412L, ERANGE},  // 9.393607666097842640046e-4941
  {'I', 0x1.4f8b588e368f1p-17L, 0x1.8p-16410L, 0xE47A12C4B6617DFDp-64L, 0},  // 0.8924876909499115105881
  {'I', -0x1.4f8b588e368f1p-17L, 0x1.8p-16410L, 0x47B5AD1817858297p-62L, 0},  // 1.120463632132747166479
  {'I', -0x1.47ae147ae147ae14p-4L, 0x1.8p-16410L, 0xD891683B6222716Dp1249L, 0},  // 1.512650588704357638228e+395
  {'I', -0x1.fae147ae147ae148p-1L, 0x1.8p-16410L, 0x33197FE5D89829CBp16178L, 0},  // 4.259583892124523029533e+4888
  {'I', 0x1.ff7ced916872b02p-1L, 0x1.8p-16410L, 0x7FA4FACCBC901p-16445L, ERANGE},  // 8.185459383688857049397e-4936
  {'I', 1.5, 0x1.8p-16410L, 0.0L, ERANGE},  // 6.848767551983197667277e-7411
  {'I', -1.5, 0x1.8p-16410L, -kInf, ERANGE},  // -3.09846390870347347482e+7409
  {'I', -1.5, 0x1.fffffffffffffffcp-16383L, -kInf, ERANGE},  // -1.294265910488496479433e+7397
  {'I', -2.5, 0x1p-16445L, kInf, ERANGE},  // 2.983719905436489941381e+12376
  {'I', -3.25, 0x1.8p-16410L, -kInf, ERANGE},  // -7.031425628170553823661e+16054
  {'I', -1000000.5, 0x1.8p-16410L, kInf, ERANGE},  // 1.037911433814688519109e+4945595343
  {'I', 1e30, 0x1.8p-16410L, 0.0L, ERANGE},  // 5.834209606298720020916e-4969592873100636461582936583396224
  {'I', -1e30, 0x1.8p-16410L, 0.0L, ERANGE},  // 5.834209606298720020916e-4969592873100636461582936583396224
  {'I', 1, -0x1.8p-16410L, -0x3p-16412L, ERANGE},  // I_1(-x) = -I_1(x)
  {'J', 0.5, 0x1.23p-16420L, 0xD9C635A39C1A67D3p-8274L, 0},  // 2.975104138227523576566e-2472
  {'J', -0.5, 0x1.23p-16420L, 0xBF94DB9D20A3FC53p8146L, 0},  // 2.139823491176547560845e+2471
  {'J', -0x1.3333333333333334p-2L, 0x1.23p-16420L, 0xE9A5952C9169798Fp4862L, 0},  // 6.824620819489097424731e+1482
  {'J', 0x1.4f8b588e368f1p-17L, 0x1.23p-16420L, 0x723AEDB37323E557p-63L, 0},  // 0.8924233556956828000914
  {'J', 0.75, 0x1.23p-16420L, 0xB654EA300C9AC10Dp-12379L, 0},  // 4.658280221375317442467e-3708
  {'J', -1.5, 0x1.23p-16420L, -kInf, ERANGE},  // -1.53905354591013558319e+7414
  {'J', 2.5, 0x1.23p-16420L, 0.0L, ERANGE},  // 3.834063974715602951896e-12359
  {'J', -2.5, 0x1.23p-16420L, kInf, ERANGE},  // 3.320861501351466121442e+12357
  {'J', -3.75, 0x1.23p-16420L, -kInf, ERANGE},  // -6.921457961186687638353e+18536
  {'J', -5, 0x1.23p-16420L, 0.0L, ERANGE},  // -1.352975340447455238194e-24718
  {'J', 0, 0x1.23p-16420L, 0x1p0L, 0},  // 1.0
  {'J', 1, 0x1.23p-16420L, 0x123p-16429L, ERANGE},  // 6.951751278774190796543e-4944
  {'J', 1, 0x1.fffffffffffffffcp-16383L, 0x1p-16383L, ERANGE},  // 1.681051571556046752949e-4932
  {'J', 2, 0x1.23p-16420L, 0.0L, ERANGE},  // 2.416342292096929850158e-9887
  {'J', 1e30, 0x1.23p-16420L, 0.0L, ERANGE},  // 9.161706917925035706296e-4972723611292657897049785782794875
  {'J', 3, 0x1.23p-16420L, 0.0L, ERANGE},  // 5.599270206346997116518e-14831
  {'J', 1, -0x1.23p-16420L, -0x123p-16429L, ERANGE},  // -J_1(x)
  {'J', -1, -0x1.23p-16420L, 0x123p-16429L, ERANGE},  // J_1(x)
  {'K', 0, 0x1.8p-16410L, 0xB1B905D610020CEBp-50L, 0},  // 11374.2556993962527756
  {'K', 0, 0x1p-16445L, 0xB21BAF6D6A54C3E7p-50L, 0},  // 11398.92131582395902582
  {'K', 1e-30, 0x1.8p-16410L, 0xB1B905D610020CEBp-50L, 0},  // 11374.2556993962527756
  {'K', 0x1.0624dd2f1a9fbe76p-10L, 0x1.8p-16410L, 0xA609AC22293D3F13p-38L, 0},  // 43525808.53376704368247
  {'K', -0x1.0624dd2f1a9fbe76p-10L, 0x1.8p-16410L, 0xA609AC22293D3F13p-38L, 0},  // 43525808.53376704368247
  {'K', 0x1p-8L, 0x1.8p-16410L, 0x892EA0FA8A921679p8L, 0},  // 2530563898893290338592.0
  {'K', 0x1.01p-8L, 0x1.8p-16410L, 0x51460A763B871CF7p9L, 0},  // 2998466492601875426705.0
  {'K', 0x1.999999999999999ap-4L, 0x1.8p-16410L, 0x1395141B11FF19D9p1583L, 0},  // 4.786603307315558717564e+494
  {'K', 0.5, 0x1p-16445L, 0xE2DFC48DA77B553Dp8159L, 0},  // 2.07586585576416510434e+2475
  {'K', -0x1.ccccccccccccccccp-1L, 0x1.8p-16410L, 0xB135132EAF46F3B9p14705L, 0},  // 5.652592308965013456382e+4445
  {'K', 1, 0x1.fffffffffffffffcp-16383L, 0x8000000000000001p16319L, 0},  // 2.974328738393079413037e+4931
  {'K', 1, 0x1.8p-16410L, kInf, ERANGE},  // 5.322768607896339862641e+4939
  {'K', 2.5, 0x1.8p-16410L, kInf, ERANGE},  // 7.771863430165659104799e+12349
  {'K', 1e300, 0x1.8p-16410L, kInf, ERANGE},  // ln|value| = 1.206460844e+304
  {'Y', 0, 0x1.8p-16410L, -0xE2489BCCCA531BEBp-51L, 0},  // -7241.076074200307166128
  {'Y', 1, 0x1.fffffffffffffffcp-16383L, -0xA2F9836E4E44152Bp16318L, 0},  // -1.893516484382157614712e+4931
  {'Y', -1, 0x1.fffffffffffffffcp-16383L, 0xA2F9836E4E44152Bp16318L, 0},  // 1.893516484382157614712e+4931
  {'Y', 1, 0x1.8p-16410L, -kInf, ERANGE},  // -3.38857973952427571676e+4939
  {'Y', 2, 0x1.8p-16410L, -kInf, ERANGE},  // -3.607325172578674199571e+9879
  {'Y', -3, 0x1.8p-16410L, kInf, ERANGE},  // 7.680382874830405446741e+14819
  {'Y', 0x1.3333333333333334p-2L, 0x1.8p-16410L, -0x109BF9A4115A8FDBp4863L, 0},  // -9.702852390258491553185e+1481
  {'Y', -0x1.3333333333333334p-2L, 0x1.8p-16410L, -0x4E19FC808438534Dp4860L, 0},  // -5.703193540164713402902e+1481
  {'Y', 0x1.0624dd2f1a9fbe76p-10L, 0x1.8p-16410L, -0xD367E72912A6FCC5p-39L, 0},  // -27709390.32088172285398
  {'Y', -0x1.0624dd2f1a9fbe76p-10L, 0x1.8p-16410L, -0xD367A2CA523581C5p-39L, 0},  // -27709253.58063381992814
  {'Y', 0x1.0c6f7a0b5ed8d36cp-20L, 0x1.8p-16410L, -0x7124EDC8B155898Bp-50L, 0},  // -7241.232210894437581155
  {'Y', 0x1p-8L, 0x1.8p-16410L, -0x575536A717BB4BA7p8L, 0},  // -1611007013275065624378.0
  {'Y', -0x1p-8L, 0x1.8p-16410L, -0xAEA70F601A1ACAF7p7L, 0},  // -1610885707409840765788.0
  {'Y', 0x1.01p-8L, 0x1.8p-16410L, -0x19DEC4BC6D7BAD43p10L, 0},  // -1908883055972025961439.0
  {'Y', -0x1.01p-8L, 0x1.8p-16410L, -0x6779104BDB9F4E95p8L, 0},  // -1908738195476943115561.0
  {'Y', 0.5, 0x1.8p-16410L, -0xA6C6BD2C7D188A91p8141L, 0},  // -5.821150865184886888563e+2469
  {'Y', -0.5, 0x1.8p-16410L, 0x7D150DE15DD267EDp-8268L, 0},  // 1.09363214785425685505e-2470
  {'Y', -0.75, 0x1.8p-16410L, 0xF7CDC4E0A95AFBBFp12242L, 0},  // 2.890644018940702765897e+3704
  {'Y', -1.5, 0x1.8p-16410L, 0.0L, ERANGE},  // -6.848767551983197667277e-7411
  {'Y', 1.5, 0x1.8p-16410L, -kInf, ERANGE},  // -3.09846390870347347482e+7409
  {'Y', -2.25, 0x1.8p-16410L, -kInf, ERANGE},  // -2.935575719305766808896e+11114
  {'Y', -2.75, 0x1.8p-16410L, kInf, ERANGE},  // 4.299610244783363440531e+13584
  {'j', 0, 0x1.8p-16410L, 0x1p0L, 0},  // 1.0
  {'j', 1, 0x1.8p-16410L, 0x1p-16411L, ERANGE},  // 6.262405110731895093364e-4941
  {'j', 2, 0x1.8p-16410L, 0.0L, ERANGE},  // 2.353063066255257554752e-9881
  {'y', 0, 0x1.8p-16382L, -0xAAAAAAAAAAAAAAABp16318L, 0},  // -1.982885825595386275143e+4931
  {'y', 0, 0x1.8p-16383L, -0xAAAAAAAAAAAAAAABp16319L, 0},  // -3.965771651190772550286e+4931
  {'y', 0, 0x1.8p-16410L, -kInf, ERANGE},  // -5.322768607896339862641e+4939
  {'y', 1, 0x1.8p-16383L, -kInf, ERANGE},  // -1.572734478938838654446e+9863
  {'j', 4294967295.0L, 0x1.8p-16410L, 0.0L, ERANGE},  // below x^n
  {'y', 4294967295.0L, 0x1.8p-16410L, -kInf, ERANGE},  // beyond -1/x^(n+1)
  {'Y', 1e300, 0x1.8p-16410L, -kInf, ERANGE},  // ln|value| = 1.206460844e+304
  {'Y', 0x1.23456789abcdef1p58L, 0x1.8p-16410L, -kInf, ERANGE},  // ln|value| = 3.743185278e+21
  {'Y', -0x1.23456789abcdef1p58L, 0x1.8p-16410L, -kInf, ERANGE},  // ln|value| = 3.743185278e+21
  {'Y', -0x1.23456789abcdef3p58L, 0x1.8p-16410L, kInf, ERANGE},  // ln|value| = 3.743185278e+21
  {'Y', -0x1.23456789abcdef1p59L, 0x1.8p-16410L, 0.0L, ERANGE},  // Y_-(k+1/2) = (-1)^k J_(k+1/2), ln|value| = -7.48682518e+21
};

long double call(const Case& c) {
  switch (c.f) {
    case 'I': return velth_cyl_bessel_il(c.v, c.x);
    case 'J': return velth_cyl_bessel_jl(c.v, c.x);
    case 'K': return velth_cyl_bessel_kl(c.v, c.x);
    case 'Y': return velth_cyl_neumannl(c.v, c.x);
    case 'j': return velth_sph_bessell(static_cast<unsigned>(c.v), c.x);
    default: return velth_sph_neumannl(static_cast<unsigned>(c.v), c.x);
  }
}

// Distance in units of the last place of the expected value (subnormals on
// their fixed grid).
long double ulps(long double got, long double expected) {
  const long double ulp = std::fmax(std::ldexp(1.0L, std::ilogb(expected) - 63), std::numeric_limits<long double>::denorm_min());
  return std::fabs(got - expected) / ulp;
}

TEST(BesselTinyX, ValuesAndErrno) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.f << "(" << c.v << ", " << c.x << ")");
    errno = 0;
    const long double r = call(c);
    EXPECT_EQ(errno, c.err);
    if (std::isinf(c.expected) || c.expected == 0) {
      EXPECT_EQ(r, c.expected);
    } else {
      EXPECT_LE(ulps(r, c.expected), kMaxUlps) << "got " << r << ", expected " << c.expected;
    }
  }
}

}  // namespace
