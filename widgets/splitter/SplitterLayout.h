// The two-pane splitter's geometry: where the panes and the bar lie for a
// position, the bounds a dragged position is held to, the centre, and
// whether a point lies on the bar. Pure arithmetic on client coordinates,
// shared by the control's arranging, painting and mouse handling.
#pragma once

#include <cstdint>

#include "ui/UITypes.h"

enum class TSplitterOrientation { soHorizontal, soVertical };
enum class TSplitterStyle { ssCheckered, ssSolid };
enum class TSplitFrameStyle { ftNone, ftRaised, ftLowered, ftCarved, ftBump };

struct TSplitPaneMetrics {
  int32_t MinSize = 10;
  TSplitFrameStyle FrameStyle = TSplitFrameStyle::ftLowered;
  int32_t BevelWidth = 1;
  bool Visible = true;
};

struct TSplitterGeometry {
  TSplitterOrientation Orientation = TSplitterOrientation::soVertical;
  int32_t ClientWidth = 0, ClientHeight = 0;
  int32_t Thickness = 2;
  TSplitPaneMetrics Pane1, Pane2;
  // The client size along the split axis: the width when the bar is
  // vertical (panes left and right), the height otherwise.
  int32_t Extent() const { return Orientation == TSplitterOrientation::soVertical ? ClientWidth : ClientHeight; }
  bool BothVisible() const { return Pane1.Visible && Pane2.Visible; }
};

// Wanted raised to pane 1's minimum (grown by its frame) and then lowered
// to what leaves the bar and pane 2's minimum (grown by its frame) room;
// never below 0 when the control is too small for both minimums.
int32_t ClampSplitPosition(const TSplitterGeometry& G, int32_t Wanted);

// The bar in the middle of the client area.
int32_t CenterSplitPosition(const TSplitterGeometry& G);

// The least extent that leaves the bar and both panes their minimums
// (grown by their frames), as ClampSplitPosition counts them.
int32_t SplitMinimumExtent(const TSplitterGeometry& G);

// Where the bar goes when the client area changes size: Position where
// both panes keep their minimums, else the nearest position that does;
// in an area too small for both minimums the panes share it equally, so
// neither is squeezed to nothing while the other keeps its size.
int32_t FitSplitPosition(const TSplitterGeometry& G, int32_t Position);

// A fixed column beside a splitter in a row Total wide: its Preferred
// width while the splitter keeps SplitterNeed, narrower down to Least
// when it does not, so the column gives way before the panes do.
int32_t YieldingColumnWidth(int32_t Total, int32_t Preferred, int32_t Least, int32_t SplitterNeed);

struct TSplitArrangement {
  TRectI Pane1, Pane2;  // an empty rectangle for a hidden pane
  TRectI Bar;           // empty unless both panes show
};
TSplitArrangement ArrangeSplitPanes(const TSplitterGeometry& G, int32_t Position);

// The coordinate of a point along the split axis.
int32_t SplitAxisCoordinate(const TSplitterGeometry& G, int32_t X, int32_t Y);

// Whether a point is close enough to the bar to start a drag: no farther
// than Thickness from Position along the split axis, both panes showing.
bool OnSplitBar(const TSplitterGeometry& G, int32_t Position, int32_t X, int32_t Y);

// Whether a drag to this coordinate moves the bar: not into either pane's
// minimum, and not where the bar is already.
bool SplitDragMoves(const TSplitterGeometry& G, int32_t Position, int32_t Coordinate);

// Position over extent, kept for proportional resizing; a control without
// size yet has no ratio of its own, so it takes the middle.
double SplitRatio(int32_t Position, int32_t Extent);
int32_t ProportionalSplitPosition(int32_t Extent, double Ratio);
