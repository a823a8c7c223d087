#include "widgets/FlatMenuStyler.h"

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

namespace {

int DisplayBitsOverride = 0;

// The nearest colour the screen (DC) shows.
TColor Nearest(HDC DC, TColor RGB) {
  return static_cast<TColor>(GetNearestColor(DC, static_cast<COLORREF>(RGB)) & 0xFFFFFF);
}

TColor Nearest(TColor RGB) {
  TWindowDC dc(nullptr);
  return Nearest(dc.Get(), RGB);
}

TColor Plain(TColor C) { return static_cast<TColor>(ColorToRGB(C) & 0xFFFFFF); }

// The styler's handlers, told apart from an item's own by their type.
struct TStyledDraw {
  TFlatMenuStyler* Styler;
  void operator()(TObject* Sender, TCanvas& Canvas, const TRectI& Rect, bool Selected) const {
    if (auto* item = dynamic_cast<TMenuItem*>(Sender)) Styler->DrawItem(item, Canvas, Rect, Selected);
  }
};
struct TStyledMeasure {
  TFlatMenuStyler* Styler;
  void operator()(TObject* Sender, TCanvas& Canvas, int32_t& Width, int32_t& Height) const {
    if (auto* item = dynamic_cast<TMenuItem*>(Sender)) Styler->MeasureItem(item, Canvas, Width, Height);
  }
};

bool OnMenuBar(const TMenuItem* Item) { return dynamic_cast<TMainMenu*>(Item->GetParentComponent()) != nullptr; }

void Line(TCanvas& C, TColor Colour, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  C.Pen().SetColor(Colour);
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

}  // namespace

TColor LightenColor(TColor Color, int Percent) { return Nearest(LightenRGB(Plain(Color), Percent)); }
TColor DarkenColor(TColor Color, int Amount) { return Nearest(DarkenRGB(Plain(Color), Amount)); }
TColor GreyColor(TColor Color, int Amount) { return Nearest(GreyRGB(Plain(Color), Amount)); }

void TFlatMenuStyler::SetDisplayBitsOverride(int Bits) { DisplayBitsOverride = Bits; }

const TPropertyTable& TFlatMenuStyler::ClassProperties() {
  static const TPropertyTableOf<TFlatMenuStyler> t("TFlatMenuStyler", &TComponent::ClassProperties(), [](auto& p) {
    using S = TFlatMenuStyler;
    p.Object("Font", [](S& s) -> TObject* { return &s.Font(); });
    auto colour = [&p](const char* Name, TColor S::*Field) {
      p.Ident(Name, ColorIdents, [Field](S& s) { return s.*Field; }, [Field](S& s, TColor v) { s.*Field = v; });
    };
    colour("Color", &S::Color);
    colour("IconBackColor", &S::IconBackColor);
    colour("SelectColor", &S::SelectColor);
    colour("SelectBorderColor", &S::SelectBorderColor);
    colour("SelectFontColor", &S::SelectFontColor);
    colour("DisabledColor", &S::DisabledColor);
    colour("SeparatorColor", &S::SeparatorColor);
    colour("CheckedColor", &S::CheckedColor);
    p.Ident("MenuBarColor", ColorIdents, [](S& s) { return s.MenuBarColor(); },
            [](S& s, TColor v) { s.SetMenuBarColor(v); });
    p.Integer("IconWidth", [](S& s) { return s.IconWidth; }, [](S& s, int32_t v) { s.IconWidth = v; });
    p.Boolean("DrawSelect", [](S& s) { return s.DrawSelect; }, [](S& s, bool v) { s.DrawSelect = v; });
    p.Boolean("Gradient", [](S& s) { return s.Gradient; }, [](S& s, bool v) { s.Gradient = v; });
    p.Boolean("FlatMenu", [](S& s) { return s.FlatMenu; }, [](S& s, bool v) { s.FlatMenu = v; });
    p.Boolean("AutoDetect", [](S& s) { return s.AutoDetect; }, [](S& s, bool v) { s.AutoDetect = v; });
    p.Boolean("UseSystemColors", [](S& s) { return s.UseSystemColors(); },
              [](S& s, bool v) { s.SetUseSystemColors(v); });
    p.Boolean("OverrideOwnerDraw", [](S& s) { return s.OverrideOwnerDraw(); },
              [](S& s, bool v) { s.SetOverrideOwnerDraw(v); });
    p.Boolean("Active", [](S& s) { return s.Active(); }, [](S& s, bool v) { s.SetActive(v); });
  });
  return t;
}

TFlatMenuStyler::TFlatMenuStyler(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  SetSystemMenuFont();
  SelectFontColor = FFont->Color();
  FFont->OnChange = [this](TObject*) { RepaintMenuBar(); };
}

TFlatMenuStyler::~TFlatMenuStyler() {
  SetActive(false);
  FFont->OnChange = nullptr;
}

void TFlatMenuStyler::SetSystemMenuFont() {
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) return;
  LOGFONTA lf = ncm.lfMenuFont;
  // The old face looks coarse beside the flat menus.
  if (std::string(lf.lfFaceName) == "MS Sans Serif") lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
  // Taken while items are drawn: no repaint of the bar from here.
  TNotifyEvent changed = std::move(FFont->OnChange);
  FFont->OnChange = nullptr;
  const TOwnedGdiObject font(CreateFontIndirectA(&lf));
  FFont->SetHandle(static_cast<HFONT>(font.Get()));
  FFont->SetColor(clMenuText);
  FFont->OnChange = std::move(changed);
}

