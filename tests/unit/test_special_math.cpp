// The C++ header <velth/special_math.hpp>: which C function each call of the
// overloads reaches, and the result types of C++17's promotions (an integral
// argument counts as double; long double if any floating argument is long
// double, else double if any is double or integral, else float).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "velth/special_math.hpp"

namespace {

// Result types of the promotions, one floating argument.
static_assert(std::is_same_v<decltype(velth::expint(1.0f)), float>);
static_assert(std::is_same_v<decltype(velth::expint(1.0)), double>);
static_assert(std::is_same_v<decltype(velth::expint(1.0L)), long double>);
static_assert(std::is_same_v<decltype(velth::expint(1)), double>);
static_assert(std::is_same_v<decltype(velth::expint(1u)), double>);
static_assert(std::is_same_v<decltype(velth::expint(short{1})), double>);
static_assert(std::is_same_v<decltype(velth::expintf(1)), float>);
static_assert(std::is_same_v<decltype(velth::expintl(1)), long double>);
// Two and three floating arguments: the widest floating type, integers as
// double.
static_assert(std::is_same_v<decltype(velth::beta(1.0f, 2.0f)), float>);
static_assert(std::is_same_v<decltype(velth::beta(1.0f, 2.0)), double>);
static_assert(std::is_same_v<decltype(velth::beta(1.0f, 2)), double>);
static_assert(std::is_same_v<decltype(velth::beta(1, 2)), double>);
static_assert(std::is_same_v<decltype(velth::beta(1.0f, 2.0L)), long double>);
static_assert(std::is_same_v<decltype(velth::beta(1, 2.0L)), long double>);
static_assert(std::is_same_v<decltype(velth::cyl_bessel_j(0, 1.0f)), double>);
static_assert(std::is_same_v<decltype(velth::ellint_3(0.5f, 0.5f, 1.0f)), float>);
static_assert(std::is_same_v<decltype(velth::ellint_3(0.5f, 0.5f, 1)), double>);
static_assert(std::is_same_v<decltype(velth::ellint_3(0.5f, 0.5L, 1)), long double>);
static_assert(std::is_same_v<decltype(velth::ellint_3f(0.5, 0.5, 1)), float>);
// Degrees and orders are unsigned and do not take part in the promotion.
static_assert(std::is_same_v<decltype(velth::hermite(3, 0.5f)), float>);
static_assert(std::is_same_v<decltype(velth::hermite(3u, 2)), double>);
static_assert(std::is_same_v<decltype(velth::assoc_laguerre(3, 2, 0.5f)), float>);
static_assert(std::is_same_v<decltype(velth::assoc_legendre(3, 2, 1)), double>);
static_assert(std::is_same_v<decltype(velth::sph_legendre(3, 2, 0.5L)), long double>);

template <class T>
bool same_bits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T) == 16 ? 10 : sizeof(T)) == 0;
}

