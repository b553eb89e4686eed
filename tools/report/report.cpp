// velth-accuracy-report: measures every exported function (the double, float
// and long double entry points) on its reference datasets (tests/data/*.tsv)
// with the accuracy tests' own measures (tests/support), beside the
// compiler's C++17 std:: function of the same precision, and writes
// docs/accuracy.md plus one table of per-point errors per function for the
// plots (plot.py). Run through tools/report/accuracy_report.sh.
//
//   velth-accuracy-report --out docs/accuracy.md --points DIR [--data DIR]
//   velth-accuracy-report --summary FILE.tsv [--data DIR]
//   velth-accuracy-report --gate BASELINE.tsv [--data DIR]
//
// --summary writes the library's max, p99 and median per dataset, measure and
// region as a table of exact numbers; --gate measures this build and compares
// it with such a table (tools/report/accuracy_gate.sh): any region whose max or
// p99 is worse than the baseline's by more than the allowance fails.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "accuracy.hpp"
#include "functions.hpp"

namespace {

namespace fs = std::filesystem;
using velth::report::Args;
using velth::report::Function;
using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
using velth::test::RegionStats;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

enum class PeerStatus { Value, Threw, NotANumber };

// What the peer did at one point.
struct PeerResult {
  PeerStatus status = PeerStatus::Value;
  long double value = nan;
  std::string exception;  // type name, when it threw
};

std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> s(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && s ? std::string(s.get()) : std::string(name);
}

using velth::report::LArgs;
using velth::report::Precision;

// The peer's value at the point in the precision of the measurement.
PeerResult call_peer(const Function& f, Precision prec, const Args& a, const LArgs& la) {
  PeerResult r;
  try {
    r.value = prec == Precision::Double ? f.peer(a) : prec == Precision::Float ? f.peer_f(la) : f.peer_l(la);
    if (std::isnan(r.value)) r.status = PeerStatus::NotANumber;
  } catch (const std::exception& e) {
    r.status = PeerStatus::Threw;
    r.exception = demangle(typeid(e).name());
  } catch (...) {
    r.status = PeerStatus::Threw;
    r.exception = "unknown exception";
  }
  return r;
}

const char* precision_word(Precision p) {
  return p == Precision::Double ? "double" : p == Precision::Float ? "float" : "long double";
}

// The exported name of the entry point of a precision, and its peer's.
std::string entry_name(const Function& f, Precision p) {
  return std::string(f.name) + (p == Precision::Float ? "f" : p == Precision::LongDouble ? "l" : "");
}
std::string peer_entry_name(const Function& f, Precision p) {
  return std::string(f.peer_name) + (p == Precision::Float ? "f" : p == Precision::LongDouble ? "l" : "");
}

// Error in ulps of the precision, and in ulps of the envelope.
double ulp_error(Precision p, long double c, long double hi, long double lo) {
  if (p == Precision::Double) return velth::test::double_ulp_error(static_cast<double>(c), hi, lo);
  if (p == Precision::Float) return velth::test::float_ulp_error(static_cast<float>(c), hi, lo);
  return velth::test::long_double_ulp_error(c, hi, lo);
}
double envelope_error(Precision p, long double c, long double hi, long double lo, long double e) {
  if (p == Precision::Double) return velth::test::double_envelope_error(static_cast<double>(c), hi, lo, e);
  if (p == Precision::Float) return velth::test::float_envelope_error(static_cast<float>(c), hi, lo, e);
  return velth::test::long_double_envelope_error(c, hi, lo, e);
}

// Where the peer gave no number, per region.
struct Failures {
  std::size_t threw = 0;
  std::size_t nans = 0;
  std::map<std::string, std::size_t> exceptions;  // type -> count
};

// One dataset of one function, measured in one precision.
struct Measurement {
  const Dataset* ds;
  const Function* fn;
  Precision prec;
  AccuracyReport library;
  AccuracyReport peer;  // the points where the peer returned a number
  std::optional<AccuracyReport> library_envelope, peer_envelope;
  std::map<std::string, Failures> failures;  // by region, and all_regions
  // Per point, for the plots.
  std::vector<double> main_arg, lib_error, peer_error, lib_env_error, peer_env_error;
  std::vector<PeerStatus> peer_status;
};

// with_peer: whether the peer is called too (the document needs it; the
// summary and the gate read the library's figures alone).
Measurement measure(const Dataset& ds, const Function& fn, Precision prec, bool with_peer) {
  const std::string unit = std::string("ulps of ") + precision_word(prec);
  const bool computed_is_double = prec != Precision::LongDouble;
  Measurement m{&ds, &fn, prec, AccuracyReport(ds, unit, computed_is_double), AccuracyReport(ds, unit, computed_is_double),
                std::nullopt, std::nullopt, {}, {}, {}, {}, {}, {}, {}};
  if (fn.envelope) {
    const std::string env = std::string("ulps of the ") + precision_word(prec) + " envelope";
    m.library_envelope.emplace(ds, env, computed_is_double);
    m.peer_envelope.emplace(ds, env, computed_is_double);
  }
  for (const RefPoint& p : ds.points()) {
    const LArgs la = velth::report::read_long_args(ds, p);
    const Args a{static_cast<double>(la[0]), static_cast<double>(la[1]), static_cast<double>(la[2])};
    const long double lib = prec == Precision::Double ? fn.library(a)
                            : prec == Precision::Float ? fn.library_f(la)
                                                       : fn.library_l(la);
    const double lib_err = ulp_error(prec, lib, p.hi, p.lo);
    m.library.add(p, lib, lib_err);
    // The reference in the peer's convention (an exact change of sign).
    const long double s = fn.peer_sign ? fn.peer_sign(a) : 1.0;
    const PeerResult pr = with_peer ? call_peer(fn, prec, a, la) : PeerResult{PeerStatus::NotANumber, nan, {}};
    double peer_err = nan;
    if (pr.status == PeerStatus::Value) {
      peer_err = ulp_error(prec, pr.value, s * p.hi, s * p.lo);
      m.peer.add(p, pr.value, peer_err);
    } else {
      for (const std::string& key : {ds.region_of(p), std::string(velth::test::all_regions)}) {
        Failures& f = m.failures[key];
        if (pr.status == PeerStatus::Threw) {
          ++f.threw;
          ++f.exceptions[pr.exception];
        } else {
          ++f.nans;
        }
      }
    }
    double lib_env = nan, peer_env = nan;
    if (fn.envelope) {
      const long double e = fn.envelope(ds, p);
      lib_env = envelope_error(prec, lib, p.hi, p.lo, e);
      m.library_envelope->add(p, lib, lib_env);
      if (pr.status == PeerStatus::Value) {
        peer_env = envelope_error(prec, pr.value, s * p.hi, s * p.lo, e);
        m.peer_envelope->add(p, pr.value, peer_env);
      }
    }
    m.main_arg.push_back(a[fn.main_arg]);
    m.lib_error.push_back(lib_err);
    m.peer_error.push_back(peer_err);
    m.lib_env_error.push_back(lib_env);
    m.peer_env_error.push_back(peer_env);
    m.peer_status.push_back(pr.status);
  }
  return m;
}

// ---------------------------------------------------------------------------
// Formatting

std::string fmt(double e) {
  if (std::isinf(e)) return "inf";
  if (std::isnan(e)) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", e);
  return buf;
}

std::string short_name(const std::string& exported) {
  const std::string prefix = "velth_";
  return exported.rfind(prefix, 0) == 0 ? exported.substr(prefix.size()) : exported;
}

const char* scale_name(velth::report::Scale s) {
  switch (s) {
    case velth::report::Scale::Linear: return "linear";
    case velth::report::Scale::Log: return "log";
    case velth::report::Scale::Symlog: return "symlog";
    case velth::report::Scale::SignedLog: return "signedlog";
  }
  return "linear";
}

std::string failures_text(const Failures* f) {
  if (!f || (f->threw == 0 && f->nans == 0)) return "";
  std::ostringstream os;
  if (f->threw) {
    os << "threw " << f->threw << " (";
    bool first = true;
    for (const auto& [type, n] : f->exceptions) {
      os << (first ? "" : ", ") << "`" << type << "`";
      if (f->exceptions.size() > 1) os << " " << n;
      first = false;
    }
    os << ")";
  }
  if (f->nans) os << (f->threw ? "; " : "") << "NaN " << f->nans;
  return os.str();
}

// Statistics of a region in a report, or none when the report has no point
// there (the peer threw or returned NaN at all of them).
std::optional<RegionStats> stats_of(const AccuracyReport& r, const std::string& region) {
  try {
    return r.stats(region);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

const Failures* failures_of(const Measurement& m, const std::string& region) {
  const auto it = m.failures.find(region);
  return it == m.failures.end() ? nullptr : &it->second;
}

std::string percent(double f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, f == 1 ? "100%%" : "%.2f%%", 100 * f);
  return buf;
}

// max, p99, median (and, for float, the share correctly rounded).
void stats_cells(std::ostream& os, const std::optional<RegionStats>& s, bool rounded = false) {
  if (s) {
    os << " " << fmt(s->max) << " | " << fmt(s->p99) << " | " << fmt(s->median) << " |";
    if (rounded) os << " " << percent(s->correctly_rounded) << " |";
  } else {
    os << (rounded ? " — | — | — | — |" : " — | — | — |");
  }
}

// One table: per region, the library's and the peer's statistics. The float
// tables add the share of correctly rounded results (|error| <= 0.5 ulp),
// which is the measure that matters for float results computed in long
// double, where the envelope measure is not shown.
void write_table(std::ostream& os, const Measurement& m, const AccuracyReport& lib, const AccuracyReport& peer,
                 bool rounded = false) {
  const std::string cr = rounded ? " correctly rounded |" : "";
  const std::string crs = rounded ? "---:|" : "";
  os << "| region | points | max | p99 | median |" << cr << " " << peer_entry_name(*m.fn, m.prec) << " max | p99 | median |"
     << cr << " peer gave no number |\n"
     << "|---|---:|---:|---:|---:|" << crs << "---:|---:|---:|" << crs << "---|\n";
  std::vector<std::string> regions = m.ds->regions();
  regions.push_back(velth::test::all_regions);
  for (const std::string& region : regions) {
    const std::optional<RegionStats> l = stats_of(lib, region);
    if (!l) continue;
    const bool all = region == velth::test::all_regions;
    os << "| " << (all ? "**all**" : "`" + region + "`") << " | " << l->count << " |";
    stats_cells(os, l, rounded);
    const std::optional<RegionStats> p = stats_of(peer, region);
    stats_cells(os, p, rounded);
    std::string fail = failures_text(failures_of(m, region));
    if (!p) fail += fail.empty() ? "undefined here" : ": undefined here";
    os << " " << fail << " |\n";
  }
  os << "\n";
}

void write_worst(std::ostream& os, const char* who, const AccuracyReport& r) {
  const std::optional<RegionStats> s = stats_of(r, velth::test::all_regions);
  if (!s || !s->worst) return;
  os << "- " << who << ": " << r.describe_worst(*s) << "\n";
}

struct FunctionData {
  const Function* fn;
  std::vector<Measurement> measurements;
};

void write_document(std::ostream& os, const std::vector<FunctionData>& measured,
                    const std::vector<const Dataset*>& internal, const std::vector<std::string>& without_row,
                    const std::vector<const Function*>& without_data) {
  os << "# Accuracy\n\n"
     << "Generated by `tools/report/accuracy_report.sh` from the reference data in `tests/data/`; do not edit by "
        "hand.\n\n"
     << "Every exported function is measured on each of its reference datasets, region by region, with the "
        "measures of the accuracy tests (`tests/support/accuracy.hpp`), so the figures below are those the tests "
        "print and bound:\n\n"
     << "- **error in ulps of double**: (computed − reference) / ulp(reference rounded to double), where the "
        "reference is mpmath's value at the exact double arguments, stored as the sum of two long doubles "
        "(`tools/refdata/README.md`); ulp(y) = 2^(e−52) for 2^e ≤ |y| < 2^(e+1), 2^−1074 below DBL_MIN. A "
        "correctly rounded result is within 0.5.\n"
     << "- **error in ulps of float** and **of long double**, the same for the float functions (`velth_NAMEf`, on "
        "the float datasets `*_float`, whose arguments are floats and whose references are those of the exact float "
        "arguments; ulp(y) = 2^(e−23), 2^−149 below FLT_MIN) and the long double functions (`velth_NAMEl`, on every "
        "double dataset and on the long double datasets `*_ld`; ulp(y) = 2^(e−63), 2^−16445 below LDBL_MIN). The "
        "float tables also give the share of correctly rounded results, |error| ≤ 0.5.\n"
     << "- **max, p99, median** of |error| over the region's points; p99 is the nearest-rank 99th percentile "
        "(the ⌈0.99 n⌉-th smallest), the median the ⌈n/2⌉-th.\n"
     << "- **envelope measure**, for oscillating functions: the absolute error in ulps of the local amplitude E "
        "(`tests/support/envelopes.hpp`), (computed − reference) / ulp(E). Next to a zero |f| ≪ E and the "
        "relative error says little; this measure shows what is left of the function's scale there.\n"
     << "- **peer**: the compiler's C++17 function of the same precision (`std::hermite`, `std::hermitef`, "
        "`std::hermitel`, ...) from libstdc++, built "
        "into this program with the project's flags and measured against the same reference as a black box; "
        "where its convention differs from this library's the reference is put into the peer's convention "
        "(an exact change of sign; see the notes). Its statistics cover the points where it returned a number; "
        "the last column counts the points where it threw (with the exception's type) or returned NaN, and a "
        "region where it did so at every point is marked undefined.\n\n"
     << "Compiler of this run: "
#if defined(__GNUC__) && !defined(__clang__)
     << "g++ "
#endif
     << __VERSION__
#ifdef _GLIBCXX_RELEASE
     << ", libstdc++ " << _GLIBCXX_RELEASE
#endif
     << ".\n\n";

  os << "## Summary\n\n"
     << "All points of each dataset, error in ulps of the precision of the call: double for `velth_NAME` "
        "(beside `std::NAME`), float for `velth_NAMEf` on the float datasets (`*_float`, float arguments; beside "
        "`std::NAMEf`), long double for `velth_NAMEl` on the double datasets and on the long double ones (`*_ld`, "
        "long double arguments; beside `std::NAMEl`). For float, the share of correctly rounded results "
        "(|error| <= 0.5).\n\n"
     << "| function | precision | dataset | points | max | p99 | median | correctly rounded | peer | peer max | p99 | "
        "median | peer gave no number |\n"
     << "|---|---|---|---:|---:|---:|---:|---:|---|---:|---:|---:|---|\n";
  for (const FunctionData& fd : measured) {
    for (const Measurement& m : fd.measurements) {
      const std::optional<RegionStats> l = stats_of(m.library, velth::test::all_regions);
      os << "| [`" << entry_name(*fd.fn, m.prec) << "`](#" << fd.fn->name << ") | " << precision_word(m.prec) << " | "
         << m.ds->name() << " | " << l->count << " |";
      stats_cells(os, l);
      os << " " << (m.prec == Precision::Float ? percent(l->correctly_rounded) : "") << " | `"
         << peer_entry_name(*fd.fn, m.prec) << "` |";
      stats_cells(os, stats_of(m.peer, velth::test::all_regions));
      os << " " << failures_text(failures_of(m, velth::test::all_regions)) << " |\n";
    }
  }
  os << "\n";

  os << "## The float and long double functions against their peers\n\n"
     << "Per dataset, on the points where the peer (`std::NAMEf`, `std::NAMEl`) returns a number, the largest "
        "error of this library and of the peer, in ulps of the precision: the absolute error in ulps of the envelope "
        "for the oscillating functions (near their zeros the relative error says nothing of either), the relative "
        "error for the others. The per-region tables of each function follow below.\n\n"
     << "| function | dataset | measure | points | library max | peer max | peer / library |\n"
     << "|---|---|---|---:|---:|---:|---:|\n";
  for (const FunctionData& fd : measured) {
    for (const Measurement& m : fd.measurements) {
      if (m.prec == Precision::Double) continue;
      const bool env = m.library_envelope.has_value();
      const std::vector<double>& lib = env ? m.lib_env_error : m.lib_error;
      const std::vector<double>& peer = env ? m.peer_env_error : m.peer_error;
      double lib_max = 0, peer_max = 0;
      std::size_t n = 0;
      for (std::size_t i = 0; i < lib.size(); ++i) {
        if (m.peer_status[i] != PeerStatus::Value) continue;
        ++n;
        lib_max = std::max(lib_max, std::fabs(lib[i]));
        peer_max = std::max(peer_max, std::fabs(peer[i]));
      }
      if (n == 0) continue;
      os << "| [`" << entry_name(*fd.fn, m.prec) << "`](#" << fd.fn->name << ") | " << m.ds->name() << " | "
         << (env ? "envelope" : "relative") << " | " << n << " | " << fmt(lib_max) << " | " << fmt(peer_max) << " | "
         << (lib_max > 0 ? fmt(peer_max / lib_max) : "—") << " |\n";
    }
  }
  os << "\n";

  for (const FunctionData& fd : measured) {
    const Function& fn = *fd.fn;
    os << "## " << fn.name << "\n\n";
    os << "Peers: `" << fn.peer_name << "`, `" << fn.peer_name << "f`, `" << fn.peer_name << "l`.";
    if (*fn.note) os << " " << fn.note;
    os << "\n\n![" << fn.name << ": error in ulps of double against the main argument, this library and "
       << fn.peer_name << "](plots/" << short_name(fn.name) << ".png)\n\n";
    for (const Precision prec : {Precision::Double, Precision::Float, Precision::LongDouble}) {
      for (const Measurement& m : fd.measurements) {
        if (m.prec != prec) continue;
        const std::string entry = entry_name(fn, m.prec);
        os << "### " << m.ds->name() << ": " << (prec == Precision::Double ? "" : "`" + entry + "`, ")
           << "error in ulps of " << precision_word(prec) << "\n\n";
        write_table(os, m, m.library, m.peer, prec == Precision::Float);
        os << "Worst points:\n\n";
        write_worst(os, entry.c_str(), m.library);
        write_worst(os, peer_entry_name(fn, m.prec).c_str(), m.peer);
        os << "\n";
        if (m.library_envelope) {
          os << "### " << m.ds->name() << ": " << (prec == Precision::Double ? "" : "`" + entry + "`, ")
             << "absolute error in ulps of the " << precision_word(prec) << " envelope\n\n";
          write_table(os, m, *m.library_envelope, *m.peer_envelope);
        }
      }
    }
  }

  os << "## Not in this report\n\n";
  if (!internal.empty()) {
    os << "Datasets of internal routines, measured by the accuracy tests only (`tests/accuracy/`):\n\n";
    for (const Dataset* ds : internal) {
      os << "- " << ds->name() << ": `" << ds->function() << "`, " << ds->size() << " points\n";
    }
    os << "\n";
  }
  if (!without_row.empty()) {
    os << "Datasets of exported functions that have no row in `tools/report/functions.cpp` yet:\n\n";
    for (const std::string& s : without_row) os << "- " << s << "\n";
    os << "\n";
  }
  if (!without_data.empty()) {
    os << "Functions with a row but no reference data yet:\n\n";
    for (const Function* f : without_data) os << "- `" << f->name << "`\n";
    os << "\n";
  }
  if (internal.empty() && without_row.empty() && without_data.empty()) os << "Nothing.\n";
}

// Per-point errors of one function for plot.py: a small header, then one
// line per point.
void write_points(const fs::path& path, const FunctionData& fd) {
  std::ofstream os(path);
  if (!os) throw std::runtime_error("cannot write " + path.string());
  const Function& fn = *fd.fn;
  const Dataset& first = *fd.measurements.front().ds;
  os << "# function: " << fn.name << "\n"
     << "# peer: " << fn.peer_name << "\n"
     << "# main_arg: " << first.arg_names()[fn.main_arg] << "\n"
     << "# scale: " << scale_name(fn.scale) << "\n"
     << "# envelope: " << (fn.envelope ? "yes" : "no") << "\n"
     << "dataset\tregion\targ\tlibrary\tpeer\tpeer_status\tlibrary_envelope\tpeer_envelope\n";
  char buf[256];
  for (const Measurement& m : fd.measurements) {
    if (m.prec != Precision::Double) continue;  // the plots are of the double functions
    for (std::size_t i = 0; i < m.ds->size(); ++i) {
      const char* status = m.peer_status[i] == PeerStatus::Value ? "ok"
                           : m.peer_status[i] == PeerStatus::Threw ? "threw"
                                                                   : "nan";
      std::snprintf(buf, sizeof buf, "%s\t%s\t%.17g\t%.6g\t%.6g\t%s\t%.6g\t%.6g\n", m.ds->name().c_str(),
                    m.ds->region_of(m.ds->points()[i]).c_str(), m.main_arg[i], m.lib_error[i], m.peer_error[i],
                    status, m.lib_env_error[i], m.peer_env_error[i]);
      os << buf;
    }
  }
}

// One row of the summary: the library's statistics of one region under one
// measure ("ulps" of double, or "envelope").
struct SummaryRow {
  std::string dataset, measure, region;
  std::size_t count = 0;
  double max = 0, p99 = 0, median = 0;
};

std::vector<SummaryRow> summary_rows(const std::vector<FunctionData>& measured) {
  std::vector<SummaryRow> rows;
  for (const FunctionData& fd : measured) {
    for (const Measurement& m : fd.measurements) {
      std::vector<std::string> regions = m.ds->regions();
      regions.push_back(velth::test::all_regions);
      const char* prefix = m.prec == Precision::Double ? "" : m.prec == Precision::Float ? "float_" : "ld_";
      for (const auto& [measure, report] :
           {std::pair<std::string, const AccuracyReport*>{std::string(prefix) + "ulps", &m.library},
            {std::string(prefix) + "envelope", m.library_envelope ? &*m.library_envelope : nullptr}}) {
        if (!report) continue;
        for (const std::string& region : regions) {
          const std::optional<RegionStats> st = stats_of(*report, region);
          if (st) rows.push_back({m.ds->name(), measure, region, st->count, st->max, st->p99, st->median});
        }
      }
    }
  }
  return rows;
}

void write_summary(const std::string& path, const std::vector<SummaryRow>& rows) {
  std::ofstream os(path);
  if (!os) throw std::runtime_error("cannot write " + path);
  os << "# velth-accuracy-report --summary: the library's error per dataset, measure and region\n"
     << "dataset\tmeasure\tregion\tpoints\tmax\tp99\tmedian\n";
  char buf[512];
  for (const SummaryRow& r : rows) {
    std::snprintf(buf, sizeof buf, "%s\t%s\t%s\t%zu\t%.9g\t%.9g\t%.9g\n", r.dataset.c_str(), r.measure.c_str(),
                  r.region.c_str(), r.count, r.max, r.p99, r.median);
    os << buf;
  }
  if (!os) throw std::runtime_error("error writing " + path);
}

std::vector<SummaryRow> read_summary(const std::string& path) {
  std::ifstream is(path);
  if (!is) throw std::runtime_error("cannot read " + path);
  std::vector<SummaryRow> rows;
  std::string line;
  while (std::getline(is, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("dataset\t", 0) == 0) continue;
    std::istringstream ls(line);
    SummaryRow r;
    std::string count, mx, p99, med;
    if (!std::getline(ls, r.dataset, '\t') || !std::getline(ls, r.measure, '\t') ||
        !std::getline(ls, r.region, '\t') || !std::getline(ls, count, '\t') || !std::getline(ls, mx, '\t') ||
        !std::getline(ls, p99, '\t') || !std::getline(ls, med, '\t')) {
      throw std::runtime_error(path + ": malformed line: " + line);
    }
    r.count = std::stoul(count);
    r.max = std::strtod(mx.c_str(), nullptr);
    r.p99 = std::strtod(p99.c_str(), nullptr);
    r.median = std::strtod(med.c_str(), nullptr);
    rows.push_back(r);
  }
  return rows;
}

// The allowance of the gate: 0.01 ulp, or 1% of the baseline's figure where
// that is above 100 ulps (ill-conditioned regions measured relatively, whose
// figures move with the last bits of a value next to a zero or a pole).
double allowance(double base) { return base > 100 ? 0.01 * base : 0.01; }

// Compares this build with the baseline; prints every region that is worse,
// every region that improved by more than the allowance, and rows that
// disappeared. Returns the number of regressions.
int gate(const std::vector<SummaryRow>& now, const std::vector<SummaryRow>& base) {
  std::map<std::string, const SummaryRow*> current;
  for (const SummaryRow& r : now) current[r.dataset + "/" + r.measure + "/" + r.region] = &r;
  int worse = 0, better = 0, missing = 0;
  char buf[512];
  for (const SummaryRow& b : base) {
    const std::string key = b.dataset + "/" + b.measure + "/" + b.region;
    const auto it = current.find(key);
    if (it == current.end()) {
      std::cout << "missing  " << key << "\n";
      ++missing;
      continue;
    }
    const SummaryRow& c = *it->second;
    const bool max_worse = !(c.max <= b.max + allowance(b.max));
    const bool p99_worse = !(c.p99 <= b.p99 + allowance(b.p99));
    const bool improved = c.max < b.max - allowance(b.max) || c.p99 < b.p99 - allowance(b.p99);
    if (max_worse || p99_worse || improved) {
      std::snprintf(buf, sizeof buf, "%s %s: max %.4g -> %.4g, p99 %.4g -> %.4g (%zu -> %zu points)\n",
                    max_worse || p99_worse ? "WORSE   " : "better  ", key.c_str(), b.max, c.max, b.p99, c.p99,
                    b.count, c.count);
      std::cout << buf;
    }
    if (max_worse || p99_worse) ++worse;
    else if (improved) ++better;
  }
  std::cout << "accuracy gate: " << base.size() << " baseline rows, " << worse << " worse, " << better
            << " better, " << missing << " missing\n";
  return worse + missing;
}

int usage() {
  std::cerr << "usage: velth-accuracy-report (--out FILE.md --points DIR | --summary FILE.tsv | --gate BASELINE.tsv)"
               " [--data DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, points_dir, summary, baseline, data_dir = VELTH_TEST_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    if (a == "--out") out = argv[++i];
    else if (a == "--points") points_dir = argv[++i];
    else if (a == "--data") data_dir = argv[++i];
    else if (a == "--summary") summary = argv[++i];
    else if (a == "--gate") baseline = argv[++i];
    else return usage();
  }
  const bool document = !out.empty() || !points_dir.empty();
  if ((document && (out.empty() || points_dir.empty())) || (!document && summary.empty() && baseline.empty())) {
    return usage();
  }

  try {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
      if (e.path().extension() == ".tsv") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());

    std::deque<Dataset> datasets;  // stable addresses: the reports point into them
    std::vector<const Dataset*> internal;
    std::vector<std::string> without_row;
    // The datasets of each row: those of the double function (measured for
    // double and for long double), of the float one and of the long double one.
    std::map<std::string, std::vector<std::pair<const Dataset*, Precision>>> by_function;
    for (const fs::path& path : files) {
      datasets.push_back(Dataset::load_file(path.string(), path.stem().string()));
      const Dataset& ds = datasets.back();
      const Function* row = nullptr;
      const Precision prec = velth::report::precision_of(ds.function(), &row);
      if (row) {
        by_function[row->name].push_back({&ds, prec});
      } else if (ds.function().rfind("velth_", 0) == 0) {
        without_row.push_back(ds.name() + " (`" + ds.function() + "`)");
        std::cerr << "warning: " << ds.name() << ": no row for " << ds.function() << " in tools/report/functions.cpp\n";
      } else {
        internal.push_back(&ds);
      }
    }

    std::vector<FunctionData> measured;
    std::vector<const Function*> without_data;
    for (const Function& fn : velth::report::functions()) {
      const auto it = by_function.find(fn.name);
      if (it == by_function.end()) {
        without_data.push_back(&fn);
        continue;
      }
      FunctionData fd{&fn, {}};
      for (const auto& [ds, prec] : it->second) {
        std::cerr << "measuring " << entry_name(fn, prec) << " on " << ds->name() << " (" << ds->size() << " points)\n";
        fd.measurements.push_back(measure(*ds, fn, prec, document));
        if (prec == Precision::Double) {
          std::cerr << "measuring " << entry_name(fn, Precision::LongDouble) << " on " << ds->name() << "\n";
          fd.measurements.push_back(measure(*ds, fn, Precision::LongDouble, document));
        }
      }
      measured.push_back(std::move(fd));
    }

    if (!summary.empty()) write_summary(summary, summary_rows(measured));
    if (!baseline.empty()) {
      if (gate(summary_rows(measured), read_summary(baseline)) != 0) return 1;
    }
    if (document) {
      fs::create_directories(points_dir);
      for (const FunctionData& fd : measured) {
        write_points(fs::path(points_dir) / (short_name(fd.fn->name) + ".tsv"), fd);
      }
      std::ofstream doc(out);
      if (!doc) throw std::runtime_error("cannot write " + out);
      write_document(doc, measured, internal, without_row, without_data);
      doc.close();
      if (!doc) throw std::runtime_error("error writing " + out);
    }
  } catch (const std::exception& e) {
    std::cerr << "velth-accuracy-report: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
