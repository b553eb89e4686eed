/* A C caller of the installed library: checks a value and the errno report. */
#include <errno.h>
#include <math.h>
#include <stdio.h>

#include <velth_math_tr1.h>

int main(void) {
  double h;
  errno = 0;
  h = velth_hermite(3, 0.5); /* 8x^3 - 12x = -5 */
  if (fabs(h + 5.0) > 1e-15 || errno != 0) {
    fprintf(stderr, "velth_hermite(3, 0.5) = %.17g, errno %d\n", h, errno);
    return 1;
  }
  errno = 0;
  h = velth_hermite(200, 1e3); /* about 1e660: overflows double */
  if (!isinf(h) || errno != ERANGE) {
    fprintf(stderr, "velth_hermite(200, 1e3) = %g, errno %d\n", h, errno);
    return 1;
  }
  return 0;
}
