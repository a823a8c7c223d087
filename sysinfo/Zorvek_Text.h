// The portable half of the support routines: report-list writers, duration
// text, the Windows version decision from plain numbers, text and date
// helpers, and the drive record types. Nothing here calls the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/DateTime.h"

class TStringList;

// ---- Report list ----

// Appends "CountKey=n", then "ItemKey1=..." to "ItemKeyn=...".
void WriteList(const TStringList& Items, const std::string& CountKey, const std::string& ItemKey,
               TStringList& Report);
// "True"/"False" when AsWords, else "1"/"0".
std::string BoolToText(bool Value, bool AsWords);

// ---- Drives ----

// In the order of the GetDriveType results 0 to 6.
enum class TMediaType : uint8_t { dtUnknown, dtNotExists, dtRemovable, dtFixed, dtRemote, dtCDROM, dtRAMDisk };
std::string MediaTypeToText(TMediaType Value);
// GetDriveType result as a media type; values outside 0..6 are dtUnknown.
TMediaType MediaTypeOf(uint32_t DriveType);

enum TFileFlag : uint8_t {
  fsCaseIsPreserved,
  fsCaseSensitive,
  fsUnicodeStoredOnDisk,
  fsPersistentAcls,
  fsFileCompression,
  fsVolumeIsCompressed,
  fsLongFileNames,
  fsEncryptedFileSystemSupport,
  fsObjectIDsSupport,
  fsReparsePointsSupport,
  fsSparseFilesSupport,
  fsDiskQuotasSupport,
};
constexpr int FileFlagCount = 12;

// A set of TFileFlag.
class TFileFlags {
 public:
  bool Contains(TFileFlag F) const { return (FBits >> F) & 1u; }
  void Include(TFileFlag F) { FBits |= 1u << F; }
  void Clear() { FBits = 0; }
  bool Empty() const { return FBits == 0; }
  bool operator==(const TFileFlags&) const = default;

 private:
  uint32_t FBits = 0;
};

// The file-system flag word of GetVolumeInformation and the maximum
// component length, as a set (the bit values are the system's).
TFileFlags FileFlagsFromSystem(uint32_t SystemFlags, uint32_t MaxComponentLength);

// A drive as letter and colon, at most two characters.
using TDiskSign = std::string;

struct TDiskInfo {
  TDiskSign Sign;
  TMediaType MediaType = TMediaType::dtUnknown;
  uint32_t SectorsPerCluster = 0;
  uint32_t BytesPerSector = 0;
  uint32_t FreeClusters = 0;
  uint32_t TotalClusters = 0;
  uint32_t Serial = 0;
  int64_t Capacity = 0;
  int64_t FreeSpace = 0;
  std::string VolumeLabel;
  std::string SerialNumber;
  std::string FileSystem;
  TFileFlags FileFlags;
};

// "XXXX-XXXX" of a volume serial.
std::string VolumeSerialText(uint32_t Serial);
// Bytes of BytesPerSector x SectorsPerCluster x Clusters, in 64 bits: the
// product of three 32-bit counts does not fit in 32.
int64_t ClusterBytes(uint32_t BytesPerSector, uint32_t SectorsPerCluster, uint32_t Clusters);

// ---- Duration ----

// Text of a duration of Seconds whole seconds: "1 Hour, 0 Minutes, 0 Seconds."
// or, with Full and Clock, "yy.mm.dd hh:nn:ss", with Clock only "hh:nn:ss".
std::string FormatDuration(bool WholeSeconds, bool Full, bool Clock, int64_t Seconds);

// ---- Windows version ----

// 0 unknown, 1 95, 2 95 OSR2, 3 98, 4 98 SE, 5 NT 3, 6 NT 4, 7 2000, 8 Me, 9 XP.
uint8_t OSVersionCodeOf(uint32_t PlatformId, uint32_t Major, uint32_t Minor, std::string_view CSD);
std::string OSNameOf(uint8_t Code);

// What every platform-dependent branch asks about the running Windows.
struct TOSVersion {
  uint8_t Code = 0;  // OSVersionCodeOf
  bool IsNT = false, Is95 = false, Is95OSR2 = false, Is98 = false, Is98SE = false, Is2000 = false,
       IsME = false, IsXP = false;
  // GetVersionEx's platform id says Windows 9x. The raw first-megabyte BIOS
  // read is taken only then: IsNT is also false on an NT version the code
  // table does not know, where that memory is not mapped.
  bool IsWin9xPlatform = false;
  std::string Name;  // OSNameOf
  // The device classes under HKEY_LOCAL_MACHINE.
  std::string DeviceClassKey;
};
// The flags, name and class key of a version code.
TOSVersion OSVersionOfCode(uint8_t Code, bool Win9xPlatform);

// ---- Text helpers ----

// Replaces every occurrence of Find (ignoring case); replaced text is never
// searched again.
std::string SubstituteText(std::string_view Text, std::string_view Find, std::string_view Replace);
// Replaces occurrences of Find (ignoring case) until none is left. When
// Replace itself holds Find that would never end, so then one left-to-right
// pass is made instead.
void ReplaceTextAll(std::string& Text, std::string_view Find, std::string_view Replace);
std::string ReverseText(std::string_view Text);
// Trims, then removes every blank and every CR LF pair.
std::string StripBlanks(std::string_view Text);
// Every non-NUL byte of Data up to two NULs in a row or the end of Size
// bytes; the strings run together. Stored UTF-16 text of plain letters comes
// out as single-byte text, since its high bytes are NULs.
std::string MultiSzToText(const void* Data, size_t Size);
// The bytes of Data up to the first NUL or the end of Size bytes.
std::string TextToFirstNul(const void* Data, size_t Size);

// ---- Dates ----

struct TSysTime {
  uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
  uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

// IsLeapYear is the class library's (rtl/DateTime.h).
// Days of the month of Date.
int DaysInMonth(TDateTime Date);
int DaysInMonth(int Year, int Month);
// DayOfWeek 1 (Sunday) to 7; Week 1 to 4: that occurrence, 5: the last one.
// 0 for any other Week (or an invalid month).
TDateTime NthWeekdayOfMonth(int Year, int Month, int Week, int DayOfWeek);
// The date of a time-zone transition rule in Year; 0 for a rule with month 0.
TDateTime TransitionDate(const TSysTime& Rule, int Year);
