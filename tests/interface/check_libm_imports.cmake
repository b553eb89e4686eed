# The shared library computes its elementary functions with its own kernels
# (src/elementary): its dynamic symbol table must import none of the C
# library's transcendental functions, in any precision. Lists the library's
# undefined dynamic symbols (nm -D --undefined-only) and fails on every name
# of libm_forbidden that is not in libm_still_allowed.
if(NOT LIBRARY)
  message(FATAL_ERROR "usage: cmake -DLIBRARY=... -P check_libm_imports.cmake")
endif()

# The transcendental functions of libm, by their double names; each is
# forbidden as NAME, NAMEl (long double) and NAMEf (float). (sqrt, fabs, floor,
# frexp, ldexp, fmod and the like are not transcendental and stay allowed.)
set(libm_transcendental
  pow exp exp2 expm1 log log1p log2 log10
  sin cos sincos tan asin acos atan atan2
  sinh cosh tanh asinh acosh atanh
  cbrt hypot lgamma lgamma_r tgamma)
set(libm_forbidden "")
foreach(f ${libm_transcendental})
  list(APPEND libm_forbidden ${f} ${f}l ${f}f)
endforeach()

# Imports still made by the special-function family headers that are moving
# their calls to the elementary kernels on their own branches. Each name here
# is an exception to the rule above and is to be removed from this list as
# soon as its last caller is routed; the test warns about names no longer
# imported.
set(libm_still_allowed
  acoshl   # special/legendre.hpp (std::acosh)
  asin     # special/legendre_asymptotic.hpp dd_asin (std::asin of a double)
  asinl    # special/polynomials_asymptotic.hpp ldd_asin (std::asin)
  atanhl   # special/elliptic.hpp (std::atanh)
  cbrtl    # special/legendre.hpp, laguerre_asymptotic.hpp, polynomials_asymptotic.hpp, bessel/uniform.hpp (std::cbrt)
  cosl     # special/zeta.hpp, laguerre_asymptotic.hpp (std::cos)
  exp2l    # special/zeta.hpp (std::exp2)
  expl     # special/expint.hpp, gamma.hpp, laguerre_asymptotic.hpp, legendre.hpp, log_pair.hpp, zeta.hpp,
           # bessel/cyl_i_k.hpp, debye.hpp, i0_i1.hpp, ik.hpp, k0_k1.hpp, small_z.hpp, spherical.hpp (std::exp)
  expm1l   # special/gamma.hpp (std::expm1)
  hypotl   # special/bessel/ik.hpp (std::hypot)
  log1pl   # special/elliptic.hpp, bessel/jy.hpp, bessel/j0_j1_y0_y1_64.hpp, elementary.hpp velth::math::log1p (std::log1p)
  log2l    # special/polynomials.hpp (std::log2)
  logl     # special/carlson.hpp, digamma.hpp, elliptic.hpp, expint.hpp, gamma.hpp, laguerre_asymptotic.hpp,
           # legendre.hpp, log_pair.hpp, bessel/dd.hpp, ik.hpp, jy.hpp, j0_j1_y0_y1_64.hpp, k0_k1.hpp, small_z.hpp,
           # spherical.hpp, y0_y1.hpp (std::log)
  powl     # special/gamma.hpp, laguerre_asymptotic.hpp, bessel/ik.hpp, jy.hpp, small_z.hpp, spherical.hpp (std::pow)
  sincosl  # special/laguerre_asymptotic.hpp (std::sin and std::cos of one argument, joined by the compiler)
  sinhl    # special/bessel/cyl_i_k.hpp (std::sinh)
  sinl     # special/gamma.hpp, laguerre_asymptotic.hpp, polynomials_asymptotic.hpp, zeta.hpp (std::sin)
)

find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE nm_out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" nm_lines "${nm_out}")
set(imported "")
foreach(line ${nm_lines})
  # "                 U acoshl@GLIBC_2.2.5": the name without its version
  if(line MATCHES "^[ \t]*[A-Za-z][ \t]+([A-Za-z0-9_]+)")
    list(APPEND imported ${CMAKE_MATCH_1})
  endif()
endforeach()

set(bad "")
set(allowed_used "")
foreach(sym ${imported})
  list(FIND libm_forbidden ${sym} i)
  if(i GREATER -1)
    list(FIND libm_still_allowed ${sym} j)
    if(j GREATER -1)
      list(APPEND allowed_used ${sym})
    else()
      list(APPEND bad ${sym})
    endif()
  endif()
endforeach()
foreach(sym ${libm_still_allowed})
  list(FIND imported ${sym} i)
  if(i EQUAL -1)
    message(WARNING "${sym} is no longer imported: remove it from libm_still_allowed")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "the library imports libm transcendental functions: ${bad}")
endif()
list(LENGTH allowed_used n)
message(STATUS "no libm transcendental import beyond the ${n} still allowed: ${allowed_used}")
