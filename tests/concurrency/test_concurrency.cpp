// Every exported function called from 16 threads at once, in a fresh process
// whose first library call is made by those threads: each result and errno must
// be bit-identical to the same call made single-threaded afterwards.
//
// The arguments are every point of each function's reference datasets
// (tests/data, matched by their "# function:" line; they cover every method's
// region), plus the rows of kEdgeRows below: special values, error paths and
// the huge degrees and orders whose cost does not grow with them. The
// functions come from the shared function table (apps/velth-eval/functions.cpp),
// which is checked against the public header first, so a new function is
// called here as soon as it has a table row and either a dataset or an edge row.
//
// Adding a function: give it a reference dataset, or a row in kEdgeRows (or
// both). The test fails if a function of the table has no argument at all.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "accuracy.hpp"
#include "functions.hpp"

namespace {

constexpr int kThreads = 16;
constexpr int kSentinel = 12345;  // errno before every call: neither EDOM nor ERANGE

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
constexpr double kPi = 3.141592653589793;

// Unsigned arguments are held as doubles in the rows (exact for 32 bits).
using Axis = std::vector<double>;

// Every combination of the axes (one per argument, in order) is called.
struct EdgeRow {
  const char* name;
  std::vector<Axis> axes;
};

const Axis kSpecial = {kNaN, -kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, -kDenormMin, DBL_MIN, -DBL_MIN,
                       DBL_MAX, -DBL_MAX, 1.0, -1.0, 0.5, -0.5, 1.0000000000000002, -1.0000000000000002,
                       1e-300, 1e300, -1e300, 3.75, -20.5};
const Axis kSmallOrders = {0, 1, 2, 3, 17, 200};
const Axis kHugeOrders = {2147483647.0, 2147483648.0, 4294967294.0, 4294967295.0};
// Arguments at which the degree recurrences stop at once: NaN terms, or a
// domain error before the first step.
const Axis kStopping = {kNaN, kInf, -kInf};
const Axis kAngles = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 1e-9, 1.0, kPi / 2, 3.0, kPi,
                      -kPi / 2, 2 * kPi, 4.5, 1e300, -1e300};
const Axis kBetaArgs = {kNaN, kInf, -kInf, 0.0, -0.0, -1.0, kDenormMin, DBL_MIN, 1e-300, 1e-20,
                        0.5, 1.0, 2.0, 150.0, 1e10, 1e300, DBL_MAX};

const Axis kModuli = {kNaN, kInf, -kInf, 0.0, -0.0, 1e-300, 0.5, -0.5, 0.9999999999999999, 1.0, -1.0,
                      1.0000000000000002};
const Axis kAmplitudes = {kNaN, kInf, -kInf, 0.0, -0.0, 1e-300, 1.0, kPi / 2, -kPi / 2, 10.0, 9.2233720368547758e18,
                          1e300};
const Axis kCharacteristics = {kNaN, kInf, 0.0, 0.5, -0.5, 1.0, 1.0000000000000002, 2.0, -1e300};
const Axis kBesselOrders = {kNaN, kInf, -kInf, 0.0, 1.0, -1.0, 0.5, -0.5, 2.5, -2.5, 3.0, 100.5, 1756.0,
                            2147483648.0, -2147483649.0};
const Axis kBesselX = {kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 1e-300, 1.0842021724855044e-19, 1.0, 2.0, -2.5,
                       10.0, 1e4, 1e17, 1e300};

