// The exponential, logarithm and power kernels of src/elementary against the
// C library's long double functions (expl, exp2l, expm1l, logl, log1pl,
// powl, sinhl, coshl, hypotl), range by range. Each range is an array of
// 1024 arguments drawn once (fixed seed); <kernel>/<range>/velth and
// <kernel>/<range>/libm time the same array, the C library through a
// volatile function pointer so that nothing is folded. The counter
// ns_per_call is the time of one call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "elementary/exp.hpp"
#include "elementary/hyperbolic.hpp"
#include "elementary/hypot.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"

#include "harness.hpp"

namespace {

namespace elem = velth::math::elem;
using namespace velth_bench_kernels;

// The volatile qualifies the pointer itself, not the function: each call has to reload it, so the
// compiler cannot assume which function it reaches and treat it as a known builtin.
Fn1 volatile libm_exp = ::expl;
Fn1 volatile libm_exp2 = ::exp2l;
Fn1 volatile libm_expm1 = ::expm1l;
Fn1 volatile libm_log = ::logl;
Fn1 volatile libm_log1p = ::log1pl;
Fn1 volatile libm_sinh = ::sinhl;
Fn1 volatile libm_cosh = ::coshl;
Fn2 volatile libm_pow = ::powl;
Fn2 volatile libm_hypot = ::hypotl;

// The lambda runs during static initialisation, and the registrations are its side effects; the
// bool merely gives it something to initialise. The first argument of make1 and make2 runs from 1
// to 39 without a repeat, so a new range should take an unused number.
const bool registered = [] {
  // exp
  const auto exp_v = [](LD x) { return elem::exp(x); };
  const auto exp_l = [](LD x) { return libm_exp(x); };
  add1("exp", "-1_1", make1(1, [](Draw& d) { return d.uniform(-1, 1); }), exp_v, exp_l);
  add1("exp", "-50_50", make1(2, [](Draw& d) { return d.uniform(-50, 50); }), exp_v, exp_l);
  // With a 15-bit exponent, results stay normal at both ends: the smallest normal number is about
  // e^-11355.14 and the largest finite one about e^11356.52.
  add1("exp", "-11355_11355", make1(3, [](Draw& d) { return d.uniform(-11355, 11355); }), exp_v, exp_l);
  // Starts below e^-11355.14, so each result is subnormal. In the x87 format the smallest
  // subnormal is about e^-11398.8, and e^-11399 still rounds to it, not to zero.
  add1("exp", "subnormal_result", make1(4, [](Draw& d) { return d.uniform(-11399, -11356); }), exp_v, exp_l);
  // exp2
  const auto exp2_v = [](LD x) { return elem::exp2(x); };
  const auto exp2_l = [](LD x) { return libm_exp2(x); };
  add1("exp2", "-1_1", make1(5, [](Draw& d) { return d.uniform(-1, 1); }), exp2_v, exp2_l);
  add1("exp2", "-70_70", make1(6, [](Draw& d) { return d.uniform(-70, 70); }), exp2_v, exp2_l);
  // 2^-16381 and 2^16381 are both normal long doubles, so neither overflow nor subnormal results
  // enter this timing.
  add1("exp2", "-16381_16381", make1(7, [](Draw& d) { return d.uniform(-16381, 16381); }), exp2_v, exp2_l);
  // expm1
  const auto expm1_v = [](LD x) { return elem::expm1(x); };
  const auto expm1_l = [](LD x) { return libm_expm1(x); };
  // The sign is drawn separately because a logarithmic range can hold only positive numbers. Here
  // expm1(x) is nearly x itself; the next term is x^2/2.
  add1("expm1", "tiny_1e-10", make1(8, [](Draw& d) { return d.sign() * d.log_uniform(1e-30L, 1e-10L); }), expm1_v,
       expm1_l);
  // 0.34 lies just inside ln(2)/2, about 0.3466, and 0.35 just outside. This range and the last
  // two of expm1 each stay on one side, while -5_5 mixes them.
  add1("expm1", "-0.34_0.34", make1(9, [](Draw& d) { return d.uniform(-0.34L, 0.34L); }), expm1_v, expm1_l);
  add1("expm1", "-5_5", make1(10, [](Draw& d) { return d.uniform(-5, 5); }), expm1_v, expm1_l);
  add1("expm1", "0.35_50", make1(11, [](Draw& d) { return d.uniform(0.35L, 50); }), expm1_v, expm1_l);
  add1("expm1", "-50_-0.35", make1(12, [](Draw& d) { return d.uniform(-50, -0.35L); }), expm1_v, expm1_l);
  // log
  const auto log_v = [](LD x) { return elem::log(x); };
  const auto log_l = [](LD x) { return libm_log(x); };
  add1("log", "0.5_2", make1(13, [](Draw& d) { return d.uniform(0.5L, 2); }), log_v, log_l);
  // Arguments lie within 1/256 of 1, where the logarithm passes through zero and is close to x -
  // 1.
  add1("log", "near_1", make1(14, [](Draw& d) { return 1 + d.uniform(-1.0L / 256, 1.0L / 256); }), log_v, log_l);
  add1("log", "1e-300_1e300", make1(15, [](Draw& d) { return d.log_uniform(1e-300L, 1e300L); }), log_v, log_l);
  // The L suffix is essential: as double literals 1e-4900 would become zero and 1e4900 would be
  // out of range.
  add1("log", "1e-4900_1e4900", make1(16, [](Draw& d) { return d.log_uniform(1e-4900L, 1e4900L); }), log_v, log_l);
  // Both bounds are below the smallest normal long double, about 3.4e-4932, so each argument is
  // subnormal.
  add1("log", "subnormal", make1(17, [](Draw& d) { return d.log_uniform(1e-4950L, 1e-4933L); }), log_v, log_l);
  // log1p
  const auto log1p_v = [](LD x) { return elem::log1p(x); };
  const auto log1p_l = [](LD x) { return libm_log1p(x); };
  add1("log1p", "tiny_1e-10", make1(18, [](Draw& d) { return d.sign() * d.log_uniform(1e-30L, 1e-10L); }), log1p_v,
       log1p_l);
  add1("log1p", "-0.25_0.25", make1(19, [](Draw& d) { return d.uniform(-0.25L, 0.25L); }), log1p_v, log1p_l);
  // Stopping at -0.9 keeps 1 + x at about 0.1 or more, away from the singularity at x = -1.
  add1("log1p", "-0.9_10", make1(20, [](Draw& d) { return d.uniform(-0.9L, 10); }), log1p_v, log1p_l);
  add1("log1p", "1_1e300", make1(21, [](Draw& d) { return d.log_uniform(1, 1e300L); }), log1p_v, log1p_l);
  // pow
  const auto pow_v = [](LD x, LD y) { return elem::pow(x, y); };
  const auto pow_l = [](LD x, LD y) { return libm_pow(x, y); };
  add2("pow", "nonint_x0.5_4_y-40_40", make2(22, [](Draw& d, LD& x, LD& y) {
         x = d.uniform(0.5L, 4);
         y = d.uniform(-40, 40);
       }),
       pow_v, pow_l);
  add2("pow", "half_y_x1e-100_1e100", make2(23, [](Draw& d, LD& x, LD& y) {
         x = d.log_uniform(1e-100L, 1e100L);
         // Gives exact half-integers from -39.5 to 39.5. The extreme result, about 1e100^39.5 =
         // 1e3950, still fits a long double.
         y = std::floor(d.uniform(-40, 40)) + 0.5L;
       }),
       pow_v, pow_l);
  add2("pow", "int_y1_30_x0.5_4", make2(24, [](Draw& d, LD& x, LD& y) {
         x = d.uniform(0.5L, 4);
         // The upper bound is 31 so that floor gives 30 as often as the other exponents; the
         // integer ranges below extend their bound by one likewise.
         y = std::floor(d.uniform(1, 31));
       }),
       pow_v, pow_l);
  add2("pow", "int_y-200_200_negx", make2(25, [](Draw& d, LD& x, LD& y) {
         // A negative base has a real power only for an integral exponent, so the floor on y is
         // required here; without it the results would be NaN.
         x = -d.log_uniform(1.0L / 256, 256);
         y = std::floor(d.uniform(-200, 201));
       }),
       pow_v, pow_l);
  add2("pow", "near_1_large_y", make2(26, [](Draw& d, LD& x, LD& y) {
         x = 1 + d.sign() * d.log_uniform(1e-19L, 1e-3L);
         // Dividing by log(x) makes y * log(x) the drawn number, so results stay between e^-11000
         // and e^11000. For x = 1.001 and a draw of 11000, y is about 1.1e7. x must be set first,
         // and must not round to 1, or the division would be by zero.
         y = d.uniform(-11000, 11000) / std::log(x);
       }),
       pow_v, pow_l);
  add2("pow", "wide_x1e-4000_1e4000", make2(27, [](Draw& d, LD& x, LD& y) {
         x = d.log_uniform(1e-4000L, 1e4000L);
         // The exponent limit keeps results within about 1e-4800 to 1e4800, inside the long double
         // range.
         y = d.uniform(-1.2L, 1.2L);
       }),
       pow_v, pow_l);
  // pow_int against powl with the same integral exponent
  const auto pow_int_v = [](LD x, LD y) { return elem::pow_int(x, static_cast<long>(y)); };
  add2("pow_int", "n2_16_x0.5_4", make2(28, [](Draw& d, LD& x, LD& y) {
         x = d.uniform(0.5L, 4);
         y = std::floor(d.uniform(2, 17));
       }),
       pow_int_v, pow_l);
  // Also covers zero and negative exponents, which the range above leaves out.
  add2("pow_int", "n-64_64_x0.5_4", make2(29, [](Draw& d, LD& x, LD& y) {
         x = d.uniform(0.5L, 4);
         y = std::floor(d.uniform(-64, 65));
       }),
       pow_int_v, pow_l);
  // sinh, cosh
  const auto sinh_v = [](LD x) { return elem::sinh(x); };
  const auto sinh_l = [](LD x) { return libm_sinh(x); };
  const auto cosh_v = [](LD x) { return elem::cosh(x); };
  const auto cosh_l = [](LD x) { return libm_cosh(x); };
  add1("sinh", "-0.5_0.5", make1(30, [](Draw& d) { return d.uniform(-0.5L, 0.5L); }), sinh_v, sinh_l);
  add1("sinh", "-20_20", make1(31, [](Draw& d) { return d.uniform(-20, 20); }), sinh_v, sinh_l);
  // 11356 is just under the logarithm of the largest long double, about 11356.52, so e^|x| is
  // still finite before it is halved.
  add1("sinh", "-11356_11356", make1(32, [](Draw& d) { return d.uniform(-11356, 11356); }), sinh_v, sinh_l);
  add1("cosh", "-0.5_0.5", make1(33, [](Draw& d) { return d.uniform(-0.5L, 0.5L); }), cosh_v, cosh_l);
  add1("cosh", "-20_20", make1(34, [](Draw& d) { return d.uniform(-20, 20); }), cosh_v, cosh_l);
  add1("cosh", "-11356_11356", make1(35, [](Draw& d) { return d.uniform(-11356, 11356); }), cosh_v, cosh_l);
  // hypot
  const auto hypot_v = [](LD x, LD y) { return elem::hypot(x, y); };
  const auto hypot_l = [](LD x, LD y) { return libm_hypot(x, y); };
  add2("hypot", "comparable_1_4", make2(36, [](Draw& d, LD& x, LD& y) {
         x = d.sign() * d.uniform(1, 4);
         y = d.sign() * d.uniform(1, 4);
       }),
       hypot_v, hypot_l);
  // The two magnitudes are drawn independently over 600 decades, so one operand usually dwarfs the
  // other, unlike the range above, where their ratio is at most 4.
  add2("hypot", "1e-300_1e300", make2(37, [](Draw& d, LD& x, LD& y) {
         x = d.sign() * d.log_uniform(1e-300L, 1e300L);
         y = d.sign() * d.log_uniform(1e-300L, 1e300L);
       }),
       hypot_v, hypot_l);
  // Squaring either operand directly would overflow, as 1e4800 squared is 1e9600, while the true
  // result, at most about 1.42e4930, is finite.
  add2("hypot", "huge_1e4900", make2(38, [](Draw& d, LD& x, LD& y) {
         x = d.log_uniform(1e4800L, 1e4930L);
         y = d.log_uniform(1e4800L, 1e4930L);
       }),
       hypot_v, hypot_l);
  // The opposite extreme: the operands are subnormal and their squares would underflow to zero,
  // though the result itself can be represented.
  add2("hypot", "subnormal", make2(39, [](Draw& d, LD& x, LD& y) {
         x = d.log_uniform(1e-4950L, 1e-4935L);
         y = d.log_uniform(1e-4950L, 1e-4935L);
       }),
       hypot_v, hypot_l);
  return true;
}();

}  // namespace
