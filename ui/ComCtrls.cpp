#include "ui/ComCtrls.h"

#include <richedit.h>

#include <algorithm>

#include "rtl/Strings.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

const TIdentMap ViewStyleIdents = {"TViewStyle", {{"vsIcon", 0}, {"vsSmallIcon", 1}, {"vsList", 2}, {"vsReport", 3}}};

namespace {

const TIdentMap PanelBevelIdents = {"TStatusPanelBevel", {{"pbNone", 0}, {"pbLowered", 1}, {"pbRaised", 2}}};
const TIdentMap PanelStyleIdents = {"TStatusPanelStyle", {{"psText", 0}, {"psOwnerDraw", 1}}};

void CopyText(const std::string& S, char* Buffer, int Size) {
  if (!Buffer || Size <= 0) return;
  lstrcpynA(Buffer, S.c_str(), Size);
}

}  // namespace

// ---- TListColumn ----

const TPropertyTable* TListColumn::PropertyTable() const {
  static const TPropertyTableOf<TListColumn> t("TListColumn", nullptr, [](auto& p) {
    p.String("Caption", [](TListColumn& c) { return c.Caption(); }, [](TListColumn& c, const std::string& v) { c.SetCaption(v); });
    p.Integer("Width", [](TListColumn& c) { return c.Width(); }, [](TListColumn& c, int32_t v) { c.SetWidth(v); });
    p.Enum("Alignment", AlignmentIdents, [](TListColumn& c) { return c.Alignment(); }, [](TListColumn& c, TAlignment v) { c.SetAlignment(v); });
  });
  return &t;
}

void TListColumn::SetCaption(const std::string& Value) {
  FCaption = Value;
  Changed(false);
}

int32_t TListColumn::Width() const {
  TListView* v = View();
  if (v && v->HandleAllocated() && v->ViewStyle() == TViewStyle::vsReport)
    return static_cast<int32_t>(SendMessageA(v->Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(Index()), 0));
  return FWidth;
}

void TListColumn::SetWidth(int32_t Value) {
  FWidth = Value;
  Changed(false);
}

void TListColumn::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed(false);
}

// ---- TListItem ----

TListItem::TListItem(TListItems* Owner) : FOwner(Owner), FSubItems(std::make_unique<TStringList>()) {
  FSubItems->OnChange = [this](TObject*) { Update(); };
}

TListItem::~TListItem() { FSubItems->OnChange = nullptr; }

TListView* TListItem::ListView() const { return FOwner ? &FOwner->Owner() : nullptr; }

void TListItem::SetCaption(const std::string& Value) {
  FCaption = Value;
  Update();
}

void TListItem::SetImageIndex(int Value) {
  FImageIndex = Value;
  Update();
}

