#include "shell/WindowsListView.h"

#include <memory>

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "shell/SystemViewText.h"
#include "shell/TreeImages.h"
#include "shell/ViewControls.h"
#include "shell/ViewHost.h"
#include "shell/PanelLoader.h"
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

void FillListBox(TViewHost& Host, TViewSlot Which, const TStrings& Lines) {
  if (auto* box = Host.SlotAs<TListBox>(Which)) box->Items().Assign(Lines);
}

}  // namespace

void TWindowsListView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("pcChanging", this, &TWindowsListView::pcChanging);
  LoadViewPanel(Host, WindowsListViewFrm, "WindowsListView.frm");
}

void TWindowsListView::Build(TViewHost& Host) {
  TTreeView* tree = NewTree(Host, "Panel41");
  tree->SetImages(NewTreeImages(Host, TTreeImageSet::Windows));
  tree->SetReadOnly(true);
  NewListBox(Host, TViewSlot::FirstListBox, "BevelPanel7");
  NewListBox(Host, TViewSlot::SecondListBox, "Panel43");
  NewListBox(Host, TViewSlot::ThirdListBox, "BevelPanel8");
}

void TWindowsListView::Fill(TViewHost& Host) {
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  if (!tree) return;
  // The tree shows first; the details of an earlier visit are gone.
  if (auto* pages = Host.FindNamed<TPageControl>("pc")) pages->SetActivePageIndex(0);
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
  TViewHost& h = *FHost;
  const std::unique_ptr<TWindow> w = ReadWindowDetails(Handle);
  auto label = [&](const char* Name, const std::string& Text) { h.Named<TLabel>(Name)->SetCaption(Text); };

  auto* icon = h.Named<TImage>("winIcon");
  icon->Picture().SetGraphic(nullptr);
  // The class owns its icon: the picture gets a copy of its own.
  if (w->Icon)
    if (HICON copy = CopyIcon(reinterpret_cast<HICON>(w->Icon))) icon->Picture().Icon().SetHandle(copy);

  label("lClass", w->ClassName);
  h.Named<TEdit>("eText")->SetText(w->Text);
  label("lHandle", Hex(HandleBits(w->Handle)));
  label("lthread", Hex(w->Thread));
  label("lProcess", Hex(w->Process));
  label("lProc", Hex(static_cast<uint64_t>(w->WndProc)));
  label("lInst", Hex(static_cast<uint64_t>(w->Instance)));
  label("lID", Hex(static_cast<uint64_t>(w->ID)));
  label("lParent", Hex(static_cast<uint64_t>(w->ParentWin)));
  label("lData", Hex(static_cast<uint64_t>(w->UserData)));
  label("lRect", WindowRectText(w->Rect.left, w->Rect.top, w->Rect.right, w->Rect.bottom));
  label("lClient",
        WindowRectText(w->ClientRect.left, w->ClientRect.top, w->ClientRect.right, w->ClientRect.bottom));

  label("lws", " Styles: " + Hex(static_cast<uint32_t>(w->Style)));
  FillListBox(h, TViewSlot::FirstListBox, w->StyleNames);
  label("lwes", " Extended Styles: " + Hex(static_cast<uint32_t>(w->ExStyle)));
  FillListBox(h, TViewSlot::SecondListBox, w->ExStyleNames);

  h.Named<TEdit>("eCName")->SetText(w->ClassName);
  label("latom", Hex(w->Atom));
  label("lcbytes", IntToStr(w->ClassExtraBytes) + " B");
  label("lwbytes", IntToStr(w->WndExtraBytes) + " B");
  label("lcwndproc", Hex(w->ClassWndProc));
  label("lcinst", Hex(w->ClassInstance));
  label("lhbkg", Hex(w->Background));
  label("lhcur", Hex(w->Cursor));
  label("lhicon", Hex(w->Icon));
  label("lcs", " Styles: " + Hex(static_cast<uint32_t>(w->ClassStyle)));
  FillListBox(h, TViewSlot::ThirdListBox, w->ClassStyleNames);
}
