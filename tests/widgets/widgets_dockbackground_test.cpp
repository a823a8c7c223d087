// A dock's tiled background under Wine: the bitmap as it is, or with its
// bottom-left colour showing the dock's colour, made again when the colour
// or the switch changes; the palette of an 8-bit background, which the
// form realizes when the system's palette messages arrive; and a dock with
// a toolbar on it painted on screen.
#include <gtest/gtest.h>

#include <vector>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "widgets/dock/DockToolbar.h"
#include "widgets/dock/EdgeDock.h"

namespace {

constexpr COLORREF Key = RGB(255, 0, 255), Ink = RGB(0, 0, 255), Paper = RGB(255, 255, 0);

// 8 x 8, 8 bits a pixel: the key colour on the left half (the bottom-left
// pixel among it), ink on the right half but a paper stripe in row 0.
void MakeBackground(TBitmap& B) {
  B.SetPixelFormat(TPixelFormat::pf8bit);
  B.SetSize(8, 8);
  B.SetPaletteEntries({{255, 0, 255, 0}, {255, 0, 0, 0}, {0, 255, 255, 0}});  // RGBQUAD: blue, green, red
  for (int y = 0; y < 8; ++y) {
    uint8_t* row = B.ScanLine(y);
    for (int x = 0; x < 8; ++x) row[x] = x < 4 ? 0 : y == 0 ? 2 : 1;
  }
}

class DockBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(40, 40, 300, 160);
    Dock = new TEdgeDock(Form);
    Dock->SetParent(Form);
    Bar = new TDockToolbar(Form);
    auto* p = new TPanel(Form);
    p->SetBounds(0, 0, 40, 22);
    p->SetParent(Bar);
    Bar->SetDockedTo(Dock);
    Form->Show();
    Pump();
  }
  void TearDown() override { Form->Free(); }
  // The background drawn over a white 16 x 16 picture, tiles from (0, 0).
  COLORREF Drawn(int X, int Y, const RECT* Exclude = nullptr) {
    TBitmap target;
    target.SetPixelFormat(TPixelFormat::pf32bit);
    target.SetSize(16, 16);
    target.Canvas().Brush().SetColor(clWhite);
    target.Canvas().FillRect({0, 0, 16, 16});
    const RECT all{0, 0, 16, 16};
    Dock->DrawBackground(target.Canvas().Handle(), all, all, Exclude);
    return GetPixel(target.Canvas().Handle(), X, Y);
  }
  TForm* Form = nullptr;
  TEdgeDock* Dock = nullptr;
  TDockToolbar* Bar = nullptr;
};

TEST_F(DockBackgroundTest, TransparentBackgroundShowsTheDockColour) {
  EXPECT_EQ(Drawn(0, 0), RGB(255, 255, 255)) << "no background, nothing drawn";
  EXPECT_EQ(Dock->GetPalette(), nullptr);
  MakeBackground(Dock->Background());
  ASSERT_TRUE(Dock->UsingBackground());
  Dock->SetColor(static_cast<TColor>(RGB(255, 0, 0)));

  struct TCase {
    const char* Name;
    int X, Y;
    COLORREF Opaque, Transparent;
  };
  const TCase cases[] = {
      {"key", 1, 7, Key, RGB(255, 0, 0)},
      {"key, next tile", 9, 15, Key, RGB(255, 0, 0)},
      {"ink", 6, 5, Ink, Ink},
      {"paper, next tile", 13, 8, Paper, Paper},
  };
  for (const TCase& c : cases) EXPECT_EQ(Drawn(c.X, c.Y), c.Opaque) << c.Name;
  Dock->SetBackgroundTransparent(true);
  for (const TCase& c : cases) EXPECT_EQ(Drawn(c.X, c.Y), c.Transparent) << c.Name;

  // A new colour, a new background: the transparent copy is made again.
  Dock->SetColor(static_cast<TColor>(RGB(0, 255, 0)));
  EXPECT_EQ(Drawn(1, 7), RGB(0, 255, 0));
  Dock->Background().SetPaletteEntries({{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 255, 0}});
  EXPECT_EQ(Drawn(1, 7), RGB(0, 255, 0)) << "black is the key now";
  EXPECT_EQ(Drawn(6, 5), Ink);
  Dock->SetBackgroundTransparent(false);
  EXPECT_EQ(Drawn(1, 7), RGB(0, 0, 0));

  // The excluded rectangle is left alone.
  const RECT hole{4, 4, 8, 8};
  EXPECT_EQ(Drawn(5, 5, &hole), RGB(255, 255, 255));
  EXPECT_EQ(Drawn(9, 5, &hole), RGB(0, 0, 0));
}

