// The flat menus' colour rules, their palette on high and low colour
// displays, the gradient across an item, an item's measured size, where
// its strip, image, check mark and text go, and the effects on its image.
#include <gtest/gtest.h>

#include "widgets/flatmenu/FlatMenuColors.h"

namespace {

TEST(FlatMenuColors, LightenDarkenGreyAndContrast) {
  struct TCase {
    const char* Name;
    TColor Got, Want;
  } cases[] = {
      {"lighten black by half", LightenRGB(0x000000, 50), 0x808080},
      // Half-way values round to even: 5.5 -> 6, 15.5 -> 16, 25.5 -> 26.
      {"lighten by 10", LightenRGB(0x0064C8, 10), 0x1A74CE},
      {"lighten past 100", LightenRGB(0x123456, 150), 0xFFFFFF},
      {"lighten below 0", LightenRGB(0x123456, -5), 0x123456},
      {"darken face", DarkenRGB(0xC0C0C0, 90), 0x666866},
      {"darken black stays black", DarkenRGB(0x000000, 10), 0x000000},
      {"darken by a negative amount stays within 255", DarkenRGB(0xFFFFFF, -100), 0xFFFFFF},
      {"grey", GreyRGB(0x5A3C1E, 10), 0x464646},
      {"grey at most 240", GreyRGB(0xFFFFFF, 60), 0xF0F0F0},
      {"grey at least 0", GreyRGB(0x000000, -60), 0x000000},
      {"contrast on a light fill", ContrastRGB(0xFFFFFF, 0x000001), 0x000001},
      {"contrast on a green fill", ContrastRGB(0x00D200, 0x000001), 0x000001},
      {"contrast on navy", ContrastRGB(0x800000, 0x000001), 0xF2E6E6},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Want) << c.Name << std::hex << ": " << c.Got;
}

TEST(FlatMenuColors, PaletteByDisplayDepth) {
  const TMenuSystemColors sys{0xC0C0C0, 0x800000, 0x808080, 0xD0D0D0};
  TMenuStyleColors style;
  style.SelectFont = 0x112233;
  const TMenuPalette high = MenuPalette(true, true, style, sys);
  EXPECT_EQ(high.Background, LightenRGB(0xC0C0C0, 86));
  EXPECT_EQ(high.IconStrip, LightenRGB(0xC0C0C0, 16));
  EXPECT_EQ(high.Selection, LightenRGB(0x800000, 68));
  EXPECT_EQ(high.Bar, 0xD0D0D0);
  EXPECT_EQ(high.SelectLight, LightenRGB(0x800000, 75));
  EXPECT_EQ(high.FaceDark, DarkenRGB(0xC0C0C0, 90));
  EXPECT_EQ(high.SelectionFont, 0x112233);
  // Few colours: plain white and silver shades, no tints.
  const TMenuPalette low = MenuPalette(false, true, style, sys);
  EXPECT_EQ(low.Background, 0xFFFFFF);
  EXPECT_EQ(low.Selection, 0xFFFFFF);
  EXPECT_EQ(low.SelectLight, 0xFFFFFF);
  EXPECT_EQ(low.SelectDark, 0xC0C0C0);
  EXPECT_EQ(low.IconStrip, 0xC0C0C0);
  // Without system colours the properties are used as they are.
  style.Select = 0x00FF00;
  style.Color = 0x010203;
  const TMenuPalette own = MenuPalette(true, false, style, sys);
  EXPECT_EQ(own.Background, 0x010203);
  EXPECT_EQ(own.SelectLight, LightenRGB(0x00FF00, 75));
  EXPECT_EQ(MenuPalette(false, false, style, sys).SelectDark, 0xC0C0C0);
}

TEST(FlatMenuColors, GradientAcrossAnItem) {
  struct TCase {
    int32_t Column, Strip;
    int Percent;
  } cases[] = {{0, 24, 0}, {1, 24, 3}, {19, 24, 57}, {20, 24, 58}, {60, 24, 96}, {-3, 24, 0}, {4, 0, 4}, {INT32_MAX, 24, 96}};
  for (const TCase& c : cases) EXPECT_EQ(GradientPercent(c.Column, c.Strip), c.Percent) << c.Column << "/" << c.Strip;
}

TEST(FlatMenuColors, ItemSizes) {
  struct TCase {
    const char* Name;
    TMenuMeasureInput In;
    TMenuItemSize Size;
  } cases[] = {
      {"separator", {true, false, 8, 13}, {8 + 24 + 10, 4}},
      {"plain item", {false, false, 40, 13}, {74, 23}},
      {"menu bar: no icon strip", {false, true, 40, 13}, {50, 23}},
      {"ampersand not counted", {false, false, 40, 13, 5}, {69, 23}},
      {"wide, tall image", {false, false, 40, 13, 0, 32, 32}, {82, 36}},
      {"small image: the strip", {false, false, 40, 13, 0, 16, 16}, {74, 23}},
      {"own icon width", {false, false, 40, 13, 0, 0, 0, 30}, {80, 23}},
  };
  for (const TCase& c : cases) {
    const TMenuItemSize s = MeasureMenuItem(c.In);
    EXPECT_EQ(s, c.Size) << c.Name << ": " << s.Width << "x" << s.Height;
  }
  EXPECT_EQ(MenuMeasureText("&Save", "Ctrl+S"), "&SaveWWWCtrl+S");
  EXPECT_EQ(MenuMeasureText("E&xit", ""), "E&xit");
}

TEST(FlatMenuColors, WhereAnItemsPartsGo) {
  const TRectI item{0, 0, 120, 24};
  struct TCase {
    const char* Name;
    int32_t IconWidth, ImageWidth, ImageHeight;
    bool RightToLeft;
    TMenuItemLayout Want;
  } cases[] = {
      {"no image: a 10 x 10 box", 24, 0, 0, false, {{0, 0, 24, 24}, {}, {7, 7, 17, 17}, 32}},
      {"an image that fits: centred", 24, 16, 16, false, {{0, 0, 24, 24}, {4, 4, 20, 20}, {1, 2, 21, 22}, 32}},
      {"as wide as the strip", 24, 24, 10, false, {{0, 0, 24, 24}, {0, 7, 24, 17}, {1, 2, 21, 22}, 32}},
      {"wider: the strip widens", 24, 30, 20, false, {{0, 0, 34, 24}, {2, 4, 32, 24}, {1, 2, 31, 22}, 42}},
      {"right to left", 24, 16, 16, true, {{96, 0, 120, 24}, {100, 4, 116, 20}, {99, 2, 119, 22}, 88}},
      {"right to left, wider", 24, 30, 20, true, {{86, 0, 120, 24}, {88, 4, 118, 24}, {89, 2, 119, 22}, 78}},
      {"right to left, no image", 24, 0, 0, true, {{96, 0, 120, 24}, {}, {103, 7, 113, 17}, 88}},
  };
  for (const TCase& c : cases) {
    const TMenuItemLayout l = LayoutMenuItem(item, c.IconWidth, c.ImageWidth, c.ImageHeight, c.RightToLeft);
    EXPECT_EQ(l.Strip, c.Want.Strip) << c.Name << ": " << RectText(l.Strip);
    EXPECT_EQ(l.Image, c.Want.Image) << c.Name << ": " << RectText(l.Image);
    EXPECT_EQ(l.CheckCell, c.Want.CheckCell) << c.Name << ": " << RectText(l.CheckCell);
    EXPECT_EQ(l.TextEdge, c.Want.TextEdge) << c.Name;
  }
}

TEST(FlatMenuColors, ImageEffectsWorkOncePerRunOfEqualPixels) {
  // 4 x 2, the bottom-left colour (5) transparent:
  //   1 1 2 5
  //   5 2 2 1
  TImagePixels px{4, 2, {1, 1, 2, 5, 5, 2, 2, 1}, {}};
  KeyOnBottomLeft(px);
  EXPECT_EQ(px.Own, (std::vector<uint8_t>{1, 1, 1, 0, 0, 1, 1, 1}));
  std::vector<TColor> asked;
  MapOwnPixels(px, [&](TColor C) {
    asked.push_back(C);
    return C + 100;
  });
  // Runs 1 1 | 2 | (transparent) | 2 2 | 1: the transparent pixels between
  // two 2s do not start a new run.
  EXPECT_EQ(asked, (std::vector<TColor>{1, 2, 1}));
  EXPECT_EQ(px.Pixels, (std::vector<TColor>{101, 101, 102, 5, 5, 102, 102, 101})) << "transparent pixels kept";

  // Short or empty pictures are left alone.
  TImagePixels empty;
  KeyOnBottomLeft(empty);
  MapOwnPixels(empty, [](TColor C) { return C; });
  EXPECT_TRUE(empty.Own.empty());
  TImagePixels cut{4, 4, {1, 2}, {}};
  KeyOnBottomLeft(cut);
  EXPECT_EQ(cut.Own, (std::vector<uint8_t>{1, 1})) << "no bottom-left pixel: nothing keyed";
}

}  // namespace
