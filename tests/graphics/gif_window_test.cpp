#include <gtest/gtest.h>

#include <set>

#include "graphics/GifPicture.h"
#include "tests/support/UITestSupport.h"

namespace {

TGifPicture* Shown = nullptr;

LRESULT CALLBACK PictureWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  if (Message == WM_PAINT) {
    PAINTSTRUCT PS;
    HDC DC = BeginPaint(Window, &PS);
    RECT Client;
    GetClientRect(Window, &Client);
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    if (Shown) Shown->Draw(Canvas, {20, 20, Client.right - 20, Client.bottom - 20});
    Canvas.SetHandle(nullptr);
    EndPaint(Window, &PS);
    return 0;
  }
  return DefWindowProcA(Window, Message, W, L);
}

// A ball crossing a striped field: a full first frame, then small frames
// with see-through corners that put back what lay below them (disposal 3),
// looping for ever.
void BouncingBall(TGifPicture& P) {
  TGifImage& Image = P.Image();
  Image.Header().SetWidth(64);
  Image.Header().SetHeight(64);
  for (uint32_t C : {GifColor(20, 30, 90), GifColor(40, 60, 140), GifColor(250, 200, 0), GifColor(255, 255, 255), GifColor(0, 0, 0)})
    Image.GlobalColorMap().AppendColor(C);
  auto* Field = new TGifFrame(&Image);
  Field->SetBounds(0, 0, 64, 64);
  for (int Y = 0; Y < 64; ++Y)
    for (int X = 0; X < 64; ++X) Field->Scanline(Y)[X] = uint8_t(((X + Y) / 8) & 1);
  auto* Loop = new TGifLoopExtension(Field);
  Field->Extensions().Add(Loop);
  Field->EnsureGraphicControl().SetDelay(5);
  Image.Add(Field);
  for (int I = 0; I < 8; ++I) {
    auto* Ball = new TGifFrame(&Image);
    Ball->SetBounds(I * 6, 8 + (I % 4) * 10, 16, 16);
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) {
        int DX = X * 2 - 15, DY = Y * 2 - 15, D = DX * DX + DY * DY;
        Ball->Scanline(Y)[X] = uint8_t(D > 225 ? 3 : D > 120 ? 2 : 3 - (D < 30));
      }
    TGifGraphicControlExtension& C = Ball->EnsureGraphicControl();
    C.SetDelay(8);
    C.SetDisposal(dmPrevious);
    Image.Add(Ball);
  }
  // The ball's corners are see-through: index 4 outside the circle.
  for (int I = 1; I < Image.Frames().Count(); ++I) {
    TGifFrame& F = *Image.Frames()[I];
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) {
        int DX = X * 2 - 15, DY = Y * 2 - 15;
        if (DX * DX + DY * DY > 225) F.Scanline(Y)[X] = 4;
      }
    TGifGraphicControlExtension& C = F.EnsureGraphicControl();
    C.SetTransparentColorIndex(4);
    C.SetTransparent(true);
    F.SetTransparentFlag(true);
  }
}

TEST(GifWindowTest, AnimatedGifPlaysInAWindow) {
  GifCodecStartup();
  WNDCLASSA Class{};
  Class.lpfnWndProc = PictureWindowProc;
  Class.hInstance = GetModuleHandleA(nullptr);
  Class.lpszClassName = "GifWindowTest";
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  RegisterClassA(&Class);
  HWND Window = CreateWindowA("GifWindowTest", "Animated GIF", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 340, 360,
                              nullptr, nullptr, Class.hInstance, nullptr);
  ASSERT_NE(Window, nullptr);

  TGifPicture P;
  BouncingBall(P);
  P.PaintOptions = doThreaded | doAnimate | doLoop | doTransparent;
  int Frames = 0;
  std::set<int> Seen;
  P.OnFrameShown = [&](TGifAnimator* A) {
    ++Frames;
    Seen.insert(A->ActiveFrame());
  };
  P.OnChange = [&](TObject*) { InvalidateRect(Window, nullptr, FALSE); };
  Shown = &P;
  InvalidateRect(Window, nullptr, TRUE);

  // What the window shows where the ball runs, sampled as it plays.
  std::set<COLORREF> Colors;
  DWORD Start = GetTickCount();
  bool Shot1 = false;
  while (GetTickCount() - Start < 2500) {
    PumpFor(40);
    HDC DC = GetDC(Window);
    Colors.insert(GetPixel(DC, 20 + 4 * (6 * 4 + 8), 20 + 4 * 16));
    ReleaseDC(Window, DC);
    if (!Shot1 && Frames >= 4) {
      Shot("gif_window_1");
      Shot1 = true;
    }
  }
  Shot("gif_window_2");
  EXPECT_GE(Frames, 9) << "more than one pass in 2.5 s";
  EXPECT_EQ(Seen.size(), 9u) << "every frame shown";
  EXPECT_GE(Colors.size(), 2u) << "the window's picture changes";

  P.StopPainters();
  Shown = nullptr;
  DestroyWindow(Window);
  EXPECT_EQ(P.PainterCount(), 0);
}

}  // namespace
