// The inventory topic views against a fixture engine: each fill's control
// texts as tables, the detail dialogs they open, the read-only check
// boxes, the process actions on two copies of one program, and the main
// monitor's gauges. The shell's views are registered and installed on a
// plain form named like the main form, with the panels of the main form's
// the views build on, through the shared test host; each view builds its
// own controls as navigation has it do.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "shell/DetailDialog.h"
#include "shell/HelpForms.h"
#include "framework/PanelLoader.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/FormText.h"
#include "shell/CPUView.h"
#include "shell/DriveDataView.h"
#include "shell/MainMonitorView.h"
#include "shell/MediaView.h"
#include "shell/MemoryView.h"
#include "shell/NetworkView.h"
#include "shell/PowerView.h"
#include "shell/ShellViews.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "../sysinfo/SysInfoTestSupport.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/SysInv_CPUTables.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/sortlist/SortListView.h"

namespace {

// Started with this switch, the test program is a child process that only
// waits to be ended: two of them are two processes of one name.
const bool SleepingChild = [] {
  if (std::strstr(GetCommandLineA(), "--topics-sleep-child")) {
    Sleep(60000);
    ExitProcess(0);
  }
  return false;
}();

// What a detail dialog showed.
struct TShownDialog {
  std::string Title;
  int Page = -1;
  std::vector<std::pair<std::string, bool>> Checks;
  std::vector<std::pair<std::string, std::string>> Rows;
};

// What the test host does with a detail dialog: its contents recorded.
TShownDialog ReadDialog(TForm& Form) {
  auto& d = dynamic_cast<TSysInvDetailDlg&>(Form);
  TShownDialog shown;
  shown.Title = d.TitlePanel->Caption();
  shown.Page = d.Notebook->PageIndex();
  for (int i = 0; i < d.clb->Items().Count(); ++i) shown.Checks.emplace_back(d.clb->Items()[i], d.clb->Checked(i));
  for (int i = 0; i < d.lv->Items().Count(); ++i) {
    TListItem* item = d.lv->Items()[i];
    shown.Rows.emplace_back(item->Caption(), item->SubItems().Count() ? item->SubItems()[0] : "");
  }
  return shown;
}

// The main form's panels the topic views build on (each view's own panel
// comes with its description), nested as in the main form, and the general
// buttons.
const char* const kTestPanels = R"(PRBWForm: TForm {
  DataPanel: TPanel {
    Align = alClient
    DataPanelTitle: TPanel { Align = alTop Height = 24 }
    GeneralPanel: TPanel {
      GeneralLowerPanel: TPanel {
        Align = alBottom
        Height = 30
        Visible = False
        GeneralActionBtn: TButton { Left = 4 Top = 2 }
        GeneralBtn2: TButton { Left = 90 Top = 2 Visible = False }
      }
    }
  }
}
)";

// The topic panels name the shell's classes besides the class library's.
class TopicViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterShellComponentClasses();
  }
  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    FormatSettings.ShortDateFormat = "mm-dd-yy";
    FormatSettings.LongTimeFormat = "hh:nn:ss";
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 700, 560);
    LoadPanelDescription(*Form, kTestPanels, "test panels", THandlerTable());
    ActionBtn = Ctl<TButton>("GeneralActionBtn");
    Engine = std::make_unique<TBrelSystemInfo>(nullptr);
    Host.Form = Form;
    Host.EngineObject = Engine.get();
    Host.ReportObject = &Report;
    Host.Shown = 13;
    Host.OnModalDialog = [this](TForm& Dialog) {
      Dialogs.push_back(ReadDialog(Dialog));
      return mrOk;
    };
    Views = std::make_unique<TViewRegistry>();
    RegisterShellViews(*Views);
    Views->Install(Host);
  }

  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    FormatSettings = DefaultFormatSettings();
  }

  // View Id's controls as navigation has it build them: the view shown
  // before torn down first.
  void Build(TViewId Id) {
    Host.TearDownSlots();
    Views->Find(Id)->Build(Host);
  }
  template <class V>
  V& View(TViewId Id) {
    return *Views->FindAs<V>(Id);
  }
  TListView* MainList() { return Host.SlotAs<TListView>(TViewSlot::MainList); }

  void Fill(TViewId Id) { Views->Find(Id)->Fill(Host); }
  // A form handler by name, as the panels' controls call it.
  void Call(const char* Name, TObject* Sender) {
    const std::any* found = Form->Handlers().Find(Name);
    ASSERT_NE(found, nullptr) << Name;
    (*std::any_cast<TNotifyEvent>(found))(Sender);
  }
  void TreeChange(TTreeView* Tree, TTreeNode* Node) {
    const std::any* found = Form->Handlers().Find("TreeChange");
    ASSERT_NE(found, nullptr);
    (*std::any_cast<TTVChangedEvent>(found))(Tree, Node);
  }

  template <class T = TControl>
  T* Ctl(const std::string& Name) {
    auto* c = dynamic_cast<T*>(Form->FindComponent(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }

  std::string Text(const std::string& Name) {
    TControl* c = Ctl(Name);
    return c ? c->Caption() : "<missing " + Name + ">";
  }

  struct TExpect {
    const char* Control;
    std::string Want;
  };
  void ExpectTexts(const char* Case, std::initializer_list<TExpect> Table) {
    for (const auto& e : Table) EXPECT_EQ(Text(e.Control), e.Want) << Case << ": " << e.Control;
  }

  struct TRow {
    std::string Caption;
    std::vector<std::string> Sub;
    int Image;
  };
  static void ExpectRows(const char* Case, TListView* List, const std::vector<TRow>& Rows) {
    ASSERT_EQ(List->Items().Count(), static_cast<int>(Rows.size())) << Case;
    for (size_t i = 0; i < Rows.size(); ++i) {
      TListItem* item = List->Items()[static_cast<int>(i)];
      EXPECT_EQ(item->Caption(), Rows[i].Caption) << Case << " row " << i;
      std::vector<std::string> sub;
      for (int j = 0; j < item->SubItems().Count(); ++j) sub.push_back(item->SubItems()[j]);
      EXPECT_EQ(sub, Rows[i].Sub) << Case << " row " << i;
      EXPECT_EQ(item->ImageIndex(), Rows[i].Image) << Case << " row " << i;
    }
  }

  TForm* Form = nullptr;
  TButton* ActionBtn = nullptr;
  std::unique_ptr<TBrelSystemInfo> Engine;
  TStringList Report;
  TTestViewHost Host;
  std::unique_ptr<TViewRegistry> Views;
  std::map<int, std::string>& Status = Host.Status;
  std::vector<TShownDialog> Dialogs;
};

TEST_F(TopicViewsTest, PanelsHoldTheirControls) {
  for (const char* name : {"eWksta", "eSysTime", "lVersion", "bNTSpec", "lCPU", "lL2Unified", "ePT", "eAppAddr", "cbDisplay",
                           "bText", "eBatLife", "eWSStat", "bCli", "cbDrive", "clbFlags", "eTZ", "Label103", "tcStartup",
                           "Gauge1", "Gauge4", "Label107", "Label110", "VersionChecker1", "Checkfornewversion1"})
    EXPECT_NE(Form->FindComponent(name), nullptr) << name;
  // The capability buttons are told apart by their tags.
  EXPECT_EQ(Ctl<TButton>("bCurve")->Tag(), 0);
  EXPECT_EQ(Ctl<TButton>("bText")->Tag(), 4);
  EXPECT_EQ(Ctl<TTabControl>("tcStartup")->Tabs()[2], "HKLM \\ Run");
  // The views' handlers are the form's, by name.
  for (const char* name : {"cmEnvironment", "cmNTSpec", "cmCaps", "cmModes", "cmProto", "cmServ", "cmCli",
                           "cbDriveChange", "clbClickCheck", "tcStartupChange", "TreeChange", "cmProps", "cmProcProps",
                           "cmTerminate", "cmPrintSetup", "About1Click", "ProbewiseXPHelp1Click",
                           "ProbewiseXPHelpTopics1Click", "Checkfornewversion1Click"})
    EXPECT_NE(Form->Handlers().Find(name), nullptr) << name;
  // Every view of the shell is ready.
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 29, 30, 38, 39, 46, 50, 51,
                 58, 64, 65})
    EXPECT_TRUE(Views->Find(id) && Views->Find(id)->Ready()) << id;
}

