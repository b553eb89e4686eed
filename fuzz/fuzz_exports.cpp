// libFuzzer harness for the exported functions.
//
// Input: byte 0 picks the entry point, modulo 63: id = byte % 63 names the
// function (id % 21, by the fixed ids below) and the precision (id / 21: 0
// the double function velth_NAME, 1 the float one velth_NAMEf, 2 the long
// double one velth_NAMEl). Its arguments follow in order, each from raw
// little-endian bytes: 8 for a double, 4 for a float, 10 for a long double
// (the x87 format), each its bit pattern, so NaNs with any payload,
// infinities, denormals and signed zeros all occur (the long double encodings
// the x87 rejects as invalid are read as NaN), and 4 for an unsigned (the
// whole 32-bit range). Missing bytes read as zero.
// fuzz/make_corpus.py writes inputs in this format.
//
// Each call runs with errno set to a sentinel and must satisfy:
//   1. no crash, no sanitizer report (ASan, UBSan), no exception;
//   2. errno afterwards is the sentinel, EDOM or ERANGE;
//   3. a NaN argument leaves errno untouched and never gives an infinite
//      result (a NaN is no domain error and no range error; the value is NaN,
//      or one that does not depend on that argument);
//   4. an infinite result of finite arguments comes with ERANGE (the
//      overflow), and so does a nonzero result below the smallest normal
//      value of the precision (FLT_MIN, DBL_MIN, LDBL_MIN): every result
//      passes the narrowing check of its precision, which reports both. An infinite or zero
//      result of an infinite argument is its exact limit and comes without
//      errno, except where a finite argument puts a pole in the way (F(+-inf,
//      +-1), K_inf(0)): rows declare those through inf_erange_ok;
//   5. a NaN result never comes with ERANGE. Under the errno policy every
//      ERANGE report hands back a value that is not NaN (an overflow +-inf, an
//      underflow 0, a denormal itself, a failed integer conversion the
//      saturated integer) and the narrowing passes a NaN silently, so ERANGE
//      with NaN means an overflow guard acted on a NaN, or a reported
//      overflow's infinity was lost in a later inf - inf or inf * 0 (finite
//      Bessel orders beyond the int range are evaluated, so no row has a
//      legitimate pair today; a row would declare one through nan_erange_ok);
//   6. a NaN result from arguments none of which is NaN comes with EDOM (a
//      domain error, a pole, or an infinite argument without a limit): a NaN
//      without a report is a failure reported as success.
// A violation prints the call and aborts, so libFuzzer keeps the input.
//
// Cost: every family is bounded at every degree and order (the polynomial
// families by their asymptotic methods, the Bessel functions by their
// expansions in the order and Steed's method at the order itself, with no
// recurrence of the order's length), so every function is called with its
// arguments whole. tools/latency times the huge degrees and orders.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

#include "functions.hpp"