const std::vector<EdgeRow> kEdgeRows = {
    {"comp_ellint_1", {kModuli}},
    {"comp_ellint_2", {kModuli}},
    {"comp_ellint_3", {kModuli, kCharacteristics}},
    {"ellint_1", {kModuli, kAmplitudes}},
    {"ellint_2", {kModuli, kAmplitudes}},
    {"ellint_3", {{kNaN, 0.0, 0.5, 1.0, -1.0, 1.0000000000000002}, kCharacteristics, kAmplitudes}},
    {"cyl_bessel_i", {kBesselOrders, kBesselX}},
    {"cyl_bessel_j", {kBesselOrders, kBesselX}},
    {"cyl_bessel_k", {kBesselOrders, kBesselX}},
    {"cyl_bessel_i", {{2147483647.5, -2147483648.25, 3e9, 2e9}, {1.0, 1.32e9, 1e17}}},
    {"cyl_bessel_k", {{2147483647.5, -2147483648.25, 3e9, 2e9}, {1.0, 1.32e9, 1e17}}},
    {"cyl_neumann", {kBesselOrders, kBesselX}},
    {"sph_bessel", {{0, 1, 2, 100, 2147483647.0, 4294967295.0}, {kNaN, kInf, 0.0, kDenormMin, 1.0, 10.0, 1e300, -1.0}}},
    {"sph_neumann", {{0, 1, 2, 100, 2147483647.0, 4294967295.0}, {kNaN, kInf, 0.0, kDenormMin, 1.0, 10.0, 1e300, -1.0}}},
    {"expint", {{kNaN, kInf, -kInf, 0.0, -0.0, kDenormMin, 0.37250741078136663, 6.0, 40.0, 41.0, 717.0, -745.0,
                 -11355.0, -1e300}}},
    {"riemann_zeta", {{kNaN, kInf, -kInf, 1.0, 0.0, -0.0, 0.5, 2.0, 64.0, -2.0, -3.0, -171.5, -2315.0, -2147483649.0,
                       -4294967297.0, -1e300}}},
    {"assoc_laguerre", {kSmallOrders, {0, 1, 5, 1606, 4294967295.0}, kSpecial}},
    {"assoc_laguerre", {kHugeOrders, {0, 3, 4294967295.0}, kStopping}},
    // l and m are unsigned: orders above the degree (up to 2^32 - 1) are zeros;
    // huge degrees only where no long recurrence runs (m at or next to l,
    // x = +-1 for m = 0, the arguments that stop at once).
    {"assoc_legendre", {{0, 1, 2, 3, 17, 200},
                        {0, 1, 2, 3, 17, 200, 1605, 1606, 2147483647.0, 2147483648.0, 4294967295.0, 4294967093.0},
                        kSpecial}},
    {"assoc_legendre", {{2147483647.0}, {2147483647.0, 2147483646.0}, kSpecial}},
    {"assoc_legendre", {{4294967295.0}, {4294967295.0, 4294967294.0}, kSpecial}},
    {"assoc_legendre", {kHugeOrders, {0}, {1.0, -1.0}}},
    {"assoc_legendre", {kHugeOrders, {0, 1, 2}, {kNaN, kInf, 1.5, -1.5}}},
    {"beta", {kBetaArgs, kBetaArgs}},
    {"hermite", {kSmallOrders, kSpecial}},
    {"hermite", {kHugeOrders, kStopping}},
    {"laguerre", {kSmallOrders, kSpecial}},
    {"laguerre", {kHugeOrders, kStopping}},
    {"legendre", {{0, 1, 2, 3, 17, 200}, kSpecial}},
    {"legendre", {kHugeOrders, {kNaN, kInf, -kInf, 1.5, -1.0000000000000002, 1.0, -1.0}}},
    {"sph_legendre", {kSmallOrders, {0, 1, 2, 3, 17, 200, 1606, 2147483647.0, 2147483648.0, 4294967295.0}, kAngles}},
    {"sph_legendre", {{2147483647.0}, {2147483647.0, 2147483646.0}, kAngles}},
    {"sph_legendre", {{2147483648.0, 4294967295.0}, {0, 1, 2, 1606}, {kNaN, kInf, -kInf}}},
};

// The entry point of a call: velth_NAME, velth_NAMEf or velth_NAMEl.
enum class Precision { Double, Float, LongDouble };
constexpr Precision kPrecisions[] = {Precision::Double, Precision::Float, Precision::LongDouble};

const char* suffix(Precision p) { return p == Precision::Float ? "f" : p == Precision::LongDouble ? "l" : ""; }

std::string entry_name(const velth_eval::Function* f, Precision p) { return std::string("velth_") + f->name + suffix(p); }

// The floating arguments are held as long double (exact for all three types)
// and converted to the entry point's type at the call.
struct Call {
  const velth_eval::Function* f;
  Precision prec;
  std::vector<long double> d;
  std::vector<unsigned> u;
};

// The result's bytes (8 of a double, 4 of a float, the 10 of the x87 format
// of a long double; the rest zero) and errno.
struct Outcome {
  std::uint64_t bits[2];
  int err;
  bool operator!=(const Outcome& o) const { return bits[0] != o.bits[0] || bits[1] != o.bits[1] || err != o.err; }
};

Outcome run(const Call& c) {
  Outcome o{{0, 0}, 0};
  unsigned char bytes[16] = {};
  const std::size_t n = c.d.size();
  errno = kSentinel;
  if (c.prec == Precision::Double) {
    double d[4];
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<double>(c.d[i]);
    const double r = c.f->call(d, c.u.data());
    o.err = errno;
    std::memcpy(bytes, &r, sizeof r);
  } else if (c.prec == Precision::Float) {
    float d[4];
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<float>(c.d[i]);
    const float r = c.f->call_f(d, c.u.data());
    o.err = errno;
    std::memcpy(bytes, &r, sizeof r);
  } else {
    long double d[4];
    for (std::size_t i = 0; i < n; ++i) d[i] = c.d[i];
    const long double r = c.f->call_l(d, c.u.data());
    o.err = errno;
    std::memcpy(bytes, &r, 10);
  }
  std::memcpy(o.bits, bytes, sizeof bytes);
  return o;
}

