// libFuzzer target: the device resource decoders take any bytes, of any
// length, without reading past them or running away on their counts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sysinfo/DevResourceLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::vector<uint8_t> Blob(Data, Data + Size);
  TDevResources R;
  for (size_t DescriptorSize : {CmPartialDescriptorSize32, CmPartialDescriptorSize64, size_t{0}, size_t{1}})
    ParseCmResourceList(Blob.data(), Size, DescriptorSize, R);
  ParseConfigManagerAllocation(Blob.data(), Size, R);
  return 0;
}
