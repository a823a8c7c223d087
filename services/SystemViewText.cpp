#include "services/SystemViewText.h"

#include <algorithm>
#include <iterator>

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

// ---- CMOS ----

const char* CMOSRegisterName(int Register) {
  static const char* const kNamed[] = {
      "Second", "Second Alarm", "Minute", "Minute Alarm", "Hour", "Hour Alarm", "Day of Week", "Day of Month",
      "Month", "Year", "Status Reg A", "Status Reg B", "Status Reg C", "Status Reg D", "Diagnostic Status Byte",
      "Shutdown Status Byte", "Diskette Drive Types A/B", nullptr, "Hard Disk Type", nullptr, "Equipment Byte",
      "Base Memory (low)", "Base Memory (high)", "Extended Memory (low)", "Extended Memory (high)",
      "Hard Disk 0 Extended Type", "Hard Disk 1 Extended Type"};
  if (Register < 0 || Register >= CMOSRegisterCount) return "";
  if (Register < static_cast<int>(std::size(kNamed))) return kNamed[Register] ? kNamed[Register] : "Vendor Specific";
  switch (Register) {
    case 0x2E: return "CMOS Checksum (high)";
    case 0x2F: return "CMOS Checksum (low)";
    case 0x30: return "Extended Memory (low)";
    case 0x31: return "Extended Memory (high)";
    case 0x32: return "Date Century";
    case 0x33: return "Power On Info Flag";
    default: break;
  }
  return Register < 0x40 ? "Vendor Specific" : "Extended CMOS (Vendor)";
}

TSectionRow CMOSRow(int Register, uint8_t Value) {
  return {Format("%.2X", Register),
          {CMOSRegisterName(Register), IntToStr(Value), Format("%.2X", Value), std::string(1, static_cast<char>(Value))}};
}

std::string CMOSReportLine(const TSectionRow& Row) {
  return "Index:" + Row.Caption + Row.Values.at(0) + " = " + Row.Values.at(1) + " (hex:" + Row.Values.at(2) +
         " chr:" + Row.Values.at(3);
}

// ---- Hardware ports ----

namespace {

template <class T, class F>
std::string ResourceText(const char* Title, const std::vector<T>& Entries, F Entry) {
  std::string text = Title;
  text += "(";
  const size_t n = std::min(Entries.size(), static_cast<size_t>(ResourceTextEntries));
  for (size_t i = 0; i < n; ++i) text += Entry(Entries[i]);
  return text + ")";
}

}  // namespace

std::vector<std::string> HardwareResourceTexts(const THardwareResources& R) {
  std::vector<std::string> texts;
  if (!R.IRQs.empty())
    texts.push_back(ResourceText("IRQs: ", R.IRQs, [](int32_t v) { return v == -1 ? "" : " " + IntToStr(v); }));
  if (!R.DMAs.empty())
    texts.push_back(
        ResourceText("DMA channels: ", R.DMAs, [](int32_t v) { return v == -1 ? "" : " " + IntToStr(v); }));
  if (!R.Ports.empty())
    texts.push_back(ResourceText("Port I/O areas: ", R.Ports, [](const std::pair<int32_t, int32_t>& p) {
      return p.first == -1 ? std::string() : Format(" %.4X:%.4X", p.first, p.second);
    }));
  if (!R.Mems.empty())
    texts.push_back(ResourceText("Memory areas: ", R.Mems, [](const std::pair<int64_t, int64_t>& p) {
      return p.first == -1 ? std::string() : Format(" %.8X:%.8X", p.first, p.second);
    }));
  return texts;
}

std::string HardwarePortLine(const std::string& Class, const std::string& Key, const std::string& Description,
                             const std::string& ResourceText) {
  return Class + " = " + Key + ": " + Description + ": " + ResourceText;
}

// ---- DCOM servers, global atoms, installed software ----

std::string DComServerLine(const std::string& Name, const std::string& ProgID, const std::string& ClassID,
                           const std::string& Server) {
  return Name + " = progid:" + ProgID + " classid:" + ClassID + " Loc:" + Server;
}

TSectionRow GlobalAtomRow(uint32_t Atom, uint32_t Length, const std::string& Name) {
  return {IntToStr(Atom), {IntToStr(Length), Name}};
}

std::string GlobalAtomLine(const TSectionRow& Row) {
  return "id:" + Row.Caption + " size:" + Row.Values.at(0) + " = " + Row.Values.at(1);
}

bool ListedAtomName(const std::string& Name) { return !Name.empty() && Name[0] != '#'; }

std::string InstalledSoftwareLine(const std::string& DisplayName, const std::string& UninstallString) {
  return DisplayName + " = " + UninstallString;
}

bool ValidUninstallSubkey(const std::string& Name) {
  return !Name.empty() && Name.find('\\') == std::string::npos;
}

