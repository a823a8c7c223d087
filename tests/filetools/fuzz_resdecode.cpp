// libFuzzer target: the resource decoders take any bytes. The first byte
// picks the decoder; a picture they accept is one the bitmap decoder reads
// within the resource, and the string and package readers keep within it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ResourceFormat.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/BmpFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const uint8_t pick = in.Take<uint8_t>();
  const auto rest = in.Rest();
  // A copy of exactly the resource's bytes, so any overread is caught.
  const std::vector<uint8_t> Res(rest.begin(), rest.end());
  switch (pick % 5) {
    case 0:
      try {
        const std::vector<uint8_t> file = BitmapResourceToBmpFile(Res.data(), Res.size());
        FUZZ_CHECK(file.size() == Res.size() + 14);
        const TBmpImage img = DecodeBmp(file.data(), file.size());
        FUZZ_CHECK(img.Width > 0 && img.Height > 0);
      } catch (const EInvalidGraphic&) {
      }
      break;
    case 1:
    case 2:
      try {
        const TIconImageInfo i = CheckIconResource(Res.data(), Res.size(), pick % 5 == 2);
        FUZZ_CHECK(i.Width > 0 && i.Height > 0);
      } catch (const EInvalidGraphic&) {
      }
      break;
    case 3: {
      const TStringTable t = DecodeStringTable(Res.data(), Res.size(), pick);
      size_t chars = 0;
      for (const TResString& s : t.Strings) chars += s.Text.size() + 1;
      FUZZ_CHECK(t.Strings.size() <= 16 && 2 * chars <= Res.size());
      break;
    }
    default: {
      const TPackageInfo p = DecodePackageInfo(Res.data(), Res.size());
      FUZZ_CHECK(p.Requires.size() + p.Contains.size() <= Res.size());
      break;
    }
  }
  return 0;
}
