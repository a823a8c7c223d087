// The main window's views as data: one row per view id with every fact the
// view builder and navigation need (title, help context, panel, guards),
// the shortcut bar's ten groups and the View menu's topic items, both
// referring to view ids. Portable, so the tables are tested natively.
//
// A view's controls and fill live with the subsystem that owns it (its
// TView, registered in framework/ViewRegistry.h); this table says only how the
// main window treats it.
#pragma once

// Views are numbered 0 to 65; None (-1) tears the current view down.
enum class TViewId : int {
  None = -1,
  Machine = 0,
  OperatingSystem = 1,
  CPU = 2,
  Memory = 3,
  Display = 4,
  Power = 5,
  Media = 6,
  Network = 7,
  Devices = 8,
  Printers = 9,
  Database = 10,
  DriveData = 11,
  DateTime = 12,
  Processes = 13,
  Startup = 14,
  InstalledSoftware = 15,
  WindowsList = 16,
  CMOS = 17,
  IEInfo = 18,
  HardwarePorts = 19,
  NTServices = 20,
  SoftwareSearch = 21,
  NetworkPorts = 22,
  SystemChangeMonitor = 23,
  RegistryCleanup = 24,
  SoftwareSniffer = 25,
  TextReport = 26,
  Reserved27 = 27,  // no title, no controls, no button
  Benchmarks = 28,
  DirectX = 29,
  DriveMap = 30,
  DiskEvaluator = 31,
  NetworkMonitor = 32,
  Web = 33,  // the embedded browser's page: reports and web searches show it
  DiskAnalysis = 34,
  ExcelReport = 35,
  FolderSync = 36,
  Associations = 37,
  Fonts = 38,
  Clipboard = 39,
  DiskCleanup = 40,
  PingTrace = 41,
  SoftwareDebug = 42,
  PortScanner = 43,
  IconExtractor = 44,
  GraphicsViewer = 45,
  PerformanceData = 46,
  ResourceExplorer = 47,
  FileMonitor = 48,
  ScreenCapture = 49,
  DComServers = 50,
  GlobalAtoms = 51,
  WebCatalog = 52,
  TweakUI = 53,
  NetworkResources = 54,
  CustomReport = 55,
  HexEditor = 56,
  SectorViewer = 57,
  MainMonitor = 58,
  MemoryDefrag = 59,
  CookieManager = 60,
  RomBios = 61,
  RegistryBrowser = 62,
  DllOrphans = 63,
  LoadedModules = 64,
  RunningThreads = 65,
};

inline constexpr int ViewCount = 66;
inline constexpr int NoView = -1;
constexpr int ViewNumber(TViewId Id) { return static_cast<int>(Id); }
// The data area's title when no view shows.
inline constexpr const char* DefaultViewTitle = "Probewise XP";
inline constexpr int DefaultHelpContext = 10;

struct TViewRow {
  TViewId Id;
  // The English title; "" keeps the title that was showing.
  const char* Title = "";
  int HelpContext = DefaultHelpContext;
  // The panel brought to the front (with everything in it) once the view
  // is built; "" none.
  const char* Panel = "";
  // The fill runs after the panel came to the front (else before).
  bool FillAfterPanel = false;
  // Non-empty: the fill runs framed as busy under this progress title.
  const char* BusyCaption = "";
  // Opens only on the NT family.
  bool NTOnly = false;
  // The builder fills the view and brings its panel to the front itself,
  // so the View menu's direct items get a finished view too.
  bool BuilderFinishes = false;
  // Refilled when the data is gathered again (if it is the current view).
  bool RefreshedWithData = false;
};

// The row of view Id; nullptr for an id outside 0 to 65.
const TViewRow* FindViewRow(int Id);
const TViewRow& ViewRow(TViewId Id);

// How BuildView titles a view.
enum class TViewTitleRule { Set, Keep, Default };
// Ids 27, 33 and 35 keep the title as it was; ids outside 0 to 65 (taken
// as unsigned, so -1 too) show DefaultViewTitle.
TViewTitleRule ViewTitleRule(int Id);
// The English title of a view ("CPU Information"); "" when it has none.
const char* ViewTitle(int Id);

// ---- The shortcut bar ----

struct TNavButton {
  const char* Caption;
  // The view the button opens; None for a button that runs Command.
  TViewId View;
  // A command a subsystem registers (framework/ViewRegistry.h); "" for views.
  const char* Command = "";
};

struct TNavGroup {
  const char* Caption;
  int ImageIndex;  // of every button of the group (small images)
  const TNavButton* Buttons;
  int ButtonCount;
};

inline constexpr int NavGroupCount = 10;
const TNavGroup& NavGroup(int Group);
// nullptr when the group or button is out of range.
const TNavButton* NavButton(int Group, int Button);
int NavButtonCount();  // all groups
// The button that opens view Id; false when no button does.
bool FindNavButton(TViewId Id, int& Group, int& Button);

// ---- The View menu's topic items, selected by their Tag ----

struct TNavMenuItem {
  int Tag;
  const char* Caption;
  int Submenu;  // 0 "&Explore System", 1 "Explore &Windows", 2 "&NT/2000/XP Specific"
  TViewId View;
  // Straight to the view builder (no NT test); otherwise the item acts as
  // the shortcut-bar button of its view.
  bool Direct = false;
};
inline constexpr int NavMenuItemCount = 30;
const char* NavSubmenuCaption(int Submenu);
// nullptr for a tag outside 0 to 29.
const TNavMenuItem* NavMenuItem(int Tag);
