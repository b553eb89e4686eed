/*
 * Turns tab-separated reference data into points whose exact value is held as a sum hi + lo of two
 * long doubles, measures computed results against them in units in the last place, and condenses
 * the errors into statistics per region. Loading ends in Dataset::parse, which checks each field
 * as it reads and throws on the first bad one. A test then reads the arguments back with the typed
 * getters, gets an error from one of the ulp or envelope functions and hands it to
 * AccuracyReport::add. The tables and the pass or fail assertions are all computed from those
 * samples through stats. A report holds pointers to the dataset and its points, so the dataset
 * must outlive it and stay in place.
 */
#include "accuracy.hpp"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

#ifndef VELTH_TEST_DATA_DIR
#error "VELTH_TEST_DATA_DIR must name the directory of the reference data"
#endif

namespace velth::test {
namespace {

// The error given to a result that cannot be measured, such as a NaN against a finite reference;
// it exceeds any finite bound, so the point fails its test.
constexpr double inf = std::numeric_limits<double>::infinity();

// A line of 0 means the complaint concerns the file as a whole, and no line number is printed.
[[noreturn]] void malformed(const std::string& source, std::size_t line, const std::string& what) {
  std::ostringstream os;
  os << source;
  if (line) os << ":" << line;
  os << ": " << what;
  throw std::runtime_error(os.str());
}

// Keeps empty fields, so the count is the number of separators plus one: "a", tab, tab, "b" gives
// three fields and an empty string gives one. The field count check in parse relies on this.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = s.find(sep, start);
    out.push_back(s.substr(start, pos - start));
    if (pos == std::string::npos) return out;
    start = pos + 1;
  }
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  // A blank string must return here, because substr throws when it starts at npos.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// False when nothing follows position from, so neither an empty string nor a lone "-" passes as a
// number.
bool all_digits(const std::string& s, std::size_t from) {
  if (s.size() <= from) return false;
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// A finite floating value occupying the whole field.
bool parse_long_double(const std::string& s, long double& v) {
  // strtold skips leading white space by itself, so it is refused here; trailing text is caught
  // below by comparing end with the end of the string.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtold(s.c_str(), &end);
  // isfinite refuses the words "inf" and "nan" as well as a number that overflows to infinity.
  return end == s.c_str() + s.size() && std::isfinite(v);
}

bool parse_double(const std::string& s, double& v) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(v);
}

bool parse_arg(const std::string& s, ArgKind kind, long double& v) {
  switch (kind) {
    case ArgKind::Unsigned: {
      // Ten digits is the length of 4294967295. The limit keeps strtoull far from overflowing, and
      // the comparison below then refuses values such as 4294967296.
      if (!all_digits(s, 0) || s.size() > 10) return false;
      const unsigned long long u = std::strtoull(s.c_str(), nullptr, 10);
      if (u > 4294967295ULL) return false;
      v = static_cast<long double>(u);
      return true;
    }
    case ArgKind::Int: {
      const std::size_t from = (!s.empty() && s[0] == '-') ? 1 : 0;
      // Eleven characters hold the sign and ten digits of -2147483648. Eleven digits without a
      // sign get through here but still fit long long, and the range check refuses them.
      if (!all_digits(s, from) || s.size() > 11) return false;
      const long long i = std::strtoll(s.c_str(), nullptr, 10);
      if (i < -2147483648LL || i > 2147483647LL) return false;
      v = static_cast<long double>(i);
      return true;
    }
    case ArgKind::Float: {
      // written as the double that holds the float exactly
      double d = 0;
      // The round trip through float must give the same double back. "0.5" passes, but "0.1" is
      // refused because the float nearest to it is a different double.
      if (!parse_double(s, d) || static_cast<double>(static_cast<float>(d)) != d) return false;
      v = d;
      return true;
    }
    case ArgKind::Double: {
      double d = 0;
      if (!parse_double(s, d)) return false;
      v = d;
      return true;
    }
    case ArgKind::LongDouble:
      return parse_long_double(s, v);
  }
  return false;
}

// The header spells long_double with an underscore because the declarations on an args line are
// separated by white space; kind_name gives the spelling with a space for messages.
bool parse_kind(const std::string& s, ArgKind& k) {
  if (s == "unsigned") k = ArgKind::Unsigned;
  else if (s == "int") k = ArgKind::Int;
  else if (s == "float") k = ArgKind::Float;
  else if (s == "double") k = ArgKind::Double;
  else if (s == "long_double") k = ArgKind::LongDouble;
  else return false;
  return true;
}

const char* kind_name(ArgKind k) {
  switch (k) {
    case ArgKind::Unsigned: return "unsigned";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Double: return "double";
    case ArgKind::LongDouble: return "long double";
  }
  return "?";
}

// The hexadecimal form shows the exact bits, and 17 significant digits are enough to identify any
// double.
std::string format_double(double v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%a (%.17g)", v, v);
  return buf;
}

std::string format_long_double(long double v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%La (%.21Lg)", v, v);
  return buf;
}

// Expects a magnitude: a negative error would take the fixed-point branch whatever its size.
// Switching to an exponent from 1000 on keeps the text within the ten-character columns of
// table().
std::string format_error(double e) {
  char buf[32];
  if (std::isinf(e)) return "inf";
  if (e < 1000) std::snprintf(buf, sizeof buf, "%.3f", e);
  else std::snprintf(buf, sizeof buf, "%.3e", e);
  return buf;
}

// Error of computed against hi + lo in units of `unit`.
double scaled_error(long double c, long double hi, long double lo, long double unit) {
  // The result is signed, positive when c lies above the reference. For example, c = 1 + 2^-52
  // against hi = 1, lo = 0 with a unit of 2^-52 gives 1. Two NaNs agree with error 0, while a NaN
  // on one side only is an infinite error.
  if (std::isnan(c) || std::isnan(hi)) return (std::isnan(c) && std::isnan(hi)) ? 0 : inf;
  // Infinities agree only with the same sign. A computed infinity against a finite hi is an
  // infinite error, even when hi is beyond the range of the computed type.
  if (std::isinf(c) || std::isinf(hi)) return c == hi ? 0 : inf;
  // Written as a negation so that a NaN unit, which comes from a NaN envelope, is caught along
  // with zero.
  if (!(unit > 0)) return inf;
  // c - hi is exact whenever c is within a factor two of hi (Sterbenz);
  // subtracting lo then rounds only at 2^-64 of the (small) difference.
  const long double e = ((c - hi) - lo) / unit;
  return std::isnan(e) ? inf : static_cast<double>(e);
}

}  // namespace

