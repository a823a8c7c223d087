// The shell folder tree over a scratch folder: with AutoRefresh, folders
// made, removed and renamed in an open folder show up without the user
// closing and opening it, the chosen folder stays chosen, and a closed
// folder is no longer watched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Files.h"
#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"

#include <shlobj.h>

namespace {

class ShellTreeTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Dir = GetTempPath() + "prbw_shelltree_" + std::to_string(CurrentProcessId()) + "\\";
    for (const char* d : {"b", "d", "d\\inner"}) ASSERT_TRUE(ForceDirectories(Dir + d)) << d;
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 300, 400);
    Tree = new TShellTreeView(Form);
    Tree->SetParent(Form);
    Tree->SetAlign(TAlign::alClient);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    Form->Free();
    for (const char* d : {"d\\inner\\deep", "d\\inner", "a", "b", "c", "d", "e"}) RemoveDirectoryA((Dir + d).c_str());
    RemoveDirectoryA(Dir.c_str());
  }
  TTreeNode* DirNode() {
    if (!Tree->SetPath(Dir)) return nullptr;
    return Tree->Selected();
  }
  static std::vector<std::string> Children(TTreeNode* Node) {
    std::vector<std::string> names;
    for (int i = 0; i < Node->Count(); ++i) names.push_back(Node->Item(i)->Text());
    return names;
  }
  // Checks for changes until the folder's children are Want (the system
  // tells of changes a moment after they happen).
  bool WaitChildren(TTreeNode* Node, const std::vector<std::string>& Want) {
    for (int i = 0; i < 300; ++i) {
      Tree->CheckChanges();
      if (Children(Node) == Want) return true;
      PumpFor(10);
    }
    return false;
  }
  std::string Dir;
  TForm* Form = nullptr;
  TShellTreeView* Tree = nullptr;
};

// As the system's own folder trees: the desktop is the one root, the
// computer in it holds the drives, and the desktop folder's own folders
// follow; a folder is found under the desktop when it lies in the desktop
// folder, else under its drive.
TEST_F(ShellTreeTest, TheDesktopIsTheOneRootAndHoldsTheDrives) {
  char desktop[MAX_PATH] = {};
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
  ASSERT_EQ(Tree->Items().RootCount(), 1);
  TTreeNode* root = Tree->Items().Root(0);
  EXPECT_EQ(root->Text(), "Desktop");
  EXPECT_EQ(Tree->NodePath(root), IncludeTrailingBackslash(desktop));
  EXPECT_TRUE(root->Expanded());
  ASSERT_GT(root->Count(), 0);
  TTreeNode* computer = root->Item(0);
  EXPECT_EQ(computer->Text(), "My Computer");
  EXPECT_EQ(Tree->NodePath(computer), "") << "no folder of its own";
  computer->Expand(false);
  std::vector<std::string> drives;
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) drives.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
  EXPECT_EQ(Children(computer), drives);
  for (int i = 0; i < computer->Count(); ++i) EXPECT_EQ(Tree->NodePath(computer->Item(i)), drives[size_t(i)]);
  // Closed and opened again, the computer holds its drives again.
  computer->Collapse(false);
  computer->Expand(false);
  EXPECT_EQ(Children(computer), drives);

  // A folder on a drive: desktop, computer, drive, folders.
  TTreeNode* node = DirNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Tree->Path(), Dir);
  std::vector<std::string> chain;
  for (TTreeNode* n = node; n; n = n->Parent()) chain.insert(chain.begin(), n->Text());
  ASSERT_GE(chain.size(), 4u);
  EXPECT_EQ(chain[0], "Desktop");
  EXPECT_EQ(chain[1], "My Computer");
  EXPECT_EQ(chain[2], Dir.substr(0, 3));

  // A folder in the desktop folder: right under the root.
  const std::string inDesktop = IncludeTrailingBackslash(desktop) + "prbw_shelltree_" + std::to_string(CurrentProcessId());
  ASSERT_TRUE(ForceDirectories(inDesktop));
  root->Collapse(false);
  ASSERT_TRUE(Tree->SetPath(inDesktop));
  EXPECT_EQ(Tree->Selected()->Parent(), Tree->Items().Root(0));
  EXPECT_EQ(Tree->Path(), inDesktop + "\\");
  RemoveDirectoryA(inDesktop.c_str());
  // Nothing there.
  EXPECT_FALSE(Tree->SetPath("Q:\\no\\such"));
}

