// The BMP file format (portable, no windows.h): decoding untrusted bytes
// into a DIB layout and encoding one back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtl/Errors.h"

// A device-independent bitmap as a DIB section holds it: rows bottom-up,
// each padded to 4 bytes; palette entries in RGBQUAD byte order (blue,
// green, red, reserved) packed little-endian into uint32_t.
struct TBmpImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int BitCount = 24;  // 1, 4, 8, 24 or 32
  std::vector<uint32_t> Palette;
  std::vector<uint8_t> Bits;

  static size_t Stride(int32_t Width, int BitCount) {
    return ((static_cast<size_t>(Width) * static_cast<size_t>(BitCount) + 31) / 32) * 4;
  }
};

// Accepts the core and info headers (and the longer V4/V5 ones), 1, 4, 8,
// 16, 24 and 32 bits per pixel, uncompressed, RLE4, RLE8 and bit fields;
// 16-bit and bit-field images come back as 24 or 32 bits. Raises
// EInvalidGraphic naming what is wrong; never reads past Size.
TBmpImage DecodeBmp(const uint8_t* Data, size_t Size);
// A file with BITMAPFILEHEADER, BITMAPINFOHEADER, palette and bits.
std::vector<uint8_t> EncodeBmp(const TBmpImage& Image);
