// The shell's system views and report-only sections under Wine, through a
// host of the test's own around a plain form: the report sections' lines
// and rows on registry fixtures (device Enum tree, uninstall entries, COM
// classes, Internet Explorer keys) and on this machine, the installed
// software actions, the windows tree and its details, modules and threads
// of this process, clipboard formats, fonts, the drive map, the
// performance tree, and fills that pump messages while a view is left. The
// views are built on a plain form through the shared test host.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../sysinfo/PerfBlockBuilder.h"
#include "../sysinfo/SysInfoTestSupport.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"

#include <shlwapi.h>

#include "shell/Classes.h"
#include "shell/DriveHelpers.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "shell/IEInfoView.h"
#include "shell/ReportSectionViews.h"
#include "services/ReportSections.h"
#include "shell/ShellViews.h"
#include "shell/SystemDataViews.h"
#include "services/SystemViewText.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "shell/WindowsListView.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/NTPerformance.h"
#include "sysinfo/Zorvek_Routines.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UrlCacheSeed.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/Classes.h"
#include "widgets/FontListBox.h"

namespace {

// Started with this switch, the test program is the "uninstaller" of an
// entry: it writes its own file name into the marker file and ends.
const bool UninstallerChild = [] {
  const char* switchText = std::strstr(GetCommandLineA(), "--uninstall-marker=");
  if (!switchText) return false;
  const std::string marker = switchText + std::strlen("--uninstall-marker=");
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  HANDLE f = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, self, static_cast<DWORD>(std::strlen(self)), &written, nullptr);
  CloseHandle(f);
  ExitProcess(0);
}();

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> v;
  for (int i = 0; i < L.Count(); ++i) v.push_back(L[i]);
  return v;
}

std::vector<std::string> Row(TListItem* Item) {
  std::vector<std::string> r{Item->Caption()};
  for (int i = 0; i < Item->SubItems().Count(); ++i) r.push_back(Item->SubItems()[i]);
  return r;
}

std::vector<std::vector<std::string>> Rows(TListView& List) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < List.Items().Count(); ++i) rows.push_back(Row(List.Items()[i]));
  return rows;
}

// The rows whose column Column is Text.
std::vector<std::vector<std::string>> RowsWith(TListView& List, size_t Column, const std::string& Text) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& r : Rows(List))
    if (r.size() > Column && SameText(r[Column], Text)) rows.push_back(r);
  return rows;
}

// The general controls and the panels the views build on.
const char* const kTestPanels = R"(PRBWForm: TForm {
  DataPanel: TPanel {
    Align = alClient
    DataPanelTitle: TPanel { Align = alTop Height = 24 }
    GeneralPanel: TPanel {
      Align = alClient
      GeneralLowerPanel: TPanel {
        Align = alBottom
        Height = 30
        Visible = False
        GeneralActionBtn: TButton { Left = 4 Top = 2 }
        GeneralBtn2: TButton { Left = 90 Top = 2 Visible = False }
      }
      GeneralTimerPanel: TPanel {
        Align = alTop
        Height = 30
        Visible = False
        GeneralTimerCB: TCheckBox { Left = 4 Top = 4 Width = 200 }
        GeneralTimerSE: TSpinEdit { Left = 220 Top = 4 }
      }
    }
  }
}
)";

class SystemViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    ProgressForm = new TProgressForm(Application);
  }
  static void TearDownTestSuite() { ProgressForm->Free(); }

  void SetUp() override {
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 760, 560);
    LoadPanelDescription(*Form, kTestPanels, "test panels", THandlerTable());
    Engine = std::make_unique<TBrelSystemInfo>(nullptr);
    Host.Form = Form;
    Host.EngineObject = Engine.get();
    Host.ReportObject = &Report;
    Host.Shown = 0;
    Views = std::make_unique<TViewRegistry>();
    RegisterShellViews(*Views);
    Views->Install(Host);
  }

  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
  }

  // Builds view Id afresh and fills it, as navigation does.
  void Open(TViewId Id) {
    Host.TearDownSlots();
    TView* view = Views->Find(Id);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Ready());
    view->Build(Host);
    Host.RunFill([&] { view->Fill(Host); });
  }
  TListView& MainList() {
    auto* list = Host.SlotAs<TListView>(TViewSlot::MainList);
    if (!list) throw std::runtime_error("no main list");
    return *list;
  }
  template <class T = TControl>
  T* Ctl(const std::string& Name) {
    return dynamic_cast<T*>(Form->FindComponent(Name));
  }
  void Call(const char* Name) {
    const std::any* found = Form->Handlers().Find(Name);
    ASSERT_NE(found, nullptr) << Name;
    (*std::any_cast<TNotifyEvent>(found))(nullptr);
  }

  TForm* Form = nullptr;
  std::unique_ptr<TBrelSystemInfo> Engine;
  TStringList Report;
  TTestViewHost Host;
  std::unique_ptr<TViewRegistry> Views;
};

// ---- Fills that pump messages ----

