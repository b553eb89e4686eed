// One row per exported function. Each adapter receives the double arguments in
// d[] and the unsigned ones in u[], both in the order they appear.
#include "functions.hpp"

#include "velth_math_tr1.h"

namespace velth_eval {
namespace {

// Each row ties a name to a captureless lambda, which converts to the plain function pointer held
// in call. The kinds string drives the command line: main checks the argument count against its
// length, and run packs 'u' arguments into u[] and 'd' ones into d[], each counted from 0. For
// sph_legendre, "uud" with arguments 2 1 0.5 gives u = {2, 1} and d = {0.5}. The kinds, the words
// of arg_names and the lambda's indices must therefore change together, and run has room for four
// arguments of each kind.
const Function kFunctions[] = {
    {"assoc_laguerre", "uud", "n m x", [](const double* d, const unsigned* u) { return velth_assoc_laguerre(u[0], u[1], d[0]); }},
    {"assoc_legendre", "uud", "l m x", [](const double* d, const unsigned* u) { return velth_assoc_legendre(u[0], u[1], d[0]); }},
    {"beta", "dd", "a b", [](const double* d, const unsigned*) { return velth_beta(d[0], d[1]); }},
    {"comp_ellint_1", "d", "k", [](const double* d, const unsigned*) { return velth_comp_ellint_1(d[0]); }},
    {"comp_ellint_2", "d", "k", [](const double* d, const unsigned*) { return velth_comp_ellint_2(d[0]); }},
    {"comp_ellint_3", "dd", "k nu", [](const double* d, const unsigned*) { return velth_comp_ellint_3(d[0], d[1]); }},
    {"cyl_bessel_i", "dd", "nu x", [](const double* d, const unsigned*) { return velth_cyl_bessel_i(d[0], d[1]); }},
    {"cyl_bessel_j", "dd", "nu x", [](const double* d, const unsigned*) { return velth_cyl_bessel_j(d[0], d[1]); }},
    {"cyl_bessel_k", "dd", "nu x", [](const double* d, const unsigned*) { return velth_cyl_bessel_k(d[0], d[1]); }},
    {"cyl_neumann", "dd", "nu x", [](const double* d, const unsigned*) { return velth_cyl_neumann(d[0], d[1]); }},
    {"ellint_1", "dd", "k phi", [](const double* d, const unsigned*) { return velth_ellint_1(d[0], d[1]); }},
    {"ellint_2", "dd", "k phi", [](const double* d, const unsigned*) { return velth_ellint_2(d[0], d[1]); }},
    {"ellint_3", "ddd", "k nu phi", [](const double* d, const unsigned*) { return velth_ellint_3(d[0], d[1], d[2]); }},
    {"expint", "d", "x", [](const double* d, const unsigned*) { return velth_expint(d[0]); }},
    {"hermite", "ud", "n x", [](const double* d, const unsigned* u) { return velth_hermite(u[0], d[0]); }},
    {"laguerre", "ud", "n x", [](const double* d, const unsigned* u) { return velth_laguerre(u[0], d[0]); }},
    {"legendre", "ud", "l x", [](const double* d, const unsigned* u) { return velth_legendre(u[0], d[0]); }},
    {"riemann_zeta", "d", "x", [](const double* d, const unsigned*) { return velth_riemann_zeta(d[0]); }},
    {"sph_bessel", "ud", "n x", [](const double* d, const unsigned* u) { return velth_sph_bessel(u[0], d[0]); }},
    {"sph_legendre", "uud", "l m theta", [](const double* d, const unsigned* u) { return velth_sph_legendre(u[0], u[1], d[0]); }},
    {"sph_neumann", "ud", "n x", [](const double* d, const unsigned* u) { return velth_sph_neumann(u[0], d[0]); }},
};

}  // namespace

// The table has no end marker, so callers must bound their index by function_count(). It has
// static storage, so pointers into it, like the one find returns, stay valid.
const Function* functions() { return kFunctions; }
// Computed from the array's own size, so added rows are counted automatically; this works only
// where kFunctions is visible as an array, not through the pointer above.
std::size_t function_count() { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

}  // namespace velth_eval
