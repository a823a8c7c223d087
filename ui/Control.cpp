#include "ui/Control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/Internal.h"
#include "ui/Menus.h"
#include "ui/WinUtil.h"

namespace {

int NextControlId() {
  // Ids below 100 stay free for IDOK, IDCANCEL and the other dialog ids.
  static int id = 100;
  if (++id > 0xFFF0) id = 101;
  return id;
}

void RegisterOwnClass() {
  static bool done = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Whole repaint on resize: panels centre their captions and draw
    // bevels along their edges.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PrbwWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = TWinControl::kWindowClass;
    if (!RegisterClassExA(&wc)) RaiseLastWin32Error("RegisterClassEx");
    return true;
  }();
  (void)done;
}

std::string HintText(const std::string& Hint) {
  size_t bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

}  // namespace

HCURSOR CursorHandle(TCursor Cursor) {
  LPCSTR id = IDC_ARROW;
  switch (Cursor) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: case crVSplit: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: case crHSplit: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: case crSQLWait: id = IDC_WAIT; break;
    case crNo: case crNoDrop: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
  }
  return LoadCursorA(nullptr, id);
}

HWND HintWindow() {
  static HWND tip = nullptr;
  if (!tip || !IsWindow(tip)) {
    InitCommonControlsOnce();
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (tip) SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  return tip;
}

// ---- window procedure ----

LRESULT CALLBACK PrbwWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* control = FindControl(Wnd);
  if (!control && Msg == WM_NCCREATE) {
    // Windows of our own class learn their object from CreateWindowEx's parameter.
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(LParam);
    control = static_cast<TWinControl*>(cs->lpCreateParams);
    if (control) {
      LinkControl(Wnd, control);
      control->FHandle = Wnd;
      control->FDefWndProc = DefWindowProcA;
    }
  }
  if (!control) return DefWindowProcA(Wnd, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    WNDPROC def = control->FDefWndProc;
    UnlinkControl(Wnd);
    if (def && def != DefWindowProcA) SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(def));
    control->FHandle = nullptr;
    control->FDefWndProc = nullptr;
    return CallWindowProcA(def ? def : DefWindowProcA, Wnd, Msg, WParam, LParam);
  }
  // No exception may cross the system's frames: show it and carry on.
  try {
    return control->WndProc(Msg, WParam, LParam);
  } catch (...) {
    HandleUIException();
    return 0;
  }
}

// ---- TControl ----

const TPropertyTable& TControl::ClassProperties() {
  static const TPropertyTableOf<TControl> t("TControl", &TComponent::ClassProperties(), [](auto& p) {
    p.Integer("Left", [](TControl& c) { return c.Left(); }, [](TControl& c, int32_t v) { c.SetLeft(v); });
    p.Integer("Top", [](TControl& c) { return c.Top(); }, [](TControl& c, int32_t v) { c.SetTop(v); });
    p.Integer("Width", [](TControl& c) { return c.Width(); }, [](TControl& c, int32_t v) { c.SetWidth(v); });
    p.Integer("Height", [](TControl& c) { return c.Height(); }, [](TControl& c, int32_t v) { c.SetHeight(v); });
    p.Integer("ClientWidth", [](TControl& c) { return c.ClientWidth(); }, [](TControl& c, int32_t v) { c.SetClientWidth(v); });
    p.Integer("ClientHeight", [](TControl& c) { return c.ClientHeight(); }, [](TControl& c, int32_t v) { c.SetClientHeight(v); });
    p.Enum("Align", AlignIdents, [](TControl& c) { return c.Align(); }, [](TControl& c, TAlign v) { c.SetAlign(v); });
    p.Boolean("Visible", [](TControl& c) { return c.Visible(); }, [](TControl& c, bool v) { c.SetVisible(v); });
    p.Boolean("Enabled", [](TControl& c) { return c.Enabled(); }, [](TControl& c, bool v) { c.SetEnabled(v); });
    p.String("Caption", [](TControl& c) { return c.Caption(); }, [](TControl& c, const std::string& v) { c.SetCaption(v); });
    p.String("Text", [](TControl& c) { return c.Text(); }, [](TControl& c, const std::string& v) { c.SetText(v); });
    p.Object("Font", [](TControl& c) { return &c.Font(); });
    p.Boolean("ParentFont", [](TControl& c) { return c.ParentFont(); }, [](TControl& c, bool v) { c.SetParentFont(v); });
    p.Ident("Color", ColorIdents, [](TControl& c) { return c.Color(); }, [](TControl& c, TColor v) { c.SetColor(v); });
    p.Boolean("ParentColor", [](TControl& c) { return c.ParentColor(); }, [](TControl& c, bool v) { c.SetParentColor(v); });
    p.String("Hint", [](TControl& c) { return c.Hint(); }, [](TControl& c, const std::string& v) { c.SetHint(v); });
    p.Boolean("ShowHint", [](TControl& c) { return c.ShowHint(); }, [](TControl& c, bool v) { c.SetShowHint(v); });
    p.Boolean("ParentShowHint", [](TControl& c) { return c.ParentShowHint(); }, [](TControl& c, bool v) { c.SetParentShowHint(v); });
    p.Ident("Cursor", CursorIdents, [](TControl& c) { return c.Cursor(); }, [](TControl& c, TCursor v) { c.SetCursor(v); });
    p.template Component<TPopupMenu>("PopupMenu", [](TControl& c, TPopupMenu* v) { c.SetPopupMenu(v); });
    p.Event("OnClick", &TControl::OnClick);
    p.Event("OnDblClick", &TControl::OnDblClick);
    p.Event("OnMouseDown", &TControl::OnMouseDown);
    p.Event("OnMouseUp", &TControl::OnMouseUp);
    p.Event("OnMouseMove", &TControl::OnMouseMove);
    p.Event("OnResize", &TControl::OnResize);
    p.Event("OnContextPopup", &TControl::OnContextPopup);
  });
  return t;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
  FParent = nullptr;
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<TForm*>(const_cast<TControl*>(c))) return f;
    c = c->FParent;
  }
  return nullptr;
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot be its own parent");
  if (FParent) {
    Invalidate();
    FParent->RemoveControl(this);
  }
  FParent = AParent;
  if (FParent) {
    FParent->AddControl(this);
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    Invalidate();
    UpdateHintTool();
  }
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  Invalidate();
  bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  BoundsChanged();
  // Without a hint there is no tool to move: the hint's own changes
  // register and remove it.
  if (ShowHint() && !HintText(FHint).empty()) UpdateHintTool();
  RequestAlign();
  if (resized) Resize();
}