TEST_F(SystemViewsTest, WhatWouldLeaveTheViewWaitsForTheOutermostFill) {
  std::vector<std::string> log;
  EXPECT_FALSE(Host.DeferWhileFilling([&] { log.push_back("now"); }));
  EXPECT_FALSE(Host.Filling());
  Host.RunFill([&] {
    EXPECT_TRUE(Host.Filling());
    EXPECT_TRUE(Host.DeferWhileFilling([&] { log.push_back("first"); }));
    EXPECT_TRUE(Host.LeavingView());
    Host.RunFill([&] { EXPECT_TRUE(Host.DeferWhileFilling([&] { log.push_back("second"); })); });
    // Not yet: an inner fill's end is not the outer one's.
    log.push_back("fill ends");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"fill ends", "first", "second"}));
  EXPECT_FALSE(Host.LeavingView());

  // A fill that raises: the waiting step runs, then the error passes on.
  log.clear();
  EXPECT_THROW(Host.RunFill([&] {
    Host.DeferWhileFilling([&] { log.push_back("after error"); });
    throw EListError("fill failed");
  }),
               EListError);
  EXPECT_EQ(log, std::vector<std::string>{"after error"});
  EXPECT_FALSE(Host.Filling());
}

// A teardown asked for while the atom scan runs waits for the scan, which
// stops early rather than fill a list about to go.
TEST_F(SystemViewsTest, TeardownDuringTheAtomScanWaits) {
  Host.TearDownSlots();
  Views->Find(TViewId::GlobalAtoms)->Build(Host);
  TListView* list = &MainList();
  const ATOM atom = GlobalAddAtomA("PrbwViewsTestAtom");
  Host.RunFill([&] { FillSectionList(Host, GlobalAtomsSection(), *list); });
  const int whole = list->Items().Count();
  EXPECT_EQ(RowsWith(*list, 2, "PrbwViewsTestAtom").size(), 1u);

  list->Clear();
  bool tornDown = false;
  Host.RunFill([&] {
    EXPECT_TRUE(Host.DeferWhileFilling([&] {
      Host.TearDownSlots();
      tornDown = true;
    }));
    FillSectionList(Host, GlobalAtomsSection(), *list);
    EXPECT_FALSE(tornDown);
    EXPECT_EQ(Host.Slot(TViewSlot::MainList), list);
    EXPECT_LT(list->Items().Count(), whole);
  });
  EXPECT_TRUE(tornDown);
  EXPECT_EQ(Host.Slot(TViewSlot::MainList), nullptr);
  GlobalDeleteAtom(atom);
}

// ---- Report-only sections ----

TEST_F(SystemViewsTest, CMOSRegisters) {
  Open(TViewId::CMOS);
  // The NT family: the ports are never used, the view stays empty and the
  // section holds only its title.
  ASSERT_TRUE(IsNT());
  EXPECT_EQ(MainList().Items().Count(), 0);
  TStringList report;
  AppendSectionLines(Host, CMOSSection(), report);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"", "[CMOS Values]"}));

  // Where the ports answer: one row and line per register until the first
  // that cannot be read.
  auto reader = [](int R, uint8_t& V) {
    if (R > 0x0B) return false;
    V = static_cast<uint8_t>(R == 0x0A ? 38 : 0x41 + R);
    return true;
  };
  report.Clear();
  FillSectionList(Host, CMOSSection(reader), MainList());
  AppendSectionLines(Host, CMOSSection(reader), report);
  ASSERT_EQ(MainList().Items().Count(), 12);
  EXPECT_EQ(Row(MainList().Items()[0]), (std::vector<std::string>{"00", "Second", "65", "41", "A"}));
  EXPECT_EQ(Row(MainList().Items()[10]), (std::vector<std::string>{"0A", "Status Reg A", "38", "26", "&"}));
  ASSERT_EQ(report.Count(), 14);
  EXPECT_EQ(report[12], "Index:0AStatus Reg A = 38 (hex:26 chr:&");
  EXPECT_EQ(report[13], "Index:0BStatus Reg B = 76 (hex:4C chr:L");
}

TEST_F(SystemViewsTest, HardwarePortsOfTheEnumTree) {
  TRegistryRedirect fixture{"devres", "devresources.reg"};
  ASSERT_TRUE(fixture.Ok());
  Open(TViewId::HardwarePorts);
  const std::vector<std::vector<std::string>> want = {
      {"ports", "ACPI\\PNP0400", "Printer Port", "IRQs: ( 7)"},
      {"ports", "ACPI\\PNP0400", "Printer Port", "Port I/O areas: ( 0378:037F)"},
      {"ports", "ACPI\\PNP0501", "Communications Port (COM1)", "IRQs: ( 4)"},
      {"ports", "ACPI\\PNP0501", "Communications Port (COM1)", "DMA channels: ( 2)"},
      {"ports", "ACPI\\PNP0501", "Communications Port (COM1)", "Port I/O areas: ( 03F8:03FF 02F8:02FF)"},
      {"ports", "ACPI\\PNP0501", "Communications Port (COM1)", "Memory areas: ( 000D0000:000D0FFF)"},
      // Its list ends in the middle of a descriptor: the port before it stays.
      {"ports", "ACPI\\PNP0501", "Communications Port (COM2)", "Port I/O areas: ( 02F8:02FF)"},
  };
  EXPECT_EQ(Rows(MainList()), want);
  EXPECT_EQ(Host.Titles, std::vector<std::string>{"Hardware Port Discovery"});
  EXPECT_FALSE(Host.Busy);

  TStringList report;
  AppendSectionLines(Host, HardwarePortsSection(), report);
  ASSERT_EQ(report.Count(), 2 + static_cast<int>(want.size()));
  EXPECT_EQ(report[1], "[Hardware Ports]");
  EXPECT_EQ(report[2], "ports = ACPI\\PNP0400: Printer Port: IRQs: ( 7)");
  EXPECT_EQ(report[8], "ports = ACPI\\PNP0501: Communications Port (COM2): Port I/O areas: ( 02F8:02FF)");

  // Cancelled in the progress window: the section stops at its title.
  ProgressForm->Cancelled = true;
  report.Clear();
  AppendSectionLines(Host, HardwarePortsSection(), report);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"", "[Hardware Ports]"}));
  ProgressForm->Cancelled = false;

  // Another job running: refused with the busy message, nothing added.
  MainList().Clear();
  Host.Busy = true;
  FillSectionList(Host, HardwarePortsSection(), MainList());
  EXPECT_EQ(MainList().Items().Count(), 0);
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  Host.Busy = false;
}

