// Folder synchronisation on real files in a scratch folder: a one-way pass
// leaves every byte and time of the source as it was (hashes before and
// after) while it brings the target up to date, differences under two
// seconds copy nothing, a read-only target file is reported and the pass
// goes on; then the view as a user works it (boxes, refusals, the splitter
// centred).
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "filetools/FileToolViews.h"
#include "filetools/FolderSync.h"
#include "filetools/FolderSyncView.h"
#include "rtl/Files.h"
#include "rtl/win32.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/splitter/TwoPaneSplitter.h"

namespace {

constexpr int64_t S = SyncTicksPerSecond;
// 2020-01-01 00:00:00 UTC as a file time.
constexpr int64_t T0 = 132'223'104'000'000'000;

std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

FILETIME FileTimeOf(int64_t Ticks) {
  return {static_cast<DWORD>(Ticks & 0xFFFFFFFF), static_cast<DWORD>(static_cast<uint64_t>(Ticks) >> 32)};
}

int64_t WriteTimeOf(const std::string& Path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(Path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                              data.ftLastWriteTime.dwLowDateTime);
}

void WriteFileAt(const std::string& Path, const std::string& Text, int64_t Time) {
  std::ofstream(Path, std::ios::binary) << Text;
  HANDLE h = CreateFileA(Path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Path;
  const FILETIME t = FileTimeOf(Time);
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &t)) << Path;
  CloseHandle(h);
}

uint64_t Fnv1a(const std::string& Bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : Bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Every file below Folder (subfolders too) by relative name: its content
// hash, size, write time and attributes.
std::map<std::string, std::string> TreeState(const std::string& Folder, const std::string& Prefix = "") {
  std::map<std::string, std::string> state;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return state;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      state[Prefix + name + "\\"] = "folder";
      for (auto& [k, v] : TreeState(Folder + name + "\\", Prefix + name + "\\")) state[k] = v;
      continue;
    }
    const std::string path = Folder + name;
    state[Prefix + name] = std::to_string(Fnv1a(ReadText(path))) + " " + std::to_string(found.nFileSizeLow) + " " +
                           std::to_string(WriteTimeOf(path)) + " " + std::to_string(found.dwFileAttributes);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return state;
}

class FolderSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = GetTempPath() + "prbw_foldersync_" + std::to_string(CurrentProcessId()) + "\\";
    Left = Root + "left\\";
    Right = Root + "right\\";
    ForceDirectories(Left + "sub");
    ForceDirectories(Right);
  }
  void TearDown() override { RemoveTestTree(Root); }
  std::string Root, Left, Right;
};

TEST_F(FolderSyncTest, OneWayPassNeverChangesTheSource) {
  WriteFileAt(Left + "older_there.txt", "left new", T0 + 60 * S);
  WriteFileAt(Left + "only_here.txt", "only left", T0);
  WriteFileAt(Left + "newer_there.txt", "left old", T0);
  WriteFileAt(Left + "sub\\deep.txt", "in a subfolder", T0);
  WriteFileAt(Right + "older_there.txt", "right old", T0);
  WriteFileAt(Right + "newer_there.txt", "right new", T0 + 60 * S);
  WriteFileAt(Right + "only_there.txt", "only right", T0);
  const auto before = TreeState(Left);

  std::vector<std::string> seen;
  const TSyncOutcome out = SyncFolder(Left, Right, false, [&](const std::string& Name) {
    seen.push_back(Name);
    return true;
  });

  EXPECT_EQ(TreeState(Left), before) << "the source is only read";
  EXPECT_EQ(out.Copied, 2);
  EXPECT_TRUE(out.Failed.empty());
  EXPECT_EQ(seen.size(), 3u) << "each file of the source, no subfolder";
  EXPECT_EQ(ReadText(Right + "older_there.txt"), "left new");
  EXPECT_EQ(WriteTimeOf(Right + "older_there.txt"), T0 + 60 * S) << "a copy keeps the time";
  EXPECT_EQ(ReadText(Right + "only_here.txt"), "only left");
  EXPECT_EQ(ReadText(Right + "newer_there.txt"), "right new");
  EXPECT_EQ(ReadText(Right + "only_there.txt"), "only right");
  EXPECT_FALSE(FileExists(Right + "sub\\deep.txt"));
  EXPECT_FALSE(FileExists(Right + "deep.txt"));

  // Only files in both: the new one stays behind.
  WriteFileAt(Left + "later.txt", "later", T0);
  EXPECT_EQ(SyncFolder(Left, Right, true).Copied, 0);
  EXPECT_FALSE(FileExists(Right + "later.txt"));

  // The other way round the target's newer file comes back, and the
  // right folder is the untouched source now.
  const auto right = TreeState(Right);
  SyncFolder(Right, Left, false);
  EXPECT_EQ(TreeState(Right), right);
  EXPECT_EQ(ReadText(Left + "newer_there.txt"), "right new");
  EXPECT_EQ(ReadText(Left + "only_there.txt"), "only right");
}

