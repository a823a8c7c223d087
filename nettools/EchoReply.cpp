#include "nettools/EchoReply.h"

#include <utility>

namespace {

uint64_t Little(std::string_view B, size_t At, size_t Size) {
  uint64_t v = 0;
  for (size_t i = 0; i < Size; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(B[At + i])) << (8 * i);
  return v;
}

// The Size bytes at address Pointer when they lie inside the buffer at
// Base; an empty block lies anywhere.
bool Inside(std::string_view B, uint64_t Base, uint64_t Pointer, size_t Size, std::string& Out) {
  if (Size == 0) {
    Out.clear();
    return true;
  }
  if (Pointer < Base) return false;
  const uint64_t offset = Pointer - Base;
  if (offset > B.size() || Size > B.size() - offset) return false;
  Out.assign(B.substr(static_cast<size_t>(offset), Size));
  return true;
}

}  // namespace

bool ReadEchoReply(std::string_view Buffer, uint64_t BufferAddress, size_t PointerSize, TEchoReply& Reply) {
  const size_t size = EchoReplyRecordSize(PointerSize);
  if (size == 0 || Buffer.size() < size) return false;
  TEchoReply r;
  r.Address = static_cast<uint32_t>(Little(Buffer, 0, 4));
  r.Status = static_cast<uint32_t>(Little(Buffer, 4, 4));
  r.RoundTripTime = static_cast<uint32_t>(Little(Buffer, 8, 4));
  r.DataSize = static_cast<uint16_t>(Little(Buffer, 12, 2));
  r.Reserved = static_cast<uint16_t>(Little(Buffer, 14, 2));
  r.DataPointer = Little(Buffer, 16, PointerSize);
  const size_t options = 16 + PointerSize;
  r.Ttl = static_cast<uint8_t>(Buffer[options]);
  r.Tos = static_cast<uint8_t>(Buffer[options + 1]);
  r.Flags = static_cast<uint8_t>(Buffer[options + 2]);
  r.OptionsSize = static_cast<uint8_t>(Buffer[options + 3]);
  r.OptionsPointer = Little(Buffer, size - PointerSize, PointerSize);
  r.DataInside = Inside(Buffer, BufferAddress, r.DataPointer, r.DataSize, r.Data);
  r.OptionsInside = Inside(Buffer, BufferAddress, r.OptionsPointer, r.OptionsSize, r.Options);
  Reply = std::move(r);
  return true;
}
