// The measurement machinery itself: dataset parsing, ulp and envelope errors,
// region statistics and the bound checks. A fault here would make every
// accuracy figure of the library wrong, so each piece is checked on values
// whose answer is known exactly.
#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::ArgKind;
using velth::test::Dataset;
using velth::test::RefPoint;

const std::string header =
    "# demo: a dataset for the tests of the loader\n"
    "# function: velth_demo\n"
    "# args: n:unsigned x:double y:long_double k:int\n"
    "# result: double\n";

// Parses from memory, so the tests need no file on disk. The second argument is the source name
// that error messages put before the line number, the third the name of the dataset.
Dataset parse(const std::string& text) {
  std::istringstream in(text);
  return Dataset::parse(in, "demo.tsv", "demo");
}

TEST(AccuracySupport, ParsesArgumentsAndReferencesExactly) {
  // The numbers are hexadecimal floating point, which states every bit, so the checks below can
  // ask for equality instead of closeness. The 16 hex digits of 0xc.90fdaa22168c235 fill the
  // 64-bit significand of long double; a parser going through double would lose the low bits.
  const Dataset ds = parse(header +
                           "# a comment line\n"
                           "first\t7\t0x1.921fb54442d18p+1\t0xc.90fdaa22168c235p-2\t-3\t0xc.90fdaa22168c235p-2\t-0xe.c8p-70\n"
                           "second\t4294967295\t-0x1p-1074\t0x8p-16448\t2147483647\t0x0p+0\t0x0p+0\n"
                           "first\t0\t0x0.0p+0\t-0x1p+0\t-2147483648\t0x1p+0\t0x0p+0\n");
  EXPECT_EQ(ds.function(), "velth_demo");
  EXPECT_EQ(ds.result_type(), "double");
  ASSERT_EQ(ds.size(), 3u);
  // Three rows but two regions: "first" comes back after "second" and must not be listed twice.
  // The order is that of first appearance.
  ASSERT_EQ(ds.regions().size(), 2u);
  EXPECT_EQ(ds.regions()[0], "first");
  EXPECT_EQ(ds.regions()[1], "second");
  const RefPoint& a = ds.points()[0];
  // Counted over all lines of the text: four of header, the comment, then this row. Skipped
  // comment lines must still advance the counter, or messages would point at the wrong row.
  EXPECT_EQ(a.line, 6u);
  EXPECT_EQ(ds.region_of(a), "first");
  EXPECT_EQ(ds.u(a, 0), 7u);
  EXPECT_EQ(ds.d(a, 1), 0x1.921fb54442d18p+1);
  EXPECT_EQ(ds.ld(a, 2), 0xc.90fdaa22168c235p-2L);
  EXPECT_EQ(ds.i(a, 3), -3);
  EXPECT_EQ(a.hi, 0xc.90fdaa22168c235p-2L);
  EXPECT_EQ(a.lo, -0xe.c8p-70L);
  const RefPoint& b = ds.points()[1];
  EXPECT_EQ(ds.u(b, 0), 4294967295u);
  EXPECT_EQ(ds.d(b, 1), -0x1p-1074);
  EXPECT_EQ(ds.ld(b, 2), 0x8p-16448L);  // the smallest long double denormal
  EXPECT_EQ(ds.i(b, 3), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal cannot simply
  // be negated in that type.
  EXPECT_EQ(ds.i(ds.points()[2], 3), -2147483647 - 1);
  // typed access checks the declared kind
  EXPECT_THROW(ds.d(a, 0), std::logic_error);
  EXPECT_THROW(ds.u(a, 1), std::logic_error);
  // The arguments have indices 0 to 3; an index past the last one throws the same logic_error as a
  // wrong kind.
  EXPECT_THROW(ds.d(a, 4), std::logic_error);
  EXPECT_EQ(ds.describe(b).substr(0, 13), "n=4294967295 ");
}

TEST(AccuracySupport, RejectsMalformedData) {
  // Holds the tabs on both sides of the arguments: a region name goes in front and the reference
  // values behind. With nothing in front, the row starts with a tab and its region is empty.
  const std::string ok_args = "\t1\t0x1p+0\t0x1p+0\t1\t";
  // Each text is meant to fail for the one reason in its label. For example, hi = 1 has a long
  // double ulp of 2^-63, so lo = 2^-63 is a whole ulp, twice the largest remainder a correctly
  // rounded hi can leave; and 0x1.0000001 is 1 + 2^-28, which falls between floats spaced 2^-23
  // apart.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"field count", header + "r\t1\t0x1p+0\t0x1p+0\t1\t0x1p+0\n"},
      {"bad double", header + "r\t1\t0x1p+0z\t0x1p+0\t1\t0x1p+0\t0x0p+0\n"},
      {"infinite double", header + "r\t1\tinf\t0x1p+0\t1\t0x1p+0\t0x0p+0\n"},
      {"negative unsigned", header + "r\t-1\t0x1p+0\t0x1p+0\t1\t0x1p+0\t0x0p+0\n"},
      {"unsigned too large", header + "r\t4294967296\t0x1p+0\t0x1p+0\t1\t0x1p+0\t0x0p+0\n"},
      {"int too large", header + "r\t1\t0x1p+0\t0x1p+0\t2147483648\t0x1p+0\t0x0p+0\n"},
      {"bad ref_hi", header + "r" + ok_args + "nan\t0x0p+0\n"},
      {"empty ref_lo", header + "r" + ok_args + "0x1p+0\t\n"},
      {"ref_lo above half an ulp", header + "r" + ok_args + "0x1p+0\t0x1p-63\n"},
      {"reserved region", header + "all" + ok_args + "0x1p+0\t0x0p+0\n"},
      {"empty region", header + ok_args + "0x1p+0\t0x0p+0\n"},
      {"unknown kind", "# args: x:half\n# result: double\nr\t0x1p+0\t0x1p+0\t0x0p+0\n"},
      {"unknown result", "# args: x:double\n# result: half\nr\t0x1p+0\t0x1p+0\t0x0p+0\n"},
      {"float argument that is no float", "# args: x:float\n# result: float\nr\t0x1.0000001p+0\t0x1p+0\t0x0p+0\n"},
      {"data before the header", "r\t0x1p+0\t0x1p+0\t0x0p+0\n# args: x:double\n# result: double\n"},
      {"no points", header + "# only comments\n"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(parse(c.text), std::runtime_error) << c.what;
  }
  // the message names the file and the line
  try {
    parse(header + "r\t1\t0x1p+0\t0x1p+0\t1\t0x1p+0\n");
    // Reached only if parse returns; without it, a loader that accepted the short row would pass
    // this block unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("demo.tsv:5:"), std::string::npos) << e.what();
  }
  // A missing file is an error too, not an empty dataset whose bounds would all hold trivially.
  EXPECT_THROW(Dataset::load("no_such_dataset"), std::runtime_error);
}

TEST(AccuracySupport, UlpErrorOfDoubleResults) {
  using velth::test::double_ulp_error;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The error is (computed - (hi + lo)) / ulp, signed, and the expected values are exact in
  // double. In the fourth row, 1 - (1 + 2^-60 - 2^-80) over 2^-52 gives -2^-8 + 2^-28. The DBL_MAX
  // row has a reference half an ulp above the largest double, which would round to infinity; the
  // ulp must stay 2^971 to give -0.5. A NaN or an unmatched infinity counts as an infinite error,
  // so it can't slip under a bound.
  const struct {
    double computed;
    long double hi, lo;
    double error;
  } cases[] = {
      {1.0 + 0x1p-52, 1.0L, 0.0L, 1.0},
      {1.0 - 0x1p-53, 1.0L, 0.0L, -0.5},          // the ulp is that of the reference, 1
      {1.0, 1.0L, 0x1p-70L, -0x1p-18},            // lo counts far below one ulp
      {1.0, 1.0L + 0x1p-60L, -0x1p-80L, -0x1p-8 + 0x1p-28},
      {2.0, 2.0L - 0x1p-63L, 0.0L, 0x1p-12},      // reference rounds to 2.0: ulp 2^-51
      {-3.0, -3.0L, -0x1p-64L, 0x1p-13},
      {0x4p-1074, 0x3p-1074L, 0.0L, 1.0},         // denormal ulp 2^-1074
      {0.0, 0x1p-1080L, 0.0L, -0x1p-6},           // below the denormals, same ulp
      {DBL_MAX, 0x1.fffffffffffff8p+1023L, 0.0L, -0.5},
      {inf, 1.0L, 0.0L, inf},
      {nan, 1.0L, 0.0L, inf},
      {1.0, static_cast<long double>(inf), 0.0L, inf},
      {inf, static_cast<long double>(inf), 0.0L, 0.0},
      {-inf, static_cast<long double>(inf), 0.0L, inf},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(double_ulp_error(c.computed, c.hi, c.lo), c.error)
        << std::hexfloat << "computed " << c.computed << " hi " << c.hi << " lo " << c.lo;
  }
}

TEST(AccuracySupport, FloatArgumentsAndResults) {
  const Dataset ds = parse("# function: f\n# args: x:float\n# result: float\nr\t0x1.8p+0\t0x1p+0\t0x0p+0\n");
  EXPECT_EQ(ds.result_type(), "float");
  EXPECT_EQ(ds.f(ds.points()[0], 0), 1.5f);
  // A float argument is not widened silently: reading it through the double accessor is a kind
  // mismatch.
  EXPECT_THROW(ds.d(ds.points()[0], 0), std::logic_error);
  using velth::test::float_ulp_error;
  EXPECT_EQ(float_ulp_error(1.0f + 0x1p-23f, 1.0L, 0.0L), 1.0);
  EXPECT_EQ(float_ulp_error(1.0f, 1.0L + 0x1p-25L, 0.0L), -0.25);   // ulp 2^-23 of the reference
  EXPECT_EQ(float_ulp_error(2.0f, 2.0L - 0x1p-30L, 0.0L), 0x1p-8);  // rounds to 2.0f: ulp 2^-22
  EXPECT_EQ(float_ulp_error(0x3p-149f, 0x2p-149L, 0.0L), 1.0);     // denormal ulp 2^-149
  // The ulp is that of the envelope 1 in float, 2^-23, so 2^-30 off a zero reference gives 2^-7.
  EXPECT_EQ(velth::test::float_envelope_error(0x1p-30f, 0.0L, 0.0L, 1.0L), 0x1p-7);
}

TEST(AccuracySupport, UlpErrorOfLongDoubleResults) {
  using velth::test::long_double_ulp_error;
  const long double tiny = 0x8p-16448L;  // 2^-16445
  // The ulp of 1 is 2^-63 and that of 0.5 is 2^-64, so the same formula is checked on both sides
  // of a power of two. A NaN reference also yields an infinite error.
  const struct {
    long double computed, hi, lo;
    double error;
  } cases[] = {
      {1.0L + 0x1p-63L, 1.0L, 0.0L, 1.0},
      {1.0L, 1.0L, -0x1p-70L, 0x1p-7},
      {0.5L, 0.5L + 0x1p-64L, 0.0L, -1.0},
      {6 * tiny, 5 * tiny, 0.0L, 1.0},  // denormal ulp 2^-16445
      {LDBL_MIN, LDBL_MIN, 0.0L, 0.0},
      {1.0L, std::numeric_limits<long double>::quiet_NaN(), 0.0L, std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(long_double_ulp_error(c.computed, c.hi, c.lo), c.error)
        << std::hexfloat << "computed " << c.computed << " hi " << c.hi << " lo " << c.lo;
  }
}

TEST(AccuracySupport, EnvelopeErrorIsAbsoluteInUlpsOfTheEnvelope) {
  // near a zero: the reference is 0 and the computed value 2^-60 off, against
  // an amplitude of 1 (ulp 2^-52 in double, 2^-63 in long double)
  EXPECT_EQ(velth::test::double_envelope_error(0x1p-60, 0.0L, 0.0L, 1.0L), 0x1p-8);
  EXPECT_EQ(velth::test::long_double_envelope_error(0x1p-60L, 0.0L, 0.0L, 1.0L), 8.0);
  // The difference is -2^-50 + 2^-52 = -3 * 2^-52, and the ulp of the envelope 3 is 2^-51: -1.5.
  // Using the ulp of the tiny reference instead would give a huge figure.
  EXPECT_EQ(velth::test::double_envelope_error(-0x1p-50, -0x1p-52L, 0.0L, 3.0L), -1.5);
  // The same miss as in the first check, measured relatively: a zero reference has the denormal
  // ulp 2^-1074, so 2^-60 becomes 2^1014 ulps. This is why points near zeros need the envelope.
  EXPECT_EQ(velth::test::double_ulp_error(0x1p-60, 0.0L, 0.0L), 0x1p+1014);
}

// 100 points in region "a" with errors 1..100 (signed alternately), one in "b".
class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text = "# function: velth_demo\n# args: n:unsigned x:double\n# result: double\n";
    for (int k = 1; k <= 100; ++k) text += "a\t" + std::to_string(k) + "\t0x1p+0\t0x1p+0\t0x0p+0\n";
    text += "b\t0\t0x1.8p+1\t0x1p+0\t0x0p+0\n";
    std::istringstream in(text);
    ds_ = Dataset::parse(in, "stats.tsv", "stats");
  }

  AccuracyReport report() const {
    AccuracyReport r(ds_, "ulps of double", true);
    for (const RefPoint& p : ds_.points()) {
      const unsigned n = ds_.u(p, 0);
      // Even n gets +n and odd n gets -n, so statistics that forgot to take magnitudes would come
      // out wrong. The row of region "b" has n = 0 and gets -7.
      const double e = n == 0 ? -7.0 : (n % 2 ? -1.0 : 1.0) * n;
      // The error is handed in directly, which keeps these tests independent of the ulp functions.
      r.add(p, 1.0, e);
    }
    return r;
  }

  Dataset ds_;
};

