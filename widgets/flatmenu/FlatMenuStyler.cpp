#include "widgets/flatmenu/FlatMenuStyler.h"

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/ToolBar.h"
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

struct TStyledToolDraw {
  TFlatMenuStyler* Styler;
  void operator()(TToolBar* Sender, TToolButton* Button, TCustomDrawState State, bool& DefaultDraw) const {
    const TRectI r = Button->BoundsRect();
    Styler->DrawToolButton(Sender, Button, Sender->Canvas(), r, State);
    DefaultDraw = false;
  }
};

bool OnMenuBar(const TMenuItem* Item) { return dynamic_cast<TMainMenu*>(Item->GetParentComponent()) != nullptr; }

// The menu an item is in.
TMenu* MenuOf(const TMenuItem* Item) {
  while (Item->Parent() && Item->Parent()->Parent()) Item = Item->Parent();
  return dynamic_cast<TMenu*>(Item->GetParentComponent());
}

constexpr uint8_t ArabicCharset = 178;

void Line(TCanvas& C, TColor Colour, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  C.Pen().SetColor(Colour);
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

}  // namespace

TColor LightenColor(TColor Color, int Percent) { return Nearest(LightenRGB(Plain(Color), Percent)); }
TColor DarkenColor(TColor Color, int Amount) { return Nearest(DarkenRGB(Plain(Color), Amount)); }
TColor GreyColor(TColor Color, int Amount) { return Nearest(GreyRGB(Plain(Color), Amount)); }

namespace {

// The menu bar's selected item, and a menu button open under it: the icon
// strip's colour framed, with a shadow down the right edge.
void DrawOpenBarItem(TCanvas& Canvas, const TMenuPalette& p, const TRectI& r) {
  const TRectI s{r.Left, r.Top, r.Right - 3, r.Bottom};
  Canvas.Brush().SetColor(p.IconStrip);
  Canvas.FillRect(s);
  Canvas.Brush().SetColor(p.FaceDark);
  Canvas.FrameRect(s);
  const int amounts[3] = {10, 30, 40};
  for (int i = 0; i < 3; ++i)
    Line(Canvas, DarkenColor(p.Bar, amounts[2 - i]), s.Right + i, r.Top + 2 + i, s.Right + i, r.Bottom);
}

// An item's or a button's image: one of an image list, or a bitmap of the
// item's own.
struct TItemImage {
  TImageList* List = nullptr;
  int Index = -1;
  TBitmap* Bitmap = nullptr;
  int32_t Width() const { return List ? List->Width() : Bitmap ? Bitmap->Width() : 0; }
  int32_t Height() const { return List ? List->Height() : Bitmap ? Bitmap->Height() : 0; }
  explicit operator bool() const { return List || Bitmap; }
};

TItemImage ImageOf(TMenuItem* Item) {
  TImageList* list = Item->GetImageList();
  if (list && Item->ImageIndex() >= 0 && Item->ImageIndex() < list->Count()) return {list, Item->ImageIndex(), nullptr};
  if (Item->HasBitmap()) return {nullptr, -1, &Item->Bitmap()};
  return {};
}

TColor PixelAt(TBitmap& B, int32_t X, int32_t Y) {
  const uint8_t* p = B.ScanLine(Y) + static_cast<size_t>(X) * 4;
  return static_cast<TColor>(p[2] | p[1] << 8 | p[0] << 16);
}

// A copy of the image to work the effects on.
TImagePixels PixelsOf(const TItemImage& Image) {
  TImagePixels px;
  px.Width = Image.Width();
  px.Height = Image.Height();
  const int32_t w = px.Width, h = px.Height;
  if (w <= 0 || h <= 0) return px;
  px.Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (Image.List) {
    // The image over white and over black: the pixels that differ are
    // transparent, the others its own.
    auto over = [&](TColor Back) {
      auto b = std::make_unique<TBitmap>();
      b->SetPixelFormat(TPixelFormat::pf32bit);
      b->SetSize(w, h);
      b->Canvas().Brush().SetColor(Back);
      b->Canvas().FillRect({0, 0, w, h});
      ImageList_DrawEx(Image.List->Handle(), Image.Index, b->Canvas().Handle(), 0, 0, w, h, CLR_NONE, CLR_NONE,
                       ILD_TRANSPARENT);
      return b;
    };
    const auto white = over(clWhite), black = over(clBlack);
    px.Own.resize(px.Pixels.size());
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        const TColor c = PixelAt(*white, x, y);
        px.Pixels[i] = c;
        px.Own[i] = c == PixelAt(*black, x, y);
      }
    return px;
  }
  TBitmap copy;
  copy.Assign(*Image.Bitmap);
  copy.Transparent = false;
  copy.SetPixelFormat(TPixelFormat::pf32bit);
  copy.FreeCanvas();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      px.Pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = PixelAt(copy, x, y);
  KeyOnBottomLeft(px);
  return px;
}

