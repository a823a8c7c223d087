// Portable tables and decoders of the inventory areas: device kinds, power
// flags, time-zone blobs, version words and address texts. Registry blobs
// are parsed by their documented byte layouts, every read checked against
// the size the registry returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sysinfo/Zorvek_Text.h"

// ---- Bounded little-endian reads of a byte blob ----

bool ReadLE16(const void* Data, size_t Size, size_t Offset, uint16_t& Value);
bool ReadLE32(const void* Data, size_t Size, size_t Offset, uint32_t& Value);

// ---- Device tree ----

constexpr int DeviceKindCount = 35;
constexpr uint8_t DeviceKindComputer = 1;
constexpr uint8_t DeviceKindDisplay = 3;
constexpr uint8_t DeviceKindNet = 21;
constexpr uint8_t DeviceKindUnknown = 24;
constexpr uint8_t DeviceKindMedia = 30;
// The class-name table entry Kind ("Battery" ... "USB"); "" outside it.
const char* DeviceKindName(int Kind);
// Index of the first table entry ClassName begins with (ignoring case);
// DeviceKindUnknown when none does.
uint8_t DeviceKindOf(std::string_view ClassName);

// ---- Power ----

enum class TPowerStatus : uint8_t { psUnknown, psOffline, psOnline };
enum class TBatteryStatus : uint8_t { bsUnknown, bsHigh, bsLow, bsCritical, bsCharging, bsNoBattery };
TPowerStatus PowerStatusOf(uint8_t ACLineStatus);
TBatteryStatus BatteryStatusOf(uint8_t BatteryFlag);
std::string PowerStatusText(TPowerStatus Value);
std::string BatteryStatusText(TBatteryStatus Value);

// ---- Time zone ----

// The registry's "TZI" value and the names that go with it.
struct TZoneInfo {
  int32_t Bias = 0;
  int32_t StandardBias = 0;
  int32_t DaylightBias = 0;
  TSysTime StandardDate;
  TSysTime DaylightDate;
  std::u16string StandardName;  // at most 31 characters, as the system's record holds them
  std::u16string DaylightName;
};
constexpr size_t TZIValueSize = 44;
// Reads the 44-byte "TZI" layout: Bias, StandardBias, DaylightBias (32-bit
// each), StandardDate, DaylightDate (eight 16-bit words each). False, and
// Info untouched, for any other size.
bool ParseTZI(const void* Data, size_t Size, TZoneInfo& Info);
// Word by word: year, month, day of week, day, hour, minute, second,
// milliseconds, unsigned; 0 when equal.
int CompareSystemTime(const TSysTime& A, const TSysTime& B);
bool SameZoneInformation(const TZoneInfo& A, const TZoneInfo& B);
// Names are cut to what a 32-character record holds.
std::u16string ZoneNameOf(std::u16string Name);

// ---- DirectX ----

// "InstalledVersion" as "first byte.rest": the first byte, then the other
// three read big-endian. Empty when fewer than four bytes.
std::string DirectXInstalledVersionText(const void* Data, size_t Size);

// ---- Media ----

// "<name> v<major>.<minor>" from the driver version word (high byte major).
std::string MediaDeviceText(std::string_view ProductName, uint32_t DriverVersion);

// ---- Network ----

// "xx:xx:xx:xx:xx:xx", lower case.
std::string MACAddressText(const uint8_t Address[6]);
// "1.1" style version from a Winsock version word: major in the low byte.
void WinsockVersionOf(uint16_t Word, uint16_t& Major, uint16_t& Minor);

// ---- Processes ----

// The fixed names of the processes a walk cannot open: "System Idle Process"
// for 0, "System Process" for 2 on NT 4 and for 8 on Windows 2000. Empty when
// the process goes by its image name.
std::string FixedProcessName(uint32_t ProcessId, uint8_t OSVersionCode);