TEST_F(SystemViewsTest, HardwarePortsOfThisMachine) {
  // Wine's Enum tree holds no resource lists: a title and nothing else.
  Open(TViewId::HardwarePorts);
  EXPECT_EQ(MainList().Items().Count(), 0);
  TStringList report;
  AppendSectionLines(Host, HardwarePortsSection(), report);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"", "[Hardware Ports]"}));
}

TEST_F(SystemViewsTest, NTServices) {
  Open(TViewId::NTServices);
  const int services = MainList().Items().Count();
  EXPECT_GT(services, 5);
  for (const auto& r : Rows(MainList())) {
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[2], "UNKNOWN") << r[0];
  }
  TStringList report;
  AppendSectionLines(Host, NTServicesSection(), report);
  ASSERT_EQ(report.Count(), 2 + services);
  EXPECT_EQ(report[1], "[NT Services]");
  const auto first = Row(MainList().Items()[0]);
  EXPECT_EQ(report[2], first[0] + " = Type:" + first[1] + " Status:" + first[2]);

  // Not the NT family: no list, no section.
  MainList().Clear();
  report.Clear();
  {
    TOSVersionOverride win98(OSVersionOfCode(3, true));
    FillSectionList(Host, NTServicesSection(), MainList());
    AppendSectionLines(Host, NTServicesSection(), report);
  }
  EXPECT_EQ(MainList().Items().Count(), 0);
  EXPECT_EQ(report.Count(), 0);
}

// The two writers take the same rows: the view's list an item a row, the
// report its title and the section's line of each row, in the same order.
TEST_F(SystemViewsTest, ListAndReportLinesComeFromTheSameRows) {
  Open(TViewId::CMOS);
  auto registers = [](int R, uint8_t& V) {
    V = static_cast<uint8_t>(R);
    return R < 0x40;
  };
  const struct {
    const char* Name;
    TReportSection Section;
  } kCases[] = {
      {"CMOS registers", CMOSSection(registers)},
      {"NT services", NTServicesSection()},
      {"DCOM servers", DComServersSection()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    TListView& list = MainList();
    list.Clear();
    FillSectionList(Host, c.Section, list);
    TStringList report;
    report.Add("before");
    AppendSectionLines(Host, c.Section, report);
    ASSERT_GT(list.Items().Count(), 5);
    ASSERT_EQ(report.Count(), 3 + list.Items().Count());
    EXPECT_EQ(report[0], "before");
    EXPECT_EQ(report[1], "");
    EXPECT_EQ(report[2], c.Section.Title);
    for (int i = 0; i < list.Items().Count(); ++i) {
      const std::vector<std::string> row = Row(list.Items()[i]);
      const TSectionRow fromList{row[0], std::vector<std::string>(row.begin() + 1, row.end())};
      ASSERT_EQ(report[3 + i], c.Section.Line(fromList)) << "row " << i;
    }
  }
}

TEST_F(SystemViewsTest, DComServers) {
  const char* const base = "Software\\PrbwTest\\dcom";
  SHDeleteKeyA(HKEY_CURRENT_USER, base);
  ASSERT_TRUE(ImportRegFile(TestDataFile("..\\shell\\dcom.reg")));
  HKEY root = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, base, 0, KEY_READ, &root), ERROR_SUCCESS);
  Host.TearDownSlots();
  Views->Find(TViewId::DComServers)->Build(Host);
  TStringList report;
  FillSectionList(Host, DComServersSection(root), MainList());
  AppendSectionLines(Host, DComServersSection(root), report);
  RegCloseKey(root);
  SHDeleteKeyA(HKEY_CURRENT_USER, base);
  const std::vector<std::vector<std::string>> want = {
      {"Probe Server", "Prbw.Probe.1", "{10000000-0000-0000-0000-000000000001}", "C:\\probe\\probe.dll"},
      // No name: the ProgID stands for it; no in-process server.
      {"Prbw.Local.1", "Prbw.Local.1", "{10000000-0000-0000-0000-000000000002}", "Unknown"},
      // "ProgID" is the first and only subkey; written in other letters.
      {"Only ProgID", "Prbw.Only.1", "{10000000-0000-0000-0000-000000000005}", "Unknown"},
      {"Lower Case", "Prbw.Lower.1", "{10000000-0000-0000-0000-000000000006}", "C:\\lower.dll"},
  };
  EXPECT_EQ(Rows(MainList()), want);
  std::vector<std::string> lines = {"", "[DCom Servers]"};
  for (const auto& r : want) lines.push_back(DComServerLine(r[0], r[1], r[2], r[3]));
  EXPECT_EQ(Lines(report), lines);

  // The classes of this prefix.
  Open(TViewId::DComServers);
  EXPECT_GT(MainList().Items().Count(), 10);
}

