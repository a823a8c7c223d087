#include "widgets/fthsbar/FthSBar.h"

#include <algorithm>

#include "rtl/Timer.h"
#include "rtl/WinScope.h"
#include "widgets/fthsbar/FthGraph.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/WinUtil.h"

const TIdentMap FourthShortcutBarStyleIdents{"TFourthShortcutBarStyle", {{"sbs2000", 0}, {"sbs2002", 1}}};

namespace {

constexpr UINT kRepeatMs = 200;

}  // namespace

// ---- Buttons -----------------------------------------------------------------

const TPropertyTable& TFourthShortcutBarButton::ClassProperties() {
  static const TPropertyTableOf<TFourthShortcutBarButton> t("TFourthShortcutBarButton", nullptr, [](auto& p) {
    p.String("Text", [](TFourthShortcutBarButton& b) { return b.Text(); },
             [](TFourthShortcutBarButton& b, const std::string& v) { b.SetText(v); });
    p.Integer("ImageIndex", [](TFourthShortcutBarButton& b) { return b.ImageIndex(); },
              [](TFourthShortcutBarButton& b, int32_t v) { b.SetImageIndex(v); });
    p.Integer("Tag", [](TFourthShortcutBarButton& b) { return b.Tag(); },
              [](TFourthShortcutBarButton& b, intptr_t v) { b.SetTag(v); });
    p.Event("OnClick", &TFourthShortcutBarButton::OnClick);
  });
  return t;
}

