#include "shell/TreeImages.h"

#include "framework/ViewHost.h"
#include "ui/Graphics.h"
#include "ui/ImgList.h"

namespace {

// A window: a frame with a title bar, light when shown, grey when hidden.
void DrawWindow(TCanvas& C, bool Visible) {
  C.Pen().SetColor(Visible ? clNavy : clGray);
  C.Brush().SetColor(clWhite);
  C.Rectangle(1, 2, 15, 14);
  C.Brush().SetColor(Visible ? clBlue : clSilver);
  C.FillRect(TRectI{2, 3, 14, 6});
}

void DrawObject(TCanvas& C) {
  C.Pen().SetColor(clOlive);
  C.Brush().SetColor(clYellow);
  C.Rectangle(2, 3, 14, 13);
}

void DrawInstance(TCanvas& C) {
  C.Pen().SetColor(clGreen);
  C.Brush().SetColor(clLime);
  C.Ellipse(3, 3, 13, 13);
}

void DrawCounter(TCanvas& C) {
  C.Pen().SetColor(clNavy);
  C.Brush().SetColor(clAqua);
  C.Rectangle(2, 9, 6, 14);
  C.Rectangle(6, 5, 10, 14);
  C.Rectangle(10, 2, 14, 14);
}

}  // namespace

TImageList* NewTreeImages(TViewHost& Host, TViewPart<TImageList>& Part, TTreeImageSet Set) {
  auto* images = Part.Make(Host);
  for (int i = 0; i < 3; ++i) {
    TBitmap b;
    b.SetSize(16, 16);
    TCanvas& c = b.Canvas();
    c.Brush().SetColor(clFuchsia);
    c.FillRect(TRectI{0, 0, 16, 16});
    if (Set == TTreeImageSet::Windows) {
      if (i > 0) DrawWindow(c, i == 2);
    } else if (i == 0) {
      DrawObject(c);
    } else if (i == 1) {
      DrawInstance(c);
    } else {
      DrawCounter(c);
    }
    images->AddMasked(b, clFuchsia);
  }
  return images;
}
