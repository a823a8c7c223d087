// The disk evaluation in the main form as a user works it: choose a
// scratch folder, scan it, walk the tree and the file list, list the
// duplicates; and clicks on the main window during a scan, which leave the
// progress window in front, and its Cancel, which stops the scan. With
// PRBW_SHOT_DIR set, each step leaves a picture of the screen there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "app/Main.h"
#include "filetools/DiskEvalView.h"
#include "filetools/DupDlg.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "framework/Progress.h"
#include "framework/ViewTable.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/HeaderControl.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/fthsbar/FthSBar.h"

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

// At the main window's own size the file list's "Graph" column ends at the
// window's edge (and follows it), and the folder list draws the system's
// folder icons before the names, not empty squares.
TEST(DiskEvalMainForm, TheGraphFitsAndTheFoldersHaveIcons) {
  RegisterUIComponentClasses();
  RegisterWidgetComponentClasses();
  RegisterShellComponentClasses();
  TBoxRecorder boxes;
  // The program has one progress window: the first test's main form left
  // its own.
  if (ProgressForm) ProgressForm->Free();
  auto* form = new TPRBWForm(Application);
  form->Show();
  Pump();
  form->OpenView(TViewId::DiskEvaluator);
  Pump();
  auto* header = form->Named<THeaderControl>("FileHeader");
  const int last = header->SectionCount() - 1;
  ASSERT_EQ(header->Section(last).Text, "Graph");
  for (const int32_t wider : {0, 200, -100}) {
    SCOPED_TRACE(wider);
    form->SetWidth(form->Width() + wider);
    Pump();
    EXPECT_EQ(header->SectionRight(last), header->ClientWidth());
    EXPECT_GT(header->Section(last).Width, 0);
  }
  Shot("diskeval-default-size");

  auto* folders = form->Named<TDirectoryListBox>("DirectoryListBox1");
  ASSERT_TRUE(folders->SetDirectory(ExcludeTrailingBackslash(GetTempPath())));
  RedrawWindow(folders->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Every row's mark: a picture of several colours, as an icon has; the
  // old square had its outline and its inside only.
  RECT row{};
  SendMessageA(folders->Handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  HDC dc = GetDC(folders->Handle());
  std::set<COLORREF> colours;
  for (int y = row.top; y < row.bottom; ++y)
    for (int x = row.left; x < row.left + 30; ++x) colours.insert(GetPixel(dc, x, y));
  ReleaseDC(folders->Handle(), dc);
  EXPECT_GE(colours.size(), 4u);
  form->Free();
}

// A real click of the user's at a point of the screen.
void ClickAt(POINT At) {
  const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    i.mi.dx = At.x * 65535 / w;
    i.mi.dy = At.y * 65535 / h;
  }
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, in, sizeof(INPUT));
  PumpFor(150);
}

POINT CentreOf(HWND Window) {
  RECT r;
  GetWindowRect(Window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Whether the window on top at Point is Window or one of its controls.
bool OnTopAt(HWND Window, POINT Point) {
  HWND top = WindowFromPoint(Point);
  return top == Window || IsChild(Window, top);
}

// The scan waits for the main thread after each folder, so a tree of a
// few hundred folders runs for as long as the test takes with it.
TEST(DiskEvalMainForm, ProgressStaysInFrontAndCancelStopsTheScan) {
  RegisterUIComponentClasses();
  RegisterWidgetComponentClasses();
  RegisterShellComponentClasses();
  TBoxRecorder boxes;
  // The program has one progress window: the first test's main form left
  // its own.
  if (ProgressForm) ProgressForm->Free();
  auto* form = new TPRBWForm(Application);
  // As in the program: the progress window belongs to the main window.
  Application->SetMainForm(form);
  form->SetBounds(10, 10, 1000, 640);
  form->Show();
  Pump();
  const std::string base = ExcludeTrailingBackslash(GetTempPath()) + "\\prbw-diskcancel-" + IntToStr(GetCurrentProcessId());
  for (int d = 0; d < 400; ++d) ForceDirectories(base + "\\d" + IntToStr(d / 20) + "\\e" + IntToStr(d));
  form->OpenView(TViewId::DiskEvaluator);
  auto* view = form->Views().FindAs<TDiskEvalView>(TViewId::DiskEvaluator);
  ASSERT_TRUE(form->Named<TDirectoryListBox>("DirectoryListBox1")->SetDirectory(base));
  form->Named<TButton>("ScanBut")->Click();
  Pump(2);
  ASSERT_TRUE(view->Scanning());
  HWND progress = ProgressForm->Handle();
  EXPECT_TRUE(IsWindowVisible(progress));
  EXPECT_FALSE(IsWindowEnabled(form->Handle())) << "the main window takes no input during the job";
  EXPECT_EQ(GetWindow(progress, GW_OWNER), form->Handle());

  // The user clicks the shortcut bar's first button and the data area.
  RECT bar;
  GetWindowRect(form->OutlookBar1->Handle(), &bar);
  ClickAt({bar.left + 40, bar.top + 40});
  ClickAt({bar.right + 200, bar.bottom - 60});
  Shot("diskeval-progress-after-click");
  ASSERT_TRUE(view->Scanning()) << "the tree is too small to outlast the test";
  EXPECT_EQ(form->CurrentView, ViewNumber(TViewId::DiskEvaluator)) << "the click did not navigate";
  EXPECT_TRUE(IsWindowVisible(progress));
  EXPECT_TRUE(OnTopAt(progress, CentreOf(progress))) << "the progress window is still in front";
  EXPECT_TRUE(OnTopAt(ProgressForm->BitBtn1->Handle(), CentreOf(ProgressForm->BitBtn1->Handle())))
      << "Cancel is in reach";

  // Cancel, clicked as the user does.
  ClickAt(CentreOf(ProgressForm->BitBtn1->Handle()));
  for (int i = 0; i < 400 && view->Scanning(); ++i) PumpFor(5);
  EXPECT_FALSE(view->Scanning()) << "Cancel stopped the scan";
  EXPECT_TRUE(ProgressForm->Cancelled);
  EXPECT_FALSE(IsWindowVisible(progress));
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_FALSE(form->Busy);
  ASSERT_NE(view->Root(), nullptr);
  EXPECT_LT(view->Root()->FolderCount, 400) << "a partial tree";
  form->Free();
  RemoveTestTree(base);
}

}  // namespace
