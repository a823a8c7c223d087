// Test helpers of the inventory: registry fixtures redirected into the
// process, and a log of the GetInfo error messages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rtl/win32.h"
#include "sysinfo/SysInv_Errors.h"

// PRBW_TEST_DATA\sysinfo\Name.
std::string TestDataFile(const char* Name);

// Imports a REGEDIT4 file with the system's reg.exe; true on success.
bool ImportRegFile(const std::string& File);

// Imports a fixture whose keys live under HKCU\Software\PrbwTest\<Case>
// and, while alive, makes this process see <Case>\HKLM as
// HKEY_LOCAL_MACHINE (empty when the fixture has none), and <Case>\HKCU as
// HKEY_CURRENT_USER when the fixture has it. Nothing outside the test
// process sees the fixture; the keys are deleted at the end. (COM reads its
// classes past such a redirection.)
class TRegistryRedirect {
 public:
  TRegistryRedirect(const std::string& Case, const char* RegFile);
  ~TRegistryRedirect();
  TRegistryRedirect(const TRegistryRedirect&) = delete;
  TRegistryRedirect& operator=(const TRegistryRedirect&) = delete;
  bool Ok() const { return FOk; }

 private:
  std::string FBase;
  HKEY FMachine = nullptr, FUser = nullptr;
  bool FOk = false;
};

// Collects the GetInfo errors (caption, text) while alive.
class TErrorLog {
 public:
  TErrorLog();
  ~TErrorLog();
  std::vector<std::pair<std::string, std::string>> Errors;
  std::vector<std::string> Captions() const;

 private:
  TGetInfoErrorSink FOld;
};

// The lines of a report section: from after "[Title]" up to the next title.
std::vector<std::string> SectionLines(const class TStringList& Report, const std::string& Title);
// The index of the line "[Title]", -1 when absent.
int SectionIndex(const class TStringList& Report, const std::string& Title);
