// INI snapshots: the normalised copy, the devices file, and merges of
// paired copies that report exactly the sections and keys that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnapshotFakes.h"
#include "maintenance/IniSnapshot.h"
#include "rtl/MemIniFile.h"
#include "rtl/Streams.h"

namespace {

using L = std::vector<std::string>;

std::string Copy(const std::string& IniText) {
  TMemIniFile ini;
  ini.SetText(IniText);
  TStringStream out;
  WriteIniSnapshot(ini, out);
  return out.DataString();
}

TIniChanges Compare(const std::string& Older, const std::string& Newer) {
  TStringStream o(Older), n(Newer);
  TIniChanges c;
  TSnapshotProgress p;
  EXPECT_TRUE(CompareIniSnapshots(o, n, c, p));
  return c;
}

TEST(IniSnapshot, CopyIsSortedBySectionThenKey) {
  EXPECT_EQ(Copy("[windows]\r\nload=\r\nBeep=yes\r\n[windows help]\r\nX=1\r\n[Desktop]\r\nWallpaper=(None)\r\n"
                 "[empty]\r\n; a comment\r\n[WINDOWS]\r\nload=again\r\n"),
            Lines({"[Desktop]", "[Desktop]Wallpaper=(None)", "[empty]", "[windows]", "[windows]Beep=yes",
                   "[windows]load=", "[windows help]", "[windows help]X=1"}))
      << "a section given twice is read once, as the profile functions read it";
}

struct TPairCase {
  const char* Name;
  std::string Older, Newer;
  L KeysAdded = {}, KeysDeleted = {}, KeysChanged = {}, SectionsAdded = {}, SectionsDeleted = {};
};

TEST(IniSnapshot, MergeOfPairedCopies) {
  const std::string boot = "[boot]\r\nshell=Explorer.exe\r\n[mail]\r\nmapi=1\r\n";
  const TPairCase cases[] = {
      {"a copy with itself", boot, boot},
      {"a value changed", boot, "[boot]\r\nshell=explorer2.exe\r\n[mail]\r\nmapi=1\r\n", {}, {},
       {"[boot]shell=Explorer.exe to explorer2.exe"}},
      {"a value changed only in case", boot, "[boot]\r\nshell=EXPLORER.EXE\r\n[mail]\r\nmapi=1\r\n"},
      {"a section with two keys removed", "[a]\r\nx=1\r\ny=2\r\n" + boot, boot, {}, {"[a]x=1", "[a]y=2"}, {}, {},
       {"[a]"}},
      {"a key added to a section whose name begins another's",
       "[windows]\r\nload=\r\n[windows help]\r\nX=1\r\n", "[windows]\r\nload=\r\nrun=a.exe\r\n[windows help]\r\nX=1\r\n",
       {"[windows]run=a.exe"}},
      {"the last key deleted",
       "[z]\r\na=1\r\nb=2\r\n", "[z]\r\na=1\r\n", {}, {"[z]b=2"}},
      {"a key moved to another section", "[a]\r\nk=1\r\n[b]\r\n", "[a]\r\n[b]\r\nk=1\r\n", {"[b]k=1"}, {"[a]k=1"}},
      {"a section added at the end", boot, boot + "[zz]\r\nq=\r\n", {"[zz]q="}, {}, {}, {"[zz]"}},
  };
  for (const TPairCase& c : cases) {
    const TIniChanges r = Compare(Copy(c.Older), Copy(c.Newer));
    EXPECT_EQ(r.KeysAdded, c.KeysAdded) << c.Name;
    EXPECT_EQ(r.KeysDeleted, c.KeysDeleted) << c.Name;
    EXPECT_EQ(r.KeysChanged, c.KeysChanged) << c.Name;
    EXPECT_EQ(r.SectionsAdded, c.SectionsAdded) << c.Name;
    EXPECT_EQ(r.SectionsDeleted, c.SectionsDeleted) << c.Name;
  }
}

TEST(IniSnapshot, SplitLines) {
  const struct {
    const char* Line;
    const char* Section;
    const char* Key;
    const char* Value;
    bool IsSection;
  } cases[] = {
      {"[boot]", "[boot]", "", "", true},
      {"[boot]shell=a=b", "[boot]", "shell", "a=b", false},
      {"[boot]novalue", "[boot]", "novalue", "", false},
      {"[x]]=", "[x]", "]", "", false},
      {"no bracket", "no bracket", "", "", true},
  };
  for (const auto& c : cases) {
    const TIniLine l = SplitIniLine(c.Line);
    EXPECT_EQ(l.Section, c.Section) << c.Line;
    EXPECT_EQ(l.Key, c.Key) << c.Line;
    EXPECT_EQ(l.Value, c.Value) << c.Line;
    EXPECT_EQ(l.IsSection, c.IsSection) << c.Line;
  }
}

TEST(IniSnapshot, DevicesReplaceTheRepeatedDeviceKey) {
  const L older = {"[boot]", "shell=Explorer.exe", "[386Enh]", "  device=*vmm  ", "DEVICE=b.386", "",
                   "keyboard=*vkd", "[next]", "device=not.this"};
  const L newer = {"[boot]", "shell=Explorer.exe", "[386ENH]", "device=*vmm", "device=c.386"};
  EXPECT_EQ(IniDeviceLines(older), (L{"device=*vmm", "DEVICE=b.386"}));
  EXPECT_TRUE(IniDeviceLines({"[boot]", "device=x"}).empty());

  // What the copies' merge said of [386Enh] (the profile functions' one
  // DEVICE= value) gives way to the devices files' merge.
  TIniChanges c;
  c.KeysChanged = {"[386Enh]device=*vmm to *vmm2"};
  c.KeysAdded = {"[386Enh]DEVICE=x", "[boot]other=1"};
  TStringStream o, n;
  WriteIniDevices(older, o);
  WriteIniDevices(newer, n);
  o.SetPosition(0);
  n.SetPosition(0);
  TSnapshotProgress p;
  EXPECT_TRUE(CompareIniDevices(o, n, c, p));
  EXPECT_EQ(c.KeysAdded, (L{"[boot]other=1", "[386Enh]device=c.386"}));
  EXPECT_EQ(c.KeysDeleted, (L{"[386Enh]DEVICE=b.386"}));
  EXPECT_TRUE(c.KeysChanged.empty());
}

// Copies and devices files as another program writes them: sorted by the
// locale's compare without regard to case ("_" before the letters, "\xC9"
// (E acute) beside "E"), a key that repeats kept twice. Ours puts "_"
// after "Z" and "\xC9" after everything, and keeps a key once.
TEST(IniSnapshot, CopiesInAnotherWritersOrderCompareWithoutFalseChanges) {
  const std::string ini = "[windows]\r\nload=\r\nLOAD=again\r\nRun=y\r\n_run=x\r\n[Desktop]\r\nWallpaper=(None)\r\n"
                          "[_Custom]\r\na=1\r\n[\xC9" "diteur]\r\nx=1\r\n";
  const std::string foreign =
      Lines({"[_Custom]", "[_Custom]a=1", "[Desktop]", "[Desktop]Wallpaper=(None)", "[\xC9" "diteur]",
             "[\xC9" "diteur]x=1", "[windows]", "[windows]_run=x", "[windows]load=", "[windows]LOAD=again",
             "[windows]Run=y"});
  const std::string ours = Copy(ini);
  const std::string changed = Copy("[windows]\r\nload=b.exe\r\nRun=y\r\n[Desktop]\r\nWallpaper=(None)\r\n"
                                   "[\xC9" "diteur]\r\nx=1\r\n");
  const TPairCase cases[] = {
      {"another's, then ours", foreign, ours},
      {"ours, then another's", ours, foreign},
      {"another's, then ours changed", foreign, changed, {}, {"[windows]_run=x", "[_Custom]a=1"},
       {"[windows]load= to b.exe"}, {}, {"[_Custom]"}},
  };
  for (const TPairCase& c : cases) {
    const TIniChanges r = Compare(c.Older, c.Newer);
    EXPECT_EQ(r.KeysAdded, c.KeysAdded) << c.Name;
    EXPECT_EQ(r.KeysDeleted, c.KeysDeleted) << c.Name;
    EXPECT_EQ(r.KeysChanged, c.KeysChanged) << c.Name;
    EXPECT_EQ(r.SectionsAdded, c.SectionsAdded) << c.Name;
    EXPECT_EQ(r.SectionsDeleted, c.SectionsDeleted) << c.Name;
  }

  const std::string foreignDevices = Lines({"device=a_b.vxd", "device=abc.vxd", "device=\xE9.386", "Device=Zed.386"});
  auto devices = [](const L& Lines) {
    TStringStream s;
    WriteIniDevices(Lines, s);
    return s.DataString();
  };
  const std::string oursDevices = devices({"[386Enh]", "device=a_b.vxd", "device=abc.vxd", "device=\xE9.386",
                                           "Device=Zed.386"});
  const std::string fewerDevices = devices({"[386Enh]", "device=a_b.vxd", "device=\xE9.386", "Device=Zed.386"});
  const struct {
    const char* Name;
    std::string Older, Newer;
    L Added, Deleted;
  } deviceCases[] = {
      {"another's, then ours", foreignDevices, oursDevices, {}, {}},
      {"another's, then ours with one gone", foreignDevices, fewerDevices, {}, {"[386Enh]device=abc.vxd"}},
      {"ours with one gone, then another's", fewerDevices, foreignDevices, {"[386Enh]device=abc.vxd"}, {}},
  };
  for (const auto& c : deviceCases) {
    TStringStream o(c.Older), n(c.Newer);
    TIniChanges r;
    r.KeysAdded = {"[boot]kept=1"};
    TSnapshotProgress p;
    EXPECT_TRUE(CompareIniDevices(o, n, r, p)) << c.Name;
    L added = c.Added;
    added.insert(added.begin(), "[boot]kept=1");
    EXPECT_EQ(r.KeysAdded, added) << c.Name;
    EXPECT_EQ(r.KeysDeleted, c.Deleted) << c.Name;
  }
}

TEST(IniSnapshot, MergeStopsWhenAsked) {
  const std::string a = Copy("[a]\r\nx=1\r\n");
  TStringStream o(a), n("");
  TIniChanges c;
  TCountingProgress stop(2);
  EXPECT_FALSE(CompareIniSnapshots(o, n, c, stop));
  EXPECT_EQ(c.SectionsDeleted, (L{"[a]"}));
  EXPECT_TRUE(c.KeysDeleted.empty());
}

}  // namespace
