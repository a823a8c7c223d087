// libFuzzer target: the LZW decoder alone on any code stream, into a
// buffer of exactly the image's size, at any width, height and interlace.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/gif/GifLzw.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput input(Data, Size);
  const int w = input.Take<uint8_t>() % 64 + 1, h = input.Take<uint8_t>() % 64 + 1;
  const bool interlaced = input.Take<uint8_t>() & 1;
  const std::string_view rest = input.Rest();
  TStringStream s{std::string(rest)};
  std::vector<uint8_t> px(size_t(w) * h);
  try {
    DecodeLZW(s, px.data(), w, h, interlaced, 0, [](int, const std::string&) {});
  } catch (const EGifError&) {
  }
  FUZZ_CHECK(s.Position() <= s.Size());
  return 0;
}