// The image's own pixels onto DC at X, Y; the rest is left as it is.
void DrawPixels(HDC DC, const TImagePixels& Px, int32_t X, int32_t Y) {
  const int32_t w = Px.Width, h = Px.Height;
  if (w <= 0 || h <= 0) return;
  // The colours with black where transparent, and a mask white there:
  // ANDed with the mask the image's place turns black, ORed with the
  // colours it takes them.
  TBitmap colour, mask;
  colour.SetPixelFormat(TPixelFormat::pf32bit);
  colour.SetSize(w, h);
  mask.SetPixelFormat(TPixelFormat::pf1bit);
  mask.SetSize(w, h);
  mask.SetPaletteEntries({{0, 0, 0, 0}, {255, 255, 255, 0}});
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* c = colour.ScanLine(y);
    uint8_t* m = mask.ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      const TColor p = Px.Own[i] ? Px.Pixels[i] : 0;
      c[x * 4] = static_cast<uint8_t>(p >> 16);
      c[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
      c[x * 4 + 2] = static_cast<uint8_t>(p);
      c[x * 4 + 3] = 0;
      if (!Px.Own[i]) m[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  const COLORREF text = SetTextColor(DC, RGB(0, 0, 0)), back = SetBkColor(DC, RGB(255, 255, 255));
  BitBlt(DC, X, Y, w, h, mask.Canvas().Handle(), 0, 0, SRCAND);
  BitBlt(DC, X, Y, w, h, colour.Canvas().Handle(), 0, 0, SRCPAINT);
  SetTextColor(DC, text);
  SetBkColor(DC, back);
}

// The image at X, Y as the menus show it: faded at rest (high colour
// only), greyed when disabled, raised a pixel up and left over its
// silhouette when selected; as it is when checked.
void DrawImage(TCanvas& Canvas, const TItemImage& Image, int32_t X, int32_t Y, bool Enabled, bool Selected, bool Checked,
               bool HighColour, TColor ShadowBase) {
  TImagePixels px = PixelsOf(Image);
  HDC dc = Canvas.Handle();
  if (Selected && Enabled && !Checked) {
    TImagePixels shadow = px;
    const TColor s = DarkenColor(ShadowBase, 50);
    MapOwnPixels(shadow, [s](TColor) { return s; });
    DrawPixels(dc, shadow, X + 2, Y + 2);
    --X;
    --Y;
  }
  if (!Enabled) {
    const int amount = Selected ? 70 : 60;
    MapOwnPixels(px, [amount](TColor c) { return GreyColor(c, amount); });
  } else if (!Selected && !Checked && HighColour) {
    MapOwnPixels(px, [](TColor c) { return LightenColor(c, 30); });
  }
  DrawPixels(dc, px, X, Y);
}

}  // namespace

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
  if (AutoDetect && Operation == TOperation::opInsert &&
      (dynamic_cast<TMenuItem*>(AComponent) || dynamic_cast<TToolButton*>(AComponent)))
    SetActive(true);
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

bool TFlatMenuStyler::IsStyled(const TToolBar* ToolBar) const {
  const TStyledToolDraw* d = ToolBar->OnCustomDrawButton.target<TStyledToolDraw>();
  return d && d->Styler == this;
}

void TFlatMenuStyler::AttachToolBar(TToolBar& ToolBar, bool On) {
  const bool ours = IsStyled(&ToolBar);
  if (On) {
    if (!ToolBar.Flat()) ToolBar.SetFlat(true);
    if (!ours && (!ToolBar.OnCustomDrawButton || FOverrideOwnerDraw)) ToolBar.OnCustomDrawButton = TStyledToolDraw{this};
  } else if (ours) {
    ToolBar.OnCustomDrawButton = nullptr;
  }
  if (ToolBar.HandleAllocated()) ToolBar.Invalidate();
}

void TFlatMenuStyler::Attach(bool On) {
  TComponent* owner = Owner();
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* menu = dynamic_cast<TMenu*>(owner->Components(i)))
      for (int j = 0; j < menu->Items().Count(); ++j) AttachItem(*menu->Items().Items(j), On);
    if (auto* bar = dynamic_cast<TToolBar*>(owner->Components(i))) AttachToolBar(*bar, On);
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

void TFlatMenuStyler::SelectItemFont(const TMenuItem* Item, TCanvas& Canvas) const {
  Canvas.Font().Assign(*FFont);
  if (Item->Default()) Canvas.Font().SetStyle(Canvas.Font().Style() | fsBold);
}

void TFlatMenuStyler::MeasureItem(TMenuItem* Item, TCanvas& Canvas, int32_t& Width, int32_t& Height) {
  if (!FActive) return;
  SelectItemFont(Item, Canvas);
  TMenuMeasureInput in;
  in.Separator = Item->IsLine();
  in.OnMenuBar = OnMenuBar(Item);
  in.IconWidth = IconWidth;
  const std::string text = MenuMeasureText(Item->Caption(), ShortCutToText(Item->ShortCut()));
  const SIZE s = Canvas.TextExtent(text);
  in.TextWidth = s.cx;
  in.TextHeight = s.cy;
  if (Item->Caption().find('&') != std::string::npos) in.AmpersandWidth = Canvas.TextWidth("&");
  if (!in.Separator)
    if (const TItemImage image = ImageOf(Item)) {
      in.ImageWidth = image.Width();
      in.ImageHeight = image.Height();
    }
  const TMenuItemSize size = MeasureMenuItem(in);
  Width = size.Width;
  Height = size.Height;
}

void TFlatMenuStyler::DrawPopupFrame(HDC ItemDC, const TMenuPalette& P, bool RightToLeft) {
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
    const int32_t x = RightToLeft ? w - 1 - i : i;
    c.MoveTo(x, i);
    c.LineTo(x, h - i);
  }
  c.SetHandle(nullptr);
}

