// The cleanup, tweak and defragmentation views in the main form, as a user
// works them: the disk cleaner over a scratch folder of the test's own
// (found, deleted by selection and all, only what was listed), the
// registry cleaner over a scratch key below HKEY_CURRENT_USER, the tweak
// list's rows. With PRBW_SHOT_DIR set, each step leaves a picture of the
// screen there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "maintenance/DiskCleanupView.h"
#include "maintenance/MemDefragger.h"
#include "maintenance/MemoryDefragView.h"
#include "maintenance/TweakRows.h"
#include "maintenance/TweakUI.h"
#include "maintenance/TweakUIView.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "framework/ViewTable.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Graphics.h"
#include "ui/ImgList.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/Classes.h"
#include "widgets/sortlist/SortListView.h"

namespace {

std::vector<std::string> Captions(TListView& List) {
  std::vector<std::string> out;
  for (int i = 0; i < List.Items().Count(); ++i) out.push_back(List.Items()[i]->Caption());
  std::sort(out.begin(), out.end());
  return out;
}

class MaintenanceViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    SuiteBoxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    // Room for every control of the tools, as a user would size it.
    Form->SetBounds(10, 10, 1000, 640);
    Form->Show();
    Pump();
  }
  static void TearDownTestSuite() {
    Form->Free();
    SuiteBoxes.reset();
  }
  void SetUp() override { Form->Busy = false; }
  template <class T>
  static T* Named(const std::string& Name) {
    return Form->Named<T>(Name);
  }
  static TPRBWForm* Form;
  static std::unique_ptr<TBoxRecorder> SuiteBoxes;
};
TPRBWForm* MaintenanceViewsTest::Form = nullptr;
std::unique_ptr<TBoxRecorder> MaintenanceViewsTest::SuiteBoxes;

TEST_F(MaintenanceViewsTest, DiskCleanupFindsAndDeletesOnlyWhatWasListedAndTicked) {
  const std::string base =
      IncludeTrailingBackslash(GetTempPath()) + "prbw-view-" + IntToStr(GetCurrentProcessId()) + "\\";
  for (const char* f : {"one.bak", "two.tmp", "sub\\three.bak", "keep.txt", "data.bakery"}) MakeTestFile(base + f, 10);

  Form->OpenView(TViewId::DiskCleanup);
  auto* view = Form->Views().FindAs<TDiskCleanupView>(TViewId::DiskCleanup);
  ASSERT_NE(view, nullptr);
  auto* types = view->Types();
  ASSERT_NE(types, nullptr);
  EXPECT_GE(types->Items().Count(), 19);
  // Only the chosen folder: the special folders are the user's own.
  Named<TCheckBox>("FolderCB")->SetChecked(false);
  Named<TCheckBox>("CheckBox14")->SetChecked(false);  // for good: no recycle bin of the host
  Shot("diskcleanup-settings");

  // No folder chosen yet.
  SuiteBoxes->Boxes.clear();
  view->btnFindClick(nullptr);
  ASSERT_EQ(SuiteBoxes->Texts(), std::vector<std::string>{"Select a folder to examine"});

  // The folder tree is the shell's, its first folder the desktop.
  auto* tree = view->Tree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Items().Root(0)->Text(), "Desktop");
  ASSERT_TRUE(view->SelectFolder(base));
  EXPECT_EQ(view->SelectedFolder(), base);
  view->btnFindClick(nullptr);
  // The chosen folder stays chosen, and shown so, while the results are up.
  EXPECT_EQ(view->SelectedFolder(), base);
  EXPECT_FALSE(tree->HideSelection());
  auto* results = Form->SlotAs<TListView>(TViewSlot::MainList);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(Captions(*results), (std::vector<std::string>{"one.bak", "three.bak", "two.tmp"}));
  EXPECT_EQ(Named<TPanel>("Panel102")->Caption(), "3 files = 30 bytes");
  Shot("diskcleanup-results");

  // Delete Selected, answered No: nothing happens.
  for (int i = 0; i < results->Items().Count(); ++i)
    results->Items()[i]->SetSelected(results->Items()[i]->Caption() == "two.tmp");
  SuiteBoxes->Answer = IDNO;
  view->BitBtn16Click(nullptr);
  EXPECT_TRUE(FileExists(base + "two.tmp"));
  // Answered Yes: only the ticked file goes.
  SuiteBoxes->Answer = IDYES;
  view->BitBtn16Click(nullptr);
  EXPECT_FALSE(FileExists(base + "two.tmp"));
  EXPECT_TRUE(FileExists(base + "one.bak"));
  EXPECT_EQ(Captions(*results), (std::vector<std::string>{"deleted!", "one.bak", "three.bak"}));

  // One listed file is taken away meanwhile: Delete All says so and leaves
  // its name in the list.
  DeleteFileA((base + "sub\\three.bak").c_str());
  SuiteBoxes->Boxes.clear();
  view->BitBtn15Click(nullptr);
  EXPECT_FALSE(FileExists(base + "one.bak"));
  EXPECT_EQ(Captions(*results), (std::vector<std::string>{"deleted!", "deleted!", "three.bak"}));
  ASSERT_EQ(SuiteBoxes->Boxes.size(), 2u);
  EXPECT_EQ(SuiteBoxes->Boxes[1].Text, "1 file(s) could not be deleted:\r\n" + base + "sub\\three.bak");
  Shot("diskcleanup-deleted");
  SuiteBoxes->Answer = IDNO;
  for (const char* kept : {"keep.txt", "data.bakery"}) EXPECT_TRUE(FileExists(base + kept)) << kept;
  DeleteFileA((base + "keep.txt").c_str());
  DeleteFileA((base + "data.bakery").c_str());
  RemoveDirectoryA((base + "sub").c_str());
  RemoveDirectoryA(base.c_str());
}

