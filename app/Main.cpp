#include "app/Main.h"

#include <algorithm>

#include "app/Main_frm.h"
#include "app/MainToolbar.h"
#include "app/Unattended.h"
#include "app/WindowPlacement.h"
#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/Helpers.h"
#include "framework/Lang.h"
#include "framework/Progress.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/Timer.h"
#include "rtl/Trace.h"
#include "shell/ConfigForm.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/CpuLoadSampler.h"
#include "sysinfo/SysInv_Errors.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "widgets/dock/Classes.h"
#include "widgets/dock/DockToolbar.h"
#include "widgets/flatbtns/FlatBtns.h"
#include "widgets/flatmenu/FlatMenuStyler.h"
#include "widgets/fthsbar/FthSBar.h"
#include "widgets/sortlist/SortListView.h"
#include "widgets/TrayIcon.h"

TPRBWForm* PRBWForm = nullptr;

namespace {

// The main form's translatable texts, in the order the language object
// applies them.
const char* const kTranslatedProperties[] = {
    "PRBWForm.File1.caption",          "PRBWForm.Data1.caption",
    "PRBWForm.Help1.caption",          "PRBWForm.Open1.caption",
    "PRBWForm.Configure1.caption",     "PRBWForm.Print1.caption",
    "PRBWForm.Close2.caption",         "PRBWForm.Refresh1.caption",
    "PRBWForm.SavereportasText1.caption", "PRBWForm.Emailthisdata1.caption",
    "PRBWForm.About1.caption",         "PRBWForm.ProbewiseXPHelp1.caption",
    "PRBWForm.ProbewiseXPHelpTopics1.caption",
};

std::string ProgramFolder() { return ExtractFilePath(Application->ExeName()); }

// Restores the screen cursor when it goes out of scope.
struct TCursorScope {
  explicit TCursorScope(TCursor Cursor) { Screen->SetCursor(Cursor); }
  ~TCursorScope() { Screen->SetCursor(crDefault); }
};

}  // namespace

// ---- Creation ----

