#include "graphics/GifDib.h"

#include <cstring>

#include "graphics/color/Dither.h"
#include "graphics/color/Reduce.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"

TPaletteEntries PaletteEntriesOf(HPALETTE Palette) {
  TPaletteEntries Result;
  if (!Palette) return Result;
  WORD Count = 0;
  if (!GetObjectA(Palette, sizeof Count, &Count) || Count == 0) return Result;
  std::vector<PALETTEENTRY> Entries(Count);
  UINT Got = GetPaletteEntries(Palette, 0, Count, Entries.data());
  for (UINT I = 0; I < Got && I < 256; ++I)
    Result.push_back({Entries[I].peRed, Entries[I].peGreen, Entries[I].peBlue, Entries[I].peFlags});
  return Result;
}

HPALETTE CreatePaletteOf(const TPaletteEntries& Entries) {
  size_t Count = Entries.empty() ? 1 : std::min<size_t>(Entries.size(), 256);
  std::vector<uint8_t> Buffer(sizeof(LOGPALETTE) + Count * sizeof(PALETTEENTRY));
  auto* Log = reinterpret_cast<LOGPALETTE*>(Buffer.data());
  Log->palVersion = 0x300;
  Log->palNumEntries = static_cast<WORD>(Count);
  for (size_t I = 0; I < Count && I < Entries.size(); ++I)
    Log->palPalEntry[I] = {Entries[I].Red, Entries[I].Green, Entries[I].Blue, Entries[I].Flags};
  HPALETTE Palette = CreatePalette(Log);
  if (!Palette) RaiseGIFError("Failed to create palette");
  return Palette;
}

TPaletteEntries SystemPaletteEntries() { return PaletteEntriesOf(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))); }

HPALETTE MakeHalftonePalette() {
  HPALETTE Palette = nullptr;
  {
    const TWindowDC Screen(nullptr);
    if (!Screen.Get()) RaiseGIFError("Out of system resources");
    Palette = CreateHalftonePalette(Screen.Get());
  }
  if (!Palette) RaiseGIFError("Failed to create palette");
  return Palette;
}

static void FillFromEntries(TGifColorMap& Map, const TPaletteEntries& Entries) {
  std::vector<uint8_t> Quads;
  for (const TPaletteEntry& E : Entries) Quads.insert(Quads.end(), {E.Blue, E.Green, E.Red, 0});
  Map.FillFromRGBQuads(Quads.data(), static_cast<int>(Entries.size()));
}

void FillFromPalette(TGifColorMap& Map, HPALETTE Palette) { FillFromEntries(Map, PaletteEntriesOf(Palette)); }

void FillFromDIBColors(TGifColorMap& Map, HDC DC) {
  RGBQUAD Colors[256];
  UINT Count = GetDIBColorTable(DC, 0, 256, Colors);
  Map.FillFromRGBQuads(reinterpret_cast<const uint8_t*>(Colors), static_cast<int>(Count));
}

TPaletteEntries ColorMapEntries(const TGifColorMap& Map) {
  TPaletteEntries Entries;
  for (int I = 0; I < Map.Count(); ++I) Entries.push_back({Map[I].Red, Map[I].Green, Map[I].Blue, 0});
  return Entries;
}

HPALETTE MakePalette(const TGifColorMap& Map) {
  if (Map.Count() == 0) RaiseGIFError("No global or local color table defined");
  return CreatePaletteOf(ColorMapEntries(Map));
}

TDIBReader::TDIBReader(TBitmap& Bitmap, TPixelFormat Format) : FBitmap(Bitmap) { FBitmap.SetPixelFormat(Format); }

TRgbRows TDIBReader::Rows() {
  return {FBitmap.Width(), FBitmap.Height(), [this](int32_t Row) { return static_cast<const uint8_t*>(GetScanline(Row)); }};
}

TDIBWriter::TDIBWriter(TBitmap& Target, const TPaletteEntries& Palette, int32_t Height, int32_t Width,
                       TPixelFormat Format)
    : FTarget(Target), FPalette(Palette), FHeight(Height), FWidth(Width) {
  if (Format != TPixelFormat::pf8bit && Format != TPixelFormat::pf24bit) RaiseGIFError("Unsupported PixelFormat");
  if (Height <= 0 || Width <= 0) RaiseGIFError("Invalid image dimensions");
  FBits = Format == TPixelFormat::pf8bit ? 8 : 24;
}

TDIBWriter::~TDIBWriter() {
  try {
    Commit();
  } catch (...) {
    // Commit explicitly to see its errors; here the pixels are only freed.
  }
  if (FPixels) GlobalFree(GlobalHandle(FPixels));
}