std::string describe(const Call& c) {
  std::ostringstream os;
  os << entry_name(c.f, c.prec) << "(";
  std::size_t id = 0, iu = 0;
  for (const char* k = c.f->kinds; *k; ++k) {
    if (k != c.f->kinds) os << ", ";
    if (*k == 'u') {
      os << c.u[iu++];
    } else {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%La", c.d[id++]);
      os << buf;
    }
  }
  os << ")";
  return os.str();
}

std::string describe(const Outcome& o) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "bits %016llx%016llx, errno %d", static_cast<unsigned long long>(o.bits[1]),
                static_cast<unsigned long long>(o.bits[0]), o.err);
  return buf;
}

const velth_eval::Function* find_function(const std::string& name) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (name == velth_eval::functions()[i].name) return &velth_eval::functions()[i];
  }
  return nullptr;
}

// The table must hold exactly the header's functions, with their argument
// kinds: each row's velth_NAME(double...), velth_NAMEf(float...) and
// velth_NAMEl(long double...).
bool table_matches_header(std::string& why) {
  std::ifstream in(VELTH_HEADER);
  std::stringstream text;
  text << in.rdbuf();
  const std::string header = text.str();
  // Declarations "VELTH_API TYPE velth_NAME(PARAMS)", whitespace normalised.
  std::string flat;
  for (const char ch : header) {
    const char c = (ch == '\n' || ch == '\t') ? ' ' : ch;
    if (c == ' ' && !flat.empty() && flat.back() == ' ') continue;
    flat += c;
  }
  std::map<std::string, std::string> declared;
  const std::string marker = "VELTH_API ";
  for (std::size_t pos = flat.find(marker); pos != std::string::npos; pos = flat.find(marker, pos + 1)) {
    const std::size_t name_start = flat.find("velth_", pos);
    const std::size_t open = flat.find('(', pos);
    if (name_start == std::string::npos || open == std::string::npos || name_start > open) continue;
    const std::string type = flat.substr(pos + marker.size(), name_start - pos - marker.size());
    const std::size_t close = flat.find(')', open);
    if (close == std::string::npos) break;
    std::string name = flat.substr(name_start, open - name_start);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // "d" for double parameters, "f" float, "l" long double, "u" unsigned.
    std::string kinds = "(" + type + ")";
    std::stringstream params(flat.substr(open + 1, close - open - 1));
    std::string p;
    while (std::getline(params, p, ',')) {
      if (p.find("unsigned") != std::string::npos) {
        kinds += 'u';
      } else if (p.find("long double") != std::string::npos) {
        kinds += 'l';
      } else if (p.find("double") != std::string::npos) {
        kinds += 'd';
      } else if (p.find("float") != std::string::npos) {
        kinds += 'f';
      } else {
        kinds += '?';
      }
    }
    declared[name] = kinds;
  }
  std::map<std::string, std::string> tabled;
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    const velth_eval::Function& f = velth_eval::functions()[i];
    for (const Precision p : kPrecisions) {
      const char t = p == Precision::Float ? 'f' : p == Precision::LongDouble ? 'l' : 'd';
      std::string kinds = p == Precision::Float ? "(float )" : p == Precision::LongDouble ? "(long double )" : "(double )";
      for (const char* k = f.kinds; *k; ++k) kinds += (*k == 'u') ? 'u' : t;
      tabled[entry_name(&f, p)] = kinds;
    }
  }
  if (declared.empty()) {
    why = "no declaration found in " VELTH_HEADER;
    return false;
  }
  if (declared != tabled) {
    why = "the function table differs from the header's declarations:\n  header:";
    for (const auto& [n, k] : declared) why += " " + n + k;
    why += "\n  table: ";
    for (const auto& [n, k] : tabled) why += " " + n + k;
    return false;
  }
  return true;
}

