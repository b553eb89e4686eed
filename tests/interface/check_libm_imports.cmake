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

# Imports still made by the special-function family headers: calls whose
# move to the elementary kernels changed long double results for the worse
# on some reference region (the kernels are as accurate, the roundings fall
# otherwise), and the few without a kernel's caller yet. Each name here is an
# exception to the rule above, to be removed as soon as its last caller is
# routed; the test warns about names no longer imported.
set(libm_still_allowed
  cbrtl    # special/laguerre_asymptotic.hpp (Tricomi's matching point), bessel/uniform.hpp (std::cbrt)
  expl     # special/gamma.hpp (the Lanczos power, beta at a >= 16 and the zeta functional equation of the
           # long double functions), bessel/debye.hpp, ik.hpp (std::exp)
  expm1l   # special/gamma.hpp (Gamma(1 + dz) - 1, std::expm1)
  log1pl   # special/elementary.hpp velth::math::log1p, bessel/jy.hpp, bessel/j0_j1_y0_y1_64.hpp (std::log1p)
  logl     # special/gamma.hpp (the reflection's sine), bessel/y0_y1.hpp and other Bessel files (std::log)
  powl     # special/laguerre_asymptotic.hpp (Tricomi's power), bessel/small_z.hpp, spherical.hpp (std::pow)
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
