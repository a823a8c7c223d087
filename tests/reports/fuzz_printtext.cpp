// libFuzzer target: the texts users and the registry hand to printing and
// mailing (margins, page numbers, mail bodies) never crash, and a mail
// body always comes out as URL-safe bytes within the length limit that
// decode back to its lines or, cut, to the first of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/print/PrintRules.h"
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
  // Lines split at NUL bytes; the encoded part holds only URL-safe bytes,
  // stays within the limit, and decodes back to the lines, or to their
  // first whole lines (or the start of the first) and the cut line.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\0') lines.emplace_back();
    else lines.back().push_back(c);
  }
  const std::string header = "mailto:?Subject=S";
  for (size_t limit : {MailtoMaxLength, 20 + Size % 200}) {
    const TMailto m = BuildMailto("", "S", "", "", "", &lines, "CUT", limit);
    const std::string url = m.Url + m.LinePart;
    FUZZ_CHECK(m.Url == header);
    FUZZ_CHECK(url.size() <= limit);
    for (char c : url) FUZZ_CHECK(c > ' ' && static_cast<unsigned char>(c) < 0x7F && c != '"' && c != '#');
    std::string all = "&body=";
    for (const std::string& l : lines) all += l + "\r\n";
    const std::string body = Decode(m.LinePart);
    if (!m.Cut) {
      FUZZ_CHECK(body == all);
    } else if (!body.empty()) {
      const std::string tail = "CUT\r\n";
      FUZZ_CHECK(body.size() >= 6 + tail.size() && body.compare(0, 6, "&body=") == 0 &&
                 body.compare(body.size() - tail.size(), tail.size(), tail) == 0);
      const std::string kept = body.substr(6, body.size() - 6 - tail.size());
      std::string whole;
      bool matched = kept.empty();
      for (size_t i = 0; !matched && i < lines.size(); ++i) {
        whole += lines[i] + "\r\n";
        matched = kept == whole;
      }
      // The start of the first line alone, when no line fitted whole.
      if (!matched)
        matched = kept.size() > 2 && kept.size() - 2 < lines[0].size() &&
                  kept.compare(0, kept.size() - 2, lines[0], 0, kept.size() - 2) == 0 &&
                  kept.compare(kept.size() - 2, 2, "\r\n") == 0;
      FUZZ_CHECK(matched);
    }
    const std::string attached = MailtoWithAttachment(m, "C:\\prbw\\report.txt", "CUT", limit);
    FUZZ_CHECK(attached.empty() || (attached.size() <= limit && attached.compare(0, header.size(), header) == 0));
  }
  return 0;
}