// F1, then "Get help from the ... help system", where the platform lays out
// no page (the help viewer's topic pane would stay white): the view's page,
// taken out of the help file the build compiles, goes to the system's
// browser, and the status line names it.
TEST_F(TopicViewsTest, HelpPagesGoToTheSystemsBrowserWhereNoPageIsLaidOut) {
  const std::string saved = Application->HelpFile();
  Application->SetHelpFile(ExpandFileName(ExtractFilePath(Application->ExeName()) + "..\\..\\prbw.chm"));
  const std::string page = IncludeTrailingBackslash(GetTempPath()) + "Probewise XP Help\\processes.htm";
  Ctl<TPanel>("DataPanelTitle")->SetCaption("Process Information");
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "a browser opens it" : "no program opens pages");
    DeleteFileA(page.c_str());
    Host.OwnBrowser = false;
    Host.BrowserOpens = opens;
    Host.Browsed.clear();
    Status.clear();
    TBoxRecorder boxes;
    TWhileModal choose([] {
      if (THelpForm* form = ShowingForm<THelpForm>()) form->SpeedButton2->Click();
    });
    Call("ProbewiseXPHelpTopics1Click", nullptr);
    EXPECT_TRUE(boxes.Boxes.empty()) << (boxes.Boxes.empty() ? "" : boxes.Boxes[0].Text);
    // View 13 has help context 170, the page of the processes.
    EXPECT_EQ(Host.Browsed, std::vector<std::string>{page});
    TStringList lines;
    lines.LoadFromFile(page);
    EXPECT_NE(lines.Text().find("<h1>Processes</h1>"), std::string::npos);
    EXPECT_TRUE(FileExists(ExtractFilePath(page) + "prbw.css")) << "the page's style sheet is beside it";
    EXPECT_EQ(Status[3], opens ? "Help page opened in the system's browser: " + page
                               : "Help page written, but no program is registered to open it: " + page);
  }
  Application->SetHelpFile(saved);
}

using PanelLoader = TUIClassesTest;

// Descriptions that do not fit the form are refused with the line at fault.
TEST_F(PanelLoader, MergesIntoExistingComponentsAndReportsMisfits) {
  TForm form(nullptr);
  form.SetName("Host");
  auto* panel = new TPanel(&form);
  panel->SetName("P1");
  panel->SetParent(&form);
  THandlerTable handlers;
  int clicks = 0;
  handlers.Add("Clicked", std::function<void(TObject*)>([&](TObject*) { ++clicks; }));
  LoadPanelDescription(form, "Host: TWhatever {\n P1: TPanel {\n  B1: TButton { Caption = \"Go\" OnClick = Clicked }\n }\n}\n",
                       "ok.frm", handlers);
  auto* button = dynamic_cast<TButton*>(form.FindComponent("B1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Parent(), panel);
  EXPECT_EQ(button->Owner(), &form);
  button->Click();
  EXPECT_EQ(clicks, 1);
  struct {
    const char* Text;
    const char* Want;
  } cases[] = {
      {"Host: TForm {\n P1: TButton { }\n}\n", "bad.frm line 2"},
      {"Host: TForm {\n P2: TPanel {\n  B2: TButton { OnClick = Nobody }\n }\n}\n", "bad.frm line 3"},
      {"Host: TForm {\n X: TNoSuchClass { }\n}\n", "bad.frm line 2"},
      {"Host: TForm {\n P1: TPanel { Colour = clRed }\n}\n", "bad.frm line 2"},
      {"Host: TForm {", "bad.frm"},
  };
  for (const auto& c : cases) {
    try {
      LoadPanelDescription(form, c.Text, "bad.frm", handlers);
      ADD_FAILURE() << c.Text;
    } catch (const EFormDescriptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Want), std::string::npos) << e.what();
    }
  }
}