TEST_F(StatsTest, RegionStatisticsAndWorstPoint) {
  const AccuracyReport r = report();
  const velth::test::RegionStats a = r.stats("a");
  EXPECT_EQ(a.count, 100u);
  EXPECT_EQ(a.max, 100.0);
  // Percentiles are elements of the sorted magnitudes, not interpolated: the 99th of 1..100 is 99
  // and the median is the 50th, not 50.5. With a single point, as in "b", the p99 is that point.
  EXPECT_EQ(a.p99, 99.0);
  EXPECT_EQ(a.median, 50.0);
  ASSERT_NE(a.worst, nullptr);
  EXPECT_EQ(ds_.u(*a.worst, 0), 100u);
  EXPECT_EQ(a.worst_error, 100.0);
  const velth::test::RegionStats b = r.stats("b");
  EXPECT_EQ(b.count, 1u);
  EXPECT_EQ(b.max, 7.0);
  EXPECT_EQ(b.p99, 7.0);
  // max is a magnitude, while worst_error keeps the sign and so shows the direction of the miss.
  EXPECT_EQ(b.worst_error, -7.0);
  const velth::test::RegionStats all = r.stats(velth::test::all_regions);
  EXPECT_EQ(all.count, 101u);
  EXPECT_EQ(all.max, 100.0);
  EXPECT_THROW(r.stats("c"), std::invalid_argument);
  // Regions "a" and "b", plus the entry over all points.
  ASSERT_EQ(r.all_stats().size(), 3u);
  const std::string table = r.table();
  EXPECT_NE(table.find("stats (velth_demo)"), std::string::npos) << table;
  EXPECT_NE(table.find("n=100 x=0x1p+0"), std::string::npos) << table;
}

