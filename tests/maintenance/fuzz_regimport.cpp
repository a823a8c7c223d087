// libFuzzer target: a .REG file to what its import writes, up to its first
// refused line (whose message stays short and whole); read in small pieces,
// as the import reads a file, it gives the same keys and error. Every key and value
// keeps its file line, in order; a key path or value name the
// registry cannot hold is marked refused (agreeing with a plain count of
// its characters), never passed on; the import's messages stay short and
// whole however long the names. A DEL byte stands for 255 "x", so short
// inputs reach the limits.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "maintenance/RegFile.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// UTF-16 units after conversion: a well-formed sequence is one character
// (two units from four bytes); any other byte is replaced by one.
size_t Units(std::string_view Text, bool Utf8) {
  if (!Utf8) return Text.size();
  size_t n = 0;
  for (size_t i = 0; i < Text.size(); ++n) {
    uint32_t code = 0;
    size_t length = 0;
    const auto lead = static_cast<unsigned char>(Text[i]);
    if (lead >= 0xC0 && lead < 0xE0) length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead < 0xF0) length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead < 0xF8) length = 4, code = lead & 0x07;
    bool ok = length > 0 && i + length <= Text.size();
    for (size_t k = 1; ok && k < length; ++k) {
      const auto c = static_cast<unsigned char>(Text[i + k]);
      ok = (c & 0xC0) == 0x80;
      code = code << 6 | (c & 0x3F);
    }
    // Not overlong, no surrogate, nothing past U+10FFFF.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && code >= kLeast[length] && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
    if (!ok) {
      ++i;
      continue;
    }
    i += length;
    if (length == 4) ++n;
  }
  FUZZ_CHECK(n <= Text.size());
  return n;
}

TRegRefusal KeyRefusal(std::string_view Path, bool Utf8) {
  if (Path.find('\0') != std::string_view::npos) return TRegRefusal::ZeroInName;
  std::string_view rest = Path;
  for (;;) {
    const size_t slash = rest.find('\\');
    if (Units(rest.substr(0, slash), Utf8) > RegMaxKeyNameChars) return TRegRefusal::KeyNameTooLong;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return Units(Path, Utf8) > RegMaxKeyPathChars ? TRegRefusal::KeyPathTooLong : TRegRefusal::None;
}

TRegRefusal ValueRefusal(std::string_view Name, bool Utf8) {
  if (Name.find('\0') != std::string_view::npos) return TRegRefusal::ZeroInName;
  return Units(Name, Utf8) > RegMaxValueNameChars ? TRegRefusal::ValueNameTooLong : TRegRefusal::None;
}

// Shown whole, on one line, however long the quoted name.
void CheckMessage(const std::string& Message, const char* Start) {
  FUZZ_CHECK(Message.rfind(Start, 0) == 0);
  FUZZ_CHECK(Message.size() <= 400);
  for (unsigned char c : Message) FUZZ_CHECK(c >= ' ');
}

// An import message ends with its own line and, for a refused name, the
// reason: read from the end, since the quoted name may hold " at line " too.
void CheckMessageEnd(const std::string& Message, int Line, TRegRefusal Refusal) {
  std::string end = " at line " + std::to_string(Line);
  if (Refusal != TRegRefusal::None) end += ": " + RegRefusalText(Refusal);
  FUZZ_CHECK(Message.ends_with(end));
}

std::string ErrorText(const std::exception_ptr& Error) {
  if (!Error) return {};
  try {
    std::rethrow_exception(Error);
  } catch (const Exception& e) {
    return e.Message;
  }
}

// The reader fed Piece bytes at a time reads what ReadRegFile reads.
void CheckPieces(const std::string& Text, const TRegFileContent& Whole, size_t Piece) {
  TRegFileReader reader(RegTextSource(Text, Piece), "fuzz.reg");
  FUZZ_CHECK(reader.Utf8() == Whole.Utf8);
  TRegFileKey key;
  size_t i = 0;
  while (reader.NextKey(key)) {
    FUZZ_CHECK(i < Whole.Keys.size());
    const TRegFileKey& same = Whole.Keys[i++];
    FUZZ_CHECK(key.Line == same.Line && key.Path == same.Path && key.Values.size() == same.Values.size());
    for (size_t v = 0; v < key.Values.size(); ++v)
      FUZZ_CHECK(key.Values[v].Line == same.Values[v].Line && key.Values[v].Name == same.Values[v].Name &&
                 key.Values[v].Type == same.Values[v].Type && key.Values[v].Data == same.Values[v].Data);
  }
  FUZZ_CHECK(i == Whole.Keys.size());
  FUZZ_CHECK(ErrorText(reader.Error()) == ErrorText(Whole.Error));
}

void Check(const std::string& Text) {
  TRegFileContent content;
  try {
    content = ReadRegFile(Text, "fuzz.reg");
  } catch (const ERegFileFormatError& e) {
    FUZZ_CHECK(std::string(e.Message).size() <= 400);
    return;
  }
  CheckPieces(Text, content, Text.empty() ? 1 : 1 + static_cast<unsigned char>(Text.back()) % 5);
  // A refused line stops the reading; what came before it is checked alike.
  if (content.Error) {
    try {
      std::rethrow_exception(content.Error);
    } catch (const ERegFileFormatError& e) {
      CheckMessage(e.Message, "Syntax error in reg file fuzz.reg at line ");
    } catch (const EConvertError& e) {
      CheckMessage(e.Message, "'");
      FUZZ_CHECK(std::string(e.Message).find("' is not a valid integer value in reg file fuzz.reg at line ") !=
                 std::string::npos);
    }
  }
  int line = 0;
  for (const TRegFileKey& key : content.Keys) {
    FUZZ_CHECK(key.Root >= 0 && key.Root < RegRootCount);
    FUZZ_CHECK(key.Line > line);
    line = key.Line;
    FUZZ_CHECK(key.Refusal == KeyRefusal(key.Path, content.Utf8));
    // What goes to the registry names a key below the root, every part of it.
    if (!key.Path.empty()) {
      FUZZ_CHECK(key.Path.front() != '\\' && key.Path.back() != '\\');
      FUZZ_CHECK(key.Path.find("\\\\") == std::string::npos);
    }
    const std::string keyMessage = RegImportKeyMessage(key);
    CheckMessage(keyMessage, "Unable to create key ");
    CheckMessageEnd(keyMessage, key.Line, key.Refusal);
    for (const TRegFileValue& value : key.Values) {
      FUZZ_CHECK(value.Line > line);
      line = value.Line;
      FUZZ_CHECK(value.Refusal == ValueRefusal(value.Name, content.Utf8));
      const std::string valueMessage = RegImportValueMessage(value);
      CheckMessage(valueMessage, "Unable to set registry data for ");
      CheckMessageEnd(valueMessage, value.Line, value.Refusal);
      if (value.Quoted) FUZZ_CHECK(!value.Data.empty() && value.Data.back() == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A copy of exactly Size bytes, so any overread is caught.
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  Check(text);
  if (text.find('\x7f') == std::string::npos) return 0;
  std::string long_names;
  for (char c : text) {
    if (c == '\x7f') long_names.append(255, 'x');
    else long_names += c;
  }
  Check(long_names);
  return 0;
}