void TControl::SetClientSize(int32_t AWidth, int32_t AHeight) {
  TRectI c = ClientRect();
  SetBounds(FLeft, FTop, AWidth + (FWidth - c.Width()), AHeight + (FHeight - c.Height()));
}

POINT TControl::ClientToScreen(POINT P) const {
  const TControl* c = this;
  while (c && !c->IsWindowed()) {
    P.x += c->FLeft;
    P.y += c->FTop;
    c = c->FParent;
  }
  if (c) {
    auto* w = const_cast<TWinControl*>(static_cast<const TWinControl*>(c));
    ::ClientToScreen(w->Handle(), &P);
  }
  return P;
}

POINT TControl::ScreenToClient(POINT P) const {
  POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{P.x - origin.x, P.y - origin.y};
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (FParent && !FParent->FSettingBounds) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  VisibleChanged();
}

void TControl::VisibleChanged() {
  if (FParent && FParent->HandleAllocated()) {
    RECT r{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
    InvalidateRect(FParent->FHandle, &r, TRUE);
  }
  if (FAlign != TAlign::alNone) RequestAlign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  EnabledChanged();
  Invalidate();
}

void TControl::SetText(const std::string& Value) {
  if (Value == GetText()) return;
  FText = Value;
  TextChanged();
  Invalidate();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  FSettingParentFont = true;
  TScopeGuard done([this] { FSettingParentFont = false; });
  FFont->Assign(FParent->Font());
}

void TControl::FontChanged() {
  if (!FSettingParentFont) FParentFont = false;
  Invalidate();
}

TColor TControl::Color() const { return FParentColor && FParent ? FParent->Color() : FColor; }

void TControl::SetColor(TColor Value) {
  FParentColor = false;
  if (Value == FColor) {
    ColorChanged();
    return;
  }
  FColor = Value;
  ColorChanged();
}

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  ColorChanged();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::SetHint(const std::string& Value) {
  FHint = Value;
  UpdateHintTool();
}

bool TControl::ShowHint() const {
  if (FShowHint) return true;
  return FParentShowHint && FParent && FParent->ShowHint();
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  FParentShowHint = false;
  UpdateHintTool();
}

void TControl::SetParentShowHint(bool Value) {
  FParentShowHint = Value;
  UpdateHintTool();
}

void TControl::UpdateHintTool() {
  // Windowless controls: a tool on the parent window covering the control.
  if (!FParent || !FParent->HandleAllocated()) return;
  HWND tip = HintWindow();
  if (!tip) return;
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = FParent->FHandle;
  ti.uId = reinterpret_cast<UINT_PTR>(this);
  SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  std::string text = HintText(FHint);
  if (text.empty() || !ShowHint()) return;
  ti.uFlags = TTF_SUBCLASS;
  ti.rect = {FLeft, FTop, FLeft + FWidth, FTop + FHeight};
  ti.lpszText = const_cast<char*>(text.c_str());
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    list.erase(it);
    list.push_back(this);
  }
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    list.erase(it);
    list.insert(list.begin(), this);
  }
  Invalidate();
}

