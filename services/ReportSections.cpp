#include "services/ReportSections.h"

#include <memory>
#include <set>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "framework/Progress.h"
#include "services/SystemViewText.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrowserVersionProbe.h"
#include "sysinfo/DevResourceReader.h"
#include "sysinfo/NTServices.h"
#include "sysinfo/ProxySettingInfo.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"

#include <shlwapi.h>

namespace {

// A text value of the registry's current key; "" when it is missing or
// not text.
std::string ReadText(TRegistry& Reg, const std::string& Name) {
  try {
    return Reg.ValueExists(Name) ? Reg.ReadString(Name) : std::string();
  } catch (const ERegistryException&) {
    return "";
  }
}

bool Cancelled() { return ProgressForm && ProgressForm->Cancelled; }

bool ReadCMOSPort(int Register, uint8_t& Value) {
#if defined(__x86_64__) || defined(__i386__)
  // Bit 7 (the NMI mask) stays clear.
  uint8_t v = static_cast<uint8_t>(Register & 0x7F);
  __asm__ __volatile__("outb %%al, $0x70\n\tinb $0x71, %%al" : "+a"(v));
  Value = v;
  return true;
#else
  (void)Register;
  (void)Value;
  return false;
#endif
}

// The list writer's rows: an item each.
class TListRows : public TSectionRows {
 public:
  explicit TListRows(TListView& List) : FList(List) {}
  void Add(const TSectionRow& Row) override {
    TListItem* item = FList.Items().Add();
    item->SetCaption(Row.Caption);
    for (const std::string& v : Row.Values) item->SubItems().Add(v);
  }
  bool InView() const override { return true; }

 private:
  TListView& FList;
};

// The report writer's rows: the section's line each.
class TReportRows : public TSectionRows {
 public:
  TReportRows(const TReportSection& Section, TStrings& Report) : FSection(Section), FReport(Report) {}
  void Add(const TSectionRow& Row) override { FReport.Add(FSection.Line(Row)); }
  bool InView() const override { return false; }

 private:
  const TReportSection& FSection;
  TStrings& FReport;
};

bool Applies(const TReportSection& Section) { return !Section.Applies || Section.Applies(); }

}  // namespace

// ---- The two writers ----

void FillSectionList(TViewHost& Host, const TReportSection& Section, TListView& List) {
  if (!Applies(Section)) return;
  TListRows rows(List);
  if (Section.Growing) {
    Section.Rows(Host, rows);
    return;
  }
  TUpdateScope update(List);
  Section.Rows(Host, rows);
}

void AppendSectionLines(TViewHost& Host, const TReportSection& Section, TStrings& Report) {
  if (!Applies(Section)) return;
  Report.Add("");
  Report.Add(Section.Title);
  TReportRows rows(Section, Report);
  Section.Rows(Host, rows);
}

// ---- CMOS ----

TCMOSPortReader SystemCMOSReader() {
  // Only Windows 9x lets a program use the ports; the NT family faults.
  if (!IsWin9xPlatform()) return [](int, uint8_t&) { return false; };
  return ReadCMOSPort;
}

TReportSection CMOSSection(const TCMOSPortReader& Read) {
  auto rows = [Read](TViewHost&, TSectionRows& Rows) {
    for (int r = 0; r < CMOSRegisterCount; ++r) {
      uint8_t v = 0;
      if (!Read || !Read(r, v)) break;
      Rows.Add(CMOSRow(r, v));
    }
  };
  return {"[CMOS Values]", rows, CMOSReportLine};
}

TReportSection CMOSSection() { return CMOSSection(SystemCMOSReader()); }

// ---- Internet Explorer ----

void ListIEInfo(TViewHost& Host, TStrings& Report, bool WithTitle, TProxyOptionQuery ProxyQuery) {
  std::unique_ptr<TBrowserVersionProbe> probe(new TBrowserVersionProbe(nullptr));
  TIESectionValues v;
  for (int i = 1; i <= 6; ++i) v.Flags[static_cast<size_t>(i)] = probe->IE_Installed(i);
  if (!probe->IE_Installed(0)) {
    AddIESectionLines(v, WithTitle, Report);
    return;
  }
  v.RegistryVersion = probe->RegistryVersion;
  v.LibraryVersion = probe->LibraryVersion;
  v.VersionDescription = probe->VersionDescription;
  v.CipherStrength = probe->CipherStrength;
  v.StartPage = probe->StartPage;
  // Read without raising: the section is written in any case, a report run
  // is not stopped by it, and the reason is told once.
  TProxySettingInfo proxy(false, std::move(ProxyQuery));
  v.ProxyEnabled = proxy.ProxyEnabled;
  for (int i = 0; i < proxy.Proxies.Count(); ++i) v.Proxies.push_back(proxy.Proxies[i]);
  for (int i = 0; i < proxy.ProxyBypass.Count(); ++i) v.ProxyBypass.push_back(proxy.ProxyBypass[i]);
  AddIESectionLines(v, WithTitle, Report);
  if (!proxy.Succeeded()) Host.ShowMessageText("The proxy settings could not be read. " + proxy.ErrorMessage());
}

