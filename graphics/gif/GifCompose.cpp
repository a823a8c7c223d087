#include "graphics/gif/GifCompose.h"

#include <algorithm>
#include <cstring>

namespace {

// The frame's pixels over Canvas (ScreenW x ScreenH RGBA), clipped.
void DrawFrame(TGifFrame& Frame, std::vector<uint8_t>& Canvas, int ScreenW, int ScreenH) {
  if (Frame.Empty()) return;
  TGifColorMap& map = Frame.EffectiveColorMap();
  const int count = map.Count();
  const int t = Frame.TransparentIndex();
  const int x0 = std::max(0, Frame.Left()), x1 = std::min(ScreenW, Frame.Left() + Frame.Width());
  const int y0 = std::max(0, Frame.Top()), y1 = std::min(ScreenH, Frame.Top() + Frame.Height());
  for (int y = y0; y < y1; ++y) {
    const uint8_t* src = Frame.Data() + int64_t(y - Frame.Top()) * Frame.Width();
    uint8_t* dst = &Canvas[(size_t(y) * ScreenW + x0) * 4];
    for (int x = x0; x < x1; ++x, dst += 4) {
      int v = src[x - Frame.Left()];
      if (v == t) continue;
      if (v < count) {
        dst[0] = map[v].Red;
        dst[1] = map[v].Green;
        dst[2] = map[v].Blue;
      } else {
        dst[0] = dst[1] = dst[2] = 0;
      }
      dst[3] = 255;
    }
  }
}

}  // namespace

void ComposeFrames(TGifImage& Image, const std::function<void(int Index, const std::vector<uint8_t>& RGBA)>& Shown) {
  const int w = Image.Width(), h = Image.Height();
  if (w <= 0 || h <= 0) return;
  CheckGifPictureSize(w, h);
  std::vector<uint8_t> canvas(size_t(w) * h * 4, 0), saved;
  for (int i = 0; i < Image.Frames().Count(); ++i) {
    TGifFrame& f = *Image.Frames()[i];
    const int disposal = f.GraphicControl() ? f.GraphicControl()->Disposal() : 0;
    if (disposal == dmPrevious) saved = canvas;
    DrawFrame(f, canvas, w, h);
    Shown(i, canvas);
    if (disposal == dmBackground && !f.Empty()) {
      const int x0 = std::max(0, f.Left()), x1 = std::min(w, f.Left() + f.Width());
      for (int y = std::max(0, f.Top()); y < std::min(h, f.Top() + f.Height()); ++y)
        if (x1 > x0) std::memset(&canvas[(size_t(y) * w + x0) * 4], 0, size_t(x1 - x0) * 4);
    } else if (disposal == dmPrevious) {
      canvas.swap(saved);
    }
  }
}

std::vector<uint8_t> FrameToRGBA(TGifFrame& Frame) {
  const int w = Frame.Width(), h = Frame.Height();
  CheckGifPictureSize(w, h);
  std::vector<uint8_t> canvas(size_t(w) * h * 4, 0);
  if (Frame.Empty()) return canvas;
  TGifColorMap& map = Frame.EffectiveColorMap();
  const int count = map.Count(), t = Frame.TransparentIndex();
  for (int64_t i = 0; i < Frame.DataSize(); ++i) {
    int v = Frame.Data()[i];
    if (v == t) continue;
    uint8_t* d = &canvas[size_t(i) * 4];
    if (v < count) {
      d[0] = map[v].Red;
      d[1] = map[v].Green;
      d[2] = map[v].Blue;
    }
    d[3] = 255;
  }
  return canvas;
}

uint32_t Crc32(const uint8_t* Data, size_t Size) {
  static uint32_t table[256];
  static bool ready = [] {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    return true;
  }();
  (void)ready;
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < Size; ++i) crc = table[(crc ^ Data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}
