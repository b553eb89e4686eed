// The functions velth-eval knows: name, argument list and the exported entry
// points of each precision (velth_NAME, velth_NAMEf, velth_NAMEl).
#ifndef VELTH_EVAL_FUNCTIONS_HPP
#define VELTH_EVAL_FUNCTIONS_HPP

#include <cstddef>

namespace velth_eval {

// Argument kinds: 'u' an unsigned int (degree or order), 'd' a floating
// argument (double, float or long double by the entry point).
struct Function {
  const char* name;       // the standard name, without the velth_ prefix
  const char* kinds;      // one character per argument
  const char* arg_names;  // space-separated, for the usage text and table header
  // The floating arguments in d[], the unsigned ones in u[], both in the
  // order they appear.
  double (*call)(const double* d, const unsigned* u);             // velth_NAME
  float (*call_f)(const float* d, const unsigned* u);             // velth_NAMEf
  long double (*call_l)(const long double* d, const unsigned* u);  // velth_NAMEl
};

const Function* functions();
std::size_t function_count();

}  // namespace velth_eval

#endif  // VELTH_EVAL_FUNCTIONS_HPP
