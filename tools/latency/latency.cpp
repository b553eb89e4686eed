// velth-latency: times every exported function on adversarial inputs and
// reports the slowest calls per function, as Markdown.
//
//   velth-latency [--top K] [--quick] [--only NAME] [--slow-ms T]
//
// Inputs: per function, the rows of kRows below; every combination of a row's
// axes (one per argument) is called. Axes hold NaN, infinities, zeros of both
// signs, denormals, huge and tiny values, degrees and orders next to 2^31 and
// 2^32, and the arguments at each method threshold of the function. A row
// calls the double function velth_NAME unless it names the float or long
// double one (velth_NAMEf, velth_NAMEl: the axes' values converted to the
// precision; the long double rows also hold values beyond the double
// range). Rows marked long_running hold the degrees near 2^31 and 2^32
// where the recurrences once ran the degree's length (tens of seconds each;
// every family is bounded now, the whole run takes about two minutes); --quick
// leaves them
// out.
//
// Time per call: one call first (it gives the value and errno shown); calls
// under 10 ms are then repeated in batches of about 2 ms and the fastest
// batch's mean is reported, calls under 1 s run twice more and the fastest run
// is reported, so that the figure is the function's own cost and not a page
// fault or a preemption.
//
// Adding a function: one or more rows in kRows; the tool refuses to run while
// a function of the table (apps/velth-eval/functions.cpp) has none.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "functions.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
constexpr double kPi = 3.141592653589793;

// The values of an axis, held as long doubles (exact for every double and
// float; unsigned arguments are held exactly too).
using Axis = std::vector<long double>;

enum class Precision { Double, Float, LongDouble };

struct Row {
  const char* name;
  std::vector<Axis> axes;
  bool long_running = false;
  Precision precision = Precision::Double;
};

const char* suffix(Precision p) { return p == Precision::Float ? "f" : p == Precision::LongDouble ? "l" : ""; }

// Shared axes.
const Axis kNonFinite = {kNaN, -kNaN, kInf, -kInf};
const Axis kReals = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, -kDenormMin, DBL_MIN, 1e-300, 1e-20, 0.5, 1.0,
                     -1.0, 3.75, -20.5, 700.0, -700.0, 1e10, -1e10, 1e300, -1e300, DBL_MAX, -DBL_MAX};
const Axis kUnitInterval = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 1e-9, 0.5, -0.5, 0.999999999999,
                            -0.999999999999, 1.0, -1.0, 1.0000000000000002, -1.0000000000000002, 1e300};
const Axis kDegrees = {0, 1, 2, 3, 200, 100000};
// Degree 10^7 at a few arguments: the recurrence's full length (about 0.1 s).
const Axis kLongDegreeArgs = {kNaN, 1e-300, 0.5, -20.5, 700.0, 1e300};
const Axis kHugeDegrees = {2147483646.0, 2147483647.0, 2147483648.0, 2147483649.0, 4294967294.0, 4294967295.0};
// The Legendre functions at huge degrees and orders: 2^31 - 1, 2^31, 2^32 - 1,
// values between (and 12000 steps apart, where the degree recurrence ends),
// x and theta next to the poles and the equator.
const Axis kLegendreDegrees = {12100.0, 100000.0, 123456789.0, 2147483647.0, 2147483648.0, 3000000017.0,
                               4294967294.0, 4294967295.0};
const Axis kLegendreOrders = {0, 1, 2, 33, 1000, 16384, 16385, 1000000, 123456789.0, 2147471647.0, 2147483646.0,
                              2147483647.0, 2147483648.0, 4294955295.0, 4294967294.0, 4294967295.0};
const Axis kLegendreX = {kNaN, 0.0, -0.0, kDenormMin, 1e-300, 1e-9, 0.3, 0.5, -0.7071067811865476, 0.999999,
                         0.999999999999, 1 - 0x1p-53, -1 + 0x1p-53, 1.0, -1.0};
const Axis kLegendreAngles = {kNaN, 0.0, kDenormMin, 1e-300, 1e-9, 1e-6, 0.001, 0.5, 1.0, kPi / 2,
                              1.5707963257948966, 1.5707963277948966, 2.0, kPi - 1e-9, kPi, 1e10, 1e300};
