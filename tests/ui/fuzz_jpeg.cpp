// libFuzzer target: any bytes decode to a picture of the header's size
// (scaled) or raise EInvalidGraphic; a decoded picture encodes again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "ui/JpegFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const int Denom = 1 << (Data[0] & 3);
  const std::vector<uint8_t> File(Data + 1, Data + Size);
  TJpegInfo Info;
  TBmpImage Image;
  try {
    Info = ReadJpegInfo(File.data(), File.size());
    Image = DecodeJpeg(File.data(), File.size(), Denom);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  FUZZ_CHECK(Image.BitCount == 24);
  FUZZ_CHECK(Image.Width == (Info.Width + Denom - 1) / Denom);
  FUZZ_CHECK(Image.Height == (Info.Height + Denom - 1) / Denom);
  FUZZ_CHECK(Image.Bits.size() == TBmpImage::Stride(Image.Width, 24) * static_cast<size_t>(Image.Height));
  if (Image.Bits.size() > (4u << 20)) return 0;
  const std::vector<uint8_t> Again = EncodeJpeg(Image, 75);
  const TJpegInfo Back = ReadJpegInfo(Again.data(), Again.size());
  FUZZ_CHECK(Back.Width == Image.Width && Back.Height == Image.Height);
  return 0;
}