void TListItem::SetStateIndex(int Value) {
  FStateIndex = Value;
  TListView* v = ListView();
  int i = Index();
  if (v && v->HandleAllocated() && i >= 0) {
    LVITEMA it{};
    it.stateMask = LVIS_STATEIMAGEMASK;
    it.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(Value + 1));
    SendMessageA(v->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
}

int TListItem::Index() const { return FOwner ? FOwner->IndexOf(this) : -1; }

bool TListItem::Selected() const {
  TListView* v = ListView();
  int i = Index();
  if (v && v->HandleAllocated() && i >= 0) return SendMessageA(v->Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) != 0;
  return FSelected;
}

void TListItem::SetSelected(bool Value) {
  FSelected = Value;
  TListView* v = ListView();
  int i = Index();
  if (v && v->HandleAllocated() && i >= 0) {
    LVITEMA it{};
    it.stateMask = LVIS_SELECTED;
    it.state = Value ? LVIS_SELECTED : 0;
    SendMessageA(v->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
}

bool TListItem::Focused() const {
  TListView* v = ListView();
  int i = Index();
  return v && v->HandleAllocated() && i >= 0 && SendMessageA(v->Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_FOCUSED) != 0;
}

void TListItem::SetFocused(bool Value) {
  TListView* v = ListView();
  int i = Index();
  if (v && v->HandleAllocated() && i >= 0) {
    LVITEMA it{};
    it.stateMask = LVIS_FOCUSED;
    it.state = Value ? LVIS_FOCUSED : 0;
    SendMessageA(v->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
}

void TListItem::MakeVisible(bool PartialOK) {
  TListView* v = ListView();
  int i = Index();
  if (v && v->HandleAllocated() && i >= 0) SendMessageA(v->Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), PartialOK);
}

void TListItem::Update() {
  TListView* v = ListView();
  if (!v || !v->HandleAllocated() || v->FUpdateCount > 0) return;
  int i = Index();
  if (i >= 0) SendMessageA(v->Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(i), i);
}

void TListItem::Delete() {
  if (FOwner) FOwner->Delete(Index());
}

// ---- TListItems ----

TListItems::~TListItems() = default;

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int Index) {
  if (FOwner.FOwnerData) throw EInvalidOperation("An owner-data list view has no item objects to add");
  if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  auto item = std::make_unique<TListItem>(this);
  TListItem* p = item.get();
  FItems.insert(FItems.begin() + Index, std::move(item));
  FOwner.InsertItemWnd(Index, p);
  return p;
}

void TListItems::Delete(int Index) {
  TListItem* item = Item(Index);
  FireEvent(FOwner.OnDeletion, &FOwner, item);
  if (FOwner.HandleAllocated()) SendMessageA(FOwner.Handle(), LVM_DELETEITEM, static_cast<WPARAM>(Index), 0);
  FItems.erase(FItems.begin() + Index);
}

void TListItems::Clear() {
  if (FOwner.OnDeletion)
    for (auto& i : FItems) FOwner.OnDeletion(&FOwner, i.get());
  if (FOwner.HandleAllocated()) SendMessageA(FOwner.Handle(), LVM_DELETEALLITEMS, 0, 0);
  FItems.clear();
  if (FOwner.FOwnerData) FOwner.SetItemCount(0);
}

int TListItems::Count() const { return FOwner.FOwnerData ? FOwner.FOwnerDataCount : static_cast<int>(FItems.size()); }

TListItem* TListItems::Item(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FOwner.ItemAtIndex(Index);
}

int TListItems::IndexOf(const TListItem* Item) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Item) return static_cast<int>(i);
  return -1;
}

void TListItems::BeginUpdate() {
  if (FOwner.FUpdateCount++ == 0 && FOwner.HandleAllocated()) SendMessageA(FOwner.Handle(), WM_SETREDRAW, FALSE, 0);
}

void TListItems::EndUpdate() {
  if (FOwner.FUpdateCount > 0 && --FOwner.FUpdateCount == 0 && FOwner.HandleAllocated()) {
    SendMessageA(FOwner.Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FOwner.Handle(), nullptr, TRUE);
  }
}

// ---- TListView ----

const TPropertyTable& TListView::ClassProperties() {
  static const TPropertyTableOf<TListView> t("TListView", &TWinControl::ClassProperties(), [](auto& p) {
    p.Object("Columns", [](TListView& c) { return &c.Columns(); });
    p.Enum("ViewStyle", ViewStyleIdents, [](TListView& c) { return c.ViewStyle(); }, [](TListView& c, TViewStyle v) { c.SetViewStyle(v); });
    p.template Component<TImageList>("LargeImages", [](TListView& c, TImageList* v) { c.SetLargeImages(v); });
    p.template Component<TImageList>("SmallImages", [](TListView& c, TImageList* v) { c.SetSmallImages(v); });
    p.template Component<TImageList>("StateImages", [](TListView& c, TImageList* v) { c.SetStateImages(v); });
    p.Boolean("MultiSelect", [](TListView& c) { return c.MultiSelect(); }, [](TListView& c, bool v) { c.SetMultiSelect(v); });
    p.Boolean("ReadOnly", [](TListView& c) { return c.ReadOnly(); }, [](TListView& c, bool v) { c.SetReadOnly(v); });
    p.Boolean("RowSelect", [](TListView& c) { return c.RowSelect(); }, [](TListView& c, bool v) { c.SetRowSelect(v); });
    p.Boolean("GridLines", [](TListView& c) { return c.GridLines(); }, [](TListView& c, bool v) { c.SetGridLines(v); });
    p.Boolean("HideSelection", [](TListView& c) { return c.HideSelection(); }, [](TListView& c, bool v) { c.SetHideSelection(v); });
    p.Boolean("ShowColumnHeaders", [](TListView& c) { return c.ShowColumnHeaders(); }, [](TListView& c, bool v) { c.SetShowColumnHeaders(v); });
    p.Boolean("ColumnClick", [](TListView& c) { return c.ColumnClick(); }, [](TListView& c, bool v) { c.SetColumnClick(v); });
    p.Boolean("OwnerData", [](TListView& c) { return c.OwnerData(); }, [](TListView& c, bool v) { c.SetOwnerData(v); });
    p.Event("OnChange", &TListView::OnChange);
    p.Event("OnColumnClick", &TListView::OnColumnClick);
    p.Event("OnCompare", &TListView::OnCompare);
    p.Event("OnData", &TListView::OnData);
    p.Event("OnDeletion", &TListView::OnDeletion);
  });
  return t;
}

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TListItems>(*this)) {
  FTabStop = true;
  FWidth = 250;
  FHeight = 150;
  FColumns = std::make_unique<TCollection>([this](TCollection& c) -> std::unique_ptr<TCollectionItem> {
    auto column = std::make_unique<TListColumn>(&c);
    column->FView = this;
    return column;
  });
  FColumns->OnChange = [this](TCollectionItem*) { UpdateColumns(); };
}

TListView::~TListView() {
  // The window goes first: no notification may reach items already freed.
  DestroyHandle();
  FColumns->OnChange = nullptr;
}

TListView* TListColumn::View() const { return FView; }

DWORD TListView::ViewStyleBits() const {
  switch (FViewStyle) {
    case TViewStyle::vsSmallIcon: return LVS_SMALLICON;
    case TViewStyle::vsList: return LVS_LIST;
    case TViewStyle::vsReport: return LVS_REPORT;
    default: return LVS_ICON;
  }
}

void TListView::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = WC_LISTVIEWA;
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  P.Style |= ViewStyleBits() | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE | (FMultiSelect ? 0 : LVS_SINGLESEL) |
             (FHideSelection ? 0 : LVS_SHOWSELALWAYS) | (FReadOnly ? 0 : LVS_EDITLABELS) |
             (FShowColumnHeaders ? 0 : LVS_NOCOLUMNHEADER) | (FColumnClick ? 0 : LVS_NOSORTHEADER) | (FOwnerData ? LVS_OWNERDATA : 0);
  P.ExStyle = WS_EX_CLIENTEDGE;
}

void TListView::InitWnd() {
  SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
               (FRowSelect ? LVS_EX_FULLROWSELECT : 0) | (FGridLines ? LVS_EX_GRIDLINES : 0));
  COLORREF bk = ColorToRGB(Color());
  SendMessageA(FHandle, LVM_SETBKCOLOR, 0, bk);
  SendMessageA(FHandle, LVM_SETTEXTBKCOLOR, 0, bk);
  SendMessageA(FHandle, LVM_SETTEXTCOLOR, 0, ColorToRGB(FFont->Color()));
  UpdateImages();
  UpdateColumns();
  if (FOwnerData) {
    SendMessageA(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(FOwnerDataCount), 0);
  } else {
    bool redraw = FUpdateCount == 0;
    if (redraw) SendMessageA(FHandle, WM_SETREDRAW, FALSE, 0);
    for (size_t i = 0; i < FItems->FItems.size(); ++i) InsertItemWnd(static_cast<int>(i), FItems->FItems[i].get());
    if (redraw) SendMessageA(FHandle, WM_SETREDRAW, TRUE, 0);
    else SendMessageA(FHandle, WM_SETREDRAW, FALSE, 0);
  }
}