// Laguerre at huge degrees: every method's range, the turning point 4 kappa
// (8.6e9 at n = 2^31, 1.7e10 at 2^32) and beyond.
const Axis kLaguerreX = {kNaN,  kInf,   -kInf, -1e300, -1e10, -1.0, -1e-6,  0.0,    1e-300, 1e-12, 1e-8, 0.5,
                         3.75,  100.0,  700.0, 1432.0, 2000.0, 2.2e4, 1e6,  1e9,    8.58e9, 8.6e9, 1.7e10,
                         1.717e10, 1.718e10, 1e11, 1e300};
const Axis kAngles = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 1e-9, 1.0, kPi / 2, kPi, 3.0, -kPi / 2,
                      2 * kPi, 1e10, 1e300, -1e300, DBL_MAX};

const Axis kModuli = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 0.5, -0.5, 0.9999999999999999, 1.0, -1.0,
                      1.0000000000000002, 1e300};
const Axis kAmplitudes = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1.0, kPi / 2, 1.5707963267948968, -kPi / 2, 10.0,
                          9.2233720368547758e18, 1e300, DBL_MAX};
const Axis kCharacteristics = {kNaN, kInf, -kInf, 0.0, 0.5, -0.5, 0.9999999999999999, 1.0, 1.0000000000000002, 2.0,
                               1e300, -1e300};
const Axis kBesselOrders = {kNaN, kInf, -kInf, 0.0, 1.0, -1.0, 0.5, -0.5, 2.5, -2.5, 100.5, 1756.0, 10000.5,
                            1000000.5, -1000000.5, 2147483648.0, -2147483649.0, 1e300};
const Axis kBesselX = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 1.0842021724855044e-19, 1.0, 2.0, -2.5,
                       10.0, 1e4, 1e6, 1e17, 1e300, DBL_MAX};
// Large orders: 2^31 - 1, 2^31, 2^32 - 1, half-integers next to them, values
// drawn once at random between 10^4 and 2^32 and beyond (fixed here), with
// both signs; x at and next to those orders (within a few v^(1/3), the
// turning point), on either side, and far above.
const Axis kHugeBesselOrders = {2147483647.0,  2147483648.0,  4294967295.0,  2147483646.5, -2147483647.5,
                                -4294967295.0, 1379950172.25, 2073886580.0,  36912.73,     987654.5,
                                -3217789.125,  1e12,          3.3e15,        -8.6e19,      1e300};
const Axis kHugeSphOrders = {2147483647.0, 2147483648.0, 4294967295.0, 2073886580.0, 1379950172.0,
                             36912.0,      987654.0,     3217789.0};
const Axis kHugeBesselX = {1.0,          1e4,          36920.0,          987601.5,         3217789.0,
                           1e9,          1379950000.0, 1379950172.25,    2073886580.0,     2073887980.5,
                           2147483000.0, 2147483647.0, 2147483648.0,     2147484647.0,     2147486000.0,
                           3e9,          4294967295.0, 4294967296.0,     4294970000.0,     1e10,
                           1e12,         3.3e15,       1e17,             1e100,            1e300};
// The long double functions beyond the double range: orders below 2^-16000
// (taken as 0), orders and x from 1e400 to LDBL_MAX (where v^2 and x^2 leave
// the long double range from about 1e2466 on), x down to the smallest
// denormal, and x at the order there (the uniform expansion).
const Axis kLongBesselOrders = {0x1p-16001L, -0x1p-16001L, 2.5L,      -2.5L,     1.0L,    3000000000.25L,
                                1e20L,       1e400L,       -1e400L,   1e2470L,   1e4000L, -1e4000L,
                                0x1.fffffffffffffffep16383L};
const Axis kLongBesselX = {0x1p-16445L, 1e-4000L, 1e-400L, 0.5L,    30.0L,   1e400L,
                           1e2470L,     1e4000L,  1.0000000001e4000L, 0x1.fffffffffffffffep16383L};
const Axis kLongSphOrders = {0, 1, 2, 150, 151, 2147483647.0, 4294967295.0};

