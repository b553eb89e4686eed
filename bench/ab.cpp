// velth-ab: one build of the library timed region by region of the reference
// data, for comparing builds (bench/run.sh --ab REV runs it in turn on REV's
// build and on this tree's, three times each, and keeps each region's fastest
// figure). For each region of each dataset of an exported function, up to 64
// points evenly spaced in file order are called in a loop for 2 ms per round;
// the figure is the fastest of 5 rounds. The library is loaded with dlopen,
// alone in its process: two builds loaded side by side in one process were
// seen to slow each other down by up to 2x in some regions.
//
//   velth-ab LIB.so [--data DIR] [--filter SUBSTRING]
//
// Prints one line per region: function, dataset, region, ns per call (tabs).
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy.hpp"

namespace {

namespace fs = std::filesystem;
using velth::test::ArgKind;
using velth::test::Dataset;
using Args = std::array<double, 3>;

double call(const std::string& kinds, void* f, const Args& a) {
  const auto u = [](double v) { return static_cast<unsigned>(v); };
  if (kinds == "d") return reinterpret_cast<double (*)(double)>(f)(a[0]);
  if (kinds == "ud") return reinterpret_cast<double (*)(unsigned, double)>(f)(u(a[0]), a[1]);
  if (kinds == "dd") return reinterpret_cast<double (*)(double, double)>(f)(a[0], a[1]);
  if (kinds == "uud") return reinterpret_cast<double (*)(unsigned, unsigned, double)>(f)(u(a[0]), u(a[1]), a[2]);
  return reinterpret_cast<double (*)(double, double, double)>(f)(a[0], a[1], a[2]);
}

double round_ns(const std::string& kinds, void* f, const std::vector<Args>& args) {
  volatile double sink = 0;
  int reps = 0;
  const auto t0 = std::chrono::steady_clock::now();
  double elapsed;
  do {
    for (const Args& a : args) sink = sink + call(kinds, f, a);
    ++reps;
    elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  } while (elapsed < 2e6);
  return elapsed / (reps * static_cast<double>(args.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: velth-ab LIB.so [--data DIR] [--filter SUBSTRING]\n";
    return 2;
  }
  std::string data_dir = VELTH_TEST_DATA_DIR, filter;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    (a == "--data" ? data_dir : filter) = argv[i + 1];
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::cerr << "velth-ab: " << dlerror() << "\n";
    return 1;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
    if (e.path().extension() == ".tsv") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    const Dataset ds = Dataset::load_file(p.string(), p.stem().string());
    const std::string fn = ds.function();
    if (fn.rfind("velth_", 0) != 0 || fn.find(filter) == std::string::npos) continue;
    // The double functions only: the float and long double sets' functions
    // take and return other types than call() passes.
    std::string kinds;
    bool double_function = true;
    for (const ArgKind k : ds.arg_kinds()) {
      if (k != ArgKind::Unsigned && k != ArgKind::Double) double_function = false;
      kinds += k == ArgKind::Unsigned ? 'u' : 'd';
    }
    if (!double_function) continue;
    void* f = dlsym(lib, fn.c_str());
    if (!f) continue;  // a function this build lacks
    for (const std::string& region : ds.regions()) {
      std::vector<Args> all;
      for (const auto& pt : ds.points()) {
        if (ds.region_of(pt) != region) continue;
        Args a{};
        for (std::size_t k = 0; k < kinds.size(); ++k) a[k] = static_cast<double>(ds.ld(pt, k));
        all.push_back(a);
      }
      const std::size_t n = std::min<std::size_t>(64, all.size());
      std::vector<Args> args;
      for (std::size_t i = 0; i < n; ++i) args.push_back(all[i * all.size() / n]);
      double best = 1e300;
      for (int round = 0; round < 5; ++round) best = std::min(best, round_ns(kinds, f, args));
      std::cout << fn << '\t' << ds.name() << '\t' << region << '\t' << best << '\n';
    }
  }
  return 0;
}