void TListView::SaveWndState() {
  for (size_t i = 0; i < FItems->FItems.size(); ++i)
    FItems->FItems[i]->FSelected = SendMessageA(FHandle, LVM_GETITEMSTATE, i, LVIS_SELECTED) != 0;
  for (int i = 0; i < FColumns->Count(); ++i)
    Column(i)->FWidth = static_cast<int32_t>(SendMessageA(FHandle, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
}

void TListView::InsertItemWnd(int Index, TListItem* Item) {
  if (!FHandle) return;
  LVITEMA it{};
  it.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  it.iItem = Index;
  it.pszText = LPSTR_TEXTCALLBACKA;
  it.iImage = I_IMAGECALLBACK;
  it.lParam = reinterpret_cast<LPARAM>(Item);
  it.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED;
  it.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(Item->FStateIndex + 1)) | (Item->FSelected ? LVIS_SELECTED : 0);
  SendMessageA(FHandle, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

void TListView::UpdateColumns() {
  if (!FHandle) return;
  // Column changes are rare: rebuild the header from the collection.
  while (SendMessageA(FHandle, LVM_DELETECOLUMN, 0, 0)) {
  }
  for (int i = 0; i < FColumns->Count(); ++i) {
    TListColumn* c = Column(i);
    LVCOLUMNA col{};
    col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    col.fmt = c->FAlignment == TAlignment::taRightJustify ? LVCFMT_RIGHT : c->FAlignment == TAlignment::taCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
    col.cx = c->FWidth;
    col.pszText = const_cast<char*>(c->FCaption.c_str());
    col.iSubItem = i;
    SendMessageA(FHandle, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
  }
}

void TListView::UpdateImages() {
  if (!FHandle) return;
  SendMessageA(FHandle, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(FLargeImages ? FLargeImages->Handle() : nullptr));
  SendMessageA(FHandle, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FSmallImages ? FSmallImages->Handle() : nullptr));
  SendMessageA(FHandle, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(FStateImages ? FStateImages->Handle() : nullptr));
}

void TListView::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandle();
  HandleNeeded();
}

void TListView::SetViewStyle(TViewStyle Value) {
  if (Value == FViewStyle) return;
  if (FHandle) SaveWndState();
  FViewStyle = Value;
  UpdateStyle(ViewStyleBits(), LVS_TYPEMASK);
  UpdateColumns();
}

void TListView::SetLargeImages(TImageList* Value) {
  if (FLargeImages) FLargeImages->RemoveFreeNotification(this);
  FLargeImages = Value;
  if (Value) Value->FreeNotification(this);
  UpdateImages();
}

void TListView::SetSmallImages(TImageList* Value) {
  if (FSmallImages) FSmallImages->RemoveFreeNotification(this);
  FSmallImages = Value;
  if (Value) Value->FreeNotification(this);
  UpdateImages();
}

void TListView::SetStateImages(TImageList* Value) {
  if (FStateImages) FStateImages->RemoveFreeNotification(this);
  FStateImages = Value;
  if (Value) Value->FreeNotification(this);
  UpdateImages();
}

void TListView::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  bool changed = false;
  if (AComponent == FLargeImages) FLargeImages = nullptr, changed = true;
  if (AComponent == FSmallImages) FSmallImages = nullptr, changed = true;
  if (AComponent == FStateImages) FStateImages = nullptr, changed = true;
  if (changed) UpdateImages();
}

void TListView::ColorChanged() {
  TWinControl::ColorChanged();
  if (FHandle) {
    SendMessageA(FHandle, LVM_SETBKCOLOR, 0, ColorToRGB(Color()));
    SendMessageA(FHandle, LVM_SETTEXTBKCOLOR, 0, ColorToRGB(Color()));
  }
}

void TListView::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  UpdateStyle(Value ? 0 : LVS_SINGLESEL, LVS_SINGLESEL);
}
void TListView::SetReadOnly(bool Value) {
  FReadOnly = Value;
  UpdateStyle(Value ? 0 : LVS_EDITLABELS, LVS_EDITLABELS);
}
void TListView::SetRowSelect(bool Value) {
  FRowSelect = Value;
  if (FHandle) SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, Value ? LVS_EX_FULLROWSELECT : 0);
}
void TListView::SetGridLines(bool Value) {
  FGridLines = Value;
  if (FHandle) SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, Value ? LVS_EX_GRIDLINES : 0);
}
void TListView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  UpdateStyle(Value ? 0 : LVS_SHOWSELALWAYS, LVS_SHOWSELALWAYS);
}
void TListView::SetShowColumnHeaders(bool Value) {
  FShowColumnHeaders = Value;
  UpdateStyle(Value ? 0 : LVS_NOCOLUMNHEADER, LVS_NOCOLUMNHEADER);
}
void TListView::SetColumnClick(bool Value) {
  FColumnClick = Value;
  UpdateStyle(Value ? 0 : LVS_NOSORTHEADER, LVS_NOSORTHEADER);
}

void TListView::SetOwnerData(bool Value) {
  if (Value == FOwnerData) return;
  FItems->FItems.clear();
  FOwnerDataCount = 0;
  FOwnerData = Value;
  // LVS_OWNERDATA cannot change on a live window.
  RecreateWnd();
}

