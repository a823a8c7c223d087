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

// A point or a size.
struct TDockPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TDockPoint&) const = default;
};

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

// ---- The dock's rows ----

// A tool window as the dock's layout sees it.
struct TDockBar {
  int32_t Row = 0;        // DockRow
  int32_t Pos = -1;       // DockPos, -1 not yet placed
  bool FullSize = false;  // fills its row alone
  bool Shown = true;      // on the dock and visible (a floating bar keeping its place is not)
  int32_t Length = 0;     // its own width on horizontal docks, height on vertical ones
  int32_t BarSize = 0;    // its bar size for the dock's orientation
  void* Tag = nullptr;
  // Results for a shown bar: bounds in the dock's client area.
  TRectI Bounds;
};

struct TDockArrange {
  bool Vertical = false;
  int32_t ClientLength = 0;  // the dock's client length along the rows
  bool FixAlign = false;
  bool LimitToOneRow = false;
  bool Designing = false;
  bool Commit = false;  // store the pushed-back positions in Pos
};

struct TDockArrangeResult {
  int32_t Thickness = 0;          // the dock's client thickness across the rows
  std::vector<int32_t> RowSizes;  // per row, without the 4-pixel border; 0 for an empty row
};

// Lays the dock's bars out: rows and positions (Row and Pos written back,
// Bars sorted by row then position), each shown bar's bounds, the row sizes
// and the dock's thickness. Sums that leave 32 bits raise EIntOverflow.
TDockArrangeResult ArrangeDockBars(std::vector<TDockBar>& Bars, const TDockArrange& Options);
// Per row the largest bar size of its shown bars, at least 8; 0 when empty.
std::vector<int32_t> BuildRowSizes(const std::vector<TDockBar>& Bars);
// Rows with no bar at all are closed up.
void RemoveEmptyRows(std::vector<TDockBar>& Bars);
int32_t HighestRow(const std::vector<TDockBar>& Bars);
// The row whose end lies beyond Pos; past the last row, the row after it.
int32_t RowAtPosition(const std::vector<int32_t>& RowSizes, int32_t Pos);
// The row a bar dragged to Pos across the rows goes to; NewRow: a new row
// opens before it (the 5 pixels at each row edge lie between rows).
struct TDragRow {
  int32_t Row = 0;
  bool NewRow = false;
  bool operator==(const TDragRow&) const = default;
};
TDragRow DragRowAt(const std::vector<int32_t>& RowSizes, int32_t Pos);

// ---- Dragging ----

// The outline of Size placed so that the grab point (Grab of Scale, both
// in the window's outer size less 1) lies under Cursor.
TRectI PlaceOutline(TDockPoint Cursor, TDockPoint Grab, TDockPoint Scale, TDockPoint Size);
// Whether a drag at Cursor with its outline for this dock hits the dock.
// DockRect: the dock's window rectangle (a 0-pixel dock counts 1 thick).
bool DockHitTest(TRectI DockRect, TDockPosition Position, TDockPoint Cursor, TDockPoint Grab, TDockPoint Scale,
                 const TRectI& Outline);
// A floating outline kept where it can be grabbed again: at least the
// frame plus 4 pixels inside WorkArea, its caption not above it.
TRectI KeepFloatingOutline(TRectI Outline, const TRectI& WorkArea, TDockPoint Frame, int32_t FrameAndCaptionHeight);
// A window rectangle pulled into WorkArea: right and bottom edges first,
// then left and top.
TRectI MoveIntoWorkArea(TRectI R, const TRectI& WorkArea);

// Non-client hit test of a floating tool window, Pt relative to its
// window. Returns an HT* code number.
struct TFloatingFrame {
  TDockPoint Size;          // the window's outer size
  TFrameSize Frame;      // with the caption in Top when shown
  bool Resizable = true;
  bool ShowCaption = true;
  bool CloseButton = true;
  bool Corners = false;  // diagonal sizing zones
  int32_t CaptionHeight = 0;  // the small caption's height
};
// The caption rectangle (window coordinates) and the close button's square.
TRectI FloatingCaptionRect(const TFloatingFrame& F);
TRectI FloatingCloseRect(const TFloatingFrame& F);
int FloatingHitTest(const TFloatingFrame& F, TDockPoint Pt);
constexpr int htNowhere = 0, htClient = 1, htCaption = 2, htLeft = 10, htRight = 11, htTop = 12, htTopLeft = 13,
              htTopRight = 14, htBottom = 15, htBottomLeft = 16, htBottomRight = 17, htClose = 20;

// ---- Toolbar contents ----

struct TToolItem {
  bool Separator = false;
  bool Blank = false;  // a separator that draws nothing
  int32_t Width = 0, Height = 0;
  int32_t SizeHorz = 6, SizeVert = 6;  // a separator's length along each line kind
  void* Tag = nullptr;
  TRectI Bounds;  // result when moved
};
struct TToolDivider {
  int32_t Pos = 0;  // the line's top it precedes
  bool Blank = false;
  bool operator==(const TToolDivider&) const = default;
};
struct TToolLayout {
  int32_t Width = 0, Height = 0;  // client size
  std::vector<TToolDivider> Dividers;
};
// The largest height (width on vertical docks) of the controls that are not
// separators, at least 8.
int32_t BarThickness(const std::vector<TToolItem>& Items, TBarOrientation O);
// Lays Items (in their order) out for orientation O. RowSize < 0: the bar
// thickness. WrapWidth applies only floating (0: no wrap). Move: write the
// bounds (separators wrapped at get width 0) and the dividers.
TToolLayout LayOutControls(std::vector<TToolItem>& Items, TBarOrientation O, int32_t WrapWidth, int32_t RowSize,
                           bool Move);

// Resizing a floating toolbar by an edge snaps it to the sizes its
// contents wrap to.
class TToolbarResizer {
 public:
  // Edge: htLeft, htRight, htTop or htBottom. Current: the window's outer
  // size now; Frame: the floating frame with caption, totals per dimension;
  // FrameWidth: one side's width.
  void Begin(int Edge, const std::vector<TToolItem>& Items, TDockPoint Current, TDockPoint Frame, int32_t FrameWidth);
  // Proposed: the rectangle the cursor asks for; Start: the window's at
  // the start. Returns the snapped rectangle.
  TRectI Track(const TRectI& Proposed, const TRectI& Start);
  // The wrap width of the size chosen last (0 for the unwrapped one).
  int32_t WrapWidth() const { return FWrap; }
  const std::vector<TDockPoint>& Candidates() const { return FSizes; }
  int32_t DeadZone() const { return FDeadZone; }

 private:
  bool Horizontal() const;  // left or right edge
  int32_t Dim(TDockPoint P) const { return Horizontal() ? P.X : P.Y; }
  int FEdge = 0;
  std::vector<TDockPoint> FSizes;
  int FCurrent = 0;
  int32_t FDeadZone = 12;
  int32_t FWrap = 0;
  int32_t FFrameWidth = 0;
  bool FChanged = false;
  int FLastDirection = 0;  // 1 growing, -1 shrinking
};
