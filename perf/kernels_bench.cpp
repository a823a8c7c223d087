// Whetstone and Dhrystone, each run the given number of times in this
// process; prints every run's figure and the medians. Built for Wine and
// natively from the same sources (perf/kernels_bench.sh compares them).
//   kernels_bench [runs]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Dhrystone.h"
#include "bench/Whetstone.h"
#include "perf/BenchClock.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  std::vector<double> whet, dhry;
  TWHETSTONE w(nullptr);
  TBenchOutput quiet;
  for (int i = 0; i < runs; ++i) {
    whet.push_back(static_cast<double>(w.Run()));
    dhry.push_back(static_cast<double>(RunDhrystone(quiet, SteadyMilliseconds).PerSecond));
    std::printf("run %d: whetstone %.1f dhrystones/s %.0f\n", i + 1, whet.back(), dhry.back());
  }
  std::printf("median: whetstone %.1f dhrystones/s %.0f\n", Median(whet), Median(dhry));
  return 0;
}
