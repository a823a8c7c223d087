#include "graphics/ExIcon.h"

#include <algorithm>
#include <cstring>

#include "graphics/color/ColorLookup.h"
#include "rtl/Checked.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Clipbrd.h"
#include "ui/WinUtil.h"

namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidIconOrCursor); }

HPALETTE PaletteFrom(const std::vector<TRgb>& Colors) {
  std::vector<uint8_t> buf(sizeof(LOGPALETTE) + Colors.size() * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(Colors.size());
  for (size_t i = 0; i < Colors.size(); ++i) lp->palPalEntry[i] = {Colors[i].R, Colors[i].G, Colors[i].B, 0};
  HPALETTE p = CreatePalette(lp);
  if (!p) RaiseLastWin32Error("CreatePalette");
  return p;
}

std::vector<TRgb> PaletteColors(HPALETTE Palette) {
  std::vector<TRgb> colors;
  if (!Palette) return colors;
  WORD count = 0;
  if (!GetObjectA(Palette, sizeof count, &count)) RaiseLastWin32Error("GetObject of a palette");
  std::vector<PALETTEENTRY> entries(count);
  if (count) GetPaletteEntries(Palette, 0, count, entries.data());
  for (const PALETTEENTRY& e : entries) colors.push_back({e.peRed, e.peGreen, e.peBlue});
  return colors;
}

HPALETTE CopyPalette(HPALETTE Palette) { return Palette ? PaletteFrom(PaletteColors(Palette)) : nullptr; }

// The unit's shared palettes, made on first use and deleted at exit.
struct TSharedPalettes {
  HPALETTE Mono, System16, Colors256;
  TSharedPalettes() {
    Mono = PaletteFrom({{0, 0, 0}, {255, 255, 255}});
    // The stock palette's 20 colours hold the 16 of the VGA set at 0-7 and 12-19.
    std::vector<TRgb> stock = PaletteColors(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    std::vector<TRgb> vga;
    for (size_t i = 0; i < stock.size(); ++i)
      if (i < 8 || i >= 12) vga.push_back(stock[i]);
    vga.resize(16);
    System16 = PaletteFrom(vga);
    std::vector<TRgb> all = IconCubeAndGreys();
    all.insert(all.end(), vga.begin(), vga.end());
    Colors256 = PaletteFrom(all);
  }
  ~TSharedPalettes() {
    DeleteObject(Mono);
    DeleteObject(System16);
    DeleteObject(Colors256);
  }
};
const TSharedPalettes& SharedPalettes() {
  static TSharedPalettes palettes;
  return palettes;
}

HPALETTE FormatPalette(TIconPixelFormat Format) {
  switch (Format) {
    case ipf1bit: return SharedPalettes().Mono;
    case ipf4bit: return SharedPalettes().System16;
    case ipf8bit: return SharedPalettes().Colors256;
  }
  return nullptr;
}

TIconPixelFormat FormatForColorCount(size_t Count) {
  if (Count >= 1 && Count <= 2) return ipf1bit;
  if (Count >= 3 && Count <= 16) return ipf4bit;
  if (Count >= 17 && Count <= 256) return ipf8bit;
  return ipfNone;
}

// The palette of a DIB's colour table (none without one).
HPALETTE PaletteFromHeader(const uint8_t* Dib, size_t Size) {
  TDibHeader h = TDibHeader::Read(Dib);
  uint32_t count = DibColorCount(h);
  if (count < 1) return nullptr;
  if (count == 1) return CopyPalette(SharedPalettes().Mono);
  if (TDibHeader::Bytes + 4ull * count > Size) Invalid();
  std::vector<TRgb> colors(count);
  const uint8_t* q = Dib + TDibHeader::Bytes;
  for (uint32_t i = 0; i < count; ++i, q += 4) colors[i] = {q[2], q[1], q[0]};
  return PaletteFrom(colors);
}

// The header GetDIBits fills for Format, with room for 256 colours.
struct TDibInfo {
  std::vector<uint8_t> Bytes = std::vector<uint8_t>(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(Bytes.data()); }
};

// Header of a bitmap handle: a DIB section's own, else one from its size.
TDibHeader HeaderFromBitmap(HBITMAP Bitmap, TIconPixelFormat Format) {
  DIBSECTION ds{};
  int got = GetObjectA(Bitmap, sizeof ds, &ds);
  if (!got) throw EInvalidGraphic("Invalid Bitmap");
  TDibHeader h;
  if (got < static_cast<int>(sizeof(DIBSECTION)) || ds.dsBmih.biSize < 40) {
    h.Width = ds.dsBm.bmWidth;
    h.Height = ds.dsBm.bmHeight;
  } else {
    h.Width = ds.dsBmih.biWidth;
    h.Height = ds.dsBmih.biHeight;
    h.Compression = ds.dsBmih.biCompression;
    h.XPelsPerMeter = ds.dsBmih.biXPelsPerMeter;
    h.YPelsPerMeter = ds.dsBmih.biYPelsPerMeter;
    h.ClrImportant = ds.dsBmih.biClrImportant;
  }
  h.Size = 40;
  if (Format >= ipf1bit && Format <= ipf8bit) {
    h.BitCount = static_cast<uint16_t>(BitsFromPixelFormat(Format));
    h.ClrUsed = ColorCountFromPixelFormat(Format);
  } else {
    // Rows are asked of GetDIBits in the image's depth, whatever the bitmap's.
    uint32_t bits = BitsFromPixelFormat(Format);
    h.BitCount = static_cast<uint16_t>(bits ? bits : ds.dsBm.bmBitsPixel * ds.dsBm.bmPlanes);
    h.ClrUsed = h.BitCount == 1 ? 2 : h.BitCount == 4 ? 16 : h.BitCount == 8 ? 256 : 0;
  }
  h.Compression = Format == ipf16bit ? 3 : 0;
  h.Planes = 1;
  h.ClrImportant = std::min(h.ClrImportant, h.ClrUsed);
  h.SizeImage = 0;
  return h;
}

// Header, table and rows of Bitmap in Format (with Palette realised).
std::vector<uint8_t> DibOfBitmap(HBITMAP Bitmap, HPALETTE Palette, TIconPixelFormat Format, TDibHeader& Header) {
  Header = HeaderFromBitmap(Bitmap, Format);
  if (Header.Height < 0) Header.Height = -Header.Height;
  TDibInfo info;
  Header.Write(info.Bytes.data());
  // 5-6-5 for 16 bits, 8-8-8 for 32 bits.
  const DWORD fields[3] = {Header.BitCount == 16 ? 0xF800u : 0xFF0000u, Header.BitCount == 16 ? 0x07E0u : 0x00FF00u,
                           Header.BitCount == 16 ? 0x001Fu : 0x0000FFu};
  if (Header.Compression == 3) std::memcpy(info.Info()->bmiColors, fields, sizeof fields);
  std::vector<uint8_t> rows(static_cast<size_t>(DibColorRowsSize(Header, Header.Height)));
  TOwnedDC dc(CreateCompatibleDC(nullptr));
  if (!dc) RaiseLastWin32Error("CreateCompatibleDC");
  HPALETTE old = nullptr;
  if (Palette) {
    old = SelectPalette(dc.Get(), Palette, FALSE);
    RealizePalette(dc.Get());
  }
  int got = GetDIBits(dc.Get(), Bitmap, 0, static_cast<UINT>(Header.Height), rows.data(), info.Info(), DIB_RGB_COLORS);
  if (Palette) SelectPalette(dc.Get(), old, FALSE);
  if (got == 0) RaiseLastWin32Error("GetDIBits");
  // Wine leaves other bytes where the masks were asked for; the rows follow them.
  if (Header.Compression == 3) std::memcpy(info.Info()->bmiColors, fields, sizeof fields);
  std::vector<uint8_t> out(static_cast<size_t>(DibHeaderAndTableSize(Header)));
  Header.Write(out.data());
  std::memcpy(out.data() + 40, info.Info()->bmiColors, out.size() - 40);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

TPixelFormat BitmapFormat(TIconPixelFormat Format) {
  switch (Format) {
    case ipf1bit: return TPixelFormat::pf1bit;
    case ipf4bit: return TPixelFormat::pf4bit;
    case ipf8bit: return TPixelFormat::pf8bit;
    case ipf32bit: return TPixelFormat::pf32bit;
  }
  return TPixelFormat::pf24bit;
}

std::vector<RGBQUAD> Quads(const std::vector<TRgb>& Colors) {
  std::vector<RGBQUAD> q;
  for (const TRgb& c : Colors) q.push_back({c.B, c.G, c.R, 0});
  return q;
}

TColor TransparentColorOf(TGraphic& Source, TColor Own) {
  if (auto* b = dynamic_cast<TBitmap*>(&Source)) {
    if (b->TransparentColor != clDefault) return b->TransparentColor;
    if (b->Empty() || b->Height() < 1) return clBlack;
    // As the class library's bitmaps: a monochrome one's is white, else
    // the bottom-left pixel.
    if (b->PixelFormat() == TPixelFormat::pf1bit) return clWhite;
    return b->Canvas().Pixel(0, b->Height() - 1);
  }
  if (auto* i = dynamic_cast<TExIconCursor*>(&Source)) return i->TransparentColor;
  (void)Own;
  return clBlack;
}

// The colour rows of Dib (header, table, rows; bottom-up) made from the
// 24-bit Picture: a colour the table holds keeps its own entry, any other
// takes the nearest. GDI's own matching moves colours to a neighbouring
// entry where the table holds close ones.
void IndexRows(TBitmap& Picture, std::vector<uint8_t>& Dib, const TDibHeader& Header) {
  const size_t tableEnd = static_cast<size_t>(DibHeaderAndTableSize(Header));
  TPaletteEntries table;
  for (size_t i = 40; i + 4 <= tableEnd; i += 4) table.push_back({Dib[i + 2], Dib[i + 1], Dib[i], 0});
  TExactColorMap map(table);
  const int32_t w = Picture.Width(), h = Picture.Height();
  const int bits = Header.BitCount;
  const size_t row = static_cast<size_t>(DibRowBytes(w, bits));
  if (Dib.size() < tableEnd + row * static_cast<size_t>(h)) RaiseRangeError();
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* p = Picture.ScanLine(y);
    uint8_t* d = Dib.data() + tableEnd + static_cast<size_t>(h - 1 - y) * row;
    std::fill(d, d + row, uint8_t{0});
    for (int32_t x = 0; x < w; ++x, p += 3) {
      const auto index = static_cast<uint8_t>(map.IndexOf(p[2], p[1], p[0]));
      const int32_t bit = x * bits;
      d[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
    }
  }
}

}  // namespace

HPALETTE SharedFormatPalette(TIconPixelFormat Format) { return FormatPalette(Format); }

// ---- TExIconImage ----

TExIconImage::TExIconImage(bool IsIcon) { FImage.IsIcon = IsIcon; }

TExIconImage::~TExIconImage() { FreeHandle(); }

void TExIconImage::FreeHandle() {
  FHandle.Reset();
  FPalette.Reset();
  FPaletteReady = false;
}

void TExIconImage::SetHandle(HICON Icon) {
  FreeHandle();
  FImage.Data.clear();
  FHandle.Reset(Icon);
}

const TIconImageData& TExIconImage::Data() {
  if (!HasData()) MakeDataFromHandle();
  return FImage;
}

void TExIconImage::MakeDataFromHandle() {
  if (!FHandle) Invalid();
  ICONINFO ii{};
  if (!GetIconInfo(FHandle.Get(), &ii)) RaiseLastWin32Error("GetIconInfo");
  // The two bitmaps are ours, whatever happens below.
  TOwnedGdiObject mask(ii.hbmMask), color(ii.hbmColor);
  TDibHeader maskHeader, colorHeader;
  std::vector<uint8_t> maskDib = DibOfBitmap(ii.hbmMask, nullptr, ipf1bit, maskHeader);
  std::vector<uint8_t> colorDib;
  TIconPixelFormat format = FImage.PixelFormat;
  if (ii.hbmColor) {
    if (format == ipfNone) {
      BITMAP bm{};
      GetObjectA(ii.hbmColor, sizeof bm, &bm);
      format = bm.bmBitsPixel <= 1 ? ipf1bit : bm.bmBitsPixel <= 4 ? ipf4bit : bm.bmBitsPixel <= 8 ? ipf8bit
               : bm.bmBitsPixel <= 24 ? ipf24bit : ipf32bit;
    }
    colorDib = DibOfBitmap(ii.hbmColor, Palette(), format, colorHeader);
    colorHeader.Height *= 2;
    colorHeader.Write(colorDib.data());
  } else {
    format = ipf1bit;
  }
  std::vector<uint8_t> data;
  if (!FImage.IsIcon) {
    uint32_t hot = (ii.xHotspot & 0xFFFF) | ((ii.yHotspot & 0xFFFF) << 16);
    data = {static_cast<uint8_t>(hot), static_cast<uint8_t>(hot >> 8), static_cast<uint8_t>(hot >> 16),
            static_cast<uint8_t>(hot >> 24)};
  }
  size_t maskRowsAt = static_cast<size_t>(DibHeaderAndTableSize(maskHeader));
  if (ii.hbmColor) {
    data.insert(data.end(), colorDib.begin(), colorDib.end());
  } else {
    // A monochrome icon's mask bitmap holds both halves: header and all rows.
    maskRowsAt = 0;
  }
  data.insert(data.end(), maskDib.begin() + static_cast<ptrdiff_t>(maskRowsAt), maskDib.end());
  FImage.Data = std::move(data);
  FImage.PixelFormat = format;
  TDibHeader h = ImageHeader(FImage);
  FImage.Width = h.Width;
  FImage.Height = h.Height / 2;
}

HPALETTE TExIconImage::Palette() {
  if (!FPaletteReady) {
    if (FImage.PixelFormat >= ipf1bit && FImage.PixelFormat <= ipf8bit && HasData()) {
      size_t at = DibOffset(FImage.IsIcon);
      FPalette.Reset(PaletteFromHeader(FImage.Data.data() + at, FImage.Data.size() - at));
    }
    FPaletteReady = true;
  }
  return FPalette.Get();
}

// ---- TExIconCursor ----

TExIconCursor::TExIconCursor(bool IsIcon) : FIsIcon(IsIcon) {
  TExIconImage* image = NewImage();
  image->Reference();
  FImages.push_back(image);
}

TExIconCursor::~TExIconCursor() { ReleaseAll(); }

void TExIconCursor::ReleaseAll() {
  for (TExIconImage* image : FImages) image->Release();
  FImages.clear();
}

void TExIconCursor::SetImages(std::vector<TExIconImage*> Images) {
  for (TExIconImage* image : Images) image->Reference();
  ReleaseAll();
  FImages = std::move(Images);
  FCurrent = 0;
}

TExIconImage& TExIconCursor::Image(int32_t Index) const {
  CheckIndex(Index, FImages.size());
  return *FImages[static_cast<size_t>(Index)];
}

void TExIconCursor::SetCurrentImage(int32_t Index) {
  CheckIndex(Index, FImages.size());
  if (Index == FCurrent) return;
  FCurrent = Index;
  Changed();
}

bool TExIconCursor::Empty() const {
  const TExIconImage& image = Image(FCurrent);
  return !image.HasData() && !image.Handle();
}
int32_t TExIconCursor::Width() const { return Image(FCurrent).Width(); }
int32_t TExIconCursor::Height() const { return Image(FCurrent).Height(); }
TIconPixelFormat TExIconCursor::PixelFormat() const { return Image(FCurrent).PixelFormat(); }
HPALETTE TExIconCursor::Palette() { return Image(FCurrent).Palette(); }

void TExIconCursor::ReplaceCurrent(TExIconImage* Image) {
  Image->Reference();
  FImages[static_cast<size_t>(FCurrent)]->Release();
  FImages[static_cast<size_t>(FCurrent)] = Image;
  Changed();
}

void TExIconCursor::SetWidth(int32_t Value) {
  TExIconImage& cur = Image(FCurrent);
  if (Value == cur.Width()) return;
  ConvertFrom(*this, Value, cur.Height(), cur.PixelFormat(), cur.Palette());
}

void TExIconCursor::SetHeight(int32_t Value) {
  TExIconImage& cur = Image(FCurrent);
  if (Value == cur.Height()) return;
  ConvertFrom(*this, cur.Width(), Value, cur.PixelFormat(), cur.Palette());
}

void TExIconCursor::SetPixelFormat(TIconPixelFormat Value) {
  TExIconImage& cur = Image(FCurrent);
  if (Value == cur.PixelFormat()) return;
  if (BitsFromPixelFormat(Value) == 0) throw EInvalidGraphic(SInvalidIconPixelFormat);
  ConvertFrom(*this, cur.Width(), cur.Height(), Value, FormatPalette(Value));
}

void TExIconCursor::SetPalette(HPALETTE Value) {
  if (Value && GetObjectType(Value) != OBJ_PAL) {
    SetLastError(ERROR_INVALID_HANDLE);
    RaiseLastWin32Error("SetPalette");
  }
  std::vector<TRgb> colors = PaletteColors(Value);
  TExIconImage& cur = Image(FCurrent);
  TIconPixelFormat format = FormatForColorCount(colors.size());
  if (format != ipfNone) {
    ConvertFrom(*this, cur.Width(), cur.Height(), format, Value);
    return;
  }
  // The same picture without a palette, in a record of its own: another
  // owner of the old one keeps its palette.
  auto* image = NewImage();
  image->FImage = cur.Record();
  image->FHandle.Reset(cur.Handle() ? CopyIcon(cur.Handle()) : nullptr);
  image->FPaletteReady = true;
  ReplaceCurrent(image);
}

void TExIconCursor::SetHandle(HICON Icon) {
  auto* image = NewImage();
  std::unique_ptr<TExIconImage> guard(image);
  image->FImage.PixelFormat = PixelFormat();
  ICONINFO ii{};
  if (!Icon || !GetIconInfo(Icon, &ii)) Invalid();
  TOwnedGdiObject mask(ii.hbmMask), color(ii.hbmColor);
  BITMAP bm{};
  GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
  image->FImage.Width = bm.bmWidth;
  image->FImage.Height = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  image->FHandle.Reset(Icon);
  guard.release();
  ReplaceCurrent(image);
}

uint32_t TExIconCursor::HotSpot() {
  TExIconImage& cur = Image(FCurrent);
  if (cur.IsIcon()) return 0;
  return ImageHotSpot(cur.Data());
}

void TExIconCursor::SetHotSpot(uint16_t X, uint16_t Y) {
  TExIconImage& cur = Image(FCurrent);
  if (cur.IsIcon()) return;
  TIconImageData data = cur.Data();
  uint32_t hot = X | (static_cast<uint32_t>(Y) << 16);
  for (int i = 0; i < 4; ++i) data.Data[static_cast<size_t>(i)] = static_cast<uint8_t>(hot >> (8 * i));
  auto* image = NewImage();
  image->FImage = std::move(data);
  ReplaceCurrent(image);
}

void TExIconCursor::ConvertFrom(TGraphic& Source) {
  TExIconImage& cur = Image(FCurrent);
  ConvertFrom(Source, cur.Width(), cur.Height(), cur.PixelFormat(), cur.Palette());
}

void TExIconCursor::ConvertFrom(TGraphic& Source, int32_t w, int32_t h, TIconPixelFormat format, HPALETTE palette) {
  TExIconImage& cur = Image(FCurrent);
  if (w < 1 || h < 1) Invalid();
  if (format == ipfNone) format = FIsIcon ? ipf4bit : ipf1bit;
  std::vector<TRgb> colors = PaletteColors(palette);
  // A palette decides the depth by its size.
  if (!colors.empty() && FormatForColorCount(colors.size()) != ipfNone) format = FormatForColorCount(colors.size());
  if (format >= ipf1bit && format <= ipf8bit && colors.empty()) {
    colors = PaletteColors(FormatPalette(format));
    palette = FormatPalette(format);
  }
  uint32_t hot = cur.IsIcon() || !cur.HasData() ? 0 : ImageHotSpot(cur.Record());

  // The source at the image's size on its transparent colour, in 24 bits:
  // the mask is where that colour shows.
  COLORREF key = ColorToRGB(TransparentColorOf(Source, TransparentColor));
  TBitmap full;
  full.SetPixelFormat(TPixelFormat::pf24bit);
  full.SetSize(w, h);
  full.Canvas().Brush().SetColor(static_cast<TColor>(key));
  full.Canvas().FillRect(TRectI{0, 0, w, h});
  full.Canvas().StretchDraw(TRectI{0, 0, w, h}, Source);
  full.FreeCanvas();

  std::vector<uint8_t> maskRows(static_cast<size_t>(DibMaskRowsSize(w, h)), 0);
  size_t maskRow = static_cast<size_t>(DibRowBytes(w, 1));
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* p = full.ScanLine(y);
    uint8_t* m = maskRows.data() + static_cast<size_t>(h - 1 - y) * maskRow;
    for (int32_t x = 0; x < w; ++x, p += 3)
      if (RGB(p[2], p[1], p[0]) == key) m[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }

  // The colour rows in the image's depth.
  TDibHeader header;
  std::vector<uint8_t> colorDib;
  if (format == ipf15bit || format == ipf16bit) {
    // Packed here from the 24-bit rows: Wine's GetDIBits leaves 16-bit
    // rows asked for with bit fields in another layout.
    header = TDibHeader{};
    header.Width = w;
    header.Height = h;
    header.BitCount = 16;
    header.Compression = format == ipf16bit ? 3 : 0;
    colorDib.resize(static_cast<size_t>(DibHeaderAndTableSize(header)));
    header.Write(colorDib.data());
    if (format == ipf16bit) {
      const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
      std::memcpy(colorDib.data() + 40, masks, sizeof masks);
    }
    size_t row = static_cast<size_t>(DibRowBytes(w, 16));
    std::vector<uint8_t> rows(row * static_cast<size_t>(h), 0);
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* p = full.ScanLine(y);
      uint8_t* d = rows.data() + static_cast<size_t>(h - 1 - y) * row;
      for (int32_t x = 0; x < w; ++x, p += 3) {
        uint32_t b = p[0], g = p[1], r = p[2];
        uint32_t v = format == ipf16bit ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        d[x * 2] = static_cast<uint8_t>(v);
        d[x * 2 + 1] = static_cast<uint8_t>(v >> 8);
      }
    }
    colorDib.insert(colorDib.end(), rows.begin(), rows.end());
  } else {
    TBitmap depth;
    depth.SetPixelFormat(BitmapFormat(format));
    depth.SetSize(w, h);
    if (format <= ipf8bit) depth.SetPaletteEntries(Quads(colors));
    if (format > ipf8bit) {
      depth.Canvas().Draw(0, 0, full);
      depth.FreeCanvas();
    }
    colorDib = DibOfBitmap(depth.Handle(), palette, format, header);
    if (header.BitCount <= 8) IndexRows(full, colorDib, header);
  }
  size_t tableEnd = static_cast<size_t>(DibHeaderAndTableSize(header));
  std::vector<uint8_t> colorRows(colorDib.begin() + static_cast<ptrdiff_t>(tableEnd), colorDib.end());
  std::vector<TRgb> table;
  for (size_t i = 40; i + 4 <= tableEnd && header.BitCount <= 8; i += 4)
    table.push_back({colorDib[i + 2], colorDib[i + 1], colorDib[i]});
  BlankTransparentPixels(colorRows, format, maskRows, NearestBlackIndex(table), h, w);

  auto* image = NewImage();
  std::unique_ptr<TExIconImage> guard(image);
  header.Height = h * 2;
  header.Write(colorDib.data());
  TIconImageData& d = image->FImage;
  if (!FIsIcon)
    d.Data = {static_cast<uint8_t>(hot), static_cast<uint8_t>(hot >> 8), static_cast<uint8_t>(hot >> 16),
              static_cast<uint8_t>(hot >> 24)};
  d.Data.insert(d.Data.end(), colorDib.begin(), colorDib.begin() + static_cast<ptrdiff_t>(tableEnd));
  d.Data.insert(d.Data.end(), colorRows.begin(), colorRows.end());
  d.Data.insert(d.Data.end(), maskRows.begin(), maskRows.end());
  d.Width = w;
  d.Height = h;
  d.PixelFormat = format;
  guard.release();
  ReplaceCurrent(image);
}

void TExIconCursor::Assign(const TPersistent& Source) {
  if (auto* other = dynamic_cast<const TExIconCursor*>(&Source)) {
    if (other == this) return;
    TransparentColor = other->TransparentColor;
    SetImages(other->FImages);
    FCurrent = other->FCurrent;
    Changed();
    return;
  }
  if (auto* clip = dynamic_cast<const TClipboard*>(&Source)) {
    auto& c = const_cast<TClipboard&>(*clip);
    c.Open();
    TScopeGuard close([&] { c.Close(); });
    LoadFromClipboardFormat(CF_DIB, c.GetAsHandle(CF_DIB), nullptr);
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(&Source)) {
    ConvertFrom(const_cast<TGraphic&>(*g));
    return;
  }
  TGraphic::Assign(Source);
}

void TExIconCursor::AssignTo(TPersistent& Dest) const {
  if (auto* b = dynamic_cast<TBitmap*>(&Dest)) {
    int32_t w = Width(), h = Height();
    b->SetSize(0, 0);
    b->SetPixelFormat(TPixelFormat::pf24bit);
    b->SetSize(w, h);
    b->Transparent = true;
    b->TransparentColor = TransparentColor;
    b->Canvas().Brush().SetColor(TransparentColor);
    b->Canvas().FillRect(TRectI{0, 0, w, h});
    const_cast<TExIconCursor*>(this)->Draw(b->Canvas(), TRectI{0, 0, w, h});
    return;
  }
  TGraphic::AssignTo(Dest);
}

void TExIconCursor::Draw(TCanvas& Canvas, const TRectI& R) {
  TExIconImage& image = Image(FCurrent);
  HDC dst = Canvas.Handle();
  if (!dst) return;
  if (!image.HasData()) {
    if (image.Handle()) DrawIconEx(dst, R.Left, R.Top, image.Handle(), R.Width(), R.Height(), 0, nullptr, DI_NORMAL);
    return;
  }
  const TIconImageData& data = image.Record();
  size_t at = DibOffset(data.IsIcon);
  const uint8_t* dib = data.Data.data() + at;
  TDibHeader h = TDibHeader::Read(dib);
  int32_t w = h.Width, rows = h.Height / 2;
  if (w < 1 || rows < 1) return;
  // A copy of the header with the picture's height; the stored one keeps its own.
  size_t tableEnd = static_cast<size_t>(DibHeaderAndTableSize(h));
  std::vector<uint8_t> info(dib, dib + tableEnd);
  TDibHeader single = h;
  single.Height = rows;
  single.Write(info.data());
  const uint8_t* colorRows = dib + tableEnd;
  const uint8_t* maskRows = colorRows + DibColorRowsSize(h, rows);

  std::vector<uint8_t> monoInfo(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
  TDibHeader mono = single;
  mono.BitCount = 1;
  mono.Compression = 0;
  mono.ClrUsed = 2;
  mono.ClrImportant = 0;
  mono.Write(monoInfo.data());
  monoInfo[44] = monoInfo[45] = monoInfo[46] = 0xFF;  // entry 1 white

  TWindowDC screen(nullptr);
  TOwnedGdiObject color(CreateDIBitmap(screen.Get(), reinterpret_cast<BITMAPINFOHEADER*>(info.data()), CBM_INIT, colorRows,
                                       reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS));
  if (!color) RaiseLastWin32Error("CreateDIBitmap");
  TOwnedGdiObject mask(CreateBitmap(w, rows, 1, 1, nullptr));
  if (!mask) RaiseLastWin32Error("CreateBitmap");
  TOwnedDC colorDC(CreateCompatibleDC(dst)), maskDC(CreateCompatibleDC(dst)), tempDC(CreateCompatibleDC(dst));
  if (!colorDC || !maskDC || !tempDC) RaiseLastWin32Error("CreateCompatibleDC");
  SetDIBits(maskDC.Get(), static_cast<HBITMAP>(mask.Get()), 0, static_cast<UINT>(rows), maskRows,
            reinterpret_cast<BITMAPINFO*>(monoInfo.data()), DIB_RGB_COLORS);
  TOwnedGdiObject temp(CreateCompatibleBitmap(screen.Get(), w, rows));
  if (!temp) RaiseLastWin32Error("CreateCompatibleBitmap");
  TSelectObject s1(colorDC.Get(), color.Get()), s2(maskDC.Get(), mask.Get()), s3(tempDC.Get(), temp.Get());
  // The picture where the mask is clear, black where it is set.
  SetTextColor(tempDC.Get(), RGB(0, 0, 0));
  SetBkColor(tempDC.Get(), RGB(255, 255, 255));
  BitBlt(tempDC.Get(), 0, 0, w, rows, colorDC.Get(), 0, 0, SRCCOPY);
  BitBlt(tempDC.Get(), 0, 0, w, rows, maskDC.Get(), 0, 0, 0x00220326);  // DSna
  COLORREF oldText = SetTextColor(dst, RGB(0, 0, 0)), oldBk = SetBkColor(dst, RGB(255, 255, 255));
  int oldMode = SetStretchBltMode(dst, COLORONCOLOR);
  StretchBlt(dst, R.Left, R.Top, R.Width(), R.Height(), maskDC.Get(), 0, 0, w, rows, SRCAND);
  StretchBlt(dst, R.Left, R.Top, R.Width(), R.Height(), tempDC.Get(), 0, 0, w, rows, SRCPAINT);
  SetStretchBltMode(dst, oldMode);
  SetTextColor(dst, oldText);
  SetBkColor(dst, oldBk);
}

void TExIconCursor::LoadFromStream(TStream& Stream) {
  int64_t size = Stream.Size() - Stream.Position();
  if (size < 6 || size > (int64_t{256} << 20)) Invalid();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  Stream.ReadBuffer(bytes.data(), size);
  std::vector<TIconImageData> read = ReadIconStream(bytes.data(), bytes.size(), FIsIcon);
  std::vector<TExIconImage*> images;
  for (TIconImageData& d : read) {
    auto* image = NewImage();
    image->FImage = std::move(d);
    images.push_back(image);
  }
  SetImages(std::move(images));
  Changed();
}

void TExIconCursor::SaveToStream(TStream& Stream) {
  std::vector<const TIconImageData*> list;
  for (TExIconImage* image : FImages) list.push_back(&image->Data());
  std::vector<uint8_t> out = WriteIconStream(list, FIsIcon ? 1 : 2);
  Stream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

void TExIconCursor::LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE) {
  if (Format != CF_DIB || !Data) return;
  SIZE_T size = GlobalSize(Data);
  if (size == 0) return;
  const auto* p = static_cast<const uint8_t*>(GlobalLock(Data));
  if (!p) RaiseLastWin32Error("GlobalLock");
  TScopeGuard unlock([&] { GlobalUnlock(Data); });
  TIconImageData d = ImageFromClipboardDib(p, size, FIsIcon);
  auto* image = NewImage();
  image->FImage = std::move(d);
  ReplaceCurrent(image);
}

void TExIconCursor::SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) {
  std::vector<uint8_t> dib = ClipboardDibFromImage(Image(FCurrent).Data());
  TOwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, dib.size()));
  if (!block) RaiseLastWin32Error("GlobalAlloc");
  void* p = GlobalLock(block.Get());
  if (!p) RaiseLastWin32Error("GlobalLock");
  std::memcpy(p, dib.data(), dib.size());
  GlobalUnlock(block.Get());
  Format = CF_DIB;
  // The caller's now (the clipboard's once it is set there).
  Data = block.Release();
  Palette = nullptr;
}

