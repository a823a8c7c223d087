// The disk cleaner's search and deletion apart from its view: the chosen
// folder's files by type, name and age, old cache entries and cookies,
// and old files of the temporary folder; the settings section "Cleanup".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/CleanupRules.h"
#include "rtl/DateTime.h"

class TBrelRegIniFile;
class TUrlCacheWalker;

struct TCleanupRow {
  std::string Caption;  // the long file name, or a cache entry's URL
  TDateTime LastWrite = 0;
  TDateTime LastAccess = 0;
  uint64_t Size = 0;
  std::string Path;  // the folder with "\", or a cache entry's local file
};

// What the cleaner keeps in the settings section "Cleanup".
struct TCleanupSettings {
  bool SearchSubDirs = true;
  bool SearchOldFiles = false;
  int32_t SearchOldFileDays = 180;
  std::vector<std::string> Types = DefaultCleanupTypes();
  std::vector<std::string> Names = DefaultCleanupNames();
  std::vector<TCleanupFolderRow> Folders = DefaultCleanupFolders();

  // The saved settings when the section exists, else the defaults (the
  // check boxes then keep their values).
  void Load(TBrelRegIniFile& Store);
  void Save(TBrelRegIniFile& Store) const;
};

class TDiskCleaner {
 public:
  TCleanupOptions Options;
  bool SearchSubfolders = true;
  // The special folder rows; searched when UseFolders.
  bool UseFolders = true;
  std::vector<TCleanupFolderRow> Folders;
  // The temporary folder with "\" (the system's, unless a test sets one).
  std::string TempFolder;
  // The cache; without one the cache rows find nothing.
  TUrlCacheWalker* CacheWalker = nullptr;
  // Files' ages count from this day (cache entries' from the search's start).
  TDateTime Today = Date();

  std::function<void(const TCleanupRow& Row)> OnRow;
  std::function<void(const std::string& Text)> OnProgress;

  TDiskCleaner();

  // Folder ends in "\"; the totals start at 0.
  void Search(const std::string& Folder);
  uint32_t FileCount = 0;
  uint64_t TotalBytes = 0;

 private:
  void Add(const TCleanupRow& Row);
  void SearchCache(bool Cookies, int64_t Days);
};

// Deletes what one result row names: a cache entry through the walker, a
// file (Path + Caption) to the recycle bin or for good. True only when
// it is gone afterwards.
bool DeleteCleanupRow(const std::string& Caption, const std::string& Path, bool ToRecycleBin,
                      TUrlCacheWalker* CacheWalker);
