#include "filetools/ScanThread.h"

#include "rtl/Files.h"
#include "rtl/WinDateTime.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

// Entries listed between two cancel questions inside one folder.
constexpr int CancelCheckEntries = 4096;

uint64_t SizeOf(const WIN32_FIND_DATAA& Found) {
  return (static_cast<uint64_t>(Found.nFileSizeHigh) << 32) | Found.nFileSizeLow;
}

TDateTime ModTimeOf(const WIN32_FIND_DATAA& Found) {
  TDateTime local = 0;
  try {
    if (!FileTimeToLocalDateTime(Found.ftLastWriteTime, local)) return 0;
  } catch (const Exception&) {
    return 0;
  }
  return KeptModTime(local);
}

}  // namespace

TScanThread::TScanThread() : TThread(true) {}

TScanThread::~TScanThread() {
  Terminate();
  WaitFor();
}

bool TScanThread::StopNow() {
  if (!FStopped && CancelRequested) {
    bool cancel = false;
    Synchronize([&] { cancel = CancelRequested(); });
    FStopped = cancel;
  }
  return FStopped || Terminated();
}

void TScanThread::Execute() {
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

std::unique_ptr<TDirInfo> TScanThread::ScanFolder(const std::string& Path, const std::string* Name) {
  auto folder = std::make_unique<TDirInfo>();
  folder->Name = Name ? *Name : Path;
  WIN32_FIND_DATAA found;
  TOwnedFind search(
      FindFirstFileExA((Path + "\\*.*").c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0));
  if (!search) return folder;  // cannot be listed: counts as empty
  int sinceCheck = 0;
  bool stopped = false;
  do {
    if (Terminated() || FStopped || (++sinceCheck >= CancelCheckEntries && ((sinceCheck = 0), StopNow()))) {
      stopped = true;
      break;
    }
    const char* name = found.cFileName;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      const std::string sub = name;
      std::unique_ptr<TDirInfo> child;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A junction or link may lead back up the tree: shown, not entered.
        child = std::make_unique<TDirInfo>();
        child->Name = sub;
      } else {
        child = ScanFolder(Path + "\\" + sub, &sub);
      }
      folder->AddSubfolder(std::move(child));
      if (Terminated() || FStopped) {
        stopped = true;
        break;
      }
    } else {
      auto file = std::make_unique<TFileInfo>();
      file->Name = name;
      file->Size = SizeOf(found);
      file->Slack = SlackOf(file->Size, ClusterSize);
      file->Modified = ModTimeOf(found);
      FlatList.push_back(folder->AddFile(std::move(file)));
    }
  } while (FindNextFileA(search.Get(), &found));
  search.Reset();
  if (stopped) return folder;
  FoldersDone += 1;
  StatusText = ScanStatusText(FoldersDone, Path);
  if (OnProgress) Synchronize([&] { OnProgress(StatusText); });
  StopNow();
  return folder;
}
