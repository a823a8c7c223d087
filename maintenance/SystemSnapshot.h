// The system change monitor's snapshot sets and their comparison.
//
// A snapshot set has a number N from 1 to 999; all its files lie in the
// program's folder and carry N as their extension:
//   snapshot.N   the descriptor: date, time and the options used
//   WIN.N        normalised copy of WIN.INI      (with INI watching)
//   SYSTEM.N     normalised copy of SYSTEM.INI   (with INI watching)
//   devices.N    SYSTEM.INI's DEVICE= lines      (with INI watching)
//   registry.N   the chosen hives (empty when none is chosen)
//   disks.N      the chosen drives (empty when none is chosen)
// A set is whole or gone: each file is written to a temporary name and
// moved into place when complete, the descriptor last; a cancel or an
// error removes every file of the set already in place. Numbers are taken
// by descriptor, lowest free first, so gaps are reused.
//
// The descriptor ends with a section "[Files]" naming every other file of
// the set with the count of lines written to it ("registry.3 = 5120"), so
// a file lost or cut short later is found before a comparison reads it.
// Sets written without that section are still compared.
//
// Comparing two sets writes the change report "report.txt" in the current
// folder: files and folders added, deleted and modified, for each INI file
// its sections and keys, and registry keys and values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/DirSnapshot.h"
#include "maintenance/IniSnapshot.h"
#include "maintenance/RegSnapshot.h"
#include "maintenance/SnapshotText.h"
#include "rtl/Strings.h"

class TCustomIniFile;

// ---- Options and the "Snapshot" settings section ----

// Drives C to Z, in letter order.
constexpr int SnapshotDriveCount = 24;
using TDriveSet = std::array<bool, SnapshotDriveCount>;

struct TSnapshotOptions {
  bool ClassesRoot = false;
  bool CurrentUser = true;
  bool LocalMachine = true;
  bool Users = true;
  bool CurrentConfig = false;
  bool CheckIni = true;
  // None by default: under Wine drive Z: is the host's whole file system.
  TDriveSet Drives{};
};

inline constexpr const char* SnapshotSection = "Snapshot";

// Store: anything with ReadBool / WriteBool (Section, Ident, ...), such as
// the settings store.
template <class Store>
TSnapshotOptions ReadSnapshotOptions(Store& S) {
  TSnapshotOptions o;
  o.ClassesRoot = S.ReadBool(SnapshotSection, "bClassesRoot", false);
  o.CurrentUser = S.ReadBool(SnapshotSection, "bCurrentUser", true);
  o.LocalMachine = S.ReadBool(SnapshotSection, "bLocalMachine", true);
  o.Users = S.ReadBool(SnapshotSection, "bUsers", true);
  o.CurrentConfig = S.ReadBool(SnapshotSection, "bCurrentConfig", false);
  o.CheckIni = S.ReadBool(SnapshotSection, "bCheckIni", true);
  for (int i = 0; i < SnapshotDriveCount; ++i) o.Drives[i] = S.ReadBool(SnapshotSection, "bDrive" + IntToStr(i + 3), false);
  return o;
}

template <class Store>
void WriteSnapshotOptions(Store& S, const TSnapshotOptions& O) {
  S.WriteBool(SnapshotSection, "bClassesRoot", O.ClassesRoot);
  S.WriteBool(SnapshotSection, "bCurrentUser", O.CurrentUser);
  S.WriteBool(SnapshotSection, "bLocalMachine", O.LocalMachine);
  S.WriteBool(SnapshotSection, "bUsers", O.Users);
  S.WriteBool(SnapshotSection, "bCurrentConfig", O.CurrentConfig);
  S.WriteBool(SnapshotSection, "bCheckIni", O.CheckIni);
  for (int i = 0; i < SnapshotDriveCount; ++i) S.WriteBool(SnapshotSection, "bDrive" + IntToStr(i + 3), O.Drives[i]);
}

// "c:\", "d:\" ... for the drives set, in letter order.
std::vector<std::string> CheckedDriveRoots(const TDriveSet& Drives);
TRegHiveSet SnapshotHives(const TSnapshotOptions& Options);

// ---- Sets on disk ----

constexpr int MaxSnapshotNumber = 999;

// The lowest N from 1 to 999 without "snapshot." + N in Folder (the
// program's folder, with its trailing delimiter); 0 when all are taken.
int NextSnapshotNumber(const std::string& Folder);

