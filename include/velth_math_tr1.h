/*
 * libvelth_math_tr1: the special mathematical functions of ISO/IEC TR 19768
 * with C linkage.
 *
 * Every function takes double arguments (and unsigned degrees or orders where
 * the function has them) and returns a double. Internally each widens its
 * arguments once to the x87 80-bit long double, computes in that type and
 * narrows the result back to double.
 *
 * Each function also comes for float and for long double, named as in TR
 * 19768 with the suffix f or l (velth_cyl_bessel_jf, velth_cyl_bessel_jl):
 * the same arguments (degrees and orders unsigned) in that type, the same
 * special values and errno reports. The float functions compute in long
 * double and round the result once to float, with float's range: an
 * overflow gives +-HUGE_VALF, an underflow 0.0f, a float denormal result
 * itself, each with ERANGE. The long double functions return the working
 * value, computed with the coefficient sets fitted for its 64-bit
 * significand: an overflow gives +-HUGE_VALL with ERANGE, an underflow 0 and
 * a long double denormal result itself, with ERANGE. The third-kind
 * elliptic integrals form 1 - nu in double for the double functions and in
 * long double for the float and long double ones. The comments below state
 * the double functions' thresholds; where they come from the double range
 * (the overflow of Ei beyond x ~ 716.4, of Hermite polynomials and the
 * like) the other two have those of their own range.
 * C++ programs may include <velth/special_math.hpp> instead: the overloads
 * of C++17's special functions in namespace velth.
 *
 * Errors are reported through errno, which the library only ever assigns
 * (never clears or reads):
 *   EDOM    an argument outside the domain, a pole, or an iteration that did
 *           not converge within its step cap (the best value reached is
 *           returned); domain errors and poles return NaN.
 *   ERANGE  the result overflows double (+-HUGE_VAL is returned), underflows to
 *           zero (+0.0 is returned, whatever the sign of the true value), or is
 *           a double denormal (the denormal is returned).
 * A caller that wants to see an error sets errno = 0 before the call.
 *
 * Special values (ISO/IEC 29124, and the conventions of C Annex F; the full
 * table is docs/nan_inf.md):
 *   - a NaN argument on which the value depends gives a quiet NaN and leaves
 *     errno untouched, whatever the other arguments are; a value that does
 *     not depend on it is kept (degree 0 of the polynomials, m > l, ...);
 *   - an infinite argument gives the function's limit there, without errno
 *     where that limit is an exact 0 or infinity (Ei(+inf) = +inf, K_nu(+inf)
 *     = 0); where no limit exists, or the infinity lies outside the domain,
 *     NaN with EDOM (as sin(inf) in C);
 *   - an infinite result of finite arguments is an overflow: +-HUGE_VAL with
 *     ERANGE.
 * Degrees and orders are the unsigned numbers declared, 0 to 2^32 - 1.
 * No function lets an exception out, and all of them may be called from any
 * number of threads at once.
 */
#ifndef VELTH_MATH_TR1_H
#define VELTH_MATH_TR1_H

#if defined(VELTH_BUILDING_LIBRARY)
#define VELTH_API __attribute__((visibility("default")))
#else
#define VELTH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Associated Laguerre polynomial L_n^m(x) (generalised, no (-1)^m factor):
 * L_1^m(x) = m + 1 - x. Any x is accepted; x = +-inf gives the infinity of
 * the leading term (-1)^n x^n / n!. */
VELTH_API double velth_assoc_laguerre(unsigned n, unsigned m, double x);
VELTH_API float velth_assoc_laguerref(unsigned n, unsigned m, float x);
VELTH_API long double velth_assoc_laguerrel(unsigned n, unsigned m, long double x);

