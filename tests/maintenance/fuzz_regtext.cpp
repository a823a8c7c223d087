// libFuzzer target: the registry-text helpers on any name, type and data.
// A value line reads back as the value it was written from (a string's
// zero added) whenever its name fits a line; escaping undoes; joined paths have no empty part; quoted
// text stays short and on one line; the browser's cells and the path
// checks take anything.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/RegFile.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

std::string Unescape(const std::string& Text) {
  std::string out;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\\') ++i;
    if (i < Text.size()) out += Text[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const uint8_t selector = in.Take<uint8_t>();
  const uint32_t type = selector & 0x80 ? in.Take<uint32_t>() : selector & 7;
  const std::string name = in.TakeText(300);
  const std::string_view rest = in.Rest();
  const std::vector<uint8_t> bytes(rest.begin(), rest.end());

  const std::string escaped = RegEscape(name);
  FUZZ_CHECK(Unescape(escaped) == name);
  FUZZ_CHECK(escaped.size() ==
             name.size() + static_cast<size_t>(std::count_if(name.begin(), name.end(),
                                                             [](char c) { return c == '"' || c == '\\'; })));

  const std::string joined = RegJoinPath({name, std::string_view(rest), "\\"});
  FUZZ_CHECK(joined.empty() || (joined.front() != '\\' && joined.back() != '\\'));

  const std::string quoted = RegMessageQuote(name, selector & 0x7f);
  FUZZ_CHECK(quoted.size() <= static_cast<size_t>(selector & 0x7f) + 3);
  for (unsigned char c : quoted) FUZZ_CHECK(c >= ' ');
  FUZZ_CHECK(RegMessageQuote(rest) == RegMessageQuote(rest, RegQuotedLength));

  RegRootIndex(name);
  RegKeyPathRefusal(rest, selector & 0x40);
  RegValueNameRefusal(rest, selector & 0x40);
  RegValueTypeText(type);
  RegValueDataText(type, bytes.data(), bytes.size());

  // The value's lines under a key read back as the value; the export
  // leaves out a value whose name no line can carry.
  FUZZ_CHECK(RegNameFitsLine(name) == (name.find('\n') == std::string::npos));
  if (!RegNameFitsLine(name)) return 0;
  std::string file = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Fuzz]\r\n";
  const size_t first = file.size();
  AppendRegValue(file, name, type, bytes.data(), bytes.size());
  for (size_t at = file.find("\r\n", first); at != std::string::npos; at = file.find("\r\n", at + 2)) {
    const size_t next = at + 2;
    // Continuation lines start with two blanks and stay within the wrap column.
    if (next < file.size()) {
      FUZZ_CHECK(file.compare(next, 2, "  ") == 0);
      const size_t end = file.find("\r\n", next);
      FUZZ_CHECK(end - next <= 80);
    }
  }
  TRegFileContent content;
  try {
    content = ParseRegFile(file, "fuzz.reg");
  } catch (const ERegFileFormatError& e) {
    std::fprintf(stderr, "%s\n", std::string(e.Message).c_str());
    FUZZ_CHECK(!"a written value is refused");
  }
  FUZZ_CHECK(content.Keys.size() == 1 && content.Keys[0].Values.size() == 1);
  const TRegFileValue& back = content.Keys[0].Values[0];
  FUZZ_CHECK(back.Name == name);
  FUZZ_CHECK(back.Type == type);
  const bool zeroAdded = back.Quoted && back.Data.size() == bytes.size() + 1 &&
                         std::equal(bytes.begin(), bytes.end(), back.Data.begin());
  FUZZ_CHECK(back.Data == bytes || zeroAdded);
  return 0;
}
