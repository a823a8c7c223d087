// The new-version check against a local HTTP server on 127.0.0.1 (started
// by topics_with_http.sh, address in PRBW_TEST_HTTP) serving a version file
// that lists this program's own version, one that lists another, and one
// without this program. This executable carries the program's version
// resource (FileVersion "2.60").
#include <gtest/gtest.h>

#include <cstdlib>

#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/VersionCheck.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

namespace {

// The check's own downloads in the temporary folder.
std::vector<std::string> TempDownloads() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((GetTempPath() + "prv*.tmp").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

std::string Server() {
  const char* s = std::getenv("PRBW_TEST_HTTP");
  return s ? s : "";
}

class VersionCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Server().empty()) << "run through topics_with_http.sh";
    Application->SetTitle("Probewise XP");
  }
};

TEST_F(VersionCheckTest, OwnVersionResource) {
  TStringList list;
  TVersionChecker checker(nullptr);
  checker.GetOwnVersionInfo(list);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "2.60");
  EXPECT_EQ(list[1], "Copyright (c) 2002 Brel Software");
  EXPECT_EQ(list[2], "Probewise XP");
  EXPECT_EQ(list[3], "2.60");
  // A file without a version resource leaves the list empty.
  list.Add("stale");
  ReadVersionStrings(Concat({PRBW_TEST_DATA, "\\shell\\versions\\match\\versions.ini"}), list);
  EXPECT_EQ(list.Count(), 0);
  ReadVersionStrings("C:\\no\\such\\file.exe", list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(VersionCheckTest, Outcomes) {
  const std::string noResource = Concat({PRBW_TEST_DATA, "\\shell\\versions\\other\\versions.ini"});
  struct {
    const char* Name;
    const char* Path;
    bool DownloadDlg;
    std::string OwnFile;  // "" this executable
    const char* WantCurrent;
    const char* WantBox;  // "" no box
    UINT WantButtons;
  } cases[] = {
      {"matching", "match/versions.ini", true, "", "2.60",
       "Version at Site\n matches this version, no download necessary!", MB_OK},
      {"differing", "differ/versions.ini", true, "", "2.70",
       "There's a new version 2.70 of this program\nat: Site\nDo you wan't to download it now ?", MB_YESNO},
      {"differing, no download dialog", "differ/versions.ini", false, "", "2.70", "", 0},
      {"not listed", "other/versions.ini", true, "", "", "", 0},
      // No version resource: the own version is empty, so any listed one is new.
      {"no own version", "match/versions.ini", true, noResource, "2.60",
       "There's a new version 2.60 of this program\nat: Site\nDo you wan't to download it now ?", MB_YESNO},
  };
  for (const auto& c : cases) {
    TBoxRecorder boxes;
    TVersionChecker checker(nullptr);
    checker.URLCurrVerFile = Server() + c.Path;
    checker.SiteName = "Site";
    checker.DownloadDlg = c.DownloadDlg;
    checker.OwnFileName = c.OwnFile;
    const size_t before = TempDownloads().size();
    int fired = 0;
    std::string current, download;
    checker.OnGetURL = [&](TObject* Sender, const std::string& Cur, const std::string& Url) {
      EXPECT_EQ(Sender, &checker) << c.Name;
      ++fired;
      current = Cur;
      download = Url;
      EXPECT_EQ(TempDownloads().size(), before + 1) << c.Name;
    };
    checker.CheckVersion();
    EXPECT_EQ(fired, 1) << c.Name;
    EXPECT_EQ(current, c.WantCurrent) << c.Name;
    if (std::string(c.WantBox).empty()) {
      EXPECT_TRUE(boxes.Boxes.empty()) << c.Name << ": " << (boxes.Boxes.empty() ? "" : boxes.Boxes[0].Text);
    } else {
      ASSERT_EQ(boxes.Boxes.size(), 1u) << c.Name;
      EXPECT_EQ(boxes.Boxes[0].Text, c.WantBox) << c.Name;
      EXPECT_EQ(boxes.Boxes[0].Flags & 0xF, c.WantButtons) << c.Name;
    }
    // The download was a file of the check's own and is gone.
    EXPECT_EQ(TempDownloads().size(), before) << c.Name;
  }
}

// Two checks at once (the second one started while the first reads its
// download) never share a file; one given a name keeps it.
TEST_F(VersionCheckTest, EachCheckDownloadsToItsOwnFile) {
  TBoxRecorder boxes;
  const size_t before = TempDownloads().size();
  TVersionChecker outer(nullptr), inner(nullptr);
  outer.URLCurrVerFile = Server() + "match/versions.ini";
  inner.URLCurrVerFile = Server() + "differ/versions.ini";
  std::string innerCurrent;
  size_t during = 0;
  inner.OnGetURL = [&](TObject*, const std::string& Cur, const std::string&) {
    innerCurrent = Cur;
    during = TempDownloads().size();
  };
  std::string outerCurrent;
  outer.OnGetURL = [&](TObject*, const std::string& Cur, const std::string&) {
    inner.CheckVersion();
    outerCurrent = Cur;
  };
  outer.CheckVersion();
  EXPECT_EQ(innerCurrent, "2.70");
  EXPECT_EQ(outerCurrent, "2.60");
  EXPECT_EQ(during, before + 2);
  EXPECT_EQ(TempDownloads().size(), before);

  TVersionChecker named(nullptr);
  named.URLCurrVerFile = Server() + "match/versions.ini";
  named.TempFile = GetTempPath() + "prbw_named_versions.ini";
  DeleteFile(named.TempFile);
  named.CheckVersion();
  EXPECT_TRUE(FileExists(named.TempFile));
  DeleteFile(named.TempFile);
}

// After Yes, only a web address is opened; the server cannot name a
// program to start.
TEST_F(VersionCheckTest, OnlyWebAddressesAreOpened) {
  struct {
    const char* Path;
    const char* WantOpened;  // "" nothing
    const char* WantRefusal;  // "" no second box
  } cases[] = {
      {"differ/versions.ini", "http://www.example.com/probewise/prbw270.zip", ""},
      {"program/versions.ini", "", "The download address \"C:\\windows\\system32\\calc.exe\" is not an http:// or https:// address, so it was not opened."},
  };
  for (const auto& c : cases) {
    TBoxRecorder boxes(IDYES);
    TVersionChecker checker(nullptr);
    checker.URLCurrVerFile = Server() + c.Path;
    std::vector<std::string> opened;
    checker.OpenURL = [&](const std::string& URL) { opened.push_back(URL); };
    checker.CheckVersion();
    ASSERT_GE(boxes.Boxes.size(), 1u) << c.Path;
    EXPECT_EQ(boxes.Boxes[0].Flags & 0xF, static_cast<UINT>(MB_YESNO)) << c.Path;
    if (*c.WantOpened) {
      EXPECT_EQ(opened, std::vector<std::string>{c.WantOpened}) << c.Path;
      EXPECT_EQ(boxes.Boxes.size(), 1u) << c.Path;
    } else {
      EXPECT_TRUE(opened.empty()) << c.Path;
      ASSERT_EQ(boxes.Boxes.size(), 2u) << c.Path;
      EXPECT_EQ(boxes.Boxes[1].Text, c.WantRefusal) << c.Path;
    }
  }
}

TEST_F(VersionCheckTest, FailedDownload) {
  const size_t before = TempDownloads().size();
  for (bool dialog : {true, false}) {
    SCOPED_TRACE(dialog ? "with the failure dialog" : "without the failure dialog");
    TBoxRecorder boxes;
    TVersionChecker checker(nullptr);
    // Nothing listens on port 1 of the loopback address.
    checker.URLCurrVerFile = "http://127.0.0.1:1/versions.ini";
    checker.FailureDlg = dialog;
    int fired = 0;
    checker.OnGetURL = [&](TObject*, const std::string&, const std::string&) { ++fired; };
    checker.CheckVersion();
    EXPECT_EQ(fired, 0);
    if (dialog) {
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text,
                "Couldn't download file with current version information from:\nhttp://127.0.0.1:1/versions.ini !");
    } else {
      EXPECT_TRUE(boxes.Boxes.empty());
    }
  }
  EXPECT_EQ(TempDownloads().size(), before);
}

TEST(VersionChecker, PublishedDefaults) {
  TVersionChecker checker(nullptr);
  EXPECT_EQ(checker.URLCurrVerFile, DefaultVersionFileURL);
  EXPECT_TRUE(checker.FailureDlg);
  EXPECT_TRUE(checker.DownloadDlg);
  EXPECT_EQ(checker.TempFile, "");
  // The notice cannot be changed, not even through a description.
  std::string before = checker.Copyright();
  SetPropertyValue(checker, "Copyright", TPropValue::String("mine"));
  EXPECT_EQ(checker.Copyright(), before);
  SetPropertyValue(checker, "DownloadDlg", TPropValue::Ident("False"));
  EXPECT_FALSE(checker.DownloadDlg);
}

}  // namespace
