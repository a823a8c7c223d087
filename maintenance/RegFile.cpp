#include "maintenance/RegFile.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

#include "rtl/Strings.h"

const char* const RegRootNames[RegRootCount] = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

namespace {

const char kHexDigits[] = "0123456789abcdef";
// A line holding a byte list is wrapped before it reaches this length.
constexpr size_t kWrapColumn = 77;

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

std::string_view TrimView(std::string_view S) {
  while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
  return S;
}

std::string_view TrimRightView(std::string_view S) {
  while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
  return S;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

void AppendHex32(std::string& Out, uint32_t Value, int MinDigits) {
  char digits[8];
  int n = 0;
  do {
    digits[n++] = kHexDigits[Value & 15];
    Value >>= 4;
  } while (Value);
  while (n < MinDigits) digits[n++] = '0';
  while (n) Out += digits[--n];
}

// The text of a REG_SZ when a quoted string carries it whole: no line
// break, and no zero byte but the one that may end it.
std::optional<std::string_view> QuotableText(const uint8_t* Data, size_t Size) {
  size_t length = 0;
  while (length < Size && Data[length]) ++length;
  if (length + 1 < Size) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(Data), length);
  if (text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  return text;
}

// The byte list after its prefix, which Out already ends with (the line
// begins at LineStart). A piece is two digits and a comma; the last piece
// has no comma and always stays on its line, so a list never ends in a
// continuation.
void AppendBytes(std::string& Out, size_t LineStart, const uint8_t* Data, size_t Size) {
  for (size_t i = 0; i < Size; ++i) {
    const bool last = i + 1 == Size;
    Out += kHexDigits[Data[i] >> 4];
    Out += kHexDigits[Data[i] & 15];
    if (last) break;
    Out += ',';
    // The piece that reaches the wrap column ends its line.
    if (Out.size() - LineStart >= kWrapColumn) {
      Out += "\\\r\n  ";
      LineStart = Out.size() - 2;
    }
  }
  Out += "\r\n";
}

[[noreturn]] void SyntaxError(const std::string& FileName, int Line, std::string_view Text) {
  constexpr size_t kShown = 80;
  throw ERegFileFormatError("Syntax error in reg file " + RegMessageQuote(FileName) + " at line " +
                            std::to_string(Line) + ": " + RegMessageQuote(Text, kShown));
}

// UTF-16 units of UTF-8 text. A byte that starts no whole, well-formed
// sequence counts one (the replacement character a conversion puts in its
// place), so no text has more units than bytes.
size_t Utf16Units(std::string_view Text) {
  size_t units = 0;
  for (size_t i = 0, length = 0; i < Text.size(); i += length)
    units += Utf8CodePointAt(Text, i, length) >= 0x10000 ? 2 : 1;
  return units;
}

// Characters of a name as the registry counts them. Counted only past the
// limit in bytes: no text has fewer bytes than characters.
size_t CharCount(std::string_view Text, bool Utf8, TRegCharCount AnsiChars) {
  if (Utf8) return Utf16Units(Text);
  return AnsiChars ? AnsiChars(Text) : Text.size();
}

bool Longer(std::string_view Text, size_t Limit, bool Utf8, TRegCharCount AnsiChars) {
  return Text.size() > Limit && CharCount(Text, Utf8, AnsiChars) > Limit;
}

// Path segments below a root: none of them empty.
bool ValidKeyPath(std::string_view Path) {
  if (Path.empty() || Path.front() == '\\' || Path.back() == '\\') return false;
  return Path.find("\\\\") == std::string_view::npos;
}

// Hexadecimal digits only, 1 to 8 of them.
bool ParseHex32(std::string_view Digits, uint32_t& Value) {
  if (Digits.empty() || Digits.size() > 8) return false;
  Value = 0;
  for (char c : Digits) {
    int d = HexValue(c);
    if (d < 0) return false;
    Value = Value << 4 | static_cast<uint32_t>(d);
  }
  return true;
}

// Every run of hex digits is one byte, its low 8 bits; anything else
// separates runs.
std::vector<uint8_t> ParseByteList(std::string_view Text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(Text.size() / 3 + 1);
  bool inRun = false;
  unsigned value = 0;
  for (char c : Text) {
    int d = HexValue(c);
    if (d >= 0) {
      value = ((value << 4) | static_cast<unsigned>(d)) & 0xFF;
      inRun = true;
    } else if (inRun) {
      bytes.push_back(static_cast<uint8_t>(value));
      inRun = false;
      value = 0;
    }
  }
  if (inRun) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

[[noreturn]] void NumberError(std::string_view Number, const std::string& FileName, int Line, std::string_view Text) {
  constexpr size_t kShown = 80;
  throw EConvertError("'" + RegMessageQuote(Number, 16) + "' is not a valid integer value in reg file " +
                      RegMessageQuote(FileName) + " at line " + std::to_string(Line) + ": " +
                      RegMessageQuote(Text, kShown));
}

// What the data after "name=" holds.
enum class TDataRead : uint8_t { Ok, Syntax, Number };

// The data after "name=". Number: a dword or type number that is not one
// (BadNumber holds it).
TDataRead ParseData(std::string_view Data, TRegFileValue& Value, std::string_view& BadNumber) {
  if (Data.empty()) return TDataRead::Syntax;
  if (Data.front() == '"') {
    if (Data.size() < 2 || Data.back() != '"') return TDataRead::Syntax;
    std::string_view inner = Data.substr(1, Data.size() - 2);
    std::string text;
    text.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == '\\') {
        // A "\" before the closing quote would escape it: no end.
        if (++i == inner.size()) return TDataRead::Syntax;
      }
      text += inner[i];
    }
    Value.Type = RegTypeSz;
    Value.Quoted = true;
    Value.Data.assign(text.begin(), text.end());
    Value.Data.push_back(0);
    return TDataRead::Ok;
  }
  size_t wordEnd = 0;
  while (wordEnd < Data.size() && std::isalpha(static_cast<unsigned char>(Data[wordEnd]))) ++wordEnd;
  std::string word(Data.substr(0, wordEnd));
  std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  std::string_view rest = Data.substr(wordEnd);
  if (word == "dword") {
    uint32_t v;
    if (rest.empty() || rest.front() != ':') return TDataRead::Syntax;
    if (!ParseHex32(rest.substr(1), v)) {
      BadNumber = rest.substr(1);
      return TDataRead::Number;
    }
    Value.Type = RegTypeDword;
    Value.Data = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
    return TDataRead::Ok;
  }
  if (word == "hex") {
    uint32_t type = RegTypeBinary;
    if (!rest.empty() && rest.front() == '(') {
      size_t close = rest.find(')');
      if (close == std::string_view::npos) return TDataRead::Syntax;
      if (!ParseHex32(rest.substr(1, close - 1), type)) {
        BadNumber = rest.substr(1, close - 1);
        return TDataRead::Number;
      }
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != ':') return TDataRead::Syntax;
    Value.Type = type;
    Value.Data = ParseByteList(rest.substr(1));
    return TDataRead::Ok;
  }
  return TDataRead::Syntax;
}

// A value line: "name"=data or @=data.
TDataRead ParseValueLine(std::string_view Line, TRegFileValue& Value, std::string_view& BadNumber) {
  size_t pos = 1;
  if (Line.front() == '"') {
    bool closed = false;
    while (pos < Line.size()) {
      char c = Line[pos++];
      if (c == '\\' && pos < Line.size()) {
        Value.Name += Line[pos++];
      } else if (c == '"') {
        closed = true;
        break;
      } else {
        Value.Name += c;
      }
    }
    if (!closed) return TDataRead::Syntax;
  }
  while (pos < Line.size() && IsBlank(Line[pos])) ++pos;
  if (pos == Line.size() || Line[pos] != '=') return TDataRead::Syntax;
  return ParseData(TrimView(Line.substr(pos + 1)), Value, BadNumber);
}

}  // namespace

