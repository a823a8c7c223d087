// The engine services under Wine: device resources from an Enum tree
// fixture (and Windows 9x records), the services list live and through
// managers that page or do not, performance data through a stand-in query,
// proxy settings and the Internet Explorer version.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ByteBlob.h"
#include "PerfBlockBuilder.h"
#include "SysInfoTestSupport.h"
#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "sysinfo/BrowserVersionProbe.h"
#include "sysinfo/DevResourceReader.h"
#include "sysinfo/NTPerformance.h"
#include "sysinfo/NTServices.h"
#include "sysinfo/ProxySettingInfo.h"

#include <wininet.h>

namespace {

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> V;
  for (int i = 0; i < L.Count(); ++i) V.push_back(L[i]);
  return V;
}

// ---- Device resources ----

struct TFound {
  std::vector<std::string> Keys, Descriptions;
  std::vector<int> IRQs, DMAs;
  std::vector<std::pair<int, int>> Ports;
  std::vector<std::pair<int64_t, int64_t>> Mems;
  bool operator==(const TFound&) const = default;
};

std::ostream& operator<<(std::ostream& S, const TFound& F) {
  for (size_t i = 0; i < F.Keys.size(); ++i) S << "[" << F.Keys[i] << " | " << F.Descriptions[i] << "] ";
  S << "IRQs:";
  for (int V : F.IRQs) S << " " << V;
  S << " DMA:";
  for (int V : F.DMAs) S << " " << V;
  S << " ports:";
  for (auto P : F.Ports) S << Format(" %x-%x", P.first, P.second);
  S << " memory:";
  for (auto P : F.Mems) S << Format(" %x-%x", P.first, P.second);
  return S;
}

// Read back through the 1-based accessors.
TFound Found(const TDevResourceReader& R) {
  TFound F;
  for (int i = 1; i <= R.DeviceCount(); ++i) {
    F.Keys.push_back(R.GetDeviceKey(i));
    F.Descriptions.push_back(R.GetDeviceDescription(i));
  }
  for (int i = 1; i <= R.IRQCount(); ++i) F.IRQs.push_back(R.GetIRQ(i));
  for (int i = 1; i <= R.DMACount(); ++i) F.DMAs.push_back(R.GetDMA(i));
  for (int i = 1; i <= R.PortCount(); ++i) F.Ports.emplace_back(R.GetPortStart(i), R.GetPortEnd(i));
  for (int i = 1; i <= R.MemCount(); ++i) F.Mems.emplace_back(R.GetMemStart(i), R.GetMemEnd(i));
  return F;
}

const char* const kCom = "Communications Port";

class DevResourceTest : public testing::Test {
 protected:
  TRegistryRedirect Fixture{"devres", "devresources.reg"};
};

