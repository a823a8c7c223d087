// The registry cleaner's walk: every string value below the chosen roots
// whose name or data is a full path on a fixed disk that names nothing
// that exists (neither the path nor a file it begins with), and the
// deletion of one such value.
#pragma once

#include <functional>
#include <string>

#include "maintenance/CleanupRules.h"
#include "rtl/win32.h"

struct TRegistryCleanupRow {
  std::string Caption;   // "HKEY_LOCAL_MACHINE: Software\..."
  std::string Modified;  // the key's last write, "mm/dd/yyyy hh:mmAM/PM"
  std::string ValueName;
  std::string Data;
};

struct TRegistryCleanupRoots {
  bool CurrentUser = false;
  bool Users = false;
  bool LocalMachine = true;
  bool ClassesRoot = false;
  bool CurrentConfig = false;
  // The first three roots start at their "Software" key.
  bool SoftwareOnly = true;
};

class TRegistryCleaner {
 public:
  std::function<void(const TRegistryCleanupRow& Row)> OnRow;
  // "Analyzing: " and the key's name, before each value.
  std::function<void(const std::string& Text)> OnProgress;
  // Asked after each value and key; true stops the walk.
  std::function<bool()> Cancelled;
  TReferenceProbe Probe = SystemReferenceProbe();

  // The chosen roots in their order; the values of the key a walk starts
  // at are not tested, only those of the keys below it.
  void Analyze(const TRegistryCleanupRoots& Roots);
  // One walk from Path (absolute) below Root, named RootName in captions.
  void AnalyzeKey(HKEY Root, const std::string& RootName, const std::string& Path);

  // The machine's drives and files.
  static TReferenceProbe SystemReferenceProbe();

 private:
  bool Stop() const { return Cancelled && Cancelled(); }
};

// Deletes the value named ValueName of the key a row's caption names;
// false when the caption names no key, the key does not open or the value
// cannot be deleted (also when it is gone already).
bool DeleteRegistryCleanupValue(const std::string& Caption, const std::string& ValueName);
HKEY RegistryRootOfName(const std::string& Name);
