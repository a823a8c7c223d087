// libFuzzer target: any bytes decode to a well-formed image or raise
// EInvalidGraphic; a decoded image encodes and decodes back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "ui/BmpFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::vector<uint8_t> File(Data, Data + Size);
  TBmpImage Image;
  try {
    Image = DecodeBmp(File.data(), File.size());
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  FUZZ_CHECK(Image.Width > 0 && Image.Height > 0);
  FUZZ_CHECK(Image.Bits.size() == TBmpImage::Stride(Image.Width, Image.BitCount) * static_cast<size_t>(Image.Height));
  FUZZ_CHECK(Image.BitCount > 8 ? Image.Palette.empty() : Image.Palette.size() == (size_t{1} << Image.BitCount));

  // RLE lets a few bytes describe a picture of hundreds of megabytes; the
  // round trip of those would only repeat the copying.
  if (Image.Bits.size() > (32u << 20)) return 0;
  const std::vector<uint8_t> Again = EncodeBmp(Image);
  const TBmpImage Back = DecodeBmp(Again.data(), Again.size());
  FUZZ_CHECK(Back.Width == Image.Width && Back.Height == Image.Height && Back.BitCount == Image.BitCount);
  FUZZ_CHECK(Back.Palette == Image.Palette);
  FUZZ_CHECK(Back.Bits == Image.Bits);
  return 0;
}
