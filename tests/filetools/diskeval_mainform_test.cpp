// The disk evaluation in the main form as a user works it: choose a
// scratch folder, scan it, walk the tree and the file list, list the
// duplicates. With PRBW_SHOT_DIR set, each step leaves a picture of the
// screen there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/Main.h"
#include "filetools/DiskEvalView.h"
#include "filetools/DupDlg.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "shell/ViewTable.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"

namespace {

TEST(DiskEvalMainForm, ScanTreeListAndDuplicates) {
  RegisterUIComponentClasses();
  RegisterWidgetComponentClasses();
  RegisterShellComponentClasses();
  TBoxRecorder boxes;
  auto* form = new TPRBWForm(Application);
  form->SetBounds(10, 10, 1000, 640);
  form->Show();
  Pump();
  const std::string base = ExcludeTrailingBackslash(GetTempPath()) + "\\prbw-diskeval-" + IntToStr(GetCurrentProcessId());
  MakeTestFile(base + "\\Music\\song.mp3", 4000000);
  MakeTestFile(base + "\\Music\\Old\\song.mp3", 4000000);
  MakeTestFile(base + "\\Pictures\\holiday.jpg", 900000);
  MakeTestFile(base + "\\Pictures\\scan.bmp", 1500000);
  MakeTestFile(base + "\\Documents\\letter.doc", 24000);
  MakeTestFile(base + "\\Documents\\Backup\\LETTER.DOC", 24000);
  MakeTestFile(base + "\\readme.txt", 1);

  form->OpenView(TViewId::DiskEvaluator);
  auto* view = form->Views().FindAs<TDiskEvalView>(TViewId::DiskEvaluator);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(form->Named<TControl>("BitBtn11")->Enabled());
  ASSERT_TRUE(form->Named<TDirectoryListBox>("DirectoryListBox1")->SetDirectory(base));
  Shot("diskeval-chosen");
  form->Named<TButton>("ScanBut")->Click();
  for (int i = 0; i < 2000 && view->Scanning(); ++i) PumpFor(5);
  ASSERT_FALSE(view->Scanning());
  ASSERT_NE(view->Root(), nullptr);
  EXPECT_EQ(view->FlatList().size(), 7u);
  EXPECT_TRUE(form->Named<TControl>("BitBtn11")->Enabled());
  EXPECT_FALSE(form->Busy);
  Shot("diskeval-scanned");

  size_t rows = 0;
  view->OnDupForm = [&](TDupForm& F) {
    rows = F.Duplicates().size();
    F.SetBounds(300, 200, 620, 300);
    F.Show();
    Shot("diskeval-duplicates");
    F.Hide();
  };
  form->Named<TButton>("BitBtn11")->Click();
  EXPECT_EQ(rows, 4u);
  // Back on view 31 with the tree of the same scan.
  EXPECT_EQ(form->SlotAs<TTreeView>(TViewSlot::Tree)->Items().Count(), 6);
  form->Free();
  RemoveTestTree(base);
}

}  // namespace
