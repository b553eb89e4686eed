// The GSL calls of every exported function (see gsl_peers.hpp for the
// conventions). Only declarations of the installed GSL headers are used;
// GSL is called as a black box.
#include "gsl_peers.hpp"

#include <climits>
#include <cmath>
#include <string>

#if VELTH_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_ellint.h>
#include <gsl/gsl_sf_expint.h>
#include <gsl/gsl_sf_gamma.h>
#include <gsl/gsl_sf_hermite.h>
#include <gsl/gsl_sf_laguerre.h>
#include <gsl/gsl_sf_legendre.h>
#include <gsl/gsl_sf_result.h>
#include <gsl/gsl_sf_zeta.h>
#include <gsl/gsl_version.h>
#endif

namespace velth::bench {

#if VELTH_HAVE_GSL
namespace {

using velth::report::Args;

// Degrees and orders arrive as doubles holding unsigned values.
bool fits_int(double v) { return v <= INT_MAX; }
// Converting a double outside int's range is undefined behaviour, so callers test fits_int or
// integral_order first. A fraction would be dropped, which is why the cylindrical Bessel wrappers
// need integral_order and not just the range test.
int i(double v) { return static_cast<int>(v); }

// An order that the integral-order Bessel routines take.
bool integral_order(double v) { return v == std::trunc(v) && std::fabs(v) <= INT_MAX; }
// Adapts the test to the differs_at signature. It reads the same a[0] that bessel_jn, bessel_yn,
// bessel_in and bessel_kn test, so the points the table reports as different are those where they
// leave the general routine.
bool integral_order_at(const Args& a) { return integral_order(a[0]); }

// Runs one GSL call and splits its outcome into a status (returned) and a value (through the
// pointer). GSL's error estimate, r.err, is dropped.
template <class F>
int result(double* value, F f) {
  gsl_sf_result r;
  // The value is copied whatever the status says, so a caller has to ask gsl_gave_value before
  // using it.
  const int status = f(&r);
  *value = r.val;
  return status;
}

// Mode argument of the six elliptic integral calls; the other GSL routines used here take none.
constexpr gsl_mode_t prec = GSL_PREC_DOUBLE;

// For odd m, GSL's Condon-Shortley phase removed.
double phase(double m) { return (static_cast<unsigned>(m) & 1U) ? -1.0 : 1.0; }

// Arguments are n, m, x. Only n has to fit int, because GSL takes m as a real parameter.
int assoc_laguerre(const Args& a, double* v) {
  // The int test comes first, so it decides the status when both limits are exceeded: 3e9 gives
  // kOutsideInt, 200000 gives kDegreeNotCalled, and 100000 is still computed. Neither early return
  // writes *v.
  if (!fits_int(a[0])) return kOutsideInt;
  if (a[0] > kLaguerreDegreeCalledMax) return kDegreeNotCalled;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_laguerre_n_e(i(a[0]), a[1], a[2], r); });
}
int assoc_legendre(const Args& a, double* v) {
  if (!fits_int(a[0]) || !fits_int(a[1])) return kOutsideInt;
  // The status is held while the sign is corrected. With l = m = 1 and x = 0.6, GSL gives -0.8 and
  // the factor -1 turns it into 0.8; for even m the factor is 1. The range test above also keeps
  // the cast inside phase valid.
  const int s = result(v, [&](gsl_sf_result* r) { return gsl_sf_legendre_Plm_e(i(a[0]), i(a[1]), a[2], r); });
  *v *= phase(a[1]);
  return s;
}
int beta(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_beta_e(a[0], a[1], r); });
}
int comp_ellint_1(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_ellint_Kcomp_e(a[0], prec, r); });
}
int comp_ellint_2(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_ellint_Ecomp_e(a[0], prec, r); });
}
// Arguments are k, nu. For nu = 0.5 GSL receives n = -0.5, so its 1 + n sin^2 t becomes the wanted
// 1 - 0.5 sin^2 t.
int comp_ellint_3(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_ellint_Pcomp_e(a[0], -a[1], prec, r); });
}
// The arguments arrive as k, phi while GSL wants phi, k, hence the swapped indices. Both are
// doubles, so the compiler would not notice a mix-up.
int ellint_1(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_ellint_F_e(a[1], a[0], prec, r); });
}
int ellint_2(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_ellint_E_e(a[1], a[0], prec, r); });
}
// Arrives as k, nu, phi and leaves as phi, k, -nu: the order changes as well as the sign of nu.
int ellint_3(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_ellint_P_e(a[2], a[0], -a[1], prec, r); });
}

