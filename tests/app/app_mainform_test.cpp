// The main form under Wine: its description (shortcut bar, menus, status
// bar), every view built and torn down without a window left behind, the
// busy and NT guards, titles through the language file, the busy frame
// after an exception, minimising to the tray, and the Config settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "filetools/HexEditor.h"
#include "filetools/DiskSectors.h"
#include "filetools/HexViews.h"
#include "graphics/GraphicsViewerView.h"
#include "graphics/GraphicsViews.h"
#include "nettools/NetworkMonitorView.h"
#include "nettools/SnmpLibraries.h"
#include "services/print/PrintRules.h"
#include "services/print/PrintSetup.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/Timer.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/CpuLoadSampler.h"
#include "rtl/win32.h"
#include "framework/BrelConfig.h"
#include "framework/EditForm.h"
#include "framework/GraphicPanel.h"
#include "maintenance/TweakUI.h"
#include "shell/Classes.h"
#include "shell/ConfigForm.h"
#include "widgets/dock/DockToolbar.h"
#include "widgets/dock/EdgeDock.h"
#include "widgets/flatbtns/FlatBtns.h"
#include "widgets/flatmenu/FlatMenuStyler.h"
#include "widgets/Classes.h"
#include "widgets/FontListBox.h"
#include "widgets/fthsbar/FthSBar.h"
#include "framework/Lang.h"
#include "shell/MainMonitorView.h"
#include "framework/Progress.h"
#include "shell/SystemDataViews.h"
#include "framework/ViewTable.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/Zorvek_Routines.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Gauges.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/sortlist/SortListView.h"
#include "widgets/TrayIcon.h"

namespace {

const std::string kLangFile = std::string(PRBW_TEST_DATA) + "\\app\\lang.ini";
const char* const kConfigKey = "Software\\Brel Software\\Probewise XP\\Config";

int CountChildWindows(HWND Parent) {
  int n = 0;
  EnumChildWindows(
      Parent, [](HWND, LPARAM p) -> BOOL {
        ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
  return n;
}

// The data-area panel on top.
TControl* TopPanel(TPRBWForm& Form) {
  HWND top = GetWindow(Form.DataPanel->Handle(), GW_CHILD);
  // The title strip is never covered by the panels; skip it.
  while (top && FindControl(top) == Form.DataPanelTitle) top = GetWindow(top, GW_HWNDNEXT);
  return FindControl(top);
}

// Builds view Id with its controls, also when its Part is not built yet.
void BuildAny(TPRBWForm& Form, int Id) {
  Form.BuildView(Id);
  if (!Form.ViewReady(Id)) Form.CreateViewControls(Id);
}

// Presses Save in the options form once its modal loop runs.
void SaveTheOptions(TPRBWForm& Form) {
  TTimer press(nullptr);
  press.SetInterval(20);
  press.SetOnTimer([&](TObject*) {
    press.SetEnabled(false);
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* f = dynamic_cast<TConfigForm*>(Screen->Forms(i)); f && f->Visible())
        PostMessageA(f->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  press.SetEnabled(true);
  Form.Configure1Click(nullptr);
  Pump();
}

void DeleteConfig() {
  TRegistry r;
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  r.DeleteKey(kConfigKey);
}

// One main form for the whole suite, as the program has one.
class MainFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // As the program does before its first form.
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    DeleteConfig();
    // The start-up chain gathers the machine: a box it showed is answered
    // here so that it does not stop the suite, and kept for the test below.
    SuiteBoxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    Form->Show();
    Pump();
    ASSERT_TRUE(Form->StartupFinished());
    StartBoxes = SuiteBoxes->Texts();
  }
  static void TearDownTestSuite() {
    Form->Free();
    SuiteBoxes.reset();
    DeleteConfig();
  }
  void SetUp() override {
    Form->Busy = false;
    Form->BuildView(NoView);
  }
  // The main monitor's settings, as its view holds them.
  static const TMonitorSettings& MonitorSettings() {
    return Form->Views().FindAs<TMainMonitorView>(TViewId::MainMonitor)->Settings();
  }
  static TPRBWForm* Form;
  static std::unique_ptr<TBoxRecorder> SuiteBoxes;
  static std::vector<std::string> StartBoxes;
};
TPRBWForm* MainFormTest::Form = nullptr;
std::unique_ptr<TBoxRecorder> MainFormTest::SuiteBoxes;
std::vector<std::string> MainFormTest::StartBoxes;

TEST_F(MainFormTest, AStartWithTheWindowShowsNoBox) {
  // Wine's ADO object, which has no "Version", once showed one at every start.
  EXPECT_EQ(StartBoxes, std::vector<std::string>{});
  EXPECT_EQ(Form->SystemInfo()->Engines.ADO, UnknownEngineVersion);
}

TEST_F(MainFormTest, Description) {
  EXPECT_EQ(PRBWForm, Form);
  EXPECT_EQ(Form->Caption(), "Probewise XP");
  EXPECT_EQ(Form->Font().Name(), "Tahoma");
  EXPECT_EQ(Form->Font().Height(), -11);
  // The start-up chain ran: the one-second timer and the sampler go.
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_EQ(Form->Timer1->Interval(), 1000u);
  EXPECT_EQ(Form->CpuLoadSampler1()->Active(), Form->CpuLoadSampler1()->Started());
  EXPECT_FALSE(Form->AutoClose);
  EXPECT_EQ(Form->TrayIcon1->Hint(), "Probewise XP");
  EXPECT_EQ(Form->TrayIcon1->PopupMenu(), Form->PopupMenu1);
  ASSERT_EQ(Form->StatusBar1->Panels().Count(), 4);
  const int32_t widths[] = {100, 70, 150, 400};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Form->StatusBar1->Panel(i)->Width(), widths[i]) << i;
  // Both start-up objects exist and are the program-wide ones.
  EXPECT_NE(ProgressForm, nullptr);
  EXPECT_NE(Form->SystemInfo(), nullptr);
  EXPECT_NE(Form->Language(), nullptr);
  EXPECT_EQ(Form->Language()->Properties().Count(), 13);
  EXPECT_EQ(Form->Language()->Properties()[0], "PRBWForm.File1.caption");
  EXPECT_EQ(Application->HelpFile(), ExtractFilePath(Application->ExeName()) + "prbw.chm");
}

TEST_F(MainFormTest, ShortcutBarHoldsTheNavigationTable) {
  ASSERT_EQ(Form->OutlookBar1->Panels().Count(), NavGroupCount);
  int buttons = 0;
  for (int g = 0; g < NavGroupCount; ++g) {
    TFourthShortcutBarPanel* panel = Form->OutlookBar1->Panels().Items(g);
    EXPECT_EQ(panel->Text(), NavGroup(g).Caption) << g;
    EXPECT_TRUE(panel->SmallImages()) << g;
    ASSERT_EQ(panel->Buttons().Count(), NavGroup(g).ButtonCount) << g;
    for (int b = 0; b < panel->Buttons().Count(); ++b) {
      TFourthShortcutBarButton* button = panel->Buttons().Items(b);
      EXPECT_EQ(button->Text(), NavButton(g, b)->Caption) << g << "/" << b;
      EXPECT_EQ(button->ImageIndex(), NavGroup(g).ImageIndex) << g << "/" << b;
      EXPECT_TRUE(static_cast<bool>(button->OnClick)) << g << "/" << b;
      EXPECT_EQ(Form->ShortcutButton(g, b), button) << g << "/" << b;
      ++buttons;
    }
  }
  EXPECT_EQ(buttons, 64);
  // The View menu's topic items carry their tags.
  int items = 0;
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* item = dynamic_cast<TMenuItem*>(Form->Components(i));
    if (!item || !item->OnClick || item->Name().rfind("View", 0) != 0 || item->Name() == "View1") continue;
    const TNavMenuItem* m = NavMenuItem(static_cast<int>(item->Tag()));
    ASSERT_NE(m, nullptr) << item->Name();
    EXPECT_EQ(item->Caption(), m->Caption) << item->Name();
    ++items;
  }
  EXPECT_EQ(items, NavMenuItemCount);
}

// Each view in turn, built through BuildView (its controls made also when
// its tool is not in the program yet), is gone once the next view is
// built: no slot filled, no window and no component left behind.
TEST_F(MainFormTest, EveryViewTearsDownCompletely) {
  const HWND form = Form->Handle();
  // The data area's panels get their windows when first visited, and keep
  // them: all made first, what is left over afterwards is a view's own.
  for (int i = 0; i < Form->DataPanel->ControlCount(); ++i)
    if (auto* panel = dynamic_cast<TWinControl*>(Form->DataPanel->Controls(i))) panel->HandleNeeded();
  Pump(2);
  const int baseWindows = CountChildWindows(form);
  const int baseComponents = Application->ComponentCount();
  std::vector<int> withControls;
  for (int id = 0; id < ViewCount; ++id) {
    BuildAny(*Form, id);
    EXPECT_EQ(Form->CurrentView, id);
    if (Form->PartCount() > 0) withControls.push_back(id);
    Pump(1);
    Form->BuildView(NoView);
    Pump(1);
    EXPECT_EQ(Form->PartCount(), 0u) << "view " << id;
    for (int s = 0; s < ViewSlotCount; ++s)
      EXPECT_EQ(Form->Slot(static_cast<TViewSlot>(s)), nullptr) << "view " << id << ", slot " << s;
    EXPECT_EQ(CountChildWindows(form), baseWindows) << "view " << id;
    EXPECT_EQ(Application->ComponentCount(), baseComponents) << "view " << id;
  }
  // The views that make controls of their own all made them.
  EXPECT_EQ(withControls, (std::vector<int>{1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                            20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 36, 38, 39, 40, 41,
                                            42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 59, 60,
                                            61, 62, 63, 64, 65}));

  // A few views as the builder makes them.
  BuildAny(*Form, 13);
  ASSERT_NE(Form->MainList(), nullptr);
  EXPECT_EQ(Form->MainList()->Columns().Count(), 3);
  EXPECT_EQ(Form->MainList()->Column(1)->Caption(), "Image Name");
  EXPECT_TRUE(Form->MainList()->AutoSort());
  EXPECT_EQ(Form->MainList()->ViewStyle(), TViewStyle::vsReport);
  EXPECT_EQ(Form->MainList()->Parent(), Form->GeneralPanel);
  BuildAny(*Form, 42);
  EXPECT_EQ(Form->MainList()->Columns().Count(), 8);
  EXPECT_EQ(Form->MainList()->Column(7)->Caption(), "DLL Path");
  BuildAny(*Form, 21);
  auto* drivesBox = Form->FindNamed<TWinControl>("GroupBox15");
  ASSERT_NE(drivesBox, nullptr);
  TCheckListBox* drives = nullptr;
  for (int i = 0; i < drivesBox->ControlCount() && !drives; ++i)
    drives = dynamic_cast<TCheckListBox*>(drivesBox->Controls(i));
  ASSERT_NE(drives, nullptr);
  ASSERT_EQ(drives->Items().Count(), 24);
  EXPECT_EQ(drives->Items()[0].rfind("c:\\  [", 0), 0u) << drives->Items()[0];
  EXPECT_EQ(drives->Items()[23].rfind("z:\\  [", 0), 0u) << drives->Items()[23];
  EXPECT_EQ(drives->Items()[0].back(), ']');
  BuildAny(*Form, 24);
  EXPECT_TRUE(Form->GeneralTopPanel->Visible());
  EXPECT_TRUE(Form->GeneralCB3->Checked());
  EXPECT_FALSE(Form->GeneralCB1->Checked());
  // Its buttons' handlers are in the program: the lower bar shows them.
  EXPECT_TRUE(Form->GeneralLowerPanel->Visible());
  EXPECT_EQ(Form->GeneralActionBtn->Caption(), "&Start Analysis");
  EXPECT_EQ(Form->GeneralBtn2->Caption(), "&Delete Selection");
  // The network monitor's tables on their pages; the graphics viewer's
  // thumbnails with their own pictures. Views hold what they made until
  // they are torn down.
  BuildAny(*Form, 32);
  auto* monitor = Form->Views().FindAs<TNetworkMonitorView>(TViewId::NetworkMonitor);
  ASSERT_TRUE(monitor && monitor->Listeners() && monitor->Addresses());
  EXPECT_EQ(Form->MainList()->Parent(), Form->FindPanel("TabSheet10"));
  EXPECT_EQ(monitor->Listeners()->Parent(), Form->FindPanel("TabSheet11"));
  EXPECT_EQ(monitor->Listeners()->Columns().Count(), 2);
  EXPECT_EQ(monitor->Addresses()->Parent(), Form->FindPanel("TabSheet12"));
  EXPECT_EQ(monitor->Addresses()->Column(4)->Caption(), "Reassembly Size");
  BuildAny(*Form, 45);
  EXPECT_EQ(monitor->Listeners(), nullptr);
  EXPECT_EQ(monitor->Addresses(), nullptr);
  auto* viewer = Form->Views().FindAs<TGraphicsViewerView>(TViewId::GraphicsViewer);
  ASSERT_TRUE(viewer && viewer->Thumbnails() && viewer->Images());
  EXPECT_EQ(viewer->Thumbnails()->Parent(), Form->FindPanel("Panel29"));
  EXPECT_EQ(viewer->Thumbnails()->LargeImages(), viewer->Images());
  EXPECT_EQ(viewer->Images()->Width(), 64);
  EXPECT_EQ(Form->Named<TButton>("IconsInFileBtn")->Caption(), "List Graphics");
  EXPECT_NE(Form->Slot(TViewSlot::Image), nullptr) << "the picture side";

  Form->BuildView(NoView);
  Pump(2);
  EXPECT_EQ(viewer->Thumbnails(), nullptr);
  EXPECT_EQ(viewer->Images(), nullptr);
  EXPECT_EQ(Form->CurrentView, NoView);
  EXPECT_EQ(CountChildWindows(form), baseWindows);
  EXPECT_EQ(Application->ComponentCount(), baseComponents);
  EXPECT_EQ(Form->PartCount(), 0u);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Probewise XP");
  TGraphicPanel& graphics = Form->GraphicPanel();
  for (TControl* c : std::initializer_list<TControl*>{Form->GeneralTimerPanel, Form->GeneralBtn2, Form->GeneralLowerPanel,
                                                      graphics.FileSide(), graphics.ButtonBar(),
                                                      Form->GeneralLeftPanel, Form->GeneralTopPanel,
                                                      Form->GeneralRBPanel, graphics.ToolBar()})
    EXPECT_FALSE(c->Visible()) << c->Name();
}

TEST_F(MainFormTest, TitlesAndIdsOutOfRange) {
  Form->SetStatusText(3, "left over");
  Form->BuildView(2);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "CPU Information");
  // What a screen reader reads is what the strip paints.
  char text[64] = {};
  GetWindowTextA(Form->DataPanelTitle->Handle(), text, sizeof text);
  EXPECT_STREQ(text, "CPU Information");
  // The strip's description asks for bold 13-pixel Tahoma; the font made
  // for painting carries all of it.
  LOGFONTA lf{};
  ASSERT_TRUE(GetObjectA(Form->DataPanelTitle->Font().Handle(), sizeof lf, &lf));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "");
  // No title of its own: the previous one stays.
  Form->BuildView(27);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "CPU Information");
  // Above 65: as -1, but the id is recorded.
  Form->BuildView(70);
  EXPECT_EQ(Form->CurrentView, 70);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Probewise XP");
  // Through the language file's Captions.
  Form->Language()->SetLanguageFile(kLangFile);
  Form->BuildView(13);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Prozesse");
  Form->BuildView(1);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Operation System Information");
  Form->Language()->SetLanguageFile("");
}

