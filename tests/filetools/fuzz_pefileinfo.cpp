// libFuzzer target: the PE reader takes any bytes as a file without
// reading past them, and its lists keep their shape.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzInput.h"
#include "services/PEFileInfo.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream S;
  if (Size) S.Write(Data, static_cast<int64_t>(Size));
  const TPEFileInfo P(S, Size & 1);
  FUZZ_CHECK(P.MSDOSHeaderList().Count() == 17);
  if (!P.IsPE()) FUZZ_CHECK(P.PEHeaderList().Count() == 1 && P.OptionalHeaderList().Count() == 0);
  else FUZZ_CHECK(P.PEHeaderList().Count() == 7);
  // One line per module, whatever the case of its descriptors.
  const TStringList& I = P.ImportList();
  for (int i = 1; i < I.Count(); ++i) FUZZ_CHECK(!SameText(I[i - 1], I[i]));
  for (int i = 0; i < I.Count(); ++i) FUZZ_CHECK(I.Objects(i) != nullptr);
  return 0;
}
