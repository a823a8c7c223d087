#include "ui/ExtCtrls.h"

#include <commctrl.h>

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

const TIdentMap BevelCutIdents = {"TBevelCut", {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}}};

namespace {

const TIdentMap BevelShapeIdents = {"TBevelShape",
                                    {{"bsBox", 0}, {"bsFrame", 1}, {"bsTopLine", 2}, {"bsBottomLine", 3}, {"bsLeftLine", 4}, {"bsRightLine", 5}, {"bsSpacer", 6}}};
const TIdentMap BevelStyleIdents = {"TBevelStyle", {{"bsLowered", 0}, {"bsRaised", 1}}};
const TIdentMap BorderStyleIdents = {"TBorderStyle", {{"bsNone", 0}, {"bsSingle", 1}}};
const TIdentMap ButtonLayoutIdents = {"TButtonLayout", {{"blGlyphLeft", 0}, {"blGlyphRight", 1}, {"blGlyphTop", 2}, {"blGlyphBottom", 3}}};
const TIdentMap BitBtnKindIdents = {"TBitBtnKind",
                                    {{"bkCustom", 0}, {"bkOK", 1}, {"bkCancel", 2}, {"bkHelp", 3}, {"bkYes", 4}, {"bkNo", 5},
                                     {"bkClose", 6}, {"bkAbort", 7}, {"bkRetry", 8}, {"bkIgnore", 9}, {"bkAll", 10}}};

int32_t BevelWidthOf(TBevelCut Cut, int32_t Width) { return Cut == TBevelCut::bvNone ? 0 : Width; }

}  // namespace

void Frame3D(TCanvas& Canvas, TRectI& R, TColor TopLeft, TColor BottomRight, int32_t Width) {
  Canvas.Pen().SetWidth(1);
  for (int32_t i = 0; i < Width; ++i) {
    // Right and bottom edges stop one short so the corners belong to the top-left colour.
    Canvas.Pen().SetColor(TopLeft);
    Canvas.Polyline({{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right - 1, R.Top}});
    Canvas.Pen().SetColor(BottomRight);
    Canvas.Polyline({{R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left - 1, R.Bottom - 1}});
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
}

// ---- TPanel ----

const TPropertyTable& TPanel::ClassProperties() {
  static const TPropertyTableOf<TPanel> t("TPanel", &TWinControl::ClassProperties(), [](auto& p) {
    p.Enum("BevelInner", BevelCutIdents, [](TPanel& c) { return c.BevelInner(); }, [](TPanel& c, TBevelCut v) { c.SetBevelInner(v); });
    p.Enum("BevelOuter", BevelCutIdents, [](TPanel& c) { return c.BevelOuter(); }, [](TPanel& c, TBevelCut v) { c.SetBevelOuter(v); });
    p.Integer("BevelWidth", [](TPanel& c) { return c.BevelWidth(); }, [](TPanel& c, int32_t v) { c.SetBevelWidth(v); });
    p.Integer("BorderWidth", [](TPanel& c) { return c.BorderWidth(); }, [](TPanel& c, int32_t v) { c.SetBorderWidth(v); });
    p.Enum("Alignment", AlignmentIdents, [](TPanel& c) { return c.Alignment(); }, [](TPanel& c, TAlignment v) { c.SetAlignment(v); });
  });
  return t;
}

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clBtnFace;
  FWidth = 185;
  FHeight = 41;
}

void TPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  Realign();
  Invalidate();
}
void TPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  Realign();
  Invalidate();
}
void TPanel::SetBevelWidth(int32_t Value) {
  if (Value < 1) return;
  FBevelWidth = Value;
  Realign();
  Invalidate();
}
void TPanel::SetBorderWidth(int32_t Value) {
  if (Value < 0) return;
  FBorderWidth = Value;
  Realign();
  Invalidate();
}
void TPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

TRectI TPanel::AlignRect() const {
  TRectI r = ClientRect();
  int32_t inset = FBorderWidth + BevelWidthOf(FBevelOuter, FBevelWidth) + BevelWidthOf(FBevelInner, FBevelWidth);
  return {r.Left + inset, r.Top + inset, std::max(r.Left + inset, r.Right - inset), std::max(r.Top + inset, r.Bottom - inset)};
}

void TPanel::Paint(TCanvas& Canvas) {
  TRectI r = ClientRect();
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(r);
  auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    if (cut == TBevelCut::bvSpace) {
      r = {r.Left + FBevelWidth, r.Top + FBevelWidth, r.Right - FBevelWidth, r.Bottom - FBevelWidth};
      return;
    }
    bool raised = cut == TBevelCut::bvRaised;
    Frame3D(Canvas, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
  };
  bevel(FBevelOuter);
  r = {r.Left + FBorderWidth, r.Top + FBorderWidth, r.Right - FBorderWidth, r.Bottom - FBorderWidth};
  bevel(FBevelInner);
  if (!FText.empty()) {
    Canvas.Font().Assign(*FFont);
    if (!FEnabled) Canvas.Font().SetColor(clGrayText);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    UINT f = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
             (FAlignment == TAlignment::taCenter ? DT_CENTER : FAlignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT);
    TRectI tr{r.Left + 2, r.Top, r.Right - 2, r.Bottom};
    Canvas.DrawText(FText, tr, f);
  }
}

