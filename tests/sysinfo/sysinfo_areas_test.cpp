// The inventory areas against registry fixtures and synthetic processors.
// Each fixture is imported under HKCU\Software\PrbwTest\<case> and seen by
// this process alone as HKEY_LOCAL_MACHINE (and HKEY_CURRENT_USER).
#include <gtest/gtest.h>

#include <stdexcept>

#include "SysInfoTestSupport.h"

#include <oleauto.h>
#include <shlobj.h>
#include <wchar.h>

#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "sysinfo/SysInv_APM.h"
#include "sysinfo/SysInv_CPU.h"
#include "sysinfo/SysInv_Devices.h"
#include "sysinfo/SysInv_DirectX.h"
#include "sysinfo/SysInv_Disk.h"
#include "sysinfo/SysInv_Display.h"
#include "sysinfo/SysInv_Engines.h"
#include "sysinfo/SysInv_Machine.h"
#include "sysinfo/SysInv_Media.h"
#include "sysinfo/SysInv_Network.h"
#include "sysinfo/SysInv_OS.h"
#include "sysinfo/SysInv_Startup.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

using Lines = std::vector<std::string>;

Lines ReportOf(const std::function<void(TStringList&)>& Write) {
  TStringList R;
  Write(R);
  Lines L;
  for (int i = 0; i < R.Count(); ++i) L.push_back(R[i]);
  return L;
}

// ---- Device tree, display, network and media from one fixture ----

class DeviceFixture : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Redirect.Ok()) << "fixture devices.reg not imported"; }
  TRegistryRedirect Redirect{"devices", "devices.reg"};
  TErrorLog Log;
};

TEST_F(DeviceFixture, DevicesAreJoinedFilteredAndSorted) {
  TDevices D;
  D.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  // The device without a class and the one without "Control" are left out.
  ASSERT_EQ(D.DeviceCount, 7);
  const char* const kOrder[] = {"Display", "MEDIA", "MEDIA", "MEDIA", "Media", "Net", "Net"};
  for (int i = 0; i < 7; ++i) {
    TDevice Dev;
    D.GetDevice(i, Dev);
    EXPECT_EQ(Dev.ClassName, kOrder[i]) << i;
  }
  TDevice Ati;
  D.GetDevice(0, Ati);
  EXPECT_EQ(Ati.GUID, "{4D36E968-E325-11CE-BFC1-08002BE10318}");
  EXPECT_EQ(Ati.ClassDesc, "Display adapters");
  EXPECT_EQ(Ati.ClassIcon, "-1");
  EXPECT_EQ(Ati.DriverVersion, "6.13.10.6025");  // "\\" in the driver key collapsed
  EXPECT_EQ(Ati.ServiceType, 1);
  EXPECT_EQ(Ati.RegKey, "PCI\\VEN_1002&DEV_5159\\4&1&0");
  EXPECT_EQ(Ati.DeviceKind, 3);
  TDevice Net;
  D.GetDevice(5, Net);
  EXPECT_EQ(Net.DeviceKind, 21);
  EXPECT_EQ(Net.Location, "PCI Bus Driver");  // the enumerator's service
  EXPECT_EQ(Net.ServiceName, "");             // its service has no "Type"
  EXPECT_EQ(Net.ServiceGroup, "NDIS");
  EXPECT_EQ(Net.HardwareID, "PCI\\VEN_8086&DEV_1229");  // a plain text value
  TDevice Second;
  D.GetDevice(4, Second);
  EXPECT_EQ(Second.DeviceKind, 30);  // "Media" begins with "MEDIA", ignoring case

  // Out of range: the caller's record stays as it was.
  TDevice Untouched;
  Untouched.ClassName = "kept";
  D.GetDevice(7, Untouched);
  D.GetDevice(-1, Untouched);
  EXPECT_EQ(Untouched.ClassName, "kept");
}

TEST_F(DeviceFixture, DeviceReport) {
  TDevices D;
  D.GetInfo();
  const Lines R = ReportOf([&](TStringList& L) { D.WriteReport(L); });
  ASSERT_GE(R.size(), 13u);
  EXPECT_EQ(R[0], "[Devices]");
  EXPECT_EQ(R[1], "Count=7");
  // A friendly name of blanks: the section takes the description.
  const Lines Ati(R.begin() + 2, R.begin() + 13);
  const Lines Expected = {
      "[RADEON 7000]",
      "Class Name=Display adapters",
      "Class GUID={4D36E968-E325-11CE-BFC1-08002BE10318}",
      "Manufacturer=ATI Technologies Inc.",
      "Location=PCI bus 1, device 0, function 0",
      "Hardware ID=PCI\\VEN_1002&DEV_5159PCI\\VEN_1002",
      "Driver Date=9-24-2001",
      "Driver Version=6.13.10.6025",
      "Driver Provider=ATI Technologies Inc.",
      "Service Name=ati2mtag",
      "Service Group=Video",
  };
  EXPECT_EQ(Ati, Expected);
  // Two devices of one class: a section each, under their own titles.
  EXPECT_NE(std::find(R.begin(), R.end(), "[Intel PRO/100]"), R.end());
  EXPECT_NE(std::find(R.begin(), R.end(), "[Intel PRO/100 #2]"), R.end());
  EXPECT_EQ(std::find(R.begin(), R.end(), "[Not Started Display]"), R.end());
  EXPECT_EQ(R.size(), 2u + 7 * 11);
}

