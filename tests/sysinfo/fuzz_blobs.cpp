// libFuzzer target: the registry blob decoders take any bytes, of any
// length, without reading past them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::vector<uint8_t> Blob(Data, Data + Size);
  const uint8_t* P = Blob.data();
  MultiSzToText(P, Size);
  TextToFirstNul(P, Size);
  DirectXInstalledVersionText(P, Size);
  TZoneInfo Zone;
  if (ParseTZI(P, Size, Zone)) TransitionDate(Zone.StandardDate, 2026);
  uint32_t V32;
  uint16_t V16;
  for (size_t Offset = 0; Offset <= Size + 4; ++Offset) {
    ReadLE32(P, Size, Offset, V32);
    ReadLE16(P, Size, Offset, V16);
  }
  return 0;
}
