#include "maintenance/RegistryCleaner.h"

#include <memory>

#include "rtl/DateTime.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/WinDateTime.h"

TReferenceProbe TRegistryCleaner::SystemReferenceProbe() {
  TReferenceProbe p;
  p.IsFixedDrive = [](char Drive) {
    const char root[] = {Drive, ':', '\\', '\0'};
    return GetDriveTypeA(root) == DRIVE_FIXED;
  };
  p.KindOf = [](const std::string& Path) {
    const DWORD attributes = GetFileAttributesA(Path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return TPathKind::None;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? TPathKind::Folder : TPathKind::File;
  };
  return p;
}

HKEY RegistryRootOfName(const std::string& Name) {
  if (Name == "HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
  if (Name == "HKEY_USERS") return HKEY_USERS;
  if (Name == "HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
  if (Name == "HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
  if (Name == "HKEY_CURRENT_CONFIG") return HKEY_CURRENT_CONFIG;
  return nullptr;
}

namespace {

// The key's time stamp as stored (no conversion to local time).
std::string KeyTimeText(TRegistry& Reg) {
  TRegKeyInfo info;
  TDateTime t = 0;
  if (!Reg.GetKeyInfo(info) || !UTCFileTimeToDateTime(info.FileTime, t)) return {};
  return FormatDateTime("mm/dd/yyyy hh:nnAM/PM", t);
}

struct TWalk {
  TRegistryCleaner& Cleaner;
  TRegistry& Reg;
  const std::string& RootName;
  bool Stopped = false;

  bool Stop() {
    if (!Stopped && Cleaner.Cancelled && Cleaner.Cancelled()) Stopped = true;
    return Stopped;
  }

  void CheckValues(const std::string& KeyName) {
    TStringList names;
    Reg.GetValueNames(names);
    for (int i = 0; i < names.Count() && !Stop(); ++i) {
      const std::string& name = names[i];
      const TRegDataType type = Reg.GetDataType(name);
      if (type != rdString && type != rdExpandString) continue;
      if (Cleaner.OnProgress) Cleaner.OnProgress("Analyzing: " + KeyName);
      std::string data;
      try {
        data = Reg.ReadString(name);
      } catch (const Exception&) {
        continue;  // changed or removed meanwhile
      }
      if (IsValidFileReference(KeyName, name, Cleaner.Probe) && IsValidFileReference(KeyName, data, Cleaner.Probe))
        continue;
      if (Cleaner.OnRow)
        Cleaner.OnRow({RootName + ": " + Reg.CurrentPath(), KeyTimeText(Reg), name, data});
    }
  }

  void Scan() {
    const std::string here = MakeAbsoluteKeyPath(Reg.CurrentPath());
    TStringList subkeys;
    Reg.GetKeyNames(subkeys);
    for (int i = 0; i < subkeys.Count(); ++i) {
      if (Reg.OpenKeyReadOnly(subkeys[i])) {
        CheckValues(subkeys[i]);
        if (!Stop() && Reg.HasSubKeys()) Scan();
      }
      if (Stop()) break;
      if (!Reg.OpenKeyReadOnly(here)) break;
    }
  }
};

}  // namespace

void TRegistryCleaner::AnalyzeKey(HKEY Root, const std::string& RootName, const std::string& Path) {
  auto reg = std::make_unique<TRegistry>(KEY_READ);
  reg->SetRootKey(Root);
  if (!reg->OpenKeyReadOnly(MakeAbsoluteKeyPath(Path))) return;
  TWalk walk{*this, *reg, RootName};
  walk.Scan();
}

void TRegistryCleaner::Analyze(const TRegistryCleanupRoots& Roots) {
  const struct {
    bool Checked;
    HKEY Root;
    const char* Name;
    bool HasSoftware;
  } roots[] = {
      {Roots.CurrentUser, HKEY_CURRENT_USER, "HKEY_CURRENT_USER", true},
      {Roots.Users, HKEY_USERS, "HKEY_USERS", true},
      {Roots.LocalMachine, HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", true},
      {Roots.ClassesRoot, HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", false},
      {Roots.CurrentConfig, HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", false},
  };
  for (const auto& r : roots) {
    if (!r.Checked || Stop()) continue;
    AnalyzeKey(r.Root, r.Name, r.HasSoftware && Roots.SoftwareOnly ? "\\Software" : "\\");
  }
}

bool DeleteRegistryCleanupValue(const std::string& Caption, const std::string& ValueName) {
  std::string rootName, path;
  if (!ParseRegistryRowCaption(Caption, rootName, path)) return false;
  auto reg = std::make_unique<TRegistry>();
  reg->SetRootKey(RegistryRootOfName(rootName));
  if (!reg->OpenKey(path, false)) return false;
  return reg->DeleteValue(ValueName);
}
