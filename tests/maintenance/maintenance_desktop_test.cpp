// The desktop controller against a window tree of the test's own (the
// shell's inner windows do not exist under Wine), the theme reader, the
// tweak rows read and written through the system for real, and the memory
// defragmenter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "maintenance/DesktopControl.h"
#include "maintenance/DesktopTheme.h"
#include "maintenance/MemDefragger.h"
#include "maintenance/ThemeRules.h"
#include "maintenance/TweakUI.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include <commctrl.h>
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ExtCtrls.h"
#include "ui/Graphics.h"

namespace {

// Window classes named like the shell's, registered by the test.
void RegisterShellLikeClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  InitCommonControls();
  for (const char* name : {"Shell_TrayWnd", "TrayNotifyWnd", "TrayClockWClass", "ReBarWindow32", "MSTaskSwWClass",
                           "Progman", "SHELLDLL_DefView", "PrbwTestRoot"}) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
}

// The shell's window tree below a root window of the test.
struct TShellTree {
  HWND Root, Tray, Notify, Clock, Rebar, Toolbar, TaskSw, Tabs, Start, Progman, DefView, Icons;
  TShellTree() {
    RegisterShellLikeClasses();
    auto make = [](const char* Class, const char* Text, HWND Parent, DWORD Style = WS_VISIBLE) {
      return CreateWindowExA(0, Class, Text, (Parent ? WS_CHILD : WS_OVERLAPPED) | Style, 0, 0, 200, 100, Parent,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    };
    Root = make("PrbwTestRoot", "root", nullptr);
    Tray = make("Shell_TrayWnd", "", Root);
    Notify = make("TrayNotifyWnd", "", Tray);
    Clock = make("TrayClockWClass", "12:00", Notify);
    Rebar = make("ReBarWindow32", "", Tray);
    Toolbar = make(TOOLBARCLASSNAMEA, "", Rebar);
    TaskSw = make("MSTaskSwWClass", "", Rebar);
    Tabs = make(WC_TABCONTROLA, "", TaskSw);
    Start = make("Button", "start", Tray);
    Progman = make("Progman", "Program Manager", Root);
    DefView = make("SHELLDLL_DefView", "", Progman);
    Icons = make(WC_LISTVIEWA, "", DefView);
  }
  ~TShellTree() { DestroyWindow(Root); }
};

TEST(DesktopControl, FindsTheShellWindowsByClassAndSwitchesThem) {
  TShellTree t;
  TDesktopControl c(nullptr, t.Root);
  EXPECT_EQ(c.Taskbar->Handle(), t.Tray);
  EXPECT_EQ(c.Taskbar->TrayNotify->Handle(), t.Notify);
  EXPECT_EQ(c.Taskbar->TrayNotify->TrayClock->Handle(), t.Clock);
  EXPECT_EQ(c.Taskbar->QuickLaunch->Handle(), t.Toolbar);
  EXPECT_EQ(c.Taskbar->AppSwitchBar->Handle(), t.Tabs);
  EXPECT_EQ(c.Taskbar->StartButton->Handle(), t.Start);
  EXPECT_EQ(c.Desktop->Handle(), t.Progman);
  EXPECT_EQ(c.Desktop->IconList(), t.Icons);

  EXPECT_EQ(c.Taskbar->TrayNotify->TrayClock->Text(), "12:00");
  c.Taskbar->TrayNotify->TrayClock->SetText("9:41");
  EXPECT_EQ(c.Taskbar->TrayNotify->TrayClock->Text(), "9:41");

  TStartButton& start = *c.Taskbar->StartButton;
  EXPECT_TRUE(start.Visible());
  start.SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(t.Start));
  start.SetVisible(true);
  EXPECT_TRUE(IsWindowVisible(t.Start));
  // A write equal to the cached value sends nothing: hidden behind the
  // cache's back, the button stays hidden until the cache is read again.
  ShowWindow(t.Start, SW_HIDE);
  start.SetVisible(true);
  EXPECT_FALSE(IsWindowVisible(t.Start));
  EXPECT_FALSE(start.Visible());
  start.SetVisible(true);
  EXPECT_TRUE(IsWindowVisible(t.Start));