TEST_F(FolderSyncTest, DifferencesUnderTwoSecondsCopyNothing) {
  struct TCase {
    const char* Name;
    int64_t Source, Target;
    bool Copied;
  };
  const TCase cases[] = {
      {"a.txt", T0 + 19 * S / 10, T0, false},
      {"b.txt", T0 + 2 * S, T0 + S, false},  // across an even second
      {"c.txt", T0, T0 + 19 * S / 10, false},
      {"d.txt", T0 + 2 * S, T0, true},
  };
  for (const TCase& c : cases) {
    WriteFileAt(Left + c.Name, "source", c.Source);
    WriteFileAt(Right + c.Name, "target", c.Target);
  }
  EXPECT_EQ(SyncFolder(Left, Right, false).Copied, 1);
  for (const TCase& c : cases) EXPECT_EQ(ReadText(Right + c.Name), c.Copied ? "source" : "target") << c.Name;
}

TEST_F(FolderSyncTest, ReadOnlyTargetIsReportedAndThePassGoesOn) {
  WriteFileAt(Left + "a_locked.txt", "new", T0 + 60 * S);
  WriteFileAt(Left + "b_free.txt", "new", T0 + 60 * S);
  WriteFileAt(Right + "a_locked.txt", "old", T0);
  WriteFileAt(Right + "b_free.txt", "old", T0);
  SetFileAttributesA((Right + "a_locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);

  const TSyncOutcome out = SyncFolder(Left, Right, false);
  ASSERT_EQ(out.Failed.size(), 1u);
  EXPECT_EQ(out.Failed[0].Path, Right + "a_locked.txt");
  EXPECT_FALSE(out.Failed[0].Reason.empty());
  EXPECT_EQ(out.Copied, 1);
  EXPECT_EQ(ReadText(Right + "a_locked.txt"), "old");
  EXPECT_EQ(ReadText(Right + "b_free.txt"), "new");
  EXPECT_NE(SyncOutcomeText(out).find("1 file could not be copied"), std::string::npos);
}

TEST_F(FolderSyncTest, MissingFolderRaisesBeforeAnyCopy) {
  WriteFileAt(Left + "a.txt", "a", T0);
  EXPECT_THROW(SyncFolder(Left, Root + "missing\\", false), EFolderSyncError);
  EXPECT_THROW(SyncFolder(Root + "missing\\", Right, false), EFolderSyncError);
  try {
    SyncFolder(Left, Root + "missing", false);
  } catch (const EFolderSyncError& e) {
    EXPECT_NE(e.Message.find(Root + "missing\\"), std::string::npos) << e.Message;
  }
  EXPECT_EQ(TreeState(Right).size(), 0u);
}

// ---- The view ----

using TTestHost = TTestViewHost;

class FolderSyncViewTest : public FolderSyncTest {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    FolderSyncTest::SetUp();
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetCaption("Probewise XP");
    Form->SetBounds(0, 0, 900, 560);
    auto panel = [&](const char* Name, TWinControl* Parent, TAlign Align, int Width = 100) {
      auto* p = new TPanel(Form);
      p->SetName(Name);
      p->SetParent(Parent);
      p->SetAlign(Align);
      p->SetWidth(Width);
      p->SetBevelOuter(TBevelCut::bvNone);
      return p;
    };
    TPanel* data = panel("DataPanel", Form, TAlign::alClient);
    TPanel* sync = panel("DirSynchPanel", data, TAlign::alClient);
    panel("Panel20", sync, TAlign::alLeft, 220);
    panel("PN2", sync, TAlign::alClient);
    Host.Form = Form;
    Host.Shown = ViewNumber(TViewId::FolderSync);
    Views = std::make_unique<TViewRegistry>();
    RegisterFileToolViews(*Views);
    Views->Install(Host);
    Form->Show();
    View = static_cast<TFolderSyncView*>(Views->Find(TViewId::FolderSync));
    View->Build(Host);
    View->Fill(Host);
    Pump();
  }
  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    FolderSyncTest::TearDown();
  }
  void Choose(const std::string& LeftFolder, const std::string& RightFolder) {
    ASSERT_TRUE(View->Tree(0)->SetPath(LeftFolder)) << LeftFolder;
    ASSERT_TRUE(View->Tree(1)->SetPath(RightFolder)) << RightFolder;
    Pump();
  }
  void Click(const char* Button) {
    Host.Named<TButton>(Button)->Click();
    Pump();
  }
  // 0 the left list, 1 the right one.
  TShellListView* List(int Side) { return View->List(Side); }
  TForm* Form = nullptr;
  TTestHost Host;
  std::unique_ptr<TViewRegistry> Views;
  TFolderSyncView* View = nullptr;
};

