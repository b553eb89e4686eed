// velth-eval: evaluates one of the library's functions from the command line.
//
//   velth-eval [--precision P] NAME ARG...    prints "VALUE<TAB>ERRNO"
//   velth-eval [--precision P] NAME ... A:B:S ...
//                                   one argument given as START:STOP:STEP prints
//                                   a table, one line per point: args, value, errno
//   velth-eval --list               lists the known functions
//
// P is double (the default: velth_NAME), float (velth_NAMEf) or long-double
// (velth_NAMEl); the floating arguments are read, stepped and printed in that
// type. VALUE is printed with the digits that read back as the same value:
// 9 significant digits for float, 17 for double, 21 for long double. ERRNO is
// 0, EDOM or ERANGE. Bad input gets a one-line message on stderr and exit
// status 2.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "functions.hpp"

namespace {

constexpr long kMaxPoints = 1000000;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "velth-eval: %s\n", message.c_str());
  std::exit(2);
}

const char* errno_name(int e) {
  if (e == 0) return "0";
  if (e == EDOM) return "EDOM";
  if (e == ERANGE) return "ERANGE";
  static thread_local char buf[32];
  std::snprintf(buf, sizeof buf, "%d", e);
  return buf;
}

std::string known_names() {
  std::string s;
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (i) s += ", ";
    s += velth_eval::functions()[i].name;
  }
  return s;
}

const velth_eval::Function* find(const char* name) {
  if (std::strncmp(name, "velth_", 6) == 0) name += 6;
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (std::strcmp(velth_eval::functions()[i].name, name) == 0) return &velth_eval::functions()[i];
  }
  return nullptr;
}

// The precision of the call: the argument and result type, its entry point
// in the table, how it reads text and how it prints.
template <class Real>
struct Precision;

template <>
struct Precision<float> {
  static constexpr const char* name = "float";
  static float parse(const char* s, char** end) { return std::strtof(s, end); }
  static void print(float v) { std::printf("%.9g", static_cast<double>(v)); }
  static float call(const velth_eval::Function& f, const float* d, const unsigned* u) { return f.call_f(d, u); }
};

template <>
struct Precision<double> {
  static constexpr const char* name = "double";
  static double parse(const char* s, char** end) { return std::strtod(s, end); }
  static void print(double v) { std::printf("%.17g", v); }
  static double call(const velth_eval::Function& f, const double* d, const unsigned* u) { return f.call(d, u); }
};

template <>
struct Precision<long double> {
  static constexpr const char* name = "long double";
  static long double parse(const char* s, char** end) { return std::strtold(s, end); }
  static void print(long double v) { std::printf("%.21Lg", v); }
  static long double call(const velth_eval::Function& f, const long double* d, const unsigned* u) {
    return f.call_l(d, u);
  }
};

// A floating number of type Real: the whole text must parse; inf and nan are
// accepted, a finite value beyond the type's range or one that underflows to
// zero is not.
template <class Real>
Real parse_real(const std::string& text, const std::string& what) {
  if (text.empty()) fail("empty number for " + what);
  errno = 0;
  char* end = nullptr;
  const Real v = Precision<Real>::parse(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') fail("cannot parse '" + text + "' as a number for " + what);
  if (errno == ERANGE && (std::isinf(v) || v == 0)) {
    fail("'" + text + "' is out of the " + Precision<Real>::name + " range for " + what);
  }
  return v;
}

unsigned parse_unsigned(const std::string& text, const std::string& what) {
  if (text.empty() || text[0] < '0' || text[0] > '9') {
    fail("cannot parse '" + text + "' as an unsigned integer for " + what);
  }
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (*end != '\0') fail("cannot parse '" + text + "' as an unsigned integer for " + what);
  if (errno == ERANGE || v > 4294967295ULL) fail("'" + text + "' is out of the unsigned range for " + what);
  return static_cast<unsigned>(v);
}

// A range of an argument: unsigned bounds are held exactly in the long double
// fields, floating ones in Real (the points are start + p step in Real).
template <class Real>
struct Range {
  Real start = 0, stop = 0, step = 0;
  long double ustart = 0, ustep = 0;
  long points = 1;
};

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string::size_type begin = 0;
  for (;;) {
    const auto pos = s.find(sep, begin);
    parts.push_back(s.substr(begin, pos - begin));
    if (pos == std::string::npos) break;
    begin = pos + 1;
  }
  return parts;
}

