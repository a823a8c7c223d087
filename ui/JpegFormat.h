// JPEG decoding and encoding over libjpeg (portable, no windows.h). The
// library's errors return here and become EInvalidGraphic: a damaged file
// never ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/BmpFormat.h"

// The size a picture has at full scale, from its header alone.
struct TJpegInfo {
  int32_t Width = 0;
  int32_t Height = 0;
  int Components = 0;
};
TJpegInfo ReadJpegInfo(const uint8_t* Data, size_t Size);

// Decodes at 1/ScaleDenom of the size (1, 2, 4 or 8; libjpeg scales in the
// inverse transform, which is what makes thumbnails cheap). The result is
// 24 bits, rows bottom-up as a DIB section holds them. A file that ends
// early is refused rather than shown half grey.
TBmpImage DecodeJpeg(const uint8_t* Data, size_t Size, int ScaleDenom = 1);

// Image must be 24 bits (bottom-up); Quality 1 to 100.
std::vector<uint8_t> EncodeJpeg(const TBmpImage& Image, int Quality);
