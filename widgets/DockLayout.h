// Portable arithmetic of the docking toolbars: orientations, frame sizes,
// the sort with caller data, the nearest monitor's work area, and the
// dock's row layout (ArrangeToolbars, row hit tests). The controls over
// Win32 (EdgeDock, DockWindow, DockToolbar) hand their numbers here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/Lists.h"
#include "ui/UITypes.h"

enum class TDockPosition : uint8_t { dpTop, dpBottom, dpLeft, dpRight };
using TDockableTo = uint8_t;  // bit (1 << position)
constexpr TDockableTo DockableBit(TDockPosition P) { return static_cast<TDockableTo>(1u << static_cast<int>(P)); }
constexpr TDockableTo AllDocks = 0x0F;
enum class TBarOrientation : uint8_t { boFloating, boHorizontal, boVertical };
enum class TDragHandleStyle : uint8_t { dhDouble, dhNone, dhSingle };

inline TBarOrientation OrientationOf(TDockPosition P) {
  return P == TDockPosition::dpLeft || P == TDockPosition::dpRight ? TBarOrientation::boVertical
                                                                   : TBarOrientation::boHorizontal;
}

// Frame widths on each side of a tool window.
struct TFrameSize {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TFrameSize&) const = default;
};
// Width of a drag handle: 9 double, 6 single, 0 none.
int32_t DragHandleSize(TDragHandleStyle Style);
// 2 on every side plus the handle on the leading side (top on vertical docks).
TFrameSize DockedFrameSize(bool Vertical, TDragHandleStyle Style);

// Sorts List in place by Compare(item1, item2, Data): quicksort with the
// middle item as pivot. Equal keys keep no particular order.
using TListSortCompareData = std::function<int(void* Item1, void* Item2, void* Data)>;
void SortListWithData(TList& List, const TListSortCompareData& Compare, void* Data);

// A monitor: its whole rectangle and its work area.
struct TMonitorArea {
  TRectI Bounds;
  TRectI WorkArea;
};
// The work area of the monitor nearest to R (overlapping most, else the
// closest), or Fallback when there are no monitors.
TRectI NearestWorkArea(const std::vector<TMonitorArea>& Monitors, const TRectI& R, const TRectI& Fallback);