namespace {

constexpr int kSentinel = 12345;

// Fixed ids: a corpus file keeps naming the same function when functions are
// added. Ids of functions that are not in this build are skipped.
constexpr const char* kIds[] = {
    "assoc_laguerre", "assoc_legendre", "beta",     "comp_ellint_1", "comp_ellint_2", "comp_ellint_3",
    "cyl_bessel_i",   "cyl_bessel_j",   "cyl_bessel_k", "cyl_neumann", "ellint_1",     "ellint_2",
    "ellint_3",       "expint",         "hermite",  "laguerre",      "legendre",      "riemann_zeta",
    "sph_bessel",     "sph_legendre",   "sph_neumann",
};
constexpr std::size_t kIdCount = sizeof(kIds) / sizeof(kIds[0]);

// The precision of an entry point, from the id's third.
enum class Precision { Double, Float, LongDouble };

// The arguments, the floating ones held as long double (exact for all three
// types; a float or double argument is read and kept in its own type).
struct Args {
  long double d[4] = {0, 0, 0, 0};
  unsigned u[4] = {0, 0, 0, 0};
  std::size_t nd = 0, nu = 0;
  bool all_finite() const {
    for (std::size_t i = 0; i < nd; ++i) {
      if (!std::isfinite(d[i])) return false;
    }
    return true;
  }
  bool any_nan() const {
    for (std::size_t i = 0; i < nd; ++i) {
      if (std::isnan(d[i])) return true;
    }
    return false;
  }
};

// ---------------------------------------------------------------------------
// An infinite result with ERANGE from an infinite argument accepted
// (invariant 4): a pole of the finite arguments that the infinity passes.

// F(+-inf, +-1): the integral diverges at pi/2.
bool modulus_one_k_phi(const Args& a) { return std::fabs(a.d[0]) == 1 && std::isinf(a.d[1]); }
// Pi(0, +-inf, +-1) = F(+-inf, +-1).
bool modulus_one_first_kind(const Args& a) {
  return std::fabs(a.d[0]) == 1 && a.d[1] == 0 && std::isinf(a.d[2]);
}
// K_{+-inf}(0): the pole at x = 0 of the integral orders.
bool pole_at_zero(const Args& a) { return a.d[1] == 0; }

struct FuzzRow {
  const char* name;
  bool (*nan_erange_ok)(const Args&);  // nullptr: NaN with ERANGE is never right
  bool (*inf_erange_ok)(const Args&);  // nullptr: an infinite argument's infinity never comes with ERANGE
};

// One row per exported function.
constexpr FuzzRow kRows[] = {
    {"assoc_laguerre", nullptr, nullptr},
    {"assoc_legendre", nullptr, nullptr},
    {"beta", nullptr, nullptr},
    {"comp_ellint_1", nullptr, nullptr},
    {"comp_ellint_2", nullptr, nullptr},
    {"comp_ellint_3", nullptr, nullptr},
    {"cyl_bessel_i", nullptr, nullptr},
    {"cyl_bessel_j", nullptr, nullptr},
    {"cyl_bessel_k", nullptr, pole_at_zero},
    {"cyl_neumann", nullptr, nullptr},
    {"ellint_1", nullptr, modulus_one_k_phi},
    {"ellint_2", nullptr, nullptr},
    {"ellint_3", nullptr, modulus_one_first_kind},
    {"expint", nullptr, nullptr},
    {"hermite", nullptr, nullptr},
    {"laguerre", nullptr, nullptr},
    {"legendre", nullptr, nullptr},
    {"riemann_zeta", nullptr, nullptr},
    {"sph_bessel", nullptr, nullptr},
    {"sph_legendre", nullptr, nullptr},
    {"sph_neumann", nullptr, nullptr},
};

struct Entry {
  const velth_eval::Function* f = nullptr;
  const FuzzRow* row = nullptr;
};
Entry g_entries[kIdCount];

const char* suffix(Precision p) { return p == Precision::Float ? "f" : p == Precision::LongDouble ? "l" : ""; }

// The call of the entry point of precision p; its value as long double
// (exact for every precision).
long double call(const velth_eval::Function* f, Precision p, const Args& a) {
  if (p == Precision::Double) {
    double d[4];
    for (std::size_t i = 0; i < 4; ++i) d[i] = static_cast<double>(a.d[i]);
    return f->call(d, a.u);
  }
  if (p == Precision::Float) {
    float d[4];
    for (std::size_t i = 0; i < 4; ++i) d[i] = static_cast<float>(a.d[i]);
    return f->call_f(d, a.u);
  }
  return f->call_l(a.d, a.u);
}

// A long double read from 10 bytes: the encodings that no arithmetic makes
// and the x87 rejects as invalid operands (a nonzero exponent with the
// explicit integer bit clear: unnormals, pseudo-infinities and pseudo-NaNs)
// are read as a quiet NaN; every other pattern is kept.
long double canonical(long double v) {
  std::uint64_t significand;
  std::uint16_t top;
  unsigned char bytes[10];
  std::memcpy(bytes, &v, 10);
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&top, bytes + 8, 2);
  if ((top & 0x7fff) != 0 && (significand >> 63) == 0) return std::numeric_limits<long double>::quiet_NaN();
  return v;
}

// The smallest normal value of the precision.
long double smallest_normal(Precision p) {
  return p == Precision::Double ? DBL_MIN : p == Precision::Float ? FLT_MIN : LDBL_MIN;
}

[[noreturn]] void setup_error(const std::string& what) {
  std::fprintf(stderr, "fuzz_exports: %s\n", what.c_str());
  std::abort();
}

