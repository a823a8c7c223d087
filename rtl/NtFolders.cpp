#include "rtl/NtFolders.h"

extern "C" {
NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE Folder, HANDLE Event, PIO_APC_ROUTINE Apc, PVOID ApcContext,
                                    PIO_STATUS_BLOCK Status, PVOID Buffer, ULONG Length,
                                    FILE_INFORMATION_CLASS Class, BOOLEAN SingleEntry, PUNICODE_STRING Mask,
                                    BOOLEAN Restart);
NTSTATUS NTAPI RtlUnicodeToMultiByteN(PCHAR Out, ULONG OutBytes, PULONG Written, PCWCH In, ULONG InBytes);
NTSTATUS NTAPI RtlUnicodeToOemN(PCHAR Out, ULONG OutBytes, PULONG Written, PCWCH In, ULONG InBytes);
}

namespace {
constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
}

HANDLE OpenFolder(const std::string& Path) {
  const HANDLE folder = CreateFileA((Path + "\\").c_str(), FILE_LIST_DIRECTORY, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  return folder == INVALID_HANDLE_VALUE ? nullptr : folder;
}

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

const FILE_DIRECTORY_INFORMATION* TFolderEntries::Next() {
  if (FNext) {
    FAt += FNext;
  } else {
    IO_STATUS_BLOCK status;
    if (NtQueryDirectoryFile(FFolder, nullptr, nullptr, nullptr, &status, FBuffer, FolderListBufferBytes,
                             FileDirectoryInformation, FALSE, nullptr, FALSE) < 0 ||
        status.Information == 0)
      return nullptr;
    FAt = 0;
  }
  const auto* found = reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(FBuffer + FAt);
  FNext = found->NextEntryOffset;
  return found;
}

std::string EntryName(const FILE_DIRECTORY_INFORMATION& Found, bool Ansi) {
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
