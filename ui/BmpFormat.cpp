#include "ui/BmpFormat.h"

#include <algorithm>
#include <string>

#include "rtl/PictureLimit.h"

namespace {

constexpr int32_t kMaxDimension = 65535;

uint32_t Le16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

[[noreturn]] void Bad(const std::string& why) { throw EInvalidGraphic("Bitmap image is not valid: " + why); }

int MaskShift(uint32_t mask) {
  int s = 0;
  if (!mask) return 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

uint8_t MaskValue(uint32_t pixel, uint32_t mask) {
  if (!mask) return 0;
  int shift = MaskShift(mask);
  uint32_t m = mask >> shift;
  uint32_t v = (pixel & mask) >> shift;
  return static_cast<uint8_t>(m ? v * 255 / m : 0);
}

void SetIndex(TBmpImage& img, int32_t x, int32_t y, uint8_t index) {
  // y counts rows from the bottom, as the DIB stores them.
  if (x < 0 || y < 0 || x >= img.Width || y >= img.Height) return;
  uint8_t* row = img.Bits.data() + static_cast<size_t>(y) * TBmpImage::Stride(img.Width, img.BitCount);
  if (img.BitCount == 8) {
    row[x] = index;
  } else {
    uint8_t& b = row[x / 2];
    b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | (index & 0x0F)) : static_cast<uint8_t>((b & 0x0F) | (index << 4));
  }
}

void DecodeRle(TBmpImage& img, const uint8_t* p, size_t n, bool rle4) {
  // Column and row stay within 0 to the width and height: runs and deltas
  // past the right edge are clipped there (a file can repeat them millions
  // of times), and rows past the top end the image.
  int32_t x = 0, y = 0;  // from the bottom row
  auto advance = [&](int32_t by) { x = std::min(x + by, img.Width); };
  size_t i = 0;
  while (i + 1 < n) {
    uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count) {
      const int visible = std::min<int32_t>(count, img.Width - x);
      for (int k = 0; k < visible; ++k)
        SetIndex(img, x + k, y, rle4 ? static_cast<uint8_t>((k & 1) ? value & 0x0F : value >> 4) : value);
      advance(count);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (i + 1 >= n) return;
      advance(p[i]);
      y += p[i + 1];
      i += 2;
    } else {  // absolute run of `value` pixels, padded to a word
      size_t bytes = rle4 ? (static_cast<size_t>(value) + 1) / 2 : value;
      if (i + bytes > n) Bad("RLE data ends inside a run");
      const int visible = std::min<int32_t>(value, img.Width - x);
      for (int k = 0; k < visible; ++k) {
        uint8_t v = rle4 ? static_cast<uint8_t>((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k];
        SetIndex(img, x + k, y, v);
      }
      advance(value);
      i += (bytes + 1) & ~size_t{1};
    }
    if (y >= img.Height) return;
  }
}

}  // namespace

