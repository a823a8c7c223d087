// The report-only sections: topics the main form gathers itself rather
// than from the engine (CMOS registers, Internet Explorer, hardware ports,
// NT services, DCOM servers, global atoms, installed software). Each
// routine fills a view's list, appends its section to a report list (an
// empty line, "[Title]", its lines), or both; either may be nullptr, so
// the report builder calls them with no view at all.
//
// The registry is read through this 64-bit program's view: 32-bit COM
// servers and the uninstall entries of 32-bit programs (Wow6432Node) are
// not listed on a 64-bit system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/win32.h"
#include "sysinfo/ProxySettingInfo.h"

class TListView;
class TStrings;
class TViewHost;

// Reads one CMOS register; false when the ports cannot be used here.
using TCMOSPortReader = std::function<bool(int Register, uint8_t& Value)>;
// The real-time clock's ports 0x70 and 0x71, on the Windows 9x family
// only: on the NT family the port instructions fault, so they are never
// executed there and the reader reads nothing.
TCMOSPortReader SystemCMOSReader();

// "[CMOS Values]": registers 0 to 127 until the first that cannot be read.
void ListCMOSValues(TListView* List, TStrings* Report, const TCMOSPortReader& Read = SystemCMOSReader());

// "[Internet Explorer]" (only WithTitle; the view shows the lines alone).
// Proxy settings that cannot be read are written as no proxy, and the
// reason is shown once (a box; the status line in an unattended run).
// ProxyQuery replaces the system's option query (tests).
void ListIEInfo(TViewHost& Host, TStrings& Report, bool WithTitle, TProxyOptionQuery ProxyQuery = nullptr);

// "[Hardware Ports]": the IRQs, DMA channels, I/O and memory areas of the
// devices of every class, one row per kind. With a list it frames itself
// as busy with the progress window (and refuses to start while another
// job runs); it honours the progress window's Cancel.
void ListHardwarePorts(TViewHost& Host, TListView* List, TStrings* Report);

// "[NT Services]": every service and driver, active or not (NT family).
void ListNTServices(TListView* List, TStrings* Report);

// "[DCom Servers]": the classes under Root's "CLSID" with a "ProgID"
// subkey: name, ProgID, class ID and the in-process server.
void ListDComServers(TViewHost& Host, TListView* List, TStrings* Report, HKEY Root = HKEY_CLASSES_ROOT);

// "[Global Atoms]": the string atoms of the global atom table.
void ListGlobalAtoms(TViewHost& Host, TListView* List, TStrings* Report);

// "[Installed Software]": the entries with a display name under Root's
// "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall".
void ListInstalledSoftware(TListView* List, TStrings* Report, HKEY Root = HKEY_LOCAL_MACHINE);

inline constexpr const char* UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Deletes the entry Subkey (a name that ValidUninstallSubkey accepts) with
// all its subkeys; false when it is refused or fails.
bool DeleteUninstallEntry(const std::string& Subkey, HKEY Root = HKEY_LOCAL_MACHINE);
// Starts the stored uninstall string (its program quoted, see
// UninstallCommandLine); false when it cannot be started.
bool StartUninstall(const std::string& UninstallString);
