#include "shell/TopicViews.h"

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/AboutForm.h"
#include "shell/DetailDialog.h"
#include "shell/Help.h"
#include "shell/MonitorRules.h"
#include "shell/PanelLoader.h"
#include "shell/TopicPanels_frm.h"
#include "shell/VersionCheck.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/SysInv_Disk.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

#include <commdlg.h>
#include <shellapi.h>

const char* const TopicPanelsDescription = ::TopicPanelsFrm;

namespace {

// Image indexes of the items (the main form's image list).
enum : int {
  imgComputer = 0,
  imgCard = 15,
  imgMedia = 19,
  imgGamePort = 21,
  imgNetwork = 22,
  imgProgram = 23,
  imgMIDI = 30,
  imgWave = 31,
  imgMixer = 32,
  imgAux = 33,
  imgDirectX = 34,
  imgPrinter = 35,
  imgNetPrinter = 37,
};

const char* const NotAvailable = "<info not available>";

// "yyyy-mm-dd hh:nn:ss.zzz" of the current time in UTC.
std::string UTCTimeText() {
  SYSTEMTIME st;
  GetSystemTime(&st);
  return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                st.wMilliseconds);
}

// A zone without daylight saving has no transition dates: an empty text
// rather than the date 0 (12/30/1899).
std::string TransitionText(TDateTime Date) { return Date == 0 ? std::string() : DateTimeToStr(Date); }

// Battery times: 0xFFFFFFFF is the system's "unknown".
std::string BatteryTimeText(uint32_t Seconds) {
  if (Seconds == 0xFFFFFFFFu) return NotAvailable;
  return FormatDuration(true, false, false, Seconds);
}

std::string PowerText(TPowerStatus S) {
  switch (S) {
    case TPowerStatus::psOffline: return "Offline";
    case TPowerStatus::psOnline: return "Online";
    default: return "Unknown";
  }
}

std::string BatteryText(TBatteryStatus S) {
  switch (S) {
    case TBatteryStatus::bsHigh: return "High";
    case TBatteryStatus::bsLow: return "Low";
    case TBatteryStatus::bsCritical: return "Critical";
    case TBatteryStatus::bsCharging: return "Charging";
    case TBatteryStatus::bsNoBattery: return "No Battery";
    default: return "Unknown";
  }
}

TListItem* AddItem(TListView* List, const std::string& Caption, int Image) {
  TListItem* item = List->Items().Add();
  item->SetCaption(Caption);
  item->SetImageIndex(Image);
  return item;
}

// The lines of List from FirstLine on as check items: "label=1" checked.
std::vector<std::pair<std::string, bool>> CheckItems(const TStringList& List, int FirstLine) {
  std::vector<std::pair<std::string, bool>> items;
  for (int i = FirstLine; i < List.Count(); ++i) items.emplace_back(List.Names(i), List.ValueFromIndex(i) == "1");
  return items;
}

void FillCheckList(TCheckListBox* List, const std::vector<std::pair<std::string, bool>>& Items) {
  List->Items().BeginUpdate();
  List->Items().Clear();
  for (const auto& [text, checked] : Items) {
    int i = List->Items().Add(text);
    List->SetChecked(i, checked);
  }
  List->Items().EndUpdate();
}

}  // namespace

TTopicViews::TTopicViews(TTopicHost Host) : FHost(std::move(Host)) {
  if (!FHost.Form || !FHost.Engine) throw EComponentError("The topic views need the main form and the engine");
  FMonitor = std::make_unique<TMainMonitor>(*FHost.Form);
  ShowDialog = [](TForm& Dialog) { return Dialog.ShowModal(); };
  SelectDrive = [](TDisk& Disk, const std::string& Drive) { Disk.SetDisk(Drive); };
}

TTopicViews::~TTopicViews() = default;

template <class T>
T* TTopicViews::Ctl(const char* Name) const {
  T* c = dynamic_cast<T*>(FHost.Form->FindComponent(Name));
  if (!c) throw EComponentError(std::string("The main form has no ") + Name);
  return c;
}

TViewControls TTopicViews::Controls() const { return FHost.Controls ? FHost.Controls() : TViewControls{}; }

std::string TTopicViews::Translate(const std::string& Text) const {
  return FHost.TranslateMessage ? FHost.TranslateMessage(Text) : Text;
}

void TTopicViews::SetStatus(int Index, const std::string& Text) const {
  if (FHost.SetStatusText) FHost.SetStatusText(Index, Text);
}

