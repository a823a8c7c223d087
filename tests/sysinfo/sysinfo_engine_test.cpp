// The engine on this machine under Wine: every section in order, with the
// machine's true values, and one failing area not stopping the others.
#include <gtest/gtest.h>

#include <cpuid.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "SysInfoTestSupport.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

// Section titles of the report in order, device and drive sections that
// are named after data left out.
const char* const kSectionOrder[] = {
    "Machine", "Operating System", "NT Specific", "Environment", "Folders", "Time Zone", "CPU",
    "CPU Features", "CPU Cache", "Memory", "Display", "Video Modes", "Curve Capabilities",
    "Line Capabilities", "Polygonal Capabilities", "Raster Capabilities", "Text Capabilities",
    "Advanced Power Management", "Media", "Sound", "Network", "Winsock", "Devices", "ODBC", "BDE",
    "DAO", "ADO", "DirectX", "Disks", "Processes", "Printers", "User Startup", "Common Startup",
    "HKLM Run", "HKCU Run", "Run Once"};

std::string Value(const TStringList& Report, const std::string& Section, const std::string& Key) {
  for (const std::string& L : SectionLines(Report, Section))
    if (L.rfind(Key + "=", 0) == 0) return L.substr(Key.size() + 1);
  return "<missing>";
}

void ExpectSectionsInOrder(const TStringList& Report) {
  int Last = -1;
  for (const char* Title : kSectionOrder) {
    const int At = SectionIndex(Report, Title);
    ASSERT_GT(At, Last) << "section [" << Title << "] missing or out of order";
    Last = At;
  }
}

class EngineTest : public testing::Test {
 protected:
  TErrorLog Log;
};

TEST_F(EngineTest, ReportsThisMachineTruly) {
  TBrelSystemInfo Info(nullptr);
  Info.Refresh();
  TStringList R;
  R.Add("before");
  Info.WriteReport(R);
  EXPECT_EQ(R[0], "before");  // appends
  ExpectSectionsInOrder(R);

  SYSTEM_INFO SI;
  GetSystemInfo(&SI);
  EXPECT_EQ(Value(R, "CPU", "Count"), IntToStr(SI.dwNumberOfProcessors));
  unsigned a, b, c, d;
  __cpuid(0, a, b, c, d);
  const char Vendor[13] = {char(b), char(b >> 8), char(b >> 16), char(b >> 24), char(d), char(d >> 8),
                           char(d >> 16), char(d >> 24), char(c), char(c >> 8), char(c >> 16), char(c >> 24), 0};
  const std::string Short = std::string(Vendor) == "AuthenticAMD" ? "AMD"
                            : std::string(Vendor) == "GenuineIntel" ? "Intel" : "";
  EXPECT_EQ(Value(R, "CPU", "Vendor"), Short);
  EXPECT_GT(StrToInt(Value(R, "CPU", "Frequency")), 100);

  MEMORYSTATUSEX MS{};
  MS.dwLength = sizeof MS;
  GlobalMemoryStatusEx(&MS);
  EXPECT_EQ(Value(R, "Memory", "PhysMemTotal"), FormatFloat("0,##", uint64_t(MS.ullTotalPhys)));
  EXPECT_EQ(Value(R, "Memory", "PageSize"), FormatFloat("0,##", uint32_t(SI.dwPageSize)));
  EXPECT_EQ(Value(R, "Memory", "MaxAppAddress"),
            Format("%x", uint64_t(reinterpret_cast<uintptr_t>(SI.lpMaximumApplicationAddress))));

  EXPECT_EQ(Value(R, "Operating System", "Platform"), "Windows NT");
  EXPECT_EQ(Value(R, "Operating System", "Version"), "5.1");
  EXPECT_EQ(Value(R, "Operating System", "BuildNumber"), "2600");
  EXPECT_EQ(Value(R, "Operating System", "CSD"), "Service Pack 3");
  EXPECT_EQ(Value(R, "NT Specific", "ProductType"), "Workstation");
  EXPECT_EQ(Value(R, "NT Specific", "ServicePackMajorVersion"), "3");
  EXPECT_TRUE(SameText(Value(R, "Folders", "Windows"), "C:\\windows"));

  // The Windows drive was selected by Refresh; the report then walks all.
  EXPECT_NE(Value(R, "Disks", "Available").find('C'), std::string::npos);
  EXPECT_EQ(Value(R, "DiskC:", "Type"), "Fixed");
  EXPECT_NE(Value(R, "DiskC:", "Capacity"), "0");

  EXPECT_EQ(Value(R, "Machine", "Name"), CurrentComputerName());
  EXPECT_EQ(Value(R, "Machine", "User"), CurrentUserName());

  // This test program among the processes, by its full path.
  char Self[MAX_PATH];
  GetModuleFileNameA(nullptr, Self, MAX_PATH);
  const std::string Entry = Format("%d=%s", static_cast<int>(GetCurrentProcessId()), Self);
  bool Found = false;
  for (const std::string& L : SectionLines(R, "Processes")) Found = Found || SameText(L, Entry);
  EXPECT_TRUE(Found) << Entry;
  EXPECT_EQ(Info.Processes.FindProcessID(Self), GetCurrentProcessId());
  EXPECT_EQ(Info.Processes.FindProcessID("no such process.exe"), -1);
  EXPECT_EQ(Info.Processes.GetProcessName(-1), "");
  EXPECT_EQ(Info.Processes.GetProcessName(Info.Processes.ProcessCount()), "");

  // The printers the spooler knows: the test run's PDF queue, when there is one.
  DWORD Needed = 0, Printers = 0;
  EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &Needed, &Printers);
  std::vector<BYTE> Buffer(Needed + 1);
  EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, Buffer.data(), Needed, &Needed, &Printers);
  EXPECT_EQ(Value(R, "Printers", "Count"), Format("%d", static_cast<int>(Printers)));
  if (const char* Queue = std::getenv("PRBW_PRINTER")) {
    EXPECT_EQ(Value(R, "Printers", "Count"), "1");
    bool Listed = false;
    for (const std::string& L : SectionLines(R, "Printers")) Listed = Listed || L.find(Queue) != std::string::npos;
    EXPECT_TRUE(Listed) << Queue;
  }
  EXPECT_EQ(Value(R, "Advanced Power Management", "BatteryChargeStatus"), "No Battery");

  // Only the automation object Wine lacks a Version for may have spoken.
  for (const auto& E : Log.Errors) EXPECT_EQ(E.first, "TEngines.GetInfo") << E.second;
}