std::string UninstallCommandLine(const std::string& Stored,
                                 const std::function<bool(const std::string&)>& FileExists) {
  std::string s = Trim(Stored);
  if (s.empty()) return "";
  if (s[0] == '"') {
    const size_t close = s.find('"', 1);
    if (close != std::string::npos) return close > 1 ? s : "";
    // An opening quote never closed: read it as an unquoted path.
    s = Trim(s.substr(1));
    if (s.empty()) return "";
  }
  auto names = [&](const std::string& Program) {
    return FileExists(Program) || FileExists(Program + ".exe");
  };
  auto quoted = [&](size_t End) {
    std::string rest = s.substr(End);
    return "\"" + s.substr(0, End) + "\"" + rest;
  };
  if (names(s)) return quoted(s.size());
  for (size_t end = s.rfind(' '); end != std::string::npos && end > 0; end = s.rfind(' ', end - 1)) {
    const std::string program = TrimRight(s.substr(0, end));
    if (!program.empty() && names(program)) return quoted(program.size());
  }
  const size_t blank = s.find(' ');
  return quoted(blank == std::string::npos ? s.size() : blank);
}

// ---- Internet Explorer ----

std::string IEVersionName(const TIEFlags& Flags) {
  for (int v = 6; v >= 1; --v)
    if (Flags[static_cast<size_t>(v)]) return Format("IE %d.x", v);
  return "";
}

void AddIESectionLines(const TIESectionValues& V, bool WithTitle, TStrings& Report) {
  const std::string name = IEVersionName(V.Flags);
  // The title also over the one line of a missing browser: without it the
  // line would belong to the section before.
  if (WithTitle) {
    Report.Add("");
    Report.Add("[Internet Explorer]");
  }
  if (name.empty()) {
    Report.Add("Internet Explorer is not Installed");
    return;
  }
  Report.Add("Internet Explorer is Installed");
  Report.Add("Version = " + name);
  Report.Add("Version Number Registry = " + V.RegistryVersion);
  Report.Add("Version Number Library = " + V.LibraryVersion);
  Report.Add("Version Description = " + V.VersionDescription);
  Report.Add("Encryption Strength = " + V.CipherStrength);
  Report.Add("Start Page = " + V.StartPage);
  Report.Add(std::string("Proxy enabled = ") + (V.ProxyEnabled ? "True" : "False"));
  if (V.Proxies.empty()) Report.Add("No registered proxies");
  for (size_t i = 0; i < V.Proxies.size(); ++i) Report.Add(Format("Proxy%u = ", i) + V.Proxies[i]);
  if (V.ProxyBypass.empty()) Report.Add("No registered proxy bypass entries");
  for (size_t i = 0; i < V.ProxyBypass.size(); ++i) Report.Add(Format("Proxy Bypass%u = ", i) + V.ProxyBypass[i]);
}

// ---- Windows tree, modules and threads ----

std::string WindowNodeText(uint32_t Handle, const std::string& Text, const std::string& ClassName) {
  return Format("Window %.8X \"", Handle) + Text + "\" :" + ClassName;
}

bool WindowHandleOfNodeText(const std::string& NodeText, uint32_t& Handle) {
  if (NodeText.size() < 15) return false;
  uint32_t value = 0;
  for (size_t i = 7; i < 15; ++i) {
    const char c = NodeText[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return false;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  Handle = value;
  return true;
}

std::string WindowRectText(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  // 64-bit differences: a rectangle of extreme coordinates stays exact.
  return Format("(%d,%d)-(%d,%d), %dx%d", Left, Top, Right, Bottom, int64_t{Right} - Left, int64_t{Bottom} - Top);
}

std::string OwnerProcessText(uint32_t ProcessID, const std::string& Name) {
  return Format("%.8X:", ProcessID) + Name;
}

// ---- Drive map ----

std::string DriveTypeName(uint32_t DriveType) {
  switch (DriveType & 0x7F) {
    case 2: return "Floppy";
    case 3: return "Fixed";
    case 4: return "Network";
    case 5: return "CDROM";
    case 6: return "RAM";
    default: return "Unknown";
  }
}

std::string FormatDriveBytes(int64_t Bytes) {
  if (Bytes < 0) return "not available";
  return FormatFloat("0,", Bytes);
}

std::string DriveMapLine(char Letter, uint32_t DriveType, bool ReadOnly, int64_t Total, int64_t Free, uint32_t Serial,
                         const std::string& Label) {
  return Format("%s %-7s %3s %16s %16s %8.8X %s", std::string(1, Letter), DriveTypeName(DriveType),
                ReadOnly ? "R/O" : "R/W", FormatDriveBytes(Total), FormatDriveBytes(Free), Serial, Label);
}

std::string DriveMapMissingLine(char Letter, uint32_t DriveType) {
  return Format("%s %-7s %20s", std::string(1, Letter), DriveTypeName(DriveType), "<disk missing>");
}

std::string BracketedVolumeLabel(char Letter, const std::string& Label) {
  return "[" + (static_cast<unsigned char>(Letter) > 96 ? LowerCase(Label) : UpperCase(Label)) + "]";
}

// ---- Performance tree ----

std::string PerfNodeText(int Kind, const std::string& Name, const std::string& Value) {
  return Kind == 2 ? Name + ": " + Value : Name;
}