void TFourthShortcutBarButton::Assign(const TPersistent& Source) {
  if (auto* b = dynamic_cast<const TFourthShortcutBarButton*>(&Source)) {
    FImageIndex = b->FImageIndex;
    FTag = b->FTag;
    FText = b->FText;
    OnClick = b->OnClick;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TFourthShortcutBarButton::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  Changed(false);
}

void TFourthShortcutBarButton::SetImageIndex(int32_t Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Changed(false);
}

TFourthShortcutBarPanel* TFourthShortcutBarButton::Panel() const {
  auto* c = dynamic_cast<TFourthShortcutBarButtons*>(Collection());
  return c ? c->Panel() : nullptr;
}

TFourthShortcutBarButtons::TFourthShortcutBarButtons(TFourthShortcutBarPanel* APanel)
    : TCollection([](TCollection& c) { return std::make_unique<TFourthShortcutBarButton>(&c); }), FPanel(APanel) {
  OnChange = [this](TCollectionItem*) { FPanel->ButtonsChanged(); };
}

// ---- Panels ------------------------------------------------------------------

const TPropertyTable& TFourthShortcutBarPanel::ClassProperties() {
  static const TPropertyTableOf<TFourthShortcutBarPanel> t("TFourthShortcutBarPanel", nullptr, [](auto& p) {
    p.Object("Buttons", [](TFourthShortcutBarPanel& c) -> TObject* { return &c.Buttons(); });
    p.Boolean("SmallImages", [](TFourthShortcutBarPanel& c) { return c.SmallImages(); },
              [](TFourthShortcutBarPanel& c, bool v) { c.SetSmallImages(v); });
    p.Integer("Tag", [](TFourthShortcutBarPanel& c) { return c.Tag(); },
              [](TFourthShortcutBarPanel& c, intptr_t v) { c.SetTag(v); });
    p.String("Text", [](TFourthShortcutBarPanel& c) { return c.Text(); },
             [](TFourthShortcutBarPanel& c, const std::string& v) { c.SetText(v); });
    p.Event("OnClick", &TFourthShortcutBarPanel::OnClick);
  });
  return t;
}

TFourthShortcutBarPanel::TFourthShortcutBarPanel(TCollection* ACollection)
    : TCollectionItem(ACollection), FButtons(std::make_unique<TFourthShortcutBarButtons>(this)) {}

TFourthShortcutBarPanel::~TFourthShortcutBarPanel() = default;

void TFourthShortcutBarPanel::Assign(const TPersistent& Source) {
  if (auto* p = dynamic_cast<const TFourthShortcutBarPanel*>(&Source)) {
    FButtons->BeginUpdate();
    FButtons->Clear();
    for (int i = 0; i < p->Buttons().Count(); ++i) FButtons->Add()->Assign(*p->Buttons().Items(i));
    FButtons->EndUpdate();
    FSmallImages = p->FSmallImages;
    FTag = p->FTag;
    FText = p->FText;
    OnClick = p->OnClick;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TFourthShortcutBarPanel::SetSmallImages(bool Value) {
  if (Value == FSmallImages) return;
  FSmallImages = Value;
  Changed(false);
}

void TFourthShortcutBarPanel::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  Changed(false);
}

std::string TFourthShortcutBarPanel::DisplayName() const { return FText.empty() ? ClassName() : FText; }

TFourthShortcutBar* TFourthShortcutBarPanel::Bar() const {
  auto* c = dynamic_cast<TFourthShortcutBarPanels*>(Collection());
  return c ? c->Bar() : nullptr;
}

TFourthShortcutBarPanels::TFourthShortcutBarPanels(TFourthShortcutBar* ABar)
    : TCollection([](TCollection& c) { return std::make_unique<TFourthShortcutBarPanel>(&c); }), FBar(ABar) {
  // A panel's own change could repaint just its tab; its buttons may have
  // changed too, so the bar is laid out again either way.
  OnChange = [this](TCollectionItem*) { FBar->PanelsChanged(); };
}

// ---- Colours -----------------------------------------------------------------

const TPropertyTable& TFourthShortcutBarColors::ClassProperties() {
  using C = TFourthShortcutBarColors;
  static const TPropertyTableOf<C> t("TFourthShortcutBarColors", nullptr, [](auto& p) {
    p.Ident("Background", ColorIdents, [](C& c) { return c.Background(); }, [](C& c, TColor v) { c.SetBackground(v); });
    p.Ident("BtnText", ColorIdents, [](C& c) { return c.BtnText(); }, [](C& c, TColor v) { c.SetBtnText(v); });
    p.Ident("Face", ColorIdents, [](C& c) { return c.Face(); }, [](C& c, TColor v) { c.SetFace(v); });
    p.Ident("Shadow", ColorIdents, [](C& c) { return c.Shadow(); }, [](C& c, TColor v) { c.SetShadow(v); });
    p.Ident("Light", ColorIdents, [](C& c) { return c.Light(); }, [](C& c, TColor v) { c.SetLight(v); });
    p.Ident("DarkShadow", ColorIdents, [](C& c) { return c.DarkShadow(); }, [](C& c, TColor v) { c.SetDarkShadow(v); });
    p.Ident("Highlight", ColorIdents, [](C& c) { return c.Highlight(); }, [](C& c, TColor v) { c.SetHighlight(v); });
    p.Boolean("UseDefault", [](C& c) { return c.UseDefault(); }, [](C& c, bool v) { c.SetUseDefault(v); });
  });
  return t;
}

TFourthShortcutBarColors::TFourthShortcutBarColors(TFourthShortcutBar* ABar) : FBar(ABar) {}

void TFourthShortcutBarColors::Assign(const TPersistent& Source) {
  if (auto* c = dynamic_cast<const TFourthShortcutBarColors*>(&Source)) {
    FBackground = c->FBackground;
    FBtnText = c->FBtnText;
    FFace = c->FFace;
    FShadow = c->FShadow;
    FLight = c->FLight;
    FDarkShadow = c->FDarkShadow;
    FHighlight = c->FHighlight;
    FUseDefault = c->FUseDefault;
    Changed();
    return;
  }
  TPublishedPersistent::Assign(Source);
}

void TFourthShortcutBarColors::SetDefaults() {
  FBackground = clBtnShadow;
  FBtnText = clBtnHighlight;
  FFace = clBtnFace;
  FShadow = clBtnShadow;
  FLight = cl3DLight;
  FDarkShadow = cl3DDkShadow;
  FHighlight = clBtnHighlight;
}

void TFourthShortcutBarColors::Set(TColor& Field, TColor Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TFourthShortcutBarColors::SetUseDefault(bool Value) {
  if (Value == FUseDefault) return;
  FUseDefault = Value;
  Changed();
}

void TFourthShortcutBarColors::Changed() {
  if (FUseDefault) SetDefaults();
  if (FBar) FBar->Invalidate();
}

// ---- The bar -----------------------------------------------------------------

const TPropertyTable& TFourthShortcutBar::ClassProperties() {
  using B = TFourthShortcutBar;
  static const TPropertyTableOf<B> t("TFourthShortcutBar", &TWinControl::ClassProperties(), [](auto& p) {
    p.Object("Panels", [](B& b) -> TObject* { return &b.Panels(); });
    p.Integer("PanelIndex", [](B& b) { return b.PanelIndex(); }, [](B& b, int v) { b.SetPanelIndex(v); });
    p.Object("Colors", [](B& b) -> TObject* { return &b.Colors(); });
    p.template Component<TImageList>("Images", [](B& b, TImageList* v) { b.SetImages(v); });
    p.template Component<TImageList>("SmallImages", [](B& b, TImageList* v) { b.SetSmallImages(v); });
    p.Enum("Style", FourthShortcutBarStyleIdents, [](B& b) { return b.Style(); },
           [](B& b, TFourthShortcutBarStyle v) { b.SetStyle(v); });
    p.Integer("TabHeight", [](B& b) { return b.TabHeight(); }, [](B& b, int32_t v) { b.SetTabHeight(v); });
    p.Boolean("UseSystemFont", [](B& b) { return b.UseSystemFont(); }, [](B& b, bool v) { b.SetUseSystemFont(v); });
  });
  return t;
}

TFourthShortcutBar::TFourthShortcutBar(TComponent* AOwner)
    : TCustomControl(AOwner),
      FPanels(std::make_unique<TFourthShortcutBarPanels>(this)),
      FColors(std::make_unique<TFourthShortcutBarColors>(this)) {
  SetBounds(0, 0, 100, 200);
  SetAlign(TAlign::alLeft);
  SetParentFont(true);
}

TFourthShortcutBar::~TFourthShortcutBar() {
  StopRepeat();
  SetImages(nullptr);
  SetSmallImages(nullptr);
  FPanels->OnChange = nullptr;
}

void TFourthShortcutBar::Assign(const TPersistent& Source) {
  if (auto* b = dynamic_cast<const TFourthShortcutBar*>(&Source)) {
    Font().Assign(b->Font());
    FPanels->BeginUpdate();
    FPanels->Clear();
    for (int i = 0; i < b->FPanels->Count(); ++i) FPanels->Add()->Assign(*b->FPanels->Items(i));
    FPanels->EndUpdate();
    return;
  }
  TCustomControl::Assign(Source);
}

void TFourthShortcutBar::SetPanelIndex(int Value) {
  if (Value == FPanelIndex) return;
  FPanelIndex = Value;
  FHotTab = FHotButton = -1;
  Rebuild();
}

void TFourthShortcutBar::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  Rebuild();
}

void TFourthShortcutBar::SetSmallImages(TImageList* Value) {
  if (Value == FSmallImages) return;
  if (FSmallImages) FSmallImages->RemoveFreeNotification(this);
  FSmallImages = Value;
  if (FSmallImages) FSmallImages->FreeNotification(this);
  Rebuild();
}

void TFourthShortcutBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FImages) {
    FImages = nullptr;
    Rebuild();
  }
  if (AComponent == FSmallImages) {
    FSmallImages = nullptr;
    Rebuild();
  }
}

