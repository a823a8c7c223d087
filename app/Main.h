// TPRBWForm: the main window. It owns the inventory engine, the report
// list, the progress form and the language object, shows one view at a
// time in its data area, and carries out the command-line jobs after the
// first gather. It is the views' host (framework/ViewHost.h): the subsystems'
// views build and fill themselves through it.
//
// Files: Main.cpp (creation, start-up chain, settings, close, tray, timer,
// status and progress texts), ViewBuilder.cpp (the subsystems' views and
// BuildView), Navigation.cpp (shortcut bar and View menu),
// CommandLineJobs.cpp (the command-line jobs).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "framework/ViewTable.h"
#include "sysinfo/SysInv_Errors.h"
#include "ui/Forms.h"

class TBrelSystemInfo;
class TButton;
class TCheckBox;
class TCheckListBox;
class TComboBox;
class TCpuLoadSampler;
class TDockToolbar;
class TFlatToolButton;
class TFourthShortcutBar;
class TFourthShortcutBarButton;
class TImageList;
class TLanguage;
class TListBox;
class TMainMenu;
class TMemo;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TProgressForm;
class TRadioButton;
class TRichEdit;
class TScrollBox;
class TSortListView;
class TSpinEdit;
class TStatusBar;
class TTimerComponent;
class TTrayIcon;
class TTreeView;
class TImage;
class TUnattendedPolicy;

class TPRBWForm : public TForm, public TViewHost {
 public:
  explicit TPRBWForm(TComponent* AOwner);
  ~TPRBWForm() override;
  PRBW_CLASS(TPRBWForm)

  // ---- State (Part names) ----
  bool Busy = false;
  bool AutoClose = false;
  int CurrentView = NoView;

  // Owned elsewhere: the engine and the sampler by the application object.
  // The engine is read only once the gather started ahead has ended.
  TBrelSystemInfo* SystemInfo() const;
  TLanguage* Language() const { return FLanguage; }
  TCpuLoadSampler* CpuLoadSampler1() const { return FCpuLoadSampler; }
  // Every subsystem's views, registered and installed at creation.
  TViewRegistry& Views() { return FViews; }

  // ---- The views' host ----
  TForm& HostForm() override { return *this; }
  TBrelSystemInfo& Engine() override;
  TStringList& ReportList() override { return *FReportList; }
  std::string TranslateMessage(const std::string& Text) override;
  int ShownView() const override { return CurrentView; }
  bool IsBusy() const override { return Busy; }
  void SetBusy(bool Value) override { Busy = Value; }

