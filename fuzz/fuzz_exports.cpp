// libFuzzer harness for the exported functions.
//
// Input: byte 0 picks the function (modulo 21, by the fixed ids below), then
// its arguments follow in order, each from raw little-endian bytes: 8 for a
// double (its bit pattern, so NaNs with any payload, infinities, denormals and
// signed zeros all occur), 4 for an unsigned (the whole 32-bit range). Missing
// bytes read as zero. fuzz/make_corpus.py writes inputs in this format.
//
// Each call runs with errno set to a sentinel and must satisfy:
//   1. no crash, no sanitizer report (ASan, UBSan), no exception;
//   2. errno afterwards is the sentinel, EDOM or ERANGE;
//   3. an infinite result comes with ERANGE, and so does a nonzero result
//      below DBL_MIN: every result passes the narrowing check, which reports
//      both;
//   4. a NaN result never comes with ERANGE. Under the errno policy every
//      ERANGE report hands back a value that is not NaN (an overflow +-inf, an
//      underflow 0, a denormal itself, a failed integer conversion the
//      saturated integer) and the narrowing passes a NaN silently, so ERANGE
//      with NaN means an overflow guard acted on a NaN, or a reported
//      overflow's infinity was lost in a later inf - inf or inf * 0. The one
//      legitimate pair is a rounding report on an order taken from a NaN or
//      infinite double argument, whose value is then NaN because it depends
//      on that argument: rows whose functions convert a double order to an
//      integer declare it through nan_erange_ok;
//   5. a NaN result from arguments that are all finite comes with EDOM (a
//      domain error or a pole): a NaN without a report is a failure reported
//      as success.
// A violation prints the call and aborts, so libFuzzer keeps the input.
//
// Order-linear cost: the degree recurrences run one step per degree (up to
// 2^32 steps, about 40 s). For finite arguments the rows' bound functions
// reduce such degrees to at most kMaxSteps steps, keeping the forms the
// functions read specially (a degree read as a negative int, an order above
// the degree); with a NaN or infinite argument the degree is kept whole, since
// the recurrences must stop at the first NaN term. tools/latency times the
// huge degrees at finite arguments.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "functions.hpp"

