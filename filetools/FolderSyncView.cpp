#include "filetools/FolderSyncView.h"

#include <algorithm>

#include "filetools/FolderSync.h"
#include "filetools/FolderSyncView_frm.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/PanelLoader.h"
#include "framework/ViewHost.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/splitter/TwoPaneSplitter.h"

namespace {

constexpr const char* BusyText = "Probewise XP already has a search/discovery running..";
constexpr const char* RefusedText = "error: unable to sync..";

// A folder pane narrower than this shows too little of a tree or a file
// name to choose from; the button column narrows first, down to what
// still shows its captions.
constexpr int32_t PaneLeastWidth = 150;
constexpr int32_t ColumnLeastWidth = 150;
constexpr int32_t ButtonMargin = 10;
constexpr int32_t ButtonWidest = 200;

// The height the check box's caption needs, wrapped at Width. A long
// caption wraps in a narrowed column instead of being cut off.
int32_t CheckBoxHeight(TCheckBox& Box, int32_t Width) {
  if (!Box.HandleAllocated()) return 20;
  const LONG style = GetWindowLongA(Box.Handle(), GWL_STYLE);
  if (!(style & BS_MULTILINE)) SetWindowLongA(Box.Handle(), GWL_STYLE, style | BS_MULTILINE | BS_TOP);
  TWindowDC dc(Box.Handle());
  TSelectObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(Box.Handle(), WM_GETFONT, 0, 0)));
  // The box itself and its gap take the first 20 pixels.
  RECT r{0, 0, std::max<LONG>(Width - 20, 1), 0};
  const std::string caption = Box.Caption();
  DrawTextA(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &r, DT_CALCRECT | DT_WORDBREAK);
  return std::max<int32_t>(20, r.bottom + 4);
}

// The panel's controls the layout moves, bound once when it is loaded.
struct TSyncPanel {
  TWinControl *Panel = nullptr, *Column = nullptr;
  TTwoPaneSplitter* Splitter = nullptr;
  TControl* Buttons[3] = {};
  TCheckBox* MustExist = nullptr;
};

// The button column and the splitter share the panel's width; the column
// gives way first, so both folders stay usable at the window's first size.
void LayOutPanel(const TSyncPanel& P, int32_t PreferredColumn) {
  TSplitterGeometry g = P.Splitter->Geometry();
  const int32_t chrome = P.Splitter->Width() - g.Extent();  // the splitter's own border, if any
  const int32_t width = YieldingColumnWidth(P.Panel->ClientWidth(), PreferredColumn, ColumnLeastWidth,
                                            SplitMinimumExtent(g) + std::max(chrome, 0));
  const int32_t buttons = std::min(ButtonWidest, width - 2 * ButtonMargin);
  for (TControl* button : P.Buttons) button->SetWidth(buttons);
  const int32_t boxWidth = width - ButtonMargin - 5;
  P.MustExist->SetBounds(P.MustExist->Left(), P.MustExist->Top(), boxWidth, CheckBoxHeight(*P.MustExist, boxWidth));
  if (P.Column->Width() != width) P.Column->SetWidth(width);
}

}  // namespace

// The panel's description names the splitter of the widgets library.
void LoadFolderSyncPanel(TViewHost& Host) {
  RegisterWidgetComponentClasses();
  LoadViewPanel(Host, FolderSyncViewFrm, "FolderSyncView.frm");
  TSyncPanel p;
  TViewBinder(Host, "the folder sync panel")(p.Panel, "DirSynchPanel")(p.Column, "Panel20")(
      p.Splitter, "TwoPaneSplitter1")(p.Buttons[0], "Synch1")(p.Buttons[1], "BitBtn10")(p.Buttons[2], "Button1")(
      p.MustExist, "MustExistBox");
  p.Splitter->Pane1Setting().SetMinSize(PaneLeastWidth);
  p.Splitter->Pane2Setting().SetMinSize(PaneLeastWidth);
  const int32_t preferred = p.Column->Width();
  p.Panel->OnResize = [p, preferred](TObject*) { LayOutPanel(p, preferred); };
  LayOutPanel(p, preferred);
}

void TFolderSyncView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("Synch1Click", this, &TFolderSyncView::SendRightClick);
  Host.AddHandler("BitBtn10Click", this, &TFolderSyncView::SendLeftClick);
  Host.AddHandler("Button1Click", this, &TFolderSyncView::BothClick);
}

