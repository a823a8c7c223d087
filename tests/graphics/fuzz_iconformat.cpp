// Any bytes as an icon stream, a cursor stream, a .cur file and a CF_DIB:
// only EInvalidGraphic (and the range error of an unwritable entry) may
// come out, and whatever is read writes and reads back to the same images.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../fuzz/FuzzInput.h"
#include "graphics/IconFormat.h"

namespace {

std::vector<const TIconImageData*> Pointers(const std::vector<TIconImageData>& Images) {
  std::vector<const TIconImageData*> p;
  for (const auto& i : Images) p.push_back(&i);
  return p;
}

void SameImages(const std::vector<TIconImageData>& A, const std::vector<TIconImageData>& B) {
  FUZZ_CHECK(A.size() == B.size());
  for (size_t i = 0; i < A.size(); ++i) {
    FUZZ_CHECK(A[i].Data == B[i].Data);
    FUZZ_CHECK(A[i].PixelFormat == B[i].PixelFormat);
    FUZZ_CHECK(A[i].Width == B[i].Width && A[i].Height == B[i].Height);
  }
}

void Stream(const uint8_t* Data, size_t Size, bool IsIcon) {
  std::vector<TIconImageData> images;
  try {
    images = ReadIconStream(Data, Size, IsIcon);
  } catch (const EInvalidGraphic&) {
    return;
  }
  FUZZ_CHECK(!images.empty());
  std::vector<uint8_t> out;
  try {
    out = WriteIconStream(Pointers(images), IsIcon ? 1 : 2);
  } catch (const EInvalidGraphic&) {
    // 15-bit images are read but not written.
    for (const auto& i : images) if (i.PixelFormat == ipf15bit) return;
    FUZZ_CHECK(false);
  }
  SameImages(images, ReadIconStream(out.data(), out.size(), IsIcon));
  for (const auto& i : images) {
    std::vector<uint8_t> dib = ClipboardDibFromImage(i);
    TIconImageData back = ImageFromClipboardDib(dib.data(), dib.size(), IsIcon);
    size_t at = DibOffset(IsIcon);
    FUZZ_CHECK(std::vector<uint8_t>(back.Data.begin() + at, back.Data.end()) ==
               std::vector<uint8_t>(i.Data.begin() + at, i.Data.end()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  Stream(Data, Size, true);
  Stream(Data, Size, false);
  try {
    std::vector<TIconImageData> images = ReadCursorFile(Data, Size);
    std::vector<uint8_t> out;
    try {
      out = WriteCursorFile(Pointers(images));
    } catch (const EInvalidGraphic&) {
      return 0;
    }
    SameImages(images, ReadCursorFile(out.data(), out.size()));
  } catch (const EInvalidGraphic&) {
  }
  try {
    ImageFromClipboardDib(Data, Size, true);
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
