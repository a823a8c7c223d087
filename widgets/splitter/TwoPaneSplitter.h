// TTwoPaneSplitter: a container whose client area is divided into two
// panes (TSplitPane, real child panels) by a bar the user drags. The panes
// are arranged whenever the size, orientation, position or a pane's
// setting changes; the geometry is widgets/SplitterLayout.
#pragma once

#include <cstdint>

#include "rtl/win32.h"
#include "ui/ExtCtrls.h"
#include "widgets/splitter/SplitterLayout.h"

class TTwoPaneSplitter;

class TSplitPane : public TPanel {
 public:
  explicit TSplitPane(TComponent* AOwner);
  PRBW_CLASS(TSplitPane)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // The frame as a pair of bevels: raised, lowered, carved (raised inside
  // lowered) or bump (lowered inside raised).
  TSplitFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TSplitFrameStyle Value);
  // The least width (or height) the bar leaves the pane.
  int32_t MinSize() const { return FMinSize; }
  void SetMinSize(int32_t Value);

 protected:
  void Resize() override;

 private:
  TTwoPaneSplitter* Splitter() const;
  TSplitFrameStyle FFrameStyle = TSplitFrameStyle::ftLowered;
  int32_t FMinSize = 10;
};

// A pane's settings as the splitter publishes them; each change is made
// on the pane, and the frame and minimum re-clamp the position.
class TSplitPaneSetting : public TPublishedPersistent {
 public:
  TSplitPaneSetting(TTwoPaneSplitter& Splitter, int Pane) : FSplitter(Splitter), FPane(Pane) {}
  PRBW_CLASS(TSplitPaneSetting)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TColor Color() const;
  void SetColor(TColor Value);
  TSplitFrameStyle FrameStyle() const;
  void SetFrameStyle(TSplitFrameStyle Value);
  int32_t FrameWidth() const;
  void SetFrameWidth(int32_t Value);
  int32_t MinSize() const;
  void SetMinSize(int32_t Value);

 private:
  TSplitPane& Pane() const;
  TTwoPaneSplitter& FSplitter;
  int FPane;  // 0 or 1
};

class TTwoPaneSplitter : public TCustomControl {
 public:
  explicit TTwoPaneSplitter(TComponent* AOwner);
  ~TTwoPaneSplitter() override;
  PRBW_CLASS(TTwoPaneSplitter)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TSplitPane* Pane1() const { return FPanes[0]; }
  TSplitPane* Pane2() const { return FPanes[1]; }
  TSplitPaneSetting& Pane1Setting() { return FSettings[0]; }
  TSplitPaneSetting& Pane2Setting() { return FSettings[1]; }

  // The bar's offset in pixels from the left (soVertical) or top, as
  // shown: the position set, held inside both panes' minimums while the
  // client area is too small for it (FitSplitPosition). Growing again
  // brings the bar back to the position set.
  int32_t Position() const;
  void SetPosition(int32_t Value);
  // Puts the bar in the middle.
  void Center();
  // Sets the position to Wanted held inside both panes' minimums.
  void ClampPosition(int32_t Wanted);
  // Places the panes for the current position (once there is a window).
  void ArrangePanes();

  TSplitterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TSplitterOrientation Value);
  int32_t Thickness() const { return FThickness; }
  void SetThickness(int32_t Value);
  TSplitterStyle SplitterStyle() const { return FSplitterStyle; }
  void SetSplitterStyle(TSplitterStyle Value);
  TColor SplitterColor() const { return FSplitterColor; }
  void SetSplitterColor(TColor Value);
  bool SingleBorder() const { return FSingleBorder; }
  void SetSingleBorder(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);

  // The user may drag the bar.
  bool AllowResize = true;
  // The panes follow the bar while it is dragged, not only when dropped.
  bool AutoUpdate = false;
  // A resize keeps the bar at the same fraction of the size.
  bool ProportionalResize = false;
  // A pane was resized (Sender the pane) or the panes were arranged (Sender the splitter).
  TNotifyEvent OnPaneResize;

  // The geometry the layout works on.
  TSplitterGeometry Geometry() const;
  bool Dragging() const { return FDragging; }

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void Paint(TCanvas& Canvas) override;
  void Resize() override;

 private:
  friend class TSplitPane;
  friend class TSplitPaneSetting;
  // A pane setting changed: hold the position and arrange again.
  void PaneSettingChanged();
  // One step of the drag line: erases the last line and draws it at the
  // clamped coordinate; (-1, -1) only erases.
  void MoveDragLine(int32_t X, int32_t Y);
  void DrawDragLine(int32_t Position);
  void InvalidateBar(int32_t Position);
  void RecreateWindow();

  TSplitPane* FPanes[2] = {};
  TSplitPaneSetting FSettings[2];
  int32_t FPosition = 50;  // as set; Position() is where it shows
  double FRatio = 0.5;
  TSplitterOrientation FOrientation = TSplitterOrientation::soVertical;
  int32_t FThickness = 2;
  TSplitterStyle FSplitterStyle = TSplitterStyle::ssCheckered;
  TColor FSplitterColor = clBtnFace;
  bool FSingleBorder = false;
  bool FCtl3D = true;
  bool FDragging = false;
  int32_t FLinePosition = -1;  // where the drag line is drawn; -1 none
  HBRUSH FPatternBrush = nullptr;
};
