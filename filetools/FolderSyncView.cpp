#include "filetools/FolderSyncView.h"

#include <algorithm>

#include "filetools/FolderSync.h"
#include "filetools/FolderSyncView_frm.h"
#include "rtl/Scope.h"
#include "shell/PanelLoader.h"
#include "shell/ViewHost.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/TwoPaneSplitter.h"

namespace {

constexpr const char* BusyText = "Probewise XP already has a search/discovery running..";
constexpr const char* RefusedText = "error: unable to sync..";

TTwoPaneSplitter* Splitter(TViewHost& Host) { return Host.Named<TTwoPaneSplitter>("TwoPaneSplitter1"); }

// Each tree takes the upper half of its pane.
void FitTrees(TViewHost& Host) {
  for (TViewSlot slot : {TViewSlot::FirstShellTree, TViewSlot::SecondShellTree})
    if (auto* tree = Host.SlotAs<TShellTreeView>(slot); tree && tree->Parent())
      tree->SetHeight(std::max(tree->Parent()->ClientHeight() / 2, 40));
}

}  // namespace

// The panel's description names the splitter of the widgets library.
void LoadFolderSyncPanel(TViewHost& Host) {
  RegisterWidgetComponentClasses();
  LoadViewPanel(Host, FolderSyncViewFrm, "FolderSyncView.frm");
}

void TFolderSyncView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("Synch1Click", this, &TFolderSyncView::SendRightClick);
  Host.AddHandler("BitBtn10Click", this, &TFolderSyncView::SendLeftClick);
  Host.AddHandler("Button1Click", this, &TFolderSyncView::BothClick);
}

void TFolderSyncView::Build(TViewHost& Host) {
  FHost = &Host;
  TTwoPaneSplitter* splitter = Splitter(Host);
  const TViewSlot trees[2] = {TViewSlot::FirstShellTree, TViewSlot::SecondShellTree};
  const TViewSlot lists[2] = {TViewSlot::FirstShellList, TViewSlot::SecondShellList};
  TSplitPane* panes[2] = {splitter->Pane1(), splitter->Pane2()};
  for (int i = 0; i < 2; ++i) {
    auto* tree = Host.NewSlot<TShellTreeView>(trees[i], panes[i]);
    tree->SetAlign(TAlign::alTop);
    auto* list = Host.NewSlot<TShellListView>(lists[i], panes[i]);
    list->SetAlign(TAlign::alClient);
    list->SetShellTreeView(tree);
    // The panes outlive the view's controls: the handler finds the trees
    // in their slots, if any.
    panes[i]->OnResize = [&Host](TObject*) { FitTrees(Host); };
  }
  FitTrees(Host);
}

void TFolderSyncView::Fill(TViewHost& Host) {
  TTwoPaneSplitter* splitter = Splitter(Host);
  splitter->HandleNeeded();
  splitter->Center();
  FitTrees(Host);
}

std::string TFolderSyncView::LeftFolder() const {
  auto* tree = FHost ? FHost->SlotAs<TShellTreeView>(TViewSlot::FirstShellTree) : nullptr;
  return tree ? tree->Path() : std::string();
}

std::string TFolderSyncView::RightFolder() const {
  auto* tree = FHost ? FHost->SlotAs<TShellTreeView>(TViewSlot::SecondShellTree) : nullptr;
  return tree ? tree->Path() : std::string();
}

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
  const bool mustExist = FHost->Named<TCheckBox>("MustExistBox")->Checked();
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
  for (TViewSlot slot : {TViewSlot::FirstShellList, TViewSlot::SecondShellList})
    if (auto* list = h.SlotAs<TShellListView>(slot)) list->Refresh();
  if (done) ShowMessage(SyncOutcomeText(outcome));
}