TEST_F(DockBackgroundTest, PaletteOfTheBackground) {
  MakeBackground(Dock->Background());
  HPALETTE p = Dock->GetPalette();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Dock->GetPalette(), p) << "kept";
  EXPECT_EQ(GetPaletteEntries(p, 0, 0, nullptr), 256u);
  PALETTEENTRY e[4]{};
  ASSERT_EQ(GetPaletteEntries(p, 0, 4, e), 4u);
  EXPECT_EQ(RGB(e[0].peRed, e[0].peGreen, e[0].peBlue), Key);
  EXPECT_EQ(RGB(e[2].peRed, e[2].peGreen, e[2].peBlue), Paper);
  // The palette follows the background.
  Dock->Background().SetPaletteEntries({{0, 0, 0, 0}, {255, 0, 0, 0}});
  HPALETTE q = Dock->GetPalette();
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q, p) << "made again";
  ASSERT_EQ(GetPaletteEntries(q, 0, 4, e), 4u);
  EXPECT_EQ(RGB(e[0].peRed, e[0].peGreen, e[0].peBlue), RGB(0, 0, 0));
  // A true-colour background has none.
  Dock->Background().SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_EQ(Dock->GetPalette(), nullptr);
  Dock->Background().SetSize(0, 0);
  EXPECT_FALSE(Dock->UsingBackground());
  EXPECT_EQ(Dock->GetPalette(), nullptr);
}

// A control that records the form asking it for its palette.
class TPaletteProbe : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  HPALETTE GetPalette() override {
    ++Asked;
    return nullptr;
  }
  int Asked = 0;
};

TEST_F(DockBackgroundTest, TheFormRealizesTheDocksPalette) {
  auto* probe = new TPaletteProbe(Form);
  probe->SetBounds(200, 100, 10, 10);
  probe->SetParent(Form);
  auto query = [&] { return SendMessageA(Form->Handle(), WM_QUERYNEWPALETTE, 0, 0); };
  EXPECT_EQ(query(), FALSE) << "no control has a palette";
  EXPECT_EQ(probe->Asked, 1);
  MakeBackground(Dock->Background());
  EXPECT_EQ(query(), TRUE) << "the dock's background has one";
  EXPECT_EQ(probe->Asked, 2);
  // Another window changed the system palette: every control is asked;
  // the form's own change is no news.
  SendMessageA(Form->Handle(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(GetDesktopWindow()), 0);
  EXPECT_EQ(probe->Asked, 3);
  SendMessageA(Form->Handle(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Form->Handle()), 0);
  EXPECT_EQ(probe->Asked, 3);
  // Hidden controls are not asked.
  Dock->Hide();
  probe->Hide();
  EXPECT_EQ(query(), FALSE);
  EXPECT_EQ(probe->Asked, 3);
}

// A bar docked on a dock with a background answers with that palette,
// and another window's palette change redraws its frame and client.
TEST_F(DockBackgroundTest, DockedBarTakesTheDocksPalette) {
  EXPECT_EQ(Bar->GetPalette(), nullptr) << "no background";
  MakeBackground(Dock->Background());
  ASSERT_NE(Dock->GetPalette(), nullptr);
  EXPECT_EQ(Bar->GetPalette(), Dock->GetPalette());

  Pump();
  MSG m;
  ASSERT_FALSE(PeekMessageA(&m, Bar->Handle(), TDockToolbar::WM_REDRAWFRAME, TDockToolbar::WM_REDRAWFRAME, PM_NOREMOVE));
  ValidateRect(Bar->Handle(), nullptr);
  SendMessageA(Form->Handle(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(GetDesktopWindow()), 0);
  EXPECT_TRUE(PeekMessageA(&m, Bar->Handle(), TDockToolbar::WM_REDRAWFRAME, TDockToolbar::WM_REDRAWFRAME, PM_NOREMOVE))
      << "the frame is redrawn";
  RECT dirty{};
  EXPECT_TRUE(GetUpdateRect(Bar->Handle(), &dirty, FALSE)) << "and the client";
  Pump();

  // Floating, it is on no dock's background.
  Bar->SetDockedTo(nullptr);
  Pump();
  EXPECT_EQ(Bar->GetPalette(), nullptr);
}

TEST_F(DockBackgroundTest, DockAndBarShowTheBackgroundOnScreen) {
  MakeBackground(Dock->Background());
  Dock->SetColor(static_cast<TColor>(RGB(255, 0, 0)));
  Dock->SetBackgroundTransparent(true);
  Form->Repaint();
  Pump();
  // Right of the bar, the dock itself: the tile of its client point.
  HDC dc = GetDC(Dock->Handle());
  const int x = Bar->Left() + Bar->Width() + 17;
  const TRectI cr = Dock->ClientRect();
  ASSERT_LT(x, cr.Right);
  // The dock's tiles line up with the form's client origin.
  const POINT origin = Dock->ClientToScreen({0, 0});
  POINT formOrigin{0, 0};
  ClientToScreen(Form->Handle(), &formOrigin);
  const int tx = (origin.x - formOrigin.x + x) % 8;
  EXPECT_EQ(GetPixel(dc, x, 5), tx < 4 ? RGB(255, 0, 0) : Ink) << "column " << tx << " of the tile";
  ReleaseDC(Dock->Handle(), dc);
  Shot("dock_background_transparent");
}

}  // namespace