  c.Taskbar->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(t.Tray));
  c.Taskbar->SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(t.Tray));

  c.Desktop->SetIconText(RGB(1, 2, 3));
  EXPECT_EQ(SendMessageA(t.Icons, LVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(1, 2, 3)));
  c.Desktop->SetIconTextBG(RGB(4, 5, 6));
  EXPECT_EQ(SendMessageA(t.Icons, LVM_GETTEXTBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(4, 5, 6)));
  c.Desktop->SetIconVisible(false);
  EXPECT_FALSE(IsWindowVisible(t.Icons));
}

TEST(DesktopControl, WindowsNotFoundLeaveNullHandlesAndHarmlessCalls) {
  HWND empty = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  TDesktopControl c(nullptr, empty);
  EXPECT_EQ(c.Taskbar->Handle(), nullptr);
  EXPECT_EQ(c.Desktop->IconList(), nullptr);
  EXPECT_FALSE(c.Taskbar->Visible());
  EXPECT_FALSE(c.Taskbar->AutoHide());
  EXPECT_EQ(c.Taskbar->TrayNotify->TrayClock->Text(), "");
  c.Taskbar->SetVisible(true);
  c.Desktop->SetIconText(5);
  EXPECT_EQ(c.Desktop->IconText(), 5);
  DestroyWindow(empty);
  // The desktop's own lookups: under Wine there is no Program Manager.
  TDesktopControl real(nullptr);
  EXPECT_EQ(real.Desktop->Handle(), FindWindowA("Progman", "Program Manager"));
}

TEST(DesktopTheme, ReadsTheUsersSettings) {
  TDesktopTheme theme(nullptr);
  TRegistry r(KEY_READ);
  r.SetRootKey(HKEY_CURRENT_USER);
  if (r.OpenKeyReadOnly("\\Control Panel\\Colors") && r.ValueExists("Window")) {
    EXPECT_EQ(static_cast<uint32_t>(theme.Colors.Color("Window")), ThemeColorFromText(r.ReadString("Window")));
  }
  NONCLIENTMETRICSA nc{};
  nc.cbSize = sizeof(nc);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(nc), &nc, 0));
  EXPECT_EQ(theme.Metrics.CaptionHeight, nc.iCaptionHeight);
  EXPECT_EQ(theme.Metrics.MenuFont->Name(), nc.lfMenuFont.lfFaceName);
  EXPECT_EQ(theme.WindowsFolder().back(), '\\');
  // Writing a property changes only the object.
  theme.Sounds.Close = "C:\\x.wav";
  EXPECT_EQ(TDesktopTheme(nullptr).Sounds.Close.empty() || TDesktopTheme(nullptr).Sounds.Close != "C:\\x.wav", true);
}

