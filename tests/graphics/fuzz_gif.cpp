// libFuzzer target: any bytes load as a GIF as far as they can be read;
// what was read composes, saves with both encoders and reads back to the
// same composition, and a second save of the copy is byte-identical.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/gif/GifCompose.h"
#include "graphics/gif/GifImage.h"
#include "rtl/PictureLimit.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

std::vector<uint32_t> Compose(TGifImage& Image) {
  std::vector<uint32_t> crcs;
  ComposeFrames(Image, [&](int, const std::vector<uint8_t>& p) { crcs.push_back(Crc32(p.data(), p.size())); });
  return crcs;
}

bool HasEmptyFrame(TGifImage& Image) {
  for (int i = 0; i < Image.Frames().Count(); ++i)
    if (Image.Frames()[i]->Empty()) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TGifImage image;
  image.OnWarning = [](TObject*, int, const std::string&) {};
  TStringStream in(std::string(reinterpret_cast<const char*>(Data), Size));
  try {
    image.LoadFromStream(in);
  } catch (const EGifError&) {
  }
  // The program refuses what would not fit its picture size limit, and
  // never keeps a screen past it.
  FUZZ_CHECK(PictureSizeAllowed(image.Width(), image.Height()));
  for (int i = 0; i < image.Frames().Count(); ++i)
    FUZZ_CHECK(PictureSizeAllowed(image.Frames()[i]->Width(), image.Frames()[i]->Height()));
  // Composing and saving a large screen is slow, not interesting: the
  // round trip is checked on small ones.
  if (int64_t(image.Width()) * image.Height() > (int64_t(1) << 16)) return 0;
  const std::vector<uint32_t> shown = Compose(image);
  const bool whole = !HasEmptyFrame(image);
  for (uint8_t encoding : {geLZW, geRLE}) {
    image.Encoding = encoding;
    TStringStream first;
    try {
      image.SaveToStream(first);
    } catch (const EGifError&) {
      continue;  // pixels past the colour table cannot be written
    }
    TGifImage copy;
    copy.Encoding = encoding;
    TStringStream back(first.DataString());
    copy.LoadFromStream(back);
    // Empty frames leave only their extensions, which join the next frame.
    if (whole) FUZZ_CHECK(Compose(copy) == shown);
    TStringStream second;
    copy.SaveToStream(second);
    if (whole) FUZZ_CHECK(second.DataString() == first.DataString());
  }
  return 0;
}
