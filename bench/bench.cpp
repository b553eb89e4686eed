// velth-bench: ns per call of every exported function and of its two
// black-box peers, region by region, on fixed arguments taken from the
// reference datasets (tests/data/*.tsv): up to 64 points per region, evenly
// spaced in file order. The peers are the compiler's C++17 std:: function and
// GSL's gsl_sf_* function (gsl_peers.hpp: the conventions mapped, built where
// CMake finds GSL). All are called through function pointers over the same
// arguments, so each ratio library/peer compares like with like.
//
// Where a peer refuses points (std:: throws; GSL returns a status other than
// success, underflow or overflow), that peer is timed on the points it takes
// and the library again on those same points for that ratio; the library's
// own figure is over all points of the region. A region a peer refuses
// entirely has no ratio to it. The faster peer of a region is the one with the
// larger ratio library/peer.
//
//   velth-bench [benchmark flags] [--velth_out=FILE.md] [--velth_data=DIR] [--velth_points=N]
//               [--velth_quantile=Q]   (the figure of a benchmark: this quantile of its
//                                        repetitions, 0.25 by default)
//               [--velth_sets=all]     (every dataset of each function; by default only
//                                        the one named after it, e.g. sph_legendre.tsv:
//                                        the high- and huge-degree sets reach degrees
//                                        where one call of a peer's recurrence takes
//                                        seconds, and GSL's or std::'s time there is
//                                        that of the degree's length)
//   velth-bench --velth_check=1 [--benchmark_filter=REGEX] [--velth_data=DIR] [--velth_points=N]
//
// --velth_check times nothing: it lists every chosen point where a peer's
// value is more than 1e-6 away from the reference (relative, or of the
// envelope), the check that the peers' conventions are mapped right.
//
// After the runs it prints a table of ns per call and ratios with their
// geometric means (and writes it to FILE.md as Markdown); bench/run.sh turns
// that into docs/performance.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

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
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy.hpp"
#include "functions.hpp"
#include "gsl_peers.hpp"

