#include "sysinfo/SysInv_OS.h"

#include "rtl/Checked.h"
#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/Zorvek_Routines.h"

std::string WindowsTempFolder;
std::string InternetCacheFolder;

namespace {

std::u16string WideName(const WCHAR* Name, size_t Size) {
  std::u16string S;
  for (size_t i = 0; i < Size && Name[i]; ++i) S += static_cast<char16_t>(Name[i]);
  return ZoneNameOf(S);
}

std::u16string WideFromAnsi(const std::string& Text) {
  const int n = MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  std::wstring W(n > 0 ? n : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, Text.data(), static_cast<int>(Text.size()), W.data(), n);
  return ZoneNameOf(std::u16string(W.begin(), W.end()));
}

std::string AnsiFromWide(const std::u16string& Text) {
  const std::wstring W(Text.begin(), Text.end());
  const int n = WideCharToMultiByte(CP_ACP, 0, W.data(), static_cast<int>(W.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string S(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, W.data(), static_cast<int>(W.size()), S.data(), n, nullptr, nullptr);
  return S;
}

TSysTime SysTimeOf(const SYSTEMTIME& T) {
  TSysTime S;
  S.wYear = T.wYear;
  S.wMonth = T.wMonth;
  S.wDayOfWeek = T.wDayOfWeek;
  S.wDay = T.wDay;
  S.wHour = T.wHour;
  S.wMinute = T.wMinute;
  S.wSecond = T.wSecond;
  S.wMilliseconds = T.wMilliseconds;
  return S;
}

std::string TimeZonesRoot() {
  return IsNT() ? "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones"
              : "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones";
}

}  // namespace

void TTimeZone::GetZoneTransitions(const TZoneInfo& Zone, int Year) {
  if (Zone.StandardDate.wMonth == 0 || Zone.DaylightDate.wMonth == 0) return;
  DaylightStart = TransitionDate(Zone.DaylightDate, Year);
  StandardStart = TransitionDate(Zone.StandardDate, Year);
  StandardBias = CheckedAdd<int32_t>(Zone.Bias, Zone.StandardBias);
  DaylightBias = CheckedAdd<int32_t>(Zone.Bias, Zone.DaylightBias);
}

void TTimeZone::SetFromZone(const TZoneInfo& Zone, int Year) {
  TRegistry Reg(KEY_READ);
  TStringList Names;
  const std::string Root = TimeZonesRoot();
  if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, Root)) Reg.GetKeyNames(Names);
  Reg.CloseKey();
  for (int i = 0; i < Names.Count(); ++i) {
    if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, Root + "\\" + Names[i])) continue;
    std::string Data;
    TZoneInfo Candidate;
    if (Reg.GetDataSize("TZI") == static_cast<int32_t>(TZIValueSize) &&
        ReadBinaryValue(Reg, "TZI", TZIValueSize, Data) &&
        ParseTZI(Data.data(), Data.size(), Candidate)) {
      // The names are read only where the rules match already: some 140
      // zones are compared, and every value read costs.
      Candidate.StandardName = Zone.StandardName;
      Candidate.DaylightName = Zone.DaylightName;
      if (!SameZoneInformation(Zone, Candidate)) {
        Reg.CloseKey();
        continue;
      }
      Candidate.StandardName = WideFromAnsi(Reg.ReadString("Std"));
      Candidate.DaylightName = WideFromAnsi(Reg.ReadString("Dlt"));
      if (SameZoneInformation(Zone, Candidate)) {
        DisplayName = Reg.ReadString("Display");
        try {
          FMapID = Reg.ReadString("MapID");
        } catch (const ERegistryException&) {
          FMapID.clear();
        }
        Reg.CloseKey();
        break;
      }
    }
    Reg.CloseKey();
  }
  Bias = Zone.Bias;
  StandardName = AnsiFromWide(Zone.StandardName);
  DaylightName = AnsiFromWide(Zone.DaylightName);
  GetZoneTransitions(Zone, Year);
}

void TTimeZone::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    TIME_ZONE_INFORMATION TZI{};
    GetTimeZoneInformation(&TZI);
    TZoneInfo Zone;
    Zone.Bias = TZI.Bias;
    Zone.StandardBias = TZI.StandardBias;
    Zone.DaylightBias = TZI.DaylightBias;
    Zone.StandardDate = SysTimeOf(TZI.StandardDate);
    Zone.DaylightDate = SysTimeOf(TZI.DaylightDate);
    Zone.StandardName = WideName(TZI.StandardName, 32);
    Zone.DaylightName = WideName(TZI.DaylightName, 32);
    SYSTEMTIME Today{};
    GetLocalTime(&Today);
    SetFromZone(Zone, Today.wYear);
  });
}

