#include "sysinfo/DevResourceReader.h"

#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Text.h"

HKEY OpenKeyWithInfo(HKEY Root, const std::string& Path, DWORD& ValueCount, DWORD& SubkeyCount) {
  ValueCount = SubkeyCount = 0;
  HKEY Key = nullptr;
  if (RegOpenKeyExA(Root, Path.c_str(), 0, KEY_READ, &Key) != ERROR_SUCCESS) return nullptr;
  if (RegQueryInfoKeyA(Key, nullptr, nullptr, nullptr, &SubkeyCount, nullptr, nullptr, &ValueCount, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    ValueCount = SubkeyCount = 0;
  return Key;
}

bool ReadValueByName(HKEY Key, DWORD ValueCount, const std::string& Name, std::string& Data) {
  char ValueName[ReadValueMaxBytes];
  BYTE Buffer[ReadValueMaxBytes];
  for (DWORD i = 0; i < ValueCount; ++i) {
    DWORD NameLength = sizeof ValueName, DataLength = sizeof Buffer, Type = 0;
    const LONG Result = RegEnumValueA(Key, i, ValueName, &NameLength, nullptr, &Type, Buffer, &DataLength);
    if (Result == ERROR_NO_MORE_ITEMS) break;
    // Too long a name or too much data: not this one, try the next.
    if (Result != ERROR_SUCCESS) continue;
    if (Name == std::string(ValueName, NameLength)) {
      Data.assign(reinterpret_cast<const char*>(Buffer), DataLength);
      return true;
    }
  }
  return false;
}

namespace {

// Keys that do not open read as empty.
class TInfoKey {
 public:
  TInfoKey(HKEY Root, const std::string& Path) : FKey(OpenKeyWithInfo(Root, Path, FValues, FSubkeys)) {}
  explicit operator bool() const { return static_cast<bool>(FKey); }
  HKEY Get() const { return FKey.Get(); }
  bool Read(const std::string& Name, std::string& Data) const {
    return FKey && ReadValueByName(FKey.Get(), FValues, Name, Data);
  }
  // The text of a string value, the first text of a list; "" when missing.
  std::string Text(const std::string& Name) const {
    std::string Data;
    return Read(Name, Data) ? TextToFirstNul(Data.data(), Data.size()) : "";
  }
  std::vector<std::string> SubkeyNames() const {
    std::vector<std::string> Names;
    if (!FKey) return Names;
    char Name[1025];
    for (DWORD i = 0;; ++i) {
      DWORD Length = sizeof Name;
      const LONG Result = RegEnumKeyExA(FKey.Get(), i, Name, &Length, nullptr, nullptr, nullptr, nullptr);
      if (Result == ERROR_NO_MORE_ITEMS) break;
      if (Result == ERROR_SUCCESS) Names.emplace_back(Name, Length);
      else if (Result != ERROR_MORE_DATA) break;
    }
    return Names;
  }

 private:
  DWORD FValues = 0, FSubkeys = 0;
  TOwnedHKEY FKey;
};

const char* const kEnumRoot = "SYSTEM\\CurrentControlSet\\Enum";
const char* const kConfigManagerEnum = "Config Manager\\Enum";

// Calls Visit(path, key) for every instance key of the NT Enum tree.
template <class F>
void WalkEnumInstances(F&& Visit) {
  const TInfoKey Root(HKEY_LOCAL_MACHINE, kEnumRoot);
  for (const std::string& Enumerator : Root.SubkeyNames()) {
    const std::string EnumeratorPath = Concat({kEnumRoot, "\\", Enumerator});
    const TInfoKey EnumeratorKey(HKEY_LOCAL_MACHINE, EnumeratorPath);
    for (const std::string& Device : EnumeratorKey.SubkeyNames()) {
      const std::string DevicePath = Concat({EnumeratorPath, "\\", Device});
      const TInfoKey DeviceKey(HKEY_LOCAL_MACHINE, DevicePath);
      for (const std::string& Instance : DeviceKey.SubkeyNames()) {
        const std::string Path = Concat({DevicePath, "\\", Instance});
        const TInfoKey Key(HKEY_LOCAL_MACHINE, Path);
        if (Key) Visit(Path, Key);
      }
    }
  }
}

// Calls Visit(record key, hardware key) for every Configuration Manager
// record with a hardware key (Windows 9x).
template <class F>
void WalkConfigManager(HKEY DynData, F&& Visit) {
  const TInfoKey Root(DynData, kConfigManagerEnum);
  for (const std::string& Name : Root.SubkeyNames()) {
    const TInfoKey Record(DynData, Concat({kConfigManagerEnum, "\\", Name}));
    std::string HardwareKey;
    if (!Record.Read("HardWareKey", HardwareKey)) continue;
    Visit(Record, TextToFirstNul(HardwareKey.data(), HardwareKey.size()));
  }
}

void AddClass(TStrings& List, const std::string& ClassName) {
  if (ClassName.size() <= 1) return;
  for (int i = 0; i < List.Count(); ++i)
    if (SameText(List[i], ClassName)) return;
  List.Add(ClassName);
}

}  // namespace

TDevResourceReader::TDevResourceReader()
    : TDevResourceReader((GetVersion() & 0x80000000u) != 0, HKEY_DYN_DATA) {}

TDevResourceReader::TDevResourceReader(bool Win9x, HKEY DynData) : IsWin9x(Win9x), FDynData(DynData) {}

bool TDevResourceReader::SearchByClass(const std::string& ClassName) { return Search(TSearchBy::Class, ClassName); }

bool TDevResourceReader::SearchByHardwareKey(const std::string& Key) {
  return Search(TSearchBy::HardwareKey, Key);
}

bool TDevResourceReader::SearchByDeviceName(const std::string& Name) {
  return Search(TSearchBy::DeviceName, Name);
}

bool TDevResourceReader::Search(TSearchBy By, const std::string& What) {
  FKeys.clear();
  FDescriptions.clear();
  FResources.Clear();
  if (IsWin9x) Search9x(By, What);
  else SearchNT(By, What);
  return DeviceCount() > 0;
}

bool TDevResourceReader::AddDevice(const std::string& Key, const std::string& Description) {
  if (DeviceCount() >= MaxDevResources) return false;
  FKeys.push_back(Key);
  FDescriptions.push_back(Description);
  return true;
}

void TDevResourceReader::SearchNT(TSearchBy By, const std::string& What) {
  const std::string Wanted = UpperCase(What);
  WalkEnumInstances([&](const std::string& Path, const TInfoKey& Key) {
    const std::string HardwareID = Key.Text("HardwareID");
    std::string Description;
    if (By != TSearchBy::Class) Description = Key.Text("FriendlyName");
    if (Description.empty()) Description = Key.Text("DeviceDesc");
    const std::string& Compared = By == TSearchBy::Class         ? Key.Text("Class")
                                  : By == TSearchBy::HardwareKey ? HardwareID
                                                                 : Description;
    if (UpperCase(Compared) != Wanted) return;
    const bool Added = AddDevice(HardwareID, By == TSearchBy::DeviceName ? What : Description);
    // The hardware-key search reads the resources of every match, also
    // past the last device it keeps.
    if (!Added && By != TSearchBy::HardwareKey) return;
    const TInfoKey LogConf(HKEY_LOCAL_MACHINE, Path + "\\LogConf");
    std::string BootConfig;
    if (LogConf.Read("BootConfig", BootConfig))
      ParseCmResourceList(BootConfig.data(), BootConfig.size(), CmPartialDescriptorSize, FResources);
  });
}

void TDevResourceReader::Search9x(TSearchBy By, const std::string& What) {
  const std::string Wanted = UpperCase(What);
  WalkConfigManager(FDynData, [&](const TInfoKey& Record, const std::string& HardwareKey) {
    std::string Data;
    uint32_t Problem = 0;
    if (Record.Read("Problem", Data)) ReadLE32(Data.data(), Data.size(), 0, Problem);
    if (Problem != 0) return;
    const TInfoKey Device(HKEY_LOCAL_MACHINE, "Enum\\" + HardwareKey);
    const std::string Description = Device.Text("DeviceDesc");
    const std::string& Compared = By == TSearchBy::Class         ? Device.Text("Class")
                                  : By == TSearchBy::HardwareKey ? HardwareKey
                                                                 : Description;
    if (UpperCase(Compared) != Wanted) return;
    AddDevice(HardwareKey, By == TSearchBy::DeviceName ? What : Description);
    std::string Allocation;
    if (Record.Read("Allocation", Allocation))
      ParseConfigManagerAllocation(Allocation.data(), Allocation.size(), FResources);
  });
}

void TDevResourceReader::ListDeviceClasses(TStrings& List) {
  List.Clear();
  if (IsWin9x) {
    WalkConfigManager(FDynData, [&](const TInfoKey&, const std::string& HardwareKey) {
      AddClass(List, TInfoKey(HKEY_LOCAL_MACHINE, "Enum\\" + HardwareKey).Text("Class"));
    });
  } else {
    WalkEnumInstances([&](const std::string&, const TInfoKey& Key) { AddClass(List, Key.Text("Class")); });
  }
}

int32_t TDevResourceReader::GetIRQ(int Index) const {
  return Index >= 1 && Index <= FResources.IRQCount ? FResources.IRQs[Index - 1] : -1;
}

int32_t TDevResourceReader::GetDMA(int Index) const {
  return Index >= 1 && Index <= FResources.DMACount ? FResources.DMAs[Index - 1] : -1;
}

int32_t TDevResourceReader::GetPortStart(int Index) const {
  return Index >= 1 && Index <= FResources.PortCount ? FResources.Ports[Index - 1].First : -1;
}

int32_t TDevResourceReader::GetPortEnd(int Index) const {
  return Index >= 1 && Index <= FResources.PortCount ? FResources.Ports[Index - 1].Last : -1;
}

int64_t TDevResourceReader::GetMemStart(int Index) const {
  return Index >= 1 && Index <= FResources.MemCount ? static_cast<int64_t>(FResources.Mems[Index - 1].First) : -1;
}

int64_t TDevResourceReader::GetMemEnd(int Index) const {
  return Index >= 1 && Index <= FResources.MemCount ? static_cast<int64_t>(FResources.Mems[Index - 1].Last) : -1;
}

std::string TDevResourceReader::GetDeviceKey(int Index) const {
  return Index >= 1 && Index <= DeviceCount() ? FKeys[Index - 1] : "";
}

std::string TDevResourceReader::GetDeviceDescription(int Index) const {
  return Index >= 1 && Index <= DeviceCount() ? FDescriptions[Index - 1] : "";
}
