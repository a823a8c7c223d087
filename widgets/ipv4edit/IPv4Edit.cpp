#include "widgets/ipv4edit/IPv4Edit.h"

#include <algorithm>

#include "net/sockapi.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

namespace {

const TIdentMap IPBorderIdents = {"TBorderStyle", {{"bsNone", 0}, {"bsSingle", 1}}};

// Handlers of the edit's events may raise: the failure is shown as any
// handler's is, and the octet edit's message handling goes on.
template <class Event, class... Args>
void ForwardEvent(const Event& E, Args&&... args) {
  try {
    FireEvent(E, std::forward<Args>(args)...);
  } catch (...) {
    HandleUIException();
  }
}

}  // namespace

// ---- TIPv4OctetEdit ----

const TPropertyTable& TIPv4OctetEdit::ClassProperties() {
  static const TPropertyTableOf<TIPv4OctetEdit> t("TIPv4OctetEdit", &TCustomEdit::ClassProperties(), [](auto& p) {
    p.Enum("Alignment", AlignmentIdents, [](TIPv4OctetEdit& c) { return c.Alignment(); },
           [](TIPv4OctetEdit& c, TAlignment v) { c.SetAlignment(v); });
    p.Integer("HelpContext", [](TIPv4OctetEdit& c) { return c.HelpContext(); },
              [](TIPv4OctetEdit& c, int32_t v) { c.SetHelpContext(v); });
  });
  return t;
}

TIPv4OctetEdit::TIPv4OctetEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FTop = 3;
  FMaxLength = 3;
  FText = "0";
}

void TIPv4OctetEdit::CreateParams(TCreateParams& P) {
  TCustomEdit::CreateParams(P);
  P.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  P.Style &= ~static_cast<DWORD>(WS_BORDER);
}

void TIPv4OctetEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

TIPv4Edit* TIPv4OctetEdit::Owner() const { return dynamic_cast<TIPv4Edit*>(FParent); }

TIPv4OctetEdit* TIPv4OctetEdit::Neighbour(int Step) const {
  TIPv4Edit* ip = Owner();
  if (!ip) return nullptr;
  for (int i = 1; i <= 4; ++i)
    if (ip->OctetEdit(i) == this) return i + Step >= 1 && i + Step <= 4 ? ip->OctetEdit(i + Step) : nullptr;
  return nullptr;
}

void TIPv4OctetEdit::Change() {
  TCustomEdit::Change();
  if (TIPv4Edit* ip = Owner()) ip->OctetEdited();
}

bool TIPv4OctetEdit::KeyAllowed(char Key) const {
  if (Key == '\b') return true;
  if (Key < '0' || Key > '9') return false;
  // The text as the key would leave it: a selection is replaced.
  const std::string text = GetText();
  const auto start = std::min<size_t>(static_cast<size_t>(std::max(SelStart(), 0)), text.size());
  const auto length = std::min<size_t>(static_cast<size_t>(std::max(SelLength(), 0)), text.size() - start);
  return OctetTextAllowed(text.substr(0, start) + Key + text.substr(start + length));
}

void TIPv4OctetEdit::PaintUnfocused() {
  const TPaintScope paint(FHandle);
  const HDC dc = paint.DC();
  RECT r;
  GetClientRect(FHandle, &r);
  {
    TOwnedGdiObject brush(CreateSolidBrush(ColorToRGB(Color())));
    FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
  }
  TSelectObject font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
  const TOctetMargins m = TextMargins(dc);
  const std::string text = GetText();
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  TextOutA(dc, OctetTextLeft(FAlignment, r.right - r.left, extent.cx, m.X), m.Y, text.c_str(),
           static_cast<int>(text.size()));
}

