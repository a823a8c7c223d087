// The windows view: the tree of every window under the desktop, and the
// details of the selected window on the " Properties " page.
#pragma once

#include "rtl/win32.h"
#include "shell/ViewRegistry.h"

class TObject;
class TTreeNode;
class TTreeView;

class TWindowsListView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // FillWindowsList: the tree as the windows are now.
  void Fill(TViewHost& Host) override;

  // OnChanging of the page control: the details of the selected node's
  // window; no page change while no node is selected.
  void pcChanging(TObject* Sender, bool& AllowChange);
  void ShowWindowDetails(HWND Handle);

 private:
  void AddWindowNodes(TTreeView& Tree, HWND Window, TTreeNode* Node);
  TViewHost* FHost = nullptr;
};
