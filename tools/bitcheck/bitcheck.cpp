// velth-bitcheck: a fingerprint of every result bit and every errno the
// exported functions give, so that work on speed can show it changed nothing.
//
// Each exported function, the double, float and long double entry points
// (called through the library's exported symbol, as a user calls it), is
// evaluated on
//   - every point of every reference dataset whose "# function:" header names
//     it (tests/data/*.tsv; the long double functions also take those of the
//     double function), and
//   - a fixed adversarial set: for each argument, NaN of both signs, +-inf,
//     +-0, denormals, the smallest and largest doubles, tiny and huge values,
//     the thresholds where the methods change with their neighbouring doubles,
//     and for degrees and orders the values up to and around 2^31 and 2^32
//     (the largest only with arguments that end the evaluation early, where a
//     recurrence would otherwise run 2^31 steps).
// (the float functions take it rounded to float). Before each call errno is
// set to a sentinel; the call's record is its arguments' bits, the result's
// bits (8 bytes of a double, 4 of a float, 10 of a long double) and errno
// afterwards. The double functions' records are those they always had.
//
//   velth-bitcheck digest [FILE]   one line per function: FNV-1a 64 hash of its
//                                  records, in order, and their count
//   velth-bitcheck dump FILE       every record, one per line
//   velth-bitcheck compare FILE    recompute and print, per function, the
//                                  first record that differs from FILE (a
//                                  dump); exit status 1 if any differs
//
// Options (before the mode): --library SO (default: the library of this
// build; the program loads it with dlopen, so it can fingerprint an older
// build too), --data DIR (default: the source tree's tests/data), --header
// FILE (the functions to evaluate; default: include/velth_math_tr1.h), --slow
// MS (name on stderr every call slower than MS milliseconds). The run fails if
// the header declares a function this program has no row for, or a dataset
// names an exported function it does not know.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "accuracy.hpp"
#include <dlfcn.h>

namespace {

namespace fs = std::filesystem;

using Args = std::array<double, 3>;

constexpr int kErrnoSentinel = 4242;

// Argument kinds: 'u' unsigned degree or order, 'o' a double order (of a
// Bessel function), 'a' an angle, 'd' double. The kinds fix the prototype:
// the unsigned arguments are the leading ones.
struct Function {
  const char* name;
  const char* kinds;
};

// One row per exported function, alphabetical.
const std::vector<Function> kFunctions = {
    {"velth_assoc_laguerre", "uud"}, {"velth_assoc_legendre", "uud"}, {"velth_beta", "dd"},
    {"velth_comp_ellint_1", "d"},    {"velth_comp_ellint_2", "d"},    {"velth_comp_ellint_3", "dd"},
    {"velth_cyl_bessel_i", "od"},    {"velth_cyl_bessel_j", "od"},    {"velth_cyl_bessel_k", "od"},
    {"velth_cyl_neumann", "od"},     {"velth_ellint_1", "dd"},
    {"velth_ellint_2", "dd"},        {"velth_ellint_3", "ddd"},       {"velth_expint", "d"},
    {"velth_hermite", "ud"},         {"velth_laguerre", "ud"},        {"velth_legendre", "ud"},
    {"velth_riemann_zeta", "d"},     {"velth_sph_bessel", "ud"},      {"velth_sph_legendre", "uua"},
    {"velth_sph_neumann", "ud"},
};

unsigned u(double v) { return static_cast<unsigned>(v); }

// The library is opened with dlopen, so that one build of this program can
// fingerprint any build of the library, an older one included.
class Library {
 public:
  explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error("cannot load " + path + ": " + dlerror());
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() { dlclose(handle_); }

  void* symbol(const std::string& name) const {
    void* p = dlsym(handle_, name.c_str());
    if (!p) throw std::runtime_error(name + " is not exported by the library");
    return p;
  }

