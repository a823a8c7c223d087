// Colour reduction on any picture: every engine stays inside its error
// rows (the sanitizers watch the margins), every index names an entry of
// the lookup, and the quantizer keeps to its colour count.
#include <vector>

#include "graphics/color/Dither.h"
#include "graphics/color/Reduce.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const int32_t W = 1 + In.Take<uint8_t>() % 64;
  const int32_t H = 1 + In.Take<uint8_t>() % 16;
  const auto Kind = TDitherKind(In.Take<uint8_t>() % 7);
  const int Method = In.Take<uint8_t>() % 5;
  const int Colors = 1 + In.Take<uint8_t>();
  std::vector<uint8_t> Pixels(size_t(W) * H * 3);
  for (uint8_t& P : Pixels) P = In.Take<uint8_t>();
  TRgbRows Rows{W, H, [&](int32_t Y) { return Pixels.data() + size_t(Y) * W * 3; }};

  TPaletteEntries Palette;
  std::unique_ptr<TColorLookup> Lookup;
  switch (Method) {
    case 0: Lookup = std::make_unique<TNetscapeColorLookup>(); break;
    case 1: Lookup = std::make_unique<TGrayScaleLookup>(); break;
    case 2: Lookup = std::make_unique<TMonochromeLookup>(); break;
    default: {
      TColorQuantizer Q(Colors, 8);
      Q.ProcessImage(Rows);
      FUZZ_CHECK(Q.LeafCount() <= Colors);
      Palette = Method == 3 ? Q.GetColorTable() : MakeOptimizedPalette(Rows, 256, 8, true, MakeNetscapePalette());
      if (Palette.empty()) return 0;
      Lookup = std::make_unique<TCachedColorLookup>(Palette);
    }
  }
  std::vector<uint8_t> Out(size_t(W) * H);
  std::unique_ptr<TDitherEngine> Engine = MakeDitherEngine(Kind, W, *Lookup);
  DitherRows(Rows, *Engine, [&](int32_t Y) { return Out.data() + size_t(Y) * W; });
  for (uint8_t I : Out) FUZZ_CHECK(I < Lookup->Colors());
  return 0;
}