// ---------------------------------------------------------------------------
// Dataset

Dataset Dataset::load(const std::string& name) {
  // The name is given without directory or extension and also becomes the dataset's name in
  // messages.
  return load_file(std::string(VELTH_TEST_DATA_DIR) + "/" + name + ".tsv", name);
}

Dataset Dataset::load_file(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  if (!in) malformed(path, 0, "cannot open the reference data file");
  return parse(in, path, name);
}

// Lines starting with '#' carry "key: value" headers, and unknown keys are skipped. Every other
// non-empty line is one point. The args and result headers must come before the first point, since
// the args line fixes how many fields there are and how each is parsed.
Dataset Dataset::parse(std::istream& in, const std::string& source, const std::string& name) {
  Dataset ds;
  ds.name_ = name;
  bool have_args = false;
  std::string line;
  std::size_t lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    // getline leaves the carriage return of a CRLF line end in place, where it would make the last
    // field, ref_lo, unparsable.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '#') {
      const std::string body = trim(line.substr(1));
      const auto colon = body.find(':');
      if (colon == std::string::npos) continue;
      const std::string key = body.substr(0, colon);
      const std::string value = trim(body.substr(colon + 1));
      if (key == "function") {
        ds.function_ = value;
      } else if (key == "result") {
        if (value != "float" && value != "double" && value != "long_double") {
          malformed(source, lineno, "unknown result type '" + value + "'");
        }
        // Also serves as the mark that the header was seen: an empty result_ makes the first data
        // line an error.
        ds.result_ = value == "long_double" ? "long double" : value;
      } else if (key == "args") {
        // Names and kinds are appended, so a second line would lengthen the argument list instead
        // of replacing it, and points already read would no longer fit.
        if (have_args) malformed(source, lineno, "second '# args:' line");
        std::istringstream is(value);
        std::string item;
        while (is >> item) {
          const auto c = item.find(':');
          ArgKind k{};
          // "x:double" declares the argument x as a double; a missing colon, an empty name or an
          // unknown kind is refused.
          if (c == std::string::npos || c == 0 || !parse_kind(item.substr(c + 1), k)) {
            malformed(source, lineno, "bad argument declaration '" + item + "' (want NAME:KIND)");
          }
          ds.arg_names_.push_back(item.substr(0, c));
          ds.kinds_.push_back(k);
        }
        if (ds.kinds_.empty()) malformed(source, lineno, "'# args:' names no argument");
        have_args = true;
      }
      continue;
    }
    if (!have_args || ds.result_.empty()) {
      malformed(source, lineno, "data before the '# args:' and '# result:' header lines");
    }
    const std::vector<std::string> f = split(line, '\t');
    // The three extra fields are the region in front and ref_hi and ref_lo at the end, so two
    // arguments make five fields.
    if (f.size() != ds.kinds_.size() + 3) {
      malformed(source, lineno, "expected " + std::to_string(ds.kinds_.size() + 3) + " tab-separated fields, found " +
                                    std::to_string(f.size()));
    }
    RefPoint p;
    p.line = lineno;
    const std::string& region = f[0];
    // all_regions is reserved: stats takes it to mean every sample, so a region of that name could
    // not be selected by itself.
    if (region.empty() || region == all_regions || region.find(' ') != std::string::npos) {
      malformed(source, lineno, "bad region name '" + region + "'");
    }
    // Regions are numbered in order of first appearance, which is also the row order of the
    // tables. For a new region the index equals the current size, and the push_back below makes it
    // valid.
    const auto it = std::find(ds.regions_.begin(), ds.regions_.end(), region);
    p.region = static_cast<std::size_t>(it - ds.regions_.begin());
    if (it == ds.regions_.end()) ds.regions_.push_back(region);
    for (std::size_t i = 0; i < ds.kinds_.size(); ++i) {
      long double v = 0;
      if (!parse_arg(f[i + 1], ds.kinds_[i], v)) {
        malformed(source, lineno, "argument " + ds.arg_names_[i] + " = '" + f[i + 1] + "' is not a valid " +
                                      kind_name(ds.kinds_[i]));
      }
      p.args.push_back(v);
    }
    const std::size_t n = ds.kinds_.size();
    if (!parse_long_double(f[n + 1], p.hi)) malformed(source, lineno, "bad ref_hi '" + f[n + 1] + "'");
    if (!parse_long_double(f[n + 2], p.lo)) malformed(source, lineno, "bad ref_lo '" + f[n + 2] + "'");
    // hi is the nearest long double, so the remainder is at most half its ulp.
    if (std::fabs(p.lo) > long_double_ulp(p.hi) / 2) {
      malformed(source, lineno, "ref_lo is larger than half an ulp of ref_hi");
    }
    ds.points_.push_back(std::move(p));
  }
  // The loop ends in the same way at the end of the file and on a failed read; without this test a
  // partly read file would pass as a shorter dataset.
  if (in.bad()) malformed(source, lineno, "read error");
  if (ds.points_.empty()) malformed(source, 0, "no data points");
  return ds;
}