 private:
  void* handle_;
};

double call(const Function& fn, void* sym, const Args& a) {
  const std::string k = fn.kinds;
  if (k.size() == 1) return reinterpret_cast<double (*)(double)>(sym)(a[0]);
  if (k == "ud") return reinterpret_cast<double (*)(unsigned, double)>(sym)(u(a[0]), a[1]);
  if (k.size() == 2) return reinterpret_cast<double (*)(double, double)>(sym)(a[0], a[1]);
  if (k[1] == 'u') return reinterpret_cast<double (*)(unsigned, unsigned, double)>(sym)(u(a[0]), u(a[1]), a[2]);
  return reinterpret_cast<double (*)(double, double, double)>(sym)(a[0], a[1], a[2]);
}

// The same call of the float or long double entry point (R float or long
// double), its floating arguments converted to R (unsigned ones exact).
template <class R>
R call_as(const Function& fn, void* sym, const std::array<long double, 3>& a) {
  const std::string k = fn.kinds;
  const auto un = [](long double v) { return static_cast<unsigned>(v); };
  if (k.size() == 1) return reinterpret_cast<R (*)(R)>(sym)(static_cast<R>(a[0]));
  if (k == "ud") return reinterpret_cast<R (*)(unsigned, R)>(sym)(un(a[0]), static_cast<R>(a[1]));
  if (k.size() == 2) return reinterpret_cast<R (*)(R, R)>(sym)(static_cast<R>(a[0]), static_cast<R>(a[1]));
  if (k[1] == 'u') {
    return reinterpret_cast<R (*)(unsigned, unsigned, R)>(sym)(un(a[0]), un(a[1]), static_cast<R>(a[2]));
  }
  return reinterpret_cast<R (*)(R, R, R)>(sym)(static_cast<R>(a[0]), static_cast<R>(a[1]), static_cast<R>(a[2]));
}

// ---------------------------------------------------------------------------
// The adversarial set.

// Values of a double argument: specials, the edges of the double range and
// the thresholds where the methods of the families change (each with the
// doubles on either side), with both signs.
std::vector<double> threshold_values() {
  return {1e-300, 1e-100, 1e-30, 1e-20, 1e-12, 1e-10, 1e-8, 1e-5, 1e-3, 0.01, 0.1, 0.125, 0.25, 0.5, 0.71,
          0.75, 0.9, 0.99, 1, 1.5, 2, 2.5, 3, 4, 5, 5.5, 6, 7, 8, 10, 12, 15, 16, 17.5, 20, 25, 30, 35, 36,
          40, 41, 42, 50, 56, 63, 64, 100, 113, 150, 170, 171, 235, 1000, 2313, 11355, 11356, 1e5, 1e6, 1e10,
          2147483648.0, 2147483649.0, 4294967296.0, 1e15, 0x1p53, 1e20, 1e50, 1e100, 1e200, 1e300};
}

std::vector<double> with_neighbours(const std::vector<double>& centres) {
  std::vector<double> out;
  for (double c : centres) {
    out.push_back(std::nextafter(c, 0.0));
    out.push_back(c);
    out.push_back(std::nextafter(c, INFINITY));
  }
  return out;
}

std::vector<double> special_values() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {nan,
          -nan,
          INFINITY,
          -INFINITY,
          0.0,
          -0.0,
          std::numeric_limits<double>::denorm_min(),
          -std::numeric_limits<double>::denorm_min(),
          0x1.8p-1060,
          -0x1.8p-1060,
          DBL_MIN,
          -DBL_MIN,
          std::nextafter(DBL_MIN, 0.0),
          DBL_MAX,
          -DBL_MAX};
}

// Full list for functions of one or two arguments: specials and every
// threshold with its neighbours, both signs, plus a few non-round values and
// near-integers for the orders of the Bessel functions.
std::vector<double> full_doubles() {
  std::vector<double> v = special_values();
  for (double t : with_neighbours(threshold_values())) {
    v.push_back(t);
    v.push_back(-t);
  }
  for (double t : {0.3, 0.7, 1.3, 2.7, 3.14159, 6.2831853, 9.42477796, 12.3, 33.3, 77.7, 123.456}) {
    v.push_back(t);
    v.push_back(-t);
  }
  for (double n : {1.0, 2.0, 10.0, 50.0}) {
    for (double d : {1e-15, 1e-9}) {
      v.push_back(n + d);
      v.push_back(n - d);
      v.push_back(-n + d);
    }
  }
  return v;
}

// Short list for three-argument functions: specials and the thresholds alone.
std::vector<double> short_doubles() {
  std::vector<double> v = special_values();
  for (double t : {1e-300, 1e-20, 1e-5, 0.1, 0.5, 0.71, 0.99, 1.0, std::nextafter(1.0, 0.0),
                   std::nextafter(1.0, 2.0), 1.5, 2.0, 3.14159, 5.0, 10.0, 100.0, 1e10, 1e20, 1e300}) {
    v.push_back(t);
    v.push_back(-t);
  }
  return v;
}

