#include "sysinfo/SysInv_Devices.h"

#include <algorithm>

#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

// A value that cannot be read as text leaves its field empty.
std::string ReadText(TRegistry& Reg, const std::string& Name) {
  try {
    return Reg.ReadString(Name);
  } catch (const ERegistryException&) {
    return "";
  }
}

void KeyNames(TRegistry& Reg, const std::string& Path, TStringList& Names) {
  Names.Clear();
  if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, Path)) Reg.GetKeyNames(Names);
  Reg.CloseKey();
}

void ReadDeviceClassFrom(const TStringList& ClassKeys, const std::string& GUID, TDevice& Device) {
  const int Index = ClassKeys.IndexOf(GUID);  // the list ignores case
  if (Index < 0) return;
  TRegistry Reg(KEY_READ);
  if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, DeviceClassKey() + "\\" + ClassKeys[Index])) return;
  Device.ClassName = ReadText(Reg, "Class");
  if (!IsNT()) {
    const std::string Link = ReadText(Reg, "Link");
    if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, DeviceClassKey() + "\\" + Link)) return;
  }
  Device.ClassIcon = ReadText(Reg, "Icon");
  Device.ClassDesc = ReadText(Reg, "");
}

}  // namespace

void ClearDevices(TDeviceList& List) { List.clear(); }

void ReadDeviceClass(const std::string& GUID, TDevice& Device) {
  TRegistry Reg(KEY_READ);
  TStringList ClassKeys;
  KeyNames(Reg, DeviceClassKey(), ClassKeys);
  ReadDeviceClassFrom(ClassKeys, GUID, Device);
}

void ReadDriverInfo(const std::string& Driver, TDevice& Device) {
  const std::string Key = SubstituteText(Driver, "\\\\", "\\");
  TRegistry Reg(KEY_READ);
  if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, DeviceClassKey() + "\\" + Key)) return;
  Device.DriverDate = ReadText(Reg, "DriverDate");
  Device.DriverVersion = ReadText(Reg, "DriverVersion");
  Device.DriverProvider = ReadText(Reg, "ProviderName");
}

void ReadServiceInfo(const std::string& Name, TDevice& Device) {
  TRegistry Reg(KEY_READ);
  if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\" + Name))
    return;
  try {
    Device.ServiceGroup = Reg.ReadString("Group");
    Device.ServiceName = Reg.ReadString("DisplayName");
    Device.ServiceGroup = Reg.ReadString("Group");
    Device.ServiceType = Reg.ReadInteger("Type");
  } catch (const ERegistryException&) {
    // A service without a readable type does not count as one.
    Device.ServiceName.clear();
  }
}

void EnumerateDevices(TDeviceList& List) {
  ClearDevices(List);
  const std::string Root = IsNT() ? "SYSTEM\\CurrentControlSet\\Enum" : "Enum";
  TRegistry Reg(KEY_READ);
  TStringList ClassKeys, Enumerators, DeviceNames, Instances;
  KeyNames(Reg, DeviceClassKey(), ClassKeys);
  KeyNames(Reg, Root, Enumerators);
  for (int e = 0; e < Enumerators.Count(); ++e) {
    const std::string Enumerator = Enumerators[e];
    if (!IsNT() && SameText(Enumerator, "Network")) continue;
    KeyNames(Reg, Root + "\\" + Enumerator, DeviceNames);
    for (int d = 0; d < DeviceNames.Count(); ++d) {
      const std::string DeviceName = DeviceNames[d];
      KeyNames(Reg, Root + "\\" + Enumerator + "\\" + DeviceName, Instances);
      for (int i = 0; i < Instances.Count(); ++i) {
        const std::string Instance = Instances[i];
        const std::string Path = Root + "\\" + Enumerator + "\\" + DeviceName + "\\" + Instance;
        if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, Path)) continue;
        // On NT only devices that are present and started have "Control".
        if (IsNT() && !Reg.KeyExists("Control")) {
          Reg.CloseKey();
          continue;
        }
        TDevice Dev;
        Dev.GUID = UpperCase(ReadText(Reg, "ClassGUID"));
        Dev.FriendlyName = ReadText(Reg, "FriendlyName");
        Dev.Description = ReadText(Reg, "DeviceDesc");
        Dev.Manufacturer = ReadText(Reg, "Mfg");
        Dev.Service = ReadText(Reg, "Service");
        Dev.Location = ReadText(Reg, "LocationInformation");
        const std::string InstanceClass = ReadText(Reg, "Class");
        const std::string Driver = ReadText(Reg, "Driver");
        std::string HardwareID;
        if (Reg.ValueExists("HardwareID")) {
          std::string Data;
          HardwareID = ReadBinaryValue(Reg, "HardwareID", 255, Data)
                           ? MultiSzToText(Data.data(), Data.size())
                           : ReadText(Reg, "HardwareID");
        }
        Reg.CloseKey();

        if (Dev.Location.empty()) {
          TDevice Enum;
          ReadServiceInfo(Enumerator, Enum);
          Dev.Location = Enum.ServiceName;
        }
        ReadDeviceClassFrom(ClassKeys, Dev.GUID, Dev);
        if (Dev.ClassName.empty()) Dev.ClassName = InstanceClass;
        ReadDriverInfo(Driver, Dev);
        ReadServiceInfo(Dev.Service, Dev);
        Dev.RegKey = Enumerator + "\\" + DeviceName + "\\" + Instance;
        Dev.HardwareID = HardwareID;
        if (!Trim(Dev.ClassName).empty()) {
          Dev.DeviceKind = DeviceKindOf(Dev.ClassName);
          List.push_back(std::move(Dev));
        }
      }
    }
  }
}

void TDevices::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    EnumerateDevices(FDevices);
    std::stable_sort(FDevices.begin(), FDevices.end(), [](const TDevice& A, const TDevice& B) {
      return CompareText(A.ClassName, B.ClassName) < 0;
    });
  });
  // Also after a failure: the list keeps what was read.
  DeviceCount = static_cast<int32_t>(FDevices.size());
}

void TDevices::GetDevice(int Index, TDevice& Device) const {
  if (Index < 0 || Index >= static_cast<int>(FDevices.size())) return;
  Device = FDevices[Index];
}

void TDevices::WriteReport(TStringList& Report) const {
  Report.Add("[Devices]");
  Report.Add(Format("Count=%d", DeviceCount));
  for (const TDevice& D : FDevices) {
    Report.Add(Format("[%s]", Trim(D.FriendlyName).empty() ? D.Description : D.FriendlyName));
    Report.Add(Format("Class Name=%s", D.ClassDesc));
    Report.Add(Format("Class GUID=%s", D.GUID));
    Report.Add(Format("Manufacturer=%s", D.Manufacturer));
    Report.Add(Format("Location=%s", D.Location));
    Report.Add(Format("Hardware ID=%s", D.HardwareID));
    Report.Add(Format("Driver Date=%s", D.DriverDate));
    Report.Add(Format("Driver Version=%s", D.DriverVersion));
    Report.Add(Format("Driver Provider=%s", D.DriverProvider));
    Report.Add(Format("Service Name=%s", D.ServiceName));
    Report.Add(Format("Service Group=%s", D.ServiceGroup));
  }
}
