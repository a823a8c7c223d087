#include "sysinfo/SysInv_CPU.h"

#include <cpuid.h>
#include <x86intrin.h>

#include "rtl/Format.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Errors.h"

TCPUProbe HardwareCPUProbe() {
  TCPUProbe P;
  P.CPUID = [](uint32_t Leaf) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid_count(Leaf, 0, a, b, c, d);
    CPUIDRegs R;
    R.EAX = a;
    R.EBX = b;
    R.ECX = c;
    R.EDX = d;
    return R;
  };
  P.QueryPerformanceFrequency = [](int64_t& Value) {
    LARGE_INTEGER L;
    if (!::QueryPerformanceFrequency(&L)) return false;
    Value = L.QuadPart;
    return true;
  };
  P.QueryPerformanceCounter = [](int64_t& Value) {
    LARGE_INTEGER L;
    if (!::QueryPerformanceCounter(&L)) return false;
    Value = L.QuadPart;
    return true;
  };
  P.ReadTimeStamp = [] { return static_cast<uint64_t>(__rdtsc()); };
  P.ProcessorCount = [] {
    SYSTEM_INFO SI{};
    GetSystemInfo(&SI);
    return static_cast<uint32_t>(SI.dwNumberOfProcessors);
  };
  return P;
}

TFreqInfo MeasureCPUSpeed(const TCPUProbe& Probe) {
  int64_t Frequency = 0;
  if (!Probe.QueryPerformanceFrequency(Frequency) || Frequency <= 0) return {};
  TFreqAccumulator Acc(Frequency);
  const HANDLE Thread = GetCurrentThread();
  // A counter that stops advancing must not hang the program: give up
  // after far more reads than any real counter needs.
  constexpr int64_t kMaxReads = 50000000;
  do {
    int64_t T0 = 0, T = 0, T1 = 0;
    uint64_t S0 = 0, S1 = 0;
    if (!Probe.QueryPerformanceCounter(T0)) return {};
    const int OldPriority = GetThreadPriority(Thread);
    SetThreadPriority(Thread, THREAD_PRIORITY_TIME_CRITICAL);
    int64_t Reads = 0;
    bool Stuck = false;
    // Start on a fresh counter tick so the trial does not begin mid-count.
    do {
      Probe.QueryPerformanceCounter(T);
      S0 = Probe.ReadTimeStamp();
      Stuck = ++Reads > kMaxReads;
    } while (T - T0 < 50 && !Stuck);
    T0 = T;
    do {
      Probe.QueryPerformanceCounter(T1);
      S1 = Probe.ReadTimeStamp();
      Stuck = Stuck || ++Reads > kMaxReads;
    } while (T1 - T0 < 1000 && !Stuck);
    if (OldPriority != THREAD_PRIORITY_ERROR_RETURN) SetThreadPriority(Thread, OldPriority);
    if (Stuck) return {};
    Acc.AddTrial(static_cast<uint64_t>(T1 - T0), S0, S1);
  } while (!Acc.Done());
  return Acc.Result();
}

std::string GetCPUVendorID(const TCPUProbe& Probe) { return CPUVendorString(Probe.CPUID(0)); }

std::string GetCPUSerialNumber(const TCPUProbe& Probe) {
  const CPUIDRegs L1 = Probe.CPUID(1);
  const CPUIDRegs L3 = Probe.CPUID(3);
  return CPUSerialNumberText(L1.EAX, L3.EDX, L3.ECX);
}

bool* TCPUFeatures::FlagField(int Index) {
  bool* const Fields[CPUFeatureCount] = {
      &_3DNOW, &EX_3DNOW, &EX_MMX, &SIMD, &SERIAL, &XSR,  &MMX, &PSE36,
      &PAT,    &CMOV,     &MCA,    &PGE,  &MTRR,   &SEP,  &APIC, &CX8,
      &MCE,    &PAE,      &MSR,    &TSC,  &PSE,    &DE,   &VME, &FPU,
  };
  return Index >= 0 && Index < CPUFeatureCount ? Fields[Index] : nullptr;
}

bool TCPUFeatures::Flag(int Index) const {
  const bool* F = const_cast<TCPUFeatures*>(this)->FlagField(Index);
  return F && *F;
}