// Each editable row's SET code and argument slot as the platform defines
// them.
TEST(TweakRows, SetCodesAreThePlatformsOwn) {
  const struct {
    uint32_t Get, Set;
    TTweakSlot Slot;
  } cases[] = {
      {SPI_GETBEEP, SPI_SETBEEP, TTweakSlot::UiParam},
      {SPI_ICONHORIZONTALSPACING, SPI_ICONHORIZONTALSPACING, TTweakSlot::UiParam},
      {SPI_ICONVERTICALSPACING, SPI_ICONVERTICALSPACING, TTweakSlot::UiParam},
      {SPI_GETDRAGFULLWINDOWS, SPI_SETDRAGFULLWINDOWS, TTweakSlot::UiParam},
      {SPI_GETLOWPOWERTIMEOUT, SPI_SETLOWPOWERTIMEOUT, TTweakSlot::UiParam},
      {SPI_GETPOWEROFFTIMEOUT, SPI_SETPOWEROFFTIMEOUT, TTweakSlot::UiParam},
      {SPI_GETLOWPOWERACTIVE, SPI_SETLOWPOWERACTIVE, TTweakSlot::UiParam},
      {SPI_GETPOWEROFFACTIVE, SPI_SETPOWEROFFACTIVE, TTweakSlot::UiParam},
      {SPI_GETMOUSETRAILS, SPI_SETMOUSETRAILS, TTweakSlot::UiParam},
      {SPI_GETWHEELSCROLLLINES, SPI_SETWHEELSCROLLLINES, TTweakSlot::UiParam},
      {SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY, TTweakSlot::UiParam},
      {SPI_GETMOUSESPEED, SPI_SETMOUSESPEED, TTweakSlot::PvParam},
      {SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, TTweakSlot::PvParam},
      {SPI_GETUIEFFECTS, SPI_SETUIEFFECTS, TTweakSlot::PvParam},
      {SPI_GETFOREGROUNDLOCKTIMEOUT, SPI_SETFOREGROUNDLOCKTIMEOUT, TTweakSlot::PvParam},
      {SPI_GETCARETWIDTH, SPI_SETCARETWIDTH, TTweakSlot::PvParam},
  };
  for (const auto& c : cases) {
    const TSystemParameterRow* row = FindSystemParameterRow(c.Get);
    ASSERT_NE(row, nullptr) << c.Get;
    EXPECT_EQ(row->SetCode, c.Set) << row->Label;
    EXPECT_EQ(row->Slot, c.Slot) << row->Label;
  }
  // No setter a user may call.
  EXPECT_FALSE(FindSystemParameterRow(SPI_GETSCREENSAVERRUNNING)->Editable());
  EXPECT_FALSE(FindSystemParameterRow(92)->Editable());
  // Every other editable row's SET code is its GET code + 1 in the
  // platform's list (checked above where it is not).
  for (const TSystemParameterRow& r : SystemParameterRows()) {
    if (r.Editable() && r.GetCode != SPI_ICONHORIZONTALSPACING && r.GetCode != SPI_ICONVERTICALSPACING &&
        r.GetCode != SPI_GETDRAGFULLWINDOWS && r.GetCode != SPI_GETMOUSETRAILS &&
        (r.GetCode < SPI_GETLOWPOWERTIMEOUT || r.GetCode > SPI_GETPOWEROFFACTIVE)) {
      EXPECT_EQ(r.SetCode, r.GetCode + 1) << r.Label;
    }
  }
}

class TweakTest : public ::testing::Test {
 protected:
  TShellTree Tree;
  TDesktopTheme Theme{nullptr};
  TDesktopControl Control{nullptr, Tree.Root};
};