TEST_F(DevResourceTest, SearchesTheEnumTree) {
  ASSERT_TRUE(Fixture.Ok());
  TDevResourceReader R;
  EXPECT_FALSE(R.IsWin9x);
  enum { Class, Key, Name };
  const struct {
    int By;
    const char* What;
    TFound Expected;
  } kCases[] = {
      // The printer port's class is "ports": case does not matter. The
      // second serial port's list is cut in its second descriptor.
      {Class, "PORTS",
       {{"ACPI\\PNP0400", "ACPI\\PNP0501", "ACPI\\PNP0501"},
        {"Printer Port", kCom, kCom},
        {7, 4},
        {2},
        {{0x378, 0x37F}, {0x3F8, 0x3FF}, {0x2F8, 0x2FF}, {0x2F8, 0x2FF}},
        {{0xD0000, 0xD0FFF}}}},
      {Key, "acpi\\pnp0501",
       {{"ACPI\\PNP0501", "ACPI\\PNP0501"},
        {"Communications Port (COM1)", "Communications Port (COM2)"},
        {4},
        {2},
        {{0x3F8, 0x3FF}, {0x2F8, 0x2FF}, {0x2F8, 0x2FF}},
        {{0xD0000, 0xD0FFF}}}},
      {Name, "communications port (com1)",
       {{"ACPI\\PNP0501"},
        {"communications port (com1)"},
        {4},
        {2},
        {{0x3F8, 0x3FF}, {0x2F8, 0x2FF}},
        {{0xD0000, 0xD0FFF}}}},
      // Without a friendly name the description is the device's.
      {Name, "Printer Port", {{"ACPI\\PNP0400"}, {"Printer Port"}, {7}, {}, {{0x378, 0x37F}}, {}}},
      {Class, "Display", {{"PCI\\VEN_1002&DEV_5159"}, {"RADEON 7000"}, {}, {}, {}, {}}},
      // A value of more than 512 bytes is not found; the next one is.
      {Class, "BigData", {{"Root\\BIG"}, {""}, {}, {}, {}, {}}},
      // Value names compare with case: "class" is not "Class".
      {Class, "Lower", {}},
      {Class, "Modem", {}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.What);
    // Each search starts from nothing: the one before was not empty.
    ASSERT_TRUE(R.SearchByClass("Ports"));
    const bool Result = C.By == Class ? R.SearchByClass(C.What)
                        : C.By == Key ? R.SearchByHardwareKey(C.What)
                                      : R.SearchByDeviceName(C.What);
    EXPECT_EQ(Result, !C.Expected.Keys.empty());
    EXPECT_EQ(Found(R), C.Expected);
  }
}

TEST_F(DevResourceTest, ClassesAndAccessorsOutOfRange) {
  ASSERT_TRUE(Fixture.Ok());
  TDevResourceReader R;
  TStringList Classes;
  Classes.Add("stale");
  R.ListDeviceClasses(Classes);
  std::vector<std::string> Got = Lines(Classes);
  std::sort(Got.begin(), Got.end());
  // "ports" and "Ports" once; "X" too short; no class, or one under
  // "class", left out.
  EXPECT_EQ(Got, (std::vector<std::string>{"BigData", "Display", "ports"}));

  ASSERT_TRUE(R.SearchByClass("Ports"));
  for (int Index : {-1, 0, 100}) {
    SCOPED_TRACE(Index);
    EXPECT_EQ(R.GetIRQ(Index), -1);
    EXPECT_EQ(R.GetDMA(Index), -1);
    EXPECT_EQ(R.GetPortStart(Index), -1);
    EXPECT_EQ(R.GetPortEnd(Index), -1);
    EXPECT_EQ(R.GetMemStart(Index), -1);
    EXPECT_EQ(R.GetMemEnd(Index), -1);
    EXPECT_EQ(R.GetDeviceKey(Index), "");
    EXPECT_EQ(R.GetDeviceDescription(Index), "");
  }
  EXPECT_EQ(R.GetIRQ(R.IRQCount() + 1), -1);
  EXPECT_EQ(R.GetDeviceKey(R.DeviceCount() + 1), "");
}

void SetValue(HKEY Key, const char* Name, DWORD Type, const std::string& Data) {
  ASSERT_EQ(RegSetValueExA(Key, Name, 0, Type, reinterpret_cast<const BYTE*>(Data.data()),
                           static_cast<DWORD>(Data.size())),
            ERROR_SUCCESS);
}