TOctetMargins TIPv4OctetEdit::TextMargins(HDC DC) const {
  const LONG_PTR style = GetWindowLongPtrA(FHandle, GWL_STYLE), ex = GetWindowLongPtrA(FHandle, GWL_EXSTYLE);
  const TOctetBorder border = (ex & WS_EX_CLIENTEDGE) ? TOctetBorder::Sunken
                              : (style & WS_BORDER)  ? TOctetBorder::Flat
                                                     : TOctetBorder::None;
  // New-style controls: every Windows from 95 and NT 4 on.
  const bool newStyle = LOBYTE(LOWORD(GetVersion())) >= 4;
  int32_t systemHeight = 0, fontHeight = 0;
  if (!newStyle && border != TOctetBorder::None) {
    TEXTMETRICA tm{};
    GetTextMetricsA(DC, &tm);
    fontHeight = tm.tmHeight;
    TWindowDC screen(nullptr);
    TSelectObject systemFont(screen.Get(), GetStockObject(SYSTEM_FONT));
    GetTextMetricsA(screen.Get(), &tm);
    systemHeight = tm.tmHeight;
  }
  return OctetTextMargins(newStyle, border, LOWORD(SendMessageA(FHandle, EM_GETMARGINS, 0, 0)), systemHeight,
                          fontHeight);
}

LRESULT TIPv4OctetEdit::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_CHAR:
      if (static_cast<char>(WParam) == '.') {
        // A dot ends the octet, as in the system's address control: the
        // next one takes the typing, its text selected to be typed over.
        TIPv4OctetEdit* next = Neighbour(1);
        if (next && !GetText().empty()) {
          next->SetFocus();
          next->SelectAll();
        }
        return 0;
      }
      if (!KeyAllowed(static_cast<char>(WParam))) return 0;
      break;
    case WM_PAINT:
      if (GetFocus() != FHandle) {
        PaintUnfocused();
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The text moves between the typing place and its alignment.
      LRESULT r = TCustomEdit::WndProc(Msg, WParam, LParam);
      InvalidateRect(FHandle, nullptr, TRUE);
      return r;
    }
    default:
      break;
  }
  return TCustomEdit::WndProc(Msg, WParam, LParam);
}

// ---- TIPv4Edit ----

const TPropertyTable& TIPv4Edit::ClassProperties() {
  static const TPropertyTableOf<TIPv4Edit> t("TIPv4Edit", &TWinControl::ClassProperties(), [](auto& p) {
    using E = TIPv4Edit;
    p.Enum("Alignment", AlignmentIdents, [](E& c) { return c.Alignment(); }, [](E& c, TAlignment v) { c.SetAlignment(v); });
    p.Boolean("AutoSize", [](E& c) { return c.AutoSize(); }, [](E& c, bool v) { c.SetAutoSize(v); });
    p.Enum("BorderStyle", IPBorderIdents, [](E& c) { return c.BorderStyle(); },
           [](E& c, TBorderStyle v) { c.SetBorderStyle(v); });
    p.Ident("ColorDisabled", ColorIdents, [](E& c) { return c.ColorDisabled(); },
            [](E& c, TColor v) { c.SetColorDisabled(v); });
    p.Boolean("Ctl3D", [](E& c) { return c.Ctl3D(); }, [](E& c, bool v) { c.SetCtl3D(v); });
    p.Integer("HelpContext", [](E& c) { return c.HelpContext(); }, [](E& c, int32_t v) { c.SetHelpContext(v); });
    p.Integer("IP1", [](E& c) { return c.IP(1); }, [](E& c, uint8_t v) { c.SetIP(1, v); });
    p.Integer("IP2", [](E& c) { return c.IP(2); }, [](E& c, uint8_t v) { c.SetIP(2, v); });
    p.Integer("IP3", [](E& c) { return c.IP(3); }, [](E& c, uint8_t v) { c.SetIP(3, v); });
    p.Integer("IP4", [](E& c) { return c.IP(4); }, [](E& c, uint8_t v) { c.SetIP(4, v); });
    p.Integer("IPLong", [](E& c) { return c.IPLong(); }, [](E& c, uint32_t v) { c.SetIPLong(v); });
    p.Event("OnChange", &E::OnChange);
  });
  return t;
}

