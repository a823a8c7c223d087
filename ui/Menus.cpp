#include "ui/Menus.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Control.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

namespace {

std::map<UINT, TMenuItem*>& Commands() {
  static std::map<UINT, TMenuItem*> map;
  return map;
}

std::set<const TMenuItem*>& LiveItems() {
  static std::set<const TMenuItem*> items;
  return items;
}

UINT NextCommand() {
  // Menu commands live apart from control ids (they come with lParam 0).
  static UINT next = 0x1000;
  do {
    if (++next > 0xEFFF) next = 0x1001;
  } while (Commands().count(next));
  return next;
}

}  // namespace

std::string MenuItemText(const std::string& Caption, TShortCut ShortCut) {
  std::string text = Caption;
  std::string key = ShortCutToText(ShortCut);
  if (!key.empty()) text += "\t" + key;
  return text;
}

bool DispatchMenuCommand(UINT Id) {
  auto it = Commands().find(Id);
  if (it == Commands().end()) return false;
  it->second->Click();
  return true;
}

bool DispatchMenuDrawItem(DRAWITEMSTRUCT* Item) {
  auto* item = reinterpret_cast<TMenuItem*>(Item->itemData);
  if (!item || !LiveItems().count(item)) return false;
  item->DrawItem(Item);
  return true;
}

bool DispatchMenuMeasureItem(MEASUREITEMSTRUCT* Item) {
  auto* item = reinterpret_cast<TMenuItem*>(Item->itemData);
  if (!item || !LiveItems().count(item)) return false;
  item->MeasureItem(Item);
  return true;
}

static char MnemonicOf(const std::string& Caption) {
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    if (Caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(tolower(static_cast<unsigned char>(Caption[i + 1])));
  }
  return 0;
}

bool DispatchMenuChar(WPARAM WParam, LPARAM LParam, LRESULT& Result) {
  auto menu = reinterpret_cast<HMENU>(LParam);
  const WCHAR key = LOWORD(WParam);
  if (!menu || key == 0 || key > 0x7F) return false;
  const char wanted = static_cast<char>(tolower(static_cast<int>(key)));
  const int count = GetMenuItemCount(menu);
  for (int pos = 0; pos < count; ++pos) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &mi)) continue;
    if (!(mi.fType & MFT_OWNERDRAW) || (mi.fType & MFT_SEPARATOR) || (mi.fState & MFS_DISABLED)) continue;
    auto* item = reinterpret_cast<TMenuItem*>(mi.dwItemData);
    if (!item || !LiveItems().count(item)) continue;
    if (MnemonicOf(item->Caption()) == wanted) {
      Result = MAKELRESULT(pos, MNC_EXECUTE);
      return true;
    }
  }
  return false;
}

bool MenuOwnerMessage(UINT Msg, WPARAM, LPARAM LParam) {
  if (Msg == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(LParam);
    return item && item->CtlType == ODT_MENU && DispatchMenuDrawItem(item);
  }
  if (Msg == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
    return item && item->CtlType == ODT_MENU && DispatchMenuMeasureItem(item);
  }
  return false;
}

void PopupMenuAt(TPopupMenu* Menu, TControl* Control, int32_t ScreenX, int32_t ScreenY) {
  Menu->SetPopupComponent(Control);
  Menu->Popup(ScreenX, ScreenY);
}

// ---- TMenuItem ----

