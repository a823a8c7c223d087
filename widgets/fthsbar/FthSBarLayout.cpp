#include "widgets/fthsbar/FthSBarLayout.h"

#include <algorithm>
#include <climits>

bool FthPtInRect(const TRectI& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

TFthLayout LayoutShortcutBar(const TFthLayoutInput& In) {
  TFthLayout L;
  const int panels = std::clamp(In.PanelCount, 0, FthMaxPanels);
  const int32_t tab = std::clamp<int32_t>(In.TabHeight, 0, 65535);
  L.OpenPanel = In.PanelIndex >= 0 && In.PanelIndex < panels ? In.PanelIndex : -1;
  // The open panel's share of the height; none left when the bar is too
  // short for its tabs.
  const int64_t rest = int64_t{In.Height} - int64_t{panels} * tab - 2;
  const int32_t areaHeight = static_cast<int32_t>(std::clamp<int64_t>(rest, 0, INT32_MAX / 2));
  int64_t y = 1;
  for (int i = 0; i < panels; ++i) {
    L.Tabs.push_back({1, static_cast<int32_t>(y), In.Width - 1, static_cast<int32_t>(y + tab)});
    y += tab;
    if (i == L.OpenPanel) y += areaHeight;
  }
  if (L.OpenPanel < 0) return L;

  const TRectI& open = L.Tabs[static_cast<size_t>(L.OpenPanel)];
  L.ButtonArea = {2, open.Bottom + 1, In.Width - 3, open.Bottom + 1 + std::max(areaHeight - 2, 0)};
  const TRectI& a = L.ButtonArea;
  L.UpArrow = {a.Right - 25, a.Top + 5, a.Right - 6, a.Top + 24};
  L.DownArrow = {a.Right - 25, a.Bottom - 25, a.Right - 6, a.Bottom - 6};
  if (In.ButtonCount <= 0 || !In.HasImages) return L;

  // Image lists and fonts are far smaller; the bounds keep the sums in range.
  const int32_t iw = std::clamp(In.ImageWidth, 0, 65535), ih = std::clamp(In.ImageHeight, 0, 65535);
  const int32_t th = std::clamp(In.TextHeight, 0, 65535);
  L.ItemHeight = In.SmallImages ? ih + 9 : th + ih + 4 + 21;
  L.FirstVisible = std::clamp(In.FirstVisible, 0, In.ButtonCount - 1);
  // Whole items only, and none under a shown arrow: the up arrow takes a
  // band above the first item, the down arrow one below the last.
  L.ShowUp = L.FirstVisible > 0;
  int32_t top = L.ShowUp ? L.UpArrow.Bottom + 1 : a.Top + 2;
  auto fitting = [&](int32_t Bottom) { return Bottom > top ? static_cast<int>((Bottom - top) / L.ItemHeight) : 0; };
  int count = fitting(a.Bottom);
  L.ShowDown = L.FirstVisible + count < In.ButtonCount;
  if (L.ShowDown) count = fitting(L.DownArrow.Top - 1);
  L.LastVisible = std::min(L.FirstVisible + count - 1, In.ButtonCount - 1);
  for (int i = L.FirstVisible; i <= L.LastVisible; ++i, top += L.ItemHeight) {
    TFthButtonRects b;
    b.Index = i;
    b.Item = {a.Left + 2, top, a.Right - 2, top + L.ItemHeight};
    if (In.SmallImages) {
      b.Image = {b.Item.Left + 2, top + 2, b.Item.Left + iw + 6, top + ih + 6};
    } else {
      const int32_t w = iw + 6;
      const int32_t left = b.Item.Left + (b.Item.Width() - w) / 2;
      b.Image = {left, top + 4, left + w, top + 4 + ih + 2};
    }
    L.Buttons.push_back(b);
  }
  return L;
}

int FthTabAt(const TFthLayout& L, int32_t X, int32_t Y) {
  for (size_t i = 0; i < L.Tabs.size(); ++i)
    if (FthPtInRect(L.Tabs[i], X, Y)) return static_cast<int>(i);
  return -1;
}

TFthArrow FthArrowAt(const TFthLayout& L, int32_t X, int32_t Y) {
  if (L.ShowUp && FthPtInRect(L.UpArrow, X, Y)) return TFthArrow::Up;
  if (L.ShowDown && FthPtInRect(L.DownArrow, X, Y)) return TFthArrow::Down;
  return TFthArrow::None;
}

int FthButtonAt(const TFthLayout& L, int32_t X, int32_t Y) {
  for (const TFthButtonRects& b : L.Buttons)
    if (FthPtInRect(b.Item, X, Y)) return b.Index;
  return -1;
}

int FthButtonImageAt(const TFthLayout& L, int32_t X, int32_t Y) {
  for (const TFthButtonRects& b : L.Buttons)
    if (FthPtInRect(b.Image, X, Y)) return b.Index;
  return -1;
}

int FthScroll(const TFthLayout& L, TFthArrow Direction) {
  if (Direction == TFthArrow::Up && L.ShowUp) return L.FirstVisible - 1;
  if (Direction == TFthArrow::Down && L.ShowDown) return L.FirstVisible + 1;
  return L.FirstVisible;
}

uint32_t FthLightColor(uint32_t RGB) {
  auto add = [](uint32_t c, uint32_t d) { return std::min<uint32_t>(c + d, 255); };
  const uint32_t r = add(RGB & 0xFF, 7), g = add((RGB >> 8) & 0xFF, 8), b = add((RGB >> 16) & 0xFF, 9);
  return r | (g << 8) | (b << 16);
}