TEST_F(DevResourceTest, KeepsTheFirst24Devices) {
  ASSERT_TRUE(Fixture.Ok());
  // 30 devices of one class, device i with IRQ i.
  for (int i = 0; i < 30; ++i) {
    const std::string Path = Format("SYSTEM\\CurrentControlSet\\Enum\\Root\\MANY\\%.4d", i);
    TRegistry Reg;
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(Reg.OpenKey(Path, true));
    Reg.WriteString("Class", "Many");
    Reg.WriteString("DeviceDesc", Format("Many %d", i));
    SetValue(Reg.CurrentKey(), "HardwareID", REG_MULTI_SZ, std::string("Root\\MANY\0\0", 11));
    ASSERT_TRUE(Reg.OpenKey("LogConf", true));
    const TByteBlob List = ResourceList({{{2, 0, static_cast<uint32_t>(i)}}}, CmPartialDescriptorSize);
    SetValue(Reg.CurrentKey(), "BootConfig", REG_RESOURCE_LIST, std::string(List.Bytes.begin(), List.Bytes.end()));
  }
  TDevResourceReader R;
  ASSERT_TRUE(R.SearchByClass("many"));
  const TFound F = Found(R);
  ASSERT_EQ(F.Keys.size(), 24u);
  ASSERT_EQ(F.IRQs.size(), 24u);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(F.Descriptions[i], Format("Many %d", i));
    EXPECT_EQ(F.IRQs[i], i);
  }
}

TEST_F(DevResourceTest, Windows9xRecords) {
  ASSERT_TRUE(Fixture.Ok());
  HKEY Dyn = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\PrbwTest\\devres\\DYN", 0, KEY_READ, &Dyn), ERROR_SUCCESS);
  TDevResourceReader R(true, Dyn);
  const TFound Printer = {{"ISAPNP\\*PNP0400\\0"}, {"Printer Port"}, {7}, {}, {{0x378, 0x37F}}, {}};
  EXPECT_TRUE(R.SearchByClass("ports"));
  EXPECT_EQ(Found(R), Printer);
  EXPECT_TRUE(R.SearchByHardwareKey("isapnp\\*pnp0400\\0"));
  EXPECT_EQ(Found(R), Printer);
  EXPECT_TRUE(R.SearchByDeviceName("PRINTER PORT"));
  EXPECT_EQ(Found(R).Descriptions, std::vector<std::string>{"PRINTER PORT"});
  // A device with a problem is never found, by any search.
  EXPECT_FALSE(R.SearchByClass("Modem"));
  EXPECT_FALSE(R.SearchByHardwareKey("ISAPNP\\*PNP0501\\0"));
  EXPECT_FALSE(R.SearchByDeviceName("Disabled Modem"));
  EXPECT_EQ(Found(R), TFound());
  TStringList Classes;
  R.ListDeviceClasses(Classes);
  EXPECT_EQ(Lines(Classes), (std::vector<std::string>{"Ports", "Modem"}));
  RegCloseKey(Dyn);
}

// ---- Services ----

TEST(Services, ThisMachinesServices) {
  std::vector<TServiceRecord> Records;
  ASSERT_TRUE(ListServices("", 0x13F, 3, Records));
  ASSERT_GT(Records.size(), 10u);
  std::vector<std::string> R;
  for (const TServiceRecord& S : Records) R.push_back(ServiceReportLine(S.DisplayName, S.ServiceType, S.CurrentState));
  auto Has = [&](const std::string& Prefix) {
    return std::any_of(R.begin(), R.end(), [&](const std::string& L) { return L.rfind(Prefix, 0) == 0; });
  };
  EXPECT_TRUE(Has("Plug and Play Service = Type:Shared Process Status:RUNNING"));
  // The spooler is an own process that may interact with the desktop.
  EXPECT_TRUE(Has("Print Spooler = Type:Unknown Status:"));
}

// Stand-in managers over five services.
const char* const kNames[] = {"svc0", "svc1", "svc2", "svc3", "svc4"};
int gCalls = 0;

void Fill(LPENUM_SERVICE_STATUSA Out, int From, int Count) {
  for (int i = 0; i < Count; ++i) {
    Out[i] = {};
    Out[i].lpServiceName = Out[i].lpDisplayName = const_cast<char*>(kNames[From + i]);
    Out[i].ServiceStatus.dwServiceType = 0x20;
    Out[i].ServiceStatus.dwCurrentState = 4;
  }
}

