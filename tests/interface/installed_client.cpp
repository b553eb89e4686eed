// A C++ caller of the installed library through <velth/special_math.hpp>:
// the overloads of each precision, a promoted mixed call and the f and l
// names, against the C functions they stand for.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include <velth/special_math.hpp>

int main() {
  static_assert(std::is_same_v<decltype(velth::cyl_bessel_j(2, 10.0f)), double>, "an int counts as double");
  static_assert(std::is_same_v<decltype(velth::beta(1.0f, 2.0L)), long double>, "long double wins");
  const float f = velth::cyl_bessel_j(2.5f, 10.0f);
  const double d = velth::cyl_bessel_j(2.5, 10);
  const long double l = velth::cyl_bessel_jl(2.5L, 10.0L);
  if (f != velth_cyl_bessel_jf(2.5f, 10.0f) || d != velth_cyl_bessel_j(2.5, 10.0) ||
      l != velth_cyl_bessel_jl(2.5L, 10.0L) || std::fabs(l - 0.196658483581818412667L) > 1e-18L) {
    std::fprintf(stderr, "velth::cyl_bessel_j: %.9g %.17g %.21Lg\n", f, d, l);
    return 1;
  }
  errno = 0;
  const float h = velth::hermitef(200, 1e3f);  // beyond the float range
  if (!std::isinf(h) || errno != ERANGE) {
    std::fprintf(stderr, "velth::hermitef(200, 1e3) = %g, errno %d\n", h, errno);
    return 1;
  }
  return 0;
}