TEST_F(DeviceFixture, DisplayAdapterFromDevicesAndRegistry) {
  TDisplay D;
  D.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(D.Adapter, "   ");  // blanks are still a name
  EXPECT_EQ(D.DAC, "Internal DAC(400MHz)");
  EXPECT_EQ(D.Chipset, "ATI RADEON");
  EXPECT_EQ(D.Memory, 64 * 1024 * 1024);
  EXPECT_EQ(D.BIOSVersion, "ATI RADEON 7000 BIOS");  // first line only
  EXPECT_EQ(D.BIOSDate, "09/24/01");
  EXPECT_GT(D.HorzRes, 0);
  EXPECT_GT(D.Modes.Count(), 0);
}

TEST_F(DeviceFixture, NetworkAdaptersAndComponents) {
  TNetwork N;
  N.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  ASSERT_EQ(N.Adapters.Count(), 2);
  EXPECT_EQ(N.Adapters[0], "Intel PRO/100");
  EXPECT_EQ(N.Adapters[1], "Intel PRO/100 #2");
  EXPECT_EQ(N.CardAdapterIndex, 0);
  // XP reads the network control key; one entry per text, ignoring case.
  ASSERT_EQ(N.Protocols.Count(), 2);
  EXPECT_EQ(N.Protocols[0], "Internet Protocol (TCP/IP)");
  EXPECT_EQ(N.Protocols[1], "NetBEUI Protocol");
  ASSERT_EQ(N.Services.Count(), 1);
  ASSERT_EQ(N.Clients.Count(), 1);
  EXPECT_EQ(N.Clients[0], "Client for Microsoft Networks");

  const Lines R = ReportOf([&](TStringList& L) { N.WriteReport(L); });
  const Lines Head(R.begin(), R.begin() + 11);
  const Lines Expected = {"[Network]",
                          "Count=2",
                          "Adapter1=Intel PRO/100",
                          "Adapter2=Intel PRO/100 #2",
                          "ProtoCount=2",
                          "Protocol1=Internet Protocol (TCP/IP)",
                          "Protocol2=NetBEUI Protocol",
                          "ServiceCount=1",
                          "Service1=File and Printer Sharing for Microsoft Networks",
                          "ClientCount=1",
                          "Client1=Client for Microsoft Networks"};
  EXPECT_EQ(Head, Expected);
  EXPECT_EQ(R[R.size() - 4], "[Winsock]");
}

TEST_F(DeviceFixture, MediaDevicesAndIndexes) {
  TMedia M;
  M.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  ASSERT_EQ(M.Devices.Count(), 3);  // the duplicate driver description once
  EXPECT_EQ(M.Devices[0], "Creative SB Live!");
  EXPECT_EQ(M.Devices[1], "Gameport Joystick");
  EXPECT_EQ(M.Devices[2], "Second Game Port");
  EXPECT_EQ(M.SoundCardIndex, 0);
  EXPECT_EQ(M.GamePortIndex, 2);  // the last game device wins
  const Lines R = ReportOf([&](TStringList& L) { M.WriteReport(L); });
  const Lines Head(R.begin(), R.begin() + 6);
  EXPECT_EQ(Head, (Lines{"[Media]", "Count=3", "Device1=Creative SB Live!", "Device2=Gameport Joystick",
                         "Device3=Second Game Port", "[Sound]"}));
}

TEST_F(DeviceFixture, MachineBIOSAndComputerType) {
  TMachine M;
  M.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(M.BIOSName, "AT/AT COMPATIBLE");
  EXPECT_EQ(M.BIOSCopyright, "ASUS A7V - 1003");
  EXPECT_EQ(M.BIOSDate, "04/05/02");
  EXPECT_EQ(M.BIOSExtendedInfo, "");
  EXPECT_EQ(M.Computer, "ACPI Uniprocessor PC");
  const Lines R = ReportOf([&](TStringList& L) { M.WriteReport(L); });
  ASSERT_EQ(R.size(), 10u);
  EXPECT_EQ(R[6], "BIOS Extended info=");
  EXPECT_EQ(R[9], "Computer=ACPI Uniprocessor PC");
}