void TListView::SetItemCount(int Count) {
  FOwnerDataCount = std::max(Count, 0);
  if (FHandle && FOwnerData) SendMessageA(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(FOwnerDataCount), LVSICF_NOINVALIDATEALL);
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

int TListView::ItemCount() const { return FItems->Count(); }

TListItem* TListView::ItemAtIndex(int Index) const {
  if (!FOwnerData) {
    if (Index < 0 || Index >= static_cast<int>(FItems->FItems.size())) return nullptr;
    return FItems->FItems[static_cast<size_t>(Index)].get();
  }
  if (Index < 0 || Index >= FOwnerDataCount) return nullptr;
  // Owner data: one scratch item, filled by OnData for the index asked for.
  auto* self = const_cast<TListView*>(this);
  if (!self->FTempItem) self->FTempItem = std::make_unique<TListItem>(nullptr);
  TListItem* item = self->FTempItem.get();
  item->FCaption.clear();
  item->FSubItems->OnChange = nullptr;
  item->FSubItems->Clear();
  item->FImageIndex = -1;
  item->FStateIndex = -1;
  item->Data = reinterpret_cast<void*>(static_cast<intptr_t>(Index));
  FireEvent(self->OnData, self, item);
  return item;
}

TListItem* TListView::Selected() const {
  if (FHandle) {
    int i = static_cast<int>(SendMessageA(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return i >= 0 ? ItemAtIndex(i) : nullptr;
  }
  for (auto& i : FItems->FItems)
    if (i->FSelected) return i.get();
  return nullptr;
}

void TListView::SetSelected(TListItem* Item) {
  if (FHandle) {
    LVITEMA it{};
    it.stateMask = LVIS_SELECTED;
    it.state = 0;
    SendMessageA(FHandle, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&it));
  }
  for (auto& i : FItems->FItems) i->FSelected = false;
  if (Item) {
    Item->SetSelected(true);
    Item->SetFocused(true);
  }
}

int TListView::SelCount() const {
  if (FHandle) return static_cast<int>(SendMessageA(FHandle, LVM_GETSELECTEDCOUNT, 0, 0));
  return static_cast<int>(std::count_if(FItems->FItems.begin(), FItems->FItems.end(), [](auto& i) { return i->FSelected; }));
}

TListItem* TListView::GetNextSelected(TListItem* Start) const {
  int from = Start ? (FOwnerData ? static_cast<int>(reinterpret_cast<intptr_t>(Start->Data)) : Start->Index()) : -1;
  if (FHandle) {
    int i = static_cast<int>(SendMessageA(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(from), LVNI_SELECTED));
    return i >= 0 ? ItemAtIndex(i) : nullptr;
  }
  for (size_t i = static_cast<size_t>(from + 1); i < FItems->FItems.size(); ++i)
    if (FItems->FItems[i]->FSelected) return FItems->FItems[i].get();
  return nullptr;
}

TListItem* TListView::ItemFocused() const {
  if (!FHandle) return nullptr;
  int i = static_cast<int>(SendMessageA(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  return i >= 0 ? ItemAtIndex(i) : nullptr;
}

TListItem* TListView::GetItemAt(int32_t X, int32_t Y) const {
  if (!FHandle) return nullptr;
  LVHITTESTINFO hit{};
  hit.pt = {X, Y};
  int i = static_cast<int>(SendMessageA(FHandle, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return i >= 0 && (hit.flags & LVHT_ONITEM) ? ItemAtIndex(i) : nullptr;
}

TListItem* TListView::FindCaption(int StartIndex, const std::string& Value, bool Partial, bool Inclusive) const {
  int n = FItems->Count();
  for (int i = Inclusive ? StartIndex : StartIndex + 1; i < n; ++i) {
    if (i < 0) continue;
    TListItem* item = ItemAtIndex(i);
    const std::string& c = item->Caption();
    if (Partial ? CompareText(c.substr(0, Value.size()), Value) == 0 : SameText(c, Value)) return item;
  }
  return nullptr;
}

namespace {

struct TSortContext {
  const TLVCompareFunc* Compare;
  intptr_t Data;
};

int CALLBACK ListSortProc(LPARAM A, LPARAM B, LPARAM Context) {
  auto* ctx = reinterpret_cast<TSortContext*>(Context);
  // Exceptions must not cross the control's frames; a failing compare says "equal".
  try {
    return (*ctx->Compare)(reinterpret_cast<TListItem*>(A), reinterpret_cast<TListItem*>(B), ctx->Data);
  } catch (...) {
    return 0;
  }
}

}  // namespace

void TListView::ReorderFromWindow() {
  int n = static_cast<int>(SendMessageA(FHandle, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::unique_ptr<TListItem>> sorted;
  sorted.reserve(FItems->FItems.size());
  for (int i = 0; i < n; ++i) {
    LVITEMA it{};
    it.mask = LVIF_PARAM;
    it.iItem = i;
    SendMessageA(FHandle, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    auto* item = reinterpret_cast<TListItem*>(it.lParam);
    auto pos = std::find_if(FItems->FItems.begin(), FItems->FItems.end(), [&](auto& p) { return p.get() == item; });
    if (pos != FItems->FItems.end()) sorted.push_back(std::move(*pos));
  }
  // Anything the window did not report keeps its place at the end.
  for (auto& p : FItems->FItems)
    if (p) sorted.push_back(std::move(p));
  FItems->FItems = std::move(sorted);
}

bool TListView::CustomSort(const TLVCompareFunc& Compare, intptr_t Data) {
  if (FOwnerData) return false;
  TLVCompareFunc cmp = Compare;
  if (!cmp) {
    if (OnCompare) {
      cmp = [this](TListItem* a, TListItem* b, intptr_t d) {
        int r = 0;
        OnCompare(this, a, b, d, r);
        return r;
      };
    } else {
      cmp = [](TListItem* a, TListItem* b, intptr_t) { return CompareText(a->Caption(), b->Caption()); };
    }
  }
  if (FHandle) {
    TSortContext ctx{&cmp, Data};
    SendMessageA(FHandle, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&ctx), reinterpret_cast<LPARAM>(ListSortProc));
    ReorderFromWindow();
  } else {
    std::stable_sort(FItems->FItems.begin(), FItems->FItems.end(),
                     [&](const auto& a, const auto& b) { return cmp(a.get(), b.get(), Data) < 0; });
  }
  return true;
}

bool TListView::AlphaSort() { return CustomSort(nullptr, 0); }

void TListView::Scroll(int32_t DX, int32_t DY) {
  if (FHandle) SendMessageA(FHandle, LVM_SCROLL, static_cast<WPARAM>(DX), DY);
}

bool TListView::CNNotify(NMHDR* Header, LRESULT& Result) {
  switch (Header->code) {
    case LVN_GETDISPINFOA: {
      auto* di = reinterpret_cast<NMLVDISPINFOA*>(Header);
      TListItem* item = FOwnerData ? ItemAtIndex(di->item.iItem) : reinterpret_cast<TListItem*>(di->item.lParam);
      if (!item) return true;
      if (di->item.mask & LVIF_TEXT) {
        int sub = di->item.iSubItem;
        FTextBuffer = sub == 0 ? item->FCaption : (sub - 1 < item->FSubItems->Count() ? item->FSubItems->Get(sub - 1) : std::string());
        CopyText(FTextBuffer, di->item.pszText, di->item.cchTextMax);
      }
      if (di->item.mask & LVIF_IMAGE) di->item.iImage = di->item.iSubItem == 0 ? item->FImageIndex : -1;
      if ((di->item.mask & LVIF_STATE) && FOwnerData && item->FStateIndex >= 0) {
        di->item.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(item->FStateIndex + 1));
        di->item.stateMask = LVIS_STATEIMAGEMASK;
      }
      return true;
    }
    case LVN_ITEMCHANGED: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(Header);
      if ((nm->uChanged & LVIF_STATE) && ((nm->uNewState ^ nm->uOldState) & (LVIS_SELECTED | LVIS_FOCUSED)) && OnChange) {
        TListItem* item = nm->iItem >= 0 ? ItemAtIndex(nm->iItem) : nullptr;
        OnChange(this, item, TItemChange::ctState);
      }
      return true;
    }
    case LVN_COLUMNCLICK: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(Header);
      if (OnColumnClick && nm->iSubItem >= 0 && nm->iSubItem < FColumns->Count()) OnColumnClick(this, Column(nm->iSubItem));
      return true;
    }
    case LVN_ENDLABELEDITA: {
      auto* di = reinterpret_cast<NMLVDISPINFOA*>(Header);
      if (di->item.pszText && !FOwnerData) {
        if (TListItem* item = ItemAtIndex(di->item.iItem)) {
          item->FCaption = di->item.pszText;
          FireEvent(OnChange, this, item, TItemChange::ctText);
        }
      }
      Result = FALSE;  // the text comes from the item through the callback
      return true;
    }
    case NM_CLICK:
      Click();
      return true;
    default:
      return false;
  }
}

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
  if (tv && tv->HandleAllocated() && FItem) SendMessageA(tv->Handle(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItem));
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

void TTreeNode::DeleteChildren() {
  while (!FChildren.empty()) FChildren.back()->Delete();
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
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  ins.item.pszText = LPSTR_TEXTCALLBACKA;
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
  if (!Parent || Parent->FItem || !FOwner.HandleAllocated())
    node->InsertWnd(Position == 0 ? TVI_FIRST : siblings[Position - 1]->FItem);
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
};

int CALLBACK TreeSortProc(LPARAM A, LPARAM B, LPARAM Context) {
  auto* ctx = reinterpret_cast<TTreeSortContext*>(Context);
  try {
    return (*ctx->Compare)(reinterpret_cast<TTreeNode*>(A), reinterpret_cast<TTreeNode*>(B));
  } catch (...) {
    return 0;
  }
}

}  // namespace

void TTreeView::SortSiblings(std::vector<TTreeNode*>& Nodes, TTreeNode* Parent, const std::function<int(TTreeNode*, TTreeNode*)>& Compare,
                             bool Recurse) {
  if (FHandle && (!Parent || Parent->FItem)) {
    TVSORTCB sort{};
    sort.hParent = Parent ? Parent->FItem : TVI_ROOT;
    TTreeSortContext ctx{&Compare};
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
      else if (nm->action & TVE_COLLAPSE) FireEvent(OnCollapsing, this, node, allow);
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

// ---- TTabSheet, TPageControl ----

const TPropertyTable& TTabSheet::ClassProperties() {
  static const TPropertyTableOf<TTabSheet> t("TTabSheet", &TWinControl::ClassProperties(), [](auto& p) {
    p.Boolean("TabVisible", [](TTabSheet& c) { return c.TabVisible(); }, [](TTabSheet& c, bool v) { c.SetTabVisible(v); });
    p.Integer("ImageIndex", [](TTabSheet& c) { return c.ImageIndex; }, [](TTabSheet& c, int32_t v) { c.ImageIndex = v; });
  });
  return t;
}

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  FAlign = TAlign::alClient;
  FColor = clBtnFace;
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParentComponent(TComponent* Value) {
  if (auto* pc = dynamic_cast<TPageControl*>(Value)) SetPageControl(pc);
  else TCustomControl::SetParentComponent(Value);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (Value == FPageControl) return;
  if (FPageControl) FPageControl->RemovePage(this);
  FPageControl = Value;
  SetParent(Value);
  if (Value) Value->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  auto& pages = FPageControl->FPages;
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int n = 0;
  for (TTabSheet* p : FPageControl->FPages) {
    if (p == this) return n;
    if (p->FTabVisible) ++n;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
  FTabVisible = Value;
  if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::TextChanged() {
  if (FPageControl) FPageControl->UpdateTabs();
}

const TPropertyTable& TPageControl::ClassProperties() {
  static const TPropertyTableOf<TPageControl> t("TPageControl", &TWinControl::ClassProperties(), [](auto& p) {
    p.template Component<TTabSheet>("ActivePage", [](TPageControl& c, TTabSheet* v) { c.SetActivePage(v); });
    p.template Component<TImageList>("Images", [](TPageControl& c, TImageList* v) { c.SetImages(v); });
    p.Event("OnChanging", &TPageControl::OnChanging);
    p.Event("OnChange", &TPageControl::OnChange);
  });
  return t;
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FWidth = 289;
  FHeight = 193;
}

TPageControl::~TPageControl() {
  // The pages are children freed after this part of the object is gone.
  for (TTabSheet* p : FPages) p->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

void TPageControl::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = WC_TABCONTROLA;
  P.ExStyle = WS_EX_CONTROLPARENT;
}

void TPageControl::InitWnd() {
  UpdateTabs();
  Realign();
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FPages[static_cast<size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  UpdateTabs();
  if (!FActivePage) SetActivePage(Page);
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  FPages.erase(it);
  if (FActivePage == Page) {
    FActivePage = nullptr;
    if (!FPages.empty()) SetActivePage(FPages.front());
  }
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  if (!FHandle || FUpdatingTabs) return;
  FUpdatingTabs = true;
  SendMessageA(FHandle, TCM_DELETEALLITEMS, 0, 0);
  int n = 0;
  for (TTabSheet* p : FPages) {
    if (!p->FTabVisible) continue;
    std::string caption = p->Caption();
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
    item.pszText = const_cast<char*>(caption.c_str());
    item.iImage = p->ImageIndex;
    item.lParam = reinterpret_cast<LPARAM>(p);
    SendMessageA(FHandle, TCM_INSERTITEMA, static_cast<WPARAM>(n++), reinterpret_cast<LPARAM>(&item));
  }
  if (FActivePage) SendMessageA(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FActivePage->TabIndex()), 0);
  FUpdatingTabs = false;
  Realign();
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page && Page->FPageControl != this) return;
  if (Page == FActivePage) return;
  TTabSheet* old = FActivePage;
  FActivePage = Page;
  if (Page) {
    Page->SetVisible(true);
    Page->BringToFront();
  }
  if (old) old->SetVisible(false);
  if (FHandle && Page) SendMessageA(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(Page->TabIndex()), 0);
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
  if (Value >= 0 && Value < PageCount()) SetActivePage(FPages[static_cast<size_t>(Value)]);
  else SetActivePage(nullptr);
}

void TPageControl::SetImages(TImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  if (FHandle) SendMessageA(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(Value ? Value->Handle() : nullptr));
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FImages) SetImages(nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward) const {
  if (FPages.empty()) return nullptr;
  int n = static_cast<int>(FPages.size());
  int start = Current ? Current->PageIndex() : (GoForward ? n - 1 : 0);
  for (int step = 1; step <= n; ++step) {
    int i = ((start + (GoForward ? step : -step)) % n + n) % n;
    if (FPages[static_cast<size_t>(i)]->FTabVisible) return FPages[static_cast<size_t>(i)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* next = FindNextPage(FActivePage, GoForward);
  if (!next || next == FActivePage) return;
  bool allow = true;
  FireEvent(OnChanging, this, allow);
  if (!allow) return;
  SetActivePage(next);
  FireEvent(OnChange, this);
}

TRectI TPageControl::AlignRect() const {
  TRectI r = ClientRect();
  if (!FHandle) return {r.Left + 4, r.Top + 24, std::max(r.Left + 4, r.Right - 4), std::max(r.Top + 24, r.Bottom - 4)};
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  SendMessageA(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
  return {rc.left, rc.top, std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)};
}

bool TPageControl::CNNotify(NMHDR* Header, LRESULT& Result) {
  switch (Header->code) {
    case TCN_SELCHANGING: {
      bool allow = true;
      FireEvent(OnChanging, this, allow);
      Result = allow ? FALSE : TRUE;
      return true;
    }
    case TCN_SELCHANGE: {
      int tab = static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0));
      TCITEMA item{};
      item.mask = TCIF_PARAM;
      if (tab >= 0 && SendMessageA(FHandle, TCM_GETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item)))
        SetActivePage(reinterpret_cast<TTabSheet*>(item.lParam));
      FireEvent(OnChange, this);
      return true;
    }
    default:
      return false;
  }
}

// ---- TTabControl ----

const TPropertyTable& TTabControl::ClassProperties() {
  static const TPropertyTableOf<TTabControl> t("TTabControl", &TWinControl::ClassProperties(), [](auto& p) {
    p.Strings("Tabs", [](TTabControl& c) { return StringsToVector(c.Tabs()); }, [](TTabControl& c, const std::vector<std::string>& v) { AssignVector(c.Tabs(), v); });
    p.Integer("TabIndex", [](TTabControl& c) { return c.TabIndex(); }, [](TTabControl& c, int32_t v) { c.SetTabIndex(v); });
    p.Event("OnChanging", &TTabControl::OnChanging);
    p.Event("OnChange", &TTabControl::OnChange);
  });
  return t;
}

TTabControl::TTabControl(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FWidth = 289;
  FHeight = 193;
  FTabs = std::make_unique<TControlStrings>(TControlStrings::TOps{
      [this](int i, const std::string& s) {
        if (!FHandle) return;
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(s.c_str());
        SendMessageA(FHandle, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        if (FTabIndex < 0) SetTabIndex(0);
        Realign();
      },
      [this](int i) {
        if (FHandle) SendMessageA(FHandle, TCM_DELETEITEM, static_cast<WPARAM>(i), 0);
        Realign();
      },
      [this] {
        if (FHandle) SendMessageA(FHandle, TCM_DELETEALLITEMS, 0, 0);
        FTabIndex = -1;
        Realign();
      },
      nullptr});
}

TTabControl::~TTabControl() { DestroyHandle(); }

void TTabControl::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = WC_TABCONTROLA;
  P.ExStyle = WS_EX_CONTROLPARENT;
}

void TTabControl::InitWnd() {
  FTabs->Refill();
  if (FTabIndex < 0 && FTabs->Count() > 0) FTabIndex = 0;
  SendMessageA(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
  Realign();
}

void TTabControl::SaveWndState() { FTabIndex = TabIndex(); }

int TTabControl::TabIndex() const { return FHandle ? static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0)) : FTabIndex; }

void TTabControl::SetTabIndex(int Value) {
  FTabIndex = Value;
  if (FHandle) SendMessageA(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

TRectI TTabControl::AlignRect() const {
  TRectI r = ClientRect();
  if (!FHandle) return {r.Left + 4, r.Top + 24, std::max(r.Left + 4, r.Right - 4), std::max(r.Top + 24, r.Bottom - 4)};
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  SendMessageA(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
  return {rc.left, rc.top, std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)};
}

bool TTabControl::CNNotify(NMHDR* Header, LRESULT& Result) {
  if (Header->code == TCN_SELCHANGING) {
    bool allow = true;
    FireEvent(OnChanging, this, allow);
    Result = allow ? FALSE : TRUE;
    return true;
  }
  if (Header->code == TCN_SELCHANGE) {
    FTabIndex = TabIndex();
    FireEvent(OnChange, this);
    return true;
  }
  return false;
}

// ---- TStatusBar ----

const TPropertyTable* TStatusPanel::PropertyTable() const {
  static const TPropertyTableOf<TStatusPanel> t("TStatusPanel", nullptr, [](auto& p) {
    p.String("Text", [](TStatusPanel& c) { return c.Text(); }, [](TStatusPanel& c, const std::string& v) { c.SetText(v); });
    p.Integer("Width", [](TStatusPanel& c) { return c.Width(); }, [](TStatusPanel& c, int32_t v) { c.SetWidth(v); });
    p.Enum("Alignment", AlignmentIdents, [](TStatusPanel& c) { return c.Alignment(); }, [](TStatusPanel& c, TAlignment v) { c.SetAlignment(v); });
    p.Enum("Bevel", PanelBevelIdents, [](TStatusPanel& c) { return c.Bevel(); }, [](TStatusPanel& c, TStatusPanelBevel v) { c.SetBevel(v); });
    p.Enum("Style", PanelStyleIdents, [](TStatusPanel& c) { return c.Style(); }, [](TStatusPanel& c, TStatusPanelStyle v) { c.SetStyle(v); });
  });
  return &t;
}

void TStatusPanel::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  Changed(false);
}
void TStatusPanel::SetWidth(int32_t Value) {
  FWidth = Value;
  Changed(true);
}
void TStatusPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed(false);
}
void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  FBevel = Value;
  Changed(false);
}
void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
  FStyle = Value;
  Changed(false);
}

const TPropertyTable& TStatusBar::ClassProperties() {
  static const TPropertyTableOf<TStatusBar> t("TStatusBar", &TWinControl::ClassProperties(), [](auto& p) {
    p.Object("Panels", [](TStatusBar& c) { return &c.Panels(); });
    p.Boolean("SimplePanel", [](TStatusBar& c) { return c.SimplePanel(); }, [](TStatusBar& c, bool v) { c.SetSimplePanel(v); });
    p.String("SimpleText", [](TStatusBar& c) { return c.SimpleText(); }, [](TStatusBar& c, const std::string& v) { c.SetSimpleText(v); });
    p.Boolean("SizeGrip", [](TStatusBar& c) { return c.SizeGrip(); }, [](TStatusBar& c, bool v) { c.SetSizeGrip(v); });
    p.Event("OnDrawPanel", &TStatusBar::OnDrawPanel);
  });
  return t;
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  FAlign = TAlign::alBottom;
  FHeight = 19;
  FWidth = 200;
  FColor = clBtnFace;
  FPanels = std::make_unique<TCollection>([](TCollection& c) { return std::make_unique<TStatusPanel>(&c); });
  FPanels->OnChange = [this](TCollectionItem*) { UpdatePanels(); };
}

TStatusBar::~TStatusBar() {
  DestroyHandle();
  FPanels->OnChange = nullptr;
}

void TStatusBar::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = STATUSCLASSNAMEA;
  // We place it ourselves (alignment); the control must not move itself.
  P.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | (FSizeGrip ? SBARS_SIZEGRIP : 0);
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN | WS_TABSTOP);
  P.ExStyle = 0;
}

void TStatusBar::InitWnd() { UpdatePanels(); }

LRESULT TStatusBar::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  LRESULT r = TWinControl::WndProc(Msg, WParam, LParam);
  // The control repaints only what a resize uncovers, leaving its size
  // grip and panel edges drawn at the old width.
  if (Msg == WM_SIZE && FHandle) InvalidateRect(FHandle, nullptr, TRUE);
  return r;
}

