// The harness of the kernel benchmarks: arrays of 1024 arguments drawn once
// (fixed seed) per range, and <kernel>/<range>/velth and <kernel>/<range>/libm
// timing the same array, with the counter ns_per_call (the time of one call).
#ifndef VELTH_BENCH_KERNELS_HARNESS_HPP
#define VELTH_BENCH_KERNELS_HARNESS_HPP

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace velth_bench_kernels {

using LD = long double;
constexpr std::size_t kPoints = 1024;

using Fn1 = LD (*)(LD);
using Fn2 = LD (*)(LD, LD);

// Arguments: a 64-bit-significand long double uniform in [a, b], or
// log-uniform in [a, b] (a > 0), with a random sign when asked.
struct Draw {
  std::mt19937_64 rng;
  explicit Draw(std::uint64_t seed) : rng(seed) {}
  LD unit() { return static_cast<LD>(rng() >> 1) * 0x1p-63L; }
  LD uniform(LD a, LD b) { return a + (b - a) * unit(); }
  LD log_uniform(LD a, LD b) { return std::exp(std::log(a) + (std::log(b) - std::log(a)) * unit()); }
  LD sign() { return (rng() >> 63) ? -1.0L : 1.0L; }
};

struct Range1 {
  std::vector<LD> x;
};
struct Range2 {
  std::vector<LD> x, y;
};

template <class G>
Range1 make1(std::uint64_t seed, G gen) {
  Draw d(seed);
  Range1 r;
  for (std::size_t i = 0; i < kPoints; ++i) r.x.push_back(gen(d));
  return r;
}

template <class G>
Range2 make2(std::uint64_t seed, G gen) {
  Draw d(seed);
  Range2 r;
  for (std::size_t i = 0; i < kPoints; ++i) {
    LD x, y;
    gen(d, x, y);
    r.x.push_back(x);
    r.y.push_back(y);
  }
  return r;
}

inline void per_call(benchmark::State& state) {
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(kPoints),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

template <class F>
void time1(benchmark::State& state, const Range1* r, F f) {
  for (auto _ : state) {
    for (const LD x : r->x) {
      LD v = f(x);
      benchmark::DoNotOptimize(v);
    }
  }
  per_call(state);
}

template <class F>
void time2(benchmark::State& state, const Range2* r, F f) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPoints; ++i) {
      LD v = f(r->x[i], r->y[i]);
      benchmark::DoNotOptimize(v);
    }
  }
  per_call(state);
}

// The ranges live for the whole run (registered benchmarks point at them; a
// deque keeps their addresses as it grows).
inline std::deque<Range1>& ranges1() {
  static std::deque<Range1> v;
  return v;
}
inline std::deque<Range2>& ranges2() {
  static std::deque<Range2> v;
  return v;
}

template <class V, class L>
void add1(const std::string& kernel, const std::string& range, const Range1& args, V velth, L libm) {
  ranges1().push_back(args);
  const Range1* r = &ranges1().back();
  benchmark::RegisterBenchmark((kernel + "/" + range + "/velth").c_str(),
                               [r, velth](benchmark::State& s) { time1(s, r, velth); });
  benchmark::RegisterBenchmark((kernel + "/" + range + "/libm").c_str(),
                               [r, libm](benchmark::State& s) { time1(s, r, libm); });
}

template <class V, class L>
void add2(const std::string& kernel, const std::string& range, const Range2& args, V velth, L libm) {
  ranges2().push_back(args);
  const Range2* r = &ranges2().back();
  benchmark::RegisterBenchmark((kernel + "/" + range + "/velth").c_str(),
                               [r, velth](benchmark::State& s) { time2(s, r, velth); });
  benchmark::RegisterBenchmark((kernel + "/" + range + "/libm").c_str(),
                               [r, libm](benchmark::State& s) { time2(s, r, libm); });
}

}  // namespace velth_bench_kernels

#endif  // VELTH_BENCH_KERNELS_HARNESS_HPP
