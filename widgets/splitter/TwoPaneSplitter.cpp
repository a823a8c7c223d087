#include "widgets/splitter/TwoPaneSplitter.h"

#include <algorithm>

#include "rtl/WinScope.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

namespace {

const TIdentMap OrientationIdents = {"TSplitterOrientation", {{"soHorizontal", 0}, {"soVertical", 1}}};
const TIdentMap StyleIdents = {"TSplitterStyle", {{"ssCheckered", 0}, {"ssSolid", 1}}};
const TIdentMap FrameStyleIdents = {"TSplitFrameStyle",
                                    {{"ftNone", 0}, {"ftRaised", 1}, {"ftLowered", 2}, {"ftCarved", 3}, {"ftBump", 4}}};
const TIdentMap BorderIdents = {"TBorderStyle", {{"bsNone", 0}, {"bsSingle", 1}}};

}  // namespace

// ---- TSplitPane ----

const TPropertyTable& TSplitPane::ClassProperties() {
  static const TPropertyTableOf<TSplitPane> t("TSplitPane", &TPanel::ClassProperties(), [](auto& p) {
    p.Enum("FrameStyle", FrameStyleIdents, [](TSplitPane& c) { return c.FrameStyle(); },
           [](TSplitPane& c, TSplitFrameStyle v) { c.SetFrameStyle(v); });
    p.Integer("MinSize", [](TSplitPane& c) { return c.MinSize(); }, [](TSplitPane& c, int32_t v) { c.SetMinSize(v); });
  });
  return t;
}

TSplitPane::TSplitPane(TComponent* AOwner) : TPanel(AOwner) {
  FColor = clBtnFace;
  SetFrameStyle(TSplitFrameStyle::ftLowered);
}

TTwoPaneSplitter* TSplitPane::Splitter() const { return dynamic_cast<TTwoPaneSplitter*>(FParent); }

void TSplitPane::SetFrameStyle(TSplitFrameStyle Value) {
  FFrameStyle = Value;
  using B = TBevelCut;
  B inner = B::bvNone, outer = B::bvNone;
  switch (Value) {
    case TSplitFrameStyle::ftNone: break;
    case TSplitFrameStyle::ftRaised: inner = outer = B::bvRaised; break;
    case TSplitFrameStyle::ftLowered: inner = outer = B::bvLowered; break;
    case TSplitFrameStyle::ftCarved: inner = B::bvRaised; outer = B::bvLowered; break;
    case TSplitFrameStyle::ftBump: inner = B::bvLowered; outer = B::bvRaised; break;
  }
  SetBevelInner(inner);
  SetBevelOuter(outer);
  if (TTwoPaneSplitter* s = Splitter()) s->PaneSettingChanged();
}

void TSplitPane::SetMinSize(int32_t Value) {
  FMinSize = std::max(Value, 0);
  if (TTwoPaneSplitter* s = Splitter()) s->PaneSettingChanged();
}

void TSplitPane::Resize() {
  TPanel::Resize();
  if (TTwoPaneSplitter* s = Splitter(); s && s->OnPaneResize) s->OnPaneResize(this);
}

// ---- TSplitPaneSetting ----

const TPropertyTable& TSplitPaneSetting::ClassProperties() {
  static const TPropertyTableOf<TSplitPaneSetting> t("TSplitPaneSetting", nullptr, [](auto& p) {
    using S = TSplitPaneSetting;
    p.Ident("Color", ColorIdents, [](S& c) { return c.Color(); }, [](S& c, TColor v) { c.SetColor(v); });
    p.Enum("FrameStyle", FrameStyleIdents, [](S& c) { return c.FrameStyle(); },
           [](S& c, TSplitFrameStyle v) { c.SetFrameStyle(v); });
    p.Integer("FrameWidth", [](S& c) { return c.FrameWidth(); }, [](S& c, int32_t v) { c.SetFrameWidth(v); });
    p.Integer("MinSize", [](S& c) { return c.MinSize(); }, [](S& c, int32_t v) { c.SetMinSize(v); });
  });
  return t;
}

