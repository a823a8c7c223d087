#include "sysinfo/SysInv_Startup.h"

#include "rtl/Checked.h"
#include "rtl/Format.h"
#include "rtl/IniFiles.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

const char* const kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kRunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

}  // namespace

int TStartup::Count(int Kind) const {
  return Kind >= 0 && Kind < StartupKindCount ? static_cast<int>(FLists[Kind].size()) : 0;
}

std::string TStartup::Name(int Kind, int Index) const {
  if (Index < 0 || Index >= Count(Kind)) return "";
  return FLists[Kind][Index].Name;
}

std::string TStartup::GetRunCommand(int Kind, int Index) const {
  if (Index < 0 || Index >= Count(Kind)) return "";
  return FLists[Kind][Index].Command;
}

int32_t TStartup::RunsCount() const {
  int32_t Sum = 0;
  for (int k = 0; k < StartupKindCount; ++k) Sum = CheckedAdd<int32_t>(Sum, Count(k));
  return Sum;
}

void TStartup::ClearList(int Kind) {
  if (Kind >= 0 && Kind < StartupKindCount) FLists[Kind].clear();
}

void TStartup::ReadRunKey(void* Root, const std::string& Path, int Kind) {
  TRegistry Reg(KEY_READ);
  if (!OpenKeyForReading(Reg, static_cast<HKEY>(Root), Path)) return;
  TStringList Names;
  Reg.GetValueNames(Names);
  for (int i = 0; i < Names.Count(); ++i) {
    try {
      FLists[Kind].push_back({Names[i], Reg.ReadString(Names[i])});
    } catch (const ERegistryException&) {
      // A value that is not text is no command; the others still count.
    }
  }
  Reg.CloseKey();
}

void TStartup::ReadStartupFolder(int CSIDL, int Kind) {
  std::string Path = GetSpecialFolder(nullptr, CSIDL);
  if (Path.empty()) return;
  if (Path.back() == '\\') Path.pop_back();
  WIN32_FIND_DATAA Data{};
  const TOwnedFind Find(FindFirstFileA((Path + "\\*.lnk").c_str(), &Data));
  if (!Find) return;
  do {
    // Plain files only, as a search with the archive attribute finds them.
    if (Data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
      continue;
    const std::string FileName = Data.cFileName;
    std::string Target, Arguments;
    ResolveShellLink(Path + "\\" + FileName, Target, Arguments);
    FLists[Kind].push_back({FileName.substr(0, FileName.size() >= 4 ? FileName.size() - 4 : 0),
                            Target + " " + Arguments});
  } while (FindNextFileA(Find.Get(), &Data));
}

void TStartup::ReadWinIni() {
  TIniFile Ini("WIN.INI");
  TStringList Keys;
  Ini.ReadSection("windows", Keys);
  for (int i = 0; i < Keys.Count(); ++i) {
    const std::string Key = Keys[i];
    const std::string Lower = LowerCase(Key);
    if (Lower != "run" && Lower != "load") continue;
    const std::string Value = StripBlanks(Ini.ReadString("windows", Key, ""));
    if (!Value.empty()) FLists[skWinIni].push_back({Key, Value});
  }
}

bool TStartup::GetInfo() {
  try {
    for (int k = 0; k < StartupKindCount; ++k) ClearList(k);
    ReadRunKey(HKEY_CURRENT_USER, kRunKey, skHKCURun);
    ReadRunKey(HKEY_LOCAL_MACHINE, kRunKey, skHKLMRun);
    ReadRunKey(HKEY_CURRENT_USER, kRunOnceKey, skRunOnce);
    ReadRunKey(HKEY_LOCAL_MACHINE, kRunOnceKey, skRunOnce);
    ReadStartupFolder(24, skCommonStartup);
    ReadStartupFolder(7, skUserStartup);
    ReadWinIni();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TStartup::WriteReport(TStringList& Report) const {
  const std::pair<const char*, int> kSections[] = {
      {"[User Startup]", skUserStartup}, {"[Common Startup]", skCommonStartup},
      {"[HKLM Run]", skHKLMRun},         {"[HKCU Run]", skHKCURun},
      {"[Run Once]", skRunOnce},
  };
  for (const auto& S : kSections) {
    Report.Add(S.first);
    Report.Add(Format("Count=%d", Count(S.second)));
    for (const TEntry& E : FLists[S.second]) Report.Add(Format("%s=%s", E.Name, E.Command));
  }
}