// Each function: the three overloads and the f and l names call the C
// function of their type, and a mixed call that of its promoted type.
TEST(SpecialMathHeader, OverloadsCallTheirPrecisionsFunction) {
  EXPECT_TRUE(same_bits(velth::assoc_laguerre(5, 2, 0.75f), velth_assoc_laguerref(5, 2, 0.75f)));
  EXPECT_TRUE(same_bits(velth::assoc_laguerre(5, 2, 0.75), velth_assoc_laguerre(5, 2, 0.75)));
  EXPECT_TRUE(same_bits(velth::assoc_laguerre(5, 2, 0.75L), velth_assoc_laguerrel(5, 2, 0.75L)));
  EXPECT_TRUE(same_bits(velth::assoc_laguerref(5, 2, 0.75f), velth_assoc_laguerref(5, 2, 0.75f)));
  EXPECT_TRUE(same_bits(velth::assoc_laguerrel(5, 2, 0.75L), velth_assoc_laguerrel(5, 2, 0.75L)));
  EXPECT_TRUE(same_bits(velth::assoc_laguerre(5, 2, 3), velth_assoc_laguerre(5, 2, 3.0)));

  EXPECT_TRUE(same_bits(velth::assoc_legendre(5, 2, 0.3f), velth_assoc_legendref(5, 2, 0.3f)));
  EXPECT_TRUE(same_bits(velth::assoc_legendre(5, 2, 0.3), velth_assoc_legendre(5, 2, 0.3)));
  EXPECT_TRUE(same_bits(velth::assoc_legendrel(5, 2, 0.3L), velth_assoc_legendrel(5, 2, 0.3L)));

  EXPECT_TRUE(same_bits(velth::beta(2.5f, 0.5f), velth_betaf(2.5f, 0.5f)));
  EXPECT_TRUE(same_bits(velth::beta(2.5f, 0.5), velth_beta(2.5, 0.5)));
  EXPECT_TRUE(same_bits(velth::beta(3, 2), velth_beta(3.0, 2.0)));
  EXPECT_TRUE(same_bits(velth::beta(2.5f, 0.5L), velth_betal(2.5L, 0.5L)));
  EXPECT_TRUE(same_bits(velth::betal(2.5, 0.5), velth_betal(2.5L, 0.5L)));

  EXPECT_TRUE(same_bits(velth::comp_ellint_1(0.5f), velth_comp_ellint_1f(0.5f)));
  EXPECT_TRUE(same_bits(velth::comp_ellint_2(0.5L), velth_comp_ellint_2l(0.5L)));
  EXPECT_TRUE(same_bits(velth::comp_ellint_3(0.5f, 0.25f), velth_comp_ellint_3f(0.5f, 0.25f)));
  EXPECT_TRUE(same_bits(velth::comp_ellint_3(0.5f, 0), velth_comp_ellint_3(0.5, 0.0)));

  EXPECT_TRUE(same_bits(velth::cyl_bessel_i(1.5f, 2.0f), velth_cyl_bessel_if(1.5f, 2.0f)));
  EXPECT_TRUE(same_bits(velth::cyl_bessel_j(2.5f, 10.0f), velth_cyl_bessel_jf(2.5f, 10.0f)));
  EXPECT_TRUE(same_bits(velth::cyl_bessel_j(2, 10), velth_cyl_bessel_j(2.0, 10.0)));
  EXPECT_TRUE(same_bits(velth::cyl_bessel_jl(2.5L, 10.0L), velth_cyl_bessel_jl(2.5L, 10.0L)));
  EXPECT_TRUE(same_bits(velth::cyl_bessel_k(0.5L, 2.0f), velth_cyl_bessel_kl(0.5L, 2.0L)));
  EXPECT_TRUE(same_bits(velth::cyl_neumann(1.0, 3.0f), velth_cyl_neumann(1.0, 3.0)));

  EXPECT_TRUE(same_bits(velth::ellint_1(0.5f, 1.0f), velth_ellint_1f(0.5f, 1.0f)));
  EXPECT_TRUE(same_bits(velth::ellint_2(0.5, 1.0), velth_ellint_2(0.5, 1.0)));
  EXPECT_TRUE(same_bits(velth::ellint_3(0.5f, 0.25f, 1.0f), velth_ellint_3f(0.5f, 0.25f, 1.0f)));
  EXPECT_TRUE(same_bits(velth::ellint_3(0.5f, 0.25f, 1), velth_ellint_3(0.5, 0.25, 1.0)));
  EXPECT_TRUE(same_bits(velth::ellint_3l(0.5, 0.25, 1), velth_ellint_3l(0.5L, 0.25L, 1.0L)));

  EXPECT_TRUE(same_bits(velth::expint(2.0f), velth_expintf(2.0f)));
  EXPECT_TRUE(same_bits(velth::expint(2), velth_expint(2.0)));
  EXPECT_TRUE(same_bits(velth::expint(2.0L), velth_expintl(2.0L)));

  EXPECT_TRUE(same_bits(velth::hermite(4, 0.5f), velth_hermitef(4, 0.5f)));
  EXPECT_TRUE(same_bits(velth::laguerre(4, 0.5L), velth_laguerrel(4, 0.5L)));
  EXPECT_TRUE(same_bits(velth::legendre(4, 0.5), velth_legendre(4, 0.5)));
  EXPECT_TRUE(same_bits(velth::legendre(4, 1), velth_legendre(4, 1.0)));
  EXPECT_TRUE(same_bits(velth::riemann_zeta(2.5f), velth_riemann_zetaf(2.5f)));
  EXPECT_TRUE(same_bits(velth::riemann_zetal(2.5), velth_riemann_zetal(2.5L)));
  EXPECT_TRUE(same_bits(velth::sph_bessel(3, 2.0f), velth_sph_besself(3, 2.0f)));
  EXPECT_TRUE(same_bits(velth::sph_neumann(3, 2.0L), velth_sph_neumannl(3, 2.0L)));
  EXPECT_TRUE(same_bits(velth::sph_legendre(3, 1, 0.5f), velth_sph_legendref(3, 1, 0.5f)));
  EXPECT_TRUE(same_bits(velth::sph_legendre(3, 1, 1), velth_sph_legendre(3, 1, 1.0)));
}

// The unsigned degrees and orders reach the C function whole (a degree near
// 2^32 is a degree, not a negative int), and errors come as the C functions
// report them.
TEST(SpecialMathHeader, DegreesStayUnsignedAndErrorsGoThroughErrno) {
  EXPECT_EQ(velth::legendre(4294967295u, 1.0f), 1.0f);
  EXPECT_EQ(velth::legendre(4294967295u, -1.0L), -1.0L);
  EXPECT_EQ(velth::assoc_legendre(2, 4294967295u, 0.5), -0.0);
  EXPECT_TRUE(std::signbit(velth::assoc_legendre(2, 4294967295u, 0.5)));
  errno = 0;
  EXPECT_TRUE(std::isnan(velth::legendre(2, 1.5f)));
  EXPECT_EQ(errno, EDOM);
  errno = 0;
  EXPECT_TRUE(std::isinf(velth::hermite(200, 1e3f)));
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_TRUE(std::isfinite(velth::hermite(200, 1e3L)));
  EXPECT_EQ(errno, 0);
}

}  // namespace
