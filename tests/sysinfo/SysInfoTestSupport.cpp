#include "SysInfoTestSupport.h"

#include <shlwapi.h>

#include <cstdio>

#include "rtl/StringList.h"

std::string TestDataFile(const char* Name) {
  return std::string(PRBW_TEST_DATA) + "\\sysinfo\\" + Name;
}

bool ImportRegFile(const std::string& File) {
  std::string Command = "reg.exe import \"" + File + "\"";
  STARTUPINFOA Startup{};
  Startup.cb = sizeof Startup;
  PROCESS_INFORMATION Process{};
  if (!CreateProcessA(nullptr, Command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &Startup, &Process)) {
    fprintf(stderr, "%s: error %lu\n", Command.c_str(), GetLastError());
    return false;
  }
  const DWORD Wait = WaitForSingleObject(Process.hProcess, 60000);
  DWORD Code = 1;
  GetExitCodeProcess(Process.hProcess, &Code);
  CloseHandle(Process.hThread);
  CloseHandle(Process.hProcess);
  if (Code != 0) fprintf(stderr, "%s: wait %lu, exit code %lu\n", Command.c_str(), Wait, Code);
  return Code == 0;
}

TRegistryRedirect::TRegistryRedirect(const std::string& Case, const char* RegFile)
    : FBase("Software\\PrbwTest\\" + Case) {
  SHDeleteKeyA(HKEY_CURRENT_USER, FBase.c_str());
  // One retry: a process start under Wine has been seen to fail once.
  if (RegFile && !ImportRegFile(TestDataFile(RegFile)) && !ImportRegFile(TestDataFile(RegFile))) return;
  DWORD Disposition;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, (FBase + "\\HKLM").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &FMachine, &Disposition) != ERROR_SUCCESS)
    return;
  RegOpenKeyExA(HKEY_CURRENT_USER, (FBase + "\\HKCU").c_str(), 0, KEY_ALL_ACCESS, &FUser);
  FOk = RegOverridePredefKey(HKEY_LOCAL_MACHINE, FMachine) == ERROR_SUCCESS;
  if (FUser) FOk = FOk && RegOverridePredefKey(HKEY_CURRENT_USER, FUser) == ERROR_SUCCESS;
}

TRegistryRedirect::~TRegistryRedirect() {
  RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  for (HKEY K : {FMachine, FUser})
    if (K) RegCloseKey(K);
  SHDeleteKeyA(HKEY_CURRENT_USER, FBase.c_str());
}

TErrorLog::TErrorLog() {
  FOld = SetGetInfoErrorSink([this](const std::string& Text, const std::string& Caption) {
    Errors.emplace_back(Caption, Text);
  });
}

TErrorLog::~TErrorLog() { SetGetInfoErrorSink(FOld); }

std::vector<std::string> TErrorLog::Captions() const {
  std::vector<std::string> C;
  for (const auto& E : Errors) C.push_back(E.first);
  return C;
}

int SectionIndex(const TStringList& Report, const std::string& Title) {
  for (int i = 0; i < Report.Count(); ++i)
    if (Report[i] == "[" + Title + "]") return i;
  return -1;
}

std::vector<std::string> SectionLines(const TStringList& Report, const std::string& Title) {
  std::vector<std::string> Lines;
  int i = SectionIndex(Report, Title);
  if (i < 0) return Lines;
  for (++i; i < Report.Count(); ++i) {
    const std::string L = Report[i];
    if (!L.empty() && L.front() == '[' && L.back() == ']') break;
    Lines.push_back(L);
  }
  return Lines;
}
