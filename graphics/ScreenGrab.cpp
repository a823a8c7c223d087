#include "graphics/ScreenGrab.h"

#include <algorithm>
#include <vector>

#include "rtl/Scope.h"
#include "rtl/Timer.h"
#include "rtl/WinScope.h"
#include "ui/Clipbrd.h"

namespace {

TRasterCapsProbe& RasterCapsProbe() {
  static TRasterCapsProbe probe;
  return probe;
}

int ScreenRasterCaps(HDC Screen) {
  const TRasterCapsProbe& probe = RasterCapsProbe();
  return probe ? probe(Screen) : GetDeviceCaps(Screen, RASTERCAPS);
}

// The system palette, at most 256 entries; where the device keeps none (a
// true-colour screen told to be palette-based) the default palette's.
std::vector<RGBQUAD> SystemPalette(HDC Screen) {
  PALETTEENTRY entries[256] = {};
  UINT count = GetSystemPaletteEntries(Screen, 0, 256, entries);
  if (count < 2) {
    auto standard = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    count = std::min<UINT>(GetPaletteEntries(standard, 0, 0, nullptr), 256);
    count = GetPaletteEntries(standard, 0, count, entries);
  }
  std::vector<RGBQUAD> palette;
  for (UINT i = 0; i < count && i < 256; ++i)
    palette.push_back(RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
  return palette;
}

// The device context of the whole screen.
class TScreenDC : public TWindowDC {
 public:
  TScreenDC() : TWindowDC(nullptr) {}
};

// A window's context including its frame.
class TWholeWindowDC {
 public:
  explicit TWholeWindowDC(HWND Window) : FWindow(Window), FDC(GetWindowDC(Window)) {}
  ~TWholeWindowDC() {
    if (FDC) ReleaseDC(FWindow, FDC);
  }
  TWholeWindowDC(const TWholeWindowDC&) = delete;
  TWholeWindowDC& operator=(const TWholeWindowDC&) = delete;
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};

// A picture of the whole screen.
void SnapshotScreen(TBitmap& Dest) {
  TScreenDC screen;
  CopyScreenArea(Dest, screen.Get(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Draws Snapshot into the part of the form that needs painting.
void PaintSnapshot(HWND Window, TBitmap& Snapshot) {
  TPaintScope paint(Window);
  const RECT& r = paint.Paint().rcPaint;
  BitBlt(paint.DC(), r.left, r.top, r.right - r.left, r.bottom - r.top, Snapshot.Canvas().Handle(), r.left, r.top,
         SRCCOPY);
}

// A borderless form on top of everything, over the whole screen.
void CoverScreen(TForm& Form) {
  Form.SetBorderStyle(TFormBorderStyle::bsNone);
  Form.SetFormStyle(TFormStyle::fsStayOnTop);
  Form.SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// A window a capture of "the active window" may show: on screen, not
// minimised, with an area, and one a user can activate.
bool CapturableWindow(HWND Window) {
  if (!Window || !IsWindow(Window) || !IsWindowVisible(Window) || IsIconic(Window)) return false;
  if (GetWindowLongPtrA(Window, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) return false;
  RECT r{};
  return GetWindowRect(Window, &r) && r.right > r.left && r.bottom > r.top;
}

// The topmost capturable top-level window, in the system's stacking order.
HWND TopCapturableWindow() {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
    if (CapturableWindow(w)) return w;
  return nullptr;
}

}  // namespace

TRasterCapsProbe SetScreenRasterCapsProbe(TRasterCapsProbe Probe) {
  TRasterCapsProbe old = std::move(RasterCapsProbe());
  RasterCapsProbe() = std::move(Probe);
  return old;
}

void CopyScreenArea(TBitmap& Dest, HDC Source, int32_t X, int32_t Y, int32_t W, int32_t H) {
  TScreenDC screen;
  if (ScreenRasterCaps(screen.Get()) & RC_PALETTE) {
    Dest.SetPixelFormat(TPixelFormat::pf8bit);
    Dest.SetSize(W, H);
    Dest.SetPaletteEntries(SystemPalette(screen.Get()));
  } else {
    Dest.SetPixelFormat(TPixelFormat::pf24bit);
    Dest.SetSize(W, H);
  }
  if (W > 0 && H > 0) BitBlt(Dest.Canvas().Handle(), 0, 0, W, H, Source, X, Y, SRCCOPY);
  // While the canvas holds the bitmap its colour table cannot be read, and
  // a copy would lose the palette.
  Dest.FreeCanvas();
}

// ---- TCaptureObjectForm ----

TCaptureObjectForm::TCaptureObjectForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("Capture Object");
  SnapshotScreen(FSnapshot);
  CoverScreen(*this);
  FCursor = LoadCursorA(GetModuleHandleA(nullptr), "CURSOR_1");
  if (!FCursor) FCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS));
}

LRESULT TCaptureObjectForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintSnapshot(Handle(), FSnapshot); return 0;
    case WM_SETCURSOR:
      if (LOWORD(LParam) == HTCLIENT) {
        ::SetCursor(FCursor);
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
      if (WParam == VK_ESCAPE) {
        SetModalResult(mrCancel);
        return 0;
      }
      break;
    default: break;
  }
  return TForm::WndProc(Msg, WParam, LParam);
}

void TCaptureObjectForm::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TForm::MouseUp(Button, Shift, X, Y);
  SetModalResult(mrOk);
}

// ---- TCaptureRectForm ----

TCaptureRectForm::TCaptureRectForm(TComponent* AOwner) : TForm(AOwner) {
  SnapshotScreen(FSnapshot);
  CoverScreen(*this);
  SetCursor(crCross);
  FTimer = new TTimer(this);
  FTimer->SetInterval(100);
  FTimer->SetOnTimer([this](TObject*) {
    FStart = NextFrameStart(FStart);
    DrawFrame();
  });
}

LRESULT TCaptureRectForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintSnapshot(Handle(), FSnapshot); return 0;
    case WM_KEYDOWN:
      if (WParam == VK_ESCAPE) {
        SetModalResult(mrCancel);
        return 0;
      }
      break;
    default: break;
  }
  return TForm::WndProc(Msg, WParam, LParam);
}

