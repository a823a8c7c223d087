#include "ui/StatusBar.h"

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/WinUtil.h"

namespace {

const TIdentMap PanelBevelIdents = {"TStatusPanelBevel", {{"pbNone", 0}, {"pbLowered", 1}, {"pbRaised", 2}}};
const TIdentMap PanelStyleIdents = {"TStatusPanelStyle", {{"psText", 0}, {"psOwnerDraw", 1}}};

}  // namespace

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
  // A panel's own change (its text, mostly) is that panel's alone: the
  // bar's parts and the other panels stay as they are.
  FPanels->OnChange = [this](TCollectionItem* Item) {
    if (Item && !FSimplePanel) UpdatePanelText(Item->Index());
    else UpdatePanels();
  };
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
  // Tooltips show a panel's text that does not fit.
  P.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | SBARS_TOOLTIPS | (FSizeGrip ? SBARS_SIZEGRIP : 0);
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN | WS_TABSTOP);
  P.ExStyle = 0;
}

void TStatusBar::InitWnd() { UpdatePanels(); }

LRESULT TStatusBar::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  LRESULT r = TWinControl::WndProc(Msg, WParam, LParam);
  // The control repaints only what a resize uncovers, leaving its size
  // grip and panel edges drawn at the old width.
  if (Msg == WM_SIZE && FHandle) {
    InvalidateRect(FHandle, nullptr, TRUE);
    // The last panel runs to the bar's end: its room changed.
    if (!FSimplePanel) UpdatePanelHint(std::min(FPanels->Count(), 64) - 1);
  }
  return r;
}

void TStatusBar::UpdatePanels() {
  if (!FHandle) return;
  SendMessageA(FHandle, SB_SIMPLE, FSimplePanel, 0);
  if (FSimplePanel) {
    SendMessageA(FHandle, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
    return;
  }
  const int n = std::min(FPanels->Count(), 64);
  std::vector<int> edges(static_cast<size_t>(std::max(n, 1)), -1);
  int x = 0;
  for (int i = 0; i < n; ++i) {
    x += Panel(i)->Width();
    // The last panel runs to the end of the bar.
    edges[static_cast<size_t>(i)] = i == n - 1 ? -1 : x;
  }
  SendMessageA(FHandle, SB_SETPARTS, static_cast<WPARAM>(std::max(n, 1)), reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < n; ++i) UpdatePanelText(i);
  if (n == 0) SendMessageA(FHandle, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
}

void TStatusBar::UpdatePanelText(int Index) {
  if (!FHandle || Index < 0 || Index >= std::min(FPanels->Count(), 64)) return;
  TStatusPanel* p = Panel(Index);
  // A tab before the text centres it, two align it right.
  std::string text = (p->Alignment() == TAlignment::taCenter ? "\t" : p->Alignment() == TAlignment::taRightJustify ? "\t\t" : "") + p->Text();
  WPARAM flags = static_cast<WPARAM>(Index) | (p->Bevel() == TStatusPanelBevel::pbNone ? SBT_NOBORDERS : 0) |
                 (p->Bevel() == TStatusPanelBevel::pbRaised ? SBT_POPOUT : 0) | (p->Style() == TStatusPanelStyle::psOwnerDraw ? SBT_OWNERDRAW : 0);
  SendMessageA(FHandle, SB_SETTEXTA, flags, p->Style() == TStatusPanelStyle::psOwnerDraw ? reinterpret_cast<LPARAM>(p) : reinterpret_cast<LPARAM>(text.c_str()));
  UpdatePanelHint(Index);
}

void TStatusBar::UpdatePanelHint(int Index) {
  const int n = std::min(FPanels->Count(), 64);
  if (!FHandle || Index < 0 || Index >= n) return;
  TStatusPanel* p = Panel(Index);
  std::string hint;
  if (p->Style() == TStatusPanelStyle::psText && !p->Text().empty()) {
    int left = 0;
    for (int i = 0; i < Index; ++i) left += Panel(i)->Width();
    const int right = Index == n - 1 ? ClientWidth() : left + p->Width();
    // The control draws inside the panel's edges, a few pixels each side.
    const int room = right - left - 8;
    TWindowDC dc(FHandle);
    TSelectObject font(dc.Get(), FFont->Handle());
    SIZE size{};
    GetTextExtentPoint32A(dc.Get(), p->Text().c_str(), static_cast<int>(p->Text().size()), &size);
    if (size.cx > room) hint = p->Text();
  }
  if (hint == p->FHint) return;
  p->FHint = hint;
  SendMessageA(FHandle, SB_SETTIPTEXTA, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(p->FHint.c_str()));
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
  // The canvas lets go of the system's DC however the handler ends.
  TScopeGuard release([this] { FCanvas.SetHandle(nullptr); });
  FireEvent(OnDrawPanel, this, Panel(index), r);
  return true;
}