TEST_F(MaintenanceViewsTest, RegistryCleanupListsAndDeletesOneValue) {
  const std::string key = "Software\\PrbwTest\\RegView" + IntToStr(GetCurrentProcessId());
  const std::string missing = IncludeTrailingBackslash(GetTempPath()) + "prbw-none\\gone.dll";
  {
    TRegistry r;
    r.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey("\\" + key + "\\App", true));
    r.WriteString("Gone", missing);
    r.WriteString("Fine", "C:\\windows");
  }
  Form->OpenView(TViewId::RegistryCleanup);
  Named<TCheckBox>("GeneralCB1")->SetChecked(true);
  Named<TCheckBox>("GeneralCB3")->SetChecked(false);
  Form->Named<TButton>("GeneralActionBtn")->Click();
  auto* list = Form->SlotAs<TListView>(TViewSlot::MainList);
  ASSERT_NE(list, nullptr);
  TListItem* ours = nullptr;
  for (int i = 0; i < list->Items().Count(); ++i)
    if (list->Items()[i]->Caption() == "HKEY_CURRENT_USER: " + key + "\\App") ours = list->Items()[i];
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->SubItems()[1], "Gone");
  EXPECT_EQ(ours->SubItems()[2], missing);
  EXPECT_EQ(Form->StatusBar1->Panel(3)->Text(),
            "Number of invalid references: " + IntToStr(list->Items().Count()));
  for (int i = 0; i < list->Items().Count(); ++i) list->Items()[i]->SetSelected(false);
  ours->SetSelected(true);
  Shot("registrycleanup");
  SuiteBoxes->Answer = IDYES;
  Form->Named<TButton>("GeneralBtn2")->Click();
  SuiteBoxes->Answer = IDNO;
  EXPECT_EQ(ours->Caption(), "deleted");
  TRegistry r;
  r.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(r.OpenKey("\\" + key + "\\App", false));
  EXPECT_FALSE(r.ValueExists("Gone"));
  EXPECT_TRUE(r.ValueExists("Fine"));
  r.CloseKey();
  r.DeleteKey("\\" + key);
}

TEST_F(MaintenanceViewsTest, TweakListAndDefragView) {
  Form->OpenView(TViewId::TweakUI);
  auto* list = Form->SlotAs<TListView>(TViewSlot::MainList);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items().Count(), 146);
  int editable = 0;
  for (int i = 0; i < list->Items().Count(); ++i) editable += list->Items()[i]->StateIndex() == TweakEditableState;
  // 35 desktop rows and the system parameters with a setter.
  EXPECT_EQ(editable, 35 + 48);
  Shot("tweakui");
  // The mark of those rows is a picture of the program's image strip (the
  // form's img, which the test program is built without).
  EXPECT_EQ(list->StateImages(), Form->Named<TImageList>("img"));
  TBitmap strip;
  strip.LoadFromFile(std::string(PRBW_TEST_DATA) + "\\..\\..\\app\\res\\buttons.bmp");
  ASSERT_GE(strip.Width(), 16 * (TweakEditableState + 1));
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ink += strip.Canvas().Pixel(16 * TweakEditableState + x, y) != clFuchsia;
  EXPECT_GT(ink, 16);

  Form->OpenView(TViewId::MemoryDefrag);
  ASSERT_NE(Form->Views().FindAs<TMemoryDefragView>(TViewId::MemoryDefrag)->Defragger(), nullptr);
  EXPECT_TRUE(Form->Named<TButton>("GeneralActionBtn")->Visible());
  if (std::getenv("PRBW_SHOT_DIR")) {
    Form->Named<TButton>("GeneralActionBtn")->Click();
    Shot("memorydefrag");
  }
}

