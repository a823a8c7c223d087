// TCPU: processor count, vendor, signature, model name from the built-in
// table, measured clock, division flaw, serial number, feature flags and
// cache sizes, all from CPUID and RDTSC.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "sysinfo/SysInv_CPUTables.h"

// Where the processor facts come from. The default reads the hardware;
// tests put synthetic registers and counters in its place.
struct TCPUProbe {
  std::function<CPUIDRegs(uint32_t Leaf)> CPUID;
  std::function<bool(int64_t& Value)> QueryPerformanceFrequency;
  std::function<bool(int64_t& Value)> QueryPerformanceCounter;
  std::function<uint64_t()> ReadTimeStamp;
  std::function<uint32_t()> ProcessorCount;
};
TCPUProbe HardwareCPUProbe();

// Times the processor clock against the performance counter (up to 20
// trials of about 1,050 counts each at time-critical priority).
TFreqInfo MeasureCPUSpeed(const TCPUProbe& Probe);
std::string GetCPUVendorID(const TCPUProbe& Probe);
std::string GetCPUSerialNumber(const TCPUProbe& Probe);

class TCPUFeatures : public TPersistent {
 public:
  explicit TCPUFeatures(const TCPUProbe& Probe) : FProbe(Probe) {}
  PRBW_CLASS(TCPUFeatures)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  // Flag Index in property order (0 = _3DNOW ... 23 = FPU).
  bool Flag(int Index) const;

  bool _3DNOW = false, EX_3DNOW = false, EX_MMX = false, SIMD = false, SERIAL = false, XSR = false,
       MMX = false, PSE36 = false, PAT = false, CMOV = false, MCA = false, PGE = false,
       MTRR = false, SEP = false, APIC = false, CX8 = false, MCE = false, PAE = false, MSR = false,
       TSC = false, PSE = false, DE = false, VME = false, FPU = false;

 private:
  bool* FlagField(int Index);
  const TCPUProbe& FProbe;
};

class TCPUCache : public TPersistent {
 public:
  explicit TCPUCache(const TCPUProbe& Probe) : FProbe(Probe) {}
  PRBW_CLASS(TCPUCache)

  // Vendor is the vendor index (1 Intel, 2 AMD, 3 Cyrix).
  void GetInfo(int Vendor);
  void WriteReport(TStringList& Report) const;

  int32_t L1Data = 0;
  int32_t L1Code = 0;
  int32_t Level1 = 0;
  int32_t Level2 = 0;

 private:
  const TCPUProbe& FProbe;
  CPUIDRegs FDescriptors;
};

class TCPU : public TPersistent {
 public:
  TCPU();
  PRBW_CLASS(TCPU)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  // Hardware by default; declared first, the sub-objects read through it.
  TCPUProbe Probe;

  int32_t Count = 0;
  std::string VendorEx;
  std::string VendorID;  // the model name
  int32_t Frequency = 0;
  int32_t Family = 0;
  int32_t Stepping = 0;
  int32_t Model = 0;
  TCPUFeatures Features;
  TCPUCache Cache;
  std::string SerialNumber;
  bool FDIVBug = false;
  std::string CodeName;
  int32_t Transistors = 0;
  // The short vendor name.
  std::string Vendor;

 private:
  int FVendorIndex = 0;
  int32_t FProcessorType = 0;
  int32_t FBrandIndex = 0;
};
