#include "rtl/Strings.h"

#include <algorithm>
#include <limits>

#include "rtl/Errors.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Val-style parse: blanks, sign, then decimal or "$"/"0x"/"x" hexadecimal,
// nothing after. Hexadecimal may fill all 64 bits (as a two's complement).
bool ParseInt(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && s[i] == '$') { hex = true; ++i; }
  else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) { hex = true; ++i; }
  else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) { hex = true; i += 2; }
  if (i >= s.size()) return false;
  uint64_t v = 0;
  // Hexadecimal may use the whole unsigned range of the target width.
  const uint64_t limit = hex ? (hi == std::numeric_limits<int64_t>::max() ? ~uint64_t(0) : (uint64_t(hi) << 1) | 1)
                             : (neg ? uint64_t(-(lo + 1)) + 1 : uint64_t(hi));
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = unsigned(c - '0');
    else if (hex && c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
    else return false;
    const unsigned base = hex ? 16 : 10;
    if (v > (limit - d) / base) return false;
    v = v * base + d;
  }
  if (hex) {
    // Wrap into the signed range of the width, as the hexadecimal digits say.
    int64_t r;
    if (hi == std::numeric_limits<int64_t>::max()) r = static_cast<int64_t>(v);
    else r = static_cast<int32_t>(static_cast<uint32_t>(v));
    out = neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(r)) : r;
    if (out < lo || out > hi) return false;
    return true;
  }
  out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

[[noreturn]] void InvalidInteger(std::string_view s) {
  throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

}  // namespace

std::string Trim(std::string_view S) {
  size_t b = 0, e = S.size();
  while (b < e && IsBlank(S[b])) ++b;
  while (e > b && IsBlank(S[e - 1])) --e;
  return std::string(S.substr(b, e - b));
}

std::string TrimLeft(std::string_view S) {
  size_t b = 0;
  while (b < S.size() && IsBlank(S[b])) ++b;
  return std::string(S.substr(b));
}

std::string TrimRight(std::string_view S) {
  size_t e = S.size();
  while (e > 0 && IsBlank(S[e - 1])) --e;
  return std::string(S.substr(0, e));
}

std::string UpperCase(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = Upper(c);
  return r;
}

std::string LowerCase(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = Lower(c);
  return r;
}

int CompareStr(std::string_view S1, std::string_view S2) {
  size_t n = std::min(S1.size(), S2.size());
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(S1[i]) - static_cast<unsigned char>(S2[i]);
    if (d) return d;
  }
  return S1.size() < S2.size() ? -1 : S1.size() > S2.size() ? 1 : 0;
}

int CompareText(std::string_view S1, std::string_view S2) {
  size_t n = std::min(S1.size(), S2.size());
  for (size_t i = 0; i < n; ++i) {
    int d = static_cast<unsigned char>(Upper(S1[i])) - static_cast<unsigned char>(Upper(S2[i]));
    if (d) return d;
  }
  return S1.size() < S2.size() ? -1 : S1.size() > S2.size() ? 1 : 0;
}

bool SameText(std::string_view S1, std::string_view S2) {
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

int Pos(std::string_view Substr, std::string_view S) {
  if (Substr.empty()) return 0;
  size_t p = S.find(Substr);
  return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

std::string Concat(std::initializer_list<std::string_view> Parts) {
  size_t size = 0;
  for (std::string_view p : Parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (std::string_view p : Parts) out.append(p);
  return out;
}

std::string Copy(std::string_view S, int64_t Index, int64_t Count) {
  if (Index < 1) Index = 1;
  if (Count <= 0 || Index > static_cast<int64_t>(S.size())) return {};
  size_t start = static_cast<size_t>(Index - 1);
  size_t n = std::min<uint64_t>(static_cast<uint64_t>(Count), S.size() - start);
  return std::string(S.substr(start, n));
}

int LastDelimiter(std::string_view Delimiters, std::string_view S) {
  size_t p = S.find_last_of(Delimiters);
  return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

std::string StringOfChar(char C, int64_t Count) {
  return Count > 0 ? std::string(static_cast<size_t>(Count), C) : std::string();
}

std::string IntToStrS(int64_t Value) { return std::to_string(Value); }
std::string IntToStrU(uint64_t Value) { return std::to_string(Value); }

std::string IntToHexU(uint64_t Value, int Digits) {
  static const char digits[] = "0123456789ABCDEF";
  std::string r;
  do {
    r.push_back(digits[Value & 15]);
    Value >>= 4;
  } while (Value);
  if (Digits > 64) Digits = 64;
  while (static_cast<int>(r.size()) < Digits) r.push_back('0');
  std::reverse(r.begin(), r.end());
  return r;
}

bool TryStrToInt64(std::string_view S, int64_t& Value) {
  int64_t v;
  if (!ParseInt(S, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v)) return false;
  Value = v;
  return true;
}

bool TryStrToInt(std::string_view S, int32_t& Value) {
  int64_t v;
  if (!ParseInt(S, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
  Value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view S) {
  int32_t v;
  if (!TryStrToInt(S, v)) InvalidInteger(S);
  return v;
}

int64_t StrToInt64(std::string_view S) {
  int64_t v;
  if (!TryStrToInt64(S, v)) InvalidInteger(S);
  return v;
}

int32_t StrToIntDef(std::string_view S, int32_t Default) {
  int32_t v;
  return TryStrToInt(S, v) ? v : Default;
}

int64_t StrToInt64Def(std::string_view S, int64_t Default) {
  int64_t v;
  return TryStrToInt64(S, v) ? v : Default;
}

uint32_t Utf8CodePointAt(std::string_view Text, size_t At, size_t& Length) {
  const auto b = static_cast<unsigned char>(Text[At]);
  Length = 1;
  if (b < 0x80) return b;
  size_t length = 0;
  uint32_t code = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (b >= 0xC2 && b <= 0xDF) length = 2, code = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) length = 3, code = b & 0x0F, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
  else if (b >= 0xF0 && b <= 0xF4) length = 4, code = b & 0x07, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
  if (length == 0 || At + length > Text.size()) return 0xFFFD;
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(Text[At + k]);
    if (k == 1 ? c < low || c > high : (c & 0xC0) != 0x80) return 0xFFFD;
    code = code << 6 | (c & 0x3F);
  }
  Length = length;
  return code;
}