  // ---- Program start and close ----
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  // Reads the window's and the language's values of section "Config" and
  // has every view read its own; TearDownView false keeps the shown view
  // as it is (it would not be left). The first load also restores the
  // maximised state; later ones keep the window's own.
  void LoadSettings(bool TearDownView = true);
  // A language file chosen that could not be applied, named on the status
  // line (or, unattended, reported).
  void ShowLanguageProblem();
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void WMSysCommand(TObject* Sender, WPARAM Command, LPARAM Pos, bool& Handled);
  void TrayIcon1LeftBtnClick(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Close2Click(TObject* Sender);
  void Form1Close2Click(TObject* Sender);
  void Configure1Click(TObject* Sender);
  void Refresh1Click(TObject* Sender);
  void cmRefresh(TObject* Sender);
  void RefreshAllViews();
  void Showshortcutbar1Click(TObject* Sender);
  void Showmaintoolbar1Click(TObject* Sender);
  void CpuLoadSampler1Interval(TObject* Sender, uint32_t Value);
  // True once the start-up chain carried out the command line (or could not).
  bool StartupFinished() const { return FStartupFinished; }

  // ---- Status and progress texts ----
  // The progress title, and the progress line cleared with it.
  void SetProgressTitle(const std::string& Text) override;
  void SetProgressText(const std::string& Text) override;
  // Panel Index (0 to 3) of the status bar; another index raises EListError.
  // What the views write this way is cleared when the view is left.
  void SetStatusText(int Index, const std::string& Text) override;
  // Text through the language file's Messages, in a message box.
  void ShowMessageText(const std::string& Text) override;
  // "Probewise XP already has a search/discovery running..".
  void ShowBusyMessage();

  // ---- Views ----
  // Records the id, titles the data area, hides the general controls,
  // frees the previous view's controls and has the view build its own
  // (when it is ready); -1 only tears the current view down.
  void BuildView(int Id) override;
  // Creates view Id's controls; BuildView does it when the view's tool is
  // in the program (ViewReady). Public so tests can build every view.
  void CreateViewControls(int Id);
  // Whether the fill or tool that makes view Id useful is built.
  bool ViewReady(int Id) const override;
  // Whether the shown view lets itself be left or rebuilt now; a view
  // holding unsaved work asks the user and may keep itself. True when no
  // view is shown.
  bool CanLeaveShownView();
  TSortListView* MainList() const;
  TRichEdit* RichEdit() const;
  TTreeView* Tree() const;
  TMemo* Memo() const;

  // ---- Navigation ----
  void OutlookButtonClick(TObject* Sender);
  void DoMenuButtonClick(TObject* Sender);
  // The button at group / index of the shortcut bar.
  TFourthShortcutBarButton* ShortcutButton(int Group, int Button) const;
  // Runs the shortcut-bar entry at group / button as a click on it would.
  void Navigate(int Group, int Button);
  // Opens view Id as its shortcut-bar button does: the NT guard, the
  // view's own guard, BuildView, the fill and the panel.
  void OpenView(TViewId Id);

  // ---- Saving, copying, printing and mailing the topic (FileMenu.cpp) ----
  void SaveAllTopics1Click(TObject* Sender);
  void cmReportAll(TObject* Sender);
  void SaveCurrentTopic1Click(TObject* Sender);
  void CopytoClipboard1Click(TObject* Sender);
  void Print1Click(TObject* Sender);
  void Emailthisdata1Click(TObject* Sender);
  void SendEmailtoBrelSoftware1Click(TObject* Sender);
  void BrelSoftwareontheWeb1Click(TObject* Sender);

  // ---- Command line ----
  // The parameters the start-up chain carries out (the program's own, read
  // at creation; tests set others before showing the form). A command line
  // with "/AUTOCLOSE" anywhere puts the unattended policy in place at once.
  void SetCommandLine(const std::vector<std::string>& Params);
  const TCommandLinePlan& CommandLine() const { return FCommandLine; }
  // Whether nobody answers a box in this run.
  bool Unattended() const { return FCommandLine.Unattended; }
  // Carries out the jobs left to right; a failing job raises and the rest
  // are skipped (the exit code is 1, and a run that closes itself still
  // closes).
  void RunCommandLine();

  // ---- Components of the description ----
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem *File1 = nullptr, *Data1 = nullptr, *View1 = nullptr, *Help1 = nullptr;
  TMenuItem *Open1 = nullptr, *Configure1 = nullptr, *Print1 = nullptr, *Close2 = nullptr, *Refresh1 = nullptr;
  TMenuItem *SavereportasText1 = nullptr, *Emailthisdata1 = nullptr, *About1 = nullptr;
  TMenuItem *ProbewiseXPHelp1 = nullptr, *ProbewiseXPHelpTopics1 = nullptr, *Showshortcutbar1 = nullptr;
  TMenuItem* Showmaintoolbar1 = nullptr;
  TDockToolbar* Maintoolbar = nullptr;
  TPanel *Panel86 = nullptr, *Panel89 = nullptr;
  TComboBox* URLCb = nullptr;
  TFlatToolButton *FlatToolButton1 = nullptr, *FlatToolButton2 = nullptr, *FlatToolButton3 = nullptr;
  TFlatToolButton *FlatToolButton4 = nullptr, *FlatToolButton5 = nullptr, *FlatToolButton6 = nullptr;
  TFlatToolButton *FlatToolButton7 = nullptr, *FlatToolButton8 = nullptr;
  TFourthShortcutBar* OutlookBar1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPanel *DataPanel = nullptr, *DataPanelTitle = nullptr;
  TPanel* GeneralPanel = nullptr;
  TPanel *GeneralLowerPanel = nullptr, *GeneralTimerPanel = nullptr, *GeneralTopPanel = nullptr;
  TPanel *GeneralRBPanel = nullptr, *GeneralLeftPanel = nullptr, *GeneralLowerPanelCenter = nullptr;
  TButton *GeneralActionBtn = nullptr, *GeneralBtn2 = nullptr;
  TCheckBox* GeneralTimerCB = nullptr;
  TSpinEdit* GeneralTimerSE = nullptr;
  TCheckBox *GeneralCB1 = nullptr, *GeneralCB2 = nullptr, *GeneralCB3 = nullptr;
  TCheckBox *GeneralCB4 = nullptr, *GeneralCB5 = nullptr, *GeneralCB6 = nullptr;
  TRadioButton *GeneralRB1 = nullptr, *GeneralRB2 = nullptr, *GeneralRB3 = nullptr;
  // Of the views' descriptions, bound once the views are installed: the
  // main monitor's panel, in front from the start.
  TPanel* ProgramStartPanel = nullptr;
  TImageList* img = nullptr;
  TTimerComponent* Timer1 = nullptr;
  TTrayIcon* TrayIcon1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;

 protected:
  // The maximised window fills the work area, never the taskbar.
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  // Starts the first gather as the window is first shown.
  void VisibleChanged() override;

 private:
  // Each subsystem's registration function, then every view's install.
  void RegisterViews();
  // The view's fill, framed as busy when its row says so.
  void FillView(TView& View, const TViewRow& Row);
  void LoadButtonImages();
  void AddFileMenuHandlers();
  void SnapshotJob();
  // Judges the command line before the gather: false when no job may run.
  bool CheckCommandLine();
  // A run that cannot finish its jobs: exit code 1, and an unattended run
  // closes within Timer1's second.
  void CommandLineFailed();
  // The form's own status texts (clock, load, start-up), which no view
  // change clears.
  void ShowStatus(int Index, const std::string& Text);

  TBrelSystemInfo* FSystemInfo = nullptr;
  TCpuLoadSampler* FCpuLoadSampler = nullptr;
  TLanguage* FLanguage = nullptr;
  std::unique_ptr<TStringList> FReportList;
  TViewRegistry FViews;
  bool FStartupRan = false;
  bool FStartupFinished = false;
  TCommandLinePlan FCommandLine;
  std::unique_ptr<TUnattendedPolicy> FUnattendedPolicy;
  TGetInfoErrorSink FOldGetInfoSink;
  bool FGetInfoSinkSet = false;
  // The status panels the shown view wrote.
  std::array<bool, 4> FViewStatus{};
  bool FWindowStateLoaded = false;
  // Why the language file chosen in the options was not applied; "" when
  // it was (or none is chosen).
  std::string FLanguageProblem;
  // From OnDestroy on: no more broadcasts to the views.
  bool FDestroying = false;
  // The address box's width as designed: kept while the main toolbar is
  // not docked along the top or the bottom of the window.
  int32_t FAddressBoxWidth = 0;
  void LayOutAddressBox();
};

// The single main form (nullptr before it exists and after it is freed).
extern TPRBWForm* PRBWForm;

// The program's exit code: 1 once a command-line job failed or was skipped.
extern int ProgramExitCode;
