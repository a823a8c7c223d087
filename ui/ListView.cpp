#include "ui/ListView.h"

#include <algorithm>
#include <exception>

#include "rtl/Strings.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

const TIdentMap ViewStyleIdents = {"TViewStyle", {{"vsIcon", 0}, {"vsSmallIcon", 1}, {"vsList", 2}, {"vsReport", 3}}};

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
  p->FIndexHint = Index;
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
  if (!Item) return -1;
  const int hint = Item->FIndexHint;
  if (hint >= 0 && hint < static_cast<int>(FItems.size()) && FItems[static_cast<size_t>(hint)].get() == Item)
    return hint;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Item) {
      Item->FIndexHint = static_cast<int>(i);
      return static_cast<int>(i);
    }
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
    p.Boolean("HotTrack", [](TListView& c) { return c.HotTrack(); }, [](TListView& c, bool v) { c.SetHotTrack(v); });
    p.Boolean("FlatScrollBars", [](TListView& c) { return c.FlatScrollBars(); },
              [](TListView& c, bool v) { c.SetFlatScrollBars(v); });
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
  SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT | LVS_EX_FLATSB,
               (FRowSelect ? LVS_EX_FULLROWSELECT : 0) | (FGridLines ? LVS_EX_GRIDLINES : 0) |
                   (FHotTrack ? LVS_EX_TRACKSELECT : 0) | (FFlatScrollBars ? LVS_EX_FLATSB : 0));
  COLORREF bk = ColorToRGB(Color());
  SendMessageA(FHandle, LVM_SETBKCOLOR, 0, bk);
  SendMessageA(FHandle, LVM_SETTEXTBKCOLOR, 0, bk);
  SendMessageA(FHandle, LVM_SETTEXTCOLOR, 0, ColorToRGB(FFont->Color()));
  UpdateImages();
  UpdateColumns();
  if (FOwnerData) {
    SendOwnerDataCount(0);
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
void TListView::SetHotTrack(bool Value) {
  FHotTrack = Value;
  if (FHandle) SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_TRACKSELECT, Value ? LVS_EX_TRACKSELECT : 0);
}
void TListView::SetFlatScrollBars(bool Value) {
  FFlatScrollBars = Value;
  if (FHandle) SendMessageA(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FLATSB, Value ? LVS_EX_FLATSB : 0);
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
  if (FHandle && FOwnerData) SendOwnerDataCount(LVSICF_NOINVALIDATEALL);
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

void TListView::SendOwnerDataCount(LPARAM Flags) {
  SendMessageA(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(FOwnerDataCount), Flags);
  // Wine's control places no item of an icon view that the count added
  // (they all lie on the first one, past the scroll range) until it is
  // sized again: laid out now, every item is drawn and reachable.
  if (FViewStyle == TViewStyle::vsIcon || FViewStyle == TViewStyle::vsSmallIcon) {
    SendMessageA(FHandle, LVM_ARRANGE, LVA_DEFAULT, 0);
    // Its scroll range follows the places only when a count is set.
    SendMessageA(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(FOwnerDataCount), Flags);
  }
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
  std::exception_ptr Error;  // the first compare that raised
};

int CALLBACK ListSortProc(LPARAM A, LPARAM B, LPARAM Context) {
  auto* ctx = reinterpret_cast<TSortContext*>(Context);
  // Exceptions must not cross the control's frames: a failing compare says
  // "equal" and its error is raised once the sort has returned.
  try {
    return (*ctx->Compare)(reinterpret_cast<TListItem*>(A), reinterpret_cast<TListItem*>(B), ctx->Data);
  } catch (...) {
    if (!ctx->Error) ctx->Error = std::current_exception();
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
    TSortContext ctx{&cmp, Data, nullptr};
    SendMessageA(FHandle, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&ctx), reinterpret_cast<LPARAM>(ListSortProc));
    ReorderFromWindow();
    if (ctx.Error) std::rethrow_exception(ctx.Error);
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
