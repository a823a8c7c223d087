// libFuzzer target: the .REG parser takes any bytes; what it accepts
// writes back to text that parses to the same keys and values.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "maintenance/RegFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  TRegFileContent content;
  try {
    content = ParseRegFile(text, "fuzz.reg");
  } catch (const ERegFileFormatError&) {
    return 0;
  } catch (const EConvertError&) {
    return 0;
  }
  std::string again = "REGEDIT4\r\n";
  for (const TRegFileKey& key : content.Keys) {
    again += "\r\n[" + RegJoinPath({RegRootNames[key.Root], key.Path}) + "]\r\n";
    for (const TRegFileValue& value : key.Values)
      AppendRegValue(again, value.Name, value.Type, value.Data.data(), value.Data.size());
  }
  const TRegFileContent reread = ParseRegFile(again, "again.reg");
  FUZZ_CHECK(reread.Keys.size() == content.Keys.size());
  for (size_t k = 0; k < content.Keys.size(); ++k) {
    const TRegFileKey& a = content.Keys[k];
    const TRegFileKey& b = reread.Keys[k];
    FUZZ_CHECK(a.Root == b.Root && a.Path == b.Path && a.Values.size() == b.Values.size());
    for (size_t v = 0; v < a.Values.size(); ++v) {
      FUZZ_CHECK(a.Values[v].Name == b.Values[v].Name && a.Values[v].Type == b.Values[v].Type);
      // Bytes come back exactly, but for the zero a string's quotes add.
      const std::vector<uint8_t>& was = a.Values[v].Data;
      const std::vector<uint8_t>& now = b.Values[v].Data;
      const bool zeroAdded = a.Values[v].Type == RegTypeSz && now.size() == was.size() + 1 && now.back() == 0 &&
                             std::equal(was.begin(), was.end(), now.begin());
      FUZZ_CHECK(now == was || zeroAdded);
    }
  }
  for (const TRegFileKey& key : content.Keys)
    for (const TRegFileValue& value : key.Values) RegValueDataText(value.Type, value.Data.data(), value.Data.size());
  return 0;
}