TEST_F(SystemViewsTest, GlobalAtoms) {
  const ATOM named = GlobalAddAtomA("PrbwViewsTestAtom");
  const ATOM number = GlobalAddAtomA("#123");
  ASSERT_NE(named, 0);
  Open(TViewId::GlobalAtoms);
  const auto rows = RowsWith(MainList(), 2, "PrbwViewsTestAtom");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{IntToStr(named), "17", "PrbwViewsTestAtom"}));
  // Integer atoms read back as "#123": not listed.
  for (const auto& r : Rows(MainList())) EXPECT_NE(r[2][0], '#') << r[2];
  TStringList report;
  AppendSectionLines(Host, GlobalAtomsSection(), report);
  EXPECT_EQ(report[1], "[Global Atoms]");
  EXPECT_NE(report.IndexOf("id:" + IntToStr(named) + " size:17 = PrbwViewsTestAtom"), -1);
  EXPECT_EQ(report.Count(), 2 + MainList().Items().Count());
  GlobalDeleteAtom(named);
  GlobalDeleteAtom(number);
}

class InstalledSoftwareTest : public SystemViewsTest {
 protected:
  TRegistryRedirect Fixture{"software", "..\\shell\\software.reg"};
  TInstalledSoftwareView* View() { return Views->FindAs<TInstalledSoftwareView>(TViewId::InstalledSoftware); }
  void Select(const std::string& Title) {
    for (int i = 0; i < MainList().Items().Count(); ++i)
      if (MainList().Items()[i]->Caption() == Title) MainList().Items()[i]->SetSelected(true);
  }
  bool EntryExists(const std::string& Subkey) {
    HKEY key = nullptr;
    const bool ok = RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(UninstallKey) + "\\" + Subkey).c_str(), 0,
                                  KEY_READ, &key) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    return ok;
  }
};

TEST_F(InstalledSoftwareTest, ListAndSection) {
  ASSERT_TRUE(Fixture.Ok());
  Open(TViewId::InstalledSoftware);
  EXPECT_EQ(Ctl<TButton>("GeneralActionBtn")->Caption(), "&Uninstall");
  EXPECT_EQ(Ctl<TButton>("GeneralBtn2")->Caption(), "&Remove");
  EXPECT_EQ(Ctl<TButton>("GeneralBtn2")->Hint(), "Remove installed app from Registry");
  // Entries without a display name are left out.
  const std::vector<std::vector<std::string>> want = {
      {"Probe Tool 1.0", "\"C:\\Program Files\\Probe Tool\\uninst.exe\" /S", "ProbeTool"},
      {"Second Tool", "C:\\Tools\\remove.exe", "{20000000-0000-0000-0000-000000000001}"},
  };
  EXPECT_EQ(Rows(MainList()), want);
  TStringList report;
  AppendSectionLines(Host, InstalledSoftwareSection(), report);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"", "[Installed Software]",
                                                      "Probe Tool 1.0 = \"C:\\Program Files\\Probe Tool\\uninst.exe\" /S",
                                                      "Second Tool = C:\\Tools\\remove.exe"}));
}

TEST_F(InstalledSoftwareTest, RemoveAsksAndDeletesOnlyTheEntry) {
  ASSERT_TRUE(Fixture.Ok());
  Open(TViewId::InstalledSoftware);
  TBoxRecorder boxes;
  // Nothing selected: no question.
  Call("RemoveUninstallEntry");
  EXPECT_TRUE(boxes.Texts().empty());

  Select("Second Tool");
  boxes.Answer = IDNO;
  Call("RemoveUninstallEntry");
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0],
            "Are you sure you want to remove this application's uninstalling information from the Registry?\n\r"
            "Doing so may prevent you from uninstalling the application at a later time. Please act with caution.");
  EXPECT_TRUE(EntryExists("{20000000-0000-0000-0000-000000000001}"));
  EXPECT_EQ(MainList().Items().Count(), 2);

  boxes.Answer = IDYES;
  Call("RemoveUninstallEntry");
  EXPECT_FALSE(EntryExists("{20000000-0000-0000-0000-000000000001}"));
  EXPECT_TRUE(EntryExists("ProbeTool"));
  EXPECT_EQ(Rows(MainList()).size(), 1u);
  EXPECT_TRUE(Host.Messages.empty());

  // A data column that would reach the Uninstall key itself or another
  // entry is refused, and said so.
  Select("Probe Tool 1.0");
  for (const char* data : {"", "ProbeTool\\..", "..\\Uninstall", "\\"}) {
    MainList().Items()[0]->SubItems().Put(1, data);
    Call("RemoveUninstallEntry");
    EXPECT_TRUE(EntryExists("ProbeTool")) << data;
    EXPECT_TRUE(EntryExists("NoName")) << data;
  }
  EXPECT_EQ(Host.Messages, std::vector<std::string>(4, "Error removing information from the Registry."));
  EXPECT_EQ(MainList().Items().Count(), 1);
}

