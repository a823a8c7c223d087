#include "graphics/IconFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "rtl/Checked.h"
#include "rtl/PictureLimit.h"

const char* const SInvalidIconOrCursor = "Invalid Icon or Cursor";
const char* const SInvalidCursor = "Invalid cursor";
const char* const SInvalidIconPixelFormat = "Pixel Format Not Valid for Icons or Cursors";

namespace {

uint16_t Get16(const uint8_t* P) { return static_cast<uint16_t>(P[0] | (P[1] << 8)); }
uint32_t Get32(const uint8_t* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<uint32_t>(P[3]) << 24);
}
void Put16(uint8_t* P, uint32_t V) {
  P[0] = static_cast<uint8_t>(V);
  P[1] = static_cast<uint8_t>(V >> 8);
}
void Put32(uint8_t* P, uint32_t V) {
  Put16(P, V);
  Put16(P + 2, V >> 16);
}
void Append16(std::vector<uint8_t>& Out, uint32_t V) {
  uint8_t b[2];
  Put16(b, V);
  Out.insert(Out.end(), b, b + 2);
}
void Append32(std::vector<uint8_t>& Out, uint32_t V) {
  uint8_t b[4];
  Put32(b, V);
  Out.insert(Out.end(), b, b + 4);
}

[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidIconOrCursor); }

constexpr uint32_t BI_RGB_ = 0, BI_BITFIELDS_ = 3;
constexpr size_t DirHeaderBytes = 6, DirEntryBytes = 16;

bool IsPng(const uint8_t* P, size_t N) {
  static const uint8_t sig[4] = {0x89, 'P', 'N', 'G'};
  return N >= 4 && std::memcmp(P, sig, 4) == 0;
}

// Nothing but PNG images (what current tools write) says so rather than
// calling the file invalid.
[[noreturn]] void NothingRead(bool SkippedPng, bool IsIcon) {
  if (SkippedPng)
    throw EInvalidGraphic(std::string("It holds a PNG-compressed ") + (IsIcon ? "icon" : "cursor") +
                          " image, which this viewer does not read.");
  Invalid();
}

struct TDirEntry {
  uint8_t Width, Height;
  uint16_t Field4, Field6;  // planes and bits, or a cursor file's hot spot
  uint32_t Bytes, Offset;
};

// Header and entries; every entry's data must lie inside the file.
std::vector<TDirEntry> ReadDirectory(const uint8_t* Data, size_t Size, uint16_t& Type) {
  if (!Data || Size < DirHeaderBytes || Get16(Data) != 0) Invalid();
  Type = Get16(Data + 2);
  size_t count = Get16(Data + 4);
  if (count == 0 || DirHeaderBytes + count * DirEntryBytes > Size) Invalid();
  std::vector<TDirEntry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = Data + DirHeaderBytes + i * DirEntryBytes;
    TDirEntry& d = entries[i];
    d.Width = e[0];
    d.Height = e[1];
    d.Field4 = Get16(e + 4);
    d.Field6 = Get16(e + 6);
    d.Bytes = Get32(e + 8);
    d.Offset = Get32(e + 12);
    if (d.Offset > Size || d.Bytes > Size - d.Offset) Invalid();
  }
  return entries;
}

void CheckDirectoryType(uint16_t Type, bool IsIcon) {
  if (IsIcon ? Type != 1 : Type == 1) Invalid();
}

// Entry byte count of an image's colour table for the directory.
uint8_t EntryColorCount(TIconPixelFormat F) { return F == ipf1bit ? 2 : F == ipf4bit ? 16 : 0; }

void CheckWritable(const TIconImageData& Image) {
  switch (Image.PixelFormat) {
    case ipf1bit: case ipf4bit: case ipf8bit: case ipf16bit: case ipf24bit: case ipf32bit: break;
    default: Invalid();
  }
  if (Image.Data.size() < DibOffset(Image.IsIcon) + TDibHeader::Bytes) Invalid();
  CheckedCast<uint8_t>(Image.Width);
  CheckedCast<uint8_t>(Image.Height);
  CheckedCast<uint32_t>(Image.Data.size());
}