void TTimeZone::WriteReport(TStringList& Report) const {
  Report.Add("[Time Zone]");
  Report.Add(Format("TimeZone=%s", DisplayName));
  Report.Add(Format("StdName=%s", DateTimeToStr(StandardStart)));
  Report.Add(Format("StdBias=%d", StandardBias));
  Report.Add(Format("DlghtName=%s", DateTimeToStr(DaylightStart)));
  Report.Add(Format("DlghtBias=%d", DaylightBias));
}

TNTSuites NTSuitesOf(uint32_t SuiteMask) {
  TNTSuites Suites;
  for (int i = 0; i < 8; ++i)
    if (SuiteMask & (1u << i)) Suites.Include(static_cast<TNTSuite>(i));
  return Suites;
}

void TNTSpecific::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    OSVERSIONINFOA VI{};
    VI.dwOSVersionInfoSize = sizeof VI;
    if (GetVersionExA(&VI) && VI.dwPlatformId == VER_PLATFORM_WIN32_NT && VI.dwMajorVersion == 5) {
      OSVERSIONINFOEXA VX{};
      VX.dwOSVersionInfoSize = sizeof VX;
      if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&VX))) {
        switch (VX.wProductType) {
          case VER_NT_WORKSTATION: ProductType = TNtProductType::ptWorkStation; break;
          case VER_NT_DOMAIN_CONTROLLER: ProductType = TNtProductType::ptAdvancedServer; break;
          case VER_NT_SERVER: ProductType = TNtProductType::ptServer; break;
        }
        InstalledSuites = NTSuitesOf(VX.wSuiteMask);
        ServicePackMajorVersion = VX.wServicePackMajor;
        ServicePackMinorVersion = VX.wServicePackMinor;
      }
    }
    if (ProductType == TNtProductType::ptUnknown) {
      TRegistry Reg(KEY_READ);
      if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\ProductOptions")) {
        const std::string Type = Reg.ReadString("ProductType");
        if (Type == "WinNT")
          ProductType = TNtProductType::ptWorkStation;
        else if (Type == "ServerNT")
          ProductType = TNtProductType::ptServer;
        else if (Type == "LanmanNT")
          ProductType = TNtProductType::ptAdvancedServer;
      }
    }
  });
}

void TNTSpecific::WriteSuites(TStringList& Report) const {
  static const char* const kKeys[8] = {
      "Microsoft Small Business Server",
      "Windows 2000 Advanced Server",
      "Microsoft BackOffice Components",
      "Communications",
      "Terminal Services",
      "Microsoft Small Business Server with the restrictive client license in force",
      "Embedded NT",
      "Windows 2000 Datacenter Server",
  };
  for (int i = 0; i < 8; ++i)
    Report.Add(Format("%s=%d", kKeys[i], InstalledSuites.Contains(static_cast<TNTSuite>(i)) ? 1 : 0));
}

void TNTSpecific::WriteReport(TStringList& Report) const {
  static const char* const kTypes[] = {"Unknown", "Workstation", "Server", "Advanced Server"};
  Report.Add("[NT Specific]");
  Report.Add(Format("ProductType=%s", kTypes[static_cast<int>(ProductType)]));
  WriteSuites(Report);
  Report.Add(Format("ServicePackMajorVersion=%d", ServicePackMajorVersion));
  Report.Add(Format("ServicePackMinorVersion=%d", ServicePackMinorVersion));
}

std::string ProfilePathOf(const std::string& DesktopPath) {
  const size_t At = DesktopPath.rfind('\\');
  std::string Path = At == std::string::npos ? DesktopPath : DesktopPath.substr(0, At);
  if (Path.size() > 255) Path = Path.substr(Path.size() - 255);
  return Path;
}

