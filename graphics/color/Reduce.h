// Colour reduction of 24-bit rows to palette indexes, and the in-memory DIB
// layout the reduced rows are written in (portable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/color/ColorLookup.h"
#include "graphics/color/Dither.h"

// The lookup a reduction method uses with its palette; none for rdNone and
// methods past rdCallerPalette.
std::unique_ptr<TColorLookup> MakeReductionLookup(TReductionMethod Method, const TPaletteEntries& Palette);

// Maps every pixel of Source through Engine into the 8-bit Target rows (top
// row first), serpentine as the engine walks.
void DitherRows(const TRgbRows& Source, TDitherEngine& Engine, const std::function<uint8_t*(int32_t Row)>& Target);

// Bytes of one row padded to Align bits: (Width * Bits + Align - 1) rounded
// down to a multiple of Align, in bytes. 64-bit so no size wraps.
uint64_t BytesPerScanline(uint64_t Width, uint64_t Bits, uint64_t Align);

// BITMAPINFOHEADER (40 bytes) and, for 8 bits, a 256-entry colour table
// (blue, green, red, 0) holding Palette first and zeros after it.
std::vector<uint8_t> MakeDibHeader(int32_t Width, int32_t Height, int Bits, const TPaletteEntries& Palette);
// A BMP file: the file header, Header and Pixels.
std::vector<uint8_t> MakeBmpFileImage(const std::vector<uint8_t>& Header, const uint8_t* Pixels, size_t PixelBytes);