void TControl::Invalidate() {
  if (FParent && FParent->HandleAllocated() && FVisible) {
    RECT r{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
    InvalidateRect(FParent->FHandle, &r, TRUE);
  }
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

bool TControl::PaletteChanged(bool Foreground) {
  if (!FVisible) return false;
  HPALETTE palette = GetPalette();
  if (!palette) return false;
  // A windowless control draws in its parent's window.
  TWinControl* window = IsWindowed() ? static_cast<TWinControl*>(this) : FParent;
  if (window && window->HandleAllocated()) {
    const TWindowDC dc(window->FHandle);
    HPALETTE old = SelectPalette(dc.Get(), palette, Foreground ? FALSE : TRUE);
    const UINT moved = RealizePalette(dc.Get());
    if (moved != 0 && moved != GDI_ERROR) Invalidate();
    if (old) SelectPalette(dc.Get(), old, TRUE);
  }
  return true;
}

void TControl::Click() { FireEvent(OnClick, this); }
void TControl::DblClick() { FireEvent(OnDblClick, this); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Button == TMouseButton::mbLeft && !(Shift & ssDouble)) FMouseDown = true;
  FireEvent(OnMouseDown, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) { FireEvent(OnMouseMove, this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  bool click = Button == TMouseButton::mbLeft && FMouseDown && FClickOnMouseUp && X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
  if (Button == TMouseButton::mbLeft) FMouseDown = false;
  if (click) Click();
  FireEvent(OnMouseUp, this, Button, Shift, X, Y);
}

bool TControl::DoContextPopup(POINT ScreenPos) {
  bool handled = false;
  FireEvent(OnContextPopup, this, ScreenToClient(ScreenPos), handled);
  if (handled) return true;
  if (FPopupMenu) {
    PopupMenuAt(FPopupMenu, this, ScreenPos.x, ScreenPos.y);
    return true;
  }
  return false;
}

// ---- TWinControl ----

const TPropertyTable& TWinControl::ClassProperties() {
  static const TPropertyTableOf<TWinControl> t("TWinControl", &TControl::ClassProperties(), [](auto& p) {
    p.Boolean("TabStop", [](TWinControl& c) { return c.TabStop(); }, [](TWinControl& c, bool v) { c.SetTabStop(v); });
    p.Integer("TabOrder", [](TWinControl& c) { return c.TabOrder(); }, [](TWinControl& c, int32_t v) { c.SetTabOrder(v); });
    p.Event("OnEnter", &TWinControl::OnEnter);
    p.Event("OnExit", &TWinControl::OnExit);
    p.Event("OnKeyDown", &TWinControl::OnKeyDown);
    p.Event("OnKeyUp", &TWinControl::OnKeyUp);
    p.Event("OnKeyPress", &TWinControl::OnKeyPress);
  });
  return t;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FControlId(NextControlId()) {}

TWinControl::~TWinControl() {
  // Children go first (as their parent, this control frees them), then the window.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    delete child;
  }
  if (FHandle) {
    HWND h = FHandle;
    // No message of the dying window may reach this half-destroyed object.
    UnlinkControl(h);
    if (FDefWndProc && FDefWndProc != DefWindowProcA) SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FDefWndProc));
    FHandle = nullptr;
    DestroyWindow(h);
  }
  if (FParent) FParent->RemoveControl(this);
  FParent = nullptr;
  if (FBrush) DeleteObject(FBrush);
}

HWND TWinControl::Handle() {
  if (!FHandle) CreateWnd();
  return FHandle;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  SaveWndState();
  for (TControl* c : FControls)
    if (c->IsWindowed()) static_cast<TWinControl*>(c)->SaveWndState();
  DestroyWindow(FHandle);  // WM_NCDESTROY clears FHandle here and in every child
  FHandle = nullptr;
}

void TWinControl::CreateParams(TCreateParams& P) {
  P.Caption = FText;
  P.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (FVisible ? WS_VISIBLE : 0) | (FEnabled ? 0 : WS_DISABLED) |
            (FTabStop ? WS_TABSTOP : 0);
  P.ExStyle = WS_EX_CONTROLPARENT;
  P.X = FLeft;
  P.Y = FTop;
  P.Width = FWidth;
  P.Height = FHeight;
}

void TWinControl::CreateWnd() {
  RegisterOwnClass();
  InitCommonControlsOnce();
  TCreateParams p;
  CreateParams(p);
  HWND parent = p.WndParent;
  if (p.Style & WS_CHILD) {
    if (!FParent) throw EInvalidOperation(std::string("Control '") + Name() + "' has no parent window");
    parent = FParent->Handle();
    // Making the parent's window made this one too (with the parent's
    // other children).
    if (FHandle) return;
  }
  FOwnClass = p.WinClassName.empty();
  const char* cls = FOwnClass ? kWindowClass : p.WinClassName.c_str();
  HMENU id = (p.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<intptr_t>(FControlId)) : nullptr;
  HWND h = CreateWindowExA(p.ExStyle, cls, p.Caption.c_str(), p.Style, p.X, p.Y, p.Width, p.Height, parent, id,
                           GetModuleHandleA(nullptr), FOwnClass ? this : nullptr);
  if (!h) RaiseLastWin32Error(std::string("Creating the window of ") + ClassName() + " '" + Name() + "' (" + cls + ")");
  if (!FOwnClass) {
    FHandle = h;
    LinkControl(h, this);
    FDefWndProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PrbwWindowProc)));
  }
  SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), FALSE);
  InitWnd();
  for (TControl* c : std::vector<TControl*>(FControls))
    if (c->IsWindowed() && !static_cast<TWinControl*>(c)->FWindowOnDemand) static_cast<TWinControl*>(c)->HandleNeeded();
  TControl::UpdateHintTool();
  UpdateHintTool();
  for (TControl* c : FControls)
    if (!c->IsWindowed()) c->UpdateHintTool();
}