uint32_t DirectoryBytes(size_t Count) {
  return CheckedAdd<uint32_t>(DirHeaderBytes, CheckedMul<uint32_t>(CheckedCast<uint16_t>(Count), DirEntryBytes));
}

}  // namespace

TDibHeader TDibHeader::Read(const uint8_t* P) {
  TDibHeader h;
  h.Size = Get32(P);
  h.Width = static_cast<int32_t>(Get32(P + 4));
  h.Height = static_cast<int32_t>(Get32(P + 8));
  h.Planes = Get16(P + 12);
  h.BitCount = Get16(P + 14);
  h.Compression = Get32(P + 16);
  h.SizeImage = Get32(P + 20);
  h.XPelsPerMeter = static_cast<int32_t>(Get32(P + 24));
  h.YPelsPerMeter = static_cast<int32_t>(Get32(P + 28));
  h.ClrUsed = Get32(P + 32);
  h.ClrImportant = Get32(P + 36);
  return h;
}

void TDibHeader::Write(uint8_t* P) const {
  Put32(P, Size);
  Put32(P + 4, static_cast<uint32_t>(Width));
  Put32(P + 8, static_cast<uint32_t>(Height));
  Put16(P + 12, Planes);
  Put16(P + 14, BitCount);
  Put32(P + 16, Compression);
  Put32(P + 20, SizeImage);
  Put32(P + 24, static_cast<uint32_t>(XPelsPerMeter));
  Put32(P + 28, static_cast<uint32_t>(YPelsPerMeter));
  Put32(P + 32, ClrUsed);
  Put32(P + 36, ClrImportant);
}

uint32_t DibColorCount(const TDibHeader& H) {
  if (H.BitCount > 8) return 0;
  return H.ClrUsed ? H.ClrUsed : (1u << H.BitCount);
}

uint64_t DibHeaderAndTableSize(const TDibHeader& H) {
  uint32_t colors = DibColorCount(H);
  uint64_t size = 40 + 4 * static_cast<uint64_t>(colors);
  if (colors == 0 && (H.Compression & 3) != 0) size += 12;
  return size;
}

uint64_t DibRowBytes(int64_t Width, uint32_t Bits) {
  if (Width < 0) Width = -Width;
  return (static_cast<uint64_t>(Width) * Bits + 31) / 32 * 4;
}

uint64_t DibColorRowsSize(const TDibHeader& H, int64_t Rows) {
  return DibRowBytes(H.Width, H.BitCount) * static_cast<uint64_t>(Rows < 0 ? -Rows : Rows);
}

uint64_t DibMaskRowsSize(int64_t Width, int64_t Rows) {
  return DibRowBytes(Width, 1) * static_cast<uint64_t>(Rows < 0 ? -Rows : Rows);
}

TIconPixelFormat PixelFormatFromHeader(const TDibHeader& H) {
  switch (H.BitCount) {
    case 1: return ipf1bit;
    case 4: return ipf4bit;
    case 8: return ipf8bit;
    case 24: return ipf24bit;
    case 32: return ipf32bit;
    case 16:
      if (H.Compression == BI_RGB_) return ipf15bit;
      if (H.Compression == BI_BITFIELDS_) return ipf16bit;
      break;
  }
  throw EInvalidGraphic(SInvalidIconPixelFormat);
}

uint32_t BitsFromPixelFormat(TIconPixelFormat Format) {
  switch (Format) {
    case ipf1bit: return 1;
    case ipf4bit: return 4;
    case ipf8bit: return 8;
    case ipf15bit: case ipf16bit: return 16;
    case ipf24bit: return 24;
    case ipf32bit: return 32;
  }
  return 0;
}

uint32_t ColorCountFromPixelFormat(TIconPixelFormat Format) {
  switch (Format) {
    case ipf1bit: return 2;
    case ipf4bit: return 16;
    case ipf8bit: return 256;
  }
  return 0;
}

TDibHeader ImageHeader(const TIconImageData& Image) {
  size_t at = DibOffset(Image.IsIcon);
  if (Image.Data.size() < at + TDibHeader::Bytes) Invalid();
  return TDibHeader::Read(Image.Data.data() + at);
}

