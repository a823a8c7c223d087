// The drive scanner on scratch trees (64-bit sizes of a sparse 5 GiB file,
// slack, a time past 2300, a drive without a cluster size, cancel, the
// entries FindFirstFileA lists), and the
// disk evaluation view through a host of the test's own: duplicates only
// after a scan, the duplicate list with its counts, sorting, copying,
// deleting and printing, the folder tree's images, and leaving the view
// during a scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "filetools/DiskEvalView.h"
#include "filetools/DupDlg.h"
#include "filetools/ScanThread.h"
#include "services/print/PrintSetup.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinDateTime.h"
#include "rtl/win32.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/Clipbrd.h"
#include "ui/Dialogs.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/Forms.h"
#include "ui/HeaderControl.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"

namespace {

void MakeFile(const std::string& Path, uint64_t Size) {
  HANDLE h = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Path;
  if (Size > (1u << 20)) {
    // Sparse on the host: only the end is set.
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(Size);
    SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
  } else if (Size) {
    std::string bytes(static_cast<size_t>(Size), 'x');
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(Size), &written, nullptr);
  }
  CloseHandle(h);
}

void SetWriteYear(const std::string& Path, WORD Year) {
  SYSTEMTIME st{};
  st.wYear = Year;
  st.wMonth = 6;
  st.wDay = 1;
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  HANDLE h = CreateFileA(Path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = ExcludeTrailingBackslash(GetTempPath()) + "\\prbw_diskeval_" + std::to_string(CurrentProcessId());
    RemoveTestTree(Dir);
    ForceDirectories(Dir);
  }
  void TearDown() override { RemoveTestTree(Dir); }
  std::unique_ptr<TScanThread> Scan(std::function<bool()> Cancel = {}) {
    auto scan = std::make_unique<TScanThread>();
    scan->DriveLetter = UpperCase(Dir.substr(0, 1));
    scan->StartPath = Dir;
    scan->CancelRequested = std::move(Cancel);
    scan->Resume();
    scan->WaitFor();
    return scan;
  }
  std::string Dir;
};

const TFileInfo* FindFile(const std::vector<TFileInfo*>& Flat, const std::string& Name) {
  for (const TFileInfo* f : Flat)
    if (f->Name == Name) return f;
  return nullptr;
}

using ScanThreadTest = ScratchTest;

TEST_F(ScanThreadTest, SizesSlackTimesAndTotals) {
  MakeFile(Dir + "\\one.txt", 1);
  MakeFile(Dir + "\\four.bin", 4096);
  ForceDirectories(Dir + "\\sub");
  MakeFile(Dir + "\\sub\\big.img", 5ull << 30);
  MakeFile(Dir + "\\future.txt", 10);
  SetWriteYear(Dir + "\\future.txt", 2300);
  auto scan = Scan();
  ASSERT_EQ(scan->ErrorText, "");
  ASSERT_TRUE(scan->Root);
  const uint32_t cluster = scan->ClusterSize;
  ASSERT_GT(cluster, 0u);
  EXPECT_EQ(scan->VolumeText.substr(scan->VolumeText.size() - 5), " (" + scan->DriveLetter + ":)");
  ASSERT_EQ(scan->FlatList.size(), 4u);

  const TFileInfo* one = FindFile(scan->FlatList, "one.txt");
  const TFileInfo* four = FindFile(scan->FlatList, "four.bin");
  const TFileInfo* big = FindFile(scan->FlatList, "big.img");
  const TFileInfo* future = FindFile(scan->FlatList, "future.txt");
  ASSERT_TRUE(one && four && big && future);
  EXPECT_EQ(one->Slack, cluster - 1);
  EXPECT_EQ(four->Slack, 4096 % cluster ? cluster - 4096 % cluster : 0);
  EXPECT_EQ(big->Size, 5ull << 30);
  EXPECT_EQ(big->Slack, SlackOf(5ull << 30, cluster));
  EXPECT_EQ(future->Modified, 0);
  EXPECT_GT(one->Modified, 0);
  EXPECT_EQ(GetFullPath(*big), Dir + "\\sub\\big.img");

  uint64_t total = 0, slack = 0;
  for (const TFileInfo* f : scan->FlatList) total += f->Size + f->Slack, slack += f->Slack;
  EXPECT_EQ(scan->Root->Size, total);
  EXPECT_EQ(scan->Root->Slack, slack);
  EXPECT_EQ(scan->Root->FileCount, 4);
  EXPECT_EQ(scan->Root->FolderCount, 1);
  EXPECT_EQ(scan->Root->Name, Dir);
  EXPECT_EQ(scan->FoldersDone, 2);
}

