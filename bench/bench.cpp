// velth-bench: ns per call of every exported function and of its C++17 std::
// peer, region by region, on fixed arguments taken from the reference
// datasets (tests/data/*.tsv): up to 64 points per region, evenly spaced in
// file order. Both are called through the same kind of function pointer
// (tools/report/functions.cpp) over the same arguments, so the ratio
// library/peer compares like with like. Points where the peer throws are
// left out of both timings (and counted); a region where it throws at every
// point is timed for the library alone.
//
//   velth-bench [benchmark flags] [--velth_out=FILE.md] [--velth_data=DIR] [--velth_points=N]
//
// After the runs it prints a table of ns per call and ratios with their
// geometric mean (and writes it to FILE.md as Markdown); bench/run.sh turns
// that into docs/performance.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy.hpp"
#include "functions.hpp"

namespace {

namespace fs = std::filesystem;
using velth::report::Args;
using velth::report::Call;
using velth::report::Function;
using velth::test::Dataset;
using velth::test::RefPoint;

// The arguments of one region and what was done with them.
struct Case {
  const Function* fn = nullptr;
  std::string dataset, region;
  std::size_t region_points = 0;  // in the dataset
  std::size_t chosen = 0;         // taken for timing
  std::size_t peer_threw = 0;     // of those: left out of both timings
  std::vector<Args> timed;        // what both are timed on
  bool peer_timed = true;         // false when the peer threw at every chosen point
  std::string library_name, peer_name;
};

bool peer_throws(const Function& fn, const Args& a) {
  try {
    static_cast<void>(fn.peer(a));
    return false;
  } catch (...) {
    return true;
  }
}

Case make_case(const Function& fn, const Dataset& ds, const std::string& region, std::size_t max_points) {
  Case c;
  c.fn = &fn;
  c.dataset = ds.name();
  c.region = region;
  std::vector<const RefPoint*> in_region;
  for (const RefPoint& p : ds.points()) {
    if (ds.region_of(p) == region) in_region.push_back(&p);
  }
  c.region_points = in_region.size();
  const std::size_t k = std::min(max_points, in_region.size());
  std::vector<Args> chosen, peer_ok;
  for (std::size_t i = 0; i < k; ++i) {
    const Args a = velth::report::read_args(ds, *in_region[i * in_region.size() / k]);
    chosen.push_back(a);
    if (peer_throws(fn, a)) {
      ++c.peer_threw;
    } else {
      peer_ok.push_back(a);
    }
  }
  c.chosen = chosen.size();
  c.peer_timed = !peer_ok.empty();
  c.timed = c.peer_timed ? peer_ok : chosen;
  const std::string base = std::string(fn.name) + "/" + ds.name() + "/" + region;
  c.library_name = base + "/library";
  c.peer_name = base + "/peer";
  return c;
}

void time_calls(benchmark::State& state, Call f, const std::vector<Args>* args) {
  for (auto _ : state) {
    for (const Args& a : *args) {
      double r = f(a);
      benchmark::DoNotOptimize(r);
    }
  }
  const auto n = static_cast<double>(args->size());
  state.counters["ns_per_call"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Collects the CPU time per iteration of every run (each repetition) by
// benchmark name, and prints as the console reporter does.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        seconds_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime() /
                                                      benchmark::GetTimeUnitMultiplier(r.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Median over the repetitions of the seconds per iteration; < 0 if not run.
  double seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end() || it->second.empty()) return -1;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

std::string fmt_ns(double ns) {
  char buf[32];
  std::snprintf(buf, sizeof buf, ns < 10 ? "%.2f" : ns < 1000 ? "%.1f" : "%.0f", ns);
  return buf;
}

std::string fmt_ratio(double r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, r < 0.1 ? "%.2g" : "%.2f", r);
  return buf;
}

struct Row {
  const Case* c;
  double lib_ns = -1, peer_ns = -1;
  bool ratio() const { return lib_ns > 0 && peer_ns > 0; }
};

std::string summary(const std::vector<Row>& rows) {
  std::ostringstream os;
  os << "| function | dataset | region | points timed / in region | library ns/call | peer ns/call | library/peer | "
        "note |\n"
     << "|---|---|---|---:|---:|---:|---:|---|\n";
  double log_sum = 0;
  std::size_t ratios = 0;
  std::vector<std::string> order;
  std::map<std::string, std::pair<double, std::size_t>> per_function;
  for (const Row& r : rows) {
    const Case& c = *r.c;
    std::string note;
    if (c.peer_threw) {
      note = c.peer_timed ? "`" + std::string(c.fn->peer_name) + "` threw at " + std::to_string(c.peer_threw) +
                                " of " + std::to_string(c.chosen) + " points: left out of both timings"
                          : "`" + std::string(c.fn->peer_name) + "` threw at every point: library alone";
    }
    os << "| `" << c.fn->name << "` | " << c.dataset << " | `" << c.region << "` | " << c.timed.size() << " / "
       << c.region_points << " | "
       << (r.lib_ns > 0 ? fmt_ns(r.lib_ns) : "—") << " | " << (r.peer_ns > 0 ? fmt_ns(r.peer_ns) : "—") << " | "
       << (r.ratio() ? fmt_ratio(r.lib_ns / r.peer_ns) : "—") << " | " << note << " |\n";
    if (r.ratio()) {
      const double l = std::log(r.lib_ns / r.peer_ns);
      log_sum += l;
      ++ratios;
      auto& pf = per_function[c.fn->name];
      if (pf.second == 0) order.push_back(c.fn->name);
      pf.first += l;
      ++pf.second;
    }
  }
  os << "\n";
  if (ratios) {
    os << "| function | regions with a ratio | geometric mean of library/peer |\n|---|---:|---:|\n";
    for (const std::string& name : order) {
      const auto& pf = per_function[name];
      os << "| `" << name << "` | " << pf.second << " | " << fmt_ratio(std::exp(pf.first / pf.second)) << " |\n";
    }
    os << "| **all** | " << ratios << " | **" << fmt_ratio(std::exp(log_sum / ratios)) << "** |\n";
  } else {
    os << "No region was timed for both.\n";
  }
  return os.str();
}

// Takes --velth_NAME=VALUE out of argv.
std::map<std::string, std::string> own_flags(int& argc, char** argv) {
  std::map<std::string, std::string> flags;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string prefix = "--velth_";
    const auto eq = a.find('=');
    if (a.rfind(prefix, 0) == 0 && eq != std::string::npos) {
      flags[a.substr(prefix.size(), eq - prefix.size())] = a.substr(eq + 1);
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  return flags;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> flags = own_flags(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  const std::string data_dir = flags.count("data") ? flags["data"] : VELTH_TEST_DATA_DIR;
  const std::size_t max_points = flags.count("points") ? std::stoul(flags["points"]) : 64;
  for (const auto& [k, v] : flags) {
    if (k != "data" && k != "points" && k != "out") {
      std::cerr << "velth-bench: unknown flag --velth_" << k << "\n";
      return 2;
    }
  }

  std::deque<Dataset> datasets;
  std::deque<Case> cases;  // stable addresses: the benchmarks hold pointers
  try {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
      if (e.path().extension() == ".tsv") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) datasets.push_back(Dataset::load_file(path.string(), path.stem().string()));
    // Functions in the table's order, their datasets in name order.
    for (const Function& fn : velth::report::functions()) {
      for (const Dataset& ds : datasets) {
        if (ds.function() != fn.name) continue;
        for (const std::string& region : ds.regions()) cases.push_back(make_case(fn, ds, region, max_points));
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "velth-bench: " << e.what() << "\n";
    return 1;
  }

  for (const Case& c : cases) {
    benchmark::RegisterBenchmark(c.library_name.c_str(), time_calls, c.fn->library, &c.timed)
        ->Unit(benchmark::kNanosecond);
    if (c.peer_timed) {
      benchmark::RegisterBenchmark(c.peer_name.c_str(), time_calls, c.fn->peer, &c.timed)
          ->Unit(benchmark::kNanosecond);
    }
  }
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  std::vector<Row> rows;
  for (const Case& c : cases) {
    Row r{&c};
    const double n = static_cast<double>(c.timed.size());
    const double lib = collector.seconds(c.library_name);
    const double peer = collector.seconds(c.peer_name);
    if (lib < 0 && peer < 0) continue;  // filtered out
    r.lib_ns = lib > 0 ? lib * 1e9 / n : -1;
    r.peer_ns = peer > 0 ? peer * 1e9 / n : -1;
    rows.push_back(r);
  }
  const std::string table = summary(rows);
  std::cout << "\n" << table;
  if (flags.count("out")) {
    std::ofstream out(flags["out"]);
    out << table;
    if (!out) {
      std::cerr << "velth-bench: cannot write " << flags["out"] << "\n";
      return 1;
    }
  }
  return 0;
}
