// The shortcut bar's geometry: where its tabs, button area, buttons and
// scroll arrows lie for a given size, and what a point hits. Pure
// arithmetic on client coordinates, shared by the control's painting and
// mouse handling; portable, so it is tested as tables.
//
// Tabs run down from the top; the open panel's buttons fill the space
// below its tab, and the tabs after it sit at the bottom. Only whole
// buttons show, and none under a shown scroll arrow. Rectangles are
// half-open as Win32 has them: a point on the right or bottom edge lies
// outside.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/UITypes.h"

// At most this many panels get a tab; the rest are not shown.
inline constexpr int FthMaxPanels = 128;

struct TFthLayoutInput {
  int32_t Width = 0, Height = 0;  // client area
  int32_t TabHeight = 22;
  int PanelCount = 0;
  int PanelIndex = -1;  // the open panel; none when out of range
  // The open panel.
  int ButtonCount = 0;
  bool SmallImages = false;
  bool HasImages = false;  // its image list is assigned
  int32_t ImageWidth = 0, ImageHeight = 0;
  int32_t TextHeight = 0;  // height of "A" in the bar's font
  int FirstVisible = 0;    // scroll position, clamped into range
};

struct TFthButtonRects {
  int Index = -1;  // the button's index in its panel
  TRectI Item;
  TRectI Image;
};

struct TFthLayout {
  std::vector<TRectI> Tabs;  // one per shown panel
  int OpenPanel = -1;        // -1: no open panel, no button area
  TRectI ButtonArea;
  int32_t ItemHeight = 0;
  int FirstVisible = 0;
  int LastVisible = -1;  // below FirstVisible when none is visible
  std::vector<TFthButtonRects> Buttons;  // the visible ones, in order
  TRectI UpArrow, DownArrow;
  bool ShowUp = false, ShowDown = false;
};

enum class TFthArrow { None, Up, Down };

bool FthPtInRect(const TRectI& R, int32_t X, int32_t Y);

TFthLayout LayoutShortcutBar(const TFthLayoutInput& In);

// -1 when the point is on no tab.
int FthTabAt(const TFthLayout& L, int32_t X, int32_t Y);
// A shown arrow under the point.
TFthArrow FthArrowAt(const TFthLayout& L, int32_t X, int32_t Y);
// The visible button whose item rectangle holds the point; -1 when none.
int FthButtonAt(const TFthLayout& L, int32_t X, int32_t Y);
// The same for the image rectangle only (where a press starts).
int FthButtonImageAt(const TFthLayout& L, int32_t X, int32_t Y);
// A colour 0x00BBGGRR lightened as the 2002 look's face: red + 7,
// green + 8, blue + 9, each kept at 255 where it would pass it.
uint32_t FthLightColor(uint32_t RGB);

// The scroll position one button up or down, if that arrow is shown;
// otherwise the position unchanged.
int FthScroll(const TFthLayout& L, TFthArrow Direction);
