// The disk and registry cleaners under Wine, over fixtures the tests make
// and remove themselves: a scratch folder below the temporary folder and
// a scratch key below HKEY_CURRENT_USER. Nothing else is ever deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "services/walk/FileWalker.h"
#include "maintenance/DiskCleaner.h"
#include "maintenance/RegistryCleaner.h"
#include "services/walk/UrlCacheWalker.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "framework/BrelRegIniFile.h"
#include "tests/support/UrlCacheSeed.h"

#include <wininet.h>

namespace {

// Started with "--seed-cache URL", the test program commits one small
// cache entry for URL and ends.
const bool SeedingChild = [] {
  const char* at = std::strstr(GetCommandLineA(), "--seed-cache ");
  if (!at) return false;
  const std::string url = at + std::strlen("--seed-cache ");
  char local[MAX_PATH] = {};
  if (!CreateUrlCacheEntryA(url.c_str(), 0, "html", local, 0)) ExitProcess(2);
  HANDLE h = CreateFileA(local, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, "<html/>", 7, &written, nullptr);
  CloseHandle(h);
  FILETIME zero{};
  ExitProcess(CommitUrlCacheEntryA(url.c_str(), local, zero, zero, NORMAL_CACHE_ENTRY, nullptr, 0, "html", nullptr)
                  ? 0
                  : 3);
}();

// A folder below the temporary folder, removed with everything in it.
class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& Name)
      : FPath(IncludeTrailingBackslash(GetTempPath()) + "prbw-" + Name + "-" + IntToStr(GetCurrentProcessId()) +
              "\\") {
    ForceDirectories(FPath);
  }
  ~TScratchFolder() { Remove(FPath); }
  const std::string& Path() const { return FPath; }

  // A file of Size bytes, last read DaysAgo days before now.
  void Add(const std::string& Name, size_t Size, int DaysAgo, DWORD Attributes = FILE_ATTRIBUTE_NORMAL) {
    const std::string full = FPath + Name;
    ForceDirectories(ExtractFilePath(full));
    HANDLE h = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << full;
    std::string bytes(Size, 'x');
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(Size), &written, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= static_cast<uint64_t>(DaysAgo) * 24 * 3600 * 10000000ull;
    const FILETIME past{t.LowPart, t.HighPart};
    SetFileTime(h, nullptr, &past, &past);
    CloseHandle(h);
    SetFileAttributesA(full.c_str(), Attributes);
  }

 private:
  static void Remove(const std::string& Folder) {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((Folder + "*.*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = d.cFileName;
        if (name == "." || name == "..") continue;
        const std::string full = Folder + name;
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(full + "\\");
        else DeleteFileA(full.c_str());
      } while (FindNextFileA(h, &d));
      FindClose(h);
    }
    RemoveDirectoryA(Folder.c_str());
  }
  std::string FPath;
};

struct TFound {
  std::string Name;  // folder part below the scratch folder + caption
  uint64_t Size;
};

std::vector<std::string> Names(const std::vector<TCleanupRow>& Rows, const std::string& Base) {
  std::vector<std::string> out;
  for (const TCleanupRow& r : Rows) out.push_back(r.Path.substr(Base.size()) + r.Caption);
  std::sort(out.begin(), out.end());
  return out;
}

class DiskCleanerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder.Add("report.bak", 100, 0);
    Folder.Add("data.bakery", 200, 0);  // its 8.3 alias ends in .BAK: no backup
    Folder.Add("notes.txt", 300, 0);
    Folder.Add("ancient.txt", 400, 400);
    Folder.Add("MSCREATE.DIR", 10, 0);
    Folder.Add("hidden.tmp", 20, 0, FILE_ATTRIBUTE_HIDDEN);
    Folder.Add("readonly.tmp", 30, 0, FILE_ATTRIBUTE_READONLY);
    Folder.Add("sub\\deep.tmp", 40, 0);
    Folder.Add("sub\\keep.doc", 50, 0);
    Cleaner.Options.Types = {"bak - backup file", "tmp - temporary file"};
    Cleaner.Options.Names = {"mscreate.dir"};
    Cleaner.UseFolders = false;
    Cleaner.OnRow = [this](const TCleanupRow& R) { Rows.push_back(R); };
  }
  TScratchFolder Folder{"disk"};
  TDiskCleaner Cleaner;
  std::vector<TCleanupRow> Rows;
};