// Wrong use by the test code throws logic_error, whereas bad data throws runtime_error. Comparing
// the argument count also catches a point taken from a dataset of different arity.
void Dataset::check_kind(const RefPoint& p, std::size_t k, ArgKind want) const {
  if (k >= kinds_.size() || p.args.size() != kinds_.size()) {
    throw std::logic_error(name_ + ": argument index " + std::to_string(k) + " out of range");
  }
  if (kinds_[k] != want) {
    throw std::logic_error(name_ + ": argument " + arg_names_[k] + " is " + kind_name(kinds_[k]) + ", read as " +
                           kind_name(want));
  }
}

unsigned Dataset::u(const RefPoint& p, std::size_t k) const {
  check_kind(p, k, ArgKind::Unsigned);
  // The conversion is exact, as parse_arg has already checked the range; the int and float getters
  // rely on it in the same way.
  return static_cast<unsigned>(p.args[k]);
}

int Dataset::i(const RefPoint& p, std::size_t k) const {
  check_kind(p, k, ArgKind::Int);
  return static_cast<int>(p.args[k]);
}

float Dataset::f(const RefPoint& p, std::size_t k) const {
  check_kind(p, k, ArgKind::Float);
  return static_cast<float>(p.args[k]);
}

double Dataset::d(const RefPoint& p, std::size_t k) const {
  check_kind(p, k, ArgKind::Double);
  return static_cast<double>(p.args[k]);
}

