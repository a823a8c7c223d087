// The inventory topic views of the main window: the fill routine of each
// topic, which copies what the engine gathered into the controls of the
// topic's panel and into the view's dynamic controls, the small dialogs
// the panels open, the process actions, the main monitor, and the help,
// about and new-version menu items.
//
// The main form makes one TTopicViews after its own description loaded,
// gives it a TTopicHost, and calls Install; navigation then calls
// Fill(ViewId) right after building a view that HasFill.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Properties.h"
#include "shell/MainMonitor.h"

class TBrelSystemInfo;
class TCheckListBox;
class TComponent;
class TForm;
class TGauge;
class TListBox;
class TListView;
class TMemo;
class TObject;
class TTreeNode;
class TTreeView;
class TVersionChecker;

// The current view's dynamic controls (empty where the view has none).
struct TViewControls {
  TListView* MainList = nullptr;
  TListView* SecondList = nullptr;
  TTreeView* Tree = nullptr;
  TGauge* Gauge = nullptr;
  TListBox* FirstListBox = nullptr;
  TListBox* SecondListBox = nullptr;
  TCheckListBox* FirstCheckList = nullptr;
  TMemo* Memo = nullptr;
};

// What the topic views need of the main window.
struct TTopicHost {
  // The main form: it owns the panels' controls and the dialogs.
  TForm* Form = nullptr;
  TBrelSystemInfo* Engine = nullptr;
  std::function<TViewControls()> Controls;
  std::function<void(int Index, const std::string& Text)> SetStatusText;
  // Through the language file's Messages; the text itself when absent.
  std::function<std::string(const std::string& Text)> TranslateMessage;
  std::function<int()> CurrentView;
  // Shows a web page in the main window's web view. Without it the
  // system's browser opens the page.
  std::function<void(const std::string& URL)> Browse;
};

class TTopicViews {
 public:
  explicit TTopicViews(TTopicHost Host);
  ~TTopicViews();
  TTopicViews(const TTopicViews&) = delete;
  TTopicViews& operator=(const TTopicViews&) = delete;

  // Adds the topic handlers to the form's handler table (the view builder
  // wires TreeChange, cmProps, cmProcProps, cmTerminate and cmPrintSetup
  // by name), then the panels' inner controls, the gauges of the main
  // monitor, the help and about menu items and VersionChecker1.
  void Install();

  // Whether view ViewId has a fill here, and the fill itself.
  static bool HasFill(int ViewId);
  void Fill(int ViewId);
  // Set at the end of each fill.
  bool Filled(int ViewId) const;

  TMainMonitor& Monitor() { return *FMonitor; }

  // ---- Fills ----
  void FillMachine();
  void FillOperatingSystem();
  void FillCPU();
  void FillMemory();
  void FillDisplay();
  void FillPower();
  void FillMedia();
  void FillNetwork();
  void FillDevices();
  void FillPrinters();
  void FillDatabaseEngines();
  void FillDriveData();
  void FillDateTime();
  void FillProcesses();
  void FillStartup();
  void FillDirectX();

  // ---- Handlers ----
  void cmEnvironment(TObject* Sender);
  void cmNTSpec(TObject* Sender);
  void cmCaps(TObject* Sender);
  void cmModes(TObject* Sender);
  void cmProto(TObject* Sender);
  void cmServ(TObject* Sender);
  void cmCli(TObject* Sender);
  void cbDriveChange(TObject* Sender);
  void clbClickCheck(TObject* Sender);
  void tcStartupChange(TObject* Sender);
  void TreeChange(TObject* Sender, TTreeNode* Node);
  void cmProps(TObject* Sender);
  void cmProcProps(TObject* Sender);
  void cmTerminate(TObject* Sender);
  void cmPrintSetup(TObject* Sender);
  void About1Click(TObject* Sender);
  void ProbewiseXPHelp1Click(TObject* Sender);
  void ProbewiseXPHelpTopics1Click(TObject* Sender);
  void Checkfornewversion1Click(TObject* Sender);

  // Selects and reads a drive for the drive view (TDisk::SetDisk); tests
  // put fixture drives here.
  std::function<void(class TDisk& Disk, const std::string& Drive)> SelectDrive;

  // Runs every detail dialog modally; tests replace it to look at the
  // filled dialog instead. Returns the modal result.
  std::function<int(TForm& Dialog)> ShowDialog;

 private:
  template <class T>
  T* Ctl(const char* Name) const;
  TViewControls Controls() const;
  std::string Translate(const std::string& Text) const;
  void SetStatus(int Index, const std::string& Text) const;
  void ShowCheckDialog(const std::string& Title, const std::vector<std::pair<std::string, bool>>& Items);
  void CheckLinesDialog(const std::string& Title, const class TStringList& Lines, int FirstLine);

  TTopicHost FHost;
  std::unique_ptr<TMainMonitor> FMonitor;
  THandlerTable FHandlers;
  bool FFilled[66] = {};
  // The states the drive view's flags were given, which a click restores.
  std::vector<bool> FDriveFlags;
};

// The topic panels' description (embedded).
extern const char* const TopicPanelsDescription;