// Two records per call, going on from the resume point.
BOOL WINAPI PagingManager(SC_HANDLE, DWORD, DWORD, LPENUM_SERVICE_STATUSA Out, DWORD, LPDWORD Needed,
                          LPDWORD Returned, LPDWORD Resume) {
  ++gCalls;
  const int From = static_cast<int>(*Resume), Count = std::min(2, 5 - From);
  Fill(Out, From, Count);
  *Returned = Count;
  *Needed = From + Count < 5 ? 100 : 0;
  *Resume = From + Count < 5 ? From + Count : 0;
  SetLastError(From + Count < 5 ? ERROR_MORE_DATA : ERROR_SUCCESS);
  return From + Count == 5;
}

// Wants room for all five at once; a smaller buffer gets a count of
// records it never filled and no resume point.
BOOL WINAPI AllOrNothingManager(SC_HANDLE, DWORD, DWORD, LPENUM_SERVICE_STATUSA Out, DWORD Bytes, LPDWORD Needed,
                                LPDWORD Returned, LPDWORD Resume) {
  ++gCalls;
  const DWORD Wanted = 5 * sizeof(ENUM_SERVICE_STATUSA) + 100;
  if (Bytes < Wanted) {
    *Needed = Wanted;
    *Returned = 3;
    *Resume = 0;
    SetLastError(ERROR_MORE_DATA);
    return FALSE;
  }
  Fill(Out, 0, 5);
  *Returned = 5;
  return TRUE;
}

BOOL WINAPI FailingSecondCall(SC_HANDLE M, DWORD T, DWORD S, LPENUM_SERVICE_STATUSA Out, DWORD Bytes,
                              LPDWORD Needed, LPDWORD Returned, LPDWORD Resume) {
  if (gCalls == 1) {
    ++gCalls;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return PagingManager(M, T, S, Out, Bytes, Needed, Returned, Resume);
}

TEST(Services, NoServiceIsDropped) {
  const struct {
    const char* Case;
    TEnumServicesStatus Enum;
    bool Ok;
    int Calls;
  } kCases[] = {
      {"pages from the resume point", PagingManager, true, 3},
      {"no resume point: asks again with room for all", AllOrNothingManager, true, 2},
      {"a failing call", FailingSecondCall, false, 2},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    gCalls = 0;
    std::vector<TServiceRecord> Records(1);
    EXPECT_EQ(EnumServiceRecords(nullptr, 0x13F, 3, Records, C.Enum, 100), C.Ok);
    EXPECT_EQ(gCalls, C.Calls);
    std::vector<std::string> Names;
    for (const TServiceRecord& R : Records) Names.push_back(R.ServiceName + "/" + R.DisplayName);
    const std::vector<std::string> All = {"svc0/svc0", "svc1/svc1", "svc2/svc2", "svc3/svc3", "svc4/svc4"};
    EXPECT_EQ(Names, C.Ok ? All : std::vector<std::string>());
  }

  // This machine's manager from a buffer far too small: the same list.
  SC_HANDLE Manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE);
  ASSERT_TRUE(Manager);
  std::vector<TServiceRecord> Whole, FromSmall;
  ASSERT_TRUE(EnumServiceRecords(Manager, 0x13F, 3, Whole));
  ASSERT_TRUE(EnumServiceRecords(Manager, 0x13F, 3, FromSmall, EnumServicesStatusA, 100));
  CloseServiceHandle(Manager);
  ASSERT_EQ(FromSmall.size(), Whole.size());
  for (size_t i = 0; i < Whole.size(); ++i) EXPECT_EQ(FromSmall[i].ServiceName, Whole[i].ServiceName);
}

// ---- Performance data ----

// Answers the queries from a block made by the test; Needed bytes are
// asked for before it answers (0: the block's own size).
class TStandInPerformance : public TNTPerformance {
 public:
  using TNTPerformance::TNTPerformance;
  std::vector<uint8_t> Block;
  size_t Needed = 0;
  long Failure = 0;
  std::vector<std::string> Queries;
  std::vector<uint32_t> Sizes;

