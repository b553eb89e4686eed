// Accuracy measurement against committed reference data.
//
// A dataset, tests/data/<name>.tsv (written by tools/refdata/gen.py), holds one
// point per line: region, arguments, ref_hi, ref_lo, tab-separated, where
// ref_hi is the long double nearest the true value and ref_lo the long double
// nearest (true - ref_hi). Errors are measured as ((computed - hi) - lo) / ulp,
// so they stay accurate far below one ulp; per region they are summarised as
// count, max, 99th percentile and median, with the worst point's arguments.
//
//   const Dataset ds = Dataset::load("hermite");
//   AccuracyReport r = measure_double(ds, [&](const RefPoint& p) {
//     return velth_hermite(ds.u(p, 0), ds.d(p, 1));
//   });
//   r.print();
//   EXPECT_TRUE(p99_within(r, "oscillatory", 1.0));
#ifndef VELTH_TEST_SUPPORT_ACCURACY_HPP
#define VELTH_TEST_SUPPORT_ACCURACY_HPP

#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace velth::test {

enum class ArgKind { Unsigned, Int, Float, Double, LongDouble };

// One reference point. Arguments are held exactly as long double (every
// 32-bit integer, float, double and long double is); read them through the
// typed accessors of Dataset, which check the declared kind.
struct RefPoint {
  std::size_t line = 0;    // line number in the file
  std::size_t region = 0;  // index into Dataset::regions()
  std::vector<long double> args;
  long double hi = 0;
  long double lo = 0;
};

class Dataset {
 public:
  // Loads VELTH_TEST_DATA_DIR/<name>.tsv. Throws std::runtime_error naming the
  // file and line when the file is missing, empty or malformed, which fails
  // the calling test.
  static Dataset load(const std::string& name);
  static Dataset load_file(const std::string& path, const std::string& name);
  // Parses dataset text; `source` names it in error messages.
  static Dataset parse(std::istream& in, const std::string& source, const std::string& name);

  const std::string& name() const { return name_; }
  const std::string& function() const { return function_; }
  const std::string& result_type() const { return result_; }
  std::size_t arity() const { return kinds_.size(); }
  const std::vector<std::string>& arg_names() const { return arg_names_; }
  const std::vector<ArgKind>& arg_kinds() const { return kinds_; }
  const std::vector<std::string>& regions() const { return regions_; }
  const std::string& region_of(const RefPoint& p) const { return regions_[p.region]; }
  const std::vector<RefPoint>& points() const { return points_; }
  std::size_t size() const { return points_.size(); }

  // Argument k of p as its declared kind (std::logic_error on a kind mismatch);
  // ld() reads any kind.
  unsigned u(const RefPoint& p, std::size_t k) const;
  int i(const RefPoint& p, std::size_t k) const;
  float f(const RefPoint& p, std::size_t k) const;
  double d(const RefPoint& p, std::size_t k) const;
  long double ld(const RefPoint& p, std::size_t k) const;

  // "n=37 x=0x1.8p+2 (6)": the point's arguments, exact and in decimal.
  std::string describe(const RefPoint& p) const;

 private:
  void check_kind(const RefPoint& p, std::size_t k, ArgKind want) const;

  std::string name_, function_, result_;
  std::vector<std::string> arg_names_;
  std::vector<ArgKind> kinds_;
  std::vector<std::string> regions_;
  std::vector<RefPoint> points_;
};

// ---------------------------------------------------------------------------
// Error measures. Each returns the signed error (computed - reference) in ulps;
// a NaN or infinity that the reference does not match is +infinity.

// ulp of the reference rounded to float; 2^-149 below FLT_MIN.
long double float_ulp(long double ref);
// ulp of the reference rounded to double; 2^-1074 below DBL_MIN.
long double double_ulp(long double ref);
// ulp of a long double: 2^(e - 63), 2^-16445 below LDBL_MIN.
long double long_double_ulp(long double ref);

double float_ulp_error(float computed, long double hi, long double lo);
double double_ulp_error(double computed, long double hi, long double lo);
double long_double_ulp_error(long double computed, long double hi, long double lo);

// Absolute error in ulps of a scale: (computed - ref) / ulp(envelope), for
// oscillating functions whose relative error is meaningless near their zeros.
// The envelope is the local amplitude (e.g. sqrt(J^2 + Y^2) for Bessel
// functions), rounded to double or kept in long double.
double float_envelope_error(float computed, long double hi, long double lo, long double envelope);
double double_envelope_error(double computed, long double hi, long double lo, long double envelope);
double long_double_envelope_error(long double computed, long double hi, long double lo,
                                  long double envelope);

// ---------------------------------------------------------------------------
// Statistics.