void TWinControl::InitWnd() {}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FControls[static_cast<size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c; c = c->FParent)
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(int32_t X, int32_t Y, bool AllowDisabled) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (c->IsWindowed() || !c->FVisible || (!c->FEnabled && !AllowDisabled)) continue;
    if (X >= c->FLeft && Y >= c->FTop && X < c->FLeft + c->FWidth && Y < c->FTop + c->FHeight) return c;
  }
  return nullptr;
}

void TWinControl::AddControl(TControl* Control) {
  FControls.push_back(Control);
  if (Control->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(Control);
    if (w->FHandle) {
      if (FHandle) ::SetParent(w->FHandle, FHandle);
      else w->DestroyHandle();
    } else if (FHandle && !w->FWindowOnDemand) {
      w->HandleNeeded();
    }
  }
  if (Control->FAlign != TAlign::alNone) Realign();
}

void TWinControl::RemoveControl(TControl* Control) {
  auto it = std::find(FControls.begin(), FControls.end(), Control);
  if (it == FControls.end()) return;
  FControls.erase(it);
  if (FMouseControl == Control) {
    FMouseControl = nullptr;
    if (FHandle && GetCapture() == FHandle) ReleaseCapture();
  }
  if (FHotControl == Control) FHotControl = nullptr;
  if (FHandle && !Control->IsWindowed()) {
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = FHandle;
    ti.uId = reinterpret_cast<UINT_PTR>(Control);
    if (HWND tip = HintWindow()) SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  if (Control->FAlign != TAlign::alNone && !Destroying()) Realign();
}

void TWinControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  TControl::SetParent(AParent);
  if (!AParent && FHandle && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD)) DestroyHandle();
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  UpdateStyle(Value ? WS_TABSTOP : 0, WS_TABSTOP);
}

int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  int order = 0;
  for (TControl* c : FParent->FControls) {
    if (c == this) return order;
    if (c->IsWindowed()) ++order;
  }
  return -1;
}

