// Shared pieces of the exported wrappers: argument widening is done by each
// wrapper; this header gives the result narrowing and the guard that keeps
// every exception inside the library.
#ifndef VELTH_EXPORTS_EXPORT_SUPPORT_HPP
#define VELTH_EXPORTS_EXPORT_SUPPORT_HPP

#include <cerrno>
#include <limits>

#include "policies/narrow_result.hpp"
#include "velth_math_tr1.h"

namespace velth::exports {

// Runs body (which returns the finished double) and lets no exception out. The
// few internal ThrowingPolicy sites that can fail at all are handled by the
// wrappers that reach them, each reporting like the matching errno error; an
// exception still arriving here (out of memory while formatting a message)
// is reported as a domain error with a NaN result.
template <class Body>
inline double guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    errno = EDOM;
    return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace velth::exports

#endif  // VELTH_EXPORTS_EXPORT_SUPPORT_HPP
