// The echo reply record as the system hands it over: its values come from
// the network, its pointers may lead anywhere.
#include <cstddef>
#include <cstdint>
#include <string>

#include "nettools/EchoReply.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  const size_t width = (in.Take<uint8_t>() & 1) ? 8 : 4;
  const uint64_t base = in.Take<uint64_t>();
  const std::string_view buffer = in.Rest();
  TEchoReply r;
  const bool read = ReadEchoReply(buffer, base, width, r);
  FUZZ_CHECK(read == (buffer.size() >= EchoReplyRecordSize(width)));
  if (!read) return 0;
  // A block read is the bytes at its pointer, whole; one outside is not read.
  auto check = [&](bool Inside, const std::string& Block, uint64_t Pointer, size_t Length) {
    if (!Inside) {
      FUZZ_CHECK(Block.empty() && Length != 0);
      FUZZ_CHECK(Pointer < base || Pointer - base > buffer.size() || Length > buffer.size() - (Pointer - base));
      return;
    }
    FUZZ_CHECK(Block.size() == Length);
    if (Length) FUZZ_CHECK(Block == buffer.substr(static_cast<size_t>(Pointer - base), Length));
  };
  check(r.DataInside, r.Data, r.DataPointer, r.DataSize);
  check(r.OptionsInside, r.Options, r.OptionsPointer, r.OptionsSize);
  FUZZ_CHECK(r.Address == (static_cast<uint32_t>(static_cast<uint8_t>(buffer[0])) |
                           static_cast<uint32_t>(static_cast<uint8_t>(buffer[1])) << 8 |
                           static_cast<uint32_t>(static_cast<uint8_t>(buffer[2])) << 16 |
                           static_cast<uint32_t>(static_cast<uint8_t>(buffer[3])) << 24));
  return 0;
}