TEST(Machine, LockKeysCountOnlyWhenToggledAndNotHeld) {
  BYTE Saved[256], Keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(Saved));
  Keys[VK_CAPITAL] = 0x81;  // on, and held down at the moment of reading
  Keys[VK_NUMLOCK] = 0x01;
  Keys[VK_SCROLL] = 0x00;
  ASSERT_TRUE(SetKeyboardState(Keys));
  TMachine M;
  M.GetInfo();
  SetKeyboardState(Saved);
  EXPECT_FALSE(M.CapsLock);
  EXPECT_TRUE(M.NumLock);
  EXPECT_FALSE(M.ScrollLock);
  EXPECT_GT(M.SystemUpTime, 0);
  EXPECT_LT(M.LastBoot, Now());
}

TEST(ClassValues, FirstMatchingClassOnly) {
  TRegistryRedirect Redirect("devices", "devices.reg");
  ASSERT_TRUE(Redirect.Ok());
  std::string ClassKey;
  TStringList List;
  List.Add("stale");
  ReadClassValues(DeviceClassKey(), "media", "DriverDesc", ClassKey, List);
  EXPECT_EQ(ClassKey, "{4d36e96c-e325-11ce-bfc1-08002be10318}");
  EXPECT_EQ(List.Count(), 3);
  ReadClassValues(DeviceClassKey(), "NoSuchClass", "DriverDesc", ClassKey, List);
  EXPECT_EQ(ClassKey, "");
  EXPECT_EQ(List.Count(), 0);
}

TEST(ClassValues, Windows9xFollowsTheLink) {
  const TOSVersionOverride Windows98(OSVersionOfCode(3, true));
  TRegistryRedirect Redirect("classes9x", "classes9x.reg");
  ASSERT_TRUE(Redirect.Ok());
  std::string ClassKey;
  TStringList List;
  ReadClassValues(DeviceClassKey(), "media", "DriverDesc", ClassKey, List);
  EXPECT_EQ(ClassKey, "MEDIA");
  ASSERT_EQ(List.Count(), 2);
  EXPECT_EQ(List[0], "ESS AudioDrive");
  EXPECT_EQ(List[1], "Gameport Joystick");
  // A link to a key that is not there ends the search with no values.
  List.Add("stale");
  ReadClassValues(DeviceClassKey(), "ports", "DriverDesc", ClassKey, List);
  EXPECT_EQ(ClassKey, "NOWHERE");
  EXPECT_EQ(List.Count(), 0);
}

TEST(EmptyMachine, AreasWithoutTheirKeys) {
  TRegistryRedirect Redirect("empty", nullptr);
  ASSERT_TRUE(Redirect.Ok());
  TErrorLog Log;
  TDevices D;
  D.GetInfo();
  EXPECT_EQ(D.DeviceCount, 0);
  EXPECT_EQ(ReportOf([&](TStringList& L) { D.WriteReport(L); }), (Lines{"[Devices]", "Count=0"}));
  TDisplay Display;
  Display.GetInfo();
  EXPECT_EQ(Display.Adapter, "");
  EXPECT_EQ(Display.DAC, "");
  EXPECT_EQ(Display.Memory, 0);
  TMachine M;
  M.GetInfo();
  EXPECT_EQ(M.Computer, "");
  EXPECT_EQ(M.BIOSName, "");
  TDirectX X;
  X.Direct3D.Add("left from before");
  X.GetInfo();
  EXPECT_EQ(X.Version, "");
  EXPECT_EQ(X.Direct3D.Count(), 0);
  EXPECT_EQ(ReportOf([&](TStringList& L) { X.WriteReport(L); }), Lines{"[DirectX]"});
  EXPECT_TRUE(Log.Errors.empty()) << Log.Errors.front().first;
}

// ---- DirectX ----

TEST(DirectX, VersionAndLists) {
  TRegistryRedirect Redirect("directx", "directx.reg");
  ASSERT_TRUE(Redirect.Ok());
  TDirectX X;
  X.GetInfo();
  EXPECT_EQ(X.Version, "4.09.00.0904");
  const Lines R = ReportOf([&](TStringList& L) { X.WriteReport(L); });
  // A driver key without "Description" adds nothing; duplicates all stay.
  const Lines Expected = {
      "[DirectX]",
      "Version=4.09.00.0904",
      "[Direct3D]",
      "Count=2",
      "Device1=Microsoft Direct3D Hardware acceleration through Direct3D HAL",
      "Device2=Microsoft Direct3D Hardware acceleration through Direct3D HAL",
      "[DirectPlay]",
      "Count=1",
      "Device1=WinSock TCP Connection For DirectPlay",
      "[DirectMusic]",
      "Count=1",
      "Device1=Microsoft Software Synthesizer",
  };
  EXPECT_EQ(R, Expected);
}