// Degrees and orders: small ones, the thresholds of the families and the
// factorial table, and the neighbourhoods of 2^31 and 2^32.
std::vector<double> small_orders() {
  return {0, 1, 2, 3, 4, 5, 7, 10, 20, 50, 100, 101, 170, 171, 1000, 1605, 1606, 1607, 3000};
}

std::vector<double> huge_orders() {
  return {65535, 2147483646.0, 2147483647.0, 2147483648.0, 2147483649.0, 4294967294.0, 4294967295.0};
}

// Arguments that end the evaluation of a huge degree early: NaN stops the
// recurrences at once, infinities and the largest doubles overflow into NaN
// within a few steps.
std::vector<double> early_end_doubles() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {nan, -nan, INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, 1e300, -1e300};
}

// The early-ending arguments and a few small ones.
std::vector<double> few_doubles() {
  std::vector<double> few = early_end_doubles();
  for (double x : {0.0, -0.0, 1e-300, -1e-300, 1e-20, 1e-5, 0.5, 1.0, 2.0, -1.0, 10.0}) few.push_back(x);
  return few;
}

void cartesian(const std::vector<std::vector<double>>& lists, std::vector<Args>& out) {
  std::vector<std::size_t> idx(lists.size(), 0);
  for (const auto& l : lists) {
    if (l.empty()) return;
  }
  for (;;) {
    Args a{};
    for (std::size_t k = 0; k < lists.size(); ++k) a[k] = lists[k][idx[k]];
    out.push_back(a);
    std::size_t k = lists.size();
    while (k > 0) {
      --k;
      if (++idx[k] < lists[k].size()) break;
      idx[k] = 0;
      if (k == 0) return;
    }
    if (lists.empty()) return;
  }
}