TSplitPane& TSplitPaneSetting::Pane() const { return *FSplitter.FPanes[FPane]; }
TColor TSplitPaneSetting::Color() const { return Pane().Color(); }
void TSplitPaneSetting::SetColor(TColor Value) { Pane().SetColor(Value); }
TSplitFrameStyle TSplitPaneSetting::FrameStyle() const { return Pane().FrameStyle(); }
void TSplitPaneSetting::SetFrameStyle(TSplitFrameStyle Value) { Pane().SetFrameStyle(Value); }
int32_t TSplitPaneSetting::FrameWidth() const { return Pane().BevelWidth(); }
void TSplitPaneSetting::SetFrameWidth(int32_t Value) {
  Pane().SetBevelWidth(Value);
  FSplitter.PaneSettingChanged();
}
int32_t TSplitPaneSetting::MinSize() const { return Pane().MinSize(); }
void TSplitPaneSetting::SetMinSize(int32_t Value) { Pane().SetMinSize(Value); }

// ---- TTwoPaneSplitter ----

const TPropertyTable& TTwoPaneSplitter::ClassProperties() {
  static const TPropertyTableOf<TTwoPaneSplitter> t("TTwoPaneSplitter", &TWinControl::ClassProperties(), [](auto& p) {
    using S = TTwoPaneSplitter;
    p.Boolean("AllowResize", [](S& c) { return c.AllowResize; }, [](S& c, bool v) { c.AllowResize = v; });
    p.Boolean("AutoUpdate", [](S& c) { return c.AutoUpdate; }, [](S& c, bool v) { c.AutoUpdate = v; });
    p.Boolean("ProportionalResize", [](S& c) { return c.ProportionalResize; },
              [](S& c, bool v) { c.ProportionalResize = v; });
    p.Boolean("Ctl3D", [](S& c) { return c.Ctl3D(); }, [](S& c, bool v) { c.SetCtl3D(v); });
    p.Enum("BorderStyle", BorderIdents, [](S& c) { return c.SingleBorder() ? 1 : 0; },
           [](S& c, int v) { c.SetSingleBorder(v != 0); });
    p.Enum("Orientation", OrientationIdents, [](S& c) { return c.Orientation(); },
           [](S& c, TSplitterOrientation v) { c.SetOrientation(v); });
    p.Integer("Position", [](S& c) { return c.Position(); }, [](S& c, int32_t v) { c.SetPosition(v); });
    p.Integer("Thickness", [](S& c) { return c.Thickness(); }, [](S& c, int32_t v) { c.SetThickness(v); });
    p.Enum("SplitterStyle", StyleIdents, [](S& c) { return c.SplitterStyle(); },
           [](S& c, TSplitterStyle v) { c.SetSplitterStyle(v); });
    p.Ident("SplitterColor", ColorIdents, [](S& c) { return c.SplitterColor(); },
            [](S& c, TColor v) { c.SetSplitterColor(v); });
    p.Object("Pane1Setting", [](S& c) -> TObject* { return &c.Pane1Setting(); });
    p.Object("Pane2Setting", [](S& c) -> TObject* { return &c.Pane2Setting(); });
  });
  return t;
}

TTwoPaneSplitter::TTwoPaneSplitter(TComponent* AOwner)
    : TCustomControl(AOwner), FSettings{{*this, 0}, {*this, 1}} {
  FWidth = 100;
  FHeight = 100;
  FColor = clBtnFace;
  for (int i = 0; i < 2; ++i) {
    FPanes[i] = new TSplitPane(this);
    FPanes[i]->SetTag(i + 1);
    FPanes[i]->SetParent(this);
  }
  // The checkered drag line: an 8 x 8 pattern of alternating pixels.
  const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
  TOwnedGdiObject pattern(CreateBitmap(8, 8, 1, 1, rows));
  FPatternBrush = CreatePatternBrush(static_cast<HBITMAP>(pattern.Get()));
}