TEST_F(InstalledSoftwareTest, UninstallStartsTheQuotedProgram) {
  ASSERT_TRUE(Fixture.Ok());
  // The uninstaller sits in a folder with a blank; a decoy named like the
  // part before the blank must not be what starts.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "prbw un";
  const std::string tool = folder + "\\tool.exe", decoy = std::string(temp) + "prbw.exe";
  const std::string marker = std::string(temp) + "prbw_uninstall_marker.txt";
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  CreateDirectoryA(folder.c_str(), nullptr);
  ASSERT_TRUE(CopyFileA(self, tool.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(self, decoy.c_str(), FALSE));
  DeleteFileA(marker.c_str());

  Open(TViewId::InstalledSoftware);
  Select("Second Tool");
  MainList().Selected()->SubItems().Put(0, tool + " --uninstall-marker=" + marker);
  TBoxRecorder boxes;
  boxes.Answer = IDNO;
  Call("RunUninstall");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Are you sure you want to uninstall this application?"});
  boxes.Answer = IDYES;
  Call("RunUninstall");
  std::string written;
  for (int i = 0; i < 200 && written.empty(); ++i) {
    Sleep(50);
    if (FileExists(marker)) {
      TStringList l;
      try {
        l.LoadFromFile(marker);
      } catch (const std::exception&) {
        continue;
      }
      if (l.Count()) written = l[0];
    }
  }
  EXPECT_TRUE(SameText(written, tool)) << written;
  EXPECT_TRUE(Host.Messages.empty());

  MainList().Selected()->SubItems().Put(0, "C:\\no\\such\\uninstaller.exe /S");
  Call("RunUninstall");
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Unable to invoke uninstall routine"});
  DeleteFileA(marker.c_str());
  DeleteFileA(tool.c_str());
  DeleteFileA(decoy.c_str());
  RemoveDirectoryA(folder.c_str());
}

class IEInfoTest : public SystemViewsTest {
 protected:
  TRegistryRedirect Fixture{"ie", "ie.reg"};
  void SetVersion(const char* Version) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\Microsoft\\Internet Explorer", true));
    reg.WriteString("Version", Version);
  }
};

TEST_F(IEInfoTest, WithoutAKnownVersionOneLine) {
  ASSERT_TRUE(Fixture.Ok());
  SetVersion("9.11.9600.18376");
  Open(TViewId::IEInfo);
  EXPECT_EQ(Lines(Report), std::vector<std::string>{"Internet Explorer is not Installed"});
  EXPECT_EQ(Lines(Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)->Lines()),
            std::vector<std::string>{"Internet Explorer is not Installed"});
  // In a report, under its own title.
  TStringList report;
  ListIEInfo(Host, report, true);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"", "[Internet Explorer]", "Internet Explorer is not Installed"}));
  EXPECT_TRUE(Host.Messages.empty());
}

// The cache lists, over entries committed to the test prefix's cache
// (named after this process; other entries of the prefix may be listed
// beside them).
TEST_F(IEInfoTest, CacheEntriesLandInTheirListsWithDetailsPerSelectedLine) {
  const std::string id = IntToStr(GetCurrentProcessId());
  const std::string cookie = "Cookie:user@ieview" + id + ".test/";
  const std::string seen1 = "Visited:user@http://ieview" + id + ".test/one.html";
  const std::string seen2 = "Visited:user@http://ieview" + id + ".test/two.html";
  const std::string page = "http://ieview" + id + ".test/page.html";
  ASSERT_TRUE(CommitCacheEntry(cookie, COOKIE_CACHE_ENTRY));
  ASSERT_TRUE(CommitCacheEntry(seen1, URLHISTORY_CACHE_ENTRY));
  ASSERT_TRUE(CommitCacheEntry(seen2, URLHISTORY_CACHE_ENTRY));
  ASSERT_TRUE(CommitCacheEntry(page, NORMAL_CACHE_ENTRY));
  Open(TViewId::IEInfo);
  auto* view = dynamic_cast<TIEInfoView*>(Views->Find(TViewId::IEInfo));
  ASSERT_NE(view, nullptr);
  auto index = [](TListBox* List, const std::string& Line) { return List->Items().IndexOf(Line); };
  const struct {
    const char* Name;
    TListBox* List;
    std::vector<std::string> In, NotIn;
  } lists[] = {
      {"cookies", view->Cookies(), {cookie}, {seen1, page}},
      {"history", view->History(), {seen1, seen2}, {cookie, page}},
      {"pages", view->Urls(), {page}, {cookie, seen1}},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.Name);
    for (const std::string& url : l.In) EXPECT_GE(index(l.List, url), 0) << url;
    for (const std::string& url : l.NotIn) EXPECT_LT(index(l.List, url), 0) << url;
  }

  // Two history lines selected: one box each, in the list's order.
  TListBox* history = view->History();
  const int first = std::min(index(history, seen1), index(history, seen2));
  const int second = std::max(index(history, seen1), index(history, seen2));
  history->SetSelected(first, true);
  history->SetSelected(second, true);
  TBoxRecorder boxes;
  Call("HistoryLBDblClick");
  std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const std::string& text = texts[i];
    EXPECT_EQ(text.substr(0, text.find('\r')), history->Items()[i == 0 ? first : second]);
    EXPECT_NE(text.find("\r\nSize: 3\r\nUseCount: "), std::string::npos) << text;
  }

  // A line whose entry has gone since: its URL with empty fields, never
  // the fields of the entry read before it.
  ASSERT_EQ(DeleteUrlCacheEntryA(seen2.c_str()), TRUE);
  boxes.Boxes.clear();
  Call("HistoryLBDblClick");
  texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 2u);
  const std::string gone = texts[index(history, seen2) == first ? 0 : 1];
  EXPECT_EQ(gone, seen2 +
                      "\r\nFile: \r\nSize: \r\nUseCount: \r\nHitRate: \r\nLast Modified Time: \r\nExpire Time: "
                      "\r\nLast Access Time: \r\nLast Sync Time: \r\nHeader Info: ");

  // A click on the cookie list shows the selected cookie once the click
  // is over (the list box reports it at the button's press and release).
  view->Cookies()->SetSelected(index(view->Cookies(), cookie), true);
  boxes.Boxes.clear();
  Call("CookieLBClick");
  Call("CookieLBClick");
  EXPECT_TRUE(boxes.Texts().empty());
  PumpFor(200);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0].substr(0, cookie.size() + 2), cookie + "\r\n");
  for (const std::string* url : {&cookie, &seen1, &page}) DeleteUrlCacheEntryA(url->c_str());
}

