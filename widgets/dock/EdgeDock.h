// TEdgeDock: a bar on one edge of a form holding dockable tool windows in
// rows. It keeps the list of its tool windows, decides the row and place
// of each (DockLayout's ArrangeDockBars), sizes itself to its rows, paints
// an optional tiled background the docked bars can share, and draws
// optional bound lines on its edges.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "rtl/Lists.h"
#include "ui/Control.h"
#include "widgets/dock/DockLayout.h"

class TCustomDockWindow;

enum : uint8_t { blTop = 1, blBottom = 2, blLeft = 4, blRight = 8 };
using TDockBoundLines = uint8_t;

using TInsertRemoveEvent = std::function<void(TObject* Sender, bool Inserting, TCustomDockWindow* Bar)>;
using TRequestDockEvent = std::function<void(TObject* Sender, TCustomDockWindow* Bar, bool& Accept)>;

class TEdgeDock : public TCustomControl {
 public:
  explicit TEdgeDock(TComponent* AOwner);
  ~TEdgeDock() override;
  PRBW_CLASS(TEdgeDock)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value);
  TBitmap& Background() { return *FBackground; }
  bool BackgroundOnToolbars() const { return FBackgroundOnToolbars; }
  void SetBackgroundOnToolbars(bool Value);
  // The background's bottom-left colour shows the dock's Color instead.
  bool BackgroundTransparent() const { return FBackgroundTransparent; }
  void SetBackgroundTransparent(bool Value);
  // The background's palette (a bitmap of 8 bits or fewer), else none;
  // owned by the background and made again after its colours change. The
  // form realizes it when the system's palette changes.
  HPALETTE GetPalette() override;
  TDockBoundLines BoundLines() const { return FBoundLines; }
  void SetBoundLines(TDockBoundLines Value);
  bool FixAlign() const { return FFixAlign; }
  void SetFixAlign(bool Value);
  bool LimitToOneRow() const { return FLimitToOneRow; }
  void SetLimitToOneRow(bool Value) { FLimitToOneRow = Value; }
  TDockPosition Position() const { return FPosition; }
  // Raises EInvalidOperation once the dock holds controls.
  void SetPosition(TDockPosition Value);
  TBarOrientation Orientation() const { return OrientationOf(FPosition); }

  TInsertRemoveEvent OnInsertRemoveBar;
  TRequestDockEvent OnRequestDock;

  // Arrangements asked for while held run once, when the hold ends.
  void BeginArrange() { ++FArrangeLock; }
  void EndArrange();
  void ArrangeToolbars(bool CommitPositions);
  bool HasVisibleBars() const;
  // The row sizes of the last arrangement (rebuilt by it).
  const std::vector<int32_t>& RowSizes() const { return FRowSizes; }
  void BuildRowSizes();
  int32_t GetRowSize(int32_t Row, TCustomDockWindow* Bar) const;
  int32_t RowAtPosition(int32_t Pos) const { return ::RowAtPosition(FRowSizes, Pos); }
  TDragRow DragRowAt(int32_t Pos) const { return ::DragRowAt(FRowSizes, Pos); }
  int32_t HighestRow() const;
  int CountRowBars(int32_t Row, const TCustomDockWindow* Except) const;
  void InsertRow(int32_t Row);
  // Membership: the dock list holds every tool window that belongs here
  // (a floating one keeping its place too), the visible list those shown.
  void ChangeDockList(bool Add, TCustomDockWindow* Bar);
  void ChangeVisibleList(TCustomDockWindow* Bar, bool ForceRemove);
  const TList& DockList() const { return FDockList; }
  const TList& VisibleList() const { return FVisibleList; }
  bool UsingBackground() const { return FBackground->Width() > 0 && FBackground->Height() > 0; }
  // Tiles the background from TileRect's top-left over ClipRect less Exclude.
  void DrawBackground(HDC DC, const RECT& ClipRect, const RECT& TileRect, const RECT* Exclude);
  void InvalidateBackground();

  void SetParent(TWinControl* AParent) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void Loaded() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void AlignControls(TRectI& Rect) override;
  void Paint(TCanvas& Canvas) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ColorChanged() override;

 private:
  bool Shown(const TCustomDockWindow* Bar) const;
  // Whether a window other than another dock lies above it.
  bool BelowOtherSibling() const;
  bool FormLoading() const;
  void BackgroundChanged();
  // The background over Color, made on first need.
  TBitmap& TransparentCopy();
  void SetThickness(int32_t ClientThickness);
  TRectI FrameWidths() const;

  bool FAllowDrag = true;
  bool FBackgroundOnToolbars = true;
  bool FBackgroundTransparent = false;
  bool FFixAlign = false;
  bool FLimitToOneRow = false;
  TDockBoundLines FBoundLines = 0;
  TDockPosition FPosition = TDockPosition::dpTop;
  int FArrangeLock = 0;
  bool FArrangePending = false;
  bool FCommitPending = false;
  TList FDockList;
  TList FVisibleList;
  std::vector<int32_t> FRowSizes;
  std::unique_ptr<TBitmap> FBackground;
  std::unique_ptr<TBitmap> FTransparentCopy;
};
