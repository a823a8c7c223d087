// The cleanup tools' rules, the tweak rows and the theme and
// defragmentation rules, apart from the system.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "maintenance/CleanupRules.h"
#include "maintenance/ThemeRules.h"
#include "maintenance/TweakRows.h"
#include "rtl/DateTime.h"

TEST(DiskCleanupRules, AgeCountsWholeDaysFromTodaysMidnight) {
  const TDateTime today = EncodeDate(2026, 12, 12) + EncodeTime(15, 0, 0, 0);
  const struct {
    const char* Name;
    TDateTime LastAccess;
    int64_t Days;
  } cases[] = {
      {"yesterday afternoon", EncodeDate(2026, 12, 11) + EncodeTime(16, 0, 0, 0), 0},
      {"yesterday at midnight", EncodeDate(2026, 12, 11), 1},
      {"this morning", EncodeDate(2026, 12, 12) + EncodeTime(9, 0, 0, 0), 0},
      {"a month ago", EncodeDate(2026, 11, 12) + EncodeTime(12, 0, 0, 0), 29},
      {"in the future", EncodeDate(2026, 12, 20) + EncodeTime(12, 0, 0, 0), 8},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanupAgeDays(today, c.LastAccess), c.Days) << c.Name;
}

TEST(DiskCleanupRules, TypesAndNamesMatchTheLongNameAsPlainText) {
  const struct {
    const char* LongName;
    const char* Entry;
    bool Type;  // a type entry, else a name entry
    bool Hit;
  } cases[] = {
      {"report.bak", "bak - backup file", true, true},
      {"REPORT.BAK", "bak - backup file", true, true},
      {"data.bakery", "bak - backup file", true, false},  // its 8.3 alias ends in .BAK
      {"page.html", "htm - web page", true, false},
      {"x.tar.old", "old - backup file", true, true},
      {"prog.c", "c", true, true},
      {"prog.C", "c", true, true},
      {"prog.cpp", "c", true, false},
      {"noext", "bak - backup file", true, false},
      {"a.??$", "??$ - temporary file", true, true},
      {"a.ab$", "??$ - temporary file", true, false},  // no wildcards
      {"file.bak", "", true, false},
      {"MSCREATE.DIR", "mscreate.dir", false, true},
      {"mscreate.dir.txt", "mscreate.dir", false, false},
      {"bootlog.prv", "bootlog.*", false, false},
      {"x", "", false, false},
  };
  for (const auto& c : cases) {
    const bool hit = c.Type ? MatchesCleanupType(c.LongName, c.Entry) : MatchesCleanupName(c.LongName, c.Entry);
    EXPECT_EQ(hit, c.Hit) << c.LongName << " against \"" << c.Entry << "\"";
  }
}

TEST(DiskCleanupRules, OldFilesAreListedWhateverTheirTypeAndYoungOnesByTypeOrName) {
  TCleanupOptions o;
  o.Types = {"tmp - temporary file"};
  o.Names = {"keep.me"};
  o.OldFiles = true;
  o.OldFileDays = 30;
  EXPECT_TRUE(IsCleanupCandidate(o, "letter.doc", 30));
  EXPECT_FALSE(IsCleanupCandidate(o, "letter.doc", 29));
  EXPECT_TRUE(IsCleanupCandidate(o, "x.tmp", 0));
  EXPECT_TRUE(IsCleanupCandidate(o, "keep.me", 0));
  o.MatchTypes = false;
  EXPECT_FALSE(IsCleanupCandidate(o, "x.tmp", 0));
  EXPECT_TRUE(IsCleanupCandidate(o, "keep.me", 0));
  o.MatchNames = false;
  EXPECT_FALSE(IsCleanupCandidate(o, "keep.me", 0));
  // Neither enabled: the chosen folder is not searched even for old files.
  EXPECT_FALSE(SearchesChosenFolder(o));
}