void TCaptureRectForm::DrawFrame() {
  if (!FDragging || !HandleAllocated()) return;
  const TDragRect r = DragRect(FX0, FY0, FX1, FY1);
  struct TWalk {
    HDC DC;
    uint8_t Pattern;
  } walk{nullptr, FStart};
  TWindowDC dc(Handle());
  walk.DC = dc.Get();
  auto plot = [](int X, int Y, LPARAM Data) {
    auto* w = reinterpret_cast<TWalk*>(Data);
    w->Pattern = NextFramePattern(w->Pattern);
    SetPixel(w->DC, X, Y, FramePointWhite(w->Pattern) ? RGB(255, 255, 255) : RGB(255, 0, 0));
  };
  const LPARAM data = reinterpret_cast<LPARAM>(&walk);
  // Top, right, bottom, left, one pattern running round.
  LineDDA(r.Left, r.Top, r.Right, r.Top, plot, data);
  LineDDA(r.Right, r.Top, r.Right, r.Bottom, plot, data);
  LineDDA(r.Right, r.Bottom, r.Left, r.Bottom, plot, data);
  LineDDA(r.Left, r.Bottom, r.Left, r.Top, plot, data);
}

void TCaptureRectForm::EraseFrame() {
  if (!FDragging || !HandleAllocated()) return;
  // Only the border is painted again from the snapshot, not the inside.
  const TDragRect r = DragRect(FX0, FY0, FX1, FY1);
  RECT outer{r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2};
  RECT inner{r.Left + 2, r.Top + 2, r.Right - 1, r.Bottom - 1};
  InvalidateRect(Handle(), &outer, FALSE);
  if (inner.right > inner.left && inner.bottom > inner.top) ValidateRect(Handle(), &inner);
  UpdateWindow(Handle());
}

void TCaptureRectForm::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TForm::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  EraseFrame();
  FX0 = FX1 = X;
  FY0 = FY1 = Y;
  FDragging = true;
  SetCapture(Handle());
}

void TCaptureRectForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TForm::MouseMove(Shift, X, Y);
  if (!FDragging || !(Shift & ssLeft)) return;
  EraseFrame();
  FX1 = X;
  FY1 = Y;
  DrawFrame();
}

void TCaptureRectForm::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TForm::MouseUp(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft || !FDragging) return;
  if (GetCapture() == Handle()) ReleaseCapture();
  EraseFrame();
  FDragging = false;
  FX1 = X;
  FY1 = Y;
  FRect = DragRect(FX0, FY0, FX1, FY1);
  // The snapshot is what the screen shows under the form.
  if (!FRect.Empty())
    CopyScreenArea(FResult, FSnapshot.Canvas().Handle(), FRect.Left, FRect.Top, FRect.Width(), FRect.Height());
  SetModalResult(mrOk);
}

// ---- TScreenGrabber ----

TScreenGrabber::TScreenGrabber(TComponent* AOwner) : TComponent(AOwner), FWork(std::make_unique<TBitmap>()) {}

TScreenGrabber::~TScreenGrabber() = default;

std::unique_ptr<TBitmap> TScreenGrabber::Capture(const std::function<bool()>& Grab) {
  TForm* main = Application->MainForm();
  const bool minimise = Minimize && main && main->Visible();
  const TWindowState was = minimise ? main->WindowState() : TWindowState::wsNormal;
  FActiveBefore = GetForegroundWindow();
  if (minimise) main->SetWindowState(TWindowState::wsMinimized);
  TScopeGuard restore([&] {
    if (minimise) main->SetWindowState(was);
  });
  if (Delay > 0) Sleep(static_cast<DWORD>(Delay));
  if (!Grab()) return nullptr;
  auto result = std::make_unique<TBitmap>();
  result->Assign(*FWork);
  if (Auto) CopyToClipboard();
  FireEvent(OnCapture, this);
  return result;
}

std::unique_ptr<TBitmap> TScreenGrabber::CaptureDesktop() {
  return Capture([this] {
    HWND desktop = GetDesktopWindow();
    RECT r{};
    GetWindowRect(desktop, &r);
    TWindowDC dc(desktop);
    CopyScreenArea(*FWork, dc.Get(), 0, 0, r.right - r.left, r.bottom - r.top);
    return true;
  });
}

std::unique_ptr<TBitmap> TScreenGrabber::CaptureActiveWindow() {
  return Capture([this] {
    // Wine leaves the foreground on the program it minimised, whose
    // caption alone is no picture of a window: then the window active
    // before, or else the one the system would activate next.
    HWND window = GetForegroundWindow();
    if (!CapturableWindow(window)) window = FActiveBefore;
    if (!CapturableWindow(window)) window = TopCapturableWindow();
    if (!window) window = GetDesktopWindow();
    RECT r{};
    GetWindowRect(window, &r);
    TWholeWindowDC dc(window);
    CopyScreenArea(*FWork, dc.Get(), 0, 0, r.right - r.left, r.bottom - r.top);
    return true;
  });
}

std::unique_ptr<TBitmap> TScreenGrabber::CaptureObject() {
  return Capture([this] {
    {
      auto form = std::make_unique<TCaptureObjectForm>(nullptr);
      if (form->ShowModal() != mrOk) return false;
    }
    // The form is gone; the windows under it repaint first.
    if (Delay > 0) Sleep(static_cast<DWORD>(Delay));
    POINT at{};
    GetCursorPos(&at);
    HWND window = WindowFromPoint(at);
    if (!window) return false;
    RECT r{};
    GetWindowRect(window, &r);
    TScreenDC screen;
    CopyScreenArea(*FWork, screen.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    return true;
  });
}

std::unique_ptr<TBitmap> TScreenGrabber::CaptureRect() {
  return Capture([this] {
    auto form = std::make_unique<TCaptureRectForm>(nullptr);
    if (form->ShowModal() != mrOk || form->Result().Empty()) return false;
    if (Delay > 0) Sleep(static_cast<DWORD>(Delay));
    FWork->Assign(form->Result());
    return true;
  });
}

void TScreenGrabber::CopyToClipboard() { Clipboard().Assign(*FWork); }