template <class Real>
Range<Real> parse_range(const std::string& text, char kind, const std::string& what) {
  const auto parts = split(text, ':');
  if (parts.size() != 3) fail("a range is START:STOP:STEP, got '" + text + "' for " + what);
  Range<Real> r;
  double count;
  if (kind == 'u') {
    const long double start = parse_unsigned(parts[0], what);
    const long double stop = parse_unsigned(parts[1], what);
    const long double step = parse_unsigned(parts[2], what);
    if (step == 0) fail("the step of '" + text + "' must be positive for " + what);
    if (stop < start) fail("the range '" + text + "' is empty for " + what);
    r.ustart = start;
    r.ustep = step;
    count = std::floor(static_cast<double>((stop - start) / step) * (1 + 1e-12)) + 1;
  } else {
    r.start = parse_real<Real>(parts[0], what);
    r.stop = parse_real<Real>(parts[1], what);
    r.step = parse_real<Real>(parts[2], what);
    if (!std::isfinite(r.start) || !std::isfinite(r.stop) || !std::isfinite(r.step)) {
      fail("the range '" + text + "' must have finite bounds and step for " + what);
    }
    if (r.step == 0 || (r.stop - r.start) / r.step < 0) {
      fail("the step of '" + text + "' does not lead from START to STOP for " + what);
    }
    count = std::floor(static_cast<double>((r.stop - r.start) / r.step) * (1 + 1e-12)) + 1;
  }
  if (!(count <= kMaxPoints)) fail("the range '" + text + "' has more than 1000000 points for " + what);
  r.points = static_cast<long>(count);
  return r;
}

// Parses the arguments in precision Real and prints the call's value(s).
template <class Real>
int run(const velth_eval::Function& fn, int nargs, char** args) {
  const std::size_t n = std::strlen(fn.kinds);
  const auto names = split(fn.arg_names, ' ');
  // Parse every argument; at most one may be a range.
  std::vector<Real> reals(n, Real(0));
  std::vector<unsigned> uints(n, 0u);
  int range_pos = -1;
  Range<Real> range;
  for (std::size_t i = 0; i < n && static_cast<int>(i) < nargs; ++i) {
    const std::string text = args[i];
    const std::string what = "argument " + names[i];
    if (text.find(':') != std::string::npos) {
      if (range_pos >= 0) fail("only one argument may be a START:STOP:STEP range");
      range_pos = static_cast<int>(i);
      range = parse_range<Real>(text, fn.kinds[i], what);
    } else if (fn.kinds[i] == 'u') {
      uints[i] = parse_unsigned(text, what);
    } else {
      reals[i] = parse_real<Real>(text, what);
    }
  }

  Real d[4];
  unsigned u[4];
  for (long p = 0; p < range.points; ++p) {
    if (range_pos >= 0) {
      if (fn.kinds[range_pos] == 'u') {
        uints[range_pos] = static_cast<unsigned>(range.ustart + static_cast<long double>(p) * range.ustep);
      } else {
        reals[range_pos] = range.start + static_cast<Real>(p) * range.step;
      }
    }
    std::size_t nd = 0, nu = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (fn.kinds[i] == 'u') {
        u[nu++] = uints[i];
      } else {
        d[nd++] = reals[i];
      }
    }
    errno = 0;
    const Real result = Precision<Real>::call(fn, d, u);
    const int e = errno;
    if (range_pos >= 0) {
      for (std::size_t i = 0; i < n; ++i) {
        if (fn.kinds[i] == 'u') {
          std::printf("%u", uints[i]);
        } else {
          Precision<Real>::print(reals[i]);
        }
        std::printf("\t");
      }
    }
    Precision<Real>::print(result);
    std::printf("\t%s\n", errno_name(e));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage =
      "usage: velth-eval [--precision float|double|long-double] NAME ARG... (one ARG may be START:STOP:STEP); "
      "velth-eval --list";
  int first = 1;
  std::string precision = "double";
  if (first < argc && std::strncmp(argv[first], "--precision", 11) == 0) {
    const std::string opt = argv[first];
    if (opt == "--precision") {
      if (first + 1 >= argc) fail("--precision needs float, double or long-double");
      precision = argv[first + 1];
      first += 2;
    } else if (opt.rfind("--precision=", 0) == 0) {
      precision = opt.substr(12);
      first += 1;
    } else {
      fail(std::string("unknown option '") + opt + "'; " + usage);
    }
    if (precision != "float" && precision != "double" && precision != "long-double") {
      fail("unknown precision '" + precision + "': float, double or long-double");
    }
  }
  if (argc <= first) fail(usage);
  const std::string name = argv[first];
  if (name == "--list" || name == "--help" || name == "-h") {
    for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
      const auto& f = velth_eval::functions()[i];
      std::printf("%s %s\n", f.name, f.arg_names);
    }
    return 0;
  }
  const velth_eval::Function* fn = find(argv[first]);
  if (fn == nullptr) fail("unknown function '" + name + "'; known: " + known_names());

  const std::size_t nargs = std::strlen(fn->kinds);
  const int given = argc - first - 1;
  if (static_cast<std::size_t>(given) != nargs) {
    fail(std::string(fn->name) + " takes " + std::to_string(nargs) + " argument(s): " + fn->arg_names + ", got " +
         std::to_string(given));
  }
  char** args = argv + first + 1;
  if (precision == "float") return run<float>(*fn, given, args);
  if (precision == "long-double") return run<long double>(*fn, given, args);
  return run<double>(*fn, given, args);
}
