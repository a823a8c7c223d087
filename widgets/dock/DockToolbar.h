// TCustomDockToolbar: the tool window that lays its child controls out in
// a line along its dock's row, or in several lines when floating and
// narrowed by the user; TDockToolbar is its published form.
// TDockToolbarSep splits a toolbar into groups with an etched line that
// turns into a horizontal divider where a floating toolbar wraps at it.
#pragma once

#include <vector>

#include "ui/Control.h"
#include "widgets/dock/DockLayout.h"
#include "widgets/dock/DockWindow.h"

class TDockToolbarSep;

class TCustomDockToolbar : public TCustomDockWindow {
 public:
  explicit TCustomDockToolbar(TComponent* AOwner);
  PRBW_CLASS(TCustomDockToolbar)

  // The floating wrap width (0: one line).
  int32_t FloatingRightX() const { return FFloatingRightX; }
  void SetFloatingRightX(int32_t Value);
  // The lines a floating toolbar wrapped at (for painting and tests).
  const std::vector<TToolDivider>& Dividers() const { return FDividers; }
  // The child controls in their layout order.
  std::vector<TControl*> OrderList();

  int32_t GetBarSize(TBarOrientation O) override;
  SIZE GetMinimumClientSize() override { return {0, 0}; }
  SIZE OrderControls(bool Move, TBarOrientation PrevOrientation, TEdgeDock* Dock) override;
  bool IsTransparentChild(TControl* Child) const override;
  void FloatResizeBegin(int Edge) override;
  void FloatResizeTrack(TRectI& Proposed, const TRectI& Start) override;
  void FloatResizeEnd(bool Accepted) override;
  void Loaded() override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void Paint(TCanvas& Canvas) override;

 private:
  void SyncOrderList();
  std::vector<TToolItem> Items(std::vector<TControl*>& Controls);
  int32_t FFloatingRightX = 0;
  std::vector<TControl*> FOrder;
  std::vector<TToolDivider> FDividers;
  std::unique_ptr<TToolbarResizer> FResizer;
};

class TDockToolbar : public TCustomDockToolbar {
 public:
  using TCustomDockToolbar::TCustomDockToolbar;
  PRBW_CLASS(TDockToolbar)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
};

class TDockToolbarSep : public TGraphicControl {
 public:
  explicit TDockToolbarSep(TComponent* AOwner);
  PRBW_CLASS(TDockToolbarSep)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  bool Blank() const { return FBlank; }
  void SetBlank(bool Value);
  int32_t SizeHorz() const { return FSizeHorz; }
  void SetSizeHorz(int32_t Value);
  int32_t SizeVert() const { return FSizeVert; }
  void SetSizeVert(int32_t Value);

  // Only a toolbar (or none); anything else raises EInvalidOperation.
  void SetParent(TWinControl* AParent) override;

 protected:
  void Paint(TCanvas& Canvas) override;

 private:
  bool FBlank = false;
  int32_t FSizeHorz = 6, FSizeVert = 6;
};