std::vector<Args> adversarial(const Function& fn) {
  const std::string kinds = fn.kinds;
  std::vector<Args> out;
  const std::vector<double> doubles = kinds.size() == 3 ? short_doubles() : full_doubles();
  if (kinds == "od") {
    // Double orders up to 1e4 with every argument; larger ones (out to 2^31,
    // 2^32 and beyond) with the arguments that end early and small ones,
    // where the series is short: at |v| = 2^31 with x = 1e5 one call takes
    // some 20 seconds.
    std::vector<double> small, large;
    for (double v : doubles) (std::fabs(v) <= 1e4 || std::isnan(v) ? small : large).push_back(v);
    cartesian({small, doubles}, out);
    cartesian({large, few_doubles()}, out);
    return out;
  }
  // Small unsigned orders with every double; the huge ones with the
  // arguments that end early.
  std::vector<std::vector<double>> lists;
  for (char k : kinds) lists.push_back(k == 'u' ? small_orders() : doubles);
  cartesian(lists, out);
  if (kinds.find('u') != std::string::npos) {
    std::vector<double> all_orders = small_orders();
    for (double n : huge_orders()) all_orders.push_back(n);
    lists.clear();
    // Every finite angle has a cosine in [-1, 1]: only NaN and the
    // infinities end a recurrence in the angle early.
    const std::vector<double> early_angles = {std::numeric_limits<double>::quiet_NaN(),
                                              -std::numeric_limits<double>::quiet_NaN(), INFINITY, -INFINITY};
    for (char k : kinds) {
      lists.push_back(k == 'u' ? all_orders : k == 'a' ? early_angles : early_end_doubles());
    }
    cartesian(lists, out);
    if (kinds.size() == 3) {
      // A small degree with a huge second order: a few steps (or none, for
      // an order above the degree) at any argument.
      cartesian({small_orders(), huge_orders(), short_doubles()}, out);
    } else if (fn.name == std::string("velth_sph_bessel") || fn.name == std::string("velth_sph_neumann")) {
      // Huge orders at arguments below 1 run the series, not a recurrence
      // (Y at n = 2^31 - 2 and x = 1 takes some 20 seconds).
      std::vector<double> below_one;
      for (double x : few_doubles()) {
        if (!(std::fabs(x) >= 1) || !std::isfinite(x)) below_one.push_back(x);
      }
      cartesian({huge_orders(), below_one}, out);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Records.

// The entry point of a row: velth_NAME, velth_NAMEf or velth_NAMEl.
enum class Precision { Double, Float, LongDouble };

// Bytes of a value of each precision: 8 of a double, 4 of a float, the 10 of
// the x87 format of a long double (the padding is not part of the value).
std::size_t value_bytes(Precision p) { return p == Precision::Double ? 8 : p == Precision::Float ? 4 : 10; }

// The value v (exactly a value of precision p) as its bytes.
std::array<unsigned char, 10> value_bits(long double v, Precision p) {
  std::array<unsigned char, 10> b{};
  if (p == Precision::Double) {
    const double d = static_cast<double>(v);
    std::memcpy(b.data(), &d, 8);
  } else if (p == Precision::Float) {
    const float f = static_cast<float>(v);
    std::memcpy(b.data(), &f, 4);
  } else {
    std::memcpy(b.data(), &v, 10);
  }
  return b;
}

std::string hex_bytes(const std::array<unsigned char, 10>& b, std::size_t n) {
  std::string out;
  char buf[4];
  for (std::size_t i = n; i-- > 0;) {
    std::snprintf(buf, sizeof buf, "%02x", b[i]);
    out += buf;
  }
  return out;
}

struct Record {
  std::string source;  // dataset name and line, or "adversarial"
  Precision prec = Precision::Double;
  std::array<long double, 3> args{};  // each exactly a value of prec (or an unsigned)
  std::size_t arity = 0;
  std::array<unsigned char, 10> result{};
  int err = 0;

  std::string key() const {
    std::ostringstream os;
    for (std::size_t k = 0; k < arity; ++k) {
      if (k) os << ",";
      // Unsigned arguments are held exactly and written as values of the
      // precision too (as the double functions' records always have).
      os << hex_bytes(value_bits(args[k], prec), value_bytes(prec));
    }
    return os.str();
  }
  std::string line(const std::string& fn) const {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d", err);
    return fn + " " + source + " " + key() + " " + hex_bytes(result, value_bytes(prec)) + buf;
  }
};

// --slow MS: calls slower than MS milliseconds are named on stderr (to keep
// the adversarial set affordable).
double slow_report_ms = 0;

// One exported entry point: the function's row and the precision.
struct Entry {
  const Function* fn;
  Precision prec;
  std::string name;
};

Record evaluate(const Entry& e, void* sym, const std::string& source, const std::array<long double, 3>& a) {
  Record r;
  r.source = source;
  r.prec = e.prec;
  for (std::size_t k = 0; k < 3; ++k) {
    // The argument as the entry point receives it.
    const bool is_unsigned = k < std::strlen(e.fn->kinds) && e.fn->kinds[k] == 'u';
    r.args[k] = is_unsigned || e.prec == Precision::LongDouble ? a[k]
                : e.prec == Precision::Float                   ? static_cast<long double>(static_cast<float>(a[k]))
                                                               : static_cast<long double>(static_cast<double>(a[k]));
  }
  r.arity = std::strlen(e.fn->kinds);
  const auto start = std::chrono::steady_clock::now();
  errno = kErrnoSentinel;
  long double v;
  if (e.prec == Precision::Double) {
    Args d{};
    for (std::size_t k = 0; k < 3; ++k) d[k] = static_cast<double>(r.args[k]);
    v = call(*e.fn, sym, d);
  } else if (e.prec == Precision::Float) {
    v = call_as<float>(*e.fn, sym, r.args);
  } else {
    v = call_as<long double>(*e.fn, sym, r.args);
  }
  r.err = errno;
  if (slow_report_ms > 0) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > slow_report_ms) std::cerr << "slow (" << ms << " ms): " << r.key() << " " << e.name << '\n';
  }
  r.result = value_bits(v, e.prec);
  return r;
}

struct Options {
  std::string library = VELTH_BITCHECK_LIBRARY;
  std::string data_dir = VELTH_BITCHECK_DATA_DIR;
  std::string header = VELTH_BITCHECK_HEADER;
};

// The exported names the header declares.
std::set<std::string> declared(const std::string& header) {
  std::ifstream in(header);
  if (!in) throw std::runtime_error("cannot read " + header);
  std::set<std::string> names;
  // A declaration reads "VELTH_API TYPE velth_name(", TYPE double, float or
  // long double: the tokens in order, the name running up to the
  // parenthesis. (A plain token scan: g++ 12 warns inside its own <regex> at
  // -O2.)
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string api, type, name;
    if (!(words >> api >> type) || api != "VELTH_API") continue;
    if (type == "long" && !(words >> type)) continue;
    if ((type != "double" && type != "float") || !(words >> name)) continue;
    const std::size_t paren = name.find('(');
    if (paren != std::string::npos) name.erase(paren);
    if (name.rfind("velth_", 0) == 0 && name.size() > 6) names.insert(name);
  }
  return names;
}

