// velth-ab: two builds of the library timed against each other, region by
// region of the reference data, interleaved in one process (each build is
// loaded with dlmopen into a namespace of its own). For each region of each
// dataset of an exported function, up to 64 points evenly spaced in file
// order are called in a loop for 2 ms per round, alternating between the two
// builds; each build's figure is its fastest round of 15. Interleaving keeps
// the drift of a shared machine (tens of percent over minutes) out of the
// comparison that separate runs suffer from.
//
//   velth-ab OLD.so NEW.so [--data DIR] [--out FILE.md] [--filter SUBSTRING]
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

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v < 10 ? "%.2f" : v < 1000 ? "%.1f" : "%.0f", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: velth-ab OLD.so NEW.so [--data DIR] [--out FILE.md] [--filter SUBSTRING]\n";
    return 2;
  }
  std::string data_dir = VELTH_TEST_DATA_DIR, out_file, filter;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    (a == "--data" ? data_dir : a == "--out" ? out_file : filter) = argv[i + 1];
  }
  void* libs[2];
  for (int k = 0; k < 2; ++k) {
    libs[k] = dlmopen(LM_ID_NEWLM, argv[1 + k], RTLD_NOW | RTLD_LOCAL);
    if (!libs[k]) {
      std::cerr << "velth-ab: " << dlerror() << "\n";
      return 1;
    }
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
    if (e.path().extension() == ".tsv") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::ostringstream table;
  table << "| function | dataset | region | old ns/call | new ns/call | new/old |\n|---|---|---|---:|---:|---:|\n";
  std::map<std::string, std::pair<double, int>> per_function;
  std::vector<std::string> order;
  double log_sum = 0;
  int count = 0;
  for (const fs::path& p : files) {
    const Dataset ds = Dataset::load_file(p.string(), p.stem().string());
    const std::string fn = ds.function();
    if (fn.rfind("velth_", 0) != 0 || fn.find(filter) == std::string::npos) continue;
    std::string kinds;
    for (const ArgKind k : ds.arg_kinds()) kinds += k == ArgKind::Unsigned ? 'u' : 'd';
    void* f[2] = {dlsym(libs[0], fn.c_str()), dlsym(libs[1], fn.c_str())};
    if (!f[0] || !f[1]) continue;  // a function one of the builds lacks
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
      double best[2] = {1e300, 1e300};
      for (int round = 0; round < 15; ++round) {
        for (int k = 0; k < 2; ++k) best[k] = std::min(best[k], round_ns(kinds, f[k], args));
      }
      const double r = best[1] / best[0];
      table << "| `" << fn << "` | " << ds.name() << " | `" << region << "` | " << fmt(best[0]) << " | "
            << fmt(best[1]) << " | " << fmt(r) << " |\n";
      std::cerr << fn << " " << region << " " << fmt(best[0]) << " -> " << fmt(best[1]) << "\n";
      auto& pf = per_function[fn];
      if (pf.second == 0) order.push_back(fn);
      pf.first += std::log(r);
      ++pf.second;
      log_sum += std::log(r);
      ++count;
    }
  }
  table << "\n| function | regions | geometric mean of new/old |\n|---|---:|---:|\n";
  for (const std::string& fn : order) {
    table << "| `" << fn << "` | " << per_function[fn].second << " | "
          << fmt(std::exp(per_function[fn].first / per_function[fn].second)) << " |\n";
  }
  if (count) table << "| **all** | " << count << " | **" << fmt(std::exp(log_sum / count)) << "** |\n";
  std::cout << table.str();
  if (!out_file.empty()) std::ofstream(out_file) << table.str();
  return 0;
}
