#include "widgets/fthsbar/FthGraph.h"

#include "widgets/fthsbar/FthSBarLayout.h"
#include "ui/WinUtil.h"

void DrawBevelFrame(TCanvas& Canvas, TRectI& R, TColor TopColor, TColor BottomColor, int Width) {
  for (int ring = 0; ring < Width && R.Width() > 0 && R.Height() > 0; ++ring) {
    const int32_t right = R.Right - 1, bottom = R.Bottom - 1;
    // Polyline leaves out each last point, so the corners meet once.
    Canvas.Pen().SetColor(TopColor);
    Canvas.Polyline({{R.Left, bottom}, {R.Left, R.Top}, {right, R.Top}});
    Canvas.Pen().SetColor(BottomColor);
    Canvas.Polyline({{right, R.Top}, {right, bottom}, {R.Left - 1, bottom}});
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
}

TColor LightFaceColor() { return static_cast<TColor>(FthLightColor(ColorToRGB(clBtnFace))); }
