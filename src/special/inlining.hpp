// Inlining hints for the long double paths. A long double argument or result
// passed between functions that are not inlined travels through memory as an
// 80-bit value, whose reload waits for the store (no store-to-load
// forwarding for x87 80-bit accesses on current x86-64 cores): tens of cycles
// per call, more than a short routine costs. VELTH_ALWAYS_INLINE keeps such
// routines inside their callers; VELTH_NOINLINE keeps a long, rarely taken
// path out of a caller that should stay short.
#ifndef VELTH_SPECIAL_INLINING_HPP
#define VELTH_SPECIAL_INLINING_HPP

#if defined(__GNUC__) || defined(__clang__)
#define VELTH_ALWAYS_INLINE inline __attribute__((always_inline))
#define VELTH_NOINLINE __attribute__((noinline))
#else
#define VELTH_ALWAYS_INLINE inline
#define VELTH_NOINLINE
#endif

#endif  // VELTH_SPECIAL_INLINING_HPP
