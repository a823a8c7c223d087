// libFuzzer target: integer text. Any bytes give a number or a refusal, the
// 32- and 64-bit parsers agree with each other and with the rules written
// out plainly here, and every number's own text reads back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rtl/Errors.h"
#include "rtl/Properties.h"
#include "rtl/Strings.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Blanks, a sign, then decimal digits or "$"/"0x"/"x" and hexadecimal ones;
// hexadecimal fills the width's unsigned range and wraps to signed.
std::optional<int64_t> Reference(std::string_view s, bool Wide) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  bool hex = false;
  if (s.substr(i, 1) == "$" || s.substr(i, 1) == "x" || s.substr(i, 1) == "X") hex = true, i += 1;
  else if (s.substr(i, 2) == "0x" || s.substr(i, 2) == "0X") hex = true, i += 2;
  if (i >= s.size()) return std::nullopt;
  unsigned __int128 v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0'
            : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
            : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return std::nullopt;
    v = v * (hex ? 16 : 10) + static_cast<unsigned>(d);
    if (v > (static_cast<unsigned __int128>(1) << 65)) return std::nullopt;
  }
  __int128 r;
  if (hex) {
    if (v > (Wide ? UINT64_MAX : UINT32_MAX)) return std::nullopt;
    r = Wide ? static_cast<int64_t>(static_cast<uint64_t>(v)) : static_cast<int32_t>(static_cast<uint32_t>(v));
    // Negating the lowest value wraps to itself, as two's complement does.
    if (neg) r = Wide ? static_cast<int64_t>(0 - static_cast<uint64_t>(r)) : -r;
  } else {
    r = neg ? -static_cast<__int128>(v) : static_cast<__int128>(v);
  }
  const __int128 lo = Wide ? INT64_MIN : INT32_MIN, hi = Wide ? INT64_MAX : INT32_MAX;
  if (r < lo || r > hi) return std::nullopt;
  return static_cast<int64_t>(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view S(reinterpret_cast<const char*>(Data), Size);
  int32_t v32 = 12345;
  int64_t v64 = 12345;
  const bool ok32 = TryStrToInt(S, v32);
  const bool ok64 = TryStrToInt64(S, v64);
  const std::optional<int64_t> want32 = Reference(S, false), want64 = Reference(S, true);
  FUZZ_CHECK(ok32 == want32.has_value());
  FUZZ_CHECK(ok64 == want64.has_value());
  // A refusal leaves the output alone.
  FUZZ_CHECK(ok32 ? v32 == *want32 : v32 == 12345);
  FUZZ_CHECK(ok64 ? v64 == *want64 : v64 == 12345);

  FUZZ_CHECK(StrToIntDef(S, -7) == (ok32 ? v32 : -7));
  FUZZ_CHECK(StrToInt64Def(S, -7) == (ok64 ? v64 : -7));
  try {
    FUZZ_CHECK(StrToInt(S) == v32 && ok32);
  } catch (const EConvertError&) {
    FUZZ_CHECK(!ok32);
  }
  int64_t viaProps = 0;
  FUZZ_CHECK(TryTextToInt(std::string(S), viaProps) == ok64 && (!ok64 || viaProps == v64));

  // The number's own texts read back.
  if (ok64) {
    int64_t back = 0;
    FUZZ_CHECK(TryStrToInt64(IntToStr(v64), back) && back == v64);
    FUZZ_CHECK(TryStrToInt64("$" + IntToHex(v64, 1), back) && back == v64);
  }
  return 0;
}