TEST_F(DiskCleanerTest, ListsByTypeNameAndAgeWithTotals) {
  const struct {
    const char* Name;
    bool SubFolders, OldFiles, Types, Names;
    std::vector<std::string> Expected;
    uint64_t Bytes;
  } cases[] = {
      {"types and names", false, false, true, true,
       {"MSCREATE.DIR", "hidden.tmp", "readonly.tmp", "report.bak"}, 160},
      {"with sub-folders", true, false, true, true,
       {"MSCREATE.DIR", "hidden.tmp", "readonly.tmp", "report.bak", "sub\\deep.tmp"}, 200},
      {"old files too", false, true, true, true,
       {"MSCREATE.DIR", "ancient.txt", "hidden.tmp", "readonly.tmp", "report.bak"}, 560},
      {"names only", true, false, false, true, {"MSCREATE.DIR"}, 10},
      // Neither types nor names: the folder is not searched, old files
      // or not.
      {"nothing enabled", true, true, false, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Rows.clear();
    Cleaner.SearchSubfolders = c.SubFolders;
    Cleaner.Options.OldFiles = c.OldFiles;
    Cleaner.Options.OldFileDays = 180;
    Cleaner.Options.MatchTypes = c.Types;
    Cleaner.Options.MatchNames = c.Names;
    Cleaner.Search(Folder.Path());
    EXPECT_EQ(Names(Rows, Folder.Path()), c.Expected);
    EXPECT_EQ(Cleaner.FileCount, c.Expected.size());
    EXPECT_EQ(Cleaner.TotalBytes, c.Bytes);
  }
  Cleaner.Options.MatchTypes = Cleaner.Options.MatchNames = Cleaner.Options.OldFiles = true;
  Cleaner.Search(Folder.Path());
  const auto old = std::find_if(Rows.begin(), Rows.end(), [](const TCleanupRow& r) { return r.Caption == "ancient.txt"; });
  ASSERT_NE(old, Rows.end());
  // 400 days ago at this hour: 399 whole days before today's midnight.
  EXPECT_EQ(CleanupAgeDays(Date(), old->LastAccess), 399);
  EXPECT_EQ(old->Size, 400u);
}

TEST_F(DiskCleanerTest, DeletesOnlyListedRowsAndReportsWhatHappened) {
  Cleaner.SearchSubfolders = true;
  Cleaner.Search(Folder.Path());
  ASSERT_EQ(Rows.size(), 5u);
  // A read-only file is listed but not deleted, and the answer says so.
  for (const TCleanupRow& r : Rows) {
    const bool readOnly = r.Caption == "readonly.tmp";
    EXPECT_EQ(DeleteCleanupRow(r.Caption, r.Path, false, nullptr), !readOnly) << r.Caption;
    EXPECT_EQ(FileExists(r.Path + r.Caption), readOnly) << r.Caption;
  }
  // A second delete finds them gone and says so.
  for (const TCleanupRow& r : Rows) EXPECT_FALSE(DeleteCleanupRow(r.Caption, r.Path, false, nullptr)) << r.Caption;
  EXPECT_FALSE(DeleteCleanupRow(CleanupDeletedCaption, Folder.Path(), false, nullptr));
  // What was not listed is still there.
  for (const char* kept : {"data.bakery", "notes.txt", "ancient.txt", "sub\\keep.doc", "readonly.tmp"})
    EXPECT_TRUE(FileExists(Folder.Path() + kept)) << kept;
}

TEST_F(DiskCleanerTest, TempFolderRowListsOldFilesOfThatFolderOnly) {
  TScratchFolder temp("temp");
  temp.Add("old.dat", 5, 40);
  temp.Add("young.dat", 6, 1);
  temp.Add("inner\\old.dat", 7, 40);
  Cleaner.Options.MatchTypes = Cleaner.Options.MatchNames = false;
  Cleaner.UseFolders = true;
  Cleaner.TempFolder = temp.Path();
  Cleaner.Folders = {{"30", "Windows TEMP Folder"}, {"1", "C:\\Some\\Other"}};
  Cleaner.Search(Folder.Path());
  EXPECT_EQ(Names(Rows, temp.Path()), std::vector<std::string>{"old.dat"});
  EXPECT_EQ(Cleaner.TotalBytes, 5u);
}

// A cache entry committed by another process, as a browser would.
void SeedCacheEntry(const std::string& URL) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string cmd = "\"" + std::string(exe) + "\" --seed-cache " + URL;
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  WaitForSingleObject(pi.hProcess, 30000);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(code, 0u);
}