std::string RegMessageQuote(std::string_view Text, size_t MaxLength) {
  std::string out(Text.substr(0, MaxLength));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ') c = '?';
  if (Text.size() > MaxLength) out += "...";
  return out;
}

std::string RegRefusalText(TRegRefusal Refusal) {
  switch (Refusal) {
    case TRegRefusal::None: return {};
    case TRegRefusal::KeyNameTooLong:
      return "a key name is longer than " + std::to_string(RegMaxKeyNameChars) + " characters";
    case TRegRefusal::KeyPathTooLong:
      return "the key path is longer than " + std::to_string(RegMaxKeyPathChars) + " characters";
    case TRegRefusal::ValueNameTooLong:
      return "the value name is longer than " + std::to_string(RegMaxValueNameChars) + " characters";
    case TRegRefusal::ZeroInName: return "the name holds a zero byte";
  }
  return {};
}

TRegRefusal RegKeyPathRefusal(std::string_view Path, bool Utf8, TRegCharCount AnsiChars) {
  if (Path.find('\0') != std::string_view::npos) return TRegRefusal::ZeroInName;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(Path.find('\\', start), Path.size());
    if (Longer(Path.substr(start, end - start), RegMaxKeyNameChars, Utf8, AnsiChars))
      return TRegRefusal::KeyNameTooLong;
    if (end == Path.size()) break;
    start = end + 1;
  }
  if (Longer(Path, RegMaxKeyPathChars, Utf8, AnsiChars)) return TRegRefusal::KeyPathTooLong;
  return TRegRefusal::None;
}

