#include "sysinfo/Zorvek_Routines.h"

#include <objbase.h>
#include <shlobj.h>

std::string GetWindowsFolder() {
  char Buffer[MAX_PATH + 1] = {};
  const UINT n = GetWindowsDirectoryA(Buffer, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(Buffer, n) : std::string();
}

std::string GetSpecialFolder(HWND Window, int CSIDL) {
  LPITEMIDLIST IDList = nullptr;
  std::string Path;
  if (SUCCEEDED(SHGetSpecialFolderLocation(Window, CSIDL, &IDList)) && IDList) {
    char Buffer[MAX_PATH + 1] = {};
    if (SHGetPathFromIDListA(IDList, Buffer)) Path = TextToFirstNul(Buffer, sizeof Buffer);
    CoTaskMemFree(IDList);
  }
  // Some shells name virtual folders by their class ("::{GUID}"); that is no
  // file-system path.
  if (Path.rfind("::", 0) == 0) Path.clear();
  return Path;
}

std::string GetProfileFolder() {
  const std::string Desktop = GetSpecialFolder(nullptr, CSIDL_DESKTOP);
  const size_t At = Desktop.rfind('\\');
  return At == std::string::npos ? Desktop : Desktop.substr(0, At);
}

void ReadEnvironment(TStrings& List) {
  List.Clear();
  char* Block = GetEnvironmentStringsA();
  if (!Block) return;
  // The whole block: under Wine it carries the whole Unix environment,
  // far beyond the first few kilobytes.
  for (const char* P = Block; *P; P += std::char_traits<char>::length(P) + 1) List.Add(P);
  FreeEnvironmentStringsA(Block);
}