TEST_F(TopicViewsTest, MachineMemoryDisplayTexts) {
  TMachine& m = Engine->Machine;
  m.Name = "LABPC";
  m.User = "tester";
  m.BIOSName = "Award Modular BIOS";
  m.BIOSCopyright = "(c) 1984-98";
  m.BIOSDate = "08/22/02";
  m.BIOSExtendedInfo = "";
  m.LastBoot = EncodeDate(2002, 8, 22) + EncodeTime(10, 15, 3, 0);
  m.SystemUpTime = 3661.6;
  Build(TViewId::Machine);
  Fill(TViewId::Machine);
  ExpectTexts("machine", {{"eWksta", "LABPC"},
                          {"eUser", "tester"},
                          {"eBIOSName", "Award Modular BIOS"},
                          {"eBIOSCopy", "(c) 1984-98"},
                          {"eBIOSDate", "08/22/02"},
                          {"eBIOSExt", ""},
                          {"eLastBoot", "08-22-02 10:15:03"},
                          {"eSysTime", FormatDuration(true, false, false, 3662)}});

  TMemory& mem = Engine->Memory;
  mem.PhysicalTotal = 6442450944ull;  // 6 GiB: more than 32 bits hold
  mem.PhysicalFree = 0;
  mem.PageFileTotal = 0;
  mem.PageFileFree = 1536;
  mem.VirtualTotal = 140737488224256ull;
  mem.VirtualFree = 140737400000000ull;
  mem.MemoryLoad = 37;
  mem.AllocGranularity = 65536;
  mem.MinAppAddress = 0x10000;
  mem.MaxAppAddress = 0x7FFFFFFEFFFFull;
  mem.PageSize = 4096;
  Build(TViewId::Memory);
  Fill(TViewId::Memory);
  ExpectTexts("memory", {{"ePT", "6,442,450,944"},
                         // frees show 0, totals of 0 show nothing
                         {"ePF", "0"},
                         {"eFT", ""},
                         {"eFF", "1,536"},
                         {"eVT", "140,737,488,224,256"},
                         {"eVF", "140,737,400,000,000"},
                         {"eAG", "65,536"},
                         {"eAppAddr", "00010000 - 7FFFFFFEFFFF"},
                         {"ePS", "4,096"}});
  EXPECT_EQ(View<TMemoryView>(TViewId::Memory).Load()->Progress(), 37);

  TDisplay& d = Engine->Display;
  d.Adapter = "Wine Display";
  d.Chipset = "WineChip";
  d.DAC = "8 bit";
  d.Memory = 16777216;
  d.BIOSVersion = "1.0";
  d.BIOSDate = "01/01/02";
  d.Technology = "Raster Display";
  d.HorzRes = 1280;
  d.VertRes = 1024;
  d.ColorDepth = 24;
  d.PixelWidth = 36;
  d.PixelHeight = 36;
  d.PixelDiagonal = 51;
  d.FontResolution = 96;
  Build(TViewId::Display);
  Fill(TViewId::Display);
  ExpectTexts("display", {{"eChip", "WineChip"},
                          {"eDAC", "8 bit"},
                          {"eMem", "16777216"},
                          {"eBIOS", "1.0 (01/01/02)"},
                          {"lTech", "Technology: Raster Display"},
                          {"lMetrics", "Metrics: 1280 x 1024 - 24 bit"},
                          {"lPixW", "Pixel Width: 36"},
                          {"lPixH", "Pixel Height: 36"},
                          {"lPixD", "Pixel Diagonal: 51"},
                          {"lFontRes", "Font Resolution: 96 dpi"}});
  auto* combo = Ctl<TComboBox>("cbDisplay");
  ASSERT_EQ(combo->Items().Count(), 1);
  EXPECT_EQ(combo->Items()[0], "Wine Display");
  EXPECT_EQ(combo->ItemIndex(), 0);
  // Filled once a run: a second visit adds no adapter and changes nothing.
  d.Adapter = "Other Display";
  d.Chipset = "OtherChip";
  Build(TViewId::Display);
  Fill(TViewId::Display);
  EXPECT_EQ(combo->Items().Count(), 1);
  EXPECT_EQ(Text("eChip"), "WineChip");
}

