#include "maintenance/DiskCleaner.h"

#include "services/walk/FileWalker.h"
#include "services/walk/UrlCacheRules.h"
#include "services/walk/UrlCacheWalker.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "framework/BrelRegIniFile.h"
#include "framework/Helpers.h"

namespace {

constexpr const char* Section = "Cleanup";

}  // namespace

void TCleanupSettings::Load(TBrelRegIniFile& Store) {
  if (!Store.KeyExists(Section)) return;
  SearchSubDirs = Store.ReadBool(Section, "bSearchSubDirs", true);
  SearchOldFiles = Store.ReadBool(Section, "bSearchOldFiles", false);
  SearchOldFileDays = Store.ReadInteger(Section, "iSearchOldFileDays", 180);
  auto read = [&](const std::string& Name) { return Store.ReadString(Section, Name, ""); };
  Types = ReadCleanupList(read, "sExt");
  Names = ReadCleanupList(read, "sFile");
  Folders.clear();
  for (const std::string& name : ReadCleanupList(read, "sFldrName"))
    Folders.push_back({Store.ReadString(Section, "sFldrDays" + IntToStr(Folders.size()), "0"), name});
}

void TCleanupSettings::Save(TBrelRegIniFile& Store) const {
  auto list = [&](const std::vector<std::string>& Items, const std::string& Prefix) {
    for (size_t n = 0; n < Items.size(); ++n) Store.WriteString(Section, Prefix + IntToStr(n), Items[n]);
    // The empty entry ends the list for the reader; longer lists saved
    // before leave entries behind it that are never read.
    Store.WriteString(Section, Prefix + IntToStr(Items.size()), "");
  };
  list(Types, "sExt");
  list(Names, "sFile");
  for (size_t n = 0; n < Folders.size(); ++n) {
    Store.WriteString(Section, "sFldrName" + IntToStr(n), Folders[n].Folder);
    Store.WriteString(Section, "sFldrDays" + IntToStr(n), Folders[n].Days);
  }
  Store.WriteString(Section, "sFldrName" + IntToStr(Folders.size()), "");
  Store.WriteBool(Section, "bSearchSubDirs", SearchSubDirs);
  Store.WriteBool(Section, "bSearchOldFiles", SearchOldFiles);
  Store.WriteInteger(Section, "iSearchOldFileDays", SearchOldFileDays);
}

TDiskCleaner::TDiskCleaner() : TempFolder(IncludeTrailingBackslash(GetTempPath())) {}

void TDiskCleaner::Add(const TCleanupRow& Row) {
  ++FileCount;
  TotalBytes += Row.Size;
  if (OnRow) OnRow(Row);
}

namespace {

TCleanupRow RowOf(const TWalkEntry& E) {
  TCleanupRow row;
  row.Caption = E.LongName();
  row.LastWrite = WalkEntryDateTime(E.Data.ftLastWriteTime, E.Data);
  row.LastAccess = WalkEntryDateTime(E.Data.ftLastAccessTime, E.Data);
  row.Size = E.Size();
  row.Path = IncludeTrailingBackslash(E.Folder);
  return row;
}

}  // namespace

void TDiskCleaner::SearchCache(bool Cookies, int64_t Days) {
  if (!CacheWalker) return;
  CacheWalker->SearchPattern = Cookies ? TSearchPattern::spCookies : TSearchPattern::spUrl;
  auto saved = CacheWalker->OnEntry;
  TScopeGuard restore([&] { CacheWalker->OnEntry = saved; });
  // A cache entry's age counts from now, not from today's midnight: one
  // read exactly Days days ago is listed.
  const TDateTime now = Now();
  CacheWalker->OnEntry = [&](TObject*, bool&) {
    WalkCancelled();  // pumps messages; the enumeration runs to its end
    if (!IsStaleCacheEntry(now, CacheWalker->LastAccessTime, Days)) return;
    Add({CacheWalker->SourceUrlName, CacheWalker->LastModifiedTime, CacheWalker->LastAccessTime, CacheWalker->Size,
         CacheWalker->LocalFileName});
  };
  CacheWalker->EnumerateEntries();
}

void TDiskCleaner::Search(const std::string& Folder) {
  FileCount = 0;
  TotalBytes = 0;
  if (SearchesChosenFolder(Options)) {
    auto check = [&](const TWalkEntry& E) {
      if (E.IsFolder()) return;
      const TCleanupRow row = RowOf(E);
      if (IsCleanupCandidate(Options, row.Caption, CleanupAgeDays(Today, row.LastAccess))) Add(row);
    };
    ScanFolderFiles(Folder, TWalkMode::Cleanup, 0, check);
    if (SearchSubfolders) ScanSubfolders(Folder, TWalkMode::Cleanup, 0, check, OnProgress);
  }
  if (!UseFolders) return;
  for (const TCleanupFolderRow& f : Folders) {
    const int64_t days = StrToIntDef(f.Days, 0);
    switch (CleanupPlaceOf(f.Folder)) {
      case TCleanupPlace::WebCache: SearchCache(false, days); break;
      case TCleanupPlace::WebCookies: SearchCache(true, days); break;
      case TCleanupPlace::TempFolder:
        ScanFolderFiles(TempFolder, TWalkMode::OldFiles, static_cast<uint16_t>(days), [&](const TWalkEntry& E) {
          if (E.IsFolder()) return;
          const TCleanupRow row = RowOf(E);
          if (CleanupAgeDays(Today, row.LastAccess) >= E.MinAgeDays) Add(row);
        });
        break;
      case TCleanupPlace::None: break;
    }
  }
}

bool DeleteCleanupRow(const std::string& Caption, const std::string& Path, bool ToRecycleBin,
                      TUrlCacheWalker* CacheWalker) {
  if (Caption == CleanupDeletedCaption) return false;
  if (IsCacheEntryCaption(Caption)) return CacheWalker && CacheWalker->DeleteEntry(Caption) == 0;
  const std::string file = Path + Caption;
  if (!DeleteOrRecycleFile(file, ToRecycleBin)) return false;
  return !FileExists(file);
}
