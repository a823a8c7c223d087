#include "shell/BrelConfig.h"

#include "rtl/Strings.h"

namespace {

std::string WithBackslash(const std::string& Folder) {
  if (Folder.empty() || Folder.back() == '\\' || Folder.back() == '/') return Folder;
  return Folder + "\\";
}

std::string WithoutBackslash(const std::string& Folder) {
  std::string s = Folder;
  // "C:\" keeps no backslash either: only its first character is used.
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

}  // namespace

namespace Config {

std::string DefaultCaptureFolder(const std::string& ProgramFolder) {
  return WithBackslash(ProgramFolder) + "capture\\";
}

std::string DefaultDrive(const std::string& ProgramFolder) { return WithoutBackslash(ProgramFolder); }

std::string URLHistoryName(int Index) { return URLHistory + IntToStr(Index); }

}  // namespace Config