// Bessel: the general-order routine, and the integral-order one where it
// applies.
int bessel_j(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Jnu_e(a[0], a[1], r); });
}
int bessel_jn(const Args& a, double* v) {
  if (!integral_order(a[0])) return bessel_j(a, v);
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Jn_e(i(a[0]), a[1], r); });
}
int bessel_y(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Ynu_e(a[0], a[1], r); });
}
int bessel_yn(const Args& a, double* v) {
  if (!integral_order(a[0])) return bessel_y(a, v);
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Yn_e(i(a[0]), a[1], r); });
}
int bessel_i(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Inu_e(a[0], a[1], r); });
}
// An integral order too large for int also fails the test and takes the general routine, so no
// kOutsideInt arises here.
int bessel_in(const Args& a, double* v) {
  if (!integral_order(a[0])) return bessel_i(a, v);
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_In_e(i(a[0]), a[1], r); });
}
int bessel_k(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Knu_e(a[0], a[1], r); });
}
int bessel_kn(const Args& a, double* v) {
  if (!integral_order(a[0])) return bessel_k(a, v);
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_Kn_e(i(a[0]), a[1], r); });
}
// Unlike the cylindrical functions there is no general-order routine to fall back on, so an order
// beyond int is refused.
int sph_bessel(const Args& a, double* v) {
  if (!fits_int(a[0])) return kOutsideInt;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_jl_e(i(a[0]), a[1], r); });
}
int sph_neumann(const Args& a, double* v) {
  if (!fits_int(a[0])) return kOutsideInt;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_bessel_yl_e(i(a[0]), a[1], r); });
}

int expint(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_expint_Ei_e(a[0], r); });
}
// Has no degree cap besides int, in contrast to the two Laguerre wrappers.
int hermite(const Args& a, double* v) {
  if (!fits_int(a[0])) return kOutsideInt;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_hermite_e(i(a[0]), a[1], r); });
}
// Same tests in the same order as assoc_laguerre, but x sits in a[1] because there is no m; the
// 0.0 fills GSL's alpha.
int laguerre(const Args& a, double* v) {
  if (!fits_int(a[0])) return kOutsideInt;
  if (a[0] > kLaguerreDegreeCalledMax) return kDegreeNotCalled;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_laguerre_n_e(i(a[0]), 0.0, a[1], r); });
}
int legendre(const Args& a, double* v) {
  if (!fits_int(a[0])) return kOutsideInt;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_legendre_Pl_e(i(a[0]), a[1], r); });
}
int riemann_zeta(const Args& a, double* v) {
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_zeta_e(a[0], r); });
}
// Arguments are l, m, theta, with theta in radians. Both integers must fit int, and unlike
// assoc_legendre no phase is applied afterwards.
int sph_legendre(const Args& a, double* v) {
  if (!fits_int(a[0]) || !fits_int(a[1])) return kOutsideInt;
  return result(v, [&](gsl_sf_result* r) { return gsl_sf_legendre_sphPlm_e(i(a[0]), i(a[1]), std::cos(a[2]), r); });
}