void TOperatingSystem::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    Folders.Clear();
    TimeZone.GetInfo();
    NTSpecific.GetInfo();

    OSVERSIONINFOA VI{};
    VI.dwOSVersionInfoSize = sizeof VI;
    if (GetVersionExA(&VI)) {
      MajorVersion = static_cast<int32_t>(VI.dwMajorVersion);
      MinorVersion = static_cast<int32_t>(VI.dwMinorVersion);
      BuildNumber = static_cast<int32_t>(VI.dwBuildNumber & 0xFFFF);
      switch (VI.dwPlatformId) {
        case VER_PLATFORM_WIN32s: Platform = "Windows 3.1x"; break;
        case VER_PLATFORM_WIN32_WINDOWS: Platform = "Windows 9x"; break;
        case VER_PLATFORM_WIN32_NT: Platform = "Windows NT"; break;
      }
      CSD = TextToFirstNul(VI.szCSDVersion, sizeof VI.szCSDVersion);
    }

    Version.clear();
    RegisteredUser.clear();
    RegisteredOrg.clear();
    const std::string NTKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    TRegistry Reg(KEY_READ);
    if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE,
                          IsNT() ? NTKey : "SOFTWARE\\Microsoft\\Windows\\CurrentVersion")) {
      const char* VersionValue = IsNT() ? "CurrentType" : "Version";
      if (Reg.ValueExists(VersionValue)) Version = Reg.ReadString(VersionValue);
      if (Reg.ValueExists("RegisteredOrganization")) RegisteredOrg = Reg.ReadString("RegisteredOrganization");
      if (Reg.ValueExists("RegisteredOwner")) RegisteredUser = Reg.ReadString("RegisteredOwner");
      if (Reg.ValueExists("DVD_Region")) DVDRegion = Reg.ReadString("DVD_Region");
      static const char* const kFolderValues[][2] = {
          {"CommonFiles", "CommonFilesDir"}, {"ProgramFiles", "ProgramFilesDir"},
          {"Device", "DevicePath"},          {"OtherDevice", "OtherDevicePath"},
          {"Media", "MediaPath"},            {"Config", "ConfigPath"},
          {"Wallpaper", "WallPaperDir"},
      };
      for (const auto& F : kFolderValues) Folders.Add(std::string(F[0]) + "=" + Reg.ReadString(F[1]));
      Reg.CloseKey();
      if (IsNT() && CSD == "Service Pack 6" &&
          OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, NTKey + "\\Hotfix\\Q246009")) {
        if (Reg.ValueExists("Installed") && Reg.ReadInteger("Installed") == 1) CSD = "Service Pack 6a";
        Reg.CloseKey();
      }
    }

    char Buffer[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryA(Buffer, MAX_PATH);
    Folders.Add("Windows=" + std::string(Buffer, n < MAX_PATH ? n : 0));
    n = GetSystemDirectoryA(Buffer, MAX_PATH);
    Folders.Add("System=" + std::string(Buffer, n < MAX_PATH ? n : 0));
    n = GetTempPathA(MAX_PATH, Buffer);
    WindowsTempFolder = std::string(Buffer, n < MAX_PATH ? n : 0);
    Folders.Add("Temp=" + WindowsTempFolder);

    static const struct {
      const char* Name;
      int CSIDL;
    } kSpecial[] = {
        {"AppData", 26},       {"CommonDesktopDir", 25}, {"CommonAltStartUp", 30},
        {"RecycleBin", 10},    {"CommonPrograms", 23},   {"CommonStartMenu", 22},
        {"CommonStartup", 24}, {"CommonFavorites", 31},  {"Cookies", 33},
        {"Controls", 3},       {"Desktop", 0},           {"DesktopDir", 16},
        {"Favorites", 6},      {"Drives", 17},           {"Fonts", 20},
        {"History", 34},       {"Internet", 1},          {"InternetCache", 32},
        {"NetWork", 18},       {"NetHood", 19},          {"MyDocuments", 5},
        {"PrintHood", 27},     {"Printers", 4},          {"Programs", 2},
        {"Recent", 8},         {"SendTo", 9},            {"StartMenu", 11},
        {"StartUp", 7},        {"Templates", 21},
    };
    std::string Desktop;
    for (const auto& S : kSpecial) {
      const std::string Path = GetSpecialFolder(nullptr, S.CSIDL);
      Folders.Add(std::string(S.Name) + "=" + Path);
      if (S.CSIDL == 32) InternetCacheFolder = Path;
      if (S.CSIDL == 0) Desktop = Path;
    }
    Folders.Add("Profile=" + ProfilePathOf(Desktop));

    ReadEnvironment(Environment);
  });
}

void TOperatingSystem::WriteReport(TStringList& Report) const {
  Report.Add("[Operating System]");
  Report.Add(Format("Platform=%s", Platform));
  Report.Add(Format("VersionName=%s", Version));
  Report.Add(Format("Version=%d.%d", MajorVersion, MinorVersion));
  Report.Add(Format("BuildNumber=%d", BuildNumber));
  Report.Add(Format("CSD=%s", CSD));
  Report.Add(Format("RegUser=%s", RegisteredUser));
  Report.Add(Format("RegOrganization=%s", RegisteredOrg));
  Report.Add(Format("DVDRegion=%s", DVDRegion));
  NTSpecific.WriteReport(Report);
  Report.Add("[Environment]");
  Report.AddStrings(Environment);
  Report.Add("[Folders]");
  Report.AddStrings(Folders);
  TimeZone.WriteReport(Report);
}
