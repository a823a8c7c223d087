// Little-endian byte blobs built field by field, for registry data
// fixtures made by the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TByteBlob {
  std::vector<uint8_t> Bytes;

  size_t Size() const { return Bytes.size(); }
  const uint8_t* Data() const { return Bytes.data(); }
  TByteBlob& U8(uint8_t V) {
    Bytes.push_back(V);
    return *this;
  }
  TByteBlob& U16(uint16_t V) { return U8(V & 0xFF).U8(V >> 8); }
  TByteBlob& U32(uint32_t V) { return U16(V & 0xFFFF).U16(V >> 16); }
  TByteBlob& U64(uint64_t V) { return U32(static_cast<uint32_t>(V)).U32(static_cast<uint32_t>(V >> 32)); }
  TByteBlob& Zeros(size_t Count) {
    Bytes.insert(Bytes.end(), Count, 0);
    return *this;
  }
  TByteBlob& Ansi(const std::string& S) {
    Bytes.insert(Bytes.end(), S.begin(), S.end());
    return U8(0);
  }
  TByteBlob& Wide(const std::u16string& S) {
    for (char16_t C : S) U16(C);
    return U16(0);
  }
  // Pads with zeros up to Length bytes.
  TByteBlob& PadTo(size_t Length) {
    if (Bytes.size() < Length) Bytes.resize(Length, 0);
    return *this;
  }
  void Put32(size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) Bytes.at(At + i) = static_cast<uint8_t>(V >> (8 * i));
  }
  // The first Length bytes, as a truncated value would be returned.
  std::vector<uint8_t> Cut(size_t Length) const {
    return std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + std::min(Length, Bytes.size()));
  }
};

// A partial resource descriptor: type, share disposition, flags, then the
// 12-byte union (port and memory: Start, Length; interrupt: Level, Vector;
// DMA: Channel, Port), padded to DescriptorSize.
struct TPartialDescriptor {
  uint8_t Type;
  uint64_t Start;   // port or memory start; interrupt level; DMA channel
  uint32_t Second;  // port or memory length; interrupt vector; DMA port
};

inline TByteBlob ResourceList(const std::vector<std::vector<TPartialDescriptor>>& Lists, size_t DescriptorSize,
                              uint32_t InterfaceType = 1) {
  TByteBlob B;
  B.U32(static_cast<uint32_t>(Lists.size()));
  for (const auto& List : Lists) {
    B.U32(InterfaceType).U32(0).U16(1).U16(1).U32(static_cast<uint32_t>(List.size()));
    for (const TPartialDescriptor& P : List) {
      const size_t Start = B.Size();
      B.U8(P.Type).U8(1).U16(0);
      if (P.Type == 1 || P.Type == 3) B.U64(P.Start).U32(P.Second);
      else B.U32(static_cast<uint32_t>(P.Start)).U32(P.Second).U32(0);
      B.PadTo(Start + DescriptorSize);
    }
  }
  return B;
}
