// The arcsine, arccosine, inverse hyperbolic, cube root and binary logarithm
// kernels of src/elementary against the C library's long double functions
// (asinl, acosl, atanhl, acoshl, cbrtl, log2l), range by range. Each range is
// an array of 1024 arguments drawn once (fixed seed); <kernel>/<range>/velth
// and <kernel>/<range>/libm time the same array, the C library through a
// volatile function pointer so that nothing is folded. The counter
// ns_per_call is the time of one call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "elementary/asin.hpp"
#include "elementary/cbrt.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"

#include "harness.hpp"

namespace {

namespace elem = velth::math::elem;
using namespace velth_bench_kernels;

Fn1 volatile libm_asin = ::asinl;
Fn1 volatile libm_acos = ::acosl;
Fn1 volatile libm_atanh = ::atanhl;
Fn1 volatile libm_acosh = ::acoshl;
Fn1 volatile libm_cbrt = ::cbrtl;
Fn1 volatile libm_log2 = ::log2l;

const bool registered = [] {
  // asin, acos: the direct polynomial, the double angle, the half angle
  const auto asin_v = [](LD x) { return elem::asin(x); };
  const auto asin_l = [](LD x) { return libm_asin(x); };
  const auto acos_v = [](LD x) { return elem::acos(x); };
  const auto acos_l = [](LD x) { return libm_acos(x); };
  for (int k = 0; k < 2; ++k) {
    const std::string name = k == 0 ? "asin" : "acos";
    const std::uint64_t s = 100 + 10 * k;
    const auto run = [&](const std::string& range, const Range1& r) {
      if (k == 0) add1(name, range, r, asin_v, asin_l);
      else add1(name, range, r, acos_v, acos_l);
    };
    run("-0.5_0.5", make1(s + 1, [](Draw& d) { return d.uniform(-0.5L, 0.5L); }));
    run("0.5_0.866", make1(s + 2, [](Draw& d) { return d.sign() * d.uniform(0.5L, 0.866L); }));
    run("0.866_1", make1(s + 3, [](Draw& d) { return d.sign() * d.uniform(0.866L, 1); }));
    run("-1_1", make1(s + 4, [](Draw& d) { return d.uniform(-1, 1); }));
  }
  // atanh
  const auto atanh_v = [](LD x) { return elem::atanh(x); };
  const auto atanh_l = [](LD x) { return libm_atanh(x); };
  add1("atanh", "tiny_2e-9", make1(131, [](Draw& d) { return d.sign() * d.log_uniform(1e-12L, 0x1p-9L); }), atanh_v,
       atanh_l);
  add1("atanh", "-0.5_0.5", make1(132, [](Draw& d) { return d.uniform(-0.5L, 0.5L); }), atanh_v, atanh_l);
  add1("atanh", "0.5_1", make1(133, [](Draw& d) { return d.sign() * d.uniform(0.5L, 1); }), atanh_v, atanh_l);
  // acosh
  const auto acosh_v = [](LD x) { return elem::acosh(x); };
  const auto acosh_l = [](LD x) { return libm_acosh(x); };
  add1("acosh", "1_1.25", make1(141, [](Draw& d) { return d.uniform(1, 1.25L); }), acosh_v, acosh_l);
  add1("acosh", "1.25_1e9", make1(142, [](Draw& d) { return d.log_uniform(1.25L, 1e9L); }), acosh_v, acosh_l);
  add1("acosh", "1e10_1e4900", make1(143, [](Draw& d) { return d.log_uniform(1e10L, 1e4900L); }), acosh_v, acosh_l);
  // cbrt
  const auto cbrt_v = [](LD x) { return elem::cbrt(x); };
  const auto cbrt_l = [](LD x) { return libm_cbrt(x); };
  add1("cbrt", "0.125_8", make1(151, [](Draw& d) { return d.sign() * d.uniform(0.125L, 8); }), cbrt_v, cbrt_l);
  add1("cbrt", "1e-4900_1e4900", make1(152, [](Draw& d) { return d.sign() * d.log_uniform(1e-4900L, 1e4900L); }),
       cbrt_v, cbrt_l);
  // log2
  const auto log2_v = [](LD x) { return elem::log2(x); };
  const auto log2_l = [](LD x) { return libm_log2(x); };
  add1("log2", "0.5_2", make1(161, [](Draw& d) { return d.uniform(0.5L, 2); }), log2_v, log2_l);
  add1("log2", "near_1", make1(162, [](Draw& d) { return 1 + d.uniform(-1.0L / 256, 1.0L / 256); }), log2_v, log2_l);
  add1("log2", "1e-4900_1e4900", make1(163, [](Draw& d) { return d.log_uniform(1e-4900L, 1e4900L); }), log2_v,
       log2_l);
  return true;
}();

}  // namespace
