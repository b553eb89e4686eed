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

/* Beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b) for a, b > 0.
 * a <= 0 or b <= 0: NaN with EDOM. A result beyond the double range (both
 * arguments tiny, e.g. B(1e-310, 1e-310) ~ 2e310) is +HUGE_VAL with ERANGE. */
VELTH_API double velth_beta(double a, double b);

/* Hermite polynomial H_n(x), physicists' convention: H_1(x) = 2x. */
VELTH_API double velth_hermite(unsigned n, double x);

/* Laguerre polynomial L_n(x). Any x is accepted. */
VELTH_API double velth_laguerre(unsigned n, double x);

#ifdef __cplusplus
}
#endif

#endif /* VELTH_MATH_TR1_H */
