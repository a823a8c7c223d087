// TProcesses: the running processes by image name and identifier, through
// psapi.dll on the NT family and the toolhelp functions elsewhere, both
// bound at run time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"

#include <tlhelp32.h>

// psapi.dll, bound by name; the wrappers return 0 when it or the function
// is missing.
bool LoadPsapi();
bool UnloadPsapi();
BOOL PsapiEnumProcesses(DWORD* ProcessIds, DWORD Bytes, DWORD* BytesReturned);
DWORD PsapiGetModuleBaseName(HANDLE Process, HMODULE Module, char* BaseName, DWORD Size);
DWORD PsapiGetModuleFileNameEx(HANDLE Process, HMODULE Module, char* FileName, DWORD Size);

// The toolhelp functions of kernel32.dll, bound on first use.
bool BindToolhelp();
HANDLE ToolhelpCreateSnapshot(DWORD Flags, DWORD ProcessId);
BOOL ToolhelpProcessFirst(HANDLE Snapshot, PROCESSENTRY32* Entry);
BOOL ToolhelpProcessNext(HANDLE Snapshot, PROCESSENTRY32* Entry);

class TProcesses : public TPersistent {
 public:
  PRBW_CLASS(TProcesses)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  void Clear();
  // Full paths when FullPath, else the image names.
  void FillList(bool FullPath);

  int32_t ProcessCount() const { return static_cast<int32_t>(FEntries.size()); }
  // "" for an index out of range.
  std::string GetProcessName(int Index) const;
  // -1 for an index out of range.
  int64_t GetProcessID(int Index) const;
  // The identifier of the first entry named Name (ignoring case), -1 when none.
  int64_t FindProcessID(const std::string& Name) const;

 private:
  struct TEntry {
    std::string Name;
    uint32_t ID;
  };
  void EnumProcessesPsapi(bool FullPath);
  void EnumProcessesToolhelp(bool FullPath);
  std::vector<TEntry> FEntries;
};
