// The report-only sections: topics the main form gathers itself rather
// than from the engine (CMOS registers, hardware ports, NT services, DCOM
// servers, global atoms, installed software; and Internet Explorer, whose
// section is lines only). A section makes its rows once, each a caption and
// its values; two writers take them: into a view's list (an item a row) and
// into a report list (an empty line, "[Title]", a line a row), so a report
// is written without a list view.
//
// The registry is read through this 64-bit program's view: 32-bit COM
// servers and the uninstall entries of 32-bit programs (Wow6432Node) are
// not listed on a 64-bit system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "services/SystemViewText.h"
#include "sysinfo/ProxySettingInfo.h"

class TListView;
class TStrings;
class TViewHost;

// Where a section's rows go.
class TSectionRows {
 public:
  virtual ~TSectionRows() = default;
  virtual void Add(const TSectionRow& Row) = 0;
  // True when a view's list takes the rows: a long section then pumps
  // messages between them and frames itself as the view's job.
  virtual bool InView() const = 0;
};

// A section: its report title, its rows and their report lines.
struct TReportSection {
  const char* Title;  // "[CMOS Values]"
  // Makes the rows; for one run of a writer.
  std::function<void(TViewHost&, TSectionRows&)> Rows;
  // The report line of a row.
  std::function<std::string(const TSectionRow&)> Line;
  // False where the platform has no such section: no title, no rows.
  std::function<bool()> Applies = nullptr;
  // The list shows rows as they are found (a long search) rather than all
  // at once at the end.
  bool Growing = false;
};

// The list writer: an item a row (caption; values as sub-items), appended.
void FillSectionList(TViewHost& Host, const TReportSection& Section, TListView& List);
// The report writer: an empty line, the title and a line a row, appended.
void AppendSectionLines(TViewHost& Host, const TReportSection& Section, TStrings& Report);

// Reads one CMOS register; false when the ports cannot be used here.
using TCMOSPortReader = std::function<bool(int Register, uint8_t& Value)>;
// The real-time clock's ports 0x70 and 0x71, on the Windows 9x family
// only: on the NT family the port instructions fault, so they are never
// executed there and the reader reads nothing.
TCMOSPortReader SystemCMOSReader();

// "[CMOS Values]": registers 0 to 127 until the first that cannot be read.
TReportSection CMOSSection(const TCMOSPortReader& Read);
TReportSection CMOSSection();  // the system's ports

// "[Hardware Ports]": the IRQs, DMA channels, I/O and memory areas of the
// devices of every class, one row per kind. In a view it frames itself as
// busy with the progress window (and refuses to start while another job
// runs); it honours the progress window's Cancel.
TReportSection HardwarePortsSection();

// "[NT Services]": every service and driver, active or not (NT family).
TReportSection NTServicesSection();

// "[DCom Servers]": the classes under Root's "CLSID" with a "ProgID"
// subkey: name, ProgID, class ID and the in-process server.
TReportSection DComServersSection(HKEY Root);
TReportSection DComServersSection();  // HKEY_CLASSES_ROOT

// "[Global Atoms]": the string atoms of the global atom table.
TReportSection GlobalAtomsSection();

// "[Installed Software]": the entries with a display name under Root's
// "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"; a row's second
// value is the entry's key name.
TReportSection InstalledSoftwareSection(HKEY Root);
TReportSection InstalledSoftwareSection();  // HKEY_LOCAL_MACHINE

// "[Internet Explorer]" (only WithTitle; the view shows the lines alone).
// Proxy settings that cannot be read are written as no proxy, and the
// reason is shown once (a box; the status line in an unattended run).
// ProxyQuery replaces the system's option query (tests).
void ListIEInfo(TViewHost& Host, TStrings& Report, bool WithTitle, TProxyOptionQuery ProxyQuery = nullptr);

inline constexpr const char* UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Deletes the entry Subkey (a name that ValidUninstallSubkey accepts) with
// all its subkeys; false when it is refused or fails.
bool DeleteUninstallEntry(const std::string& Subkey, HKEY Root = HKEY_LOCAL_MACHINE);
// Starts the stored uninstall string (its program quoted, see
// UninstallCommandLine); false when it cannot be started.
bool StartUninstall(const std::string& UninstallString);
