// libFuzzer target: the help texts. A file's first bytes are judged as an
// HTML Help header without reading past them; search keywords are
// form-encoded into addresses that decode back to them; any view id gives
// a help context and the error text names the file and the reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ShellText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

uint32_t Le32(std::string_view S, size_t At) {
  return uint32_t(uint8_t(S[At])) | uint32_t(uint8_t(S[At + 1])) << 8 | uint32_t(uint8_t(S[At + 2])) << 16 |
         uint32_t(uint8_t(S[At + 3])) << 24;
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const int32_t viewId = in.Take<int32_t>();
  const std::string keywords = in.TakeText(64);
  const std::string_view header = in.Rest();

  if (LooksLikeHelpFile(header)) {
    FUZZ_CHECK(header.size() >= 12 && header.substr(0, 4) == "ITSF");
    const uint32_t version = Le32(header, 4), bytes = Le32(header, 8);
    FUZZ_CHECK((version == 2 || version == 3) && bytes >= 0x58 && bytes <= header.size());
  }

  // Encoded: only safe characters, and decoding gives the keywords back.
  const std::string encoded = FormEncode(keywords);
  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '*';
    if (safe) {
      decoded += c;
    } else if (c == '+') {
      decoded += ' ';
    } else {
      FUZZ_CHECK(c == '%' && i + 2 < encoded.size() && HexDigit(encoded[i + 1]) >= 0 &&
                 HexDigit(encoded[i + 2]) >= 0);
      decoded += static_cast<char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2]));
      i += 2;
    }
  }
  FUZZ_CHECK(decoded == keywords);
  const std::string web = WebSearchURL(keywords), microsoft = MicrosoftSearchURL(keywords);
  FUZZ_CHECK(web.rfind(WebSearchHost, 0) == 0 && web.find(encoded) != std::string::npos);
  FUZZ_CHECK(microsoft.rfind(MicrosoftSearchHost, 0) == 0 && microsoft.find(encoded) != std::string::npos);
  FUZZ_CHECK(IsWebDownloadURL(web) && IsWebDownloadURL(microsoft));

  const TViewRow* row = FindViewRow(viewId);
  FUZZ_CHECK(HelpContextOfView(viewId) == (row ? row->HelpContext : DefaultHelpContext));
  // A help file's context map and strings as they come: a page found is a
  // plain page name to write into a folder, never a path.
  const size_t split = header.size() / 2;
  const std::string page = HelpPageOfContext(header.substr(0, split), header.substr(split), uint32_t(viewId));
  FUZZ_CHECK(page.empty() || (IsHelpPageFile(page) && page.find_first_of("/\\:") == std::string::npos &&
                              page.find("..") != 0));
  const std::string error = HelpFileErrorText(keywords, std::string(header.substr(0, 16)));
  FUZZ_CHECK(error.find(keywords) != std::string::npos);
  return 0;
}
