#include "filetools/DebugMonitorText.h"

#include <cstdio>

#include "rtl/Format.h"
#include "rtl/Strings.h"

std::string ExceptionCodeName(uint32_t Code) {
  switch (Code) {
    case 0x80000002: return "Datatype Misalignment";
    case 0x80000003: return "Breakpoint";
    case 0x80000004: return "Single Step";
    case 0xC0000005: return "Access Violation";
    case 0xC0000006: return "In Page Error";
    case 0xC000001D: return "Illegal Instruction";
    case 0xC0000025: return "Noncontinuable Exception";
    case 0xC0000026: return "Invalid Disposition";
    case 0xC000008C: return "Array Bounds Exceeded";
    case 0xC000008D: return "Flt Denormal Operand";
    case 0xC000008E: return "Float Divide by Zero";
    case 0xC000008F: return "Float Inexact Result";
    case 0xC0000090: return "Float Invalid Operation";
    case 0xC0000091: return "Float Overflow";
    case 0xC0000092: return "Float Stack Check";
    case 0xC0000093: return "Float Underflow";
    case 0xC0000094: return "Int Divide by Zero";
    case 0xC0000095: return "Int Overflow";
    case 0xC0000096: return "Privlidged Instruction";
    case 0xC00000FD: return "Stack Overflow";
    default: return "Unknown Error";
  }
}

std::string ModuleAddressText(uint64_t Address) { return Format("%16.16x", Address); }

std::string CreateThreadInfo(uint32_t ThreadId) { return Format("ID = %x", ThreadId); }

std::string ExitThreadInfo(uint32_t ThreadId, uint32_t ExitCode) {
  return Format("ID = %8x   Exit Code = %d", ThreadId, static_cast<int32_t>(ExitCode));
}

std::string ChecksumText(uint32_t Checksum) {
  char text[16];
  std::snprintf(text, sizeof text, "%4.4x-%4.4x", static_cast<unsigned>(Checksum >> 16),
                static_cast<unsigned>(Checksum & 0xFFFF));
  return text;
}

std::string FixedVersionText(uint32_t Major, uint32_t Minor) { return Format("%d.%.2d", static_cast<int64_t>(Major), static_cast<int64_t>(Minor)); }

std::string ModuleSizeText(uint64_t Size) { return Format("%1.0n", static_cast<double>(Size)); }

std::pair<std::string, std::string> SplitModulePath(std::string_view Path) {
  const size_t cut = Path.find_last_of("\\/");
  if (cut == std::string_view::npos) return {std::string(Path), std::string()};
  return {std::string(Path.substr(cut + 1)), std::string(Path.substr(0, cut + 1))};
}

namespace {

bool StartsWithNoCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() && SameText(Text.substr(0, Prefix.size()), Prefix);
}

}  // namespace

std::string DevicePathToDrivePath(std::string_view Path,
                                  const std::vector<std::pair<std::string, std::string>>& DriveDevices) {
  for (std::string_view prefix : {"\\??\\UNC\\", "\\\\?\\UNC\\"})
    if (StartsWithNoCase(Path, prefix)) return "\\\\" + std::string(Path.substr(prefix.size()));
  for (std::string_view prefix : {"\\??\\", "\\\\?\\"})
    if (StartsWithNoCase(Path, prefix)) return std::string(Path.substr(prefix.size()));
  // The longest device that matches a whole leading path element.
  const std::pair<std::string, std::string>* best = nullptr;
  for (const auto& entry : DriveDevices) {
    const std::string& device = entry.second;
    if (device.empty() || !StartsWithNoCase(Path, device)) continue;
    if (Path.size() > device.size() && Path[device.size()] != '\\') continue;
    if (!best || device.size() > best->second.size()) best = &entry;
  }
  if (best) return best->first + std::string(Path.substr(best->second.size()));
  return std::string(Path);
}

std::string TextUpToZero(std::string_view Bytes) {
  const size_t end = Bytes.find('\0');
  return std::string(Bytes.substr(0, end));
}

TDebugRow LoadDllRow(uint64_t Base, const TModuleDetails& Details) {
  TDebugRow row;
  row.Event = "Loading DLL";
  row.Info = Details.Name;
  row.Size = Details.Size;
  row.Date = Details.Date;
  row.Version = Details.Version;
  row.Path = Details.Folder;
  row.Address = ModuleAddressText(Base);
  if (!Details.Name.empty()) row.Checksum = "Calculating...";
  return row;
}

TDebugRow UnloadDllRow(uint64_t Base, const TLoadedModules& Modules) {
  TDebugRow row;
  row.Event = "Unloading DLL";
  row.Address = ModuleAddressText(Base);
  if (const TModuleDetails* d = Modules.Find(Base)) {
    row.Info = d->Name;
    row.Size = d->Size;
    row.Date = d->Date;
    row.Version = d->Version;
    row.Path = d->Folder;
  }
  return row;
}