 protected:
  long QueryPerformanceData(const std::string& Query, uint8_t* Buffer, uint32_t& Size) override {
    Queries.push_back(Query);
    Sizes.push_back(Size);
    if (Failure) return Failure;
    if (Size < std::max(Needed, Block.size())) return ERROR_MORE_DATA;
    std::copy(Block.begin(), Block.end(), Buffer);
    Size = static_cast<uint32_t>(Block.size());
    return ERROR_SUCCESS;
  }
};

std::vector<uint8_t> ProcessBlock() {
  TByteBlob Idle, Prbw;
  Idle.U32(0);
  Prbw.U32(1234);
  return PerfDataBlock({{2, {{248, 0x00010000, 4, 4}}, TByteBlob().U32(3).Bytes, {}},
                        {230, {{784, 0x00010000, 4, 4}}, {}, {{u"Idle", Idle.Bytes}, {u"prbw", Prbw.Bytes}}}})
      .Bytes;
}

std::vector<std::string> Tree(const TNTPerfObjectList& List, const std::string& Indent = "") {
  std::vector<std::string> Lines;
  for (int i = 0; i < List.GetCount(); ++i) {
    const TNTPerfObject* O = List.GetItem(i);
    Lines.push_back(Indent + O->Name + (O->Kind == pkCounter ? ": " + O->Value : ""));
    for (const std::string& L : Tree(O->Items, Indent + "  ")) Lines.push_back(L);
  }
  return Lines;
}

class PerformanceTest : public testing::Test {
 protected:
  TRegistryRedirect Fixture{"perflib", "perflib.reg"};
};

TEST_F(PerformanceTest, TreeNamedFromTheCounterNames) {
  ASSERT_TRUE(Fixture.Ok());
  TStandInPerformance Perf(nullptr);
  ASSERT_TRUE(Perf.IsNT());
  EXPECT_EQ(Lines(Perf.CounterNames), (std::vector<std::string>{"1=1847", "2=System", "230=Process",
                                                                 "248=Processes", "784=ID Process"}));
  EXPECT_EQ(Perf.CounterNameOf(230), "Process");
  EXPECT_EQ(Perf.CounterNameOf(231), "");
  Perf.Block = ProcessBlock();
  Perf.Refresh();
  EXPECT_EQ(Tree(Perf.Objects), (std::vector<std::string>{"System", "  Processes: 3", "Process", "  Idle",
                                                           "    ID Process: 0", "  prbw", "    ID Process: 1234"}));
  EXPECT_EQ(Perf.Queries, std::vector<std::string>{"Global"});

  // A second refresh rebuilds; a failing query leaves nothing.
  Perf.Refresh();
  EXPECT_EQ(Perf.Objects.GetCount(), 2);
  Perf.Failure = ERROR_ACCESS_DENIED;
  Perf.Refresh();
  EXPECT_EQ(Perf.Objects.GetCount(), 0);
}

TEST_F(PerformanceTest, SearchItemsMakeTheQuery) {
  ASSERT_TRUE(Fixture.Ok());
  TStandInPerformance Perf(nullptr);
  Perf.Block = ProcessBlock();
  int Pumps = 0;
  Perf.OnProcessMessages = [&] { ++Pumps; };
  Perf.SearchItems().Add("230");
  Perf.SearchItems().Add("784");
  EXPECT_EQ(Perf.Queries, (std::vector<std::string>{"230", "230 784"}));
  EXPECT_EQ(Pumps, (1 + 2) + (2 + 2));  // per item joined, per instance counter

  TStringList Two;
  Two.Add("2");
  Two.Add("230");
  Perf.Queries.clear();
  Perf.SetSearchItems(Two);
  EXPECT_EQ(Perf.Queries, std::vector<std::string>{"2 230"});  // one refresh
  EXPECT_EQ(Perf.Objects.GetCount(), 2);
}