TEST_F(EngineTest, EmptyReportBeforeAnyRefresh) {
  TBrelSystemInfo Info(nullptr);
  TStringList R;
  Info.WriteReport(R);
  ExpectSectionsInOrder(R);
  EXPECT_EQ(Value(R, "CPU", "Count"), "0");
  EXPECT_EQ(Value(R, "Memory", "PhysMemTotal"), "0");
  EXPECT_EQ(Value(R, "Disks", "Available"), "");
  EXPECT_EQ(Value(R, "Processes", "Count"), "0");
  EXPECT_TRUE(Log.Errors.empty());
}

TEST_F(EngineTest, OneFailingAreaIsShownOnceAndTheOthersAreGathered) {
  TBrelSystemInfo Info(nullptr);
  Info.CPU.Probe.CPUID = [](uint32_t) -> CPUIDRegs { throw EIntOverflow("Integer overflow"); };
  Info.Refresh();
  int CPUErrors = 0;
  for (const auto& E : Log.Errors) CPUErrors += E.first == "TCPU.GetInfo";
  EXPECT_EQ(CPUErrors, 1);
  EXPECT_EQ(Log.Errors.front().first, "TCPU.GetInfo");
  EXPECT_EQ(Log.Errors.front().second, "Integer overflow");
  EXPECT_GT(Info.CPU.Count, 0);  // filled before the failing step
  EXPECT_GT(Info.Memory.PhysicalTotal, 0u);
  EXPECT_GT(Info.Processes.ProcessCount(), 0);
  EXPECT_EQ(Info.Disk.Drive(), "C:");
}

TEST_F(EngineTest, OtherExceptionsLeaveRefreshAtTheirStep) {
  TBrelSystemInfo Info(nullptr);
  Info.CPU.Probe.CPUID = [](uint32_t) -> CPUIDRegs { throw std::runtime_error("not ours"); };
  EXPECT_THROW(Info.Refresh(), std::runtime_error);
  EXPECT_TRUE(Log.Errors.empty());
  EXPECT_EQ(Info.Memory.PhysicalTotal, 0u);  // the step after CPU never ran
}

TEST_F(EngineTest, PumpsBeforeEveryStep) {
  TBrelSystemInfo Info(nullptr);
  int Calls = 0;
  Info.OnProcessMessages = [&] { ++Calls; };
  Info.Refresh();
  EXPECT_EQ(Calls, 16);
  Calls = 0;
  TStringList R;
  Info.WriteReport(R);
  EXPECT_EQ(Calls, 16);  // fifteen areas and once after the last
}

TEST_F(EngineTest, FreedDuringThePumpStopsTheGather) {
  auto* Info = new TBrelSystemInfo(nullptr);
  int Calls = 0;
  Info->OnProcessMessages = [&] {
    if (++Calls == 3) delete Info;  // as a closing form would
  };
  Info->Refresh();
  EXPECT_EQ(Calls, 3);
}

