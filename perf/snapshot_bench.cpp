// Times one job of the change monitor in a fresh process, as
// perf/snapshot_bench.sh runs it beside the platform's own tools:
//
//   snapshot_bench.exe reg OUT              HKLM, HKCU and HKU to OUT
//   snapshot_bench.exe dir ROOT OUT         the folders below ROOT ("c:\")
//   snapshot_bench.exe compare-reg OLD NEW  the merge of two registry files
//   snapshot_bench.exe compare-dir OLD NEW  the merge of two directory files
//   snapshot_bench.exe dir-phases ROOT OUT  "dir", and where its time went:
//                                           the lister's part, and after it
//                                           the floor: the same folders
//                                           opened and listed through
//                                           ntdll, nothing converted
//
// Prints "ms <time of the job itself> size <result size>" ("dir-phases":
// its two lines of phases before).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "maintenance/DirSnapshot.h"
#include "maintenance/RegSnapshot.h"
#include "maintenance/SnapshotSources.h"
#include "perf/BenchClock.h"
#include "rtl/NtFolders.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: snapshot_bench.exe reg OUT | dir ROOT OUT | dir-phases ROOT OUT | compare-reg OLD NEW | "
                       "compare-dir OLD NEW\n");
  return 2;
}

// The program's lister, its time summed.
class TTimedLister : public TDirLister {
 public:
  bool List(const std::string& Folder, std::vector<TDirEntry>& Entries) override {
    const double t0 = Seconds();
    const bool ok = FLister.List(Folder, Entries);
    ListSeconds += Seconds() - t0;
    ++Folders;
    Files += Entries.size();
    return ok;
  }
  double ListSeconds = 0;
  size_t Folders = 0, Files = 0;

 private:
  TWinDirLister FLister;
};

// The floor under the lister: each folder opened by its path and read
// through ntdll, entries looked at but not converted.
struct TRawWalk {
  double OpenSeconds = 0, QuerySeconds = 0;
  std::vector<char> Buffer = std::vector<char>(FolderListBufferBytes);
  void Walk(const std::string& Path) {
    double t0 = Seconds();
    TOwnedHandle folder(OpenFolder(Path));
    OpenSeconds += Seconds() - t0;
    if (!folder) return;
    std::vector<std::string> subfolders;
    t0 = Seconds();
    TFolderEntries entries(folder.Get(), Buffer.data());
    while (const FILE_DIRECTORY_INFORMATION* e = entries.Next())
      if ((e->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotEntry(*e))
        subfolders.push_back(Path + "\\" + EntryName(*e, true));
    QuerySeconds += Seconds() - t0;
    t0 = Seconds();
    folder.Reset();
    OpenSeconds += Seconds() - t0;
    for (const std::string& s : subfolders) Walk(s);
  }
};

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
    } else if (mode == "dir-phases" && argc >= 4) {
      double t = Seconds();
      TFileStream out(argv[3], fmCreate);
      TTimedLister lister;
      RecordDirectories(out, {argv[2]}, lister, progress);
      const double record = Seconds() - t;
      std::string root = argv[2];
      while (!root.empty() && root.back() == '\\') root.pop_back();
      TRawWalk raw;
      t = Seconds();
      raw.Walk(root);
      const double rawAll = Seconds() - t;
      std::printf("record %.1f ms: lister %.1f, the rest %.1f (%zu folders, %zu entries)\n", record * 1000,
                  lister.ListSeconds * 1000, (record - lister.ListSeconds) * 1000, lister.Folders, lister.Files);
      std::printf("floor %.1f ms: open and close %.1f, query %.1f\n", rawAll * 1000, raw.OpenSeconds * 1000,
                  raw.QuerySeconds * 1000);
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
