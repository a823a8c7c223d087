// TCustomDockWindow: a tool window docked on a TEdgeDock or floating in a
// borderless TFloatingWindowParent above its owner form. It computes and
// paints its frame (drag handle docked; caption and close button
// floating), sizes itself to its contents, switches between docked and
// floating with a fixed order of events, is dragged, double-clicked and
// resized by the mouse, and keeps floating windows shown only while the
// program is active. The contents (layout, bar size) come from a subclass.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "widgets/base/DockedSide.h"
#include "widgets/base/WindowHooks.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/DockLayout.h"

class TEdgeDock;
class TFloatingWindowParent;
class TForm;

enum class TToolWindowDockMode : uint8_t { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };
enum class TToolWindowFloatingMode : uint8_t { fmOnTopOfParentForm, fmOnTopOfAllForms };
using TDockChangingExEvent = std::function<void(TObject* Sender, TEdgeDock* DockingTo)>;

class TCustomDockWindow : public TCustomControl, public TDockedSideParent {
 public:
  // The deferred frame redraw, posted to the window itself.
  static constexpr UINT WM_REDRAWFRAME = WM_USER + 5039;

  explicit TCustomDockWindow(TComponent* AOwner);
  ~TCustomDockWindow() override;
  PRBW_CLASS(TCustomDockWindow)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  bool ActivateParent() const { return FActivateParent; }
  void SetActivateParent(bool Value) { FActivateParent = Value; }
  bool BorderSingle() const { return FBorderSingle; }
  void SetBorderSingle(bool Value);
  bool CloseButton() const { return FCloseButton; }
  void SetCloseButton(bool Value);
  TEdgeDock* DefaultDock() const { return FDefaultDock; }
  void SetDefaultDock(TEdgeDock* Value);
  TDockableTo DockableTo() const { return FDockableTo; }
  void SetDockableTo(TDockableTo Value) { FDockableTo = Value; }
  TEdgeDock* DockedTo() const { return FDockedTo; }
  // A dock docks the window there; nullptr floats it over its form.
  void SetDockedTo(TEdgeDock* Value);
  bool Docked() const { return FDocked; }
  TToolWindowDockMode DockMode() const { return FDockMode; }
  void SetDockMode(TToolWindowDockMode Value) { FDockMode = Value; }
  int32_t DockPos() const { return FDockPos; }
  void SetDockPos(int32_t Value);
  int32_t DockRow() const { return FDockRow; }
  void SetDockRow(int32_t Value);
  // Written by the dock's arrangement, which re-arranges nothing.
  void StoreDockPlace(int32_t Row, int32_t Pos) {
    FDockRow = Row;
    FDockPos = Pos;
  }
  TDragHandleStyle DragHandleStyle() const { return FDragHandleStyle; }
  void SetDragHandleStyle(TDragHandleStyle Value);
  TToolWindowFloatingMode FloatingMode() const { return FFloatingMode; }
  void SetFloatingMode(TToolWindowFloatingMode Value);
  bool FullSize() const { return FFullSize; }
  void SetFullSize(bool Value);
  bool HideWhenInactive() const { return FHideWhenInactive; }
  void SetHideWhenInactive(bool Value);
  TEdgeDock* LastDock() const { return FLastDock; }
  void SetLastDock(TEdgeDock* Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  bool UseLastDock() const { return FUseLastDock; }
  void SetUseLastDock(bool Value);
  // The floating position (screen), kept while floating.
  POINT FloatingPosition() const { return FFloatingPos; }
  void SetFloatingPosition(POINT P);
  TFloatingWindowParent* FloatParent() const { return FFloatParent; }

  TNotifyEvent OnClose;
  TNotifyEvent OnDockChanged;
  TNotifyEvent OnDockChanging;
  TDockChangingExEvent OnDockChangingEx;
  TDockChangingExEvent OnDockChangingHidden;
  TNotifyEvent OnMove;
  TNotifyEvent OnRecreated;
  TNotifyEvent OnRecreating;
  TNotifyEvent OnVisibleChanged;

  // What the contents give (the toolbar supplies them).
  virtual int32_t GetBarSize(TBarOrientation O) = 0;
  virtual SIZE GetMinimumClientSize() = 0;
  // The client size for Dock's orientation (nullptr floating); Move places
  // the controls. PrevOrientation: where their positions were read from.
  virtual SIZE OrderControls(bool Move, TBarOrientation PrevOrientation, TEdgeDock* Dock) = 0;
  // A press on such a child counts as a press on the window itself.
  virtual bool IsTransparentChild(TControl*) const { return false; }
  virtual void FloatResizeBegin(int Edge) {}
  virtual void FloatResizeTrack(TRectI& Proposed, const TRectI& Start) {}
  virtual void FloatResizeEnd(bool Accepted) {}

  // Resizes the window to its contents (held while a size update runs).
  void ArrangeControls();
  void BeginUpdate() { ++FUpdatingSize; }
  void EndUpdate();
  // The frame for the current state.
  TFrameSize FrameSize() const;
  // Shows or hides a floating window as its form, the program's state
  // and its own flags ask.
  void UpdateVisibility();
  bool DockPositioning() const { return FDockPositioning > 0; }
  // The bounds the dock gives, its own size hooks kept quiet.
  void SetBoundsFromDock(const TRectI& R);
  // The orientation the window is in now.
  TBarOrientation CurrentOrientation() const;
  TDockedSide DockedSide() const override;

  // The mouse, as a user works the window (also for tests).
  void DoubleClickToggle();
  // Places the window as a drag released at Outline (screen) over Dock
  // (nullptr floats it) would.
  void PlaceAt(TEdgeDock* Dock, const TRectI& Outline);

  void SetParent(TWinControl* AParent) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetVisible(bool Value) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void Loaded() override;
  // Docked on a dock with a background: that background's palette, which
  // the window's client area shows too.
  HPALETTE GetPalette() override;
  // A palette another window changed redraws the frame and the client,
  // both drawn in the dock's background.
  bool PaletteChanged(bool Foreground) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void AlignControls(TRectI& Rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A change of size outside the dock's positioning.
  virtual void SizeChanging(int32_t AWidth, int32_t AHeight) {}
  TBarOrientation FLastOrientation = TBarOrientation::boFloating;
  bool FLastOrientationValid = false;
  bool FResizable = true;

 private:
  friend class TDockDragLoop;
  bool FormLoading() const;
  void ChangeParent(TWinControl* AParent);
  TFloatingWindowParent* FloatParentFor(TForm* Form);
  void FreeFloatParent();
  // The owner window of the floating window: its form, or the floating
  // parent for a window on top of all forms (or before the form has one).
  HWND FloatingOwner() const;
  void DrawDockedFrame(HDC DC);
  void DrawFloatingFrame(HDC DC, bool Frame, bool Close, bool Caption);
  void PaintNonClient(HRGN Update);
  void PostRedrawFrame();
  TFloatingFrame FloatingFrame() const;
  bool BeginDragLoop(POINT ScreenPt, POINT Grab);
  void ResizeLoop(int Code, POINT Origin);
  void CloseButtonLoop();
  void KeepOnScreen();
  bool MouseDownAt(int32_t X, int32_t Y, bool Double);
  static void HookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
  // The activation and moves of the thread's windows, heard while some
  // tool window floats.
  static void FloatingHookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
  void JoinFloatingList();
  void LeaveFloatingList();

  bool FDocked = false;
  TEdgeDock* FDockedTo = nullptr;
  TEdgeDock* FDefaultDock = nullptr;
  TEdgeDock* FLastDock = nullptr;
  int32_t FDockRow = 0;
  int32_t FDockPos = -1;
  TDockableTo FDockableTo = AllDocks;
  TToolWindowDockMode FDockMode = TToolWindowDockMode::dmCanFloat;
  TDragHandleStyle FDragHandleStyle = TDragHandleStyle::dhDouble;
  TToolWindowFloatingMode FFloatingMode = TToolWindowFloatingMode::fmOnTopOfParentForm;
  bool FActivateParent = true;
  bool FBorderSingle = true;
  bool FCloseButton = true;
  bool FFullSize = false;
  bool FHideWhenInactive = true;
  bool FShowCaption = true;
  bool FUseLastDock = true;
  POINT FFloatingPos{0, 0};
  int FDockPositioning = 0;
  int FUpdatingSize = 0;
  bool FUpdatePending = false;
  int FChangingDock = 0;
  bool FHiddenForChange = false;
  bool FInactiveCaption = false;
  bool FCloseButtonDown = false;
  TFloatingWindowParent* FFloatParent = nullptr;
};

// Whether the program counts as active (told by the hooks).
bool ApplicationActiveForDocks();