void TDIBWriter::CreateDIB() {
  FHeader = MakeDibHeader(FWidth, FHeight, FBits, FPalette);
  FRowBytes = BytesPerScanline(uint64_t(FWidth), uint64_t(FBits), 32);
  FPixelBytes = FRowBytes * uint64_t(FHeight);
  TOwnedGlobal Memory(FPixelBytes <= SIZE_MAX ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(FPixelBytes)) : nullptr);
  FPixels = Memory ? static_cast<uint8_t*>(GlobalLock(Memory.Get())) : nullptr;
  if (!FPixels) {
    FHeader.clear();
    RaiseGIFError("Failed to allocate memory for GIF DIB");
  }
  // Held through FPixels until Commit or the destructor.
  Memory.Release();
}

uint8_t* TDIBWriter::GetScanline(int32_t Row) {
  if (!FPixels) CreateDIB();
  if (Row < 0 || Row >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
  GdiFlush();
  return FPixels + uint64_t(FHeight - 1 - Row) * FRowBytes;
}

void TDIBWriter::Commit() {
  if (!FPixels) return;
  std::vector<uint8_t> File = MakeBmpFileImage(FHeader, FPixels, size_t(FPixelBytes));
  {
    const TOwnedGlobal Memory(GlobalHandle(FPixels));
    GlobalUnlock(Memory.Get());
  }
  FPixels = nullptr;
  FHeader.clear();
  TMemoryStream Stream;
  Stream.WriteBuffer(File.data(), int64_t(File.size()));
  Stream.SetPosition(0);
  FTarget.LoadFromStream(Stream);
}

HPALETTE MakeOptimizedPaletteFromBitmap(TBitmap& Bitmap, int Colors, int ColorBits, bool Reserve) {
  TDIBReader Reader(Bitmap, TPixelFormat::pf24bit);
  return CreatePaletteOf(MakeOptimizedPalette(Reader.Rows(), Colors, ColorBits, Reserve, SystemPaletteEntries()));
}

std::unique_ptr<TBitmap> ReduceBitmapColors(TBitmap& Source, TReductionMethod Method, TDitherKind Kind,
                                            HPALETTE CallerPalette, int ColorBits) {
  auto Result = std::make_unique<TBitmap>();
  if (Method == rdNone) {
    Result->Assign(Source);
    Result->SetPixelFormat(TPixelFormat::pf24bit);
    return Result;
  }
  TDIBReader Reader(Source, TPixelFormat::pf24bit);
  if (Method > rdCallerPalette) return Result;
  TPaletteEntries Palette;
  switch (Method) {
    case rdSystem20: Palette = SystemPaletteEntries(); break;
    case rdHalftone: {
      const TOwnedGdiObject Halftone(MakeHalftonePalette());
      Palette = PaletteEntriesOf(static_cast<HPALETTE>(Halftone.Get()));
      break;
    }
    case rdGray4: Palette = MakeFourGrayPalette(); break;
    case rdBlackWhite: Palette = MakeBlackWhitePalette(); break;
    case rdGray256: Palette = MakeGrayPalette(); break;
    case rdNetscape216: Palette = MakeNetscapePalette(); break;
    case rdOptimized:
      // 2^ColorBits entries: a depth past 8 would overflow the colour table.
      if (ColorBits < 1 || ColorBits > 8) RaiseGIFError("Invalid reduction depth");
      Palette = MakeOptimizedPalette(Reader.Rows(), 1 << ColorBits, 8, false, {});
      break;
    case rdOptimizedSystem: Palette = MakeOptimizedPalette(Reader.Rows(), 256, 8, true, SystemPaletteEntries()); break;
    case rdCallerPalette: Palette = PaletteEntriesOf(CallerPalette); break;
    default: break;
  }
  std::unique_ptr<TColorLookup> Lookup = MakeReductionLookup(Method, Palette);
  if (!Lookup || Lookup->Colors() == 0) return Result;
  std::unique_ptr<TDitherEngine> Engine = MakeDitherEngine(Kind, Source.Width(), *Lookup);
  if (!Engine || Source.Width() <= 0 || Source.Height() <= 0) return Result;
  TDIBWriter Writer(*Result, Palette, Source.Height(), Source.Width(), TPixelFormat::pf8bit);
  DitherRows(Reader.Rows(), *Engine, [&](int32_t Row) { return Writer.GetScanline(Row); });
  Writer.Commit();
  return Result;
}