uint32_t ImageHotSpot(const TIconImageData& Image) {
  if (Image.IsIcon || Image.Data.size() < 4) return 0;
  return Get32(Image.Data.data());
}

TCheckedDib CheckDib(const uint8_t* Data, size_t Size, bool HeightDoubled, bool WithMask) {
  if (!Data || Size < TDibHeader::Bytes) Invalid();
  TDibHeader h = TDibHeader::Read(Data);
  if (h.Size < TDibHeader::Bytes || h.Size > Size) Invalid();
  // Only uncompressed rows (bit fields at 16 and 32 bits) have the sizes
  // the mask and the drawing rely on.
  bool fields = h.Compression == BI_BITFIELDS_ && (h.BitCount == 16 || h.BitCount == 32);
  if (h.Compression != BI_RGB_ && !fields) Invalid();
  TIconPixelFormat format;
  try {
    format = PixelFormatFromHeader(h);
  } catch (const EInvalidGraphic&) {
    Invalid();
  }
  if (h.BitCount == 32 && fields) format = ipf32bit;
  if (h.Width < 1 || h.Height == 0 || h.Height == std::numeric_limits<int32_t>::min()) Invalid();
  // A negative height (top-down rows) only in the single-height form.
  if (HeightDoubled && h.Height < 0) Invalid();
  int64_t rows = h.Height < 0 ? -static_cast<int64_t>(h.Height) : h.Height;
  if (HeightDoubled) rows /= 2;
  if (rows < 1) Invalid();
  if (h.BitCount <= 8 && h.ClrUsed > (1u << h.BitCount)) Invalid();

  // Where the parts lie in the given bytes: the table follows the header
  // as long as it is; above 8 bits a table of ClrUsed entries is skipped.
  uint64_t masksIn = 0;
  if (fields) masksIn = h.Size >= TDibHeader::Bytes + 12 ? 0 : 12;
  uint64_t tableIn = h.BitCount <= 8 ? 4ull * DibColorCount(h) : 4ull * h.ClrUsed;
  uint64_t colorAt = h.Size + masksIn + tableIn;
  uint64_t colorBytes = DibRowBytes(h.Width, h.BitCount) * static_cast<uint64_t>(rows);
  uint64_t maskBytes = WithMask ? DibMaskRowsSize(h.Width, rows) : 0;
  if (colorAt > Size || colorBytes > Size - colorAt || maskBytes > Size - colorAt - colorBytes) Invalid();
  // Rows that are all there still make a bitmap of their size when shown:
  // the program's limit.
  if (!PictureSizeAllowed(h.Width, rows)) throw EInvalidGraphic(PictureTooLargeText(h.Width, rows));

  TCheckedDib out;
  out.PixelFormat = format;
  TDibHeader& c = out.Header;
  c = h;
  c.Size = TDibHeader::Bytes;
  c.Planes = 1;
  c.SizeImage = 0;
  if (h.BitCount > 8) c.ClrUsed = 0;
  c.Height = static_cast<int32_t>(rows * 2);
  uint64_t total = DibHeaderAndTableSize(c) + colorBytes + maskBytes;
  out.Bytes.resize(static_cast<size_t>(total));
  uint8_t* p = out.Bytes.data();
  c.Write(p);
  p += TDibHeader::Bytes;
  if (fields) {
    // The masks sit in a longer header, or after a 40-byte one.
    std::memcpy(p, Data + TDibHeader::Bytes, 12);
    p += 12;
  } else if (h.BitCount <= 8) {
    std::memcpy(p, Data + h.Size, static_cast<size_t>(tableIn));
    p += tableIn;
  }
  const uint8_t* src = Data + colorAt;
  size_t rowBytes = static_cast<size_t>(DibRowBytes(h.Width, h.BitCount));
  if (h.Height < 0) {
    for (int64_t r = 0; r < rows; ++r)
      std::memcpy(p + static_cast<size_t>(rows - 1 - r) * rowBytes, src + static_cast<size_t>(r) * rowBytes, rowBytes);
    size_t maskRow = static_cast<size_t>(DibRowBytes(h.Width, 1));
    const uint8_t* msrc = src + colorBytes;
    uint8_t* mdst = p + colorBytes;
    for (int64_t r = 0; WithMask && r < rows; ++r)
      std::memcpy(mdst + static_cast<size_t>(rows - 1 - r) * maskRow, msrc + static_cast<size_t>(r) * maskRow, maskRow);
  } else {
    std::memcpy(p, src, static_cast<size_t>(colorBytes + maskBytes));
  }
  return out;
}

