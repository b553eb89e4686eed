// The trigonometric kernels (src/elementary/trig.hpp, atan.hpp) against the C
// library's long double calls on the same arguments, range by range:
//
//   <kernel>/<range>/velth   elem::sin, cos, sincos, tan, atan
//   <kernel>/<range>/libm    sinl, cosl, sincosl, tanl, atanl
//
// Each range holds 1024 arguments drawn once (fixed seed) with a random
// 64-bit significand, log-uniform in magnitude over the range and of random
// sign. The C library is called through volatile function pointers, so
// nothing is folded or inlined. The counter ns_per_call is the time of one
// call in a loop of independent calls.
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "elementary/atan.hpp"
#include "elementary/trig.hpp"

namespace {

namespace elem = velth::math::elem;

long double (*volatile libm_sin)(long double) = ::sinl;
long double (*volatile libm_cos)(long double) = ::cosl;
long double (*volatile libm_tan)(long double) = ::tanl;
long double (*volatile libm_atan)(long double) = ::atanl;
void (*volatile libm_sincos)(long double, long double*, long double*) = ::sincosl;

struct Range {
  const char* name;
  int lo_exp, hi_exp;  // |x| in [2^lo_exp, 2^hi_exp)
  long double min_abs;  // and |x| >= min_abs
};

// 1024 arguments: binade uniform in [lo_exp, hi_exp), significand random.
std::vector<long double> arguments(const Range& r, std::uint64_t seed) {
  std::mt19937_64 g(seed);
  std::vector<long double> v;
  while (v.size() < 1024) {
    const int e = r.lo_exp + static_cast<int>(g() % static_cast<std::uint64_t>(r.hi_exp - r.lo_exp));
    const std::uint64_t m = g() | 0x8000000000000000ULL;
    long double x = std::ldexp(static_cast<long double>(m), e - 63);
    if (std::fabs(x) < r.min_abs) continue;
    if (g() & 1) x = -x;
    v.push_back(x);
  }
  return v;
}

template <class F>
void run(benchmark::State& state, const std::vector<long double>* args, F f) {
  for (auto _ : state) {
    for (const long double x : *args) {
      long double y = f(x);
      benchmark::DoNotOptimize(y);
    }
  }
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(args->size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

constexpr long double pi_4 = 0.785398163397448309616L;

const Range trig_ranges[] = {
    {"below_pi4", -20, 0, 0.0L},            // uniform on (-pi/4, pi/4), see below
    {"pi4_to_2e20", -1, 20, pi_4},          // pi/4 <= |x| < 2^20
    {"2e20_to_2e64", 20, 64, 0.0L},         // Payne-Hanek from 2^21; 2^20..2^21 Cody-Waite
    {"2e64_to_2e16383", 64, 16384, 0.0L},   // huge
};

const Range atan_ranges[] = {
    {"below_2e-6", -30, -6, 0.0L},    // the polynomial
    {"2e-6_to_2e6", -6, 6, 0.0L},     // the table
    {"2e6_to_2e64", 6, 64, 0.0L},     // the reciprocal
};

// The argument arrays live as long as the program (a deque keeps them in place).
std::deque<std::vector<long double>>& storage() {
  static std::deque<std::vector<long double>> s;
  return s;
}

const std::vector<long double>* keep(std::vector<long double> v) {
  storage().push_back(std::move(v));
  return &storage().back();
}

int register_all() {
  std::uint64_t seed = 1;
  for (const Range& r : trig_ranges) {
    std::vector<long double> v = arguments(r, seed++);
    if (std::string(r.name) == "below_pi4") {  // uniform on (-pi/4, pi/4) instead
      std::mt19937_64 g(seed);
      for (long double& x : v) x = pi_4 * (static_cast<long double>(g()) * 0x1p-63L - 1);
    }
    const std::vector<long double>* a = keep(std::move(v));
    const std::string n = r.name;
    benchmark::RegisterBenchmark(("sin/" + n + "/velth").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return elem::sin(x); });
    benchmark::RegisterBenchmark(("sin/" + n + "/libm").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return libm_sin(x); });
    benchmark::RegisterBenchmark(("cos/" + n + "/velth").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return elem::cos(x); });
    benchmark::RegisterBenchmark(("cos/" + n + "/libm").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return libm_cos(x); });
    benchmark::RegisterBenchmark(("sincos/" + n + "/velth").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) {
                                   long double s, c;
                                   elem::sincos(x, &s, &c);
                                   benchmark::DoNotOptimize(s);
                                   return c;
                                 });
    benchmark::RegisterBenchmark(("sincos/" + n + "/libm").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) {
                                   long double s, c;
                                   libm_sincos(x, &s, &c);
                                   benchmark::DoNotOptimize(s);
                                   return c;
                                 });
    benchmark::RegisterBenchmark(("tan/" + n + "/velth").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return elem::tan(x); });
    benchmark::RegisterBenchmark(("tan/" + n + "/libm").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return libm_tan(x); });
  }
  for (const Range& r : atan_ranges) {
    const std::vector<long double>* a = keep(arguments(r, seed++));
    const std::string n = r.name;
    benchmark::RegisterBenchmark(("atan/" + n + "/velth").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return elem::atan(x); });
    benchmark::RegisterBenchmark(("atan/" + n + "/libm").c_str(), run<long double (*)(long double)>, a,
                                 [](long double x) { return libm_atan(x); });
  }
  return 0;
}

const int registered = register_all();

}  // namespace