void TTopicViews::Install() {
  THandlerTable& h = FHost.Form->Handlers();
  auto add = [&](const char* Name, void (TTopicViews::*Method)(TObject*)) {
    h.Add(Name, this, Method);
    FHandlers.Add(Name, this, Method);
  };
  add("cmEnvironment", &TTopicViews::cmEnvironment);
  add("cmNTSpec", &TTopicViews::cmNTSpec);
  add("cmCaps", &TTopicViews::cmCaps);
  add("cmModes", &TTopicViews::cmModes);
  add("cmProto", &TTopicViews::cmProto);
  add("cmServ", &TTopicViews::cmServ);
  add("cmCli", &TTopicViews::cmCli);
  add("cbDriveChange", &TTopicViews::cbDriveChange);
  add("clbClickCheck", &TTopicViews::clbClickCheck);
  add("tcStartupChange", &TTopicViews::tcStartupChange);
  add("cmProps", &TTopicViews::cmProps);
  add("cmProcProps", &TTopicViews::cmProcProps);
  add("cmTerminate", &TTopicViews::cmTerminate);
  add("cmPrintSetup", &TTopicViews::cmPrintSetup);
  add("About1Click", &TTopicViews::About1Click);
  add("ProbewiseXPHelp1Click", &TTopicViews::ProbewiseXPHelp1Click);
  add("ProbewiseXPHelpTopics1Click", &TTopicViews::ProbewiseXPHelpTopics1Click);
  add("Checkfornewversion1Click", &TTopicViews::Checkfornewversion1Click);
  h.Add("TreeChange", this, &TTopicViews::TreeChange);
  FHandlers.Add("TreeChange", this, &TTopicViews::TreeChange);
  LoadPanelDescription(*FHost.Form, TopicPanelsDescription, "TopicPanels.frm", FHandlers);
}

// ---- Dispatch ----

bool TTopicViews::HasFill(int ViewId) {
  switch (ViewId) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 11: case 12: case 13: case 14: case 29:
      return true;
    default:
      return false;
  }
}

void TTopicViews::Fill(int ViewId) {
  switch (ViewId) {
    case 0: FillMachine(); break;
    case 1: FillOperatingSystem(); break;
    case 2: FillCPU(); break;
    case 3: FillMemory(); break;
    case 4: FillDisplay(); break;
    case 5: FillPower(); break;
    case 6: FillMedia(); break;
    case 7: FillNetwork(); break;
    case 8: FillDevices(); break;
    case 9: FillPrinters(); break;
    case 10: FillDatabaseEngines(); break;
    case 11: FillDriveData(); break;
    case 12: FillDateTime(); break;
    case 13: FillProcesses(); break;
    case 14: FillStartup(); break;
    case 29: FillDirectX(); break;
    default: return;
  }
  FFilled[ViewId] = true;
}

bool TTopicViews::Filled(int ViewId) const { return ViewId >= 0 && ViewId < 66 && FFilled[ViewId]; }

// ---- Fills ----

void TTopicViews::FillMachine() {
  const TMachine& m = FHost.Engine->Machine;
  Ctl<TEdit>("eWksta")->SetText(m.Name);
  Ctl<TEdit>("eUser")->SetText(m.User);
  Ctl<TEdit>("eBIOSName")->SetText(m.BIOSName);
  Ctl<TEdit>("eBIOSCopy")->SetText(m.BIOSCopyright);
  Ctl<TEdit>("eBIOSDate")->SetText(m.BIOSDate);
  Ctl<TEdit>("eBIOSExt")->SetText(m.BIOSExtendedInfo);
  Ctl<TEdit>("eLastBoot")->SetText(
      m.LastBoot == 0 ? std::string()
                      : FormatDateTime(FormatSettings.ShortDateFormat + " " + FormatSettings.LongTimeFormat, m.LastBoot));
  Ctl<TEdit>("eSysTime")->SetText(FormatDuration(true, false, false, Round(m.SystemUpTime)));
}