TEST_F(DiskCleanerTest, CacheEntriesAreListedAndDeleted) {
  ASSERT_TRUE(TUrlCacheWalker::LibraryFound());
  const std::string url = "http://prbw.test/cleanup-" + IntToStr(GetCurrentProcessId()) + ".html";
  SeedCacheEntry(url);
  TUrlCacheWalker walker(nullptr);
  Cleaner.Options.MatchTypes = Cleaner.Options.MatchNames = false;
  Cleaner.CacheWalker = &walker;
  Cleaner.UseFolders = true;
  Cleaner.Folders = {{"0", "Internet Explorer Cache"}};
  Cleaner.Search(Folder.Path());
  const auto row = std::find_if(Rows.begin(), Rows.end(), [&](const TCleanupRow& r) { return r.Caption == url; });
  ASSERT_NE(row, Rows.end());
  EXPECT_EQ(row->Size, 7u);
  EXPECT_TRUE(IsCacheEntryCaption(row->Caption));
  // A higher age limit leaves today's entry out.
  Rows.clear();
  Cleaner.Folders = {{"5", "Internet Explorer Cache"}};
  Cleaner.Search(Folder.Path());
  EXPECT_TRUE(std::none_of(Rows.begin(), Rows.end(), [&](const TCleanupRow& r) { return r.Caption == url; }));

  EXPECT_TRUE(DeleteCleanupRow(url, "", false, &walker));
  EXPECT_NE(walker.GetEntry(url), 0u);
  EXPECT_FALSE(DeleteCleanupRow(url, "", false, &walker));
}

TEST_F(DiskCleanerTest, CacheEntriesCountTheirAgeFromNow) {
  // Read exactly 30 days ago: 30 days old whatever the hour, and listed
  // under a threshold of 30; one read a minute later is not. The cookie
  // row takes cookies only.
  const std::string id = IntToStr(GetCurrentProcessId());
  const std::string exact = "http://prbw.test/exact-" + id + ".html";
  const std::string younger = "http://prbw.test/younger-" + id + ".html";
  const std::string cookie = "Cookie:user@exact-" + id + ".test/";
  ASSERT_TRUE(CommitCacheEntry(exact, NORMAL_CACHE_ENTRY, 30));
  ASSERT_TRUE(CommitCacheEntry(younger, NORMAL_CACHE_ENTRY, 30 - 1.0 / (24 * 60)));
  ASSERT_TRUE(CommitCacheEntry(cookie, COOKIE_CACHE_ENTRY, 30));
  TUrlCacheWalker walker(nullptr);
  Cleaner.Options.MatchTypes = Cleaner.Options.MatchNames = false;
  Cleaner.CacheWalker = &walker;
  Cleaner.UseFolders = true;
  auto listed = [&](const std::string& URL) {
    return std::any_of(Rows.begin(), Rows.end(), [&](const TCleanupRow& r) { return r.Caption == URL; });
  };
  Cleaner.Folders = {{"30", CleanupCacheText}};
  Cleaner.Search(Folder.Path());
  EXPECT_TRUE(listed(exact));
  EXPECT_FALSE(listed(younger));
  EXPECT_FALSE(listed(cookie));
  const auto row = std::find_if(Rows.begin(), Rows.end(), [&](const TCleanupRow& r) { return r.Caption == exact; });
  ASSERT_NE(row, Rows.end());
  EXPECT_EQ(row->Size, 3u);
  EXPECT_NE(row->Path, "");  // the entry's local file

  Rows.clear();
  Cleaner.Folders = {{"30", CleanupCookiesText}};
  Cleaner.Search(Folder.Path());
  EXPECT_TRUE(listed(cookie));
  EXPECT_FALSE(listed(exact));
  for (const std::string& url : {exact, younger, cookie}) walker.DeleteEntry(url);
}

TEST(DiskCleanupSettings, SavedListsAndDefaults) {
  const std::string key = "Software\\PrbwTest\\CleanupSettings" + IntToStr(GetCurrentProcessId());
  {
    TBrelRegIniFile store(key, "", false, HKEY_CURRENT_USER);
    TCleanupSettings fresh;
    fresh.Load(store);  // no section: the defaults
    EXPECT_EQ(fresh.Types.size(), 19u);
    EXPECT_EQ(fresh.Folders.size(), 3u);
  }
  {
    TBrelRegIniFile store(key, "", false, HKEY_CURRENT_USER);
    TCleanupSettings s;
    s.Types = {"bak - backup", "x"};
    s.Names = {};
    s.Folders = {{"7", "Windows TEMP Folder"}};
    s.SearchOldFiles = true;
    s.SearchOldFileDays = 42;
    s.Save(store);
  }
  {
    TBrelRegIniFile store(key, "", false, HKEY_CURRENT_USER);
    TCleanupSettings back;
    back.Load(store);
    EXPECT_EQ(back.Types, (std::vector<std::string>{"bak - backup", "x"}));
    EXPECT_TRUE(back.Names.empty());  // an empty saved list stays empty
    ASSERT_EQ(back.Folders.size(), 1u);
    EXPECT_EQ(back.Folders[0].Days, "7");
    EXPECT_TRUE(back.SearchOldFiles);
    EXPECT_EQ(back.SearchOldFileDays, 42);
  }
  TRegistry r;
  r.SetRootKey(HKEY_CURRENT_USER);
  r.DeleteKey("\\" + key);
}