// The Tweak Editor's answer, given from a timer while the editor is
// modal: what it showed as the existing value, then the new one saved.
struct TEditorAnswer {
  bool Bool = false;
  int32_t Number = 0;
  std::string Existing;
  bool Saved = false;
};
TEditorAnswer EditorAnswer;

void CALLBACK AnswerTweakEditor(HWND, UINT, UINT_PTR Id, DWORD) {
  HWND w = FindWindowA(nullptr, "Tweak Editor");
  auto* form = w ? dynamic_cast<TTweakForm*>(FindControl(w)) : nullptr;
  if (!form || !form->Visible()) return;  // not shown yet
  KillTimer(nullptr, Id);
  EditorAnswer.Existing = form->Label3->Caption();
  form->RadioButton1->SetChecked(EditorAnswer.Bool);
  form->RadioButton2->SetChecked(!EditorAnswer.Bool);
  form->SpinEdit1->SetValue(EditorAnswer.Number);
  form->BitBtn1Click(nullptr);
  EditorAnswer.Saved = true;
}

// A double click on the row of Label, the editor answered with Bool or
// Number and saved; the row afterwards.
TListItem* EditTweakRow(TListView& List, const std::string& Label, bool Bool, int32_t Number) {
  TListItem* row = nullptr;
  for (int i = 0; i < List.Items().Count(); ++i) {
    List.Items()[i]->SetSelected(false);
    if (List.Items()[i]->Caption() == Label) row = List.Items()[i];
  }
  if (!row) return nullptr;
  row->SetSelected(true);
  EditorAnswer = {Bool, Number, "", false};
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerTweakEditor);
  List.OnDblClick(&List);
  KillTimer(nullptr, timer);
  return EditorAnswer.Saved ? row : nullptr;
}

// Each edit shows what is in effect afterwards: a change the system took
// and stored, one it did not keep (no desktop icon list under Wine) and
// one it refused, each of the last two with a box.
TEST_F(MaintenanceViewsTest, TweakEditsShowWhatIsInEffect) {
  BOOL beep = FALSE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETBEEP, 0, &beep, 0));
  Form->OpenView(TViewId::TweakUI);
  auto* list = Form->SlotAs<TListView>(TViewSlot::MainList);
  ASSERT_NE(list, nullptr);
  SuiteBoxes->Boxes.clear();

  TListItem* row = EditTweakRow(*list, "GETBEEP", !beep, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(EditorAnswer.Existing, beep ? "True" : "False");
  EXPECT_EQ(row->SubItems()[0], beep ? "False" : "True");
  EXPECT_TRUE(SuiteBoxes->Boxes.empty());
  {
    TRegistry r(KEY_READ);
    r.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly("\\Control Panel\\Sound"));
    EXPECT_TRUE(SameText(r.ReadString("Beep"), beep ? "No" : "Yes"));
  }
  SystemParametersInfoA(SPI_SETBEEP, beep, nullptr, SPIF_UPDATEINIFILE);

  row = EditTweakRow(*list, "Desktop Icon Text Color", false, 255);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->SubItems()[0], "0 (change not kept)");
  EXPECT_EQ(SuiteBoxes->Texts(),
            std::vector<std::string>{TweakNotKeptMessage("Desktop Icon Text Color", "255", "0")});
  Shot("tweakui-notkept");
  // The editor starts from the value in effect.
  ASSERT_NE(EditTweakRow(*list, "Desktop Icon Text Color", false, 255), nullptr);
  EXPECT_EQ(EditorAnswer.Existing, "0");

  SuiteBoxes->Boxes.clear();
  row = EditTweakRow(*list, "GETFASTTASKSWITCH", false, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->SubItems()[0], "True (change not kept)");
  EXPECT_EQ(SuiteBoxes->Texts(), std::vector<std::string>{TweakRefusedMessage});
  SuiteBoxes->Boxes.clear();
}

}  // namespace
