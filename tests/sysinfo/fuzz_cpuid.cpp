// libFuzzer target: processor identification from any register values, and
// the clock arithmetic from any counter readings (counters that stall, run
// backwards or wrap included). Results stay in their documented ranges.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sysinfo/SysInv_CPUTables.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const auto Regs = [&In] {
    CPUIDRegs R;
    R.EAX = In.Take<uint32_t>();
    R.EBX = In.Take<uint32_t>();
    R.ECX = In.Take<uint32_t>();
    R.EDX = In.Take<uint32_t>();
    return R;
  };
  const CPUIDRegs Leaf0 = Regs(), Leaf1 = Regs(), Leaf2 = Regs(), Leaf3 = Regs(), Ext1 = Regs(), Ext5 = Regs();

  const std::string Vendor = CPUVendorString(Leaf0);
  FUZZ_CHECK(Vendor.size() == 12);
  const int Index = CPUVendorIndex(Vendor);
  FUZZ_CHECK(Index >= 0 && Index <= CPUVendorCount);
  if (Index) FUZZ_CHECK(Vendor == CPUVendorRow(Index).VendorString);
  const TCPUSignature Sig = DecodeCPUSignature(Leaf1);
  FUZZ_CHECK(Sig.Family >= 0 && Sig.Family < 16 && Sig.Model >= 0 && Sig.Model < 16);
  const int32_t Level2 = In.Take<int32_t>(), MHz = In.Take<int32_t>();
  for (int V = 0; V <= CPUVendorCount + 1; ++V)
    IdentifyCPU(V, Sig.Family, Sig.Model, Sig.BrandIndex, Sig.ProcessorType, Level2, MHz);
  IdentifyCPU(In.Take<uint8_t>() % 9, In.Take<int32_t>(), In.Take<int32_t>(), In.Take<int32_t>(), In.Take<int32_t>(),
              Level2, MHz);
  for (int i = -1; i <= CPUFeatureCount; ++i) {
    CPUFeatureKey(i);
    CPUFeatureBit(i, Leaf1.EDX, Ext1.EDX);
  }
  for (const TCPUCacheSizes& C : {DecodeIntelCacheDescriptors(Leaf2), DecodeAMDCache(Ext5), DecodeCyrixCache(Ext5)})
    FUZZ_CHECK(C.L1Data >= 0 && C.L1Code >= 0 && C.Level1 >= 0 && C.Level2 >= 0);
  FUZZ_CHECK(CPUSerialNumberText(Leaf1.EAX, Leaf3.EDX, Leaf3.ECX).size() == 29);
  const int32_t Norm = NormalizeMHz(MHz);
  // A step is never more than half a step of 20 MHz away (below the top,
  // where the step above does not fit).
  if (MHz >= 0 && MHz < INT32_MAX - 100) FUZZ_CHECK(static_cast<int64_t>(Norm) - MHz <= 10 && static_cast<int64_t>(MHz) - Norm <= 10);

  // Trials of the clock measurement until it says it is done.
  TFreqAccumulator Acc(In.Take<int64_t>());
  int Added = 0;
  while (!Acc.Done()) {
    FUZZ_CHECK(++Added <= TFreqAccumulator::MaxTrials);
    const uint64_t Counter = In.Take<uint64_t>(), Start = In.Take<uint64_t>(), End = In.Take<uint64_t>();
    Acc.AddTrial(Counter, Start, End);
  }
  const TFreqInfo R = Acc.Result();
  FUZZ_CHECK(R.RawMHz >= 0 && R.NormMHz >= 0);
  return 0;
}