TTwoPaneSplitter::~TTwoPaneSplitter() {
  DestroyHandle();
  if (FPatternBrush) DeleteObject(FPatternBrush);
}

TSplitterGeometry TTwoPaneSplitter::Geometry() const {
  TSplitterGeometry g;
  g.Orientation = FOrientation;
  const TRectI client = ClientRect();
  g.ClientWidth = client.Width();
  g.ClientHeight = client.Height();
  g.Thickness = FThickness;
  TSplitPaneMetrics* metrics[2] = {&g.Pane1, &g.Pane2};
  for (int i = 0; i < 2; ++i) {
    metrics[i]->MinSize = FPanes[i]->MinSize();
    metrics[i]->FrameStyle = FPanes[i]->FrameStyle();
    metrics[i]->BevelWidth = FPanes[i]->BevelWidth();
    metrics[i]->Visible = FPanes[i]->Visible();
  }
  return g;
}

int32_t TTwoPaneSplitter::Position() const { return FitSplitPosition(Geometry(), FPosition); }

void TTwoPaneSplitter::SetPosition(int32_t Value) {
  // Without a window (a description being read, a view being built) the
  // value is kept for the first arrangement.
  FPosition = Value;
  if (!HandleAllocated()) {
    FRatio = SplitRatio(Value, Geometry().Extent());
    return;
  }
  ArrangePanes();
  Invalidate();
}

void TTwoPaneSplitter::Center() { SetPosition(CenterSplitPosition(Geometry())); }

void TTwoPaneSplitter::ClampPosition(int32_t Wanted) { FPosition = ClampSplitPosition(Geometry(), Wanted); }

void TTwoPaneSplitter::ArrangePanes() {
  if (!HandleAllocated()) return;
  const TSplitterGeometry g = Geometry();
  const TSplitArrangement a = ArrangeSplitPanes(g, Position());
  if (g.Pane1.Visible) FPanes[0]->SetBoundsRect(a.Pane1);
  if (g.Pane2.Visible) FPanes[1]->SetBoundsRect(a.Pane2);
  for (TSplitPane* pane : FPanes) pane->Invalidate();
  if (OnPaneResize) OnPaneResize(this);
  if (g.Extent() > 0) FRatio = SplitRatio(FPosition, g.Extent());
}

void TTwoPaneSplitter::PaneSettingChanged() {
  ClampPosition(FPosition);
  ArrangePanes();
  Invalidate();
}

void TTwoPaneSplitter::SetOrientation(TSplitterOrientation Value) {
  FOrientation = Value;
  ArrangePanes();
  Invalidate();
}

void TTwoPaneSplitter::SetThickness(int32_t Value) {
  FThickness = std::max(Value, 0);
  ArrangePanes();
  Invalidate();
}

void TTwoPaneSplitter::SetSplitterStyle(TSplitterStyle Value) { FSplitterStyle = Value; }

void TTwoPaneSplitter::SetSplitterColor(TColor Value) {
  FSplitterColor = Value;
  Invalidate();
}

void TTwoPaneSplitter::RecreateWindow() {
  if (!HandleAllocated()) return;
  DestroyHandle();
  HandleNeeded();
}

void TTwoPaneSplitter::SetSingleBorder(bool Value) {
  if (FSingleBorder == Value) return;
  FSingleBorder = Value;
  RecreateWindow();
}

void TTwoPaneSplitter::SetCtl3D(bool Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  if (FSingleBorder) RecreateWindow();
  ArrangePanes();
}

void TTwoPaneSplitter::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (!FSingleBorder) return;
  if (FCtl3D) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.Style |= WS_BORDER;
}

void TTwoPaneSplitter::InitWnd() {
  TCustomControl::InitWnd();
  ArrangePanes();
}