void TFourthShortcutBar::SetStyle(TFourthShortcutBarStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

void TFourthShortcutBar::SetTabHeight(int32_t Value) {
  if (Value == FTabHeight) return;
  FTabHeight = Value;
  Rebuild();
}

void TFourthShortcutBar::SetUseSystemFont(bool Value) {
  if (Value == FUseSystemFont) return;
  FUseSystemFont = Value;
  FTextHeight = -1;
  Rebuild();
}

void TFourthShortcutBar::PanelsChanged() {
  if (FPanels) Rebuild();
}

TFourthShortcutBarPanel* TFourthShortcutBar::OpenPanel() const {
  return FLayout.OpenPanel >= 0 ? FPanels->Items(FLayout.OpenPanel) : nullptr;
}

TImageList* TFourthShortcutBar::PanelImages(const TFourthShortcutBarPanel& Panel) const {
  return Panel.SmallImages() ? FSmallImages : FImages;
}

TFont& TFourthShortcutBar::TextFont() { return FUseSystemFont && Screen ? Screen->IconFont() : Font(); }

int32_t TFourthShortcutBar::MeasureTextHeight() {
  if (FTextHeight >= 0) return FTextHeight;
  // A memory DC measures as the screen does.
  TOwnedDC dc(CreateCompatibleDC(nullptr));
  TCanvas canvas;
  canvas.SetHandle(dc.Get());
  canvas.Font().Assign(TextFont());
  FTextHeight = canvas.TextHeight("A");
  canvas.SetHandle(nullptr);
  return FTextHeight;
}

void TFourthShortcutBar::Rebuild() { Relayout(0); }

void TFourthShortcutBar::Relayout(int FirstVisible) {
  TFthLayoutInput in;
  in.Width = ClientWidth();
  in.Height = ClientHeight();
  in.TabHeight = FTabHeight;
  in.PanelCount = FPanels->Count();
  in.PanelIndex = FPanelIndex;
  in.FirstVisible = FirstVisible;
  TFourthShortcutBarPanel* open =
      FPanelIndex >= 0 && FPanelIndex < std::min(FPanels->Count(), FthMaxPanels) ? FPanels->Items(FPanelIndex) : nullptr;
  if (open) {
    in.ButtonCount = open->Buttons().Count();
    in.SmallImages = open->SmallImages();
    if (TImageList* images = PanelImages(*open)) {
      in.HasImages = true;
      in.ImageWidth = images->Width();
      in.ImageHeight = images->Height();
    }
    if (!in.SmallImages) in.TextHeight = MeasureTextHeight();
  }
  FLayout = LayoutShortcutBar(in);

  for (int i = 0; i < FPanels->Count(); ++i) {
    TFourthShortcutBarPanel* p = FPanels->Items(i);
    p->TabRect = i < static_cast<int>(FLayout.Tabs.size()) ? FLayout.Tabs[static_cast<size_t>(i)] : TRectI{};
    for (int j = 0; j < p->Buttons().Count(); ++j) p->Buttons().Items(j)->ItemRect = p->Buttons().Items(j)->ImageRect = {};
  }
  if (open)
    for (const TFthButtonRects& b : FLayout.Buttons) {
      TFourthShortcutBarButton* button = open->Buttons().Items(b.Index);
      button->ItemRect = b.Item;
      button->ImageRect = b.Image;
    }
  // Buttons that scrolled away or vanished are neither hot nor pressed.
  if (FHotButton > FLayout.LastVisible || FHotButton < FLayout.FirstVisible) FHotButton = -1;
  if (FPressedButton > FLayout.LastVisible || FPressedButton < FLayout.FirstVisible) FPressedButton = -1;
  if (FHotTab >= static_cast<int>(FLayout.Tabs.size())) FHotTab = -1;
  if (FPressedTab >= static_cast<int>(FLayout.Tabs.size())) FPressedTab = -1;
  Invalidate();
}

void TFourthShortcutBar::Resize() {
  Relayout(0);
  TCustomControl::Resize();
}

void TFourthShortcutBar::FontChanged() {
  TCustomControl::FontChanged();
  FTextHeight = -1;
  if (FPanels) Rebuild();
}

void TFourthShortcutBar::InitWnd() {
  TCustomControl::InitWnd();
  Rebuild();
}

// ---- Mouse -------------------------------------------------------------------

void TFourthShortcutBar::Scroll(TFthArrow Direction) { Relayout(FthScroll(FLayout, Direction)); }

void TFourthShortcutBar::StopRepeat() {
  if (FRepeatTimer) {
    TTimer* t = FRepeatTimer;
    FRepeatTimer = nullptr;
    t->SetEnabled(false);
    t->Free();
  }
}

void TFourthShortcutBar::RepeatTick() {
  const bool shown = (FHeldArrow == TFthArrow::Up && FLayout.ShowUp) || (FHeldArrow == TFthArrow::Down && FLayout.ShowDown);
  if (!shown) {
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    return;
  }
  Scroll(FHeldArrow);
}

void TFourthShortcutBar::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // The second press of a double click presses like the first: a quick
  // double click on an arrow scrolls twice.
  if (Button != TMouseButton::mbLeft) return;
  FPressedTab = FPressedButton = -1;
  TFthArrow arrow = FthArrowAt(FLayout, X, Y);
  if (arrow != TFthArrow::None) {
    FHeldArrow = arrow;
    StopRepeat();
    FRepeatTimer = new TTimer(this);
    FRepeatTimer->SetInterval(kRepeatMs);
    FRepeatTimer->SetOnTimer([this](TObject*) { RepeatTick(); });
  } else if (int tab = FthTabAt(FLayout, X, Y); tab >= 0) {
    FPressedTab = tab;
    FHotButton = -1;
  } else {
    FPressedButton = FthButtonImageAt(FLayout, X, Y);
  }
  Invalidate();
}