void TFlatMenuStyler::SetMenuBarColor(TColor Value) {
  FMenuBarColor = Value;
  RepaintMenuBar();
}

void TFlatMenuStyler::SetUseSystemColors(bool Value) {
  FUseSystemColors = Value;
  RepaintMenuBar();
}

void TFlatMenuStyler::SetOverrideOwnerDraw(bool Value) {
  FOverrideOwnerDraw = Value;
  if (FActive) Attach(true);
}

void TFlatMenuStyler::SetActive(bool Value) {
  if (Value == FActive && !Value) return;
  FActive = Value;
  Attach(Value);
  RepaintMenuBar();
}

void TFlatMenuStyler::RepaintMenuBar() {
  if (auto* form = dynamic_cast<TForm*>(Owner()); form && form->HandleAllocated() && form->Menu())
    DrawMenuBar(form->Handle());
}

void TFlatMenuStyler::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (AutoDetect && Operation == TOperation::opInsert && dynamic_cast<TMenuItem*>(AComponent)) SetActive(true);
  if (Operation == TOperation::opRemove) FOwnerDrawBefore.erase(static_cast<TMenuItem*>(AComponent));
}

bool TFlatMenuStyler::IsStyled(const TMenuItem* Item) const {
  const TStyledDraw* d = Item->OnDrawItem.target<TStyledDraw>();
  return d && d->Styler == this;
}

void TFlatMenuStyler::AttachItem(TMenuItem& Item, bool On) {
  const TStyledMeasure* m = Item.OnMeasureItem.target<TStyledMeasure>();
  const bool ours = IsStyled(&Item);
  if (On) {
    const bool own = (Item.OnDrawItem && !ours) || (Item.OnMeasureItem && !(m && m->Styler == this));
    if (!own || FOverrideOwnerDraw) {
      if (!ours) FOwnerDrawBefore[&Item] = Item.OwnerDraw();
      Item.OnDrawItem = TStyledDraw{this};
      Item.OnMeasureItem = TStyledMeasure{this};
      if (!Item.OwnerDraw()) Item.SetOwnerDraw(true);
    }
  } else if (ours) {
    Item.OnDrawItem = nullptr;
    if (m && m->Styler == this) Item.OnMeasureItem = nullptr;
    auto it = FOwnerDrawBefore.find(&Item);
    const bool before = it != FOwnerDrawBefore.end() && it->second;
    if (it != FOwnerDrawBefore.end()) FOwnerDrawBefore.erase(it);
    if (Item.OwnerDraw() != before) Item.SetOwnerDraw(before);
  }
  for (int i = 0; i < Item.Count(); ++i) AttachItem(*Item.Items(i), On);
}

