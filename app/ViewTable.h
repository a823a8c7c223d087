// The main window's views and how the user reaches them, as data: view
// titles by id, the shortcut bar's ten groups and 64 buttons with the view
// each opens, its fill and the panel brought to the front, and the View
// menu's topic items. Portable, so the tables are tested natively.
#pragma once

#include <string>

// Views are numbered 0 to 65; -1 tears the current view down.
inline constexpr int ViewCount = 66;
inline constexpr int NoView = -1;
// The data area's title when no view shows.
inline constexpr const char* DefaultViewTitle = "Probewise XP";

// How BuildView titles a view.
enum class TViewTitleRule { Set, Keep, Default };
// Ids 27, 33 and 35 keep the title as it was; ids outside 0 to 65 (taken
// as unsigned, so -1 too) show DefaultViewTitle.
TViewTitleRule ViewTitleRule(int Id);
// The English title of a view ("CPU Information"); "" when it has none.
const char* ViewTitle(int Id);

// What a shortcut-bar button does besides building its view. The main
// form runs each step; a step whose Part is not in the program yet leaves
// the view at its title.
enum class TNavStep {
  None,
  Machine,  // the builder runs it for view 0
  CPU, Memory, Printers, Display, Power, Media, DriveMap, DriveData, Devices, CMOS, HardwarePorts,
  OperatingSystem, DateTime, Processes, Startup, Database, DirectX, WindowsList, IEInfo,
  Associations, Fonts, Clipboard, DComServers, GlobalAtoms, LoadedModules, RunningThreads,
  NTServices, PerformanceData, PhysicalDisks, InstalledSoftware, SoftwareDebug,
  NetworkInfo, NetworkPorts, NetworkTrace, PingPanels, PortScanPanels, FolderSync, TweakList,
  GraphicsViewer, ScreenCapture,
  TextReport, HTMLReport, ExcelReport, CustomReport,
};

struct TNavButton {
  const char* Caption;
  int ViewId;          // NoView: the step builds what it shows itself
  TNavStep Step;
  const char* Panel;   // brought to the front after the step; "" none
  bool StepAfterPanel; // the step runs after the panel came to the front
  // Non-empty: the step runs framed as busy under this progress title.
  const char* BusyCaption = "";
};

struct TNavGroup {
  const char* Caption;
  int ImageIndex;  // of every button of the group (small images)
  const TNavButton* Buttons;
  int ButtonCount;
};

inline constexpr int NavGroupCount = 10;
// The group of the tools that need the NT family.
inline constexpr int NTOnlyGroup = 2;
const TNavGroup& NavGroup(int Group);
// nullptr when the group or button is out of range.
const TNavButton* NavButton(int Group, int Button);
int NavButtonCount();  // all groups

// The View menu's topic items, selected by their Tag.
struct TNavMenuItem {
  int Tag;
  const char* Caption;
  int Submenu;  // 0 "&Explore System", 1 "Explore &Windows", 2 "&NT/2000/XP Specific"
  int Group, Button;  // the shortcut-bar button it stands for; -1 for tags 0 and 1
};
inline constexpr int NavMenuItemCount = 30;
const char* NavSubmenuCaption(int Submenu);
// nullptr for a tag outside 0 to 29.
const TNavMenuItem* NavMenuItem(int Tag);
