// Polynomial evaluation for the elementary kernels: Estrin's scheme.
//
// P(t) = p[0] + p[1] t + ... + p[N-1] t^(N-1) in levels: level 0 is the
// coefficients; each level pairs its neighbours, a[i] = b[2i] + s*b[2i+1]
// (an odd last entry passes through unchanged), with s = t at the first level
// and squared from one level to the next (t, t^2, t^4, ...). The last level
// holds the value. Every step is one multiplication and one addition, each
// rounded (no fused multiply-add: the build uses -ffp-contract=off); the
// dependency chain is about log2(N) multiply-adds deep instead of N - 1 for
// Horner's rule, which is what matters on the x87 (fmul ~5 cycles, fadd ~3).
//
// The fitter (tools/fit, scheme "estrin") simulates exactly these operations;
// its self-test checks the simulation against this code bit for bit.
#ifndef VELTH_ELEMENTARY_POLY_HPP
#define VELTH_ELEMENTARY_POLY_HPP

#include <cstddef>

namespace velth::math::elem {
namespace detail {

// Number of entries at level L of an N-coefficient Estrin evaluation.
constexpr std::size_t estrin_count(std::size_t n, std::size_t level) {
  return level == 0 ? n : (estrin_count(n, level - 1) + 1) / 2;
}

constexpr std::size_t estrin_levels(std::size_t n) {
  std::size_t l = 0;
  while (estrin_count(n, l) > 1) ++l;
  return l;
}

// Entry I of level L; s[l] is the multiplier of level l + 1 (t^(2^l)).
template <std::size_t N, std::size_t L, std::size_t I, class T>
[[gnu::always_inline]] inline long double estrin_entry(const T* p, const long double* s) {
  if constexpr (L == 0) {
    return static_cast<long double>(p[I]);
  } else if constexpr (2 * I + 1 < estrin_count(N, L - 1)) {
    return estrin_entry<N, L - 1, 2 * I>(p, s) + s[L - 1] * estrin_entry<N, L - 1, 2 * I + 1>(p, s);
  } else {
    return estrin_entry<N, L - 1, 2 * I>(p, s);
  }
}

}  // namespace detail

// P(t) by Estrin's scheme, given t and t2 = t*t (callers usually need t*t
// themselves; passing it shares the product).
template <std::size_t N, class T>
[[gnu::always_inline]] inline long double estrin(const T (&p)[N], long double t, long double t2) {
  static_assert(N >= 1, "empty coefficient table");
  constexpr std::size_t levels = detail::estrin_levels(N);
  long double s[levels > 0 ? levels : 1];
  if constexpr (levels > 0) {
    s[0] = t;
    if constexpr (levels > 1) s[1] = t2;
    for (std::size_t l = 2; l < levels; ++l) s[l] = s[l - 1] * s[l - 1];
  }
  return detail::estrin_entry<N, levels, 0>(p, s);
}

template <std::size_t N, class T>
[[gnu::always_inline]] inline long double estrin(const T (&p)[N], long double t) {
  return estrin(p, t, t * t);
}

}  // namespace velth::math::elem

#endif  // VELTH_ELEMENTARY_POLY_HPP
