// velth-eval: evaluates one of the library's functions from the command line.
//
//   velth-eval NAME ARG...          prints "VALUE<TAB>ERRNO"
//   velth-eval NAME ... A:B:S ...   one argument given as START:STOP:STEP prints
//                                   a table, one line per point: args, value, errno
//   velth-eval --list               lists the known functions
//
// VALUE has 17 significant digits; ERRNO is 0, EDOM or ERANGE. Bad input gets a
// one-line message on stderr and exit status 2.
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

// A double: the whole text must parse; inf and nan are accepted, a finite
// value beyond the double range or one that underflows to zero is not.
double parse_double(const std::string& text, const std::string& what) {
  if (text.empty()) fail("empty number for " + what);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') fail("cannot parse '" + text + "' as a number for " + what);
  if (errno == ERANGE && (std::isinf(v) || v == 0)) fail("'" + text + "' is out of the double range for " + what);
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

struct Range {
  double start = 0, stop = 0, step = 0;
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

Range parse_range(const std::string& text, char kind, const std::string& what) {
  const auto parts = split(text, ':');
  if (parts.size() != 3) fail("a range is START:STOP:STEP, got '" + text + "' for " + what);
  Range r;
  if (kind == 'u') {
    r.start = parse_unsigned(parts[0], what);
    r.stop = parse_unsigned(parts[1], what);
    r.step = parse_unsigned(parts[2], what);
    if (r.step == 0) fail("the step of '" + text + "' must be positive for " + what);
    if (r.stop < r.start) fail("the range '" + text + "' is empty for " + what);
  } else {
    r.start = parse_double(parts[0], what);
    r.stop = parse_double(parts[1], what);
    r.step = parse_double(parts[2], what);
    if (!std::isfinite(r.start) || !std::isfinite(r.stop) || !std::isfinite(r.step)) {
      fail("the range '" + text + "' must have finite bounds and step for " + what);
    }
    if (r.step == 0 || (r.stop - r.start) / r.step < 0) {
      fail("the step of '" + text + "' does not lead from START to STOP for " + what);
    }
  }
  const double count = std::floor((r.stop - r.start) / r.step * (1 + 1e-12)) + 1;
  if (!(count <= kMaxPoints)) fail("the range '" + text + "' has more than 1000000 points for " + what);
  r.points = static_cast<long>(count);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: velth-eval NAME ARG... (one ARG may be START:STOP:STEP); velth-eval --list");
  const std::string first = argv[1];
  if (first == "--list" || first == "--help" || first == "-h") {
    for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
      const auto& f = velth_eval::functions()[i];
      std::printf("%s %s\n", f.name, f.arg_names);
    }
    return 0;
  }
  const velth_eval::Function* fn = find(argv[1]);
  if (fn == nullptr) fail("unknown function '" + first + "'; known: " + known_names());

  const std::size_t nargs = std::strlen(fn->kinds);
  if (static_cast<std::size_t>(argc - 2) != nargs) {
    fail(std::string(fn->name) + " takes " + std::to_string(nargs) + " argument(s): " + fn->arg_names + ", got " +
         std::to_string(argc - 2));
  }
  const auto names = split(fn->arg_names, ' ');

  // Parse every argument; at most one may be a range.
  std::vector<double> values(nargs);
  int range_pos = -1;
  Range range;
  for (std::size_t i = 0; i < nargs; ++i) {
    const std::string text = argv[2 + i];
    const std::string what = "argument " + names[i];
    if (text.find(':') != std::string::npos) {
      if (range_pos >= 0) fail("only one argument may be a START:STOP:STEP range");
      range_pos = static_cast<int>(i);
      range = parse_range(text, fn->kinds[i], what);
    } else if (fn->kinds[i] == 'u') {
      values[i] = parse_unsigned(text, what);
    } else {
      values[i] = parse_double(text, what);
    }
  }

  double d[4];
  unsigned u[4];
  for (long p = 0; p < range.points; ++p) {
    if (range_pos >= 0) values[range_pos] = range.start + static_cast<double>(p) * range.step;
    std::size_t nd = 0, nu = 0;
    for (std::size_t i = 0; i < nargs; ++i) {
      if (fn->kinds[i] == 'u') {
        u[nu++] = static_cast<unsigned>(values[i]);
      } else {
        d[nd++] = values[i];
      }
    }
    errno = 0;
    const double result = fn->call(d, u);
    const int e = errno;
    if (range_pos >= 0) {
      for (std::size_t i = 0; i < nargs; ++i) {
        if (fn->kinds[i] == 'u') {
          std::printf("%u\t", static_cast<unsigned>(values[i]));
        } else {
          std::printf("%.17g\t", values[i]);
        }
      }
    }
    std::printf("%.17g\t%s\n", result, errno_name(e));
  }
  return 0;
}