TEST_F(MainFormTest, BuildingAViewTwiceKeepsOneSet) {
  BuildAny(*Form, 40);
  const int once = CountChildWindows(Form->Handle());
  TObject* first = Form->Slot(TViewSlot::MainList);
  BuildAny(*Form, 40);
  EXPECT_EQ(CountChildWindows(Form->Handle()), once);
  EXPECT_NE(Form->Slot(TViewSlot::MainList), nullptr);
  (void)first;
}

TEST_F(MainFormTest, BusyRefusesNavigationTeardownAndClose) {
  TBoxRecorder boxes;
  Form->Navigate(0, 2);
  ASSERT_EQ(Form->CurrentView, 2);
  Form->Busy = true;
  Form->Navigate(0, 3);
  EXPECT_EQ(Form->CurrentView, 2);
  // Menu tags 0 and 1 go straight to the builder, but not while busy.
  TMenuItem item(nullptr);
  item.SetTag(0);
  Form->DoMenuButtonClick(&item);
  EXPECT_EQ(Form->CurrentView, 2);
  Form->Configure1Click(nullptr);
  bool canClose = true;
  Form->FormCloseQuery(Form, canClose);
  EXPECT_FALSE(canClose);
  const std::string busy = "Probewise XP already has a search/discovery running..";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>(4, busy));
  // Translated through Messages.
  Form->Language()->SetLanguageFile(kLangFile);
  Form->Navigate(0, 3);
  EXPECT_EQ(boxes.Texts().back(), "Probewise XP sucht schon..");
  Form->Language()->SetLanguageFile("");
  Form->Busy = false;
  Form->DoMenuButtonClick(&item);
  EXPECT_EQ(Form->CurrentView, 58);
  item.SetTag(1);
  Form->DoMenuButtonClick(&item);
  EXPECT_EQ(Form->CurrentView, 0);
  canClose = false;
  Form->FormCloseQuery(Form, canClose);
  EXPECT_FALSE(canClose);  // untouched when not busy
}

// Setup > Save reloads the settings, which tears the open view down: the
// data area starts again as at start-up, under the program's title and on
// the main monitor's panel, with nothing of the old view left (a report
// rebuilt empty under its own title looked lost). A language file chosen
// in the options translates the titles meanwhile.
TEST_F(MainFormTest, SavingTheOptionsStartsTheDataAreaAgain) {
  const TRectI bounds = Form->BoundsRect();
  const std::string lang = GetTempPath() + "prbw_savelang_" + std::to_string(GetCurrentProcessId()) + ".ini";
  {
    TFileStream out(lang, fmCreate);
    const std::string text = "[Captions]\r\nProbewise Summary Report=Bericht\r\nCPU Information=Prozessor\r\n";
    out.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  }
  {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, true));
    r.WriteString("bUseLanguageFile", "1");
    r.WriteString("sLanguageFile", lang);
  }
  Form->LoadSettings();
  struct TCase {
    const char* Name;
    int Group, Button;
    int View;
    const char* Title;
  } cases[] = {
      {"text report", 9, 0, 26, "Bericht"},
      {"CPU", 0, 2, 2, "Prozessor"},
      {"processes", 1, 2, 13, "Process Information"},
  };
  for (const TCase& c : cases) {
    Form->Navigate(c.Group, c.Button);
    ASSERT_EQ(Form->CurrentView, c.View) << c.Name;
    ASSERT_EQ(Form->DataPanelTitle->Caption(), c.Title) << c.Name;
    SaveTheOptions(*Form);
    EXPECT_EQ(Form->CurrentView, NoView) << c.Name;
    EXPECT_EQ(Form->DataPanelTitle->Caption(), "Probewise XP") << c.Name;
    EXPECT_EQ(TopPanel(*Form), Form->FindPanel("ProgramStartPanel")) << c.Name;
    EXPECT_EQ(Form->RichEdit(), nullptr) << c.Name;
    EXPECT_EQ(Form->MainList(), nullptr) << c.Name;
  }
  Form->Language()->SetLanguageFile("");
  DeleteFile(lang);
  DeleteConfig();
  Form->SetBoundsRect(bounds);
}