void TTopicViews::FillOperatingSystem() {
  const TOperatingSystem& os = FHost.Engine->OS;
  std::string version = OSName;
  if (IsNT) {
    switch (os.NTSpecific.ProductType) {
      case TNtProductType::ptWorkStation: version += " - Workstation"; break;
      case TNtProductType::ptServer: version += " - Server"; break;
      case TNtProductType::ptAdvancedServer: version += " - Advanced Server"; break;
      default: break;
    }
  }
  Ctl<TLabel>("lVersion")->SetCaption(version);
  Ctl<TLabel>("lCSD")->SetCaption(os.CSD);
  Ctl<TLabel>("lVerNo")->SetCaption(Format("Version: %d.%d.%d", os.MajorVersion, os.MinorVersion, os.BuildNumber));
  Ctl<TButton>("bNTSpec")->SetEnabled(Is2000 || IsXP);
  if (Is95OSR2) Ctl<TLabel>("lCSD")->SetCaption("OSR 2");
  if (Is98SE) Ctl<TLabel>("lCSD")->SetCaption("Second Edition");
  Ctl<TEdit>("eRegUser")->SetText(os.RegisteredUser);
  Ctl<TEdit>("eRegOrg")->SetText(os.RegisteredOrg);
  Ctl<TLabel>("lDVD")->SetCaption("DVD Region: " + os.DVDRegion);
  if (TListView* list = Controls().MainList) {
    list->BeginUpdate();
    list->Clear();
    for (int i = 0; i < os.Folders.Count(); ++i) {
      std::string value = os.Folders.ValueFromIndex(i);
      if (value.empty()) continue;
      AddItem(list, os.Folders.Names(i), -1)->SubItems().Add(value);
    }
    list->EndUpdate();
  }
}

void TTopicViews::FillCPU() {
  const TCPU& cpu = FHost.Engine->CPU;
  Ctl<TLabel>("lCPU")->SetCaption(Format("%d x %s %s - %d MHz", cpu.Count, Trim(cpu.Vendor), Trim(cpu.VendorID), cpu.Frequency));
  Ctl<TLabel>("lVendor")->SetCaption("Vendor: " + cpu.VendorEx);
  Ctl<TLabel>("lSerial")->SetCaption("Serial Number: " + cpu.SerialNumber);
  Ctl<TLabel>("lTrans")->SetCaption(Format("Transistors: %d", cpu.Transistors));
  Ctl<TLabel>("lCodename")->SetCaption("Code Name: " + cpu.CodeName);
  Ctl<TLabel>("lModel")->SetCaption(Format("Family %d  Model %d  Stepping %d", cpu.Family, cpu.Model, cpu.Stepping));
  if (TCheckListBox* features = Controls().FirstCheckList) {
    TStringList lines;
    cpu.Features.WriteReport(lines);
    lines.Add(Format("FDIV Bug=%d", cpu.FDIVBug ? 1 : 0));
    FillCheckList(features, CheckItems(lines, 1));
  }
  Ctl<TLabel>("lL1Data")->SetCaption(Format("Level 1 Data Cache: %d Kb", cpu.Cache.L1Data));
  Ctl<TLabel>("lL1Code")->SetCaption(Format("Level 1 Instruction Cache: %d Kb", cpu.Cache.L1Code));
  Ctl<TLabel>("lL1Unified")->SetCaption(Format("Level 1 Unified Cache: %d Kb", cpu.Cache.Level1));
  Ctl<TLabel>("lL2Unified")->SetCaption(Format("Level 2 Unified Cache: %d Kb", cpu.Cache.Level2));
}

void TTopicViews::FillMemory() {
  const TMemory& m = FHost.Engine->Memory;
  Ctl<TEdit>("ePT")->SetText(FormatFloat("#,##", m.PhysicalTotal));
  Ctl<TEdit>("ePF")->SetText(FormatFloat("#,#0", m.PhysicalFree));
  Ctl<TEdit>("eFT")->SetText(FormatFloat("#,##", m.PageFileTotal));
  Ctl<TEdit>("eFF")->SetText(FormatFloat("#,#0", m.PageFileFree));
  Ctl<TEdit>("eVT")->SetText(FormatFloat("#,##", m.VirtualTotal));
  Ctl<TEdit>("eVF")->SetText(FormatFloat("#,#0", m.VirtualFree));
  if (TGauge* gauge = Controls().Gauge) gauge->SetProgress(m.MemoryLoad);
  Ctl<TEdit>("eAG")->SetText(FormatFloat("#,##", m.AllocGranularity));
  Ctl<TEdit>("eAppAddr")->SetText(Format("%s - %s", IntToHex(m.MinAppAddress, 8), IntToHex(m.MaxAppAddress, 8)));
  Ctl<TEdit>("ePS")->SetText(FormatFloat("#,##", m.PageSize));
}