TEST_F(IEInfoTest, AFillThatIsLeftListsNoMore) {
  const std::string cookie = "Cookie:user@leave" + IntToStr(GetCurrentProcessId()) + ".test/";
  ASSERT_TRUE(CommitCacheEntry(cookie, COOKIE_CACHE_ENTRY));
  TView* view = Views->Find(TViewId::IEInfo);
  Host.TearDownSlots();
  view->Build(Host);
  auto* ie = dynamic_cast<TIEInfoView*>(view);
  // Another view was asked for while the fill pumps: the lists it would
  // throw away are not filled, and the view goes once the fill is done.
  bool left = false;
  Host.RunFill([&] {
    Host.DeferWhileFilling([&] { left = true; });
    view->Fill(Host);
    EXPECT_EQ(ie->Cookies()->Items().Count(), 0);
    EXPECT_EQ(ie->History()->Items().Count(), 0);
    EXPECT_EQ(ie->Urls()->Items().Count(), 0);
    EXPECT_FALSE(left);
  });
  EXPECT_TRUE(left);
  DeleteUrlCacheEntryA(cookie.c_str());
}

TEST_F(IEInfoTest, ProxySettingsThatCannotBeReadAreWrittenAsNone) {
  ASSERT_TRUE(Fixture.Ok());
  SetVersion("6.00.2800.1106");
  TStringList report;
  ListIEInfo(Host, report, true, [](void*, DWORD*) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  });
  const std::vector<std::string> lines = Lines(report);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "[Internet Explorer]");
  EXPECT_EQ(lines[2], "Internet Explorer is Installed");
  EXPECT_EQ(lines[3], "Version = IE 6.x");
  EXPECT_EQ(lines[4], "Version Number Registry = 6.00.2800.1106");
  EXPECT_EQ(lines[8], "Start Page = http://start.test/");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()),
            (std::vector<std::string>{"Proxy enabled = False", "No registered proxies",
                                      "No registered proxy bypass entries"}));
  // Told once, and the section is whole.
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_NE(Host.Messages[0].find("proxy settings could not be read"), std::string::npos) << Host.Messages[0];

  // Read: the view shows the lines without the title.
  Host.Messages.clear();
  Open(TViewId::IEInfo);
  EXPECT_EQ(Report[0], "Internet Explorer is Installed");
  EXPECT_EQ(Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)->Lines().Count(), Report.Count());
  EXPECT_TRUE(Host.Messages.empty());
}

// ---- Windows tree, modules, threads ----

TTreeNode* FindNode(TTreeView& Tree, const std::string& Text) {
  for (int i = 0; i < Tree.Items().Count(); ++i)
    if (Tree.Items().Item(i)->Text() == Text) return Tree.Items().Item(i);
  return nullptr;
}

TEST_F(SystemViewsTest, WindowsTreeAndDetails) {
  auto* probe = new TForm(Application);
  probe->SetCaption("Prbw Tree Probe");
  probe->SetBounds(40, 50, 300, 200);
  probe->Show();
  auto* silent = new TPanel(probe);
  silent->SetParent(probe);
  silent->SetBounds(10, 20, 100, 40);
  silent->SetCaption("");
  Pump();
  const uint32_t handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(probe->Handle()));
  char className[256] = {};
  GetClassNameA(probe->Handle(), className, 255);

  // Turning to the details with no node selected keeps the tree.
  Host.TearDownSlots();
  Views->Find(TViewId::WindowsList)->Build(Host);
  auto* pages = Ctl<TPageControl>("pc");
  ASSERT_NE(pages, nullptr);
  bool allow = true;
  auto changing = *std::any_cast<TChangingEvent>(Form->Handlers().Find("pcChanging"));
  changing(pages, allow);
  EXPECT_FALSE(allow);

  Host.RunFill([&] { Views->Find(TViewId::WindowsList)->Fill(Host); });
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_NE(tree, nullptr);
  ASSERT_GT(tree->Items().Count(), 3);
  TTreeNode* root = tree->Items().GetFirstNode();
  EXPECT_EQ(root->Text().rfind("Window ", 0), 0u);
  EXPECT_TRUE(root->Selected());
  EXPECT_TRUE(root->Expanded());
  TTreeNode* node = FindNode(*tree, WindowNodeText(handle, "Prbw Tree Probe", className));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Parent(), root);
  EXPECT_EQ(node->ImageIndex(), 2);
  // A window without text: two double quotes.
  char panelClass[256] = {};
  GetClassNameA(silent->Handle(), panelClass, 255);
  TTreeNode* child = FindNode(
      *tree, WindowNodeText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(silent->Handle())), "", panelClass));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Parent(), node);

  node->SetSelected(true);
  allow = false;
  changing(pages, allow);
  EXPECT_TRUE(allow);
  EXPECT_EQ(Ctl<TLabel>("lHandle")->Caption(), Format("%.8X", handle));
  EXPECT_EQ(Ctl<TEdit>("eText")->Text(), "Prbw Tree Probe");
  EXPECT_EQ(Ctl<TLabel>("lClass")->Caption(), className);
  EXPECT_EQ(Ctl<TLabel>("lProcess")->Caption(), Format("%.8X", GetCurrentProcessId()));
  EXPECT_EQ(Ctl<TLabel>("lthread")->Caption(), Format("%.8X", GetCurrentThreadId()));
  RECT r;
  GetWindowRect(probe->Handle(), &r);
  EXPECT_EQ(Ctl<TLabel>("lRect")->Caption(), WindowRectText(r.left, r.top, r.right, r.bottom));
  EXPECT_EQ(Ctl<TLabel>("lcbytes")->Caption().substr(Ctl<TLabel>("lcbytes")->Caption().size() - 2), " B");
  auto* styles = Views->FindAs<TWindowsListView>(TViewId::WindowsList)->Styles();
  ASSERT_NE(styles, nullptr);
  EXPECT_NE(styles->Items().IndexOf("WS_VISIBLE"), -1);
  EXPECT_EQ(Ctl<TLabel>("lws")->Caption().rfind(" Styles: ", 0), 0u);

  // A class without an icon leaves the image empty; one with an icon shows it.
  child->SetSelected(true);
  changing(pages, allow);
  EXPECT_TRUE(Ctl<TImage>("winIcon")->Picture().Graphic() == nullptr ||
              Ctl<TImage>("winIcon")->Picture().Graphic()->Empty());
  EXPECT_EQ(Ctl<TEdit>("eText")->Text(), "");
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.lpszClassName = "PrbwIconProbe";
  RegisterClassA(&wc);
  HWND withIcon = CreateWindowA("PrbwIconProbe", "icon", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                wc.hInstance, nullptr);
  Views->FindAs<TWindowsListView>(TViewId::WindowsList)->ShowWindowDetails(withIcon);
  auto* shown = dynamic_cast<TIcon*>(Ctl<TImage>("winIcon")->Picture().Graphic());
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->Empty());
  // A copy: the picture frees its own, never the class's.
  EXPECT_NE(reinterpret_cast<ULONG_PTR>(shown->Handle()), GetClassLongPtrA(withIcon, GCLP_HICON));
  DestroyWindow(withIcon);
  UnregisterClassA("PrbwIconProbe", wc.hInstance);
  probe->Free();
}

