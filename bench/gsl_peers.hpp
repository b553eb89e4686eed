// GSL (the GNU Scientific Library, Debian's libgsl-dev) as the benchmarks'
// second black-box peer: for each exported function, the gsl_sf_*_e calls
// that compute it, with the arguments put into GSL's conventions. Built only
// where CMake finds GSL (bench/CMakeLists.txt); without it, gsl_available()
// is false and find_gsl_peer() finds nothing.
//
// Every call returns GSL's status and writes its value in the convention of
// the row's std:: peer (tools/report/functions.cpp), so that one sign rule
// (Function::peer_sign) takes the reference into both peers' conventions:
//
// - elliptic integrals: GSL takes the modulus k, as this library does; its
//   characteristic n enters the integrand as 1 + n sin^2 t where this
//   library's nu enters as 1 - nu sin^2 t, so n = -nu. GSL_PREC_DOUBLE.
// - gsl_sf_legendre_Plm carries the Condon-Shortley phase (-1)^m, which
//   this library and std::assoc_legendre do not: its value times (-1)^m.
// - gsl_sf_legendre_sphPlm takes x = cos(theta) (formed here in double with
//   std::cos) and carries (-1)^m with |sin theta|^m, exactly as
//   std::sph_legendre does: its value is used as it is.
// - Laguerre: gsl_sf_laguerre_n(n, alpha, x) with alpha = m (0 for L_n).
// - Hermite: gsl_sf_hermite, the physicists' H_n (H_1(x) = 2x), as here.
// - Bessel: gsl_sf_bessel_Jnu/Ynu/Inu/Knu for any order, and a second
//   variant that takes gsl_sf_bessel_Jn/Yn/In/Kn where the order is an
//   integer of int range (the general form elsewhere); the benchmarks time
//   both where a region has integral orders and keep the faster. The
//   spherical functions are gsl_sf_bessel_jl and gsl_sf_bessel_yl.
// - degrees and orders are unsigned here and int in GSL: one above INT_MAX
//   is not passed (status kOutsideInt).
//
// The error handler is switched off (gsl_set_error_handler_off), so a point
// GSL refuses is a status, not an abort.
#ifndef VELTH_BENCH_GSL_PEERS_HPP
#define VELTH_BENCH_GSL_PEERS_HPP

#include <string>
#include <vector>

#include "functions.hpp"

namespace velth::bench {

// GSL's status and value at one point, the value in the std:: peer's
// convention.
using GslCall = int (*)(const velth::report::Args&, double* value);

// Status of a degree or order that GSL's int argument cannot hold.
constexpr int kOutsideInt = -1000;
// Status of a Laguerre degree above 10^5, where gsl_sf_laguerre_n runs one
// recurrence step per degree (some 70 ms at 10^7): not called, as the std::
// peer is not (tools/report/functions.cpp).
constexpr int kDegreeNotCalled = -1001;
constexpr double kLaguerreDegreeCalledMax = 100000;

struct GslVariant {
  const char* calls;  // e.g. "gsl_sf_bessel_Jn_e where v is an integer, else gsl_sf_bessel_Jnu_e"
  GslCall call;
  // Points where this variant differs from the first one; null for the
  // first, which applies everywhere.
  bool (*differs_at)(const velth::report::Args&);
};

struct GslPeer {
  const char* function;  // the exported name
  const char* name;      // short, e.g. "gsl_sf_bessel_Jnu"
  std::vector<GslVariant> variants;
};

bool gsl_available();
// The version of the GSL library loaded at run time, or "".
std::string gsl_version_loaded();
const GslPeer* find_gsl_peer(const std::string& function);

// Whether GSL gave a number at a point: success, or an underflow or overflow
// it reports with its value (0 or +-inf, as this library reports ERANGE).
// Every other status (domain error, loss of accuracy, no convergence, an
// order outside int) is a refusal.
bool gsl_gave_value(int status);
std::string gsl_status_name(int status);

}  // namespace velth::bench

#endif  // VELTH_BENCH_GSL_PEERS_HPP