/* Associated Legendre function P_l^m(x) for -1 <= x <= 1, without the
 * Condon-Shortley phase: P_1^1(x) = +sqrt(1 - x^2). l and m are unsigned
 * (up to 2^32 - 1); m > l gives a zero (-0.0 for odd m), also for a NaN x;
 * x = +-1 with m >= 1 gives a zero.
 * |x| > 1 (the infinities included): NaN, EDOM. A result beyond the double
 * range: +-HUGE_VAL, ERANGE; an underflow: 0.0 (-0.0 for odd m), ERANGE. The
 * recurrence runs one step per degree above the order (tens of seconds at
 * degrees near 2^32 with a small order). For m <= 1605 the start value
 * (2m - 1)!! (1 - x^2)^(m/2) is formed in long double: where (1 - x^2)^(m/2)
 * underflows (orders in the hundreds next to x = +-1) the result is 0 with
 * ERANGE. Where (2m - 1)!! leaves the long double range (m >= 1606), the
 * start value and the recurrence are carried as a mantissa and a power of
 * two (relative error a few units of 1e-16), so the result is the double
 * value, or +-HUGE_VAL or 0 with ERANGE where it is beyond the range. */
VELTH_API double velth_assoc_legendre(unsigned l, unsigned m, double x);
VELTH_API float velth_assoc_legendref(unsigned l, unsigned m, float x);
VELTH_API long double velth_assoc_legendrel(unsigned l, unsigned m, long double x);

/* Beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b) for a, b > 0.
 * a <= 0 or b <= 0 (-inf included): NaN with EDOM. B(+inf, b) = B(b, +inf)
 * = 0 for b > 0. A result beyond the double range (both arguments tiny, e.g.
 * B(1e-310, 1e-310) ~ 2e310) is +HUGE_VAL with ERANGE. */
VELTH_API double velth_beta(double a, double b);
VELTH_API float velth_betaf(float a, float b);
VELTH_API long double velth_betal(long double a, long double b);

/* Complete elliptic integral of the first kind K(k) = F(pi/2, k), modulus k
 * (not the parameter m = k^2). |k| = 1: +HUGE_VAL with ERANGE; |k| > 1: NaN
 * with EDOM. */
VELTH_API double velth_comp_ellint_1(double k);
VELTH_API float velth_comp_ellint_1f(float k);
VELTH_API long double velth_comp_ellint_1l(long double k);

/* Complete elliptic integral of the second kind E(k) = E(pi/2, k), modulus k.
 * E(+-1) = 1; |k| > 1: NaN with EDOM. */
VELTH_API double velth_comp_ellint_2(double k);
VELTH_API float velth_comp_ellint_2f(float k);
VELTH_API long double velth_comp_ellint_2l(long double k);

/* Complete elliptic integral of the third kind
 * Pi(nu, k) = int_0^(pi/2) dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)),
 * modulus k, characteristic nu (sign convention 1 - nu sin^2 t). 1 - nu is
 * formed in double. |k| >= 1 or nu >= 1 (the integral diverges; the
 * infinities included): NaN with EDOM. nu = -inf gives the limit 0. */
VELTH_API double velth_comp_ellint_3(double k, double nu);
VELTH_API float velth_comp_ellint_3f(float k, float nu);
VELTH_API long double velth_comp_ellint_3l(long double k, long double nu);

/* Modified Bessel function of the first kind I_nu(x), any real order nu.
 * x < 0 needs an integral nu: I_nu(-x) = (-1)^nu I_nu(x); otherwise EDOM and
 * NaN. At x = 0 the result is 1 for nu = 0 and 0 for every other order (no
 * errno), NaN for a NaN order. Negative non-integral orders use
 * I_-nu = I_nu + (2/pi) sin(nu pi) K_nu. A result beyond the double range is
 * +-HUGE_VAL with ERANGE. Finite orders whose nearest integer lies outside
 * the int range (|nu| >= 2^31 - 0.5) set ERANGE: the result is its limit
 * where it certainly leaves the long double range (0 as the order grows
 * against x, +-HUGE_VAL as x grows against it), and NaN in the narrow band
 * x ~ 0.66 |nu| where it is finite. I_nu(+inf) = +inf, I_n(-inf) = (-1)^n inf
 * for integral orders; an order of +inf gives 0 at finite x >= 0; -inf (no
 * limit) and an infinite order at x < 0: NaN with EDOM. */