TPRBWForm::TPRBWForm(TComponent* AOwner) : TForm(AOwner) {
  PRBWForm = this;
  BindField("MainMenu1", MainMenu1);
  BindField("File1", File1);
  BindField("Data1", Data1);
  BindField("View1", View1);
  BindField("Help1", Help1);
  BindField("Open1", Open1);
  BindField("Configure1", Configure1);
  BindField("Print1", Print1);
  BindField("Close2", Close2);
  BindField("Refresh1", Refresh1);
  BindField("SavereportasText1", SavereportasText1);
  BindField("Emailthisdata1", Emailthisdata1);
  BindField("About1", About1);
  BindField("ProbewiseXPHelp1", ProbewiseXPHelp1);
  BindField("ProbewiseXPHelpTopics1", ProbewiseXPHelpTopics1);
  BindField("Showshortcutbar1", Showshortcutbar1);
  BindField("Showmaintoolbar1", Showmaintoolbar1);
  BindField("Maintoolbar", Maintoolbar);
  BindField("Panel86", Panel86);
  BindField("Panel89", Panel89);
  BindField("URLCb", URLCb);
  BindField("FlatToolButton1", FlatToolButton1);
  BindField("FlatToolButton2", FlatToolButton2);
  BindField("FlatToolButton3", FlatToolButton3);
  BindField("FlatToolButton4", FlatToolButton4);
  BindField("FlatToolButton5", FlatToolButton5);
  BindField("FlatToolButton6", FlatToolButton6);
  BindField("FlatToolButton7", FlatToolButton7);
  BindField("FlatToolButton8", FlatToolButton8);
  BindField("OutlookBar1", OutlookBar1);
  BindField("StatusBar1", StatusBar1);
  BindField("DataPanel", DataPanel);
  BindField("DataPanelTitle", DataPanelTitle);
  BindField("GeneralPanel", GeneralPanel);
  BindField("GeneralLowerPanel", GeneralLowerPanel);
  BindField("GeneralTimerPanel", GeneralTimerPanel);
  BindField("GeneralTopPanel", GeneralTopPanel);
  BindField("GeneralRBPanel", GeneralRBPanel);
  BindField("GeneralLeftPanel", GeneralLeftPanel);
  BindField("GeneralLowerPanelCenter", GeneralLowerPanelCenter);
  BindField("GeneralActionBtn", GeneralActionBtn);
  BindField("GeneralBtn2", GeneralBtn2);
  BindField("GeneralTimerCB", GeneralTimerCB);
  BindField("GeneralTimerSE", GeneralTimerSE);
  BindField("GeneralCB1", GeneralCB1);
  BindField("GeneralCB2", GeneralCB2);
  BindField("GeneralCB3", GeneralCB3);
  BindField("GeneralCB4", GeneralCB4);
  BindField("GeneralCB5", GeneralCB5);
  BindField("GeneralCB6", GeneralCB6);
  BindField("GeneralRB1", GeneralRB1);
  BindField("GeneralRB2", GeneralRB2);
  BindField("GeneralRB3", GeneralRB3);
  BindField("img", img);
  BindField("Timer1", Timer1);
  BindField("TrayIcon1", TrayIcon1);
  BindField("PopupMenu1", PopupMenu1);
  BindField("OpenDialog1", OpenDialog1);

  Handlers().SetOwner("the main form");
  Handlers().Add("FormCreate", this, &TPRBWForm::FormCreate);
  Handlers().Add("FormShow", this, &TPRBWForm::FormShow);
  Handlers().Add("FormClose", this, &TPRBWForm::FormClose);
  Handlers().Add("FormCloseQuery", this, &TPRBWForm::FormCloseQuery);
  Handlers().Add("FormDestroy", this, &TPRBWForm::FormDestroy);
  Handlers().Add("FormResize", this, &TPRBWForm::FormResize);
  Handlers().Add("TrayIcon1LeftBtnClick", this, &TPRBWForm::TrayIcon1LeftBtnClick);
  Handlers().Add("Timer1Timer", this, &TPRBWForm::Timer1Timer);
  Handlers().Add("Close2Click", this, &TPRBWForm::Close2Click);
  Handlers().Add("Form1Close2Click", this, &TPRBWForm::Form1Close2Click);
  Handlers().Add("Configure1Click", this, &TPRBWForm::Configure1Click);
  Handlers().Add("Refresh1Click", this, &TPRBWForm::Refresh1Click);
  Handlers().Add("cmRefresh", this, &TPRBWForm::cmRefresh);
  Handlers().Add("Showshortcutbar1Click", this, &TPRBWForm::Showshortcutbar1Click);
  Handlers().Add("Showmaintoolbar1Click", this, &TPRBWForm::Showmaintoolbar1Click);
  Handlers().Add("OutlookButtonClick", this, &TPRBWForm::OutlookButtonClick);
  Handlers().Add("DoMenuButtonClick", this, &TPRBWForm::DoMenuButtonClick);
  AddFileMenuHandlers();
  // WM_SYSCOMMAND is a message, not a published event.
  OnSysCommand = [this](TObject* Sender, WPARAM Command, LPARAM Pos, bool& Handled) {
    WMSysCommand(Sender, Command, Pos, Handled);
  };
  // The form's toolbar and its docks are the docking code's.
  RegisterDockComponentClasses();
  LoadDescriptionText(MainFormDescription, "Main.frm");
  FAddressBoxWidth = Panel89 ? Panel89->Width() : 0;
  // The View menu's mark says whether the bar is shown, also after the
  // floating bar's own close button hid it.
  Maintoolbar->OnVisibleChanged = [this](TObject*) { Showmaintoolbar1->SetChecked(Maintoolbar->Visible()); };
  Maintoolbar->OnDockChanged = [this](TObject*) { LayOutAddressBox(); };
  // The views' panels fill the data area one over another and only the one
  // in front is seen: each gets its windows when first brought to the front
  // (or asked for one). The main monitor is in front from the start.
  for (int i = 0; i < DataPanel->ControlCount(); ++i) {
    auto* panel = dynamic_cast<TWinControl*>(DataPanel->Controls(i));
    if (panel && panel != ProgramStartPanel && panel->Align() == TAlign::alClient) panel->SetWindowOnDemand(true);
  }
  // The panels are laid out for the design size; smaller, their controls
  // overlap and the lowest ones slip under the status bar.
  SetMinClientSize(Config::MinClientWidth, Config::MinClientHeight);
}

