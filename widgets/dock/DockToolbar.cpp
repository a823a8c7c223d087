#include "widgets/dock/DockToolbar.h"

#include <algorithm>

#include "rtl/Errors.h"
#include "ui/WinUtil.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/EdgeDock.h"

TCustomDockToolbar::TCustomDockToolbar(TComponent* AOwner) : TCustomDockWindow(AOwner) {}

void TCustomDockToolbar::SetFloatingRightX(int32_t Value) {
  if (FFloatingRightX == Value) return;
  FFloatingRightX = Value;
  if (!Docked()) ArrangeControls();
}

void TCustomDockToolbar::SyncOrderList() {
  // Controls that went leave the list; new ones join at its end.
  std::erase_if(FOrder, [this](TControl* c) { return c->Parent() != this; });
  for (int i = 0; i < ControlCount(); ++i)
    if (std::find(FOrder.begin(), FOrder.end(), Controls(i)) == FOrder.end()) FOrder.push_back(Controls(i));
}

std::vector<TControl*> TCustomDockToolbar::OrderList() {
  SyncOrderList();
  return FOrder;
}

void TCustomDockToolbar::Loaded() {
  // The description's positions give the first order.
  SyncOrderList();
  const bool vertical = Docked() && DockedTo() && DockedTo()->Orientation() == TBarOrientation::boVertical;
  std::stable_sort(FOrder.begin(), FOrder.end(),
                   [vertical](TControl* a, TControl* b) { return vertical ? a->Top() < b->Top() : a->Left() < b->Left(); });
  TCustomDockWindow::Loaded();
}

std::vector<TToolItem> TCustomDockToolbar::Items(std::vector<TControl*>& Controls) {
  SyncOrderList();
  std::vector<TToolItem> items;
  for (TControl* c : FOrder) {
    if (!c->Visible()) continue;
    TToolItem item;
    if (auto* sep = dynamic_cast<TDockToolbarSep*>(c)) {
      item.Separator = true;
      item.Blank = sep->Blank();
      item.SizeHorz = sep->SizeHorz();
      item.SizeVert = sep->SizeVert();
    } else {
      item.Width = c->Width();
      item.Height = c->Height();
    }
    items.push_back(item);
    Controls.push_back(c);
  }
  return items;
}

int32_t TCustomDockToolbar::GetBarSize(TBarOrientation O) {
  std::vector<TControl*> controls;
  return BarThickness(Items(controls), O);
}

SIZE TCustomDockToolbar::OrderControls(bool Move, TBarOrientation, TEdgeDock* Dock) {
  std::vector<TControl*> controls;
  std::vector<TToolItem> items = Items(controls);
  const TBarOrientation o = Dock ? Dock->Orientation() : TBarOrientation::boFloating;
  const int32_t rowSize = Dock && Dock == DockedTo() && Docked() ? Dock->GetRowSize(DockRow(), this) : -1;
  TToolLayout l = LayOutControls(items, o, FFloatingRightX, rowSize, Move);
  if (Move) {
    for (size_t i = 0; i < items.size(); ++i) controls[i]->SetBoundsRect(items[i].Bounds);
    FDividers = l.Dividers;
    if (o == TBarOrientation::boFloating) Invalidate();
  }
  return {l.Width, l.Height};
}

bool TCustomDockToolbar::IsTransparentChild(TControl* Child) const { return dynamic_cast<TDockToolbarSep*>(Child); }

void TCustomDockToolbar::FloatResizeBegin(int Edge) {
  std::vector<TControl*> controls;
  std::vector<TToolItem> items = Items(controls);
  const SIZE frame = FloatingFrameTotal(FResizable, ShowCaption());
  FResizer = std::make_unique<TToolbarResizer>();
  FResizer->Begin(Edge, items, {Width(), Height()}, {frame.cx, frame.cy}, FloatingFrameSize(FResizable, false).Left);
}

void TCustomDockToolbar::FloatResizeTrack(TRectI& Proposed, const TRectI& Start) {
  if (FResizer) Proposed = FResizer->Track(Proposed, Start);
}

void TCustomDockToolbar::FloatResizeEnd(bool Accepted) {
  if (FResizer && Accepted) FFloatingRightX = FResizer->WrapWidth();
  FResizer.reset();
}