// The start-up gathers while the window is made: the same data as a gather
// in place, its failures held until Refresh shows them on the caller's thread.
TEST_F(EngineTest, AGatherStartedAheadIsTakenByRefresh) {
  TBrelSystemInfo InPlace(nullptr);
  InPlace.Refresh();
  Log.Errors.clear();

  TBrelSystemInfo Info(nullptr);
  std::vector<DWORD> SinkThreads;
  const TGetInfoErrorSink Old = SetGetInfoErrorSink([&](const std::string& Text, const std::string& Caption) {
    SinkThreads.push_back(GetCurrentThreadId());
    Log.Errors.emplace_back(Caption, Text);
  });
  DWORD ProbeThread = 0;
  Info.CPU.Probe.CPUID = [&](uint32_t) -> CPUIDRegs {
    ProbeThread = GetCurrentThreadId();
    throw EIntOverflow("Integer overflow");
  };
  int Pumps = 0;
  Info.OnProcessMessages = [&] { ++Pumps; };
  Info.StartRefresh();
  Info.StartRefresh();  // one at a time
  Sleep(50);
  EXPECT_TRUE(Log.Errors.empty());  // held until Refresh
  Info.Refresh();
  SetGetInfoErrorSink(Old);

  EXPECT_NE(ProbeThread, GetCurrentThreadId());
  ASSERT_FALSE(Log.Errors.empty());
  EXPECT_EQ(Log.Errors.front().first, "TCPU.GetInfo");
  EXPECT_EQ(Log.Errors.front().second, "Integer overflow");
  for (DWORD T : SinkThreads) EXPECT_EQ(T, GetCurrentThreadId());
  TStringList Ahead, Here;
  Info.WriteReport(Ahead);
  InPlace.WriteReport(Here);
  for (const char* S : {"Operating System", "Folders", "Display", "Devices", "Winsock"})
    EXPECT_EQ(SectionLines(Ahead, S), SectionLines(Here, S)) << S;
  EXPECT_GT(Info.Processes.ProcessCount(), 0);

  // Taken once: the next Refresh gathers in place again, pumping between steps.
  Pumps = 0;
  Log.Errors.clear();
  Info.Refresh();
  EXPECT_EQ(Pumps, 16);
  EXPECT_EQ(Log.Errors.size(), 1u);
}

TEST_F(EngineTest, AGatherAheadStoppedByOtherExceptionsRaisesThemInRefresh) {
  TBrelSystemInfo Info(nullptr);
  Info.CPU.Probe.CPUID = [](uint32_t) -> CPUIDRegs { throw std::runtime_error("not ours"); };
  Info.StartRefresh();
  EXPECT_THROW(Info.Refresh(), std::runtime_error);
  EXPECT_EQ(Info.Memory.PhysicalTotal, 0u);  // the step after CPU never ran
}

TEST_F(EngineTest, FreedWhileAGatherAheadRuns) {
  // A slow step: the engine goes while it runs.
  auto Slow = [](uint32_t) -> CPUIDRegs {
    Sleep(200);
    throw EIntOverflow("Integer overflow");
  };
  // Closed at once: the gather stops after its step and is waited for.
  auto* Info = new TBrelSystemInfo(nullptr);
  Info->CPU.Probe.CPUID = Slow;
  Info->StartRefresh();
  delete Info;
  // Closed while Refresh waits for it, as a closing form would.
  Info = new TBrelSystemInfo(nullptr);
  Info->CPU.Probe.CPUID = Slow;
  int Pumps = 0;
  Info->OnProcessMessages = [&] {
    if (++Pumps == 1) delete Info;
  };
  Info->StartRefresh();
  Info->Refresh();
  EXPECT_EQ(Pumps, 1);
  EXPECT_TRUE(Log.Errors.empty());  // held by the engine that went
}

TEST_F(EngineTest, AboutIsFixed) {
  TBrelSystemInfo Info(nullptr);
  const std::string About = Info.About();
  EXPECT_NE(About.find("5.6"), std::string::npos);
  Info.SetAbout("something else");
  EXPECT_EQ(Info.About(), About);
}

TEST_F(EngineTest, EmptyWindowsFolderSelectsADriveWithoutMedia) {
  TBrelSystemInfo Info(nullptr);
  Info.Disk.SetDisk(Info.OS.Folders.Values("Windows").substr(0, 2));  // nothing gathered yet
  EXPECT_EQ(Info.Disk.Drive(), "");
  EXPECT_FALSE(Info.Disk.MediaPresent());
  EXPECT_EQ(Info.Disk.Capacity, 0);
  EXPECT_EQ(Info.Disk.FileSystem, "");
}

TEST_F(EngineTest, OwnedByItsOwner) {
  TComponent Owner(nullptr);
  auto* Info = new TBrelSystemInfo(&Owner);
  EXPECT_EQ(Owner.ComponentCount(), 1);
  EXPECT_EQ(Owner.Components(0), Info);
}

}  // namespace