// The language file chosen in the options: saved as UTF-16 (with its byte
// order mark) it translates; one that cannot serve is named on the status
// line and the texts stay as they were.
TEST_F(MainFormTest, LanguageFileChosenInTheOptions) {
  const TRectI bounds = Form->BoundsRect();
  const std::string dir = GetTempPath() + "prbw_mainlang_" + std::to_string(GetCurrentProcessId()) + "\\";
  ForceDirectories(dir);
  auto write = [&](const std::string& Name, const std::string& Bytes) {
    TFileStream out(dir + Name, fmCreate);
    out.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    return dir + Name;
  };
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Captions]\r\nCPU Information=Prozessor\r\n")) utf16 += std::string(1, c) + '\0';
  const std::string unicode = write("unicode.ini", utf16);
  const std::string other = write("other.ini", "[Settings]\r\nColour=red\r\n");
  auto choose = [&](const std::string& File) {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, true));
    r.WriteString("bUseLanguageFile", "1");
    r.WriteString("sLanguageFile", File);
  };
  choose(unicode);
  Form->LoadSettings();
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "");
  Form->BuildView(2);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Prozessor");

  const struct {
    const char* Name;
    std::string File, Status;
  } cases[] = {
      {"not a language file", other,
       "\"" + other + "\" is not a language file: it has no [Translations], [Messages] or [Captions] section"},
      {"missing", dir + "gone.ini", "Language file \"" + dir + "gone.ini\" not found"},
  };
  for (const auto& c : cases) {
    choose(c.File);
    Form->LoadSettings();
    EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), c.Status) << c.Name;
    Form->BuildView(2);
    EXPECT_EQ(Form->DataPanelTitle->Caption(), "Prozessor") << c.Name << ": as it was";
  }
  Form->Language()->SetLanguageFile("");
  DeleteConfig();
  Form->SetBoundsRect(bounds);
  DeleteFile(unicode);
  DeleteFile(other);
  RemoveDir(dir);
}

// Choosing a disk in the sector viewer reads its sector 0 at once, as a
// change of the sector field does, and a read that fails says so (which
// disk, which sector, why) in place of showing zeros.
TEST_F(MainFormTest, ChoosingADiskReadsItsFirstSectorWithErrorsShown) {
  Form->Navigate(2, 3);
  ASSERT_EQ(Form->CurrentView, 57);
  auto* view = Form->Views().FindAs<TSectorView>(TViewId::SectorViewer);
  auto* combo = Form->Named<TComboBox>("ComboBox2");
  ASSERT_FALSE(view->Drives().empty()) << "no disk listed";
  // What a read of the disk's sector 0 gives.
  std::vector<uint8_t> sector(512, 0);
  const bool readable = ReadSectors(view->Drives()[0], 0, 1, nullptr, sector.data());
  const std::string error = readable ? "" : "Error reading drive " + DeviceNameForDrive(view->Drives()[0]) +
                                                 ", sector 0:\r\n" + SysErrorMessage(GetLastOSError());
  const struct {
    const char* Way;
    std::function<void()> Read;
  } ways[] = {
      {"the disk chosen",
       [&] {
         // As the control reports the user's choice.
         SendMessageA(combo->Handle(), CB_SETCURSEL, 0, 0);
         SendMessageA(GetParent(combo->Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->Handle()));
       }},
      {"the sector field changed",
       [&] {
         auto* spin = Form->Named<TSpinEdit>("DiskSectorSE");
         spin->SetValue(1);
         spin->SetValue(0);
       }},
  };
  for (const auto& w : ways) {
    TBoxRecorder boxes;
    w.Read();
    Pump();
    if (readable) {
      EXPECT_EQ(std::vector<uint8_t>(view->Sector(), view->Sector() + 512), sector) << w.Way;
    } else {
      ASSERT_FALSE(boxes.Texts().empty()) << w.Way << ": zeros shown without a word";
      EXPECT_EQ(boxes.Texts().back(), error) << w.Way;
    }
  }
  Form->BuildView(NoView);
}

// Every spin edit of the program steps as the user steps it: a click on
// each arrow and the Up and Down keys, by its Increment, OnChange firing.
// Those of the views on the main form, the options form, the edit form
// and the tweak editor.
TEST_F(MainFormTest, EverySpinEditStepsByItsArrowsAndKeys) {
  std::unique_ptr<TConfigForm> config(new TConfigForm(nullptr));
  std::unique_ptr<TEditForm> edit(new TEditForm(nullptr));
  std::unique_ptr<TTweakForm> tweak(new TTweakForm(nullptr));
  std::vector<std::string> names;
  for (TComponent* owner : std::initializer_list<TComponent*>{Form, config.get(), edit.get(), tweak.get()}) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      auto* spin = dynamic_cast<TSpinEdit*>(owner->Components(i));
      if (!spin) continue;
      const std::string name = owner->Name() + "." + spin->Name();
      names.push_back(name);
      spin->HandleNeeded();
      ASSERT_NE(SpinArrows(spin->Handle()), nullptr) << name;
      const TNotifyEvent handler = spin->OnChange;
      int changes = 0;
      spin->OnChange = nullptr;
      const int32_t was = spin->Value();
      // Steps up and back down stay within the bounds from the least value.
      const bool bounded = spin->MinValue() != 0 || spin->MaxValue() != 0;
      const int32_t start = bounded ? std::min(spin->MinValue(), spin->MaxValue()) : 5;
      spin->SetValue(start);
      spin->OnChange = [&](TObject*) { ++changes; };
      ClickUpDownArrow(SpinArrows(spin->Handle()), true);
      EXPECT_EQ(spin->Value(), start + spin->Increment) << name << ": up arrow";
      ClickUpDownArrow(SpinArrows(spin->Handle()), false);
      EXPECT_EQ(spin->Value(), start) << name << ": down arrow";
      PressKey(spin->Handle(), VK_UP);
      EXPECT_EQ(spin->Value(), start + spin->Increment) << name << ": Up key";
      PressKey(spin->Handle(), VK_DOWN);
      EXPECT_EQ(spin->Value(), start) << name << ": Down key";
      EXPECT_EQ(changes, 4) << name;
      spin->OnChange = nullptr;
      spin->SetValue(was);
      spin->OnChange = handler;
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "ConfigForm.SpinEdit1", "ConfigForm.SpinEdit2", "ConfigForm.SpinEdit3", "ConfigForm.SpinEdit4",
                       "ConfigForm.SpinEdit5", "ConfigForm.SpinEdit6", "ConfigForm.SpinEdit7", "ConfigForm.SpinEdit8",
                       "EditForm.SpinEdit1", "PRBWForm.DiskSectorSE", "PRBWForm.FromPortSE",
                       "PRBWForm.GeneralTimerSE", "PRBWForm.SpinEdit1", "PRBWForm.SpinEdit2", "PRBWForm.SpinEdit3",
                       "PRBWForm.ToPortSE", "PRBWForm.sdfsdf", "TweakForm.SpinEdit1"}))
      << "the program's spin edits";
}

