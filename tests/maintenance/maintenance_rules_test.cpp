// The cleanup tools' rules, the tweak rows and the theme and
// defragmentation rules, apart from the system.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "maintenance/CleanupRules.h"
#include "maintenance/ThemeRules.h"
#include "maintenance/TweakRows.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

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
  EXPECT_EQ(CleanupPlaceOf("Internet Explorer Cache"), TCleanupPlace::WebCache);
  EXPECT_EQ(CleanupPlaceOf("Internet Explorer Cookies"), TCleanupPlace::WebCookies);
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

TEST(RegistryCleanupRules, OnlyPlainFullPathsAreChecked) {
  const struct {
    const char* Name;
    const char* Text;
    const char* Path;  // "" when the text is never checked
  } cases[] = {
      {"file", "C:\\Windows\\system32\\kernel32.dll", "C:\\Windows\\system32\\kernel32.dll"},
      {"resource index", "C:\\windows\\system32\\vbscript.dll\\2", "C:\\windows\\system32\\vbscript.dll\\2"},
      {"folder with trailing backslashes", "D:\\Tools\\\\", "D:\\Tools"},
      {"lower-case drive", "c:\\x.dll", "c:\\x.dll"},
      {"drive root", "C:\\", ""},
      {"drive root twice", "C:\\\\", ""},
      {"blank (unquoted Program Files)", "C:\\Program Files\\Common Files\\x.dll", ""},
      {"command line", "C:\\WINDOWS\\system32\\rundll32.exe shell32.dll,Control_RunDLL", ""},
      {"quoted command line", "\"C:\\Program Files\\App\\app.exe\" \"%1\"", ""},
      {"quoted path without blank", "\"C:\\x.exe\"", ""},
      {"variable first", "%SystemRoot%\\system32\\shell32.dll", ""},
      {"variable inside", "C:\\%WINDIR%\\x.dll", ""},
      {"icon with index", "C:\\WINDOWS\\system32\\shell32.dll,-154", ""},
      {"list", "C:\\a.dll;C:\\b.dll", ""},
      {"tab", "C:\\a.dll\t/s", ""},
      {"floppy A", "A:\\setup.exe", ""},
      {"floppy B", "b:\\setup.exe", ""},
      {"relative path", "x.dll", ""},
      {"no backslash after colon", "C:x.dll", ""},
      {"forward slash", "C:/x.dll", ""},
      {"too short", "C:", ""},
      {"URL", "http://x/y", ""},
      {"NT object path", "\\??\\C:\\x.sys", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckedReferencePath(c.Text), c.Path) << c.Name;
}

// A machine of a few files and folders: C: and D: fixed, E: removable;
// names compared without regard to case, as the file system does.
TReferenceProbe FixtureProbe() {
  static const std::map<std::string, TPathKind> existing = {
      {"C:\\WINDOWS", TPathKind::Folder},
      {"C:\\WINDOWS\\SYSTEM32", TPathKind::Folder},
      {"C:\\WINDOWS\\SYSTEM32\\VBSCRIPT.DLL", TPathKind::File},
      {"C:\\WINDOWS\\SYSTEM32\\STDOLE2.TLB", TPathKind::File},
      {"C:\\WINDOWS\\SYSTEM32\\SHELL32.DLL", TPathKind::File},
      {"C:\\WINDOWS\\SYSTEM32\\RUNDLL32.EXE", TPathKind::File},
      {"C:\\WINDOWS\\SYSTEM32\\DRIVERS", TPathKind::Folder},
      {"C:\\WINDOWS\\SYSTEM32\\DRIVERS\\ETC", TPathKind::Folder},
      {"C:\\DATA.FOLDER", TPathKind::Folder},
      {"C:\\README", TPathKind::File},
      {"D:\\TOOLS", TPathKind::Folder},
  };
  TReferenceProbe probe;
  probe.IsFixedDrive = [](char d) { return d == 'C' || d == 'D'; };
  probe.KindOf = [](const std::string& p) {
    const auto at = existing.find(UpperCase(p));
    return at == existing.end() ? TPathKind::None : at->second;
  };
  return probe;
}

TEST(RegistryCleanupRules, OnlyReferencesToMissingFilesAreInvalid) {
  const TReferenceProbe probe = FixtureProbe();
  const struct {
    const char* Name;
    const char* Text;
    bool Valid;
  } cases[] = {
      // Type libraries: the file, and a resource index inside it.
      {"type library file", "C:\\WINDOWS\\system32\\stdole2.tlb", true},
      {"resource index after a file", "C:\\windows\\system32\\vbscript.dll\\2", true},
      {"two-digit resource index", "C:\\windows\\system32\\vbscript.dll\\13", true},
      {"negative resource index", "C:\\windows\\system32\\shell32.dll\\-154", true},
      {"more parts after a file", "C:\\windows\\system32\\vbscript.dll\\2\\x", true},
      {"resource index after a missing file", "C:\\windows\\system32\\gone.dll\\2", false},
      {"number below a folder", "C:\\windows\\system32\\2", false},
      {"resource index in a missing folder", "C:\\Gone\\x.dll\\2", false},
      // Files and folders.
      {"existing file", "C:\\Windows\\system32\\rundll32.exe", true},
      {"existing file without extension", "C:\\readme", true},
      {"missing file in existing folder", "C:\\Windows\\system32\\gone.dll", false},
      {"missing file in missing folder", "C:\\Gone\\Deeper\\x.dll", false},
      {"missing file below the root", "C:\\gone.dll", false},
      {"existing folder", "C:\\Windows\\System32\\drivers\\etc", true},
      {"existing folder with trailing backslash", "C:\\Windows\\", true},
      {"existing folder with a dot", "C:\\Data.Folder", true},
      {"missing folder", "D:\\Nothing", false},
      {"missing folder with trailing backslash", "D:\\Tools\\Nothing\\", false},
      {"drive root", "C:\\", true},
      // Never checked, whether the file is there or not.
      {"rundll32 line", "C:\\WINDOWS\\system32\\rundll32.exe shell32.dll,Control_RunDLL desk.cpl", true},
      {"command line of a missing program", "C:\\Gone\\app.exe /s", true},
      {"quoted program with argument", "\"C:\\WINDOWS\\system32\\rundll32.exe\" \"%1\"", true},
      {"quoted missing program", "\"C:\\Gone\\app.exe\"", true},
      {"SystemRoot path", "%SystemRoot%\\system32\\shell32.dll", true},
      {"SystemRoot path of a missing file", "%SystemRoot%\\system32\\gone.dll", true},
      {"unquoted path with spaces", "C:\\Program Files\\Common Files\\System\\ado\\msado15.dll", true},
      {"icon of an existing file", "C:\\WINDOWS\\system32\\shell32.dll,3", true},
      {"icon of a missing file", "C:\\Gone\\app.exe,0", true},
      {"list of paths", "C:\\a.dll;C:\\b.dll", true},
      {"floppy", "A:\\setup.exe", true},
      {"not a fixed disk", "E:\\gone.exe", true},
      {"relative path", "gone.dll", true},
      {"URL", "http://x/y", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFileReference("K", c.Text, probe), c.Valid) << c.Name;
  // The key's name must be there for anything to be checked.
  EXPECT_TRUE(IsValidFileReference("", "C:\\gone.dll", probe));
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

TEST(TweakRows, AnEditShowsTheValueInEffectAndNotesAChangeNotKept) {
  const struct {
    const char* Name;
    TTweakOutcome Outcome;
    const char* Asked;
    const char* InEffect;
    const char* Shown;
  } cases[] = {
      {"kept", TTweakOutcome::Kept, "False", "False", "False"},
      {"not kept", TTweakOutcome::NotKept, "255", "0", "0 (change not kept)"},
      {"refused", TTweakOutcome::Refused, "False", "True", "True (change not kept)"},
      {"refused, value already in effect", TTweakOutcome::Refused, "7", "7", "7 (change not kept)"},
      {"file not kept", TTweakOutcome::NotKept, "C:\\a (1).wav", "", " (change not kept)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTweakResult r{c.Outcome, c.Asked, c.InEffect};
    EXPECT_EQ(r.Shown(), c.Shown);
    // The editor starts from the value in effect, not from the note.
    EXPECT_EQ(TweakValueInEffect(r.Shown()), c.InEffect);
  }
  EXPECT_EQ(TweakValueInEffect("C:\\Program Files (x86)\\a.wav"), "C:\\Program Files (x86)\\a.wav");
  EXPECT_EQ(TweakNotKeptMessage("Desktop Icon Text Color", "255", "0"),
            "The system did not keep the change of Desktop Icon Text Color\r\n\r\nNew value: 255\r\nValue in effect: 0");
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
