// Texts of the program start monitor: the rows it writes for debug events,
// the module paths it is given by the system, the versions and checksums of
// module files. Portable: the monitor's Windows half feeds it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The eight texts of one result row, in column order.
struct TDebugRow {
  std::string Event, Info, Size, Date, Version, Checksum, Address, Path;
};

// The file details the load and unload rows show for a module.
struct TModuleDetails {
  std::string Name;    // file name without folder
  std::string Folder;  // folder with its trailing "\"
  std::string Size, Date, Version;
};

// The name of an exception code ("Access Violation"), "Unknown Error" for
// codes outside the table.
std::string ExceptionCodeName(uint32_t Code);

// A module's base address in full (16 hex digits).
std::string ModuleAddressText(uint64_t Address);

// "ID = %x" of a new thread; "ID = %8x   Exit Code = %d" of an ended one.
std::string CreateThreadInfo(uint32_t ThreadId);
std::string ExitThreadInfo(uint32_t ThreadId, uint32_t ExitCode);

// The checksum column: high and low 16 bits as "hhhh-llll".
std::string ChecksumText(uint32_t Checksum);

// A version from the fixed file information's most significant pair:
// major and minor as "%d.%02d" ("4.10", "5.01", "1.100").
std::string FixedVersionText(uint32_t Major, uint32_t Minor);

// A file size with thousands separators.
std::string ModuleSizeText(uint64_t Size);

// Splits a full path at its last "\" (or "/"): the file name and the folder
// with the separator kept.
std::pair<std::string, std::string> SplitModulePath(std::string_view Path);

// A path in the system's object namespace made a drive path: "\??\C:\x"
// and "\\?\C:\x" lose their prefix, "\??\UNC\srv\x" becomes "\\srv\x", and
// a device ("\Device\HarddiskVolume1\x") is replaced by the drive whose
// device it is (DriveDevices: pairs "C:" and "\Device\HarddiskVolume1").
// A path no rule fits comes back unchanged.
std::string DevicePathToDrivePath(std::string_view Path,
                                  const std::vector<std::pair<std::string, std::string>>& DriveDevices);

// Single-byte text read from another process: up to the first zero.
std::string TextUpToZero(std::string_view Bytes);

// The longest debug string read from the debuggee, in bytes; module names
// are read up to that many characters (a UTF-16 path of MAX_PATH needs
// twice as many bytes).
inline constexpr size_t DebuggeeTextMax = 261;

// Modules loaded in one run by full base address: the unload row of an
// address shows the most recent load there.
class TLoadedModules {
 public:
  void Loaded(uint64_t Base, TModuleDetails Details) { FByBase[Base] = std::move(Details); }
  // nullptr when nothing was loaded at Base in this run.
  const TModuleDetails* Find(uint64_t Base) const {
    auto it = FByBase.find(Base);
    return it == FByBase.end() ? nullptr : &it->second;
  }

 private:
  std::map<uint64_t, TModuleDetails> FByBase;
};

// The row of a load event for the module at Base (Details as found on
// disk); its checksum column says the checksum is on its way when the
// module has a name.
TDebugRow LoadDllRow(uint64_t Base, const TModuleDetails& Details);
// The row of an unload event: the address, and the module's details when
// one was loaded there in this run.
TDebugRow UnloadDllRow(uint64_t Base, const TLoadedModules& Modules);
