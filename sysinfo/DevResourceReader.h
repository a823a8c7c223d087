// TDevResourceReader: finds hardware devices in the registry by device
// class, hardware key or device name and reads the resources assigned to
// them (IRQs, DMA channels, I/O port ranges, memory ranges).
//
// NT family: the Enum tree under HKEY_LOCAL_MACHINE, three levels deep
// (enumerator, device, instance); a device's resources are the resource
// list "BootConfig" of its "LogConf" key. Windows 9x: the Configuration
// Manager's records under HKEY_DYN_DATA "Config Manager\Enum", joined with
// "Enum\<hardware key>" under HKEY_LOCAL_MACHINE.
//
// A search keeps up to MaxDevResources devices and as many resources of
// each kind; further ones are ignored. Accessors take 1-based indexes.
#pragma once

#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "sysinfo/DevResourceLists.h"

// Opens Path under Root for reading and gives its value and subkey counts;
// nullptr (counts 0) when it does not open. The caller closes the key.
HKEY OpenKeyWithInfo(HKEY Root, const std::string& Path, DWORD& ValueCount, DWORD& SubkeyCount);

// Enumerates the key's values and copies the data of the first one named
// exactly Name (case-sensitive). A value of more than ReadValueMaxBytes
// bytes is not found; the others still are. False when none matches.
constexpr DWORD ReadValueMaxBytes = 512;
bool ReadValueByName(HKEY Key, DWORD ValueCount, const std::string& Name, std::string& Data);

class TDevResourceReader : public TObject {
 public:
  // The family from GetVersion: its high bit set means Windows 9x.
  TDevResourceReader();
  // A given family; the 9x reader takes the Configuration Manager's records
  // from "Config Manager\Enum" under DynData.
  TDevResourceReader(bool Win9x, HKEY DynData);
  PRBW_CLASS(TDevResourceReader)

  // Each clears the devices and resources of the last search and is true
  // when at least one device was found. Texts compare without regard to
  // case. The device-name search stores Name as given as the description.
  bool SearchByClass(const std::string& ClassName);
  bool SearchByHardwareKey(const std::string& Key);
  bool SearchByDeviceName(const std::string& Name);

  // Clears List and adds every distinct device class name (without regard
  // to case) longer than one character.
  void ListDeviceClasses(TStrings& List);

  int DeviceCount() const { return static_cast<int>(FKeys.size()); }
  int IRQCount() const { return FResources.IRQCount; }
  int DMACount() const { return FResources.DMACount; }
  int PortCount() const { return FResources.PortCount; }
  int MemCount() const { return FResources.MemCount; }

  // 1-based; -1 for an index of 0 or above the count (texts: empty). Port
  // numbers are 0 to 0xFFFF, so a real port 0xFFFF is never taken for the
  // missing mark.
  int32_t GetIRQ(int Index) const;
  int32_t GetDMA(int Index) const;
  int32_t GetPortStart(int Index) const;
  int32_t GetPortEnd(int Index) const;
  int64_t GetMemStart(int Index) const;
  int64_t GetMemEnd(int Index) const;
  std::string GetDeviceKey(int Index) const;
  std::string GetDeviceDescription(int Index) const;

  bool IsWin9x = false;

 private:
  enum class TSearchBy { Class, HardwareKey, DeviceName };
  bool Search(TSearchBy By, const std::string& What);
  void SearchNT(TSearchBy By, const std::string& What);
  void Search9x(TSearchBy By, const std::string& What);
  bool AddDevice(const std::string& Key, const std::string& Description);

  HKEY FDynData = nullptr;
  std::vector<std::string> FKeys, FDescriptions;
  TDevResources FResources;
};
