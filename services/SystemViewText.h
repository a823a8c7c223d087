// The texts of the shell's system views and report-only sections: CMOS
// register names and lines, hardware resource texts, the DCOM, atom,
// software, service and Internet Explorer lines, the windows tree's node
// texts, the drive map's lines, and the command line an uninstall entry
// starts. Portable, so every format is tested natively.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sysinfo/BrowserVersionText.h"

class TStrings;

// A row of a report-only section: the caption and values its view's list
// shows; the section's report line is made of them.
struct TSectionRow {
  std::string Caption;
  std::vector<std::string> Values;
  bool operator==(const TSectionRow&) const = default;
};

// ---- CMOS ----

inline constexpr int CMOSRegisterCount = 128;
// The register's name; "" outside 0 to 127.
const char* CMOSRegisterName(int Register);
// A register's row: "0A", then "Status Reg A", "38", "26", "&".
TSectionRow CMOSRow(int Register, uint8_t Value);
// Its report line: "Index:0AStatus Reg A = 38 (hex:26 chr:&".
std::string CMOSReportLine(const TSectionRow& Row);

// ---- Hardware ports ----

// The resources of one device as the reader gives them; -1 marks an
// entry that is absent.
struct THardwareResources {
  std::vector<int32_t> IRQs, DMAs;
  std::vector<std::pair<int32_t, int32_t>> Ports;
  std::vector<std::pair<int64_t, int64_t>> Mems;
};
// At most this many entries of each kind go into a text.
inline constexpr int ResourceTextEntries = 8;
// One text per kind the device holds, in the order IRQs, DMA channels,
// I/O areas, memory areas: "IRQs: ( 4 3)", "DMA channels: ( 2)",
// "Port I/O areas: ( 03F8:03FF)", "Memory areas: ( 000D0000:000D0FFF)".
std::vector<std::string> HardwareResourceTexts(const THardwareResources& Resources);
// Class + " = " + key + ": " + description + ": " + resource text.
std::string HardwarePortLine(const std::string& Class, const std::string& Key, const std::string& Description,
                             const std::string& ResourceText);

// ---- DCOM servers, global atoms, installed software ----

std::string DComServerLine(const std::string& Name, const std::string& ProgID, const std::string& ClassID,
                           const std::string& Server);
// An atom's row: its number, then its length and name.
TSectionRow GlobalAtomRow(uint32_t Atom, uint32_t Length, const std::string& Name);
// Its report line: "id:49152 size:9 = PrbwAtom1".
std::string GlobalAtomLine(const TSectionRow& Row);
// Integer atoms read back as "#<number>" and are not listed.
bool ListedAtomName(const std::string& Name);
std::string InstalledSoftwareLine(const std::string& DisplayName, const std::string& UninstallString);

// An Uninstall subkey name that may be deleted: not empty and without a
// backslash, so the deletion cannot reach the Uninstall key itself or
// another entry.
bool ValidUninstallSubkey(const std::string& Name);
// The command line that starts a stored uninstall string, its program
// quoted: a string that starts with a quoted program stands; otherwise the
// longest part before a blank (or the whole string) that names an existing
// file, with or without ".exe", is the program; failing that, the text up
// to the first blank. "" when there is nothing to start. An unquoted path
// with blanks would otherwise let "C:\Program.exe" run in place of
// "C:\Program Files\...".
std::string UninstallCommandLine(const std::string& Stored, const std::function<bool(const std::string&)>& FileExists);

// ---- Internet Explorer ----

struct TIESectionValues {
  TIEFlags Flags{};
  std::string RegistryVersion, LibraryVersion, VersionDescription, CipherStrength, StartPage;
  bool ProxyEnabled = false;
  std::vector<std::string> Proxies, ProxyBypass;
};
// "IE 1.x" to "IE 6.x" for the highest version flag set; "" when none is.
std::string IEVersionName(const TIEFlags& Flags);
// Appends the section: with WithTitle an empty line and "[Internet
// Explorer]" first; then without any version flag only "Internet Explorer
// is not Installed", else the version lines and the proxy lines.
void AddIESectionLines(const TIESectionValues& Values, bool WithTitle, TStrings& Report);

// ---- Windows tree, modules and threads ----

// "Window 0001002A "text" :class"; the handle as 8 upper-case digits.
std::string WindowNodeText(uint32_t Handle, const std::string& Text, const std::string& ClassName);
// The 8 digits from the 8th character of a node text; false when they are
// missing or not hexadecimal.
bool WindowHandleOfNodeText(const std::string& NodeText, uint32_t& Handle);
// "(%d,%d)-(%d,%d), %dx%d".
std::string WindowRectText(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
// The owner column: the process ID as 8 hexadecimal digits, ":" and Name.
std::string OwnerProcessText(uint32_t ProcessID, const std::string& Name);

// ---- Drive map ----

// By the low 7 bits: "Floppy", "Fixed", "Network", "CDROM", "RAM", else
// "Unknown".
std::string DriveTypeName(uint32_t DriveType);
// With thousands separators, no decimals; a negative count (a failed size
// query) is "not available".
std::string FormatDriveBytes(int64_t Bytes);
inline constexpr const char* DriveMapHeader1 = "Drive     R/W Total Bytes      Free Bytes       Vol Ser  Label";
inline constexpr const char* DriveMapHeader2 = "--------- --- ---------------- ---------------- -------- -------------";
std::string DriveMapLine(char Letter, uint32_t DriveType, bool ReadOnly, int64_t Total, int64_t Free, uint32_t Serial,
                         const std::string& Label);
std::string DriveMapMissingLine(char Letter, uint32_t DriveType);
// "[label]": lower-cased for a lower-case letter, upper-cased otherwise.
std::string BracketedVolumeLabel(char Letter, const std::string& Label);

// ---- Performance tree ----

// An object's or instance's name; a counter's "name: value".
std::string PerfNodeText(int Kind, const std::string& Name, const std::string& Value);
