// libvelth_math_tr1 for C++: the special mathematical functions of C++17
// ([sf.cmath]) as inline overloads in namespace velth, over the C functions
// of <velth_math_tr1.h>. A program moves from std:: by changing the
// namespace:
//
//   #include <velth/special_math.hpp>
//   double j = velth::cyl_bessel_j(2.5, 10.0);      // velth_cyl_bessel_j
//   float jf = velth::cyl_bessel_j(2.5f, 10.0f);    // velth_cyl_bessel_jf
//   long double jl = velth::cyl_bessel_jl(2.5L, 10);  // velth_cyl_bessel_jl
//
// Each function has an overload for float, double and long double, the
// f- and l-suffixed names for float and long double, and, as C++17 specifies
// for these functions, overloads for any other mix of arithmetic arguments:
// an integral argument counts as double, and the result (and the type every
// floating argument is converted to) is long double if any floating
// argument is long double, otherwise double if any is double or integral,
// otherwise float. Degrees and orders are unsigned, as in std::.
//
// Values, special values and errno are those of the C functions: errors
// through errno (EDOM, ERANGE), never an exception (std:: throws
// std::domain_error where these set EDOM), the conventions stated in
// <velth_math_tr1.h> (for example: no Condon-Shortley phase in
// assoc_legendre and sph_legendre, as in std::).
#ifndef VELTH_SPECIAL_MATH_HPP
#define VELTH_SPECIAL_MATH_HPP

#include <type_traits>

#include "velth_math_tr1.h"