TEST_F(TweakTest, RowsShowEveryValueAndWhichCanChange) {
  const std::vector<TTweakRow> rows = ReadTweakRows(Theme, Control);
  ASSERT_EQ(rows.size(), 146u);
  auto find = [&](const std::string& Label) {
    for (const TTweakRow& r : rows)
      if (r.Label == Label) return r;
    return TTweakRow{};
  };
  int32_t mouse[3] = {};
  SystemParametersInfoA(SPI_GETMOUSE, 0, mouse, 0);
  EXPECT_EQ(find("GETMOUSE").Value, IntToStr(mouse[0]) + "," + IntToStr(mouse[1]) + "," + IntToStr(mouse[2]));
  EXPECT_FALSE(find("GETMOUSE").Editable);
  EXPECT_EQ(find("GETNONCLIENTMETRICS").Value, "");
  EXPECT_FALSE(find("GETNONCLIENTMETRICS").Editable);
  EXPECT_EQ(find("SM_CXSCREEN").Value, IntToStr(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_FALSE(find("SM_CXSCREEN").Editable);
  EXPECT_EQ(find("Taskbar Startbutton Visible").Value, "True");
  EXPECT_EQ(find("Sound: Close").Source, "16:desktopcontrols: (file)");
}

// A registry value below HKEY_CURRENT_USER as text; "(none)" when missing.
std::string UserValue(const std::string& Key, const std::string& Name) {
  TRegistry r(KEY_READ);
  r.SetRootKey(HKEY_CURRENT_USER);
  if (!r.OpenKeyReadOnly(Key) || !r.ValueExists(Name)) return "(none)";
  return r.ReadString(Name);
}

// The system parameters a test changes, put back (in the session and in
// the user's settings) when it ends.
class TSavedParameters {
 public:
  explicit TSavedParameters(std::vector<std::pair<UINT, UINT>> GetSet) : FGetSet(std::move(GetSet)) {
    for (auto [get, set] : FGetSet) {
      DWORD v = 0;
      SystemParametersInfoA(get, 0, &v, 0);
      FValues.push_back(v);
    }
  }
  ~TSavedParameters() {
    for (size_t i = 0; i < FGetSet.size(); ++i) {
      const auto [get, set] = FGetSet[i];
      // The 0x1000 and 0x2000 ranges take the value in the pointer.
      if (get >= 0x1000) SystemParametersInfoA(set, 0, reinterpret_cast<void*>(uintptr_t(FValues[i])), SPIF_UPDATEINIFILE);
      else SystemParametersInfoA(set, FValues[i], nullptr, SPIF_UPDATEINIFILE);
    }
  }

 private:
  std::vector<std::pair<UINT, UINT>> FGetSet;
  std::vector<DWORD> FValues;
};

TEST_F(TweakTest, SystemParametersAreStoredAndReadBack) {
  TSavedParameters saved({{SPI_GETBEEP, SPI_SETBEEP},
                          {SPI_GETMENUANIMATION, SPI_SETMENUANIMATION},
                          {SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY},
                          {SPI_GETKEYBOARDSPEED, SPI_SETKEYBOARDSPEED},
                          {SPI_GETFASTTASKSWITCH, SPI_SETFASTTASKSWITCH}});
  BOOL beep = FALSE, menuAnimation = FALSE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETBEEP, 0, &beep, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &menuAnimation, 0));
  const std::string sound = "\\Control Panel\\Sound", desktop = "\\Control Panel\\Desktop";
  const struct {
    const char* Source;
    TTweakValue New;
    TTweakOutcome Outcome;
    const char* InEffect;
    UINT Get;
    DWORD Back;  // what the system's GET call gives afterwards
    std::string Key, Value, Stored;  // the user's setting afterwards ("" Key: not checked)
  } cases[] = {
      {"1:systemparametersinfo: (bool)", {!beep, 0, ""}, TTweakOutcome::Kept, beep ? "False" : "True", SPI_GETBEEP,
       DWORD(!beep), sound, "Beep", beep ? "No" : "Yes"},
      {"4098:systemparametersinfo: (bool)", {!menuAnimation, 0, ""}, TTweakOutcome::Kept,
       menuAnimation ? "False" : "True", SPI_GETMENUANIMATION, DWORD(!menuAnimation), "", "", ""},
      {"106:systemparametersinfo: (dword)", {false, 321, ""}, TTweakOutcome::Kept, "321", SPI_GETMENUSHOWDELAY, 321,
       desktop, "MenuShowDelay", "321"},
      // The keyboard's repeat rate goes to 31: the system keeps 31.
      {"10:systemparametersinfo: (dword)", {false, 40, ""}, TTweakOutcome::NotKept, "31", SPI_GETKEYBOARDSPEED, 31,
       "\\Control Panel\\Keyboard", "KeyboardSpeed", "31"},
      // Task switching cannot be turned off: the call fails.
      {"35:systemparametersinfo: (bool)", {false, 0, ""}, TTweakOutcome::Refused, "True", SPI_GETFASTTASKSWITCH, 1,
       "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    const TTweakResult r = ApplyTweak(c.Source, c.New, Theme, Control);
    EXPECT_EQ(r.Outcome, c.Outcome);
    EXPECT_EQ(r.InEffect, c.InEffect);
    DWORD back = 0xFFFF;
    ASSERT_TRUE(SystemParametersInfoA(c.Get, 0, &back, 0));
    EXPECT_EQ(back, c.Back);
    if (!c.Key.empty()) {
      EXPECT_TRUE(SameText(UserValue(c.Key, c.Value), c.Stored)) << UserValue(c.Key, c.Value);
    }
  }

  // Rows without a setter, and texts that name no row, change nothing.
  for (const char* source : {"92:systemparametersinfo: (bool)", "114:systemparametersinfo: (bool)",
                             "3:systemparametersinfo: (3int)", "1:systemparametersinfo: (int)",
                             "0:getsystemmetrics: (int)", "40:desktopcontrols: (file)", "garbage"})
    EXPECT_EQ(ApplyTweak(source, {true, 1, ""}, Theme, Control).Outcome, TTweakOutcome::NotChangeable) << source;
}

TEST_F(TweakTest, DesktopRowsShowWhatTheWindowsTook) {
  // The test's shell windows take every change.
  TTweakResult r = ApplyTweak("11:desktopcontrols: (bool)", {false, 0, ""}, Theme, Control);
  EXPECT_EQ(r.Outcome, TTweakOutcome::Kept);
  EXPECT_EQ(r.Shown(), "False");
  EXPECT_FALSE(IsWindowVisible(Tree.Start));
  r = ApplyTweak("4:desktopcontrols: (int)", {false, 255, ""}, Theme, Control);
  EXPECT_EQ(r.Shown(), "255");
  EXPECT_EQ(SendMessageA(Tree.Icons, LVM_GETTEXTCOLOR, 0, 0), 255);
  // Shown again behind the controller's back: hiding it still goes through.
  ShowWindow(Tree.Start, SW_RESTORE);
  EXPECT_EQ(ApplyTweak("11:desktopcontrols: (bool)", {false, 0, ""}, Theme, Control).Outcome, TTweakOutcome::Kept);
  EXPECT_FALSE(IsWindowVisible(Tree.Start));

  // Without the shell's windows (as under Wine) nothing is taken, and the
  // rows say so instead of showing the new value.
  HWND empty = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  TDesktopControl none(nullptr, empty);
  const struct {
    const char* Source;
    TTweakValue New;
    const char* Shown;
  } cases[] = {
      {"4:desktopcontrols: (int)", {false, 255, ""}, "0 (change not kept)"},
      {"3:desktopcontrols: (int)", {false, -1, ""}, "0 (change not kept)"},
      {"1:desktopcontrols: (bool)", {true, 0, ""}, "False (change not kept)"},
      {"11:desktopcontrols: (bool)", {true, 0, ""}, "False (change not kept)"},
      {"0:desktopcontrols: (bool)", {true, 0, ""}, "False (change not kept)"},
      {"5:desktopcontrols: (bool)", {false, 0, ""}, "False"},
  };
  for (const auto& c : cases) {
    const TTweakResult n = ApplyTweak(c.Source, c.New, Theme, none);
    EXPECT_EQ(n.Shown(), c.Shown) << c.Source;
    // The next fill of the list agrees.
    const std::vector<TTweakRow> rows = ReadTweakRows(Theme, none);
    for (const TTweakRow& row : rows)
      if (row.Source == c.Source) {
        EXPECT_EQ(row.Value, n.InEffect) << c.Source;
      }
  }
  DestroyWindow(empty);
}

// The topmost key of Path below HKEY_CURRENT_USER that does not exist yet
// ("" when all do): what a test that creates Path removes again.
std::string FirstMissingKey(const std::string& Path) {
  TRegistry r(KEY_READ);
  r.SetRootKey(HKEY_CURRENT_USER);
  for (size_t at = Path.find('\\', 1); ; at = Path.find('\\', at + 1)) {
    const std::string key = Path.substr(0, at);
    if (!r.KeyExists(key)) return key;
    if (at == std::string::npos) return "";
  }
}

TEST_F(TweakTest, ThemeFilesBecomeTheSystemsSettings) {
  const std::string closeKey = "\\AppEvents\\Schemes\\Apps\\.Default\\Close\\.Current";
  const std::string created = FirstMissingKey(closeKey);
  const std::string oldClose = UserValue(closeKey, "");
  const std::string ini = Theme.WindowsFolder() + "SYSTEM.INI";
  char old[MAX_PATH] = {};
  GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "\x01", old, sizeof(old), ini.c_str());
  char sections[4096] = {};
  GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof(sections), ini.c_str());
  bool hadBoot = false;
  for (const char* p = sections; *p; p += strlen(p) + 1) hadBoot = hadBoot || SameText(p, "boot");

  TTweakResult r = ApplyTweak("16:desktopcontrols: (file)", {false, 0, " C:\\Media\\close.wav "}, Theme, Control);
  EXPECT_EQ(r.Outcome, TTweakOutcome::Kept);
  EXPECT_EQ(r.Shown(), "C:\\Media\\close.wav");
  EXPECT_EQ(UserValue(closeKey, ""), "C:\\Media\\close.wav");
  EXPECT_EQ(TDesktopTheme(nullptr).Sounds.Close, "C:\\Media\\close.wav");

  r = ApplyTweak("14:desktopcontrols: (file)", {false, 0, "C:\\windows\\system32\\ssstars.scr"}, Theme, Control);
  EXPECT_EQ(r.Outcome, TTweakOutcome::Kept);
  EXPECT_EQ(TDesktopTheme(nullptr).ScreenSaver.ScreenSaver, "C:\\windows\\system32\\ssstars.scr");
  char now[MAX_PATH] = {};
  GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "", now, sizeof(now), ini.c_str());
  EXPECT_STREQ(now, "C:\\windows\\system32\\ssstars.scr");

  // Put back what the prefix had.
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  if (!created.empty()) reg.DeleteKey(created);
  else if (reg.OpenKey(closeKey, false)) {
    if (oldClose == "(none)") reg.DeleteValue("");
    else reg.WriteString("", oldClose);
  }
  if (!hadBoot) WritePrivateProfileStringA("boot", nullptr, nullptr, ini.c_str());
  else WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", std::strcmp(old, "\x01") ? old : nullptr, ini.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
}