TEST(DiskCleanupRules, PlacesCacheCaptionsAndSavedLists) {
  EXPECT_EQ(CleanupPlaceOf("Internet Explorer Cache"), TCleanupPlace::IECache);
  EXPECT_EQ(CleanupPlaceOf("Internet Explorer Cookies"), TCleanupPlace::IECookies);
  EXPECT_EQ(CleanupPlaceOf("Windows TEMP Folder"), TCleanupPlace::TempFolder);
  EXPECT_EQ(CleanupPlaceOf("windows temp folder"), TCleanupPlace::None);
  EXPECT_EQ(CleanupPlaceOf("C:\\Temp"), TCleanupPlace::None);

  for (const char* url : {"http://a/", "HTTPS://b", "ftp://c", "Cookie:user@site/", "COOKIE:x"})
    EXPECT_TRUE(IsCacheEntryCaption(url)) << url;
  for (const char* name : {"http.txt", "cookies.txt", "ftp:", "deleted!", ""})
    EXPECT_FALSE(IsCacheEntryCaption(name)) << name;

  std::map<std::string, std::string> saved = {{"sExt0", "bak"}, {"sExt1", "tmp"}, {"sExt3", "beyond the end"}};
  auto read = [&](const std::string& n) { return saved.count(n) ? saved[n] : std::string(); };
  EXPECT_EQ(ReadCleanupList(read, "sExt"), (std::vector<std::string>{"bak", "tmp"}));
  EXPECT_TRUE(ReadCleanupList(read, "sFile").empty());

  EXPECT_EQ(DefaultCleanupTypes().size(), 19u);
  EXPECT_EQ(DefaultCleanupTypes()[5], "??$ - temporary file");
  EXPECT_EQ(DefaultCleanupFolders()[0].Days, "15");
  // Totals past 4 GiB.
  EXPECT_EQ(CleanupSummaryText(3, 5000000000ull), "3 files = 5000000000 bytes");
}