void TTopicViews::FillDisplay() {
  const TDisplay& d = FHost.Engine->Display;
  auto* combo = Ctl<TComboBox>("cbDisplay");
  combo->Items().Add(d.Adapter);
  combo->SetItemIndex(0);
  Ctl<TEdit>("eChip")->SetText(d.Chipset);
  Ctl<TEdit>("eDAC")->SetText(d.DAC);
  Ctl<TEdit>("eMem")->SetText(IntToStr(d.Memory));
  Ctl<TEdit>("eBIOS")->SetText(Format("%s (%s)", d.BIOSVersion, d.BIOSDate));
  Ctl<TLabel>("lTech")->SetCaption("Technology: " + d.Technology);
  Ctl<TLabel>("lMetrics")->SetCaption(Format("Metrics: %d x %d - %d bit", d.HorzRes, d.VertRes, d.ColorDepth));
  Ctl<TLabel>("lPixW")->SetCaption(Format("Pixel Width: %d", d.PixelWidth));
  Ctl<TLabel>("lPixH")->SetCaption(Format("Pixel Height: %d", d.PixelHeight));
  Ctl<TLabel>("lPixD")->SetCaption(Format("Pixel Diagonal: %d", d.PixelDiagonal));
  Ctl<TLabel>("lFontRes")->SetCaption(Format("Font Resolution: %d dpi", d.FontResolution));
}

void TTopicViews::FillPower() {
  const TAPM& apm = FHost.Engine->APM;
  Ctl<TEdit>("eAC")->SetText(PowerText(apm.ACPowerStatus));
  Ctl<TEdit>("eBat")->SetText(BatteryText(apm.BatteryChargeStatus));
  if (apm.BatteryLifePercent > 100) {
    Ctl<TEdit>("eBatFull")->SetText(NotAvailable);
    Ctl<TEdit>("eBatLife")->SetText(NotAvailable);
    return;
  }
  Ctl<TEdit>("eBatFull")->SetText(BatteryTimeText(apm.BatteryLifeFullTime));
  Ctl<TEdit>("eBatLife")->SetText(BatteryTimeText(apm.BatteryLifeTime));
  if (TGauge* gauge = Controls().Gauge) gauge->SetProgress(apm.BatteryLifePercent);
}

void TTopicViews::FillMedia() {
  const TMedia& media = FHost.Engine->Media;
  const TViewControls c = Controls();
  if (TListView* list = c.MainList) {
    list->BeginUpdate();
    list->Clear();
    for (int i = 0; i < media.Devices.Count(); ++i) {
      int image = i == media.GamePortIndex ? imgGamePort : i == media.SoundCardIndex ? imgCard : imgMedia;
      AddItem(list, media.Devices[i], image);
    }
    list->EndUpdate();
  }
  if (TListView* list = c.SecondList) {
    list->BeginUpdate();
    list->Clear();
    const struct {
      const TStringList& Lines;
      const char* Kind;
      int Image;
    } kinds[] = {{media.WAVEIn, "Wave In", imgWave},   {media.WAVEOut, "Wave Out", imgWave},
                 {media.MIDIIn, "MIDI In", imgMIDI},   {media.MIDIOut, "MIDI Out", imgMIDI},
                 {media.AUX, "AUX", imgAux},           {media.Mixer, "Mixer", imgMixer}};
    for (const auto& k : kinds)
      for (int i = 0; i < k.Lines.Count(); ++i) AddItem(list, k.Lines[i], k.Image)->SubItems().Add(k.Kind);
    list->EndUpdate();
  }
}

void TTopicViews::FillNetwork() {
  const TNetwork& net = FHost.Engine->Network;
  const TViewControls c = Controls();
  if (TListView* list = c.MainList) {
    list->BeginUpdate();
    list->Clear();
    for (int i = 0; i < net.Adapters.Count(); ++i)
      AddItem(list, net.Adapters[i], i == net.CardAdapterIndex ? imgCard : imgNetwork);
    list->EndUpdate();
  }
  if (c.FirstListBox) c.FirstListBox->Items().SetText(net.IPAddresses.Text());
  if (c.SecondListBox) c.SecondListBox->Items().SetText(net.MACAddresses.Text());
  Ctl<TEdit>("eWSDesc")->SetText(net.WinSock.Description);
  Ctl<TEdit>("eWSVer")->SetText(Format("%d.%d", net.WinSock.MajorVersion, net.WinSock.MinorVersion));
  Ctl<TEdit>("eWSStat")->SetText(net.WinSock.Status);
}