TEST_F(FolderSyncViewTest, PanesHoldTreesAndListsAndTheBarIsCentred) {
  auto* splitter = Host.Named<TTwoPaneSplitter>("TwoPaneSplitter1");
  EXPECT_EQ(splitter->Orientation(), TSplitterOrientation::soVertical);
  EXPECT_EQ(splitter->Thickness(), 2);
  EXPECT_GT(splitter->ClientWidth(), 300);
  EXPECT_EQ(splitter->Position(), (splitter->ClientWidth() - 2) / 2);
  EXPECT_EQ(View->Tree(0)->Parent(), splitter->Pane1());
  EXPECT_EQ(List(1)->Parent(), splitter->Pane2());
  // Shown again after the user moved the bar: centred again.
  splitter->SetPosition(40);
  View->Fill(Host);
  EXPECT_EQ(splitter->Position(), (splitter->ClientWidth() - 2) / 2);

  // The list follows its tree.
  WriteFileAt(Left + "shown.txt", "x", T0);
  Choose(Left, Right);
  TShellListView* list = List(0);
  EXPECT_EQ(list->Folder(), Left);
  ASSERT_EQ(list->Items().Count(), 2);
  EXPECT_EQ(list->Items()[0]->Caption(), "sub") << "folders first";
  EXPECT_EQ(list->Items()[0]->SubItems()[1], "File Folder");
  EXPECT_EQ(list->Items()[1]->Caption(), "shown.txt");
  EXPECT_EQ(list->Items()[1]->SubItems()[0], "1 KB");
  EXPECT_EQ(list->Items()[1]->SubItems()[1], "TXT File");
}

TEST_F(FolderSyncViewTest, ButtonsAskThenCopyAndTellTheOutcome) {
  WriteFileAt(Left + "l.txt", "left", T0 + 60 * S);
  WriteFileAt(Right + "l.txt", "right", T0);
  WriteFileAt(Right + "r.txt", "right only", T0);
  WriteFileAt(Right + "ro.txt", "old", T0);
  WriteFileAt(Left + "ro.txt", "new", T0 + 60 * S);
  SetFileAttributesA((Right + "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  Choose(Left, Right);
  const auto left = TreeState(Left);
  {
    TBoxRecorder boxes(IDNO);
    Click("Synch1");
    EXPECT_EQ(boxes.Texts().size(), 1u) << "only the question";
    EXPECT_EQ(ReadText(Right + "l.txt"), "right") << "No copies nothing";
  }
  {
    TBoxRecorder boxes(IDYES);
    Click("Synch1");
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0].rfind("Are you sure you want to send newer files from the folder on the left", 0), 0u);
    EXPECT_EQ(boxes.Texts()[1],
              "Synchronization finished, but 1 file could not be copied:\r\n" + Right + "ro.txt: " +
                  SysErrorMessage(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(TreeState(Left), left) << "Send Newer --> never writes to the left folder";
  EXPECT_EQ(ReadText(Right + "l.txt"), "left");
  EXPECT_EQ(Form->Caption(), "Probewise XP") << "the caption comes back";
  EXPECT_FALSE(Host.Busy);
  bool listed = false;
  for (int i = 0; i < List(1)->Items().Count(); ++i)
    listed |= List(1)->Items()[i]->Caption() == "l.txt";
  EXPECT_TRUE(listed);
  {
    TBoxRecorder boxes(IDYES);
    Click("BitBtn10");
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], "Synchronization complete...");
    EXPECT_EQ(ReadText(Left + "r.txt"), "right only");
  }
}

TEST_F(FolderSyncViewTest, RefusedPairsAndBusyCopyNothing) {
  WriteFileAt(Left + "a.txt", "a", T0);
  {
    TBoxRecorder boxes(IDYES);
    Click("Button1");  // no folders chosen yet
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], "error: unable to sync..") << "said once, and no completion";
  }
  Choose(Left, Left);
  {
    TBoxRecorder boxes(IDYES);
    Click("Synch1");
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], "error: unable to sync..");
  }
  Choose(Left, Right);
  Host.Busy = true;
  {
    TBoxRecorder boxes(IDYES);
    Click("Button1");
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  }
  Host.Busy = false;
  EXPECT_FALSE(FileExists(Right + "a.txt"));
  {
    TBoxRecorder boxes(IDYES);
    Click("Button1");
    EXPECT_EQ(boxes.Texts().back(), "Synchronization complete...");
  }
  EXPECT_TRUE(FileExists(Right + "a.txt"));
}

}  // namespace