TEST_F(ShellTreeTest, AutoRefreshFollowsTheOpenFolders) {
  Tree->SetAutoRefresh(true);
  TTreeNode* node = DirNode();
  ASSERT_NE(node, nullptr);
  node->Expand(false);
  ASSERT_EQ(Children(node), (std::vector<std::string>{"b", "d"}));
  Tree->CheckChanges();  // the open folders are watched from here on
  ASSERT_TRUE(Tree->SetPath(Dir + "d"));
  Tree->Selected()->Expand(false);
  Tree->CheckChanges();

  struct TCase {
    const char* Name;
    bool (*Change)(const std::string& Dir);
    std::vector<std::string> Want;
  } cases[] = {
      {"made", [](const std::string& D) { return CreateDirectoryA((D + "a").c_str(), nullptr) != 0; }, {"a", "b", "d"}},
      {"renamed", [](const std::string& D) { return MoveFileA((D + "b").c_str(), (D + "c").c_str()) != 0; },
       {"a", "c", "d"}},
      {"removed", [](const std::string& D) { return RemoveDirectoryA((D + "a").c_str()) != 0; }, {"c", "d"}},
      // A file is no folder: the tree stays as it is.
      {"file",
       [](const std::string& D) {
         HANDLE h = CreateFileA((D + "f.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
         CloseHandle(h);
         return DeleteFileA((D + "f.txt").c_str()) != 0;
       },
       {"c", "d"}},
  };
  for (const TCase& c : cases) {
    ASSERT_TRUE(c.Change(Dir)) << c.Name;
    EXPECT_TRUE(WaitChildren(node, c.Want)) << c.Name;
    // The chosen folder below stays chosen and open.
    EXPECT_EQ(Tree->Path(), Dir + "d\\") << c.Name;
    EXPECT_EQ(Children(Tree->Selected()), std::vector<std::string>{"inner"}) << c.Name;
  }

  // A folder made in an open folder deeper down.
  ASSERT_TRUE(CreateDirectoryA((Dir + "d\\e").c_str(), nullptr));
  ASSERT_TRUE(MoveFileA((Dir + "d\\e").c_str(), (Dir + "e").c_str()));
  EXPECT_TRUE(WaitChildren(node, {"c", "d", "e"}));
  EXPECT_TRUE(WaitChildren(Tree->Selected(), {"inner"}));
}

TEST_F(ShellTreeTest, WithoutAutoRefreshOnlyReopeningReadsAgain) {
  TTreeNode* node = DirNode();
  ASSERT_NE(node, nullptr);
  node->Expand(false);
  ASSERT_TRUE(CreateDirectoryA((Dir + "a").c_str(), nullptr));
  PumpFor(300);
  Tree->CheckChanges();
  EXPECT_EQ(Children(node), (std::vector<std::string>{"b", "d"}));
  node->Collapse(false);
  node->Expand(false);
  EXPECT_EQ(Children(node), (std::vector<std::string>{"a", "b", "d"}));
}

// The chosen folder stays marked in the highlight colours when another
// control has the focus (the user pressed Start), not in the faint button
// face.
TEST_F(ShellTreeTest, TheChosenFolderStaysMarkedWithoutTheFocus) {
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetAlign(TAlign::alBottom);
  TTreeNode* node = DirNode();
  ASSERT_NE(node, nullptr);
  for (const bool treeFocused : {true, false}) {
    SCOPED_TRACE(treeFocused ? "focused" : "elsewhere");
    if (treeFocused)
      Tree->SetFocus();
    else
      other->SetFocus();
    Pump();
    RedrawWindow(Tree->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT text{};
    *reinterpret_cast<HTREEITEM*>(&text) = node->ItemId();
    ASSERT_TRUE(SendMessageA(Tree->Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
    HDC dc = GetDC(Tree->Handle());
    int highlight = 0;
    for (int x = text.left; x < text.right; ++x)
      highlight += GetPixel(dc, x, text.top + 1) == GetSysColor(COLOR_HIGHLIGHT);
    ReleaseDC(Tree->Handle(), dc);
    EXPECT_GT(highlight, (text.right - text.left) / 2);
    EXPECT_EQ(Tree->Path(), Dir);
  }
}

}  // namespace