void TWinControl::SetTabOrder(int Value) {
  // The window z-order is the tab order; windowless siblings keep their places.
  if (!FParent || Value < 0) return;
  std::vector<TWinControl*> wins;
  for (TControl* c : FParent->FControls)
    if (c->IsWindowed() && c != this) wins.push_back(static_cast<TWinControl*>(c));
  size_t pos = std::min(static_cast<size_t>(Value), wins.size());
  wins.insert(wins.begin() + static_cast<std::ptrdiff_t>(pos), this);
  if (!FParent->FHandle) return;
  HWND after = HWND_TOP;
  for (TWinControl* w : wins) {
    if (w->FHandle) {
      SetWindowPos(w->FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      after = w->FHandle;
    }
  }
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible || !c->FEnabled) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

TRectI TWinControl::ClientRect() const {
  if (FHandle) {
    RECT r;
    GetClientRect(FHandle, &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  // Without a window: what its styles would leave of the bounds.
  TCreateParams p;
  const_cast<TWinControl*>(this)->CreateParams(p);
  const RECT r = WindowFrame(p.Style, p.ExStyle, false);
  return {0, 0, std::max<int32_t>(0, FWidth - (r.right - r.left)), std::max<int32_t>(0, FHeight - (r.bottom - r.top))};
}

TRectI TWinControl::AlignRect() const { return ClientRect(); }

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  UpdateWindowBounds();
  BoundsChanged();
  RequestAlign();
  if (resized) {
    Realign();
    if (!FHandle) Resize();  // with a window, WM_SIZE fires it
  }
}

void TWinControl::UpdateWindowBounds() {
  if (!FHandle) return;
  bool old = FSettingBounds;
  FSettingBounds = true;
  // A child moved in a layout pass leaves its parent's erase to the next
  // paint: erasing at once repaints the parent and every sibling's frame
  // again for each child the pass moves.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD) flags |= SWP_DEFERERASE;
  SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, WindowHeight(), flags);
  FSettingBounds = old;
}

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignPending) Realign();
}

void TWinControl::Realign() {
  if (FAlignLevel > 0) {
    FAlignPending = true;
    return;
  }
  FAlignPending = false;
  TRectI r = AlignRect();
  TScopeGuard restore([this, old = FSettingBounds] { FSettingBounds = old; });
  FSettingBounds = true;
  AlignControls(r);
}

void TWinControl::AlignControls(TRectI& R) {
  static const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
  for (TAlign kind : order) {
    for (TControl* c : std::vector<TControl*>(FControls)) {
      if (c->FAlign != kind || !c->FVisible) continue;
      int32_t l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
      switch (kind) {
        case TAlign::alTop:
          l = R.Left;
          t = R.Top;
          w = R.Width();
          R.Top = std::min(R.Top + h, R.Bottom);
          break;
        case TAlign::alBottom:
          l = R.Left;
          t = R.Bottom - h;
          w = R.Width();
          R.Bottom = std::max(R.Bottom - h, R.Top);
          break;
        case TAlign::alLeft:
          l = R.Left;
          t = R.Top;
          h = R.Height();
          R.Left = std::min(R.Left + w, R.Right);
          break;
        case TAlign::alRight:
          l = R.Right - w;
          t = R.Top;
          h = R.Height();
          R.Right = std::max(R.Right - w, R.Left);
          break;
        case TAlign::alClient:
          l = R.Left;
          t = R.Top;
          w = R.Width();
          h = R.Height();
          break;
        default:
          break;
      }
      c->SetBounds(l, t, std::max(w, 0), std::max(h, 0));
    }
  }
}

void TWinControl::UpdateStyle(DWORD Style, DWORD Mask, bool Ex) {
  if (!FHandle) return;
  int index = Ex ? GWL_EXSTYLE : GWL_STYLE;
  LONG_PTR old = GetWindowLongPtrA(FHandle, index);
  LONG_PTR now = (old & ~static_cast<LONG_PTR>(Mask)) | static_cast<LONG_PTR>(Style);
  if (now == old) return;
  SetWindowLongPtrA(FHandle, index, now);
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWinControl::BringToFront() {
  if (!FHandle && FWindowOnDemand && FParent && FParent->FHandle) HandleNeeded();
  if (FHandle) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::SendToBack() {
  if (FHandle) SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

bool TWinControl::PaletteChanged(bool Foreground) {
  bool result = false;
  // Copied: a repaint may add or remove controls.
  const std::vector<TControl*> children = FControls;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Foreground && result) return true;
    if (std::find(FControls.begin(), FControls.end(), *it) == FControls.end()) continue;
    result = (*it)->PaletteChanged(Foreground) || result;
  }
  if (Foreground && result) return true;
  return TControl::PaletteChanged(Foreground) || result;
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  if (FHandle) SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
  for (TControl* c : std::vector<TControl*>(FControls)) c->ParentFontChanged();
}

void TWinControl::ParentFontChanged() { TControl::ParentFontChanged(); }

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : std::vector<TControl*>(FControls))
    if (c->FParentColor) c->ParentColorChanged();
}

void TWinControl::SetText(const std::string& Value) {
  if (Value == GetText()) return;
  FText = Value;
  if (FHandle) SetWindowTextA(FHandle, FText.c_str());
  TextChanged();
  Invalidate();
}

