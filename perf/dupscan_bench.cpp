// The disk evaluation's scan and duplicate list on one folder, timed in
// the process: prints "scan <s> dups <s> files <n> groups <n> extra <n>
// peak_mib <n> scan_peak_mib <n>" (peak working sets: the whole run's, and
// the scan's alone) and writes the groups to the output file, one full path
// a line and an empty line after each group.
#include "rtl/win32.h"

// psapi.dll itself: the kernel32 names of later systems are not on XP.
#define PSAPI_VERSION 1
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "filetools/DiskScanModel.h"
#include "filetools/ScanThread.h"

static double PeakMiB() {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: dupscan_bench FOLDER OUTPUT\n");
    return 2;
  }
  std::string folder = argv[1];
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  const auto t0 = std::chrono::steady_clock::now();
  TScanThread scan;
  scan.DriveLetter = std::string(1, static_cast<char>(toupper(folder[0])));
  scan.StartPath = folder;
  scan.Resume();
  scan.WaitFor();
  if (!scan.ErrorText.empty()) {
    std::fprintf(stderr, "%s\n", scan.ErrorText.c_str());
    return 1;
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double scanPeak = PeakMiB();
  std::vector<TFileInfo*> flat = std::move(scan.FlatList);
  TDuplicateList d = FindDuplicates(flat);
  const auto t2 = std::chrono::steady_clock::now();
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  int64_t groups = 0;
  for (size_t i = 0; i < d.List.size(); ++i) {
    std::fprintf(out, "%s\n", GetFullPath(*d.List[i]).c_str());
    if (i + 1 == d.List.size() || GroupEndsAfter(d.List, i)) {
      std::fprintf(out, "\n");
      ++groups;
    }
  }
  std::fclose(out);
  std::printf("scan %.3f dups %.3f files %zu groups %lld extra %lld peak_mib %.1f scan_peak_mib %.1f\n",
              std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count(),
              flat.size(), static_cast<long long>(groups), static_cast<long long>(d.Count),
              PeakMiB(), scanPeak);
  return 0;
}
