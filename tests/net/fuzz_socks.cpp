// SOCKS5 replies and relay headers as any server or relay may send them.
#include <cstdint>
#include <string_view>

#include "../fuzz/FuzzInput.h"
#include "net/SockText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view reply(reinterpret_cast<const char*>(Data), Size);
  const TSocksAddress a = DecodeSocksAddress(reply);
  FUZZ_CHECK(a.Consumed <= Size);
  if (a.Decoded) {
    FUZZ_CHECK(a.Consumed >= 7);
    FUZZ_CHECK(a.Address.size() <= 255);
  } else {
    FUZZ_CHECK(a.Consumed == Size && a.Address.empty() && a.Port == "0");
  }
  return 0;
}
