// libFuzzer target: the .RES walk takes any bytes. Every entry it keeps
// lies inside the file after the one before, and a walk that stops names
// where; each entry's data then go through the resource decoders.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ResourceFormat.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::vector<uint8_t> File(Data, Data + Size);
  const TResFileWalk walk = WalkResFile(File.data(), File.size());
  uint64_t last = 0;
  bool first = true;
  for (const TResFileEntry& e : walk.Entries) {
    FUZZ_CHECK(first || e.Offset > last);
    FUZZ_CHECK(e.DataOffset >= e.Offset + 8);
    FUZZ_CHECK(e.DataOffset + e.DataSize <= Size);
    first = false;
    last = e.Offset;
    const std::vector<uint8_t> Res(File.begin() + static_cast<ptrdiff_t>(e.DataOffset),
                                   File.begin() + static_cast<ptrdiff_t>(e.DataOffset + e.DataSize));
    try {
      switch (ResTypeId(e.Type)) {
        case rtBitmap: BitmapResourceToBmpFile(Res.data(), Res.size()); break;
        case rtIcon: CheckIconResource(Res.data(), Res.size(), false); break;
        case rtCursor: CheckIconResource(Res.data(), Res.size(), true); break;
        default: break;
      }
    } catch (const EInvalidGraphic&) {
    }
    DecodeStringTable(Res.data(), Res.size(), e.Name.Ordinal);
    DecodePackageInfo(Res.data(), Res.size());
  }
  FUZZ_CHECK(walk.Complete() || walk.ErrorOffset < Size || (Size == 0 && walk.ErrorOffset == 0));
  FUZZ_CHECK(Size >= 8 || !walk.Complete());
  return 0;
}