VELTH_API double velth_cyl_bessel_i(double nu, double x);
VELTH_API float velth_cyl_bessel_if(float nu, float x);
VELTH_API long double velth_cyl_bessel_il(long double nu, long double x);

/* Bessel function of the first kind J_nu(x), any real order nu and real x.
 * Integer orders are computed by recurrences from J_0 and J_1 (or the power
 * series, or the large-x expansion); other orders by the joint J/Y engine.
 * x < 0: J_nu(-x) = (-1)^nu J_nu(x) for integer nu; NaN with EDOM otherwise.
 * x = 0: 1 for nu = 0, 0 for nu > 0 and for negative integers, NaN with EDOM
 * for negative non-integers. Finite |nu| > 2147483647 (the int -2147483648
 * is computed as the order 2^31): NaN with EDOM. J_nu(+inf) = 0 for every
 * finite order, J_n(-inf) = 0 for integral ones; an order of +inf gives 0 at
 * finite x >= 0, one of -inf (no limit) NaN with EDOM. */
VELTH_API double velth_cyl_bessel_j(double nu, double x);
VELTH_API float velth_cyl_bessel_jf(float nu, float x);
VELTH_API long double velth_cyl_bessel_jl(long double nu, long double x);

/* Modified Bessel function of the second kind K_nu(x), any real order nu,
 * K_-nu = K_nu. x < 0 is EDOM (NaN). At x = 0 an integral order gives
 * +HUGE_VAL with ERANGE, any other order NaN with EDOM. For
 * large x the result underflows to 0 with ERANGE. An integral order of
 * magnitude 2^31 or more sets ERANGE and gives +HUGE_VAL where K certainly
 * exceeds the long double range (x small against |nu|), 0 where it
 * certainly underflows, NaN in the narrow band x ~ 0.66 |nu| between them;
 * the x < 0 and x = 0 rules above still apply. Non-integral orders of that
 * size set ERANGE as well, with the same values. K_nu(+inf) = 0; an infinite
 * order gives +inf at finite x > 0 (the limit, without errno), +HUGE_VAL with
 * ERANGE at x = 0, NaN with EDOM at x = +inf. */
VELTH_API double velth_cyl_bessel_k(double nu, double x);
VELTH_API float velth_cyl_bessel_kf(float nu, float x);
VELTH_API long double velth_cyl_bessel_kl(long double nu, long double x);

/* Bessel function of the second kind (Neumann function) Y_nu(x), any real
 * order nu, x > 0. Y_0(0) is -HUGE_VAL with ERANGE; every other x = 0 and
 * every x < 0 gives NaN with EDOM. A result beyond the double range is
 * +-HUGE_VAL with ERANGE, with the sign of the true value (-HUGE_VAL for large
 * positive orders at small x). For x < 2^-63 and integer orders n whose
 * (n - 1)! exceeds the long double range (|n| > 1755) the leading term is
 * computed through the gamma function, whose overflow is reported the same
 * way: +-HUGE_VAL with ERANGE. A finite integral order beyond the int range:
 * NaN with ERANGE. |nu| > 2147483647 otherwise: NaN with EDOM. Y_nu(+inf) = 0
 * for every finite order; an order of +inf gives -inf at finite x > 0 (the
 * limit, without errno), one of -inf (no limit) NaN with EDOM. */
VELTH_API double velth_cyl_neumann(double nu, double x);
VELTH_API float velth_cyl_neumannf(float nu, float x);
VELTH_API long double velth_cyl_neumannl(long double nu, long double x);

/* Incomplete elliptic integral of the first kind
 * F(phi, k) = int_0^phi (1 - k^2 sin^2 t)^(-1/2) dt, modulus k, amplitude phi
 * in radians; odd in phi. |k| > 1: NaN with EDOM. |k| = 1 with |phi| > pi/2
 * (the integral diverges at pi/2; an infinite phi included): +-HUGE_VAL with
 * ERANGE. F(+-inf, k) = +-inf for |k| < 1. F(0, k) = 0 for a NaN k. */