TBmpImage DecodeBmp(const uint8_t* Data, size_t Size) {
  if (!Data || Size < 14 + 12) Bad("file too short");
  if (Data[0] != 'B' || Data[1] != 'M') Bad("no BM signature");
  uint32_t bitsOffset = Le32(Data + 10);
  const uint8_t* h = Data + 14;
  uint32_t headerSize = Le32(h);
  if (headerSize < 12 || headerSize > Size - 14) Bad("header size out of range");
  bool core = headerSize == 12;
  if (!core && headerSize < 40) Bad("unknown header size " + std::to_string(headerSize));
  int64_t width, height;
  uint32_t bitCount, compression = 0, colorsUsed = 0;
  if (core) {
    width = Le16(h + 4);
    height = static_cast<int16_t>(Le16(h + 6));
    bitCount = Le16(h + 10);
  } else {
    width = static_cast<int32_t>(Le32(h + 4));
    height = static_cast<int32_t>(Le32(h + 8));
    bitCount = Le16(h + 14);
    compression = Le32(h + 16);
    colorsUsed = Le32(h + 32);
  }
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) Bad("dimensions out of range");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    Bad("unsupported bit count " + std::to_string(bitCount));
  // 0 BI_RGB, 1 BI_RLE8, 2 BI_RLE4, 3 BI_BITFIELDS
  if (compression > 3 || (compression == 1 && bitCount != 8) || (compression == 2 && bitCount != 4) ||
      (compression == 3 && bitCount != 16 && bitCount != 32))
    Bad("unsupported compression " + std::to_string(compression));
  if (topDown && (compression == 1 || compression == 2)) Bad("top-down RLE bitmap");

  TBmpImage img;
  img.Width = static_cast<int32_t>(width);
  img.Height = static_cast<int32_t>(height);
  img.BitCount = bitCount == 16 ? 24 : static_cast<int>(bitCount);
  // A few RLE bytes can describe any size: the program's limit decides.
  if (!PictureSizeAllowed(width, height)) throw EInvalidGraphic(PictureTooLargeText(width, height));
  size_t outStride = TBmpImage::Stride(img.Width, img.BitCount);

  // Bit-field masks follow the info header (or sit inside V4/V5 headers).
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bitCount == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  size_t paletteOffset = 14 + headerSize;
  if (compression == 3) {
    if (headerSize == 40) {
      if (paletteOffset + 12 > Size) Bad("bit-field masks missing");
      for (int i = 0; i < 3; ++i) masks[i] = Le32(Data + paletteOffset + 4 * i);
      paletteOffset += 12;
    } else {
      if (headerSize < 52) Bad("bit-field masks missing");
      for (int i = 0; i < 3; ++i) masks[i] = Le32(h + 40 + 4 * i);
    }
  }

  if (bitCount <= 8) {
    uint32_t maxColors = 1u << bitCount;
    uint32_t count = colorsUsed ? colorsUsed : maxColors;
    if (count > maxColors) Bad("palette larger than the bit count allows");
    size_t entry = core ? 3 : 4;
    if (paletteOffset + count * entry > Size) Bad("palette past the end of the file");
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* e = Data + paletteOffset + i * entry;
      img.Palette.push_back(static_cast<uint32_t>(e[0]) | (static_cast<uint32_t>(e[1]) << 8) | (static_cast<uint32_t>(e[2]) << 16));
    }
    // Pixels may index past a short palette; they read as black.
    while (img.Palette.size() < maxColors) img.Palette.push_back(0);
  }

  if (bitsOffset >= Size) Bad("pixel data offset past the end of the file");
  const uint8_t* src = Data + bitsOffset;
  size_t srcSize = Size - bitsOffset;
  const bool rle = compression == 1 || compression == 2;
  size_t srcStride = TBmpImage::Stride(img.Width, static_cast<int>(bitCount));
  // Checked before the pixels are allocated: a short file claiming a large
  // picture costs nothing.
  if (!rle && static_cast<uint64_t>(srcStride) * static_cast<uint64_t>(height) > srcSize)
    Bad("pixel data past the end of the file");
  img.Bits.assign(outStride * static_cast<size_t>(height), 0);

  if (rle) {
    DecodeRle(img, src, srcSize, compression == 2);
    return img;
  }
  for (int32_t row = 0; row < img.Height; ++row) {
    const uint8_t* s = src + static_cast<size_t>(topDown ? img.Height - 1 - row : row) * srcStride;
    uint8_t* d = img.Bits.data() + static_cast<size_t>(row) * outStride;
    if (bitCount == 16) {
      for (int32_t x = 0; x < img.Width; ++x) {
        uint32_t px = Le16(s + 2 * x);
        d[3 * x + 0] = MaskValue(px, masks[2]);
        d[3 * x + 1] = MaskValue(px, masks[1]);
        d[3 * x + 2] = MaskValue(px, masks[0]);
      }
    } else if (bitCount == 32 && compression == 3) {
      for (int32_t x = 0; x < img.Width; ++x) {
        uint32_t px = Le32(s + 4 * x);
        d[4 * x + 0] = MaskValue(px, masks[2]);
        d[4 * x + 1] = MaskValue(px, masks[1]);
        d[4 * x + 2] = MaskValue(px, masks[0]);
        d[4 * x + 3] = 0;
      }
    } else {
      std::copy(s, s + outStride, d);
    }
  }
  return img;
}

std::vector<uint8_t> EncodeBmp(const TBmpImage& Image) {
  if (Image.Width <= 0 || Image.Height <= 0) throw EInvalidGraphicOperation("Cannot save an empty bitmap");
  size_t stride = TBmpImage::Stride(Image.Width, Image.BitCount);
  size_t bitsSize = stride * static_cast<size_t>(Image.Height);
  if (Image.Bits.size() < bitsSize) throw EInvalidGraphicOperation("Bitmap bits are incomplete");
  size_t colors = Image.BitCount <= 8 ? (size_t{1} << Image.BitCount) : 0;
  size_t offset = 14 + 40 + colors * 4;
  std::vector<uint8_t> out;
  out.reserve(offset + bitsSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(offset + bitsSize));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(offset));
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(Image.Width));
  Put32(out, static_cast<uint32_t>(Image.Height));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(Image.BitCount));
  Put32(out, 0);  // BI_RGB
  Put32(out, static_cast<uint32_t>(bitsSize));
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, static_cast<uint32_t>(colors));
  Put32(out, 0);
  for (size_t i = 0; i < colors; ++i) Put32(out, i < Image.Palette.size() ? Image.Palette[i] : 0);
  out.insert(out.end(), Image.Bits.begin(), Image.Bits.begin() + static_cast<std::ptrdiff_t>(bitsSize));
  return out;
}