namespace velth {

namespace special_math_detail {

// The type an argument of type A counts as: itself if floating, double if
// integral.
template <class A>
using as_floating = std::conditional_t<std::is_floating_point_v<A>, A, double>;

// The result type of a call with floating arguments of types A...: long
// double if any counts as long double, else double if any counts as double,
// else float.
template <class... A>
using promoted = std::conditional_t<(std::is_same_v<as_floating<A>, long double> || ...), long double,
                                    std::conditional_t<(std::is_same_v<as_floating<A>, double> || ...), double,
                                                       float>>;

// Enables the mixed overloads: every argument arithmetic (cv- and
// reference-free, as deduced by value).
template <class... A>
using enable_arithmetic = std::enable_if_t<(std::is_arithmetic_v<A> && ...), int>;

}  // namespace special_math_detail

// The three exact overloads, the f and l names, and the template that takes
// any mix of arithmetic types and calls the overload of the promoted type.
// FN is the C name without the prefix; U the unsigned parameters before the
// floating ones (none, one or two).
#define VELTH_SM_1(FN)                                                                                  \
  inline float FN(float x) { return ::velth_##FN##f(x); }                                               \
  inline double FN(double x) { return ::velth_##FN(x); }                                                \
  inline long double FN(long double x) { return ::velth_##FN##l(x); }                                   \
  inline float FN##f(float x) { return ::velth_##FN##f(x); }                                            \
  inline long double FN##l(long double x) { return ::velth_##FN##l(x); }                                \
  template <class A, special_math_detail::enable_arithmetic<A> = 0>                                     \
  inline special_math_detail::promoted<A> FN(A x) {                                                     \
    using R = special_math_detail::promoted<A>;                                                         \
    return FN(static_cast<R>(x));                                                                       \
  }

#define VELTH_SM_2(FN)                                                                                  \
  inline float FN(float a, float b) { return ::velth_##FN##f(a, b); }                                   \
  inline double FN(double a, double b) { return ::velth_##FN(a, b); }                                   \
  inline long double FN(long double a, long double b) { return ::velth_##FN##l(a, b); }                 \
  inline float FN##f(float a, float b) { return ::velth_##FN##f(a, b); }                                \
  inline long double FN##l(long double a, long double b) { return ::velth_##FN##l(a, b); }              \
  template <class A, class B, special_math_detail::enable_arithmetic<A, B> = 0>                         \
  inline special_math_detail::promoted<A, B> FN(A a, B b) {                                             \
    using R = special_math_detail::promoted<A, B>;                                                      \
    return FN(static_cast<R>(a), static_cast<R>(b));                                                    \
  }

#define VELTH_SM_3(FN)                                                                                  \
  inline float FN(float a, float b, float c) { return ::velth_##FN##f(a, b, c); }                       \
  inline double FN(double a, double b, double c) { return ::velth_##FN(a, b, c); }                      \
  inline long double FN(long double a, long double b, long double c) { return ::velth_##FN##l(a, b, c); } \
  inline float FN##f(float a, float b, float c) { return ::velth_##FN##f(a, b, c); }                    \
  inline long double FN##l(long double a, long double b, long double c) { return ::velth_##FN##l(a, b, c); } \
  template <class A, class B, class C, special_math_detail::enable_arithmetic<A, B, C> = 0>             \
  inline special_math_detail::promoted<A, B, C> FN(A a, B b, C c) {                                     \
    using R = special_math_detail::promoted<A, B, C>;                                                   \
    return FN(static_cast<R>(a), static_cast<R>(b), static_cast<R>(c));                                 \
  }

#define VELTH_SM_U1(FN)                                                                                 \
  inline float FN(unsigned n, float x) { return ::velth_##FN##f(n, x); }                                \
  inline double FN(unsigned n, double x) { return ::velth_##FN(n, x); }                                 \
  inline long double FN(unsigned n, long double x) { return ::velth_##FN##l(n, x); }                    \
  inline float FN##f(unsigned n, float x) { return ::velth_##FN##f(n, x); }                             \
  inline long double FN##l(unsigned n, long double x) { return ::velth_##FN##l(n, x); }                 \
  template <class A, special_math_detail::enable_arithmetic<A> = 0>                                     \
  inline special_math_detail::promoted<A> FN(unsigned n, A x) {                                         \
    using R = special_math_detail::promoted<A>;                                                         \
    return FN(n, static_cast<R>(x));                                                                    \
  }

#define VELTH_SM_U2(FN)                                                                                 \
  inline float FN(unsigned n, unsigned m, float x) { return ::velth_##FN##f(n, m, x); }                 \
  inline double FN(unsigned n, unsigned m, double x) { return ::velth_##FN(n, m, x); }                  \
  inline long double FN(unsigned n, unsigned m, long double x) { return ::velth_##FN##l(n, m, x); }     \
  inline float FN##f(unsigned n, unsigned m, float x) { return ::velth_##FN##f(n, m, x); }              \
  inline long double FN##l(unsigned n, unsigned m, long double x) { return ::velth_##FN##l(n, m, x); }  \
  template <class A, special_math_detail::enable_arithmetic<A> = 0>                                     \
  inline special_math_detail::promoted<A> FN(unsigned n, unsigned m, A x) {                             \
    using R = special_math_detail::promoted<A>;                                                         \
    return FN(n, m, static_cast<R>(x));                                                                 \
  }

// Associated Laguerre polynomial L_n^m(x).
VELTH_SM_U2(assoc_laguerre)
// Associated Legendre function P_l^m(x), without the Condon-Shortley phase.
VELTH_SM_U2(assoc_legendre)
// Beta function B(x, y).
VELTH_SM_2(beta)
// Complete elliptic integrals K(k), E(k), Pi(nu, k).
VELTH_SM_1(comp_ellint_1)
VELTH_SM_1(comp_ellint_2)
VELTH_SM_2(comp_ellint_3)
// Cylindrical Bessel functions I_nu(x), J_nu(x), K_nu(x), Y_nu(x).
VELTH_SM_2(cyl_bessel_i)
VELTH_SM_2(cyl_bessel_j)
VELTH_SM_2(cyl_bessel_k)
VELTH_SM_2(cyl_neumann)
// Incomplete elliptic integrals F(phi, k), E(phi, k), Pi(nu, phi, k):
// arguments (k, phi) and (k, nu, phi), as in std::.
VELTH_SM_2(ellint_1)
VELTH_SM_2(ellint_2)
VELTH_SM_3(ellint_3)
// Exponential integral Ei(x).
VELTH_SM_1(expint)
// Hermite H_n(x), Laguerre L_n(x) and Legendre P_l(x) polynomials.
VELTH_SM_U1(hermite)
VELTH_SM_U1(laguerre)
VELTH_SM_U1(legendre)
// Riemann zeta function.
VELTH_SM_1(riemann_zeta)
// Spherical Bessel functions j_n(x), y_n(x).
VELTH_SM_U1(sph_bessel)
VELTH_SM_U1(sph_neumann)
// Spherical associated Legendre function Y_l^m(theta, 0), without the
// Condon-Shortley phase.
VELTH_SM_U2(sph_legendre)

#undef VELTH_SM_1
#undef VELTH_SM_2
#undef VELTH_SM_3
#undef VELTH_SM_U1
#undef VELTH_SM_U2

}  // namespace velth

#endif  // VELTH_SPECIAL_MATH_HPP