TEST_F(PerformanceTest, BufferDoublesToItsCap) {
  ASSERT_TRUE(Fixture.Ok());
  TStandInPerformance Perf(nullptr);
  Perf.Block = ProcessBlock();
  Perf.Needed = 300000;
  Perf.Refresh();
  EXPECT_EQ(Perf.Sizes, (std::vector<uint32_t>{65536, 131072, 262144, 524288}));
  EXPECT_EQ(Perf.Objects.GetCount(), 2);

  Perf.Sizes.clear();
  Perf.Needed = TNTPerformance::MaxDataBytes + 1;
  EXPECT_THROW(Perf.Refresh(), ENTPerformanceError);
  EXPECT_EQ(Perf.Sizes.size(), 11u);
  EXPECT_EQ(Perf.Sizes.back(), TNTPerformance::MaxDataBytes);
  EXPECT_EQ(Perf.Objects.GetCount(), 0);
}

TEST_F(PerformanceTest, FreedWhileMessagesArePumped) {
  ASSERT_TRUE(Fixture.Ok());
  auto* Perf = new TStandInPerformance(nullptr);
  Perf->Block = ProcessBlock();
  int Pumps = 0;
  Perf->OnProcessMessages = [&] {
    if (++Pumps == 1) delete Perf;
  };
  Perf->Refresh();  // returns without touching the freed component
  EXPECT_EQ(Pumps, 1);
}

TEST(Performance, ThisMachineHasNoObjects) {
  TNTPerformance Perf(nullptr);
  EXPECT_TRUE(Perf.CheckNT());
  EXPECT_NO_THROW(Perf.Refresh());
  EXPECT_EQ(Perf.Objects.GetCount(), 0);  // Wine's performance root holds none
}

// ---- Proxy settings ----

TEST(Proxy, ThisUsersSettings) {
  TProxySettingInfo Direct(true);  // Wine's default: direct access
  EXPECT_TRUE(Direct.Succeeded());
  EXPECT_FALSE(Direct.ProxyEnabled);
  EXPECT_EQ(Direct.Proxies.Count(), 0);
  EXPECT_EQ(Direct.ProxyBypass.Count(), 0);

  TRegistryRedirect Fixture("proxy", "proxy.reg");
  ASSERT_TRUE(Fixture.Ok());
  TProxySettingInfo Named(true);
  EXPECT_TRUE(Named.ProxyEnabled);
  EXPECT_EQ(Lines(Named.Proxies), std::vector<std::string>{"proxy:8080"});
  EXPECT_EQ(Lines(Named.ProxyBypass), (std::vector<std::string>{"intranet", "<local>"}));
}

