// Controls: TControl (bounds, alignment, caption, font, colour, hint,
// cursor, mouse events), TWinControl (a window of its own, children,
// alignment layout, focus, keys), TGraphicControl (no window: painted by
// its parent and fed its parent's mouse messages) and TCustomControl (a
// window that paints itself on a canvas).
//
// Every window this library makes, of its own class or a subclassed system
// control, is linked to its object (FindControl) and runs through one
// window procedure that calls the object's WndProc. WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM and WM_CTLCOLOR* arrive at the
// parent and are handed to the child control that sent them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"
#include "ui/UITypes.h"

class TWinControl;
class TPopupMenu;
class TForm;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TContextPopupEvent = std::function<void(TObject* Sender, POINT MousePos, bool& Handled)>;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  PRBW_CLASS(TControl)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  void SetParentComponent(TComponent* Value) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  // The form this control sits on, nullptr when not on one.
  TForm* ParentForm() const;

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRectI BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRectI& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRectI ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientSize(int32_t AWidth, int32_t AHeight);
  void SetClientWidth(int32_t Value) { SetClientSize(Value, ClientHeight()); }
  void SetClientHeight(int32_t Value) { SetClientSize(ClientWidth(), Value); }
  POINT ClientToScreen(POINT P) const;
  POINT ScreenToClient(POINT P) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  // Caption and Text are one property under two names.
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& Value) { SetText(Value); }
  virtual std::string GetText() const { return FText; }
  virtual void SetText(const std::string& Value);
  std::string Text() const { return GetText(); }

  TFont& Font() { return *FFont; }
  const TFont& Font() const { return *FFont; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  // With ParentColor the parent's colour is used.
  TColor Color() const;
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const;
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);

  virtual void BringToFront();
  virtual void SendToBack();
  virtual void Invalidate();
  // Paints now what is invalid.
  virtual void Update();
  void Repaint() {
    Invalidate();
    Update();
  }
  // Fires OnClick.
  virtual void Click();
  virtual void DblClick();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;
  TContextPopupEvent OnContextPopup;

  // Client coordinates of the parent; used by the parent's paint and mouse routing.
  virtual bool IsWindowed() const { return false; }
  // Mouse handling of windowless controls (also called for windowed ones
  // from their window messages).
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // Paints a windowless control on its parent's canvas, origin at the control.
  virtual void PaintOnParent(TCanvas&) {}
  // True when the popup menu or OnContextPopup took the right click.
  bool DoContextPopup(POINT ScreenPos);
  // The palette the control draws with (a picture of 256 colours or
  // fewer), else nullptr. On palette displays its form realizes it.
  virtual HPALETTE GetPalette() { return nullptr; }
  // The system's palette changed; Foreground: the form is becoming active
  // and its palette takes the system's. Realizes the control's palette in
  // its window's context, repainting when colours moved. True when the
  // control has one.
  virtual bool PaletteChanged(bool Foreground);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged() {}
  virtual void EnabledChanged() {}
  virtual void VisibleChanged();
  virtual void BoundsChanged() {}
  virtual void Resize() { FireEvent(OnResize, this); }
  // Called by the parent when its font or colour changes.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged() { ColorChanged(); }
  void RequestAlign();
  virtual void UpdateHintTool();

  TWinControl* FParent = nullptr;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = TAlign::alNone;
  bool FVisible = true;
  bool FEnabled = true;
  std::string FText;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FSettingParentFont = false;
  TColor FColor = clWindow;
  bool FParentColor = false;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TPopupMenu* FPopupMenu = nullptr;
  bool FMouseDown = false;
  bool FClickOnMouseUp = false;  // windowless and custom controls click on a left-button release

  friend class TWinControl;
};

class TWinControl : public TControl {
 public:
  static constexpr const char* kWindowClass = "PrbwWindow";

  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  PRBW_CLASS(TWinControl)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // The window, made on first use (with its parent's first). Raises
  // EWin32Error naming the class when it cannot be made.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }
  // A control of a stack (panels one over another, only the one in front
  // seen) gets its window when something asks for it or when it is
  // brought to the front, not with its parent's: nobody sees it before.
  // Made late, the window starts below its siblings.
  bool WindowOnDemand() const { return FWindowOnDemand; }
  void SetWindowOnDemand(bool Value) { FWindowOnDemand = Value; }
  // Destroys the window (children's too); the object stays and makes a new
  // one on next use.
  void DestroyHandle();
  // The window text always follows the caption, whatever the class does
  // with it besides: screen readers and other programs read the window.
  void SetText(const std::string& Value) override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;
  bool ContainsControl(const TControl* Control) const;
  // The windowless child under the point (client coordinates), topmost first.
  TControl* ControlAtPos(int32_t X, int32_t Y, bool AllowDisabled) const;

  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  int TabOrder() const;
  void SetTabOrder(int Value);
  virtual bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  // Alignment of the children: creation order, alTop, alBottom, alLeft,
  // alRight, then alClient takes what is left.
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  // The part of the client area that aligned children share.
  virtual TRectI AlignRect() const;

