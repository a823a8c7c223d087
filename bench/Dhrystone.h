// Dhrystone 2.1, the synthetic integer benchmark, in its form with global
// variables, records reached through pointers and 30-character strings.
// Portable.
#pragma once

#include <cstdint>
#include <string>

#include "bench/BenchOutput.h"

struct TDhrystoneResult {
  uint32_t Runs = 0;
  double ElapsedMs = 0;
  long double MicrosecondsPerRun = 0, PerSecond = 0;
  // The benchmark's variables at the end, which the standard fixes.
  int IntGlob = 0, Int1Loc = 0, Int2Loc = 0, Int3Loc = 0, Arr1Glob8 = 0, Arr2Glob87 = 0;
  bool BoolGlob = false;
  char Ch1Glob = 0, Ch2Glob = 0;
  int PtrGlobIntComp = 0, NextPtrGlobIntComp = 0, EnumLoc = 0;
  std::string Str1Loc, Str2Loc;
};

constexpr uint32_t DhrystoneRuns = 500000;

// Runs the benchmark Runs times, timed with Clock, and appends its four
// lines (after an empty one). A run measured at 0 ms raises EZeroDivide
// after the heading.
TDhrystoneResult RunDhrystone(const TBenchOutput& Out, const TMillisecondClock& Clock,
                              uint32_t Runs = DhrystoneRuns);