void TTopicViews::FillDevices() {
  const TDevices& devices = FHost.Engine->Devices;
  TTreeView* tree = Controls().Tree;
  if (!tree) return;
  tree->BeginUpdate();
  try {
    tree->Items().Clear();
    TTreeNode* root = tree->Items().AddChild(nullptr, ReadComputerName());
    root->SetImageIndex(imgComputer);
    root->SetSelectedIndex(imgComputer);
    TTreeNode* classNode = nullptr;
    uint8_t classKind = 0;
    for (int i = 0; i < devices.DeviceCount; ++i) {
      TDevice d;
      devices.GetDevice(i, d);
      if (!classNode || d.DeviceKind != classKind) {
        classNode = tree->Items().AddChild(root, Trim(d.ClassDesc).empty() ? d.ClassName : d.ClassDesc);
        classKind = d.DeviceKind;
      }
      TTreeNode* node = tree->Items().AddChildObject(classNode, Trim(d.FriendlyName).empty() ? d.Description : d.FriendlyName,
                                                     reinterpret_cast<void*>(static_cast<intptr_t>(i)));
      (void)node;
      classNode->AlphaSort(false);
    }
    root->AlphaSort(false);
    root->Expand(false);
  } catch (...) {
    tree->EndUpdate();
    throw;
  }
  tree->EndUpdate();
}

void TTopicViews::FillPrinters() {
  const TPrinters& p = FHost.Engine->Printers;
  TListView* list = Controls().MainList;
  if (!list) return;
  list->BeginUpdate();
  list->Clear();
  for (int i = 0; i < p.Names.Count(); ++i) {
    const std::string port = i < p.Ports.Count() ? p.Ports[i] : std::string();
    int image = Pos("\\\\", port) == 0 ? imgPrinter : imgNetPrinter;
    // The default printer has the image after its kind's.
    if (i == p.DefaultIndex) ++image;
    AddItem(list, p.Names[i], image)->SubItems().Add(port);
  }
  list->EndUpdate();
}

void TTopicViews::FillDatabaseEngines() {
  const TEngines& e = FHost.Engine->Engines;
  TListView* list = Controls().MainList;
  if (!list) return;
  list->BeginUpdate();
  list->Clear();
  const std::pair<const char*, const std::string*> engines[] = {{"Open Database Connectivity", &e.ODBC},
                                                                {"Borland Database Engine", &e.BDE},
                                                                {"Microsoft Data Access Objects", &e.DAO},
                                                                {"Microsoft ActiveX Data Objects", &e.ADO}};
  for (const auto& [name, version] : engines)
    AddItem(list, version->empty() ? std::string(name) + " not found" : std::string(name) + " " + *version, -1);
  list->EndUpdate();
}

void TTopicViews::FillDirectX() {
  const TDirectX& dx = FHost.Engine->DirectX;
  TListView* list = Controls().MainList;
  // Without DirectX the list stays as it was.
  if (!list || dx.Version.empty()) return;
  list->BeginUpdate();
  list->Clear();
  AddItem(list, "Installed version: " + dx.Version, imgDirectX);
  const std::pair<const TStringList*, const char*> groups[] = {
      {&dx.Direct3D, "Direct3D"}, {&dx.DirectMusic, "DirectMusic"}, {&dx.DirectPlay, "DirectPlay"}};
  for (const auto& [lines, kind] : groups)
    for (int i = 0; i < lines->Count(); ++i) AddItem(list, (*lines)[i], imgDirectX)->SubItems().Add(kind);
  list->EndUpdate();
}

void TTopicViews::FillDriveData() {
  const TDisk& disk = FHost.Engine->Disk;
  auto* combo = Ctl<TComboBox>("cbDrive");
  combo->Items().BeginUpdate();
  combo->Items().Clear();
  for (char letter : disk.AvailableDisks) combo->Items().Add(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + ":");
  combo->Items().EndUpdate();
  const std::string windows = UpperCase(FHost.Engine->OS.Folders.Values("Windows"));
  int selected = 0;
  for (int i = 0; i < combo->Items().Count(); ++i)
    if (!windows.empty() && combo->Items()[i][0] == windows[0]) {
      selected = i;
      break;
    }
  combo->SetItemIndex(combo->Items().Count() ? selected : -1);
  cbDriveChange(combo);
}