TEST_F(ScanThreadTest, DriveWithoutClusterSizeEndsWithItsError) {
  const DWORD used = GetLogicalDrives();
  char free = 0;
  for (int i = 25; i >= 3 && !free; --i)
    if (!(used & (1u << i))) free = static_cast<char>('A' + i);
  ASSERT_NE(free, 0);
  auto scan = std::make_unique<TScanThread>();
  scan->DriveLetter = std::string(1, free);
  scan->StartPath = std::string(1, free) + ":";
  scan->Resume();
  scan->WaitFor();
  EXPECT_EQ(scan->ErrorText.rfind("Cannot read the cluster size of drive " + std::string(1, free) + ":\\.", 0), 0u)
      << scan->ErrorText;
  EXPECT_FALSE(scan->Root);
}

TEST_F(ScanThreadTest, CancelKeepsTotalsOfWhatWasListed) {
  for (int d = 0; d < 4; ++d) {
    ForceDirectories(Dir + "\\d" + std::to_string(d));
    for (int f = 0; f < 3; ++f) MakeFile(Dir + "\\d" + std::to_string(d) + "\\f" + std::to_string(f), 100);
  }
  int asked = 0;
  auto scan = Scan([&] { return ++asked >= 2; });
  ASSERT_TRUE(scan->Root);
  EXPECT_TRUE(scan->Stopped());
  EXPECT_GT(scan->FlatList.size(), 0u);
  EXPECT_LT(scan->FlatList.size(), 12u);
  uint64_t total = 0;
  for (const TFileInfo* f : scan->FlatList) total += f->Size + f->Slack;
  EXPECT_EQ(scan->Root->Size, total);
  EXPECT_EQ(scan->Root->FileCount, static_cast<int32_t>(scan->FlatList.size()));
}

std::string ExactText(TDateTime Time) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", Time);
  return text;
}

// What FindFirstFileA lists below Folder, depth first, each folder's
// entries in their listing order: "path size time" a file, "path\" a
// folder.
void ListWithFindFirstFile(const std::string& Folder, std::vector<std::string>& Lines) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((Folder + "\\*.*").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE) << Folder;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = Folder + "\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Lines.push_back(path + "\\");
      ListWithFindFirstFile(path, Lines);
    } else {
      TDateTime local = 0;
      ASSERT_TRUE(FileTimeToLocalDateTime(found.ftLastWriteTime, local)) << path;
      const uint64_t size = static_cast<uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
      Lines.push_back(path + " " + std::to_string(size) + " " + ExactText(KeptModTime(local)));
    }
  } while (FindNextFileA(find, &found));
  FindClose(find);
}

// The same lines from a scanned tree: its files in the flat list's order,
// a folder where the walk entered it.
void ListScanned(const TDiskScan& Scan, std::vector<std::string>& Lines) {
  std::vector<const TDirInfo*> entered;
  for (const TFileInfo* f : Scan.FlatList) {
    std::vector<const TDirInfo*> chain;
    for (const TDirInfo* d = f->Parent; d && d != Scan.Root.get(); d = d->Parent) chain.insert(chain.begin(), d);
    for (const TDirInfo* d : chain)
      if (std::find(entered.begin(), entered.end(), d) == entered.end()) {
        entered.push_back(d);
        Lines.push_back(GetFullPath(*d) + "\\");
      }
    Lines.push_back(GetFullPath(*f) + " " + std::to_string(f->Size) + " " + ExactText(f->Modified));
  }
}