// An option query over fixed texts; FALSE with Error when Error is set.
TProxyOptionQuery Answer(DWORD AccessType, const char* Proxy, const char* Bypass, const DWORD* Error,
                         DWORD Needed = 0) {
  return [=](void* Buffer, DWORD* Length) -> BOOL {
    if (*Error) {
      SetLastError(*Error);
      return FALSE;
    }
    if (*Length < Needed) {
      *Length = Needed;
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    auto* Info = static_cast<INTERNET_PROXY_INFO*>(Buffer);
    Info->dwAccessType = AccessType;
    Info->lpszProxy = Proxy;
    Info->lpszProxyBypass = Bypass;
    *Length = sizeof *Info;
    return TRUE;
  };
}

TEST(Proxy, FailuresAndLongLists) {
  DWORD Error = ERROR_INTERNET_INTERNAL_ERROR;
  // Raised when asked to.
  try {
    TProxySettingInfo Info(true, Answer(3, "p:1", "", &Error));
    ADD_FAILURE() << "no exception";
  } catch (const EOSError& E) {
    EXPECT_EQ(E.Message.rfind("System Error. Code: 12004.", 0), 0u) << E.Message;
  }
  // Else the section can still write its lines, and report the error once.
  TProxySettingInfo Quiet(false, Answer(3, "p:1", "", &Error));
  EXPECT_FALSE(Quiet.Succeeded());
  EXPECT_EQ(Quiet.ErrorCode(), 12004u);
  EXPECT_EQ(Quiet.ErrorMessage().rfind("System Error. Code: 12004.", 0), 0u);
  EXPECT_FALSE(Quiet.ProxyEnabled);
  EXPECT_EQ(Quiet.Proxies.Count(), 0);

  // A failing read after a good one changes nothing.
  Error = 0;
  TProxySettingInfo Info(true, Answer(3, "http=a:1 ftp=b:2", "a:1 c", &Error));
  EXPECT_TRUE(Info.ProxyEnabled);
  Error = ERROR_INTERNET_INTERNAL_ERROR;
  EXPECT_FALSE(Info.ReadSettings());
  EXPECT_TRUE(Info.ProxyEnabled);
  EXPECT_EQ(Lines(Info.Proxies), (std::vector<std::string>{"http=a:1", "ftp=b:2"}));
  EXPECT_EQ(Lines(Info.ProxyBypass), std::vector<std::string>{"c"});

  // Direct access with a proxy text stored: not enabled. A list that needs
  // more than the first 4096 bytes is still read.
  Error = 0;
  TProxySettingInfo Direct(true, Answer(1, "p:1", "", &Error, 10000));
  EXPECT_TRUE(Direct.Succeeded());
  EXPECT_FALSE(Direct.ProxyEnabled);
  EXPECT_EQ(Lines(Direct.Proxies), std::vector<std::string>{"p:1"});
}

// ---- Internet Explorer ----

#define MSIE "Microsoft\xAE Internet Explorer"

TEST(BrowserProbe, ThisMachinesBrowser) {
  TBrowserVersionProbe Probe(nullptr);
  // Wine's version matches no release group: installed, but of no version.
  EXPECT_EQ(Probe.RegistryVersion, "9.11.9600.18376");
  EXPECT_NE(Probe.LibraryVersion, "n/a");
  EXPECT_EQ(Probe.VersionDescription, "");
  EXPECT_TRUE(Probe.IEFlags[0]);
  for (int i = 0; i <= 6; ++i) EXPECT_FALSE(Probe.IE_Installed(i)) << i;
  EXPECT_EQ(Probe.CipherStrength, "n/a");
  EXPECT_NE(Probe.UserAgent(), "n/a");
}

class BrowserProbeTest : public testing::Test {
 protected:
  TRegistryRedirect Fixture{"ie", "ie.reg"};
  // The machine's Internet Explorer key with these values ("" leaves one out).
  void SetKey(const char* Version, const char* IVer, const char* Build) {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer");
    if (!*Version && !*IVer && !*Build) return;
    TRegistry Reg;
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(Reg.OpenKey("Software\\Microsoft\\Internet Explorer", true));
    if (*Version) Reg.WriteString("Version", Version);
    if (*IVer) Reg.WriteString("IVer", IVer);
    if (*Build) Reg.WriteString("Build", Build);
  }
};

TEST_F(BrowserProbeTest, VersionGroups) {
  ASSERT_TRUE(Fixture.Ok());
  const struct {
    const char *Version, *IVer, *Build;
    const char* Registry;
    const char* Description;
    int Major;
  } kCases[] = {
      {"6.00.2800.1106", "", "", "6.00.2800.1106", MSIE " 6", 6},
      {"5.50.4134.0600", "", "", "5.50.4134.0600", MSIE " 5.5", 5},
      {"5.00.2614.3500", "", "", "5.00.2614.3500", MSIE " 5 (Microsoft\xAE Windows\xAE 98 SE)", 5},
      {"4.72.3110.3", "", "", "4.72.3110.3", MSIE " 4.01 SP1", 4},
      {"", "103.", "1158", "4.70.1158", MSIE " 3.0 (OSR2)", 3},
      {"", "102.", "520", "4.40.520", MSIE " 2.0 (Microsoft\xAE Windows\xAE 95)", 2},
      {"", "100.", "", "4.40.210/308", MSIE " 1.0 (Microsoft\xAE Windows\xAE 95 Plus! (\xDF" "eta))", 1},
      // Only the library's version is known: it names the release.
      {"", "", "", "n/a", MSIE " 6", 6},
      // An "IVer" of no release: installed, version unknown.
      {"", "104.", "1", "", "", 0},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(std::string(C.Version) + "/" + C.IVer);
    SetKey(C.Version, C.IVer, C.Build);
    TBrowserVersionProbe Probe(nullptr);
    EXPECT_EQ(Probe.RegistryVersion, C.Registry);
    EXPECT_EQ(Probe.VersionDescription, C.Description);
    EXPECT_TRUE(Probe.IEFlags[0]);
    EXPECT_EQ(Probe.IE_Installed(0), C.Major != 0);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Probe.IE_Installed(i), i == C.Major) << i;
    EXPECT_EQ(Probe.IE_Installed(7), false);
    // Wine's secure channel library names no known provider.
    EXPECT_EQ(Probe.CipherStrength, "n/a");
  }
}

