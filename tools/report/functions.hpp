// The exported functions as the accuracy report (tools/report) and the
// benchmarks (bench/) see them: one row per function in functions.cpp, giving
// the library call, the call of the compiler's C++17 std:: function that serves
// as a black-box peer, the argument along the plots' x axis, the envelope of an
// oscillating function, and any difference of convention between the two.
//
// The datasets (tests/data/*.tsv) are matched to rows by their
// "# function:" header; their regions come from the data, so a new function
// needs its row and nothing else.
#ifndef VELTH_REPORT_FUNCTIONS_HPP
#define VELTH_REPORT_FUNCTIONS_HPP

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "accuracy.hpp"

namespace velth::report {

// The arguments of one exported call in the order of the call, unsigned and
// double alike held as double (every 32-bit unsigned is one exactly).
using Args = std::array<double, 3>;
using Call = double (*)(const Args&);
// The same for the float and long double entry points: the arguments held
// as long double (exact for every kind), converted at the call.
using LArgs = std::array<long double, 3>;
using FloatCall = float (*)(const LArgs&);
using LongCall = long double (*)(const LArgs&);

// The entry point a dataset measures: velth_NAME, velth_NAMEf, velth_NAMEl.
enum class Precision { Double, Float, LongDouble };

// The plots' x axis: linear; logarithmic (positive arguments); Symlog, linear
// near 0 and logarithmic far out (for arguments out to 1e300); SignedLog,
// logarithmic in |x| on both sides of 0 (for small arguments of either sign).
enum class Scale { Linear, Log, Symlog, SignedLog };

struct Function {
  const char* name;       // the exported name, as in the datasets' "# function:" header
  const char* peer_name;  // e.g. "std::hermite"
  Call library;
  Call peer;  // may throw (std::domain_error and the like) or return NaN
  std::size_t main_arg;  // index of the argument along the plots' x axis
  Scale scale;           // of that axis
  // +1 or -1: the factor that takes this library's value at the point into
  // the peer's convention, where the two differ by a sign; null where they
  // agree. The peer is measured against the reference times this factor.
  double (*peer_sign)(const Args&);
  // The local amplitude of an oscillating function at the point, for the
  // envelope measure (tests/support/envelopes.hpp); null where the relative
  // error is the whole story.
  long double (*envelope)(const velth::test::Dataset&, const velth::test::RefPoint&);
  // Conventions and caveats for the document (Markdown), or "".
  const char* note;
  // The float and long double entry points and their peers (std::NAMEf,
  // std::NAMEl), filled in by functions().
  FloatCall library_f = nullptr;
  FloatCall peer_f = nullptr;
  LongCall library_l = nullptr;
  LongCall peer_l = nullptr;
};

const std::vector<Function>& functions();
const Function* find_function(const std::string& name);
// The row of an exported name of any precision (velth_NAME, velth_NAMEf,
// velth_NAMEl) through *fn (null if none), and the precision.
Precision precision_of(const std::string& name, const Function** fn);

// The point's arguments as Args. Throws std::invalid_argument for a dataset
// whose arguments are not those of an exported call (more than three, or a
// long double or int argument).
Args read_args(const velth::test::Dataset& ds, const velth::test::RefPoint& p);
// Every argument of the point (unsigned, float, double or long double).
LArgs read_long_args(const velth::test::Dataset& ds, const velth::test::RefPoint& p);

}  // namespace velth::report

#endif  // VELTH_REPORT_FUNCTIONS_HPP