// The walk lists what FindFirstFileA does, in its order, on the thread and
// off it: a folder of several listing batches with folders inside it
// (whose listing must not disturb the rest of the folder's), names outside
// ASCII (one the code page has, one it has not), a hidden file and a
// folder holding only a file.
TEST_F(ScanThreadTest, ListsWhatFindFirstFileLists) {
  const std::string big = Dir + "\\big";
  ForceDirectories(big + "\\inner\\deeper");
  ForceDirectories(big + "\\lone");
  MakeFile(big + "\\lone\\only.txt", 3);
  for (int i = 0; i < 800; ++i) {
    MakeFile(big + "\\a file name long enough for a folder of several listing batches, " + std::to_string(i), i % 9);
    if (i % 300 == 0) MakeFile(big + "\\inner\\i" + std::to_string(i), 1);
  }
  MakeFile(big + "\\inner\\deeper\\d.bin", 4097);
  MakeFile(Dir + "\\.hidden", 2);
  // Named in UTF-16: the clean-up by ANSI names cannot remove the second.
  struct TWideFiles {
    std::vector<std::wstring> Paths;
    ~TWideFiles() {
      for (const std::wstring& p : Paths) DeleteFileW(p.c_str());
    }
  } wide;
  for (const wchar_t* name : {L"\\caf\u00e9.txt", L"\\\u0416.txt"}) {
    wide.Paths.push_back(std::wstring(Dir.begin(), Dir.end()) + name);
    HANDLE h = CreateFileW(wide.Paths.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  std::vector<std::string> want;
  ListWithFindFirstFile(Dir, want);
  ASSERT_EQ(want.size(), 808u + 4);

  auto thread = Scan();
  ASSERT_EQ(thread->ErrorText, "");
  TDiskScan alone;
  alone.DriveLetter = thread->DriveLetter;
  alone.StartPath = Dir;
  alone.Run();
  ASSERT_EQ(alone.ErrorText, "");
  for (const TDiskScan* scan : {static_cast<const TDiskScan*>(thread.get()), static_cast<const TDiskScan*>(&alone)}) {
    SCOPED_TRACE(scan == &alone ? "on the calling thread" : "on the scan thread");
    std::vector<std::string> got;
    ListScanned(*scan, got);
    EXPECT_EQ(got, want);
    EXPECT_EQ(scan->Root->FileCount, 808);
    EXPECT_EQ(scan->Root->FolderCount, 4);
    EXPECT_EQ(scan->FoldersDone, 5);
  }
}

// ---- the view ----

using TTestHost = TTestViewHost;

class DiskEvalViewTest : public ScratchTest {
 protected:
  static void SetUpTestSuite() { RegisterUIComponentClasses(); }
  void SetUp() override {
    ScratchTest::SetUp();
    ProgressForm = new TProgressForm(Application);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 820, 520);
    auto* data = new TPanel(Form);
    data->SetName("DataPanel");
    data->SetParent(Form);
    data->SetAlign(TAlign::alClient);
    auto* panel = new TPanel(Form);
    panel->SetName("DiskEvalPanel");
    panel->SetParent(data);
    panel->SetAlign(TAlign::alClient);
    auto* left = new TPanel(Form);
    left->SetName("LeftPanel");
    left->SetParent(panel);
    left->SetWidth(200);
    left->SetAlign(TAlign::alLeft);
    auto* right = new TPanel(Form);
    right->SetName("RightPanel");
    right->SetParent(panel);
    right->SetAlign(TAlign::alClient);
    Host.Form = Form;
    Host.Shown = 31;
    // As navigation does: the current view goes, view 31 is built again.
    Host.OnBuildView = [this](int Id) {
      Host.TearDownSlots();
      Host.Shown = Id;
      if (Id == 31) View.Build(Host);
    };
    View.Install(Host);
    View.Build(Host);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    View.CanLeave(Host);
    Host.TearDownSlots();
    delete Form;
    delete ProgressForm;
    ProgressForm = nullptr;
    ScratchTest::TearDown();
  }
  void ScanAndWait() {
    Host.Named<TDirectoryListBox>("DirectoryListBox1")->SetDirectory(Dir);
    View.ScanButClick(nullptr);
    for (int i = 0; i < 2000 && View.Scanning(); ++i) PumpFor(5);
    ASSERT_FALSE(View.Scanning());
  }
  TForm* Form = nullptr;
  TTestHost Host;
  TDiskEvalView View;
};

TEST_F(DiskEvalViewTest, ScanShowsTreeThenDuplicates) {
  ForceDirectories(Dir + "\\x");
  ForceDirectories(Dir + "\\y");
  MakeFile(Dir + "\\a.txt", 300);
  MakeFile(Dir + "\\x\\A.TXT", 300);   // names differing in case only
  MakeFile(Dir + "\\y\\a.txt", 300);   // a third copy
  MakeFile(Dir + "\\y\\other.txt", 300);
  MakeFile(Dir + "\\x\\other.txt", 301);  // same name, other size
  auto* dups = Host.Named<TControl>("BitBtn11");
  EXPECT_FALSE(dups->Enabled());  // nothing scanned yet

  ScanAndWait();
  EXPECT_TRUE(dups->Enabled());
  EXPECT_FALSE(Host.Busy);
  ASSERT_TRUE(View.Root());
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_EQ(tree->Items().Count(), 3);
  EXPECT_EQ(tree->Items().Item(0)->Text(), Dir);
  EXPECT_EQ(Host.Named<TLabel>("PathLabel")->Caption(), Dir);
  ASSERT_EQ(View.Shown().size(), 3u);  // x, y, a.txt by size
  EXPECT_EQ(Host.Status[3], "2 dirs, 5 files, " + SizeText(View.Root()->Size) + " bytes");

  TBoxRecorder boxes(IDYES);
  std::vector<std::string> names, printed;
  std::string clip, subtitle;
  std::string totals;
  View.OnDupForm = [&](TDupForm& F) {
    totals = F.StatusBar1->SimpleText();
    for (TFileInfo* f : F.Duplicates()) names.push_back(GetFullPath(*f));
    F.FileHeaderSectionClick(F.FileHeader, 2);
    EXPECT_NE(boxes.Find("You may only sort by Name or Size"), nullptr);
    F.ListBox1->SetSelected(0, true);
    F.ListBox1->SetSelected(2, true);
    F.CopyButClick(nullptr);
    clip = Clipboard().AsText();
    Host.OnModalDialog = [&](TForm& P) {
      auto& setup = dynamic_cast<TPrintSetup&>(P);
      subtitle = setup.Subtitle;
      EXPECT_EQ(setup.ListView, nullptr);
      for (int i = 0; i < setup.Lines->Count(); ++i) printed.push_back(setup.Lines->Get(i));
      return mrCancel;
    };
    F.BitBtn1Click(nullptr);
    for (int i = 0; i < 3; ++i) F.ListBox1->SetSelected(i, i == 1);
    F.DelButClick(nullptr);
  };
  View.BitBtn11Click(nullptr);

  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], Dir + "\\a.txt");
  EXPECT_EQ(names[1], Dir + "\\x\\A.TXT");
  EXPECT_EQ(names[2], Dir + "\\y\\a.txt");
  EXPECT_EQ(Host.Status[0], "Duplicates = 2");
  EXPECT_EQ(Host.Status[1], "Lost Space (to duplicates) = 600 bytes");
  EXPECT_EQ(totals, "Duplicates = 2; Lost Space (to duplicates) = 600 bytes") << "where the clock leaves them";
  // The clipboard lists the selection from the last row up.
  EXPECT_EQ(clip.substr(0, 10), "a.txt\t300\t");
  EXPECT_NE(clip.find(Dir + "\\y\\a.txt\r\n"), std::string::npos);
  EXPECT_LT(clip.find(Dir + "\\y\\a.txt"), clip.find(Dir + "\\a.txt\r\n"));
  EXPECT_EQ(subtitle, "Duplicate Files");
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[1].substr(0, 10), "A.TXT 300 ");
  EXPECT_FALSE(FileExists(Dir + "\\x\\A.TXT"));
  EXPECT_NE(boxes.Find("Delete: " + Dir + "\\x\\A.TXT?"), nullptr);
  EXPECT_NE(boxes.Find(Dir + "\\x\\A.TXT deleted!"), nullptr);
  // Through view 34 and back: the tree of the held result shows again.
  EXPECT_EQ(Host.BuiltViews, (std::vector<int>{34, 31}));
  EXPECT_EQ(Host.SlotAs<TTreeView>(TViewSlot::Tree)->Items().Count(), 3);
  EXPECT_TRUE(dups->Enabled());
}

