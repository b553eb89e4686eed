// Local amplitudes of the oscillating exported functions, for the absolute
// error measure of accuracy.hpp (double_envelope_error): near a zero of f the
// relative error of a recurrence grows like E / |f|, so it is measured in ulps
// of E instead. Shared by the accuracy tests and the accuracy report
// (tools/report), so both print the same figures.
//
// For the orthogonal polynomials and Legendre functions each E is the Sonin
// function of the function's differential equation,
// E^2 = f^2 + (derivative term), with f the point's reference value (ref_hi)
// and the derivative term formed from the library at the neighbouring degree:
// it is only a scale, and that neighbour is itself checked in ulps by the same
// tests. The functions read the point's arguments through the dataset, in the
// order of the exported call.
#ifndef VELTH_TEST_SUPPORT_ENVELOPES_HPP
#define VELTH_TEST_SUPPORT_ENVELOPES_HPP

#include "accuracy.hpp"

namespace velth::test {

// H_n(x): H_n' = 2n H_{n-1}, E^2 = H_n^2 + H_n'^2 / (2n).
long double hermite_amplitude(const Dataset& ds, const RefPoint& p);

// L_n^m(x): d/dx L_n^m = -L_{n-1}^{m+1}, E^2 = (L_n^m)^2 + (|x| / n) (L_n^m')^2.
// laguerre_amplitude reads (n, x), assoc_laguerre_amplitude (n, m, x).
long double laguerre_amplitude(const Dataset& ds, const RefPoint& p);
long double assoc_laguerre_amplitude(const Dataset& ds, const RefPoint& p);

// Legendre functions, x = cos theta for the spherical function:
//   E^2 = f^2 + ((1 - x^2) f')^2 / (l (l + 1)(1 - x^2) - m^2)
// where the denominator is positive (E = |f| beyond the turning points), with
// (1 - x^2) f' = (l + m) f_{l-1} - l x f for P_l^m and the normalised factor
// sqrt((2l + 1)(l - m)(l + m)/(2l - 1)) in place of (l + m) for the
// spherical function. legendre_amplitude reads (l, x), assoc_legendre_amplitude
// (l, m, x), sph_legendre_amplitude (l, m, theta).
long double legendre_amplitude(const Dataset& ds, const RefPoint& p);
long double assoc_legendre_amplitude(const Dataset& ds, const RefPoint& p);
long double sph_legendre_amplitude(const Dataset& ds, const RefPoint& p);

// (1 - x^2) Y' at x = cos theta for the spherical function at the point.
long double sph_legendre_derivative_times(const Dataset& ds, const RefPoint& p);

// Bessel functions: the modulus M = sqrt(J_a^2 + Y_a^2) at a = |v|, |x|, the
// same for v and -v (the reflection is a rotation of (J, Y)), from the
// library's joint J/Y engine (only a scale, like the terms above);
// cyl_bessel_modulus reads (v, x). For the
// spherical functions, sqrt(pi / (2x)) M at a = n + 1/2; sph_bessel_modulus
// reads (n, x).
long double cyl_bessel_modulus(const Dataset& ds, const RefPoint& p);
long double sph_bessel_modulus(const Dataset& ds, const RefPoint& p);

}  // namespace velth::test

#endif  // VELTH_TEST_SUPPORT_ENVELOPES_HPP
