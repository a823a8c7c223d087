#include "app/ViewTable.h"

namespace {

const char* const kTitles[ViewCount] = {
    "Workstation Information",            // 0
    "Operation System Information",       // 1
    "CPU Information",                    // 2
    "Memory Information",                 // 3
    "Display Information",                // 4
    "Power Information",                  // 5
    "Media Device Information",           // 6
    "Network Information",                // 7
    "Installed Device Information",       // 8
    "Printer Information",                // 9
    "Database Engine Information",        // 10
    "Storage Information",                // 11
    "Date and Time Zone Information",     // 12
    "Process Information",                // 13
    "Startup Information",                // 14
    "Installed Software",                 // 15
    "Windows Enumeration",                // 16
    "CMOS Information",                   // 17
    "Internet Explorer Information",      // 18
    "Hardware Port Information",          // 19
    "NT Service Information",             // 20
    "Software Search",                    // 21
    "Network Port Information",           // 22
    "System Change Monitor",              // 23
    "Registry Analysis",                  // 24
    "Software Sniffer",                   // 25
    "Probewise Summary Report",           // 26
    "",                                   // 27
    "Performance Tests",                  // 28
    "DirectX Information",                // 29
    "Network Drive Mappings",             // 30
    "Disk Evaluator",                     // 31
    "Network Monitor",                    // 32
    "",                                   // 33 the web view
    "Disk Analysis",                      // 34
    "",                                   // 35
    "Directory/Folder Comparison",        // 36
    "File Associations",                  // 37
    "Installed Fonts",                    // 38
    "Clipboard Formats",                  // 39
    "Disk Cleanup",                       // 40
    "Network Ping/Trace",                 // 41
    "Software Debug",                     // 42
    "Host IP Port Scanner",               // 43
    "Icon Extractor",                     // 44
    "Graphics Viewer",                    // 45
    "Performance Data",                   // 46
    "Software Resource Explorer",         // 47
    "NT File Monitor",                    // 48
    "Screen Capture",                     // 49
    "DCom Servers",                       // 50
    "Global Atoms",                       // 51
    "Offline Web Page Catalog",           // 52
    "View && Tweak Windows UI Settings",  // 53
    "List Network Resources",             // 54
    "Custom Report",                      // 55
    "Hex File Editor",                    // 56
    "Disk Sector Viewer",                 // 57
    "Probewise XP System Monitor",        // 58
    "Memory Defragmentation",             // 59
    "Cookie Manager",                     // 60
    "ROM/BIOS Dump",                      // 61
    "Registry Browser",                   // 62
    "DLL Orphan Manager",                 // 63
    "Loaded Modules",                     // 64
    "Running Threads",                    // 65
};

using S = TNavStep;

const TNavButton kExploreSystem[] = {
    {"Main Monitor", 58, S::None, "", false},
    {"Machine", 0, S::None, "", false},
    {"CPU", 2, S::CPU, "CPUPanel", false},
    {"Memory", 3, S::Memory, "MemoryPanel", false},
    {"Printers", 9, S::Printers, "GeneralPanel", false},
    {"Display", 4, S::Display, "DisplayPanel", false},
    {"Power", 5, S::Power, "PowerPanel", false},
    {"Media", 6, S::Media, "MediaPanel", false},
    {"Drive Map", 30, S::DriveMap, "GeneralPanel", false},
    {"Drive Data", 11, S::DriveData, "DrivePanel", false},
    {"Devices", 8, S::Devices, "GeneralPanel", false},
    {"CMOS", 17, S::CMOS, "GeneralPanel", false},
    {"Hardware Ports", 19, S::HardwarePorts, "GeneralPanel", false},
};

const TNavButton kExploreWindows[] = {
    {"Operating System", 1, S::OperatingSystem, "OSPanel", false},
    {"Date / Time Info", 12, S::DateTime, "TimePanel", false},
    {"Processes", 13, S::Processes, "GeneralPanel", false},
    {"Startup", 14, S::Startup, "StartupPanel", false},
    {"Database", 10, S::Database, "GeneralPanel", false},
    {"DirectX", 29, S::DirectX, "GeneralPanel", false},
    {"Windows List", 16, S::WindowsList, "WinPanel", false},
    {"IE Info", 18, S::IEInfo, "IEPanel", false, "Internet Explorer Data"},
    {"Associations", 37, S::Associations, "ProgramStartPanel", true},
    {"Installed Fonts", 38, S::Fonts, "GeneralPanel", true},
    {"Clipboard", 39, S::Clipboard, "GeneralPanel", false},
    {"DCom servers", 50, S::DComServers, "GeneralPanel", false, "DCom Servers"},
    {"Global Atoms", 51, S::GlobalAtoms, "GeneralPanel", false},
    {"Loaded Modules", 64, S::LoadedModules, "GeneralPanel", false},
    {"Running Threads", 65, S::RunningThreads, "GeneralPanel", false},
};

const TNavButton kNTSpecific[] = {
    {"NT Services", 20, S::NTServices, "GeneralPanel", false},
    {"Performance Data", 46, S::PerformanceData, "GeneralPanel", false, "Gathering Performance Data"},
    {"File Monitor", 48, S::None, "GeneralPanel", false},
    {"Disk Sector Viewer", 57, S::PhysicalDisks, "HexEditPanel", false},
    {"ROM/BIOS Dump", 61, S::None, "HexEditPanel", false},
};

const TNavButton kSoftwareTools[] = {
    {"Installed Software", 15, S::InstalledSoftware, "GeneralPanel", false},
    {"Software Search", 21, S::None, "SWSearchPanel", false},
    {"Software Exports", 25, S::None, "SWExportPanel", false},
    {"Software Debug", 42, S::SoftwareDebug, "GeneralPanel", true},
    {"SW Resource Explorer", 47, S::None, "GraphicPanel", false},
    {"Hex File Editor", 56, S::None, "HexEditPanel", false},
};

const TNavButton kNetworkTools[] = {
    {"Network Info", 7, S::NetworkInfo, "NetworkPanel", false},
    {"Network Ports", 22, S::NetworkPorts, "GeneralPanel", true},
    {"Network Trace", 32, S::NetworkTrace, "NetMonPanel", false},
    {"Ping / Trace", 41, S::PingPanels, "NetToolPanel", false},
    {"Port Scanner", 43, S::PortScanPanels, "NetToolPanel", false},
    {"List Network Resources", 54, S::None, "GeneralPanel", false},
};

const TNavButton kSystemTools[] = {
    {"System Change Monitor", 23, S::None, "SystemChangePanel", false},
    {"Benchmark Tests", 28, S::None, "BenchmarkPanel", false},
    {"Disk Evaluation", 31, S::None, "DiskEvalPanel", false},
    {"Folder Syncronization", 36, S::FolderSync, "DirSynchPanel", false},
    {"View && Tweak UI", 53, S::TweakList, "GeneralPanel", true},
    {"Registry Browser", 62, S::None, "GeneralPanel", false},
    {"DLL Orphan Manager", 63, S::None, "GeneralPanel", false},
};

const TNavButton kCleanRepair[] = {
    {"Registry Cleanup", 24, S::None, "GeneralPanel", false},
    {"Disk Cleanup", 40, S::None, "TidyPanel", false},
    {"Memory Defrag", 59, S::None, "GeneralPanel", false},
};

const TNavButton kWebTools[] = {
    {"Offline Web Page Catalog", 52, S::None, "GraphicPanel", false},
    {"Cookie Manager", 60, S::None, "GeneralPanel", false},
};

const TNavButton kGraphicsTools[] = {
    {"Icon Extractor", 44, S::None, "GraphicPanel", false},
    {"Graphics Viewer", 45, S::GraphicsViewer, "GraphicPanel", false},
    {"Screen Capture", 49, S::ScreenCapture, "GraphicPanel", false},
};

const TNavButton kReports[] = {
    {"Text Report", 26, S::TextReport, "", false},
    {"Export to HTML", NoView, S::HTMLReport, "", false},
    {"Export to Excel", 35, S::ExcelReport, "", false},
    {"Custom Report", 55, S::CustomReport, "CustomReportPanel", false},
};

template <size_t N>
constexpr TNavGroup Group(const char* Caption, int Image, const TNavButton (&Buttons)[N]) {
  return {Caption, Image, Buttons, static_cast<int>(N)};
}

const TNavGroup kGroups[NavGroupCount] = {
    Group("Explore System", 0, kExploreSystem),
    Group("Explore Windows", 2, kExploreWindows),
    Group("NT/2000/XP Specific", 1, kNTSpecific),
    Group("Software/File Tools", 26, kSoftwareTools),
    Group("Network Tools", 27, kNetworkTools),
    Group("System Tools", 24, kSystemTools),
    Group("Clean && Repair", 35, kCleanRepair),
    Group("Web Tools", 23, kWebTools),
    Group("Graphics Tools", 29, kGraphicsTools),
    Group("Reports", 26, kReports),
};

const TNavMenuItem kMenuItems[NavMenuItemCount] = {
    {0, "&Main monitor", 0, -1, -1},
    {1, "M&achine", 0, -1, -1},
    {2, "&CPU", 0, 0, 2},
    {3, "Dri&ve map", 0, 0, 8},
    {4, "M&emory", 0, 0, 3},
    {5, "&Printers", 0, 0, 4},
    {6, "&Display", 0, 0, 5},
    {7, "P&ower", 0, 0, 6},
    {8, "Med&ia", 0, 0, 7},
    {9, "Driv&e data", 0, 0, 9},
    {10, "Devi&ces", 0, 0, 10},
    {11, "CM&OS", 0, 0, 11},
    {12, "&Hardware ports", 0, 0, 12},
    {13, "&Operating system", 1, 1, 0},
    {14, "&Date/Time info", 1, 1, 1},
    {15, "&Processes", 1, 1, 2},
    {16, "&Startup", 1, 1, 3},
    {17, "D&atabase", 1, 1, 4},
    {18, "D&irectX", 1, 1, 5},
    {19, "&Windows List", 1, 1, 6},
    {20, "I&E info", 1, 1, 7},
    {21, "Asso&ciations", 1, 1, 8},
    {22, "I&nstalled fonts", 1, 1, 9},
    {23, "C&lipboard", 1, 1, 10},
    {24, "DCO&M servers", 1, 1, 11},
    {25, "Glo&bal atoms", 1, 1, 12},
    {26, "&NT services", 2, 2, 0},
    {27, "&Performance data", 2, 2, 1},
    {28, "&File monitor", 2, 2, 2},
    {29, "&Disk sector viewer", 2, 2, 3},
};

const char* const kSubmenus[] = {"&Explore System", "Explore &Windows", "&NT/2000/XP Specific"};

}  // namespace

