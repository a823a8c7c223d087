// Performance data blocks built field by field: the data block header,
// objects with counter definitions, and either one counter block or
// instances with a counter block each.
#pragma once

#include <string>
#include <vector>

#include "ByteBlob.h"

struct TPerfCounterSpec {
  uint32_t NameIndex;
  uint32_t Type;
  uint32_t Size;
  uint32_t Offset;  // in the counter block
};

struct TPerfInstanceSpec {
  std::u16string Name;
  std::vector<uint8_t> Block;  // counter data after the block's length field
};

struct TPerfObjectSpec {
  uint32_t NameIndex;
  std::vector<TPerfCounterSpec> Counters;
  // Without instances: Block is the one counter block.
  std::vector<uint8_t> Block;
  std::vector<TPerfInstanceSpec> Instances;
};

// Offsets of a built block's parts, for tests that damage them.
struct TPerfLayout {
  std::vector<size_t> Objects;
  std::vector<size_t> Instances;
};

inline TByteBlob PerfCounterBlock(const std::vector<uint8_t>& Data) {
  TByteBlob B;
  B.U32(static_cast<uint32_t>(4 + Data.size()));
  B.Bytes.insert(B.Bytes.end(), Data.begin(), Data.end());
  return B;
}

inline TByteBlob PerfDataBlock(const std::vector<TPerfObjectSpec>& Objects, TPerfLayout* Layout = nullptr) {
  constexpr size_t kHeader = 96;
  TByteBlob B;
  // Signature, little-endian, version, revision, total length (set last),
  // header length, object count, default object.
  B.U16('P').U16('E').U16('R').U16('F').U32(1).U32(1).U32(1).U32(0);
  B.U32(kHeader).U32(static_cast<uint32_t>(Objects.size())).U32(0);
  B.PadTo(kHeader);
  for (const TPerfObjectSpec& O : Objects) {
    const size_t Start = B.Size();
    if (Layout) Layout->Objects.push_back(Start);
    const bool HasInstances = !O.Instances.empty();
    B.U32(0).U32(static_cast<uint32_t>(64 + 40 * O.Counters.size())).U32(64).U32(O.NameIndex);
    B.U32(0).U32(0).U32(0).U32(100).U32(static_cast<uint32_t>(O.Counters.size())).U32(0);
    // NumInstances -1: no instances.
    B.U32(HasInstances ? static_cast<uint32_t>(O.Instances.size()) : 0xFFFFFFFF).U32(0).U64(0).U64(0);
    for (const TPerfCounterSpec& C : O.Counters)
      B.U32(40).U32(C.NameIndex).U32(0).U32(0).U32(0).U32(0).U32(100).U32(C.Type).U32(C.Size).U32(C.Offset);
    if (!HasInstances) {
      const TByteBlob Block = PerfCounterBlock(O.Block);
      B.Bytes.insert(B.Bytes.end(), Block.Bytes.begin(), Block.Bytes.end());
    }
    for (const TPerfInstanceSpec& I : O.Instances) {
      const size_t At = B.Size();
      if (Layout) Layout->Instances.push_back(At);
      const uint32_t NameBytes = static_cast<uint32_t>(2 * (I.Name.size() + 1));
      const uint32_t Length = (24 + NameBytes + 7) / 8 * 8;
      B.U32(Length).U32(0).U32(0).U32(0xFFFFFFFF).U32(24).U32(NameBytes);
      B.Wide(I.Name).PadTo(At + Length);
      const TByteBlob Block = PerfCounterBlock(I.Block);
      B.Bytes.insert(B.Bytes.end(), Block.Bytes.begin(), Block.Bytes.end());
    }
    B.Put32(Start, static_cast<uint32_t>(B.Size() - Start));
  }
  B.Put32(20, static_cast<uint32_t>(B.Size()));
  return B;
}