VELTH_API double velth_ellint_1(double k, double phi);
VELTH_API float velth_ellint_1f(float k, float phi);
VELTH_API long double velth_ellint_1l(long double k, long double phi);

/* Incomplete elliptic integral of the second kind
 * E(phi, k) = int_0^phi (1 - k^2 sin^2 t)^(1/2) dt, modulus k, amplitude phi
 * in radians; odd in phi. E(phi, 0) = phi; E(phi, +-1) = int_0^phi |cos t| dt.
 * |k| > 1: NaN with EDOM. E(+-inf, k) = +-inf for |k| <= 1. E(0, k) = 0 for
 * a NaN k. */
VELTH_API double velth_ellint_2(double k, double phi);
VELTH_API float velth_ellint_2f(float k, float phi);
VELTH_API long double velth_ellint_2l(long double k, long double phi);

/* Incomplete elliptic integral of the third kind
 * Pi(nu, phi, k) = int_0^phi dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)),
 * modulus k, characteristic nu, amplitude phi in radians; odd in phi; 1 - nu
 * is formed in double. |k| > 1, and k = 1 (nu != 0) with |phi| > pi/2: NaN
 * with EDOM. For nu >= 1 the integrand has poles (the first at
 * sin^2 t = 1/nu) and no principal value is formed: an interval of
 * integration that runs past a pole (nu sin^2 phi > 1, or |phi| >= pi/2) is a
 * domain error, NaN with EDOM. At the pole itself, as far as rounding tells,
 * the integral diverges: +-HUGE_VAL with ERANGE where the value reaches
 * infinity (k = 0; k = 1, through atanh(1), whose overflow is reported as
 * such), otherwise NaN with EDOM. An infinite phi gives +-inf for nu < 1 and
 * |k| < 1, the rules above otherwise (k = +-1 and nu = 0 is F(phi, +-1));
 * nu = +inf runs past the pole for every phi but 0 (where Pi is 0); nu = -inf
 * gives the limit 0 with the sign of phi (NaN with EDOM for an infinite phi).
 * Pi(0, 0, k) = 0 for a NaN k. */
VELTH_API double velth_ellint_3(double k, double nu, double phi);
VELTH_API float velth_ellint_3f(float k, float nu, float phi);
VELTH_API long double velth_ellint_3l(long double k, long double nu, long double phi);


/* Exponential integral Ei(x), the principal value of the integral of e^t/t
 * from -infinity to x, for real x; Ei(x) = -E1(-x) for x < 0. Ei(0) is
 * -HUGE_VAL with ERANGE (the logarithmic pole); beyond x ~ 716.4 the value
 * exceeds double (+HUGE_VAL, ERANGE). For x below about -701.8 the value is
 * below the double range (a denormal or +0.0 with ERANGE); from x <= -11355
 * on it is -0.0 without errno. Ei(+inf) = +inf and Ei(-inf) = -0.0, without
 * errno. */
VELTH_API double velth_expint(double x);
VELTH_API float velth_expintf(float x);
VELTH_API long double velth_expintl(long double x);

/* Hermite polynomial H_n(x), physicists' convention: H_1(x) = 2x. x = +-inf
 * gives the infinity of the leading term 2^n x^n. */
VELTH_API double velth_hermite(unsigned n, double x);
VELTH_API float velth_hermitef(unsigned n, float x);
VELTH_API long double velth_hermitel(unsigned n, long double x);

/* Laguerre polynomial L_n(x). Any x is accepted; x = +-inf gives the
 * infinity of the leading term (-1)^n x^n / n!. */
VELTH_API double velth_laguerre(unsigned n, double x);
VELTH_API float velth_laguerref(unsigned n, float x);
VELTH_API long double velth_laguerrel(unsigned n, long double x);

/* Legendre polynomial P_l(x) for -1 <= x <= 1, l up to 2^32 - 1 (one
 * recurrence step per degree, none at x = +-1). |x| > 1 (the infinities
 * included): NaN, EDOM. */
