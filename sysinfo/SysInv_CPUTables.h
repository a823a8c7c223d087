// Processor identification from CPUID register values: the vendor table,
// the model table, feature bits, cache descriptors and the clock arithmetic.
// Pure functions of plain numbers, so every row can be fed synthetic
// registers; the instructions themselves are issued in SysInv_CPU.cpp.
#pragma once

#include <cstdint>
#include <string>

struct CPUIDRegs {
  uint32_t EAX = 0, EBX = 0, ECX = 0, EDX = 0;
};

// Vendor index 0 means no row matched.
struct TCPUVendorRow {
  const char* VendorString;  // 12 characters, as CPUID leaf 0 gives them
  const char* Name;          // short name ("Intel")
  const char* NameEx;        // long name ("Intel Corporation")
};
constexpr int CPUVendorCount = 7;
// Row of vendor index 1..7.
const TCPUVendorRow& CPUVendorRow(int Index);
// Index of the row whose vendor string equals ID exactly, 0 when none.
int CPUVendorIndex(const std::string& ID);
// The twelve characters of EBX, EDX, ECX of leaf 0, in that order.
std::string CPUVendorString(const CPUIDRegs& Leaf0);

struct TCPUSignature {
  int32_t Family = 0;
  int32_t Model = 0;
  int32_t Stepping = 0;
  int32_t ProcessorType = 0;
  int32_t BrandIndex = 0;
};
TCPUSignature DecodeCPUSignature(const CPUIDRegs& Leaf1);

struct TCPUIdentity {
  std::string ModelName;
  std::string CodeName;
  int32_t Transistors = 0;
};
TCPUIdentity IdentifyCPU(int Vendor, int32_t Family, int32_t Model, int32_t BrandIndex,
                         int32_t ProcessorType, int32_t Level2, int32_t Frequency);

// Feature flags in the order of TCPUFeatures' properties.
constexpr int CPUFeatureCount = 24;
const char* CPUFeatureKey(int Index);
// Bit of feature Index given leaf 1 EDX and leaf 0x80000001 EDX.
bool CPUFeatureBit(int Index, uint32_t Leaf1EDX, uint32_t ExtEDX);

struct TCPUCacheSizes {
  int32_t L1Data = 0, L1Code = 0, Level1 = 0, Level2 = 0;
};
// Intel: the registers of the last leaf 2 call (all zero when its first AL was 0).
TCPUCacheSizes DecodeIntelCacheDescriptors(const CPUIDRegs& Leaf2);
// AMD: leaf 0x80000005.
TCPUCacheSizes DecodeAMDCache(const CPUIDRegs& Leaf80000005);
// Cyrix: leaf 0x80000005.
TCPUCacheSizes DecodeCyrixCache(const CPUIDRegs& Leaf80000005);

// Serial number text from leaf 1 EAX and leaf 3 EDX, ECX:
// "XXXX-XXXX-XXXX-XXXX-XXXX-XXXX".
std::string CPUSerialNumberText(uint32_t Leaf1EAX, uint32_t Leaf3EDX, uint32_t Leaf3ECX);

// Moves MHz to the nearest usual clock step (..00, 20, 33, 50, 60, 66, 80, 90).
int32_t NormalizeMHz(int32_t MHz);

// The division flaw of early Pentiums, computed in extended precision.
bool HasFDIVBug();

// Result of the speed measurement.
struct TFreqInfo {
  int32_t RawMHz = 0;
  int32_t NormMHz = 0;
  uint64_t Ticks = 0;         // total time-stamp ticks
  uint64_t Microseconds = 0;  // total measured time
};

// Trial bookkeeping of the clock measurement: add each trial's counter
// delta and its time-stamp readings at start and end; Done() says when three
// agreeing trials or the trial limit were reached. Arithmetic is in 64 bits
// and doubles, and a trial that took no measurable time counts as 0 MHz
// instead of dividing by zero. A trial whose time stamp went backwards (the
// thread moved to a processor whose counter lags, or the counter was reset)
// is discarded, yet counts toward the limit, so a broken counter still ends
// the measurement.
class TFreqAccumulator {
 public:
  static constexpr int MaxTrials = 20;
  explicit TFreqAccumulator(int64_t CounterFrequency) : FFrequency(CounterFrequency) {}
  void AddTrial(uint64_t CounterDelta, uint64_t StampStart, uint64_t StampEnd);
  bool Done() const;
  // Trials taken into the result (discarded ones not counted).
  int Trials() const { return FTrials; }
  TFreqInfo Result() const;

 private:
  int64_t FFrequency;
  int FAttempts = 0;
  int FTrials = 0;
  uint64_t FTotalTicks = 0;
  uint64_t FTotalMicroseconds = 0;
  int64_t FLast[3] = {0, 0, 0};
};