TRegRefusal RegValueNameRefusal(std::string_view Name, bool Utf8, TRegCharCount AnsiChars) {
  if (Name.find('\0') != std::string_view::npos) return TRegRefusal::ZeroInName;
  if (Longer(Name, RegMaxValueNameChars, Utf8, AnsiChars)) return TRegRefusal::ValueNameTooLong;
  return TRegRefusal::None;
}

size_t RegValueSplit(const std::vector<TRegFileValue>& Values, size_t MinValues) {
  const size_t count = Values.size();
  if (count < std::max<size_t>(MinValues, 2)) return count;
  const size_t split = count / 2;
  std::unordered_set<std::string> before;
  before.reserve(split);
  std::string folded;
  for (size_t i = 0; i < count; ++i) {
    folded = Values[i].Name;
    for (char& c : folded) {
      // Outside ASCII a name's case is the code page's and the registry's
      // own table's: it might equal any name.
      if (static_cast<unsigned char>(c) >= 0x80) return count;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (i < split)
      before.insert(folded);
    else if (before.count(folded))
      return count;
  }
  return split;
}

std::string RegImportKeyMessage(const TRegFileKey& Key) {
  // Only the part that can be shown is joined: a path may be megabytes long.
  const std::string_view path = std::string_view(Key.Path).substr(0, RegQuotedLength + 1);
  std::string text = "Unable to create key " + RegMessageQuote(RegJoinPath({RegRootNames[Key.Root], path})) +
                     " at line " + std::to_string(Key.Line);
  if (Key.Refusal != TRegRefusal::None) text += ": " + RegRefusalText(Key.Refusal);
  return text;
}

std::string RegImportValueMessage(const TRegFileValue& Value) {
  std::string text =
      "Unable to set registry data for " + RegMessageQuote(Value.Name) + " at line " + std::to_string(Value.Line);
  if (Value.Refusal != TRegRefusal::None) text += ": " + RegRefusalText(Value.Refusal);
  return text;
}

int RegRootIndex(std::string_view Name) {
  for (int i = 0; i < RegRootCount; ++i)
    if (Name == RegRootNames[i]) return i;
  return -1;
}

std::string RegEscape(std::string_view Text) {
  std::string out;
  out.reserve(Text.size() + 8);
  for (char c : Text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool RegNameFitsLine(std::string_view Name) { return Name.find('\n') == std::string_view::npos; }

std::string RegJoinPath(std::initializer_list<std::string_view> Parts) {
  std::string out;
  for (std::string_view part : Parts) {
    while (!part.empty() && part.front() == '\\') part.remove_prefix(1);
    while (!part.empty() && part.back() == '\\') part.remove_suffix(1);
    if (part.empty()) continue;
    if (!out.empty()) out += '\\';
    out += part;
  }
  return out;
}

void AppendRegValue(std::string& Out, std::string_view Name, uint32_t Type, const uint8_t* Data, size_t Size) {
  const size_t lineStart = Out.size();
  if (Name.empty()) {
    Out += "@=";
  } else {
    Out += '"';
    for (char c : Name) {
      if (c == '"' || c == '\\') Out += '\\';
      Out += c;
    }
    Out += "\"=";
  }
  if (Type == RegTypeSz) {
    if (std::optional<std::string_view> text = QuotableText(Data, Size)) {
      Out += '"';
      for (char c : *text) {
        if (c == '"' || c == '\\') Out += '\\';
        Out += c;
      }
      Out += "\"\r\n";
      return;
    }
  }
  if (Type == RegTypeDword && Size == 4) {
    Out += "dword:";
    AppendHex32(Out, static_cast<uint32_t>(Data[0]) | static_cast<uint32_t>(Data[1]) << 8 |
                         static_cast<uint32_t>(Data[2]) << 16 | static_cast<uint32_t>(Data[3]) << 24,
                8);
    Out += "\r\n";
    return;
  }
  if (Type == RegTypeBinary) {
    Out += "hex:";
  } else {
    Out += "hex(";
    AppendHex32(Out, Type, 1);
    Out += "):";
  }
  AppendBytes(Out, lineStart, Data, Size);
}

// The file's physical lines with their numbers, without line ends, read
// from the source a chunk at a time: the buffer holds the line being read
// and the rest of its chunk, never the whole file. A line stays valid until
// the next call.
class TRegFileReader::TLines {
 public:
  explicit TLines(TSource Source) : FSource(std::move(Source)) {}
  // Skips Prefix when the text starts with it.
  bool SkipPrefix(std::string_view Prefix) {
    while (FBuffer.size() - FPos < Prefix.size() && Fill()) {
    }
    if (std::string_view(FBuffer).substr(FPos, Prefix.size()) != Prefix) return false;
    FPos += Prefix.size();
    return true;
  }
  bool Next(std::string_view& Line, int& Number) {
    size_t from = FPos;
    size_t end;
    while ((end = FBuffer.find('\n', from)) == std::string::npos) {
      const size_t searched = FBuffer.size() - std::min(FPos, FBuffer.size());
      if (!Fill()) break;
      from = FPos + searched;
    }
    // The text's last line: one that no line end closes, or the empty text.
    if (end == std::string::npos) {
      if (FPos > FBuffer.size() || (FPos == FBuffer.size() && FNumber > 0)) return false;
      end = FBuffer.size();
    }
    Line = std::string_view(FBuffer).substr(FPos, end - FPos);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    FPos = end + 1;
    Number = ++FNumber;
    return true;
  }

 private:
  // Appends the next chunk, dropping the lines already handed out; false
  // at the end of the text.
  bool Fill() {
    if (FEnd) return false;
    constexpr size_t kChunk = 65536;
    FBuffer.erase(0, std::min(FPos, FBuffer.size()));
    FPos = 0;
    const size_t kept = FBuffer.size();
    FBuffer.resize(kept + kChunk);
    const size_t got = FSource(FBuffer.data() + kept, kChunk);
    FBuffer.resize(kept + got);
    FEnd = got == 0;
    return !FEnd;
  }

  TSource FSource;
  std::string FBuffer;
  size_t FPos = 0;
  int FNumber = 0;
  bool FEnd = false;
};

TRegFileReader::TRegFileReader(TSource Source, std::string FileName, TRegCharCount AnsiChars)
    : FLines(std::make_unique<TLines>(std::move(Source))), FFileName(std::move(FileName)), FAnsiChars(AnsiChars) {
  FUtf8 = FLines->SkipPrefix("\xEF\xBB\xBF");
  std::string_view line;
  int number = 0;
  bool header = false;
  while (FLines->Next(line, number)) {
    std::string_view t = TrimView(line);
    if (t.empty() || t.front() == ';') continue;
    header = t == "REGEDIT4";
    break;
  }
  if (!header) throw ERegFileFormatError("Bad file format.  Missing REGEDIT4 in first line.");
}

TRegFileReader::~TRegFileReader() = default;

bool TRegFileReader::NextKey(TRegFileKey& Key) {
  if (!FHasNext && !FDone) {
    // Only before the first key: later, reading a key stops at the next one.
    try {
      ReadUntilKey(nullptr);
    } catch (const ERegFileFormatError&) {
      Stop();
    } catch (const EConvertError&) {
      Stop();
    }
  }
  if (!FHasNext) return false;
  Key = std::move(FNext);
  FNext = TRegFileKey();
  FHasNext = false;
  if (FDone) return true;
  try {
    ReadUntilKey(&Key);
  } catch (const ERegFileFormatError&) {
    Stop();
  } catch (const EConvertError&) {
    Stop();
  }
  return true;
}

void TRegFileReader::Stop() {
  FError = std::current_exception();
  FDone = true;
  FHasNext = false;
}

// Lines up to the next key line (held in FNext) or the end; value lines go
// to Key. A refused line raises its error.
void TRegFileReader::ReadUntilKey(TRegFileKey* Key) {
  std::string_view line;
  int number = 0;
  while (FLines->Next(line, number)) {
    const int start = number;
    std::string_view t = TrimView(line);
    // Comments do not go on: a comment ending in "\" keeps the next line.
    if (t.empty() || t.front() == ';') continue;
    FLogical.assign(t);
    while (!FLogical.empty() && FLogical.back() == '\\') {
      FLogical.pop_back();
      if (!FLines->Next(line, number)) break;
      FLogical.append(TrimRightView(line));
    }
    if (FLogical.empty()) continue;
    const std::string& logical = FLogical;

    if (logical.front() == '[') {
      if (logical.size() < 2 || logical.back() != ']') SyntaxError(FFileName, start, logical);
      std::string_view inner = std::string_view(logical).substr(1, logical.size() - 2);
      const size_t slash = inner.find('\\');
      TRegFileKey key;
      key.Root = RegRootIndex(inner.substr(0, slash));
      key.Line = start;
      if (key.Root < 0) SyntaxError(FFileName, start, logical);
      // "[HKEY_CURRENT_USER]" names no key below its root: the heading of a
      // whole hive's export, which holds no values of its own. A value
      // after it is refused there (below), never written into the root.
      if (slash != std::string_view::npos) {
        std::string_view path = inner.substr(slash + 1);
        // "[HKEY_CURRENT_USER\Software\Tool\]" names the key Software\Tool.
        if (path.size() > 1 && path.back() == '\\') path.remove_suffix(1);
        if (!ValidKeyPath(path)) SyntaxError(FFileName, start, logical);
        key.Path.assign(path);
        key.Refusal = RegKeyPathRefusal(path, FUtf8, FAnsiChars);
      }
      FNext = std::move(key);
      FHasNext = true;
      return;
    }
    if (logical.front() == '"' || logical.front() == '@') {
      if (!Key) SyntaxError(FFileName, start, logical);
      if (Key->Path.empty()) SyntaxError(FFileName, Key->Line, "[" + std::string(RegRootNames[Key->Root]) + "]");
      TRegFileValue value;
      std::string_view badNumber;
      switch (ParseValueLine(logical, value, badNumber)) {
        case TDataRead::Ok: break;
        case TDataRead::Syntax: SyntaxError(FFileName, start, logical);
        case TDataRead::Number: NumberError(badNumber, FFileName, start, logical);
      }
      value.Line = start;
      value.Refusal = RegValueNameRefusal(value.Name, FUtf8, FAnsiChars);
      Key->Values.push_back(std::move(value));
      continue;
    }
    SyntaxError(FFileName, start, logical);
  }
  FDone = true;
}

TRegFileReader::TSource RegTextSource(std::string_view Text, size_t Piece) {
  return [Text, Piece](char* Buffer, size_t Size) mutable {
    const size_t n = std::min({Size, Piece, Text.size()});
    std::copy_n(Text.data(), n, Buffer);
    Text.remove_prefix(n);
    return n;
  };
}

TRegFileContent ReadRegFile(std::string_view Text, const std::string& FileName, TRegCharCount AnsiChars) {
  TRegFileReader reader(RegTextSource(Text), FileName, AnsiChars);
  TRegFileContent content;
  content.Utf8 = reader.Utf8();
  TRegFileKey key;
  while (reader.NextKey(key)) content.Keys.push_back(std::move(key));
  content.Error = reader.Error();
  return content;
}

TRegFileContent ParseRegFile(std::string_view Text, const std::string& FileName, TRegCharCount AnsiChars) {
  TRegFileContent content = ReadRegFile(Text, FileName, AnsiChars);
  if (content.Error) std::rethrow_exception(content.Error);
  return content;
}

std::string RegValueTypeText(uint32_t Type) {
  switch (Type) {
    case RegTypeSz: return "String";
    case RegTypeExpandSz: return "ExpandString";
    case RegTypeDword: return "Integer";
    case RegTypeBinary: return "Binary";
    default: return "Unknown";
  }
}

std::string RegValueDataText(uint32_t Type, const uint8_t* Data, size_t Size) {
  switch (Type) {
    case RegTypeSz:
    case RegTypeExpandSz: {
      size_t length = 0;
      while (length < Size && Data[length]) ++length;
      return std::string(reinterpret_cast<const char*>(Data), length);
    }
    case RegTypeDword: {
      if (Size != 4) return {};
      const uint32_t v = static_cast<uint32_t>(Data[0]) | static_cast<uint32_t>(Data[1]) << 8 |
                         static_cast<uint32_t>(Data[2]) << 16 | static_cast<uint32_t>(Data[3]) << 24;
      return std::to_string(static_cast<int32_t>(v));
    }
    case RegTypeBinary: {
      // Longer values show their beginning.
      constexpr size_t kShownBytes = 256;
      static const char kUpper[] = "0123456789ABCDEF";
      std::string text;
      const size_t shown = std::min(Size, kShownBytes);
      text.reserve(shown * 3);
      for (size_t i = 0; i < shown; ++i) {
        text += kUpper[Data[i] >> 4];
        text += kUpper[Data[i] & 15];
        text += ' ';
      }
      return text;
    }
    default: return {};
  }
}
