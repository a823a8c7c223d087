// libFuzzer target: the performance data tree, counter texts and the
// counter-name table take any bytes without reading past them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "sysinfo/PerfDataBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::vector<uint8_t> Blob(Data, Data + Size);
  TStringList Names;
  ParseCounterNames(Blob.data(), Size, Names);
  TNTPerfObjectList Tree;
  ParsePerfDataBlock(Blob.data(), Size, TCounterNameTable(Names), Tree, [] { return true; });
  std::string Text;
  for (size_t At = 0; At + PerfCounterDefinitionSize <= Size; At += 4) {
    TPerfCounterDefinition C;
    if (ReadPerfCounterDefinition(Blob.data(), Size, At, C)) FormatCounterValue(C, Blob.data(), Size, Text);
  }
  return 0;
}
