// Series and continued-fraction engines with one stopping rule, one tolerance
// and one step cap each. Callers raise the evaluation error on a missed cap.
#ifndef VELTH_TOOLS_SERIES_HPP
#define VELTH_TOOLS_SERIES_HPP

#include <cmath>
#include <cstdint>
#include <limits>

namespace velth::math::tools {

// The default step cap of every series and of the Carlson and Bessel loops.
inline constexpr std::uintmax_t max_series_iterations = 1000000;

// Sums the generator's terms onto init until |term| <= |sum * tolerance| (sum
// including the term; the product is formed first, so a zero sum stops only on
// a zero term). max_terms holds the cap on entry and the terms used on exit,
// counted as cap minus the remaining count: it reaches the cap only when the
// last allowed term still failed the test.
template <class Generator, class T>
inline T sum_series(Generator& gen, const T& tolerance, std::uintmax_t& max_terms, const T& init) {
  T sum = init;
  std::uintmax_t remaining = max_terms;
  for (;;) {
    const T term = gen();
    sum += term;
    if (std::fabs(term) <= std::fabs(sum * tolerance)) break;
    if (--remaining == 0) break;
  }
  max_terms -= remaining;
  return sum;
}

// Result of a continued-fraction evaluation.
template <class T>
struct fraction_result {
  T value;
  std::uintmax_t steps;
  bool converged;
};

inline constexpr long double lentz_tiny = 1.83360386755484716562e-2466L;  // 2^-8191

// Modified Lentz evaluation of f = b0 + a1/(b1 + a2/(b2 + ...)). The generator
// returns the pair (a_k, b_k) for k = 1, 2, ... on successive calls. A zero C
// or D is replaced by tiny (the square root of the smallest normal long
// double). Stops when |delta - 1| <= tolerance (< tolerance when Strict), or
// after max_steps steps without convergence.
template <bool Strict = false, class Generator, class T>
inline fraction_result<T> lentz_continued_fraction(Generator& gen, const T& b0, const T& tolerance,
                                                   std::uintmax_t max_steps) {
  const T tiny = static_cast<T>(lentz_tiny);
  T f = (b0 == 0) ? tiny : b0;
  T C = f;
  T D = 0;
  for (std::uintmax_t k = 1; k <= max_steps; ++k) {
    const auto ab = gen();
    const T a = ab.first;
    const T b = ab.second;
    C = b + a / C;
    D = b + a * D;
    if (C == 0) C = tiny;
    if (D == 0) D = tiny;
    D = 1 / D;
    const T delta = C * D;
    f = f * delta;
    const T dev = std::fabs(delta - 1);
    if (Strict ? (dev < tolerance) : (dev <= tolerance)) return {f, k, true};
  }
  return {f, max_steps, false};
}

}  // namespace velth::math::tools

#endif  // VELTH_TOOLS_SERIES_HPP