void add_edge_calls(std::vector<Call>& calls) {
  for (const EdgeRow& row : kEdgeRows) {
    const velth_eval::Function* f = find_function(row.name);
    if (f == nullptr) throw std::runtime_error(std::string("edge row for unknown function ") + row.name);
    const std::string kinds = f->kinds;
    if (kinds.size() != row.axes.size()) throw std::runtime_error(std::string("edge row arity for ") + row.name);
    std::vector<std::size_t> idx(kinds.size(), 0);
    for (;;) {
      for (const Precision prec : kPrecisions) {
        Call c{f, prec, {}, {}};
        for (std::size_t k = 0; k < kinds.size(); ++k) {
          const double v = row.axes[k][idx[k]];
          if (kinds[k] == 'u') {
            c.u.push_back(static_cast<unsigned>(v));
          } else {
            c.d.push_back(v);
          }
        }
        calls.push_back(std::move(c));
      }
      std::size_t k = 0;
      while (k < kinds.size() && ++idx[k] == row.axes[k].size()) idx[k++] = 0;
      if (k == kinds.size()) break;
    }
  }
}

// The datasets of each entry point: velth_NAME, velth_NAMEf (float
// arguments) and velth_NAMEl (long double arguments).
void add_dataset_calls(std::vector<Call>& calls) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(VELTH_TEST_DATA_DIR)) {
    if (entry.path().extension() == ".tsv") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const auto ds = velth::test::Dataset::load_file(file.string(), file.stem().string());
    if (ds.function().rfind("velth_", 0) != 0) continue;  // an internal routine's dataset
    const std::string name = ds.function().substr(6);
    const velth_eval::Function* f = find_function(name);
    Precision prec = Precision::Double;
    if (f == nullptr && !name.empty()) {
      f = find_function(name.substr(0, name.size() - 1));
      prec = name.back() == 'f' ? Precision::Float : Precision::LongDouble;
      if (name.back() != 'f' && name.back() != 'l') f = nullptr;
    }
    if (f == nullptr) throw std::runtime_error(file.string() + ": no table row for " + ds.function());
    const std::string kinds = f->kinds;
    if (kinds.size() != ds.arity()) throw std::runtime_error(file.string() + ": arity differs from the table");
    for (const auto& p : ds.points()) {
      Call c{f, prec, {}, {}};
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k] == 'u') {
          c.u.push_back(ds.u(p, k));
        } else {
          c.d.push_back(ds.ld(p, k));
        }
      }
      calls.push_back(std::move(c));
    }
  }
}

int run_test() {
  std::string why;
  if (!table_matches_header(why)) {
    std::fprintf(stderr, "FAIL: %s\n", why.c_str());
    return 1;
  }
  std::vector<Call> calls;
  add_dataset_calls(calls);
  add_edge_calls(calls);
  std::map<std::string, std::size_t> per_function;
  for (const Call& c : calls) ++per_function[entry_name(c.f, c.prec)];
  int failures = 0;
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    for (const Precision p : kPrecisions) {
      const std::string name = entry_name(&velth_eval::functions()[i], p);
      if (per_function.count(name) == 0) {
        std::fprintf(stderr, "FAIL: %s has neither a dataset nor an edge row\n", name.c_str());
        ++failures;
      }
    }
  }
  if (failures) return 1;

  // No library call has been made so far. The threads wait at a start line,
  // then all call at once: even threads in table order (all on the same
  // function at the start), odd threads from staggered offsets.
  const std::size_t n = calls.size();
  std::vector<std::vector<Outcome>> results(kThreads, std::vector<Outcome>(n));
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::size_t start = (t % 2 == 0) ? 0 : (n * static_cast<std::size_t>(t)) / kThreads;
      ready.fetch_add(1);
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      for (std::size_t j = 0; j < n; ++j) {
        const std::size_t i = (start + j) % n;
        results[t][i] = run(calls[i]);
      }
    });
  }
  while (ready.load() < kThreads) std::this_thread::yield();
  go.store(true, std::memory_order_release);
  for (auto& th : threads) th.join();

  // Single-threaded calls, after the threads have finished.
  std::size_t mismatches = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Outcome single = run(calls[i]);
    for (int t = 0; t < kThreads; ++t) {
      const Outcome& o = results[t][i];
      if (o != single) {
        if (++mismatches <= 20) {
          std::fprintf(stderr, "MISMATCH thread %d: %s -> %s; single-threaded %s\n", t, describe(calls[i]).c_str(),
                       describe(o).c_str(), describe(single).c_str());
        }
      }
    }
  }
  std::printf("%zu exported functions, %zu calls per thread, %d threads:\n", per_function.size(), n, kThreads);
  for (const auto& [name, count] : per_function) std::printf("  %-22s %7zu calls\n", name.c_str(), count);
  if (mismatches) {
    std::printf("%zu results differ from the single-threaded calls\n", mismatches);
    return 1;
  }
  std::printf("every result and errno bit-identical to the single-threaded calls\n");
  return 0;
}

}  // namespace

int main() {
  try {
    return run_test();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FAIL: %s\n", e.what());
    return 1;
  }
}