// An unsaved hex document against every way the view is rebuilt or left:
// each asks, and Cancel keeps the view and the document. Closing: Yes
// saves then closes, No closes without saving, a failed save stays.
TEST_F(MainFormTest, UnsavedHexDocumentIsAskedAboutOnEveryWayOut) {
  const std::string dir = GetTempPath() + "prbw_mainhex_" + std::to_string(GetCurrentProcessId()) + "\\";
  const std::string file = dir + "doc.dat";
  ForceDirectories(dir);
  {
    TFileStream f(file, fmCreate);
    f.WriteBuffer("abcd", 4);
  }
  auto readFile = [&] {
    TMemoryStream m;
    m.LoadFromFile(file);
    return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
  };
  auto editor = [&] { return Form->Views().FindAs<THexEditorView>(TViewId::HexEditor)->Editor(); };
  // The document opened in the editor, one byte changed.
  auto openChanged = [&] {
    Form->OpenView(TViewId::HexEditor);
    ASSERT_EQ(Form->CurrentView, ViewNumber(TViewId::HexEditor));
    SetFileDialogSink([&](TOpenDialog& D, bool) {
      D.FileName = file;
      return true;
    });
    (*std::any_cast<TNotifyEvent>(Form->Handlers().Find("BitBtn9Click")))(nullptr);
    SetFileDialogSink(nullptr);
    ASSERT_NE(editor(), nullptr);
    ASSERT_EQ(editor()->FileName(), file);
    editor()->Model().ChangeByte(0, 'A');
    ASSERT_TRUE(editor()->Modified());
  };
  int htmlGroup = -1, htmlButton = -1;
  for (int g = 0; g < NavGroupCount; ++g)
    for (int b = 0; NavButton(g, b); ++b)
      if (NavButton(g, b)->View == TViewId::None && std::string(NavButton(g, b)->Command) == "HTMLExport")
        htmlGroup = g, htmlButton = b;
  ASSERT_GE(htmlGroup, 0);

  openChanged();
  struct TWayOut {
    const char* Name;
    std::function<void()> Try;
  } ways[] = {
      {"options saved", [&] { SaveTheOptions(*Form); }},
      {"another view", [&] { Form->Navigate(0, 2); }},
      {"View menu straight to the builder",
       [&] {
         TMenuItem item(nullptr);
         item.SetTag(0);
         Form->DoMenuButtonClick(&item);
       }},
      {"a command that builds a view", [&] { Form->Navigate(htmlGroup, htmlButton); }},
      {"close",
       [&] {
         bool canClose = true;
         Form->FormCloseQuery(Form, canClose);
         EXPECT_FALSE(canClose);
       }},
      {"the session ends", [&] { EXPECT_EQ(SendMessageA(Form->Handle(), WM_QUERYENDSESSION, 0, 0), 0); }},
  };
  for (const TWayOut& w : ways) {
    SCOPED_TRACE(w.Name);
    THexEditor* before = editor();
    TBoxRecorder boxes(IDCANCEL);
    w.Try();
    ASSERT_FALSE(boxes.Boxes.empty());
    EXPECT_EQ(boxes.Boxes[0].Text, "File modified, save changes?");
    EXPECT_EQ(boxes.Boxes[0].Flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(Form->CurrentView, ViewNumber(TViewId::HexEditor));
    EXPECT_EQ(editor(), before);
    EXPECT_TRUE(editor()->Modified());
  }
  EXPECT_EQ(readFile(), "abcd");

  // Options saved, No: the edits go with the view.
  {
    TBoxRecorder boxes(IDNO);
    SaveTheOptions(*Form);
  }
  EXPECT_EQ(Form->CurrentView, NoView);
  EXPECT_EQ(editor(), nullptr);
  EXPECT_EQ(readFile(), "abcd");

  // Closing.
  struct TClose {
    const char* Name;
    int Answer;
    bool Hold;
    bool Closes;
    const char* File;
  } closes[] = {
      {"No", IDNO, false, true, "abcd"},
      {"Yes, the file held", IDYES, true, false, "abcd"},
      {"Yes", IDYES, false, true, "Abcd"},
  };
  for (const TClose& c : closes) {
    SCOPED_TRACE(c.Name);
    openChanged();
    HANDLE held = c.Hold ? CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                         : INVALID_HANDLE_VALUE;
    TBoxRecorder boxes(c.Answer);
    bool canClose = true;
    Form->FormCloseQuery(Form, canClose);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(canClose, c.Closes);
    EXPECT_EQ(readFile(), c.File);
    if (c.Hold) {
      ASSERT_EQ(boxes.Boxes.size(), 2u);
      EXPECT_NE(boxes.Boxes[1].Text.find("\"" + file + "\""), std::string::npos) << boxes.Boxes[1].Text;
      EXPECT_TRUE(editor()->Modified());
    }
    // As the close goes on: the view is torn down.
    if (canClose) Form->BuildView(NoView);
  }
  Form->BuildView(NoView);
  DeleteFile(file);
  DeleteFile(dir + "doc.bak");
  RemoveDir(dir);
  DeleteConfig();  // the options form wrote it
}

// What a view wrote in the status bar goes when it is left; the form's own
// texts stay. The widest offset the editor can show fits its panel.
TEST_F(MainFormTest, AViewsStatusTextsGoWithIt) {
  Form->OpenView(TViewId::HexEditor);
  Pump();
  EXPECT_EQ(Form->StatusBar1->Panel(2)->Text(), "Pos : 0");
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "File: Untitled Size : 0");
  Form->CpuLoadSampler1Interval(nullptr, 37);
  Form->Navigate(0, 2);
  EXPECT_EQ(Form->StatusBar1->Panel(1)->Text(), "cpu:37%");
  EXPECT_EQ(Form->StatusBar1->Panel(2)->Text(), "");
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "");

  const std::string widest = "Pos : " + std::to_string(INT64_MAX);
  HWND bar = Form->StatusBar1->Handle();
  HDC dc = GetDC(bar);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(bar, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32A(dc, widest.c_str(), static_cast<int>(widest.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  RECT part{};
  ASSERT_TRUE(SendMessageA(bar, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&part)));
  int borders[3] = {};
  SendMessageA(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  EXPECT_LE(extent.cx + 2 * borders[0] + 4, part.right - part.left) << widest;
}

// A window closed maximised stores the bounds it is restored to and its
// state; settings reloaded while maximised keep the state and set the
// bounds it goes back to.
TEST_F(MainFormTest, AMaximisedWindowKeepsItsNormalBounds) {
  DeleteConfig();
  const TRectI bounds = Form->BoundsRect();
  auto stored = [](const char* Name) {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    return r.OpenKey(kConfigKey, false) ? r.ReadString(Name) : std::string();
  };
  Form->SetBounds(60, 70, 710, 530);
  ShowWindow(Form->Handle(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(Form->Handle()));
  TCloseAction action = TCloseAction::caHide;
  Form->FormClose(Form, action);
  EXPECT_EQ(stored("bMaximized"), "1");
  EXPECT_EQ(stored("iLeft"), "60");
  EXPECT_EQ(stored("iTop"), "70");
  EXPECT_EQ(stored("iWidth"), "710");
  EXPECT_EQ(stored("iHeight"), "530");

  {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, true));
    r.WriteString("iLeft", "80");
    r.WriteString("iTop", "90");
  }
  Form->LoadSettings();
  Pump();
  EXPECT_TRUE(IsZoomed(Form->Handle()));
  ShowWindow(Form->Handle(), SW_RESTORE);
  Pump();
  EXPECT_FALSE(IsZoomed(Form->Handle()));
  EXPECT_EQ(Form->Left(), 80);
  EXPECT_EQ(Form->Top(), 90);
  EXPECT_EQ(Form->Width(), 710);
  EXPECT_EQ(Form->Height(), 530);
  Form->FormClose(Form, action);
  EXPECT_EQ(stored("bMaximized"), "0");
  EXPECT_EQ(stored("iLeft"), "80");
  DeleteConfig();
  Form->SetBoundsRect(bounds);
}

TEST_F(MainFormTest, NTOnlyToolsNeedTheNTFamily) {
  TBoxRecorder boxes;
  {
    const TOSVersionOverride Windows98(OSVersionOfCode(3, true));
    Form->Navigate(0, 2);
    Form->Navigate(2, 0);
    EXPECT_EQ(Form->CurrentView, 2);
    TMenuItem item(nullptr);
    item.SetTag(26);  // "&NT services"
    Form->DoMenuButtonClick(&item);
    EXPECT_EQ(Form->CurrentView, 2);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(2, "This option only available on NT/2000/XP"));
  }
  ASSERT_TRUE(IsNT()) << "the test prefix runs as Windows XP";
  Form->Navigate(2, 0);
  EXPECT_EQ(Form->CurrentView, 20);
}

TEST_F(MainFormTest, NetworkTraceWaitsForTheMonitor) {
  TBoxRecorder boxes;
  Form->Navigate(0, 2);
  auto* monitor = Form->Views().FindAs<TNetworkMonitorView>(TViewId::NetworkMonitor);
  ASSERT_NE(monitor, nullptr);
  const bool was = monitor->Available();
  monitor->SetAvailable(false);
  Form->Navigate(4, 2);
  EXPECT_EQ(Form->CurrentView, 2);
  monitor->SetAvailable(true);
  Form->Navigate(4, 2);
  EXPECT_EQ(Form->CurrentView, 32);
  monitor->SetAvailable(was);
  EXPECT_TRUE(boxes.Texts().empty());
}

// The ping tool and the port scanner share their panel, each with a bar of
// its own: the bar shows while its view is built, and no view touches the
// other's.
TEST_F(MainFormTest, EachNetworkToolShowsOnlyItsOwnBar) {
  auto* ping = Form->Named<TPanel>("PingPanel");
  auto* scan = Form->Named<TPanel>("PortScanPanel");
  const struct {
    int Button;  // of the Network Tools group
    int View;
    bool Ping, Scan;
  } steps[] = {{3, 41, true, false}, {4, 43, false, true}, {3, 41, true, false}, {0, 7, false, false}};
  for (const auto& s : steps) {
    Form->Navigate(4, s.Button);
    ASSERT_EQ(Form->CurrentView, s.View);
    EXPECT_EQ(ping->Visible(), s.Ping) << s.View;
    EXPECT_EQ(scan->Visible(), s.Scan) << s.View;
  }
}

TEST_F(MainFormTest, NavigationBuildsFillsAndBringsThePanelToTheFront) {
  // A topic whose fill is in the program: its controls, filled.
  Form->Navigate(1, 2);  // Processes
  EXPECT_EQ(Form->CurrentView, 13);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Process Information");
  EXPECT_EQ(TopPanel(*Form), Form->GeneralPanel);
  ASSERT_NE(Form->MainList(), nullptr);
  EXPECT_GT(Form->MainList()->Items().Count(), 0);
  EXPECT_NE(Form->StatusBar1->Panel(3)->Text(), "Not available in this version");
  // A click on the button object reaches the same handler.
  Form->OutlookButtonClick(Form->ShortcutButton(0, 2));
  EXPECT_EQ(Form->CurrentView, 2);
  EXPECT_EQ(TopPanel(*Form), Form->FindPanel("CPUPanel"));
  // The icon extractor is in the program: its title, and no "not
  // available" line.
  Form->Navigate(8, 0);  // Icon Extractor
  EXPECT_EQ(Form->CurrentView, 44);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Icon Extractor");
  EXPECT_NE(Form->StatusBar1->Panel(3)->Text(), "Not available in this version");
  // The benchmark panel is in the program: its results page and drive.
  Form->Navigate(5, 1);  // Benchmark Tests
  EXPECT_EQ(Form->CurrentView, 28);
  EXPECT_EQ(Form->DataPanelTitle->Caption(), "Performance Tests");
  EXPECT_NE(Form->Slot(TViewSlot::RichEdit), nullptr);
  EXPECT_NE(Form->StatusBar1->Panel(3)->Text(), "Not available in this version");
  // The HTML export asks for its file first; cancelled, the view stays.
  {
    std::vector<std::string> asked;
    TFileDialogSink old = SetFileDialogSink([&asked](TOpenDialog& D, bool) {
      asked.push_back(D.FileName);
      return false;
    });
    Form->Navigate(9, 1);
    SetFileDialogSink(old);
    EXPECT_EQ(asked, std::vector<std::string>{"prbw.htm"});
  }
  EXPECT_EQ(Form->CurrentView, 28);
  EXPECT_FALSE(Form->Busy);
  // The main monitor.
  Form->Navigate(0, 0);
  EXPECT_EQ(Form->CurrentView, 58);
  EXPECT_EQ(TopPanel(*Form), Form->ProgramStartPanel);
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "");
}