TEST_F(SystemViewsTest, ModulesAndThreadsOfThisProcess) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string exe = ExtractFileName(self);
  const std::string owner = OwnerProcessText(GetCurrentProcessId(), exe);

  Open(TViewId::LoadedModules);
  const auto mine = RowsWith(MainList(), 3, owner);
  ASSERT_FALSE(mine.empty()) << owner;
  bool sawExe = false, sawKernel = false;
  for (const auto& r : mine) {
    ASSERT_EQ(r.size(), 5u);
    if (SameText(r[0], exe)) {
      sawExe = true;
      EXPECT_TRUE(SameText(r[4], self)) << r[4];
      EXPECT_EQ(r[2], Format("%.8X", reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr))));
    }
    if (SameText(r[0], "kernel32.dll")) sawKernel = true;
  }
  EXPECT_TRUE(sawExe);
  EXPECT_TRUE(sawKernel);
  // Every text shows in full: no column is narrower than its widest text,
  // nor than it was made.
  {
    TListView& list = MainList();
    const int32_t made[] = {120, 80, 80, 110, 300};
    for (int c = 0; c < 5; ++c) {
      const int32_t width = list.Column(c)->Width();
      EXPECT_GE(width, made[c]) << c;
      int32_t widest = 0;
      for (int i = 0; i < list.Items().Count(); ++i) {
        TListItem* item = list.Items()[i];
        const std::string text = c == 0 ? item->Caption() : item->SubItems()[c - 1];
        widest = std::max<int32_t>(widest, static_cast<int32_t>(SendMessageA(
                                               list.Handle(), LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str()))));
      }
      EXPECT_GT(width, widest) << c;
    }
  }

  Open(TViewId::RunningThreads);
  const auto thread = RowsWith(MainList(), 0, Format("%.8X", GetCurrentThreadId()));
  ASSERT_EQ(thread.size(), 1u);
  EXPECT_EQ(thread[0][1], owner);
  EXPECT_EQ(thread[0].size(), 5u);
}

// ---- Clipboard, fonts, drive map, performance data ----

TEST_F(SystemViewsTest, ClipboardFormats) {
  Clipboard().SetAsText("probe text");
  Open(TViewId::Clipboard);
  EXPECT_EQ(Ctl<TButton>("GeneralActionBtn")->Caption(), "&Refresh");
  EXPECT_EQ(Ctl<TButton>("GeneralBtn2")->Caption(), "&Clear Clipboard");
  EXPECT_TRUE(Ctl<TButton>("GeneralBtn2")->Visible());
  const auto text = RowsWith(MainList(), 0, "0001");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0][1], "Text");
  const int before = MainList().Items().Count();
  // Clearing leaves the list as it was; a refresh shows the empty clipboard.
  Call("GeneralBtn2Click");
  EXPECT_EQ(MainList().Items().Count(), before);
  EXPECT_EQ(CountClipboardFormats(), 0);
  Call("ClipUpdateBtnClick");
  EXPECT_EQ(MainList().Items().Count(), 0);
}