// ---- Hardware ports ----

namespace {

THardwareResources ResourcesOf(const TDevResourceReader& Reader) {
  THardwareResources r;
  for (int i = 1; i <= Reader.IRQCount(); ++i) r.IRQs.push_back(Reader.GetIRQ(i));
  for (int i = 1; i <= Reader.DMACount(); ++i) r.DMAs.push_back(Reader.GetDMA(i));
  for (int i = 1; i <= Reader.PortCount(); ++i) r.Ports.emplace_back(Reader.GetPortStart(i), Reader.GetPortEnd(i));
  for (int i = 1; i <= Reader.MemCount(); ++i) r.Mems.emplace_back(Reader.GetMemStart(i), Reader.GetMemEnd(i));
  return r;
}

const char* const HardwarePortsTitle = "Hardware Port Discovery";

void PortRows(TViewHost& Host, TSectionRows& Rows) {
  TDevResourceReader reader;
  TStringList classes;
  reader.ListDeviceClasses(classes);
  TFillPump pump(Host, Rows.InView());
  for (int c = 0; c < classes.Count(); ++c) {
    if (!pump.Next() || Cancelled()) return;
    const std::string cls = classes[c];
    Host.SetProgressText(cls);
    // Devices of one hardware key are found once, however many of the
    // class share the key.
    std::vector<std::string> keys;
    std::set<std::string> seen;
    reader.SearchByClass(cls);
    for (int i = 1; i <= reader.DeviceCount(); ++i)
      if (seen.insert(UpperCase(reader.GetDeviceKey(i))).second) keys.push_back(reader.GetDeviceKey(i));
    std::vector<std::pair<std::string, std::string>> devices;
    for (const std::string& key : keys) {
      if (!pump.Next() || Cancelled()) return;
      if (!reader.SearchByHardwareKey(key)) continue;
      for (int i = 1; i <= reader.DeviceCount(); ++i)
        devices.emplace_back(reader.GetDeviceKey(i), reader.GetDeviceDescription(i));
    }
    for (const auto& [key, description] : devices) {
      if (!pump.Next() || Cancelled()) return;
      if (!reader.SearchByDeviceName(description)) continue;
      for (const std::string& text : HardwareResourceTexts(ResourcesOf(reader)))
        Rows.Add({cls, {key, description, text}});
    }
  }
}

void HardwarePortRows(TViewHost& Host, TSectionRows& Rows) {
  if (!Rows.InView()) {
    // Within the report builder's own busy frame.
    Host.SetProgressTitle(HardwarePortsTitle);
    PortRows(Host, Rows);
    return;
  }
  if (Host.IsBusy()) {
    Host.ShowMessageText("Probewise XP already has a search/discovery running..");
    return;
  }
  TBusyFrame frame(Host, HardwarePortsTitle);
  PortRows(Host, Rows);
}

}  // namespace

TReportSection HardwarePortsSection() {
  TReportSection s{"[Hardware Ports]", HardwarePortRows, [](const TSectionRow& R) {
                     return HardwarePortLine(R.Caption, R.Values.at(0), R.Values.at(1), R.Values.at(2));
                   }};
  // A search of every device class: the rows show as they are found.
  s.Growing = true;
  return s;
}

// ---- NT services ----

TReportSection NTServicesSection() {
  auto rows = [](TViewHost&, TSectionRows& Rows) {
    std::vector<TServiceRecord> records;
    if (!ListServices("", 0x13F, 3, records)) return;
    for (const TServiceRecord& r : records)
      Rows.Add({r.DisplayName, {GetServiceTypeName(r.ServiceType), GetServiceStateName(r.CurrentState)}});
  };
  auto line = [](const TSectionRow& R) { return ServiceReportLine(R.Caption, R.Values.at(0), R.Values.at(1)); };
  return {"[NT Services]", rows, line, IsNT};
}

// ---- DCOM servers ----

