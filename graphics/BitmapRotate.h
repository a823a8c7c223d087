// Quarter turns and colour inversion of 24-bit bitmaps for the graphics
// viewer. Each returns a new bitmap the caller owns; the source is kept.
#pragma once

#include <memory>

#include "ui/Graphics.h"

// Raise Exception "Invalid pixel format" for a source that is not pf24bit.
std::unique_ptr<TBitmap> RotateBitmapClockwise(TBitmap& Source);
std::unique_ptr<TBitmap> RotateBitmapAntiClockwise(TBitmap& Source);
// A source that is not pf24bit shows "Operation invalid for this image.."
// and gives no bitmap.
std::unique_ptr<TBitmap> InvertBitmap(TBitmap& Source);
