#include "widgets/dock/EdgeDock.h"

#include <algorithm>

#include "rtl/Checked.h"
#include "rtl/Errors.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/DockWindow.h"

namespace {

const TIdentMap PositionIdents = {"TDockPosition", {{"dpTop", 0}, {"dpBottom", 1}, {"dpLeft", 2}, {"dpRight", 3}}};
const TIdentMap BoundLineIdents = {"TDockBoundLines", {{"blTop", 0}, {"blBottom", 1}, {"blLeft", 2}, {"blRight", 3}}};

TCustomDockWindow* BarAt(const TList& L, int I) { return static_cast<TCustomDockWindow*>(L[I]); }

}  // namespace

const TPropertyTable& TEdgeDock::ClassProperties() {
  static const TPropertyTableOf<TEdgeDock> t("TEdgeDock", &TCustomControl::ClassProperties(), [](auto& p) {
    p.Boolean("AllowDrag", [](TEdgeDock& d) { return d.AllowDrag(); }, [](TEdgeDock& d, bool v) { d.SetAllowDrag(v); });
    p.Boolean("BackgroundOnToolbars", [](TEdgeDock& d) { return d.BackgroundOnToolbars(); },
              [](TEdgeDock& d, bool v) { d.SetBackgroundOnToolbars(v); });
    p.Boolean("BackgroundTransparent", [](TEdgeDock& d) { return d.BackgroundTransparent(); },
              [](TEdgeDock& d, bool v) { d.SetBackgroundTransparent(v); });
    p.Set("BoundLines", BoundLineIdents, [](TEdgeDock& d) { return d.BoundLines(); },
          [](TEdgeDock& d, uint64_t v) { d.SetBoundLines(static_cast<TDockBoundLines>(v)); });
    p.Boolean("FixAlign", [](TEdgeDock& d) { return d.FixAlign(); }, [](TEdgeDock& d, bool v) { d.SetFixAlign(v); });
    p.Boolean("LimitToOneRow", [](TEdgeDock& d) { return d.LimitToOneRow(); },
              [](TEdgeDock& d, bool v) { d.SetLimitToOneRow(v); });
    p.Enum("Position", PositionIdents, [](TEdgeDock& d) { return d.Position(); },
           [](TEdgeDock& d, TDockPosition v) { d.SetPosition(v); });
    p.Event("OnInsertRemoveBar", &TEdgeDock::OnInsertRemoveBar);
    p.Event("OnRequestDock", &TEdgeDock::OnRequestDock);
  });
  return t;
}

TEdgeDock::TEdgeDock(TComponent* AOwner) : TCustomControl(AOwner), FBackground(std::make_unique<TBitmap>()) {
  FBackground->OnChange = [this](TObject*) { BackgroundChanged(); };
  FColor = clBtnFace;
  SetAlign(TAlign::alTop);
}

TEdgeDock::~TEdgeDock() {
  FBackground->OnChange = nullptr;
  // The tool windows outlive their dock only as floating windows.
  for (int i = FDockList.Count() - 1; i >= 0; --i) {
    auto* bar = BarAt(FDockList, i);
    bar->RemoveFreeNotification(this);
  }
}

bool TEdgeDock::FormLoading() const {
  TForm* f = ParentForm();
  return f && f->Loading();
}

void TEdgeDock::SetParent(TWinControl* AParent) {
  if (dynamic_cast<TCustomDockWindow*>(AParent) || dynamic_cast<TEdgeDock*>(AParent))
    throw EInvalidOperation("A TEdgeDock control cannot be placed inside a tool window or another TEdgeDock");
  TCustomControl::SetParent(AParent);
}

void TEdgeDock::SetAllowDrag(bool Value) {
  if (FAllowDrag == Value) return;
  FAllowDrag = Value;
  // Drag handles appear or vanish: every bar recomputes its frame.
  for (int i = 0; i < FDockList.Count(); ++i) {
    auto* bar = BarAt(FDockList, i);
    if (bar->Parent() == this) {
      RefreshFrame(bar);
      bar->ArrangeControls();
    }
  }
  ArrangeToolbars(false);
}

void TEdgeDock::SetBackgroundOnToolbars(bool Value) {
  if (FBackgroundOnToolbars == Value) return;
  FBackgroundOnToolbars = Value;
  InvalidateBackground();
}

void TEdgeDock::SetBackgroundTransparent(bool Value) {
  if (FBackgroundTransparent == Value) return;
  FBackgroundTransparent = Value;
  if (UsingBackground()) BackgroundChanged();
}