TEST(DirectX, VersionFromInstalledVersionBytes) {
  TRegistryRedirect Redirect("directx-binary", "directx.reg");
  ASSERT_TRUE(Redirect.Ok());
  TDirectX X;
  X.GetInfo();
  EXPECT_EQ(X.Version, "8.1");
}

// ---- Time zone ----

TZoneInfo WesternEurope() {
  TZoneInfo Z;
  Z.Bias = -60;
  Z.StandardBias = 0;
  Z.DaylightBias = -60;
  Z.StandardDate.wMonth = 10;
  Z.StandardDate.wDay = 5;
  Z.StandardDate.wHour = 3;
  Z.DaylightDate.wMonth = 3;
  Z.DaylightDate.wDay = 5;
  Z.DaylightDate.wHour = 2;
  Z.StandardName = u"W. Europe Standard Time";
  Z.DaylightName = u"W. Europe Daylight Time";
  return Z;
}

TEST(TimeZone, DisplayNameAndTransitions) {
  TRegistryRedirect Redirect("timezone", "timezone.reg");
  ASSERT_TRUE(Redirect.Ok());
  TTimeZone TZ;
  TZ.SetFromZone(WesternEurope(), 2026);
  // The short TZI is skipped and the zone with the same TZI but other names
  // does not match.
  EXPECT_EQ(TZ.DisplayName, "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna");
  EXPECT_EQ(TZ.StandardName, "W. Europe Standard Time");
  EXPECT_EQ(TZ.Bias, -60);
  EXPECT_EQ(TZ.StandardStart, EncodeDate(2026, 10, 25) + EncodeTime(3, 0, 0, 0));
  EXPECT_EQ(TZ.DaylightStart, EncodeDate(2026, 3, 29) + EncodeTime(2, 0, 0, 0));
  EXPECT_EQ(TZ.StandardBias, -60);
  EXPECT_EQ(TZ.DaylightBias, -120);

  // Absolute dates (year set).
  TZoneInfo Abs;
  Abs.Bias = 180;
  Abs.DaylightBias = -60;
  Abs.StandardDate = {2026, 2, 0, 21, 0, 0, 0, 0};
  Abs.DaylightDate = {2026, 11, 0, 1, 0, 0, 0, 0};
  Abs.StandardName = u"Absolute Standard Time";
  Abs.DaylightName = u"Absolute Daylight Time";
  TTimeZone A;
  A.SetFromZone(Abs, 2030);
  EXPECT_EQ(A.DisplayName, "(GMT-03:00) Absolute Dates");
  EXPECT_EQ(A.StandardStart, EncodeDate(2026, 2, 21));
  EXPECT_EQ(A.DaylightStart, EncodeDate(2026, 11, 1));
}

TEST(TimeZone, NoDaylightSavingKeepsEarlierValues) {
  TRegistryRedirect Redirect("timezone-none", nullptr);
  TTimeZone TZ;
  TZoneInfo Z;
  Z.Bias = 300;
  Z.StandardName = u"Nowhere";
  TZ.DisplayName = "earlier";
  TZ.SetFromZone(Z, 2026);
  EXPECT_EQ(TZ.DisplayName, "earlier");  // no key matched
  EXPECT_EQ(TZ.Bias, 300);
  EXPECT_EQ(TZ.StandardStart, 0);
  EXPECT_EQ(TZ.StandardBias, 0);
  const Lines R = ReportOf([&](TStringList& L) { TZ.WriteReport(L); });
  EXPECT_EQ(R, (Lines{"[Time Zone]", "TimeZone=earlier", "StdName=" + DateTimeToStr(0), "StdBias=0",
                      "DlghtName=" + DateTimeToStr(0), "DlghtBias=0"}));
}

// ---- Startup ----

