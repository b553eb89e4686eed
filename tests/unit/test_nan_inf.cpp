// NaN and infinite arguments of the 21 exported functions, each in its double,
// float and long double entry points (one row set, three precisions): for
// each argument position, NaN, +inf and -inf with the other arguments at
// ordinary values
// (and the combinations where one decides the other: x = 0 with an infinite
// order, an order above the degree, degree 0, orders near 2^31 and 2^32), the
// value and errno the library documents. docs/nan_inf.md holds the same table,
// row by row, with the reason for each function's rows; a test below compares
// the two.
//
// The rules the rows follow:
//   - a NaN argument on which the value depends gives a quiet NaN (the
//     argument's, with its sign and payload) and leaves errno untouched,
//     whatever the other arguments are; each NaN row runs with quiet and
//     signalling NaNs of both signs;
//   - a value that does not depend on the NaN argument is kept (degree-0
//     polynomials are 1, P_l^m with m > l is 0, F(0, k) = 0, ...);
//   - an infinite argument gives the limit where one exists, without errno
//     where it is an exact 0 or infinity; where none exists, or the infinity
//     lies outside the domain, NaN with EDOM; a pole that a finite argument
//     puts in the way keeps its ERANGE (F(+-inf, +-1), K_inf(0));
//   - none of these calls runs a recurrence of the order's length or an
//     iteration to its cap: the whole table runs in milliseconds (degrees near
//     2^32 included), so a regression shows as a test timeout;
//   - every row holds for velth_NAME, velth_NAMEf and velth_NAMEl alike, the
//     value in the entry point's type; a row whose arguments are not all
//     floats (1e+300, 2147483646.5) runs for double and long double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "functions.hpp"