void TCustomDockToolbar::Paint(TCanvas& Canvas) {
  TCustomDockWindow::Paint(Canvas);
  if (Docked()) return;
  HDC dc = Canvas.Handle();
  for (const TToolDivider& d : FDividers) {
    if (d.Blank) continue;
    RECT shadow{1, d.Pos - 4, ClientWidth() - 1, d.Pos - 3};
    RECT light{1, d.Pos - 3, ClientWidth() - 1, d.Pos - 2};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
}

LRESULT TCustomDockToolbar::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_WINDOWPOSCHANGING && !Docked()) {
    // A floating toolbar that changes size or frame repaints whole.
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(LParam);
    if ((wp->flags & SWP_FRAMECHANGED) || (!(wp->flags & SWP_NOSIZE) && (wp->cx != Width() || wp->cy != Height())))
      InvalidateRect(FHandle, nullptr, TRUE);
  }
  return TCustomDockWindow::WndProc(Msg, WParam, LParam);
}

const TPropertyTable& TDockToolbar::ClassProperties() {
  static const TPropertyTableOf<TDockToolbar> t("TDockToolbar", &TCustomDockWindow::ClassProperties(), [](auto&) {});
  return t;
}

// ---- TDockToolbarSep ----

const TPropertyTable& TDockToolbarSep::ClassProperties() {
  static const TPropertyTableOf<TDockToolbarSep> t("TDockToolbarSep", &TGraphicControl::ClassProperties(), [](auto& p) {
    p.Boolean("Blank", [](TDockToolbarSep& s) { return s.Blank(); }, [](TDockToolbarSep& s, bool v) { s.SetBlank(v); });
    p.Integer("SizeHorz", [](TDockToolbarSep& s) { return s.SizeHorz(); },
              [](TDockToolbarSep& s, int32_t v) { s.SetSizeHorz(v); });
    p.Integer("SizeVert", [](TDockToolbarSep& s) { return s.SizeVert(); },
              [](TDockToolbarSep& s, int32_t v) { s.SetSizeVert(v); });
  });
  return t;
}

TDockToolbarSep::TDockToolbarSep(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 6;
  FHeight = 6;
}

void TDockToolbarSep::SetParent(TWinControl* AParent) {
  if (AParent && !dynamic_cast<TCustomDockToolbar*>(AParent))
    throw EInvalidOperation("TDockToolbarSep can only be placed on a TDockToolbar");
  TGraphicControl::SetParent(AParent);
}

void TDockToolbarSep::SetBlank(bool Value) {
  if (FBlank == Value) return;
  FBlank = Value;
  Invalidate();
}

void TDockToolbarSep::SetSizeHorz(int32_t Value) {
  if (FSizeHorz == Value) return;
  FSizeHorz = Value;
  if (auto* t = dynamic_cast<TCustomDockToolbar*>(FParent)) t->ArrangeControls();
}

void TDockToolbarSep::SetSizeVert(int32_t Value) {
  if (FSizeVert == Value) return;
  FSizeVert = Value;
  if (auto* t = dynamic_cast<TCustomDockToolbar*>(FParent)) t->ArrangeControls();
}

void TDockToolbarSep::Paint(TCanvas& Canvas) {
  if (FBlank) return;
  auto* bar = dynamic_cast<TCustomDockToolbar*>(FParent);
  HDC dc = Canvas.Handle();
  const bool across = bar && bar->Docked() && bar->DockedTo() &&
                      bar->DockedTo()->Orientation() == TBarOrientation::boVertical;
  auto line = [&](int x1, int y1, int x2, int y2, int colour) {
    RECT r{x1, y1, x2, y2};
    FillRect(dc, &r, GetSysColorBrush(colour));
  };
  if (across) {
    line(0, FHeight / 2 - 1, FWidth, FHeight / 2, COLOR_BTNSHADOW);
    line(0, FHeight / 2, FWidth, FHeight / 2 + 1, COLOR_BTNHIGHLIGHT);
  } else {
    line(FWidth / 2 - 1, 0, FWidth / 2, FHeight, COLOR_BTNSHADOW);
    line(FWidth / 2, 0, FWidth / 2 + 1, FHeight, COLOR_BTNHIGHLIGHT);
  }
}
