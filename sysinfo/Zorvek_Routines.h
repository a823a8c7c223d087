// Support routines of the inventory: the Windows version and platform
// flags, computer and user names, folders, the environment, file versions,
// shell links, window details, drive data and device-class lookups. The
// portable half (report helpers, duration text, text and date helpers) is
// in Zorvek_Text.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "sysinfo/Zorvek_Text.h"

// ---- Platform and names ----

// The running Windows, asked of the system on the first call; the same for
// the rest of the run.
const TOSVersion& OSVersion();
inline uint8_t OSVersionCode() { return OSVersion().Code; }
inline bool IsNT() { return OSVersion().IsNT; }
inline bool Is95() { return OSVersion().Is95; }
inline bool Is95OSR2() { return OSVersion().Is95OSR2; }
inline bool Is98() { return OSVersion().Is98; }
inline bool Is98SE() { return OSVersion().Is98SE; }
inline bool Is2000() { return OSVersion().Is2000; }
inline bool IsME() { return OSVersion().IsME; }
inline bool IsXP() { return OSVersion().IsXP; }
inline bool IsWin9xPlatform() { return OSVersion().IsWin9xPlatform; }
inline const std::string& OSName() { return OSVersion().Name; }
inline const std::string& DeviceClassKey() { return OSVersion().DeviceClassKey; }

// For tests of other platforms' branches: while one lives, OSVersion()
// answers its value; nested ones restore the outer value as they end.
class TOSVersionOverride {
 public:
  explicit TOSVersionOverride(TOSVersion Value);
  ~TOSVersionOverride();
  TOSVersionOverride(const TOSVersionOverride&) = delete;
  TOSVersionOverride& operator=(const TOSVersionOverride&) = delete;

 private:
  TOSVersion FValue;
  const TOSVersion* FOuter;
};

// Read on the first call, kept for the run.
const std::string& CurrentUserName();
const std::string& CurrentComputerName();

uint8_t GetOSVersionCode();
std::string ReadComputerName();
std::string ReadUserName();
std::string GetWindowsFolder();
// The file-system path of a shell folder; "" when it has none.
std::string GetSpecialFolder(HWND Window, int CSIDL);
// The desktop folder without its last path component.
std::string GetProfileFolder();
// One line per variable of the process environment, the whole block.
void ReadEnvironment(TStrings& List);
// Both empty when the file has no version information.
void ReadFileVersion(const std::string& FileName, std::string& Description, std::string& Version);
// Target path and arguments of a shell link; the result is the last COM
// status (S_OK when all went well).
HRESULT ResolveShellLink(const std::string& LinkFile, std::string& Path, std::string& Arguments);
// The shell's Properties dialog of a file; false (GetLastError tells why)
// when the shell has none to show, without a box of its own.
bool ShowFileProperties(HWND Window, const std::string& FileName);

struct TWindow {
  std::string ClassName;
  std::string Text;
  HWND Handle = nullptr;
  DWORD Process = 0;
  DWORD Thread = 0;
  LONG_PTR ParentWin = 0;
  LONG_PTR WndProc = 0;
  LONG_PTR Instance = 0;
  LONG_PTR ID = 0;
  LONG_PTR UserData = 0;
  LONG_PTR Style = 0;
  LONG_PTR ExStyle = 0;
  RECT Rect{};
  RECT ClientRect{};
  ULONG_PTR Atom = 0;
  ULONG_PTR ClassExtraBytes = 0;
  ULONG_PTR WndExtraBytes = 0;
  ULONG_PTR ClassWndProc = 0;
  ULONG_PTR ClassInstance = 0;
  ULONG_PTR Background = 0;
  ULONG_PTR Cursor = 0;
  ULONG_PTR Icon = 0;
  ULONG_PTR ClassStyle = 0;
  TStringList StyleNames;
  TStringList ExStyleNames;
  TStringList ClassStyleNames;
  bool Visible = false;
};
std::unique_ptr<TWindow> ReadWindowDetails(HWND Window);
// The three name lists of ReadWindowDetails from plain style words.
void StyleNamesOf(uint32_t Style, TStrings& Names);
void ExStyleNamesOf(uint32_t ExStyle, TStrings& Names);
void ClassStyleNamesOf(uint32_t ClassStyle, TStrings& Names);

// ---- Drives ----

bool IsMediaPresent(const std::string& Drive);
void GetDriveInfo(const std::string& Drive, TDiskInfo& Info);

// ---- Registry device classes ----

// The ValueName values of the subkeys of the first class under ClassRoot
// whose "Class" is ClassName (ignoring case), each once.
void ReadClassValues(const std::string& ClassRoot, const std::string& ClassName,
                     const std::string& ValueName, std::string& ClassKey, TStrings& List);

// ---- Optional system functions, bound at run time ----

// GetTickCount64 when the system has it (no wrap after 49.7 days), else
// GetTickCount.
uint64_t TickCount64();