VELTH_API double velth_legendre(unsigned l, double x);
VELTH_API float velth_legendref(unsigned l, float x);
VELTH_API long double velth_legendrel(unsigned l, long double x);

/* Riemann zeta function zeta(x) for real x, by the functional equation
 * for x < 0. zeta(1) is NaN with EDOM (the pole); zeta(-2n) = 0 exactly;
 * zeta(x) = 1 from x > 64 on. For large negative x the value soon exceeds
 * double (+-HUGE_VAL with ERANGE). For x <= -2^32 that is not an even integer
 * the sine factor of the functional equation cannot take the integer part of
 * x/2 as a 32-bit int: that is reported like a failed integer conversion
 * (ERANGE), the sine is taken after an exact reduction, and the result is
 * the overflow +-HUGE_VAL (ERANGE) with the sign of zeta. zeta(+inf) = 1;
 * zeta(-inf) has no limit (zeta oscillates with growing amplitude): NaN with
 * EDOM. */
VELTH_API double velth_riemann_zeta(double x);
VELTH_API float velth_riemann_zetaf(float x);
VELTH_API long double velth_riemann_zetal(long double x);

/* Spherical Bessel function of the first kind j_n(x) = sqrt(pi/(2x))
 * J_{n+1/2}(x), x >= 0: j_0(x) = sin(x)/x, j_0(0) = 1, j_n(0) = 0 for n >= 1.
 * x < 0: NaN with EDOM. Orders n > 2147483646 at finite x >= 1: NaN with
 * EDOM (the order limit of the cylindrical function). j_n(+inf) = 0. */
VELTH_API double velth_sph_bessel(unsigned n, double x);
VELTH_API float velth_sph_besself(unsigned n, float x);
VELTH_API long double velth_sph_bessell(unsigned n, long double x);

/* Spherical (normalised) associated Legendre function of cos(theta):
 *   sqrt((2l + 1)/(4 pi) (l - m)!/(l + m)!) P_l^m(cos theta)
 * with P_l^m as velth_assoc_legendre computes it, that is with the
 * Condon-Shortley phase cancelled: velth_sph_legendre(1, 1, pi/2) =
 * +sqrt(3/(8 pi)). This sign convention differs for odd m from libraries
 * that keep the phase (-1)^m. For theta outside [0, pi] the factor
 * (1 - cos^2 theta)^(m/2) is (sin theta)^m, so odd orders change sign where
 * sin theta < 0. l and m are unsigned (up to 2^32 - 1); m > l gives a zero.
 * Accurate at degrees and orders of many thousands: where (l - m)!/(l + m)!
 * or (2m - 1)!! would leave the long double range, the normalised functions
 * themselves are recurred. Any finite theta is accepted; an infinite theta
 * gives NaN with EDOM (the function oscillates in theta) unless the value
 * does not depend on it (m > l, Y_0^0). A result below the double range: 0.0
 * or a denormal, ERANGE. */
VELTH_API double velth_sph_legendre(unsigned l, unsigned m, double theta);
VELTH_API float velth_sph_legendref(unsigned l, unsigned m, float theta);
VELTH_API long double velth_sph_legendrel(unsigned l, unsigned m, long double theta);

/* Spherical Bessel function of the second kind y_n(x) = sqrt(pi/(2x))
 * Y_{n+1/2}(x), x > 0: y_0(x) = -cos(x)/x. x = 0 (and any x below twice the
 * smallest normal long double): -HUGE_VAL with ERANGE; x < 0: NaN with EDOM.
 * A result beyond the double range is -HUGE_VAL with ERANGE. Orders
 * n > 2147483646 at finite x: NaN with EDOM. y_n(+inf) = 0. */
VELTH_API double velth_sph_neumann(unsigned n, double x);
VELTH_API float velth_sph_neumannf(unsigned n, float x);
VELTH_API long double velth_sph_neumannl(unsigned n, long double x);

#ifdef __cplusplus
}
#endif

#endif /* VELTH_MATH_TR1_H */
