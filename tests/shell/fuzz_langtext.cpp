// libFuzzer target: language files. Any text reads; the first key of the
// first named section is found again with its value (quotes aside), any
// look-up gives a value of the file or the default, and list values split
// into trimmed items.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtl/Strings.h"
#include "framework/LangText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool Blank(char C) {
  const auto c = static_cast<unsigned char>(C);
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1A;
}

std::string Unquoted(const std::string& V) {
  if (V.size() >= 2 && (V.front() == '"' || V.front() == '\'') && V.back() == V.front()) return V.substr(1, V.size() - 2);
  return V;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const std::string section = in.TakeText(24), key = in.TakeText(64), separator = in.TakeText(4);
  const std::string text(in.Rest());
  const TLanguageText file(text);
  const auto& sections = file.Sections();
  FUZZ_CHECK(!sections.empty() && sections.front().Name.empty());

  // Whatever is asked gives one of the file's values or the default.
  const std::string got = file.Read(section, key, "\x01");
  if (got != "\x01") {
    bool known = false;
    for (const auto& s : sections)
      for (const auto& k : s.Keys) known = known || (k.HasValue && Unquoted(k.Value) == got);
    FUZZ_CHECK(known);
  }

  // The first named section can only be shadowed by the nameless one,
  // and its first key by nothing.
  if (sections.size() > 1 && !sections[1].Keys.empty()) {
    const std::string& name = sections[1].Name;
    const auto& first = sections[1].Keys.front();
    // Names are asked trimmed; a stored name ends in a blank only when a
    // NUL cut it there.
    auto asked = [](const std::string& N) { return !N.empty() && !Blank(N.front()) && !Blank(N.back()); };
    if (asked(name) && asked(first.Name) && first.HasValue) {
      std::string value;
      FUZZ_CHECK(file.Find(name, first.Name, value));
      FUZZ_CHECK(value == Unquoted(first.Value));
    }
  }

  for (const std::string& item : SplitLanguageList(text.substr(0, 256), separator)) FUZZ_CHECK(item == Trim(item));
  return 0;
}