TPRBWForm::~TPRBWForm() {
  FUnattendedPolicy.reset();
  if (FGetInfoSinkSet) SetGetInfoErrorSink(std::move(FOldGetInfoSink));
  if (PRBWForm == this) PRBWForm = nullptr;
}

void TPRBWForm::FormCreate(TObject*) {
  TracePoint("description loaded");
  SetMainToolbarGlyphs({FlatToolButton1, FlatToolButton2, FlatToolButton3, FlatToolButton4, FlatToolButton5,
                        FlatToolButton6, FlatToolButton7, FlatToolButton8});
  // Known before anything can show a box: whether anybody answers one.
  SetCommandLine(ProgramParameters());
  // An area of the engine that fails to gather is shown as the program's
  // other boxes are, in front of the window the user works in.
  FOldGetInfoSink = SetGetInfoErrorSink([](const std::string& Text, const std::string& Caption) {
    Application->MessageBox(Text, Caption, MB_OK | MB_ICONERROR);
  });
  FGetInfoSinkSet = true;

  // The language file is chosen now; the form is translated when shown.
  FLanguage = new TLanguage(Application);
  {
    auto store = OpenSettingsStore();
    const bool use = store->ReadBool(Config::Section, Config::bUseLanguageFile, Config::DefaultUseLanguageFileMain);
    const std::string file = store->ReadString(Config::Section, Config::sLanguageFile, "");
    if (use && !file.empty() && FileExists(file)) FLanguage->SetLanguageFile(file);
  }
  for (const char* key : kTranslatedProperties) FLanguage->Properties().Add(key);

  Application->SetHelpFile(ProgramFolder() + "prbw.chm");

  ProgressForm = new TProgressForm(Application);
  FSystemInfo = new TBrelSystemInfo(Application);
  // No pumping once the program is closing: nothing should run then.
  FSystemInfo->OnProcessMessages = [] {
    if (!Application->Terminated()) Application->ProcessMessages();
  };
  FReportList = std::make_unique<TStringList>();

  FCpuLoadSampler = new TCpuLoadSampler(Application);
  FCpuLoadSampler->OnInterval = [this](TObject* Sender, uint32_t Value) { CpuLoadSampler1Interval(Sender, Value); };
  FCpuLoadSampler->SetActive(false);

  LoadButtonImages();

  // Every subsystem's views, with their handlers and panels' controls.
  RegisterViews();
  ProgramStartPanel = Named<TPanel>("ProgramStartPanel");
  // The items the views' descriptions added are drawn flat like the rest.
  if (auto* styler = dynamic_cast<TFlatMenuStyler*>(FindComponent("FlatMenuStyler1")); styler && styler->Active())
    styler->SetActive(true);
}