void TTopicViews::cbDriveChange(TObject*) {
  TDisk& disk = FHost.Engine->Disk;
  auto* combo = Ctl<TComboBox>("cbDrive");
  TGauge* gauge = Controls().Gauge;
  if (gauge) gauge->SetProgress(0);
  const int index = combo->ItemIndex();
  if (index < 0) return;
  const std::string drive = combo->Items()[index].substr(0, 2);
  SelectDrive(disk, drive);
  Ctl<TLabel>("lDriveType")->SetCaption(MediaTypeToText(disk.MediaType) + " - " + disk.FileSystem);
  Ctl<TEdit>("eUNC")->SetText(ExpandUNCFileName(drive));
  Ctl<TEdit>("eDSN")->SetText(disk.SerialNumber);
  if (Pos("[", combo->Items()[index]) == 0) {
    combo->Items().Put(index, combo->Items()[index] + " [" + disk.VolumeLabel + "]");
    combo->SetItemIndex(index);
  }
  Ctl<TLabel>("lCapacity")->SetCaption(FormatFloat("Capacity: #,#0 B", disk.Capacity));
  Ctl<TLabel>("lFree")->SetCaption(FormatFloat("Free space: #,#0 B", disk.FreeSpace));
  if (gauge) {
    const uint64_t capacity = disk.Capacity > 0 ? static_cast<uint64_t>(disk.Capacity) : 0;
    const uint64_t free = disk.FreeSpace > 0 ? static_cast<uint64_t>(disk.FreeSpace) : 0;
    gauge->SetProgress(UsedPercent(capacity, free));
  }
  Ctl<TLabel>("lBPS")->SetCaption(FormatFloat("Bytes/sector: 0", disk.BytesPerSector));
  Ctl<TLabel>("lSPC")->SetCaption(FormatFloat("Sector/cluster: 0", disk.SectorsPerCluster));
  Ctl<TLabel>("lFC")->SetCaption(FormatFloat("Free clusters: #,#0", disk.FreeClusters));
  Ctl<TLabel>("lTC")->SetCaption(FormatFloat("Total clusters: #,#0", disk.TotalClusters));
  TStringList flags;
  disk.WriteFileFlags(flags);
  auto items = CheckItems(flags, 0);
  FillCheckList(Ctl<TCheckListBox>("clbFlags"), items);
  FDriveFlags.clear();
  for (const auto& item : items) FDriveFlags.push_back(item.second);
}

void TTopicViews::clbClickCheck(TObject*) {
  // The flags show the drive's state: a click (or the space bar) puts
  // every box back as the fill set it.
  auto* list = Ctl<TCheckListBox>("clbFlags");
  TNotifyEvent saved = std::move(list->OnClickCheck);
  list->OnClickCheck = nullptr;
  for (int i = 0; i < list->Items().Count() && i < static_cast<int>(FDriveFlags.size()); ++i)
    if (list->Checked(i) != FDriveFlags[static_cast<size_t>(i)]) list->SetChecked(i, FDriveFlags[static_cast<size_t>(i)]);
  list->OnClickCheck = std::move(saved);
}

void TTopicViews::FillDateTime() {
  const TTimeZone& tz = FHost.Engine->OS.TimeZone;
  Ctl<TEdit>("eTZ")->SetText(tz.DisplayName);
  Ctl<TGroupBox>("gbStd")->SetCaption(" " + tz.StandardName + " ");
  Ctl<TGroupBox>("gbDay")->SetCaption(" " + tz.DaylightName + " ");
  Ctl<TEdit>("eStdStart")->SetText(TransitionText(tz.StandardStart));
  Ctl<TEdit>("edayStart")->SetText(TransitionText(tz.DaylightStart));
  Ctl<TEdit>("eStdBias")->SetText(IntToStr(tz.StandardBias));
  Ctl<TEdit>("eDayBias")->SetText(IntToStr(tz.DaylightBias));
  Ctl<TLabel>("Label103")->SetCaption(UTCTimeText());
}

void TTopicViews::FillProcesses() {
  const TProcesses& p = FHost.Engine->Processes;
  TListView* list = Controls().MainList;
  if (list) {
    list->BeginUpdate();
    list->Clear();
    for (int i = 0; i < p.ProcessCount(); ++i) {
      const std::string name = p.GetProcessName(i);
      // The entry's own identifier: two running copies of one program are two rows.
      const int64_t id = p.GetProcessID(i);
      TListItem* item = AddItem(list, IsNT ? Format("%d", id) : Format("0x%x", id), imgProgram);
      item->SubItems().Add(ExtractFileName(name));
      item->SubItems().Add(ExtractFilePath(name));
    }
    list->EndUpdate();
  }
  SetStatus(3, Format("  %d processes", p.ProcessCount()));
}

void TTopicViews::FillStartup() { tcStartupChange(nullptr); }