// Needs no kind check, because long double holds every argument kind exactly.
long double Dataset::ld(const RefPoint& p, std::size_t k) const {
  if (k >= p.args.size()) throw std::logic_error(name_ + ": argument index out of range");
  return p.args[k];
}

// Gives text such as "n=3 x=0x1p-1 (0.5)", with each argument printed according to its declared
// kind.
std::string Dataset::describe(const RefPoint& p) const {
  std::string out;
  for (std::size_t i = 0; i < kinds_.size() && i < p.args.size(); ++i) {
    if (i) out += ' ';
    out += arg_names_[i] + "=";
    switch (kinds_[i]) {
      case ArgKind::Unsigned:
      case ArgKind::Int:
        out += std::to_string(static_cast<long long>(p.args[i]));
        break;
      case ArgKind::Float:
      case ArgKind::Double:
        out += format_double(static_cast<double>(p.args[i]));
        break;
      case ArgKind::LongDouble:
        out += format_long_double(p.args[i]);
        break;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Error measures

long double float_ulp(long double ref) {
  const long double a = std::fabs(ref);
  if (std::isnan(a)) return a;
  // The spacing is taken after rounding to float, so a reference just below 2 that rounds to 2
  // gets 2^-22, the spacing above 2, not 2^-23.
  const float r = static_cast<float>(a);
  // Zero and the subnormal range share one spacing, 2^-149. Returning here also keeps zero away
  // from ilogb, which has no usable exponent for it.
  if (r < FLT_MIN) return std::ldexp(1.0L, -149);
  // Beyond the float range the spacing of the top binade is used: 2^(128 - 24) = 2^104.
  if (std::isinf(r)) return std::ldexp(1.0L, FLT_MAX_EXP - FLT_MANT_DIG);
  return std::ldexp(1.0L, std::ilogb(r) - (FLT_MANT_DIG - 1));
}

long double double_ulp(long double ref) {
  const long double a = std::fabs(ref);
  if (std::isnan(a)) return a;
  const double r = static_cast<double>(a);
  // The same scheme as float_ulp: 2^-1074 for zero and subnormals, 2^971 above the range, and
  // 2^-52 at 1.
  if (r < DBL_MIN) return std::ldexp(1.0L, -1074);
  if (std::isinf(r)) return std::ldexp(1.0L, DBL_MAX_EXP - DBL_MANT_DIG);
  return std::ldexp(1.0L, std::ilogb(r) - (DBL_MANT_DIG - 1));
}

long double long_double_ulp(long double ref) {
  const long double a = std::fabs(ref);
  if (std::isnan(a)) return a;
  // parse also uses this function to limit ref_lo. At ref_hi = 0, half of the smallest subnormal
  // rounds to zero, so ref_lo must then be exactly 0.
  if (a < LDBL_MIN) return std::ldexp(1.0L, LDBL_MIN_EXP - 1 - (LDBL_MANT_DIG - 1));
  if (std::isinf(a)) return std::ldexp(1.0L, LDBL_MAX_EXP - LDBL_MANT_DIG);
  return std::ldexp(1.0L, std::ilogb(a) - (LDBL_MANT_DIG - 1));
}

double float_ulp_error(float computed, long double hi, long double lo) {
  // The unit comes from hi alone, while lo still enters the difference, so the error is taken
  // against the full reference value.
  return scaled_error(computed, hi, lo, float_ulp(hi));
}

double double_ulp_error(double computed, long double hi, long double lo) {
  return scaled_error(computed, hi, lo, double_ulp(hi));
}

double long_double_ulp_error(long double computed, long double hi, long double lo) {
  return scaled_error(computed, hi, lo, long_double_ulp(hi));
}

double float_envelope_error(float computed, long double hi, long double lo, long double envelope) {
  // The unit comes from the size of the envelope, not of the reference, which keeps the measure
  // meaningful where the reference is much smaller. In the double version, hi = 2^-30 with
  // envelope 1 gives a unit of 2^-52 instead of 2^-82.
  return scaled_error(computed, hi, lo, float_ulp(envelope));
}

double double_envelope_error(double computed, long double hi, long double lo, long double envelope) {
  return scaled_error(computed, hi, lo, double_ulp(envelope));
}

double long_double_envelope_error(long double computed, long double hi, long double lo, long double envelope) {
  return scaled_error(computed, hi, lo, long_double_ulp(envelope));
}

// ---------------------------------------------------------------------------
// Statistics

AccuracyReport::AccuracyReport(const Dataset& ds, std::string measure, bool computed_is_double)
    : ds_(&ds), measure_(std::move(measure)), computed_is_double_(computed_is_double) {}

// Keeps the address of p, so pass a point of the report's own dataset, not a temporary copy. NaN
// becomes infinity because it would break the sort in summarise and lose every comparison in the
// search for the worst point.
void AccuracyReport::add(const RefPoint& p, long double computed, double error) {
  samples_.push_back({&p, std::isnan(error) ? inf : error, computed});
}

RegionStats AccuracyReport::summarise(const std::string& label, std::vector<Sample> samples) const {
  RegionStats s;
  s.region = label;
  s.count = samples.size();
  if (samples.empty()) return s;
  std::vector<double> mags;
  mags.reserve(samples.size());
  // The comparison is strict, so among equal errors the first sample added is reported as the
  // worst.
  const Sample* worst = &samples.front();
  for (const Sample& x : samples) {
    mags.push_back(std::fabs(x.error));
    if (std::fabs(x.error) > std::fabs(worst->error)) worst = &x;
  }
  std::sort(mags.begin(), mags.end());
  const std::size_t n = mags.size();
  s.max = mags.back();
  // For n = 200 this picks the 198th smallest, leaving two samples above it. For fewer than 100
  // samples it is the maximum itself.
  s.p99 = mags[(99 * n + 99) / 100 - 1];  // nearest rank: ceil(0.99 n)
  // The lower median: for n = 4 it takes the second smallest and does not average the middle two.
  s.median = mags[(n + 1) / 2 - 1];
  // upper_bound counts the errors up to and including 0.5, so an exact half counts as correctly
  // rounded.
  s.correctly_rounded =
      static_cast<double>(std::upper_bound(mags.begin(), mags.end(), 0.5) - mags.begin()) / static_cast<double>(n);
  s.worst = worst->point;
  s.worst_error = worst->error;
  s.worst_computed = worst->computed;
  return s;
}

RegionStats AccuracyReport::stats(const std::string& region) const {
  std::vector<Sample> picked;
  const bool all = region == all_regions;
  for (const Sample& x : samples_) {
    if (all || ds_->region_of(*x.point) == region) picked.push_back(x);
  }
  // Throwing here keeps a misspelt or unmeasured region from passing a bound for lack of samples.
  if (picked.empty()) {
    throw std::invalid_argument(ds_->name() + ": no measured points in region '" + region + "'");
  }
  return summarise(region, std::move(picked));
}

std::vector<RegionStats> AccuracyReport::all_stats() const {
  std::vector<RegionStats> out;
  for (const std::string& r : ds_->regions()) {
    const bool any = std::any_of(samples_.begin(), samples_.end(),
                                 [&](const Sample& x) { return ds_->region_of(*x.point) == r; });
    // Regions without samples are left out, since stats would throw for them; the row over all
    // samples comes last.
    if (any) out.push_back(stats(r));
  }
  if (!samples_.empty()) out.push_back(stats(all_regions));
  return out;
}

std::string AccuracyReport::describe_worst(const RegionStats& s) const {
  if (!s.worst) return "no points";
  std::ostringstream os;
  // hi and lo are printed apart because their sum in long double would round back to hi. The line
  // number leads to the row in the data file.
  os << format_error(std::fabs(s.worst_error)) << " at " << ds_->describe(*s.worst) << ": computed "
     << (computed_is_double_ ? format_double(static_cast<double>(s.worst_computed))
                             : format_long_double(s.worst_computed))
     << ", reference " << format_long_double(s.worst->hi);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", s.worst->lo);
  os << " + " << buf << " [line " << s.worst->line << "]";
  return os.str();
}

std::string AccuracyReport::table() const {
  const std::vector<RegionStats> rows = all_stats();
  // Six is the width of the heading "region"; longer region names widen the column.
  std::size_t w = 6;
  for (const RegionStats& s : rows) w = std::max(w, s.region.size());
  std::ostringstream os;
  os << ds_->name() << " (" << ds_->function() << "): error in " << measure_ << "\n";
  char buf[160];
  std::snprintf(buf, sizeof buf, "%-*s %6s %10s %10s %10s  %s\n", static_cast<int>(w), "region", "count", "max",
                "p99", "median", "worst point");
  os << buf;
  for (const RegionStats& s : rows) {
    std::snprintf(buf, sizeof buf, "%-*s %6zu %10s %10s %10s  ", static_cast<int>(w), s.region.c_str(), s.count,
                  format_error(s.max).c_str(), format_error(s.p99).c_str(), format_error(s.median).c_str());
    // The worst point goes straight to the stream because its length grows with the number of
    // arguments, while buf is fixed.
    os << buf << (s.worst ? ds_->describe(*s.worst) : "") << "\n";
  }
  return os.str();
}

void AccuracyReport::print(std::ostream& os) const { os << table() << std::flush; }

void AccuracyReport::print() const { print(std::cout); }

namespace {

::testing::AssertionResult within(const AccuracyReport& r, const std::string& region, double bound, bool use_p99) {
  const RegionStats s = r.stats(region);
  const double value = use_p99 ? s.p99 : s.max;
  // The bound is inclusive. An infinite error fails every finite bound, though under p99 only if
  // enough samples have one to reach that rank.
  if (value <= bound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << r.dataset().name() << " (" << r.dataset().function() << "), " << r.measure() << ", region " << region
         << ": " << (use_p99 ? "p99 " : "max ") << format_error(value) << " > bound " << bound << " over " << s.count
         << " points (max " << format_error(s.max) << ", p99 " << format_error(s.p99) << ", median "
         << format_error(s.median) << "); worst " << r.describe_worst(s);
}

}  // namespace

::testing::AssertionResult p99_within(const AccuracyReport& r, const std::string& region, double bound) {
  // With 200 points, two may exceed the bound; with fewer than 100, this is as strict as
  // max_within.
  return within(r, region, bound, true);
}

::testing::AssertionResult max_within(const AccuracyReport& r, const std::string& region, double bound) {
  return within(r, region, bound, false);
}

::testing::AssertionResult correctly_rounded_at_least(const AccuracyReport& r, const std::string& region,
                                                      double fraction) {
  // fraction runs from 0 to 1 and is only turned into a percentage for the message: 199 of 200
  // points is 0.995, shown as 99.5000%.
  const RegionStats s = r.stats(region);
  if (s.correctly_rounded >= fraction) return ::testing::AssertionSuccess();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f%% < %.4f%%", 100 * s.correctly_rounded, 100 * fraction);
  return ::testing::AssertionFailure()
         << r.dataset().name() << " (" << r.dataset().function() << "), " << r.measure() << ", region " << region
         << ": correctly rounded (|error| <= 0.5) at " << buf << " of " << s.count << " points (max "
         << format_error(s.max) << ", p99 " << format_error(s.p99) << "); worst " << r.describe_worst(s);
}

}  // namespace velth::test
