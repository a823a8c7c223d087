#include "sysinfo/SysInv_Tables.h"

#include <cstdio>

#include "rtl/Format.h"
#include "rtl/Strings.h"

bool ReadLE16(const void* Data, size_t Size, size_t Offset, uint16_t& Value) {
  if (!Data || Offset > Size || Size - Offset < 2) return false;
  const auto* P = static_cast<const uint8_t*>(Data) + Offset;
  Value = static_cast<uint16_t>(P[0] | (P[1] << 8));
  return true;
}

bool ReadLE32(const void* Data, size_t Size, size_t Offset, uint32_t& Value) {
  if (!Data || Offset > Size || Size - Offset < 4) return false;
  const auto* P = static_cast<const uint8_t*>(Data) + Offset;
  Value = static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
          (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24);
  return true;
}

namespace {

const char* const kDeviceKinds[DeviceKindCount] = {
    "Battery", "Computer",      "DiskDrive",       "Display",     "CDROM",       "fdc",
    "FloppyDisk", "GPS",        "HID",             "hdc",         "1394",        "Image",
    "Infrared", "Keyboard",     "MediumChanger",   "MTD",         "Mouse",       "Modem",
    "Monitor", "MultiFunction", "MultiPortSerial", "Net",         "LegacyDriver", "NtApm",
    "Unknown", "PCMCIA",        "Ports",           "Printer",     "SCSIAdapter", "SmartCardReader",
    "MEDIA",   "Volume",        "System",          "TapeDrive",   "USB",
};

bool StartsWithText(std::string_view S, std::string_view Prefix) {
  return S.size() >= Prefix.size() && SameText(S.substr(0, Prefix.size()), Prefix);
}

void ReadSysTime(const uint8_t* P, TSysTime& T) {
  auto W = [P](int i) { return static_cast<uint16_t>(P[2 * i] | (P[2 * i + 1] << 8)); };
  T.wYear = W(0);
  T.wMonth = W(1);
  T.wDayOfWeek = W(2);
  T.wDay = W(3);
  T.wHour = W(4);
  T.wMinute = W(5);
  T.wSecond = W(6);
  T.wMilliseconds = W(7);
}

}  // namespace

const char* DeviceKindName(int Kind) {
  return Kind >= 0 && Kind < DeviceKindCount ? kDeviceKinds[Kind] : "";
}

uint8_t DeviceKindOf(std::string_view ClassName) {
  for (int i = 0; i < DeviceKindCount; ++i)
    if (StartsWithText(ClassName, kDeviceKinds[i])) return static_cast<uint8_t>(i);
  return DeviceKindUnknown;
}

TPowerStatus PowerStatusOf(uint8_t ACLineStatus) {
  switch (ACLineStatus) {
    case 0: return TPowerStatus::psOffline;
    case 1: return TPowerStatus::psOnline;
  }
  return TPowerStatus::psUnknown;
}

TBatteryStatus BatteryStatusOf(uint8_t BatteryFlag) {
  if ((BatteryFlag & ~1u) == 0) return TBatteryStatus::bsHigh;
  if ((BatteryFlag & ~2u) == 0) return TBatteryStatus::bsLow;
  if ((BatteryFlag & ~4u) == 0) return TBatteryStatus::bsCritical;
  if ((BatteryFlag & ~8u) == 0) return TBatteryStatus::bsCharging;
  if ((BatteryFlag & ~128u) == 0) return TBatteryStatus::bsNoBattery;
  return TBatteryStatus::bsUnknown;
}

std::string PowerStatusText(TPowerStatus Value) {
  switch (Value) {
    case TPowerStatus::psOffline: return "Offline";
    case TPowerStatus::psOnline: return "Online";
    default: return "Unknown";
  }
}