void TTopicViews::tcStartupChange(TObject*) {
  const TStartup& s = FHost.Engine->Startup;
  TListView* list = Controls().MainList;
  if (!list) return;
  struct TTab {
    int (TStartup::*Count)() const;
    std::string (TStartup::*Item)(int) const;
    int Kind;
  };
  static const TTab tabs[] = {
      {&TStartup::GetUserStartupCount, &TStartup::GetUserStartup, skUserStartup},
      {&TStartup::GetCommonStartupCount, &TStartup::GetCommonStartup, skCommonStartup},
      {&TStartup::GetHKLMRunCount, &TStartup::GetHKLMRun, skHKLMRun},
      {&TStartup::GetHKCURunCount, &TStartup::GetHKCURun, skHKCURun},
      {&TStartup::GetRunOnceCount, &TStartup::GetRunOnce, skRunOnce},
      {&TStartup::GetWinIniRunCount, &TStartup::GetWinIniRun, skWinIni},
  };
  const int tab = Ctl<TTabControl>("tcStartup")->TabIndex();
  list->BeginUpdate();
  list->Clear();
  if (tab >= 0 && tab < 6) {
    const TTab& t = tabs[tab];
    for (int i = 0; i < (s.*t.Count)(); ++i)
      AddItem(list, (s.*t.Item)(i), imgProgram)->SubItems().Add(s.GetRunCommand(t.Kind, i));
  }
  list->EndUpdate();
}

// ---- Dialogs ----

namespace {
struct TDialogFree {
  void operator()(TSysInvDetailDlg* d) const { d->Free(); }
};
using TDialogPtr = std::unique_ptr<TSysInvDetailDlg, TDialogFree>;
}  // namespace

void TTopicViews::ShowCheckDialog(const std::string& Title, const std::vector<std::pair<std::string, bool>>& Items) {
  TDialogPtr dlg(new TSysInvDetailDlg(FHost.Form));
  dlg->ShowChecks(Title, Items);
  ShowDialog(*dlg);
}

void TTopicViews::CheckLinesDialog(const std::string& Title, const TStringList& Lines, int FirstLine) {
  ShowCheckDialog(Title, CheckItems(Lines, FirstLine));
}

void TTopicViews::cmEnvironment(TObject*) {
  const TStringList& env = FHost.Engine->OS.Environment;
  TDialogPtr dlg(new TSysInvDetailDlg(FHost.Form));
  dlg->TitlePanel->SetCaption("Environment");
  dlg->Notebook->SetPageIndex(TSysInvDetailDlg::pgListView);
  dlg->lv->BeginUpdate();
  for (int i = 0; i < env.Count(); ++i) AddItem(dlg->lv, env.Names(i), -1)->SubItems().Add(env.ValueFromIndex(i));
  dlg->lv->EndUpdate();
  ShowDialog(*dlg);
}

void TTopicViews::cmNTSpec(TObject*) {
  TStringList suites;
  FHost.Engine->OS.NTSpecific.WriteSuites(suites);
  CheckLinesDialog("Installed Suites", suites, 0);
}

void TTopicViews::cmCaps(TObject* Sender) {
  const TDisplay& d = FHost.Engine->Display;
  auto* component = dynamic_cast<TComponent*>(Sender);
  TStringList caps;
  std::string title;
  switch (component ? component->Tag() : -1) {
    case 0: title = "Curve Capabilities"; d.WriteCurveCaps(caps); break;
    case 1: title = "Line Capabilities"; d.WriteLineCaps(caps); break;
    case 2: title = "Polygonal Capabilities"; d.WritePolygonCaps(caps); break;
    case 3: title = "Raster Capabilities"; d.WriteRasterCaps(caps); break;
    case 4: title = "Text Capabilities"; d.WriteTextCaps(caps); break;
    default: return;
  }
  CheckLinesDialog(title, caps, 1);
}

namespace {
std::vector<std::pair<std::string, bool>> AllChecked(const TStringList& Lines) {
  std::vector<std::pair<std::string, bool>> items;
  for (int i = 0; i < Lines.Count(); ++i) items.emplace_back(Lines[i], true);
  return items;
}
}  // namespace

void TTopicViews::cmModes(TObject*) { ShowCheckDialog("Supported Video Modes", AllChecked(FHost.Engine->Display.Modes)); }
void TTopicViews::cmProto(TObject*) { ShowCheckDialog("Protocols", AllChecked(FHost.Engine->Network.Protocols)); }
void TTopicViews::cmServ(TObject*) { ShowCheckDialog("Services", AllChecked(FHost.Engine->Network.Services)); }
void TTopicViews::cmCli(TObject*) { ShowCheckDialog("Clients", AllChecked(FHost.Engine->Network.Clients)); }

// ---- Devices ----