// Pixels of Colour in the image cell left of a node's text.
int NodeImagePixels(TTreeView& Tree, TTreeNode& Node, COLORREF Colour) {
  RECT r{};
  const HTREEITEM item = Node.ItemId();
  std::memcpy(&r, &item, sizeof(item));
  if (!SendMessageA(Tree.Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return -1;
  HDC dc = GetDC(Tree.Handle());
  int n = 0;
  for (int y = r.top; y < r.top + 16 && y < r.bottom; ++y)
    for (int x = r.left - 24; x < r.left; ++x) n += GetPixel(dc, x, y) == Colour;
  ReleaseDC(Tree.Handle(), dc);
  return n;
}

// The folder tree shows its images: a folder beside every node, and an
// open folder beside the selected one.
TEST_F(DiskEvalViewTest, TreeShowsFolderImages) {
  ForceDirectories(Dir + "\\x");
  ForceDirectories(Dir + "\\y");
  MakeFile(Dir + "\\x\\a.txt", 10);
  ScanAndWait();
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  ASSERT_EQ(tree->Items().Count(), 3);
  ASSERT_NE(tree->Images(), nullptr);
  EXPECT_EQ(tree->Images()->Count(), 3) << "folder, open folder, file";
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(tree->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)),
            tree->Images()->Handle());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tree->Items().Item(i)->ImageIndex(), 0) << i;
    EXPECT_EQ(tree->Items().Item(i)->SelectedIndex(), 1) << i;
  }
  tree->Update();
  Pump();
  const COLORREF folder = RGB(0xF5, 0xD4, 0x4C), flap = RGB(0xFA, 0xE8, 0x9C);
  TTreeNode* root = tree->Items().Item(0);
  TTreeNode* child = tree->Items().Item(1);
  ASSERT_EQ(tree->Selected(), root);
  EXPECT_GT(NodeImagePixels(*tree, *root, flap), 10) << "the selected folder is open";
  EXPECT_GT(NodeImagePixels(*tree, *child, folder), 50) << "a closed folder";
  EXPECT_EQ(NodeImagePixels(*tree, *child, flap), 0);
  tree->SetSelected(child);
  tree->Update();
  Pump();
  EXPECT_GT(NodeImagePixels(*tree, *child, flap), 10) << "the new selection opens";
  EXPECT_EQ(NodeImagePixels(*tree, *root, flap), 0);
}

