// The CPU sampler's load arithmetic: two readings of the first processor's
// idle and processor times (100-ns units) to a whole percent.
#include <gtest/gtest.h>

#include "sysinfo/CpuLoadSampler.h"

namespace {

constexpr int64_t kSecond = 10000000;  // 100-ns units

struct TLoadCase {
  const char* Name;
  TCpuTimes Previous, Latest;
  uint32_t IntervalMs;
  uint32_t Expected;
};

TEST(CpuLoadPercent, Table) {
  const TLoadCase cases[] = {
      // Processor time advanced: the busy share of it.
      {"idle all the second", {0, 0}, {kSecond, kSecond}, 1000, 0},
      {"busy all the second", {5, 5}, {5, 5 + kSecond}, 1000, 100},
      {"quarter busy", {100, 200}, {100 + 3 * kSecond / 4, 200 + kSecond}, 1000, 25},
      {"a late tick is measured, not 100", {0, 0}, {9 * kSecond, 10 * kSecond}, 1000, 10},
      {"interval does not matter then", {0, 0}, {kSecond / 2, kSecond}, 250, 50},
      {"half rounds to even (12.5)", {0, 0}, {7 * kSecond / 8, kSecond}, 1000, 12},
      {"half rounds to even (37.5)", {0, 0}, {5 * kSecond / 8, kSecond}, 1000, 38},
      {"more idle than time passed reads 100", {0, 0}, {2 * kSecond, kSecond}, 1000, 100},
      {"idle went backwards reads 100", {kSecond, 0}, {0, kSecond}, 1000, 100},
      // No processor time: the nominal interval stands for the time passed.
      {"nominal: idle one full interval", {0, 7}, {kSecond, 7}, 1000, 0},
      {"nominal: idle 30% of 1 s", {0, 0}, {3 * kSecond / 10, 0}, 1000, 70},
      {"nominal: 2 s interval", {0, 0}, {kSecond, 0}, 2000, 50},
      {"nominal: late tick goes negative, reads 100", {0, 0}, {3 * kSecond, 0}, 1000, 100},
      {"nominal: since system start reads 100", {0, 0}, {int64_t{86400} * kSecond, 0}, 1000, 100},
      {"nominal: zero interval reads 100", {0, 0}, {kSecond, 0}, 0, 100},
      {"extremes do not overflow", {INT64_MIN, INT64_MIN}, {INT64_MAX, INT64_MAX}, 1000, 0},
      {"extremes, idle only", {INT64_MAX, 0}, {INT64_MIN, 0}, 1000, 100},
  };
  for (const TLoadCase& c : cases)
    EXPECT_EQ(CpuLoadPercent(c.Previous, c.Latest, c.IntervalMs), c.Expected) << c.Name;
}

}  // namespace
