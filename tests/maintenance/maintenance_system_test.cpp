// Snapshot sets on disk: numbering, the descriptor and the list, sets that
// are whole or gone, and the change report of two sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SnapshotFakes.h"
#include "maintenance/SystemSnapshot.h"
#include "rtl/Files.h"
#include "rtl/MemIniFile.h"
#include "rtl/Streams.h"

namespace {

using L = std::vector<std::string>;
using H = TRegHive;

void WriteText(const std::string& FileName, const std::string& Text) {
  TFileStream f(FileName, fmCreate);
  f.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

std::string ReadText(const std::string& FileName) {
  TMemoryStream m;
  m.LoadFromFile(FileName);
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

// Names of the files in Folder, sorted.
L FilesIn(const std::string& Folder) {
  L names;
  for (const auto& e : std::filesystem::directory_iterator(Folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Says stop once a progress text begins with Prefix.
class TStopAtText : public TSnapshotProgress {
 public:
  explicit TStopAtText(std::string Prefix) : FPrefix(std::move(Prefix)) {}
  void Text(const std::string& T) override {
    if (T.rfind(FPrefix, 0) == 0) FStop = true;
  }
  bool Stopped() override { return FStop; }

 private:
  std::string FPrefix;
  bool FStop = false;
};

class SystemSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = GetTempPath() + "prbw_snap_" + std::to_string(std::random_device{}());
    Place.Folder = IncludeTrailingPathDelimiter(Root + PathDelim + "prog");
    Place.WindowsFolder = Root + PathDelim + "windows";
    ForceDirectories(Place.Folder);
    ForceDirectories(Place.WindowsFolder);
    WriteText(Ini("WIN.INI"), "[windows]\r\nload=\r\n[Desktop]\r\nWallpaper=(None)\r\n");
    WriteText(Ini("SYSTEM.INI"), "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\ndevice=*vmm\r\n");
    Dirs.Add("c:\\data\\a.txt", 1);
    Dirs.Add("c:\\data\\b.txt", 2);
    Reg.SetString(H::CurrentUser, "Software\\Tool", "Name", "tool");
    Sources.Directories = &Dirs;
    Sources.Registry = &Reg;
    Sources.OpenIni = [](const std::string& Path) { return std::make_unique<TMemIniFile>(Path); };
    Options.Drives[0] = true;
    Options.LocalMachine = Options.Users = false;
    Setup.Place = Place;
    Setup.CurrentFolder = Place.Folder;
  }
  void TearDown() override { std::filesystem::remove_all(Root); }

  std::string Ini(const char* Name) const { return IncludeTrailingPathDelimiter(Place.WindowsFolder) + Name; }
  std::string Descriptor(int N) const { return Place.Folder + "snapshot." + std::to_string(N); }
  int Take(TSnapshotProgress* Progress = nullptr) {
    TSnapshotProgress none;
    return TakeSnapshot(Options, Place, Sources, Progress ? *Progress : none);
  }
  L CompareSets(int First, int Second, TSnapshotProgress* Progress = nullptr) {
    TSnapshotProgress none;
    return CompareSnapshots(Descriptor(First), Descriptor(Second), Setup, Progress ? *Progress : none);
  }

  std::string Root;
  TSnapshotPlace Place;
  TCompareSetup Setup;
  TFakeDirs Dirs;
  TFakeRegistry Reg;
  TSnapshotSources Sources;
  TSnapshotOptions Options;
};

TEST_F(SystemSnapshot, SettingsKeepTheirDefaultsAndRoundTrip) {
  TMemIniFile store;
  const TSnapshotOptions d = ReadSnapshotOptions(store);
  EXPECT_FALSE(d.ClassesRoot);
  EXPECT_TRUE(d.CurrentUser && d.LocalMachine && d.Users && d.CheckIni);
  EXPECT_FALSE(d.CurrentConfig);
  EXPECT_EQ(d.Drives, TDriveSet{}) << "no drive is ticked by default, Z: least of all";
  TSnapshotOptions o;
  o.ClassesRoot = true;
  o.CheckIni = false;
  o.Drives[23] = true;
  WriteSnapshotOptions(store, o);
  EXPECT_EQ(store.ReadString("Snapshot", "bDrive26", ""), "1");
  const TSnapshotOptions back = ReadSnapshotOptions(store);
  EXPECT_TRUE(back.ClassesRoot);
  EXPECT_FALSE(back.CheckIni);
  EXPECT_EQ(back.Drives, o.Drives);
}

TEST_F(SystemSnapshot, DescriptorAndListItem) {
  Options.Drives[1] = true;
  EXPECT_EQ(SnapshotDescriptorLines(Options, "12/09/02", "10:15:00"),
            (L{"[Date]", "Date = 12/09/02", "Time = 10:15:00", "[Inifiles]", "SaveIniFiles = True", "[Registry]",
               "RegClassesRoot = False", "RegLocalMachine = False", "RegCurrentUser = True", "RegUsers = False",
               "RegCurrentConfig = False", "[Disks]", "c:\\ = True", "d:\\ = True"}));
  const struct {
    L Lines;
    const char* Text;
  } items[] = {
      {{"[Date]", "Date = 12/09/02", "Time = 10:15:00"}, "Date = 12/09/02 Time = 10:15:00 File:C:\\Tools\\snapshot.3"},
      {{"Date = 1", "Time = 2"}, "Date = 1 Time = 2 File:C:\\Tools\\snapshot.3"},
      {{}, "  File:C:\\Tools\\snapshot.3"},
  };
  for (const auto& i : items) {
    EXPECT_EQ(SnapshotItemText(i.Lines, "C:\\Tools\\snapshot.3"), i.Text);
    EXPECT_EQ(SnapshotItemPath(i.Text), "C:\\Tools\\snapshot.3");
  }
  EXPECT_EQ(SnapshotItemPath("no path here"), "");
}

TEST_F(SystemSnapshot, NumbersReuseGapsAndTheListFollowsThem) {
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(Take(), 2);
  EXPECT_EQ(Take(), 3);
  EXPECT_EQ(FilesIn(Place.Folder), (L{"SYSTEM.1", "SYSTEM.2", "SYSTEM.3", "WIN.1", "WIN.2", "WIN.3", "devices.1",
                                      "devices.2", "devices.3", "disks.1", "disks.2", "disks.3", "registry.1",
                                      "registry.2", "registry.3", "snapshot.1", "snapshot.2", "snapshot.3"}));
  EXPECT_TRUE(DeleteSnapshot(Descriptor(2)));
  EXPECT_FALSE(DeleteSnapshot(Descriptor(2)));
  EXPECT_EQ(FilesIn(Place.Folder).size(), 12u) << "every file of set 2 is gone";
  const L list = ListSnapshots(Place.Folder);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(SnapshotItemPath(list[1]), Descriptor(3));
  EXPECT_EQ(list[0].rfind("Date = ", 0), 0u) << list[0];
  EXPECT_NE(list[0].find(" Time = "), std::string::npos) << list[0];
  EXPECT_EQ(Take(), 2) << "the gap is reused";
}

TEST_F(SystemSnapshot, NothingChosenStillWritesEmptyRegistryAndDisks) {
  Options = {};
  Options.CurrentUser = Options.LocalMachine = Options.Users = Options.CheckIni = false;
  ASSERT_EQ(Take(), 1);
  EXPECT_EQ(FilesIn(Place.Folder), (L{"disks.1", "registry.1", "snapshot.1"}));
  EXPECT_EQ(ReadText(Place.Folder + "registry.1"), "");
  EXPECT_EQ(ReadText(Place.Folder + "disks.1"), "");
}

TEST_F(SystemSnapshot, ASetIsWholeOrGone) {
  // Stopped in each part, and failing in the last: nothing of the set
  // stays, not even a temporary file.
  for (const char* stopAt : {"Recording INI file:SYSTEM", "Recording Registry", "Recording directory: c:\\data"}) {
    TStopAtText stop(stopAt);
    EXPECT_EQ(Take(&stop), 0) << stopAt;
    EXPECT_EQ(FilesIn(Place.Folder), L{}) << stopAt;
  }
  Dirs.OnList = [](const std::string& Folder) {
    if (Folder == "c:\\data") throw EOSError("Cannot list c:\\data");
  };
  EXPECT_THROW(Take(), EOSError);
  EXPECT_EQ(FilesIn(Place.Folder), L{});
  Dirs.OnList = nullptr;
  EXPECT_EQ(Take(), 1) << "the number is free again";
}

// Names the file of each registry recording that failed.
class TFailureRecorder : public TSnapshotProgress {
 public:
  void RecordingFailed(const std::string& FileName) override { Failed.push_back(FileName); }
  L Failed;
};

// A failed registry recording names its file to the progress before its
// error passes on; the set is removed all the same. Other failures and a
// stop name nothing.
TEST_F(SystemSnapshot, AFailedRegistryRecordingNamesItsFile) {
  const std::string registry1 = Place.Folder + "registry.1";
  const struct {
    const char* Name;
    std::function<void()> Break, Mend;
    L Failed;
  } cases[] = {
      {"the registry cannot be listed", [&] { Reg.Key(H::CurrentUser, "Software").Fails = true; },
       [&] { Reg.Key(H::CurrentUser, "Software").Fails = false; }, {registry1}},
      {"the file cannot be written (a folder holds its name)", [&] { ForceDirectories(registry1); },
       [&] { RemoveDir(registry1); }, {registry1}},
      {"the disks recording fails",
       [&] { Dirs.OnList = [](const std::string&) { throw EOSError("Cannot list c:"); }; },
       [&] { Dirs.OnList = nullptr; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Break();
    TFailureRecorder progress;
    EXPECT_THROW(Take(&progress), Exception);
    EXPECT_EQ(progress.Failed, c.Failed);
    c.Mend();
    EXPECT_EQ(FilesIn(Place.Folder), L{}) << "nothing of the set stays";
  }
  TStopAtText stop("Recording Registry");
  EXPECT_EQ(Take(&stop), 0);
  ASSERT_EQ(Take(), 1) << "the number is free again";
}

TEST_F(SystemSnapshot, LeftoversOfAnUnfinishedRunDoNotJoinTheNewSet) {
  WriteText(Place.Folder + "WIN.1", "[stale]\r\n");
  WriteText(Place.Folder + "devices.1", "device=stale\r\n");
  Options.CheckIni = false;
  ASSERT_EQ(Take(), 1);
  EXPECT_EQ(FilesIn(Place.Folder), (L{"disks.1", "registry.1", "snapshot.1"}));
}

TEST_F(SystemSnapshot, EveryNumberTaken) {
  for (int n = 1; n <= MaxSnapshotNumber; ++n) WriteText(Descriptor(n), "");
  EXPECT_THROW(Take(), ESnapshotError);
}

TEST_F(SystemSnapshot, ASetComparedWithItselfHasNoChanges) {
  ASSERT_EQ(Take(), 1);
  const L report = CompareSets(1, 1);
  EXPECT_EQ(report, (L{"No changes to the disks that were watched", "No changes made to INI file: " + Ini("WIN.INI"),
                       "No changes made to INI file: " + Ini("SYSTEM.INI"), "No changes were made to the registry"}));
  EXPECT_EQ(ReadText(Place.Folder + "report.txt"),
            report[0] + "\r\n" + report[1] + "\r\n" + report[2] + "\r\n" + report[3] + "\r\n");
}

TEST_F(SystemSnapshot, TheReportListsExactlyWhatChanged) {
  ASSERT_EQ(Take(), 1);
  Dirs.Add("c:\\data\\new.txt", 5);
  Dirs.Folders["c:\\data"][0].Stamp = 9;  // a.txt modified
  WriteText(Ini("WIN.INI"), "[windows]\r\nload=x.exe\r\n[Desktop]\r\nWallpaper=(None)\r\n");
  WriteText(Ini("SYSTEM.INI"), "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\ndevice=*vmm\r\ndevice=v.386\r\n");
  Reg.SetString(H::CurrentUser, "Software\\Tool", "Added", "1");
  ASSERT_EQ(Take(), 2);
  EXPECT_EQ(CompareSets(1, 2), (L{"The following directories and files were added:(1)",
                                  "c:\\data\\new.txt",
                                  "The following files were modified:(1)",
                                  "c:\\data\\a.txt",
                                  "Changes made to: " + Ini("WIN.INI"),
                                  "Keys changed in: " + Ini("WIN.INI") + ": (1)",
                                  "[windows]load= to x.exe",
                                  "Changes made to: " + Ini("SYSTEM.INI"),
                                  "Keys added to: " + Ini("SYSTEM.INI") + ": (1)",
                                  "[386Enh]device=v.386",
                                  "Registry key values added: (1)",
                                  "HKEY_CURRENT_USER\\Software\\Tool\\Added=\"1\""}));
}

TEST_F(SystemSnapshot, AStoppedComparisonKeepsWhatItFound) {
  ASSERT_EQ(Take(), 1);
  Reg.SetString(H::CurrentUser, "Software\\Tool", "Added", "1");
  ASSERT_EQ(Take(), 2);
  TStopAtText stop("comparing REGISTRY");
  const L report = CompareSets(1, 2, &stop);
  EXPECT_EQ(report.size(), 3u) << "disks and the two INI files, no registry verdict";
  EXPECT_EQ(report.back(), "No changes made to INI file: " + Ini("SYSTEM.INI"));
  EXPECT_EQ(ReadText(Place.Folder + "report.txt").substr(0, 41), "No changes to the disks that were watched");
}

TEST_F(SystemSnapshot, TheDescriptorCountsTheLinesOfEveryFileOfTheSet) {
  ASSERT_EQ(Take(), 1);
  const L lines = ReadFileLines(Descriptor(1));
  const auto section = std::find(lines.begin(), lines.end(), "[Files]");
  ASSERT_NE(section, lines.end());
  const L head(lines.begin(), section);
  ASSERT_GE(head.size(), 3u);
  EXPECT_EQ(head, SnapshotDescriptorLines(Options, head[1].substr(7), head[2].substr(7)))
      << "the sections before it are as they were";
  std::vector<TSetFile> files;
  ASSERT_TRUE(SnapshotSetFiles(lines, files));
  L names;
  for (const TSetFile& f : files) {
    names.push_back(f.Name);
    EXPECT_EQ(f.Lines, static_cast<int64_t>(ReadFileLines(Place.Folder + f.Name).size())) << f.Name;
  }
  EXPECT_EQ(names, (L{"WIN.1", "SYSTEM.1", "devices.1", "registry.1", "disks.1"}));

  EXPECT_FALSE(SnapshotSetFiles({"[Date]", "Date = 1", "Time = 2", "[Disks]", "c:\\ = True"}, files))
      << "a set written before the count";
  for (const char* bad : {"registry.1 = many", "registry.1 = -1", " = 4", "registry.1"}) {
    EXPECT_THROW(SnapshotSetFiles({"[Files]", bad}, files), ESnapshotError) << bad;
  }
}

// A set that is not whole is refused before anything is compared, naming
// the file; the earlier report stays.
TEST_F(SystemSnapshot, ADamagedSetIsRefusedNamingItsFile) {
  ASSERT_EQ(Take(), 1);
  ASSERT_EQ(Take(), 2);
  ASSERT_FALSE(CompareSets(1, 2).empty());
  const std::string report = ReadText(Place.Folder + "report.txt");
  const std::string descriptor2 = ReadText(Descriptor(2));
  const struct {
    const char* Name;
    const char* File;  // the file damaged, and named by the refusal
    std::function<void(const std::string& Path)> Damage;
    const char* Why;
  } cases[] = {
      {"a missing companion", "registry.2", [](const std::string& P) { DeleteFile(P); }, "is missing"},
      {"a missing INI copy", "WIN.2", [](const std::string& P) { DeleteFile(P); }, "is missing"},
      {"a file cut mid-line", "disks.2",
       [](const std::string& P) {
         const std::string t = ReadText(P);
         WriteText(P, t.substr(0, t.size() - 3));
       },
       "its last line is incomplete"},
      {"a file with fewer lines than written", "SYSTEM.2",
       [](const std::string& P) {
         std::string t = ReadText(P);
         t.resize(t.rfind("\r\n", t.size() - 3) + 2);
         WriteText(P, t);
       },
       "holds 3 lines where 4 were written"},
      {"a file with more lines than written", "devices.2",
       [](const std::string& P) { WriteText(P, ReadText(P) + "device=extra\r\n"); }, "holds 2 lines where 1 were written"},
      {"a missing descriptor", "snapshot.2", [](const std::string& P) { DeleteFile(P); }, "is missing"},
      {"a descriptor whose file list is damaged", "snapshot.2",
       [](const std::string& P) {
         const std::string t = ReadText(P);
         WriteText(P, t.substr(0, t.rfind(" = ")) + " = several\r\n");
       },
       "is damaged (The file list has a line"},
      {"a descriptor cut short", "snapshot.2",
       [](const std::string& P) {
         const std::string t = ReadText(P);
         WriteText(P, t.substr(0, t.size() - 4));
       },
       "its last line is incomplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Place.Folder + c.File, saved = FileExists(path) ? ReadText(path) : "";
    c.Damage(path);
    try {
      CompareSets(1, 2);
      ADD_FAILURE() << "compared all the same";
    } catch (const ESnapshotError& e) {
      EXPECT_NE(e.Message.find("\"" + path + "\""), std::string::npos) << e.Message;
      EXPECT_NE(e.Message.find(c.Why), std::string::npos) << e.Message;
    }
    EXPECT_EQ(ReadText(Place.Folder + "report.txt"), report) << "the earlier report stays";
    WriteText(path, saved);
    EXPECT_EQ(ReadText(Descriptor(2)), descriptor2);
    EXPECT_NO_THROW(CompareSets(1, 2)) << "whole again, it compares";
  }
}

// Damage that keeps every line break (and so the line count) is found by
// each line's form: the set is refused naming the file and the line, and
// nothing is reported as a change of the system.
TEST_F(SystemSnapshot, ALineThatDoesNotFitItsFormatIsRefusedNamingFileAndLine) {
  Reg.Set(H::CurrentUser, "Software\\Tool", "Size", RegDword, std::string("\x10\0\0\0", 4));
  Reg.Set(H::CurrentUser, "Software\\Tool", "Blob", RegBinary, "\x01\x02\x03");
  ASSERT_EQ(Take(), 1);
  ASSERT_EQ(Take(), 2);
  ASSERT_FALSE(CompareSets(1, 2).empty());
  const std::string report = ReadText(Place.Folder + "report.txt");
  // registry.2: 00HKEY_CURRENT_USER, 10Software, 20Tool, 31Blob, 45<hex>,
  // 31Name, 43tool, 31Size, 4616; disks.2: 0c:\, 1....data, 2....a.txt ...
  const struct {
    const char* Name;
    const char* File;
    int Line;
    std::string From, To;  // the first From in the file becomes To
  } cases[] = {
      {"bytes replaced in a key line", "registry.2", 2, "10Software", std::string("1\xff\x8f\x03ware")},
      {"a zero byte in a value name", "registry.2", 6, "31Name", std::string("31Na\0e", 6)},
      {"bytes replaced in hex data", "registry.2", 5, "01,02,03", "01,0#,\xff\xfe"},
      {"bytes replaced in a DWORD", "registry.2", 9, "4616", "4616ab"},
      {"bytes replaced in a depth character", "disks.2", 3, "\r\n2", "\r\n4"},
      {"a NUL in a stamp", "disks.2", 2, "\r\n1", std::string("\r\n1\0", 4)},
      {"bytes replaced in a section name", "SYSTEM.2", 4, "[boot]shell", "[bo#t]shell"},
      {"bytes replaced in a devices line", "devices.2", 1, "device=*vmm", "dev#ce=*vmm"},
      {"a key line cut", "registry.2", 3, "20Tool", "2"},
      {"a data line cut", "registry.2", 7, "43tool", "4"},
      {"an entry line cut", "disks.2", 2, "\r\n1", "\r\n1\r\n1"},
      {"a line of 1 MB", "registry.2", 7, "43tool", "43" + std::string(1 << 20, 'x')},
      {"a line of 1 MB in an INI copy", "WIN.2", 1, "[Desktop]", "[" + std::string(1 << 20, 'D') + "]"},
      {"an INI line in the registry file", "registry.2", 3, "20Tool", "[boot]shell=Explorer.exe"},
      {"a registry line in an INI copy", "WIN.2", 2, "[Desktop]Wallpaper=(None)", "31Name"},
      {"a disks line in the registry file", "registry.2", 2, "10Software", std::string("1\x05\x06\x07\x0b") + "data"},
      {"a line break without its CR", "registry.2", 1, "\r\n10Software", "\n10Software"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Place.Folder + c.File, saved = ReadText(path);
    std::string damaged = saved;
    const size_t at = damaged.find(c.From);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, c.From.size(), c.To);
    // "an entry line cut" adds a line: take the last one away to keep the count.
    if (std::count(damaged.begin(), damaged.end(), '\n') > std::count(saved.begin(), saved.end(), '\n'))
      damaged.resize(damaged.rfind('\n', damaged.size() - 2) + 1);
    WriteText(path, damaged);
    try {
      CompareSets(1, 2);
      ADD_FAILURE() << "compared all the same";
    } catch (const ESnapshotError& e) {
      EXPECT_NE(e.Message.find("\"" + path + "\" is damaged at line " + std::to_string(c.Line) + ":"),
                std::string::npos)
          << e.Message;
    }
    EXPECT_EQ(ReadText(Place.Folder + "report.txt"), report) << "no report is written";
    WriteText(path, saved);
  }
  EXPECT_NO_THROW(CompareSets(1, 2)) << "whole again, it compares";
}

TEST_F(SystemSnapshot, AreasASetDidNotRecordAreLeftOut) {
  ASSERT_EQ(Take(), 1);
  Options.CheckIni = false;
  ASSERT_EQ(Take(), 2);
  EXPECT_EQ(CompareSets(1, 2), (L{"No changes to the disks that were watched", "No changes were made to the registry"}));
  // With one snapshot checked the second path is empty: nothing compares.
  TSnapshotProgress p;
  EXPECT_EQ(CompareSnapshots(Descriptor(1), "", Setup, p), L{});
}

// Sets written before the descriptor counted lines: what every set has
// must be there and end whole; the rest is compared as found.
TEST_F(SystemSnapshot, SetsWithoutTheFileCountStillCompare) {
  ASSERT_EQ(Take(), 1);
  ASSERT_EQ(Take(), 2);
  for (int n : {1, 2}) {
    L lines = ReadFileLines(Descriptor(n));
    lines.erase(std::find(lines.begin(), lines.end(), "[Files]"), lines.end());
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    WriteText(Descriptor(n), text);
  }
  DeleteFile(Place.Folder + "WIN.2");
  EXPECT_EQ(CompareSets(1, 2), (L{"No changes to the disks that were watched",
                                  "No changes made to INI file: " + Ini("SYSTEM.INI"),
                                  "No changes were made to the registry"}));
  const struct {
    const char* File;
    const char* Why;
  } cases[] = {{"disks.1", "is missing"}, {"registry.2", "is missing"}};
  for (const auto& c : cases) {
    const std::string path = Place.Folder + c.File, saved = ReadText(path);
    DeleteFile(path);
    try {
      CompareSets(1, 2);
      ADD_FAILURE() << c.File << " compared all the same";
    } catch (const ESnapshotError& e) {
      EXPECT_NE(e.Message.find("\"" + path + "\" " + c.Why), std::string::npos) << e.Message;
    }
    WriteText(path, saved);
  }
  WriteText(Place.Folder + "registry.1", ReadText(Place.Folder + "registry.1") + "00HKEY_US");
  EXPECT_THROW(CompareSets(1, 2), ESnapshotError) << "a last line cut short";
}

// A set another program wrote: no file count in its descriptor, and every
// file sorted by the locale's compare ("_" before the letters, "*" before
// them too), where ours puts "_" after "Z". Compared with a set of ours of
// the same system it shows no change; a real change is still found.
TEST_F(SystemSnapshot, ASetInAnotherWritersOrderComparesWithoutFalseChanges) {
  WriteText(Ini("WIN.INI"), "[windows]\r\nload=\r\n[Desktop]\r\nWallpaper=(None)\r\n[_Custom]\r\na=1\r\n");
  WriteText(Ini("SYSTEM.INI"),
            "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\ndevice=*vmm\r\ndevice=x_y.vxd\r\ndevice=xyz.vxd\r\n");
  Dirs.Add("c:\\data\\x_y.txt", 3);
  Dirs.Add("c:\\data\\xyz.txt", 4);
  Reg.SetString(H::CurrentUser, "Software\\Tool", "_x", "1");
  ASSERT_EQ(Take(), 1);

  auto entry = [](int Level, uint32_t Stamp, const std::string& Name) {
    return std::string(1, static_cast<char>('0' + Level)) + EncodeStamp(Stamp) + Name + "\r\n";
  };
  WriteText(Descriptor(2), "[Date]\r\nDate = 12/09/02\r\nTime = 10:15:00\r\n[Inifiles]\r\nSaveIniFiles = True\r\n"
                           "[Registry]\r\nRegClassesRoot = False\r\nRegLocalMachine = False\r\n"
                           "RegCurrentUser = True\r\nRegUsers = False\r\nRegCurrentConfig = False\r\n"
                           "[Disks]\r\nc:\\ = True\r\n");
  WriteText(Place.Folder + "WIN.2", Lines({"[_Custom]", "[_Custom]a=1", "[Desktop]", "[Desktop]Wallpaper=(None)",
                                           "[windows]", "[windows]load="}));
  WriteText(Place.Folder + "SYSTEM.2",
            Lines({"[386Enh]", "[386Enh]device=*vmm", "[boot]", "[boot]shell=Explorer.exe"}));
  WriteText(Place.Folder + "devices.2", Lines({"device=*vmm", "device=x_y.vxd", "device=xyz.vxd"}));
  WriteText(Place.Folder + "registry.2",
            Lines({"00HKEY_CURRENT_USER", "10Software", "20Tool", "31_x", "431", "31Name", "43tool"}));
  WriteText(Place.Folder + "disks.2", "0c:\\\r\n" + entry(1, 7, "data") + entry(2, 1, "a.txt") + entry(2, 2, "b.txt") +
                                          entry(2, 3, "x_y.txt") + entry(2, 4, "xyz.txt"));
  const L unchanged = {"No changes to the disks that were watched", "No changes made to INI file: " + Ini("WIN.INI"),
                       "No changes made to INI file: " + Ini("SYSTEM.INI"), "No changes were made to the registry"};
  EXPECT_EQ(CompareSets(2, 1), unchanged);
  EXPECT_EQ(CompareSets(1, 2), unchanged);

  Dirs.Folders["c:\\data"].erase(Dirs.Folders["c:\\data"].begin() + 2);  // x_y.txt
  Reg.SetString(H::CurrentUser, "Software\\Tool", "_x", "2");
  WriteText(Ini("SYSTEM.INI"), "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\ndevice=*vmm\r\ndevice=xyz.vxd\r\n");
  ASSERT_EQ(Take(), 3);
  EXPECT_EQ(CompareSets(2, 3), (L{"The following directories and files were deleted:(1)",
                                  "c:\\data\\x_y.txt",
                                  "No changes made to INI file: " + Ini("WIN.INI"),
                                  "Changes made to: " + Ini("SYSTEM.INI"),
                                  "Keys deleted from: " + Ini("SYSTEM.INI") + ": (1)",
                                  "[386Enh]device=x_y.vxd",
                                  "Regis try key values changed: (2)",
                                  "HKEY_CURRENT_USER\\Software\\Tool",
                                  "Value \"_x\": from: \"1\" to: \"2\""}));
}

TEST_F(SystemSnapshot, HtmlReport) {
  ASSERT_EQ(Take(), 1);
  Dirs.Add("c:\\data\\new.txt", 5);
  ASSERT_EQ(Take(), 2);
  Setup.Html = true;
  Setup.IdText = "Office PC";
  Setup.DateTimeText = "12/09/02 10:15:00";
  Options.CheckIni = false;
  const L r = CompareSets(1, 2);
  ASSERT_GE(r.size(), 14u);
  EXPECT_EQ(L(r.begin(), r.begin() + 7),
            (L{"<html>", "<body bgcolor=\"#C0C0C0\" link=\"#0000FF\" alink=\"#008000\"", "bgproperties=\"fixed\">",
               "<p align=\"center\"><font color=\"#000000\" size=\"4\">Probewise XP - System Watch Report</font><br>",
               "<font color=\"#000000\" size=\"3\">Office PC</font><br>", "<table border=\"1\">",
               "<tr><td><strong>Area Examined</strong></td><td><strong>Data</strong></td></tr>"}));
  EXPECT_EQ(L(r.begin() + 7, r.begin() + 10),
            (L{"<tr><td>The following directories and files were added:(1)</td><td>&nbsp;</td></tr>",
               "<tr><td>&nbsp;</td><td>c:\\data\\new.txt</td></tr>", "<tr><td>&nbsp;</td><td>&nbsp;</td></tr>"}));
  EXPECT_EQ(r[10], "<tr><td>No changes made to INI file: " + Ini("WIN.INI") + "</td><td>&nbsp;</td></tr>");
  EXPECT_EQ(L(r.end() - 6, r.end() - 3),
            (L{"</table>", "</center></div><font color=\"#000000\" size=\"2\">", "12/09/02 10:15:00<br>"}));
  EXPECT_EQ(L(r.end() - 2, r.end()), (L{"</body>", "</html>"}));
}

TEST(SnapshotChanges, TheMonitorsOwnFilesAndSwapFilesAreIgnoredInAnyCase) {
  TCompareSetup s;
  s.Place.Folder = "C:\\Program Files\\Probewise\\";
  s.CurrentFolder = "C:\\Work\\";
  const struct {
    const char* Path;
    bool Ignored;
    // Left out of the deleted files too.
    bool Monitor = Ignored;
  } cases[] = {
      {"c:\\program files\\probewise\\snapshot.12", true},
      {"c:\\Program Files\\Probewise\\REGISTRY.3", true},
      {"c:\\Program Files\\Probewise\\disks.999", true},
      {"c:\\Program Files\\Probewise\\devices.1", true},
      {"c:\\Program Files\\Probewise\\win.7", true},
      {"c:\\Program Files\\Probewise\\SYSTEM.7", true},
      {"c:\\Program Files\\Probewise\\~prbw1234-5.tmp", true},
      {"c:\\work\\report.txt", true},
      {"c:\\work\\~PRBW9-1.TMP", true},
      {"c:\\pagefile.sys", true, false},
      {"c:\\PAGEFILE.SYS", true, false},
      {"c:\\windows\\user.dat", true, false},
      {"c:\\Program Files\\Probewise\\snapshot.txt", false},
      {"c:\\Program Files\\Probewise\\snapshot.", false},
      {"c:\\Program Files\\Probewise\\report.txt", false},
      {"c:\\Other\\snapshot.1", false},
      {"c:\\Program Files\\Probewise\\sub\\disks.1", false},
      {"c:\\Program Files\\Probewise\\prbw.exe", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsIgnoredChange(c.Path, s), c.Ignored) << c.Path;
    EXPECT_EQ(IsMonitorFile(c.Path, s), c.Monitor) << c.Path;
  }
}

}  // namespace