const TPropertyTable& TMenuItem::ClassProperties() {
  static const TPropertyTableOf<TMenuItem> t("TMenuItem", &TComponent::ClassProperties(), [](auto& p) {
    p.String("Caption", [](TMenuItem& m) { return m.Caption(); }, [](TMenuItem& m, const std::string& v) { m.SetCaption(v); });
    p.Boolean("Checked", [](TMenuItem& m) { return m.Checked(); }, [](TMenuItem& m, bool v) { m.SetChecked(v); });
    p.Boolean("RadioItem", [](TMenuItem& m) { return m.RadioItem(); }, [](TMenuItem& m, bool v) { m.SetRadioItem(v); });
    p.Integer("GroupIndex", [](TMenuItem& m) { return m.GroupIndex(); }, [](TMenuItem& m, uint8_t v) { m.SetGroupIndex(v); });
    p.Boolean("Enabled", [](TMenuItem& m) { return m.Enabled(); }, [](TMenuItem& m, bool v) { m.SetEnabled(v); });
    p.Boolean("Visible", [](TMenuItem& m) { return m.Visible(); }, [](TMenuItem& m, bool v) { m.SetVisible(v); });
    p.Boolean("Default", [](TMenuItem& m) { return m.Default(); }, [](TMenuItem& m, bool v) { m.SetDefault(v); });
    p.String("Hint", [](TMenuItem& m) { return m.Hint(); }, [](TMenuItem& m, const std::string& v) { m.SetHint(v); });
    p.String("ShortCut", [](TMenuItem& m) { return ShortCutToText(m.ShortCut()); }, [](TMenuItem& m, const std::string& v) {
      TShortCut key;
      if (!TextToShortCut(v, key)) throw EConvertError("'" + v + "' is not a shortcut");
      m.SetShortCut(key);
    });
    p.Integer("ImageIndex", [](TMenuItem& m) { return m.ImageIndex(); }, [](TMenuItem& m, int32_t v) { m.SetImageIndex(v); });
    p.Object("Bitmap", [](TMenuItem& m) -> TObject* { return &m.Bitmap(); });
    p.template Component<TImageList>("SubMenuImages", [](TMenuItem& m, TImageList* v) { m.SetSubMenuImages(v); });
    p.Event("OnClick", &TMenuItem::OnClick);
    p.Event("OnDrawItem", &TMenuItem::OnDrawItem);
    p.Event("OnMeasureItem", &TMenuItem::OnMeasureItem);
  });
  return t;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(NextCommand()) {
  Commands()[FCommand] = this;
  LiveItems().insert(this);
}

TMenuItem::~TMenuItem() {
  Commands().erase(FCommand);
  LiveItems().erase(this);
  // Children are components of their owner, which frees them; here they only let go.
  for (TMenuItem* child : FItems) child->FParent = nullptr;
  if (FParent) FParent->Remove(this);
  if (FHandle) {
    while (GetMenuItemCount(FHandle) > 0) RemoveMenu(FHandle, 0, MF_BYPOSITION);
    DestroyMenu(FHandle);
  }
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item || Item->FParent == this) return;
  if (Item->FParent) Item->FParent->Remove(Item);
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Item->FMenu = FMenu;
  Rebuild();
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
  Rebuild();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMenu* TMenuItem::RootMenu() const {
  const TMenuItem* i = this;
  while (i->FParent) i = i->FParent;
  return i->FMenu;
}

HMENU TMenuItem::Handle() {
  if (!FHandle) {
    TMenu* menu = RootMenu();
    FHandle = (!FParent && menu && !menu->IsPopup()) ? CreateMenu() : CreatePopupMenu();
    if (!FHandle) RaiseLastWin32Error("CreateMenu");
    Rebuild();
  }
  return FHandle;
}

void TMenuItem::Rebuild() {
  if (!FHandle) {
    if (FParent) FParent->Rebuild();
    return;
  }
  // A menu made for the first time makes its submenus here; the bar is
  // drawn again once, when the outermost one is done.
  static int depth = 0;
  ++depth;
  TScopeGuard done([] { --depth; });
  // Entries are taken out, not destroyed: every submenu belongs to its own item.
  while (GetMenuItemCount(FHandle) > 0) RemoveMenu(FHandle, 0, MF_BYPOSITION);
  TMenu* menu = RootMenu();
  bool ownerDraw = menu && menu->OwnerDraw();
  for (TMenuItem* child : FItems) {
    if (!child->FVisible) continue;
    std::string text = MenuItemText(child->FCaption, child->FShortCut);
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_SUBMENU | MIIM_STRING;
    mi.wID = child->FCommand;
    mi.dwItemData = reinterpret_cast<ULONG_PTR>(child);
    if (child->IsLine()) {
      // An owner-drawn separator is measured and drawn by its owner too.
      mi.fType = MFT_SEPARATOR | ((ownerDraw || child->FOwnerDraw) ? MFT_OWNERDRAW : 0);
      mi.fMask &= ~static_cast<UINT>(MIIM_STRING);
    } else {
      mi.fType = (ownerDraw || child->FOwnerDraw) ? MFT_OWNERDRAW : MFT_STRING;
      mi.dwTypeData = const_cast<char*>(text.c_str());
      if (mi.fType == MFT_OWNERDRAW) mi.fMask &= ~static_cast<UINT>(MIIM_STRING);
    }
    if (child->FRadioItem) mi.fType |= MFT_RADIOCHECK;
    if (menu && menu->IsRightToLeft()) mi.fType |= MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
    mi.fState = (child->FChecked ? MFS_CHECKED : 0) | (child->FEnabled ? 0 : MFS_GRAYED) | (child->FDefault ? MFS_DEFAULT : 0);
    mi.hSubMenu = child->Count() ? child->Handle() : nullptr;
    InsertMenuItemA(FHandle, GetMenuItemCount(FHandle), TRUE, &mi);
  }
  if (menu && depth == 1) menu->MenuChanged();
}

void TMenuItem::UpdateItem() {
  if (FParent) FParent->Rebuild();
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  UpdateItem();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value && FRadioItem && FParent) {
    for (TMenuItem* sibling : FParent->FItems)
      if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) sibling->FChecked = false;
  }
  UpdateItem();
}