void TPRBWForm::LoadButtonImages() {
  // The strip of 16x16 images, magenta transparent; a program built
  // without it shows the bar's tabs and no buttons.
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC res = FindResourceA(module, "BUTTONS", reinterpret_cast<LPCSTR>(RT_RCDATA));
  if (!res) return;
  HGLOBAL data = LoadResource(module, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return;
  TMemoryStream stream;
  stream.WriteBuffer(bytes, SizeofResource(module, res));
  stream.SetPosition(0);
  TBitmap strip;
  strip.LoadFromStream(stream);
  img->AddMasked(strip, clFuchsia);
}

TBrelSystemInfo* TPRBWForm::SystemInfo() const {
  if (FSystemInfo) FSystemInfo->WaitForStartedRefresh();
  return FSystemInfo;
}

TBrelSystemInfo& TPRBWForm::Engine() { return *SystemInfo(); }

// ---- Start-up chain ----

void TPRBWForm::VisibleChanged() {
  // The first gather goes on while the window is made and shown; the
  // start-up chain's Refresh (FormShow) takes its result. A command line
  // the chain refuses ends the run before any gather.
  if (Visible() && !FStartupRan && FCommandLine.Errors.empty()) FSystemInfo->StartRefresh();
  TForm::VisibleChanged();
}

void TPRBWForm::FormShow(TObject*) {
  // Restoring from the tray shows the form again: the chain runs once.
  if (FStartupRan) return;
  FStartupRan = true;
  TracePoint("form shown");
  try {
    LoadSettings();
    // The main monitor is the first thing the user sees.
    BringPanelToFront("ProgramStartPanel");
    ShowStatus(1, "");
    // A language file that could not be applied stays named there.
    ShowStatus(3, FLanguageProblem.empty() ? std::string("Probewise XP") : FLanguageProblem);
    Application->ProcessMessages();
    // The desktop may show its taskbar only once the window (and its tray
    // icon) is up: a window maximised before is fitted again.
    RefitMaximised(Handle());
    TracePoint("first paint");
    // Closed while the first messages were handled: nothing more to do.
    if (Application->Terminated()) {
      FStartupFinished = true;
      return;
    }
    FLanguage->Translate();
    FormResize(this);

    // A command line that cannot be carried out is refused before the long
    // gather; an unattended run then ends at once.
    if (!CheckCommandLine() && Unattended()) {
      CommandLineFailed();
      FStartupFinished = true;
      return;
    }

    // Clicks that arrive while the first gather pumps messages are refused.
    Busy = true;
    try {
      FSystemInfo->Refresh();
      TracePoint("gathered");
    } catch (const std::exception&) {
      Busy = false;
      ShowMessageText("Probewise XP unable to gather all data");
      // The jobs cannot run; a run that closes itself still closes.
      CommandLineFailed();
      FStartupFinished = true;
      return;
    }
    Busy = false;

    FCpuLoadSampler->SetActive(true);
    Timer1->SetEnabled(true);
    // A failing job is shown as every error is: a box, or the status line
    // when the run is unattended.
    RunCommandLine();
  } catch (const std::exception& E) {
    Busy = false;
    Application->HandleException(E);
    CommandLineFailed();
  }
  FStartupFinished = true;
}

LRESULT TPRBWForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  const LRESULT result = TForm::WndProc(Msg, WParam, LParam);
  // The first size query comes while the window is being made.
  if (!HandleAllocated()) return result;
  if (Msg == WM_GETMINMAXINFO) FitMaximisedSize(Handle(), *reinterpret_cast<MINMAXINFO*>(LParam));
  else if (Msg == WM_SETTINGCHANGE && WParam == SPI_SETWORKAREA) RefitMaximised(Handle());
  return result;
}

void TPRBWForm::LoadSettings(bool TearDownView) {
  const std::string folder = ProgramFolder();
  {
    auto store = OpenSettingsStore();
    const TConfigSettings c = ReadConfigSettings(*store, folder, TConfigReader::crMainForm);

    TWindowGeometry g = c.Geometry;
    if (!g.Stored) {
      // Nothing saved: the designed size at 50, 50, still on the screen.
      g.Left = Config::DefaultLeft;
      g.Top = Config::DefaultTop;
      g.Width = Width();
      g.Height = Height();
      g.OutlookWidth = OutlookBar1->Width();
    }
    g = FitToScreen(*this, g);
    // The stored bounds are the normal ones, the maximised state apart: a
    // maximised window keeps its state (also after the options were saved)
    // and goes back to them when restored. The state is read once, at start.
    const bool maximise = IsZoomed(Handle()) ||
                          (!FWindowStateLoaded && g.Stored && store->ReadBool(Config::Section, Config::bMaximized, false));
    FWindowStateLoaded = true;
    if (maximise) SetMaximisedPlacement(Handle(), g);
    else SetBounds(g.Left, g.Top, g.Width, g.Height);
    if (g.Stored) OutlookBar1->SetWidth(g.OutlookWidth);

    // A file chosen that cannot serve is named on the status line; the
    // texts stay as they were.
    FLanguageProblem.clear();
    if (c.UseLanguageFile && !c.LanguageFile.empty()) {
      FLanguageProblem = TLanguage::FileProblem(c.LanguageFile);
      if (FLanguageProblem.empty()) {
        FLanguage->SetLanguageFile(c.LanguageFile);
        FLanguage->Translate();
      }
    }

    FViews.LoadSettings(*this, *store);
  }
  if (TearDownView) BuildView(NoView);
  ShowLanguageProblem();
}

