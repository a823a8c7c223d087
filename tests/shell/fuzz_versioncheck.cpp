// libFuzzer target: the downloaded new-version listing. Any text reads;
// the entries for the title agree with a plain reading of its lines; the
// outcome follows from the versions, and an address the check would open
// is an http:// or https:// address without blanks or control characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ShellText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

std::string_view Trimmed(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  return S;
}

bool SameAscii(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    char a = A[i], b = B[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

// The first "Title=..." under any "[Section]" line, line by line.
std::string Plain(std::string_view Text, std::string_view Section, std::string_view Title) {
  bool inSection = false;
  size_t i = 0;
  while (i < Text.size()) {
    const size_t start = i;
    while (i < Text.size() && Text[i] != '\r' && Text[i] != '\n') ++i;
    const std::string_view line = Trimmed(Text.substr(start, i - start));
    if (i < Text.size() && Text[i] == '\r') ++i;
    if (i < Text.size() && Text[i] == '\n') ++i;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      inSection = SameAscii(Trimmed(line.substr(1, close == std::string_view::npos ? close : close - 1)), Section);
      continue;
    }
    const size_t eq = line.find('=');
    if (inSection && eq != std::string_view::npos && SameAscii(Trimmed(line.substr(0, eq)), Title))
      return std::string(Trimmed(line.substr(eq + 1)));
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const bool downloadDlg = in.Take<uint8_t>() & 1;
  const std::string title = in.TakeText(32), own = in.TakeText(16);
  const std::string_view text = in.Rest();
  const TVersionListing listing = ReadVersionListing(text, title);
  if (!title.empty() && std::string_view(title) == Trimmed(title)) {
    FUZZ_CHECK(listing.Current == Plain(text, "CurrentVersions", title));
    FUZZ_CHECK(listing.DownloadURL == Plain(text, "DownloadURL", title));
  }

  const TVersionOutcome outcome = DecideVersionOutcome(listing.Current, own, downloadDlg);
  FUZZ_CHECK((outcome == TVersionOutcome::NoEntry) == listing.Current.empty());
  FUZZ_CHECK((outcome == TVersionOutcome::Matches) == (!listing.Current.empty() && listing.Current == own));
  if (outcome == TVersionOutcome::OfferDownload) FUZZ_CHECK(downloadDlg);

  const std::string& url = listing.DownloadURL;
  if (IsWebDownloadURL(url)) {
    const size_t rest = SameAscii(url.substr(0, 7), "http://") ? 7 : 8;
    FUZZ_CHECK(rest == 7 || SameAscii(url.substr(0, 8), "https://"));
    FUZZ_CHECK(url.size() > rest);
    for (char c : url) FUZZ_CHECK(static_cast<unsigned char>(c) > ' ' && c != 0x7F);
  } else {
    FUZZ_CHECK(NotWebDownloadText(url).find("\"" + url + "\"") != std::string::npos);
  }
  FUZZ_CHECK(NewVersionQuestion(listing.Current, "x").find(listing.Current) != std::string::npos);
  return 0;
}
