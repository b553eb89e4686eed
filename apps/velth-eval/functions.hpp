// The functions velth-eval knows: name, argument list and the exported entry.
#ifndef VELTH_EVAL_FUNCTIONS_HPP
#define VELTH_EVAL_FUNCTIONS_HPP

#include <cstddef>

namespace velth_eval {

// Argument kinds: 'u' an unsigned int (degree or order), 'd' a double.
struct Function {
  const char* name;       // the standard name, without the velth_ prefix
  const char* kinds;      // one character per argument
  const char* arg_names;  // space-separated, for the usage text and table header
  double (*call)(const double* d, const unsigned* u);  // arguments in order, split by kind
};

const Function* functions();
std::size_t function_count();

}  // namespace velth_eval

#endif  // VELTH_EVAL_FUNCTIONS_HPP