// The inputs per function.
const std::vector<Row> kRows = {
    // K(k), E(k), Pi(nu, k): |k| = 1, just inside and outside, nu at 1.
    {"comp_ellint_1", {kModuli}},
    {"comp_ellint_2", {kModuli}},
    {"comp_ellint_3", {kModuli, kCharacteristics}},
    // F, E, Pi: the amplitude reduction by multiples of pi/2 (phi up to 2^63
    // and beyond), k = 0 and |k| = 1, the poles of the third kind.
    {"ellint_1", {kModuli, kAmplitudes}},
    {"ellint_2", {kModuli, kAmplitudes}},
    {"ellint_3", {{kNaN, 0.0, 0.5, 1.0, -1.0, 1.0000000000000002}, kCharacteristics, kAmplitudes}},
    // J_nu, Y_nu: integer and half-integer orders, orders far above x, the int
    // range, the small-x series, Temme (x <= 2), Steed, the large-x expansion.
    // I_nu, K_nu: as J and Y, and orders at and beyond the int range.
    // Then, for all six, the large orders: 2^31 - 1, 2^31, 2^32 - 1 and
    // values between and beyond, against x next to the order (the turning
    // point, where the uniform expansion serves), on either side of it, and
    // up to 1e300.
    {"cyl_bessel_i", {kBesselOrders, kBesselX}},
    {"cyl_bessel_i", {{2147483646.5, 2147483647.0, 2147483647.5, -2147483648.25, 3e9, 1e9},
                      {kNaN, 1e-300, 1.0, 1e4, 1e9, 1.32e9, 2e9, 1e17}}},
    {"cyl_bessel_i", {kHugeBesselOrders, kHugeBesselX}},
    {"cyl_bessel_k", {kBesselOrders, kBesselX}},
    {"cyl_bessel_k", {{2147483646.5, 2147483647.0, 2147483647.5, -2147483648.25, 3e9, 1e9},
                      {kNaN, 1e-300, 1.0, 1e4, 1e9, 1.32e9, 2e9, 1e17}}},
    {"cyl_bessel_k", {kHugeBesselOrders, kHugeBesselX}},
    {"cyl_bessel_j", {kBesselOrders, kBesselX}},
    {"cyl_bessel_j", {{2147483647.0, -2147483647.0, 2147483646.5, 1e9}, {kNaN, kInf, 0.0, 1e-300, 1.0, 100.0, 1e17}}},
    {"cyl_bessel_j", {{2147483647.0, -2147483647.0}, {2e9, 3e9}}},
    {"cyl_bessel_j", {kHugeBesselOrders, kHugeBesselX}},
    {"cyl_neumann", {kBesselOrders, kBesselX}},
    {"cyl_neumann", {{2147483647.0, -2147483647.0, 1e9}, {kNaN, kInf, 1e-300, 1e-5, 1.0, 1e4, 1e17}}},
    {"cyl_neumann", {{2147483646.5, -2147483646.5}, {100.0, 3e9}}},
    {"cyl_neumann", {kHugeBesselOrders, kHugeBesselX}},
    // j_n, y_n: order n + 1/2 of the cylindrical engines; n above 2147483646.
    {"sph_bessel", {{0, 1, 2, 100, 10000, 1000000, 2147483646.0, 2147483647.0, 4294967295.0},
                    {kNaN, kInf, 0.0, kDenormMin, 1e-300, 1.0, 10.0, 1e4, 1e6, 1e300, -1.0}}},
    {"sph_bessel", {kHugeSphOrders, kHugeBesselX}},
    {"sph_neumann", {{0, 1, 2, 100, 10000, 1000000, 2147483647.0, 4294967295.0},
                     {kNaN, kInf, 0.0, kDenormMin, 1e-300, 1.0, 10.0, 1e4, 1e6, 1e300, -1.0}}},
    {"sph_neumann", {{2147483646.0}, {kNaN, kInf, 0.0, 1e-300, 1e300, 1e9}}},
    {"sph_neumann", {{2000000000.0}, {100.0}}},
    {"sph_neumann", {kHugeSphOrders, kHugeBesselX}},
    // The float and long double functions of the six: the same rows (float:
    // the axes rounded to float, so that 1e300 and the like are infinities),
    // and for long double the arguments beyond the double range.
    {"cyl_bessel_i", {kBesselOrders, kBesselX}, false, Precision::Float},
    {"cyl_bessel_i", {kHugeBesselOrders, kHugeBesselX}, false, Precision::Float},
    {"cyl_bessel_k", {kBesselOrders, kBesselX}, false, Precision::Float},
    {"cyl_bessel_k", {kHugeBesselOrders, kHugeBesselX}, false, Precision::Float},
    {"cyl_bessel_j", {kBesselOrders, kBesselX}, false, Precision::Float},
    {"cyl_bessel_j", {kHugeBesselOrders, kHugeBesselX}, false, Precision::Float},
    {"cyl_neumann", {kBesselOrders, kBesselX}, false, Precision::Float},
    {"cyl_neumann", {kHugeBesselOrders, kHugeBesselX}, false, Precision::Float},
    {"sph_bessel", {kHugeSphOrders, kHugeBesselX}, false, Precision::Float},
    {"sph_neumann", {kHugeSphOrders, kHugeBesselX}, false, Precision::Float},
    {"cyl_bessel_i", {kBesselOrders, kBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_i", {kHugeBesselOrders, kHugeBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_i", {kLongBesselOrders, kLongBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_k", {kBesselOrders, kBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_k", {kHugeBesselOrders, kHugeBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_k", {kLongBesselOrders, kLongBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_j", {kBesselOrders, kBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_j", {kHugeBesselOrders, kHugeBesselX}, false, Precision::LongDouble},
    {"cyl_bessel_j", {kLongBesselOrders, kLongBesselX}, false, Precision::LongDouble},
    {"cyl_neumann", {kBesselOrders, kBesselX}, false, Precision::LongDouble},
    {"cyl_neumann", {kHugeBesselOrders, kHugeBesselX}, false, Precision::LongDouble},
    {"cyl_neumann", {kLongBesselOrders, kLongBesselX}, false, Precision::LongDouble},
    {"sph_bessel", {kHugeSphOrders, kHugeBesselX}, false, Precision::LongDouble},
    {"sph_bessel", {kLongSphOrders, kLongBesselX}, false, Precision::LongDouble},
    {"sph_neumann", {kHugeSphOrders, kHugeBesselX}, false, Precision::LongDouble},
    {"sph_neumann", {kLongSphOrders, kLongBesselX}, false, Precision::LongDouble},
    // Ei: the pole, the root, the interval ends, overflow and the E1 side.
    {"expint", {{kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 0.37250741078136663, 1.0, 6.0, 10.0, 20.0, 40.0,
                 41.0, 716.0, 717.0, 1e300, DBL_MAX, -1.0, -700.0, -745.0, -11355.0, -1e300, -DBL_MAX}}},
    // zeta: the pole, the intervals, integers, the functional equation's
    // large negative s, and -2^31, -2^32.
    {"riemann_zeta", {{kNaN, kInf, -kInf, 1.0, 1.0000000000000002, 0.0, -0.0, 1e-300, 0.5, 2.0, 7.0, 15.0, 36.0, 56.0,
                       64.0, 1e300, -1.0, -2.0, -3.0, -170.5, -171.5, -260.5, -2313.0, -2315.0, -2147483648.0,
                       -2147483649.0, -4294967297.0, -4294967295.5, -1e17, -1e300, -DBL_MAX}}},
    // L_n^m: the recurrence up to degree 5000 (its longest run there), the
    // asymptotic methods above: x < 0 (positive series), x = 0, the pair
    // series (kappa x <= 64), Tricomi's sum up to (2304 kappa)^(1/3), the
    // Liouville-Green form beyond, the sign near and past the turning point
    // 4 kappa (1.7e10 at n = 2^32 - 1), orders above 600 (sign only).
    {"assoc_laguerre", {kDegrees, {0, 1, 1606, 2147483648.0, 4294967295.0}, kReals}},
    {"assoc_laguerre", {{5000, 5001, 10000000}, {1, 37, 400, 600, 601, 4294967295.0}, kLongDegreeArgs}},
    {"assoc_laguerre", {kHugeDegrees, {1, 2, 37, 600, 601, 4294967295.0}, kLaguerreX}},
    // P_l^m: the recurrences (l - |m| <= 12000), the expansions in the degree
    // and the recurrences in the order (any degree), overflow and underflow
    // decided scaled; l and m are unsigned (up to 2^32 - 1).
    {"assoc_legendre", {{0, 1, 200, 100000, 4294967295.0}, {0, 1, 2, 1605, 1606, 2147483647.0, 2147483648.0,
                                                               4294967295.0, 4294967096.0},
                        kUnitInterval}},
    {"assoc_legendre", {{4294967295.0}, {4294967294.0, 4294967295.0}, kUnitInterval}},
    {"assoc_legendre", {kHugeDegrees, {0, 1, 2147483646.0, 2147483647.0, 4294967295.0}, {kNaN, kInf, 1.5}}},
    {"assoc_legendre", {kLegendreDegrees, kLegendreOrders, kLegendreX}},
    // B(a, b): the shortcuts for tiny and unit arguments, the log1p branch
    // (a > 100), cgh > 1e10, the overflow and the long double underflow.
    {"beta", {{kNaN, kInf, -kInf, 0.0, -0.0, -1.0, kDenormMin, DBL_MIN, 1e-300, 1e-20, 0.5, 1.0, 2.0, 100.0,
               100.5, 150.0, 1e5, 1e10, 1e300, DBL_MAX},
              {kNaN, kInf, 0.0, kDenormMin, 1e-300, 1e-20, 0.5, 1.0, 2.0, 150.0, 1e10, 1e300, DBL_MAX}}},
    // H_n: the recurrence up to degree 8192 (its longest run at 8192), the
    // asymptotic sign above: x = 0, tiny, the oscillatory region, next to the
    // turning point sqrt(2n + 1) (92681.9 at n = 2^32 - 1, 65535.99 at 2^31),
    // beyond it.
    {"hermite", {kDegrees, kReals}},
    {"hermite", {{8192, 8193, 10000000}, kLongDegreeArgs}},
    // Next to the turning point up to degree 2^15 the recurrence gives the sign.
    {"hermite", {{8193, 20000, 32768, 32769}, {124.0, 126.7, 127.9, 198.0, 199.8, 253.4, 255.7, 255.9, -255.9}}},
    {"hermite", {kHugeDegrees, {kNaN, kInf, -kInf, 0.0, -0.0, 1e-300, 0.5, -20.5, 1000.5, 65535.9, 65536.0, 92681.8,
                                92681.9, 1e5, -1e5, 4294967296.0, 1e300, -1e300}}},
    // L_n: as L_n^m.
    {"laguerre", {kDegrees, kReals}},
    {"laguerre", {{5000, 5001, 10000000}, kLongDegreeArgs}},
    {"laguerre", {kHugeDegrees, kLaguerreX}},
    // P_l: the recurrence below degree 64, the expansions above (l unsigned,
    // up to 2^32 - 1).
    {"legendre", {{0, 1, 200, 100000, 4294967295.0, 4294967294.0}, kUnitInterval}},
    {"legendre", {{4294967295.0, 4294967294.0}, {1.0, -1.0}}},
    {"legendre", {{10000000}, {kNaN, 1e-300, 0.5, -1.0, 0.999999999999}}},
    {"legendre", {kHugeDegrees, {kNaN, kInf, -kInf, 1.5, -1.0000000000000002}}},
    {"legendre", {kLegendreDegrees, kLegendreX}},
    // Y_l^m: as P_l^m (l and m unsigned), the angle reduced
    // exactly below 2^30.
    {"sph_legendre", {{0, 1, 200, 1606}, {0, 1, 2, 1605, 1606, 2147483647.0, 2147483648.0, 4294967295.0}, kAngles}},
    {"sph_legendre", {{100000}, {0, 1, 1606, 4294967295.0}, {kNaN, 1e-300, 1.0, kPi / 2, 1e300}}},
    {"sph_legendre", {{4294967295.0}, {0, 1, 2147483647.0, 2147483648.0}, {kNaN, kInf}}},
    {"sph_legendre", {kLegendreDegrees, kLegendreOrders, kLegendreAngles}},
};

struct Measured {
  const velth_eval::Function* f;
  Precision precision;
  std::vector<long double> d;
  std::vector<unsigned> u;
  double seconds;
  long double value;
  int err;
  // The arguments in the entry point's own type.
  std::vector<double> dd;
  std::vector<float> df;
};

// One call of the entry point of the row's precision.
long double call(const Measured& m) {
  switch (m.precision) {
    case Precision::Float:
      return m.f->call_f(m.df.data(), m.u.data());
    case Precision::LongDouble:
      return m.f->call_l(m.d.data(), m.u.data());
    case Precision::Double:
      break;
  }
  return m.f->call(m.dd.data(), m.u.data());
}

const velth_eval::Function* find_function(const std::string& name) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (name == velth_eval::functions()[i].name) return &velth_eval::functions()[i];
  }
  return nullptr;
}

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void measure(Measured& m) {
  errno = 0;
  const double t0 = now();
  m.value = call(m);
  const double first = now() - t0;
  m.err = errno;
  m.seconds = first;
  if (first >= 1.0) return;
  if (first >= 0.01) {
    // Two more runs, the fastest kept: one preemption does not make a slow call.
    for (int run = 0; run < 2; ++run) {
      const double r0 = now();
      (void)call(m);
      m.seconds = std::min(m.seconds, now() - r0);
    }
    return;
  }
  const long reps = std::max(1L, std::min(100000L, static_cast<long>(0.002 / std::max(first, 1e-8))));
  volatile long double sink = 0;
  for (int batch = 0; batch < 5; ++batch) {
    const double b0 = now();
    for (long r = 0; r < reps; ++r) sink = call(m);
    m.seconds = std::min(m.seconds, (now() - b0) / static_cast<double>(reps));
  }
  (void)sink;
}

// A value in the round-trip digits of its precision.
std::string format_value(long double v, Precision p) {
  char buf[64];
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (p == Precision::LongDouble) {
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.*g", p == Precision::Float ? 9 : 17, static_cast<double>(v));
  }
  return buf;
}

std::string entry_name(const Measured& m) { return std::string("velth_") + m.f->name + suffix(m.precision); }

std::string describe_call(const Measured& m) {
  std::string s = entry_name(m) + "(";
  std::size_t id = 0, iu = 0;
  for (const char* k = m.f->kinds; *k; ++k) {
    if (k != m.f->kinds) s += ", ";
    s += (*k == 'u') ? std::to_string(m.u[iu++]) : format_value(m.d[id++], m.precision);
  }
  return s + ")";
}

const char* errno_name(int e) {
  if (e == 0) return "0";
  if (e == EDOM) return "EDOM";
  if (e == ERANGE) return "ERANGE";
  return "other";
}

std::string format_time(double s) {
  char buf[32];
  if (s >= 1) {
    std::snprintf(buf, sizeof buf, "%.2f s", s);
  } else if (s >= 1e-3) {
    std::snprintf(buf, sizeof buf, "%.2f ms", s * 1e3);
  } else if (s >= 1e-6) {
    std::snprintf(buf, sizeof buf, "%.2f us", s * 1e6);
  } else {
    std::snprintf(buf, sizeof buf, "%.0f ns", s * 1e9);
  }
  return buf;
}

void print_row(const Measured& m) {
  std::printf("| %s | `%s` | %s | %s | %s |\n", entry_name(m).c_str(), describe_call(m).c_str(),
              format_time(m.seconds).c_str(), format_value(m.value, m.precision).c_str(), errno_name(m.err));
}

std::string cpu_model() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) return line.substr(colon + 2);
    }
  }
  return "an unknown processor";
}