void TWinControl::EnabledChanged() {
  if (FHandle) EnableWindow(FHandle, FEnabled);
}

void TWinControl::VisibleChanged() {
  if (FHandle) ShowWindow(FHandle, FVisible ? SW_SHOWNA : SW_HIDE);
  if (FAlign != TAlign::alNone) RequestAlign();
}

void TWinControl::UpdateHintTool() {
  if (!FHandle) return;
  HWND tip = HintWindow();
  if (!tip) return;
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = FHandle;
  ti.uId = reinterpret_cast<UINT_PTR>(FHandle);
  ti.uFlags = TTF_IDISHWND;
  SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  std::string text = HintText(FHint);
  if (text.empty() || !ShowHint()) return;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.lpszText = const_cast<char*>(text.c_str());
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

HBRUSH TWinControl::ColorBrush() {
  TColor c = Color();
  if (!FBrush || FBrushColor != c) {
    if (FBrush) DeleteObject(FBrush);
    FBrush = CreateSolidBrush(ColorToRGB(c));
    FBrushColor = c;
  }
  return FBrush;
}

HBRUSH TWinControl::CNCtlColor(HDC DC) {
  SetTextColor(DC, ColorToRGB(FFont->Color()));
  SetBkColor(DC, ColorToRGB(Color()));
  return ColorBrush();
}

void TWinControl::PaintWindow(TCanvas& Canvas) {
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(ClientRect());
}

void TWinControl::PaintControls(HDC DC, const RECT& Update) {
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (c->IsWindowed() || !c->FVisible) continue;
    RECT r{c->FLeft, c->FTop, c->FLeft + c->FWidth, c->FTop + c->FHeight}, x;
    if (!IntersectRect(&x, &r, &Update)) continue;
    int saved = SaveDC(DC);
    POINT old;
    OffsetViewportOrgEx(DC, c->FLeft, c->FTop, &old);
    IntersectClipRect(DC, 0, 0, c->FWidth, c->FHeight);
    TCanvas canvas;
    canvas.SetHandle(DC);
    canvas.Font().Assign(c->Font());
    c->PaintOnParent(canvas);
    canvas.SetHandle(nullptr);
    RestoreDC(DC, saved);
  }
}

void TWinControl::KeysFromMessage(WPARAM WParam, TShiftState& Shift) {
  if (WParam & MK_SHIFT) Shift |= ssShift;
  if (WParam & MK_CONTROL) Shift |= ssCtrl;
  if (WParam & MK_LBUTTON) Shift |= ssLeft;
  if (WParam & MK_RBUTTON) Shift |= ssRight;
  if (WParam & MK_MBUTTON) Shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) Shift |= ssAlt;
}

bool TWinControl::KeyMessage(UINT Msg, WPARAM& WParam) {
  TForm* form = ParentForm();
  // A form with KeyPreview sees the keys of its controls first.
  const bool preview = form && form != static_cast<TControl*>(this) && form->KeyPreview();
  if (Msg == WM_CHAR) {
    char c = static_cast<char>(WParam);
    if (preview) {
      FireEvent(form->OnKeyPress, form, c);
      if (c == 0) return true;
    }
    FireEvent(OnKeyPress, this, c);
    if (c == 0) return true;
    WParam = static_cast<unsigned char>(c);
    return false;
  }
  uint16_t key = static_cast<uint16_t>(WParam);
  TShiftState shift = CurrentShift();
  const bool down = Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN;
  if (preview) {
    FireEvent(down ? form->OnKeyDown : form->OnKeyUp, form, key, shift);
    if (key == 0) return true;
  }
  FireEvent(down ? OnKeyDown : OnKeyUp, this, key, shift);
  if (key == 0) return true;
  WParam = key;
  return false;
}