TIPv4Edit::TIPv4Edit(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 96;
  FHeight = 21;
  FColor = clWindow;
  FTabStop = true;
  FText = "0.0.0.0";
  for (int i = 0; i < 4; ++i) {
    auto* e = new TIPv4OctetEdit(this);
    e->SetParent(this);
    e->SetAlignment(FAlignment);
    e->OnClick = [this](TObject*) { ForwardEvent(OnClick, this); };
    e->OnDblClick = [this](TObject*) { ForwardEvent(OnDblClick, this); };
    e->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { ForwardEvent(OnKeyDown, this, Key, Shift); };
    e->OnKeyUp = [this](TObject*, uint16_t& Key, TShiftState Shift) { ForwardEvent(OnKeyUp, this, Key, Shift); };
    e->OnKeyPress = [this](TObject*, char& Key) { ForwardEvent(OnKeyPress, this, Key); };
    FEdits[i] = e;
  }
  LayOut();
}

void TIPv4Edit::ShowOctet(int Index) {
  TIPv4OctetEdit* e = FEdits[Index - 1];
  {
    ++FWriting;
    TScopeGuard written([this] { --FWriting; });
    e->SetText(std::to_string(FOctets[Index - 1]));
  }
  if (e->Focused()) e->SetSelStart(static_cast<int32_t>(e->GetText().size()));
}

void TIPv4Edit::StoreOctet(int Index, uint8_t Value) {
  FOctets[Index - 1] = Value;
  FBlank[Index - 1] = false;
  ShowOctet(Index);
  Rebuild();
}

bool TIPv4Edit::Complete() const { return std::find(FBlank.begin(), FBlank.end(), true) == FBlank.end(); }

void TIPv4Edit::Rebuild() {
  FIPLong = IPLongOfOctets(FOctets);
  FText = Complete() ? DottedIPv4(FOctets) : std::string();
}

void TIPv4Edit::Changed() { FireEvent(OnChange, this); }

void TIPv4Edit::SetIP(int Index, uint8_t Value) {
  if (Index < 1 || Index > 4 || (FOctets[Index - 1] == Value && !FBlank[Index - 1])) return;
  StoreOctet(Index, Value);
  Changed();
}

void TIPv4Edit::SetIPLong(uint32_t Value) {
  if (Value == FIPLong && Complete()) return;
  FOctets = OctetsOfIPLong(Value);
  FBlank = {};
  Rebuild();
  for (int i = 1; i <= 4; ++i) ShowOctet(i);
  Changed();
}

void TIPv4Edit::SetText(const std::string& Value) {
  if (Value == FText) return;
  InitSocketInterface();
  SetIPLong(static_cast<uint32_t>(sockapi::inet_addr(Value.c_str())));
  // Text always names the address held, also when the number did not change.
  FText = DottedIPv4(FOctets);
}

void TIPv4Edit::OctetEdited() {
  if (FWriting) return;
  try {
    for (int i = 1; i <= 4; ++i) {
      const std::string text = FEdits[i - 1]->GetText();
      if (text.empty()) {
        // An emptied octet holds nothing, and so does the box.
        FOctets[i - 1] = 0;
        FBlank[i - 1] = true;
        continue;
      }
      std::optional<uint8_t> v = OctetOfText(text);
      // An octet shows as stored ("01" and "00" as "1" and "0", a pasted
      // "999" as "231").
      if (v && (*v != FOctets[i - 1] || FBlank[i - 1] || text != std::to_string(*v))) StoreOctet(i, *v);
    }
    Rebuild();
    Changed();
  } catch (...) {
    // The octet edit's change notice goes on; the failure is shown.
    HandleUIException();
  }
}

void TIPv4Edit::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  LayOut();
  Invalidate();
}

void TIPv4Edit::SetAutoSize(bool Value) {
  FAutoSize = Value;
  LayOut();
  Invalidate();
}

void TIPv4Edit::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  Invalidate();
}

void TIPv4Edit::SetColorDisabled(TColor Value) {
  FColorDisabled = Value;
  LayOut();
  Invalidate();
}

void TIPv4Edit::SetHelpContext(int32_t Value) {
  FHelpContext = Value;
  // Taken over when the control next paints.
  Invalidate();
}

void TIPv4Edit::SetCtl3D(bool Value) {
  FCtl3D = Value;
  Invalidate();
}

void TIPv4Edit::EnabledChanged() {
  TCustomControl::EnabledChanged();
  for (TIPv4OctetEdit* e : FEdits) e->SetEnabled(Enabled());
  LayOut();
  Invalidate();
}

