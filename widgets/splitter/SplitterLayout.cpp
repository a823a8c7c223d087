#include "widgets/splitter/SplitterLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool Framed(const TSplitPaneMetrics& P) { return P.FrameStyle != TSplitFrameStyle::ftNone; }

// The bounds of the position: pane 1's minimum, and what leaves the bar
// and pane 2's minimum room.
int32_t LowerBound(const TSplitterGeometry& G) {
  int32_t lower = G.Pane1.MinSize;
  if (Framed(G.Pane1)) lower += 4 * G.Pane1.BevelWidth;
  return lower;
}

// What pane 2's side takes from the extent: the bar, the minimum, one
// pixel, and the frame.
int32_t Pane2Need(const TSplitterGeometry& G) {
  int32_t need = G.Thickness + G.Pane2.MinSize + 1;
  if (Framed(G.Pane2)) need += 4 * G.Pane2.BevelWidth - 1;
  return need;
}

}  // namespace

int32_t ClampSplitPosition(const TSplitterGeometry& G, int32_t Wanted) {
  const int32_t upper = G.Extent() - Pane2Need(G);
  const int32_t position = std::min(std::max(Wanted, LowerBound(G)), upper);
  return std::max(position, 0);
}

int32_t CenterSplitPosition(const TSplitterGeometry& G) { return (G.Extent() - G.Thickness) / 2; }

int32_t SplitMinimumExtent(const TSplitterGeometry& G) { return LowerBound(G) + Pane2Need(G); }

int32_t FitSplitPosition(const TSplitterGeometry& G, int32_t Position) {
  if (!G.BothVisible()) return Position;
  if (G.Extent() < SplitMinimumExtent(G)) return std::max(CenterSplitPosition(G), 0);
  return ClampSplitPosition(G, Position);
}

int32_t YieldingColumnWidth(int32_t Total, int32_t Preferred, int32_t Least, int32_t SplitterNeed) {
  Least = std::max(Least, 0);
  Preferred = std::max(Preferred, Least);
  return std::clamp(Total - SplitterNeed, Least, Preferred);
}

TSplitArrangement ArrangeSplitPanes(const TSplitterGeometry& G, int32_t Position) {
  TSplitArrangement a;
  const int32_t w = std::max(G.ClientWidth, 0), h = std::max(G.ClientHeight, 0);
  const TRectI all{0, 0, w, h};
  if (!G.BothVisible()) {
    if (G.Pane1.Visible) a.Pane1 = all;
    if (G.Pane2.Visible) a.Pane2 = all;
    return a;
  }
  // A position beyond the client area leaves pane 2 empty rather than
  // giving it a negative size.
  const int32_t extent = G.Extent();
  const int32_t p = std::clamp(Position, 0, extent);
  const int32_t after = std::min(p + std::max(G.Thickness, 0), extent);
  if (G.Orientation == TSplitterOrientation::soVertical) {
    a.Pane1 = {0, 0, p, h};
    a.Bar = {p, 0, after, h};
    a.Pane2 = {after, 0, w, h};
  } else {
    a.Pane1 = {0, 0, w, p};
    a.Bar = {0, p, w, after};
    a.Pane2 = {0, after, w, h};
  }
  return a;
}

int32_t SplitAxisCoordinate(const TSplitterGeometry& G, int32_t X, int32_t Y) {
  return G.Orientation == TSplitterOrientation::soVertical ? X : Y;
}

bool OnSplitBar(const TSplitterGeometry& G, int32_t Position, int32_t X, int32_t Y) {
  return G.BothVisible() && std::abs(SplitAxisCoordinate(G, X, Y) - Position) <= G.Thickness;
}

bool SplitDragMoves(const TSplitterGeometry& G, int32_t Position, int32_t Coordinate) {
  return Coordinate >= G.Pane1.MinSize && Coordinate <= G.Extent() - G.Pane2.MinSize && Coordinate != Position;
}

double SplitRatio(int32_t Position, int32_t Extent) {
  return Extent > 0 ? static_cast<double>(Position) / Extent : 0.5;
}

int32_t ProportionalSplitPosition(int32_t Extent, double Ratio) {
  return static_cast<int32_t>(std::lround(Extent * Ratio));
}
