#include "graphics/BitmapRotate.h"

#include "graphics/IconFormat.h"
#include "ui/Dialogs.h"

namespace {

// Rows are reached from the bottom one on: ScanLine(Height - 1) is the
// first in memory.
uint8_t* Rows(TBitmap& B) { return B.ScanLine(B.Height() - 1); }

std::unique_ptr<TBitmap> Rotate(TBitmap& Source, bool Clockwise) {
  if (Source.PixelFormat() != TPixelFormat::pf24bit) throw Exception("Invalid pixel format");
  int32_t w = Source.Width(), h = Source.Height();
  auto out = std::make_unique<TBitmap>();
  out->SetPixelFormat(TPixelFormat::pf24bit);
  out->SetSize(h, w);
  if (w > 0 && h > 0) RotateRows24(Rows(Source), w, h, Rows(*out), Clockwise);
  GdiFlush();
  return out;
}

}  // namespace

std::unique_ptr<TBitmap> RotateBitmapClockwise(TBitmap& Source) { return Rotate(Source, true); }
std::unique_ptr<TBitmap> RotateBitmapAntiClockwise(TBitmap& Source) { return Rotate(Source, false); }

std::unique_ptr<TBitmap> InvertBitmap(TBitmap& Source) {
  if (Source.PixelFormat() != TPixelFormat::pf24bit) {
    ShowMessage("Operation invalid for this image..");
    return nullptr;
  }
  int32_t w = Source.Width(), h = Source.Height();
  auto out = std::make_unique<TBitmap>();
  out->SetPixelFormat(TPixelFormat::pf24bit);
  out->SetSize(w, h);
  if (w > 0 && h > 0) InvertRows24(Rows(Source), w, h, Rows(*out));
  GdiFlush();
  return out;
}
