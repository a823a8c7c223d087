#include "widgets/flatmenu/FlatMenuColors.h"

#include <algorithm>
#include <cmath>

namespace {

int R(TColor c) { return c & 0xFF; }
int G(TColor c) { return (c >> 8) & 0xFF; }
int B(TColor c) { return (c >> 16) & 0xFF; }
TColor RGBOf(int r, int g, int b) {
  return static_cast<TColor>(std::clamp(r, 0, 255) | std::clamp(g, 0, 255) << 8 | std::clamp(b, 0, 255) << 16);
}

constexpr TColor kWhite = 0xFFFFFF, kSilver = 0xC0C0C0;

}  // namespace

TColor LightenRGB(TColor RGB, int Percent) {
  const int p = std::clamp(Percent, 0, 100);
  // Half-way values round to even, as the original's rounding did.
  auto up = [p](int c) { return c + static_cast<int>(std::nearbyint((255 - c) * p / 100.0)); };
  return RGBOf(up(R(RGB)), up(G(RGB)), up(B(RGB)));
}

TColor DarkenRGB(TColor RGB, int Amount) {
  return RGBOf(R(RGB) - Amount, G(RGB) - Amount + 2, B(RGB) - Amount);
}

TColor GreyRGB(TColor RGB, int Amount) {
  const int g = std::clamp((R(RGB) + G(RGB) + B(RGB)) / 3 + Amount, 0, 240);
  return RGBOf(g, g, g);
}

TColor ContrastRGB(TColor RGB, TColor FontRGB) {
  if ((R(RGB) + B(RGB)) / 2 > 150 || G(RGB) > 200) return FontRGB;
  return LightenRGB(RGB, 90);
}

TMenuPalette MenuPalette(bool HighColour, bool UseSystemColors, const TMenuStyleColors& Style,
                         const TMenuSystemColors& System) {
  TMenuPalette p;
  if (!UseSystemColors) {
    p.Background = Style.Color;
    p.IconStrip = Style.IconBack;
    p.Selection = Style.Select;
    p.SelectionBorder = Style.SelectBorder;
    p.SelectionFont = Style.SelectFont;
    p.Bar = Style.MenuBar;
    p.DisabledText = Style.Disabled;
    p.Checked = Style.Checked;
    p.Separator = Style.Separator;
    if (HighColour) {
      p.SelectLight = LightenRGB(Style.Select, 75);
      p.SelectDark = LightenRGB(Style.Select, 50);
      p.FaceDark = DarkenRGB(System.BtnFace, 90);
      p.FaceDarker = DarkenRGB(System.BtnFace, 76);
    } else {
      p.SelectLight = kWhite;
      p.SelectDark = kSilver;
      p.FaceDark = System.GrayText;
      p.FaceDarker = System.GrayText;
    }
    return p;
  }
  if (HighColour) {
    p.Background = LightenRGB(System.BtnFace, 86);
    p.IconStrip = LightenRGB(System.BtnFace, 16);
    p.Selection = LightenRGB(System.Highlight, 68);
    p.SelectionBorder = System.Highlight;
    p.Bar = System.Menu;
    p.DisabledText = LightenRGB(System.GrayText, 10);
    p.Separator = LightenRGB(System.GrayText, 25);
    p.Checked = System.Highlight;
    p.SelectLight = LightenRGB(System.Highlight, 75);
    p.SelectDark = LightenRGB(System.Highlight, 50);
    p.FaceDark = DarkenRGB(System.BtnFace, 90);
    p.FaceDarker = DarkenRGB(System.BtnFace, 76);
  } else {
    p.Background = kWhite;
    p.IconStrip = System.BtnFace;
    p.Selection = kWhite;
    p.SelectionBorder = System.Highlight;
    p.Bar = System.BtnFace;
    p.DisabledText = System.GrayText;
    p.Separator = System.GrayText;
    p.Checked = System.Highlight;
    p.SelectLight = kWhite;
    p.SelectDark = kSilver;
    p.FaceDark = System.GrayText;
    p.FaceDarker = System.GrayText;
  }
  p.SelectionFont = Style.SelectFont;
  return p;
}

