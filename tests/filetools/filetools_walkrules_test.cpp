// The file walker's mode table: patterns, attribute sets and which
// entries a search returns.
#include <gtest/gtest.h>

#include "services/walk/FileWalkRules.h"

TEST(FileWalkRules, PatternsByMode) {
  using M = TWalkMode;
  const struct {
    const char* Folder;
    M Mode;
    const char* Pattern;
  } cases[] = {
      {"C:\\Data\\", M::Cleanup, "C:\\Data\\*.*"},
      {"C:\\Data\\", M::OldFiles, "C:\\Data\\*.*"},
      // A file path in the modes that take one: exactly that file.
      {"C:\\Data\\a.txt", M::Cleanup, "C:\\Data\\a.txt"},
      {"C:\\Data\\a.dll", M::ExportScan, "C:\\Data\\a.dll"},
      {"C:\\Data\\a.dll", M::FileDetail, "C:\\Data\\a.dll"},
      {"C:\\Temp", M::OldFiles, "C:\\Temp\\*.*"},
      {"C:\\Temp", M::Orphans, "C:\\Temp\\*.*"},
  };
  for (const auto& c : cases) EXPECT_EQ(WalkPattern(c.Folder, c.Mode), c.Pattern) << c.Folder;
  EXPECT_EQ(WalkAttributes(M::Cleanup), 7u);
  EXPECT_EQ(WalkAttributes(M::FileDetail), 7u);
  EXPECT_EQ(WalkAttributes(M::OldFiles), 63u);
  EXPECT_EQ(WalkSubfolderPath("C:\\A", "B"), "C:\\A\\B\\");
  EXPECT_EQ(WalkSubfolderPath("C:\\A\\", "B"), "C:\\A\\B\\");
}

TEST(FileWalkRules, AttributeSetsKeepOutWhatTheyLack) {
  const struct {
    const char* Name;
    uint32_t Attributes, Set;
    bool Found;
  } cases[] = {
      {"plain file, set 7", faArchive, 7, true},
      {"hidden system read-only file, set 7", faHidden | faSysFile | faReadOnly, 7, true},
      {"folder, set 7", faDirectory, 7, false},
      {"folder, set 63", faDirectory, 63, true},
      {"folder, set 16", faDirectory, faDirectory, true},
      {"hidden folder, set 16", faDirectory | faHidden, faDirectory, false},
      {"file, set 16", faArchive, faDirectory, true},  // the sub-folder walk tests the bit itself
      {"volume label, set 7", faVolumeID, 7, false},
  };
  for (const auto& c : cases) EXPECT_EQ(WalkFindMatches(c.Attributes, c.Set), c.Found) << c.Name;
}

TEST(FileWalkRules, SubfolderWalkEntersPlainFoldersOnly) {
  const struct {
    const char* Name;
    uint32_t Attributes;
    bool Entered;
  } cases[] = {
      {"folder", faDirectory, true},
      {"read-only archived folder", faDirectory | faReadOnly | faArchive, true},
      {"hidden folder", faDirectory | faHidden, false},
      {"system folder", faDirectory | faSysFile, false},
      // A link or junction: the prefix's user folders point back into the
      // home folder, and a walk following them would loop.
      {"folder link", faDirectory | faReparsePoint, false},
      {"file", faArchive, false},
      {"file link", faArchive | faReparsePoint, false},
  };
  for (const auto& c : cases) EXPECT_EQ(WalkEntersFolder(c.Attributes), c.Entered) << c.Name;
}

TEST(FileWalkRules, ProgramFileTestReadsTheShortNameFirst) {
  const struct {
    const char* Short;
    const char* Long;
    bool Program;
  } cases[] = {
      {"", "notepad.exe", true},
      {"", "KERNEL32.DLL", true},
      {"", "vmm.Vxd", true},
      {"", "sound.drv", true},
      {"", "readme.txt", false},
      {"", "exe", false},
      {"", "a.exe.txt", false},
      {"", "a.exes", false},
      {"", "", false},
      // The 8.3 name decides when there is one.
      {"PROG~PAH.EXE", "program with a long name.executable", true},
      {"LONGNA~1.TXT", "long name.exe", false},
      {"", "folder.d\\file", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WalkIsProgramFile(c.Short, c.Long), c.Program) << "'" << c.Short << "' '" << c.Long << "'";
}

TEST(FileWalkRules, IconFileTestTakesEitherName) {
  const struct {
    const char* Short;
    const char* Long;
    bool Icons;
  } cases[] = {
      {"", "setup.exe", true},
      {"", "SHELL32.DLL", true},
      {"", "mixed.Exe", true},
      {"", "sound.drv", false},
      {"", "a.exe.txt", false},
      {"", "", false},
      // Either name will do.
      {"PROG~PAH.EXE", "program with a long name.executable", true},
      {"LONGNA~1.TXT", "long name.dll", true},
      {"LONGNA~1.TXT", "long name.txt", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WalkIsIconFile(c.Short, c.Long), c.Icons) << "'" << c.Short << "' '" << c.Long << "'";
}
