#include "filetools/DiskScan.h"

#include "rtl/Files.h"
#include "rtl/NtFolders.h"
#include "rtl/WinDateTime.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

// Entries listed between two cancel questions inside one folder.
constexpr int CancelCheckEntries = 4096;

uint64_t SizeOf(const FILE_DIRECTORY_INFORMATION& Found) { return static_cast<uint64_t>(Found.EndOfFile.QuadPart); }

TDateTime ModTimeOf(const FILE_DIRECTORY_INFORMATION& Found) {
  FILETIME utc;
  utc.dwLowDateTime = Found.LastWriteTime.LowPart;
  utc.dwHighDateTime = static_cast<DWORD>(Found.LastWriteTime.HighPart);
  TDateTime local = 0;
  try {
    if (!FileTimeToLocalDateTime(utc, local)) return 0;
  } catch (const Exception&) {
    return 0;
  }
  return KeptModTime(local);
}

}  // namespace

bool TDiskScan::StopNow() {
  if (!FStopped && CancelRequested) {
    bool cancel = false;
    CallOut([&] { cancel = CancelRequested(); });
    FStopped = cancel;
  }
  return FStopped || Ending();
}

void TDiskScan::Run() {
  try {
    FlatList.reserve(32768);
    const std::string root = DriveLetter + ":\\";
    DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
    // Without the cluster size no slack can be worked out: say why.
    if (!GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &clusters) || sectors * bytes == 0)
      throw EDiskScanError("Cannot read the cluster size of drive " + root + ". " + SysErrorMessage(GetLastOSError()));
    ClusterSize = sectors * bytes;
    char label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
      throw EDiskScanError(SysErrorMessage(GetLastOSError()));
    VolumeText = std::string(label) + " (" + DriveLetter + ":" + ")";
    FoldersDone = 0;
    Root = ScanFolder(StartPath, nullptr);
  } catch (const Exception& E) {
    ErrorText = E.Message;
  } catch (const std::exception& E) {
    ErrorText = E.what();
  }
}

std::unique_ptr<TDirInfo> TDiskScan::ScanFolder(const std::string& Path, const std::string* Name) {
  // "C:\" for the drive root "C:", as FindFirstFile's "C:\*.*".
  return ListFolder(TOwnedHandle(OpenFolder(Path)), Path, Name, 0);
}

std::unique_ptr<TDirInfo> TDiskScan::ListFolder(TOwnedHandle Folder, const std::string& Path, const std::string* Name,
                                                size_t Depth) {
  auto folder = std::make_unique<TDirInfo>();
  folder->Name = Name ? *Name : Path;
  if (!Folder) return folder;  // cannot be listed: counts as empty
  if (FListBuffers.size() <= Depth) FListBuffers.resize(Depth + 1);
  if (!FListBuffers[Depth]) FListBuffers[Depth].reset(new char[FolderListBufferBytes]);
  TFolderEntries entries(Folder.Get(), FListBuffers[Depth].get());
  const bool ansi = AreFileApisANSI();
  int sinceCheck = 0;
  bool stopped = false;
  while (const FILE_DIRECTORY_INFORMATION* found = entries.Next()) {
    if (Ending() || FStopped || (++sinceCheck >= CancelCheckEntries && ((sinceCheck = 0), StopNow()))) {
      stopped = true;
      break;
    }
    if (IsDotEntry(*found)) continue;
    if (found->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      const std::string sub = EntryName(*found, ansi);
      std::unique_ptr<TDirInfo> child;
      if (found->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A junction or link may lead back up the tree: shown, not entered.
        child = std::make_unique<TDirInfo>();
        child->Name = sub;
      } else {
        child = ListFolder(TOwnedHandle(OpenSubfolder(Folder.Get(), *found)), Path + "\\" + sub, &sub, Depth + 1);
      }
      folder->AddSubfolder(std::move(child));
      if (Ending() || FStopped) {
        stopped = true;
        break;
      }
    } else {
      auto file = std::make_unique<TFileInfo>();
      file->Name = EntryName(*found, ansi);
      file->Size = SizeOf(*found);
      file->Slack = SlackOf(file->Size, ClusterSize);
      file->Modified = ModTimeOf(*found);
      FlatList.push_back(folder->AddFile(std::move(file)));
    }
  }
  Folder.Reset();
  if (stopped) return folder;
  FoldersDone += 1;
  StatusText = ScanStatusText(FoldersDone, Path);
  if (OnProgress) CallOut([&] { OnProgress(StatusText); });
  StopNow();
  return folder;
}