int GradientPercent(int32_t Column, int32_t StripWidth) {
  if (Column <= 0) return 0;
  // Steep across the strip, then gentle.
  const int64_t steep = std::clamp<int64_t>(int64_t{StripWidth} - 5, 0, Column);
  const int64_t p = steep * 3 + (int64_t{Column} - steep);
  return static_cast<int>(std::min<int64_t>(p, 96));
}

std::string MenuMeasureText(const std::string& Caption, const std::string& ShortCutText) {
  return ShortCutText.empty() ? Caption : Caption + "WWW" + ShortCutText;
}

TMenuItemSize MeasureMenuItem(const TMenuMeasureInput& In) {
  int64_t icon = std::max(In.ImageWidth, 0);
  if (!In.OnMenuBar) icon = std::max<int64_t>(icon, In.IconWidth);
  const int64_t w = int64_t{In.TextWidth} - In.AmpersandWidth + icon + 10;
  int64_t h;
  if (In.Separator) {
    h = 4;
  } else {
    h = In.TextHeight + static_cast<int64_t>(std::nearbyint(0.75 * In.TextHeight));
    if (In.ImageHeight > 0) h = std::max<int64_t>(h, int64_t{In.ImageHeight} + 4);
  }
  return {static_cast<int32_t>(std::clamp<int64_t>(w, 0, INT32_MAX)),
          static_cast<int32_t>(std::clamp<int64_t>(h, 0, INT32_MAX))};
}

TMenuItemLayout LayoutMenuItem(const TRectI& Item, int32_t IconWidth, int32_t ImageWidth, int32_t ImageHeight,
                               bool RightToLeft) {
  TMenuItemLayout l;
  const int32_t w = std::max(ImageWidth, 0), h = std::max(ImageHeight, 0);
  const bool image = w > 0 && h > 0;
  const bool fits = w <= IconWidth;
  const int32_t strip = fits ? std::max(IconWidth, 0) : w + 4;
  l.Strip = RightToLeft ? TRectI{Item.Right - strip, Item.Top, Item.Right, Item.Bottom}
                        : TRectI{Item.Left, Item.Top, Item.Left + strip, Item.Bottom};
  if (image) {
    int32_t x, y;
    if (fits) {
      x = l.Strip.Left + (strip - w) / 2;
      y = Item.Top + (Item.Height() - h) / 2;
    } else {
      x = RightToLeft ? l.Strip.Right - 2 - w : l.Strip.Left + 2;
      y = Item.Top + 4;
    }
    l.Image = {x, y, x + w, y + h};
    l.CheckCell = RightToLeft ? TRectI{l.Strip.Left + 3, Item.Top + 2, l.Strip.Right - 1, Item.Bottom - 2}
                              : TRectI{l.Strip.Left + 1, Item.Top + 2, l.Strip.Right - 3, Item.Bottom - 2};
  } else {
    const int32_t cx = l.Strip.Left + strip / 2, cy = Item.Top + Item.Height() / 2;
    l.CheckCell = {cx - 5, cy - 5, cx + 5, cy + 5};
  }
  l.TextEdge = RightToLeft ? l.Strip.Left - 8 : l.Strip.Right + 8;
  return l;
}

void KeyOnBottomLeft(TImagePixels& Image) {
  const size_t n = Image.Pixels.size();
  Image.Own.assign(n, 1);
  if (Image.Width <= 0 || Image.Height <= 0) return;
  const size_t bottomLeft = static_cast<size_t>(Image.Height - 1) * static_cast<size_t>(Image.Width);
  if (bottomLeft >= n) return;
  const TColor key = Image.Pixels[bottomLeft];
  for (size_t i = 0; i < n; ++i) Image.Own[i] = Image.Pixels[i] != key;
}

void MapOwnPixels(TImagePixels& Image, const std::function<TColor(TColor)>& Map) {
  bool any = false;
  TColor last = 0, mapped = 0;
  for (size_t i = 0; i < Image.Pixels.size() && i < Image.Own.size(); ++i) {
    if (!Image.Own[i]) continue;
    const TColor c = Image.Pixels[i];
    if (!any || c != last) {
      any = true;
      last = c;
      mapped = Map(c);
    }
    Image.Pixels[i] = mapped;
  }
}