// A view binds its panel's controls when it is built: a control renamed
// away, or one of another class under its name, fails there, naming the
// view and the control. What the view made goes when it is torn down.
TEST_F(TopicViewsTest, BuildNamesTheViewAndTheControlItLacks) {
  auto* edit = Ctl<TEdit>("ePT");
  edit->SetName("ePTRenamed");
  auto* label = Ctl<TLabel>("lVendor");
  label->SetName("lVendorRenamed");
  auto* standIn = new TEdit(Form);
  standIn->SetName("lVendor");
  const struct {
    TViewId View;
    const char* Want;
  } cases[] = {
      {TViewId::Memory, "needs the main form's ePT, which is missing"},
      {TViewId::CPU, "needs the main form's lVendor, which is a TEdit"},
  };
  for (const auto& c : cases) {
    try {
      Build(c.View);
      ADD_FAILURE() << c.Want;
    } catch (const EComponentError& e) {
      const std::string owner = ViewOwnerName(ViewNumber(c.View));
      EXPECT_EQ(std::string(e.what()).rfind(owner + " ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Want), std::string::npos) << e.what();
    }
  }
  standIn->Free();
  edit->SetName("ePT");
  label->SetName("lVendor");

  Build(TViewId::Memory);
  ASSERT_NE(View<TMemoryView>(TViewId::Memory).Load(), nullptr);
  EXPECT_GT(Host.PartCount(), 0u);
  Host.TearDownSlots();
  EXPECT_EQ(View<TMemoryView>(TViewId::Memory).Load(), nullptr);
  EXPECT_EQ(Host.PartCount(), 0u);
}

TEST_F(TopicViewsTest, PowerTexts) {
  struct {
    const char* Name;
    uint8_t AC, Flag, Percent;
    uint32_t Life, Full;
    const char *WantAC, *WantBat;
    std::string WantFull, WantLife;
    int WantGauge;
  } cases[] = {
      // No battery reading (255): both times unknown, the gauge left as it was.
      {"desktop", 1, 128, 255, 0xFFFFFFFF, 0xFFFFFFFF, "Online", "No Battery", "<info not available>",
       "<info not available>", 42},
      {"on battery", 0, 1, 80, 5400, 7200, "Offline", "High", FormatDuration(true, false, false, 7200),
       FormatDuration(true, false, false, 5400), 80},
      // Charging on the mains: the percentage is known, the remaining time is not.
      {"charging", 1, 8, 55, 0xFFFFFFFF, 7200, "Online", "Charging", FormatDuration(true, false, false, 7200),
       "<info not available>", 55},
  };
  Build(TViewId::Power);
  TGauge* charge = View<TPowerView>(TViewId::Power).Charge();
  for (const auto& c : cases) {
    charge->SetProgress(42);
    Engine->APM.SetFromStatus(c.AC, c.Flag, c.Percent, c.Life, c.Full);
    Fill(TViewId::Power);
    ExpectTexts(c.Name, {{"eAC", c.WantAC}, {"eBat", c.WantBat}, {"eBatFull", c.WantFull}, {"eBatLife", c.WantLife}});
    EXPECT_EQ(charge->Progress(), c.WantGauge) << c.Name;
  }
}

TEST_F(TopicViewsTest, OperatingSystemAndCPU) {
  TOperatingSystem& os = Engine->OS;
  os.MajorVersion = 5;
  os.MinorVersion = 1;
  os.BuildNumber = 2600;
  os.CSD = "Service Pack 3";
  os.RegisteredUser = "Lab";
  os.RegisteredOrg = "Brel & Co";
  os.DVDRegion = "2";
  os.NTSpecific.ProductType = TNtProductType::ptWorkStation;
  os.Folders.SetText("Windows=C:\\windows\r\nFonts=\r\nSystem=C:\\windows\\system32\r\n");
  Build(TViewId::OperatingSystem);
  Fill(TViewId::OperatingSystem);
  ASSERT_TRUE(IsNT()) << "the test prefix runs as Windows XP";
  ExpectTexts("os", {{"lVersion", OSName() + " - Workstation"},
                     {"lCSD", "Service Pack 3"},
                     {"lVerNo", "Version: 5.1.2600"},
                     {"eRegUser", "Lab"},
                     {"eRegOrg", "Brel & Co"},
                     {"lDVD", "DVD Region: 2"}});
  EXPECT_EQ(Ctl<TButton>("bNTSpec")->Enabled(), Is2000() || IsXP());
  // Folders without a location are left out.
  ExpectRows("folders", MainList(), {{"Windows", {"C:\\windows"}, -1}, {"System", {"C:\\windows\\system32"}, -1}});

  TCPU& cpu = Engine->CPU;
  cpu.Count = 2;
  cpu.Vendor = " AMD ";
  cpu.VendorID = "Athlon XP ";
  cpu.Frequency = 1400;
  cpu.VendorEx = "Advanced Micro Devices";
  cpu.SerialNumber = "";
  cpu.Transistors = 37500000;
  cpu.CodeName = "Palomino";
  cpu.Family = 6;
  cpu.Model = 6;
  cpu.Stepping = 2;
  cpu.Features.MMX = true;
  cpu.FDIVBug = true;
  cpu.Cache.L1Data = 64;
  cpu.Cache.L1Code = 64;
  cpu.Cache.Level1 = 0;
  cpu.Cache.Level2 = 256;
  Build(TViewId::CPU);
  Fill(TViewId::CPU);
  ExpectTexts("cpu", {{"lCPU", "2 x AMD Athlon XP - 1400 MHz"},
                      {"lVendor", "Vendor: Advanced Micro Devices"},
                      {"lSerial", "Serial Number: "},
                      {"lTrans", "Transistors: 37500000"},
                      {"lCodename", "Code Name: Palomino"},
                      {"lModel", "Family 6  Model 6  Stepping 2"},
                      {"lL1Data", "Level 1 Data Cache: 64 Kb"},
                      {"lL1Code", "Level 1 Instruction Cache: 64 Kb"},
                      {"lL1Unified", "Level 1 Unified Cache: 0 Kb"},
                      {"lL2Unified", "Level 2 Unified Cache: 256 Kb"}});
  // Every feature after the section title, then the division flaw.
  TCheckListBox* features = View<TCPUView>(TViewId::CPU).Features();
  ASSERT_NE(features, nullptr);
  ASSERT_EQ(features->Items().Count(), CPUFeatureCount + 1);
  for (int i = 0; i < CPUFeatureCount; ++i) {
    EXPECT_EQ(features->Items()[i], CPUFeatureKey(i));
    EXPECT_EQ(features->Checked(i), cpu.Features.Flag(i)) << CPUFeatureKey(i);
  }
  EXPECT_EQ(features->Items()[CPUFeatureCount], "FDIV Bug");
  EXPECT_TRUE(features->Checked(CPUFeatureCount));
}

TEST_F(TopicViewsTest, ListTopics) {
  TMedia& media = Engine->Media;
  media.Devices.SetText("Game port\r\nSound card\r\nMIDI box\r\n");
  media.GamePortIndex = 0;
  media.SoundCardIndex = 1;
  media.WAVEOut.SetText("Wine wave out\r\n");
  media.MIDIIn.SetText("Wine MIDI in\r\n");
  media.Mixer.SetText("Wine mixer\r\n");
  Build(TViewId::Media);
  Fill(TViewId::Media);
  ExpectRows("media devices", MainList(), {{"Game port", {}, 21}, {"Sound card", {}, 15}, {"MIDI box", {}, 19}});
  ExpectRows("media drivers", View<TMediaView>(TViewId::Media).Drivers(),
             {{"Wine wave out", {"Wave Out"}, 31}, {"Wine MIDI in", {"MIDI In"}, 30}, {"Wine mixer", {"Mixer"}, 32}});

  TNetwork& net = Engine->Network;
  net.Adapters.SetText("Loopback\r\nEthernet card\r\n");
  net.CardAdapterIndex = 1;
  net.IPAddresses.SetText("127.0.0.1\r\n10.0.0.2\r\n");
  net.MACAddresses.SetText("00:11:22:33:44:55\r\n");
  net.WinSock.Description = "WinSock 2.0";
  net.WinSock.MajorVersion = 2;
  net.WinSock.MinorVersion = 2;
  net.WinSock.Status = "Running";
  Build(TViewId::Network);
  Fill(TViewId::Network);
  ExpectRows("adapters", MainList(), {{"Loopback", {}, 22}, {"Ethernet card", {}, 15}});
  EXPECT_EQ(View<TNetworkView>(TViewId::Network).IPAddresses()->Items().Text(), "127.0.0.1\r\n10.0.0.2\r\n");
  EXPECT_EQ(View<TNetworkView>(TViewId::Network).MACAddresses()->Items().Text(), "00:11:22:33:44:55\r\n");
  ExpectTexts("winsock", {{"eWSDesc", "WinSock 2.0"}, {"eWSVer", "2.2"}, {"eWSStat", "Running"}});

  TPrinters& p = Engine->Printers;
  p.Names.SetText("Laser\r\nShared\r\nPDF\r\n");
  p.Ports.SetText("LPT1:\r\n\\\\server\\laser\r\nFILE:\r\n");
  p.DefaultIndex = 1;
  Build(TViewId::Printers);
  Fill(TViewId::Printers);
  ExpectRows("printers", MainList(),
             {{"Laser", {"LPT1:"}, 35}, {"Shared", {"\\\\server\\laser"}, 38}, {"PDF", {"FILE:"}, 35}});

  TEngines& e = Engine->Engines;
  e.ODBC = "3.520.7713.0";
  e.BDE = "";
  e.DAO = "3.60";
  e.ADO = UnknownEngineVersion;
  Build(TViewId::Database);
  Fill(TViewId::Database);
  ExpectRows("engines", MainList(),
             {{"Open Database Connectivity 3.520.7713.0", {}, -1},
              {"Borland Database Engine not found", {}, -1},
              {"Microsoft Data Access Objects 3.60", {}, -1},
              {"Microsoft ActiveX Data Objects (version unknown)", {}, -1}});

  // An empty DirectX version leaves the list as it was.
  TDirectX& dx = Engine->DirectX;
  dx.Version = "";
  dx.Direct3D.SetText("HAL\r\n");
  Build(TViewId::DirectX);
  MainList()->Items().Add()->SetCaption("earlier");
  Fill(TViewId::DirectX);
  ExpectRows("no DirectX", MainList(), {{"earlier", {}, -1}});
  dx.Version = "4.09.00.0904";
  dx.DirectMusic.SetText("Microsoft Synthesizer\r\n");
  dx.DirectPlay.SetText("Serial\r\nTCP/IP\r\n");
  Fill(TViewId::DirectX);
  ExpectRows("DirectX", MainList(),
             {{"Installed version: 4.09.00.0904", {}, 34},
              {"HAL", {"Direct3D"}, 34},
              {"Microsoft Synthesizer", {"DirectMusic"}, 34},
              {"Serial", {"DirectPlay"}, 34},
              {"TCP/IP", {"DirectPlay"}, 34}});
}

TEST_F(TopicViewsTest, DriveDataWithoutCapacity) {
  Engine->Disk.AvailableDisks = "ACD";
  Engine->OS.Folders.SetText("Windows=c:\\windows\r\n");
  int selected = 0;
  Views->FindAs<TDriveDataView>(TViewId::DriveData)->SelectDrive = [&](TDisk& Disk, const std::string& Drive) {
    ++selected;
    EXPECT_EQ(Drive, "C:");
    Disk.MediaType = TMediaType::dtCDROM;
    Disk.FileSystem = "CDFS";
    Disk.SerialNumber = "1234-ABCD";
    Disk.VolumeLabel = "EMPTY";
    // No medium: nothing can be read.
    Disk.Capacity = 0;
    Disk.FreeSpace = 0;
    Disk.BytesPerSector = 2048;
    Disk.SectorsPerCluster = 1;
    Disk.FreeClusters = 0;
    Disk.TotalClusters = 0;
    Disk.FileFlags.Clear();
    Disk.FileFlags.Include(fsCaseIsPreserved);
    Disk.FileFlags.Include(fsLongFileNames);
  };
  Build(TViewId::DriveData);
  TGauge* used = View<TDriveDataView>(TViewId::DriveData).UsedGauge();
  used->SetProgress(77);
  Form->Show();
  Pump();
  Fill(TViewId::DriveData);
  EXPECT_EQ(selected, 1);
  auto* combo = Ctl<TComboBox>("cbDrive");
  ASSERT_EQ(combo->Items().Count(), 3);
  EXPECT_EQ(combo->Items()[0], "A:");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Items()[1], "C: [EMPTY]");
  EXPECT_EQ(used->Progress(), 0);
  ExpectTexts("drive", {{"lDriveType", MediaTypeToText(TMediaType::dtCDROM) + " - CDFS"},
                        {"eDSN", "1234-ABCD"},
                        {"lCapacity", "Capacity: 0 B"},
                        {"lFree", "Free space: 0 B"},
                        {"lBPS", "Bytes/sector: 2048"},
                        {"lSPC", "Sector/cluster: 1"},
                        {"lFC", "Free clusters: 0"},
                        {"lTC", "Total clusters: 0"}});
  EXPECT_FALSE(Text("eUNC").empty());
  // The same drive again: labelled once.
  Call("cbDriveChange", combo);
  EXPECT_EQ(combo->Items()[1], "C: [EMPTY]");

  // The flags show the drive's state; clicks and the space bar change nothing.
  auto* flags = Ctl<TCheckListBox>("clbFlags");
  ASSERT_EQ(flags->Items().Count(), 12);
  std::vector<bool> shown;
  for (int i = 0; i < 12; ++i) shown.push_back(flags->Checked(i));
  EXPECT_TRUE(shown[0]);
  EXPECT_FALSE(shown[1]);
  for (int i : {0, 1, 6}) {
    TRectI r = flags->ItemRect(i);
    PostMessageA(flags->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.Left + 6, (r.Top + r.Bottom) / 2));
    PostMessageA(flags->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(r.Left + 6, (r.Top + r.Bottom) / 2));
    Pump();
    for (int j = 0; j < 12; ++j) EXPECT_EQ(flags->Checked(j), shown[j]) << "click on flag " << i << ", flag " << j;
  }
  flags->SetItemIndex(3);
  PostMessageA(flags->Handle(), WM_CHAR, ' ', 0);
  Pump();
  for (int j = 0; j < 12; ++j) EXPECT_EQ(flags->Checked(j), shown[j]) << "space bar, flag " << j;

  // A drive with data: the gauge shows the part in use.
  Views->FindAs<TDriveDataView>(TViewId::DriveData)->SelectDrive = [](TDisk& Disk, const std::string&) {
    Disk.Capacity = 8000000000ll;
    Disk.FreeSpace = 2000000000ll;
  };
  Call("cbDriveChange", combo);
  EXPECT_EQ(used->Progress(), 75);
  EXPECT_EQ(Text("lCapacity"), "Capacity: 8,000,000,000 B");
}