TEST(TweakForm, ShowsOnlyThePanelOfTheKindAndSavesOnlyOnSave) {
  RegisterUIComponentClasses();
  const struct {
    TTweakKind Kind;
    const char* Existing;
  } cases[] = {{TTweakKind::Bool, "True"}, {TTweakKind::Int, "-5"}, {TTweakKind::DWord, "4000000000"},
               {TTweakKind::File, "C:\\a.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Existing);
    auto form = std::make_unique<TTweakForm>(Application);
    form->Kind = c.Kind;
    form->Setting = "GETX";
    form->Value = {true, StrToInt64Def(c.Existing, 0), c.Existing};
    form->FormShow(nullptr);
    EXPECT_EQ(form->BoolPanel->Visible(), c.Kind == TTweakKind::Bool);
    EXPECT_EQ(form->IntPanel->Visible(), c.Kind == TTweakKind::Int || c.Kind == TTweakKind::DWord);
    EXPECT_EQ(form->FilePanel->Visible(), c.Kind == TTweakKind::File);
    EXPECT_EQ(form->Label3->Caption(), c.Existing);
    EXPECT_EQ(form->Label2->Caption(), "GETX");
    form->BitBtn2Click(nullptr);
    EXPECT_FALSE(form->Saved);
    EXPECT_EQ(form->Value.File, c.Existing);  // Cancel changes nothing
    form->RadioButton2->SetChecked(true);
    form->SpinEdit1->SetValue(7);
    form->Edit1->SetText("C:\\b.wav");
    form->BitBtn1Click(nullptr);
    EXPECT_TRUE(form->Saved);
    EXPECT_FALSE(form->Value.Bool);
    EXPECT_EQ(form->Value.Number, 7);
    EXPECT_EQ(form->Value.File, "C:\\b.wav");
  }
}

TEST(MemDefragger, SmallRunReachesOneHundredPercent) {
  TMemDefragger d(nullptr);
  EXPECT_GT(d.TotalMemory(), 0u);
  std::vector<int> progress;
  std::vector<std::string> status;
  int before = 0, after = 0;
  d.OnProgress = [&](TObject*, int P) { progress.push_back(P); };
  d.OnStatus = [&](TObject*, const std::string& S) { status.push_back(S); };
  d.OnBeforeDefrag = [&](TObject*) { ++before; };
  d.OnAfterDefrag = [&](TObject*) { ++after; };
  d.Defrag(8);
  EXPECT_EQ(d.BlocksTaken(), 8u);
  ASSERT_EQ(progress.size(), 16u);
  EXPECT_EQ(progress[7], 50);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(status, (std::vector<std::string>{"Allocating Memory..", "Deallocating Memory.."}));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);

  // A block the system refuses ends the allocation; the run still ends.
  progress.clear();
  TMemDefragger::SetFailingBlockForTest(3);
  d.Defrag(8);
  TMemDefragger::SetFailingBlockForTest(-1);
  EXPECT_EQ(d.BlocksTaken(), 3u);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(after, 2);
}

}  // namespace