TEST(Startup, RunKeysSkipValuesThatAreNotText) {
  TRegistryRedirect Redirect("startup", "startup.reg");
  ASSERT_TRUE(Redirect.Ok());
  TStartup S;
  EXPECT_TRUE(S.GetInfo());
  ASSERT_EQ(S.GetHKCURunCount(), 2);  // "Numeric" is skipped, "Beta" still read
  EXPECT_EQ(S.GetHKCURun(0), "Alpha");
  EXPECT_EQ(S.GetRunCommand(skHKCURun, 0), "C:\\Program Files\\Alpha\\alpha.exe /tray");
  EXPECT_EQ(S.GetHKCURun(1), "Beta");
  ASSERT_EQ(S.GetHKLMRunCount(), 1);
  EXPECT_EQ(S.GetRunCommand(skHKLMRun, 0), "%SystemRoot%\\gamma.exe");
  // The same name under both RunOnce keys: two entries, user first.
  ASSERT_EQ(S.GetRunOnceCount(), 2);
  EXPECT_EQ(S.GetRunCommand(skRunOnce, 0), "once-user.exe");
  EXPECT_EQ(S.GetRunCommand(skRunOnce, 1), "once-machine.exe");
  EXPECT_EQ(S.GetHKCURun(5), "");
  EXPECT_EQ(S.GetRunCommand(skRunOnce, -1), "");
  EXPECT_EQ(S.GetRunCommand(9, 0), "");
}

// A shell link in the user's Startup folder.
bool MakeLink(const std::string& LinkFile, const std::string& Target, const std::string& Arguments) {
  if (FAILED(CoInitialize(nullptr))) return false;
  IShellLinkA* Link = nullptr;
  bool Ok = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&Link)))) {
    Link->SetPath(Target.c_str());
    Link->SetArguments(Arguments.c_str());
    IPersistFile* File = nullptr;
    if (SUCCEEDED(Link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&File)))) {
      std::wstring W(LinkFile.begin(), LinkFile.end());
      Ok = SUCCEEDED(File->Save(W.c_str(), TRUE));
      File->Release();
    }
    Link->Release();
  }
  CoUninitialize();
  return Ok;
}

TEST(Startup, LinksInTheStartupFolderAndTheReport) {
  const std::string Folder = GetSpecialFolder(nullptr, CSIDL_STARTUP);
  ASSERT_FALSE(Folder.empty());
  CreateDirectoryA(Folder.c_str(), nullptr);
  char System[MAX_PATH];
  GetSystemDirectoryA(System, MAX_PATH);
  const std::string Target = std::string(System) + "\\notepad.exe";
  const std::string WithArgs = Folder + "\\Prbw Test Editor.lnk";
  const std::string NoArgs = Folder + "\\Prbw Test Plain.lnk";
  ASSERT_TRUE(MakeLink(WithArgs, Target, "/p readme.txt"));
  ASSERT_TRUE(MakeLink(NoArgs, Target, ""));
  TStartup S;
  const bool Ok = S.GetInfo();
  DeleteFileA(WithArgs.c_str());
  DeleteFileA(NoArgs.c_str());
  ASSERT_TRUE(Ok);
  std::vector<std::pair<std::string, std::string>> Found;
  for (int i = 0; i < S.GetUserStartupCount(); ++i)
    if (S.GetUserStartup(i).rfind("Prbw Test", 0) == 0)
      Found.emplace_back(S.GetUserStartup(i), S.GetRunCommand(skUserStartup, i));
  std::sort(Found.begin(), Found.end());
  ASSERT_EQ(Found.size(), 2u);
  EXPECT_EQ(Found[0].first, "Prbw Test Editor");
  EXPECT_TRUE(SameText(Found[0].second, Target + " /p readme.txt")) << Found[0].second;
  EXPECT_TRUE(SameText(Found[1].second, Target + " ")) << Found[1].second;  // ends in a blank

  const Lines R = ReportOf([&](TStringList& L) { S.WriteReport(L); });
  EXPECT_EQ(R[0], "[User Startup]");
  EXPECT_EQ(R[1], "Count=" + std::to_string(S.GetUserStartupCount()));
  const char* const kTitles[] = {"[User Startup]", "[Common Startup]", "[HKLM Run]", "[HKCU Run]",
                                 "[Run Once]"};
  size_t At = 0;
  for (const char* T : kTitles) {
    const auto It = std::find(R.begin() + At, R.end(), T);
    ASSERT_NE(It, R.end()) << T;
    At = It - R.begin();
  }
}