void TMenuItem::SetRadioItem(bool Value) {
  FRadioItem = Value;
  UpdateItem();
}
void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateItem();
}
void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  UpdateItem();
}
void TMenuItem::SetDefault(bool Value) {
  FDefault = Value;
  UpdateItem();
}
void TMenuItem::SetShortCut(TShortCut Value) {
  FShortCut = Value;
  UpdateItem();
}
void TMenuItem::SetOwnerDraw(bool Value) {
  FOwnerDraw = Value;
  UpdateItem();
}

void TMenuItem::SetImageIndex(int32_t Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  UpdateItem();
}

TBitmap& TMenuItem::Bitmap() {
  if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    // A new picture may change the item's size: measured again.
    FBitmap->OnChange = [this](TObject*) { UpdateItem(); };
  }
  return *FBitmap;
}

void TMenuItem::SetSubMenuImages(TImageList* Value) {
  if (Value == FSubMenuImages) return;
  if (FSubMenuImages) FSubMenuImages->RemoveFreeNotification(this);
  FSubMenuImages = Value;
  if (Value) Value->FreeNotification(this);
  Rebuild();
}

TImageList* TMenuItem::GetImageList() const {
  for (const TMenuItem* i = FParent; i; i = i->FParent)
    if (i->FSubMenuImages) return i->FSubMenuImages;
  const TMenu* menu = RootMenu();
  return menu ? menu->Images() : nullptr;
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FSubMenuImages) SetSubMenuImages(nullptr);
}

void TMenuItem::Click() { FireEvent(OnClick, this); }

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (auto* item = dynamic_cast<TMenuItem*>(Value)) item->Add(this);
  else if (auto* menu = dynamic_cast<TMenu*>(Value)) menu->Items().Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (!FParent) return nullptr;
  return FParent->FParent ? static_cast<TComponent*>(FParent) : FParent->FMenu;
}

void TMenuItem::DrawItem(DRAWITEMSTRUCT* Item) {
  TCanvas canvas;
  canvas.SetHandle(Item->hDC);
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
    const TOwnedGdiObject f(CreateFontIndirectA(&ncm.lfMenuFont));
    canvas.Font().SetHandle(static_cast<HFONT>(f.Get()));
  }
  TRectI r{Item->rcItem.left, Item->rcItem.top, Item->rcItem.right, Item->rcItem.bottom};
  bool selected = (Item->itemState & ODS_SELECTED) != 0;
  if (OnDrawItem) {
    OnDrawItem(this, canvas, r, selected);
  } else {
    canvas.Brush().SetColor(selected ? clHighlight : clMenu);
    canvas.FillRect(r);
    canvas.Font().SetColor(!FEnabled ? clGrayText : selected ? clHighlightText : clMenuText);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRectI tr{r.Left + 18, r.Top, r.Right - 4, r.Bottom};
    canvas.DrawText(FCaption, tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (FChecked) {
      TRectI cr{r.Left + 2, r.Top, r.Left + 16, r.Bottom};
      canvas.DrawText(FRadioItem ? "\x95" : "\x76", cr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
  }
  canvas.SetHandle(nullptr);
}

void TMenuItem::MeasureItem(MEASUREITEMSTRUCT* Item) {
  int32_t w, h;
  {
    TOwnedDC screen(CreateCompatibleDC(nullptr));
    TCanvas canvas;
    canvas.SetHandle(screen.Get());
    w = IsLine() ? 10 : canvas.TextWidth(MenuItemText(FCaption, FShortCut)) + 30;
    h = IsLine() ? 6 : GetSystemMetrics(SM_CYMENU);
    FireEvent(OnMeasureItem, this, canvas, w, h);
  }
  Item->itemWidth = static_cast<UINT>(std::max(w, 0));
  Item->itemHeight = static_cast<UINT>(std::max(h, 0));
}

// ---- TMenu ----

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) { FItems->FMenu = this; }

void TMenu::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  // The items are measured again.
  FItems->Rebuild();
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FImages) SetImages(nullptr);
}

