#include "shell/WindowsListView.h"

#include <memory>

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "services/SystemViewText.h"
#include "shell/TreeImages.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "framework/PanelLoader.h"
#include "shell/WindowsListView_frm.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

// Handles keep their low 32 bits significant; the node text holds those.
uint32_t HandleBits(HWND Window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Window)); }
HWND HandleOf(uint32_t Bits) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(Bits)));
}

std::string NodeText(HWND Window) {
  char name[256] = {}, text[256] = {};
  GetClassNameA(Window, name, 255);
  GetWindowTextA(Window, text, 255);
  return WindowNodeText(HandleBits(Window), text, name);
}

// At least 8 upper-case digits; a 64-bit value that needs more shows them.
std::string Hex(uint64_t Value) { return Format("%.8X", Value); }

void FillListBox(TListBox* Box, const TStrings& Lines) {
  if (Box) Box->Items().Assign(Lines);
}

}  // namespace

void TWindowsListView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("pcChanging", this, &TWindowsListView::pcChanging);
  LoadViewPanel(Host, WindowsListViewFrm, "WindowsListView.frm");
}

void TWindowsListView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::WindowsList)(FPages, "pc")(FIcon, "winIcon")(FText, "eText")(FClassName, "eCName");
  TViewBinder(Host, TViewId::WindowsList)(FClass, "lClass")(FHandle, "lHandle")(FThread, "lthread")(
      FProcess, "lProcess")(FWndProc, "lProc")(FInstance, "lInst")(FID, "lID")(FParent, "lParent")(FUserData, "lData")(
      FRect, "lRect")(FClientRect, "lClient")(FStyleBits, "lws")(FExStyleBits, "lwes");
  TViewBinder(Host, TViewId::WindowsList)(FAtom, "latom")(FClassBytes, "lcbytes")(FWindowBytes, "lwbytes")(
      FClassWndProc, "lcwndproc")(FClassInstance, "lcinst")(FBackground, "lhbkg")(FCursor, "lhcur")(
      FIconHandle, "lhicon")(FClassStyleBits, "lcs");
  TTreeView* tree = NewTree(Host, "Panel41");
  tree->SetImages(NewTreeImages(Host, FImages, TTreeImageSet::Windows));
  tree->SetReadOnly(true);
  NewListBox(Host, FStyles, "BevelPanel7");
  NewListBox(Host, FExStyles, "Panel43");
  NewListBox(Host, FClassStyles, "BevelPanel8");
}

void TWindowsListView::Fill(TViewHost& Host) {
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  if (!tree) return;
  // The tree shows first; the details of an earlier visit are gone.
  FPages->SetActivePageIndex(0);
  tree->FullCollapse();
  tree->Hide();
  {
    TUpdateScope update(tree->Items());
    tree->Items().Clear();
    const HWND desktop = GetDesktopWindow();
    TTreeNode* root = tree->Items().AddChild(nullptr, NodeText(desktop));
    root->SetImageIndex(2);
    root->SetSelectedIndex(2);
    AddWindowNodes(*tree, GetWindow(desktop, GW_CHILD), root);
  }
  if (TTreeNode* first = tree->Items().GetFirstNode()) {
    first->MakeVisible();
    first->SetSelected(true);
    first->Expand(false);
  }
  tree->Show();
}

void TWindowsListView::AddWindowNodes(TTreeView& Tree, HWND Window, TTreeNode* Node) {
  for (; Window; Window = GetWindow(Window, GW_HWNDNEXT)) {
    TTreeNode* child = Tree.Items().AddChild(Node, NodeText(Window));
    const int image = IsWindowVisible(Window) ? 2 : 1;
    child->SetImageIndex(image);
    child->SetSelectedIndex(image);
    AddWindowNodes(Tree, GetWindow(Window, GW_CHILD), child);
  }
}

void TWindowsListView::pcChanging(TObject*, bool& AllowChange) {
  auto* tree = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  TTreeNode* node = tree ? tree->Selected() : nullptr;
  AllowChange = node != nullptr;
  if (!node) return;
  uint32_t handle = 0;
  if (!WindowHandleOfNodeText(node->Text(), handle)) return;
  THourGlass cursor;
  ShowWindowDetails(HandleOf(handle));
}

void TWindowsListView::ShowWindowDetails(HWND Handle) {
  const std::unique_ptr<TWindow> w = ReadWindowDetails(Handle);

  FIcon->Picture().SetGraphic(nullptr);
  // The class owns its icon: the picture gets a copy of its own.
  if (w->Icon)
    if (HICON copy = CopyIcon(reinterpret_cast<HICON>(w->Icon))) FIcon->Picture().Icon().SetHandle(copy);

  FClass->SetCaption(w->ClassName);
  FText->SetText(w->Text);
  FHandle->SetCaption(Hex(HandleBits(w->Handle)));
  FThread->SetCaption(Hex(w->Thread));
  FProcess->SetCaption(Hex(w->Process));
  FWndProc->SetCaption(Hex(static_cast<uint64_t>(w->WndProc)));
  FInstance->SetCaption(Hex(static_cast<uint64_t>(w->Instance)));
  FID->SetCaption(Hex(static_cast<uint64_t>(w->ID)));
  FParent->SetCaption(Hex(static_cast<uint64_t>(w->ParentWin)));
  FUserData->SetCaption(Hex(static_cast<uint64_t>(w->UserData)));
  FRect->SetCaption(WindowRectText(w->Rect.left, w->Rect.top, w->Rect.right, w->Rect.bottom));
  FClientRect->SetCaption(
      WindowRectText(w->ClientRect.left, w->ClientRect.top, w->ClientRect.right, w->ClientRect.bottom));

  FStyleBits->SetCaption(" Styles: " + Hex(static_cast<uint32_t>(w->Style)));
  FillListBox(FStyles.get(), w->StyleNames);
  FExStyleBits->SetCaption(" Extended Styles: " + Hex(static_cast<uint32_t>(w->ExStyle)));
  FillListBox(FExStyles.get(), w->ExStyleNames);

  FClassName->SetText(w->ClassName);
  FAtom->SetCaption(Hex(w->Atom));
  FClassBytes->SetCaption(IntToStr(w->ClassExtraBytes) + " B");
  FWindowBytes->SetCaption(IntToStr(w->WndExtraBytes) + " B");
  FClassWndProc->SetCaption(Hex(w->ClassWndProc));
  FClassInstance->SetCaption(Hex(w->ClassInstance));
  FBackground->SetCaption(Hex(w->Background));
  FCursor->SetCaption(Hex(w->Cursor));
  FIconHandle->SetCaption(Hex(w->Icon));
  FClassStyleBits->SetCaption(" Styles: " + Hex(static_cast<uint32_t>(w->ClassStyle)));
  FillListBox(FClassStyles.get(), w->ClassStyleNames);
}