namespace {

// Colour rows and mask rows of an entry. A 32-bit entry may leave its
// mask out (its alpha channel says what shows; such favicons are common and
// other readers open them): it is taken as opaque, as a CF_DIB is.
TCheckedDib CheckEntryDib(const uint8_t* Dib, size_t Bytes) {
  try {
    return CheckDib(Dib, Bytes, true, true);
  } catch (const EInvalidGraphic&) {
    if (!Dib || Bytes < TDibHeader::Bytes || TDibHeader::Read(Dib).BitCount != 32) throw;
  }
  TCheckedDib dib = CheckDib(Dib, Bytes, true, false);
  dib.Bytes.resize(dib.Bytes.size() + static_cast<size_t>(DibMaskRowsSize(dib.Header.Width, dib.Header.Height / 2)), 0);
  return dib;
}

TIconImageData ImageFromEntry(const uint8_t* Dib, size_t Bytes, bool IsIcon, uint8_t Width, uint8_t Height,
                              uint32_t HotSpot) {
  TCheckedDib dib = CheckEntryDib(Dib, Bytes);
  TIconImageData image;
  image.IsIcon = IsIcon;
  image.Width = Width;
  image.Height = Height;
  image.PixelFormat = dib.PixelFormat;
  if (!IsIcon) {
    image.Data.resize(4);
    Put32(image.Data.data(), HotSpot);
  }
  image.Data.insert(image.Data.end(), dib.Bytes.begin(), dib.Bytes.end());
  return image;
}

}  // namespace

std::vector<TIconImageData> ReadIconStream(const uint8_t* Data, size_t Size, bool IsIcon) {
  uint16_t type = 0;
  std::vector<TDirEntry> entries = ReadDirectory(Data, Size, type);
  CheckDirectoryType(type, IsIcon);
  std::vector<TIconImageData> images;
  bool png = false;
  for (const TDirEntry& e : entries) {
    const uint8_t* p = Data + e.Offset;
    size_t n = e.Bytes;
    uint32_t hot = 0;
    if (!IsIcon) {
      if (n < 4) Invalid();
      hot = Get32(p);
      p += 4;
      n -= 4;
    }
    if (IsPng(p, n)) {
      png = true;
      continue;
    }
    images.push_back(ImageFromEntry(p, n, IsIcon, e.Width, e.Height, hot));
  }
  if (images.empty()) NothingRead(png, IsIcon);
  return images;
}

std::vector<uint8_t> WriteIconStream(const std::vector<const TIconImageData*>& Images, uint16_t Type) {
  std::vector<uint8_t> out;
  Append16(out, 0);
  Append16(out, Type);
  Append16(out, CheckedCast<uint16_t>(Images.size()));
  uint32_t offset = DirectoryBytes(Images.size());
  for (const TIconImageData* image : Images) {
    CheckWritable(*image);
    uint32_t bytes = static_cast<uint32_t>(image->Data.size());
    uint32_t bits = BitsFromPixelFormat(image->PixelFormat);
    out.push_back(static_cast<uint8_t>(image->Width));
    out.push_back(static_cast<uint8_t>(image->Height));
    out.push_back(EntryColorCount(image->PixelFormat));
    out.push_back(0);
    Append16(out, 1);
    Append16(out, bits <= 4 ? 0 : bits);
    Append32(out, bytes);
    Append32(out, offset);
    offset = CheckedAdd<uint32_t>(offset, bytes);
  }
  for (const TIconImageData* image : Images) out.insert(out.end(), image->Data.begin(), image->Data.end());
  return out;
}