inline constexpr const char* all_regions = "all";

struct RegionStats {
  std::string region;
  std::size_t count = 0;
  double max = 0;  // of |error|
  double p99 = 0;  // nearest-rank 99th percentile of |error|
  double median = 0;
  double correctly_rounded = 0;  // fraction of the points with |error| <= 0.5
  const RefPoint* worst = nullptr;
  double worst_error = 0;  // signed
  long double worst_computed = 0;
};

class AccuracyReport {
 public:
  // `measure` names the unit for the table, e.g. "ulps of double".
  // `computed_is_double` selects how computed values are printed.
  AccuracyReport(const Dataset& ds, std::string measure, bool computed_is_double);

  void add(const RefPoint& p, long double computed, double error);

  const Dataset& dataset() const { return *ds_; }
  const std::string& measure() const { return measure_; }
  // Statistics of one region, or of every point for all_regions. Throws
  // std::invalid_argument for a region with no points.
  RegionStats stats(const std::string& region) const;
  // Every region with points, in the dataset's order, then all_regions.
  std::vector<RegionStats> all_stats() const;

  // The compact table: one line per region, then "all".
  std::string table() const;
  void print(std::ostream& os) const;
  void print() const;  // to stdout
  // "5.2 ulp at n=37 x=...: computed ..., reference hi + lo (decimal)".
  std::string describe_worst(const RegionStats& s) const;

 private:
  struct Sample {
    const RefPoint* point;
    double error;
    long double computed;
  };
  RegionStats summarise(const std::string& label, std::vector<Sample> samples) const;

  const Dataset* ds_;
  std::string measure_;
  bool computed_is_double_;
  std::vector<Sample> samples_;
};

// Bounds per region (all_regions for every point); the failure message names
// the dataset, the measure, the region, its statistics and the worst point.
::testing::AssertionResult p99_within(const AccuracyReport& r, const std::string& region, double bound);
::testing::AssertionResult max_within(const AccuracyReport& r, const std::string& region, double bound);
// The fraction of the region's points whose |error| is at most 0.5 (a
// correctly rounded result, in ulps of the result's own type) is at least
// fraction.
::testing::AssertionResult correctly_rounded_at_least(const AccuracyReport& r, const std::string& region,
                                                      double fraction);

// ---------------------------------------------------------------------------
// Measuring a routine over a whole dataset. f(const RefPoint&) returns the
// computed value; envelope(const RefPoint&) the scale for the envelope measure.

template <class F>
AccuracyReport measure_double(const Dataset& ds, F&& f) {
  AccuracyReport r(ds, "ulps of double", true);
  for (const RefPoint& p : ds.points()) {
    const double c = f(p);
    r.add(p, c, double_ulp_error(c, p.hi, p.lo));
  }
  return r;
}

template <class F>
AccuracyReport measure_long_double(const Dataset& ds, F&& f) {
  AccuracyReport r(ds, "ulps of long double", false);
  for (const RefPoint& p : ds.points()) {
    const long double c = f(p);
    r.add(p, c, long_double_ulp_error(c, p.hi, p.lo));
  }
  return r;
}

template <class F>
AccuracyReport measure_float(const Dataset& ds, F&& f) {
  AccuracyReport r(ds, "ulps of float", true);
  for (const RefPoint& p : ds.points()) {
    const float c = f(p);
    r.add(p, c, float_ulp_error(c, p.hi, p.lo));
  }
  return r;
}

template <class F, class E>
AccuracyReport measure_float_envelope(const Dataset& ds, F&& f, E&& envelope) {
  AccuracyReport r(ds, "ulps of the float envelope", true);
  for (const RefPoint& p : ds.points()) {
    const float c = f(p);
    r.add(p, c, float_envelope_error(c, p.hi, p.lo, envelope(p)));
  }
  return r;
}

template <class F, class E>
AccuracyReport measure_double_envelope(const Dataset& ds, F&& f, E&& envelope) {
  AccuracyReport r(ds, "ulps of the double envelope", true);
  for (const RefPoint& p : ds.points()) {
    const double c = f(p);
    r.add(p, c, double_envelope_error(c, p.hi, p.lo, envelope(p)));
  }
  return r;
}

template <class F, class E>
AccuracyReport measure_long_double_envelope(const Dataset& ds, F&& f, E&& envelope) {
  AccuracyReport r(ds, "ulps of the long double envelope", false);
  for (const RefPoint& p : ds.points()) {
    const long double c = f(p);
    r.add(p, c, long_double_envelope_error(c, p.hi, p.lo, envelope(p)));
  }
  return r;
}

}  // namespace velth::test

#endif  // VELTH_TEST_SUPPORT_ACCURACY_HPP
