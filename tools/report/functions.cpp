// One row per exported function, in alphabetical order. To add a function,
// write its row here: the library call, the std:: peer call, the index of its
// main argument and that axis's scale and, where they apply, the peer's sign
// convention, the envelope and a note. Its datasets and regions are found in
// tests/data by their "# function:" header. An oscillating function's
// envelope belongs in tests/support/envelopes.{hpp,cpp}, where its accuracy
// test takes it from too, so the report prints the figures the test bounds.
#include "functions.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "envelopes.hpp"
#include "velth_math_tr1.h"

namespace velth::report {
namespace {

// Maps an exported function name to its library and peer calls in double, float and long double,
// and turns a dataset point into the argument array those calls take. The double calls sit in
// kFunctions and the other two precisions in kPrecisionCalls; with_precisions() joins them by
// name, and functions() keeps the joined table for the rest of the run. find_function and
// precision_of search that table, while read_args and read_long_args fill the arrays. The helpers
// at the top convert arguments back to the call's type and, for a costly peer, throw before it is
// entered, so a peer call needs a handler around it.
unsigned u(long double v) { return static_cast<unsigned>(v); }
// Rounds to the nearest float. An argument that began as a float comes back unchanged, since long
// double holds every float exactly.
float fl(long double v) { return static_cast<float>(v); }

// std::sph_legendre is (-1)^m sqrt((2l+1)/(4 pi) (l-m)!/(l+m)!) P_l^m(cos theta)
// with |sin theta|^m inside P_l^m, a function of cos theta alone;
// velth_sph_legendre has no (-1)^m and takes (sin theta)^m, negative for odd m
// where sin theta < 0. For odd m the two differ by the factor -sign(sin theta);
// the long double sine of the angle gives that sign for the angles of the
// datasets (|theta| < 2^14; the nearest to a nonzero multiple of pi is the
// double nearest pi, 1.2e-16 from it, far beyond the sine's error).
double sph_legendre_peer_sign(const Args& a) {
  // Only the parity of the order m matters, so the low bit decides: for even m both conventions
  // agree and the factor is 1.
  if ((u(a[1]) & 1U) == 0) return 1;
  // This is -sign(sin theta) for odd m: with m = 1, theta = 0.5 has a positive sine and gives -1,
  // theta = -0.5 gives +1. At theta = 0 the result is -1, which does no harm because the function
  // is zero there for odd m.
  return std::sin(static_cast<long double>(a[2])) < 0 ? 1 : -1;
}

// The std:: Bessel functions run recurrences of one step per unit of order:
// at orders near 2^31 a call takes many seconds. Above 10^5 (a millisecond
// or so) they are not called; the point counts as one where the peer threw.
// The order comes back in its own type (a long double order of the long
// double datasets stays as it is).
template <class Real>
Real bessel_peer_order(Real order) {
  // The magnitude is tested, so a large negative order is refused too. The comparison is strict:
  // an order of exactly 1e5 still runs. The call sites use this function inside the peer's
  // argument list, so the throw comes before the peer starts.
  if (std::fabs(order) > 1e5) throw std::domain_error("order above 1e5: not called");
  // Each call site narrows the result itself: fl() for the float cylindrical functions, u() for
  // the spherical ones, nothing for double and long double.
  return order;
}

// Shared by the rows whose peer call goes through bessel_peer_order. The text repeats that
// function's limit, so the two must change together.
const char* const kBesselPeerNote = "At orders above 10^5 the peer is not called (its recurrences take seconds "
                                    "per call there): those points count as points where it threw.";

// The std:: Legendre functions recur over l - m degrees: at degrees near 2^31
// one call takes tens of seconds. Beyond 10^5 steps the peer is not called
// (counted as a point where it gave no number, as where it throws).
constexpr double kMaxPeerSteps = 1e5;
// Callers pass l - m, or l alone for the plain Legendre function, and use this only for its throw,
// ignoring the returned value. The subtraction is done in floating point: l = 3, m = 5 gives -2
// and passes, where unsigned arithmetic would wrap to 4294967294 and be refused.
double peer_steps_allowed(double steps) {
  // std::length_error here and std::domain_error in the other two guards share the base
  // std::logic_error, so one handler for that base or for std::exception covers them all.
  if (steps > kMaxPeerSteps) throw std::length_error("not called: the peer's recurrence would run over 10^5 steps");
  return steps;
}

// The std:: Laguerre functions run one recurrence step per degree (some 40 s
// at degree 2^32 - 1): above this degree they are not called, and the point
// counts as one the peer refused.
constexpr unsigned kPeerLaguerreDegreeMax = 100000;

// Takes the degree as double, which holds any 32-bit unsigned exactly, so the long double rows
// lose nothing by passing through it. The result is already unsigned and goes straight into the
// peer call.
unsigned peer_laguerre_degree(double n) {
  // The limit itself is allowed: degree 100000 runs, 100001 throws. Only the degree is limited;
  // the second index of assoc_laguerre plays no part.
  if (u(n) > kPeerLaguerreDegreeMax) throw std::domain_error("not called: degree above 10^5");
  return u(n);
}

// The float and long double calls of each row: the library's velth_NAMEf and
// velth_NAMEl and the peers std::NAMEf and std::NAMEl, with the arguments of
// the point (exact in long double) converted to the call's type.
struct PrecisionCalls {
  // The key that with_precisions() matches against Function::name: the double name, with no f or l
  // suffix.
  const char* name;
  // Library first, then peer. Both have the same type, so swapping the two in a row would still
  // compile and would exchange their results without any warning.
  FloatCall library_f, peer_f;
  // A lambda returning float does not convert to LongCall, so the compiler does catch a float call
  // placed in a long double slot.
  LongCall library_l, peer_l;
};

// Rows are matched by name, so their order need not follow kFunctions. A function with no row here
// keeps null float and long double pointers. The lambdas capture nothing, which is what lets them
// convert to plain function pointers.
const PrecisionCalls kPrecisionCalls[] = {
    {"velth_assoc_laguerre", [](const LArgs& a) { return velth_assoc_laguerref(u(a[0]), u(a[1]), fl(a[2])); },
     [](const LArgs& a) { return std::assoc_laguerref(peer_laguerre_degree(a[0]), u(a[1]), fl(a[2])); },
     [](const LArgs& a) { return velth_assoc_laguerrel(u(a[0]), u(a[1]), a[2]); },
     [](const LArgs& a) { return std::assoc_laguerrel(peer_laguerre_degree(a[0]), u(a[1]), a[2]); }},
    {"velth_assoc_legendre", [](const LArgs& a) { return velth_assoc_legendref(u(a[0]), u(a[1]), fl(a[2])); },
     [](const LArgs& a) {
       // The cost depends on l - m, not on l: l = 200000 with m = 150000 is 50000 steps and is
       // allowed, while the same l with m = 0 throws.
       peer_steps_allowed(a[0] - a[1]);
       return std::assoc_legendref(u(a[0]), u(a[1]), fl(a[2]));
     },
     [](const LArgs& a) { return velth_assoc_legendrel(u(a[0]), u(a[1]), a[2]); },
     [](const LArgs& a) {
       // The difference is formed in long double and narrowed to double for the check; for 32-bit
       // unsigned indices it is exact in both.
       peer_steps_allowed(a[0] - a[1]);
       return std::assoc_legendrel(u(a[0]), u(a[1]), a[2]);
     }},
    {"velth_beta", [](const LArgs& a) { return velth_betaf(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::betaf(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return velth_betal(a[0], a[1]); },
     [](const LArgs& a) { return std::betal(a[0], a[1]); }},
    {"velth_comp_ellint_1", [](const LArgs& a) { return velth_comp_ellint_1f(fl(a[0])); },
     [](const LArgs& a) { return std::comp_ellint_1f(fl(a[0])); },
     [](const LArgs& a) { return velth_comp_ellint_1l(a[0]); },
     [](const LArgs& a) { return std::comp_ellint_1l(a[0]); }},
    {"velth_comp_ellint_2", [](const LArgs& a) { return velth_comp_ellint_2f(fl(a[0])); },
     [](const LArgs& a) { return std::comp_ellint_2f(fl(a[0])); },
     [](const LArgs& a) { return velth_comp_ellint_2l(a[0]); },
     [](const LArgs& a) { return std::comp_ellint_2l(a[0]); }},
    {"velth_comp_ellint_3", [](const LArgs& a) { return velth_comp_ellint_3f(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::comp_ellint_3f(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return velth_comp_ellint_3l(a[0], a[1]); },
     [](const LArgs& a) { return std::comp_ellint_3l(a[0], a[1]); }},
    {"velth_cyl_bessel_i", [](const LArgs& a) { return velth_cyl_bessel_if(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::cyl_bessel_if(fl(bessel_peer_order(a[0])), fl(a[1])); },
     [](const LArgs& a) { return velth_cyl_bessel_il(a[0], a[1]); },
     [](const LArgs& a) { return std::cyl_bessel_il(bessel_peer_order(a[0]), a[1]); }},
    {"velth_cyl_bessel_j", [](const LArgs& a) { return velth_cyl_bessel_jf(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::cyl_bessel_jf(fl(bessel_peer_order(a[0])), fl(a[1])); },
     [](const LArgs& a) { return velth_cyl_bessel_jl(a[0], a[1]); },
     [](const LArgs& a) { return std::cyl_bessel_jl(bessel_peer_order(a[0]), a[1]); }},
    {"velth_cyl_bessel_k", [](const LArgs& a) { return velth_cyl_bessel_kf(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::cyl_bessel_kf(fl(bessel_peer_order(a[0])), fl(a[1])); },
     [](const LArgs& a) { return velth_cyl_bessel_kl(a[0], a[1]); },
     [](const LArgs& a) { return std::cyl_bessel_kl(bessel_peer_order(a[0]), a[1]); }},
    {"velth_cyl_neumann", [](const LArgs& a) { return velth_cyl_neumannf(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::cyl_neumannf(fl(bessel_peer_order(a[0])), fl(a[1])); },
     [](const LArgs& a) { return velth_cyl_neumannl(a[0], a[1]); },
     [](const LArgs& a) { return std::cyl_neumannl(bessel_peer_order(a[0]), a[1]); }},
    {"velth_ellint_1", [](const LArgs& a) { return velth_ellint_1f(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::ellint_1f(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return velth_ellint_1l(a[0], a[1]); },
     [](const LArgs& a) { return std::ellint_1l(a[0], a[1]); }},
    {"velth_ellint_2", [](const LArgs& a) { return velth_ellint_2f(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::ellint_2f(fl(a[0]), fl(a[1])); },
     [](const LArgs& a) { return velth_ellint_2l(a[0], a[1]); },
     [](const LArgs& a) { return std::ellint_2l(a[0], a[1]); }},
    {"velth_ellint_3", [](const LArgs& a) { return velth_ellint_3f(fl(a[0]), fl(a[1]), fl(a[2])); },
     [](const LArgs& a) { return std::ellint_3f(fl(a[0]), fl(a[1]), fl(a[2])); },
     [](const LArgs& a) { return velth_ellint_3l(a[0], a[1], a[2]); },
     [](const LArgs& a) { return std::ellint_3l(a[0], a[1], a[2]); }},
    {"velth_expint", [](const LArgs& a) { return velth_expintf(fl(a[0])); },
     [](const LArgs& a) { return std::expintf(fl(a[0])); },
     [](const LArgs& a) { return velth_expintl(a[0]); },
     [](const LArgs& a) { return std::expintl(a[0]); }},
    {"velth_hermite", [](const LArgs& a) { return velth_hermitef(u(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::hermitef(u(a[0]), fl(a[1])); },
     [](const LArgs& a) { return velth_hermitel(u(a[0]), a[1]); },
     [](const LArgs& a) { return std::hermitel(u(a[0]), a[1]); }},
    {"velth_laguerre", [](const LArgs& a) { return velth_laguerref(u(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::laguerref(peer_laguerre_degree(a[0]), fl(a[1])); },
     [](const LArgs& a) { return velth_laguerrel(u(a[0]), a[1]); },
     [](const LArgs& a) { return std::laguerrel(peer_laguerre_degree(a[0]), a[1]); }},
    {"velth_legendre", [](const LArgs& a) { return velth_legendref(u(a[0]), fl(a[1])); },
     [](const LArgs& a) {
       // There is no order m here, so the recurrence starts from degree 0 and the whole degree l
       // counts as steps.
       peer_steps_allowed(a[0]);
       return std::legendref(u(a[0]), fl(a[1]));
     },
     [](const LArgs& a) { return velth_legendrel(u(a[0]), a[1]); },
     [](const LArgs& a) {
       peer_steps_allowed(a[0]);
       return std::legendrel(u(a[0]), a[1]);
     }},
    {"velth_riemann_zeta", [](const LArgs& a) { return velth_riemann_zetaf(fl(a[0])); },
     [](const LArgs& a) { return std::riemann_zetaf(fl(a[0])); },
     [](const LArgs& a) { return velth_riemann_zetal(a[0]); },
     [](const LArgs& a) { return std::riemann_zetal(a[0]); }},
    {"velth_sph_bessel", [](const LArgs& a) { return velth_sph_besself(u(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::sph_besself(u(bessel_peer_order(a[0])), fl(a[1])); },
     [](const LArgs& a) { return velth_sph_bessell(u(a[0]), a[1]); },
     [](const LArgs& a) { return std::sph_bessell(u(bessel_peer_order(a[0])), a[1]); }},
    {"velth_sph_legendre", [](const LArgs& a) { return velth_sph_legendref(u(a[0]), u(a[1]), fl(a[2])); },
     [](const LArgs& a) {
       // The guard is its own statement ahead of the return, so the peer is never entered when it
       // throws.
       peer_steps_allowed(a[0] - a[1]);
       return std::sph_legendref(u(a[0]), u(a[1]), fl(a[2]));
     },
     [](const LArgs& a) { return velth_sph_legendrel(u(a[0]), u(a[1]), a[2]); },
     [](const LArgs& a) {
       // The value returned is the peer's own, in the peer's sign convention; no sign is corrected
       // inside these calls.
       peer_steps_allowed(a[0] - a[1]);
       return std::sph_legendrel(u(a[0]), u(a[1]), a[2]);
     }},
    {"velth_sph_neumann", [](const LArgs& a) { return velth_sph_neumannf(u(a[0]), fl(a[1])); },
     [](const LArgs& a) { return std::sph_neumannf(u(bessel_peer_order(a[0])), fl(a[1])); },
     [](const LArgs& a) { return velth_sph_neumannl(u(a[0]), a[1]); },
     [](const LArgs& a) { return std::sph_neumannl(u(bessel_peer_order(a[0])), a[1]); }},
};

// Fields in order: name, peer name, library call, peer call, main argument index, axis scale, peer
// sign, envelope, note. The four float and long double pointers are left out and start as null
// until with_precisions() fills them. The vector is built during static initialization, so
// functions() should first be called after that, for instance from main.
const std::vector<Function> kFunctions = {
    {"velth_assoc_laguerre", "std::assoc_laguerre",
     [](const Args& a) { return velth_assoc_laguerre(u(a[0]), u(a[1]), a[2]); },
     [](const Args& a) { return std::assoc_laguerre(peer_laguerre_degree(a[0]), u(a[1]), a[2]); }, 2,
     Scale::Symlog, nullptr, velth::test::assoc_laguerre_amplitude,
     "`std::assoc_laguerre` is not called above degree 10^5 (one recurrence step per degree); those points "
     "count as refused."},
    {"velth_assoc_legendre", "std::assoc_legendre",
     [](const Args& a) { return velth_assoc_legendre(u(a[0]), u(a[1]), a[2]); },
     [](const Args& a) {
       // Same limit as in the float and long double calls of kPrecisionCalls, so a point is
       // refused or accepted alike in all three precisions. The row's note quotes the limit and
       // must follow any change.
       peer_steps_allowed(a[0] - a[1]);
       return std::assoc_legendre(u(a[0]), u(a[1]), a[2]);
     },
     2, Scale::Linear, nullptr, velth::test::assoc_legendre_amplitude,
     "Neither this library nor `std::assoc_legendre` carries the Condon-Shortley phase (-1)^m: "
     "both are compared with the same reference. The peer is not called where its recurrence would run "
     "over 10^5 degrees (l - m > 10^5): those points count as giving no number."},
    {"velth_beta", "std::beta", [](const Args& a) { return velth_beta(a[0], a[1]); },
     [](const Args& a) { return std::beta(a[0], a[1]); }, 0, Scale::Log, nullptr, nullptr, ""},
    {"velth_comp_ellint_1", "std::comp_ellint_1", [](const Args& a) { return velth_comp_ellint_1(a[0]); },
     [](const Args& a) { return std::comp_ellint_1(a[0]); }, 0, Scale::Linear, nullptr, nullptr, ""},
    {"velth_comp_ellint_2", "std::comp_ellint_2", [](const Args& a) { return velth_comp_ellint_2(a[0]); },
     [](const Args& a) { return std::comp_ellint_2(a[0]); }, 0, Scale::Linear, nullptr, nullptr, ""},
    {"velth_comp_ellint_3", "std::comp_ellint_3", [](const Args& a) { return velth_comp_ellint_3(a[0], a[1]); },
     [](const Args& a) { return std::comp_ellint_3(a[0], a[1]); }, 1, Scale::Symlog, nullptr, nullptr,
     "Both take the characteristic with the sign of 1 - nu sin^2 t in the integrand."},
    {"velth_cyl_bessel_i", "std::cyl_bessel_i", [](const Args& a) { return velth_cyl_bessel_i(a[0], a[1]); },
     [](const Args& a) { return std::cyl_bessel_i(bessel_peer_order(a[0]), a[1]); }, 1, Scale::Log, nullptr,
     nullptr, kBesselPeerNote},
    {"velth_cyl_bessel_j", "std::cyl_bessel_j", [](const Args& a) { return velth_cyl_bessel_j(a[0], a[1]); },
     [](const Args& a) { return std::cyl_bessel_j(bessel_peer_order(a[0]), a[1]); }, 1, Scale::SignedLog, nullptr,
     velth::test::cyl_bessel_modulus, kBesselPeerNote},
    {"velth_cyl_bessel_k", "std::cyl_bessel_k", [](const Args& a) { return velth_cyl_bessel_k(a[0], a[1]); },
     [](const Args& a) { return std::cyl_bessel_k(bessel_peer_order(a[0]), a[1]); }, 1, Scale::Log, nullptr,
     nullptr, kBesselPeerNote},
    {"velth_cyl_neumann", "std::cyl_neumann", [](const Args& a) { return velth_cyl_neumann(a[0], a[1]); },
     [](const Args& a) { return std::cyl_neumann(bessel_peer_order(a[0]), a[1]); }, 1, Scale::Log, nullptr,
     velth::test::cyl_bessel_modulus, kBesselPeerNote},
    {"velth_ellint_1", "std::ellint_1", [](const Args& a) { return velth_ellint_1(a[0], a[1]); },
     [](const Args& a) { return std::ellint_1(a[0], a[1]); }, 1, Scale::Symlog, nullptr, nullptr, ""},
    {"velth_ellint_2", "std::ellint_2", [](const Args& a) { return velth_ellint_2(a[0], a[1]); },
     [](const Args& a) { return std::ellint_2(a[0], a[1]); }, 1, Scale::Symlog, nullptr, nullptr, ""},
    {"velth_ellint_3", "std::ellint_3", [](const Args& a) { return velth_ellint_3(a[0], a[1], a[2]); },
     [](const Args& a) { return std::ellint_3(a[0], a[1], a[2]); }, 2, Scale::Symlog, nullptr, nullptr,
     "Both take the characteristic with the sign of 1 - nu sin^2 t in the integrand."},
    {"velth_expint", "std::expint", [](const Args& a) { return velth_expint(a[0]); },
     [](const Args& a) { return std::expint(a[0]); }, 0, Scale::Symlog, nullptr, nullptr, ""},
    {"velth_hermite", "std::hermite", [](const Args& a) { return velth_hermite(u(a[0]), a[1]); },
     [](const Args& a) { return std::hermite(u(a[0]), a[1]); }, 1, Scale::Symlog, nullptr,
     velth::test::hermite_amplitude, ""},
    {"velth_laguerre", "std::laguerre", [](const Args& a) { return velth_laguerre(u(a[0]), a[1]); },
     [](const Args& a) { return std::laguerre(peer_laguerre_degree(a[0]), a[1]); }, 1, Scale::Symlog, nullptr,
     velth::test::laguerre_amplitude,
     "`std::laguerre` is not called above degree 10^5 (one recurrence step per degree); those points count as "
     "refused."},
    {"velth_legendre", "std::legendre", [](const Args& a) { return velth_legendre(u(a[0]), a[1]); },
     [](const Args& a) {
       peer_steps_allowed(a[0]);
       return std::legendre(u(a[0]), a[1]);
     },
     1, Scale::Linear, nullptr, velth::test::legendre_amplitude,
     "The peer is not called where its recurrence would run over 10^5 degrees (l > 10^5): those points "
     "count as giving no number."},
    {"velth_riemann_zeta", "std::riemann_zeta", [](const Args& a) { return velth_riemann_zeta(a[0]); },
     [](const Args& a) { return std::riemann_zeta(a[0]); }, 0, Scale::Symlog, nullptr, nullptr, ""},
    {"velth_sph_bessel", "std::sph_bessel", [](const Args& a) { return velth_sph_bessel(u(a[0]), a[1]); },
     [](const Args& a) { return std::sph_bessel(u(bessel_peer_order(a[0])), a[1]); }, 1, Scale::Log, nullptr,
     velth::test::sph_bessel_modulus, kBesselPeerNote},
    {"velth_sph_legendre", "std::sph_legendre",
     [](const Args& a) { return velth_sph_legendre(u(a[0]), u(a[1]), a[2]); },
     [](const Args& a) {
       // Returns the peer's value untouched. The difference in convention is carried by
       // sph_legendre_peer_sign in this row, which applies to the reference and not to the peer's
       // result; correcting the sign here as well would apply it twice.
       peer_steps_allowed(a[0] - a[1]);
       return std::sph_legendre(u(a[0]), u(a[1]), a[2]);
     },
     2, Scale::Symlog, sph_legendre_peer_sign, velth::test::sph_legendre_amplitude,
     "`std::sph_legendre` carries the Condon-Shortley phase (-1)^m and takes |sin theta|^m (it is a "
     "function of cos theta alone); `velth_sph_legendre` cancels the phase and takes (sin theta)^m. "
     "The peer is measured against the reference in its own convention: for odd m the reference "
     "times -1 where sin theta > 0 (and unchanged where sin theta < 0); even m unchanged. The peer is not "
     "called where its recurrence would run over 10^5 degrees (l - m > 10^5): those points count as giving "
     "no number."},
    {"velth_sph_neumann", "std::sph_neumann", [](const Args& a) { return velth_sph_neumann(u(a[0]), a[1]); },
     [](const Args& a) { return std::sph_neumann(u(bessel_peer_order(a[0])), a[1]); }, 1, Scale::Log, nullptr,
     velth::test::sph_bessel_modulus, kBesselPeerNote},
};

}  // namespace

// The rows with their float and long double calls filled in.
std::vector<Function> with_precisions() {
  // kFunctions is const, so the pointers are filled in on a copy.
  std::vector<Function> out = kFunctions;
  // Taken by reference, since the assignments below must reach the rows in the copy.
  for (Function& f : out) {
    for (const PrecisionCalls& c : kPrecisionCalls) {
      // Both names are const char*, so one side becomes a std::string to compare the text; a plain
      // == would compare addresses. The scan does not stop at a match, so if a name stood twice in
      // kPrecisionCalls the later row would win.
      if (std::string(c.name) == f.name) {
        f.library_f = c.library_f;
        f.peer_f = c.peer_f;
        f.library_l = c.library_l;
        f.peer_l = c.peer_l;
      }
    }
  }
  return out;
}

// The joined table is built on the first call and the same vector is returned by later ones. It is
// not modified afterwards, so pointers to its rows stay valid while the program runs.
const std::vector<Function>& functions() {
  // Initialization of a local static runs once, even if several threads make the first call
  // together.
  static const std::vector<Function> all = with_precisions();
  return all;
}

// Exact match on the double name only: "velth_beta" is found, "velth_betaf" is not. Suffixed names
// go through precision_of.
const Function* find_function(const std::string& name) {
  for (const Function& f : functions()) {
    // Points into the static table, so the caller must not delete it.
    if (name == f.name) return &f;
  }
  // An unknown name is reported as null, not by an exception, and precision_of relies on this to
  // try a second spelling.
  return nullptr;
}

// The full name is tried before any suffix is stripped, because a double name may itself end in l:
// "velth_sph_bessel" matches at once as Double, while stripping first would look for
// "velth_sph_besse" and fail. "velth_sph_besself" and "velth_sph_bessell" miss at first, then lose
// one letter and give Float and LongDouble. fn must not be null, as it is written on every path.
Precision precision_of(const std::string& name, const Function** fn) {
  *fn = find_function(name);
  // An empty name has to leave here, since back() on an empty string is undefined.
  if (*fn != nullptr || name.empty()) return Precision::Double;
  const char last = name.back();
  if (last == 'f' || last == 'l') {
    *fn = find_function(name.substr(0, name.size() - 1));
    // The suffix counts only if the shortened name has a row; otherwise *fn is null again and
    // control falls through.
    if (*fn != nullptr) return last == 'f' ? Precision::Float : Precision::LongDouble;
  }
  // Reached for unknown names, with *fn null. Double is then only a filler, so callers must test
  // *fn before relying on the precision.
  return Precision::Double;
}

// Reads a point for the FloatCall and LongCall entries. Unlike read_args it accepts every kind but
// Int, because long double holds the others without rounding.
LArgs read_long_args(const velth::test::Dataset& ds, const velth::test::RefPoint& p) {
  // Checked before the loop, since a fourth argument would be written past the end of the array.
  if (ds.arity() > LArgs().size()) {
    throw std::invalid_argument(ds.name() + ": more arguments than an exported function takes");
  }
  // Zero-filled, so slots beyond the dataset's arity are defined: a one-argument point x becomes
  // {x, 0, 0}.
  LArgs a{};
  for (std::size_t k = 0; k < ds.arity(); ++k) {
    // Kinds are stored per argument position, not per point, so a dataset with an Int argument
    // fails on the first point read.
    if (ds.arg_kinds()[k] == velth::test::ArgKind::Int) {
      throw std::invalid_argument(ds.name() + ": argument " + ds.arg_names()[k] +
                                  " is not of a kind an exported function takes");
    }
    a[k] = ds.ld(p, k);
  }
  return a;
}

// Reads a point for the double calls. Only Unsigned and Double arguments are accepted, so that
// each value fits a double exactly; datasets for the other precisions go through read_long_args.
Args read_args(const velth::test::Dataset& ds, const velth::test::RefPoint& p) {
  if (ds.arity() > Args().size()) {
    throw std::invalid_argument(ds.name() + ": more arguments than an exported function takes");
  }
  Args a{};
  for (std::size_t k = 0; k < ds.arity(); ++k) {
    // Each position is dispatched on its own kind, so one point can mix them, as in an unsigned
    // degree followed by a double argument.
    switch (ds.arg_kinds()[k]) {
      case velth::test::ArgKind::Unsigned:
        // Exact even for 4294967295, as a double holds integers up to 2^53; u() in the table's
        // lambdas turns it back into the same unsigned.
        a[k] = ds.u(p, k);
        break;
      case velth::test::ArgKind::Double:
        a[k] = ds.d(p, k);
        break;
      default:
        // Catches every remaining kind, long double included, where storing the value as double
        // could round it and move the point away from its reference value.
        throw std::invalid_argument(ds.name() + ": argument " + ds.arg_names()[k] +
                                    " is not of a kind an exported function takes");
    }
  }
  return a;
}

}  // namespace velth::report
