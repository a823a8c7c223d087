// TOperatingSystem: version numbers, platform, service pack, registered
// owner, DVD region, the environment and the named system folders, with the
// time zone (TTimeZone) and the NT product data (TNTSpecific).
#pragma once

#include <cstdint>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "sysinfo/SysInv_Tables.h"

// Program-wide: the temporary folder (with its trailing "\") and the
// Internet cache folder, as the last TOperatingSystem.GetInfo found them.
extern std::string WindowsTempFolder;
extern std::string InternetCacheFolder;

class TTimeZone : public TPersistent {
 public:
  PRBW_CLASS(TTimeZone)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  // Fills the fields from a zone record (the system's current one) as
  // GetInfo does: the display name found under the Time Zones key, the
  // names, and this year's transitions.
  void SetFromZone(const TZoneInfo& Zone, int Year);
  // DaylightStart, StandardStart and the two biases for Year, only when
  // the zone has transitions (both months not 0).
  void GetZoneTransitions(const TZoneInfo& Zone, int Year);

  std::string DisplayName;
  std::string StandardName;
  std::string DaylightName;
  TDateTime DaylightStart = 0;
  TDateTime StandardStart = 0;
  int32_t Bias = 0;
  int32_t DaylightBias = 0;
  int32_t StandardBias = 0;

 private:
  std::string FMapID;
};

enum class TNtProductType : uint8_t { ptUnknown, ptWorkStation, ptServer, ptAdvancedServer };
enum TNTSuite : uint8_t { suSmallBusiness, suEnterprise, suBackOffice, suCommunications, suTerminal,
                          suSmallBusinessRestricted, suEmbeddedNT, suDataCenter };

class TNTSuites {
 public:
  bool Contains(TNTSuite S) const { return (FBits >> S) & 1u; }
  void Include(TNTSuite S) { FBits = static_cast<uint8_t>(FBits | (1u << S)); }
  void Clear() { FBits = 0; }
  bool Empty() const { return FBits == 0; }

 private:
  uint8_t FBits = 0;
};
// The set of the VER_SUITE bits of a suite mask.
TNTSuites NTSuitesOf(uint32_t SuiteMask);

class TNTSpecific : public TPersistent {
 public:
  PRBW_CLASS(TNTSpecific)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  void WriteSuites(TStringList& Report) const;

  TNtProductType ProductType = TNtProductType::ptUnknown;
  TNTSuites InstalledSuites;
  uint16_t ServicePackMajorVersion = 0;
  uint16_t ServicePackMinorVersion = 0;
};

class TOperatingSystem : public TPersistent {
 public:
  PRBW_CLASS(TOperatingSystem)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  int32_t MajorVersion = 0;
  int32_t MinorVersion = 0;
  int32_t BuildNumber = 0;
  std::string Platform;
  std::string Version;
  std::string CSD;
  std::string RegisteredUser;
  std::string RegisteredOrg;
  std::string DVDRegion;
  TTimeZone TimeZone;
  TStringList Environment;
  TStringList Folders;
  TNTSpecific NTSpecific;
};

// "Profile" path of a desktop path: without its last component, at most
// its last 255 characters.
std::string ProfilePathOf(const std::string& DesktopPath);