void TFlatMenuStyler::Attach(bool On) {
  TComponent* owner = Owner();
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* menu = dynamic_cast<TMenu*>(owner->Components(i)))
      for (int j = 0; j < menu->Items().Count(); ++j) AttachItem(*menu->Items().Items(j), On);
  }
}

TMenuPalette TFlatMenuStyler::Palette(bool& HighColour) {
  // One screen DC for the whole palette: each item of the menu bar asks
  // for it at every paint of the bar.
  TWindowDC dc(nullptr);
  int bits = DisplayBitsOverride;
  if (!bits) bits = GetDeviceCaps(dc.Get(), BITSPIXEL) * GetDeviceCaps(dc.Get(), PLANES);
  HighColour = bits > 15;
  if (FUseSystemColors) SetSystemMenuFont();
  TMenuStyleColors style{Plain(Color),         Plain(IconBackColor),  Plain(FMenuBarColor),
                         Plain(SelectColor),   Plain(SelectBorderColor), Plain(SelectFontColor),
                         Plain(DisabledColor), Plain(SeparatorColor), Plain(CheckedColor)};
  TMenuSystemColors sys{Plain(clBtnFace), Plain(clHighlight), Plain(clGrayText), Plain(clMenu)};
  TMenuPalette p = MenuPalette(HighColour, FUseSystemColors, style, sys);
  for (TColor* c : {&p.Background, &p.IconStrip, &p.Selection, &p.SelectionBorder, &p.SelectionFont, &p.Bar,
                    &p.DisabledText, &p.Checked, &p.Separator, &p.SelectLight, &p.SelectDark, &p.FaceDark,
                    &p.FaceDarker})
    *c = Nearest(dc.Get(), *c);
  return p;
}

void TFlatMenuStyler::MeasureItem(TMenuItem* Item, TCanvas& Canvas, int32_t& Width, int32_t& Height) {
  if (!FActive) return;
  Canvas.Font().Assign(*FFont);
  TMenuMeasureInput in;
  in.Separator = Item->IsLine();
  in.OnMenuBar = OnMenuBar(Item);
  in.IconWidth = IconWidth;
  const std::string text = MenuMeasureText(Item->Caption(), ShortCutToText(Item->ShortCut()));
  const SIZE s = Canvas.TextExtent(text);
  in.TextWidth = s.cx;
  in.TextHeight = s.cy;
  if (Item->Caption().find('&') != std::string::npos) in.AmpersandWidth = Canvas.TextWidth("&");
  const TMenuItemSize size = MeasureMenuItem(in);
  Width = size.Width;
  Height = size.Height;
}

void TFlatMenuStyler::DrawPopupFrame(HDC ItemDC, const TMenuPalette& P) {
  HWND menu = WindowFromDC(ItemDC);
  if (!menu) return;
  RECT wr, cr;
  GetWindowRect(menu, &wr);
  GetClientRect(menu, &cr);
  POINT origin{0, 0};
  ClientToScreen(menu, &origin);
  const int32_t left = origin.x - wr.left, top = origin.y - wr.top;
  const int32_t w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (left <= 0 && top <= 0) return;  // no frame to redraw
  HDC dc = GetWindowDC(menu);
  if (!dc) return;
  TScopeGuard release([menu, dc] { ReleaseDC(menu, dc); });
  TCanvas c;
  c.SetHandle(dc);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.Pen().SetColor(P.FaceDark);
  c.Rectangle(0, 0, w, h);
  // Inside the outline the frame takes the menu's own colours.
  for (int32_t i = 1; i < std::max(left, top); ++i) {
    c.Pen().SetColor(P.Background);
    c.Rectangle(i, i, w - i, h - i);
    c.Pen().SetColor(P.IconStrip);
    c.MoveTo(i, i);
    c.LineTo(i, h - i);
  }
  c.SetHandle(nullptr);
}

