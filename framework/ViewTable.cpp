#include "framework/ViewTable.h"

namespace {

using V = TViewId;

// Indexed by view id.
constexpr TViewRow kRows[ViewCount] = {
    {.Id = V::Machine, .Title = "Workstation Information", .HelpContext = 21, .Panel = "WkStnPanel",
     .BuilderFinishes = true, .RefreshedWithData = true},
    {.Id = V::OperatingSystem, .Title = "Operation System Information", .HelpContext = 150, .Panel = "OSPanel",
     .RefreshedWithData = true},
    {.Id = V::CPU, .Title = "CPU Information", .HelpContext = 30, .Panel = "CPUPanel", .RefreshedWithData = true},
    {.Id = V::Memory, .Title = "Memory Information", .HelpContext = 40, .Panel = "MemoryPanel",
     .RefreshedWithData = true},
    {.Id = V::Display, .Title = "Display Information", .HelpContext = 60, .Panel = "DisplayPanel",
     .RefreshedWithData = true},
    {.Id = V::Power, .Title = "Power Information", .HelpContext = 70, .Panel = "PowerPanel", .RefreshedWithData = true},
    {.Id = V::Media, .Title = "Media Device Information", .HelpContext = 80, .Panel = "MediaPanel",
     .RefreshedWithData = true},
    {.Id = V::Network, .Title = "Network Information", .HelpContext = 90, .Panel = "NetworkPanel",
     .RefreshedWithData = true},
    {.Id = V::Devices, .Title = "Installed Device Information", .HelpContext = 100, .Panel = "GeneralPanel",
     .RefreshedWithData = true},
    {.Id = V::Printers, .Title = "Printer Information", .HelpContext = 50, .Panel = "GeneralPanel",
     .RefreshedWithData = true},
    // Not refilled with the data: the engines are read once.
    {.Id = V::Database, .Title = "Database Engine Information", .HelpContext = 190, .Panel = "GeneralPanel"},
    {.Id = V::DriveData, .Title = "Storage Information", .HelpContext = 110, .Panel = "DrivePanel",
     .RefreshedWithData = true},
    {.Id = V::DateTime, .Title = "Date and Time Zone Information", .HelpContext = 160, .Panel = "TimePanel",
     .RefreshedWithData = true},
    {.Id = V::Processes, .Title = "Process Information", .HelpContext = 170, .Panel = "GeneralPanel",
     .RefreshedWithData = true},
    {.Id = V::Startup, .Title = "Startup Information", .HelpContext = 180, .Panel = "StartupPanel",
     .RefreshedWithData = true},
    {.Id = V::InstalledSoftware, .Title = "Installed Software", .HelpContext = 240, .Panel = "GeneralPanel"},
    {.Id = V::WindowsList, .Title = "Windows Enumeration", .HelpContext = 210, .Panel = "WinPanel",
     .RefreshedWithData = true},
    {.Id = V::CMOS, .Title = "CMOS Information", .HelpContext = 120, .Panel = "GeneralPanel"},
    {.Id = V::IEInfo, .Title = "Internet Explorer Information", .HelpContext = 230, .Panel = "IEPanel",
     .BusyCaption = "Internet Explorer Data"},
    {.Id = V::HardwarePorts, .Title = "Hardware Port Information", .HelpContext = 130, .Panel = "GeneralPanel"},
    {.Id = V::NTServices, .Title = "NT Service Information", .HelpContext = 220, .Panel = "GeneralPanel",
     .NTOnly = true},
    {.Id = V::SoftwareSearch, .Title = "Software Search", .HelpContext = 250, .Panel = "SWSearchPanel"},
    {.Id = V::NetworkPorts, .Title = "Network Port Information", .HelpContext = 140, .Panel = "GeneralPanel",
     .FillAfterPanel = true},
    {.Id = V::SystemChangeMonitor, .Title = "System Change Monitor", .HelpContext = 270, .Panel = "SystemChangePanel"},
    {.Id = V::RegistryCleanup, .Title = "Registry Analysis", .HelpContext = 280, .Panel = "GeneralPanel"},
    {.Id = V::SoftwareSniffer, .Title = "Software Sniffer", .HelpContext = 260, .Panel = "SWExportPanel"},
    {.Id = V::TextReport, .Title = "Probewise Summary Report", .HelpContext = 300},
    {.Id = V::Reserved27, .HelpContext = 310},
    {.Id = V::Benchmarks, .Title = "Performance Tests", .HelpContext = 290, .Panel = "BenchmarkPanel"},
    {.Id = V::DirectX, .Title = "DirectX Information", .HelpContext = 200, .Panel = "GeneralPanel",
     .RefreshedWithData = true},
    {.Id = V::DriveMap, .Title = "Network Drive Mappings", .HelpContext = 350, .Panel = "GeneralPanel"},
    {.Id = V::DiskEvaluator, .Title = "Disk Evaluator", .HelpContext = 320, .Panel = "DiskEvalPanel"},
    {.Id = V::NetworkMonitor, .Title = "Network Monitor", .HelpContext = 340, .Panel = "NetMonPanel"},
    {.Id = V::Web, .HelpContext = 360, .Panel = "WebPanel"},
    {.Id = V::DiskAnalysis, .Title = "Disk Analysis", .HelpContext = 330},
    {.Id = V::ExcelReport, .HelpContext = 370},
    {.Id = V::FolderSync, .Title = "Directory/Folder Comparison", .HelpContext = 380, .Panel = "DirSynchPanel"},
    {.Id = V::Associations, .Title = "File Associations", .HelpContext = 400, .Panel = "ProgramStartPanel",
     .FillAfterPanel = true},
    {.Id = V::Fonts, .Title = "Installed Fonts", .HelpContext = 410, .Panel = "GeneralPanel", .FillAfterPanel = true},
    {.Id = V::Clipboard, .Title = "Clipboard Formats", .HelpContext = 420, .Panel = "GeneralPanel"},
    {.Id = V::DiskCleanup, .Title = "Disk Cleanup", .HelpContext = 430, .Panel = "TidyPanel"},
    {.Id = V::PingTrace, .Title = "Network Ping/Trace", .HelpContext = 480, .Panel = "NetToolPanel"},
    {.Id = V::SoftwareDebug, .Title = "Software Debug", .HelpContext = 460, .Panel = "GeneralPanel",
     .FillAfterPanel = true},
    {.Id = V::PortScanner, .Title = "Host IP Port Scanner", .HelpContext = 470, .Panel = "NetToolPanel"},
    {.Id = V::IconExtractor, .Title = "Icon Extractor", .HelpContext = 440, .Panel = "GraphicPanel"},
    {.Id = V::GraphicsViewer, .Title = "Graphics Viewer", .HelpContext = 450, .Panel = "GraphicPanel"},
    {.Id = V::PerformanceData, .Title = "Performance Data", .HelpContext = 490, .Panel = "GeneralPanel",
     .BusyCaption = "Gathering Performance Data", .NTOnly = true},
    {.Id = V::ResourceExplorer, .Title = "Software Resource Explorer", .HelpContext = 500, .Panel = "GraphicPanel"},
    {.Id = V::FileMonitor, .Title = "NT File Monitor", .HelpContext = 510, .Panel = "GeneralPanel", .NTOnly = true},
    {.Id = V::ScreenCapture, .Title = "Screen Capture", .HelpContext = 520, .Panel = "GraphicPanel"},
    {.Id = V::DComServers, .Title = "DCom Servers", .HelpContext = 540, .Panel = "GeneralPanel",
     .BusyCaption = "DCom Servers"},
    {.Id = V::GlobalAtoms, .Title = "Global Atoms", .HelpContext = 550, .Panel = "GeneralPanel"},
    {.Id = V::WebCatalog, .Title = "Offline Web Page Catalog", .HelpContext = 530, .Panel = "GraphicPanel"},
    {.Id = V::TweakUI, .Title = "View && Tweak Windows UI Settings", .HelpContext = 560, .Panel = "GeneralPanel",
     .FillAfterPanel = true},
    {.Id = V::NetworkResources, .Title = "List Network Resources", .HelpContext = 570, .Panel = "GeneralPanel"},
    {.Id = V::CustomReport, .Title = "Custom Report", .HelpContext = 580, .Panel = "CustomReportPanel"},
    {.Id = V::HexEditor, .Title = "Hex File Editor", .HelpContext = 590, .Panel = "HexEditPanel"},
    {.Id = V::SectorViewer, .Title = "Disk Sector Viewer", .HelpContext = 600, .Panel = "HexEditPanel",
     .NTOnly = true},
    {.Id = V::MainMonitor, .Title = "Probewise XP System Monitor", .HelpContext = 610, .Panel = "ProgramStartPanel",
     .BuilderFinishes = true},
    {.Id = V::MemoryDefrag, .Title = "Memory Defragmentation", .HelpContext = 620, .Panel = "GeneralPanel"},
    {.Id = V::CookieManager, .Title = "Cookie Manager", .HelpContext = 650, .Panel = "GeneralPanel"},
    {.Id = V::RomBios, .Title = "ROM/BIOS Dump", .HelpContext = 630, .Panel = "HexEditPanel", .NTOnly = true},
    {.Id = V::RegistryBrowser, .Title = "Registry Browser", .HelpContext = 640, .Panel = "GeneralPanel"},
    {.Id = V::DllOrphans, .Title = "DLL Orphan Manager", .HelpContext = 660, .Panel = "GeneralPanel"},
    {.Id = V::LoadedModules, .Title = "Loaded Modules", .HelpContext = 670, .Panel = "GeneralPanel"},
    {.Id = V::RunningThreads, .Title = "Running Threads", .HelpContext = 680, .Panel = "GeneralPanel"},
};

constexpr bool RowsInIdOrder() {
  for (int i = 0; i < ViewCount; ++i)
    if (ViewNumber(kRows[i].Id) != i) return false;
  return true;
}
static_assert(RowsInIdOrder(), "the rows are indexed by view id");

const TNavButton kExploreSystem[] = {
    {"Main Monitor", V::MainMonitor}, {"Machine", V::Machine},   {"CPU", V::CPU},
    {"Memory", V::Memory},            {"Printers", V::Printers}, {"Display", V::Display},
    {"Power", V::Power},              {"Media", V::Media},       {"Drive Map", V::DriveMap},
    {"Drive Data", V::DriveData},     {"Devices", V::Devices},   {"CMOS", V::CMOS},
    {"Hardware Ports", V::HardwarePorts},
};

const TNavButton kExploreWindows[] = {
    {"Operating System", V::OperatingSystem}, {"Date / Time Info", V::DateTime},
    {"Processes", V::Processes},              {"Startup", V::Startup},
    {"Database", V::Database},                {"DirectX", V::DirectX},
    {"Windows List", V::WindowsList},         {"IE Info", V::IEInfo},
    {"Associations", V::Associations},        {"Installed Fonts", V::Fonts},
    {"Clipboard", V::Clipboard},              {"DCom servers", V::DComServers},
    {"Global Atoms", V::GlobalAtoms},         {"Loaded Modules", V::LoadedModules},
    {"Running Threads", V::RunningThreads},
};

const TNavButton kNTSpecific[] = {
    {"NT Services", V::NTServices},        {"Performance Data", V::PerformanceData},
    {"File Monitor", V::FileMonitor},      {"Disk Sector Viewer", V::SectorViewer},
    {"ROM/BIOS Dump", V::RomBios},
};

const TNavButton kSoftwareTools[] = {
    {"Installed Software", V::InstalledSoftware}, {"Software Search", V::SoftwareSearch},
    {"Software Exports", V::SoftwareSniffer},     {"Software Debug", V::SoftwareDebug},
    {"SW Resource Explorer", V::ResourceExplorer}, {"Hex File Editor", V::HexEditor},
};

const TNavButton kNetworkTools[] = {
    {"Network Info", V::Network},       {"Network Ports", V::NetworkPorts},
    {"Network Trace", V::NetworkMonitor}, {"Ping / Trace", V::PingTrace},
    {"Port Scanner", V::PortScanner},   {"List Network Resources", V::NetworkResources},
};

const TNavButton kSystemTools[] = {
    {"System Change Monitor", V::SystemChangeMonitor}, {"Benchmark Tests", V::Benchmarks},
    {"Disk Evaluation", V::DiskEvaluator},             {"Folder Syncronization", V::FolderSync},
    {"View && Tweak UI", V::TweakUI},                  {"Registry Browser", V::RegistryBrowser},
    {"DLL Orphan Manager", V::DllOrphans},
};

const TNavButton kCleanRepair[] = {
    {"Registry Cleanup", V::RegistryCleanup},
    {"Disk Cleanup", V::DiskCleanup},
    {"Memory Defrag", V::MemoryDefrag},
};

const TNavButton kWebTools[] = {
    {"Offline Web Page Catalog", V::WebCatalog},
    {"Cookie Manager", V::CookieManager},
};

const TNavButton kGraphicsTools[] = {
    {"Icon Extractor", V::IconExtractor},
    {"Graphics Viewer", V::GraphicsViewer},
    {"Screen Capture", V::ScreenCapture},
};

const TNavButton kReports[] = {
    {"Text Report", V::TextReport},
    // The HTML report shows its page in the web view when it is done.
    {"Export to HTML", V::None, "HTMLExport"},
    {"Export to Excel", V::ExcelReport},
    {"Custom Report", V::CustomReport},
};

template <int N>
constexpr TNavGroup Group(const char* Caption, int Image, const TNavButton (&Buttons)[N]) {
  return {Caption, Image, Buttons, N};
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
    {0, "&Main monitor", 0, V::MainMonitor, true},
    {1, "M&achine", 0, V::Machine, true},
    {2, "&CPU", 0, V::CPU},
    {3, "Dri&ve map", 0, V::DriveMap},
    {4, "M&emory", 0, V::Memory},
    {5, "&Printers", 0, V::Printers},
    {6, "&Display", 0, V::Display},
    {7, "P&ower", 0, V::Power},
    {8, "Med&ia", 0, V::Media},
    {9, "Driv&e data", 0, V::DriveData},
    {10, "Devi&ces", 0, V::Devices},
    {11, "CM&OS", 0, V::CMOS},
    {12, "&Hardware ports", 0, V::HardwarePorts},
    {13, "&Operating system", 1, V::OperatingSystem},
    {14, "&Date/Time info", 1, V::DateTime},
    {15, "&Processes", 1, V::Processes},
    {16, "&Startup", 1, V::Startup},
    {17, "D&atabase", 1, V::Database},
    {18, "D&irectX", 1, V::DirectX},
    {19, "&Windows List", 1, V::WindowsList},
    {20, "I&E info", 1, V::IEInfo},
    {21, "Asso&ciations", 1, V::Associations},
    {22, "I&nstalled fonts", 1, V::Fonts},
    {23, "C&lipboard", 1, V::Clipboard},
    {24, "DCO&M servers", 1, V::DComServers},
    {25, "Glo&bal atoms", 1, V::GlobalAtoms},
    {26, "&NT services", 2, V::NTServices},
    {27, "&Performance data", 2, V::PerformanceData},
    {28, "&File monitor", 2, V::FileMonitor},
    {29, "&Disk sector viewer", 2, V::SectorViewer},
};

const char* const kSubmenus[] = {"&Explore System", "Explore &Windows", "&NT/2000/XP Specific"};

bool InRange(int Id) { return static_cast<unsigned>(Id) < static_cast<unsigned>(ViewCount); }

}  // namespace

const TViewRow* FindViewRow(int Id) { return InRange(Id) ? &kRows[Id] : nullptr; }

const TViewRow& ViewRow(TViewId Id) { return kRows[ViewNumber(Id)]; }

TViewTitleRule ViewTitleRule(int Id) {
  if (!InRange(Id)) return TViewTitleRule::Default;
  return kRows[Id].Title[0] ? TViewTitleRule::Set : TViewTitleRule::Keep;
}

const char* ViewTitle(int Id) { return InRange(Id) ? kRows[Id].Title : ""; }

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

bool FindNavButton(TViewId Id, int& Group, int& Button) {
  if (Id == V::None) return false;
  for (int g = 0; g < NavGroupCount; ++g)
    for (int b = 0; b < kGroups[g].ButtonCount; ++b)
      if (kGroups[g].Buttons[b].View == Id) {
        Group = g;
        Button = b;
        return true;
      }
  return false;
}

const char* NavSubmenuCaption(int Submenu) { return Submenu >= 0 && Submenu < 3 ? kSubmenus[Submenu] : ""; }

const TNavMenuItem* NavMenuItem(int Tag) {
  if (Tag < 0 || Tag >= NavMenuItemCount) return nullptr;
  return &kMenuItems[Tag];
}
