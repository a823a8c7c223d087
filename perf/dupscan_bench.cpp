// The disk evaluation's scan and duplicate list on one folder, timed in
// the process: prints "scan <s> dups <s> files <n> groups <n> extra <n>
// peak_mib <n> scan_peak_mib <n>" (peak working sets: the whole run's, and
// the scan's alone) and writes the groups to the output file, one full path
// a line and an empty line after each group.
//   dupscan_bench FOLDER OUTPUT
// The scan runs on the calling thread. Built as dupscan_thread_bench, it
// runs as the view's does, on TScanThread, whose synchronisation window
// makes the program a GUI one (user32's set-up and, under Wine, the
// desktop process); the other program does not even load user32.
#include "rtl/win32.h"

// psapi.dll itself: the kernel32 names of later systems are not on XP.
#define PSAPI_VERSION 1
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "filetools/DiskScanModel.h"
#ifdef DUPSCAN_THREAD
#include "filetools/ScanThread.h"
#else
#include "filetools/DiskScan.h"
#endif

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
#ifdef DUPSCAN_THREAD
  TScanThread scan;
#else
  TDiskScan scan;
#endif
  scan.DriveLetter = std::string(1, static_cast<char>(toupper(folder[0])));
  scan.StartPath = folder;
#ifdef DUPSCAN_THREAD
  scan.Resume();
  scan.WaitFor();
#else
  scan.Run();
#endif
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
  // Written in blocks: the C runtime's fprintf writes each line with a
  // system call of its own.
  std::string text;
  int64_t groups = 0;
  for (size_t i = 0; i < d.List.size(); ++i) {
    text += GetFullPath(*d.List[i]);
    text += '\n';
    if (i + 1 == d.List.size() || GroupEndsAfter(d.List, i)) {
      text += '\n';
      ++groups;
    }
    if (text.size() >= 64 * 1024 || i + 1 == d.List.size()) {
      std::fwrite(text.data(), 1, text.size(), out);
      text.clear();
    }
  }
  std::fclose(out);
  std::printf("scan %.3f dups %.3f files %zu groups %lld extra %lld peak_mib %.1f scan_peak_mib %.1f\n",
              std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count(),
              flat.size(), static_cast<long long>(groups), static_cast<long long>(d.Count),
              PeakMiB(), scanPeak);
  return 0;
}