// ---- Registry cleanup ----

class RegistryCleanerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Files.Add("present.dll", 1, 0);
    ForceDirectories(Files.Path() + "Data.Folder");
    TRegistry r;
    r.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey("\\" + Key, true));
    r.WriteString("AtStart", Missing("start.dll"));  // values where the walk starts are not tested
    ASSERT_TRUE(r.OpenKey("\\" + Key + "\\App", true));
    r.WriteString("Missing", Missing("gone.dll"));
    r.WriteExpandString("Expand", Missing("gone2.dll"));
    r.WriteString(Missing("name.dll"), "harmless");
    r.WriteString("", Missing("default.dll"));
    r.WriteString("Present", Files.Path() + "present.dll");
    r.WriteString("DottedFolder", Files.Path() + "Data.Folder");
    r.WriteString("FolderSlash", Files.Path() + "Data.Folder\\");
    r.WriteString("MissingFolder", Files.Path() + "NoSuchFolder");
    // A type library's resource index: the file is there, "\2" lies inside it.
    r.WriteString("ResourceIndex", Files.Path() + "present.dll\\2");
    r.WriteString("MissingIndex", Files.Path() + "gone.dll\\2");
    r.WriteString("NumberInFolder", Files.Path() + "Data.Folder\\2");
    r.WriteString("Blank", "C:\\Program Files\\gone.exe");
    r.WriteString("Quoted", "\"" + Missing("q.exe") + "\"");
    r.WriteString("Variable", "%SystemRoot%\\gone.dll");
    r.WriteString("Floppy", "A:\\setup.exe");
    const std::string bin = Missing("bin.dll");
    r.WriteBinaryData("Binary", bin.data(), static_cast<int32_t>(bin.size()));
    r.WriteInteger("Number", 7);
    ASSERT_TRUE(r.OpenKey("\\" + Key + "\\App\\Deeper", true));
    r.WriteString("Deep", Missing("deep.dll"));
  }
  void TearDown() override {
    TRegistry r;
    r.SetRootKey(HKEY_CURRENT_USER);
    r.DeleteKey("\\" + Key);
  }
  std::string Missing(const std::string& Name) const { return Files.Path() + "missing\\" + Name; }

  const std::string Key = "Software\\PrbwTest\\RegCleanup" + IntToStr(GetCurrentProcessId());
  TScratchFolder Files{"reg"};
};

TEST_F(RegistryCleanerTest, ListsStringValuesNamingMissingFilesOrFolders) {
  std::vector<TRegistryCleanupRow> rows;
  TRegistryCleaner cleaner;
  cleaner.OnRow = [&](const TRegistryCleanupRow& R) { rows.push_back(R); };
  cleaner.AnalyzeKey(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "\\" + Key);
  std::map<std::string, std::string> found;  // value name -> caption
  for (const auto& r : rows) found[r.ValueName] = r.Caption;
  const std::string app = "HKEY_CURRENT_USER: " + Key + "\\App";
  const std::map<std::string, std::string> expected = {
      {"Missing", app},         {"Expand", app}, {Missing("name.dll"), app},   {"", app},
      {"MissingFolder", app},   {"MissingIndex", app}, {"NumberInFolder", app}, {"Deep", app + "\\Deeper"}};
  EXPECT_EQ(found, expected);
  for (const auto& r : rows) {
    EXPECT_EQ(r.Modified.size(), std::string("mm/dd/yyyy hh:mmAM").size()) << r.Modified;
    if (r.ValueName == "Missing") {
      EXPECT_EQ(r.Data, Missing("gone.dll"));
    }
  }
}

TEST_F(RegistryCleanerTest, DeletesTheRowsValueOnceAndStopsOnCancel) {
  const std::string caption = "HKEY_CURRENT_USER: " + Key + "\\App";
  EXPECT_TRUE(DeleteRegistryCleanupValue(caption, "Missing"));
  TRegistry r;
  r.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(r.OpenKey("\\" + Key + "\\App", false));
  EXPECT_FALSE(r.ValueExists("Missing"));
  EXPECT_TRUE(r.ValueExists("Present"));
  EXPECT_FALSE(DeleteRegistryCleanupValue(caption, "Missing"));
  EXPECT_FALSE(DeleteRegistryCleanupValue(RegistryDeletedCaption, "Expand"));
  EXPECT_TRUE(r.ValueExists("Expand"));

  int rows = 0;
  TRegistryCleaner cleaner;
  cleaner.OnRow = [&](const TRegistryCleanupRow&) { ++rows; };
  cleaner.Cancelled = [&] { return rows > 0; };
  cleaner.AnalyzeKey(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "\\" + Key);
  EXPECT_EQ(rows, 1);
}

}  // namespace
