// One disk test of the benchmark panel, for perf/bench_disk.sh:
//   disk_bench FOLDER read|write
// prints "<kb/sec> <milliseconds>" of the timed transfers, as the panel
// times them (performance counter).
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchmarkView.h"
#include "bench/DiskTest.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: disk_bench FOLDER read|write\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '\\') folder += '\\';
  const bool write = std::strcmp(argv[2], "write") == 0;
  const TDiskTestResult r = RunDiskTest(folder, write, PerformanceMilliseconds);
  if (r.Outcome != TDiskTestOutcome::Done) {
    std::fprintf(stderr, "disk_bench: %s\n",
                 r.Outcome == TDiskTestOutcome::CannotCreate ? "Cannot create file" : "Number too big");
    return 1;
  }
  std::printf("%d %.3f\n", r.Rate, r.ElapsedMs);
  return 0;
}