TViewTitleRule ViewTitleRule(int Id) {
  if (static_cast<unsigned>(Id) >= static_cast<unsigned>(ViewCount)) return TViewTitleRule::Default;
  return kTitles[Id][0] ? TViewTitleRule::Set : TViewTitleRule::Keep;
}

const char* ViewTitle(int Id) {
  if (static_cast<unsigned>(Id) >= static_cast<unsigned>(ViewCount)) return "";
  return kTitles[Id];
}

const TNavGroup& NavGroup(int Group) { return kGroups[Group]; }

const TNavButton* NavButton(int Group, int Button) {
  if (Group < 0 || Group >= NavGroupCount) return nullptr;
  const TNavGroup& g = kGroups[Group];
  if (Button < 0 || Button >= g.ButtonCount) return nullptr;
  return &g.Buttons[Button];
}

int NavButtonCount() {
  int n = 0;
  for (const auto& g : kGroups) n += g.ButtonCount;
  return n;
}

const char* NavSubmenuCaption(int Submenu) {
  return Submenu >= 0 && Submenu < 3 ? kSubmenus[Submenu] : "";
}

const TNavMenuItem* NavMenuItem(int Tag) {
  if (Tag < 0 || Tag >= NavMenuItemCount) return nullptr;
  return &kMenuItems[Tag];
}
