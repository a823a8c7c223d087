#include "shell/ReportSections.h"

#include <memory>
#include <set>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Registry.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "shell/Progress.h"
#include "shell/SystemViewText.h"
#include "shell/ViewHost.h"
#include "sysinfo/BrowserVersionProbe.h"
#include "sysinfo/DevResourceReader.h"
#include "sysinfo/NTServices.h"
#include "sysinfo/ProxySettingInfo.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"

#include <shlwapi.h>

namespace {

void AddTitle(TStrings* Report, const char* Title) {
  if (!Report) return;
  Report->Add("");
  Report->Add(Title);
}

TListItem* AddRow(TListView* List, const std::string& Caption, std::initializer_list<std::string> SubItems) {
  TListItem* item = List->Items().Add();
  item->SetCaption(Caption);
  for (const std::string& s : SubItems) item->SubItems().Add(s);
  return item;
}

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

// BeginUpdate and EndUpdate of a list that may be absent.
class TListUpdate {
 public:
  explicit TListUpdate(TListView* List) : FList(List) {
    if (FList) FList->BeginUpdate();
  }
  ~TListUpdate() {
    if (FList) FList->EndUpdate();
  }
  TListUpdate(const TListUpdate&) = delete;
  TListUpdate& operator=(const TListUpdate&) = delete;

 private:
  TListView* FList;
};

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

}  // namespace

// ---- CMOS ----

TCMOSPortReader SystemCMOSReader() {
  // Only Windows 9x lets a program use the ports; the NT family faults.
  if (!IsWin9xPlatform()) return [](int, uint8_t&) { return false; };
  return ReadCMOSPort;
}

void ListCMOSValues(TListView* List, TStrings* Report, const TCMOSPortReader& Read) {
  AddTitle(Report, "[CMOS Values]");
  TListUpdate update(List);
  for (int r = 0; r < CMOSRegisterCount; ++r) {
    uint8_t v = 0;
    if (!Read || !Read(r, v)) break;
    if (List)
      AddRow(List, Format("%.2X", r),
             {CMOSRegisterName(r), IntToStr(v), Format("%.2X", v), std::string(1, static_cast<char>(v))});
    if (Report) Report->Add(CMOSReportLine(r, v));
  }
}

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

void ListPorts(TViewHost& Host, TListView* List, TStrings* Report) {
  TDevResourceReader reader;
  TStringList classes;
  reader.ListDeviceClasses(classes);
  AddTitle(Report, "[Hardware Ports]");
  TFillPump pump(Host, List != nullptr);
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
      for (const std::string& text : HardwareResourceTexts(ResourcesOf(reader))) {
        if (List) AddRow(List, cls, {key, description, text});
        if (Report) Report->Add(HardwarePortLine(cls, key, description, text));
      }
    }
  }
}

}  // namespace

void ListHardwarePorts(TViewHost& Host, TListView* List, TStrings* Report) {
  if (!List) {
    // Within the report builder's own busy frame.
    Host.SetProgressTitle(HardwarePortsTitle);
    ListPorts(Host, nullptr, Report);
    return;
  }
  if (Host.IsBusy()) {
    Host.ShowMessageText("Probewise XP already has a search/discovery running..");
    return;
  }
  TBusyFrame frame(Host, HardwarePortsTitle);
  ListPorts(Host, List, Report);
}

// ---- NT services ----

void ListNTServices(TListView* List, TStrings* Report) {
  if (!IsNT()) return;
  if (List) {
    TListUpdate update(List);
    ListServices("", 0x13F, 3, List, nullptr);
  }
  if (Report) {
    AddTitle(Report, "[NT Services]");
    ListServices("", 0x13F, 3, nullptr, Report);
  }
}

// ---- DCOM servers ----

void ListDComServers(TViewHost& Host, TListView* List, TStrings* Report, HKEY Root) {
  TStringList classIDs;
  {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (reg.OpenKeyReadOnly("\\CLSID\\")) reg.GetKeyNames(classIDs);
  }
  TListUpdate update(List);
  AddTitle(Report, "[DCom Servers]");
  TFillPump pump(Host, List != nullptr);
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
    if (List) AddRow(List, name, {progID, id, server});
    if (Report) Report->Add(DComServerLine(name, progID, id, server));
  }
}

// ---- Global atoms ----

void ListGlobalAtoms(TViewHost& Host, TListView* List, TStrings* Report) {
  AddTitle(Report, "[Global Atoms]");
  TListUpdate update(List);
  TFillPump pump(Host, List != nullptr);
  for (uint32_t atom = 0; atom <= 0xFFFF; ++atom) {
    if (!pump.Next()) return;
    char name[101] = {};
    const UINT length = GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof name);
    if (length == 0 || !ListedAtomName(name)) continue;
    const std::string text(name, length);
    if (List) AddRow(List, IntToStr(atom), {IntToStr(length), text});
    if (Report) Report->Add(GlobalAtomLine(atom, length, text));
  }
}

// ---- Installed software ----

void ListInstalledSoftware(TListView* List, TStrings* Report, HKEY Root) {
  AddTitle(Report, "[Installed Software]");
  TStringList entries;
  {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (!reg.OpenKeyReadOnly(UninstallKey)) return;
    reg.GetKeyNames(entries);
  }
  TListUpdate update(List);
  for (int i = 0; i < entries.Count(); ++i) {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(Root);
    if (!reg.OpenKeyReadOnly(std::string(UninstallKey) + "\\" + entries[i])) continue;
    const std::string name = ReadText(reg, "DisplayName");
    if (name.empty()) continue;
    const std::string uninstall = ReadText(reg, "UninstallString");
    if (List) AddRow(List, name, {uninstall, entries[i]});
    if (Report) Report->Add(InstalledSoftwareLine(name, uninstall));
  }
}

bool DeleteUninstallEntry(const std::string& Subkey, HKEY Root) {
  if (!ValidUninstallSubkey(Subkey)) return false;
  const std::string path = std::string(UninstallKey) + "\\" + Subkey;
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
