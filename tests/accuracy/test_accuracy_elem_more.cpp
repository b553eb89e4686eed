// Accuracy of the library's own arcsine, arccosine, inverse hyperbolic
// tangent and cosine, cube root and binary logarithm (src/elementary) against
// mpmath, in long double ulps, on the committed reference sets
// tests/data/elem_<fn>.tsv (long double arguments with full 64-bit
// significands, tools/refdata/sets/elem_more.py). Each bound is the kernel's
// maximum measured over 10^5 arguments (tools/refdata/elem_more_measure.py,
// figures in the kernels' headers and docs/elementary.md), rounded up.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "accuracy.hpp"
#include "kernel_bounds.hpp"
#include "elementary/asin.hpp"
#include "elementary/cbrt.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"

namespace {

using velth::test::AccuracyReport;
using velth::test::Dataset;
using velth::test::RefPoint;
namespace elem = velth::math::elem;

using velth::test::Bound;

// asin: on |x| <= 1/2 the polynomial's tail (up to 0.047 of the result, its
// evaluation within about one unit of 2^-64 of the result) adds to the final
// rounding (10^5 points: max 0.6016 at x = 0.47); the double and half angles
// keep the tail below 0.023 (max 0.526). On a region of a few hundred
// points p99 is one of its few worst points, so it is held to about the
// largest error of the points next to x = 1/2 (10^5 points: p99 0.503 over
// 20000 of them, the set's 400: 0.520).
TEST(ElemMoreAccuracy, Asin) {
  const Dataset ds = Dataset::load("elem_asin");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::asin(x); }), {0.53, 0.61});
}

// acos: pi/2 - asin x with pi/2 - x exact, the angles as asin's
// (10^5 points: max 0.5271; the 47 points next to the switches have p99
// 0.504).
TEST(ElemMoreAccuracy, Acos) {
  const Dataset ds = Dataset::load("elem_acos");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::acos(x); }), {0.51, 0.53});
}

// atanh: the series below 2^-9, x + (x t) P(t) up to 1/4, whose tail (up
// to 0.021 of the result) adds its rounding to the last, log1p of
// 2|x|/(1 - |x|) carried as a pair beyond (10^5 points: max 0.5416 at
// x = 0.242; on the set's 500 points of 2^-9..1/2 p99 is 0.500).
TEST(ElemMoreAccuracy, Atanh) {
  const Dataset ds = Dataset::load("elem_atanh");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::atanh(x); }), {0.505, 0.55});
}

// acosh: sqrt(2d) (1 + d P(d)) below 1.25, whose d P(d) term (up to 0.021
// of the result) adds its rounding to the last; the log of x + sqrt(x^2 - 1)
// as a pair below 2^32, log(2x) beyond (10^5 points: max 0.5164 at x = 1.24).
TEST(ElemMoreAccuracy, Acosh) {
  const Dataset ds = Dataset::load("elem_acosh");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::acosh(x); }), {0.5, 0.52});
}

// cbrt: one Halley step with an exact residual, rounded once; exact cubes
// exact (10^5 points: max 0.5000).
TEST(ElemMoreAccuracy, Cbrt) {
  const Dataset ds = Dataset::load("elem_cbrt");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::cbrt(x); }), {0.5, 0.501}, {{"exact", {0, 0}}});
}

// log2: the logarithm's unrounded sum times 1/ln 2 in parts, rounded once;
// powers of two exact (10^5 points: max 0.5020).
TEST(ElemMoreAccuracy, Log2) {
  const Dataset ds = Dataset::load("elem_log2");
  velth::test::check_kernel(velth::test::measure_kernel(ds, [](long double x) { return elem::log2(x); }), {0.5, 0.503}, {{"exact", {0, 0}}});
}

}  // namespace
