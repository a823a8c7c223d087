// An HTTP proxy's answer to CONNECT as any peer may send it, in pieces of
// any size: read the same whatever the pieces, never past its end or its
// limit, and agreeing with a plain restatement of the rule.
#include <cstdint>
#include <string>
#include <string_view>

#include "../fuzz/FuzzInput.h"
#include "net/SockText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const size_t piece = 1 + in.Take<uint8_t>() % 64;
  const std::string_view bytes = in.Rest();
  TConnectReply whole, pieces;
  const size_t usedWhole = whole.Feed(bytes);
  size_t usedPieces = 0;
  for (size_t at = 0; at < bytes.size(); at += piece) usedPieces += pieces.Feed(bytes.substr(at, piece));
  FUZZ_CHECK(usedWhole == usedPieces && usedWhole == whole.Length());
  FUZZ_CHECK(whole.Complete() == pieces.Complete() && whole.Open() == pieces.Open() &&
             whole.TooLong() == pieces.TooLong());
  FUZZ_CHECK(usedWhole <= TConnectReply::MaxLength && !(whole.Complete() && whole.TooLong()));
  // The rule restated over the whole lines of what was used.
  bool open = false, complete = false;
  size_t at = 0;
  const std::string_view used = bytes.substr(0, usedWhole);
  for (size_t end; !complete && (end = used.find("\r\n", at)) != std::string_view::npos; at = end + 2) {
    const std::string_view line = used.substr(at, end - at);
    if (line.empty()) complete = true;
    else if (line.size() > 11 && line.substr(0, 5) == "HTTP/") open = line[9] == '2';
  }
  FUZZ_CHECK(complete == whole.Complete() && open == whole.Open());
  if (complete) FUZZ_CHECK(at == usedWhole);
  else FUZZ_CHECK(usedWhole == bytes.size() || whole.TooLong());
  return 0;
}