TEST_F(BrowserProbeTest, UserSettingsAndEvents) {
  ASSERT_TRUE(Fixture.Ok());
  SetKey("6.00.2800.1106", "", "");
  TBrowserVersionProbe Probe(nullptr);
  EXPECT_EQ(Probe.StartPage, "http://start.test/");
  EXPECT_EQ(Probe.WindowTitle, "Microsoft Internet Explorer");  // missing
  EXPECT_EQ(Probe.UserAgent(), "Test Agent/1.0");
  EXPECT_EQ(Probe.CacheFolder, "C:\\Cache");
  EXPECT_EQ(Probe.CookiesFolder, "C:\\Cookies");
  EXPECT_EQ(Probe.FavoritesFolder, "C:\\Favorites");
  EXPECT_EQ(Probe.HistoryFolder, "n/a");  // empty
  EXPECT_EQ(Probe.DownloadFolder, "C:\\Downloads");
  EXPECT_EQ(Probe.SaveFolder, "C:\\Saved\\");
  EXPECT_EQ(Probe.GetMainSetting("Search Page"), "n/a");
  EXPECT_EQ(Probe.GetFileVersionValue("no such file.dll", "FileVersion"), "n/a");
  EXPECT_EQ(Probe.GetFileVersionValue("shdocvw.dll", "NoSuchString"), "n/a");

  // Writes that are ignored.
  Probe.SetAbout("x");
  Probe.SetUserAgent("x");
  Probe.SetVersion("x");
  EXPECT_NE(Probe.About(), "x");
  EXPECT_EQ(Probe.UserAgent(), "Test Agent/1.0");
  EXPECT_EQ(Probe.Version(), "");

  // Made in code, no event has fired; TriggerEvents fires the installed
  // ones in order, Loaded only when asked to.
  std::vector<std::string> Fired;
  auto Log = [&](const char* Name) { return [&Fired, Name](TObject*) { Fired.push_back(Name); }; };
  Probe.OnNotIE_Installed = Log("not");
  Probe.OnIE_Installed = Log("installed");
  Probe.OnIE5Installed = Log("5");
  Probe.OnIE6Installed = Log("6");
  EXPECT_TRUE(Fired.empty());
  Probe.TriggerEvents();
  EXPECT_EQ(Fired, (std::vector<std::string>{"installed", "6"}));
  Probe.TriggerEventsOnLoaded = false;
  Probe.Loaded();
  EXPECT_EQ(Fired.size(), 2u);
  Probe.TriggerEventsOnLoaded = true;
  Probe.Loaded();
  EXPECT_EQ(Fired.size(), 4u);
}

}  // namespace
