// Animated GIFs of the shapes that a folder of real ones holds: many
// full-size frames, or a large screen with small frame rectangles. Made
// in the test rather than kept as files; every frame one colour, the first
// red and covering the whole screen.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/gif/GifImage.h"

struct TAnimatedGifShape {
  const char* Name;
  int ScreenWidth, ScreenHeight, Frames;
  // Frames after the first: the whole screen when 0, else this size,
  // placed along the screen's diagonal.
  int FrameWidth = 0, FrameHeight = 0;
};

// The shapes of the animations that drove the thumbnails to 2 GB.
inline const std::vector<TAnimatedGifShape>& AnimatedGifShapes() {
  static const std::vector<TAnimatedGifShape> shapes = {
      {"banner-56", 350, 189, 56},
      {"clip-45", 480, 270, 45},
      {"wide-9", 640, 360, 9},
      {"long-1000", 400, 300, 1000},
      {"sprites-1000", 1600, 1200, 1000, 40, 30},
  };
  return shapes;
}

inline void WriteAnimatedGif(const std::string& Path, const TAnimatedGifShape& Shape) {
  TGifImage image;
  image.Header().SetWidth(Shape.ScreenWidth);
  image.Header().SetHeight(Shape.ScreenHeight);
  // Red, lime, blue, white.
  for (uint32_t c : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFFFFFFu}) image.GlobalColorMap().AppendColor(c);
  for (int i = 0; i < Shape.Frames; ++i) {
    auto* f = new TGifFrame(&image);
    const bool whole = i == 0 || Shape.FrameWidth == 0;
    const int w = whole ? Shape.ScreenWidth : Shape.FrameWidth, h = whole ? Shape.ScreenHeight : Shape.FrameHeight;
    const int steps = Shape.Frames;
    const int left = whole ? 0 : (Shape.ScreenWidth - w) * i / steps, top = whole ? 0 : (Shape.ScreenHeight - h) * i / steps;
    f->SetBounds(left, top, w, h);
    f->EnsureData();
    const uint8_t colour = static_cast<uint8_t>(i % 4);
    for (int y = 0; y < h; ++y) std::fill_n(f->Scanline(y), w, colour);
    f->EnsureGraphicControl().SetDelay(2);
    if (i == 0) f->Extensions().Add(new TGifLoopExtension(f));
    image.Add(f);
  }
  image.SaveToFile(Path);
}

// The largest working set of this process among the samples taken.
struct TWorkingSetPeak {
  void Sample() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
      Bytes = std::max(Bytes, counters.WorkingSetSize);
  }
  SIZE_T Bytes = 0;
};