void TFolderSyncView::Build(TViewHost& Host) {
  FHost = &Host;
  TViewBinder(Host, TViewId::FolderSync)(FPanel, "DirSynchPanel")(FSplitter, "TwoPaneSplitter1")(
      FMustExist, "MustExistBox");
  TSplitPane* panes[2] = {FSplitter->Pane1(), FSplitter->Pane2()};
  for (int i = 0; i < 2; ++i) {
    auto* tree = FTrees[i].Make(Host, panes[i]);
    tree->SetAlign(TAlign::alTop);
    auto* list = FLists[i].Make(Host, panes[i]);
    list->SetAlign(TAlign::alClient);
    list->SetShellTreeView(tree);
    // The panes outlive the view's controls: the handler fits the trees
    // the view holds, if any.
    panes[i]->OnResize = [self = FSelf](TObject*) {
      if (*self) (*self)->FitTrees();
    };
  }
  FitTrees();
}

void TFolderSyncView::Fill(TViewHost&) {
  FSplitter->HandleNeeded();
  // Again now that every control has its window and font.
  if (FPanel->OnResize) FPanel->OnResize(FPanel);
  FSplitter->Center();
  FitTrees();
}

void TFolderSyncView::FitTrees() {
  for (const auto& part : FTrees)
    if (TShellTreeView* tree = part.get(); tree && tree->Parent())
      tree->SetHeight(std::max(tree->Parent()->ClientHeight() / 2, 40));
}

std::string TFolderSyncView::LeftFolder() const { return FTrees[0] ? FTrees[0]->Path() : std::string(); }

std::string TFolderSyncView::RightFolder() const { return FTrees[1] ? FTrees[1]->Path() : std::string(); }

void TFolderSyncView::SendRightClick(TObject*) {
  Synchronise(
      "Are you sure you want to send newer files from the folder on the left to the folder on the right?\r\n\r\n"
      "NOTE: Files may not be recoverable!",
      true, false);
}

void TFolderSyncView::SendLeftClick(TObject*) {
  Synchronise(
      "Are you sure you want to send newer files from the folder on the right to the folder on the left?\r\n\r\n"
      "NOTE: Files may not be recoverable!",
      false, true);
}

void TFolderSyncView::BothClick(TObject*) {
  Synchronise("Are you sure you want to synchronize these folders?\r\n\r\nNOTE: Files may not be recoverable!", true,
              true);
}

bool TFolderSyncView::Pass(const std::string& Source, const std::string& Target, TSyncOutcome& Outcome) {
  if (SyncFoldersRefused(Source, Target)) {
    ShowMessage(RefusedText);
    return false;
  }
  const bool mustExist = FMustExist->Checked();
  TForm& form = FHost->HostForm();
  TFillPump pump(*FHost, false);
  Outcome.Add(SyncFolder(Source, Target, mustExist, [&](const std::string& Name) {
    form.SetCaption("Checking: " + Name);
    return pump.Next();
  }));
  return true;
}

void TFolderSyncView::Synchronise(const std::string& Question, bool LeftToRight, bool RightToLeft) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText(BusyText);
    return;
  }
  if (MessageDlg(Question, TMsgDlgType::mtWarning, mbYesNo, 0) != mrYes) return;
  const std::string left = LeftFolder(), right = RightFolder();
  TForm& form = h.HostForm();
  const std::string caption = form.Caption();
  TSyncOutcome outcome;
  bool done = false;
  try {
    h.SetBusy(true);
    TScopeGuard restore([&] {
      form.SetCaption(caption);
      h.SetBusy(false);
    });
    h.RunFill([&] {
      done = (!LeftToRight || Pass(left, right, outcome)) && (!RightToLeft || Pass(right, left, outcome));
    });
  } catch (const EFolderSyncError& e) {
    // Copies already made stay made; say how far the passes got.
    std::string text = e.Message;
    if (outcome.Copied || !outcome.Failed.empty())
      text += "\r\n\r\n" + std::to_string(outcome.Copied) + " file(s) were copied before.";
    if (!outcome.Failed.empty()) text += "\r\n" + SyncOutcomeText(outcome);
    ShowMessage(text);
    done = false;
  }
  for (const auto& list : FLists)
    if (list) list->Refresh();
  if (done) ShowMessage(SyncOutcomeText(outcome));
}
