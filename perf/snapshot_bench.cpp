// Times one job of the change monitor in a fresh process, as
// perf/snapshot_bench.sh runs it beside the platform's own tools:
//
//   snapshot_bench.exe reg OUT              HKLM, HKCU and HKU to OUT
//   snapshot_bench.exe dir ROOT OUT         the folders below ROOT ("c:\")
//   snapshot_bench.exe compare-reg OLD NEW  the merge of two registry files
//   snapshot_bench.exe compare-dir OLD NEW  the merge of two directory files
//
// Prints "ms <time of the job itself> lines <result size>".
#include <cstdio>
#include <cstring>
#include <string>

#include "maintenance/DirSnapshot.h"
#include "maintenance/RegSnapshot.h"
#include "maintenance/SnapshotSources.h"
#include "perf/BenchClock.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: snapshot_bench.exe reg OUT | dir ROOT OUT | compare-reg OLD NEW | compare-dir OLD NEW\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  TSnapshotProgress progress;
  size_t count = 0;
  const double t0 = Seconds();
  try {
    if (mode == "reg") {
      TFileStream out(argv[2], fmCreate);
      TWinRegistrySource source;
      TRegHiveSet hives{};
      hives[static_cast<int>(TRegHive::LocalMachine)] = true;
      hives[static_cast<int>(TRegHive::CurrentUser)] = true;
      hives[static_cast<int>(TRegHive::Users)] = true;
      RecordRegistry(out, hives, source, progress);
      count = static_cast<size_t>(out.Size());
    } else if (mode == "dir" && argc >= 4) {
      TFileStream out(argv[3], fmCreate);
      TWinDirLister lister;
      RecordDirectories(out, {argv[2]}, lister, progress);
      count = static_cast<size_t>(out.Size());
    } else if ((mode == "compare-reg" || mode == "compare-dir") && argc >= 4) {
      TFileStream older(argv[2], fmOpenRead | fmShareDenyNone), newer(argv[3], fmOpenRead | fmShareDenyNone);
      if (mode == "compare-reg") {
        TRegChanges c;
        CompareRegistrySnapshots(older, newer, c, progress);
        count = c.KeysAdded.size() + c.KeysDeleted.size() + c.Changes.size() + c.ValuesAdded.size() +
                c.ValuesDeleted.size();
      } else {
        TDirChanges c;
        CompareDirSnapshots(older, newer, c, progress);
        count = c.Added.size() + c.Deleted.size() + c.Modified.size();
      }
    } else {
      return Usage();
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message.c_str());
    return 1;
  }
  std::printf("ms %.1f size %zu\n", (Seconds() - t0) * 1000, count);
  return 0;
}