namespace {

constexpr int kSentinel = 12345;
constexpr unsigned kMaxSteps = 1u << 14;

// Fixed ids: a corpus file keeps naming the same function when functions are
// added. Ids of functions that are not in this build are skipped.
constexpr const char* kIds[] = {
    "assoc_laguerre", "assoc_legendre", "beta",     "comp_ellint_1", "comp_ellint_2", "comp_ellint_3",
    "cyl_bessel_i",   "cyl_bessel_j",   "cyl_bessel_k", "cyl_neumann", "ellint_1",     "ellint_2",
    "ellint_3",       "expint",         "hermite",  "laguerre",      "legendre",      "riemann_zeta",
    "sph_bessel",     "sph_legendre",   "sph_neumann",
};
constexpr std::size_t kIdCount = sizeof(kIds) / sizeof(kIds[0]);

struct Args {
  double d[4] = {0, 0, 0, 0};
  unsigned u[4] = {0, 0, 0, 0};
  std::size_t nd = 0, nu = 0;
  bool all_finite() const {
    for (std::size_t i = 0; i < nd; ++i) {
      if (!std::isfinite(d[i])) return false;
    }
    return true;
  }
};

// ---------------------------------------------------------------------------
// Order-linear cost bounds (applied only when every double argument is finite).

unsigned reduce(unsigned steps) { return steps % (kMaxSteps + 1); }

// L_n, L_n^m, H_n: n steps.
void bound_first_degree(Args& a) { a.u[0] = reduce(a.u[0]); }

// A degree read as a signed int: l < 0 stands for -l - 1.
std::uint32_t legendre_degree(unsigned l) {
  const int s = static_cast<int>(l);
  return s < 0 ? static_cast<std::uint32_t>(-(s + 1)) : l;
}
unsigned encode_degree(std::uint32_t degree, bool negative_form) { return negative_form ? ~degree : degree; }

// P_l: |l| steps (x outside [-1, 1] is a domain error before any step).
void bound_legendre(Args& a) {
  const bool neg = static_cast<int>(a.u[0]) < 0;
  a.u[0] = encode_degree(reduce(legendre_degree(a.u[0])), neg);
}

// P_l^m: l - |m| steps for |m| <= l, none above (degree and order read as
// signed ints). The degree is brought to |m| + ((l - |m|) mod (kMaxSteps + 1)).
void bound_assoc_legendre(Args& a) {
  const bool neg = static_cast<int>(a.u[0]) < 0;
  const std::uint32_t l = legendre_degree(a.u[0]);
  const int m = static_cast<int>(a.u[1]);
  const std::uint64_t am = m < 0 ? -static_cast<std::int64_t>(m) : m;
  if (am > l) return;
  a.u[0] = encode_degree(static_cast<std::uint32_t>(am + reduce(static_cast<std::uint32_t>(l - am))), neg);
}

// Y_l^m: l - |m| steps for |m| <= l (l unsigned, m read as a signed int).
void bound_sph_legendre(Args& a) {
  const int m = static_cast<int>(a.u[1]);
  const std::uint64_t am = m < 0 ? -static_cast<std::int64_t>(m) : m;
  if (am > a.u[0]) return;
  a.u[0] = static_cast<unsigned>(am + reduce(static_cast<unsigned>(a.u[0] - am)));
}

// ---------------------------------------------------------------------------
// NaN with ERANGE accepted (invariant 4).

// The amplitude reduction rounds phi / (pi/2) to an integer: a NaN amplitude
// is a failed rounding (ERANGE), and the value is NaN.
bool nan_amplitude_k_phi(const Args& a) { return std::isnan(a.d[1]); }
bool nan_amplitude_k_nu_phi(const Args& a) { return std::isnan(a.d[2]); }

// Y_nu: an infinite order is a failed conversion of the order to int
// (ERANGE), and the value is NaN (finite orders beyond int are evaluated).
bool order_outside_int(const Args& a) { return std::isinf(a.d[0]); }

// I_nu and K_nu: an infinite or NaN order is a failed conversion of the order
// (ERANGE); the value is NaN for a NaN order and for some infinite ones
// (finite orders beyond int are evaluated, no conversion).
bool order_outside_int_nearest(const Args& a) { return !std::isfinite(a.d[0]); }

struct FuzzRow {
  const char* name;
  void (*bound)(Args&);               // nullptr: no order-linear cost
  bool (*nan_erange_ok)(const Args&);  // nullptr: NaN with ERANGE is never right
};

// One row per exported function.
constexpr FuzzRow kRows[] = {
    {"assoc_laguerre", bound_first_degree, nullptr},
    {"assoc_legendre", bound_assoc_legendre, nullptr},
    {"beta", nullptr, nullptr},
    {"comp_ellint_1", nullptr, nullptr},
    {"comp_ellint_2", nullptr, nullptr},
    {"comp_ellint_3", nullptr, nullptr},
    {"cyl_bessel_i", nullptr, order_outside_int_nearest},  // the Bessel functions run no recurrence of
    {"cyl_bessel_j", nullptr, nullptr},                    // the order's length: no bound
    {"cyl_bessel_k", nullptr, order_outside_int_nearest},
    {"cyl_neumann", nullptr, order_outside_int},
    {"ellint_1", nullptr, nan_amplitude_k_phi},
    {"ellint_2", nullptr, nan_amplitude_k_phi},
    {"ellint_3", nullptr, nan_amplitude_k_nu_phi},
    {"expint", nullptr, nullptr},
    {"hermite", bound_first_degree, nullptr},
    {"laguerre", bound_first_degree, nullptr},
    {"legendre", bound_legendre, nullptr},
    {"riemann_zeta", nullptr, nullptr},
    {"sph_bessel", nullptr, nullptr},
    {"sph_legendre", bound_sph_legendre, nullptr},
    {"sph_neumann", nullptr, nullptr},
};

struct Entry {
  const velth_eval::Function* f = nullptr;
  const FuzzRow* row = nullptr;
};
Entry g_entries[kIdCount];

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

[[noreturn]] void finding(const char* what, const velth_eval::Function* f, const Args& a, double r, int e) {
  std::string call = std::string("velth_") + f->name + "(";
  std::size_t id = 0, iu = 0;
  char buf[96];
  for (const char* k = f->kinds; *k; ++k) {
    if (k != f->kinds) call += ", ";
    if (*k == 'u') {
      std::snprintf(buf, sizeof buf, "%u", a.u[iu++]);
    } else {
      const double v = a.d[id++];
      std::snprintf(buf, sizeof buf, "%a = %.17g", v, v);
    }
    call += buf;
  }
  call += ")";
  std::fprintf(stderr, "FINDING: %s\n  %s -> %a (%.17g), errno %d (%s)\n", what, call.c_str(), r, r, e,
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
  const Entry& entry = g_entries[data[0] % kIdCount];
  if (entry.f == nullptr) return 0;
  const velth_eval::Function* f = entry.f;
  Args a;
  std::size_t pos = 1;
  auto take = [&](void* out, std::size_t n) {
    unsigned char bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < n && pos < size; ++i) bytes[i] = data[pos++];
    std::memcpy(out, bytes, n);  // x86-64: little-endian, as the format says
  };
  for (const char* k = f->kinds; *k; ++k) {
    if (*k == 'u') {
      take(&a.u[a.nu++], 4);
    } else {
      take(&a.d[a.nd++], 8);
    }
  }
  if (entry.row->bound != nullptr && a.all_finite()) entry.row->bound(a);

  double r;
  errno = kSentinel;
  try {
    r = f->call(a.d, a.u);
  } catch (...) {
    finding("an exception left the exported function", f, a, 0.0, errno);
  }
  const int e = errno;
  if (e != kSentinel && e != EDOM && e != ERANGE) finding("errno is neither untouched, EDOM nor ERANGE", f, a, r, e);
  if (std::isinf(r) && e != ERANGE) finding("an infinite result without ERANGE", f, a, r, e);
  if (r != 0 && std::fabs(r) < DBL_MIN && e != ERANGE) finding("a denormal result without ERANGE", f, a, r, e);
  if (std::isnan(r)) {
    if (e == ERANGE && (entry.row->nan_erange_ok == nullptr || !entry.row->nan_erange_ok(a))) {
      finding("a NaN result with ERANGE", f, a, r, e);
    }
    if (e == kSentinel && a.all_finite()) finding("a NaN result from finite arguments without EDOM", f, a, r, e);
  }
  return 0;
}