const char* compiler() {
#if defined(__clang__)
  return "clang " __clang_version__;
#elif defined(__GNUC__)
  return "g++ " __VERSION__;
#else
  return "an unknown compiler";
#endif
}

bool optimised() {
#if defined(__OPTIMIZE__)
  return true;
#else
  return false;
#endif
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "velth-latency: %s\nusage: velth-latency [--top K] [--quick] [--only NAME] [--slow-ms T]\n", why);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t top = 5;
  bool quick = false;
  std::string only;
  double slow_ms = 1.0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quick") {
      quick = true;
    } else if (a == "--top" && i + 1 < argc) {
      top = std::strtoul(argv[++i], nullptr, 10);
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--slow-ms" && i + 1 < argc) {
      slow_ms = std::strtod(argv[++i], nullptr);
    } else {
      usage(("unknown argument " + a).c_str());
    }
  }
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    const char* name = velth_eval::functions()[i].name;
    if (std::none_of(kRows.begin(), kRows.end(), [&](const Row& r) { return std::strcmp(r.name, name) == 0; })) {
      std::fprintf(stderr, "velth-latency: no input row for velth_%s\n", name);
      return 1;
    }
  }
  if (!only.empty() && find_function(only) == nullptr) usage(("unknown function " + only).c_str());

  std::map<std::string, std::vector<Measured>> by_function;
  for (const Row& row : kRows) {
    if (!only.empty() && only != row.name) continue;
    if (quick && row.long_running) continue;
    const velth_eval::Function* f = find_function(row.name);
    if (f == nullptr) {
      std::fprintf(stderr, "velth-latency: row for unknown function %s\n", row.name);
      return 1;
    }
    const std::string kinds = f->kinds;
    if (kinds.size() != row.axes.size()) {
      std::fprintf(stderr, "velth-latency: row for %s has %zu axes, the function %zu arguments\n", row.name,
                   row.axes.size(), kinds.size());
      return 1;
    }
    std::vector<std::size_t> idx(kinds.size(), 0);
    for (;;) {
      Measured m{f, row.precision, {}, {}, 0, 0, 0, {}, {}};
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        const long double v = row.axes[k][idx[k]];
        if (kinds[k] == 'u') {
          m.u.push_back(static_cast<unsigned>(v));
        } else {
          // The argument as the entry point's type takes it.
          const long double a = row.precision == Precision::Float    ? static_cast<long double>(static_cast<float>(v))
                                : row.precision == Precision::Double ? static_cast<long double>(static_cast<double>(v))
                                                                     : v;
          m.d.push_back(a);
          m.dd.push_back(static_cast<double>(a));
          m.df.push_back(static_cast<float>(a));
        }
      }
      measure(m);
      if (row.long_running) std::fprintf(stderr, "  %s: %s\n", describe_call(m).c_str(), format_time(m.seconds).c_str());
      by_function[entry_name(m)].push_back(std::move(m));
      std::size_t k = 0;
      while (k < kinds.size() && ++idx[k] == row.axes[k].size()) idx[k++] = 0;
      if (k == kinds.size()) break;
    }
  }

  std::printf("# Worst-case latency of the exported functions\n\n");
  std::printf("Written by `velth-latency%s` (tools/latency) on %s, compiled by %s%s. A call's time is\n"
              "the fastest mean of five batches of repeated calls below 10 ms, the fastest of three runs\n"
              "below 1 s, else its one run; value and errno are those of the first call.\n\n",
              quick ? " --quick" : "", cpu_model().c_str(), compiler(), optimised() ? "" : " without optimisation");
  std::printf("## Slowest calls per function (top %zu)\n\n", top);
  std::printf("| function | input | time | value | errno |\n|---|---|---|---|---|\n");
  std::vector<const Measured*> slow;
  std::size_t total = 0;
  for (auto& [name, calls] : by_function) {
    std::sort(calls.begin(), calls.end(), [](const Measured& a, const Measured& b) { return a.seconds > b.seconds; });
    for (std::size_t i = 0; i < calls.size() && i < top; ++i) print_row(calls[i]);
    for (const Measured& m : calls) {
      if (m.seconds * 1e3 > slow_ms) slow.push_back(&m);
    }
    total += calls.size();
  }
  std::printf("\n## Every call slower than %g ms\n\n", slow_ms);
  if (slow.empty()) {
    std::printf("None.\n");
  } else {
    std::printf("| function | input | time | value | errno |\n|---|---|---|---|---|\n");
    for (const Measured* m : slow) print_row(*m);
  }
  std::printf("\n## Inputs timed\n\n| function | calls | median time |\n|---|---|---|\n");
  for (const auto& [name, calls] : by_function) {
    std::printf("| %s | %zu | %s |\n", name.c_str(), calls.size(), format_time(calls[calls.size() / 2].seconds).c_str());
  }
  std::printf("\n%zu calls timed%s.\n", total, quick ? " (--quick: the long-running rows left out)" : "");
  return 0;
}