TEST_F(DiskEvalViewTest, DeleteFailureIsReportedAndCancelledScanKeepsPartialTree) {
  ForceDirectories(Dir + "\\x");
  MakeFile(Dir + "\\same", 5);
  MakeFile(Dir + "\\x\\same", 5);
  ScanAndWait();
  // Gone before the user deletes it: the list says so and goes on.
  DeleteFileA((Dir + "\\same").c_str());
  TBoxRecorder boxes(IDYES);
  View.OnDupForm = [&](TDupForm& F) {
    F.ListBox1->SetSelected(0, true);
    F.ListBox1->SetSelected(1, true);
    F.DelButClick(nullptr);
  };
  View.BitBtn11Click(nullptr);
  EXPECT_NE(boxes.Find("could not delete: " + Dir + "\\same"), nullptr);
  EXPECT_NE(boxes.Find(Dir + "\\x\\same deleted!"), nullptr);
}

TEST_F(DiskEvalViewTest, LeavingTheViewStopsTheScan) {
  for (int d = 0; d < 60; ++d) {
    const std::string sub = Dir + "\\d" + std::to_string(d);
    ForceDirectories(sub);
    for (int f = 0; f < 5; ++f) MakeFile(sub + "\\f" + std::to_string(f), 10);
  }
  Host.Named<TDirectoryListBox>("DirectoryListBox1")->SetDirectory(Dir);
  TBoxRecorder errors;
  View.ScanButClick(nullptr);
  EXPECT_TRUE(Host.Busy);
  // Under way: the first folder's progress line is in.
  for (int i = 0; i < 2000 && Host.ProgressTexts.empty(); ++i) PumpFor(1);
  ASSERT_FALSE(Host.ProgressTexts.empty());
  EXPECT_TRUE(View.CanLeave(Host));
  EXPECT_EQ(errors.Texts(), std::vector<std::string>{});
  EXPECT_FALSE(View.Scanning());
  EXPECT_FALSE(Host.Busy);
  ASSERT_TRUE(View.Root());
  EXPECT_TRUE(Host.Named<TControl>("BitBtn11")->Enabled());
  uint64_t total = 0;
  for (const TFileInfo* f : View.FlatList()) total += f->Size + f->Slack;
  EXPECT_EQ(View.Root()->Size, total);
  EXPECT_EQ(View.Root()->FileCount, static_cast<int32_t>(View.FlatList().size()));
  // A second click while busy is refused.
  Host.Busy = true;
  View.ScanButClick(nullptr);
  EXPECT_FALSE(View.Scanning());
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  Host.Busy = false;
}

