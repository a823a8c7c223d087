// Drawing routines of the shortcut bar.
#pragma once

#include <cstdint>

#include "ui/Graphics.h"
#include "ui/UITypes.h"

// Draws Width rings inside R, each with its top and left edges in TopColor
// and its bottom and right edges in BottomColor, shrinking R by one pixel
// on every side per ring.
void DrawBevelFrame(TCanvas& Canvas, TRectI& R, TColor TopColor, TColor BottomColor, int Width);

// The button face lightened: the 2002 look's background.
TColor LightFaceColor();
