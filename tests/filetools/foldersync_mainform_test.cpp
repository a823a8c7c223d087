// Folder synchronisation in the main form as a user works it: the view
// opened from its button, two folders chosen, "Send Newer  -->" answered
// Yes; the source folder stays as it was. And the folders' widths at the
// window's first size, smaller and larger. With PRBW_SHOT_DIR set, each
// step leaves a picture of the screen there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "filetools/FolderSyncView.h"
#include "rtl/Files.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "framework/Progress.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/splitter/TwoPaneSplitter.h"

namespace {

std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileAt(const std::string& Path, const std::string& Text, int64_t Time) {
  std::ofstream(Path, std::ios::binary) << Text;
  HANDLE h = CreateFileA(Path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const FILETIME t{static_cast<DWORD>(Time & 0xFFFFFFFF), static_cast<DWORD>(static_cast<uint64_t>(Time) >> 32)};
  SetFileTime(h, nullptr, nullptr, &t);
  CloseHandle(h);
}

TEST(FolderSyncMainForm, SendNewerLeavesTheLeftFolderAsItWas) {
  RegisterUIComponentClasses();
  RegisterWidgetComponentClasses();
  RegisterShellComponentClasses();
  TBoxRecorder boxes(IDYES);
  const std::string root = GetTempPath() + "prbw_syncform_" + std::to_string(CurrentProcessId()) + "\\";
  const std::string left = root + "Left\\", right = root + "Right\\";
  ForceDirectories(left);
  ForceDirectories(right);
  // Gone also when a check fails half way.
  struct TCleanUp {
    std::string Root;
    ~TCleanUp() {
      for (const char* f : {"Left\\report.txt", "Left\\notes.txt", "Right\\report.txt", "Right\\notes.txt",
                            "Right\\extra.txt"})
        DeleteFile(Root + f);
      RemoveDir(Root + "Left");
      RemoveDir(Root + "Right");
      RemoveDir(Root);
    }
  } cleanUp{root};
  constexpr int64_t T0 = 132'223'104'000'000'000, S = SyncTicksPerSecond;
  WriteFileAt(left + "report.txt", "new report", T0 + 3600 * S);
  WriteFileAt(left + "notes.txt", "left notes", T0);
  WriteFileAt(right + "report.txt", "old report", T0);
  WriteFileAt(right + "notes.txt", "right notes, newer", T0 + 7200 * S);
  WriteFileAt(right + "extra.txt", "only right", T0);

  auto* form = new TPRBWForm(Application);
  form->SetBounds(10, 10, 1000, 640);
  form->Show();
  Pump();
  form->OpenView(TViewId::FolderSync);
  EXPECT_EQ(form->CurrentView, 36);
  auto* splitter = form->Named<TTwoPaneSplitter>("TwoPaneSplitter1");
  EXPECT_TRUE(splitter->Showing());
  EXPECT_EQ(splitter->Position(), (splitter->ClientWidth() - splitter->Thickness()) / 2);
  auto* view = form->Views().FindAs<TFolderSyncView>(TViewId::FolderSync);
  ASSERT_NE(view, nullptr);
  auto* leftTree = view->Tree(0);
  auto* rightTree = view->Tree(1);
  ASSERT_NE(leftTree, nullptr);
  ASSERT_NE(rightTree, nullptr);
  ASSERT_TRUE(leftTree->SetPath(left));
  ASSERT_TRUE(rightTree->SetPath(right));
  Pump();
  Shot("foldersync-chosen");

  const std::string before = ReadText(left + "report.txt") + "|" + ReadText(left + "notes.txt");
  form->Named<TButton>("Synch1")->Click();
  Pump();
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().back(), "Synchronization complete...") << ::testing::PrintToString(boxes.Texts());
  EXPECT_EQ(ReadText(left + "report.txt") + "|" + ReadText(left + "notes.txt"), before);
  EXPECT_FALSE(FileExists(left + "extra.txt"));
  EXPECT_EQ(ReadText(right + "report.txt"), "new report");
  EXPECT_EQ(ReadText(right + "notes.txt"), "right notes, newer");
  Shot("foldersync-sent");

  form->Free();
}

// At the window's first size both folders are wide enough to use: the
// button column narrows first, its buttons and check box with it; a
// smaller window still gives the right folder a width, and a larger one
// brings the column back.
TEST(FolderSyncMainForm, PanesStayUsableAsTheWindowChanges) {
  RegisterUIComponentClasses();
  RegisterWidgetComponentClasses();
  RegisterShellComponentClasses();
  TBoxRecorder boxes;
  // The program has one progress window: the first test's main form left
  // its own.
  if (ProgressForm) ProgressForm->Free();
  auto* form = new TPRBWForm(Application);
  form->Show();
  // The description's size: the user's first look.
  form->SetClientSize(601, 416);
  Pump();
  form->OpenView(TViewId::FolderSync);
  Pump();
  auto* splitter = form->Named<TTwoPaneSplitter>("TwoPaneSplitter1");
  auto* column = form->Named<TControl>("Panel20");
  auto* box = form->Named<TControl>("MustExistBox");
  Shot("foldersync-first-size");
  EXPECT_GE(splitter->Pane1()->Width(), 150);
  EXPECT_GE(splitter->Pane2()->Width(), 150);
  EXPECT_LT(column->Width(), 310) << "the column gave way";
  for (const char* name : {"Synch1", "BitBtn10", "Button1"}) {
    auto* button = form->Named<TControl>(name);
    EXPECT_LE(button->Left() + button->Width(), column->Width()) << name << " fits its column";
    EXPECT_GE(button->Width(), 120) << name << " still shows its caption";
  }
  EXPECT_LE(box->Left() + box->Width(), column->Width());
  EXPECT_GT(box->Height(), 20) << "the caption wraps";

  // Smaller than both folders' minimums: they share what is left.
  form->SetClientSize(480, 416);
  Pump();
  Shot("foldersync-small");
  EXPECT_GT(splitter->Pane2()->Width(), 40);
  EXPECT_LE(std::abs(splitter->Pane1()->Width() - splitter->Pane2()->Width()), 1);
  EXPECT_LE(splitter->Pane2()->Left() + splitter->Pane2()->Width(), splitter->ClientWidth());

  // Larger: the column is whole again, the buttons as designed.
  form->SetClientSize(1100, 600);
  Pump();
  EXPECT_EQ(column->Width(), 310);
  EXPECT_EQ(form->Named<TControl>("Synch1")->Width(), 200);
  EXPECT_EQ(box->Height(), 20);
  EXPECT_GE(splitter->Pane2()->Width(), 150);
  form->Free();
}

}  // namespace
