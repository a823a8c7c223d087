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
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"

namespace {

void MakeFile(const std::string& Path, size_t Size) {
  ForceDirectories(ExtractFilePath(Path));
  HANDLE h = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  std::string bytes(Size, 'x');
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(Size), &n, nullptr);
  CloseHandle(h);
}

void RemoveTree(const std::string& Dir) {
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((Dir + "\\*").c_str(), &f);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string n = f.cFileName;
      if (n == "." || n == "..") continue;
      const std::string p = Dir + "\\" + n;
      if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(p);
      else DeleteFileA(p.c_str());
    } while (FindNextFileA(h, &f));
    FindClose(h);
  }
  RemoveDirectoryA(Dir.c_str());
}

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
  MakeFile(base + "\\Music\\song.mp3", 4000000);
  MakeFile(base + "\\Music\\Old\\song.mp3", 4000000);
  MakeFile(base + "\\Pictures\\holiday.jpg", 900000);
  MakeFile(base + "\\Pictures\\scan.bmp", 1500000);
  MakeFile(base + "\\Documents\\letter.doc", 24000);
  MakeFile(base + "\\Documents\\Backup\\LETTER.DOC", 24000);
  MakeFile(base + "\\readme.txt", 1);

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
  RemoveTree(base);
}

}  // namespace