void TCPUFeatures::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    const uint32_t Ext = FProbe.CPUID(0x80000001).EDX;
    const uint32_t Std = FProbe.CPUID(1).EDX;
    for (int i = 0; i < CPUFeatureCount; ++i) *FlagField(i) = CPUFeatureBit(i, Std, Ext);
  });
}

void TCPUFeatures::WriteReport(TStringList& Report) const {
  Report.Add("[CPU Features]");
  for (int i = 0; i < CPUFeatureCount; ++i)
    Report.Add(Format("%s=%d", CPUFeatureKey(i), Flag(i) ? 1 : 0));
}

void TCPUCache::GetInfo(int Vendor) {
  GuardGetInfo(*this, "GetInfo", [this, Vendor] {
    L1Data = L1Code = Level1 = Level2 = 0;
    TCPUCacheSizes Sizes;
    switch (Vendor) {
      case 1: {
        CPUIDRegs R = FProbe.CPUID(2);
        const int Calls = R.EAX & 0xFF;
        if (Calls == 0) R = CPUIDRegs{};
        for (int i = 1; i < Calls; ++i) R = FProbe.CPUID(2);
        FDescriptors = R;
        Sizes = DecodeIntelCacheDescriptors(R);
        break;
      }
      case 2:
        FDescriptors = FProbe.CPUID(0x80000005);
        Sizes = DecodeAMDCache(FDescriptors);
        break;
      case 3:
        FDescriptors = FProbe.CPUID(0x80000005);
        Sizes = DecodeCyrixCache(FDescriptors);
        break;
      default:
        FDescriptors = CPUIDRegs{};
        break;
    }
    L1Data = Sizes.L1Data;
    L1Code = Sizes.L1Code;
    Level1 = Sizes.Level1;
    Level2 = Sizes.Level2;
  });
}

void TCPUCache::WriteReport(TStringList& Report) const {
  Report.Add("[CPU Cache]");
  Report.Add(Format("Level 1 Data Cache=%d", L1Data));
  Report.Add(Format("Level 1 Instruction Cache=%d", L1Code));
  Report.Add(Format("Level 1 Unified Cache=%d", Level1));
  Report.Add(Format("Level 2 Unified Cache=%d", Level2));
}

TCPU::TCPU() : Probe(HardwareCPUProbe()), Features(Probe), Cache(Probe) {}

void TCPU::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    Count = static_cast<int32_t>(Probe.ProcessorCount());
    Frequency = MeasureCPUSpeed(Probe).NormMHz;
    const TCPUSignature Sig = DecodeCPUSignature(Probe.CPUID(1));
    Family = Sig.Family;
    FProcessorType = Sig.ProcessorType;
    Model = Sig.Model;
    Stepping = Sig.Stepping;
    FBrandIndex = Sig.BrandIndex;
    FVendorIndex = CPUVendorIndex(GetCPUVendorID(Probe));
    Vendor = CPUVendorRow(FVendorIndex).Name;
    VendorEx = CPUVendorRow(FVendorIndex).NameEx;
    Features.GetInfo();
    SerialNumber = Features.SERIAL ? GetCPUSerialNumber(Probe) : std::string();
    FDIVBug = HasFDIVBug();
    Cache.GetInfo(FVendorIndex);
    const TCPUIdentity Id = IdentifyCPU(FVendorIndex, Family, Model, FBrandIndex, FProcessorType,
                                        Cache.Level2, Frequency);
    VendorID = Id.ModelName;
    CodeName = Id.CodeName;
    Transistors = Id.Transistors;
  });
}

void TCPU::WriteReport(TStringList& Report) const {
  Report.Add("[CPU]");
  Report.Add(Format("Count=%d", Count));
  Report.Add(Format("Frequency=%d", Frequency));
  Report.Add(Format("VendorID=%s", VendorID));
  Report.Add(Format("Vendor=%s", Vendor));
  Report.Add(Format("Family=%d", Family));
  Report.Add(Format("Model=%d", Model));
  Report.Add(Format("Stepping=%d", Stepping));
  Report.Add(Format("CodeName=%s", CodeName));
  Report.Add(Format("Transistors=%d", Transistors));
  Report.Add(Format("SerialNumber=%s", SerialNumber));
  Report.Add(Format("FDIVBug=%d", FDIVBug ? 1 : 0));
  Features.WriteReport(Report);
  Cache.WriteReport(Report);
}
