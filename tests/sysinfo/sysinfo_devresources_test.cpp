// Device resource blobs: the NT family's resource lists in both word
// sizes' layouts and the Windows 9x allocation records, well-formed,
// truncated and with counts that do not match the data.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ByteBlob.h"
#include "sysinfo/DevResourceLists.h"

namespace {

using TPorts = std::vector<std::pair<int, int>>;
using TMems = std::vector<std::pair<uint64_t, uint64_t>>;

struct TExpected {
  std::vector<int> IRQs, DMAs;
  TPorts Ports;
  TMems Mems;
};

void ExpectResources(const TDevResources& R, const TExpected& E) {
  EXPECT_EQ(std::vector<int>(R.IRQs, R.IRQs + R.IRQCount), E.IRQs);
  EXPECT_EQ(std::vector<int>(R.DMAs, R.DMAs + R.DMACount), E.DMAs);
  TPorts Ports;
  for (int i = 0; i < R.PortCount; ++i) Ports.emplace_back(R.Ports[i].First, R.Ports[i].Last);
  EXPECT_EQ(Ports, E.Ports);
  TMems Mems;
  for (int i = 0; i < R.MemCount; ++i) Mems.emplace_back(R.Mems[i].First, R.Mems[i].Last);
  EXPECT_EQ(Mems, E.Mems);
}

// A serial port's list: three partial descriptors in the first full
// descriptor, two in the second. The interrupt's level differs from its
// vector, which is the one kept.
const std::vector<std::vector<TPartialDescriptor>> kSerialPort = {
    {{1, 0x3F8, 8}, {2, 99, 4}, {3, 0xD0000, 0x1000}},
    {{4, 2, 0}, {1, 0x2F8, 8}},
};
const TExpected kSerialResources = {{4}, {2}, {{0x3F8, 0x3FF}, {0x2F8, 0x2FF}}, {{0xD0000, 0xD0FFF}}};

TEST(DevResources, ResourceListInBothLayouts) {
  for (size_t Size : {CmPartialDescriptorSize32, CmPartialDescriptorSize64}) {
    SCOPED_TRACE(Size);
    const TByteBlob B = ResourceList(kSerialPort, Size);
    TDevResources R;
    EXPECT_EQ(ParseCmResourceList(B.Data(), B.Size(), Size, R), 5u);
    ExpectResources(R, kSerialResources);
  }
  EXPECT_EQ(CmPartialDescriptorSize, sizeof(void*) == 8 ? 20u : 16u);
}

TEST(DevResources, ResourceListKeepsWhatFitsAndNeverReadsPast) {
  const size_t D = CmPartialDescriptorSize64;
  const TByteBlob Full = ResourceList(kSerialPort, D);
  const size_t FirstPartial = 4 + 16;
  // Counts larger than the data: a full count of 0xFFFFFFFF, a partial
  // count of 256 (0 in its low byte) and of 0x101 over two descriptors.
  TByteBlob HugeFull = ResourceList({{{1, 0x60, 1}}}, D);
  HugeFull.Put32(0, 0xFFFFFFFF);
  TByteBlob Count256 = ResourceList({{{1, 0x60, 1}, {2, 0, 1}}}, D);
  Count256.Put32(4 + 12, 256);
  TByteBlob Count257 = Count256;
  Count257.Put32(4 + 12, 0x101);
  const struct {
    const char* Case;
    std::vector<uint8_t> Bytes;
    size_t Read;
    TExpected Expected;
  } kCases[] = {
      {"empty", {}, 0, {}},
      {"count cut short", Full.Cut(3), 0, {}},
      {"full descriptor header cut short", Full.Cut(FirstPartial - 1), 0, {}},
      {"cut in the middle of the second descriptor", Full.Cut(FirstPartial + D + D / 2), 1,
       {{}, {}, {{0x3F8, 0x3FF}}, {}}},
      {"cut one byte before the end", Full.Cut(Full.Size() - 1), 4,
       {{4}, {2}, {{0x3F8, 0x3FF}}, {{0xD0000, 0xD0FFF}}}},
      {"full count past the data", HugeFull.Bytes, 1, {{}, {}, {{0x60, 0x60}}, {}}},
      {"partial count 256", Count256.Bytes, 2, {{1}, {}, {{0x60, 0x60}}, {}}},
      {"partial count 0x101", Count257.Bytes, 2, {{1}, {}, {{0x60, 0x60}}, {}}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    // An exact-size copy, so the sanitizers see any read past it.
    const std::vector<uint8_t> Copy = C.Bytes;
    TDevResources R;
    EXPECT_EQ(ParseCmResourceList(Copy.data(), Copy.size(), D, R), C.Read);
    ExpectResources(R, C.Expected);
  }
}

TEST(DevResources, ResourceListTypesCapacityAndWideAddresses) {
  std::vector<TPartialDescriptor> List;
  for (int i = 0; i < 30; ++i) List.push_back({2, 0, static_cast<uint32_t>(i)});
  List.push_back({5, 0x1234, 1});                      // bus number: skipped
  List.push_back({3, 0x100000000ull, 0x1000});         // above 4 GB
  List.push_back({1, 0xFFF8, 8});                      // up to port 0xFFFF
  const TByteBlob B = ResourceList({List}, CmPartialDescriptorSize64);
  TDevResources R;
  EXPECT_EQ(ParseCmResourceList(B.Data(), B.Size(), CmPartialDescriptorSize64, R), 33u);
  ASSERT_EQ(R.IRQCount, MaxDevResources);
  for (int i = 0; i < MaxDevResources; ++i) EXPECT_EQ(R.IRQs[i], i);
  ExpectResources(R, {std::vector<int>(R.IRQs, R.IRQs + 24), {}, {{0xFFF8, 0xFFFF}},
                      {{0x100000000ull, 0x100000FFFull}}});
}

// A 9x allocation record: an 8-byte header, then records.
TByteBlob Allocation() {
  TByteBlob B;
  B.Zeros(8);
  B.U32(20).U32(1).Zeros(4).U32(0xA0000).U32(0xBFFFF);      // memory
  B.U32(16).U32(2).Zeros(4).U16(0x378).U16(0x37F);          // I/O
  B.U32(24).U32(7).Zeros(16);                               // other: skipped
  B.U32(12).U32(3).U8(0xEE).U8(1).U8(0xFF).Zeros(1);  // DMA channel 1 at +9
  B.U32(12).U32(4).Zeros(2).U16(0x0107);                    // IRQ 7 in the low byte
  return B;
}

TEST(DevResources, ConfigManagerAllocation) {
  const TExpected All = {{7}, {1}, {{0x378, 0x37F}}, {{0xA0000, 0xBFFFF}}};
  TByteBlob Ended = Allocation();
  Ended.U32(0).U32(4).U32(0).U16(9);  // a record of length 0 ends the walk
  TByteBlob Short = Allocation();
  Short.U32(4).U32(4).Zeros(4);  // shorter than its own header
  TByteBlob FirstByteZero = Allocation();
  FirstByteZero.U32(0x100).U32(4).Zeros(0x100);  // first byte 0
  TByteBlob FieldOutside = Allocation();
  FieldOutside.Put32(8 + 20 + 16 + 24 + 12, 10);  // the IRQ record ends before its field
  const struct {
    const char* Case;
    std::vector<uint8_t> Bytes;
    TExpected Expected;
  } kCases[] = {
      {"whole", Allocation().Bytes, All},
      {"ended by a zero length", Ended.Bytes, All},
      {"record shorter than its header", Short.Bytes, All},
      {"length with a zero first byte", FirstByteZero.Bytes, All},
      {"field outside its record", FieldOutside.Bytes, {{}, {1}, {{0x378, 0x37F}}, {{0xA0000, 0xBFFFF}}}},
      {"cut inside the I/O record", Allocation().Cut(8 + 20 + 10), {{}, {}, {}, {{0xA0000, 0xBFFFF}}}},
      {"header only", Allocation().Cut(8), {}},
      {"less than the header", Allocation().Cut(5), {}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    const std::vector<uint8_t> Copy = C.Bytes;
    TDevResources R;
    ParseConfigManagerAllocation(Copy.data(), Copy.size(), R);
    ExpectResources(R, C.Expected);
  }
}

}  // namespace
