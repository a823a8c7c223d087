#include "framework/LangText.h"

#include <cstdint>

#include "rtl/Strings.h"

namespace {

// The system's blanks for these files: ASCII white space and ^Z.
bool IsBlank(char C) {
  const auto c = static_cast<unsigned char>(C);
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1A;
}

// Upper case in ASCII only, as the system compares these names.
unsigned char Fold(char C) {
  const auto c = static_cast<unsigned char>(C);
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

bool SameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (Fold(A[i]) != Fold(B[i])) return false;
  return true;
}

// The system's strings end at a NUL byte.
std::string_view ToNul(std::string_view S) { return S.substr(0, S.find('\0')); }

std::string_view TrimBlanks(std::string_view S) {
  while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
  return S;
}

constexpr char16_t kReplacement = 0xFFFD;

void AppendUnit(std::u16string& Out, uint32_t Code) {
  if (Code < 0x10000) {
    Out += static_cast<char16_t>(Code);
    return;
  }
  Code -= 0x10000;
  Out += static_cast<char16_t>(0xD800 + (Code >> 10));
  Out += static_cast<char16_t>(0xDC00 + (Code & 0x3FF));
}

// A byte that starts no whole, well-formed sequence reads as U+FFFD.
std::u16string FromUtf8(std::string_view Text) {
  std::u16string out;
  out.reserve(Text.size());
  for (size_t i = 0, length = 0; i < Text.size(); i += length) AppendUnit(out, Utf8CodePointAt(Text, i, length));
  return out;
}

std::u16string FromUtf16(std::string_view Bytes, bool BigEndian) {
  std::u16string out;
  out.reserve(Bytes.size() / 2);
  for (size_t i = 0; i + 1 < Bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(Bytes[i]), b = static_cast<unsigned char>(Bytes[i + 1]);
    out += static_cast<char16_t>(BigEndian ? a << 8 | b : b << 8 | a);
  }
  // A surrogate without its other half is no character.
  for (size_t i = 0; i < out.size(); ++i) {
    const char16_t u = out[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) ++i;
    else if (u >= 0xD800 && u <= 0xDFFF) out[i] = kReplacement;
  }
  return out;
}

std::string Latin1Text(std::u16string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t u = Text[i];
    // A pair is one character.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < Text.size()) ++i;
    out += u < 0x100 ? static_cast<char>(u) : '?';
  }
  return out;
}

}  // namespace

std::string LanguageFileText(std::string_view Bytes, TLanguageAnsiText Ansi) {
  if (!Ansi) Ansi = Latin1Text;
  if (Bytes.substr(0, 3) == "\xEF\xBB\xBF") return Ansi(FromUtf8(Bytes.substr(3)));
  if (Bytes.substr(0, 2) == "\xFF\xFE") return Ansi(FromUtf16(Bytes.substr(2), false));
  if (Bytes.substr(0, 2) == "\xFE\xFF") return Ansi(FromUtf16(Bytes.substr(2), true));
  return std::string(Bytes);
}

TLanguageText::TLanguageText(std::string_view Bytes, TLanguageAnsiText Ansi) {
  const std::string text = LanguageFileText(Bytes, Ansi);
  std::string_view Text = text;
  FSections.emplace_back();
  // Lines end at "\n"; where none is left, at "\r".
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.find('\r', start);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty()) continue;
    if (line.front() == '[') {
      const size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        FSections.push_back({std::string(ToNul(TrimBlanks(line.substr(1, close - 1)))), {}});
        continue;
      }
    }
    line = TrimBlanks(line);
    TKey key;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      key.Name = std::string(ToNul(TrimBlanks(line.substr(0, equals))));
      key.Value = std::string(ToNul(TrimBlanks(line.substr(equals + 1))));
      key.HasValue = true;
    } else {
      key.Name = std::string(ToNul(line));
    }
    // Like the system, one line without a name follows another only when
    // the one before it had a name.
    std::vector<TKey>& keys = FSections.back().Keys;
    if (key.Name.empty() && !keys.empty() && keys.back().Name.empty()) continue;
    keys.push_back(std::move(key));
  }
}

bool TLanguageText::HasLanguageSection() const {
  for (const TSection& s : FSections)
    for (const char* name : {"Translations", "Messages", "Captions"})
      if (SameName(s.Name, name)) return true;
  return false;
}

bool TLanguageText::Find(std::string_view Section, std::string_view Key, std::string& Value) const {
  Section = TrimBlanks(ToNul(Section));
  Key = TrimBlanks(ToNul(Key));
  for (const TSection& s : FSections) {
    if (!SameName(s.Name, Section)) continue;
    for (const TKey& k : s.Keys) {
      if (!SameName(k.Name, Key)) continue;
      if (!k.HasValue) return false;
      std::string_view v = k.Value;
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
      Value = std::string(v);
      return true;
    }
    return false;
  }
  return false;
}

std::string TLanguageText::Read(std::string_view Section, std::string_view Key, const std::string& Default) const {
  std::string value;
  if (!Find(Section, Key, value)) return Default;
  if (value.size() > LanguageValueMax) value.resize(LanguageValueMax);
  return value;
}

std::vector<std::string> SplitLanguageList(std::string_view Value, std::string_view Separator) {
  std::vector<std::string> items;
  size_t start = 0;
  if (!Separator.empty()) {
    for (size_t at = Value.find(Separator); at != std::string_view::npos; at = Value.find(Separator, start)) {
      items.push_back(Trim(Value.substr(start, at - start)));
      start = at + Separator.size();
    }
  }
  std::string rest = Trim(Value.substr(start));
  if (!rest.empty()) items.push_back(std::move(rest));
  return items;
}