// Every entry point: the 21 double functions first, in table order (their
// records and fingerprints are those of the double functions alone), then
// the float ones, then the long double ones.
std::vector<Entry> entries() {
  std::vector<Entry> out;
  for (const Precision p : {Precision::Double, Precision::Float, Precision::LongDouble}) {
    const char* suffix = p == Precision::Float ? "f" : p == Precision::LongDouble ? "l" : "";
    for (const Function& f : kFunctions) out.push_back({&f, p, std::string(f.name) + suffix});
  }
  return out;
}

// Records of every entry point in order: its dataset points (datasets in
// name order, points in file order), then its adversarial set. The double
// functions take their datasets (velth_NAME) and the adversarial set; the
// float ones their datasets (velth_NAMEf, float arguments) and the
// adversarial set rounded to float; the long double ones the double
// functions' datasets (every double is a long double), their own
// (velth_NAMEl) and the adversarial set.
template <class Sink>
void run(const Options& opt, Sink&& sink) {
  const std::set<std::string> names = declared(opt.header);
  const std::vector<Entry> all = entries();
  std::set<std::string> known;
  for (const Entry& e : all) known.insert(e.name);
  for (const std::string& n : names) {
    if (!known.count(n)) throw std::runtime_error(n + " is declared in the header but has no row in bitcheck.cpp");
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(opt.data_dir)) {
    if (e.path().extension() == ".tsv") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::map<std::string, std::vector<velth::test::Dataset>> by_function;
  for (const fs::path& p : files) {
    velth::test::Dataset ds = velth::test::Dataset::load_file(p.string(), p.stem().string());
    if (ds.function().rfind("velth_", 0) != 0) continue;
    if (!known.count(ds.function())) {
      throw std::runtime_error(p.string() + " names " + ds.function() + ", which bitcheck.cpp does not know");
    }
    by_function[ds.function()].push_back(std::move(ds));
  }
  const Library lib(opt.library);
  for (const Entry& e : all) {
    if (!names.count(e.name)) continue;  // a row ahead of the header it belongs to
    void* sym = lib.symbol(e.name);
    const std::string kinds = e.fn->kinds;
    std::vector<const velth::test::Dataset*> sets;
    if (e.prec == Precision::LongDouble) {
      for (const velth::test::Dataset& ds : by_function[e.fn->name]) sets.push_back(&ds);
    }
    for (const velth::test::Dataset& ds : by_function[e.name]) sets.push_back(&ds);
    for (const velth::test::Dataset* ds : sets) {
      if (ds->arity() != kinds.size()) throw std::runtime_error(ds->name() + ": arity differs from " + e.name);
      for (const velth::test::RefPoint& p : ds->points()) {
        std::array<long double, 3> a{};
        for (std::size_t k = 0; k < kinds.size(); ++k) a[k] = ds->ld(p, k);
        sink(e, evaluate(e, sym, ds->name() + ":" + std::to_string(p.line), a));
      }
    }
    for (const Args& d : adversarial(*e.fn)) {
      const std::array<long double, 3> a{d[0], d[1], d[2]};
      sink(e, evaluate(e, sym, "adversarial", a));
    }
  }
}

struct Fnv {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  void add(const void* p, std::size_t n) {
    const unsigned char* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= c[i];
      h *= 0x100000001b3ULL;
    }
  }
};