TEST_F(SystemViewsTest, FontsInTheirOwnFaces) {
  Open(TViewId::Fonts);
  auto* fonts = Views->FindAs<TFontsView>(TViewId::Fonts)->Fonts();
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->Parent(), Ctl<TWinControl>("GeneralPanel"));
  EXPECT_TRUE(Ctl<TControl>("GeneralTimerPanel")->Visible());
  EXPECT_EQ(Ctl<TCheckBox>("GeneralTimerCB")->Caption(), "Only show TrueType fonts");
  EXPECT_EQ(Ctl<TSpinEdit>("GeneralTimerSE")->Value(), 9);
  EXPECT_TRUE(fonts->UseItemFont());
  EXPECT_EQ(fonts->Font().Size(), 9);
  EXPECT_NE(fonts->Items().IndexOf("Tahoma"), -1);
  const int all = fonts->Items().Count();

  // The check box and the spin edit drive the list through their handlers.
  Ctl<TCheckBox>("GeneralTimerCB")->SetChecked(true);
  Call("TTOnlyCBClick");
  EXPECT_TRUE(fonts->TTonly());
  EXPECT_LT(fonts->Items().Count(), all);
  Ctl<TSpinEdit>("GeneralTimerSE")->SetValue(12);
  Call("SpinEdit1Change");
  EXPECT_EQ(fonts->Font().Size(), 12);
  EXPECT_EQ(fonts->ItemHeight(), 24);
  Ctl<TCheckBox>("GeneralTimerCB")->SetChecked(false);
  Call("TTOnlyCBClick");
  EXPECT_EQ(fonts->Items().Count(), all);
}

TEST_F(SystemViewsTest, DriveMap) {
  Open(TViewId::DriveMap);
  auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
  ASSERT_NE(edit, nullptr);
  // "Courier" where the system has it, else a fixed-pitch face it has.
  EXPECT_EQ(edit->Font().Name(), FixedPitchFace("Courier"));
  EXPECT_TRUE(IsFixedPitchFace(edit->Font().Name())) << edit->Font().Name();
  const std::vector<std::string> lines = Lines(edit->Lines());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], DriveMapHeader1);
  EXPECT_EQ(lines[1], DriveMapHeader2);
  EXPECT_EQ(lines.back(), " ");
  bool sawC = false;
  for (const std::string& l : lines)
    if (l.rfind("C Fixed   R/W ", 0) == 0) sawC = true;
  EXPECT_TRUE(sawC) << lines[2];

  EXPECT_TRUE(DriveReady('C'));
  EXPECT_TRUE(DriveReady('c'));
  EXPECT_FALSE(DriveReadOnly('C'));
  EXPECT_FALSE(DriveReadOnly('1'));
  EXPECT_FALSE(DriveReady('1'));
  std::string name;
  EXPECT_EQ(DriveConnectionName(1, name), 1);
  EXPECT_EQ(name, "[]");
  EXPECT_EQ(DriveConnectionName(3, name), 1);
  EXPECT_EQ(name, VolumeLabelText('c'));
  EXPECT_EQ(name, LowerCase(name));
  EXPECT_EQ(VolumeLabelText('C'), UpperCase(name));
}

// Answers the performance query with a block made here.
class TFixturePerformance : public TNTPerformance {
 public:
  using TNTPerformance::TNTPerformance;
  std::vector<uint8_t> Block;

 protected:
  long QueryPerformanceData(const std::string&, uint8_t* Buffer, uint32_t& Size) override {
    if (Size < Block.size()) return ERROR_MORE_DATA;
    std::copy(Block.begin(), Block.end(), Buffer);
    Size = static_cast<uint32_t>(Block.size());
    return ERROR_SUCCESS;
  }
};

std::vector<std::string> TreeLines(TTreeView& Tree) {
  std::vector<std::string> lines;
  for (int i = 0; i < Tree.Items().Count(); ++i) {
    TTreeNode* n = Tree.Items().Item(i);
    lines.push_back(std::string(static_cast<size_t>(2 * n->Level()), ' ') + n->Text() + " #" +
                    IntToStr(n->ImageIndex()));
  }
  return lines;
}

TEST_F(SystemViewsTest, PerformanceTree) {
  // This machine's performance root has no objects: an empty tree.
  Open(TViewId::PerformanceData);
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_NE(tree, nullptr);
  auto* view = Views->FindAs<TPerformanceDataView>(TViewId::PerformanceData);
  EXPECT_NE(view->Performance(), nullptr);
  EXPECT_EQ(tree->Items().Count(), 0);

  TRegistryRedirect fixture{"perflib", "perflib.reg"};
  ASSERT_TRUE(fixture.Ok());
  TFixturePerformance* perf = nullptr;
  view->MakePerformance = [&](TViewHost& H, TViewPart<TNTPerformance>& Part) {
    return perf = Part.MakeAs<TFixturePerformance>(H);
  };
  Host.TearDownSlots();
  EXPECT_EQ(view->Performance(), nullptr);
  Views->Find(TViewId::PerformanceData)->Build(Host);
  ASSERT_NE(perf, nullptr);
  TByteBlob idle, prbw;
  idle.U32(0);
  prbw.U32(1234);
  // A rate counter, and instances with their own counters.
  perf->Block = PerfDataBlock({{2, {{248, 0x10010000, 4, 4}}, TByteBlob().U32(3).Bytes, {}},
                               {230, {{784, 0x00010000, 4, 4}}, {}, {{u"Idle", idle.Bytes}, {u"prbw", prbw.Bytes}}}})
                    .Bytes;
  tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  Host.RunFill([&] { Views->Find(TViewId::PerformanceData)->Fill(Host); });
  EXPECT_EQ(TreeLines(*tree), (std::vector<std::string>{"System #0", "  Processes: 3 /sec #2", "Process #0", "  Idle #1",
                                                         "    ID Process: 0 #2", "  prbw #1", "    ID Process: 1234 #2"}));
  view->MakePerformance = nullptr;
}

}  // namespace
