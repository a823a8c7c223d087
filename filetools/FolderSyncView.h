// The folder synchronisation view (DirSynchPanel): two folders side by
// side, each a shell folder tree over a shell file list, in the panes of
// TwoPaneSplitter1, and three buttons that copy newer files one way or
// both ways.
#pragma once

#include <memory>
#include <string>

#include "filetools/FolderSyncRules.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckBox;
class TObject;
class TShellListView;
class TShellTreeView;
class TTwoPaneSplitter;
class TWinControl;

// The buttons and the splitter (a set-up step, after the view's handlers).
void LoadFolderSyncPanel(TViewHost& Host);

class TFolderSyncView : public TView {
 public:
  TFolderSyncView() = default;
  ~TFolderSyncView() override { *FSelf = nullptr; }
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // Centres the splitter each time the view is shown.
  void Fill(TViewHost& Host) override;

  void SendRightClick(TObject* Sender);  // Synch1
  void SendLeftClick(TObject* Sender);   // BitBtn10
  void BothClick(TObject* Sender);       // Button1

  // The folders chosen in the left and right trees, "" when none.
  std::string LeftFolder() const;
  std::string RightFolder() const;
  // The trees and file lists (left, right) while the view is built.
  TShellTreeView* Tree(int Side) const { return FTrees[Side].get(); }
  TShellListView* List(int Side) const { return FLists[Side].get(); }

 private:
  // Asks Question; on Yes runs the passes (source, target) in order and
  // tells the outcome.
  void Synchronise(const std::string& Question, bool LeftToRight, bool RightToLeft);
  // One pass; false after "error: unable to sync.." (nothing copied).
  bool Pass(const std::string& Source, const std::string& Target, TSyncOutcome& Outcome);
  // Each tree takes the upper half of its pane.
  void FitTrees();
  TViewHost* FHost = nullptr;
  TWinControl* FPanel = nullptr;
  TTwoPaneSplitter* FSplitter = nullptr;
  TCheckBox* FMustExist = nullptr;
  TViewPart<TShellTreeView> FTrees[2];
  TViewPart<TShellListView> FLists[2];
  // The panes' resize handler reaches the view through this: the panes go
  // with the form, which may be after the view.
  std::shared_ptr<TFolderSyncView*> FSelf = std::make_shared<TFolderSyncView*>(this);
};