void TIPv4Edit::FontChanged() {
  TCustomControl::FontChanged();
  LayOut();
}

void TIPv4Edit::ColorChanged() {
  TCustomControl::ColorChanged();
  LayOut();
}

void TIPv4Edit::Resize() {
  TCustomControl::Resize();
  LayOut();
}

void TIPv4Edit::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  // The octet edits are the tab stops: Tab walks them in turn and then
  // leaves the box. A stop of the box itself would hand the focus back to
  // the first octet.
  P.Style &= ~static_cast<DWORD>(WS_TABSTOP);
}

void TIPv4Edit::InitWnd() {
  TCustomControl::InitWnd();
  LayOut();
}

SIZE TIPv4Edit::CellSize() {
  TWindowDC dc(nullptr);
  TCanvas canvas;
  canvas.SetHandle(dc.Get());
  canvas.Font().Assign(Font());
  SIZE s{canvas.TextWidth("666") + 1, canvas.TextHeight("Sj!`,") + 2};
  canvas.SetHandle(nullptr);
  return s;
}

void TIPv4Edit::LayOut() {
  if (FLayingOut) return;
  FLayingOut = true;
  TScopeGuard done([this] { FLayingOut = false; });
  const SIZE cell = CellSize();
  if (FAutoSize) SetBounds(FLeft, FTop, 4 * cell.cx + 20, cell.cy + 6);
  for (int i = 0; i < 4; ++i) {
    TIPv4OctetEdit* e = FEdits[i];
    e->SetBounds(i * (cell.cx + 5) + 3, 3, cell.cx, std::max<int32_t>(FHeight - 5, 0));
    e->SetAlignment(FAlignment);
    e->SetColor(Enabled() ? Color() : FColorDisabled);
    e->SetCursor(Cursor());
    e->SetParentFont(ParentFont());
    if (!ParentFont()) e->Font().Assign(Font());
    e->SetHint(Hint());
    e->SetShowHint(ShowHint());
    e->SetParentShowHint(ParentShowHint());
    e->SetPopupMenu(PopupMenu());
    e->SetHelpContext(HelpContext());
    e->SetTabStop(TabStop());
  }
}

void TIPv4Edit::Paint(TCanvas& Canvas) {
  // What the octet edits take over that no layout change brings them.
  for (TIPv4OctetEdit* e : FEdits) e->SetHelpContext(HelpContext());
  const SIZE cell = CellSize();
  const TRectI r = ClientRect();
  const TColor fill = Enabled() ? Color() : FColorDisabled;
  Canvas.Brush().SetColor(fill);
  Canvas.FillRect(r);
  const bool border = FBorderStyle == TBorderStyle::bsSingle;
  if (border && FCtl3D) {
    // A sunken frame two pixels deep.
    auto line = [&](TColor c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
      Canvas.Pen().SetColor(c);
      Canvas.MoveTo(x1, y1);
      Canvas.LineTo(x2, y2);
      Canvas.LineTo(x3, y3);
    };
    const int32_t w = r.Width(), h = r.Height();
    line(clBtnShadow, 0, h - 1, 0, 0, w, 0);
    line(clWindow, 0, h - 1, w - 1, h - 1, w - 1, -1);
    line(cl3DDkShadow, 1, h - 2, 1, 1, w - 1, 1);
    line(cl3DLight, 1, h - 2, w - 2, h - 2, w - 2, 0);
  } else if (border) {
    Canvas.Brush().SetColor(clWindowFrame);
    Canvas.FrameRect(r);
  }
  Canvas.Brush().SetColor(fill);
  Canvas.Font().Assign(Font());
  Canvas.Font().SetStyle(Canvas.Font().Style() | fsBold);
  SetBkMode(Canvas.Handle(), TRANSPARENT);
  for (int i = 1; i <= 3; ++i) Canvas.TextOut(i * (cell.cx + 5) - 1, 3, ".");
}

LRESULT TIPv4Edit::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_SETFOCUS && Enabled()) {
    // The first octet takes the typing.
    FEdits[0]->SetFocus();
    return 0;
  }
  return TCustomControl::WndProc(Msg, WParam, LParam);
}