// ---- TBevel ----

const TPropertyTable& TBevel::ClassProperties() {
  static const TPropertyTableOf<TBevel> t("TBevel", &TControl::ClassProperties(), [](auto& p) {
    p.Enum("Shape", BevelShapeIdents, [](TBevel& c) { return c.Shape; }, [](TBevel& c, TBevelShape v) {
      c.Shape = v;
      c.Invalidate();
    });
    p.Enum("Style", BevelStyleIdents, [](TBevel& c) { return c.Style; }, [](TBevel& c, TBevelStyle v) {
      c.Style = v;
      c.Invalidate();
    });
  });
  return t;
}

// ---- TSplitter ----

const TPropertyTable& TSplitter::ClassProperties() {
  static const TPropertyTableOf<TSplitter> t("TSplitter", &TControl::ClassProperties(), [](auto& p) {
    p.Integer("MinSize", [](TSplitter& c) { return c.MinSize; }, [](TSplitter& c, int32_t v) { c.MinSize = v; });
  });
  return t;
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  FAlign = TAlign::alLeft;
  FWidth = 3;
  FHeight = 100;
  FCursor = crHSplit;
}

TControl* TSplitter::ResizedControl() const {
  if (!FParent) return nullptr;
  for (int i = 0; i < FParent->ControlCount(); ++i) {
    TControl* c = FParent->Controls(i);
    if (c == this || !c->Visible() || c->Align() != FAlign) continue;
    const bool touches = (FAlign == TAlign::alLeft && c->Left() + c->Width() == FLeft) ||
                         (FAlign == TAlign::alRight && c->Left() == FLeft + FWidth) ||
                         (FAlign == TAlign::alTop && c->Top() + c->Height() == FTop) ||
                         (FAlign == TAlign::alBottom && c->Top() == FTop + FHeight);
    if (touches) return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  FControl = ResizedControl();
  if (!FControl) return;
  // Positions in the parent's coordinates: the splitter moves while dragged.
  FDownPos = Vertical() ? FLeft + X : FTop + Y;
  FStartSize = Vertical() ? FControl->Width() : FControl->Height();
}

void TSplitter::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FControl || !FParent) return;
  int32_t delta = (Vertical() ? FLeft + X : FTop + Y) - FDownPos;
  if (FAlign == TAlign::alRight || FAlign == TAlign::alBottom) delta = -delta;
  // Room for the splitter itself and the other side's minimum.
  const int32_t room = (Vertical() ? FParent->ClientWidth() - FWidth : FParent->ClientHeight() - FHeight) - MinSize;
  const int32_t size = std::max(MinSize, std::min(FStartSize + delta, std::max(MinSize, room)));
  if (Vertical()) FControl->SetWidth(size);
  else FControl->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  FControl = nullptr;
}

void TSplitter::Paint(TCanvas& Canvas) {
  Canvas.Brush().SetColor(clBtnFace);
  Canvas.FillRect({0, 0, FWidth, FHeight});
}

// ---- TBevel ----

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 50;
  FHeight = 50;
}

void TBevel::Paint(TCanvas& Canvas) {
  TColor c1 = Style == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
  TColor c2 = Style == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
  TRectI r{0, 0, FWidth, FHeight};
  Canvas.Pen().SetWidth(1);
  auto line = [&](TColor c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Canvas.Pen().SetColor(c);
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
  };
  switch (Shape) {
    case TBevelShape::bsBox: Frame3D(Canvas, r, c1, c2, 1); break;
    case TBevelShape::bsFrame: {
      TRectI outer{0, 0, FWidth - 1, FHeight - 1}, inner{1, 1, FWidth, FHeight};
      Frame3D(Canvas, inner, c2, c2, 1);
      Frame3D(Canvas, outer, c1, c1, 1);
      break;
    }
    case TBevelShape::bsTopLine: line(c1, 0, 0, FWidth, 0); line(c2, 0, 1, FWidth, 1); break;
    case TBevelShape::bsBottomLine: line(c1, 0, FHeight - 2, FWidth, FHeight - 2); line(c2, 0, FHeight - 1, FWidth, FHeight - 1); break;
    case TBevelShape::bsLeftLine: line(c1, 0, 0, 0, FHeight); line(c2, 1, 0, 1, FHeight); break;
    case TBevelShape::bsRightLine: line(c1, FWidth - 2, 0, FWidth - 2, FHeight); line(c2, FWidth - 1, 0, FWidth - 1, FHeight); break;
    default: break;
  }
}

// ---- TImage ----

