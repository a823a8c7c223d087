#include "ui/PageControl.h"

#include <algorithm>

#include "ui/WinUtil.h"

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
