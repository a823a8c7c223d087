// The flat menus' colours and sizes without a device: the lighten, darken
// and grey rules on plain 0x00BBGGRR colours, the working palette for high
// and low colour displays, the gradient across an item, an item's measured
// size and where its parts go, and the effects on an item's image. The
// menu styler maps each colour to the nearest one the device shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/UITypes.h"

// Each channel c becomes c + round((255 - c) * Percent / 100); Percent is
// taken between 0 and 100.
TColor LightenRGB(TColor RGB, int Percent);
// Red and blue lose Amount, green Amount - 2; each kept within 0..255.
TColor DarkenRGB(TColor RGB, int Amount);
// A grey of the channels' mean plus Amount, at most 240.
TColor GreyRGB(TColor RGB, int Amount);
// Text on a selected menu-bar item filled with RGB: the font colour on a
// light fill, else a light shade of the fill.
TColor ContrastRGB(TColor RGB, TColor FontRGB);

// System colours as plain RGB, read by the caller.
struct TMenuSystemColors {
  TColor BtnFace = 0xC0C0C0, Highlight = 0x800000, GrayText = 0x808080, Menu = 0xC0C0C0;
};

// The styler's own colour properties, as plain RGB.
struct TMenuStyleColors {
  TColor Color = 0xC0C0C0, IconBack = 0xC0C0C0, MenuBar = 0xC0C0C0, Select = 0x800000, SelectBorder = 0x800000,
         SelectFont = 0, Disabled = 0x808080, Separator = 0xC0C0C0, Checked = 0x800000;
};

struct TMenuPalette {
  TColor Background = 0, IconStrip = 0, Selection = 0, SelectionBorder = 0, SelectionFont = 0, Bar = 0,
         DisabledText = 0, Checked = 0, Separator = 0;
  TColor SelectLight = 0, SelectDark = 0;  // checked fills: the lighter, and the darker while selected
  TColor FaceDark = 0, FaceDarker = 0;     // the button face darkened: outlines
  bool operator==(const TMenuPalette&) const = default;
};

// The palette items are drawn with. HighColour: more than 15 bits per
// pixel. With system colours the palette follows the system's; without,
// the properties.
TMenuPalette MenuPalette(bool HighColour, bool UseSystemColors, const TMenuStyleColors& Style,
                         const TMenuSystemColors& System);

// The percentage the icon strip's colour is lightened by in column Column
// (0 at the strip's outer edge): 3 more a column across the strip up to 5
// pixels before its far edge, 1 more after, at most 96.
int GradientPercent(int32_t Column, int32_t StripWidth);

// What a menu item is measured as: its caption and, with a shortcut,
// "WWW" and the shortcut's text as room between them.
std::string MenuMeasureText(const std::string& Caption, const std::string& ShortCutText);

struct TMenuMeasureInput {
  bool Separator = false;
  bool OnMenuBar = false;
  int32_t TextWidth = 0, TextHeight = 0;  // of MenuMeasureText in the styler's font
  int32_t AmpersandWidth = 0;             // "&" when the caption holds one, else 0
  int32_t ImageWidth = 0, ImageHeight = 0;  // 0 without an image
  int32_t IconWidth = 24;
};

struct TMenuItemSize {
  int32_t Width = 0, Height = 0;
  bool operator==(const TMenuItemSize&) const = default;
};

TMenuItemSize MeasureMenuItem(const TMenuMeasureInput& In);

// Where a popup item's parts go (the menu bar's items have no strip).
struct TMenuItemLayout {
  // IconWidth wide, or the image's width + 4 for a wider image; on the
  // right of a right-to-left menu.
  TRectI Strip;
  // Empty without an image: centred in the strip when it fits, else 2
  // pixels from the strip's edge and 4 below the item's top.
  TRectI Image;
  // Where a check mark goes: with an image the strip less 1 pixel on its
  // outer side, 3 on its inner side and 2 above and below; without one a
  // 10 x 10 box in the middle of the strip.
  TRectI CheckCell;
  // The text's near edge: 8 pixels past the strip (its left edge, or its
  // right edge in a right-to-left menu).
  int32_t TextEdge = 0;
  bool operator==(const TMenuItemLayout&) const = default;
};

// ImageWidth 0: no image.
TMenuItemLayout LayoutMenuItem(const TRectI& Item, int32_t IconWidth, int32_t ImageWidth, int32_t ImageHeight,
                               bool RightToLeft);

// An item image as the effects work on it: its pixels row by row from the
// top (0x00BBGGRR), and which of them are its own; the others are
// transparent.
struct TImagePixels {
  int32_t Width = 0, Height = 0;
  std::vector<TColor> Pixels;
  std::vector<uint8_t> Own;
};

// A bitmap of the item's own: the pixels that differ from the bottom-left
// one are its own, that colour is transparent.
void KeyOnBottomLeft(TImagePixels& Image);

// Each own pixel becomes Map of its colour (grey-out, fade, silhouette).
// Map is asked once per run of equal pixels: it asks the device for the
// nearest colour it shows.
void MapOwnPixels(TImagePixels& Image, const std::function<TColor(TColor)>& Map);