  TRectI ClientRect() const override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetParent(TWinControl* AParent) override;
  bool IsWindowed() const override { return true; }
  void BringToFront() override;
  void SendToBack() override;
  void Invalidate() override;
  void Update() override;
  // The children first, topmost first; in the foreground the first that
  // has a palette ends the walk (the system holds one foreground palette).
  bool PaletteChanged(bool Foreground) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // The window procedure of this control; unhandled messages go to DefaultHandler.
  virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT DefaultHandler(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam) { return WndProc(Msg, WParam, LParam); }

  // Messages a child control sent to this parent, handed back to the child.
  virtual bool CNCommand(WORD Code) { return false; }
  virtual bool CNNotify(NMHDR* Header, LRESULT& Result) { return false; }
  virtual bool CNDrawItem(DRAWITEMSTRUCT* Item) { return false; }
  virtual bool CNMeasureItem(MEASUREITEMSTRUCT* Item) { return false; }
  // The brush for WM_CTLCOLOR*; nullptr leaves the default.
  virtual HBRUSH CNCtlColor(HDC DC);
  virtual bool CNScroll(UINT Msg, WPARAM WParam) { return false; }

  // The window's control id (unique in the process).
  int ControlId() const { return FControlId; }

 protected:
  struct TCreateParams {
    std::string WinClassName;  // empty: our own window class
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
  };
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  // After the window exists: state that only a window can hold.
  virtual void InitWnd();
  // Right before the window goes: read back state the object keeps.
  virtual void SaveWndState() {}
  // Paints the client area of windows of our own class.
  virtual void PaintWindow(TCanvas& Canvas);
  void PaintControls(HDC DC, const RECT& Update);
  // Stores changed style bits in the window when there is one.
  void UpdateStyle(DWORD Style, DWORD Mask, bool Ex = false);
  bool OwnClass() const { return FOwnClass; }

  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void ParentFontChanged() override;
  void UpdateHintTool() override;
  virtual void AlignControls(TRectI& Rect);
  void AddControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void UpdateWindowBounds();
  // The height the window itself is given (a drop-down combo box adds its list).
  virtual int32_t WindowHeight() const { return FHeight; }
  HBRUSH ColorBrush();
  static void KeysFromMessage(WPARAM WParam, TShiftState& Shift);
  TShiftState CurrentShift() const;
  // A key message (WM_KEYDOWN, WM_KEYUP, their WM_SYS forms, WM_CHAR)
  // through the form's preview and this control's key events: true when a
  // handler took the key, else WParam holds the key they left.
  bool KeyMessage(UINT Msg, WPARAM& WParam);
  bool HandleMouse(UINT Msg, WPARAM WParam, LPARAM LParam);

  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  bool FOwnClass = true;
  bool FWindowOnDemand = false;
  bool FTabStop = false;
  int FAlignLevel = 0;
  bool FAlignPending = false;
  bool FSettingBounds = false;
  int FControlId = 0;
  std::vector<TControl*> FControls;  // creation order, for alignment and paint
  TControl* FMouseControl = nullptr;  // windowless child that holds the mouse
  TControl* FHotControl = nullptr;
  HBRUSH FBrush = nullptr;
  TColor FBrushColor = clNone;

  friend class TControl;
  friend LRESULT CALLBACK PrbwWindowProc(HWND, UINT, WPARAM, LPARAM);
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  PRBW_CLASS(TGraphicControl)
  void PaintOnParent(TCanvas& Canvas) override;

 protected:
  // Canvas is the parent's, moved to this control's origin and clipped to it.
  virtual void Paint(TCanvas& Canvas) {}
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  PRBW_CLASS(TCustomControl)

 protected:
  void PaintWindow(TCanvas& Canvas) override;
  // The whole client area, background not yet filled.
  virtual void Paint(TCanvas& Canvas);
};

// The single window procedure of every window the library makes.
LRESULT CALLBACK PrbwWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