// Opened again, the view reads its folder list again: a folder made while
// it was away shows; a folder shown that went meanwhile gives its drive's
// root.
TEST_F(DiskEvalViewTest, OpenedAgainTheFolderListReadsTheDisk) {
  auto* folders = Host.Named<TDirectoryListBox>("DirectoryListBox1");
  ASSERT_TRUE(folders->SetDirectory(Dir));
  auto listed = [&](const std::string& Name) {
    for (int i = 0; i < folders->Items().Count(); ++i)
      if (folders->Items().Get(i) == Name) return true;
    return false;
  };
  ForceDirectories(Dir + "\\made while away");
  EXPECT_FALSE(listed("made while away"));
  Host.BuildView(31);
  EXPECT_EQ(folders->Directory(), Dir);
  EXPECT_TRUE(listed("made while away"));

  ASSERT_TRUE(folders->SetDirectory(Dir + "\\made while away"));
  ASSERT_TRUE(RemoveDir(Dir + "\\made while away"));
  Host.BuildView(31);
  const char drive = Host.Named<TDriveComboBox>("DriveComboBox2")->Drive();
  EXPECT_EQ(folders->Directory(), std::string(1, static_cast<char>(toupper(drive))) + ":\\");
}

}  // namespace

// ---- the controls ----

namespace {

class FileCtrlsTest : public ScratchTest {
 protected:
  static void SetUpTestSuite() { RegisterUIComponentClasses(); }
};

TEST_F(FileCtrlsTest, DirectoryListShowsPathThenSubfoldersAndFollowsTheDriveCombo) {
  ForceDirectories(Dir + "\\beta");
  ForceDirectories(Dir + "\\Alpha");
  MakeFile(Dir + "\\file.txt", 1);
  auto form = std::make_unique<TForm>(nullptr);
  auto* dirs = new TDirectoryListBox(form.get());
  dirs->SetParent(form.get());
  auto* drives = new TDriveComboBox(form.get());
  drives->SetParent(form.get());
  drives->DirList = dirs;
  int changes = 0;
  dirs->OnChange = [&](TObject*) { ++changes; };

  ASSERT_TRUE(dirs->SetDirectory(Dir + "\\"));
  EXPECT_EQ(dirs->Directory(), Dir);
  EXPECT_EQ(changes, 1);
  const int n = dirs->Items().Count();
  ASSERT_GE(n, 4);
  EXPECT_EQ(dirs->ItemPath(0), UpperCase(Dir.substr(0, 1)) + ":\\");
  EXPECT_EQ(dirs->ItemPath(dirs->CurrentRow()), Dir);
  // Subfolders only, without regard to case; no files.
  EXPECT_EQ(dirs->Items().Get(n - 2), "Alpha");
  EXPECT_EQ(dirs->Items().Get(n - 1), "beta");
  EXPECT_EQ(dirs->ItemPath(n - 1), Dir + "\\beta");
  EXPECT_EQ(dirs->CurrentRow(), n - 3);

  EXPECT_FALSE(dirs->SetDirectory(Dir + "\\file.txt"));
  EXPECT_FALSE(dirs->SetDirectory(Dir + "\\missing"));
  EXPECT_EQ(dirs->Directory(), Dir);

  // The drive of the scratch folder, chosen in the combo, points the list at its root.
  ASSERT_TRUE(drives->SetDrive(Dir[0]));
  EXPECT_EQ(drives->Drive(), static_cast<char>(tolower(Dir[0])));
  EXPECT_EQ(dirs->Directory(), UpperCase(Dir.substr(0, 1)) + ":\\");
  EXPECT_EQ(drives->Items().Get(drives->ItemIndex()).substr(0, 2), std::string(1, drives->Drive()) + ":");
}

TEST_F(FileCtrlsTest, HeaderSectionsFromTheDescriptionProperty) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* header = new THeaderControl(form.get());
  header->SetParent(form.get());
  const TPropInfo* sections = header->PropertyTable()->Find("Sections");
  ASSERT_NE(sections, nullptr);
  sections->Set(*header, TPropValue::List({TPropValue::String("File:120"), TPropValue::String("Disk Space:80"),
                                           TPropValue::String("%:40")}));
  ASSERT_EQ(header->SectionCount(), 3);
  EXPECT_EQ(header->Section(1).Text, "Disk Space");
  EXPECT_EQ(header->SectionLeft(2), 200);
  EXPECT_EQ(header->SectionRight(2), 240);
  int resized = -1;
  header->OnSectionResize = [&](THeaderControl*, int S) { resized = S; };
  header->SetSectionWidth(0, 150);
  EXPECT_EQ(resized, 0);
  EXPECT_EQ(header->SectionLeft(2), 230);
}

}  // namespace
