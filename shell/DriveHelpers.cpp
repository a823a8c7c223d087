#include "shell/DriveHelpers.h"

#include <cstdint>

#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "services/SystemViewText.h"
#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"

#include <winnetwk.h>

namespace {

// Critical-error boxes off while alive.
class TQuietDrives {
 public:
  TQuietDrives() : FOld(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
  ~TQuietDrives() { SetErrorMode(FOld); }
  TQuietDrives(const TQuietDrives&) = delete;
  TQuietDrives& operator=(const TQuietDrives&) = delete;

 private:
  UINT FOld;
};

std::string Root(char Letter) { return std::string(1, Letter) + ":\\"; }

bool IsDriveLetter(char Letter) {
  const char up = static_cast<char>(Letter & ~0x20);
  return up >= 'A' && up <= 'Z';
}

int64_t DiskBytes(int Number, bool Total) {
  if (Number < 1 || Number > 26) return -1;
  TQuietDrives quiet;
  ULARGE_INTEGER available, total, free;
  if (!GetDiskFreeSpaceExA(Root(static_cast<char>('A' + Number - 1)).c_str(), &available, &total, &free)) return -1;
  return static_cast<int64_t>(Total ? total.QuadPart : free.QuadPart);
}

}  // namespace

int64_t DriveTotalBytes(int Number) { return DiskBytes(Number, true); }
int64_t DriveFreeBytes(int Number) { return DiskBytes(Number, false); }

bool DriveReady(char Letter) {
  if (!IsDriveLetter(Letter)) return false;
  return DriveTotalBytes((Letter & ~0x20) - 'A' + 1) != -1;
}

bool DriveReadOnly(char Letter) {
  if (!IsDriveLetter(Letter)) return false;
  TQuietDrives quiet;
  char name[MAX_PATH + 1] = {};
  SetLastError(0);
  const UINT unique = GetTempFileNameA(Root(Letter).c_str(), "RWRO", 0, name);
  if (GetLastError() == ERROR_WRITE_PROTECT) return true;
  // A file that could not be made cannot be removed either.
  return unique == 0 || !DeleteFileA(name);
}

std::string VolumeLabelText(char Letter) {
  TQuietDrives quiet;
  char label[MAX_PATH + 1] = {};
  if (!GetVolumeInformationA(Root(Letter).c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
    return "[]";
  return BracketedVolumeLabel(Letter, label);
}

int DriveConnectionName(int Number, std::string& Name) {
  if (Number < 1 || Number > 26) {
    Name = "[]";
    return 1;
  }
  const char letter = static_cast<char>('a' + Number - 1);
  const std::string local = std::string(1, letter) + ":";
  char remote[MAX_PATH + 1] = {};
  DWORD length = sizeof remote;
  if (WNetGetConnectionA(local.c_str(), remote, &length) != NO_ERROR) {
    Name = Number <= 2 ? "[]" : VolumeLabelText(letter);
    return 1;
  }
  Name = LowerCase(remote);
  return 0;
}

void ShowDriveMap(TRichEdit& Edit) {
  THourGlass cursor;
  TStringList lines;
  lines.Add(DriveMapHeader1);
  lines.Add(DriveMapHeader2);
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    const char letter = static_cast<char>('A' + i);
    const UINT type = GetDriveTypeA(Root(letter).c_str());
    if (!DriveReady(letter)) {
      lines.Add(DriveMapMissingLine(letter, type));
      continue;
    }
    char label[261] = {};
    DWORD serial = 0;
    {
      TQuietDrives quiet;
      GetVolumeInformationA(Root(letter).c_str(), label, sizeof label, &serial, nullptr, nullptr, nullptr, 0);
    }
    lines.Add(DriveMapLine(letter, type, DriveReadOnly(letter), DriveTotalBytes(i + 1), DriveFreeBytes(i + 1), serial,
                           label));
  }
  lines.Add(" ");
  Edit.Lines().Assign(lines);
}