const TPropertyTable& TImage::ClassProperties() {
  static const TPropertyTableOf<TImage> t("TImage", &TControl::ClassProperties(), [](auto& p) {
    p.Boolean("Stretch", [](TImage& c) { return c.Stretch(); }, [](TImage& c, bool v) { c.SetStretch(v); });
    p.Boolean("Center", [](TImage& c) { return c.Center(); }, [](TImage& c, bool v) { c.SetCenter(v); });
    p.Boolean("AutoSize", [](TImage& c) { return c.AutoSize(); }, [](TImage& c, bool v) { c.SetAutoSize(v); });
    p.Boolean("Transparent", [](TImage& c) { return c.Transparent(); }, [](TImage& c, bool v) { c.SetTransparent(v); });
  });
  return t;
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FWidth = 105;
  FHeight = 105;
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::PictureChanged() {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0) SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}
void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}
void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  PictureChanged();
}
void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  if (auto* b = dynamic_cast<TBitmap*>(FPicture->Graphic())) b->Transparent = Value;
  Invalidate();
}

TCanvas& TImage::Canvas() {
  TBitmap& b = FPicture->Bitmap();
  if (b.Empty()) {
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(FWidth, FHeight);
    b.Canvas().Brush().SetColor(clWhite);
    b.Canvas().FillRect({0, 0, FWidth, FHeight});
  }
  return b.Canvas();
}

void TImage::Paint(TCanvas& Canvas) {
  TGraphic* g = FPicture->Graphic();
  if (!g || g->Empty()) return;
  TRectI r;
  if (FStretch) {
    r = {0, 0, FWidth, FHeight};
  } else if (FCenter) {
    int32_t x = (FWidth - g->Width()) / 2, y = (FHeight - g->Height()) / 2;
    r = {x, y, x + g->Width(), y + g->Height()};
  } else {
    r = {0, 0, g->Width(), g->Height()};
  }
  g->Draw(Canvas, r);
}

// ---- TRadioGroup ----

const TPropertyTable& TRadioGroup::ClassProperties() {
  static const TPropertyTableOf<TRadioGroup> t("TRadioGroup", &TWinControl::ClassProperties(), [](auto& p) {
    p.Strings("Items", [](TRadioGroup& c) { return StringsToVector(c.Items()); }, [](TRadioGroup& c, const std::vector<std::string>& v) { AssignVector(c.Items(), v); });
    p.Integer("ItemIndex", [](TRadioGroup& c) { return c.ItemIndex(); }, [](TRadioGroup& c, int32_t v) { c.SetItemIndex(v); });
    p.Integer("Columns", [](TRadioGroup& c) { return c.Columns(); }, [](TRadioGroup& c, int32_t v) { c.SetColumns(v); });
  });
  return t;
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
  FItems->OnChange = [this](TObject*) { UpdateButtons(); };
}

TRadioGroup::~TRadioGroup() {
  FItems->OnChange = nullptr;
  // The buttons are this control's children; the base destructor frees them.
}

void TRadioGroup::UpdateButtons() {
  if (FUpdating) return;
  FUpdating = true;
  while (static_cast<int>(FButtons.size()) > FItems->Count()) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (static_cast<int>(FButtons.size()) < FItems->Count()) {
    auto* b = new TRadioButton(nullptr);
    size_t index = FButtons.size();
    b->OnClick = [this, index](TObject*) {
      if (FUpdating) return;
      FItemIndex = static_cast<int>(index);
      Click();
    };
    b->SetParent(this);
    FButtons.push_back(b);
  }
  for (int i = 0; i < FItems->Count(); ++i) {
    FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Get(i));
    FButtons[static_cast<size_t>(i)]->SetChecked(i == FItemIndex);
  }
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  FUpdating = false;
  ArrangeButtons();
}

void TRadioGroup::FontChanged() {
  TGroupBox::FontChanged();
  ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  TRectI r = AlignRect();
  int cols = std::max(1, FColumns);
  int rows = (static_cast<int>(FButtons.size()) + cols - 1) / cols;
  int32_t colWidth = (r.Width() - 8) / cols;
  int32_t rowHeight = std::max(1, r.Height() / std::max(1, rows));
  for (size_t i = 0; i < FButtons.size(); ++i) {
    int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
    int32_t h = std::min<int32_t>(rowHeight, std::abs(FFont->Height()) + 6);
    FButtons[i]->SetBounds(r.Left + 6 + col * colWidth, r.Top + row * rowHeight + (rowHeight - h) / 2, colWidth - 2, h);
  }
}

void TRadioGroup::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  FUpdating = true;
  for (size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetChecked(static_cast<int>(i) == Value);
  FUpdating = false;
}

void TRadioGroup::SetColumns(int Value) {
  FColumns = std::clamp(Value, 1, 16);
  ArrangeButtons();
}

// ---- TScrollBox ----