std::vector<TIconImageData> ReadCursorFile(const uint8_t* Data, size_t Size) {
  uint16_t type = 0;
  std::vector<TDirEntry> entries;
  if (Size >= DirHeaderBytes && Data && Get16(Data + 2) != 2) throw EInvalidGraphic(SInvalidCursor);
  entries = ReadDirectory(Data, Size, type);
  std::vector<TIconImageData> images;
  bool png = false;
  for (const TDirEntry& e : entries) {
    const uint8_t* p = Data + e.Offset;
    if (IsPng(p, e.Bytes)) {
      png = true;
      continue;
    }
    images.push_back(ImageFromEntry(p, e.Bytes, false, e.Width, e.Height, e.Field4 | (static_cast<uint32_t>(e.Field6) << 16)));
  }
  if (images.empty()) NothingRead(png, false);
  return images;
}

std::vector<uint8_t> WriteCursorFile(const std::vector<const TIconImageData*>& Images) {
  std::vector<uint8_t> out;
  Append16(out, 0);
  Append16(out, 2);
  Append16(out, CheckedCast<uint16_t>(Images.size()));
  uint32_t offset = DirectoryBytes(Images.size());
  for (const TIconImageData* image : Images) {
    if (image->IsIcon) Invalid();
    CheckWritable(*image);
    uint32_t bytes = static_cast<uint32_t>(image->Data.size() - 4);
    uint32_t hot = ImageHotSpot(*image);
    out.push_back(static_cast<uint8_t>(image->Width));
    out.push_back(static_cast<uint8_t>(image->Height));
    out.push_back(EntryColorCount(image->PixelFormat));
    out.push_back(0);
    Append16(out, hot & 0xFFFF);
    Append16(out, hot >> 16);
    Append32(out, bytes);
    Append32(out, offset);
    offset = CheckedAdd<uint32_t>(offset, bytes);
  }
  for (const TIconImageData* image : Images) out.insert(out.end(), image->Data.begin() + 4, image->Data.end());
  return out;
}

TIconImageData ImageFromClipboardDib(const uint8_t* Data, size_t Size, bool IsIcon) {
  TCheckedDib dib;
  try {
    dib = CheckDib(Data, Size, false, true);
  } catch (const EInvalidGraphic&) {
    // Without room for a mask: the picture alone, fully opaque.
    dib = CheckDib(Data, Size, false, false);
    dib.Bytes.resize(dib.Bytes.size() + static_cast<size_t>(DibMaskRowsSize(dib.Header.Width, dib.Header.Height / 2)), 0);
  }
  TIconImageData image;
  image.IsIcon = IsIcon;
  image.Width = dib.Header.Width;
  image.Height = dib.Header.Height / 2;
  image.PixelFormat = dib.PixelFormat;
  if (!IsIcon) image.Data.resize(4, 0);
  image.Data.insert(image.Data.end(), dib.Bytes.begin(), dib.Bytes.end());
  return image;
}

std::vector<uint8_t> ClipboardDibFromImage(const TIconImageData& Image) {
  size_t at = DibOffset(Image.IsIcon);
  TDibHeader h = ImageHeader(Image);
  int64_t rows = h.Height / 2;
  uint64_t need = DibHeaderAndTableSize(h) + DibColorRowsSize(h, rows) + DibMaskRowsSize(h.Width, rows);
  if (h.Width < 1 || rows < 1 || Image.Data.size() - at < need) Invalid();
  std::vector<uint8_t> out(Image.Data.begin() + static_cast<ptrdiff_t>(at),
                           Image.Data.begin() + static_cast<ptrdiff_t>(at + need));
  h.Height = static_cast<int32_t>(rows);
  h.Write(out.data());
  return out;
}

uint32_t NearestBlackIndex(const std::vector<TRgb>& Palette) {
  uint32_t best = 0, bestDistance = std::numeric_limits<uint32_t>::max();
  for (size_t i = 0; i < Palette.size(); ++i) {
    const TRgb& c = Palette[i];
    uint32_t d = c.R * c.R + c.G * c.G + c.B * c.B;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint32_t>(i);
    }
  }
  return best;
}

std::vector<TRgb> IconCubeAndGreys() {
  std::vector<TRgb> p;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
  for (int i = 1; i <= 24; ++i) p.push_back({static_cast<uint8_t>(i * 10), static_cast<uint8_t>(i * 10), static_cast<uint8_t>(i * 10)});
  return p;
}

