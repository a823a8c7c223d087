#include "services/walk/FileWalker.h"

#include "rtl/Errors.h"
#include "rtl/WinDateTime.h"
#include "rtl/WinScope.h"
#include "framework/Progress.h"

bool WalkCancelled() {
  if (AbortRequested()) return true;
  return ProgressForm && ProgressForm->Cancelled;
}

void ScanFolderFiles(const std::string& Folder, TWalkMode Mode, uint16_t MinAgeDays, const TWalkHandler& Handler) {
  WIN32_FIND_DATAA data{};
  TOwnedFind find(FindFirstFileA(WalkPattern(Folder, Mode).c_str(), &data));
  if (!find) return;
  const uint32_t set = WalkAttributes(Mode);
  do {
    if (WalkCancelled()) break;
    if (!WalkFindMatches(data.dwFileAttributes, set)) continue;
    try {
      Handler(TWalkEntry{data, Folder, MinAgeDays});
    } catch (const Exception&) {
      // One entry that fails (a file that cannot be opened or read) is
      // skipped; the rest of its folder is still listed.
    }
  } while (FindNextFileA(find.Get(), &data));
}

void ScanSubfolders(const std::string& Folder, TWalkMode Mode, uint16_t MinAgeDays, const TWalkHandler& Handler,
                    const TWalkProgress& Progress) {
  WIN32_FIND_DATAA data{};
  TOwnedFind find(FindFirstFileA(WalkPattern(Folder, TWalkMode::OldFiles).c_str(), &data));
  if (!find) return;
  do {
    if (WalkCancelled()) break;
    // Hidden and system folders and links (Wine links the user's folders
    // to the home folder, which may hold the prefix) are never entered.
    if (!WalkEntersFolder(data.dwFileAttributes)) continue;
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    const std::string sub = WalkSubfolderPath(Folder, name);
    if (Progress) Progress("checking: " + sub);
    ScanFolderFiles(sub, Mode, MinAgeDays, Handler);
    ScanSubfolders(sub, Mode, MinAgeDays, Handler, Progress);
  } while (FindNextFileA(find.Get(), &data));
}

TDateTime WalkEntryDateTime(const FILETIME& Time, const WIN32_FIND_DATAA& Data) {
  TDateTime result = 0;
  if ((Time.dwLowDateTime || Time.dwHighDateTime) && FileTimeToLocalDateTime(Time, result)) return result;
  FILETIME local;
  WORD dosDate = 0, dosTime = 0;
  if (FileTimeToLocalFileTime(&Data.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &dosDate, &dosTime))
    return FileDateToDateTime(static_cast<int32_t>(dosDate) << 16 | dosTime);
  return 0;
}