// The action button is shared: the device view disables it until a device
// is chosen, and whichever view comes next must find it usable again.
TEST_F(MainFormTest, ActionButtonEnabledWhateverViewCameBefore) {
  Form->Navigate(0, 10);  // Devices
  ASSERT_EQ(Form->CurrentView, 8);
  ASSERT_NE(Form->Tree(), nullptr);
  // No device chosen: the tree's change handler disables Properties.
  ASSERT_TRUE(Form->Tree()->OnChange);
  Form->Tree()->OnChange(Form->Tree(), nullptr);
  ASSERT_FALSE(Form->GeneralActionBtn->Enabled());
  Form->Navigate(1, 2);  // Processes
  EXPECT_TRUE(Form->GeneralActionBtn->Visible());
  EXPECT_TRUE(Form->GeneralActionBtn->Enabled());
  EXPECT_EQ(Form->GeneralActionBtn->Caption(), "&Properties");
}

// A click on another view while the atom scan pumps messages: the scan's
// list stays until the scan returned, then the clicked view opens.
struct TClickDuringFill {
  TPRBWForm* Form = nullptr;
  int ViewDuringClick = -1;
  TObject* ListDuringClick = nullptr;
  TObject* ListAfterClick = nullptr;
  bool Clicked = false;
};
TClickDuringFill ClickDuringFill;

TEST_F(MainFormTest, ClickDuringAFillOpensItsViewAfterwards) {
  ClickDuringFill = {Form};
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    TClickDuringFill& c = ClickDuringFill;
    if (c.Clicked) return;
    c.Clicked = true;
    c.ListDuringClick = c.Form->Slot(TViewSlot::MainList);
    c.Form->Navigate(0, 2);  // CPU
    c.ViewDuringClick = c.Form->CurrentView;
    c.ListAfterClick = c.Form->Slot(TViewSlot::MainList);
  });
  ASSERT_NE(timer, 0u);
  Form->Navigate(1, 12);  // Global Atoms
  KillTimer(nullptr, timer);
  ASSERT_TRUE(ClickDuringFill.Clicked);
  EXPECT_EQ(ClickDuringFill.ViewDuringClick, 51);
  EXPECT_NE(ClickDuringFill.ListDuringClick, nullptr);
  EXPECT_EQ(ClickDuringFill.ListAfterClick, ClickDuringFill.ListDuringClick);
  EXPECT_EQ(Form->CurrentView, 2);
  EXPECT_EQ(TopPanel(*Form), Form->FindPanel("CPUPanel"));
  EXPECT_EQ(Form->Slot(TViewSlot::MainList), nullptr);
  EXPECT_FALSE(Form->Filling());
}

// Each view of "Explore Windows", "NT/2000/XP Specific" and the report-only
// topics opened as a click would, with this machine's data.
TEST_F(MainFormTest, SystemViewsShowThisMachinesData) {
  TBoxRecorder boxes;
  auto open = [&](int Group, int Button, int Id) {
    Form->Navigate(Group, Button);
    EXPECT_EQ(Form->CurrentView, Id);
    EXPECT_NE(Form->StatusBar1->Panel(3)->Text(), "Not available in this version") << Id;
    EXPECT_FALSE(Form->Busy) << Id;
  };
  auto rowsWith = [&](size_t Column, const std::string& Text) {
    int n = 0;
    for (int i = 0; i < Form->MainList()->Items().Count(); ++i) {
      TListItem* item = Form->MainList()->Items()[i];
      const std::string cell = Column == 0 ? item->Caption() : item->SubItems()[static_cast<int>(Column) - 1];
      if (SameText(cell, Text)) ++n;
    }
    return n;
  };
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string owner = Format("%.8X:", GetCurrentProcessId()) + ExtractFileName(self);

  open(2, 0, 20);  // NT Services
  EXPECT_GT(Form->MainList()->Items().Count(), 5);
  open(1, 13, 64);  // Loaded Modules: this program's own among them
  EXPECT_GT(rowsWith(3, owner), 3);
  EXPECT_EQ(rowsWith(0, ExtractFileName(self)), 1);
  open(1, 14, 65);  // Running Threads
  EXPECT_EQ(rowsWith(0, Format("%.8X", GetCurrentThreadId())), 1);
  open(1, 11, 50);  // DCom servers of the prefix
  EXPECT_GT(Form->MainList()->Items().Count(), 10);
  Clipboard().SetAsText("probe");
  open(1, 10, 39);  // Clipboard
  EXPECT_EQ(rowsWith(1, "Text"), 1);
  open(1, 9, 38);  // Installed Fonts
  TListBox* fonts = Form->Views().FindAs<TFontsView>(TViewId::Fonts)->Fonts();
  ASSERT_NE(fonts, nullptr);
  EXPECT_NE(fonts->Items().IndexOf("Tahoma"), -1);
  EXPECT_EQ(TopPanel(*Form), Form->GeneralPanel);
  open(1, 6, 16);  // Windows List
  ASSERT_NE(Form->Tree(), nullptr);
  EXPECT_GT(Form->Tree()->Items().Count(), 5);
  EXPECT_EQ(TopPanel(*Form), Form->FindPanel("WinPanel"));
  open(0, 8, 30);  // Drive Map
  ASSERT_NE(Form->RichEdit(), nullptr);
  EXPECT_GT(Form->RichEdit()->Lines().Count(), 3);
  const ATOM atom = GlobalAddAtomA("PrbwMainFormAtom");
  open(1, 12, 51);  // Global Atoms
  EXPECT_EQ(rowsWith(2, "PrbwMainFormAtom"), 1);
  GlobalDeleteAtom(atom);
  open(3, 0, 15);  // Installed Software
  ASSERT_NE(Form->MainList(), nullptr);
  EXPECT_TRUE(Form->GeneralLowerPanel->Visible());
  // What stays empty here: the CMOS ports fault on NT, Wine's Enum tree
  // has no resource lists, its browser version is of no known release, its
  // performance root has no objects.
  open(0, 11, 17);
  EXPECT_EQ(Form->MainList()->Items().Count(), 0);
  open(0, 12, 19);
  EXPECT_EQ(Form->MainList()->Items().Count(), 0);
  open(1, 7, 18);
  ASSERT_NE(Form->RichEdit(), nullptr);
  EXPECT_EQ(Form->RichEdit()->Lines()[0], "Internet Explorer is not Installed");
  open(2, 1, 46);
  ASSERT_NE(Form->Tree(), nullptr);
  EXPECT_EQ(Form->Tree()->Items().Count(), 0);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(MainFormTest, RefreshRefillsOnlyTheCurrentView) {
  Form->Navigate(0, 3);  // Memory
  auto* physical = dynamic_cast<TEdit*>(Form->FindComponent("ePT"));
  auto* ac = dynamic_cast<TEdit*>(Form->FindComponent("eAC"));
  ASSERT_NE(physical, nullptr);
  ASSERT_NE(ac, nullptr);
  physical->SetText("stale");
  ac->SetText("stale");
  Form->RefreshAllViews();
  EXPECT_NE(physical->Text(), "stale");
  // The power view does not show: it is filled when it is built.
  EXPECT_EQ(ac->Text(), "stale");
  // The database engines are not refilled with the data.
  Form->Navigate(1, 4);
  ASSERT_NE(Form->MainList(), nullptr);
  ASSERT_GT(Form->MainList()->Items().Count(), 0);
  Form->MainList()->Items().Clear();
  Form->RefreshAllViews();
  EXPECT_EQ(Form->MainList()->Items().Count(), 0);
}

TEST_F(MainFormTest, BusyFrameEndsAlsoWhenTheJobRaises) {
  try {
    TBusyFrame frame(*Form, "Probewise XP Text Report");
    EXPECT_TRUE(Form->Busy);
    EXPECT_TRUE(ProgressForm->Visible());
    EXPECT_EQ(ProgressForm->TitleText->Caption(), "Probewise XP Text Report");
    throw EFCreateError("Cannot create file \"x\"");
  } catch (const EFCreateError&) {
  }
  EXPECT_FALSE(Form->Busy);
  EXPECT_FALSE(ProgressForm->Visible());
  // The frame clears the cancel flag a previous job left set.
  ProgressForm->Cancelled = true;
  {
    TBusyFrame frame(*Form, "Next");
    EXPECT_FALSE(ProgressForm->Cancelled);
  }
}

TEST_F(MainFormTest, ProgressAndStatusTexts) {
  Form->SetProgressText("Scanning Directories");
  Form->SetProgressTitle("System Snapshot");
  EXPECT_EQ(ProgressForm->TitleText->Caption(), "System Snapshot");
  EXPECT_EQ(ProgressForm->ProgressText->Caption(), "");
  Form->SetProgressText("checking: C:\\");
  EXPECT_EQ(ProgressForm->ProgressText->Caption(), "checking: C:\\");
  Form->SetStatusText(2, "0%");
  EXPECT_EQ(Form->StatusBar1->Panel(2)->Text(), "0%");
  Form->SetStatusText(3, "");
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "");
  EXPECT_THROW(Form->SetStatusText(4, "x"), EListError);
  EXPECT_THROW(Form->SetStatusText(-1, "x"), EListError);
}