void TFourthShortcutBar::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  if (FHeldArrow != TFthArrow::None) {
    TFthArrow held = FHeldArrow;
    FHeldArrow = TFthArrow::None;
    StopRepeat();
    // A click without a tick scrolls exactly one button.
    Scroll(held);
    return;
  }
  if (FPressedTab >= 0) {
    const int tab = FPressedTab;
    FPressedTab = -1;
    SetPanelIndex(tab);
    Invalidate();
    if (tab < FPanels->Count()) FireEvent(FPanels->Items(tab)->OnClick, FPanels->Items(tab));
    return;
  }
  TFourthShortcutBarPanel* open = OpenPanel();
  if (!open) return;
  int button = FPressedButton;
  FPressedButton = -1;
  Invalidate();
  // A press on the image fires wherever the mouse is released; otherwise a
  // release over a button's item fires it.
  if (button < 0 && FthArrowAt(FLayout, X, Y) == TFthArrow::None) button = FthButtonAt(FLayout, X, Y);
  if (button >= 0 && button < open->Buttons().Count()) {
    TFourthShortcutBarButton* b = open->Buttons().Items(button);
    FireEvent(b->OnClick, b);
  }
}

void TFourthShortcutBar::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int tab = FthTabAt(FLayout, X, Y);
  SetCursor(tab >= 0 ? crHandPoint : crDefault);
  if (HandleAllocated() && !FTrackingLeave) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = Handle();
    FTrackingLeave = TrackMouseEvent(&tme) != FALSE;
  }
  if (Shift & ssLeft) return;
  bool changed = false;
  if (tab != FHotTab) {
    FHotTab = tab;
    changed = true;
  }
  TFourthShortcutBarPanel* open = OpenPanel();
  const int button = open && open->Buttons().Count() > 0 ? FthButtonAt(FLayout, X, Y) : -1;
  if (button != FHotButton) {
    FHotButton = button;
    changed = true;
  }
  if (changed) Invalidate();
}

