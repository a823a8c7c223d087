// The rules of the cleanup tools, apart from the file system and the
// registry: which directory entries the disk cleaner lists, how old an
// entry is, which result rows are cache entries, the cleaner's default
// lists, and which registry texts name a missing file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"

// ---- Disk cleanup ----

// Whole days (fraction cut off) between Today's midnight and LastAccess,
// either way round: a file last read yesterday afternoon is 0 days old.
int64_t CleanupAgeDays(TDateTime Today, TDateTime LastAccess);

// A file-type entry: its first three characters are the extension, the
// rest describes it ("bak - backup file"); shorter entries compare what
// they have ("c" matches ".C"). Compared without regard to case, as plain
// text (no wildcards), against the long name: the 8.3 alias of
// "data.bakery" ends in ".BAK" but the file is no backup.
bool MatchesCleanupType(std::string_view LongName, std::string_view TypeEntry);
// A file-name entry: the whole long name, without regard to case.
bool MatchesCleanupName(std::string_view LongName, std::string_view NameEntry);

struct TCleanupOptions {
  bool MatchTypes = true;  // "enabled" of the file types
  bool MatchNames = true;  // "enabled" of the file names
  bool OldFiles = false;   // "Include any file not accessed in last"
  int64_t OldFileDays = 180;
  std::vector<std::string> Types;
  std::vector<std::string> Names;
};

// Whether the search of the chosen folder lists a file: old enough, or of
// a listed type, or of a listed name.
bool IsCleanupCandidate(const TCleanupOptions& Options, std::string_view LongName, int64_t AgeDays);
// Whether the chosen folder is searched at all: only for types or names.
inline bool SearchesChosenFolder(const TCleanupOptions& Options) {
  return Options.MatchTypes || Options.MatchNames;
}

// The three special folder rows a search knows; any other text is kept
// but not searched.
enum class TCleanupPlace { None, WebCache, WebCookies, TempFolder };
TCleanupPlace CleanupPlaceOf(std::string_view FolderText);
inline constexpr const char* CleanupCacheText = "Internet Explorer Cache";
inline constexpr const char* CleanupCookiesText = "Internet Explorer Cookies";
inline constexpr const char* CleanupTempText = "Windows TEMP Folder";

// A result row whose caption is a cache entry's URL (ftp:/, http:/,
// https:/, cookie:) rather than a file name.
bool IsCacheEntryCaption(std::string_view Caption);
// The caption of a row whose file or entry was removed.
inline constexpr const char* CleanupDeletedCaption = "deleted!";

// The lists used while no settings were saved.
struct TCleanupFolderRow {
  std::string Days;
  std::string Folder;
};
const std::vector<std::string>& DefaultCleanupTypes();
const std::vector<std::string>& DefaultCleanupNames();
const std::vector<TCleanupFolderRow>& DefaultCleanupFolders();

// The saved lists: Read gives the value of a name or "" when missing.
// Entries are read from index 0 up to the first empty one (at most 256).
using TSettingReader = std::function<std::string(const std::string& Name)>;
std::vector<std::string> ReadCleanupList(const TSettingReader& Read, const std::string& Prefix);

// "12 files = 4096 bytes".
std::string CleanupSummaryText(uint32_t FileCount, uint64_t TotalBytes);

// ---- Registry cleanup ----

// What lies at a path, as the reference check asks the machine.
enum class TPathKind { None, File, Folder };

// What the reference check asks of the machine.
struct TReferenceProbe {
  // The drive of that letter ('C' to 'Z') is a fixed disk.
  std::function<bool(char Drive)> IsFixedDrive;
  std::function<TPathKind(const std::string& Path)> KindOf;
};

// The path a registry text is checked as: a plain full path on a fixed
// disk ("C:\..."), without blanks, ";", ",", quotes or "%VAR%" parts, and
// without trailing "\". Empty for any other text (command lines, lists,
// quoted paths, paths still to be expanded, drive roots): those are never
// offered for deletion.
std::string CheckedReferencePath(std::string_view Text);

// False only when CheckedReferencePath(Text) names a path of which nothing
// exists: neither the path itself, nor a file it starts with. A file part
// followed by more ("vbscript.dll\2", a resource inside the file) is a
// valid reference; a missing name in an existing folder is not. KeyName
// is the name of the key holding the value; with an empty one nothing is
// checked.
bool IsValidFileReference(std::string_view KeyName, std::string_view Text, const TReferenceProbe& Probe);

// "\" in front of a key path that lacks one.
std::string MakeAbsoluteKeyPath(std::string_view Path);

// "HKEY_CURRENT_USER: Software\X" → root name and "\Software\X". False
// when the caption has no ":" or names no known root.
bool ParseRegistryRowCaption(std::string_view Caption, std::string& RootName, std::string& KeyPath);
bool IsRegistryRootName(std::string_view Name);
// The caption of a row whose value was removed.
inline constexpr const char* RegistryDeletedCaption = "deleted";