void BlankTransparentPixels(std::vector<uint8_t>& ColorRows, TIconPixelFormat Format, const std::vector<uint8_t>& MaskRows,
                            uint32_t Index, int32_t Height, int32_t Width) {
  uint32_t bits = BitsFromPixelFormat(Format);
  if (bits == 0) throw EInvalidGraphic(SInvalidIconPixelFormat);
  if (Width <= 0 || Height <= 0) return;
  size_t colorRow = static_cast<size_t>(DibRowBytes(Width, bits));
  size_t maskRow = static_cast<size_t>(DibRowBytes(Width, 1));
  if (ColorRows.size() / colorRow < static_cast<size_t>(Height) || MaskRows.size() / maskRow < static_cast<size_t>(Height))
    RaiseRangeError();
  for (size_t y = 0; y < static_cast<size_t>(Height); ++y) {
    const uint8_t* m = MaskRows.data() + y * maskRow;
    uint8_t* c = ColorRows.data() + y * colorRow;
    for (size_t x = 0; x < static_cast<size_t>(Width); ++x) {
      if (!(m[x / 8] & (0x80 >> (x % 8)))) {
        // Readers that honour the alpha channel see what the mask says.
        if (bits == 32) c[x * 4 + 3] = 0xFF;
        continue;
      }
      switch (bits) {
        case 1: {
          uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
          c[x / 8] = static_cast<uint8_t>((Index & 1) ? c[x / 8] | bit : c[x / 8] & ~bit);
          break;
        }
        case 4: {
          uint8_t& b = c[x / 2];
          b = (x % 2) ? static_cast<uint8_t>((b & 0xF0) | (Index & 0x0F)) : static_cast<uint8_t>((b & 0x0F) | ((Index & 0x0F) << 4));
          break;
        }
        case 8: c[x] = static_cast<uint8_t>(Index); break;
        case 16: c[x * 2] = c[x * 2 + 1] = 0; break;
        case 24: c[x * 3] = c[x * 3 + 1] = c[x * 3 + 2] = 0; break;
        case 32: std::memset(c + x * 4, 0, 4); break;
      }
    }
  }
}

uint32_t BytesPerScanline24(int32_t Width) {
  if (Width < 0) RaiseRangeError();
  uint32_t bits = CheckedAdd<uint32_t>(CheckedMul<uint32_t>(Width, 24u), 31u);
  return bits / 32 * 4;
}

void RotateRows24(const uint8_t* Source, int32_t W, int32_t H, uint8_t* Dest, bool Clockwise) {
  uint32_t srcStride = BytesPerScanline24(W), dstStride = BytesPerScanline24(H);
  CheckedMul<uint32_t>(srcStride, static_cast<uint32_t>(std::max(H, 0)));
  CheckedMul<uint32_t>(dstStride, static_cast<uint32_t>(std::max(W, 0)));
  // Bottom-up: the row at y from the top is stored at H - 1 - y.
  for (int32_t y = 0; y < H; ++y) {
    const uint8_t* s = Source + static_cast<size_t>(H - 1 - y) * srcStride;
    for (int32_t x = 0; x < W; ++x) {
      int32_t nx = Clockwise ? H - 1 - y : y;
      int32_t ny = Clockwise ? x : W - 1 - x;
      uint8_t* d = Dest + static_cast<size_t>(W - 1 - ny) * dstStride + static_cast<size_t>(nx) * 3;
      std::memcpy(d, s + static_cast<size_t>(x) * 3, 3);
    }
  }
}

void InvertRows24(const uint8_t* Source, int32_t W, int32_t H, uint8_t* Dest) {
  uint32_t stride = BytesPerScanline24(W);
  CheckedMul<uint32_t>(stride, static_cast<uint32_t>(std::max(H, 0)));
  for (int32_t y = 0; y < H; ++y) {
    const uint8_t* s = Source + static_cast<size_t>(y) * stride;
    uint8_t* d = Dest + static_cast<size_t>(y) * stride;
    for (uint32_t i = 0; i < static_cast<uint32_t>(W) * 3; ++i) d[i] = static_cast<uint8_t>(~s[i]);
  }
}