// ---- TExIcon, TExCursor ----

TExIcon::TExIcon() : TExIconCursor(true) {
  TExIconImage& image = Image(0);
  image.FImage.Width = GetSystemMetrics(SM_CXICON);
  image.FImage.Height = GetSystemMetrics(SM_CYICON);
  image.FImage.PixelFormat = ipf4bit;
}

TExCursor::TExCursor() : TExIconCursor(false) {
  TExIconImage& image = Image(0);
  image.FImage.Width = GetSystemMetrics(SM_CXCURSOR);
  image.FImage.Height = GetSystemMetrics(SM_CYCURSOR);
  image.FImage.PixelFormat = ipf1bit;
}

void TExCursor::LoadFromFile(const std::string& FileName) {
  std::vector<uint8_t> bytes;
  {
    TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
    int64_t size = f.Size();
    if (size > (int64_t{256} << 20)) Invalid();
    bytes.resize(static_cast<size_t>(size));
    if (size) f.ReadBuffer(bytes.data(), size);
  }
  std::vector<TIconImageData> read = ReadCursorFile(bytes.data(), bytes.size());
  std::vector<TExIconImage*> images;
  for (TIconImageData& d : read) {
    auto* image = NewImage();
    image->FImage = std::move(d);
    images.push_back(image);
  }
  SetImages(std::move(images));
  Changed();
}

void TExCursor::SaveToFile(const std::string& FileName) {
  std::vector<const TIconImageData*> list;
  for (int32_t i = 0; i < ImageCount(); ++i) list.push_back(&Image(i).Data());
  std::vector<uint8_t> out = WriteCursorFile(list);
  TFileStream f(FileName, fmCreate);
  f.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

void RegisterIconCursorFormats() {
  TPicture::RegisterFileFormat("ico", "Icons", [] { return std::make_unique<TExIcon>(); });
  TPicture::RegisterFileFormat("cur", "Cursors", [] { return std::make_unique<TExCursor>(); });
}