TEST_F(MainFormTest, SamplerWritesClockAndLoad) {
  const TFormatSettings old = FormatSettings;
  FormatSettings.ShortDateFormat = "mm-dd-yy";
  Form->CpuLoadSampler1Interval(nullptr, 37);
  FormatSettings = old;
  const std::string clock = Form->StatusBar1->Panel(0)->Text();
  // "12-09-02 10:15:03"
  ASSERT_EQ(clock.size(), 17u) << clock;
  EXPECT_EQ(clock[2], '-');
  EXPECT_EQ(clock[8], ' ');
  EXPECT_EQ(clock[11], ':');
  EXPECT_EQ(Form->StatusBar1->Panel(1)->Text(), "cpu:37%");
}

// Every shown control of a panel lies inside the data area, which ends
// where the status bar begins, or in a scroll box that brings it there.
void ExpectInsideTheDataArea(TPRBWForm& Form, TWinControl* Panel, const std::string& Case) {
  RECT area, status;
  GetWindowRect(Form.DataPanel->Handle(), &area);
  GetWindowRect(Form.StatusBar1->Handle(), &status);
  EXPECT_LE(area.bottom, status.top) << Case;
  struct TWalk {
    RECT Area;
    std::vector<std::string> Outside;
  } walk{area, {}};
  EnumChildWindows(
      Panel->Handle(),
      [](HWND Child, LPARAM P) -> BOOL {
        auto* w = reinterpret_cast<TWalk*>(P);
        RECT r;
        GetWindowRect(Child, &r);
        if (IsWindowVisible(Child) && (r.left < w->Area.left || r.top < w->Area.top || r.right > w->Area.right ||
                                       r.bottom > w->Area.bottom)) {
          TWinControl* c = FindControl(Child);
          bool scrolls = false;
          for (TWinControl* p = c ? c->Parent() : nullptr; p && !scrolls; p = p->Parent())
            scrolls = dynamic_cast<TScrollBox*>(p) != nullptr;
          if (!scrolls) w->Outside.push_back(c ? c->Name() : std::string("?"));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  std::string names;
  for (const auto& n : walk.Outside) names += " " + n;
  EXPECT_TRUE(walk.Outside.empty()) << Case << ":" << names;
}

TEST_F(MainFormTest, EveryViewFitsTheWindowAtItsFirstSize) {
  const TRectI before = Form->BoundsRect();
  // The design size, which the window opens with (609 x 462 with its frame).
  Form->SetBounds(Form->Left(), Form->Top(), 100, 80);
  Pump();
  ASSERT_EQ(Form->ClientWidth(), 601);
  for (int id = 0; id < ViewCount; ++id) {
    BuildAny(*Form, id);
    Pump(1);
    if (auto* panel = dynamic_cast<TWinControl*>(TopPanel(*Form)))
      ExpectInsideTheDataArea(*Form, panel, "view " + std::to_string(id) + " (" + Form->DataPanelTitle->Caption() + ")");
  }
  Form->BuildView(NoView);
  Form->SetBoundsRect(before);
  Pump();
}

TEST_F(MainFormTest, NeverSmallerThanItsDesignSize) {
  EXPECT_EQ(Form->MinClientWidth(), 601);
  EXPECT_EQ(Form->MinClientHeight(), 416);
  const TRectI before = Form->BoundsRect();
  Form->Navigate(4, 0);  // Network Info: the Windows Sockets box sits lowest
  TWinControl* panel = Form->FindPanel("NetworkPanel");
  ASSERT_NE(panel, nullptr);
  struct TCase {
    const char* Name;
    int32_t Width, Height;
    bool Kept;  // else the design size
  } cases[] = {
      {"design size", 0, 0, true},
      {"larger", 900, 700, true},
      {"too narrow and short", 300, 200, false},
      {"too short", 900, 300, false},
  };
  for (const TCase& c : cases) {
    if (c.Width) Form->SetBounds(Form->Left(), Form->Top(), c.Width, c.Height);
    Pump();
    RECT window, client;
    GetWindowRect(Form->Handle(), &window);
    GetClientRect(Form->Handle(), &client);
    // What the object holds is what the window is.
    EXPECT_EQ(Form->Width(), window.right - window.left) << c.Name;
    EXPECT_EQ(Form->Height(), window.bottom - window.top) << c.Name;
    EXPECT_GE(client.right, 601) << c.Name;
    EXPECT_GE(client.bottom, 416) << c.Name;
    if (c.Kept && c.Width) {
      EXPECT_EQ(Form->Width(), c.Width) << c.Name;
    }
    if (!c.Kept) {
      EXPECT_EQ(client.bottom, 416) << c.Name;
    }
    ExpectInsideTheDataArea(*Form, panel, c.Name);
  }
  // Dragging a border: the system asks the window for its limits.
  MINMAXINFO info{};
  SendMessageA(Form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  RECT window, client;
  GetWindowRect(Form->Handle(), &window);
  GetClientRect(Form->Handle(), &client);
  EXPECT_EQ(info.ptMinTrackSize.x, 601 + (window.right - window.left) - client.right);
  EXPECT_EQ(info.ptMinTrackSize.y, 416 + (window.bottom - window.top) - client.bottom);
  // The system's own moves keep to it too.
  SetWindowPos(Form->Handle(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(Form->Handle(), &client);
  EXPECT_EQ(client.right, 601);
  EXPECT_EQ(client.bottom, 416);
  Form->SetBoundsRect(before);
}

TEST_F(MainFormTest, MinimiseGoesToTheTray) {
  ASSERT_TRUE(Form->Visible());
  SendMessageA(Form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(IsWindowVisible(Form->Handle()));
  Form->TrayIcon1LeftBtnClick(nullptr);
  Pump();
  EXPECT_TRUE(Form->Visible());
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));
  // A second click changes nothing.
  Form->TrayIcon1LeftBtnClick(nullptr);
  EXPECT_TRUE(Form->Visible());
  // Other system commands keep their usual handling.
  SendMessageA(Form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Pump();
  EXPECT_TRUE(IsZoomed(Form->Handle()));
  SendMessageA(Form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
}

TEST_F(MainFormTest, NetMonitorNeedsBothLibrariesAndAllEntryPoints) {
  Form->LoadSettings();
  HMODULE mib = LoadLibraryA("inetmib1.dll"), snmp = LoadLibraryA("snmpapi.dll");
  const bool all = mib && snmp && GetProcAddress(mib, "SnmpExtensionInit") &&
                   GetProcAddress(mib, "SnmpExtensionQuery") && GetProcAddress(snmp, "SnmpUtilOidAppend");
  auto* monitor = Form->Views().FindAs<TNetworkMonitorView>(TViewId::NetworkMonitor);
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->Available(), all);
  EXPECT_EQ(monitor->Libraries().Loaded(), all);
  EXPECT_EQ(monitor->Libraries().SnmpUtilOidAppend() != nullptr, all);
  if (mib) FreeLibrary(mib);
  if (snmp) FreeLibrary(snmp);

  struct {
    const char *Mib, *Snmp;
  } missing[] = {
      {"inetmib1.dll", "prbw_no_such.dll"},  // a library missing
      {"prbw_no_such.dll", "snmpapi.dll"},
      {"kernel32.dll", "snmpapi.dll"},        // loads, but lacks the entry points
      {"inetmib1.dll", "kernel32.dll"},
  };
  for (const auto& m : missing) {
    SCOPED_TRACE(std::string(m.Mib) + " " + m.Snmp);
    TSnmpLibraries libs;
    EXPECT_FALSE(libs.Load(m.Mib, m.Snmp));
    EXPECT_FALSE(libs.Loaded());
    EXPECT_EQ(libs.SnmpUtilOidAppend(), nullptr);
    EXPECT_EQ(libs.SnmpExtensionInit(), nullptr);
  }
}

// The main monitor's view lays its gauges out when the window is resized:
// a third of the start panel's height above them, a third of its width each.
TEST_F(MainFormTest, TheMainMonitorLaysOutItsPanelOnResize) {
  const int32_t left = Form->Left(), top = Form->Top(), width = Form->Width(), height = Form->Height();
  for (int32_t w : {700, 900}) {
    Form->SetBounds(20, 20, w, w * 3 / 4);
    Pump();
    Form->FormResize(Form);
    const int32_t ph = Form->ProgramStartPanel->Height(), pw = Form->ProgramStartPanel->Width();
    EXPECT_EQ(Form->Named<TPanel>("Panel47")->Height(), ph / 3) << w;
    EXPECT_EQ(Form->Named<TPanel>("Panel67")->Height(), static_cast<int32_t>(std::nearbyint(ph / 2.7))) << w;
    for (const char* name : {"Panel61", "Panel54", "Panel83", "Panel71"})
      EXPECT_EQ(Form->Named<TPanel>(name)->Width(), pw / 3) << name << " " << w;
  }
  Form->SetBounds(left, top, width, height);
  Pump();
}

TEST_F(MainFormTest, MainToolbarDocksOnTopAndFollowsTheWindow) {
  auto* top = Form->Named<TEdgeDock>("EdgeDock1");
  ASSERT_EQ(Form->Maintoolbar->DockedTo(), top);
  EXPECT_EQ(Form->Maintoolbar->Top(), 0);
  EXPECT_EQ(top->Height(), 27 + 4) << "the panels' row";
  for (const char* name : {"EdgeDock2", "EdgeDock3", "EdgeDock4"}) {
    auto* dock = Form->Named<TEdgeDock>(name);
    EXPECT_EQ(dock->Position() == TDockPosition::dpBottom ? dock->Height() : dock->Width(), 0) << name << " collapses";
  }
  EXPECT_EQ(Form->FlatToolButton1->Hint(), "Close Probewise XP");
  EXPECT_EQ(Form->FlatToolButton2->Hint(), "Print the current information");
  EXPECT_EQ(Form->FlatToolButton3->Hint(), "EMail the current information");
  EXPECT_EQ(Form->FlatToolButton8->Hint(), "Stop the current browser operation");
  for (TFlatToolButton* b : {Form->FlatToolButton1, Form->FlatToolButton5}) {
    EXPECT_EQ(b->Glyph().Width(), 16);
    EXPECT_TRUE(static_cast<bool>(b->OnClick)) << b->Name();
  }
  // The address box takes what the buttons leave of the window's width.
  const int32_t left = Form->Left(), top0 = Form->Top(), width = Form->Width(), height = Form->Height();
  for (int32_t w : {700, 900, 640}) {
    Form->SetBounds(20, 20, w, 500);
    Pump();
    EXPECT_EQ(Form->Panel89->Width(), w - 233 - 20) << w;
    EXPECT_EQ(Form->URLCb->Width(), Form->Panel89->Width()) << w;
    EXPECT_EQ(Form->Maintoolbar->Width(), 11 + 233 + w - 253 + 2) << w;
  }
  Form->SetBounds(left, top0, width, height);
  Pump();
  // The View menu hides and shows it; the dock collapses meanwhile.
  EXPECT_TRUE(Form->Showmaintoolbar1->Checked());
  Form->Showmaintoolbar1Click(nullptr);
  EXPECT_FALSE(Form->Maintoolbar->Visible());
  EXPECT_FALSE(Form->Showmaintoolbar1->Checked());
  EXPECT_EQ(top->Height(), 0);
  Form->Showmaintoolbar1Click(nullptr);
  EXPECT_TRUE(Form->Maintoolbar->Visible());
  EXPECT_TRUE(Form->Showmaintoolbar1->Checked());
  EXPECT_EQ(top->Height(), 31);
}

// Docked left or right, or floating, the bar keeps the address box as
// designed: a wide window no longer makes it as wide as the window.
// The View menu's mark follows the bar, also when its own close button
// hid it.
TEST_F(MainFormTest, MainToolbarAwayFromTheTopKeepsItsAddressBox) {
  TDockToolbar* bar = Form->Maintoolbar;
  const int32_t left = Form->Left(), top0 = Form->Top(), width = Form->Width(), height = Form->Height();
  Form->SetBounds(0, 0, 1200, 800);
  Pump();
  ASSERT_EQ(Form->Panel89->Width(), 1200 - 233 - 20);
  // Upright as thick as the address box; floating the buttons and the box
  // side by side.
  const std::pair<const char*, int32_t> cases[] = {{"EdgeDock2", 400}, {"EdgeDock4", 400}, {"", 233 + 348 + 30}};
  for (const auto& [name, widest] : cases) {
    SCOPED_TRACE(*name ? name : "floating");
    bar->SetDockedTo(*name ? Form->Named<TEdgeDock>(name) : nullptr);
    Form->SetBounds(0, 0, 1210, 800);
    Pump();
    EXPECT_EQ(Form->Panel89->Width(), 348);
    EXPECT_EQ(Form->URLCb->Width(), 348);
    EXPECT_LT(bar->Width(), widest);
  }
  bar->SetDockedTo(Form->Named<TEdgeDock>("EdgeDock3"));
  Pump();
  EXPECT_EQ(Form->Panel89->Width(), 1210 - 233 - 20) << "along the bottom it stretches again";
  bar->SetDockedTo(Form->Named<TEdgeDock>("EdgeDock1"));
  Pump();
  EXPECT_EQ(Form->Panel89->Width(), 1210 - 233 - 20);

  // Hidden as the floating bar's close button does it.
  bar->SetDockedTo(nullptr);
  Pump();
  bar->SetVisible(false);
  EXPECT_FALSE(Form->Showmaintoolbar1->Checked());
  Form->Showmaintoolbar1Click(nullptr);
  EXPECT_TRUE(bar->Visible()) << "the first choice shows it";
  EXPECT_TRUE(Form->Showmaintoolbar1->Checked());
  bar->SetDockedTo(Form->Named<TEdgeDock>("EdgeDock1"));
  Form->SetBounds(left, top0, width, height);
  Pump();
}

TEST_F(MainFormTest, SettingsLoadAndSave) {
  DeleteConfig();
  // Nothing stored: 50, 50 in the size the form has.
  Form->SetBounds(10, 10, 640, 480);
  Form->LoadSettings();
  EXPECT_EQ(Form->Left(), 50);
  EXPECT_EQ(Form->Top(), 50);
  EXPECT_EQ(Form->Width(), 640);
  EXPECT_EQ(Form->Height(), 480);
  EXPECT_EQ(Form->Named<TEdit>("CaptureFolderEdit")->Text(), ExtractFilePath(Application->ExeName()) + "capture\\");
  EXPECT_EQ(Form->Named<TComboBox>("URLCb")->Items().Count(), 0);
  EXPECT_TRUE(Form->Named<TPanel>("Panel83")->Visible());
  EXPECT_FALSE(Form->Named<TPanel>("Panel71")->Visible());
  EXPECT_EQ(Form->Named<TPanel>("Panel84")->Caption(), "Drive " + ExtractFilePath(Application->ExeName()).substr(0, 1));

  {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, true));
    r.WriteString("iLeft", "100");
    r.WriteString("iTop", "120");
    r.WriteString("iWidth", "700");
    r.WriteString("iHeight", "500");
    r.WriteString("iOutlookWidth", "150");
    r.WriteString("URLHistory0", "http://127.0.0.1/a");
    r.WriteString("URLHistory1", "http://127.0.0.1/b");
    r.WriteString("URLHistory2", "");
    r.WriteString("URLHistory3", "http://127.0.0.1/never");
    r.WriteString("bShowG4", "1");
    r.WriteString("iG4Type", "1");
    r.WriteString("iG2THold", "80");
  }
  Form->LoadSettings();
  Form->LoadSettings();  // a second load repeats nothing
  EXPECT_EQ(Form->Left(), 100);
  EXPECT_EQ(Form->Top(), 120);
  EXPECT_EQ(Form->Width(), 700);
  EXPECT_EQ(Form->Height(), 500);
  EXPECT_EQ(Form->OutlookBar1->Width(), 150);
  ASSERT_EQ(Form->Named<TComboBox>("URLCb")->Items().Count(), 2);
  EXPECT_EQ(Form->Named<TComboBox>("URLCb")->Items()[1], "http://127.0.0.1/b");
  EXPECT_TRUE(Form->Named<TPanel>("Panel71")->Visible());
  EXPECT_EQ(Form->Named<TPanel>("Panel75")->Caption(), "Physical Memory");
  EXPECT_EQ(MonitorSettings().G2THold, 80);

  // Closing writes the window back and ends the history after its items.
  Form->SetBounds(60, 70, 710, 530);
  Form->Named<TEdit>("CaptureFolderEdit")->SetText("C:\\caps\\");
  Form->Named<TComboBox>("URLCb")->Items().Add("http://127.0.0.1/c");
  TCloseAction action = TCloseAction::caHide;
  Form->FormClose(Form, action);
  TRegistry r;
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(r.OpenKey(kConfigKey, false));
  EXPECT_EQ(r.ReadString("iLeft"), "60");
  EXPECT_EQ(r.ReadString("iTop"), "70");
  EXPECT_EQ(r.ReadString("iWidth"), "710");
  EXPECT_EQ(r.ReadString("iHeight"), "530");
  EXPECT_EQ(r.ReadString("iOutlookWidth"), "150");
  EXPECT_EQ(r.ReadString("sCaptureFolder"), "C:\\caps\\");
  EXPECT_EQ(r.ReadString("URLHistory2"), "http://127.0.0.1/c");
  EXPECT_EQ(r.ReadString("URLHistory3"), "");
  EXPECT_EQ(Form->CurrentView, NoView);
  DeleteConfig();
}

// Geometry and monitor values edited by hand (or left by another screen)
// are fitted when read, and only fitted ones are written back.
TEST_F(MainFormTest, OutOfRangeSettingsAreFitted) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Form->Handle(), GWL_STYLE)), TRUE,
                     static_cast<DWORD>(GetWindowLongA(Form->Handle(), GWL_EXSTYLE)));
  const int32_t minW = Config::MinClientWidth + (frame.right - frame.left);
  const int32_t minH = Config::MinClientHeight + (frame.bottom - frame.top);
  struct {
    const char* Name;
    const char* Left;
    const char* Top;
    const char* Width;
    const char* Height;
    const char* Outlook;
  } cases[] = {
      {"negative size", "10", "10", "-5", "-200", "-100"},
      {"larger than the screen", "0", "0", "2147483647", "2147483647", "2147483647"},
      {"off the top left", "-2147483648", "-2147483648", "700", "500", "0"},
      {"off the bottom right", "2147483647", "2147483647", "700", "500", "136"},
  };
  for (const auto& c : cases) {
    DeleteConfig();
    {
      TRegistry r;
      r.SetRootKey(HKEY_LOCAL_MACHINE);
      ASSERT_TRUE(r.OpenKey(kConfigKey, true));
      r.WriteString("iLeft", c.Left);
      r.WriteString("iTop", c.Top);
      r.WriteString("iWidth", c.Width);
      r.WriteString("iHeight", c.Height);
      r.WriteString("iOutlookWidth", c.Outlook);
    }
    Form->LoadSettings();
    EXPECT_GE(Form->Width(), minW) << c.Name;
    EXPECT_GE(Form->Height(), minH) << c.Name;
    EXPECT_GE(Form->ClientWidth(), Config::MinClientWidth) << c.Name;
    EXPECT_GE(Form->Left(), work.left) << c.Name;
    EXPECT_GE(Form->Top(), work.top) << c.Name;
    EXPECT_LE(Form->Left() + Form->Width(), work.right) << c.Name;
    EXPECT_LE(Form->Top() + Form->Height(), work.bottom) << c.Name;
    EXPECT_GE(Form->OutlookBar1->Width(), Config::MinOutlookWidth) << c.Name;
    EXPECT_LE(Form->OutlookBar1->Width(), Form->ClientWidth() - (Config::MinClientWidth - 136)) << c.Name;

    // Written back as shown.
    TCloseAction action = TCloseAction::caHide;
    Form->FormClose(Form, action);
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, false));
    EXPECT_EQ(r.ReadString("iLeft"), IntToStr(Form->Left())) << c.Name;
    EXPECT_EQ(r.ReadString("iTop"), IntToStr(Form->Top())) << c.Name;
    EXPECT_EQ(r.ReadString("iWidth"), IntToStr(Form->Width())) << c.Name;
    EXPECT_EQ(r.ReadString("iHeight"), IntToStr(Form->Height())) << c.Name;
    EXPECT_EQ(r.ReadString("iOutlookWidth"), IntToStr(Form->OutlookBar1->Width())) << c.Name;
  }

  // A window made too small by hand is written back at the design size.
  Form->SetBounds(10, 10, 100, 80);
  TCloseAction action = TCloseAction::caHide;
  Form->FormClose(Form, action);
  {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, false));
    EXPECT_EQ(r.ReadString("iWidth"), IntToStr(minW));
    EXPECT_EQ(r.ReadString("iHeight"), IntToStr(minH));
  }

  // Monitor values: thresholds clamped (70000 would wrap in 16 bits and
  // never alarm), unknown kinds and drives give the defaults.
  DeleteConfig();
  {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, true));
    r.WriteString("iG1THold", "70000");
    r.WriteString("iG2THold", "-1");
    r.WriteString("iMonitorType", "7");
    r.WriteString("bShowG4", "1");
    r.WriteString("iG4Type", "5");
    r.WriteString("sG3Drive", "");
    r.WriteString("sG4Drive", "\\\\server\\share");
  }
  if (auto* gauge = dynamic_cast<TGauge*>(Form->FindComponent("Gauge1"))) gauge->SetKind(TGaugeKind::gkNeedle);
  Form->LoadSettings();
  EXPECT_EQ(MonitorSettings().G1THold, 100);
  EXPECT_EQ(MonitorSettings().G2THold, 0);
  EXPECT_EQ(MonitorSettings().G4Type, 0);
  const std::string drive = ExtractFilePath(Application->ExeName()).substr(0, 1);
  EXPECT_EQ(MonitorSettings().G3Drive.substr(0, 1), drive);
  EXPECT_EQ(Form->Named<TPanel>("Panel84")->Caption(), "Drive " + drive);
  EXPECT_EQ(Form->Named<TPanel>("Panel75")->Caption(), "Drive " + drive);
  for (const char* name : {"Gauge1", "Gauge2", "Gauge3", "Gauge4"}) {
    auto* gauge = dynamic_cast<TGauge*>(Form->FindComponent(name));
    ASSERT_NE(gauge, nullptr) << name;
    EXPECT_EQ(gauge->Kind(), TGaugeKind::gkPie) << name;
  }
  DeleteConfig();
}

}  // namespace