TEST_F(StatsTest, BoundChecksNameRegionAndWorstPoint) {
  const AccuracyReport r = report();
  // The bounds are inclusive: a figure equal to its bound passes, here and in the next check.
  EXPECT_TRUE(velth::test::p99_within(r, "a", 99.0));
  EXPECT_TRUE(velth::test::max_within(r, "b", 7.0));
  const ::testing::AssertionResult p99 = velth::test::p99_within(r, "a", 98.5);
  EXPECT_FALSE(p99);
  const std::string msg = p99.message();
  EXPECT_NE(msg.find("region a"), std::string::npos) << msg;
  // The message describes the point with the largest error, n = 100, although the figure that
  // broke the bound is the p99 of 99.
  EXPECT_NE(msg.find("n=100 x=0x1p+0"), std::string::npos) << msg;
  EXPECT_NE(msg.find("line 103"), std::string::npos) << msg;
  EXPECT_FALSE(velth::test::max_within(r, velth::test::all_regions, 99.0));
  EXPECT_FALSE(velth::test::max_within(r, "b", 6.5));
}

TEST(AccuracySupport, CommittedDatasetsLoad) {
  // Goes through load by name, unlike the in-memory texts above, so it also checks that the data
  // files are found and parse in full.
  for (const char* name : {"hermite", "laguerre", "assoc_laguerre", "expm1"}) {
    const Dataset ds = Dataset::load(name);
    // Guards against a truncated file, which would still parse but leave the accuracy bounds
    // resting on few points.
    EXPECT_GT(ds.size(), 1000u) << name;
    EXPECT_FALSE(ds.function().empty()) << name;
  }
}

}  // namespace
