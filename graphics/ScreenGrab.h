// Screen capture: the whole desktop, the active window, a window the user
// clicks or a rectangle the user drags, each into a new bitmap. The two
// interactive modes show a frozen picture of the screen over all of it
// (TCaptureObjectForm, TCaptureRectForm) while the user points.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/CaptureFrame.h"
#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"

class TTimer;

// The screen device's raster capabilities (GetDeviceCaps RASTERCAPS); a
// test puts in a palette-based screen (RC_PALETTE) where the display has
// none. Returns the previous probe; an empty one asks the device.
using TRasterCapsProbe = std::function<int(HDC Screen)>;
TRasterCapsProbe SetScreenRasterCapsProbe(TRasterCapsProbe Probe);

// Dest becomes a copy of the W x H pixels of Source at (X, Y): 24 bits, or
// 8 bits with the system palette when the screen is palette-based.
void CopyScreenArea(TBitmap& Dest, HDC Source, int32_t X, int32_t Y, int32_t W, int32_t H);

// Covers the screen with a picture of it taken when made; any mouse button
// released closes it with OK (Esc with Cancel).
class TCaptureObjectForm : public TForm {
 public:
  explicit TCaptureObjectForm(TComponent* AOwner);
  PRBW_CLASS(TCaptureObjectForm)
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  TBitmap FSnapshot;
  HCURSOR FCursor = nullptr;
};

// Covers the screen with a picture of it; the user drags a rectangle,
// shown by a marching red and white frame. Releasing the left button
// closes it with OK; Result then holds the pixels inside (empty when the
// rectangle had no area). Esc closes it with Cancel.
class TCaptureRectForm : public TForm {
 public:
  explicit TCaptureRectForm(TComponent* AOwner);
  PRBW_CLASS(TCaptureRectForm)
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  TBitmap& Result() { return FResult; }
  const TDragRect& ResultRect() const { return FRect; }

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void DrawFrame();
  void EraseFrame();
  TBitmap FSnapshot, FResult;
  TTimer* FTimer = nullptr;
  int32_t FX0 = 0, FY0 = 0, FX1 = 0, FY1 = 0;
  bool FDragging = false;
  TDragRect FRect;
  uint8_t FStart = 128;
};

class TScreenGrabber : public TComponent {
 public:
  explicit TScreenGrabber(TComponent* AOwner);
  ~TScreenGrabber() override;
  PRBW_CLASS(TScreenGrabber)

  // Copy each capture to the clipboard.
  bool Auto = true;
  // Milliseconds to wait before taking the picture (windows repaint).
  int32_t Delay = 500;
  // Minimise the main form while capturing.
  bool Minimize = true;
  TNotifyEvent OnCapture;

  // Each returns a new bitmap of the caller's; the interactive two return
  // none when the user cancels (or drags no area).
  std::unique_ptr<TBitmap> CaptureDesktop();
  std::unique_ptr<TBitmap> CaptureActiveWindow();
  std::unique_ptr<TBitmap> CaptureObject();
  std::unique_ptr<TBitmap> CaptureRect();
  // The clipboard takes the last capture.
  void CopyToClipboard();
  // The last capture.
  TBitmap& Work() { return *FWork; }

 private:
  // The frame every capture shares: minimise, wait, Grab fills the work
  // bitmap (false: nothing taken), copy out, clipboard, event, restore.
  std::unique_ptr<TBitmap> Capture(const std::function<bool()>& Grab);
  std::unique_ptr<TBitmap> FWork;
  // The foreground window when the capture began, before minimising.
  HWND FActiveBefore = nullptr;
};