LRESULT TFourthShortcutBar::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_MOUSELEAVE) {
    // Nothing stays lit once the mouse has gone.
    FTrackingLeave = false;
    if (FHotTab >= 0 || FHotButton >= 0) {
      FHotTab = FHotButton = -1;
      Invalidate();
    }
  } else if (Msg == WM_CANCELMODE && FHeldArrow != TFthArrow::None) {
    // A dialog or menu took over the mouse: nothing is held any more.
    FHeldArrow = TFthArrow::None;
    StopRepeat();
    Invalidate();
  }
  return TCustomControl::WndProc(Msg, WParam, LParam);
}

// ---- Painting ----------------------------------------------------------------

void TFourthShortcutBar::Paint(TCanvas& Canvas) {
  const bool xp = FStyle == TFourthShortcutBarStyle::sbs2002;
  const TFourthShortcutBarColors& c = *FColors;
  TRectI r = ClientRect();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(xp ? LightFaceColor() : c.Background());
  Canvas.FillRect(r);
  if (xp) {
    DrawBevelFrame(Canvas, r, clBtnShadow, clBtnHighlight, 1);
  } else {
    DrawBevelFrame(Canvas, r, c.Shadow(), c.Highlight(), 1);
    DrawBevelFrame(Canvas, r, c.DarkShadow(), c.Shadow(), 1);
  }
  Canvas.Font().Assign(TextFont());
  for (int i = 0; i < static_cast<int>(FLayout.Tabs.size()); ++i) PaintTab(Canvas, i);
  TFourthShortcutBarPanel* open = OpenPanel();
  if (!open) return;
  for (const TFthButtonRects& b : FLayout.Buttons) PaintButton(Canvas, b, *open);
  if (FLayout.ShowUp) PaintArrow(Canvas, FLayout.UpArrow, true, FHeldArrow == TFthArrow::Up);
  if (FLayout.ShowDown) PaintArrow(Canvas, FLayout.DownArrow, false, FHeldArrow == TFthArrow::Down);
}

