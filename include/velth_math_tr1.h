/*
 * libvelth_math_tr1: the special mathematical functions of ISO/IEC TR 19768
 * with C linkage.
 *
 * Every function takes double arguments (and unsigned degrees or orders where
 * the function has them) and returns a double. Internally each widens its
 * arguments once to the x87 80-bit long double, computes in that type and
 * narrows the result back to double.
 *
 * Errors are reported through errno, which the library only ever assigns
 * (never clears or reads):
 *   EDOM    an argument outside the domain, a pole, or an iteration that did
 *           not converge within its step cap (the best value reached is
 *           returned); domain errors and poles return NaN.
 *   ERANGE  the result overflows double (+-HUGE_VAL is returned), underflows to
 *           zero (+0.0 is returned, whatever the sign of the true value), or is
 *           a double denormal (the denormal is returned).
 * A caller that wants to see an error sets errno = 0 before the call. A NaN
 * argument on which the value depends gives a NaN result without errno.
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
 * L_1^m(x) = m + 1 - x. Any x is accepted. */
VELTH_API double velth_assoc_laguerre(unsigned n, unsigned m, double x);

/* Complete elliptic integral of the first kind K(k) = F(pi/2, k), modulus k
 * (not the parameter m = k^2). |k| = 1: +HUGE_VAL with ERANGE; |k| > 1: NaN
 * with EDOM. */
VELTH_API double velth_comp_ellint_1(double k);

/* Complete elliptic integral of the second kind E(k) = E(pi/2, k), modulus k.
 * E(+-1) = 1; |k| > 1: NaN with EDOM. */
VELTH_API double velth_comp_ellint_2(double k);

/* Complete elliptic integral of the third kind
 * Pi(nu, k) = int_0^(pi/2) dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)),
 * modulus k, characteristic nu (sign convention 1 - nu sin^2 t). 1 - nu is
 * formed in double. |k| >= 1 or nu >= 1 (the integral diverges): NaN with
 * EDOM. */
VELTH_API double velth_comp_ellint_3(double k, double nu);

/* Incomplete elliptic integral of the first kind
 * F(phi, k) = int_0^phi (1 - k^2 sin^2 t)^(-1/2) dt, modulus k, amplitude phi
 * in radians; odd in phi. |k| > 1: NaN with EDOM. An infinite phi, or |k| = 1
 * with |phi| > pi/2: +-HUGE_VAL with ERANGE. A NaN phi, which cannot be reduced
 * by multiples of pi/2, gives NaN with ERANGE (reported as a failed rounding
 * to an integer). */
VELTH_API double velth_ellint_1(double k, double phi);

/* Incomplete elliptic integral of the second kind
 * E(phi, k) = int_0^phi (1 - k^2 sin^2 t)^(1/2) dt, modulus k, amplitude phi
 * in radians; odd in phi. E(phi, 0) = phi; E(phi, +-1) = int_0^phi |cos t| dt.
 * |k| > 1: NaN with EDOM (except for an infinite phi). An infinite phi:
 * +-HUGE_VAL with ERANGE. A NaN phi gives NaN; where it has to be reduced by
 * multiples of pi/2 (0 < |k| and |k| != 1) errno is ERANGE (reported as a
 * failed rounding to an integer). */
VELTH_API double velth_ellint_2(double k, double phi);

/* Incomplete elliptic integral of the third kind
 * Pi(nu, phi, k) = int_0^phi dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)),
 * modulus k, characteristic nu, amplitude phi in radians; 1 - nu is formed in
 * double. No principal value is formed: for nu >= 1 an interval of
 * integration that runs past a pole (nu sin^2 phi > 1, or |phi| >= pi/2) is a
 * domain error, NaN with EDOM; so are |k| > 1, and k = 1 (and nu != 0) with
 * |phi| > pi/2. Exactly at a pole the integral diverges: +-HUGE_VAL with ERANGE
 * (for k = 1 this is the overflow of atanh(1), reported as such; should
 * sqrt(nu) sin(phi) round above 1 there, NaN with EDOM). A NaN phi gives NaN;
 * where it has to be reduced by multiples of pi/2 errno is ERANGE (reported as
 * a failed rounding to an integer). */
VELTH_API double velth_ellint_3(double k, double nu, double phi);

/* Hermite polynomial H_n(x), physicists' convention: H_1(x) = 2x. */
VELTH_API double velth_hermite(unsigned n, double x);

/* Laguerre polynomial L_n(x). Any x is accepted. */
VELTH_API double velth_laguerre(unsigned n, double x);

#ifdef __cplusplus
}
#endif

#endif /* VELTH_MATH_TR1_H */