const TPropertyTable& TScrollBox::ClassProperties() {
  static const TPropertyTableOf<TScrollBox> t("TScrollBox", &TWinControl::ClassProperties(), [](auto& p) {
    p.Boolean("AutoScroll", [](TScrollBox& c) { return c.AutoScroll(); }, [](TScrollBox& c, bool v) { c.SetAutoScroll(v); });
    p.Enum("BorderStyle", BorderStyleIdents, [](TScrollBox& c) { return c.BorderStyle(); }, [](TScrollBox& c, TBorderStyle v) { c.SetBorderStyle(v); });
  });
  return t;
}

TScrollBox::TScrollBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clBtnFace;
  FWidth = 185;
  FHeight = 41;
}

void TScrollBox::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  P.Style |= WS_HSCROLL | WS_VSCROLL;
  if (FBorderStyle == TBorderStyle::bsSingle) P.ExStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::SetAutoScroll(bool Value) {
  FAutoScroll = Value;
  UpdateScrollBars();
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  UpdateStyle(Value == TBorderStyle::bsSingle ? WS_EX_CLIENTEDGE : 0, WS_EX_CLIENTEDGE, true);
}

void TScrollBox::AlignControls(TRectI& Rect) {
  TCustomControl::AlignControls(Rect);
  UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
  if (!FHandle || FUpdatingBars) return;
  FUpdatingBars = true;
  TScopeGuard done([this] { FUpdatingBars = false; });
  int32_t right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible() || c->Align() != TAlign::alNone) continue;
    right = std::max<int32_t>(right, c->Left() + FPos.x + c->Width());
    bottom = std::max<int32_t>(bottom, c->Top() + FPos.y + c->Height());
  }
  // A bar that comes or goes changes the room the other one has: again
  // until the client area stays.
  RECT rc;
  GetClientRect(FHandle, &rc);
  for (int pass = 0; pass < 3; ++pass) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = FAutoScroll ? std::max<int32_t>(right - 1, 0) : 0;
    si.nPage = static_cast<UINT>(rc.right);
    si.nPos = FPos.x;
    SetScrollInfo(FHandle, SB_HORZ, &si, TRUE);
    ShowScrollBar(FHandle, SB_HORZ, FAutoScroll && right > rc.right);
    si.nMax = FAutoScroll ? std::max<int32_t>(bottom - 1, 0) : 0;
    si.nPage = static_cast<UINT>(rc.bottom);
    si.nPos = FPos.y;
    SetScrollInfo(FHandle, SB_VERT, &si, TRUE);
    ShowScrollBar(FHandle, SB_VERT, FAutoScroll && bottom > rc.bottom);
    RECT now;
    GetClientRect(FHandle, &now);
    if (now.right == rc.right && now.bottom == rc.bottom) break;
    rc = now;
  }
  // Content that shrank (or a box that grew) leaves no empty room scrolled
  // into view.
  const int32_t maxX = FAutoScroll ? std::max<int32_t>(0, right - rc.right) : 0;
  const int32_t maxY = FAutoScroll ? std::max<int32_t>(0, bottom - rc.bottom) : 0;
  if (FPos.x > maxX || FPos.y > maxY) ScrollTo(std::min<int32_t>(FPos.x, maxX), std::min<int32_t>(FPos.y, maxY));
}

void TScrollBox::ScrollTo(int32_t X, int32_t Y) {
  RECT rc;
  GetClientRect(FHandle, &rc);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(FHandle, SB_HORZ, &si);
  X = std::clamp<int32_t>(X, 0, std::max<int32_t>(0, si.nMax - static_cast<int32_t>(si.nPage) + 1));
  GetScrollInfo(FHandle, SB_VERT, &si);
  Y = std::clamp<int32_t>(Y, 0, std::max<int32_t>(0, si.nMax - static_cast<int32_t>(si.nPage) + 1));
  int32_t dx = FPos.x - X, dy = FPos.y - Y;
  if (!dx && !dy) return;
  FPos = {X, Y};
  // Children move with the content; their stored bounds follow. The extent
  // stays what it was: no bar is recomputed while half of them moved.
  {
    TScopeGuard restore([this, old = FUpdatingBars] { FUpdatingBars = old; });
    FUpdatingBars = true;
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c->Align() == TAlign::alNone) c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
  }
  SetScrollPos(FHandle, SB_HORZ, X, TRUE);
  SetScrollPos(FHandle, SB_VERT, Y, TRUE);
  Invalidate();
}

void TScrollBox::ScrollInView(TControl* Control) {
  if (!Control || !FHandle) return;
  RECT rc;
  GetClientRect(FHandle, &rc);
  int32_t x = FPos.x, y = FPos.y;
  if (Control->Left() < 0) x += Control->Left();
  else if (Control->Left() + Control->Width() > rc.right) x += Control->Left() + Control->Width() - rc.right;
  if (Control->Top() < 0) y += Control->Top();
  else if (Control->Top() + Control->Height() > rc.bottom) y += Control->Top() + Control->Height() - rc.bottom;
  ScrollTo(x, y);
}