TShiftState TWinControl::CurrentShift() const {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

bool TWinControl::HandleMouse(UINT Msg, WPARAM WParam, LPARAM LParam) {
  int32_t x = GET_X_LPARAM(LParam), y = GET_Y_LPARAM(LParam);
  TShiftState shift = 0;
  KeysFromMessage(WParam, shift);
  TMouseButton button = TMouseButton::mbLeft;
  bool down = false, up = false, dbl = false;
  switch (Msg) {
    case WM_LBUTTONDOWN: down = true; break;
    case WM_RBUTTONDOWN: down = true; button = TMouseButton::mbRight; break;
    case WM_MBUTTONDOWN: down = true; button = TMouseButton::mbMiddle; break;
    case WM_LBUTTONUP: up = true; break;
    case WM_RBUTTONUP: up = true; button = TMouseButton::mbRight; break;
    case WM_MBUTTONUP: up = true; button = TMouseButton::mbMiddle; break;
    case WM_LBUTTONDBLCLK: dbl = true; break;
    case WM_RBUTTONDBLCLK: dbl = true; button = TMouseButton::mbRight; break;
    case WM_MBUTTONDBLCLK: dbl = true; button = TMouseButton::mbMiddle; break;
    default: break;
  }
  TControl* target = FMouseControl ? FMouseControl : (FOwnClass ? ControlAtPos(x, y, false) : nullptr);
  if (target) {
    int32_t cx = x - target->FLeft, cy = y - target->FTop;
    if (down) {
      FMouseControl = target;
      SetCapture(FHandle);
      target->MouseDown(button, shift, cx, cy);
    } else if (dbl) {
      target->MouseDown(button, shift | ssDouble, cx, cy);
      target->DblClick();
    } else if (up) {
      if (FMouseControl) {
        FMouseControl = nullptr;
        if (GetCapture() == FHandle) ReleaseCapture();
      }
      target->MouseUp(button, shift, cx, cy);
    } else {
      target->MouseMove(shift, cx, cy);
    }
    return true;
  }
  if (down) {
    if (FOwnClass && button == TMouseButton::mbLeft) SetCapture(FHandle);
    MouseDown(button, shift, x, y);
  } else if (dbl) {
    MouseDown(button, shift | ssDouble, x, y);
    DblClick();
  } else if (up) {
    if (FOwnClass && button == TMouseButton::mbLeft && GetCapture() == FHandle) ReleaseCapture();
    MouseUp(button, shift, x, y);
  } else {
    MouseMove(shift, x, y);
  }
  return false;
}

LRESULT TWinControl::DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!FHandle) return 0;
  return CallWindowProcA(FDefWndProc ? FDefWndProc : DefWindowProcA, FHandle, Msg, WParam, LParam);
}

