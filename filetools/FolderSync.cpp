#include "filetools/FolderSync.h"

#include <unordered_map>

#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

int64_t FileTimeTicks(const FILETIME& T) {
  return static_cast<int64_t>((static_cast<uint64_t>(T.dwHighDateTime) << 32) | T.dwLowDateTime);
}

}  // namespace

std::vector<TSyncFile> ListSyncFiles(const std::string& Folder) {
  const std::string folder = SyncFolderPath(Folder);
  std::vector<TSyncFile> files;
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA((folder + "*.*").c_str(), &found));
  if (!search) {
    const int code = GetLastOSError();
    // An empty drive root has not even "." to list.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES) return files;
    throw EFolderSyncError("Cannot read folder \"" + folder + "\". " + SysErrorMessage(code));
  }
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;  // also "." and ".."
    files.push_back({found.cFileName, FileTimeTicks(found.ftLastWriteTime)});
  } while (FindNextFileA(search.Get(), &found));
  return files;
}

TSyncOutcome SyncFolder(const std::string& Source, const std::string& Target, bool MustExist,
                        const TSyncFileEvent& OnFile) {
  const std::string source = SyncFolderPath(Source), target = SyncFolderPath(Target);
  const std::vector<TSyncFile> sourceFiles = ListSyncFiles(source);
  const std::vector<TSyncFile> targetFiles = ListSyncFiles(target);
  std::unordered_map<std::string, const TSyncStep*> copies;
  const std::vector<TSyncStep> plan = PlanSyncPass(sourceFiles, targetFiles, MustExist);
  for (const TSyncStep& step : plan) copies.emplace(step.Name, &step);

  TSyncOutcome outcome;
  for (const TSyncFile& file : sourceFiles) {
    if (OnFile && !OnFile(file.Name)) break;
    if (!copies.count(file.Name)) continue;
    const std::string to = target + file.Name;
    // A read-only file is the user's "keep this": refused, also where the
    // system would let the copy through (an administrator under Wine).
    const DWORD attributes = GetFileAttributesA(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
      outcome.Failed.push_back({to, SysErrorMessage(ERROR_ACCESS_DENIED)});
      continue;
    }
    if (CopyFileA((source + file.Name).c_str(), to.c_str(), FALSE)) {
      ++outcome.Copied;
    } else {
      outcome.Failed.push_back({to, SysErrorMessage(GetLastOSError())});
    }
  }
  return outcome;
}