int digest(const Options& opt, const std::string& out_file) {
  struct Sum {
    Fnv fnv;
    std::size_t count = 0;
  };
  std::map<std::string, Sum> sums;
  std::vector<std::string> order;
  run(opt, [&](const Entry& e, const Record& r) {
    auto it = sums.find(e.name);
    if (it == sums.end()) {
      order.push_back(e.name);
      it = sums.emplace(e.name, Sum{}).first;
    }
    const std::size_t n = value_bytes(r.prec);
    for (std::size_t k = 0; k < r.arity; ++k) it->second.fnv.add(value_bits(r.args[k], r.prec).data(), n);
    it->second.fnv.add(r.result.data(), n);
    const std::int32_t err = r.err;
    it->second.fnv.add(&err, sizeof err);
    ++it->second.count;
  });
  std::ostringstream os;
  for (const std::string& n : order) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %016" PRIx64 " %zu\n", sums[n].fnv.h, sums[n].count);
    os << n << buf;
  }
  if (out_file.empty()) {
    std::cout << os.str();
  } else {
    std::ofstream f(out_file);
    f << os.str();
    if (!f) throw std::runtime_error("cannot write " + out_file);
  }
  return 0;
}

int dump(const Options& opt, const std::string& file) {
  std::ofstream f(file);
  run(opt, [&](const Entry& e, const Record& r) { f << r.line(e.name) << '\n'; });
  if (!f) throw std::runtime_error("cannot write " + file);
  return 0;
}

// Compares with a dump record by record, in order; a function whose records
// are in a different number is reported at the first point past the shorter.
int compare(const Options& opt, const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::map<std::string, std::vector<std::string>> expected;
  std::string line;
  while (std::getline(in, line)) expected[line.substr(0, line.find(' '))].push_back(line);
  std::map<std::string, std::size_t> seen, differing;
  std::vector<std::string> order;
  run(opt, [&](const Entry& e, const Record& r) {
    std::size_t& i = seen[e.name];
    if (i == 0) order.push_back(e.name);
    const std::vector<std::string>& want = expected[e.name];
    const std::string got = r.line(e.name);
    if (i >= want.size() || want[i] != got) {
      if (differing[e.name]++ == 0) {
        std::cout << e.name << ": first difference at record " << i << "\n  expected: "
                  << (i < want.size() ? want[i] : "(no more records)") << "\n  got:      " << got << '\n';
        char buf[256];
        std::string args;
        for (std::size_t k = 0; k < r.arity; ++k) {
          std::snprintf(buf, sizeof buf, "%s%.21Lg (%La)", k ? ", " : "", r.args[k], r.args[k]);
          args += buf;
        }
        std::snprintf(buf, sizeof buf, "%s, errno %d", hex_bytes(r.result, value_bytes(r.prec)).c_str(), r.err);
        std::cout << "  point:    " << e.name << "(" << args << ") = " << buf << '\n';
      }
    }
    ++i;
  });
  int status = 0;
  for (const std::string& n : order) {
    if (seen[n] != expected[n].size()) {
      std::cout << n << ": " << seen[n] << " records, the dump has " << expected[n].size() << '\n';
      status = 1;
    }
    if (differing[n]) {
      std::cout << n << ": " << differing[n] << " of " << seen[n] << " records differ\n";
      status = 1;
    }
  }
  for (const auto& [n, recs] : expected) {
    if (!seen.count(n)) {
      std::cout << n << ": in the dump (" << recs.size() << " records) but not evaluated\n";
      status = 1;
    }
  }
  if (status == 0) std::cout << "all records identical\n";
  return status;
}

int usage() {
  std::cerr << "usage: velth-bitcheck [--library SO] [--data DIR] [--header FILE] [--slow MS] digest [FILE] | dump FILE | compare FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--slow" && i + 1 < argc) {
      slow_report_ms = std::atof(argv[++i]);
    } else if (a == "--library" && i + 1 < argc) {
      opt.library = argv[++i];
    } else if ((a == "--data" || a == "--header") && i + 1 < argc) {
      (a == "--data" ? opt.data_dir : opt.header) = argv[++i];
    } else {
      rest.push_back(a);
    }
  }
  if (rest.empty()) return usage();
  try {
    if (rest[0] == "digest" && rest.size() <= 2) return digest(opt, rest.size() == 2 ? rest[1] : "");
    if (rest[0] == "dump" && rest.size() == 2) return dump(opt, rest[1]);
    if (rest[0] == "compare" && rest.size() == 2) return compare(opt, rest[1]);
  } catch (const std::exception& e) {
    std::cerr << "velth-bitcheck: " << e.what() << '\n';
    return 2;
  }
  return usage();
}