TEST(RegistryCleanupRules, OnlyPlainPathsOnFixedDisksNamingNothingAreInvalid) {
  const std::set<std::string> existing = {"C:\\Windows", "C:\\Windows\\system32\\kernel32.dll", "C:\\Data.Folder",
                                          "D:\\Tools"};
  TReferenceProbe probe;
  probe.IsFixedDrive = [](char d) { return d == 'C' || d == 'D'; };
  probe.Exists = [&](const std::string& p) { return existing.count(p) > 0; };
  const struct {
    const char* Name;
    const char* Key;
    const char* Text;
    bool Valid;
  } cases[] = {
      {"existing file", "K", "C:\\Windows\\system32\\kernel32.dll", true},
      {"missing file in existing folder", "K", "C:\\Windows\\system32\\gone.dll", false},
      {"missing folder", "K", "C:\\Gone\\x.dll", false},
      {"existing folder", "K", "C:\\Windows", true},
      {"existing folder with trailing backslash", "K", "C:\\Windows\\", true},
      {"existing folder with a dot", "K", "C:\\Data.Folder", true},
      {"missing folder without extension", "K", "D:\\Nothing", false},
      {"lower-case drive", "K", "c:\\gone.dll", false},
      {"drive root", "K", "C:\\", true},
      {"path with a blank", "K", "C:\\Program Files\\gone.exe", true},
      {"quoted path", "K", "\"C:\\gone.exe\" /x", true},
      {"quoted path without blank", "K", "\"C:\\gone.exe\"", true},
      {"variable first", "K", "%SystemRoot%\\gone.dll", true},
      {"variable inside", "K", "C:\\%WINDIR%\\gone.dll", true},
      {"list", "K", "C:\\a.dll;C:\\b.dll", true},
      {"arguments", "K", "C:\\gone.exe,1", true},
      {"floppy A", "K", "A:\\setup.exe", true},
      {"floppy B", "K", "B:\\setup.exe", true},
      {"not a fixed disk", "K", "E:\\gone.exe", true},
      {"relative path", "K", "gone.dll", true},
      {"no backslash after colon", "K", "C:gone.dll", true},
      {"too short", "K", "C:", true},
      {"URL", "K", "http://x/y", true},
      {"empty key name", "", "C:\\gone.dll", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFileReference(c.Key, c.Text, probe), c.Valid) << c.Name;
}

TEST(RegistryCleanupRules, RowCaptionsNameRootAndAbsolutePath) {
  const struct {
    const char* Caption;
    bool Ok;
    const char* Root;
    const char* Path;
  } cases[] = {
      {"HKEY_CURRENT_USER: Software\\Test", true, "HKEY_CURRENT_USER", "\\Software\\Test"},
      {"HKEY_LOCAL_MACHINE: \\Software\\A:B", true, "HKEY_LOCAL_MACHINE", "\\Software\\A:B"},
      {"HKEY_CLASSES_ROOT: ", true, "HKEY_CLASSES_ROOT", "\\"},
      {"HKEY_USERS:", true, "HKEY_USERS", "\\"},
      {"deleted", false, "", ""},
      {"HKEY_NOWHERE: X", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string root = "untouched", path = "untouched";
    EXPECT_EQ(ParseRegistryRowCaption(c.Caption, root, path), c.Ok) << c.Caption;
    if (c.Ok) {
      EXPECT_EQ(root, c.Root) << c.Caption;
      EXPECT_EQ(path, c.Path) << c.Caption;
    } else {
      EXPECT_EQ(root, "untouched") << c.Caption;
    }
  }
}

TEST(TweakRows, TablesHoldEveryRowOnce) {
  EXPECT_EQ(DesktopTweakRows().size() + SystemParameterRows().size() + SystemMetricLabels().size(), 146u);
  uint32_t last = 0;
  for (const TSystemParameterRow& r : SystemParameterRows()) {
    EXPECT_GT(r.GetCode, last) << r.Label;
    last = r.GetCode;
    // Only readable scalar rows can be changed, and each has its setter.
    const bool scalar = r.Kind == TTweakKind::Bool || r.Kind == TTweakKind::Int || r.Kind == TTweakKind::DWord;
    if (r.Editable()) {
      EXPECT_TRUE(scalar) << r.Label;
      EXPECT_NE(r.SetCode, 0u) << r.Label;
    }
  }
  EXPECT_STREQ(SystemMetricLabels()[43], "SM_CMOUSEBUTTONS");
  EXPECT_STREQ(DesktopTweakRows()[28].Label, "Sound: System Asterik");
}

TEST(TweakRows, SourceTextsRoundTripAndValuesFormatByKind) {
  const struct {
    uint32_t Number;
    TTweakSource Source;
    TTweakKind Kind;
    const char* Text;
  } cases[] = {
      {1, TTweakSource::SystemParameter, TTweakKind::Bool, "1:systemparametersinfo: (bool)"},
      {3, TTweakSource::SystemParameter, TTweakKind::ThreeInts, "3:systemparametersinfo: (3int)"},
      {10, TTweakSource::SystemParameter, TTweakKind::DWord, "10:systemparametersinfo: (dword)"},
      {41, TTweakSource::SystemParameter, TTweakKind::Struct, "41:systemparametersinfo: (?)"},
      {7, TTweakSource::SystemMetric, TTweakKind::Int, "7:getsystemmetrics: (int)"},
      {14, TTweakSource::Desktop, TTweakKind::File, "14:desktopcontrols: (file)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TweakSourceText(c.Number, c.Source, c.Kind), c.Text);
    uint32_t n = 0;
    TTweakSource s;
    TTweakKind k;
    ASSERT_TRUE(ParseTweakSource(c.Text, n, s, k)) << c.Text;
    EXPECT_EQ(n, c.Number) << c.Text;
    EXPECT_EQ(s, c.Source) << c.Text;
    EXPECT_EQ(k, c.Kind) << c.Text;
  }
  uint32_t n = 99;
  TTweakSource s;
  TTweakKind k;
  for (const char* bad : {"", ":systemparametersinfo: (bool)", "x:systemparametersinfo: (bool)", "1:other: (bool)",
                          "1:systemparametersinfo: ", "99999999999:getsystemmetrics: (int)"})
    EXPECT_FALSE(ParseTweakSource(bad, n, s, k)) << bad;
  EXPECT_EQ(n, 99u);

  const int32_t minus[3] = {-1, 2, 3};
  EXPECT_EQ(TweakValueText(TTweakKind::Bool, minus), "True");
  EXPECT_EQ(TweakValueText(TTweakKind::Int, minus), "-1");
  EXPECT_EQ(TweakValueText(TTweakKind::DWord, minus), "4294967295");
  EXPECT_EQ(TweakValueText(TTweakKind::ThreeInts, minus), "-1,2,3");
  EXPECT_EQ(TweakValueText(TTweakKind::Struct, minus), "");
  const int32_t zero[3] = {};
  EXPECT_EQ(TweakValueText(TTweakKind::Bool, zero), "False");
}

TEST(ThemeRules, ColourTexts) {
  const struct {
    const char* Text;
    uint32_t Color;
  } cases[] = {
      {"", 0},
      {"255 255 255", 0xFFFFFF},
      {"255  255 255", 0xFFFFFF},
      {"10 20 30", 0x1E140A},
      {"10 20", 0x00140A},
      {"10", 0x00000A},
      {"x 20 30", 0x1E1400},
      {"10 20 blue", 0x00140A},
      {"1 2 3 4", 0x030201},
      {"999 0 0", 0x0000E7},
      {"99999999999 1 1", 0x010100},
  };
  for (const auto& c : cases) EXPECT_EQ(ThemeColorFromText(c.Text), c.Color) << '"' << c.Text << '"';
}

TEST(ThemeRules, WallpaperStyleAndThemesProgram) {
  using W = TWallpaperStyle;
  EXPECT_EQ(WallpaperStyleFrom("2", ""), W::Stretch);
  EXPECT_EQ(WallpaperStyleFrom("0", "1"), W::Tile);
  EXPECT_EQ(WallpaperStyleFrom("0", "0"), W::Center);
  EXPECT_EQ(WallpaperStyleFrom("0", "256"), W::Center);  // the low byte
  EXPECT_FALSE(WallpaperStyleFrom("", "1").has_value());
  EXPECT_FALSE(WallpaperStyleFrom("0", "").has_value());

  EXPECT_EQ(ThemesProgramFolder("C:\\Program Files\\Plus!\\THEMES.EXE /s %1"), "C:\\Program Files\\Plus!\\");
  EXPECT_EQ(ThemesProgramFolder("\"C:\\Plus!\\themes.exe\" \"%1\""), "C:\\Plus!\\");
  EXPECT_EQ(ThemesProgramFolder("C:\\Windows\\themes.exe %1"), "");
  EXPECT_EQ(ThemesProgramFolder(""), "");
}

TEST(DefragRules, PlanAndProgress) {
  EXPECT_EQ(DefragPlanFor(256).Blocks, 256u);
  EXPECT_EQ(DefragPlanFor(256).Steps, 512u);
  // Past 1024 MiB (and past 4 GiB) the run still has 2 x 1024 steps, so
  // its progress reaches 100.
  EXPECT_EQ(DefragPlanFor(2048).Blocks, 1024u);
  EXPECT_EQ(DefragPlanFor(2048).Steps, 2048u);
  EXPECT_EQ(DefragPlanFor(uint64_t{1} << 33).Blocks, 1024u);
  EXPECT_EQ(DefragPlanFor(0).Steps, 0u);
  EXPECT_EQ(DefragPercent(256, 512), 50);
  EXPECT_EQ(DefragPercent(512, 512), 100);
  EXPECT_EQ(DefragPercent(1, 8), 12);   // 12.5: to the even neighbour
  EXPECT_EQ(DefragPercent(3, 8), 38);   // 37.5
  EXPECT_EQ(DefragPercent(0, 0), 100);
}
