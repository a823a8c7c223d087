#include "graphics/color/Reduce.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<TColorLookup> MakeReductionLookup(TReductionMethod Method, const TPaletteEntries& Palette) {
  switch (Method) {
    case rdSystem20:
    case rdHalftone:
    case rdGray4:
    case rdOptimized:
    case rdOptimizedSystem:
    case rdCallerPalette: return std::make_unique<TCachedColorLookup>(Palette);
    case rdBlackWhite: return std::make_unique<TMonochromeLookup>();
    case rdGray256: return std::make_unique<TGrayScaleLookup>();
    case rdNetscape216: return std::make_unique<TNetscapeColorLookup>();
    default: return nullptr;
  }
}

void DitherRows(const TRgbRows& Source, TDitherEngine& Engine, const std::function<uint8_t*(int32_t Row)>& Target) {
  for (int32_t Y = 0; Y < Source.Height; ++Y) {
    const uint8_t* In = Source.Row(Y);
    uint8_t* Out = Target(Y);
    int R, G, B;
    for (int32_t X = Engine.Column(); X >= 0 && X < Source.Width; X = Engine.Column()) {
      const uint8_t* P = In + size_t(X) * 3;
      Out[X] = static_cast<uint8_t>(Engine.Dither(P[2], P[1], P[0], R, G, B));
    }
    Engine.NextLine();
  }
}

uint64_t BytesPerScanline(uint64_t Width, uint64_t Bits, uint64_t Align) {
  return (Width * Bits + Align - 1) / Align * Align / 8;
}

static void Put16(std::vector<uint8_t>& B, size_t At, uint32_t V) {
  B[At] = uint8_t(V);
  B[At + 1] = uint8_t(V >> 8);
}
static void Put32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
  Put16(B, At, V & 0xFFFF);
  Put16(B, At + 2, V >> 16);
}

std::vector<uint8_t> MakeDibHeader(int32_t Width, int32_t Height, int Bits, const TPaletteEntries& Palette) {
  bool Indexed = Bits == 8;
  std::vector<uint8_t> H(Indexed ? 40 + 1024 : 40, 0);
  Put32(H, 0, 40);
  Put32(H, 4, uint32_t(Width));
  Put32(H, 8, uint32_t(Height));
  Put16(H, 12, 1);
  Put16(H, 14, uint32_t(Bits));
  if (Indexed) {
    size_t Count = Palette.size() < 256 ? Palette.size() : 256;
    Put32(H, 32, 256);
    Put32(H, 36, uint32_t(Count));
    for (size_t I = 0; I < Count; ++I) {
      H[40 + I * 4] = Palette[I].Blue;
      H[41 + I * 4] = Palette[I].Green;
      H[42 + I * 4] = Palette[I].Red;
    }
  }
  return H;
}

std::vector<uint8_t> MakeBmpFileImage(const std::vector<uint8_t>& Header, const uint8_t* Pixels, size_t PixelBytes) {
  // Sized once: the header, the picture's header and its pixels.
  std::vector<uint8_t> File(14 + Header.size() + PixelBytes);
  File[0] = 'B';
  File[1] = 'M';
  Put32(File, 2, uint32_t(File.size()));
  Put32(File, 10, uint32_t(14 + Header.size()));
  std::copy(Header.begin(), Header.end(), File.begin() + 14);
  if (PixelBytes) std::memcpy(File.data() + 14 + Header.size(), Pixels, PixelBytes);
  return File;
}
