// Evaluation of coefficient tables (ascending powers, entry 0 the constant term).
//
// Two schemes exist and which one a table uses is part of its results' last
// bits: the rational form (first-order Horner, reversed in 1/t for t > 1) and
// the polynomial form (second-order Horner: even and odd parts in t*t). Every
// step is one multiplication then one addition, each rounded; the build uses
// -ffp-contract=off so no fused multiply-add is formed.
#ifndef VELTH_TOOLS_RATIONAL_HPP
#define VELTH_TOOLS_RATIONAL_HPP

#include <cstddef>

namespace velth::math::tools {
namespace detail {

// P(t)/Q(t) with N coefficients each. Q may hold unsigned integers, converted
// exactly at the point of use.
template <std::size_t N, class T, class U, class V>
inline V evaluate_rational_c_imp(const T* p, const U* q, const V& t) {
  static_assert(N >= 1, "empty coefficient table");
  V n;
  V d;
  if (t <= 1) {  // includes every negative t; NaN goes to the reversed order
    n = static_cast<V>(p[N - 1]);
    d = static_cast<V>(q[N - 1]);
    for (std::size_t k = N - 1; k-- > 0;) {
      n = n * t + static_cast<V>(p[k]);
      d = d * t + static_cast<V>(q[k]);
    }
  } else {
    // The same quotient multiplied through by t^-(N-1): bounded for large t.
    const V z = 1 / t;
    n = static_cast<V>(p[0]);
    d = static_cast<V>(q[0]);
    for (std::size_t k = 1; k < N; ++k) {
      n = n * z + static_cast<V>(p[k]);
      d = d * z + static_cast<V>(q[k]);
    }
  }
  return n / d;
}

template <std::size_t N, class T, class V>
inline void even_odd_parts(const T* p, const V& s, V& even, V& odd) {
  // Even part over p0, p2, ...; odd part over p1, p3, ...; both Horner in s.
  constexpr std::size_t top_even = (N - 1) & ~std::size_t(1);
  even = static_cast<V>(p[top_even]);
  for (std::size_t k = top_even; k >= 2; k -= 2) even = even * s + static_cast<V>(p[k - 2]);
  if constexpr (N >= 2) {
    constexpr std::size_t top_odd = ((N - 2) & ~std::size_t(1)) + 1;
    odd = static_cast<V>(p[top_odd]);
    for (std::size_t k = top_odd; k >= 3; k -= 2) odd = odd * s + static_cast<V>(p[k - 2]);
  } else {
    odd = 0;
  }
}

}  // namespace detail

template <std::size_t N, class T, class U, class V>
inline V evaluate_rational(const T (&p)[N], const U (&q)[N], const V& t) {
  return detail::evaluate_rational_c_imp<N>(p, q, t);
}

// P(t) in the polynomial form: E + t*O with E, O the even and odd parts in
// s = t*t. Tables of more than 20 coefficients use plain first-order Horner:
// e = p[N-1]*t, then e = (e + p[k])*t down to k = 1, result p0 + e.
template <std::size_t N, class T, class V>
inline V evaluate_even_odd_polynomial(const T (&p)[N], const V& t) {
  static_assert(N >= 1, "empty coefficient table");
  if constexpr (N == 1) {
    return static_cast<V>(p[0]);
  } else if constexpr (N == 2) {
    return static_cast<V>(p[0]) + t * static_cast<V>(p[1]);
  } else if constexpr (N > 20) {
    V e = static_cast<V>(p[N - 1]) * t;
    for (std::size_t k = N - 2; k >= 1; --k) e = (e + static_cast<V>(p[k])) * t;
    return static_cast<V>(p[0]) + e;
  } else {
    const V s = t * t;
    V even;
    V odd;
    detail::even_odd_parts<N>(p, s, even, odd);
    return even + t * odd;
  }
}

// P(-t) from the even and odd parts at s = t*t: E - t*O.
template <std::size_t N, class T, class V>
inline V evaluate_even_odd_polynomial_negated(const T (&p)[N], const V& t) {
  static_assert(N >= 2 && N <= 20, "the negated form is defined for 2 to 20 coefficients");
  if constexpr (N == 2) {
    return static_cast<V>(p[0]) - t * static_cast<V>(p[1]);
  } else {
    const V s = t * t;
    V even;
    V odd;
    detail::even_odd_parts<N>(p, s, even, odd);
    return even - t * odd;
  }
}

}  // namespace velth::math::tools

#endif  // VELTH_TOOLS_RATIONAL_HPP