LRESULT TScrollBox::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if ((Msg == WM_HSCROLL || Msg == WM_VSCROLL) && LParam == 0) {
    int bar = Msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(FHandle, bar, &si);
    int32_t pos = bar == SB_HORZ ? FPos.x : FPos.y;
    switch (LOWORD(WParam)) {
      case SB_LINEUP: pos -= 16; break;
      case SB_LINEDOWN: pos += 16; break;
      case SB_PAGEUP: pos -= static_cast<int32_t>(si.nPage); break;
      case SB_PAGEDOWN: pos += static_cast<int32_t>(si.nPage); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: pos = si.nTrackPos; break;
      case SB_TOP: pos = 0; break;
      case SB_BOTTOM: pos = si.nMax; break;
      default: break;
    }
    if (bar == SB_HORZ) ScrollTo(pos, FPos.y);
    else ScrollTo(FPos.x, pos);
    return 0;
  }
  if (Msg == WM_MOUSEWHEEL) {
    ScrollTo(FPos.x, FPos.y - GET_WHEEL_DELTA_WPARAM(WParam) / 2);
    return 0;
  }
  LRESULT r = TCustomControl::WndProc(Msg, WParam, LParam);
  if (Msg == WM_SIZE) UpdateScrollBars();
  return r;
}

// ---- button faces ----

namespace {

// "&&" shows "&"; DrawText does the same with its prefix processing.
SIZE CaptionExtent(TCanvas& Canvas, const std::string& Caption) {
  TRectI r{0, 0, 0, 0};
  Canvas.DrawText(Caption, r, DT_SINGLELINE | DT_CALCRECT);
  return SIZE{r.Width(), r.Height()};
}

}  // namespace

void DrawButtonFace(TCanvas& Canvas, const TRectI& R, const std::string& Caption, TBitmap* Glyph, TButtonLayout Layout,
                    int32_t Spacing, bool Enabled, bool Pressed) {
  bool hasGlyph = Glyph && !Glyph->Empty();
  // A glyph twice as wide as high holds the normal and the disabled image side by side.
  int32_t gw = 0, gh = 0, images = 1;
  if (hasGlyph) {
    gh = Glyph->Height();
    images = Glyph->Width() >= 2 * gh && gh > 0 ? Glyph->Width() / gh : 1;
    gw = Glyph->Width() / images;
  }
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  SIZE text = Caption.empty() ? SIZE{0, 0} : CaptionExtent(Canvas, Caption);
  bool horizontal = Layout == TButtonLayout::blGlyphLeft || Layout == TButtonLayout::blGlyphRight;
  int32_t space = hasGlyph && !Caption.empty() ? Spacing : 0;
  int32_t totalW = horizontal ? gw + space + text.cx : std::max<int32_t>(gw, text.cx);
  int32_t totalH = horizontal ? std::max<int32_t>(gh, text.cy) : gh + space + text.cy;
  int32_t x = R.Left + (R.Width() - totalW) / 2 + (Pressed ? 1 : 0);
  int32_t y = R.Top + (R.Height() - totalH) / 2 + (Pressed ? 1 : 0);
  int32_t gx = x, gy = y, tx = x, ty = y;
  switch (Layout) {
    case TButtonLayout::blGlyphLeft: gy = y + (totalH - gh) / 2; tx = x + gw + space; ty = y + (totalH - text.cy) / 2; break;
    case TButtonLayout::blGlyphRight: tx = x; ty = y + (totalH - text.cy) / 2; gx = x + text.cx + space; gy = y + (totalH - gh) / 2; break;
    case TButtonLayout::blGlyphTop: gx = x + (totalW - gw) / 2; tx = x + (totalW - text.cx) / 2; ty = y + gh + space; break;
    case TButtonLayout::blGlyphBottom: tx = x + (totalW - text.cx) / 2; gx = x + (totalW - gw) / 2; gy = y + text.cy + space; break;
  }
  if (hasGlyph) {
    int image = !Enabled && images > 1 ? 1 : 0;
    // The bottom-left pixel's colour is transparent, as button glyphs are drawn.
    TOwnedDC src(CreateCompatibleDC(Canvas.Handle()));
    TSelectObject select(src.Get(), Glyph->Handle());
    COLORREF key = GetPixel(src.Get(), 0, gh - 1);
    TransparentBlt(Canvas.Handle(), gx, gy, gw, gh, src.Get(), image * gw, 0, gw, gh, key);
  }
  if (!Caption.empty()) {
    TRectI tr{tx, ty, tx + text.cx, ty + text.cy};
    if (!Enabled) {
      Canvas.Font().SetColor(clBtnHighlight);
      TRectI sr{tr.Left + 1, tr.Top + 1, tr.Right + 1, tr.Bottom + 1};
      Canvas.DrawText(Caption, sr, DT_SINGLELINE);
      Canvas.Font().SetColor(clBtnShadow);
    }
    Canvas.DrawText(Caption, tr, DT_SINGLELINE);
  }
}

