// Evaluator of the remaining kernels of src/elementary (asin, acos, atanh,
// acosh, cbrt, log2) for tools/refdata/elem_more_measure.py: reads lines
// "name a" with the argument as a hex float (strtold reads it exactly),
// prints one result per line as %La.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "elementary/asin.hpp"
#include "elementary/cbrt.hpp"
#include "elementary/inverse_hyperbolic.hpp"
#include "elementary/log.hpp"

int main() {
  namespace e = velth::math::elem;
  char line[512];
  while (std::fgets(line, sizeof line, stdin)) {
    char name[32];
    char a_text[128] = "0";
    if (std::sscanf(line, "%31s %127s", name, a_text) < 2) continue;
    const long double a = std::strtold(a_text, nullptr);
    long double r = 0;
    if (!std::strcmp(name, "asin")) r = e::asin(a);
    else if (!std::strcmp(name, "acos")) r = e::acos(a);
    else if (!std::strcmp(name, "atanh")) r = e::atanh(a);
    else if (!std::strcmp(name, "acosh")) r = e::acosh(a);
    else if (!std::strcmp(name, "cbrt")) r = e::cbrt(a);
    else if (!std::strcmp(name, "log2")) r = e::log2(a);
    else {
      std::fprintf(stderr, "unknown function %s\n", name);
      return 2;
    }
    std::printf("%La\n", r);
  }
  return 0;
}
