// DIB rows for the GIF codec and colour reduction: a reader over a
// bitmap's own rows, a writer building a new DIB in memory, palettes as GDI
// handles, and ReduceBitmapColors.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/color/ColorLookup.h"
#include "graphics/gif/GifTypes.h"
#include "ui/Graphics.h"

// The entries of a palette handle (none for a null or unreadable one).
TPaletteEntries PaletteEntriesOf(HPALETTE Palette);
// A logical palette (version 0x300) of the entries; EOutOfResources-like
// EGifError when GDI refuses.
HPALETTE CreatePaletteOf(const TPaletteEntries& Entries);
// The stock default palette's 20 entries.
TPaletteEntries SystemPaletteEntries();
// The halftone palette for the screen.
HPALETTE MakeHalftonePalette();

// Colour maps from and to GDI.
void FillFromPalette(TGifColorMap& Map, HPALETTE Palette);
void FillFromDIBColors(TGifColorMap& Map, HDC DC);
TPaletteEntries ColorMapEntries(const TGifColorMap& Map);
HPALETTE MakePalette(const TGifColorMap& Map);

// Rows of an existing bitmap in the given format: the bitmap itself is
// converted to it.
class TDIBReader {
 public:
  TDIBReader(TBitmap& Bitmap, TPixelFormat Format);
  uint8_t* GetScanline(int32_t Row) { return FBitmap.ScanLine(Row); }
  TRgbRows Rows();

 private:
  TBitmap& FBitmap;
};

// A new 8- or 24-bit DIB built row by row in memory; Commit places it in
// the target bitmap (the destructor commits too, quietly). A writer asked
// for no row leaves the target untouched.
class TDIBWriter {
 public:
  TDIBWriter(TBitmap& Target, const TPaletteEntries& Palette, int32_t Height, int32_t Width, TPixelFormat Format);
  ~TDIBWriter();
  TDIBWriter(const TDIBWriter&) = delete;
  TDIBWriter& operator=(const TDIBWriter&) = delete;
  // Row 0 is the top row.
  uint8_t* GetScanline(int32_t Row);
  void Commit();

 private:
  void CreateDIB();
  TBitmap& FTarget;
  TPaletteEntries FPalette;
  int32_t FHeight, FWidth;
  int FBits;
  std::vector<uint8_t> FHeader;
  uint8_t* FPixels = nullptr;
  uint64_t FRowBytes = 0, FPixelBytes = 0;
};

// A new 8-bit bitmap of Source's picture in the method's palette, mapped
// with the dither kind (method 0: a 24-bit copy). Source is converted to 24
// bits on the way. A method past 9, a kind past 6 or a lookup without
// colours give an empty bitmap.
std::unique_ptr<TBitmap> ReduceBitmapColors(TBitmap& Source, TReductionMethod Method, TDitherKind Kind,
                                            HPALETTE CallerPalette, int ColorBits);
HPALETTE MakeOptimizedPaletteFromBitmap(TBitmap& Bitmap, int Colors, int ColorBits, bool Reserve);
