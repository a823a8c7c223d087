// libFuzzer target: pixels of any size, depth and interlace encode with
// either encoder and decode to the same pixels, reading exactly the bytes
// written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gif/GifLzw.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput input(Data, Size);
  const int w = input.Take<uint8_t>() % 96 + 1, h = input.Take<uint8_t>() % 96 + 1;
  const uint8_t flags = input.Take<uint8_t>();
  const int bpp = flags % 8 + 1;
  const bool interlaced = flags & 8, rle = flags & 16;
  const int colors = 1 << bpp;
  // Pixels: the input's bytes (cut to the depth) repeated, so runs and
  // repeats come from short inputs too.
  const std::string_view rest = input.Rest();
  std::vector<uint8_t> px(size_t(w) * h, 0);
  if (!rest.empty())
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(uint8_t(rest[i % rest.size()]) % colors);
  std::unique_ptr<TGifEncoder> enc;
  if (rle)
    enc = std::make_unique<TRLEEncoder>();
  else
    enc = std::make_unique<TLZWEncoder>();
  TStringStream out;
  enc->Encode(out, bpp, colors, px.data(), interlaced, h, w);
  std::vector<uint8_t> back(px.size(), 0xEE);
  TStringStream in(out.DataString());
  DecodeLZW(in, back.data(), w, h, interlaced, 0, [](int, const std::string& m) { FUZZ_CHECK(false); });
  FUZZ_CHECK(back == px);
  FUZZ_CHECK(in.Position() == in.Size());
  return 0;
}