void TPRBWForm::ShowLanguageProblem() {
  if (FLanguageProblem.empty()) return;
  if (FUnattendedPolicy) FUnattendedPolicy->Report(FLanguageProblem);
  else ShowStatus(3, FLanguageProblem);
}

// ---- Close ----

void TPRBWForm::FormCloseQuery(TObject*, bool& CanClose) {
  // A long job still writes into the view; it ends first (its Cancel
  // button stops it).
  if (Busy) {
    ShowBusyMessage();
    CanClose = false;
    return;
  }
  // Unsaved work in the view: the user saves it, lets it go or stays.
  if (!CanLeaveShownView()) CanClose = false;
}

void TPRBWForm::FormClose(TObject*, TCloseAction&) {
  TracePoint("closing");
  FCpuLoadSampler->SetActive(false);
  Timer1->SetEnabled(false);
  {
    auto store = OpenSettingsStore();
    // The bounds the window is restored to are stored, never a maximised
    // window's, and the maximised state beside them.
    bool maximized = false;
    const RECT r = NormalBounds(Handle(), maximized);
    TWindowGeometry g;
    g.Stored = true;
    g.Left = r.left;
    g.Top = r.top;
    g.Width = r.right - r.left;
    g.Height = r.bottom - r.top;
    g.OutlookWidth = OutlookBar1->Width();
    // As it is: a place on a monitor that is gone by the next start is
    // dealt with then.
    WriteWindowGeometry(*store, g);
    store->WriteBool(Config::Section, Config::bMaximized, maximized);
    FViews.SaveSettings(*this, *store);
  }
  BuildView(NoView);
}

void TPRBWForm::FormDestroy(TObject*) {
  FDestroying = true;
  // The sampler belongs to the application object and may outlive the form.
  if (FCpuLoadSampler) {
    FCpuLoadSampler->SetActive(false);
    FCpuLoadSampler->OnInterval = nullptr;
  }
  TearDownSlots();
}

// ---- Window ----

void TPRBWForm::FormResize(TObject*) {
  // Freeing the form's controls resizes what is left; the views' panels
  // may be gone by then.
  if (FDestroying) return;
  LayOutAddressBox();
  FViews.Resize(*this);
}

void TPRBWForm::LayOutAddressBox() {
  if (!Panel89 || !Panel86 || !URLCb || !Maintoolbar) return;
  // Along the top or the bottom the address box takes the width the
  // buttons leave; elsewhere the window's width would make a docked bar as
  // wide as that, or a floating one wider than the screen.
  const bool stretched = Maintoolbar->CurrentOrientation() == TBarOrientation::boHorizontal;
  Panel89->SetWidth(stretched ? Width() - Panel86->Width() - 20 : FAddressBoxWidth);
  URLCb->SetWidth(Panel89->Width());
  Maintoolbar->ArrangeControls();
}

void TPRBWForm::WMSysCommand(TObject*, WPARAM Command, LPARAM, bool& Handled) {
  if ((Command & 0xFFF0) == SC_MINIMIZE) {
    Hide();
    Handled = true;
  }
}

void TPRBWForm::TrayIcon1LeftBtnClick(TObject*) {
  if (Visible()) return;
  ShowForm();
  SetFocus();
}

void TPRBWForm::Timer1Timer(TObject*) {
  // Auto-close waits for the command-line jobs, wherever the switch stood.
  if (AutoClose && FStartupFinished && !Busy) Close();
}

void TPRBWForm::Close2Click(TObject*) { Close(); }

