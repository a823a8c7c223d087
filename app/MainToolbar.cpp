#include "app/MainToolbar.h"

#include <initializer_list>

#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"
#include "widgets/flatbtns/FlatBtns.h"

namespace {

// The bottom-left pixel is the glyph's transparent colour.
constexpr COLORREF Clear = RGB(255, 0, 255);

struct TPen {
  TPen(HDC DC, COLORREF C, int W = 1) : FDC(DC), FPen(CreatePen(PS_SOLID, W, C)), FOld(SelectObject(DC, FPen)) {}
  ~TPen() {
    SelectObject(FDC, FOld);
    DeleteObject(FPen);
  }
  HDC FDC;
  HPEN FPen;
  HGDIOBJ FOld;
};

void Fill(HDC DC, int L, int T, int R, int B, COLORREF C) {
  RECT r{L, T, R, B};
  const TOwnedGdi<HBRUSH> b(CreateSolidBrush(C));
  FillRect(DC, &r, b.Get());
}

void Line(HDC DC, std::initializer_list<POINT> Points) { Polyline(DC, Points.begin(), static_cast<int>(Points.size())); }

void Polygon(HDC DC, std::initializer_list<POINT> Points, COLORREF C) {
  const TOwnedGdiObject b(CreateSolidBrush(C));
  TSelectObject select(DC, b.Get());
  TPen pen(DC, C);
  ::Polygon(DC, Points.begin(), static_cast<int>(Points.size()));
}

void Draw(HDC DC, int Kind) {
  Fill(DC, 0, 0, 16, 16, Clear);
  const COLORREF black = RGB(0, 0, 0), grey = RGB(128, 128, 128), white = RGB(255, 255, 255);
  const COLORREF blue = RGB(0, 64, 160), green = RGB(0, 128, 0), red = RGB(192, 0, 0);
  switch (Kind) {
    case 0: {  // close: a cross
      TPen p(DC, red, 2);
      Line(DC, {{3, 3}, {13, 13}});
      Line(DC, {{12, 3}, {2, 13}});
      break;
    }
    case 1: {  // print: paper over a printer body
      Fill(DC, 4, 1, 12, 7, white);
      TPen p(DC, black);
      Line(DC, {{4, 1}, {11, 1}, {11, 6}, {4, 6}, {4, 1}});
      Fill(DC, 1, 7, 15, 13, grey);
      Line(DC, {{1, 7}, {14, 7}, {14, 12}, {1, 12}, {1, 7}});
      Fill(DC, 4, 11, 12, 15, white);
      Line(DC, {{4, 11}, {11, 11}, {11, 14}, {4, 14}, {4, 11}});
      break;
    }
    case 2: {  // e-mail: an envelope
      Fill(DC, 1, 3, 15, 13, white);
      TPen p(DC, black);
      Line(DC, {{1, 3}, {14, 3}, {14, 12}, {1, 12}, {1, 3}});
      Line(DC, {{1, 3}, {8, 9}, {14, 3}});
      break;
    }
    case 3: {  // web / data: a globe
      {
        const TOwnedGdiObject b(CreateSolidBrush(RGB(64, 128, 224)));
        TSelectObject select(DC, b.Get());
        TPen p(DC, blue);
        Ellipse(DC, 1, 1, 15, 15);
      }
      TPen q(DC, white);
      Line(DC, {{2, 8}, {14, 8}});
      Line(DC, {{8, 2}, {8, 14}});
      Arc(DC, 4, 1, 12, 15, 8, 1, 8, 15);
      break;
    }
    case 4:  // back: an arrow to the left
      Polygon(DC, {{1, 8}, {8, 2}, {8, 5}, {14, 5}, {14, 11}, {8, 11}, {8, 14}}, green);
      break;
    case 5:  // forward: an arrow to the right
      Polygon(DC, {{14, 8}, {7, 2}, {7, 5}, {1, 5}, {1, 11}, {7, 11}, {7, 14}}, green);
      break;
    case 6: {  // refresh: a circle with an arrow head
      TPen p(DC, green, 2);
      Arc(DC, 2, 2, 14, 14, 14, 6, 8, 2);
      Polygon(DC, {{9, 0}, {13, 3}, {9, 6}}, green);
      break;
    }
    case 7: {  // stop: a red octagon
      Polygon(DC, {{5, 1}, {10, 1}, {14, 5}, {14, 10}, {10, 14}, {5, 14}, {1, 10}, {1, 5}}, red);
      TPen p(DC, white, 2);
      Line(DC, {{4, 8}, {11, 8}});
      break;
    }
    default:
      break;
  }
  SetPixel(DC, 0, 15, Clear);
}

}  // namespace

void SetMainToolbarGlyphs(TFlatToolButton* const (&Buttons)[8]) {
  for (int i = 0; i < 8; ++i) {
    if (!Buttons[i]) continue;
    TBitmap bmp;
    bmp.SetSize(16, 16);
    Draw(bmp.Canvas().Handle(), i);
    bmp.FreeCanvas();
    Buttons[i]->SetGlyph(&bmp);
  }
}