TMenu::~TMenu() {
  // Items that are components of the owner may outlive the menu; unhook them.
  for (TMenuItem* child : std::vector<TMenuItem*>(FItems->FItems)) child->FParent = nullptr;
  FItems->FItems.clear();
}

void TMenu::MenuChanged() {}

namespace {

TMenuItem* FindShortCut(TMenuItem& Parent, TShortCut Key) {
  for (int i = 0; i < Parent.Count(); ++i) {
    TMenuItem* item = Parent.Items(i);
    if (!item->Visible() || !item->Enabled()) continue;
    if (item->ShortCut() == Key && Key) return item;
    if (TMenuItem* found = FindShortCut(*item, Key)) return found;
  }
  return nullptr;
}

bool Contains(TMenuItem& Parent, const TMenuItem* Item) {
  for (int i = 0; i < Parent.Count(); ++i)
    if (Parent.Items(i) == Item || Contains(*Parent.Items(i), Item)) return true;
  return false;
}

}  // namespace

bool TMenu::IsShortCut(TShortCut Key) {
  TMenuItem* item = FindShortCut(*FItems, Key);
  if (!item) return false;
  item->Click();
  return true;
}

TMenuItem* TMenu::FindItem(UINT Command) const {
  auto it = Commands().find(Command);
  if (it == Commands().end() || !Contains(*FItems, it->second)) return nullptr;
  return it->second;
}

const TPropertyTable* TMainMenu::PropertyTable() const {
  static const TPropertyTableOf<TMainMenu> t("TMainMenu", &TComponent::ClassProperties(), [](auto& p) {
    p.Boolean("OwnerDraw", [](TMainMenu& m) { return m.OwnerDraw(); }, [](TMainMenu& m, bool v) { m.SetOwnerDraw(v); });
    p.template Component<TImageList>("Images", [](TMainMenu& m, TImageList* v) { m.SetImages(v); });
  });
  return &t;
}

void TMenu::SetBiDiMode(TBiDiMode Value) {
  if (Value == FBiDiMode) return;
  FBiDiMode = Value;
  FItems->Rebuild();
}

void TMainMenu::MenuChanged() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* f = Screen->Forms(i);
    if (f->Menu() == this && f->HandleAllocated()) DrawMenuBar(f->Handle());
  }
}

const TPropertyTable* TPopupMenu::PropertyTable() const {
  static const TPropertyTableOf<TPopupMenu> t("TPopupMenu", &TComponent::ClassProperties(), [](auto& p) {
    p.Boolean("OwnerDraw", [](TPopupMenu& m) { return m.OwnerDraw(); }, [](TPopupMenu& m, bool v) { m.SetOwnerDraw(v); });
    p.template Component<TImageList>("Images", [](TPopupMenu& m, TImageList* v) { m.SetImages(v); });
    p.Event("OnPopup", &TPopupMenu::OnPopup);
  });
  return &t;
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  HWND owner = nullptr;
  if (auto* c = dynamic_cast<TControl*>(FPopupComponent)) {
    TForm* f = c->ParentForm();
    if (f && f->HandleAllocated()) owner = f->Handle();
  }
  if (!owner) owner = GetActiveWindow();
  if (!owner && Application->MainForm()) owner = Application->MainForm()->Handle();
  static constexpr UINT sides[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  PopupFor(owner, X, Y, sides[static_cast<int>(FAlignment)] | TPM_TOPALIGN);
}

void TPopupMenu::PopupFor(HWND Owner, int32_t X, int32_t Y, UINT Alignment) {
  FPopupPoint = {X, Y};
  FireEvent(OnPopup, this);
  const UINT button = FTrackButton == TTrackButton::tbLeftButton ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON;
  UINT cmd = static_cast<UINT>(TrackPopupMenu(Handle(), TPM_RETURNCMD | button | Alignment, X, Y, 0, Owner, nullptr));
  if (cmd) DispatchMenuCommand(cmd);
}
