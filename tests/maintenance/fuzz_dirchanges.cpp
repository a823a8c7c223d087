// libFuzzer target: the change-record walk takes any bytes and never
// reads past them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "maintenance/DirChanges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::vector<uint8_t> buffer(Data, Data + Size);
  size_t names = 0;
  ForEachDirChange(buffer.data(), buffer.size(), [&](uint32_t, const uint8_t* Name, size_t Bytes) {
    for (size_t i = 0; i < Bytes; ++i) names += Name[i];
  });
  return names == static_cast<size_t>(-1);
}
