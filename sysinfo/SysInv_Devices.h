// TDevices: the hardware devices the system has enumerated (the registry's
// Enum tree), each joined with its device class, driver and service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/StringList.h"

struct TDevice {
  std::string ClassName;
  std::string ClassDesc;
  std::string ClassIcon;
  std::string FriendlyName;
  std::string Description;
  std::string GUID;
  std::string Manufacturer;
  std::string Location;
  std::string HardwareID;
  std::string DriverDate;
  std::string DriverVersion;
  std::string DriverProvider;
  std::string Service;
  std::string ServiceName;
  std::string ServiceGroup;
  int32_t ServiceType = 0;
  std::string RegKey;
  uint8_t DeviceKind = 0;
};

using TDeviceList = std::vector<TDevice>;

class TDevices : public TPersistent {
 public:
  PRBW_CLASS(TDevices)

  // Enumerates, then sorts by class name (ignoring case).
  void GetInfo();
  // Copies the device at the 0-based Index; an index out of range leaves
  // Device unchanged.
  void GetDevice(int Index, TDevice& Device) const;
  void WriteReport(TStringList& Report) const;

  int32_t DeviceCount = 0;

 private:
  TDeviceList FDevices;
};

// Fills List from the Enum tree (cleared first), unsorted.
void EnumerateDevices(TDeviceList& List);
void ClearDevices(TDeviceList& List);
// ClassName, ClassDesc and ClassIcon of the class GUID.
void ReadDeviceClass(const std::string& GUID, TDevice& Device);
// DriverDate, DriverVersion and DriverProvider of a driver key.
void ReadDriverInfo(const std::string& Driver, TDevice& Device);
// ServiceName (the display name), ServiceGroup and ServiceType of a service.
void ReadServiceInfo(const std::string& Name, TDevice& Device);
