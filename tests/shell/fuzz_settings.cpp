// libFuzzer target: settings read back from the registry. Any type and
// bytes give text, a number or the caller's default by the store's rules;
// what the store writes (a number's text, "1" and "0") reads back as
// written; a section's path always starts at the root.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Strings.h"
#include "framework/BrelRegIniText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const uint8_t selector = in.Take<uint8_t>();
  const uint32_t type = selector & 0x80 ? in.Take<uint32_t>() : selector & 7;
  const int32_t fallback = in.Take<int32_t>();
  const std::string keyPath = in.TakeText(64);
  const std::string section = in.TakeText(64);
  const std::string_view rest = in.Rest();
  // A copy of exactly the value's bytes, so any overread is caught.
  const std::vector<uint8_t> bytes(rest.begin(), rest.end());

  const std::string path = SettingsSectionPath(keyPath, section);
  FUZZ_CHECK(!path.empty() && path[0] == '\\');
  if (!section.empty() && section[0] == '\\') FUZZ_CHECK(path == section);
  else FUZZ_CHECK(path.find(section) != std::string::npos && path.size() <= keyPath.size() + section.size() + 2);

  const bool text = type == 1 || type == 2 || bytes.empty();
  std::string read = "untouched";
  FUZZ_CHECK(SettingsText(type, bytes.data(), bytes.size(), read) == text);
  if (!text) FUZZ_CHECK(read == "untouched");
  else FUZZ_CHECK(read == std::string(rest.substr(0, rest.find('\0'))));

  const int32_t number = SettingsInteger(type, bytes.data(), bytes.size(), fallback);
  if (type == 4 && bytes.size() == 4)
    FUZZ_CHECK(static_cast<uint32_t>(number) ==
               (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24));
  else if (text) FUZZ_CHECK(number == StrToIntDef(read, fallback));
  else FUZZ_CHECK(number == fallback);
  for (bool def : {false, true})
    FUZZ_CHECK(SettingsBool(type, bytes.data(), bytes.size(), def) ==
               (SettingsInteger(type, bytes.data(), bytes.size(), def ? 1 : 0) != 0));

  // What the store writes reads back, whatever the default.
  const std::string written = IntToStr(fallback);
  const auto* w = reinterpret_cast<const uint8_t*>(written.c_str());
  FUZZ_CHECK(SettingsInteger(1, w, written.size() + 1, ~fallback) == fallback);
  for (bool b : {false, true}) {
    const char* s = b ? "1" : "0";
    FUZZ_CHECK(SettingsBool(1, reinterpret_cast<const uint8_t*>(s), 2, !b) == b);
  }
  return 0;
}
