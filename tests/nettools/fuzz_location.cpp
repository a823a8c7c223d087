// The location service's reply is a page from the network: any bytes.
#include <cstddef>
#include <cstdint>

#include "nettools/LocationText.h"
#include "rtl/StringList.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const std::string host = in.TakeText(64);
  TStringList lines;
  lines.SetText(std::string(in.Rest()));
  const std::string place = ParseLocationReply(lines);
  // The place comes from one line of the page and is never longer.
  bool fromALine = place.empty();
  for (int i = 0; i < lines.Count() && !fromALine; ++i) fromALine = lines.Get(i).size() >= place.size();
  FUZZ_CHECK(fromALine);
  const std::string url = LocationQueryURL("http://127.0.0.1/", host);
  for (const char c : url.substr(23)) FUZZ_CHECK(c != '&' && c != ' ' && c != '#' && c != '?');
  return 0;
}