void TTopicViews::TreeChange(TObject*, TTreeNode* Node) {
  if (auto* button = dynamic_cast<TButton*>(FHost.Form->FindComponent("GeneralActionBtn")))
    button->SetEnabled(Node && Node->Level() == 2);
}

void TTopicViews::cmProps(TObject*) {
  TTreeView* tree = Controls().Tree;
  TTreeNode* node = tree ? tree->Selected() : nullptr;
  if (!node || node->Level() != 2) return;
  TDevice d;
  FHost.Engine->Devices.GetDevice(static_cast<int>(reinterpret_cast<intptr_t>(node->Data)), d);
  TDialogPtr dlg(new TSysInvDetailDlg(FHost.Form));
  dlg->TitlePanel->SetCaption("Device Properties");
  dlg->Notebook->SetPageIndex(TSysInvDetailDlg::pgListView);
  const std::pair<const char*, std::string> rows[] = {
      {"Device Name", node->Text()},
      {"Class Name", d.ClassName},
      {"Class Description", node->Parent()->Text()},
      {"Class GUID", d.GUID},
      {"Manufacturer", d.Manufacturer},
      {"Location", d.Location},
      {"HardwareID", d.HardwareID},
      {"Driver Version", d.DriverVersion},
      {"Driver Date", d.DriverDate},
      {"Driver Provider", d.DriverProvider},
      {"Service Name", d.ServiceName.empty() ? d.Service : d.ServiceName},
      {"Service Group", d.ServiceGroup},
  };
  dlg->lv->BeginUpdate();
  for (const auto& [name, value] : rows) AddItem(dlg->lv, name, -1)->SubItems().Add(value);
  dlg->lv->EndUpdate();
  ShowDialog(*dlg);
}

// ---- Processes ----

void TTopicViews::cmProcProps(TObject*) {
  TListView* list = Controls().MainList;
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || item->SubItems().Count() < 2) return;
  const std::string file = item->SubItems()[1] + item->SubItems()[0];
  if (FileExists(file)) ShowFileProperties(FHost.Form->Handle(), file);
}

void TTopicViews::cmTerminate(TObject*) {
  TListView* list = Controls().MainList;
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item) return;
  int64_t pid = 0;
  const std::string caption = item->Caption();
  const bool ok = IsNT ? TryStrToInt64(caption, pid) : TryStrToInt64("$" + caption.substr(std::min<size_t>(2, caption.size())), pid);
  if (!ok || pid < 0 || pid > 0xFFFFFFFFll) return;
  const std::string image = item->SubItems().Count() ? item->SubItems()[0] : std::string();
  const std::string question =
      image + "\r\n\r\n" +
      Translate("Terminating a process can cause undesired results.\r\n\r\nAre you sure you want to terminate the process?");
  if (MessageDlg(question, TMsgDlgType::mtWarning, mbYesNo, 0) != mrYes) return;
  bool done = false;
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
    // Only a process that really ended leaves the list.
    done = TerminateProcess(process, 0) != 0;
    CloseHandle(process);
  }
  if (done) item->Delete();
  else MessageDlg(Translate("Cannot terminate this process."), TMsgDlgType::mtWarning, mbOK, 0);
}

// ---- Printers ----

void TTopicViews::cmPrintSetup(TObject*) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = FHost.Form->Handle();
  pd.Flags = PD_PRINTSETUP;
  if (PrintDlgA(&pd)) {
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
  }
}

// ---- Menu ----

void TTopicViews::About1Click(TObject*) {
  auto* form = new TAboutForm(Application);
  try {
    form->ShowModal();
  } catch (...) {
    form->Free();
    throw;
  }
  form->Free();
}

void TTopicViews::ProbewiseXPHelp1Click(TObject*) { ShowHelpContents(); }

void TTopicViews::ProbewiseXPHelpTopics1Click(TObject*) {
  const int view = FHost.CurrentView ? FHost.CurrentView() : -1;
  auto* title = dynamic_cast<TPanel*>(FHost.Form->FindComponent("DataPanelTitle"));
  TContextHelpTargets targets;
  targets.Browse = FHost.Browse ? FHost.Browse : [](const std::string& URL) {
    ShellExecuteA(nullptr, "open", URL.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  };
  ContextHelp(FHost.Form, view, title ? title->Caption() : std::string(), targets);
}

void TTopicViews::Checkfornewversion1Click(TObject*) {
  if (auto* checker = dynamic_cast<TVersionChecker*>(FHost.Form->FindComponent("VersionChecker1"))) checker->CheckVersion();
}