LRESULT TWinControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_CLOSE:
      // A control inside a window is freed by its owner, never closed by a
      // message: a multi-line edit asks its parent to close on Escape, and
      // the default handling would destroy the parent and all it holds.
      if (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD) return 0;
      break;
    case WM_PAINT:
      if (FOwnClass) {
        // A paint handler may raise: the scopes still end the paint and
        // free the bitmap and its DC.
        TPaintScope paint(FHandle);
        // Panels stacked under the view in front get their paint messages
        // too; nothing of them shows, so nothing is drawn.
        RECT shown;
        if (GetClipBox(paint.DC(), &shown) == NULLREGION) return 0;
        const RECT& area = paint.Paint().rcPaint;
        // Paint into a memory bitmap first: no flicker between background and children.
        RECT rc;
        GetClientRect(FHandle, &rc);
        TOwnedGdiObject bmp(CreateCompatibleBitmap(paint.DC(), std::max<LONG>(rc.right, 1), std::max<LONG>(rc.bottom, 1)));
        TOwnedDC mem(CreateCompatibleDC(paint.DC()));
        TSelectObject select(mem.Get(), bmp.Get());
        {
          TCanvas canvas;
          canvas.SetHandle(mem.Get());
          canvas.Font().Assign(*FFont);
          PaintWindow(canvas);
        }
        PaintControls(mem.Get(), area);
        BitBlt(paint.DC(), area.left, area.top, area.right - area.left, area.bottom - area.top, mem.Get(), area.left,
               area.top, SRCCOPY);
        return 0;
      }
      if (std::any_of(FControls.begin(), FControls.end(), [](TControl* c) { return !c->IsWindowed(); })) {
        // A system control paints itself; windowless children go on top.
        RECT update;
        if (!GetUpdateRect(FHandle, &update, FALSE)) GetClientRect(FHandle, &update);
        LRESULT r = DefaultHandler(Msg, WParam, LParam);
        TWindowDC dc(FHandle);
        PaintControls(dc.Get(), update);
        return r;
      }
      break;
    case WM_ERASEBKGND:
      if (FOwnClass) return 1;
      break;
    case WM_SIZE:
    case WM_MOVE:
      if (!FSettingBounds && FHandle) {
        RECT r;
        GetWindowRect(FHandle, &r);
        HWND parent = GetParent(FHandle);
        if (parent && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD)) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        FLeft = r.left;
        FTop = r.top;
        FWidth = r.right - r.left;
        FHeight = r.bottom - r.top;
        if (Msg == WM_SIZE) RequestAlign();
      }
      if (Msg == WM_SIZE) {
        LRESULT res = DefaultHandler(Msg, WParam, LParam);
        Realign();
        Resize();
        return res;
      }
      break;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      if (HandleMouse(Msg, WParam, LParam)) return 0;
      break;
    case WM_MOUSELEAVE:
      // Windowless children that track the mouse learn that it left.
      for (TControl* c : std::vector<TControl*>(FControls))
        if (!c->IsWindowed()) c->MouseMove(0, -1, -1);
      break;
    case WM_SETCURSOR:
      if (LOWORD(LParam) == HTCLIENT && reinterpret_cast<HWND>(WParam) == FHandle) {
        TCursor cursor = ScreenCursorOverride();
        if (cursor == crDefault) {
          POINT p;
          GetCursorPos(&p);
          ::ScreenToClient(FHandle, &p);
          TControl* c = FOwnClass ? ControlAtPos(p.x, p.y, true) : nullptr;
          cursor = c ? c->Cursor() : FCursor;
          if (cursor == crDefault && c) cursor = FCursor;
        }
        if (cursor != crDefault) {
          ::SetCursor(CursorHandle(cursor));
          return TRUE;
        }
      }
      break;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(WParam) == FHandle) {
        POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
        if (p.x == -1 && p.y == -1) p = ClientToScreen(POINT{0, 0});  // from the keyboard
        POINT c = p;
        ::ScreenToClient(FHandle, &c);
        TControl* target = FOwnClass ? ControlAtPos(c.x, c.y, false) : nullptr;
        if (target && target->DoContextPopup(p)) return 0;
        if (DoContextPopup(p)) return 0;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      if (KeyMessage(Msg, WParam)) return 0;
      return DefaultHandler(Msg, WParam, LParam);
    case WM_SETFOCUS: {
      LRESULT r = DefaultHandler(Msg, WParam, LParam);
      if (TForm* form = ParentForm()) form->FActiveControl = this;
      FireEvent(OnEnter, this);
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = DefaultHandler(Msg, WParam, LParam);
      FireEvent(OnExit, this);
      return r;
    }
    case WM_COMMAND:
      if (LParam) {
        TWinControl* child = FindControl(reinterpret_cast<HWND>(LParam));
        if (child && child != this && child->CNCommand(HIWORD(WParam))) return 0;
      } else if (DispatchMenuCommand(LOWORD(WParam))) {
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(LParam);
      TWinControl* child = FindControl(hdr->hwndFrom);
      // Asked only for the arrows' notice: reading a property is a round
      // trip to the server under Wine.
      if (!child && hdr->code == UDN_DELTAPOS)
        child = static_cast<TWinControl*>(GetPropA(hdr->hwndFrom, kSpinOwnerProp));
      LRESULT result = 0;
      if (child && child != this && child->CNNotify(hdr, result)) return result;
      break;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(LParam);
      if (dis->CtlType == ODT_MENU) {
        if (DispatchMenuDrawItem(dis)) return TRUE;
      } else if (TWinControl* child = FindControl(dis->hwndItem); child && child->CNDrawItem(dis)) {
        return TRUE;
      }
      break;
    }
    case WM_MENUCHAR: {
      LRESULT result = 0;
      if (DispatchMenuChar(WParam, LParam, result)) return result;
      break;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(LParam);
      if (mis->CtlType == ODT_MENU) {
        if (DispatchMenuMeasureItem(mis)) return TRUE;
      } else if (TWinControl* child = FindControl(GetDlgItem(FHandle, static_cast<int>(mis->CtlID)));
                 child && child->CNMeasureItem(mis)) {
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      TWinControl* child = FindControl(reinterpret_cast<HWND>(LParam));
      if (child && child != this) {
        if (HBRUSH b = child->CNCtlColor(reinterpret_cast<HDC>(WParam))) return reinterpret_cast<LRESULT>(b);
      }
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (LParam) {
        TWinControl* child = FindControl(reinterpret_cast<HWND>(LParam));
        if (child && child != this && child->CNScroll(Msg, WParam)) return 0;
      }
      break;
    default:
      break;
  }
  return DefaultHandler(Msg, WParam, LParam);
}

// ---- TGraphicControl, TCustomControl ----

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) { FClickOnMouseUp = true; }

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintOnParent(TCanvas& Canvas) { Paint(Canvas); }

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) { FClickOnMouseUp = true; }

void TCustomControl::PaintWindow(TCanvas& Canvas) { Paint(Canvas); }

void TCustomControl::Paint(TCanvas& Canvas) { TWinControl::PaintWindow(Canvas); }
