// libFuzzer target: the custom report's settings read back from the
// registry. Any values of any type under any of the section's names give
// the choice the store's own rules give value by value, "saved" exactly
// when one of the section's names is there, and what "Save as Default"
// stores for that choice reads back as the same choice.
//
// Input: records of a name byte (an index into the section's names; past
// them a name of no custom report value), a type byte (1 REG_SZ, 4
// REG_DWORD, any other), a length byte and that many bytes of the value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/ReportTopics.h"
#include "framework/BrelRegIniText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

const uint8_t* Bytes(const TStoredSetting& V) { return V.Bytes.data(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const std::vector<std::string> names = CustomReportValueNames();
  TFuzzInput in(Data, Size);
  TStoredCustomReport stored;
  while (!in.Empty()) {
    const size_t index = in.Take<uint8_t>();
    const uint8_t type = in.Take<uint8_t>();
    const uint8_t length = in.Take<uint8_t>();
    // Exactly the value's bytes on the heap, so any overread is caught.
    std::vector<uint8_t> bytes;
    for (uint8_t i = 0; i < length && !in.Empty(); ++i) bytes.push_back(in.Take<uint8_t>());
    // Past the section's names: the box numbers the view leaves out.
    const std::string name = index < names.size() ? names[index] : "bCB1" + std::to_string(2 + index % 3);
    stored[name] = {type, bytes};
  }
  bool known = false;
  for (const std::string& n : names) known = known || stored.count(n);

  const TCustomReportChoice c = CustomReportChoiceFromStored(stored);
  FUZZ_CHECK(CustomReportStored(stored) == known);

  // Value by value, as the settings store reads each.
  std::string title;
  if (auto it = stored.find("sTitle"); it != stored.end())
    SettingsText(it->second.Type, Bytes(it->second), it->second.Bytes.size(), title);
  FUZZ_CHECK(c.Title == title);
  FUZZ_CHECK(c.Title.find('\0') == std::string::npos);
  for (int i = 0; i < ReportTopicCount; ++i) {
    const TReportTopicRow& row = ReportTopicRow(i);
    auto it = stored.find(row.ValueName);
    const bool ticked = it != stored.end() && SettingsBool(it->second.Type, Bytes(it->second), it->second.Bytes.size(), false);
    FUZZ_CHECK(c.IsTicked(row.Topic) == ticked);
  }
  auto out = stored.find("iOutput");
  FUZZ_CHECK(c.Output == (out == stored.end() ? 0 : SettingsInteger(out->second.Type, Bytes(out->second), out->second.Bytes.size(), 0)));

  // Saved as text, read back the same.
  TStoredCustomReport saved;
  for (const auto& [name, text] : CustomReportStoredTexts(c)) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    saved[name] = {1, bytes};
  }
  FUZZ_CHECK(saved.size() == names.size());
  FUZZ_CHECK(CustomReportStored(saved));
  FUZZ_CHECK(CustomReportChoiceFromStored(saved) == c);
  return 0;
}
