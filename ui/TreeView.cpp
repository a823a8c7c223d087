#include "ui/TreeView.h"

#include <algorithm>
#include <exception>

#include "rtl/Strings.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

namespace {
// The tree whose node is being collapsed in code, during that call only
// (the main thread's): its OnCollapsing has run already.
const TTreeView* GCollapsingInCode = nullptr;
}  // namespace

// ---- TTreeNode ----

TTreeNode::TTreeNode(TTreeNodes* Owner, TTreeNode* Parent) : FOwner(Owner), FParent(Parent) {}

TTreeNode::~TTreeNode() {
  for (TTreeNode* c : FChildren) delete c;
}

TTreeView* TTreeNode::TreeView() const { return FOwner ? &FOwner->Owner() : nullptr; }

void TTreeNode::SetText(const std::string& Value) {
  FText = Value;
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated() && FItem) {
    // The text comes through the callback; the window needs telling it changed.
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = FItem;
    it.pszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tv->Handle(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  }
}

void TTreeNode::SetImageIndex(int Value) {
  FImageIndex = Value;
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated()) tv->Invalidate();
}

void TTreeNode::SetSelectedIndex(int Value) {
  FSelectedIndex = Value;
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated()) tv->Invalidate();
}

int TTreeNode::Level() const {
  int level = 0;
  for (TTreeNode* p = FParent; p; p = p->FParent) ++level;
  return level;
}

TTreeNode* TTreeNode::Item(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FChildren[static_cast<size_t>(Index)];
}

int TTreeNode::Index() const {
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  int i = Index();
  return i >= 0 && i + 1 < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(i + 1)] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
  int i = Index();
  return i > 0 ? siblings[static_cast<size_t>(i - 1)] : nullptr;
}

bool TTreeNode::Expanded() const {
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated() && FItem)
    return (SendMessageA(tv->Handle(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItem), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  return FExpanded;
}

void TTreeNode::Expand(bool Recurse) {
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated() && FItem) {
    SendMessageA(tv->Handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(FItem));
  } else if (HasChildren()) {
    bool allow = true;
    if (tv) FireEvent(tv->OnExpanding, tv, this, allow);
    if (allow) FExpanded = true;
  }
  if (Recurse)
    for (TTreeNode* c : FChildren) c->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  TTreeView* tv = TreeView();
  if (Recurse)
    for (TTreeNode* c : FChildren) c->Collapse(true);
  if (tv && tv->HandleAllocated() && FItem) {
    // The control reports only the user's collapses: one made in code asks
    // OnCollapsing here, and the control's report, should one come, is not
    // passed on twice.
    if (Expanded()) {
      bool allow = true;
      FireEvent(tv->OnCollapsing, tv, this, allow);
      if (!allow) return;
    }
    GCollapsingInCode = tv;
    SendMessageA(tv->Handle(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItem));
    GCollapsingInCode = nullptr;
  }
  FExpanded = false;
}

void TTreeNode::MakeVisible() {
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated() && FItem) SendMessageA(tv->Handle(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(FItem));
  else
    for (TTreeNode* p = FParent; p; p = p->FParent) p->FExpanded = true;
}

bool TTreeNode::Selected() const {
  TTreeView* tv = TreeView();
  return tv && tv->Selected() == this;
}

void TTreeNode::SetSelected(bool Value) {
  TTreeView* tv = TreeView();
  if (!tv) return;
  if (Value) tv->SetSelected(this);
  else if (tv->Selected() == this) tv->SetSelected(nullptr);
}

bool TTreeNode::AlphaSort(bool Recurse) {
  TTreeView* tv = TreeView();
  if (!tv) return false;
  auto cmp = [tv](TTreeNode* a, TTreeNode* b) {
    if (tv->OnCompare) {
      int r = 0;
      tv->OnCompare(tv, a, b, 0, r);
      return r;
    }
    return CompareText(a->Text(), b->Text());
  };
  tv->SortSiblings(FChildren, this, cmp, Recurse);
  return true;
}

