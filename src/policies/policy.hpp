// Error policies: compile-time configuration of what raising each kind of error
// does. Every internal routine takes its policy by constant reference; the
// policy carries no run-time data.
#ifndef VELTH_POLICIES_POLICY_HPP
#define VELTH_POLICIES_POLICY_HPP

namespace velth::math::policies {

enum error_policy_type {
  throw_on_error = 0,  // format a message and throw
  errno_on_error = 1,  // set errno and hand back a fixed value
  ignore_error = 2,    // hand back the value as computed, errno untouched
};

// Marks a slot left at its default.
struct default_policy {};

template <error_policy_type Domain, error_policy_type Pole, error_policy_type Overflow,
          error_policy_type Underflow, error_policy_type Denorm, error_policy_type Evaluation,
          error_policy_type Rounding, bool PromoteFloat = false, bool PromoteDouble = false>
struct policy {
  static constexpr error_policy_type domain_error = Domain;
  static constexpr error_policy_type pole_error = Pole;
  static constexpr error_policy_type overflow_error = Overflow;
  static constexpr error_policy_type underflow_error = Underflow;
  static constexpr error_policy_type denorm_error = Denorm;
  static constexpr error_policy_type evaluation_error = Evaluation;
  static constexpr error_policy_type rounding_error = Rounding;
  // float and double are never promoted inside the library: the one widening to
  // long double happens at the boundary.
  static constexpr bool promote_float = PromoteFloat;
  static constexpr bool promote_double = PromoteDouble;
};

// Every exported function, and nearly every internal call: errno and a fixed value.
using ErrnoPolicy = policy<errno_on_error, errno_on_error, errno_on_error, errno_on_error,
                           errno_on_error, errno_on_error, errno_on_error>;

// The handful of internal helper calls that throw: underflow and denormal
// results are ignored, everything else throws.
using ThrowingPolicy = policy<throw_on_error, throw_on_error, throw_on_error, ignore_error,
                              ignore_error, throw_on_error, throw_on_error>;

}  // namespace velth::math::policies

namespace velth::math {
using policies::ErrnoPolicy;
using policies::ThrowingPolicy;
}  // namespace velth::math

#endif  // VELTH_POLICIES_POLICY_HPP