namespace {

void DComServerRows(TViewHost& Host, TSectionRows& Rows, HKEY Root) {
  TStringList classIDs;
  {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (reg.OpenKeyReadOnly("\\CLSID\\")) reg.GetKeyNames(classIDs);
  }
  TFillPump pump(Host, Rows.InView());
  for (int i = 0; i < classIDs.Count(); ++i) {
    if (!pump.Next()) return;
    const std::string id = classIDs[i];
    const std::string path = "\\CLSID\\" + id + "\\";
    Host.SetProgressText("scanning: \\CLSID\\" + id);
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (!reg.OpenKeyReadOnly(path)) continue;
    TStringList subkeys;
    reg.GetKeyNames(subkeys);
    auto has = [&](const char* Name) {
      for (int k = 0; k < subkeys.Count(); ++k)
        if (SameText(subkeys[k], Name)) return true;
      return false;
    };
    if (!has("ProgID")) continue;
    std::string name = ReadText(reg, "");
    std::string progID;
    {
      TRegistry sub(KEY_READ);
      sub.SetRootKey(Root);
      if (sub.OpenKeyReadOnly(path + "ProgID\\")) progID = ReadText(sub, "");
    }
    if (name.empty()) name = progID;
    if (name == " ") continue;
    std::string server = "Unknown";
    if (has("InprocServer32")) {
      TRegistry sub(KEY_READ);
      sub.SetRootKey(Root);
      server = sub.OpenKeyReadOnly(path + "InprocServer32\\") ? ReadText(sub, "") : std::string();
    }
    Rows.Add({name, {progID, id, server}});
  }
}

}  // namespace

TReportSection DComServersSection(HKEY Root) {
  return {"[DCom Servers]", [Root](TViewHost& Host, TSectionRows& Rows) { DComServerRows(Host, Rows, Root); },
          [](const TSectionRow& R) {
            return DComServerLine(R.Caption, R.Values.at(0), R.Values.at(1), R.Values.at(2));
          }};
}

TReportSection DComServersSection() { return DComServersSection(HKEY_CLASSES_ROOT); }

// ---- Global atoms ----

namespace {

void GlobalAtomRows(TViewHost& Host, TSectionRows& Rows) {
  TFillPump pump(Host, Rows.InView());
  for (uint32_t atom = 0; atom <= 0xFFFF; ++atom) {
    if (!pump.Next()) return;
    char name[101] = {};
    const UINT length = GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof name);
    if (length == 0 || !ListedAtomName(name)) continue;
    Rows.Add(GlobalAtomRow(atom, length, std::string(name, length)));
  }
}

}  // namespace

TReportSection GlobalAtomsSection() { return {"[Global Atoms]", GlobalAtomRows, GlobalAtomLine}; }

// ---- Installed software ----

namespace {

void InstalledSoftwareRows(TSectionRows& Rows, HKEY Root) {
  TStringList entries;
  {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (!reg.OpenKeyReadOnly(UninstallKey)) return;
    reg.GetKeyNames(entries);
  }
  for (int i = 0; i < entries.Count(); ++i) {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (!reg.OpenKeyReadOnly(Concat({UninstallKey, "\\", entries[i]}))) continue;
    const std::string name = ReadText(reg, "DisplayName");
    if (name.empty()) continue;
    Rows.Add({name, {ReadText(reg, "UninstallString"), entries[i]}});
  }
}

}  // namespace

TReportSection InstalledSoftwareSection(HKEY Root) {
  return {"[Installed Software]", [Root](TViewHost&, TSectionRows& Rows) { InstalledSoftwareRows(Rows, Root); },
          [](const TSectionRow& R) { return InstalledSoftwareLine(R.Caption, R.Values.at(0)); }};
}

TReportSection InstalledSoftwareSection() { return InstalledSoftwareSection(HKEY_LOCAL_MACHINE); }

bool DeleteUninstallEntry(const std::string& Subkey, HKEY Root) {
  if (!ValidUninstallSubkey(Subkey)) return false;
  const std::string path = Concat({UninstallKey, "\\", Subkey});
  // Only an entry that exists: SHDeleteKey of a missing key reports success
  // on some systems.
  if (TOwnedHKEY key; RegOpenKeyExA(Root, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return false;
  return SHDeleteKeyA(Root, path.c_str()) == ERROR_SUCCESS;
}

bool StartUninstall(const std::string& UninstallString) {
  std::string command = UninstallCommandLine(UninstallString, [](const std::string& F) { return FileExists(F); });
  if (command.empty()) return false;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  // Nothing waits for the uninstaller.
  TOwnedHandle thread(process.hThread), started(process.hProcess);
  return true;
}