std::string BatteryStatusText(TBatteryStatus Value) {
  switch (Value) {
    case TBatteryStatus::bsHigh: return "High";
    case TBatteryStatus::bsLow: return "Low";
    case TBatteryStatus::bsCritical: return "Critical";
    case TBatteryStatus::bsCharging: return "Charging";
    case TBatteryStatus::bsNoBattery: return "No Battery";
    default: return "Unknown";
  }
}

bool ParseTZI(const void* Data, size_t Size, TZoneInfo& Info) {
  if (!Data || Size != TZIValueSize) return false;
  uint32_t Bias, StdBias, DltBias;
  ReadLE32(Data, Size, 0, Bias);
  ReadLE32(Data, Size, 4, StdBias);
  ReadLE32(Data, Size, 8, DltBias);
  const auto* P = static_cast<const uint8_t*>(Data);
  Info.Bias = static_cast<int32_t>(Bias);
  Info.StandardBias = static_cast<int32_t>(StdBias);
  Info.DaylightBias = static_cast<int32_t>(DltBias);
  ReadSysTime(P + 12, Info.StandardDate);
  ReadSysTime(P + 28, Info.DaylightDate);
  return true;
}

int CompareSystemTime(const TSysTime& A, const TSysTime& B) {
  const uint16_t WA[8] = {A.wYear, A.wMonth,  A.wDayOfWeek, A.wDay,
                          A.wHour, A.wMinute, A.wSecond,    A.wMilliseconds};
  const uint16_t WB[8] = {B.wYear, B.wMonth,  B.wDayOfWeek, B.wDay,
                          B.wHour, B.wMinute, B.wSecond,    B.wMilliseconds};
  for (int i = 0; i < 8; ++i)
    if (WA[i] != WB[i]) return WA[i] < WB[i] ? -1 : 1;
  return 0;
}

bool SameZoneInformation(const TZoneInfo& A, const TZoneInfo& B) {
  return A.Bias == B.Bias && A.StandardBias == B.StandardBias && A.DaylightBias == B.DaylightBias &&
         CompareSystemTime(A.StandardDate, B.StandardDate) == 0 &&
         CompareSystemTime(A.DaylightDate, B.DaylightDate) == 0 &&
         A.StandardName == B.StandardName && A.DaylightName == B.DaylightName;
}

std::u16string ZoneNameOf(std::u16string Name) {
  const size_t Nul = Name.find(u'\0');
  if (Nul != std::u16string::npos) Name.resize(Nul);
  if (Name.size() > 31) Name.resize(31);
  return Name;
}

std::string DirectXInstalledVersionText(const void* Data, size_t Size) {
  if (!Data || Size < 4) return "";
  const auto* P = static_cast<const uint8_t*>(Data);
  const uint32_t Rest = (static_cast<uint32_t>(P[1]) << 16) | (P[2] << 8) | P[3];
  return Format("%d.%d", static_cast<int>(P[0]), Rest);
}

std::string MediaDeviceText(std::string_view ProductName, uint32_t DriverVersion) {
  const uint32_t Word = DriverVersion & 0xFFFF;
  return std::string(ProductName) + " v" + IntToStr(Word >> 8) + "." + IntToStr(Word & 0xFF);
}

std::string MACAddressText(const uint8_t Address[6]) {
  // Lower case, as the addresses are listed everywhere else.
  char Text[18];
  std::snprintf(Text, sizeof Text, "%02x:%02x:%02x:%02x:%02x:%02x", Address[0], Address[1],
                Address[2], Address[3], Address[4], Address[5]);
  return Text;
}

void WinsockVersionOf(uint16_t Word, uint16_t& Major, uint16_t& Minor) {
  Major = Word & 0xFF;
  Minor = Word >> 8;
}

std::string FixedProcessName(uint32_t ProcessId, uint8_t OSVersionCode) {
  if (ProcessId == 0) return "System Idle Process";
  if (ProcessId == 2 && OSVersionCode == 6) return "System Process";
  if (ProcessId == 8 && OSVersionCode == 7) return "System Process";
  return "";
}