TEST(Startup, WinIniRunAndLoadLines) {
  // WIN.INI of the test prefix, restored afterwards.
  WriteProfileStringA("windows", "run", "   ");
  WriteProfileStringA("windows", "load", " first.exe  second.exe ");
  TStartup S;
  const bool Ok = S.GetInfo();
  WriteProfileStringA("windows", "run", nullptr);
  WriteProfileStringA("windows", "load", nullptr);
  ASSERT_TRUE(Ok);
  ASSERT_EQ(S.GetWinIniRunCount(), 1);  // a run line of blanks adds nothing
  EXPECT_EQ(S.GetWinIniRun(0), "load");
  EXPECT_EQ(S.GetRunCommand(skWinIni, 0), "first.exesecond.exe");
  // The WIN.INI entry counts, though the report does not list it.
  EXPECT_EQ(S.RunsCount(), S.GetHKCURunCount() + S.GetHKLMRunCount() + S.GetRunOnceCount() +
                               S.GetUserStartupCount() + S.GetCommonStartupCount() + 1);
  const Lines R = ReportOf([&](TStringList& L) { S.WriteReport(L); });
  EXPECT_EQ(std::find(R.begin(), R.end(), "load=first.exesecond.exe"), R.end());
}

// ---- Engines ----

TEST(Engines, ODBCVersionFromItsLibrary) {
  TRegistryRedirect Redirect("engines", "engines.reg");
  ASSERT_TRUE(Redirect.Ok());
  TErrorLog Log;
  TEngines E;
  E.GetInfo();
  // COM finds its classes past the redirection: Wine's ADO connection,
  // which has no Version, is there with an unknown one and no error.
  EXPECT_TRUE(Log.Errors.empty());
  std::string Description, Version;
  ReadFileVersion("C:\\windows\\system32\\kernel32.dll", Description, Version);
  ASSERT_FALSE(Version.empty());
  EXPECT_EQ(E.ODBC, Version);
  EXPECT_EQ(E.BDE, "");  // DLLPATH names a folder without IDAPI32.DLL
  EXPECT_EQ(E.DAO, "");
  EXPECT_EQ(E.ADO, UnknownEngineVersion);
  EXPECT_EQ(ReportOf([&](TStringList& L) { E.WriteReport(L); }),
            (Lines{"[ODBC]", "Version=" + Version, "[BDE]", "[DAO]", "[ADO]", "Version=Unknown"}));

  TEngines None;
  EXPECT_EQ(ReportOf([&](TStringList& L) { None.WriteReport(L); }),
            (Lines{"[ODBC]", "[BDE]", "[DAO]", "[ADO]"}));
}

// An automation object of the test's own, put in the running object table
// under ADO's class, where GetAutomationObject looks first.
class TFakeADO : public IDispatch {
 public:
  enum TKind { Answers, NoVersion, Fails };
  explicit TFakeADO(TKind Kind) : FKind(Kind) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override {
    if (!IsEqualIID(Id, IID_IUnknown) && !IsEqualIID(Id, IID_IDispatch)) {
      *Out = nullptr;
      return E_NOINTERFACE;
    }
    *Out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
  ULONG STDMETHODCALLTYPE Release() override { return --FRefs; }  // lives on the test's stack
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* Names, UINT Count, LCID, DISPID* Ids) override {
    if (FKind == NoVersion || Count != 1 || _wcsicmp(Names[0], L"Version") != 0) return DISP_E_UNKNOWNNAME;
    Ids[0] = 7;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID Id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* Result, EXCEPINFO* Info,
                                   UINT*) override {
    if (Id != 7) return DISP_E_MEMBERNOTFOUND;
    if (FKind == Fails) {
      Info->bstrDescription = SysAllocString(L"The provider is not ready");
      return DISP_E_EXCEPTION;
    }
    VariantInit(Result);
    Result->vt = VT_BSTR;
    Result->bstrVal = SysAllocString(L"2.81");
    return S_OK;
  }
  ULONG Refs() const { return FRefs; }

 private:
  TKind FKind;
  ULONG FRefs = 1;
};

TEST(Engines, AnObjectWithoutAVersionIsThereWithAnUnknownOne) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  CLSID ado;
  ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(L"adodb.connection", &ado))) << "Wine registers its ADO in every prefix";
  struct Case {
    const char* Name;
    TFakeADO::TKind Kind;
    const char* Earlier;
    const char* ADO;
    const char* Error;  // nullptr: none
  };
  const Case kCases[] = {
      {"version", TFakeADO::Answers, "", "2.81", nullptr},
      {"no version property", TFakeADO::NoVersion, "", "Unknown", nullptr},
      // A property that is there but cannot be read is still an error.
      {"reading fails", TFakeADO::Fails, "2.5", "2.5", "The provider is not ready"},
  };
  for (const Case& c : kCases) {
    TFakeADO object(c.Kind);
    DWORD cookie = 0;
    ASSERT_TRUE(SUCCEEDED(RegisterActiveObject(&object, ado, ACTIVEOBJECT_STRONG, &cookie))) << c.Name;
    TErrorLog Log;
    TEngines E;
    E.ADO = c.Earlier;
    E.GetInfo();
    RevokeActiveObject(cookie, nullptr);
    EXPECT_EQ(E.ADO, c.ADO) << c.Name;
    if (c.Error) {
      EXPECT_EQ(Log.Errors, (std::vector<std::pair<std::string, std::string>>{{"TEngines.GetInfo", c.Error}}))
          << c.Name;
    } else {
      EXPECT_TRUE(Log.Errors.empty()) << c.Name;
    }
    EXPECT_EQ(object.Refs(), 1u) << c.Name << ": the object was not released";
  }
  // Wine's own object has no "Version" either.
  TErrorLog Log;
  TEngines Wine;
  Wine.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(Wine.ADO, UnknownEngineVersion);
  const Lines R = ReportOf([&](TStringList& L) { Wine.WriteReport(L); });
  EXPECT_EQ(Lines(R.end() - 2, R.end()), (Lines{"[ADO]", "Version=Unknown"}));
  CoUninitialize();
}

