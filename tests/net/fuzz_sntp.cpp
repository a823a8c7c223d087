// SNTP replies as any host may send them, and their timestamps.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "../fuzz/FuzzInput.h"
#include "net/NtpTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  TNtpStamp originate{};
  for (auto& b : originate) b = in.Take<uint8_t>();
  const std::string_view datagram = in.Rest();
  const TSntpVerdict verdict = CheckSntpReply(datagram, originate);
  if (datagram.size() < NtpPacketSize) FUZZ_CHECK(verdict == TSntpVerdict::NotOurs);
  if (datagram.size() >= NtpPacketSize) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(datagram.data());
    // Every timestamp converts and comes back to its seconds (a date-time
    // of days may land a hair below a whole second, and a fraction of all
    // ones is a whole second by the divisor 2^32 - 1).
    const auto word = [](const uint8_t* At) {
      return uint32_t{At[0]} << 24 | uint32_t{At[1]} << 16 | uint32_t{At[2]} << 8 | At[3];
    };
    for (size_t at : {NtpOriginateAt, NtpReceiveAt, NtpTransmitAt}) {
      const TDateTime value = NtpToDateTime(bytes + at);
      FUZZ_CHECK(std::isfinite(value));
      const uint32_t back = word(DateTimeToNtp(value).data()), seconds = word(bytes + at);
      FUZZ_CHECK(back == seconds || back == seconds - 1 || back == seconds + 1);
    }
  }
  return 0;
}
