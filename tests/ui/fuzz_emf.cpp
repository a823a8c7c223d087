// libFuzzer target: any bytes pass the metafile check or raise
// EInvalidGraphic; bytes that pass hold a record chain the system can walk
// to its end-of-file record, and a frame that passes has a size within the
// picture limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtl/PictureLimit.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/EmfFormat.h"

namespace {

uint32_t At32(const std::vector<uint8_t>& B, uint64_t At) {
  return uint32_t(B[At]) | uint32_t(B[At + 1]) << 8 | uint32_t(B[At + 2]) << 16 | uint32_t(B[At + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::vector<uint8_t> File(Data, Data + Size);
  TEmfInfo Info;
  try {
    Info = CheckEnhMetafile(File.data(), File.size());
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  // The walk as the system does it, restated: by sizes from offset 0 to
  // the first end-of-file record after the header.
  FUZZ_CHECK(Info.Bytes <= File.size() && Info.Bytes <= MaxMetafileBytes);
  FUZZ_CHECK(At32(File, 0) == EmfHeaderRecord);
  uint64_t At = 0;
  uint32_t Records = 0;
  for (;;) {
    FUZZ_CHECK(At + 8 <= Info.Bytes);
    const uint32_t Type = At32(File, At), Length = At32(File, At + 4);
    FUZZ_CHECK(Length >= 8 && Length % 4 == 0 && At + Length <= Info.Bytes);
    At += Length;
    ++Records;
    if (Type == EmfEndOfFileRecord) break;
  }
  FUZZ_CHECK(Records == Info.Records && Records >= 2);

  // The frame: refused exactly when it is reversed or its size, rounded
  // to the nearest pixel, leaves the picture limit.
  const __int128 Across = __int128{Info.FrameRight} - Info.FrameLeft, Down = __int128{Info.FrameBottom} - Info.FrameTop;
  for (int32_t Ppi : {96, 120, 600}) {
    const __int128 Wide = Across < 0 ? -1 : (Across * Ppi + 1270) / 2540, High = Down < 0 ? -1 : (Down * Ppi + 1270) / 2540;
    const bool Fits = Wide >= 0 && High >= 0 && Wide <= MaxPicturePixels && High <= MaxPicturePixels &&
                      PictureSizeAllowed(int64_t(Wide), int64_t(High));
    int32_t W = -1, H = -1;
    try {
      EmfFrameSize(Info, Ppi, W, H);
    } catch (const EInvalidGraphic&) {
      FUZZ_CHECK(!Fits);
      continue;
    }
    FUZZ_CHECK(Fits && W == Wide && H == High);
  }
  return 0;
}
