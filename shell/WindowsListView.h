// The windows view: the tree of every window under the desktop, and the
// details of the selected window on the " Properties " page.
#pragma once

#include "rtl/win32.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TEdit;
class TImage;
class TImageList;
class TLabel;
class TListBox;
class TObject;
class TPageControl;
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
  // The style lists while the view is built.
  TListBox* Styles() const { return FStyles.get(); }
  TListBox* ExStyles() const { return FExStyles.get(); }
  TListBox* ClassStyles() const { return FClassStyles.get(); }

 private:
  void AddWindowNodes(TTreeView& Tree, HWND Window, TTreeNode* Node);
  TViewHost* FHost = nullptr;
  TViewPart<TImageList> FImages;
  TViewPart<TListBox> FStyles, FExStyles, FClassStyles;
  TPageControl* FPages = nullptr;
  TImage* FIcon = nullptr;
  TEdit *FText = nullptr, *FClassName = nullptr;
  // The window's page.
  TLabel *FClass = nullptr, *FHandle = nullptr, *FThread = nullptr, *FProcess = nullptr, *FWndProc = nullptr,
         *FInstance = nullptr, *FID = nullptr, *FParent = nullptr, *FUserData = nullptr, *FRect = nullptr,
         *FClientRect = nullptr, *FStyleBits = nullptr, *FExStyleBits = nullptr;
  // The class's page.
  TLabel *FAtom = nullptr, *FClassBytes = nullptr, *FWindowBytes = nullptr, *FClassWndProc = nullptr,
         *FClassInstance = nullptr, *FBackground = nullptr, *FCursor = nullptr, *FIconHandle = nullptr,
         *FClassStyleBits = nullptr;
};