void setup() {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    const velth_eval::Function* f = &velth_eval::functions()[i];
    std::size_t id = kIdCount;
    for (std::size_t k = 0; k < kIdCount; ++k) {
      if (std::strcmp(kIds[k], f->name) == 0) id = k;
    }
    if (id == kIdCount) setup_error(std::string("no fuzz id for ") + f->name);
    const FuzzRow* row = nullptr;
    for (const FuzzRow& r : kRows) {
      if (std::strcmp(r.name, f->name) == 0) row = &r;
    }
    if (row == nullptr) setup_error(std::string("no row in kRows for ") + f->name);
    g_entries[id] = {f, row};
  }
  for (const FuzzRow& r : kRows) {
    bool found = false;
    for (const Entry& e : g_entries) found = found || (e.row == &r);
    if (!found) setup_error(std::string("row for a function not in the table: ") + r.name);
  }
}

const char* errno_name(int e) {
  if (e == kSentinel) return "untouched";
  if (e == EDOM) return "EDOM";
  if (e == ERANGE) return "ERANGE";
  return "other";
}

[[noreturn]] void finding(const char* what, const velth_eval::Function* f, Precision p, const Args& a,
                          long double r, int e) {
  std::string call_text = std::string("velth_") + f->name + suffix(p) + "(";
  std::size_t id = 0, iu = 0;
  char buf[128];
  for (const char* k = f->kinds; *k; ++k) {
    if (k != f->kinds) call_text += ", ";
    if (*k == 'u') {
      std::snprintf(buf, sizeof buf, "%u", a.u[iu++]);
    } else {
      const long double v = a.d[id++];
      std::snprintf(buf, sizeof buf, "%La = %.21Lg", v, v);
    }
    call_text += buf;
  }
  call_text += ")";
  std::fprintf(stderr, "FINDING: %s\n  %s -> %La (%.21Lg), errno %d (%s)\n", what, call_text.c_str(), r, r, e,
               errno_name(e));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t id = data[0] % (3 * kIdCount);
  const Entry& entry = g_entries[id % kIdCount];
  const Precision prec = id < kIdCount ? Precision::Double : id < 2 * kIdCount ? Precision::Float : Precision::LongDouble;
  if (entry.f == nullptr) return 0;
  const velth_eval::Function* f = entry.f;
  Args a;
  std::size_t pos = 1;
  auto take = [&](void* out, std::size_t n) {
    unsigned char bytes[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < n && pos < size; ++i) bytes[i] = data[pos++];
    std::memcpy(out, bytes, n);  // x86-64: little-endian, as the format says
  };
  for (const char* k = f->kinds; *k; ++k) {
    if (*k == 'u') {
      take(&a.u[a.nu++], 4);
    } else if (prec == Precision::Double) {
      double v;
      take(&v, 8);
      a.d[a.nd++] = v;
    } else if (prec == Precision::Float) {
      float v;
      take(&v, 4);
      a.d[a.nd++] = v;
    } else {
      long double v = 0;
      take(&v, 10);
      a.d[a.nd++] = canonical(v);
    }
  }
  // The conversions above keep a NaN's payload, quiet.

  long double r;
  errno = kSentinel;
  try {
    r = call(f, prec, a);
  } catch (...) {
    finding("an exception left the exported function", f, prec, a, 0.0L, errno);
  }
  const int e = errno;
  const bool finite = a.all_finite();
  const bool nan_argument = a.any_nan();
  const auto declared = [&](bool (*ok)(const Args&)) { return ok != nullptr && ok(a); };
  if (e != kSentinel && e != EDOM && e != ERANGE) {
    finding("errno is neither untouched, EDOM nor ERANGE", f, prec, a, r, e);
  }
  if (nan_argument) {
    if (e != kSentinel) finding("a NaN argument set errno", f, prec, a, r, e);
    if (std::isinf(r)) finding("a NaN argument gave an infinite result", f, prec, a, r, e);
  }
  if (std::isinf(r) && finite && e != ERANGE) {
    finding("an infinite result of finite arguments without ERANGE", f, prec, a, r, e);
  }
  if ((std::isinf(r) || r == 0) && !finite && !nan_argument && e != kSentinel &&
      !(e == ERANGE && declared(entry.row->inf_erange_ok))) {
    finding("an infinite argument's exact limit with errno", f, prec, a, r, e);
  }
  if (r != 0 && std::fabs(r) < smallest_normal(prec) && e != ERANGE) {
    finding("a denormal result without ERANGE", f, prec, a, r, e);
  }
  if (std::isnan(r)) {
    if (e == ERANGE && !declared(entry.row->nan_erange_ok)) finding("a NaN result with ERANGE", f, prec, a, r, e);
    if (e == kSentinel && !nan_argument) {
      finding("a NaN result from non-NaN arguments without EDOM", f, prec, a, r, e);
    }
  }
  return 0;
}