// The table is built once, on the first call, and C++ makes that initialisation thread-safe. A new
// function needs a wrapper above and a row here whose first string matches the exported name
// exactly.
const std::vector<GslPeer>& peers() {
  static const std::vector<GslPeer> table = [] {
    // GSL's default handler aborts the program on an error. Switching it off while building the
    // table means it is done before a wrapper can be reached through find_gsl_peer. The setting
    // applies to the whole process.
    gsl_set_error_handler_off();
    return std::vector<GslPeer>{
        {"velth_assoc_laguerre", "gsl_sf_laguerre_n", {{"gsl_sf_laguerre_n_e(n, m, x)", assoc_laguerre, nullptr}}},
        {"velth_assoc_legendre", "gsl_sf_legendre_Plm",
         {{"(-1)^m gsl_sf_legendre_Plm_e(l, m, x)", assoc_legendre, nullptr}}},
        {"velth_beta", "gsl_sf_beta", {{"gsl_sf_beta_e(a, b)", beta, nullptr}}},
        {"velth_comp_ellint_1", "gsl_sf_ellint_Kcomp", {{"gsl_sf_ellint_Kcomp_e(k)", comp_ellint_1, nullptr}}},
        {"velth_comp_ellint_2", "gsl_sf_ellint_Ecomp", {{"gsl_sf_ellint_Ecomp_e(k)", comp_ellint_2, nullptr}}},
        {"velth_comp_ellint_3", "gsl_sf_ellint_Pcomp",
         {{"gsl_sf_ellint_Pcomp_e(k, -nu)", comp_ellint_3, nullptr}}},
        {"velth_cyl_bessel_i", "gsl_sf_bessel_Inu",
         {{"gsl_sf_bessel_Inu_e(nu, x)", bessel_i, nullptr},
          {"gsl_sf_bessel_In_e(n, x) at integral orders", bessel_in, integral_order_at}}},
        {"velth_cyl_bessel_j", "gsl_sf_bessel_Jnu",
         {{"gsl_sf_bessel_Jnu_e(v, x)", bessel_j, nullptr},
          {"gsl_sf_bessel_Jn_e(n, x) at integral orders", bessel_jn, integral_order_at}}},
        {"velth_cyl_bessel_k", "gsl_sf_bessel_Knu",
         {{"gsl_sf_bessel_Knu_e(nu, x)", bessel_k, nullptr},
          {"gsl_sf_bessel_Kn_e(n, x) at integral orders", bessel_kn, integral_order_at}}},
        {"velth_cyl_neumann", "gsl_sf_bessel_Ynu",
         {{"gsl_sf_bessel_Ynu_e(v, x)", bessel_y, nullptr},
          {"gsl_sf_bessel_Yn_e(n, x) at integral orders", bessel_yn, integral_order_at}}},
        {"velth_ellint_1", "gsl_sf_ellint_F", {{"gsl_sf_ellint_F_e(phi, k)", ellint_1, nullptr}}},
        {"velth_ellint_2", "gsl_sf_ellint_E", {{"gsl_sf_ellint_E_e(phi, k)", ellint_2, nullptr}}},
        {"velth_ellint_3", "gsl_sf_ellint_P", {{"gsl_sf_ellint_P_e(phi, k, -nu)", ellint_3, nullptr}}},
        {"velth_expint", "gsl_sf_expint_Ei", {{"gsl_sf_expint_Ei_e(x)", expint, nullptr}}},
        {"velth_hermite", "gsl_sf_hermite", {{"gsl_sf_hermite_e(n, x)", hermite, nullptr}}},
        {"velth_laguerre", "gsl_sf_laguerre_n", {{"gsl_sf_laguerre_n_e(n, 0, x)", laguerre, nullptr}}},
        {"velth_legendre", "gsl_sf_legendre_Pl", {{"gsl_sf_legendre_Pl_e(l, x)", legendre, nullptr}}},
        {"velth_riemann_zeta", "gsl_sf_zeta", {{"gsl_sf_zeta_e(s)", riemann_zeta, nullptr}}},
        {"velth_sph_bessel", "gsl_sf_bessel_jl", {{"gsl_sf_bessel_jl_e(n, x)", sph_bessel, nullptr}}},
        {"velth_sph_legendre", "gsl_sf_legendre_sphPlm",
         {{"gsl_sf_legendre_sphPlm_e(l, m, cos theta)", sph_legendre, nullptr}}},
        {"velth_sph_neumann", "gsl_sf_bessel_yl", {{"gsl_sf_bessel_yl_e(n, x)", sph_neumann, nullptr}}},
    };
  }();
  // The table lives until the program ends, so references and pointers into it stay valid.
  return table;
}

}  // namespace

bool gsl_available() { return true; }
// gsl_version is a variable inside the library, whereas the GSL_VERSION macro would give the
// version of the headers compiled against.
std::string gsl_version_loaded() { return gsl_version; }

// Compares string contents in a linear scan over the short table. The result points into the
// static table, so the caller must not delete it; an unknown name gives null.
const GslPeer* find_gsl_peer(const std::string& function) {
  for (const GslPeer& p : peers()) {
    if (function == p.function) return &p;
  }
  return nullptr;
}

// The local codes kOutsideInt and kDegreeNotCalled equal none of these three, so they count as
// refusals too.
bool gsl_gave_value(int status) { return status == GSL_SUCCESS || status == GSL_EUNDRFLW || status == GSL_EOVRFLW; }

// The two local codes are handled first because gsl_strerror knows only GSL's own numbers.
std::string gsl_status_name(int status) {
  if (status == kOutsideInt) return "degree or order beyond int";
  if (status == kDegreeNotCalled) return "not called above degree 10^5";
  return gsl_strerror(status);
}

#else

// The same five functions exist in a build without GSL, so callers compile and link unchanged.
bool gsl_available() { return false; }
std::string gsl_version_loaded() { return ""; }
const GslPeer* find_gsl_peer(const std::string&) { return nullptr; }
// No GSL status constants are available in this branch, so zero alone counts as success and the
// name below is just the number in decimal.
bool gsl_gave_value(int status) { return status == 0; }
std::string gsl_status_name(int status) { return std::to_string(status); }

#endif

}  // namespace velth::bench
