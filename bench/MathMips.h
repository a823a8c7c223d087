// The math MIPS suite: tight loops of one operation each (integer and
// floating-point arithmetic, square and square root, trigonometric,
// logarithmic and logical operations, a recursive factorial), each
// reported as millions of executions per second, then a quick sort of
// random strings and a prime count. Portable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchOutput.h"
#include "rtl/DateTime.h"

// The groups to run, one per check box of the panel.
struct TMipsGroups {
  bool Int = true, Float = true, Arf = true, Trig = true, Log = true, Logic = true, Sort = true, Prime = true,
       Fact = true;
};

struct TMipsRun {
  TBenchOutput Out;
  // The suite times with the date-time clock (millisecond resolution).
  std::function<TDateTime()> Clock = [] { return Now(); };
  // Every member's pass count is divided by this (tests keep runs short).
  uint32_t CountDivisor = 1;
  // Strings for the quick sort and their length.
  int SortCount = 70000;
};

// Runs the chosen groups, appending every line to Run.Out. An error (a
// member timed at 0 ms among them) ends the suite at that point: the lines
// so far stay and no average line follows.
void RunMathMipsTests(const TMipsRun& Run, const TMipsGroups& Groups);

// 100-nanosecond units between two clock readings, with the clock's
// millisecond resolution.
int64_t MipsTicks(TDateTime Start, TDateTime End);

// 17! and the like in fixed point with four decimals (10,000 is 1).
int64_t FixedFactorial(int64_t A);

// IsPrime as the suite counts (1 counts as prime).
bool SuiteIsPrime(long double X);

// Count strings of 70 upper-case letters drawn from a generator seeded with
// Seed, and the suite's recursive quick sort of them (ordinal order).
std::vector<std::string> MakeSortStrings(int Count, uint32_t Seed);

// Items is a vector of strings or of views of them; ordinal order.
template <class S>
void SuiteQuickSort(std::vector<S>& Items, int Lo, int Hi) {
  int i = Lo, j = Hi;
  const S pivot = Items[static_cast<size_t>((Lo + Hi) / 2)];
  do {
    while (Items[static_cast<size_t>(i)].compare(pivot) < 0) ++i;
    while (Items[static_cast<size_t>(j)].compare(pivot) > 0) --j;
    if (i <= j) {
      std::swap(Items[static_cast<size_t>(i)], Items[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (Lo < j) SuiteQuickSort(Items, Lo, j);
  if (i < Hi) SuiteQuickSort(Items, i, Hi);
}
