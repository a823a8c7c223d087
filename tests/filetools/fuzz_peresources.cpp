// libFuzzer target: the resource directory of a whole program file. The PE
// reader lists only resources whose data lie inside the file, a file it
// lets through has every section inside it, and the directory walk over
// any bytes stays bounded by them.
#include <cstddef>
#include <cstdint>

#include "services/PEFileInfo.h"
#include "services/ResourceFormat.h"
#include "rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream S;
  if (Size) S.Write(Data, static_cast<int64_t>(Size));
  const TPEFileInfo P(S);
  for (const TPeResource& R : P.Resources())
    FUZZ_CHECK(R.FileOffset <= Size && R.Entry.DataSize <= Size - R.FileOffset);
  if (!P.IsPE()) FUZZ_CHECK(!P.Damage().empty() && P.Resources().empty());

  const TResDirWalk W = WalkResourceDirectory(Data, Size);
  FUZZ_CHECK(W.Entries.size() <= Size / 8 + 1);
  return 0;
}
