// The file walker on a fixture tree of its own drive (made by with_drive.sh,
// with "loop" a link back to the drive's own folder): what each mode hands
// to its handler, which folders the sub-folder walk enters, a failing
// entry, and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "services/walk/FileWalker.h"
#include "rtl/Files.h"
#include "framework/Progress.h"
#include "rtl/Errors.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"

namespace {

class FileWalkerTest : public TUIClassesTest {
 protected:
  static void SetUpTestSuite() {
    TUIClassesTest::SetUpTestSuite();
    const char* drive = std::getenv("PRBW_TEST_DRIVE");
    ASSERT_NE(drive, nullptr) << "run through with_drive.sh";
    Root = std::string(drive) + "\\";
    for (const char* d : {"sub", "sub\\deeper", "hidden", "empty"}) ASSERT_TRUE(ForceDirectories(Root + d)) << d;
    for (const char* f : {"a.exe", "b.txt", "c.dll", "sub\\d.drv", "sub\\deeper\\e.vxd", "hidden\\f.exe"})
      std::ofstream(Root + f, std::ios::binary) << "MZ";
    SetFileAttributesA((Root + "hidden").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
  }
  void SetUp() override { ProgressForm = new TProgressForm(Application); }
  void TearDown() override { ProgressForm->Free(); }

  // Every entry a whole-tree walk of Folder in Mode hands over, as
  // "folder argument|name", sorted.
  static std::vector<std::string> WalkTree(const std::string& Folder, TWalkMode Mode,
                                           std::vector<std::string>* Progress = nullptr) {
    std::vector<std::string> seen;
    auto handler = [&](const TWalkEntry& E) { seen.push_back(E.Folder + "|" + E.LongName()); };
    ScanFolderFiles(Folder, Mode, 0, handler);
    ScanSubfolders(Folder, Mode, 0, handler, [&](const std::string& T) {
      if (Progress) Progress->push_back(T);
    });
    std::sort(seen.begin(), seen.end());
    return seen;
  }

  static inline std::string Root;
};

TEST_F(FileWalkerTest, TreeWalkSkipsHiddenFoldersAndLinks) {
  std::vector<std::string> progress;
  std::vector<std::string> expected = {
      Root + "|a.exe", Root + "|b.txt", Root + "|c.dll", Root + "sub\\|d.drv", Root + "sub\\deeper\\|e.vxd"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(WalkTree(Root, TWalkMode::SoftwareSearch, &progress), expected);
  // "loop" (a link to the root) and "hidden" are not entered.
  EXPECT_EQ(progress, (std::vector<std::string>{"checking: " + Root + "empty\\", "checking: " + Root + "sub\\",
                                                "checking: " + Root + "sub\\deeper\\"}));
}

TEST_F(FileWalkerTest, ModesWithTheWideSetSeeFoldersAndDots) {
  std::set<std::string> names;
  ScanFolderFiles(Root + "sub", TWalkMode::OldFiles, 0, [&](const TWalkEntry& E) { names.insert(E.LongName()); });
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "d.drv", "deeper"}));
}

TEST_F(FileWalkerTest, FilePathAsPattern) {
  const struct {
    const char* Name;
    std::string Folder;
    std::vector<std::string> Seen;
  } cases[] = {
      {"a file path finds exactly that file", Root + "c.dll", {"c.dll"}},
      {"a folder path without backslash finds nothing", Root + "sub", {}},
      {"a folder with backslash lists it", Root + "sub\\", {"d.drv"}},
      {"a missing file finds nothing", Root + "none.exe", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    ScanFolderFiles(c.Folder, TWalkMode::ExportScan, 0, [&](const TWalkEntry& E) { seen.push_back(E.LongName()); });
    EXPECT_EQ(seen, c.Seen) << c.Name;
  }
}

TEST_F(FileWalkerTest, FailingEntryIsSkippedAlone) {
  // Every entry raises, as a file that cannot be opened does: each is
  // still handed over, whatever the listing's order.
  std::set<std::string> names;
  ScanFolderFiles(Root, TWalkMode::SoftwareSearch, 0, [&](const TWalkEntry& E) {
    names.insert(E.LongName());
    throw EFOpenError("Cannot open file " + E.LongName());
  });
  EXPECT_EQ(names, (std::set<std::string>{"a.exe", "b.txt", "c.dll"}));
}

TEST_F(FileWalkerTest, CancelStopsBeforeTheNextEntryEverywhere) {
  int seen = 0;
  auto handler = [&](const TWalkEntry&) {
    ++seen;
    ProgressForm->Cancelled = true;
  };
  ScanFolderFiles(Root, TWalkMode::SoftwareSearch, 0, handler);
  ScanSubfolders(Root, TWalkMode::SoftwareSearch, 0, handler);
  EXPECT_EQ(seen, 1);
}

}  // namespace
