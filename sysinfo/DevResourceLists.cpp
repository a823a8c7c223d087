#include "sysinfo/DevResourceLists.h"

#include "sysinfo/SysInv_Tables.h"

void TDevResources::Clear() { *this = TDevResources(); }

void TDevResources::AddIRQ(uint8_t IRQ) {
  if (IRQCount < MaxDevResources) IRQs[IRQCount++] = IRQ;
}

void TDevResources::AddDMA(uint8_t Channel) {
  if (DMACount < MaxDevResources) DMAs[DMACount++] = Channel;
}

void TDevResources::AddPorts(uint16_t First, uint16_t Last) {
  if (PortCount < MaxDevResources) Ports[PortCount++] = {First, Last};
}

void TDevResources::AddMemory(uint64_t First, uint64_t Last) {
  if (MemCount < MaxDevResources) Mems[MemCount++] = {First, Last};
}

namespace {

// Full descriptor header: interface type, bus number (32-bit each),
// version, revision (16-bit each), partial descriptor count (32-bit).
constexpr size_t kFullHeaderSize = 16;
constexpr size_t kUnionOffset = 4;

bool ReadLE64(const uint8_t* P, size_t Size, size_t Offset, uint64_t& Value) {
  uint32_t Low, High;
  if (!ReadLE32(P, Size, Offset, Low) || !ReadLE32(P, Size, Offset + 4, High)) return false;
  Value = (static_cast<uint64_t>(High) << 32) | Low;
  return true;
}

// One partial descriptor that lies wholly inside the data.
void AddPartial(const uint8_t* P, size_t Size, size_t At, TDevResources& R) {
  const size_t U = At + kUnionOffset;
  uint64_t Start = 0;
  uint32_t Length = 0, Second = 0;
  switch (P[At]) {
    case 1:  // port: Start (64-bit), Length
      ReadLE64(P, Size, U, Start);
      ReadLE32(P, Size, U + 8, Length);
      R.AddPorts(static_cast<uint16_t>(Start), static_cast<uint16_t>(Start + Length - 1));
      break;
    case 2:  // interrupt: Level, Vector, Affinity
      ReadLE32(P, Size, U + 4, Second);
      R.AddIRQ(static_cast<uint8_t>(Second));
      break;
    case 3:  // memory: Start (64-bit), Length
      ReadLE64(P, Size, U, Start);
      ReadLE32(P, Size, U + 8, Length);
      R.AddMemory(Start, Start + Length - 1);
      break;
    case 4:  // DMA: Channel, Port
      ReadLE32(P, Size, U, Second);
      R.AddDMA(static_cast<uint8_t>(Second));
      break;
    default:
      break;
  }
}

}  // namespace

size_t ParseCmResourceList(const void* Data, size_t Size, size_t DescriptorSize, TDevResources& Resources) {
  const auto* P = static_cast<const uint8_t*>(Data);
  // The union's fields reach 16 bytes into a descriptor.
  if (DescriptorSize < kUnionOffset + 12) return 0;
  uint32_t FullCount;
  if (!ReadLE32(P, Size, 0, FullCount)) return 0;
  size_t At = 4, Read = 0;
  for (uint32_t f = 0; f < FullCount; ++f) {
    uint32_t PartialCount;
    if (!ReadLE32(P, Size, At + 12, PartialCount)) return Read;
    At += kFullHeaderSize;
    for (uint32_t p = 0; p < PartialCount; ++p) {
      if (At > Size || Size - At < DescriptorSize) return Read;
      AddPartial(P, Size, At, Resources);
      At += DescriptorSize;
      ++Read;
    }
  }
  return Read;
}

void ParseConfigManagerAllocation(const void* Data, size_t Size, TDevResources& Resources) {
  const auto* P = static_cast<const uint8_t*>(Data);
  size_t At = 8;
  for (;;) {
    uint32_t Length, Type;
    if (!ReadLE32(P, Size, At, Length) || (Length & 0xFF) == 0) return;
    if (Length < 8 || Size - At < Length || !ReadLE32(P, Size, At + 4, Type)) return;
    // Field reads stay inside the record; a record too short for its
    // fields ends the walk.
    const size_t End = At + Length;
    uint32_t First = 0, Last = 0;
    uint16_t Port16 = 0, Last16 = 0;
    switch (Type) {
      case 1:
        if (!ReadLE32(P, End, At + 12, First) || !ReadLE32(P, End, At + 16, Last)) return;
        Resources.AddMemory(First, Last);
        break;
      case 2:
        if (!ReadLE16(P, End, At + 12, Port16) || !ReadLE16(P, End, At + 14, Last16)) return;
        Resources.AddPorts(Port16, Last16);
        break;
      case 3:
        if (End < At + 10) return;
        Resources.AddDMA(P[At + 9]);
        break;
      case 4:
        if (!ReadLE16(P, End, At + 10, Port16)) return;
        Resources.AddIRQ(static_cast<uint8_t>(Port16));
        break;
      default:
        break;
    }
    At = End;
  }
}
