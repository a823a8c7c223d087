// The sample form with one control of every kind. It checks that the
// description builds; with PRBW_UI_SHOW_SECONDS set it stays up that long
// so the screen can be captured and looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/UITestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Gauges.h"
#include "ui/Menus.h"

namespace {

using Sample = TUIClassesTest;

class TSampleForm : public TForm {
 public:
  explicit TSampleForm(TComponent* AOwner) : TForm(AOwner) {
    BindField("ListView1", ListView1);
    BindField("TreeView1", TreeView1);
    BindField("Image1", Image1);
    BindField("Pages", Pages);
    LoadDescription("TSampleForm");
    const char* rows[][3] = {{"HP LaserJet 4", "LPT1:", "Ready"}, {"\\\\server\\printer", "\\\\server\\printer", "Default"},
                             {"Fax", "FAX:", "Paused"}};
    for (auto& r : rows) {
      TListItem* it = ListView1->Items().Add();
      it->SetCaption(r[0]);
      it->SubItems().Add(r[1]);
      it->SubItems().Add(r[2]);
    }
    TTreeNode* root = TreeView1->Items().Add(nullptr, "MYCOMPUTER");
    TTreeNode* disks = TreeView1->Items().AddChild(root, "Disk drives");
    TreeView1->Items().AddChild(disks, "QEMU HARDDISK");
    TTreeNode* display = TreeView1->Items().AddChild(root, "Display adapters");
    TreeView1->Items().AddChild(display, "Wine display");
    root->Expand(true);
    TBitmap& b = Image1->Picture().Bitmap();
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(64, 64);
    b.Canvas().Brush().SetColor(clNavy);
    b.Canvas().FillRect({0, 0, 64, 64});
    b.Canvas().Brush().SetColor(clYellow);
    b.Canvas().Ellipse(8, 8, 56, 56);
  }
  PRBW_CLASS(TSampleForm)
  TListView* ListView1 = nullptr;
  TTreeView* TreeView1 = nullptr;
  TImage* Image1 = nullptr;
  TPageControl* Pages = nullptr;
};

TEST_F(Sample, EveryControlKindBuildsFromItsDescription) {
  auto* form = new TSampleForm(Application);
  form->Show();
  Application->ProcessMessages();
  const char* classes[] = {"TPanel", "TSpeedButton", "TBitBtn", "TButton", "TProgressBar", "TStatusBar", "TGroupBox",
                           "TLabel", "TEdit", "TCheckBox", "TRadioButton", "TComboBox", "TSpinEdit", "TRadioGroup",
                           "TListBox", "TCheckListBox", "TPageControl", "TTabSheet", "TListView", "TBevel", "TTreeView",
                           "TMemo", "TGauge", "TImage", "TTabControl", "TScrollBox", "TRichEdit", "TNotebook", "TPage",
                           "TMainMenu", "TMenuItem", "TPopupMenu"};
  for (const char* cls : classes) {
    bool found = false;
    for (int i = 0; i < form->ComponentCount() && !found; ++i) found = std::string(form->Components(i)->ClassName()) == cls;
    EXPECT_TRUE(found) << cls;
  }
  if (const char* secs = std::getenv("PRBW_UI_SHOW_SECONDS")) {
    // Show each page in turn so one capture per page can be taken.
    int total = std::atoi(secs);
    for (int page = 0; page < form->Pages->PageCount(); ++page) {
      form->Pages->SetActivePageIndex(page);
      DWORD end = GetTickCount() + static_cast<DWORD>(total * 1000 / form->Pages->PageCount());
      while (GetTickCount() < end) {
        Application->ProcessMessages();
        Sleep(20);
      }
    }
  }
  form->Free();
}

}  // namespace