void TEdgeDock::ColorChanged() {
  TCustomControl::ColorChanged();
  if (UsingBackground()) BackgroundChanged();
}

HPALETTE TEdgeDock::GetPalette() { return UsingBackground() ? FBackground->Palette() : nullptr; }

TBitmap& TEdgeDock::TransparentCopy() {
  if (!FTransparentCopy) {
    // Same size, filled with Color, the background drawn over it with its
    // bottom-left colour left out. In true colour, not the background's
    // palette: Color shows as it is, not as the palette's nearest entry,
    // and Wine's transparent copy between two 8-bit pictures mixes up
    // their colours.
    auto copy = std::make_unique<TBitmap>();
    copy->SetPixelFormat(TPixelFormat::pf24bit);
    copy->SetSize(FBackground->Width(), FBackground->Height());
    const TRectI all{0, 0, copy->Width(), copy->Height()};
    copy->Canvas().Brush().SetColor(Color());
    copy->Canvas().FillRect(all);
    TBitmap keyed;
    keyed.Assign(*FBackground);
    keyed.Transparent = true;
    keyed.TransparentColor = clDefault;
    keyed.Draw(copy->Canvas(), all);
    copy->FreeCanvas();
    FTransparentCopy = std::move(copy);
  }
  return *FTransparentCopy;
}

void TEdgeDock::SetBoundLines(TDockBoundLines Value) {
  if (FBoundLines == Value) return;
  FBoundLines = Value;
  RefreshFrame(this);
  ArrangeToolbars(false);
}

void TEdgeDock::SetFixAlign(bool Value) {
  if (FFixAlign == Value) return;
  FFixAlign = Value;
  ArrangeToolbars(false);
}

void TEdgeDock::SetPosition(TDockPosition Value) {
  if (FPosition == Value) return;
  if (ControlCount() > 0) throw EInvalidOperation("Cannot change Position of a TEdgeDock if it already contains controls");
  FPosition = Value;
  static constexpr TAlign aligns[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight};
  SetAlign(aligns[static_cast<int>(Value)]);
}

void TEdgeDock::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.ExStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
}

void TEdgeDock::Loaded() { ArrangeToolbars(false); }

void TEdgeDock::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove) {
    FDockList.Remove(AComponent);
    FVisibleList.Remove(AComponent);
  }
}

void TEdgeDock::AlignControls(TRectI&) { ArrangeToolbars(false); }