void TFourthShortcutBar::PaintTab(TCanvas& Canvas, int Index) {
  const TFourthShortcutBarColors& c = *FColors;
  TRectI r = FLayout.Tabs[static_cast<size_t>(Index)];
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(c.Face());
  Canvas.FillRect(r);
  if (Index == FPressedTab) {
    DrawBevelFrame(Canvas, r, c.DarkShadow(), c.Highlight(), 1);
    DrawBevelFrame(Canvas, r, c.Shadow(), c.Light(), 1);
  } else if (Index == FHotTab) {
    DrawBevelFrame(Canvas, r, c.Highlight(), c.DarkShadow(), 1);
    DrawBevelFrame(Canvas, r, c.Light(), c.Shadow(), 1);
  } else if (FStyle == TFourthShortcutBarStyle::sbs2002) {
    DrawBevelFrame(Canvas, r, clBtnHighlight, clBtnShadow, 1);
  } else {
    DrawBevelFrame(Canvas, r, c.Highlight(), Index == FLayout.OpenPanel ? c.DarkShadow() : c.Shadow(), 1);
  }
  TRectI text = FLayout.Tabs[static_cast<size_t>(Index)];
  text.Left += 3;
  text.Right -= 3;
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Font().SetColor(TextFont().Color());
  Canvas.DrawText(FPanels->Items(Index)->Text(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void TFourthShortcutBar::PaintButton(TCanvas& Canvas, const TFthButtonRects& B, const TFourthShortcutBarPanel& Panel) {
  const TFourthShortcutBarColors& c = *FColors;
  const bool xp = FStyle == TFourthShortcutBarStyle::sbs2002;
  const bool pressed = B.Index == FPressedButton, hot = B.Index == FHotButton;
  TFourthShortcutBarButton* button = Panel.Buttons().Items(B.Index);
  if (xp) {
    if (pressed || hot) {
      Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
      Canvas.Brush().SetColor(LightFaceColor());
      Canvas.FillRect(B.Item);
      Canvas.Brush().SetColor(clHighlight);
      Canvas.FrameRect(B.Item);
    }
  } else if (pressed || hot) {
    TRectI r = B.Image;
    if (pressed) DrawBevelFrame(Canvas, r, c.DarkShadow(), c.Face(), 1);
    else DrawBevelFrame(Canvas, r, c.Face(), c.DarkShadow(), 1);
  }
  TImageList* images = PanelImages(Panel);
  if (images && button->ImageIndex() >= 0 && button->ImageIndex() < images->Count()) {
    const int32_t x = B.Image.Left + (B.Image.Width() - images->Width()) / 2;
    const int32_t y = B.Image.Top + (B.Image.Height() - images->Height()) / 2;
    images->Draw(Canvas, x, y, button->ImageIndex(), Enabled());
  }
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Font().Assign(TextFont());
  Canvas.Font().SetColor(xp ? (FUseSystemFont ? TextFont().Color() : clBtnText) : c.BtnText());
  if (Panel.SmallImages()) {
    TRectI text{B.Image.Right + 4, B.Item.Top, B.Item.Right, B.Item.Bottom};
    if (Canvas.TextWidth(button->Text()) <= text.Width()) {
      Canvas.DrawText(button->Text(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    } else {
      // A caption longer than the bar is wide goes on over a second line
      // (centred like one line) instead of losing its end.
      TRectI need = text;
      const int32_t height = Canvas.DrawText(button->Text(), need, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
      text.Top += std::max(0, (text.Height() - height) / 2);
      Canvas.DrawText(button->Text(), text, DT_LEFT | DT_WORDBREAK | DT_END_ELLIPSIS);
    }
  } else {
    TRectI text{B.Item.Left, B.Image.Bottom + 2, B.Item.Right, B.Item.Bottom};
    Canvas.DrawText(button->Text(), text, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS);
  }
}

void TFourthShortcutBar::PaintArrow(TCanvas& Canvas, const TRectI& R, bool Up, bool Held) {
  const TFourthShortcutBarColors& c = *FColors;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(c.Face());
  Canvas.FillRect(R);
  TRectI frame = R;
  if (Held) {
    DrawBevelFrame(Canvas, frame, c.DarkShadow(), c.Light(), 1);
    DrawBevelFrame(Canvas, frame, c.Shadow(), c.Face(), 1);
  } else {
    DrawBevelFrame(Canvas, frame, c.Light(), c.DarkShadow(), 1);
    DrawBevelFrame(Canvas, frame, c.Highlight(), c.Shadow(), 1);
  }
  // Five lines narrowing to the tip; the last one is empty, as its ends
  // are exclusive.
  static const int32_t kFrom[] = {5, 6, 7, 8, 9}, kTo[] = {13, 12, 11, 10, 9};
  Canvas.Pen().SetColor(c.DarkShadow());
  for (int i = 0; i < 5; ++i) {
    const int32_t y = Up ? 11 - i : 8 + i;
    Canvas.MoveTo(R.Left + kFrom[i], R.Top + y);
    Canvas.LineTo(R.Left + kTo[i], R.Top + y);
  }
}