// A file of a set beside its descriptor: its name ("registry.3") and the
// count of lines written to it.
struct TSetFile {
  std::string Name;
  int64_t Lines = 0;
};

// The descriptor: "[Date]", "Date = ...", "Time = ...", "[Inifiles]",
// "SaveIniFiles = True" ... "[Disks]", then "c:\ = True" per drive, then
// "[Files]" and "registry.3 = 5120" per file of the set.
std::vector<std::string> SnapshotDescriptorLines(const TSnapshotOptions& Options, const std::string& DateText,
                                                 const std::string& TimeText,
                                                 const std::vector<TSetFile>& Files = {});
// The files the descriptor's "[Files]" section names; false when it has
// none (a set written before the section was). A line of the section that
// is not "name = lines" raises ESnapshotError.
bool SnapshotSetFiles(const std::vector<std::string>& DescriptorLines, std::vector<TSetFile>& Files);

// The snapshot list's item: "Date = 12/09/02 Time = 10:15:00 File:C:\Tools\snapshot.3"
// from the descriptor's lines (the first line, or the one after it when the
// first begins with "[", is the date line; the next the time line).
std::string SnapshotItemText(const std::vector<std::string>& DescriptorLines, const std::string& Path);
// The descriptor's path: everything after the first "File:"; "" when none.
std::string SnapshotItemPath(const std::string& ItemText);
// One item per descriptor in Folder, in ascending N.
std::vector<std::string> ListSnapshots(const std::string& Folder);

// Deletes the descriptor and every file of its set beside it; false when
// the descriptor does not exist.
bool DeleteSnapshot(const std::string& DescriptorPath);

// ---- Taking a snapshot ----

// The system as the recorders read it.
struct TSnapshotSources {
  TDirLister* Directories = nullptr;
  TRegistrySource* Registry = nullptr;
  // An INI file read through the system's profile functions.
  std::function<std::unique_ptr<TCustomIniFile>(const std::string& Path)> OpenIni;
};

struct TSnapshotPlace {
  // Where the sets lie: the program's folder, with its trailing delimiter.
  std::string Folder;
  // The Windows folder, without a trailing delimiter.
  std::string WindowsFolder;
};

// Records a set with Options; the number of the set, or 0 when Progress
// said stop (nothing of the set is left). ESnapshotError when every number
// is taken; any other error passes on after the set is removed, one of the
// registry recording after Progress.RecordingFailed named its file.
int TakeSnapshot(const TSnapshotOptions& Options, const TSnapshotPlace& Place, TSnapshotSources& Sources,
                 TSnapshotProgress& Progress);

// ---- Comparing two sets ----

struct TCompareSetup {
  TSnapshotPlace Place;
  // The report goes to CurrentFolder + "report.txt".
  std::string CurrentFolder;
  // The HTML form (table rows with a header and footer) instead of text.
  bool Html = false;
  // The header's identification line (none when empty) and the footer's
  // date and time.
  std::string IdText, DateTimeText;
};

// Whether Path (a path of a directory snapshot) is one of the monitor's
// own files (a set's file, a temporary file of the set being written, the
// report), in any case: left out of every list of the report.
bool IsMonitorFile(const std::string& Path, const TCompareSetup& Setup);
// IsMonitorFile, or a swap or registry file of the system in any case:
// left out of the files added and modified.
bool IsIgnoredChange(const std::string& Path, const TCompareSetup& Setup);

// Raises ESnapshotError naming the file when the set of Descriptor is not
// whole: the descriptor or a file it names is missing, a file holds other
// than the lines its descriptor counts, a file's last line has no line
// break (cut short), or a line does not fit its file's format (the message
// then names the line; see TSnapshotLineCheck). A set without the "[Files]" section must have its
// registry and disks files. Files are looked for in Folder. False when
// Progress said stop before the check ended.
bool CheckSnapshotSet(const std::string& Descriptor, const std::string& Folder, TSnapshotProgress& Progress);

// Compares the set of FirstDescriptor (the older) with that of
// SecondDescriptor; an area whose files either set lacks (as written) is
// left out. A set that is not whole is refused before anything is
// compared (CheckSnapshotSet; the earlier report stays). The report is
// saved also when an error interrupts the comparison (then the error
// passes on) or Progress says stop (what was found so far). Returns the
// report's lines.
std::vector<std::string> CompareSnapshots(const std::string& FirstDescriptor, const std::string& SecondDescriptor,
                                          const TCompareSetup& Setup, TSnapshotProgress& Progress);