// ---- TBitBtn ----

const TPropertyTable& TBitBtn::ClassProperties() {
  static const TPropertyTableOf<TBitBtn> t("TBitBtn", &TButton::ClassProperties(), [](auto& p) {
    p.Enum("Layout", ButtonLayoutIdents, [](TBitBtn& c) { return c.Layout; }, [](TBitBtn& c, TButtonLayout v) {
      c.Layout = v;
      c.Invalidate();
    });
    p.Integer("Spacing", [](TBitBtn& c) { return c.Spacing; }, [](TBitBtn& c, int32_t v) {
      c.Spacing = v;
      c.Invalidate();
    });
    p.Enum("Kind", BitBtnKindIdents, [](TBitBtn& c) { return c.Kind(); }, [](TBitBtn& c, TBitBtnKind v) { c.SetKind(v); });
  });
  return t;
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TBitBtn::~TBitBtn() {
  FGlyph->OnChange = nullptr;
  DestroyHandle();
}

void TBitBtn::CreateParams(TCreateParams& P) {
  TButton::CreateParams(P);
  P.Style = (P.Style & ~static_cast<DWORD>(BS_DEFPUSHBUTTON | BS_PUSHBUTTON)) | BS_OWNERDRAW;
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  FKind = Value;
  static const char* captions[] = {"", "OK", "Cancel", "&Help", "&Yes", "&No", "&Close", "Abort", "&Retry", "&Ignore", "&All"};
  static const int32_t results[] = {0, mrOk, mrCancel, 0, mrYes, mrNo, 0, mrAbort, mrRetry, mrIgnore, mrAll};
  if (Value == TBitBtnKind::bkCustom) return;
  if (FText.empty()) SetCaption(captions[static_cast<int>(Value)]);
  SetModalResult(results[static_cast<int>(Value)]);
  if (Value == TBitBtnKind::bkOK || Value == TBitBtnKind::bkYes) SetDefault(true);
  if (Value == TBitBtnKind::bkCancel || Value == TBitBtnKind::bkNo) SetCancel(true);
}

bool TBitBtn::CNDrawItem(DRAWITEMSTRUCT* Item) {
  TCanvas canvas;
  canvas.SetHandle(Item->hDC);
  canvas.Font().Assign(*FFont);
  TRectI r{Item->rcItem.left, Item->rcItem.top, Item->rcItem.right, Item->rcItem.bottom};
  bool pressed = (Item->itemState & ODS_SELECTED) != 0;
  bool focused = (Item->itemState & ODS_FOCUS) != 0;
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(r);
  RECT edge = Item->rcItem;
  TForm* form = ParentForm();
  bool isDefault = FDefault || (form && form->ActiveControl() == this);
  if (isDefault) {
    canvas.Brush().SetColor(clWindowFrame);
    canvas.FrameRect(r);
    InflateRect(&edge, -1, -1);
  }
  DrawEdge(Item->hDC, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  DrawButtonFace(canvas, r, FText, FGlyph.get(), Layout, Spacing, FEnabled, pressed);
  if (focused) {
    RECT f = Item->rcItem;
    InflateRect(&f, -4, -4);
    DrawFocusRect(Item->hDC, &f);
  }
  canvas.SetHandle(nullptr);
  return true;
}

// ---- TSpeedButton ----

const TPropertyTable& TSpeedButton::ClassProperties() {
  static const TPropertyTableOf<TSpeedButton> t("TSpeedButton", &TControl::ClassProperties(), [](auto& p) {
    p.Boolean("Flat", [](TSpeedButton& c) { return c.Flat(); }, [](TSpeedButton& c, bool v) { c.SetFlat(v); });
    p.Boolean("Down", [](TSpeedButton& c) { return c.Down(); }, [](TSpeedButton& c, bool v) { c.SetDown(v); });
    p.Integer("GroupIndex", [](TSpeedButton& c) { return c.GroupIndex; }, [](TSpeedButton& c, int32_t v) { c.GroupIndex = v; });
    p.Boolean("AllowAllUp", [](TSpeedButton& c) { return c.AllowAllUp; }, [](TSpeedButton& c, bool v) { c.AllowAllUp = v; });
    p.Enum("Layout", ButtonLayoutIdents, [](TSpeedButton& c) { return c.Layout; }, [](TSpeedButton& c, TButtonLayout v) { c.Layout = v; });
    p.Integer("Spacing", [](TSpeedButton& c) { return c.Spacing; }, [](TSpeedButton& c, int32_t v) { c.Spacing = v; });
  });
  return t;
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FWidth = 23;
  FHeight = 22;
  FParentColor = true;
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
  if (GroupIndex == 0) Value = false;
  if (Value == FDown) return;
  if (!Value && !AllowAllUp) {
    // The last button of a group stays down unless the group allows all up.
    bool other = false;
    if (FParent)
      for (int i = 0; i < FParent->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(FParent->Controls(i)); b && b != this && b->GroupIndex == GroupIndex && b->FDown) other = true;
    if (!other) return;
  }
  FDown = Value;
  if (Value && FParent)
    for (int i = 0; i < FParent->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TSpeedButton*>(FParent->Controls(i)); b && b != this && b->GroupIndex == GroupIndex) {
        b->FDown = false;
        b->Invalidate();
      }
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Button == TMouseButton::mbLeft && FEnabled) {
    FPressed = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  bool inside = X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
  if (inside != FMouseInside) {
    FMouseInside = inside;
    if (FFlat || FPressed) Invalidate();
    if (inside && FParent && FParent->HandleAllocated()) {
      // Hear about the mouse leaving: the parent gets WM_MOUSELEAVE.
      TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, FParent->Handle(), 0};
      TrackMouseEvent(&tme);
    }
  }
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  bool wasPressed = FPressed;
  FPressed = false;
  bool inside = X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
  if (wasPressed && inside && GroupIndex != 0) SetDown(!FDown || !AllowAllUp ? true : false);
  Invalidate();
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::Paint(TCanvas& Canvas) {
  TRectI r{0, 0, FWidth, FHeight};
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(r);
  bool sunken = FDown || (FPressed && FMouseInside);
  if (!FFlat || FMouseInside || sunken) {
    RECT e{0, 0, FWidth, FHeight};
    if (FFlat) DrawEdge(Canvas.Handle(), &e, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    else DrawEdge(Canvas.Handle(), &e, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  Canvas.Font().Assign(*FFont);
  DrawButtonFace(Canvas, r, FText, FGlyph.get(), Layout, Spacing, FEnabled, sunken);
}

// ---- TSpinEdit ----

const TPropertyTable& TSpinEdit::ClassProperties() {
  static const TPropertyTableOf<TSpinEdit> t("TSpinEdit", &TCustomEdit::ClassProperties(), [](auto& p) {
    p.Integer("Value", [](TSpinEdit& c) { return c.Value(); }, [](TSpinEdit& c, int32_t v) { c.SetValue(v); });
    p.Integer("MinValue", [](TSpinEdit& c) { return c.MinValue(); }, [](TSpinEdit& c, int32_t v) { c.SetMinValue(v); });
    p.Integer("MaxValue", [](TSpinEdit& c) { return c.MaxValue(); }, [](TSpinEdit& c, int32_t v) { c.SetMaxValue(v); });
    p.Integer("Increment", [](TSpinEdit& c) { return c.Increment; }, [](TSpinEdit& c, int32_t v) { c.Increment = v; });
  });
  return t;
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FText = "0";
  FHeight = 22;
}

TSpinEdit::~TSpinEdit() {
  if (FUpDown) DestroyWindow(FUpDown);
}

void TSpinEdit::CreateParams(TCreateParams& P) {
  TCustomEdit::CreateParams(P);
  // Leave room on the right for the arrows.
  P.Width = std::max(FWidth - 16, 0);
}

void TSpinEdit::InitWnd() {
  TCustomEdit::InitWnd();
  if (FUpDown) DestroyWindow(FUpDown);
  FUpDown = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | (FVisible ? WS_VISIBLE : 0) | UDS_ARROWKEYS, FLeft + FWidth - 16,
                            FTop, 16, FHeight, FParent->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (FUpDown) {
    SendMessageA(FUpDown, UDM_SETRANGE32, static_cast<WPARAM>(-0x7FFFFFFF), 0x7FFFFFFF);
    SendMessageA(FUpDown, UDM_SETPOS32, 0, Value());
    // No buddy: the arrows' notices reach the parent, which finds this edit
    // through the property and hands them to CNNotify.
    SetPropA(FUpDown, kSpinOwnerProp, static_cast<TWinControl*>(this));
  }
}

int32_t TSpinEdit::Clamp(int32_t V) const {
  if (FMinValue == 0 && FMaxValue == 0) return V;
  return std::clamp(V, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

int32_t TSpinEdit::Value() const {
  int32_t v;
  if (!TryStrToInt(Trim(GetText()), v)) v = FMinValue;
  return Clamp(v);
}

void TSpinEdit::SetValue(int32_t NewValue) {
  SetText(IntToStr(Clamp(NewValue)));
  if (FUpDown) SendMessageA(FUpDown, UDM_SETPOS32, 0, Value());
}

void TSpinEdit::SetMinValue(int32_t V) {
  FMinValue = V;
  SetValue(Value());
}

void TSpinEdit::SetMaxValue(int32_t V) {
  FMaxValue = V;
  SetValue(Value());
}

bool TSpinEdit::CNScroll(UINT, WPARAM) { return false; }

void TSpinEdit::Step(int32_t Delta) {
  if (FReadOnly || !FEnabled) return;
  const int64_t next = static_cast<int64_t>(Value()) + Delta;
  SetValue(static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
}

bool TSpinEdit::CNNotify(NMHDR* Header, LRESULT& Result) {
  if (Header->hwndFrom != FUpDown || Header->code != UDN_DELTAPOS) return false;
  const auto* change = reinterpret_cast<NMUPDOWN*>(Header);
  if (change->iDelta) Step(change->iDelta > 0 ? Increment : -Increment);
  // The edit's text is the value: the control keeps no count of its own.
  Result = TRUE;
  return true;
}

LRESULT TSpinEdit::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_KEYDOWN && (WParam == VK_UP || WParam == VK_DOWN)) {
    // The form's preview and OnKeyDown may take the key first.
    if (KeyMessage(Msg, WParam)) return 0;
    if (WParam == VK_UP) Step(Increment);
    else if (WParam == VK_DOWN) Step(-Increment);
    else return DefaultHandler(Msg, WParam, LParam);  // another key, as a handler left it
    return 0;
  }
  return TCustomEdit::WndProc(Msg, WParam, LParam);
}

void TSpinEdit::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FHandle) {
    bool old = FSettingBounds;
    FSettingBounds = true;
    SetWindowPos(FHandle, nullptr, FLeft, FTop, std::max(FWidth - 16, 0), FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    FSettingBounds = old;
  }
  if (FUpDown) SetWindowPos(FUpDown, nullptr, FLeft + FWidth - 16, FTop, 16, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TSpinEdit::VisibleChanged() {
  TCustomEdit::VisibleChanged();
  if (FUpDown) ShowWindow(FUpDown, FVisible ? SW_SHOWNA : SW_HIDE);
}

void TSpinEdit::EnabledChanged() {
  TCustomEdit::EnabledChanged();
  if (FUpDown) EnableWindow(FUpDown, FEnabled);
}

// ---- TNotebook ----

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  FAlign = TAlign::alClient;
  FColor = clBtnFace;
}

void TPage::SetParentComponent(TComponent* Value) {
  if (auto* nb = dynamic_cast<TNotebook*>(Value)) {
    SetParent(nb);
    nb->PageAdded();
  } else if (auto* w = dynamic_cast<TWinControl*>(Value)) {
    SetParent(w);
  }
}

const TPropertyTable& TNotebook::ClassProperties() {
  static const TPropertyTableOf<TNotebook> t("TNotebook", &TWinControl::ClassProperties(), [](auto& p) {
    p.Integer("PageIndex", [](TNotebook& c) { return c.PageIndex(); }, [](TNotebook& c, int32_t v) { c.SetPageIndex(v); });
    p.String("ActivePage", [](TNotebook& c) { return c.ActivePage(); }, [](TNotebook& c, const std::string& v) { c.SetActivePage(v); });
  });
  return t;
}

TNotebook::TNotebook(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clBtnFace;
  FWidth = 150;
  FHeight = 150;
}

int TNotebook::PageCount() const {
  int n = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (dynamic_cast<TPage*>(Controls(i))) ++n;
  return n;
}

TPage* TNotebook::Pages(int Index) const {
  int n = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* p = dynamic_cast<TPage*>(Controls(i))) {
      if (n == Index) return p;
      ++n;
    }
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TNotebook::SetPageIndex(int Value) {
  if (Value < 0 || Value >= PageCount()) {
    FPageIndex = Value;
    return;
  }
  FPageIndex = Value;
  for (int i = 0; i < PageCount(); ++i) Pages(i)->SetVisible(i == Value);
}

std::string TNotebook::ActivePage() const {
  return FPageIndex >= 0 && FPageIndex < PageCount() ? Pages(FPageIndex)->Caption() : std::string();
}

void TNotebook::SetActivePage(const std::string& Caption) {
  for (int i = 0; i < PageCount(); ++i)
    if (SameText(Pages(i)->Caption(), Caption)) {
      SetPageIndex(i);
      return;
    }
  throw EListError("No page named '" + Caption + "'");
}

void TNotebook::PageAdded() { SetPageIndex(FPageIndex); }

// ---- TTimer ----

const TPropertyTable* TTimerComponent::PropertyTable() const {
  static const TPropertyTableOf<TTimerComponent> t("TTimer", &TComponent::ClassProperties(), [](auto& p) {
    p.Boolean("Enabled", [](TTimerComponent& c) { return c.Enabled(); }, [](TTimerComponent& c, bool v) { c.SetEnabled(v); });
    p.Integer("Interval", [](TTimerComponent& c) { return c.Interval(); }, [](TTimerComponent& c, uint32_t v) { c.SetInterval(v); });
    p.template EventBy<void(TObject*)>("OnTimer", [](TTimerComponent& c, const TNotifyEvent& e) { c.SetOnTimer(e); });
  });
  return &t;
}