void TFlatMenuStyler::DrawToolButton(TToolBar* ToolBar, TToolButton* Button, TCanvas& Canvas, const TRectI& Rect,
                                     uint32_t State) {
  bool high = false;
  const TMenuPalette p = Palette(high);
  Canvas.Font().Assign(*FFont);
  const TRectI r = Rect;
  const bool hot = State & cdsHot, pressed = State & cdsSelected;
  const bool checked = (State & cdsChecked) || Button->Down();
  const bool enabled = Button->Enabled() && !(State & cdsDisabled);
  const bool dropdownStyle = Button->Style() == TToolButtonStyle::tbsDropDown;
  const bool menuButton = Button->DropdownMenu() != nullptr;

  if (Button->Style() == TToolButtonStyle::tbsSeparator) {
    const int32_t x = r.Left + r.Width() / 2;
    Line(Canvas, p.Separator, x, r.Top + 2, x, r.Bottom - 2);
    return;
  }
  bool outline = true;
  // At rest a button shows the bar under it; one with a menu the menu
  // bar's colour.
  if (menuButton) {
    Canvas.Brush().SetColor(p.Bar);
    Canvas.FillRect(r);
  }
  if (menuButton && !dropdownStyle && pressed) {
    // Open: the look of the menu bar's selected item.
    DrawOpenBarItem(Canvas, p, r);
    outline = false;
  } else if (hot && enabled) {
    Canvas.Brush().SetColor(checked || pressed ? p.SelectDark : p.Selection);
    Canvas.FillRect(r);
  } else if (checked) {
    Canvas.Brush().SetColor(p.SelectLight);
    Canvas.FillRect(r);
  } else if (pressed) {
    Canvas.Brush().SetColor(p.Selection);
    Canvas.FillRect(r);
  } else {
    outline = false;  // at rest: the bar's colour only
  }
  if (outline) {
    Canvas.Brush().SetColor(p.SelectionBorder);
    if (dropdownStyle) {
      Canvas.FrameRect({r.Left, r.Top + 1, r.Right - 13, r.Bottom - 1});
      Canvas.FrameRect({r.Right - 14, r.Top + 1, r.Right - 1, r.Bottom - 1});
    } else {
      Canvas.FrameRect({r.Left, r.Top + 1, r.Right - 1, r.Bottom - 1});
    }
  }
  const int32_t body = dropdownStyle ? r.Right - 13 : r.Right;
  TImageList* images = ToolBar ? ToolBar->Images() : nullptr;
  const bool image = images && Button->ImageIndex() >= 0 && Button->ImageIndex() < images->Count();
  int32_t textLeft = r.Left + 4;
  if (image) {
    const bool showCaption = ToolBar->ShowCaptions() && !Button->Caption().empty();
    const int32_t x = showCaption ? r.Left + 4 : r.Left + (body - r.Left - images->Width()) / 2;
    const int32_t y = r.Top + (r.Height() - images->Height()) / 2;
    const TColor shadowBase = high && !FUseSystemColors ? LightenColor(SelectColor, 68) : p.Selection;
    DrawImage(Canvas, {images, Button->ImageIndex(), nullptr}, x, y, enabled, hot && enabled, checked, high, shadowBase);
    textLeft = x + images->Width() + 4;
  }
  if (ToolBar && ToolBar->ShowCaptions() && !Button->Caption().empty()) {
    TColor text = FFont->Color();
    if (!enabled) text = hot && high ? LightenColor(p.DisabledText, 10) : p.DisabledText;
    else if (hot) text = p.SelectionFont;
    Canvas.Font().SetColor(text);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRectI tr{image ? textLeft : r.Left + 4, r.Top, body - 2, r.Bottom};
    Canvas.DrawText(Button->Caption(), tr, DT_SINGLELINE | DT_VCENTER | (image ? DT_LEFT : DT_CENTER));
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  if (dropdownStyle) {
    // A black triangle of three lines, 5, 3 and 1 pixels wide.
    const int32_t x = r.Right - 10, y = r.Top + r.Height() / 2 - 1;
    for (int i = 0; i < 3; ++i) Line(Canvas, clBlack, x - 2 + i, y + i, x + 3 - i, y + i);
  }
}

void TFlatMenuStyler::DrawItem(TMenuItem* Item, TCanvas& Canvas, const TRectI& Rect, bool Selected) {
  if (!FActive) return;
  bool high = false;
  const TMenuPalette p = Palette(high);
  SelectItemFont(Item, Canvas);
  const bool bar = OnMenuBar(Item);
  const TMenu* menu = MenuOf(Item);
  const bool rtl = menu && menu->IsRightToLeft();
  if (rtl) Canvas.Font().SetCharset(ArabicCharset);
  const bool enabled = Item->Enabled();
  const TItemImage image = Item->IsLine() ? TItemImage{} : ImageOf(Item);
  TRectI r = Rect;
  // The icon strip: on the left, on the right of a right-to-left menu.
  const TMenuItemLayout l = LayoutMenuItem(r, IconWidth, image.Width(), image.Height(), rtl);
  const TRectI& stripRect = l.Strip;
  const int32_t strip = stripRect.Width();

  if (bar) {
    Canvas.Brush().SetColor(p.Bar);
    Canvas.FillRect(r);
    if (Selected && DrawSelect) DrawOpenBarItem(Canvas, p, r);
  } else if (high && Gradient) {
    // Lightening away from the strip's outer edge.
    for (int32_t x = r.Left; x < r.Right; ++x) {
      const int32_t column = rtl ? r.Right - 1 - x : x - r.Left;
      Line(Canvas, LightenColor(p.IconStrip, GradientPercent(column, strip)), x, r.Top, x, r.Bottom);
    }
  } else {
    Canvas.Brush().SetColor(p.Background);
    Canvas.FillRect(r);
    Canvas.Brush().SetColor(p.IconStrip);
    Canvas.FillRect(stripRect);
  }

  if (!bar && Selected && DrawSelect && enabled && !Item->IsLine()) {
    Canvas.Brush().SetColor(p.Selection);
    Canvas.FillRect(r);
    Canvas.Brush().SetColor(p.SelectionBorder);
    Canvas.FrameRect(r);
  }

  if (Item->IsLine()) {
    const int32_t y = r.Top + r.Height() / 2;
    if (rtl) Line(Canvas, p.Separator, r.Left, y, l.TextEdge, y);
    else Line(Canvas, p.Separator, l.TextEdge, y, r.Right, y);
  } else {
    if (Item->Checked() && !bar) {
      const TRectI& cell = l.CheckCell;
      Canvas.Brush().SetColor(Selected ? p.SelectDark : p.SelectLight);
      if (image) {
        // The image stays as it is, framed: rounded for a radio item.
        Canvas.Pen().SetColor(p.SelectionBorder);
        if (Item->RadioItem()) Canvas.RoundRect(cell.Left, cell.Top, cell.Right, cell.Bottom, 6, 6);
        else Canvas.Rectangle(cell);
      } else if (Item->RadioItem()) {
        Canvas.Pen().SetColor(p.SelectionBorder);
        Canvas.Ellipse(cell.Left, cell.Top, cell.Right, cell.Bottom);
      } else {
        Canvas.Pen().SetColor(p.Checked);
        Canvas.Rectangle(cell);
        // The tick.
        const int32_t cy = cell.Top + 5;
        for (int i = 0; i < 2; ++i) {
          Line(Canvas, clBlack, cell.Left + 2, cy - 1 + i, cell.Left + 4, cy + 1 + i);
          Line(Canvas, clBlack, cell.Left + 4, cy + 1 + i, cell.Right - 2, cy - 3 + i);
        }
      }
    }
    int32_t barText = r.Left + 6;
    if (image) {
      TRectI at = l.Image;
      if (bar) {
        // No strip on the bar: the image leads the caption.
        const int32_t x = r.Left + 2, y = r.Top + (r.Height() - image.Height()) / 2;
        at = {x, y, x + image.Width(), y + image.Height()};
        barText = at.Right + 4;
      }
      DrawImage(Canvas, image, at.Left, at.Top, enabled, Selected, Item->Checked() && !bar, high, p.Selection);
    }
    TColor text = FFont->Color();
    if (!enabled) text = Selected && high ? LightenColor(p.DisabledText, 10) : p.DisabledText;
    else if (bar && Selected && DrawSelect) text = Nearest(ContrastRGB(p.IconStrip, Plain(FFont->Color())));
    else if (Selected) text = p.SelectionFont;
    Canvas.Font().SetColor(text);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const int32_t th = Canvas.TextHeight("W");
    const int32_t top = r.Top + (r.Height() - th) / 2;
    TRectI tr = bar   ? TRectI{barText, top, r.Right - 4, top + th}
                : rtl ? TRectI{r.Left + 4, top, l.TextEdge, top + th}
                      : TRectI{l.TextEdge, top, r.Right - 4, top + th};
    Canvas.DrawText(Item->Caption(), tr, DT_SINGLELINE | (rtl ? DT_RIGHT | DT_RTLREADING : DT_LEFT));
    const std::string key = ShortCutToText(Item->ShortCut());
    if (!key.empty() && !bar) {
      // The shortcut 10 pixels inside the edge away from the strip.
      TRectI kr = rtl ? TRectI{r.Left + 10, tr.Top, r.Right, tr.Bottom} : TRectI{r.Left, tr.Top, r.Right - 10, tr.Bottom};
      Canvas.DrawText(key + " ", kr, DT_SINGLELINE | (rtl ? DT_LEFT | DT_RTLREADING : DT_RIGHT));
    }
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  if (!bar) DrawPopupFrame(Canvas.Handle(), p, rtl);
}