void TTreeNode::SetHasChildren(bool Value) {
  FHasChildren = Value;
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated() && FItem) {
    // The button follows the callback's answer; the item is told to ask again.
    TVITEMA it{};
    it.mask = TVIF_CHILDREN;
    it.hItem = FItem;
    it.cChildren = I_CHILDRENCALLBACK;
    SendMessageA(tv->Handle(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    tv->Invalidate();
  }
}

void TTreeNode::DeleteChildren() {
  TTreeView* tv = TreeView();
  if (tv && tv->HandleAllocated() && FItem && !FChildren.empty()) {
    // Collapsed first, while it has children: the control collapses no
    // item without them, so one emptied in the user's collapse (from
    // OnCollapsing) stayed expanded, its box showing "-" and its next
    // click collapsing nothing. Not reported as a collapse of its own.
    const TTreeView* was = GCollapsingInCode;
    GCollapsingInCode = tv;
    SendMessageA(tv->Handle(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItem));
    GCollapsingInCode = was;
  }
  FExpanded = false;
  while (!FChildren.empty()) FChildren.back()->Delete();
  if (tv && tv->HandleAllocated() && FItem) {
    // Children read again later: the next expansion, also one made in
    // code, asks OnExpanding again.
    TVITEMA it{};
    it.mask = TVIF_STATE;
    it.hItem = FItem;
    it.stateMask = TVIS_EXPANDEDONCE;
    it.state = 0;
    SendMessageA(tv->Handle(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  }
}

void TTreeNode::Delete() {
  if (FOwner) FOwner->Delete(this);
}

void TTreeNode::InsertWnd(HTREEITEM After) {
  TTreeView* tv = TreeView();
  if (!tv || !tv->HandleAllocated()) return;
  TVINSERTSTRUCTA ins{};
  ins.hParent = FParent ? FParent->FItem : TVI_ROOT;
  ins.hInsertAfter = After;
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
  ins.item.pszText = LPSTR_TEXTCALLBACKA;
  ins.item.cChildren = I_CHILDRENCALLBACK;
  ins.item.iImage = I_IMAGECALLBACK;
  ins.item.iSelectedImage = I_IMAGECALLBACK;
  ins.item.lParam = reinterpret_cast<LPARAM>(this);
  FItem = reinterpret_cast<HTREEITEM>(SendMessageA(tv->Handle(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
  for (TTreeNode* c : FChildren) c->InsertWnd(TVI_LAST);
}

// ---- TTreeNodes ----

TTreeNodes::~TTreeNodes() {
  for (TTreeNode* n : FRoots) delete n;
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* Parent, size_t Position, const std::string& S, void* Ptr) {
  auto& siblings = SiblingsOf(Parent);
  Position = std::min(Position, siblings.size());
  auto* node = new TTreeNode(this, Parent);
  node->FText = S;
  node->Data = Ptr;
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(Position), node);
  // Appended as the last: the control looks an item named as the one to
  // insert after up among all its items, one by one, which made filling a
  // tree of many thousands take minutes.
  if (!Parent || Parent->FItem || !FOwner.HandleAllocated())
    node->InsertWnd(Position == 0                    ? TVI_FIRST
                    : Position + 1 == siblings.size() ? TVI_LAST
                                                      : siblings[Position - 1]->FItem);
  return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) { return AddObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr) {
  TTreeNode* parent = Sibling ? Sibling->Parent() : nullptr;
  return InsertNode(parent, SiblingsOf(parent).size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const std::string& S) {
  return InsertNode(Sibling ? Sibling->Parent() : nullptr, 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) { return AddChildObject(Parent, S, nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr) {
  return InsertNode(Parent, SiblingsOf(Parent).size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const std::string& S) { return InsertNode(Parent, 0, S, nullptr); }

void TTreeNodes::Delete(TTreeNode* Node) {
  if (!Node || Node->FOwner != this) return;
  if (FOwner.OnDeletion) {
    std::function<void(TTreeNode*)> each = [&](TTreeNode* n) {
      for (TTreeNode* c : n->FChildren) each(c);
      FOwner.OnDeletion(&FOwner, n);
    };
    each(Node);
  }
  if (FOwner.FSavedSelection == Node) FOwner.FSavedSelection = nullptr;
  if (FOwner.HandleAllocated() && Node->FItem) {
    FOwner.FDestroyingTree = true;
    SendMessageA(FOwner.Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(Node->FItem));
    FOwner.FDestroyingTree = false;
  }
  auto& siblings = SiblingsOf(Node->FParent);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), Node), siblings.end());
  delete Node;
}

void TTreeNodes::Clear() {
  BeginUpdate();
  while (!FRoots.empty()) Delete(FRoots.back());
  EndUpdate();
}

int TTreeNodes::Count() const {
  std::function<int(const std::vector<TTreeNode*>&)> count = [&](const std::vector<TTreeNode*>& v) {
    int n = 0;
    for (TTreeNode* c : v) n += 1 + count(c->FChildren);
    return n;
  };
  return count(FRoots);
}

TTreeNode* TTreeNodes::Item(int Index) const {
  int i = 0;
  TTreeNode* found = nullptr;
  std::function<bool(const std::vector<TTreeNode*>&)> walk = [&](const std::vector<TTreeNode*>& v) {
    for (TTreeNode* c : v) {
      if (i++ == Index) {
        found = c;
        return true;
      }
      if (walk(c->FChildren)) return true;
    }
    return false;
  };
  if (Index < 0 || !walk(FRoots)) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return found;
}

void TTreeNodes::BeginUpdate() {
  if (FOwner.FUpdateCount++ == 0 && FOwner.HandleAllocated()) SendMessageA(FOwner.Handle(), WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
  if (FOwner.FUpdateCount > 0 && --FOwner.FUpdateCount == 0 && FOwner.HandleAllocated()) {
    SendMessageA(FOwner.Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FOwner.Handle(), nullptr, TRUE);
  }
}

// ---- TTreeView ----

const TPropertyTable& TTreeView::ClassProperties() {
  static const TPropertyTableOf<TTreeView> t("TTreeView", &TWinControl::ClassProperties(), [](auto& p) {
    p.template Component<TImageList>("Images", [](TTreeView& c, TImageList* v) { c.SetImages(v); });
    p.template Component<TImageList>("StateImages", [](TTreeView& c, TImageList* v) { c.SetStateImages(v); });
    p.Boolean("ReadOnly", [](TTreeView& c) { return c.ReadOnly(); }, [](TTreeView& c, bool v) { c.SetReadOnly(v); });
    p.Boolean("HideSelection", [](TTreeView& c) { return c.HideSelection(); }, [](TTreeView& c, bool v) { c.SetHideSelection(v); });
    p.Boolean("ShowLines", [](TTreeView& c) { return c.ShowLines(); }, [](TTreeView& c, bool v) { c.SetShowLines(v); });
    p.Boolean("ShowRoot", [](TTreeView& c) { return c.ShowRoot(); }, [](TTreeView& c, bool v) { c.SetShowRoot(v); });
    p.Boolean("ShowButtons", [](TTreeView& c) { return c.ShowButtons(); }, [](TTreeView& c, bool v) { c.SetShowButtons(v); });
    p.Boolean("RowSelect", [](TTreeView& c) { return c.RowSelect(); }, [](TTreeView& c, bool v) { c.SetRowSelect(v); });
    p.Event("OnChange", &TTreeView::OnChange);
    p.Event("OnExpanding", &TTreeView::OnExpanding);
    p.Event("OnExpanded", &TTreeView::OnExpanded);
    p.Event("OnCollapsing", &TTreeView::OnCollapsing);
    p.Event("OnCompare", &TTreeView::OnCompare);
    p.Event("OnDeletion", &TTreeView::OnDeletion);
  });
  return t;
}

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TTreeNodes>(*this)) {
  FTabStop = true;
  FWidth = 121;
  FHeight = 97;
}

TTreeView::~TTreeView() {
  FDestroyingTree = true;
  DestroyHandle();
  OnDeletion = nullptr;
}

void TTreeView::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = WC_TREEVIEWA;
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  P.Style |= (FShowLines ? TVS_HASLINES : 0) | (FShowRoot ? TVS_LINESATROOT : 0) | (FShowButtons ? TVS_HASBUTTONS : 0) |
             (FReadOnly ? 0 : TVS_EDITLABELS) | (FHideSelection ? 0 : TVS_SHOWSELALWAYS) | (FRowSelect ? TVS_FULLROWSELECT : 0);
  P.ExStyle = WS_EX_CLIENTEDGE;
}

void TTreeView::InitWnd() {
  SendMessageA(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
  SendMessageA(FHandle, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(FStateImages ? FStateImages->Handle() : nullptr));
  SendMessageA(FHandle, TVM_SETBKCOLOR, 0, ColorToRGB(Color()));
  for (TTreeNode* n : FItems->FRoots) n->InsertWnd(TVI_LAST);
  std::function<void(TTreeNode*)> expand = [&](TTreeNode* n) {
    if (n->FExpanded && n->FItem) SendMessageA(FHandle, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(n->FItem));
    for (TTreeNode* c : n->FChildren) expand(c);
  };
  for (TTreeNode* n : FItems->FRoots) expand(n);
  if (FSavedSelection && FSavedSelection->FItem)
    SendMessageA(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(FSavedSelection->FItem));
}

void TTreeView::SaveWndState() {
  FSavedSelection = Selected();
  std::function<void(TTreeNode*)> save = [&](TTreeNode* n) {
    n->FExpanded = n->Expanded();
    for (TTreeNode* c : n->FChildren) save(c);
    n->FItem = nullptr;
  };
  FDestroyingTree = true;
  for (TTreeNode* n : FItems->FRoots) save(n);
}

void TTreeView::SetImages(TImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  if (FHandle) SendMessageA(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(Value ? Value->Handle() : nullptr));
}

void TTreeView::SetStateImages(TImageList* Value) {
  if (FStateImages) FStateImages->RemoveFreeNotification(this);
  FStateImages = Value;
  if (Value) Value->FreeNotification(this);
  if (FHandle) SendMessageA(FHandle, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(Value ? Value->Handle() : nullptr));
}

void TTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FImages) SetImages(nullptr);
  if (AComponent == FStateImages) SetStateImages(nullptr);
}

void TTreeView::ColorChanged() {
  TWinControl::ColorChanged();
  if (FHandle) SendMessageA(FHandle, TVM_SETBKCOLOR, 0, ColorToRGB(Color()));
}

void TTreeView::UpdateStyleBits() {
  TCreateParams p;
  CreateParams(p);
  UpdateStyle(p.Style, TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT);
}

void TTreeView::SetReadOnly(bool Value) {
  FReadOnly = Value;
  UpdateStyleBits();
}
void TTreeView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  UpdateStyleBits();
}
void TTreeView::SetShowLines(bool Value) {
  FShowLines = Value;
  UpdateStyleBits();
}
void TTreeView::SetShowRoot(bool Value) {
  FShowRoot = Value;
  UpdateStyleBits();
}
void TTreeView::SetShowButtons(bool Value) {
  FShowButtons = Value;
  UpdateStyleBits();
}
void TTreeView::SetRowSelect(bool Value) {
  FRowSelect = Value;
  UpdateStyleBits();
}

TTreeNode* TTreeView::Selected() const {
  if (!FHandle) return FSavedSelection;
  auto item = reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (!item) return nullptr;
  TVITEMA it{};
  it.mask = TVIF_PARAM;
  it.hItem = item;
  SendMessageA(FHandle, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return reinterpret_cast<TTreeNode*>(it.lParam);
}

void TTreeView::SetSelected(TTreeNode* Node) {
  FSavedSelection = Node;
  if (FHandle) SendMessageA(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Node ? Node->FItem : nullptr));
}

TTreeNode* TTreeView::GetNodeAt(int32_t X, int32_t Y) const {
  if (!FHandle) return nullptr;
  TVHITTESTINFO hit{};
  hit.pt = {X, Y};
  auto item = reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (!item || !(hit.flags & TVHT_ONITEM)) return nullptr;
  TVITEMA it{};
  it.mask = TVIF_PARAM;
  it.hItem = item;
  SendMessageA(FHandle, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return reinterpret_cast<TTreeNode*>(it.lParam);
}

void TTreeView::FullExpand() {
  for (TTreeNode* n : FItems->FRoots) n->Expand(true);
}

void TTreeView::FullCollapse() {
  for (TTreeNode* n : FItems->FRoots) n->Collapse(true);
}

namespace {

struct TTreeSortContext {
  const std::function<int(TTreeNode*, TTreeNode*)>* Compare;
  std::exception_ptr Error;  // the first compare that raised
};

int CALLBACK TreeSortProc(LPARAM A, LPARAM B, LPARAM Context) {
  auto* ctx = reinterpret_cast<TTreeSortContext*>(Context);
  // Exceptions must not cross the control's frames: a failing compare says
  // "equal" and its error is raised once the sort has returned.
  try {
    return (*ctx->Compare)(reinterpret_cast<TTreeNode*>(A), reinterpret_cast<TTreeNode*>(B));
  } catch (...) {
    if (!ctx->Error) ctx->Error = std::current_exception();
    return 0;
  }
}

}  // namespace

void TTreeView::SortSiblings(std::vector<TTreeNode*>& Nodes, TTreeNode* Parent, const std::function<int(TTreeNode*, TTreeNode*)>& Compare,
                             bool Recurse) {
  if (FHandle && (!Parent || Parent->FItem)) {
    TVSORTCB sort{};
    sort.hParent = Parent ? Parent->FItem : TVI_ROOT;
    TTreeSortContext ctx{&Compare, nullptr};
    sort.lpfnCompare = TreeSortProc;
    sort.lParam = reinterpret_cast<LPARAM>(&ctx);
    SendMessageA(FHandle, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
    // Our order follows the window's, ties included.
    std::vector<TTreeNode*> order;
    auto child = reinterpret_cast<HTREEITEM>(
        SendMessageA(FHandle, TVM_GETNEXTITEM, Parent ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(Parent ? Parent->FItem : nullptr)));
    while (child) {
      TVITEMA it{};
      it.mask = TVIF_PARAM;
      it.hItem = child;
      SendMessageA(FHandle, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
      order.push_back(reinterpret_cast<TTreeNode*>(it.lParam));
      child = reinterpret_cast<HTREEITEM>(SendMessageA(FHandle, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
    }
    if (order.size() == Nodes.size()) Nodes = order;
    if (ctx.Error) std::rethrow_exception(ctx.Error);
  } else {
    std::stable_sort(Nodes.begin(), Nodes.end(), [&](TTreeNode* a, TTreeNode* b) { return Compare(a, b) < 0; });
  }
  if (Recurse)
    for (TTreeNode* n : Nodes) SortSiblings(n->FChildren, n, Compare, true);
}

bool TTreeView::CustomSort(const std::function<int(TTreeNode*, TTreeNode*, intptr_t)>& Compare, intptr_t Data, bool Recurse) {
  std::function<int(TTreeNode*, TTreeNode*)> cmp;
  if (Compare) {
    cmp = [&](TTreeNode* a, TTreeNode* b) { return Compare(a, b, Data); };
  } else if (OnCompare) {
    cmp = [&](TTreeNode* a, TTreeNode* b) {
      int r = 0;
      OnCompare(this, a, b, Data, r);
      return r;
    };
  } else {
    cmp = [](TTreeNode* a, TTreeNode* b) { return CompareText(a->Text(), b->Text()); };
  }
  SortSiblings(FItems->FRoots, nullptr, cmp, Recurse);
  return true;
}

bool TTreeView::AlphaSort(bool Recurse) { return CustomSort(nullptr, 0, Recurse); }

bool TTreeView::CNNotify(NMHDR* Header, LRESULT& Result) {
  switch (Header->code) {
    case TVN_GETDISPINFOA: {
      auto* di = reinterpret_cast<NMTVDISPINFOA*>(Header);
      auto* node = reinterpret_cast<TTreeNode*>(di->item.lParam);
      if (!node) return true;
      if (di->item.mask & TVIF_TEXT) {
        FTextBuffer = node->FText;
        CopyText(FTextBuffer, di->item.pszText, di->item.cchTextMax);
      }
      if (di->item.mask & TVIF_IMAGE) di->item.iImage = node->FImageIndex;
      if (di->item.mask & TVIF_SELECTEDIMAGE) di->item.iSelectedImage = node->FSelectedIndex;
      if (di->item.mask & TVIF_CHILDREN) di->item.cChildren = node->HasChildren() ? 1 : 0;
      return true;
    }
    case TVN_SELCHANGEDA: {
      if (FDestroyingTree) return true;
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(Header);
      FireEvent(OnChange, this, reinterpret_cast<TTreeNode*>(nm->itemNew.lParam));
      return true;
    }
    case TVN_ITEMEXPANDINGA: {
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(Header);
      auto* node = reinterpret_cast<TTreeNode*>(nm->itemNew.lParam);
      bool allow = true;
      if (nm->action & TVE_EXPAND) FireEvent(OnExpanding, this, node, allow);
      else if ((nm->action & TVE_COLLAPSE) && GCollapsingInCode != this) FireEvent(OnCollapsing, this, node, allow);
      Result = allow ? FALSE : TRUE;
      return true;
    }
    case TVN_ITEMEXPANDEDA: {
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(Header);
      auto* node = reinterpret_cast<TTreeNode*>(nm->itemNew.lParam);
      if (node) node->FExpanded = (nm->action & TVE_EXPAND) != 0;
      if (nm->action & TVE_EXPAND) FireEvent(OnExpanded, this, node);
      return true;
    }
    case TVN_ENDLABELEDITA: {
      auto* di = reinterpret_cast<NMTVDISPINFOA*>(Header);
      if (di->item.pszText)
        if (auto* node = reinterpret_cast<TTreeNode*>(di->item.lParam)) node->FText = di->item.pszText;
      Result = FALSE;
      return true;
    }
    case NM_CLICK:
      Click();
      return true;
    default:
      return false;
  }
}