// ---- Power ----

TEST(APM, ReportLines) {
  struct Case {
    uint8_t AC, Flag, Percent;
    uint32_t Life, Full;
    Lines Expected;
  };
  const Case kCases[] = {
      // A desktop without battery: no time lines.
      {1, 128, 255, 0xFFFFFFFF, 0xFFFFFFFF,
       {"[Advanced Power Management]", "ACPowerStatus=Online", "BatteryChargeStatus=No Battery"}},
      // High and charging at once is unknown; no reading of the time is
      // still written as that many seconds.
      {0, 9, 80, 0xFFFFFFFF, 7200,
       {"[Advanced Power Management]", "ACPowerStatus=Offline", "BatteryChargeStatus=Unknown",
        "BattreyLifeFullTime=2 Hours, 0 Minutes, 0 Seconds.",
        "BatteryLifeTime=" + FormatDuration(true, false, false, 0xFFFFFFFFLL)}},
      {255, 0, 100, 90061, 0,
       {"[Advanced Power Management]", "ACPowerStatus=Unknown", "BatteryChargeStatus=High",
        "BattreyLifeFullTime=0 Seconds.", "BatteryLifeTime=1 Day, 1 Hour, 1 Minute, 1 Second."}},
  };
  for (const Case& C : kCases) {
    TAPM A;
    A.SetFromStatus(C.AC, C.Flag, C.Percent, C.Life, C.Full);
    EXPECT_EQ(ReportOf([&](TStringList& L) { A.WriteReport(L); }), C.Expected) << int(C.Flag);
  }
  TAPM Live;
  Live.GetInfo();  // Wine: mains power, no battery
  EXPECT_EQ(Live.BatteryChargeStatus, TBatteryStatus::bsNoBattery);
}

// ---- Disk ----

TEST(Disk, ReportWalksEveryDriveAndLeavesTheLastSelected) {
  TDisk D;
  D.AvailableDisks = "CQ";  // Q: does not exist in the test prefix
  const Lines R = ReportOf([&](TStringList& L) { D.WriteReport(L); });
  EXPECT_EQ(D.Drive(), "Q:");
  ASSERT_EQ(R.size(), 2u + 2 * 24);
  EXPECT_EQ(R[0], "[Disks]");
  EXPECT_EQ(R[1], "Available=CQ");
  EXPECT_EQ(R[2], "[DiskC:]");
  EXPECT_EQ(R[4], "Type=Fixed");
  EXPECT_EQ(R[26], "[DiskQ:]");
  const Lines Q(R.begin() + 26, R.begin() + 38);
  const Lines Expected = {"[DiskQ:]",          "VolumeLabel=",     "Type=Not Exists",
                          "UNC=Q:\\",          "SerialNumber=",    "Capacity=0",
                          "FreeSpace=0",       "BytesPerSector=0", "SectorPerCluster=0",
                          "FreeClusters=0",    "TotalClusters=0",  "[DiskQ:_Flags]"};
  EXPECT_EQ(Q, Expected);
  for (size_t i = 38; i < 50; ++i) EXPECT_EQ(R[i].back(), '0') << R[i];
  EXPECT_FALSE(D.MediaPresent());
  D.SetDisk("C:\\windows");
  EXPECT_EQ(D.Drive(), "C:");
  EXPECT_TRUE(D.MediaPresent());
  EXPECT_GT(D.Capacity, 0);

  TDisk None;
  None.GetInfo();
  None.AvailableDisks.clear();
  EXPECT_EQ(ReportOf([&](TStringList& L) { None.WriteReport(L); }), (Lines{"[Disks]", "Available="}));
}

// ---- CPU with synthetic registers ----