bool TEdgeDock::BelowOtherSibling() const {
  for (HWND w = GetWindow(FHandle, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (!dynamic_cast<TEdgeDock*>(FindControl(w))) return true;
  return false;
}

bool TEdgeDock::Shown(const TCustomDockWindow* Bar) const { return Bar->Parent() == this && Bar->Visible(); }

bool TEdgeDock::HasVisibleBars() const {
  for (int i = 0; i < FDockList.Count(); ++i)
    if (Shown(BarAt(FDockList, i))) return true;
  return false;
}

void TEdgeDock::EndArrange() {
  if (FArrangeLock > 0 && --FArrangeLock == 0 && FArrangePending) ArrangeToolbars(FCommitPending);
}

int32_t TEdgeDock::HighestRow() const {
  int32_t h = -1;
  for (int i = 0; i < FDockList.Count(); ++i) h = std::max(h, BarAt(FDockList, i)->DockRow());
  return h;
}

int TEdgeDock::CountRowBars(int32_t Row, const TCustomDockWindow* Except) const {
  int n = 0;
  for (int i = 0; i < FDockList.Count(); ++i) {
    auto* bar = BarAt(FDockList, i);
    if (bar != Except && bar->DockRow() == Row) ++n;
  }
  return n;
}

void TEdgeDock::InsertRow(int32_t Row) {
  for (int i = 0; i < FDockList.Count(); ++i) {
    auto* bar = BarAt(FDockList, i);
    if (bar->DockRow() >= Row) bar->StoreDockPlace(bar->DockRow() + 1, bar->DockPos());
  }
}

void TEdgeDock::BuildRowSizes() {
  std::vector<TDockBar> bars;
  for (int i = 0; i < FDockList.Count(); ++i) {
    auto* bar = BarAt(FDockList, i);
    TDockBar b;
    b.Row = bar->DockRow();
    b.Shown = Shown(bar);
    if (b.Shown) b.BarSize = bar->GetBarSize(Orientation());
    bars.push_back(b);
  }
  FRowSizes = ::BuildRowSizes(bars);
}

int32_t TEdgeDock::GetRowSize(int32_t Row, TCustomDockWindow* Bar) const {
  if (Row >= 0 && static_cast<size_t>(Row) < FRowSizes.size() && FRowSizes[static_cast<size_t>(Row)] != 0)
    return FRowSizes[static_cast<size_t>(Row)];
  return Bar ? Bar->GetBarSize(Orientation()) : 0;
}

TRectI TEdgeDock::FrameWidths() const {
  return {FBoundLines & blLeft ? 1 : 0, FBoundLines & blTop ? 1 : 0, FBoundLines & blRight ? 1 : 0,
          FBoundLines & blBottom ? 1 : 0};
}

void TEdgeDock::SetThickness(int32_t ClientThickness) {
  const TRectI f = FrameWidths();
  const bool vertical = Orientation() == TBarOrientation::boVertical;
  int32_t outer = CheckedAdd<int32_t>(ClientThickness, vertical ? f.Left + f.Right : f.Top + f.Bottom);
  // The aligned edge stays where it is.
  switch (FPosition) {
    case TDockPosition::dpTop: SetBounds(FLeft, FTop, FWidth, outer); break;
    case TDockPosition::dpBottom: SetBounds(FLeft, FTop + FHeight - outer, FWidth, outer); break;
    case TDockPosition::dpLeft: SetBounds(FLeft, FTop, outer, FHeight); break;
    case TDockPosition::dpRight: SetBounds(FLeft + FWidth - outer, FTop, outer, FHeight); break;
  }
}

void TEdgeDock::ArrangeToolbars(bool CommitPositions) {
  if (CommitPositions) FCommitPending = true;
  if (FArrangeLock > 0 || FormLoading()) {
    FArrangePending = true;
    return;
  }
  ++FArrangeLock;
  TScopeGuard done([this] {
    --FArrangeLock;
    FArrangePending = false;
    FCommitPending = false;
  });
  // Above its siblings; asked only when it is not there already (each
  // reordering costs the window manager a round of invalidation). The
  // docks on the other edges never overlap it: above them or below is the
  // same, and each dock raising itself in turn would reorder at every
  // arrangement.
  if (HandleAllocated() && BelowOtherSibling())
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
  const bool vertical = Orientation() == TBarOrientation::boVertical;
  const TRectI f = FrameWidths();
  std::vector<TDockBar> bars;
  for (int i = 0; i < FDockList.Count(); ++i) {
    auto* bar = BarAt(FDockList, i);
    TDockBar b;
    b.Row = bar->DockRow();
    b.Pos = bar->DockPos();
    b.FullSize = bar->FullSize();
    b.Shown = Shown(bar);
    b.Length = vertical ? bar->Height() : bar->Width();
    if (b.Shown) b.BarSize = bar->GetBarSize(Orientation());
    b.Tag = bar;
    bars.push_back(b);
  }
  TDockArrange o;
  o.Vertical = vertical;
  o.ClientLength = vertical ? FHeight - f.Top - f.Bottom : FWidth - f.Left - f.Right;
  o.FixAlign = FFixAlign;
  o.LimitToOneRow = FLimitToOneRow;
  o.Commit = FCommitPending;
  TDockArrangeResult r = ArrangeDockBars(bars, o);
  FRowSizes = r.RowSizes;
  // The lists take the sorted order; each bar its place and bounds.
  FDockList.Clear();
  FVisibleList.Clear();
  for (TDockBar& b : bars) {
    auto* bar = static_cast<TCustomDockWindow*>(b.Tag);
    FDockList.Add(bar);
    if (b.Shown) FVisibleList.Add(bar);
    bar->StoreDockPlace(b.Row, b.Pos);
  }
  for (TDockBar& b : bars)
    if (b.Shown) static_cast<TCustomDockWindow*>(b.Tag)->SetBoundsFromDock(b.Bounds);
  SetThickness(r.Thickness);
}

void TEdgeDock::ChangeDockList(bool Add, TCustomDockWindow* Bar) {
  if (Add) {
    if (FDockList.IndexOf(Bar) < 0) {
      FDockList.Add(Bar);
      Bar->FreeNotification(this);
    }
  } else {
    FDockList.Remove(Bar);
  }
  ChangeVisibleList(Bar, !Add);
}

void TEdgeDock::ChangeVisibleList(TCustomDockWindow* Bar, bool ForceRemove) {
  const bool belongs = !ForceRemove && Shown(Bar);
  const bool member = FVisibleList.IndexOf(Bar) >= 0;
  if (belongs == member) return;
  if (belongs) FVisibleList.Add(Bar);
  else FVisibleList.Remove(Bar);
  ArrangeToolbars(false);
  if (OnInsertRemoveBar) OnInsertRemoveBar(this, belongs, Bar);
}

void TEdgeDock::BackgroundChanged() {
  FTransparentCopy.reset();
  InvalidateBackground();
}

void TEdgeDock::InvalidateBackground() {
  Invalidate();
  for (int i = 0; i < FVisibleList.Count(); ++i) {
    auto* bar = BarAt(FVisibleList, i);
    RefreshFrame(bar);
    bar->Invalidate();
  }
}

void TEdgeDock::DrawBackground(HDC DC, const RECT& ClipRect, const RECT& TileRect, const RECT* Exclude) {
  if (!UsingBackground()) return;
  const int saved = SaveDC(DC);
  TScopeGuard restore([&] { RestoreDC(DC, saved); });
  IntersectClipRect(DC, ClipRect.left, ClipRect.top, ClipRect.right, ClipRect.bottom);
  if (Exclude) ExcludeClipRect(DC, Exclude->left, Exclude->top, Exclude->right, Exclude->bottom);
  if (HPALETTE palette = GetPalette()) {
    SelectPalette(DC, palette, TRUE);
    RealizePalette(DC);
  }
  TBitmap& source = FBackgroundTransparent ? TransparentCopy() : *FBackground;
  // A bitmap is selected into one context at a time.
  source.FreeCanvas();
  HDC src = CreateCompatibleDC(DC);
  TScopeGuard freeSrc([&] { DeleteDC(src); });
  HGDIOBJ old = SelectObject(src, source.Handle());
  const int32_t w = source.Width(), h = source.Height();
  for (int32_t x = TileRect.left; x < TileRect.right; x += w)
    for (int32_t y = TileRect.top; y < TileRect.bottom; y += h) BitBlt(DC, x, y, w, h, src, 0, 0, SRCCOPY);
  SelectObject(src, old);
}

void TEdgeDock::Paint(TCanvas& Canvas) {
  RECT r{0, 0, ClientWidth(), ClientHeight()};
  if (UsingBackground()) {
    // The tiles line up with the parent's client origin, as the bars' do.
    const TRectI f = FrameWidths();
    RECT tile{-(FLeft + f.Left), -(FTop + f.Top), r.right, r.bottom};
    DrawBackground(Canvas.Handle(), r, tile, nullptr);
    return;
  }
  TCustomControl::Paint(Canvas);
}

LRESULT TEdgeDock::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(LParam);
      const TRectI f = FrameWidths();
      r->left += f.Left;
      r->top += f.Top;
      r->right -= f.Right;
      r->bottom -= f.Bottom;
      return 0;
    }
    case WM_NCPAINT: {
      if (!FBoundLines || !HasVisibleBars()) return 0;
      const TWindowDC window(FHandle, GetWindowDC(FHandle));
      const HDC dc = window.Get();
      RECT w;
      GetWindowRect(FHandle, &w);
      const int32_t cx = w.right - w.left, cy = w.bottom - w.top;
      auto line = [&](int x1, int y1, int x2, int y2, int color) {
        RECT r{x1, y1, x2, y2};
        FillRect(dc, &r, GetSysColorBrush(color));
      };
      if (FBoundLines & blTop) line(0, 0, cx, 1, COLOR_BTNSHADOW);
      if (FBoundLines & blLeft) line(0, 0, 1, cy, COLOR_BTNSHADOW);
      if (FBoundLines & blBottom) line(0, cy - 1, cx, cy, COLOR_BTNHIGHLIGHT);
      if (FBoundLines & blRight) line(cx - 1, 0, cx, cy, COLOR_BTNHIGHLIGHT);
      return 0;
    }
    case WM_MOVE:
      if (UsingBackground()) InvalidateBackground();
      break;
    case WM_SYSCOLORCHANGE:
      if (UsingBackground()) BackgroundChanged();
      break;
    default:
      break;
  }
  LRESULT res = TCustomControl::WndProc(Msg, WParam, LParam);
  if (Msg == WM_SIZE && !FormLoading()) ArrangeToolbars(false);
  return res;
}