void TPRBWForm::Form1Close2Click(TObject*) { Close(); }

void TPRBWForm::Configure1Click(TObject*) {
  // Reloading the settings tears the view down.
  if (Busy) {
    ShowBusyMessage();
    return;
  }
  std::unique_ptr<TConfigForm> form(new TConfigForm(nullptr));
  form->ShowModal();
  if (!form->Saved) return;
  // The reload tears the open view down and the data area starts again as
  // at start-up: a view rebuilt without its work (a report, a tool's
  // results) would pass for having lost it. A view holding unsaved work is
  // asked first, and one that stays is kept as it is.
  const bool reset = CanLeaveShownView();
  LoadSettings(reset);
  if (reset) BringPanelToFront("ProgramStartPanel");
}

void TPRBWForm::Refresh1Click(TObject*) {
  if (Busy) {
    ShowBusyMessage();
    return;
  }
  {
    TBusyFrame frame(*this, "Data Refresh");
    SetProgressText("Gathering System Data");
    Application->ProcessMessages();
    TCursorScope cursor(crHourGlass);
    FSystemInfo->Refresh();
  }
  // The visible view is refilled when its topic is chosen again.
  ShowMessageText("Data refreshed, select subject to refresh visible data..");
}

void TPRBWForm::cmRefresh(TObject*) {
  if (Busy) {
    ShowBusyMessage();
    return;
  }
  Application->ProcessMessages();
  TCursorScope cursor(crHourGlass);
  {
    Busy = true;
    TScopeGuard idle([this] { Busy = false; });
    FSystemInfo->Refresh();
  }
  RefreshAllViews();
}

void TPRBWForm::RefreshAllViews() {
  if (DeferWhileFilling([this] { RefreshAllViews(); })) return;
  // Only the current view's controls exist; the others are filled when
  // they are built.
  TCursorScope cursor(crHourGlass);
  const TViewRow* row = FindViewRow(CurrentView);
  TView* view = FViews.Find(CurrentView);
  // A refill replaces what the view shows: it is asked as when left.
  if (row && row->RefreshedWithData && view && view->Ready() && view->CanLeave(*this))
    RunFill([&] { view->Fill(*this); });
}

void TPRBWForm::Showmaintoolbar1Click(TObject*) { Maintoolbar->SetVisible(!Maintoolbar->Visible()); }

void TPRBWForm::Showshortcutbar1Click(TObject*) {
  const bool show = !Showshortcutbar1->Checked();
  OutlookBar1->SetVisible(show);
  Showshortcutbar1->SetChecked(show);
}

void TPRBWForm::CpuLoadSampler1Interval(TObject*, uint32_t Value) {
  // The short date format was set once at start-up.
  const TDateTime now = Now();
  ShowStatus(0, FormatDateTime(FormatSettings.ShortDateFormat, now) + " " + FormatDateTime("hh:nn:ss", now));
  ShowStatus(1, "cpu:" + IntToStr(Value) + "%");
  CpuLoadSampled(Value);
}

// ---- Texts ----

void TPRBWForm::SetProgressTitle(const std::string& Text) {
  ProgressForm->SetTitleText(Text);
  ProgressForm->SetProgressText("");
}

void TPRBWForm::SetProgressText(const std::string& Text) { ProgressForm->SetProgressText(Text); }

void TPRBWForm::SetStatusText(int Index, const std::string& Text) {
  ShowStatus(Index, Text);
  if (Index < static_cast<int>(FViewStatus.size())) FViewStatus[static_cast<size_t>(Index)] = true;
}

void TPRBWForm::ShowStatus(int Index, const std::string& Text) { StatusBar1->Panel(Index)->SetText(Text); }

std::string TPRBWForm::TranslateMessage(const std::string& Text) { return FLanguage->TranslateMessage(Text); }

void TPRBWForm::ShowMessageText(const std::string& Text) { ShowMessage(TranslateMessage(Text)); }

void TPRBWForm::ShowBusyMessage() { ShowMessageText("Probewise XP already has a search/discovery running.."); }