TEST_F(MainFormTest, MenusHoldTheirCommandsInOrder) {
  auto captions = [](TMenuItem* Menu) {
    std::vector<std::string> out;
    for (int i = 0; i < Menu->Count(); ++i) out.push_back(Menu->Items(i)->Caption());
    return out;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(captions(Form->File1), (L{"&Open local HTML file", "&Print", "-", "C&onfigure", "-", "&Close"}));
  EXPECT_EQ(captions(Form->Data1), (L{"&Refresh", "-", "&Save report as Text", "&Email this data"}));
  EXPECT_EQ(captions(Form->View1).at(1), "Show main &toolbar");
  EXPECT_EQ(captions(Form->SavereportasText1), (L{"Save &All Topics", "Save &Current Topic", "Copy &to Clipboard"}));
  EXPECT_EQ(Form->Print1->Parent(), Form->File1);
  EXPECT_EQ(Form->SavereportasText1->Parent(), Form->Data1);
  EXPECT_EQ(Form->Emailthisdata1->Parent(), Form->Data1);
  // A mail cut short tells where the whole topic is saved: that menu path
  // must be the main menu's, item by item.
  {
    const std::string cut = MailtoCutLine;
    const size_t colon = cut.find(": "), to = cut.find(" saves all");
    ASSERT_TRUE(colon != std::string::npos && to != std::string::npos && colon < to) << cut;
    const size_t from = colon + 2;
    std::vector<std::string> path;
    for (size_t at = from; at < to;) {
      const size_t comma = std::min(cut.find(", ", at), to);
      path.push_back(cut.substr(at, comma - at));
      at = comma + 2;
    }
    auto plain = [](std::string Caption) {
      Caption.erase(std::remove(Caption.begin(), Caption.end(), '&'), Caption.end());
      return Caption;
    };
    TMenuItem* menu = &Form->MainMenu1->Items();
    for (const std::string& step : path) {
      TMenuItem* next = nullptr;
      for (int i = 0; i < menu->Count() && !next; ++i)
        if (plain(menu->Items(i)->Caption()) == step) next = menu->Items(i);
      ASSERT_NE(next, nullptr) << "\"" << step << "\" of \"" << cut << "\" is not in the menu";
      menu = next;
    }
    EXPECT_EQ(menu, Form->FindComponent("SaveCurrentTopic1"));
  }
  // The menus are drawn flat, the main menu's and the tray's alike.
  auto* styler = dynamic_cast<TFlatMenuStyler*>(Form->FindComponent("FlatMenuStyler1"));
  ASSERT_NE(styler, nullptr);
  EXPECT_TRUE(styler->Active());
  EXPECT_TRUE(styler->Gradient);
  EXPECT_EQ(styler->IconWidth, 24);
  EXPECT_EQ(styler->CheckedColor, clHighlight);
  // Also the items the views add to the menus.
  auto* added = dynamic_cast<TMenuItem*>(Form->FindComponent("Checkfornewversion1"));
  ASSERT_NE(added, nullptr);
  for (TMenuItem* item : {Form->File1, Form->Print1, Form->PopupMenu1->Items().Items(1), added})
    EXPECT_TRUE(styler->IsStyled(item)) << item->Name();
}

// A saved topic, like a written report, is named on the status line; a
// cancelled save says nothing.
TEST_F(MainFormTest, SavedTopicsAreNamedOnTheStatusLine) {
  TBoxRecorder boxes;
  const std::string dir = ExtractFilePath(Application->ExeName());
  std::string answer;
  TFileDialogSink old = SetFileDialogSink([&answer](TOpenDialog& D, bool) {
    D.FileName = answer;
    return !answer.empty();
  });
  Form->Navigate(1, 2);  // Processes: an engine section
  struct {
    const char* Name;
    TMenuItem* Item;
    const char* File;
  } cases[] = {
      {"Save Current Topic", dynamic_cast<TMenuItem*>(Form->FindComponent("SaveCurrentTopic1")), "topic_saved.txt"},
      {"Save All Topics", dynamic_cast<TMenuItem*>(Form->FindComponent("SaveAllTopics1")), "all_saved.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Item, nullptr);
    const std::string file = dir + c.File;
    DeleteFile(file);
    Form->SetStatusText(3, "");
    answer.clear();
    c.Item->Click();
    EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "");
    answer = file;
    c.Item->Click();
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(), "Report written to " + file);
    DeleteFile(file);
  }
  SetFileDialogSink(old);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(MainFormTest, FileMenuHandsTheTopicOnScreenToPrintingAndTheClipboard) {
  TBoxRecorder boxes;
  EXPECT_TRUE(Form->Print1->Enabled());
  EXPECT_TRUE(Form->Emailthisdata1->Enabled());
  Form->Navigate(1, 2);  // Processes: an engine section
  ASSERT_EQ(Form->CurrentView, 13);
  Form->ReportList().Add("[Left over]");
  bool seen = false;
  TTimer look(nullptr);
  look.SetInterval(30);
  look.SetOnTimer([&](TObject*) {
    look.SetEnabled(false);
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* f = dynamic_cast<TPrintSetup*>(Screen->Forms(i)); f && f->Visible()) {
        seen = true;
        EXPECT_EQ(f->Subtitle, "Process Information");
        ASSERT_TRUE(f->Lines);
        EXPECT_EQ(f->Lines, &Form->ReportList());
        EXPECT_EQ((*f->Lines)[0], "[Processes]");
        EXPECT_EQ(f->ListView, nullptr);
        PostMessageA(f->BitBtn2->Handle(), BM_CLICK, 0, 0);
      }
  });
  look.SetEnabled(true);
  Form->Print1->Click();
  EXPECT_TRUE(seen);
  Form->CopytoClipboard1Click(nullptr);
  EXPECT_EQ(Clipboard().AsText(), Form->ReportList().Text());
  EXPECT_EQ(Form->ReportList()[0], "[Processes]");
  // The Windows list has no print object.
  Form->BuildView(16);
  Form->Print1->Click();
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "This information does not have a print object");
}
