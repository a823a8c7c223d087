// A GIF whose pixel data ends early: 16 x 16 in four colours, cut after
// two thirds of its bytes. The viewers show what was read and say why.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/gif/GifImage.h"
#include "rtl/Streams.h"

inline std::string CutGif() {
  TGifImage image;
  for (uint32_t c : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0xFFFFFFu}) image.GlobalColorMap().AppendColor(c);
  auto* frame = new TGifFrame(&image);
  image.Add(frame);
  frame->SetBounds(0, 0, 16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) frame->SetPixel(x, y, uint8_t((x * 7 + y * 3 + x * y) % 4));
  TStringStream out;
  image.SaveToStream(out);
  const std::string whole = out.DataString();
  return whole.substr(0, whole.size() * 2 / 3);
}
