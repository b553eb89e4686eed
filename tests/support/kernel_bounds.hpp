// The accuracy checks of the elementary kernels' reference sets: one bound
// (p99 and max, in long double ulps) for every region of a set, with named
// exceptions, and the measurement of a one-argument kernel.
#ifndef VELTH_TEST_KERNEL_BOUNDS_HPP
#define VELTH_TEST_KERNEL_BOUNDS_HPP

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "accuracy.hpp"

namespace velth::test {

struct Bound {
  double p99;
  double max;
};

inline void check_kernel(const AccuracyReport& r, Bound all, const std::map<std::string, Bound>& special = {}) {
  r.print();
  for (const std::string& region : r.dataset().regions()) {
    const auto it = special.find(region);
    const Bound b = it == special.end() ? all : it->second;
    EXPECT_TRUE(p99_within(r, region, b.p99));
    EXPECT_TRUE(max_within(r, region, b.max));
  }
  EXPECT_TRUE(max_within(r, all_regions, all.max));
}

template <class F>
AccuracyReport measure_kernel(const Dataset& ds, F f) {
  return measure_long_double(ds, [&](const RefPoint& p) { return f(ds.ld(p, 0)); });
}

}  // namespace velth::test

#endif  // VELTH_TEST_KERNEL_BOUNDS_HPP