namespace {

namespace fs = std::filesystem;
using velth::bench::GslCall;
using velth::bench::GslPeer;
using velth::report::Args;
using velth::report::Call;
using velth::report::Function;
using velth::test::Dataset;
using velth::test::RefPoint;

enum class Family { Std, Gsl };

// The library timed on one set of a region's points.
struct LibraryTiming {
  std::string name;
  std::vector<Args> args;
};

// One peer (or one GSL variant) on one region.
struct PeerTiming {
  Family family = Family::Std;
  std::string calls;               // what is called, for the notes
  Call std_call = nullptr;         // Family::Std
  GslCall gsl_call = nullptr;      // Family::Gsl
  std::vector<std::size_t> taken;  // indices into Case::chosen where it gave a value
  std::map<std::string, std::size_t> refused;  // reason -> points
  std::size_t agree = 0;           // of the taken points: within kAgree of the reference
  std::vector<Args> args;          // the taken points
  std::vector<std::string> disagreements;  // the taken points not within kAgree, described
  std::string name;                // benchmark name (empty: not timed)
  std::size_t library = 0;         // index into Case::library: the library on the same points
};

// The arguments of one region and what was done with them.
struct Case {
  const Function* fn = nullptr;
  std::string dataset, region;
  std::size_t region_points = 0;   // in the dataset
  std::vector<Args> chosen;        // taken for timing
  std::deque<LibraryTiming> library;  // [0]: all chosen points
  std::vector<PeerTiming> peers;   // std:: first, then the GSL variants
};

// A peer's value agrees with the reference (in the peer's convention) within
// this much of max(|reference|, envelope): a check that the conventions are
// mapped, not a measure of accuracy.
constexpr double kAgree = 1e-6;

bool agrees(double v, long double ref, long double scale) {
  if (std::isnan(v) || std::isnan(static_cast<double>(ref))) return false;
  if (std::isinf(v) || std::isinf(static_cast<double>(ref))) return v == static_cast<double>(ref);
  return std::fabs(static_cast<long double>(v) - ref) <= kAgree * scale;
}

std::string exception_name(const std::exception& e) {
  const std::string what = e.what();
  return "threw (" + (what.size() > 60 ? what.substr(0, 57) + "..." : what) + ")";
}

void take_point(PeerTiming& pt, std::size_t index, const Args& a, bool gave, double value, const std::string& why,
                long double ref, long double scale, const Dataset& ds, const RefPoint& p) {
  if (!gave) {
    ++pt.refused[why];
    return;
  }
  pt.taken.push_back(index);
  pt.args.push_back(a);
  if (agrees(value, ref, scale)) {
    ++pt.agree;
  } else {
    char buf[128];
    std::snprintf(buf, sizeof buf, ": %.17g, reference %.17Lg (scale %.3Lg)", value, ref, scale);
    pt.disagreements.push_back(ds.describe(p) + buf);
  }
}

Case make_case(const Function& fn, const GslPeer* gsl, const Dataset& ds, const std::string& region,
               std::size_t max_points) {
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
  std::vector<const RefPoint*> refs;
  for (std::size_t i = 0; i < k; ++i) {
    refs.push_back(in_region[i * in_region.size() / k]);
    c.chosen.push_back(velth::report::read_args(ds, *refs.back()));
  }

  PeerTiming s;
  s.family = Family::Std;
  s.calls = fn.peer_name;
  s.std_call = fn.peer;
  c.peers.push_back(s);
  if (gsl) {
    for (const velth::bench::GslVariant& v : gsl->variants) {
      // A second variant only where it calls something else at some point.
      if (v.differs_at && std::none_of(c.chosen.begin(), c.chosen.end(), v.differs_at)) continue;
      PeerTiming g;
      g.family = Family::Gsl;
      g.calls = v.calls;
      g.gsl_call = v.call;
      c.peers.push_back(g);
    }
  }
  for (std::size_t i = 0; i < c.chosen.size(); ++i) {
    const Args& a = c.chosen[i];
    const RefPoint& p = *refs[i];
    const long double sign = fn.peer_sign ? fn.peer_sign(a) : 1.0;
    const long double ref = sign * (p.hi + p.lo);
    long double scale = std::fabs(ref);
    if (fn.envelope) scale = std::max(scale, fn.envelope(ds, p));
    for (PeerTiming& pt : c.peers) {
      if (pt.family == Family::Std) {
        try {
          const double v = pt.std_call(a);
          take_point(pt, i, a, true, v, "", ref, scale, ds, p);
        } catch (const std::exception& e) {
          take_point(pt, i, a, false, 0, exception_name(e), ref, scale, ds, p);
        } catch (...) {
          take_point(pt, i, a, false, 0, "threw", ref, scale, ds, p);
        }
      } else {
        double v = 0;
        const int status = pt.gsl_call(a, &v);
        take_point(pt, i, a, velth::bench::gsl_gave_value(status), v, velth::bench::gsl_status_name(status), ref,
                   scale, ds, p);
      }
    }
  }

  const std::string base = std::string(fn.name) + "/" + ds.name() + "/" + region;
  c.library.push_back({base + "/library", c.chosen});
  std::map<std::vector<std::size_t>, std::size_t> library_sets;
  std::vector<std::size_t> all(c.chosen.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  library_sets[all] = 0;
  std::size_t gsl_variant = 0;
  for (PeerTiming& pt : c.peers) {
    const std::string peer_name =
        pt.family == Family::Std ? "std" : gsl_variant++ == 0 ? "gsl" : "gsl" + std::to_string(gsl_variant);
    if (pt.taken.empty()) continue;
    pt.name = base + "/" + peer_name;
    const auto it = library_sets.find(pt.taken);
    if (it != library_sets.end()) {
      pt.library = it->second;
    } else {
      pt.library = c.library.size();
      library_sets[pt.taken] = pt.library;
      c.library.push_back({base + "/library_at_" + peer_name, pt.args});
    }
  }
  return c;
}

void time_calls(benchmark::State& state, Call f, const std::vector<Args>* args) {
  for (auto _ : state) {
    for (const Args& a : *args) {
      double r = f(a);
      benchmark::DoNotOptimize(r);
    }
  }
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(args->size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void time_gsl(benchmark::State& state, GslCall f, const std::vector<Args>* args) {
  for (auto _ : state) {
    for (const Args& a : *args) {
      double r;
      int s = f(a, &r);
      benchmark::DoNotOptimize(r);
      benchmark::DoNotOptimize(s);
    }
  }
  state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(args->size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The C library's long double calls that the methods are built on, timed on
// 64 arguments each the same way, for the document's account of where the
// time goes (library/peer above 1 is mostly the cost of these).
struct LibmCase {
  const char* name;
  long double (*f)(long double);
  long double lo, hi;  // arguments evenly spaced in [lo, hi)
  std::vector<long double> args;
  std::string bench_name;
};

std::vector<LibmCase> libm_cases() {
  std::vector<LibmCase> v = {
      {"`powl(x, y)`, y not a small integer (y = x/2 + 0.3)", [](long double x) { return std::pow(x, x * 0.5L + 0.3L); },
       1, 25, {}, ""},
      {"`powl(x, y)`, y = 1.5", [](long double x) { return std::pow(x, 1.5L); }, 1, 25, {}, ""},
      {"`powl(x, 3)`", [](long double x) { return std::pow(x, 3.0L); }, 1, 25, {}, ""},
      {"`expl`", [](long double x) { return std::exp(x); }, 1, 25, {}, ""},
      {"`logl`", [](long double x) { return std::log(x); }, 1, 25, {}, ""},
      {"`log1pl`", [](long double x) { return std::log1p(x); }, 0.01L, 0.9L, {}, ""},
      {"`sinl`, 0 < x < pi/4", [](long double x) { return std::sin(x); }, 0.01L, 0.78L, {}, ""},
      {"`sinl`, pi/4 < x < 25", [](long double x) { return std::sin(x); }, 1, 25, {}, ""},
      {"`sinl` and `cosl` (one `sincosl`), pi/4 < x < 25",
       [](long double x) {
         long double s, c;
         ::sincosl(x, &s, &c);
         return s + c;
       },
       1, 25, {}, ""},
      {"`atanl`", [](long double x) { return std::atan(x); }, 0.01L, 25, {}, ""},
      {"`fmodl(x, pi/2)`", [](long double x) { return std::fmod(x, 1.57079632679489661926L); }, 1, 25, {}, ""},
      {"`sqrtl`", [](long double x) { return std::sqrt(x); }, 1, 25, {}, ""},
      {"x87 division `1 / x`", [](long double x) { return 1 / x; }, 1, 25, {}, ""},
  };
  for (LibmCase& c : v) {
    for (int i = 0; i < 64; ++i) c.args.push_back(c.lo + (c.hi - c.lo) * i / 64);
    c.bench_name = std::string("libm/") + c.name;
  }
  return v;
}

void time_libm(benchmark::State& state, const LibmCase* c) {
  for (auto _ : state) {
    for (const long double a : c->args) {
      long double r = c->f(a);
      benchmark::DoNotOptimize(r);
    }
  }
}

// Collects the CPU time per iteration of every run (each repetition) by
// benchmark name, and prints as the console reporter does. A benchmark's
// figure is a quantile of its repetitions (the lower quartile by default):
// on a shared machine the noise is other work slowing a repetition down, so a
// low quantile of many short repetitions is the steadiest figure from run to
// run, where the median of a few moves with the load.
class Collector : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal (--benchmark_color applies to Google
  // Benchmark's own reporter, not to this one).
  explicit Collector(double quantile)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), quantile_(quantile) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        seconds_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime() /
                                                      benchmark::GetTimeUnitMultiplier(r.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The quantile of the repetitions' seconds per iteration; < 0 if not run.
  double seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end() || it->second.empty()) return -1;
    return quantile(it->second, quantile_);
  }

  // The spread of the repetitions of every benchmark run more than once, as
  // the interquartile range over the figure: its median and 90th percentile
  // over the benchmarks.
  std::pair<double, double> spread() const {
    std::vector<double> s;
    for (const auto& [name, v] : seconds_) {
      if (v.size() < 2) continue;
      const double m = quantile(v, quantile_);
      if (m > 0) s.push_back((quantile(v, 0.75) - quantile(v, 0.25)) / m);
    }
    if (s.empty()) return {-1, -1};
    return {quantile(s, 0.5), quantile(s, 0.9)};
  }

  std::size_t repetitions() const {
    std::size_t n = 0;
    for (const auto& [name, v] : seconds_) n = std::max(n, v.size());
    return n;
  }

 private:
  // Linear interpolation between the order statistics.
  static double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(pos);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (pos - static_cast<double>(lo)) * (v[hi] - v[lo]);
  }

  double quantile_;
  std::map<std::string, std::vector<double>> seconds_;
};

std::string fmt_ns(double ns) {
  if (!(ns > 0)) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, ns < 10 ? "%.2f" : ns < 1000 ? "%.1f" : "%.0f", ns);
  return buf;
}

std::string fmt_ratio(double r) {
  if (!(r > 0)) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, r < 0.1 ? "%.2g" : "%.2f", r);
  return buf;
}

// A peer's figures on one region.
struct PeerResult {
  const PeerTiming* timing = nullptr;  // the variant kept (the fastest relative to the library)
  double peer_ns = -1, ratio = -1;     // ratio: library/peer on the peer's points
  std::vector<std::pair<const PeerTiming*, double>> others;  // variants not kept: their ns
};

struct Row {
  const Case* c = nullptr;
  double lib_ns = -1;  // over all chosen points
  PeerResult std_peer, gsl_peer;
  bool has_gsl = false;  // GSL was asked at all
  // library / faster peer and that peer; ratio < 0 where neither has one.
  double best_ratio() const { return std::max(std_peer.ratio, gsl_peer.ratio); }
  const char* faster() const {
    if (best_ratio() <= 0) return "";
    return gsl_peer.ratio > std_peer.ratio ? "GSL" : "std::";
  }
};

struct GeoMean {
  double log_sum = 0;
  std::size_t n = 0;
  void add(double r) {
    if (r > 0) {
      log_sum += std::log(r);
      ++n;
    }
  }
  double value() const { return n ? std::exp(log_sum / static_cast<double>(n)) : -1; }
};

std::string refusals(const PeerTiming& pt, std::size_t chosen) {
  std::size_t n = 0;
  std::string reasons;
  for (const auto& [why, count] : pt.refused) {
    n += count;
    reasons += (reasons.empty() ? "" : ", ") + why + ": " + std::to_string(count);
  }
  if (n == 0) return "";
  const std::string who = pt.family == Family::Std ? "`" + pt.calls + "`" : "GSL";
  if (n == chosen) return who + " refused every point (" + reasons + ")";
  return who + " refused " + std::to_string(n) + " of " + std::to_string(chosen) + " (" + reasons +
         "): its ratio is over the other " + std::to_string(chosen - n);
}

std::string summary(const std::vector<Row>& rows, bool with_gsl) {
  std::ostringstream os;
  os << "| function | dataset | region | points timed / in region | library ns/call | std:: ns/call | GSL ns/call | "
        "library/std:: | library/GSL | library/faster peer | faster peer | note |\n"
     << "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---|---|\n";
  struct PerFunction {
    GeoMean std_r, gsl_r, best;
    std::size_t regions = 0, std_faster = 0, gsl_faster = 0;
  };
  std::vector<std::string> order;
  std::map<std::string, PerFunction> per;
  PerFunction all;
  for (const Row& r : rows) {
    const Case& c = *r.c;
    std::vector<std::string> notes;
    for (const PeerResult* pr : {&r.std_peer, &r.gsl_peer}) {
      if (!pr->timing) continue;
      const std::string s = refusals(*pr->timing, c.chosen.size());
      if (!s.empty()) notes.push_back(s);
    }
    if (r.gsl_peer.timing && !r.gsl_peer.others.empty()) {
      std::string s = "GSL: " + r.gsl_peer.timing->calls + " (";
      for (std::size_t i = 0; i < r.gsl_peer.others.size(); ++i) {
        s += (i ? "; " : "") + r.gsl_peer.others[i].first->calls + ": " + fmt_ns(r.gsl_peer.others[i].second) + " ns";
      }
      notes.push_back(s + ")");
    }
    std::string note;
    for (const std::string& n : notes) note += (note.empty() ? "" : "; ") + n;
    os << "| `" << c.fn->name << "` | " << c.dataset << " | `" << c.region << "` | " << c.chosen.size() << " / "
       << c.region_points << " | " << fmt_ns(r.lib_ns) << " | " << fmt_ns(r.std_peer.peer_ns) << " | "
       << (r.has_gsl ? fmt_ns(r.gsl_peer.peer_ns) : "n/a") << " | " << fmt_ratio(r.std_peer.ratio) << " | "
       << (r.has_gsl ? fmt_ratio(r.gsl_peer.ratio) : "n/a") << " | " << fmt_ratio(r.best_ratio()) << " | "
       << r.faster() << " | " << note << " |\n";
    auto& pf = per[c.fn->name];
    if (pf.regions == 0) order.push_back(c.fn->name);
    ++pf.regions;
    for (PerFunction* p : {&pf, &all}) {
      p->std_r.add(r.std_peer.ratio);
      p->gsl_r.add(r.gsl_peer.ratio);
      p->best.add(r.best_ratio());
      if (r.best_ratio() > 0) ++(r.gsl_peer.ratio > r.std_peer.ratio ? p->gsl_faster : p->std_faster);
    }
  }
  all.regions = rows.size();
  os << "\n";
  os << "Per function, geometric means over its regions (each over the regions that have that ratio):\n\n"
     << "| function | regions | library/std:: | library/GSL | library/faster peer | faster peer in (regions) | "
        "library/faster peer <= 1 |\n"
     << "|---|---:|---:|---:|---:|---|---|\n";
  std::size_t met = 0, with_ratio = 0;
  const auto faster_in = [](const PerFunction& p) {
    std::string s;
    if (p.gsl_faster) s += "GSL " + std::to_string(p.gsl_faster);
    if (p.std_faster) s += std::string(s.empty() ? "" : ", ") + "std:: " + std::to_string(p.std_faster);
    return s;
  };
  for (const std::string& name : order) {
    const PerFunction& p = per[name];
    const double b = p.best.value();
    if (b > 0) {
      ++with_ratio;
      if (b <= 1.0) ++met;
    }
    os << "| `" << name << "` | " << p.regions << " | " << fmt_ratio(p.std_r.value()) << " | "
       << (with_gsl ? fmt_ratio(p.gsl_r.value()) : "n/a") << " | " << fmt_ratio(b) << " | " << faster_in(p) << " | "
       << (b > 0 ? (b <= 1.0 ? "yes" : "no") : "—") << " |\n";
  }
  os << "| **all** | " << all.regions << " | **" << fmt_ratio(all.std_r.value()) << "** | **"
     << (with_gsl ? fmt_ratio(all.gsl_r.value()) : "n/a") << "** | **" << fmt_ratio(all.best.value()) << "** | "
     << faster_in(all) << " | " << met << " of " << with_ratio << " |\n\n";
  os << "Targets: library/std:: over all regions **" << fmt_ratio(all.std_r.value())
     << "** (target at most 0.5); functions whose geometric mean of library/faster peer is at most 1.0: **" << met
     << " of " << with_ratio << "**.\n";
  return os.str();
}

// Which peer calls were timed, and how many of their values agree with the
// reference: a check of the mapped conventions.
std::string peer_table(const std::vector<Row>& rows) {
  struct Count {
    std::string calls;
    std::size_t points = 0, taken = 0, agree = 0;
  };
  std::vector<std::string> order;
  std::map<std::string, std::pair<Count, std::map<std::string, Count>>> per;
  for (const Row& r : rows) {
    const Case& c = *r.c;
    auto& [s, g] = per[c.fn->name];
    if (s.calls.empty()) order.push_back(c.fn->name);
    for (const PeerTiming& pt : c.peers) {
      Count& k = pt.family == Family::Std ? s : g[pt.calls];
      k.calls = pt.calls;
      k.points += c.chosen.size();
      k.taken += pt.taken.size();
      k.agree += pt.agree;
    }
  }
  std::ostringstream os;
  os << "| function | peer call | points | peer gave a value | of those, within 1e-6 of the reference |\n"
     << "|---|---|---:|---:|---:|\n";
  for (const std::string& name : order) {
    const auto& [s, g] = per[name];
    os << "| `" << name << "` | `" << s.calls << "` | " << s.points << " | " << s.taken << " | " << s.agree << " |\n";
    for (const auto& [calls, k] : g) {
      os << "| | `" << calls << "` | " << k.points << " | " << k.taken << " | " << k.agree << " |\n";
    }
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
  const bool all_sets = flags.count("sets") && flags["sets"] == "all";
  for (const auto& [k, v] : flags) {
    if (k != "data" && k != "points" && k != "out" && k != "check" && k != "quantile" && k != "sets") {
      std::cerr << "velth-bench: unknown flag --velth_" << k << "\n";
      return 2;
    }
  }
  const double quantile = flags.count("quantile") ? std::stod(flags["quantile"]) : 0.25;
  if (!(quantile >= 0 && quantile <= 1)) {
    std::cerr << "velth-bench: --velth_quantile must be in [0, 1]\n";
    return 2;
  }
  const bool with_gsl = velth::bench::gsl_available();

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
      const GslPeer* gsl = velth::bench::find_gsl_peer(fn.name);
      if (with_gsl && !gsl) {
        std::cerr << "velth-bench: no GSL call for " << fn.name << "\n";
        return 1;
      }
      for (const Dataset& ds : datasets) {
        if (ds.function() != fn.name) continue;
        if (!all_sets && "velth_" + ds.name() != fn.name) continue;
        for (const std::string& region : ds.regions()) cases.push_back(make_case(fn, gsl, ds, region, max_points));
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "velth-bench: " << e.what() << "\n";
    return 1;
  }

  if (flags.count("check")) {
    // The regions the filter selects (a regex on "function/dataset/region").
    std::string filter;
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (a.rfind("--benchmark_filter=", 0) == 0) filter = a.substr(19);
    }
    const std::regex re(filter.empty() ? "." : filter);
    for (const Case& c : cases) {
      if (!std::regex_search(std::string(c.fn->name) + "/" + c.dataset + "/" + c.region, re)) continue;
      for (const PeerTiming& pt : c.peers) {
        for (const std::string& d : pt.disagreements) {
          std::cout << c.fn->name << " " << c.region << " " << pt.calls << ": " << d << "\n";
        }
      }
    }
    return 0;
  }

  // Per region: the library on all points, then each peer with the library
  // on its points where they differ, next to each other in time.
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark(c.library[0].name.c_str(), time_calls, c.fn->library, &c.library[0].args)
        ->Unit(benchmark::kNanosecond);
    std::vector<bool> registered(c.library.size(), false);
    registered[0] = true;
    for (const PeerTiming& pt : c.peers) {
      if (pt.name.empty()) continue;
      if (!registered[pt.library]) {
        registered[pt.library] = true;
        const LibraryTiming& lt = c.library[pt.library];
        benchmark::RegisterBenchmark(lt.name.c_str(), time_calls, c.fn->library, &lt.args)
            ->Unit(benchmark::kNanosecond);
      }
      if (pt.family == Family::Std) {
        benchmark::RegisterBenchmark(pt.name.c_str(), time_calls, pt.std_call, &pt.args)->Unit(benchmark::kNanosecond);
      } else {
        benchmark::RegisterBenchmark(pt.name.c_str(), time_gsl, pt.gsl_call, &pt.args)->Unit(benchmark::kNanosecond);
      }
    }
  }
  const std::vector<LibmCase> libm = libm_cases();
  for (const LibmCase& c : libm) {
    benchmark::RegisterBenchmark(c.bench_name.c_str(), time_libm, &c)->Unit(benchmark::kNanosecond);
  }
  Collector collector(quantile);
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  const auto ns_per_call = [&](const std::string& name, std::size_t n) {
    const double s = collector.seconds(name);
    return s > 0 && n ? s * 1e9 / static_cast<double>(n) : -1.0;
  };
  std::vector<Row> rows;
  for (const Case& c : cases) {
    Row r;
    r.c = &c;
    r.has_gsl = with_gsl;
    r.lib_ns = ns_per_call(c.library[0].name, c.chosen.size());
    if (r.lib_ns < 0) continue;  // filtered out
    for (const PeerTiming& pt : c.peers) {
      PeerResult& pr = pt.family == Family::Std ? r.std_peer : r.gsl_peer;
      const double peer = pt.name.empty() ? -1 : ns_per_call(pt.name, pt.args.size());
      const double lib = ns_per_call(c.library[pt.library].name, c.library[pt.library].args.size());
      const double ratio = peer > 0 && lib > 0 ? lib / peer : -1;
      if (!pr.timing || ratio > pr.ratio) {
        if (pr.timing && pr.peer_ns > 0) pr.others.emplace_back(pr.timing, pr.peer_ns);
        pr.timing = &pt;
        pr.peer_ns = peer;
        pr.ratio = ratio;
      } else if (peer > 0) {
        pr.others.emplace_back(&pt, peer);
      }
    }
    rows.push_back(r);
  }
  std::string table = with_gsl ? "Peers: `std::` (libstdc++) and GSL " + velth::bench::gsl_version_loaded() + ".\n\n"
                               : "Peer: `std::` (libstdc++); GSL was not built in (bench/setup.sh installs it).\n\n";
  table += summary(rows, with_gsl);
  table += "\nThe peer calls, and how many of their values agree with the reference within 1e-6 (relative, or of "
           "the envelope for oscillating functions): a check that the conventions are mapped right, not a measure "
           "of accuracy (that is docs/accuracy.md):\n\n" +
           peer_table(rows);
  std::ostringstream costs;
  for (const LibmCase& c : libm) {
    const double sec = collector.seconds(c.bench_name);
    if (sec > 0) costs << "| " << c.name << " | " << fmt_ns(sec * 1e9 / static_cast<double>(c.args.size())) << " |\n";
  }
  if (!costs.str().empty()) {
    table += "\nThe C library's long double calls on this machine (64 arguments each, timed alike):\n\n"
             "| call | ns/call |\n|---|---:|\n" + costs.str();
  }
  const auto [spread50, spread90] = collector.spread();
  if (spread50 >= 0) {
    const std::string stat = quantile == 0.25 ? "lower quartile"
                             : quantile == 0.5 ? "median"
                                               : "quantile " + std::to_string(quantile);
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "\nEach figure is the %s of up to %zu repetitions. Their interquartile range is %.0f%% of the "
                  "figure for the median benchmark, %.0f%% at the 90th percentile.\n",
                  stat.c_str(),
                  collector.repetitions(), 100 * spread50, 100 * spread90);
    table += buf;
  }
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
