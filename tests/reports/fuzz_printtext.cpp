// libFuzzer target: the texts users and the registry hand to printing and
// mailing (margins, page numbers, mail bodies) never crash, and a mail
// body always comes out as URL-safe bytes that decode back to its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "reports/PrintRules.h"
#include "rtl/Errors.h"
#include "tests/fuzz/FuzzInput.h"

namespace {
std::string Decode(const std::string& S) {
  std::string out;
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] == '%' && i + 2 < S.size()) {
      out += static_cast<char>(std::strtol(S.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += S[i];
    }
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  float f = 0;
  if (TryTextToFloat(text, ',', f)) {
    (void)InchToPixel(f, 600, 1);
    // Whatever was asked, the edges stay on the printable part, in order.
    for (const TRptEdges& asked : {TRptEdges{f, 11 - f, f, 8.5f - f}, TRptEdges{f, f + 0.05f, f, f + 0.05f}}) {
      const TRptEdges e = ResolveMarginEdges(asked, 8.5f, 11, {0.25f, 0.25f, 0.25f, 0.25f});
      FUZZ_CHECK(e.Left >= 0.25f && e.Right <= 8.25f && e.Left < e.Right);
      FUZZ_CHECK(e.Top >= 0.25f && e.Bottom <= 10.75f && e.Top < e.Bottom);
    }
  }
  try {
    const int32_t page = ClampPageNumber(text, 12);
    FUZZ_CHECK(page >= 1 && page <= 12);
  } catch (const EConvertError&) {
  }
  // Lines split at NUL bytes; the encoded part holds only URL-safe bytes.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\0') lines.emplace_back();
    else lines.back().push_back(c);
  }
  const TMailto m = BuildMailto("", text, "", "", "", &lines);
  std::string expected = "&body=";
  for (const std::string& l : lines) expected += l + "\r\n";
  for (char c : m.Url + m.LinePart) FUZZ_CHECK(c > ' ' && static_cast<unsigned char>(c) < 0x7F && c != '"' && c != '#');
  FUZZ_CHECK(Decode(m.LinePart) == expected);
  return 0;
}