void TFlatMenuStyler::DrawItem(TMenuItem* Item, TCanvas& Canvas, const TRectI& Rect, bool Selected) {
  if (!FActive) return;
  bool high = false;
  const TMenuPalette p = Palette(high);
  Canvas.Font().Assign(*FFont);
  const bool bar = OnMenuBar(Item);
  const bool enabled = Item->Enabled();
  const int32_t strip = IconWidth;
  TRectI r = Rect;

  if (bar) {
    Canvas.Brush().SetColor(p.Bar);
    Canvas.FillRect(r);
    if (Selected && DrawSelect) {
      TRectI s{r.Left, r.Top, r.Right - 3, r.Bottom};
      Canvas.Brush().SetColor(p.IconStrip);
      Canvas.FillRect(s);
      Canvas.Brush().SetColor(p.FaceDark);
      Canvas.FrameRect(s);
      // A shadow down the right edge.
      const int amounts[3] = {10, 30, 40};
      for (int i = 0; i < 3; ++i)
        Line(Canvas, DarkenColor(p.Bar, amounts[2 - i]), s.Right + i, r.Top + 2 + i, s.Right + i, r.Bottom);
    }
  } else if (high && Gradient) {
    for (int32_t x = r.Left; x < r.Right; ++x)
      Line(Canvas, LightenColor(p.IconStrip, GradientPercent(x - r.Left, strip)), x, r.Top, x, r.Bottom);
  } else {
    Canvas.Brush().SetColor(p.Background);
    Canvas.FillRect(r);
    Canvas.Brush().SetColor(p.IconStrip);
    Canvas.FillRect({r.Left, r.Top, r.Left + strip, r.Bottom});
  }

  if (!bar && Selected && DrawSelect && enabled && !Item->IsLine()) {
    Canvas.Brush().SetColor(p.Selection);
    Canvas.FillRect(r);
    Canvas.Brush().SetColor(p.SelectionBorder);
    Canvas.FrameRect(r);
  }

  if (Item->IsLine()) {
    const int32_t y = r.Top + r.Height() / 2;
    Line(Canvas, p.Separator, r.Left + strip + 8, y, r.Right, y);
  } else {
    if (Item->Checked() && !bar) {
      // A 10 x 10 box in the middle of the strip.
      const int32_t cx = r.Left + strip / 2, cy = r.Top + r.Height() / 2;
      const TRectI box{cx - 5, cy - 5, cx + 5, cy + 5};
      Canvas.Brush().SetColor(Selected ? p.SelectDark : p.SelectLight);
      if (Item->RadioItem()) {
        Canvas.Pen().SetColor(p.SelectionBorder);
        Canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
      } else {
        Canvas.Pen().SetColor(p.Checked);
        Canvas.Rectangle(box);
        // The tick.
        for (int i = 0; i < 2; ++i) {
          Line(Canvas, clBlack, box.Left + 2, cy - 1 + i, box.Left + 4, cy + 1 + i);
          Line(Canvas, clBlack, box.Left + 4, cy + 1 + i, box.Right - 2, cy - 3 + i);
        }
      }
    }
    TColor text = FFont->Color();
    if (!enabled) text = Selected && high ? LightenColor(p.DisabledText, 10) : p.DisabledText;
    else if (bar && Selected && DrawSelect) text = Nearest(ContrastRGB(p.IconStrip, Plain(FFont->Color())));
    else if (Selected) text = p.SelectionFont;
    Canvas.Font().SetColor(text);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const int32_t th = Canvas.TextHeight("W");
    TRectI tr{bar ? r.Left + 6 : r.Left + strip + 8, r.Top + (r.Height() - th) / 2, r.Right - 4, r.Top + (r.Height() - th) / 2 + th};
    Canvas.DrawText(Item->Caption(), tr, DT_SINGLELINE | DT_LEFT);
    const std::string key = ShortCutToText(Item->ShortCut());
    if (!key.empty() && !bar) {
      TRectI kr{r.Left, tr.Top, r.Right - 10, tr.Bottom};
      Canvas.DrawText(key + " ", kr, DT_SINGLELINE | DT_RIGHT);
    }
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  if (!bar) DrawPopupFrame(Canvas.Handle(), p);
}
