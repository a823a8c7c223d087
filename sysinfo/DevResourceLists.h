// The hardware resources of devices (interrupts, DMA channels, I/O port
// ranges, memory ranges) as the registry stores them: the NT family's
// resource lists and the Windows 9x Configuration Manager's allocation
// records. Both are read by their byte layouts, every read checked against
// the size the registry returned; a record or descriptor that does not fit
// ends the walk and what was read before it is kept.
#pragma once

#include <cstddef>
#include <cstdint>

// Fixed capacity of every table of a search: further entries are ignored.
constexpr int MaxDevResources = 24;

struct TPortRange {
  uint16_t First = 0, Last = 0;
};

// Addresses are kept whole: a range above 4 GB keeps its true address.
struct TMemoryRange {
  uint64_t First = 0, Last = 0;
};

struct TDevResources {
  int IRQCount = 0;
  int DMACount = 0;
  int PortCount = 0;
  int MemCount = 0;
  uint8_t IRQs[MaxDevResources] = {};
  uint8_t DMAs[MaxDevResources] = {};
  TPortRange Ports[MaxDevResources] = {};
  TMemoryRange Mems[MaxDevResources] = {};

  void Clear();
  // Each ignores the entry when its table is full.
  void AddIRQ(uint8_t IRQ);
  void AddDMA(uint8_t Channel);
  void AddPorts(uint16_t First, uint16_t Last);
  void AddMemory(uint64_t First, uint64_t Last);
};

// The registry's resource lists are stored in the writing system's own
// layout: the partial descriptor's union holds a pointer-sized affinity
// mask, so a descriptor is 16 bytes on 32-bit Windows and 20 on 64-bit.
constexpr size_t CmPartialDescriptorSize32 = 16;
constexpr size_t CmPartialDescriptorSize64 = 20;
constexpr size_t CmPartialDescriptorSize =
    sizeof(void*) == 8 ? CmPartialDescriptorSize64 : CmPartialDescriptorSize32;

// Adds the resources of a resource list (a count of full descriptors, each
// with interface type, bus number, version, revision and a count of
// partial descriptors of DescriptorSize bytes) to Resources, in the order
// met. Ports (type 1), interrupts (2, the vector as a byte), memory (3)
// and DMA channels (4); other types are skipped. Counts are taken whole and
// bounded by the data: the walk stops at the first descriptor that does not
// fit in Size bytes. Returns the number of partial descriptors read.
size_t ParseCmResourceList(const void* Data, size_t Size, size_t DescriptorSize, TDevResources& Resources);

// Adds the resources of a Windows 9x allocation record: an 8-byte header,
// then records of a 32-bit length (the whole record) and a 32-bit type:
// 1 memory, 2 I/O, 3 DMA, 4 IRQ; others skipped by their length. Ends at a
// record whose first byte is 0, one shorter than its own header or one
// that does not fit in Size bytes.
void ParseConfigManagerAllocation(const void* Data, size_t Size, TDevResources& Resources);
