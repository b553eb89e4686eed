// Evaluator of the exponential, logarithm and power kernels (src/elementary)
// for tools/refdata/elem_exp_measure.py: reads lines "name a [b]" with the
// arguments as hex floats (strtold reads them exactly), prints one result per
// line as %La. log_ext prints hi and lo.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "elementary/exp.hpp"
#include "elementary/hyperbolic.hpp"
#include "elementary/hypot.hpp"
#include "elementary/log.hpp"
#include "elementary/pow.hpp"

int main() {
  namespace e = velth::math::elem;
  char line[512];
  while (std::fgets(line, sizeof line, stdin)) {
    char name[32];
    char a_text[128] = "0";
    char b_text[128] = "0";
    if (std::sscanf(line, "%31s %127s %127s", name, a_text, b_text) < 2) continue;
    const long double a = std::strtold(a_text, nullptr);
    const long double b = std::strtold(b_text, nullptr);
    long double r = 0;
    if (!std::strcmp(name, "exp")) r = e::exp(a);
    else if (!std::strcmp(name, "exp2")) r = e::exp2(a);
    else if (!std::strcmp(name, "expm1")) r = e::expm1(a);
    else if (!std::strcmp(name, "exp_hl")) r = e::exp_hl(a, b);
    else if (!std::strcmp(name, "log")) r = e::log(a);
    else if (!std::strcmp(name, "log1p")) r = e::log1p(a);
    else if (!std::strcmp(name, "log_ext")) {
      long double lo;
      const long double hi = e::log_ext(a, lo);
      std::printf("%La %La\n", hi, lo);
      continue;
    } else if (!std::strcmp(name, "pow")) r = e::pow(a, b);
    else if (!std::strcmp(name, "sinh")) r = e::sinh(a);
    else if (!std::strcmp(name, "cosh")) r = e::cosh(a);
    else if (!std::strcmp(name, "hypot")) r = e::hypot(a, b);
    else if (!std::strcmp(name, "pow_int")) r = e::pow_int(a, std::strtol(b_text, nullptr, 10));
                                else {
      std::fprintf(stderr, "unknown function %s\n", name);
      return 2;
    }
    std::printf("%La\n", r);
  }
  return 0;
}
