// The echo reply record IcmpSendEcho writes at the start of its reply
// buffer, read from the buffer's bytes. The record's values come from the
// network: its data pointer and sizes are checked against the buffer
// before anything is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TEchoReply {
  uint32_t Address = 0;  // as the record holds it (network order)
  uint32_t Status = 0;
  uint32_t RoundTripTime = 0;
  uint16_t DataSize = 0;
  uint16_t Reserved = 0;
  uint64_t DataPointer = 0;  // where the record says the data are
  uint8_t Ttl = 0, Tos = 0, Flags = 0, OptionsSize = 0;
  uint64_t OptionsPointer = 0;
  // The DataSize bytes at DataPointer and the OptionsSize bytes at
  // OptionsPointer, each only when it lies wholly inside the buffer.
  std::string Data;
  std::string Options;
  bool DataInside = false, OptionsInside = false;
};

// The record's size for a pointer width of 4 (28 bytes) or 8 (40 bytes);
// 0 for another width. Four 32-bit values and two 16-bit ones, the data
// pointer (aligned to its width), the four option bytes and the options
// pointer (aligned).
constexpr size_t EchoReplyRecordSize(size_t PointerSize) {
  return PointerSize == 4 ? 28 : PointerSize == 8 ? 40 : 0;
}

// Reads the first record of Buffer, which lies at address BufferAddress
// of the process the system wrote it in (the record's pointers are
// addresses there), little-endian with pointers of PointerSize bytes.
// False, Reply untouched, when the buffer is shorter than a record or the
// width is neither 4 nor 8.
bool ReadEchoReply(std::string_view Buffer, uint64_t BufferAddress, size_t PointerSize, TEchoReply& Reply);
