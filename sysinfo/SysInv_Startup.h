// TStartup: the programs Windows starts at logon, from the Run and RunOnce
// keys of the user and the machine, the user's and the common Startup
// folders and the run= and load= lines of WIN.INI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/StringList.h"

// List kinds, the index GetRunCommand takes.
enum TStartupKind : int { skHKCURun, skHKLMRun, skRunOnce, skUserStartup, skCommonStartup, skWinIni };
constexpr int StartupKindCount = 6;

class TStartup : public TPersistent {
 public:
  PRBW_CLASS(TStartup)

  // False when an error stopped the scan (no message); the lists keep what
  // was added before.
  bool GetInfo();
  void WriteReport(TStringList& Report) const;
  void ClearList(int Kind);

  // The sum of the six lists' counts.
  int32_t RunsCount() const;

  int GetHKCURunCount() const { return Count(skHKCURun); }
  std::string GetHKCURun(int Index) const { return Name(skHKCURun, Index); }
  int GetHKLMRunCount() const { return Count(skHKLMRun); }
  std::string GetHKLMRun(int Index) const { return Name(skHKLMRun, Index); }
  int GetRunOnceCount() const { return Count(skRunOnce); }
  std::string GetRunOnce(int Index) const { return Name(skRunOnce, Index); }
  int GetUserStartupCount() const { return Count(skUserStartup); }
  std::string GetUserStartup(int Index) const { return Name(skUserStartup, Index); }
  int GetCommonStartupCount() const { return Count(skCommonStartup); }
  std::string GetCommonStartup(int Index) const { return Name(skCommonStartup, Index); }
  int GetWinIniRunCount() const { return Count(skWinIni); }
  std::string GetWinIniRun(int Index) const { return Name(skWinIni, Index); }
  // "" for an invalid kind or index.
  std::string GetRunCommand(int Kind, int Index) const;

 private:
  struct TEntry {
    std::string Name;
    std::string Command;
  };
  int Count(int Kind) const;
  std::string Name(int Kind, int Index) const;
  void ReadRunKey(void* Root, const std::string& Path, int Kind);
  void ReadStartupFolder(int CSIDL, int Kind);
  void ReadWinIni();
  std::vector<TEntry> FLists[StartupKindCount];
};