void TStatusBar::UpdatePanels() {
  if (!FHandle) return;
  SendMessageA(FHandle, SB_SIMPLE, FSimplePanel, 0);
  if (FSimplePanel) {
    SendMessageA(FHandle, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
    return;
  }
  int n = std::min(FPanels->Count(), 64);
  std::vector<int> edges(static_cast<size_t>(std::max(n, 1)), -1);
  int x = 0;
  for (int i = 0; i < n; ++i) {
    x += Panel(i)->Width();
    // The last panel runs to the end of the bar.
    edges[static_cast<size_t>(i)] = i == n - 1 ? -1 : x;
  }
  SendMessageA(FHandle, SB_SETPARTS, static_cast<WPARAM>(std::max(n, 1)), reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < n; ++i) {
    TStatusPanel* p = Panel(i);
    // A tab before the text centres it, two align it right.
    std::string text = (p->Alignment() == TAlignment::taCenter ? "\t" : p->Alignment() == TAlignment::taRightJustify ? "\t\t" : "") + p->Text();
    WPARAM flags = static_cast<WPARAM>(i) | (p->Bevel() == TStatusPanelBevel::pbNone ? SBT_NOBORDERS : 0) |
                   (p->Bevel() == TStatusPanelBevel::pbRaised ? SBT_POPOUT : 0) | (p->Style() == TStatusPanelStyle::psOwnerDraw ? SBT_OWNERDRAW : 0);
    SendMessageA(FHandle, SB_SETTEXTA, flags, p->Style() == TStatusPanelStyle::psOwnerDraw ? reinterpret_cast<LPARAM>(p) : reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (n == 0) SendMessageA(FHandle, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
}

void TStatusBar::SetSimplePanel(bool Value) {
  FSimplePanel = Value;
  UpdatePanels();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  FSimpleText = Value;
  if (FHandle && FSimplePanel) SendMessageA(FHandle, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  UpdateStyle(Value ? SBARS_SIZEGRIP : 0, SBARS_SIZEGRIP);
}

bool TStatusBar::CNDrawItem(DRAWITEMSTRUCT* Item) {
  int index = static_cast<int>(Item->itemID);
  if (index < 0 || index >= FPanels->Count()) return true;
  FCanvas.SetHandle(Item->hDC);
  FCanvas.Font().Assign(*FFont);
  FCanvas.Brush().SetColor(Color());
  TRectI r{Item->rcItem.left, Item->rcItem.top, Item->rcItem.right, Item->rcItem.bottom};
  FCanvas.FillRect(r);
  try {
    FireEvent(OnDrawPanel, this, Panel(index), r);
  } catch (...) {
    FCanvas.SetHandle(nullptr);
    throw;
  }
  FCanvas.SetHandle(nullptr);
  return true;
}

// ---- TProgressBar ----

const TPropertyTable& TProgressBar::ClassProperties() {
  static const TPropertyTableOf<TProgressBar> t("TProgressBar", &TWinControl::ClassProperties(), [](auto& p) {
    p.Integer("Min", [](TProgressBar& c) { return c.Min(); }, [](TProgressBar& c, int32_t v) { c.SetMin(v); });
    p.Integer("Max", [](TProgressBar& c) { return c.Max(); }, [](TProgressBar& c, int32_t v) { c.SetMax(v); });
    p.Integer("Position", [](TProgressBar& c) { return c.Position(); }, [](TProgressBar& c, int32_t v) { c.SetPosition(v); });
    p.Integer("Step", [](TProgressBar& c) { return c.Step(); }, [](TProgressBar& c, int32_t v) { c.SetStep(v); });
    p.Boolean("Smooth", [](TProgressBar& c) { return c.Smooth(); }, [](TProgressBar& c, bool v) { c.SetSmooth(v); });
    p.Boolean("Vertical", [](TProgressBar& c) { return c.Vertical(); }, [](TProgressBar& c, bool v) { c.SetVertical(v); });
  });
  return t;
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 150;
  FHeight = 16;
}

void TProgressBar::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = PROGRESS_CLASSA;
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN | WS_TABSTOP);
  P.Style |= (FSmooth ? PBS_SMOOTH : 0) | (FVertical ? PBS_VERTICAL : 0);
  P.ExStyle = 0;
}

void TProgressBar::InitWnd() {
  SendMessageA(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
  SendMessageA(FHandle, PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
  SendMessageA(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::SaveWndState() { FPosition = Position(); }

int32_t TProgressBar::Position() const {
  return FHandle ? static_cast<int32_t>(SendMessageA(FHandle, PBM_GETPOS, 0, 0)) : FPosition;
}

void TProgressBar::SetMin(int32_t Value) {
  FMin = Value;
  if (FHandle) SendMessageA(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}
void TProgressBar::SetMax(int32_t Value) {
  FMax = Value;
  if (FHandle) SendMessageA(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}
void TProgressBar::SetPosition(int32_t Value) {
  FPosition = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FHandle) SendMessageA(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}
void TProgressBar::SetStep(int32_t Value) {
  FStep = Value;
  if (FHandle) SendMessageA(FHandle, PBM_SETSTEP, static_cast<WPARAM>(Value), 0);
}
void TProgressBar::StepIt() {
  // Past the end the bar starts again from Min, as the control does.
  int32_t next = Position() + FStep;
  if (next > FMax) next = FMin + (next - FMax);
  SetPosition(next);
}
void TProgressBar::StepBy(int32_t Delta) { SetPosition(Position() + Delta); }
void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  UpdateStyle(Value ? PBS_SMOOTH : 0, PBS_SMOOTH);
}
void TProgressBar::SetVertical(bool Value) {
  FVertical = Value;
  UpdateStyle(Value ? PBS_VERTICAL : 0, PBS_VERTICAL);
}

// ---- TRichEdit ----

const TPropertyTable& TRichEdit::ClassProperties() {
  static const TPropertyTableOf<TRichEdit> t("TRichEdit", &TMemo::ClassProperties(), [](auto& p) {
    p.Boolean("PlainText", [](TRichEdit& c) { return c.PlainText(); }, [](TRichEdit& c, bool v) { c.SetPlainText(v); });
    p.Boolean("HideSelection", [](TRichEdit& c) { return c.HideSelection(); }, [](TRichEdit& c, bool v) { c.SetHideSelection(v); });
  });
  return t;
}

TRichEdit::TRichEdit(TComponent* AOwner) : TMemo(AOwner) {}

void TRichEdit::CreateParams(TCreateParams& P) {
  TMemo::CreateParams(P);
  static HMODULE lib = LoadLibraryA("riched20.dll");
  if (!lib) RaiseLastWin32Error("Loading riched20.dll for TRichEdit");
  P.WinClassName = RICHEDIT_CLASSA;
  if (!FHideSelection) P.Style |= ES_NOHIDESEL;
}

void TRichEdit::InitWnd() {
  // The control's default limit is 32 KB of text.
  SendMessageA(FHandle, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
  if (FPlainText) {
    // The text mode can only change while the control is empty.
    std::string text = GetText();
    SetWindowTextA(FHandle, "");
    SendMessageA(FHandle, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    SetWindowTextA(FHandle, text.c_str());
  }
  SendMessageA(FHandle, EM_SETBKGNDCOLOR, 0, ColorToRGB(Color()));
  SendMessageA(FHandle, EM_SETEVENTMASK, 0, ENM_CHANGE);
  TMemo::InitWnd();
}

void TRichEdit::SetHideSelection(bool Value) {
  FHideSelection = Value;
  UpdateStyle(Value ? 0 : ES_NOHIDESEL, ES_NOHIDESEL);
}