namespace {

// Planted in errno just before each call and expected back where a row says errno is untouched. It
// has to differ from 0, EDOM and ERANGE: with 0 as the start value, a function that clears errno
// would look the same as one that leaves it alone.
constexpr int kSentinel = 12345;
// In an argument list this only marks a position: check_rows puts each NaN of the tested precision
// there, so the bits of this constant never reach a function. In the value column it asks for a
// quiet NaN, and its own sign and payload are not compared.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity converts exactly to float and to long double, so these rows take part in all three
// precisions.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One expected result. The arguments are split by type, which loses their order in the call; the
// kinds string of the function table restores it. For a kinds string of two 'u' and then another
// letter, d = {nan} and u = {3, 2} stand for the call (3, 2, nan).
struct Row {
  // Compared as a whole, case included, with the names of the function table. A name that is not
  // there fails the assertion in check_rows, and call_text needs a name that is found.
  const char* function;     // name in the function table
  // One entry for each letter other than 'u' in the function's kinds string. The entry is held as
  // a double, and a precision that can't hold it exactly skips the row, so a value such as 0.2 is
  // tested in double and long double but not in float.
  std::vector<double> d;    // double arguments in order
  // One entry for each 'u' in the kinds string, and empty for functions that take only floating
  // arguments. Its data() is still passed in that case and may then be null.
  std::vector<unsigned> u;  // unsigned arguments in order
  // Held as long double so that a finite constant written with the L suffix keeps its full digits;
  // check_rows rounds it to the tested type just before comparing. A double literal there would
  // give the long double run a wrong last part.
  long double value;        // NaN: a quiet NaN; a zero's sign counts
  // 0 is not compared with errno itself: check_rows turns it into the sentinel. Other values are
  // compared as they are, and errno_text has names for EDOM and ERANGE only.
  int err;                  // 0: errno untouched
};

// The order counts: row i must equal table line i of docs/nan_inf.md, so a row is added, moved or
// changed in both places. Signs come from parity. The leading Laguerre term has the sign of
// (-1)^n, so +inf gives -inf for degree 1 and +inf for degree 2, and the odd 4294967295 gives -inf
// again. The zeros of assoc_legendre with m > l follow (-1)^m: m = 3 gives -0.0, m = 2 gives 0.0.
// Writing 0.0 for -0.0 fails, since the sign of a zero is compared.
const std::vector<Row> kRows = {
    {"assoc_laguerre", {kNaN}, {0u, 0u}, 1.0, 0},
    {"assoc_laguerre", {kInf}, {0u, 0u}, 1.0, 0},
    {"assoc_laguerre", {-kInf}, {0u, 0u}, 1.0, 0},
    {"assoc_laguerre", {kNaN}, {0u, 3u}, 1.0, 0},
    {"assoc_laguerre", {kInf}, {0u, 3u}, 1.0, 0},
    {"assoc_laguerre", {-kInf}, {0u, 3u}, 1.0, 0},
    {"assoc_laguerre", {kNaN}, {1u, 0u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {1u, 0u}, -kInf, 0},
    {"assoc_laguerre", {-kInf}, {1u, 0u}, kInf, 0},
    {"assoc_laguerre", {kNaN}, {1u, 3u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {1u, 3u}, -kInf, 0},
    {"assoc_laguerre", {-kInf}, {1u, 3u}, kInf, 0},
    {"assoc_laguerre", {kNaN}, {2u, 3u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {2u, 3u}, kInf, 0},
    {"assoc_laguerre", {-kInf}, {2u, 3u}, kInf, 0},
    {"assoc_laguerre", {kNaN}, {3u, 3u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {3u, 3u}, -kInf, 0},
    {"assoc_laguerre", {-kInf}, {3u, 3u}, kInf, 0},
    {"assoc_laguerre", {kNaN}, {4294967295u, 1u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {4294967295u, 1u}, -kInf, 0},
    {"assoc_laguerre", {-kInf}, {4294967295u, 1u}, kInf, 0},
    {"assoc_laguerre", {kNaN}, {4294967295u, 4294967295u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {4294967295u, 4294967295u}, -kInf, 0},
    {"assoc_laguerre", {-kInf}, {4294967295u, 4294967295u}, kInf, 0},
    {"assoc_laguerre", {kNaN}, {4294967294u, 2u}, kNaN, 0},
    {"assoc_laguerre", {kInf}, {4294967294u, 2u}, kInf, 0},
    {"assoc_laguerre", {-kInf}, {4294967294u, 2u}, kInf, 0},
    {"assoc_legendre", {kNaN}, {0u, 0u}, 1.0, 0},
    {"assoc_legendre", {kInf}, {0u, 0u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {0u, 0u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {3u, 0u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {3u, 0u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {3u, 0u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {3u, 2u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {3u, 2u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {3u, 2u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2u, 3u}, -0.0, 0},
    {"assoc_legendre", {kInf}, {2u, 3u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2u, 3u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {0u, 1u}, -0.0, 0},
    {"assoc_legendre", {kInf}, {0u, 1u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {0u, 1u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {0u, 2u}, 0.0, 0},
    {"assoc_legendre", {kInf}, {0u, 2u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {0u, 2u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {3u, 4294967295u}, -0.0, 0},
    {"assoc_legendre", {kInf}, {3u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {3u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2u, 4294967293u}, -0.0, 0},
    {"assoc_legendre", {kInf}, {2u, 4294967293u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2u, 4294967293u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2u, 4294967294u}, 0.0, 0},
    {"assoc_legendre", {kInf}, {2u, 4294967294u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2u, 4294967294u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {4294967295u, 0u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {4294967295u, 0u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {4294967295u, 0u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {4294967295u, 4294967295u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {4294967295u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {4294967295u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {4294967294u, 4294967295u}, -0.0, 0},
    {"assoc_legendre", {kInf}, {4294967294u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {4294967294u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2000u, 1700u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {2000u, 1700u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2000u, 1700u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2147483647u, 1u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {2147483647u, 1u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2147483647u, 1u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2147483648u, 1u}, kNaN, 0},
    {"assoc_legendre", {kInf}, {2147483648u, 1u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2147483648u, 1u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {2147483647u, 4294967295u}, -0.0, 0},
    {"assoc_legendre", {kInf}, {2147483647u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {-kInf}, {2147483647u, 4294967295u}, kNaN, EDOM},
    {"assoc_legendre", {kNaN}, {1701u, 1700u}, kNaN, 0},
    {"assoc_legendre", {kNaN}, {2848u, 4294965801u}, -0.0, 0},
    {"beta", {kNaN, 0.5}, {}, kNaN, 0},
    {"beta", {kInf, 0.5}, {}, 0.0, 0},
    {"beta", {-kInf, 0.5}, {}, kNaN, EDOM},
    {"beta", {2.5, kNaN}, {}, kNaN, 0},
    {"beta", {2.5, kInf}, {}, 0.0, 0},
    {"beta", {2.5, -kInf}, {}, kNaN, EDOM},
    {"beta", {kNaN, kNaN}, {}, kNaN, 0},
    {"beta", {kNaN, kInf}, {}, kNaN, 0},
    {"beta", {kNaN, -kInf}, {}, kNaN, 0},
    {"beta", {kInf, kNaN}, {}, kNaN, 0},
    {"beta", {kInf, kInf}, {}, 0.0, 0},
    {"beta", {kInf, -kInf}, {}, kNaN, EDOM},
    {"beta", {-kInf, kNaN}, {}, kNaN, 0},
    {"beta", {-kInf, kInf}, {}, kNaN, EDOM},
    {"beta", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"beta", {kNaN, 1.0}, {}, kNaN, 0},
    {"beta", {kInf, 1.0}, {}, 0.0, 0},
    {"beta", {-kInf, 1.0}, {}, kNaN, EDOM},
    {"beta", {1.0, kNaN}, {}, kNaN, 0},
    {"beta", {1.0, kInf}, {}, 0.0, 0},
    {"beta", {1.0, -kInf}, {}, kNaN, EDOM},
    {"beta", {kInf, 1e-300}, {}, 0.0, 0},
    {"beta", {1e+300, kInf}, {}, 0.0, 0},
    {"beta", {kInf, 0.0}, {}, kNaN, EDOM},
    {"beta", {-0.0, kInf}, {}, kNaN, EDOM},
    {"beta", {kInf, -0.5}, {}, kNaN, EDOM},
    {"beta", {kNaN, 0.0}, {}, kNaN, 0},
    {"beta", {-1.0, kNaN}, {}, kNaN, 0},
    {"comp_ellint_1", {kNaN}, {}, kNaN, 0},
    {"comp_ellint_1", {kInf}, {}, kNaN, EDOM},
    {"comp_ellint_1", {-kInf}, {}, kNaN, EDOM},
    {"comp_ellint_2", {kNaN}, {}, kNaN, 0},
    {"comp_ellint_2", {kInf}, {}, kNaN, EDOM},
    {"comp_ellint_2", {-kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {kNaN, 0.5}, {}, kNaN, 0},
    {"comp_ellint_3", {kInf, 0.5}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-kInf, 0.5}, {}, kNaN, EDOM},
    {"comp_ellint_3", {0.5, kNaN}, {}, kNaN, 0},
    {"comp_ellint_3", {0.5, kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {0.5, -kInf}, {}, 0.0, 0},
    {"comp_ellint_3", {kNaN, kNaN}, {}, kNaN, 0},
    {"comp_ellint_3", {kNaN, kInf}, {}, kNaN, 0},
    {"comp_ellint_3", {kNaN, -kInf}, {}, kNaN, 0},
    {"comp_ellint_3", {kInf, kNaN}, {}, kNaN, 0},
    {"comp_ellint_3", {kInf, kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {kInf, -kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-kInf, kNaN}, {}, kNaN, 0},
    {"comp_ellint_3", {-kInf, kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {kNaN, 0.0}, {}, kNaN, 0},
    {"comp_ellint_3", {kInf, 0.0}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-kInf, 0.0}, {}, kNaN, EDOM},
    {"comp_ellint_3", {0.0, kNaN}, {}, kNaN, 0},
    {"comp_ellint_3", {0.0, kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {0.0, -kInf}, {}, 0.0, 0},
    {"comp_ellint_3", {kNaN, -0.5}, {}, kNaN, 0},
    {"comp_ellint_3", {kInf, -0.5}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-kInf, -0.5}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-0.5, -kInf}, {}, 0.0, 0},
    {"comp_ellint_3", {1.0, -kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {-1.0, -kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {1.5, -kInf}, {}, kNaN, EDOM},
    {"comp_ellint_3", {1.0, kNaN}, {}, kNaN, 0},
    {"comp_ellint_3", {kNaN, 1.0}, {}, kNaN, 0},
    {"comp_ellint_3", {kNaN, 2.0}, {}, kNaN, 0},
    {"cyl_bessel_i", {kNaN, 1.0}, {}, kNaN, 0},
    {"cyl_bessel_i", {kInf, 1.0}, {}, 0.0, 0},
    {"cyl_bessel_i", {-kInf, 1.0}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {0.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {0.0, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {0.0, -kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {kNaN, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {kNaN, kInf}, {}, kNaN, 0},
    {"cyl_bessel_i", {kNaN, -kInf}, {}, kNaN, 0},
    {"cyl_bessel_i", {kInf, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {-kInf, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {-kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {1.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {1.0, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {1.0, -kInf}, {}, -kInf, 0},
    {"cyl_bessel_i", {2.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {2.5, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {-2.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {-2.5, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {-2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {kNaN, 0.0}, {}, kNaN, 0},
    {"cyl_bessel_i", {kInf, 0.0}, {}, 0.0, 0},
    {"cyl_bessel_i", {-kInf, 0.0}, {}, 0.0, 0},
    {"cyl_bessel_i", {kInf, -0.0}, {}, 0.0, 0},
    {"cyl_bessel_i", {2.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {2.0, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {2.0, -kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {kNaN, -1.0}, {}, kNaN, 0},
    {"cyl_bessel_i", {kInf, -1.0}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {-kInf, -1.0}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {3.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {3.0, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {3.0, -kInf}, {}, -kInf, 0},
    {"cyl_bessel_i", {2147483646.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {2147483646.5, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {2147483646.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {-2147483646.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_i", {-2147483646.5, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {-2147483646.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_i", {2147483647.0, -kInf}, {}, -kInf, 0},
    {"cyl_bessel_i", {3e+09, -kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {1e+300, kInf}, {}, kInf, 0},
    {"cyl_bessel_i", {kInf, 1e+300}, {}, 0.0, 0},
    {"cyl_bessel_i", {kInf, 1e-300}, {}, 0.0, 0},
    {"cyl_bessel_j", {kNaN, 1.0}, {}, kNaN, 0},
    {"cyl_bessel_j", {kInf, 1.0}, {}, 0.0, 0},
    {"cyl_bessel_j", {-kInf, 1.0}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {0.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {0.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {0.0, -kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {kNaN, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {kNaN, kInf}, {}, kNaN, 0},
    {"cyl_bessel_j", {kNaN, -kInf}, {}, kNaN, 0},
    {"cyl_bessel_j", {kInf, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {-kInf, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {-kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {1.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {1.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {1.0, -kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {2.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {2.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {2.0, -kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {2.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {2.5, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {-2.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {-2.5, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {-2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {kNaN, 0.0}, {}, kNaN, 0},
    {"cyl_bessel_j", {kInf, 0.0}, {}, 0.0, 0},
    {"cyl_bessel_j", {-kInf, 0.0}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {kNaN, 1e+01}, {}, kNaN, 0},
    {"cyl_bessel_j", {kInf, 1e+01}, {}, 0.0, 0},
    {"cyl_bessel_j", {-kInf, 1e+01}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {kInf, -1.0}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {kInf, 1e+300}, {}, 0.0, 0},
    {"cyl_bessel_j", {2147483647.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {2147483647.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {2147483647.0, -kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {-2147483646.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_j", {-2147483646.5, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {-2147483646.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_j", {1e+300, kInf}, {}, 0.0, 0},
    {"cyl_bessel_j", {-1e+300, -kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {kNaN, 1.0}, {}, kNaN, 0},
    {"cyl_bessel_k", {kInf, 1.0}, {}, kInf, 0},
    {"cyl_bessel_k", {-kInf, 1.0}, {}, kInf, 0},
    {"cyl_bessel_k", {0.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {0.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {0.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {kNaN, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {kNaN, kInf}, {}, kNaN, 0},
    {"cyl_bessel_k", {kNaN, -kInf}, {}, kNaN, 0},
    {"cyl_bessel_k", {kInf, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {-kInf, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {-kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {1.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {1.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {1.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {2.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {2.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {2.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {2.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {2.5, kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {kNaN, 0.0}, {}, kNaN, 0},
    {"cyl_bessel_k", {kInf, 0.0}, {}, kInf, ERANGE},
    {"cyl_bessel_k", {-kInf, 0.0}, {}, kInf, ERANGE},
    {"cyl_bessel_k", {kNaN, -1.0}, {}, kNaN, 0},
    {"cyl_bessel_k", {kInf, -1.0}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {kInf, 1e+300}, {}, kInf, 0},
    {"cyl_bessel_k", {2147483646.5, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {2147483646.5, kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {2147483646.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {2147483647.0, kNaN}, {}, kNaN, 0},
    {"cyl_bessel_k", {2147483647.0, kInf}, {}, 0.0, 0},
    {"cyl_bessel_k", {2147483647.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_bessel_k", {3e+09, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {kNaN, 1.0}, {}, kNaN, 0},
    {"cyl_neumann", {kInf, 1.0}, {}, -kInf, 0},
    {"cyl_neumann", {-kInf, 1.0}, {}, kNaN, EDOM},
    {"cyl_neumann", {0.0, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {0.0, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {0.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {kNaN, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {kNaN, kInf}, {}, kNaN, 0},
    {"cyl_neumann", {kNaN, -kInf}, {}, kNaN, 0},
    {"cyl_neumann", {kInf, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {-kInf, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {-kInf, kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {1.0, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {1.0, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {1.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {2.0, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {2.0, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {2.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {2.5, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {2.5, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {-2.5, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {-2.5, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {-2.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {kNaN, 0.0}, {}, kNaN, 0},
    {"cyl_neumann", {kInf, 0.0}, {}, kNaN, EDOM},
    {"cyl_neumann", {-kInf, 0.0}, {}, kNaN, EDOM},
    {"cyl_neumann", {kNaN, -1.0}, {}, kNaN, 0},
    {"cyl_neumann", {kInf, -1.0}, {}, kNaN, EDOM},
    {"cyl_neumann", {kNaN, 1e+01}, {}, kNaN, 0},
    {"cyl_neumann", {kInf, 1e+01}, {}, -kInf, 0},
    {"cyl_neumann", {-kInf, 1e+01}, {}, kNaN, EDOM},
    {"cyl_neumann", {kInf, 1e+300}, {}, -kInf, 0},
    {"cyl_neumann", {2147483646.5, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {2147483646.5, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {2147483646.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {-2147483646.5, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {-2147483646.5, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {-2147483646.5, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {2147483647.0, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {2147483647.0, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {2147483647.0, -kInf}, {}, kNaN, EDOM},
    {"cyl_neumann", {-1000000.5, kNaN}, {}, kNaN, 0},
    {"cyl_neumann", {-1000000.5, kInf}, {}, 0.0, 0},
    {"cyl_neumann", {3e+09, kInf}, {}, 0.0, 0},
    {"ellint_1", {kNaN, 1.0}, {}, kNaN, 0},
    {"ellint_1", {kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_1", {-kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_1", {0.5, kNaN}, {}, kNaN, 0},
    {"ellint_1", {0.5, kInf}, {}, kInf, 0},
    {"ellint_1", {0.5, -kInf}, {}, -kInf, 0},
    {"ellint_1", {kNaN, kNaN}, {}, kNaN, 0},
    {"ellint_1", {kNaN, kInf}, {}, kNaN, 0},
    {"ellint_1", {kNaN, -kInf}, {}, kNaN, 0},
    {"ellint_1", {kInf, kNaN}, {}, kNaN, 0},
    {"ellint_1", {kInf, kInf}, {}, kNaN, EDOM},
    {"ellint_1", {kInf, -kInf}, {}, kNaN, EDOM},
    {"ellint_1", {-kInf, kNaN}, {}, kNaN, 0},
    {"ellint_1", {-kInf, kInf}, {}, kNaN, EDOM},
    {"ellint_1", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"ellint_1", {0.0, kNaN}, {}, kNaN, 0},
    {"ellint_1", {0.0, kInf}, {}, kInf, 0},
    {"ellint_1", {0.0, -kInf}, {}, -kInf, 0},
    {"ellint_1", {1.0, kNaN}, {}, kNaN, 0},
    {"ellint_1", {1.0, kInf}, {}, kInf, ERANGE},
    {"ellint_1", {1.0, -kInf}, {}, -kInf, ERANGE},
    {"ellint_1", {-1.0, kInf}, {}, kInf, ERANGE},
    {"ellint_1", {kNaN, 0.0}, {}, 0.0, 0},
    {"ellint_1", {kNaN, -0.0}, {}, 0.0, 0},
    {"ellint_1", {kInf, 0.0}, {}, kNaN, EDOM},
    {"ellint_1", {-kInf, 0.0}, {}, kNaN, EDOM},
    {"ellint_1", {kNaN, 5.0}, {}, kNaN, 0},
    {"ellint_1", {kInf, 5.0}, {}, kNaN, EDOM},
    {"ellint_1", {-kInf, 5.0}, {}, kNaN, EDOM},
    {"ellint_1", {5.0, kInf}, {}, kNaN, EDOM},
    {"ellint_1", {5.0, kNaN}, {}, kNaN, 0},
    {"ellint_2", {kNaN, 1.0}, {}, kNaN, 0},
    {"ellint_2", {kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_2", {-kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_2", {0.5, kNaN}, {}, kNaN, 0},
    {"ellint_2", {0.5, kInf}, {}, kInf, 0},
    {"ellint_2", {0.5, -kInf}, {}, -kInf, 0},
    {"ellint_2", {kNaN, kNaN}, {}, kNaN, 0},
    {"ellint_2", {kNaN, kInf}, {}, kNaN, 0},
    {"ellint_2", {kNaN, -kInf}, {}, kNaN, 0},
    {"ellint_2", {kInf, kNaN}, {}, kNaN, 0},
    {"ellint_2", {kInf, kInf}, {}, kNaN, EDOM},
    {"ellint_2", {kInf, -kInf}, {}, kNaN, EDOM},
    {"ellint_2", {-kInf, kNaN}, {}, kNaN, 0},
    {"ellint_2", {-kInf, kInf}, {}, kNaN, EDOM},
    {"ellint_2", {-kInf, -kInf}, {}, kNaN, EDOM},
    {"ellint_2", {0.0, kNaN}, {}, kNaN, 0},
    {"ellint_2", {0.0, kInf}, {}, kInf, 0},
    {"ellint_2", {0.0, -kInf}, {}, -kInf, 0},
    {"ellint_2", {1.0, kNaN}, {}, kNaN, 0},
    {"ellint_2", {1.0, kInf}, {}, kInf, 0},
    {"ellint_2", {1.0, -kInf}, {}, -kInf, 0},
    {"ellint_2", {-1.0, -kInf}, {}, -kInf, 0},
    {"ellint_2", {kNaN, 0.0}, {}, 0.0, 0},
    {"ellint_2", {kInf, 0.0}, {}, kNaN, EDOM},
    {"ellint_2", {-kInf, 0.0}, {}, kNaN, EDOM},
    {"ellint_2", {kNaN, 5.0}, {}, kNaN, 0},
    {"ellint_2", {kInf, 5.0}, {}, kNaN, EDOM},
    {"ellint_2", {-kInf, 5.0}, {}, kNaN, EDOM},
    {"ellint_2", {5.0, kInf}, {}, kNaN, EDOM},
    {"ellint_2", {5.0, kNaN}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.5, 1.0}, {}, kNaN, 0},
    {"ellint_3", {kInf, 0.5, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {-kInf, 0.5, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, kNaN, 1.0}, {}, kNaN, 0},
    {"ellint_3", {0.5, kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, -kInf, 1.0}, {}, 0.0, 0},
    {"ellint_3", {0.5, 0.5, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.5, 0.5, kInf}, {}, kInf, 0},
    {"ellint_3", {0.5, 0.5, -kInf}, {}, -kInf, 0},
    {"ellint_3", {kNaN, kNaN, 1.0}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.5, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.5, kNaN, kNaN}, {}, kNaN, 0},
    {"ellint_3", {kNaN, kNaN, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.0, kNaN, 1.0}, {}, kNaN, 0},
    {"ellint_3", {0.0, kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.0, -kInf, 1.0}, {}, 0.0, 0},
    {"ellint_3", {0.0, 0.5, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.0, 0.5, kInf}, {}, kInf, 0},
    {"ellint_3", {0.0, 0.5, -kInf}, {}, -kInf, 0},
    {"ellint_3", {0.0, kNaN, kNaN}, {}, kNaN, 0},
    {"ellint_3", {1.0, kNaN, 1.0}, {}, kNaN, 0},
    {"ellint_3", {1.0, kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {1.0, -kInf, 1.0}, {}, 0.0, 0},
    {"ellint_3", {1.0, 0.5, kNaN}, {}, kNaN, 0},
    {"ellint_3", {1.0, 0.5, kInf}, {}, kNaN, EDOM},
    {"ellint_3", {1.0, 0.5, -kInf}, {}, kNaN, EDOM},
    {"ellint_3", {1.0, kNaN, kNaN}, {}, kNaN, 0},
    {"ellint_3", {1.0, 0.0, kInf}, {}, kInf, ERANGE},
    {"ellint_3", {1.0, 0.0, -kInf}, {}, -kInf, ERANGE},
    {"ellint_3", {-1.0, 0.0, kInf}, {}, kInf, ERANGE},
    {"ellint_3", {1.0, -kInf, 2.0}, {}, kNaN, EDOM},
    {"ellint_3", {-1.0, -kInf, -2.0}, {}, kNaN, EDOM},
    {"ellint_3", {1.0, -kInf, -1.5}, {}, -0.0, 0},
    {"ellint_3", {1.0, -kInf, 1.5707963267948966}, {}, 0.0, 0},
    {"ellint_3", {kNaN, 0.0, 1.0}, {}, kNaN, 0},
    {"ellint_3", {kInf, 0.0, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {-kInf, 0.0, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, 0.0, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.5, 0.0, kInf}, {}, kInf, 0},
    {"ellint_3", {0.5, 0.0, -kInf}, {}, -kInf, 0},
    {"ellint_3", {kNaN, 0.0, kNaN}, {}, kNaN, 0},
    {"ellint_3", {kNaN, -0.5, 1.0}, {}, kNaN, 0},
    {"ellint_3", {kInf, -0.5, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {-kInf, -0.5, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, -0.5, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.5, -0.5, kInf}, {}, kInf, 0},
    {"ellint_3", {0.5, -0.5, -kInf}, {}, -kInf, 0},
    {"ellint_3", {kNaN, -0.5, kNaN}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.5, 0.0}, {}, kNaN, 0},
    {"ellint_3", {kInf, 0.5, 0.0}, {}, kNaN, EDOM},
    {"ellint_3", {-kInf, 0.5, 0.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, kNaN, 0.0}, {}, kNaN, 0},
    {"ellint_3", {0.5, kInf, 0.0}, {}, 0.0, 0},
    {"ellint_3", {0.5, -kInf, 0.0}, {}, 0.0, 0},
    {"ellint_3", {0.5, -kInf, -0.0}, {}, 0.0, 0},
    {"ellint_3", {kNaN, kNaN, 0.0}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.0, 0.0}, {}, 0.0, 0},
    {"ellint_3", {kNaN, 0.0, -0.0}, {}, 0.0, 0},
    {"ellint_3", {kNaN, -0.5, 5.0}, {}, kNaN, 0},
    {"ellint_3", {kInf, -0.5, 5.0}, {}, kNaN, EDOM},
    {"ellint_3", {-kInf, -0.5, 5.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, kNaN, 5.0}, {}, kNaN, 0},
    {"ellint_3", {0.5, kInf, 5.0}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, -kInf, 5.0}, {}, 0.0, 0},
    {"ellint_3", {0.5, -kInf, -1.0}, {}, -0.0, 0},
    {"ellint_3", {kNaN, kNaN, 5.0}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 2.0, 0.2}, {}, kNaN, 0},
    {"ellint_3", {kInf, 2.0, 0.2}, {}, kNaN, EDOM},
    {"ellint_3", {-kInf, 2.0, 0.2}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, kNaN, 0.2}, {}, kNaN, 0},
    {"ellint_3", {0.5, kInf, 0.2}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, -kInf, 0.2}, {}, 0.0, 0},
    {"ellint_3", {0.5, 2.0, kNaN}, {}, kNaN, 0},
    {"ellint_3", {0.5, 2.0, kInf}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, 2.0, -kInf}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, 1.0, kInf}, {}, kNaN, EDOM},
    {"ellint_3", {kNaN, kNaN, 0.2}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 2.0, kNaN}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.0, kInf}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.0, -kInf}, {}, kNaN, 0},
    {"ellint_3", {kNaN, 0.5, kInf}, {}, kNaN, 0},
    {"ellint_3", {0.5, kNaN, kInf}, {}, kNaN, 0},
    {"ellint_3", {0.5, -kInf, kInf}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, kInf, kInf}, {}, kNaN, EDOM},
    {"ellint_3", {0.5, -kInf, -kInf}, {}, kNaN, EDOM},
    {"ellint_3", {5.0, -kInf, 1.0}, {}, kNaN, EDOM},
    {"ellint_3", {5.0, 0.5, kInf}, {}, kNaN, EDOM},
    {"ellint_3", {5.0, kNaN, 1.0}, {}, kNaN, 0},
    {"expint", {kNaN}, {}, kNaN, 0},
    {"expint", {kInf}, {}, kInf, 0},
    {"expint", {-kInf}, {}, -0.0, 0},
    {"hermite", {kNaN}, {0u}, 1.0, 0},
    {"hermite", {kInf}, {0u}, 1.0, 0},
    {"hermite", {-kInf}, {0u}, 1.0, 0},
    {"hermite", {kNaN}, {1u}, kNaN, 0},
    {"hermite", {kInf}, {1u}, kInf, 0},
    {"hermite", {-kInf}, {1u}, -kInf, 0},
    {"hermite", {kNaN}, {2u}, kNaN, 0},
    {"hermite", {kInf}, {2u}, kInf, 0},
    {"hermite", {-kInf}, {2u}, kInf, 0},
    {"hermite", {kNaN}, {3u}, kNaN, 0},
    {"hermite", {kInf}, {3u}, kInf, 0},
    {"hermite", {-kInf}, {3u}, -kInf, 0},
    {"hermite", {kNaN}, {4294967295u}, kNaN, 0},
    {"hermite", {kInf}, {4294967295u}, kInf, 0},
    {"hermite", {-kInf}, {4294967295u}, -kInf, 0},
    {"hermite", {kNaN}, {4294967294u}, kNaN, 0},
    {"hermite", {kInf}, {4294967294u}, kInf, 0},
    {"hermite", {-kInf}, {4294967294u}, kInf, 0},
    {"laguerre", {kNaN}, {0u}, 1.0, 0},
    {"laguerre", {kInf}, {0u}, 1.0, 0},
    {"laguerre", {-kInf}, {0u}, 1.0, 0},
    {"laguerre", {kNaN}, {1u}, kNaN, 0},
    {"laguerre", {kInf}, {1u}, -kInf, 0},
    {"laguerre", {-kInf}, {1u}, kInf, 0},
    {"laguerre", {kNaN}, {2u}, kNaN, 0},
    {"laguerre", {kInf}, {2u}, kInf, 0},
    {"laguerre", {-kInf}, {2u}, kInf, 0},
    {"laguerre", {kNaN}, {3u}, kNaN, 0},
    {"laguerre", {kInf}, {3u}, -kInf, 0},
    {"laguerre", {-kInf}, {3u}, kInf, 0},
    {"laguerre", {kNaN}, {4294967295u}, kNaN, 0},
    {"laguerre", {kInf}, {4294967295u}, -kInf, 0},
    {"laguerre", {-kInf}, {4294967295u}, kInf, 0},
    {"laguerre", {kNaN}, {4294967294u}, kNaN, 0},
    {"laguerre", {kInf}, {4294967294u}, kInf, 0},
    {"laguerre", {-kInf}, {4294967294u}, kInf, 0},
    {"legendre", {kNaN}, {0u}, 1.0, 0},
    {"legendre", {kInf}, {0u}, kNaN, EDOM},
    {"legendre", {-kInf}, {0u}, kNaN, EDOM},
    {"legendre", {kNaN}, {1u}, kNaN, 0},
    {"legendre", {kInf}, {1u}, kNaN, EDOM},
    {"legendre", {-kInf}, {1u}, kNaN, EDOM},
    {"legendre", {kNaN}, {3u}, kNaN, 0},
    {"legendre", {kInf}, {3u}, kNaN, EDOM},
    {"legendre", {-kInf}, {3u}, kNaN, EDOM},
    {"legendre", {kNaN}, {4294967295u}, kNaN, 0},
    {"legendre", {kInf}, {4294967295u}, kNaN, EDOM},
    {"legendre", {-kInf}, {4294967295u}, kNaN, EDOM},
    {"legendre", {kNaN}, {2147483647u}, kNaN, 0},
    {"legendre", {kInf}, {2147483647u}, kNaN, EDOM},
    {"legendre", {-kInf}, {2147483647u}, kNaN, EDOM},
    {"legendre", {kNaN}, {2147483648u}, kNaN, 0},
    {"legendre", {kInf}, {2147483648u}, kNaN, EDOM},
    {"legendre", {-kInf}, {2147483648u}, kNaN, EDOM},
    {"riemann_zeta", {kNaN}, {}, kNaN, 0},
    {"riemann_zeta", {kInf}, {}, 1.0, 0},
    {"riemann_zeta", {-kInf}, {}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {0u}, kNaN, 0},
    {"sph_bessel", {kInf}, {0u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {0u}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {1u}, kNaN, 0},
    {"sph_bessel", {kInf}, {1u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {1u}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {3u}, kNaN, 0},
    {"sph_bessel", {kInf}, {3u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {3u}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {2147483646u}, kNaN, 0},
    {"sph_bessel", {kInf}, {2147483646u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {2147483646u}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {2147483647u}, kNaN, 0},
    {"sph_bessel", {kInf}, {2147483647u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {2147483647u}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {2000000000u}, kNaN, 0},
    {"sph_bessel", {kInf}, {2000000000u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {2000000000u}, kNaN, EDOM},
    {"sph_bessel", {kNaN}, {4294967295u}, kNaN, 0},
    {"sph_bessel", {kInf}, {4294967295u}, 0.0, 0},
    {"sph_bessel", {-kInf}, {4294967295u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {0u, 0u}, 0.282094791773878143474L, 0},
    {"sph_legendre", {kInf}, {0u, 0u}, 0.282094791773878143474L, 0},
    {"sph_legendre", {-kInf}, {0u, 0u}, 0.282094791773878143474L, 0},
    {"sph_legendre", {kNaN}, {3u, 0u}, kNaN, 0},
    {"sph_legendre", {kInf}, {3u, 0u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {3u, 0u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {3u, 2u}, kNaN, 0},
    {"sph_legendre", {kInf}, {3u, 2u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {3u, 2u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {3u, 3u}, kNaN, 0},
    {"sph_legendre", {kInf}, {3u, 3u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {3u, 3u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {2000u, 1700u}, kNaN, 0},
    {"sph_legendre", {kInf}, {2000u, 1700u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {2000u, 1700u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {4294967295u, 0u}, kNaN, 0},
    {"sph_legendre", {kInf}, {4294967295u, 0u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {4294967295u, 0u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {2147483647u, 1u}, kNaN, 0},
    {"sph_legendre", {kInf}, {2147483647u, 1u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {2147483647u, 1u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {4294967295u, 4294967295u}, kNaN, 0},
    {"sph_legendre", {kInf}, {4294967295u, 4294967295u}, kNaN, EDOM},
    {"sph_legendre", {-kInf}, {4294967295u, 4294967295u}, kNaN, EDOM},
    {"sph_legendre", {kNaN}, {2u, 3u}, -0.0, 0},
    {"sph_legendre", {kInf}, {2u, 3u}, -0.0, 0},
    {"sph_legendre", {-kInf}, {2u, 3u}, -0.0, 0},
    {"sph_legendre", {kNaN}, {0u, 2u}, 0.0, 0},
    {"sph_legendre", {kInf}, {0u, 2u}, 0.0, 0},
    {"sph_legendre", {-kInf}, {0u, 2u}, 0.0, 0},
    {"sph_legendre", {kNaN}, {3u, 4294967295u}, -0.0, 0},
    {"sph_legendre", {kInf}, {3u, 4294967295u}, -0.0, 0},
    {"sph_legendre", {-kInf}, {3u, 4294967295u}, -0.0, 0},
    {"sph_legendre", {kNaN}, {2147483647u, 4294967295u}, -0.0, 0},
    {"sph_legendre", {kInf}, {2147483647u, 4294967295u}, -0.0, 0},
    {"sph_legendre", {-kInf}, {2147483647u, 4294967295u}, -0.0, 0},
    {"sph_legendre", {kNaN}, {3u, 4294967294u}, 0.0, 0},
    {"sph_legendre", {kInf}, {3u, 4294967294u}, 0.0, 0},
    {"sph_legendre", {-kInf}, {3u, 4294967294u}, 0.0, 0},
    {"sph_neumann", {kNaN}, {0u}, kNaN, 0},
    {"sph_neumann", {kInf}, {0u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {0u}, kNaN, EDOM},
    {"sph_neumann", {kNaN}, {1u}, kNaN, 0},
    {"sph_neumann", {kInf}, {1u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {1u}, kNaN, EDOM},
    {"sph_neumann", {kNaN}, {3u}, kNaN, 0},
    {"sph_neumann", {kInf}, {3u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {3u}, kNaN, EDOM},
    {"sph_neumann", {kNaN}, {2147483646u}, kNaN, 0},
    {"sph_neumann", {kInf}, {2147483646u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {2147483646u}, kNaN, EDOM},
    {"sph_neumann", {kNaN}, {2147483647u}, kNaN, 0},
    {"sph_neumann", {kInf}, {2147483647u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {2147483647u}, kNaN, EDOM},
    {"sph_neumann", {kNaN}, {2000000000u}, kNaN, 0},
    {"sph_neumann", {kInf}, {2000000000u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {2000000000u}, kNaN, EDOM},
    {"sph_neumann", {kNaN}, {4294967295u}, kNaN, 0},
    {"sph_neumann", {kInf}, {4294967295u}, 0.0, 0},
    {"sph_neumann", {-kInf}, {4294967295u}, kNaN, EDOM},
};

// Walks the table from the start and returns a pointer to the entry itself, which the caller must
// not free. The scan is linear and runs for each row, which is cheap for a table of this size.
const velth_eval::Function* find_function(const char* name) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    if (std::strcmp(name, velth_eval::functions()[i].name) == 0) return &velth_eval::functions()[i];
  }
  // An unknown name is reported as null rather than as a failure here; check_rows makes it an
  // assertion that prints the name.
  return nullptr;
}

// Copies the bytes into an integer of the same size. Reading the double through an integer pointer
// would break the aliasing rules, and a numeric cast would convert the value instead of showing
// its bits.
std::uint64_t bits_of(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The reverse of bits_of. The pattern is copied as bytes, with no arithmetic or change of
// precision that would set the quiet bit of a signalling NaN on the way.
double from_bits(std::uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// The NaNs each NaN row runs with, in each precision: quiet and signalling
// (payload 1, quiet bit clear), both signs; and the quiet bit.
template <class Real>
struct NaNs;

// The double set. check_rows picks a specialisation by its Real, and the primary template has no
// definition, so another type fails to compile instead of running with no NaNs.
template <>
struct NaNs<double> {
  static std::vector<double> values() {
    // The exponent field is all ones and the quiet bit is bit 51, the top fraction bit.
    // 0x7ff8000000000000 has it set. 0x7ff0000000000001 has it clear, and its payload must not be
    // 0, since 0x7ff0000000000000 is +inf. A leading 0xfff instead of 0x7ff sets the sign.
    return {from_bits(0x7ff8000000000000u), from_bits(0xfff8000000000000u), from_bits(0x7ff0000000000001u),
            from_bits(0xfff0000000000001u)};
  }
};

// The 32-bit partner of from_bits. Building the float from its own bits matters: narrowing a
// signalling double NaN would deliver a quiet one.
float float_from_bits(std::uint32_t b) {
  float v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// The same four kinds of NaN in the same order as for double, so a variant index means the same in
// each precision.
template <>
struct NaNs<float> {
  static std::vector<float> values() {
    // In a float the quiet bit is bit 22. 0x7fc00000 is the exponent 0x7f800000 with 0x00400000
    // added, while 0x7f800001 keeps that bit clear and carries payload 1.
    return {float_from_bits(0x7fc00000u), float_from_bits(0xffc00000u), float_from_bits(0x7f800001u),
            float_from_bits(0xff800001u)};
  }
};

// An x87 extended value from its sign and exponent field and its 64-bit
// significand (the explicit integer bit is bit 63).
long double ld_from_parts(std::uint16_t top, std::uint64_t significand) {
  // Zeroed first so that the storage beyond the ten value bytes starts out defined. The function
  // needs the little-endian x87 layout, in which a long double has at least ten bytes: eight of
  // significand, then two of sign and exponent.
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  // Bytes 8 and 9 hold the exponent in their low 15 bits and the sign in the top one, so 0x7fff is
  // a positive NaN or infinity and 0xffff a negative one.
  std::memcpy(bytes + 8, &top, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// The long double set, again in the order quiet, quiet negative, signalling, signalling negative.
template <>
struct NaNs<long double> {
  static std::vector<long double> values() {
    // Here the quiet bit is bit 62, below the explicit integer bit. 0xc000000000000000 has both
    // set; 0x8000000000000001 has the integer bit and payload 1 only. The integer bit must stay
    // set: without it the x87 treats the pattern as an invalid operand and not as a NaN.
    return {ld_from_parts(0x7fff, 0xc000000000000000u), ld_from_parts(0xffff, 0xc000000000000000u),
            ld_from_parts(0x7fff, 0x8000000000000001u), ld_from_parts(0xffff, 0x8000000000000001u)};
  }
};

// The bits of a value (10 of a long double, the rest of its storage zero).
template <class Real>
std::string bits_text(Real v) {
  // Gives text and not an integer so that one function serves all three sizes, and a failed
  // comparison prints readable hex. 1.0 as a double becomes 3ff0000000000000.
  unsigned char bytes[sizeof(Real)] = {};
  // A 16-byte long double has six bytes of padding whose content is unspecified. Copying them
  // could make two equal values differ, so only the ten value bytes are taken.
  std::memcpy(bytes, &v, sizeof(Real) == 16 ? 10 : sizeof(Real));
  std::string out;
  char buf[4];
  // Runs from the last byte to the first, because the highest byte is stored last on a
  // little-endian machine. The test compares i before lowering it, so the body sees i = 0 and the
  // unsigned counter ends the loop without wrapping inside it.
  for (std::size_t i = (sizeof(Real) == 16 ? 10 : sizeof(Real)); i-- > 0;) {
    // Two hex digits and the terminating zero take three of the four characters. The width of 2
    // keeps leading zeros, so that values of one type give texts of equal length.
    std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
    out += buf;
  }
  return out;
}

// The quiet NaN of a NaN argument: its bits with the quiet bit set.
template <class Real>
Real quieted(Real nan) {
  // The size selects the format: 4 bytes for float, 8 for double, otherwise the x87 long double.
  // The set bit is the only change, so sign and payload stay: the float 0xff800001 becomes
  // 0xffc00001. A NaN that is already quiet comes back unchanged, which is_quiet_nan relies on.
  if constexpr (sizeof(Real) == 4) {
    std::uint32_t b;
    std::memcpy(&b, &nan, 4);
    b |= 0x00400000u;
    std::memcpy(&nan, &b, 4);
  } else if constexpr (sizeof(Real) == 8) {
    // Bit 51 is the quiet bit of a double, so 0x7ff0000000000001 becomes 0x7ff8000000000001.
    nan = from_bits(bits_of(nan) | 0x0008000000000000u);
  } else {
    // Only the low eight bytes, the significand, are read and written back. Sign and exponent in
    // bytes 8 and 9 are never touched.
    std::uint64_t significand;
    std::memcpy(&significand, &nan, 8);
    // Bit 62 and not 63, because the top bit of an x87 significand is the explicit integer bit,
    // which a NaN has set already.
    significand |= std::uint64_t{1} << 62;
    std::memcpy(&nan, &significand, 8);
  }
  return nan;
}

// A NaN is quiet exactly when setting its quiet bit changes nothing. The isnan test is needed as
// well: the number 1.5 is 0x3ff8000000000000 as a double, which has that same bit set, and would
// pass the bit comparison alone.
template <class Real>
bool is_quiet_nan(Real v) {
  return std::isnan(v) && bits_text(quieted(v)) == bits_text(v);
}

// The shortest decimal that reads back as v; nan, inf, -inf and -0 by name.
std::string number(double v) {
  // Sign and payload of a NaN are dropped, so every NaN prints alike here and in the document.
  // check_rows adds the bits to its trace for that reason.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // -0.0 == 0 is true, so the sign has to be asked for separately. Without it the document could
  // not tell the -0 rows from the 0 rows.
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[40];
  // Tries one significant digit, then two, and so on until the text reads back as v. 0.2 stops at
  // the first try, 10 also stops there as 1e+01, and 2147483646.5 needs 11 digits. 17 digits are
  // enough for any finite double, so the last try always reads back.
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*g", p, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// The call as docs/nan_inf.md writes it: name(arguments in order).
std::string call_text(const Row& r) {
  // Used for the failure trace and for the comparison with the document, so a change of format
  // here must be made in the document's call cells too.
  std::string s = std::string(r.function) + "(";
  const velth_eval::Function* f = find_function(r.function);
  // Two cursors, one for each list. The kinds string says which list supplies the next argument,
  // so its number of 'u' must equal r.u.size() and its other letters r.d.size(); a shorter list
  // would be read past its end.
  std::size_t id = 0;
  std::size_t iu = 0;
  for (const char* k = f->kinds; *k != '\0'; ++k) {
    // k equals f->kinds only at the first letter, so the separator goes between arguments and not
    // before the first one.
    if (k != f->kinds) s += ", ";
    s += (*k == 'u') ? std::to_string(r.u[iu++]) : number(r.d[id++]);
  }
  return s + ")";
}

// The dash must match, byte for byte, what the document writes in the errno cell of a row that
// leaves errno untouched. A code other than these becomes "?", which shows up as a difference from
// the document if that names the code.
std::string errno_text(int e) { return e == 0 ? "—" : e == EDOM ? "EDOM" : e == ERANGE ? "ERANGE" : "?"; }

}  // namespace

// Guards the table against gaps. A function added to the function table without rows here fails
// for each of its floating arguments. Rows with several special arguments count for each position:
// {kInf, kNaN} supplies the +inf of argument 0 and the NaN of argument 1.
TEST(NaNInf, EveryFunctionHasRowsForEachDoubleArgument) {
  for (std::size_t i = 0; i < velth_eval::function_count(); ++i) {
    const velth_eval::Function& f = velth_eval::functions()[i];
    // Each letter that is not 'u' is a floating argument. A kinds string of five letters with two
    // 'u' gives 3, and p then runs over 0, 1 and 2, the same indices that Row::d uses.
    const std::size_t doubles = std::strlen(f.kinds) - std::count(f.kinds, f.kinds + std::strlen(f.kinds), 'u');
    for (std::size_t p = 0; p < doubles; ++p) {
      bool nan = false;
      bool pinf = false;
      bool ninf = false;
      for (const Row& r : kRows) {
        if (std::strcmp(r.function, f.name) != 0) continue;
        // NaN needs isnan because it compares unequal to everything, itself included; the two
        // infinities can use ==. The flags only ever go from false to true, so the order of the
        // rows doesn't matter.
        nan = nan || std::isnan(r.d[p]);
        pinf = pinf || r.d[p] == kInf;
        ninf = ninf || r.d[p] == -kInf;
      }
      // EXPECT and not ASSERT, so one run lists every argument that lacks a row instead of
      // stopping at the first.
      EXPECT_TRUE(nan && pinf && ninf) << f.name << ": argument " << p << " lacks a NaN, +inf or -inf row";
    }
  }
}

// The call of precision Real: the table's entry point of that type.
double call(const velth_eval::Function& f, const double* d, const unsigned* u) { return f.call(d, u); }
// The overload is chosen by the pointer type, which lets check_rows write a single call for all
// precisions. The arguments travel by pointer in their own type, so no conversion on the way can
// round them or quiet a signalling NaN.
float call(const velth_eval::Function& f, const float* d, const unsigned* u) { return f.call_f(d, u); }
long double call(const velth_eval::Function& f, const long double* d, const unsigned* u) { return f.call_l(d, u); }

// The argument only selects the overload and its value is ignored; callers pass Real().
const char* precision_name(double) { return "double"; }
const char* precision_name(float) { return "float"; }
const char* precision_name(long double) { return "long double"; }

// Whether every argument of the row is a value of Real (NaN and infinities
// are, in every precision).
template <class Real>
bool representable(const Row& r) {
  // Converts to Real and back and asks for the same value. 2147483647.0 needs 31 bits, becomes
  // 2147483648 as a float and so is skipped there, while 3e+09 survives and runs. NaN is accepted
  // first because it would fail the equality. The test is always true for double and long double,
  // and the unsigned arguments need none.
  return std::all_of(r.d.begin(), r.d.end(),
                     [](double v) { return std::isnan(v) || static_cast<double>(static_cast<Real>(v)) == v; });
}

// Runs the whole table in one precision: find the function, skip rows the type can't hold, build
// the arguments, call, then compare value, sign and errno. It must return void, because the ASSERT
// macros leave the function with a bare return.
template <class Real>
void check_rows() {
  const std::vector<Real> nans = NaNs<Real>::values();
  for (const Row& r : kRows) {
    const velth_eval::Function* f = find_function(r.function);
    // Stops this precision's run at the first unknown name, since the pointer is used below. The
    // tests of the other precisions still run.
    ASSERT_NE(f, nullptr) << r.function;
    // Skipping is silent. Without it the float run would call the function with a rounded argument
    // and compare the result with a value meant for another one.
    if (!representable<Real>(r)) continue;
    // Decides two things: whether the row is repeated for each NaN, and whether the result must
    // carry the argument's payload. A row without a NaN runs once, with variant 0, and doesn't
    // look at the nans.
    const bool has_nan = std::any_of(r.d.begin(), r.d.end(), [](double v) { return std::isnan(v); });
    // A NaN row runs once per NaN of the precision, in every NaN position at once.
    for (std::size_t variant = 0; variant < (has_nan ? nans.size() : 1); ++variant) {
      std::vector<Real> d;
      // NaN positions take the prepared NaN instead of a cast of kNaN, because a cast would
      // deliver only one quiet pattern. The cast of the other values is exact, as representable
      // has already checked.
      for (const double v : r.d) d.push_back(std::isnan(v) ? nans[variant] : static_cast<Real>(v));
      // Attached to each failure until the end of this iteration. It names the precision, the call
      // and the NaN bits, without which the four runs of a NaN row would look the same.
      SCOPED_TRACE(std::string(precision_name(Real())) + " " + call_text(r) +
                   (has_nan ? " with NaN bits " + bits_text(nans[variant]) : ""));
      // Set after the vector and the trace text are built, since allocation and formatting may
      // change errno themselves.
      errno = kSentinel;
      const Real v = call(*f, d.data(), r.u.data());
      // Read straight after the call, before any expectation runs: formatting a message may
      // overwrite errno.
      const int e = errno;
      // The expected value decides the kind of check, because NaN can't be compared with ==. A NaN
      // expected without a NaN argument, as in the EDOM rows, may have any sign and payload as
      // long as it is quiet.
      if (std::isnan(r.value)) {
        EXPECT_TRUE(is_quiet_nan(v)) << "bits " << bits_text(v);
        // A NaN argument's NaN comes back with its sign and payload, quieted.
        if (has_nan) {
          // Compared as bits, so sign and payload count: the float argument 0xff800001 must come
          // back as ffc00001. With several NaN arguments all hold the same bits, so the rows don't
          // fix which of them is passed on.
          EXPECT_EQ(bits_text(v), bits_text(quieted(nans[variant])));
        }
      } else {
        // Exact, with no tolerance: the expected values are zeros, ones, infinities or a constant
        // rounded once to Real. == also tells +inf from -inf.
        EXPECT_EQ(v, static_cast<Real>(r.value));
        // Needed for zeros, where the comparison above takes -0.0 for 0.0. It is what makes a row
        // such as expint(-inf) = -0.0 testable.
        EXPECT_EQ(std::signbit(v), std::signbit(r.value)) << static_cast<long double>(v);
      }
      // Checked for value rows and NaN rows alike. An untouched errno must still hold 12345, so a
      // function that sets it to 0 fails too.
      EXPECT_EQ(e, r.err == 0 ? kSentinel : r.err);
    }
  }
}

// One test per precision, so that a failed assertion or a timeout in one type leaves the results
// of the others standing and names the type at fault.
TEST(NaNInf, ValueAndErrnoOfEachRowForDouble) { check_rows<double>(); }
TEST(NaNInf, ValueAndErrnoOfEachRowForFloat) { check_rows<float>(); }
TEST(NaNInf, ValueAndErrnoOfEachRowForLongDouble) { check_rows<long double>(); }

// docs/nan_inf.md lists the same rows in the same order: each table line
// "| `call` | value | errno | before the review |" is a row of kRows.
TEST(NaNInf, DocumentedTableIsTheTestedTable) {
  // The macro must expand to the path of the document. The file is read at run time, so an edit to
  // it takes effect without compiling the test again.
  std::ifstream in(VELTH_NAN_INF_TABLE);
  // Without this a path that can't be opened would read as an empty document and show up only as a
  // difference in row counts.
  ASSERT_TRUE(in) << "cannot read " << VELTH_NAN_INF_TABLE;
  std::vector<std::string> documented;
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // Headings, prose, the column titles and the separator line are passed over, so a row whose
    // call is not in backticks right after "| " is not counted.
    if (line.rfind("| `", 0) != 0) continue;
    // The first three cells: call, value, errno.
    std::vector<std::string> cells;
    // Starts behind the leading bar; otherwise the first cell would be the empty text before it.
    std::size_t pos = 1;
    while (cells.size() < 3) {
      const std::size_t bar = line.find('|', pos);
      // A row needs a closing bar after each of its first three cells. If one is missing the test
      // stops and prints the line, and the substr below never sees npos.
      ASSERT_NE(bar, std::string::npos) << line;
      std::string cell = line.substr(pos, bar - pos);
      // Trims the padding, so the document may align its columns freely. For a blank cell
      // find_first_not_of gives npos and everything is erased; the next line then gets npos + 1 =
      // 0 and erases nothing from the empty string.
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
      pos = bar + 1;
    }
    // Joined with single spaces into the same form as the tested text, for example "`beta(nan,
    // 0.5)` nan —".
    documented.push_back(cells[0] + " " + cells[1] + " " + cells[2]);
  }
  std::vector<std::string> tested;
  for (const Row& r : kRows) {
    // The value is narrowed to double before printing, so the document shows the digits of the
    // double even for a constant written with more, such as 0.282094791773878143474L.
    tested.push_back("`" + call_text(r) + "` " + number(static_cast<double>(r.value)) + " " + errno_text(r.err));
  }
  // Compares only the rows both lists have, so neither is read past its end; the lengths are
  // checked afterwards.
  const std::size_t n = std::min(documented.size(), tested.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Stops at the first difference, because one inserted or missing row shifts all later ones and
    // would report each of them. Rows are counted from 1 in the message, over table rows and not
    // over lines of the document.
    ASSERT_EQ(documented[i], tested[i]) << "row " << i + 1 << " of docs/nan_inf.md";
  }
  // Catches rows added or missing at the end of one list, which the loop over the common part
  // can't see.
  EXPECT_EQ(documented.size(), tested.size()) << "rows in docs/nan_inf.md and in kRows";
}