// A Pentium III E with leaf 2 descriptors and a 10 MHz counter against a
// 733 MHz time stamp.
TCPUProbe SyntheticIntel() {
  TCPUProbe P;
  P.CPUID = [](uint32_t Leaf) {
    CPUIDRegs R;
    switch (Leaf) {
      case 0:
        R.EBX = 0x756e6547;
        R.EDX = 0x49656e69;
        R.ECX = 0x6c65746e;
        break;
      case 1:
        R.EAX = 0x00000683;
        R.EDX = (1u << 23) | (1u << 4) | 1u;  // MMX, TSC, FPU
        break;
      case 2:
        R.EAX = 0x03020101;
        R.EDX = 0x0C040882;
        break;
    }
    return R;
  };
  auto Counter = std::make_shared<int64_t>(0);
  P.QueryPerformanceFrequency = [](int64_t& V) {
    V = 10000000;
    return true;
  };
  P.QueryPerformanceCounter = [Counter](int64_t& V) {
    V = (*Counter += 10);  // one microsecond per read
    return true;
  };
  P.ReadTimeStamp = [Counter] { return static_cast<uint64_t>(*Counter / 10 * 733); };
  P.ProcessorCount = [] { return 2u; };
  return P;
}

TEST(CPU, SyntheticIntelIsIdentified) {
  TErrorLog Log;
  TCPU C;
  C.Probe = SyntheticIntel();
  C.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(C.Count, 2);
  EXPECT_EQ(C.Frequency, 733);
  EXPECT_EQ(C.Vendor, "Intel");
  EXPECT_EQ(C.VendorEx, "Intel Corporation");
  EXPECT_EQ(C.Family, 6);
  EXPECT_EQ(C.Model, 8);
  EXPECT_EQ(C.Stepping, 3);
  EXPECT_EQ(C.Cache.Level2, 256);
  EXPECT_EQ(C.Cache.L1Code, 16);
  EXPECT_EQ(C.Cache.L1Data, 16);
  EXPECT_EQ(C.VendorID, "Pentium III E");
  EXPECT_EQ(C.CodeName, "Coppermine (0.18 \xB5m)");
  EXPECT_EQ(C.Transistors, 28100000);
  EXPECT_EQ(C.SerialNumber, "");
  EXPECT_TRUE(C.Features.MMX);
  EXPECT_FALSE(C.Features.SERIAL);
  const Lines R = ReportOf([&](TStringList& L) { C.WriteReport(L); });
  const Lines Head(R.begin(), R.begin() + 12);
  EXPECT_EQ(Head, (Lines{"[CPU]", "Count=2", "Frequency=733", "VendorID=Pentium III E", "Vendor=Intel",
                         "Family=6", "Model=8", "Stepping=3", "CodeName=Coppermine (0.18 \xB5m)",
                         "Transistors=28100000", "SerialNumber=", "FDIVBug=0"}));
  EXPECT_EQ(R[12], "[CPU Features]");
  EXPECT_EQ(R[13 + 24], "[CPU Cache]");
  EXPECT_EQ(R.size(), 13u + 24 + 5);
}

TEST(CPU, NoPerformanceCounterStillFillsTheRest) {
  TErrorLog Log;
  TCPU C;
  C.Probe = SyntheticIntel();
  C.Probe.QueryPerformanceFrequency = [](int64_t&) { return false; };
  C.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(C.Frequency, 0);
  EXPECT_EQ(C.VendorID, "Pentium III E");
}

TEST(CPU, SlowCounterNeitherTrapsNorDividesByZero) {
  TErrorLog Log;
  TCPU C;
  C.Probe = SyntheticIntel();
  // 5 counts a second: the old "frequency / 10" was 0.
  C.Probe.QueryPerformanceFrequency = [](int64_t& V) {
    V = 5;
    return true;
  };
  C.GetInfo();
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(C.Family, 6);
  EXPECT_EQ(C.VendorID, "Pentium III E");
}

TEST(CPU, FailureIsShownOnceWithItsCaption) {
  TErrorLog Log;
  TCPU C;
  C.Probe = SyntheticIntel();
  auto Inner = C.Probe.CPUID;
  C.Probe.CPUID = [Inner](uint32_t Leaf) {
    if (Leaf == 2) throw EIntOverflow("Integer overflow");
    return Inner(Leaf);
  };
  C.GetInfo();
  // The cache step fails on its own; the rest is still filled.
  ASSERT_EQ(Log.Captions(), (std::vector<std::string>{"TCPUCache.GetInfo"}));
  EXPECT_EQ(Log.Errors[0].second, "Integer overflow");
  EXPECT_EQ(C.Vendor, "Intel");
  EXPECT_EQ(C.VendorID, "Pentium III E");  // level 2 0 gives the same row
}

}  // namespace