TEST_F(TopicViewsTest, DateTimeTexts) {
  TTimeZone& tz = Engine->OS.TimeZone;
  tz.DisplayName = "(GMT+01:00) Amsterdam, Berlin";
  tz.StandardName = "W. Europe Standard Time";
  tz.DaylightName = "W. Europe Daylight Time";
  tz.StandardStart = EncodeDate(2002, 10, 27) + EncodeTime(3, 0, 0, 0);
  tz.DaylightStart = 0;  // no daylight saving
  tz.StandardBias = 0;
  tz.DaylightBias = -60;
  Build(TViewId::DateTime);
  Fill(TViewId::DateTime);
  ExpectTexts("time zone", {{"eTZ", "(GMT+01:00) Amsterdam, Berlin"},
                            {"gbStd", " W. Europe Standard Time "},
                            {"gbDay", " W. Europe Daylight Time "},
                            {"eStdStart", DateTimeToStr(EncodeDate(2002, 10, 27) + EncodeTime(3, 0, 0, 0))},
                            {"edayStart", ""},
                            {"eStdBias", "0"},
                            {"eDayBias", "-60"}});
  EXPECT_TRUE(std::regex_match(Text("Label103"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})"))) << Text("Label103");
}

TEST_F(TopicViewsTest, StartupTabs) {
  const std::string value = "PrbwTopicsTest";
  {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Run", true));
    r.WriteString(value, "C:\\tools\\tray.exe /min");
  }
  Engine->Startup.GetInfo();
  Build(TViewId::Startup);
  TListView* list = MainList();
  auto* tabs = Ctl<TTabControl>("tcStartup");
  tabs->SetTabIndex(3);  // HKCU \ Run
  Fill(TViewId::Startup);
  bool found = false;
  for (int i = 0; i < list->Items().Count(); ++i) {
    TListItem* item = list->Items()[i];
    EXPECT_EQ(item->ImageIndex(), 23);
    if (item->Caption() == value) {
      found = true;
      EXPECT_EQ(item->SubItems()[0], "C:\\tools\\tray.exe /min");
    }
  }
  EXPECT_TRUE(found);
  tabs->SetTabIndex(5);  // WIN.INI
  Call("tcStartupChange", tabs);
  EXPECT_EQ(list->Items().Count(), Engine->Startup.GetWinIniRunCount());
  TRegistry r;
  if (r.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Run", false)) r.DeleteValue(value);
}

TEST_F(TopicViewsTest, ListDialogs) {
  TDisplay& d = Engine->Display;
  d.PolygonCaps.Include(pcRectangles);
  d.Modes.SetText("640 x 480, 256 colors\r\n800 x 600, 65536 colors\r\n");
  Engine->Network.Protocols.SetText("TCP/IP\r\n");
  Engine->OS.Environment.SetText("PATH=C:\\windows\r\nTEMP=C:\\temp\r\n");
  Engine->OS.NTSpecific.InstalledSuites.Include(suTerminal);
  TButton* poly = Ctl<TButton>("bPoly");
  Call("cmCaps", poly);
  Call("cmModes", nullptr);
  Call("cmProto", nullptr);
  Call("cmEnvironment", nullptr);
  Call("cmNTSpec", nullptr);
  ASSERT_EQ(Dialogs.size(), 5u);

  TStringList polygon;
  d.WritePolygonCaps(polygon);
  EXPECT_EQ(Dialogs[0].Title, "Polygonal Capabilities");
  EXPECT_EQ(Dialogs[0].Page, 1);
  ASSERT_EQ(Dialogs[0].Checks.size(), static_cast<size_t>(polygon.Count() - 1));
  for (int i = 1; i < polygon.Count(); ++i) {
    EXPECT_EQ(Dialogs[0].Checks[i - 1].first, polygon.Names(i));
    EXPECT_EQ(Dialogs[0].Checks[i - 1].second, polygon.ValueFromIndex(i) == "1") << polygon[i];
  }
  using TChecks = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(Dialogs[1].Title, "Supported Video Modes");
  EXPECT_EQ(Dialogs[1].Checks, (TChecks{{"640 x 480, 256 colors", true}, {"800 x 600, 65536 colors", true}}));
  EXPECT_EQ(Dialogs[2].Title, "Protocols");
  EXPECT_EQ(Dialogs[2].Checks, (TChecks{{"TCP/IP", true}}));
  EXPECT_EQ(Dialogs[3].Title, "Environment");
  EXPECT_EQ(Dialogs[3].Page, 3);
  EXPECT_EQ(Dialogs[3].Rows, (std::vector<std::pair<std::string, std::string>>{{"PATH", "C:\\windows"}, {"TEMP", "C:\\temp"}}));
  EXPECT_EQ(Dialogs[4].Title, "Installed Suites");
  ASSERT_EQ(Dialogs[4].Checks.size(), 8u);
  EXPECT_EQ(Dialogs[4].Checks[4], (std::pair<std::string, bool>{"Terminal Services", true}));
  EXPECT_FALSE(Dialogs[4].Checks[0].second);
}

TEST_F(TopicViewsTest, DeviceTreeAndProperties) {
  {
    // The device tree of the engine's own fixture.
    TRegistryRedirect redirect("devices", "devices.reg");
    ASSERT_TRUE(redirect.Ok());
    Engine->Devices.GetInfo();
  }
  ASSERT_GT(Engine->Devices.DeviceCount, 2);
  Build(TViewId::Devices);
  Fill(TViewId::Devices);
  TTreeView* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->Items().RootCount(), 1);
  TTreeNode* root = tree->Items().Root(0);
  EXPECT_EQ(root->Text(), ReadComputerName());
  EXPECT_EQ(root->ImageIndex(), 0);
  int devices = 0;
  TTreeNode* device = nullptr;
  for (int i = 0; i < root->Count(); ++i) {
    TTreeNode* cls = root->Item(i);
    EXPECT_GT(cls->Count(), 0) << cls->Text();
    for (int j = 0; j + 1 < cls->Count(); ++j)
      EXPECT_LE(CompareText(cls->Item(j)->Text(), cls->Item(j + 1)->Text()), 0) << cls->Text();
    devices += cls->Count();
    if (!device && cls->Count()) device = cls->Item(0);
  }
  EXPECT_EQ(devices, Engine->Devices.DeviceCount);
  for (int i = 0; i + 1 < root->Count(); ++i)
    EXPECT_LE(CompareText(root->Item(i)->Text(), root->Item(i + 1)->Text()), 0);

  TreeChange(tree, root);
  EXPECT_FALSE(ActionBtn->Enabled());
  ASSERT_NE(device, nullptr);
  TreeChange(tree, device);
  EXPECT_TRUE(ActionBtn->Enabled());
  tree->SetSelected(device);
  Call("cmProps", nullptr);
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(Dialogs[0].Title, "Device Properties");
  EXPECT_EQ(Dialogs[0].Page, 3);
  ASSERT_EQ(Dialogs[0].Rows.size(), 12u);
  EXPECT_EQ(Dialogs[0].Rows[0], (std::pair<std::string, std::string>{"Device Name", device->Text()}));
  EXPECT_EQ(Dialogs[0].Rows[2], (std::pair<std::string, std::string>{"Class Description", device->Parent()->Text()}));
  EXPECT_EQ(Dialogs[0].Rows[11].first, "Service Group");
}

// Two copies of one program: each row carries its own process, and
// Terminate ends the copy that was chosen.
TEST_F(TopicViewsTest, ProcessesOfOneNameAndTerminate) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  PROCESS_INFORMATION children[2]{};
  // The copies end with the test, however it ends.
  struct TChildren {
    PROCESS_INFORMATION* P;
    ~TChildren() {
      for (int i = 0; i < 2; ++i) {
        if (!P[i].hProcess) continue;
        TerminateProcess(P[i].hProcess, 0);
        WaitForSingleObject(P[i].hProcess, 5000);
        CloseHandle(P[i].hProcess);
        CloseHandle(P[i].hThread);
      }
    }
  } guard{children};
  for (auto& child : children) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cmd = std::string("\"") + exe + "\" --topics-sleep-child";
    ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child));
  }
  Sleep(300);
  Engine->Processes.GetInfo();
  Build(TViewId::Processes);
  TListView* list = MainList();
  Fill(TViewId::Processes);
  EXPECT_EQ(Status[3], Format("  %d processes", Engine->Processes.ProcessCount()));
  TListItem* rows[2] = {};
  for (int i = 0; i < list->Items().Count(); ++i) {
    TListItem* item = list->Items()[i];
    EXPECT_EQ(item->ImageIndex(), 23);
    for (int k = 0; k < 2; ++k)
      if (item->Caption() == IntToStr(children[k].dwProcessId)) rows[k] = item;
  }
  ASSERT_NE(rows[0], nullptr);
  ASSERT_NE(rows[1], nullptr);
  EXPECT_EQ(rows[0]->SubItems()[0], rows[1]->SubItems()[0]);
  EXPECT_TRUE(SameText(rows[1]->SubItems()[1] + rows[1]->SubItems()[0], exe)) << rows[1]->SubItems()[1];

  // Refused: nothing happens.
  {
    TBoxRecorder boxes(IDNO);
    list->SetSelected(rows[1]);
    Call("cmTerminate", nullptr);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], rows[1]->SubItems()[0] +
                                    "\r\n\r\nTerminating a process can cause undesired results.\r\n\r\nAre you sure you "
                                    "want to terminate the process?");
    EXPECT_EQ(WaitForSingleObject(children[1].hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  }
  // Confirmed: the second copy ends, its row goes, the first runs on.
  {
    TBoxRecorder boxes(IDYES);
    const int before = list->Items().Count();
    list->SetSelected(rows[1]);
    Call("cmTerminate", nullptr);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(WaitForSingleObject(children[1].hProcess, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(children[0].hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(list->Items().Count(), before - 1);
  }
  // A process that does not exist cannot be ended: the row stays and the
  // user is told.
  {
    TBoxRecorder boxes(IDYES);
    TListItem* ghost = list->Items().Add();
    ghost->SetCaption("4000000");
    ghost->SubItems().Add("gone.exe");
    ghost->SubItems().Add("C:\\");
    const int before = list->Items().Count();
    list->SetSelected(ghost);
    Call("cmTerminate", nullptr);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], "Cannot terminate this process.");
    EXPECT_EQ(list->Items().Count(), before);
  }
}

// Properties of a listed process: when no dialog can be shown, the user
// learns which process and why, and no box of the shell's own waits for an
// answer.
TEST_F(TopicViewsTest, ProcessPropertiesSayWhichProcessAndWhy) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  Build(TViewId::Processes);
  TListView* list = MainList();
  auto row = [&](const std::string& Pid, const std::string& Name, const std::string& Folder) {
    TListItem* item = list->Items().Add();
    item->SetCaption(Pid);
    item->SubItems().Add(Name);
    item->SubItems().Add(Folder);
    return item;
  };
  struct TCase {
    const char* Name;
    TListItem* Row;
    const char* Reason;  // the system's error number in the message; "" when the shell decides
  } cases[] = {
      {"file gone", row("4000000", "gone.exe", "C:\\nowhere\\"), "Error 2 : "},
      {"no file at all", row("0", "System Idle Process", ""), "Error 2 : "},
      {"this program", row(IntToStr(GetCurrentProcessId()), ExtractFileName(exe), ExtractFilePath(exe)), ""},
  };
  for (const TCase& c : cases) {
    TBoxRecorder boxes;
    list->SetSelected(c.Row);
    Call("cmProcProps", nullptr);
    // Wine has no Properties page for files: then this program says so too.
    if (!*c.Reason && boxes.Texts().empty()) continue;
    ASSERT_EQ(boxes.Texts().size(), 1u) << c.Name;
    const std::string expected =
        "Cannot show the properties of " + c.Row->SubItems()[0] + " (PID " + c.Row->Caption() + ").\r\n\r\nError ";
    EXPECT_EQ(boxes.Texts()[0].substr(0, expected.size()), expected) << c.Name;
    EXPECT_NE(boxes.Texts()[0].find(c.Reason), std::string::npos) << c.Name << ": " << boxes.Texts()[0];
    EXPECT_GT(boxes.Texts()[0].size(), expected.size() + 5) << c.Name << ": the reason is missing";
  }
  // A translation is used when it formats with the process's name and id;
  // one whose codes do not take them gives the untranslated message, never
  // the formatter's complaint in its place.
  const std::string message = "Cannot show the properties of %s (PID %s).";
  const struct {
    const char* Translation;
    const char* Shown;
  } translations[] = {
      {"Keine Eigenschaften von %s (PID %s).", "Keine Eigenschaften von gone.exe (PID 4000000)."},
      {"Keine Eigenschaften (%1:s).", "Keine Eigenschaften (4000000)."},
      {"No props %d (PID %n) %s %s %s", "Cannot show the properties of gone.exe (PID 4000000)."},
      {"No props %s (PID %s) %s", "Cannot show the properties of gone.exe (PID 4000000)."},
      {"No props %s (PID %x)", "Cannot show the properties of gone.exe (PID 4000000)."},
  };
  for (const auto& t : translations) {
    Host.Translations[message] = t.Translation;
    TBoxRecorder boxes;
    list->SetSelected(cases[0].Row);
    Call("cmProcProps", nullptr);
    ASSERT_EQ(boxes.Texts().size(), 1u) << t.Translation;
    EXPECT_EQ(boxes.Texts()[0].substr(0, boxes.Texts()[0].find("\r\n")), t.Shown) << t.Translation;
  }
  Host.Translations.clear();
  // Nothing chosen: nothing to say.
  TBoxRecorder boxes;
  list->SetSelected(nullptr);
  Call("cmProcProps", nullptr);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TopicViewsTest, MainMonitor) {
  TMainMonitor& mon = Views->FindAs<TMainMonitorView>(TViewId::MainMonitor)->Monitor();
  std::map<std::string, std::pair<uint64_t, uint64_t>> drives{
      {"C:", {10737418240ull, 2147483648ull}},  // 10 GiB, 2 GiB free
      {"D:", {0, 0}},                            // no medium
      {"E:", {1000, 500}}};
  mon.DriveSpace = [&](const std::string& Drive, uint64_t& Total, uint64_t& Free) {
    Total = drives[Drive].first;
    Free = drives[Drive].second;
  };
  uint64_t memTotal = 6442450944ull, memAvail = 1610612736ull;
  uint32_t memLoad = 95;
  mon.MemoryStatus = [&](uint64_t& Total, uint64_t& Available, uint32_t& Load) {
    Total = memTotal;
    Available = memAvail;
    Load = memLoad;
  };
  TMonitorSettings s;
  s.ShowG3 = true;
  s.G3Drive = "C";
  s.ShowG4 = true;
  s.G4Type = 0;
  s.G4Drive = "D";
  s.G1THold = 95;
  s.G2THold = 50;
  s.G3THold = 80;
  s.G4THold = 95;
  auto* g1 = Ctl<TGauge>("Gauge1");
  auto* g2 = Ctl<TGauge>("Gauge2");
  auto* g3 = Ctl<TGauge>("Gauge3");
  auto* g4 = Ctl<TGauge>("Gauge4");

  // The first sample sets high and low alike.
  mon.Sample(30, s);
  EXPECT_EQ(g2->Progress(), 30);
  EXPECT_EQ(g2->ForeColor(), clLime);
  EXPECT_EQ(Text("Label108"), "High: 30% Low: 30%");
  // A memory load equal to its threshold is an alarm.
  EXPECT_EQ(g1->Progress(), 95);
  EXPECT_EQ(g1->ForeColor(), clRed);
  EXPECT_EQ(Text("Label107"), "High: 95% Low: 95%");
  // 10 GiB in full, 80 % used: at the threshold.
  EXPECT_EQ(g3->Progress(), 80);
  EXPECT_EQ(g3->ForeColor(), clRed);
  EXPECT_EQ(Text("Label110"), "Size: 10240mb Free: 2048mb");
  // No medium: 0 %, no division error.
  EXPECT_EQ(g4->Progress(), 0);
  EXPECT_EQ(g4->ForeColor(), clLime);
  EXPECT_EQ(Text("Label109"), "Size: 0mb Free: 0mb");

  struct {
    uint32_t Cpu;
    const char* WantTracker;
    TColor WantColor;
  } samples[] = {{50, "High: 50% Low: 30%", clRed}, {49, "High: 50% Low: 30%", clLime}, {3, "High: 50% Low: 3%", clLime},
                 {100, "High: 100% Low: 3%", clRed}};
  memLoad = 40;
  for (const auto& c : samples) {
    mon.Sample(c.Cpu, s);
    EXPECT_EQ(Text("Label108"), c.WantTracker) << c.Cpu;
    EXPECT_EQ(g2->ForeColor(), c.WantColor) << c.Cpu;
    EXPECT_EQ(g2->Progress(), static_cast<int32_t>(c.Cpu));
  }
  EXPECT_EQ(Text("Label107"), "High: 95% Low: 40%");
  EXPECT_EQ(g1->ForeColor(), clLime);

  // The fourth gauge on physical memory: 6 GiB in full, 75 % in use.
  s.G4Type = 1;
  mon.Sample(10, s);
  EXPECT_EQ(g4->Progress(), 75);
  EXPECT_EQ(Text("Label109"), "Total: 6144mb Free: 1536mb");

  // Monitors off: the gauges keep their values.
  s.ShowMainMonitors = false;
  mon.Sample(99, s);
  EXPECT_EQ(g2->Progress(), 10);
  EXPECT_EQ(Text("Label108"), "High: 100% Low: 3%");
}

}  // namespace
