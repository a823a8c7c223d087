#include "filetools/DiskScan.h"

#include "rtl/Files.h"
#include "rtl/WinDateTime.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

#include <winternl.h>

extern "C" {
NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE Folder, HANDLE Event, PIO_APC_ROUTINE Apc, PVOID ApcContext,
                                    PIO_STATUS_BLOCK Status, PVOID Buffer, ULONG Length,
                                    FILE_INFORMATION_CLASS Class, BOOLEAN SingleEntry, PUNICODE_STRING Mask,
                                    BOOLEAN Restart);
NTSTATUS NTAPI RtlUnicodeToMultiByteN(PCHAR Out, ULONG OutBytes, PULONG Written, PCWCH In, ULONG InBytes);
NTSTATUS NTAPI RtlUnicodeToOemN(PCHAR Out, ULONG OutBytes, PULONG Written, PCWCH In, ULONG InBytes);
}

namespace {

// Entries listed between two cancel questions inside one folder.
constexpr int CancelCheckEntries = 4096;

// A folder is listed straight from ntdll into a buffer this large: a few
// hundred entries a request. FindNextFileA asks for a few dozen at a time
// (under Wine each request is a round trip to the server) and copies and
// converts every entry on the way.
constexpr ULONG ListBufferBytes = 64 * 1024;

constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

// The entry's name as FindNextFileA gives it: in the code page of the
// file functions.
std::string NameOf(const FILE_DIRECTORY_INFORMATION& Found, bool Ansi) {
  char name[4 * MAX_PATH];
  ULONG length = 0;
  const auto convert = Ansi ? RtlUnicodeToMultiByteN : RtlUnicodeToOemN;
  if (convert(name, sizeof name, &length, Found.FileName, Found.FileNameLength) < 0) length = 0;
  return std::string(name, length);
}

bool IsDotEntry(const FILE_DIRECTORY_INFORMATION& Found) {
  const ULONG n = Found.FileNameLength / sizeof(WCHAR);
  return Found.FileName[0] == L'.' && (n == 1 || (n == 2 && Found.FileName[1] == L'.'));
}

// The subfolder Found of the open folder Parent, opened by its own name
// (not a path that the Win32 rules could read otherwise).
HANDLE OpenSubfolder(HANDLE Parent, const FILE_DIRECTORY_INFORMATION& Found) {
  UNICODE_STRING name;
  name.Length = name.MaximumLength = static_cast<USHORT>(Found.FileNameLength);
  name.Buffer = const_cast<PWSTR>(Found.FileName);
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, Parent, nullptr);
  IO_STATUS_BLOCK status;
  HANDLE folder = nullptr;
  if (NtOpenFile(&folder, FILE_LIST_DIRECTORY | SYNCHRONIZE, &attributes, &status, ShareAll,
                 FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT) < 0)
    return nullptr;
  return folder;
}

// The entries of an open folder, one buffer full at a time.
class TFolderEntries {
 public:
  TFolderEntries(HANDLE Folder, char* Buffer) : FFolder(Folder), FBuffer(Buffer) {}
  // The next entry, or null at the end or on an error.
  const FILE_DIRECTORY_INFORMATION* Next() {
    if (FNext) {
      FAt += FNext;
    } else {
      IO_STATUS_BLOCK status;
      if (NtQueryDirectoryFile(FFolder, nullptr, nullptr, nullptr, &status, FBuffer, ListBufferBytes,
                               FileDirectoryInformation, FALSE, nullptr, FALSE) < 0 ||
          status.Information == 0)
        return nullptr;
      FAt = 0;
    }
    const auto* found = reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(FBuffer + FAt);
    FNext = found->NextEntryOffset;
    return found;
  }

 private:
  HANDLE FFolder;
  char* FBuffer;
  ULONG FAt = 0;
  ULONG FNext = 0;
};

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
  TOwnedHandle folder(CreateFileA((Path + "\\").c_str(), FILE_LIST_DIRECTORY, ShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return ListFolder(std::move(folder), Path, Name, 0);
}

std::unique_ptr<TDirInfo> TDiskScan::ListFolder(TOwnedHandle Folder, const std::string& Path, const std::string* Name,
                                                size_t Depth) {
  auto folder = std::make_unique<TDirInfo>();
  folder->Name = Name ? *Name : Path;
  if (!Folder) return folder;  // cannot be listed: counts as empty
  if (FListBuffers.size() <= Depth) FListBuffers.resize(Depth + 1);
  if (!FListBuffers[Depth]) FListBuffers[Depth].reset(new char[ListBufferBytes]);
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
      const std::string sub = NameOf(*found, ansi);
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
      file->Name = NameOf(*found, ansi);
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