void TTwoPaneSplitter::Resize() {
  if (ProportionalResize) FPosition = ProportionalSplitPosition(Geometry().Extent(), FRatio);
  ArrangePanes();
  TCustomControl::Resize();
}

void TTwoPaneSplitter::Paint(TCanvas& Canvas) {
  const TSplitterGeometry g = Geometry();
  const TRectI all{0, 0, g.ClientWidth, g.ClientHeight};
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(all);
  if (g.BothVisible()) {
    Canvas.Brush().SetColor(FSplitterColor);
    Canvas.FillRect(ArrangeSplitPanes(g, Position()).Bar);
  }
}

LRESULT TTwoPaneSplitter::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_SETCURSOR && LOWORD(LParam) == HTCLIENT && reinterpret_cast<HWND>(WParam) == FHandle) {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(FHandle, &p);
    if (AllowResize && OnSplitBar(Geometry(), Position(), p.x, p.y)) {
      const bool vertical = FOrientation == TSplitterOrientation::soVertical;
      ::SetCursor(CursorHandle(vertical ? crHSplit : crVSplit));
      return TRUE;
    }
  }
  return TCustomControl::WndProc(Msg, WParam, LParam);
}

void TTwoPaneSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft || !AllowResize || !OnSplitBar(Geometry(), Position(), X, Y)) return;
  FDragging = true;
  if (HandleAllocated() && GetCapture() != FHandle) SetCapture(FHandle);
  MoveDragLine(X, Y);
}

void TTwoPaneSplitter::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const TSplitterGeometry g = Geometry();
  if (!SplitDragMoves(g, Position(), SplitAxisCoordinate(g, X, Y))) return;
  MoveDragLine(X, Y);
  if (AutoUpdate) Update();
}

void TTwoPaneSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (!FDragging) return;
  if (HandleAllocated() && GetCapture() == FHandle) ReleaseCapture();
  FDragging = false;
  MoveDragLine(-1, -1);
  ArrangePanes();
  Invalidate();
}

void TTwoPaneSplitter::InvalidateBar(int32_t Position) {
  if (!HandleAllocated()) return;
  TRectI bar = ArrangeSplitPanes(Geometry(), Position).Bar;
  RECT r{bar.Left - 2, bar.Top - 2, bar.Right + 2, bar.Bottom + 2};
  InvalidateRect(FHandle, &r, FALSE);
}

void TTwoPaneSplitter::MoveDragLine(int32_t X, int32_t Y) {
  const TSplitterGeometry g = Geometry();
  if (!g.BothVisible()) return;
  if (AutoUpdate && X >= 0 && Y >= 0) {
    InvalidateBar(Position());
    ClampPosition(SplitAxisCoordinate(g, X, Y));
    ArrangePanes();
    InvalidateBar(Position());
    return;
  }
  // The line is drawn inverted, so drawing it again erases it.
  if (FLinePosition >= 0) DrawDragLine(FLinePosition);
  FLinePosition = -1;
  if (FDragging && X >= 0 && Y >= 0) {
    ClampPosition(SplitAxisCoordinate(g, X, Y));
    FLinePosition = FPosition;
    DrawDragLine(FLinePosition);
  }
}

void TTwoPaneSplitter::DrawDragLine(int32_t Position) {
  if (!HandleAllocated()) return;
  const TRectI bar = ArrangeSplitPanes(Geometry(), Position).Bar;
  TWindowDC dc(FHandle);
  if (FSplitterStyle == TSplitterStyle::ssCheckered && FSplitterColor != 0) {
    TSelectObject brush(dc.Get(), FPatternBrush);
    PatBlt(dc.Get(), bar.Left, bar.Top, bar.Width(), bar.Height(), PATINVERT);
  } else {
    PatBlt(dc.Get(), bar.Left, bar.Top, bar.Width(), bar.Height(), DSTINVERT);
  }
}
