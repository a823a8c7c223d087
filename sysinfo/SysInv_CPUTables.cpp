#include "sysinfo/SysInv_CPUTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const TCPUVendorRow kVendors[CPUVendorCount] = {
    {"GenuineIntel", "Intel", "Intel Corporation"},
    {"AuthenticAMD", "AMD", "Advanced Micro Devices"},
    {"CyrixInstead", "Cyrix", "Cyrix Corporation"},
    {"CentaurHauls", "IDT", "IDT/Centaur"},
    {"NexGenDriven", "NexGen", "NexGen Inc."},
    {"UMC UMC UMC ", "UMC", "United Microelectronics Corp"},
    {"RiseRiseRise", "Rise", "Rise Technology"},
};

// The model table's texts are ANSI: 0xB5 is the micro sign.
#define MU "\xB5"

TCPUIdentity Row(const char* Model, const char* Code = "", int32_t Transistors = 0) {
  return TCPUIdentity{Model, Code, Transistors};
}

TCPUIdentity IdentifyIntel(int32_t Family, int32_t Model, int32_t Brand, int32_t Type,
                           int32_t Level2) {
  switch (Family) {
    case 4:
      switch (Model) {
        case 0:
        case 1: return Row("i80486DX", "P4", 1250000);
        case 2: return Row("i80486SX", "P23", 900000);
        case 3: return Row("i80486DX2", "P24", 1250000);
        case 4: return Row("i80486SL", "P23", 900000);
        case 5: return Row("i80486SX2", "P23", 900000);
        case 7: return Row("i80486DX2WB", "P24", 1250000);
        case 8: return Row("i80486DX4", "P24C", 1600000);
        case 9: return Row("i80486DX4WB", "P24C", 1600000);
      }
      break;
    case 5:
      switch (Model) {
        case 0: return Row("Pentium", "P5 (0,80" MU "m)", 3100000);
        case 1:
        case 2: return Row("Pentium", "P54C (0,50" MU "m)", 3100000);
        case 3: return Row("Pentium", "P24T", 0);
        case 4: return Row("Pentium MMX", "P55C (0,28" MU "m)", 4500000);
        case 5: return Row("DX4");
        case 6: return Row("Pentium", "P5", 0);
        case 7: return Row("Pentium", "P54C (0,35" MU "m)", 3100000);
        case 8: return Row("Pentium MMX (mobile)", "Tillamook (0,25" MU "m)", 4500000);
      }
      if (Model > 8) return Row("Pentium");
      break;
    case 6:
      switch (Model) {
        case 0: return Row("Pentium Pro", "P6 (0.50 " MU "m)", 5500000);
        case 1: return Row("Pentium Pro", "P6 (0.35 " MU "m)", 5500000);
        case 3:
          return Row(Type == 1 ? "Pentium II OverDrive" : "Pentium II", "Klamath (0.35 " MU "m)",
                     7500000);
        case 4: return Row("Pentium II", "P55CT (P54 OverDrive)", 3100000);
        case 5:
          if (Level2 > 512) return Row("Pentium II Xeon", "Deschutes (0.25 " MU "m)", 7500000);
          if (Level2 == 0) return Row("Celeron", "Covington (0,25" MU "m)", 7500000);
          return Row("Pentium II", "Deschutes (0,25" MU "m)", 7500000);
        case 6:
          if (Level2 < 256) return Row("Celeron A", "Mendocino (0.25 " MU "m)", 19000000);
          return Row("Pentium II PE (mobile)", "Dixon (0.25 " MU "m)", 27400000);
        case 7:
          if (Level2 > 512) return Row("Pentium III Xeon", "Tanner (0.25 " MU "m)", 9500000);
          return Row("Pentium III", "Katmai (0.25 " MU "m)", 9500000);
        case 8: return Row("Pentium III E", "Coppermine (0.18 " MU "m)", 28100000);
      }
      if (Model == 2 || Model > 8) return Row("Pentium II");
      break;
    case 7:
    case 8:
      switch (Brand) {
        case 1: return Row("Celeron");
        case 3: return Row("Pentium III Xeon");
        case 4: return Row("Pentium IV");
      }
      return Row(Level2 < 1024 ? "Pentium III" : "Pentium III Xeon");
    case 10: return Row("Pentium III Xeon");
    case 15: return Row("Pentium IV");
  }
  return {};
}

TCPUIdentity IdentifyAMD(int32_t Family, int32_t Model) {
  switch (Family) {
    case 4:
      switch (Model) {
        case 0: return Row("Am486DX", "P4", 1250000);
        case 3:
        case 7: return Row("Am486DX2", "P24", 1250000);
        case 8:
        case 9: return Row("Am486DX4", "P24C", 1250000);
        case 14:
        case 15: return Row("Am5x86", "X5", 1600000);
      }
      break;
    case 5:
      switch (Model) {
        case 0: return Row("K5", "SSA5 (0.50-0.35 " MU "m)", 4300000);
        case 1:
        case 2:
        case 3: return Row("K5-5k86 (PR120, PR133)", "5k86 (0.35 " MU "m)", 4300000);
        case 6: return Row("K6", "K6 (0.30 " MU "m)", 8800000);
        case 7: return Row("K6", "Little Foot (0.25 " MU "m)", 8800000);
        case 8: return Row("K6-II", "Chomper (0.25 " MU "m)", 9300000);
        case 9: return Row("K6-III", "Slarptooth (0.25 " MU "m)", 21300000);
        case 13: return Row("K6-II+/K6-III+");
      }
      break;
    case 6: return Row("K7", "Athlon (0.25-0.18 " MU "m)", 22000000);
  }
  return {};
}

TCPUIdentity IdentifyCyrix(int32_t Family, int32_t Model, int32_t Frequency) {
  if (Family == 4) {
    switch (Model) {
      case 0:
        if (Frequency == 20 || Frequency == 66) return Row("Cx486SLC/DLC", "M0.5", 600000);
        if (Frequency == 33 || Frequency == 50) return Row("Cx486S", "M0.6", 600000);
        if (Frequency > 66) return Row("Cx486DX/DX2/DX4", "M0.7", 1100000);
        break;
      case 4: return Row("Media GX", "Gx86", 24000000);
      case 9: return Row("5x86", "M0.9 or M1sc (0.65 " MU "m)", 20000000);
    }
  } else if (Family == 5) {
    switch (Model) {
      case 2:
        return Row("6x86 and 6x86L", "M1 (0.65 " MU "m) and M1L (0.35 " MU "m)", 30000000);
      case 4: return Row("MediaGXm", "GXm", 24000000);
    }
  } else if (Family == 6) {
    switch (Model) {
      case 0:
        if (Frequency < 225) return Row("6x86MX (PR166-266)", "M2 (0.35 " MU "m)", 65000000);
        return Row("M-II (PR300-433)", "M2 (0.35-0.25 " MU "m)", 65000000);
      case 5: return Row("VIA Cyrix III");
    }
  }
  return {};
}

TCPUIdentity IdentifyIDT(int32_t Family, int32_t Model) {
  if (Family != 5) return {};
  switch (Model) {
    case 4: return Row("WinChip", "C6 (0.35 " MU "m)", 54000000);
    case 8: return Row("WinChip 2x", "W2x (0.35-0.25 " MU "m)", 59000000);
    case 9: return Row("WinChip 3", "W3 (0.25 " MU "m)", 90000000);
  }
  return {};
}

TCPUIdentity IdentifyNexGen(int32_t Family, int32_t Model) {
  if (Family != 5) return {};
  switch (Model) {
    case 0: return Row("Nx586", "Nx5x86 (0.50-0.44 " MU "m)", 35000000);
    case 6: return Row("Nx686", "HA (0,50" MU "m)", 60000000);
  }
  return {};
}

TCPUIdentity IdentifyUMC(int32_t Family, int32_t Model) {
  if (Family != 4) return {};
  const char* Name = "";
  switch (Model) {
    case 1: Name = "U5D"; break;
    case 2: Name = "U5S"; break;
    case 3: Name = "U486DX2"; break;
    case 4: Name = "U486SX2"; break;
  }
  return Row(Name, "U5D and U5S", 12000000);
}

TCPUIdentity IdentifyRise(int32_t Family, int32_t Model) {
  if (Family == 4 && (Model == 0 || Model == 2))
    return Row("mP6", "mP6 (0.25-0.18 " MU "m)", 36000000);
  return {};
}

#undef MU

struct TFeatureSource {
  const char* Key;
  bool Extended;  // leaf 0x80000001 instead of leaf 1
  int Bit;
};

// Property order of TCPUFeatures. EX_MMX (index 2) also takes bit 24.
const TFeatureSource kFeatures[CPUFeatureCount] = {
    {"3D Now! extensions", true, 31},
    {"Enhanced 3D Now! extensions", true, 30},
    {"Enhanced MMX extensions", true, 22},
    {"SIMD instructions", false, 25},
    {"Serial number", false, 18},
    {"FXSAVE/FXRSTOR instruction", false, 24},
    {"MMX extensions", false, 23},
    {"36bit Page Size Extension", false, 17},
    {"Page Attribute Table", false, 16},
    {"CMOVcc (+FCMOVcc/F(U)COMI(P) opcodes", false, 15},
    {"Machine Check Architecture", false, 14},
    {"Page Global Extension", false, 13},
    {"Memory Type Range Registers", false, 12},
    {"SYSENTER/SYSEXIT extension", false, 11},
    {"Processor contains an enabled APIC", false, 9},
    {"CMPXCHG8B instruction", false, 8},
    {"Machine Check Exception", false, 7},
    {"Physical Address Extension", false, 6},
    {"Model Specific Registers", false, 5},
    {"Time Stamp Counter", false, 4},
    {"Page Size Extension", false, 3},
    {"Debugging Extension", false, 2},
    {"Virtual Mode Extension", false, 1},
    {"Built-In FPU", false, 0},
};

// Rounds to nearest, halves to even, as the FPU's default mode does.
// Saturates instead of overflowing: the inputs are counter readings, which
// a faulty counter can make as large as it likes.
int64_t RoundEven(double Value) {
  const double R = std::nearbyint(Value);
  if (std::isnan(R)) return 0;
  if (R >= 9223372036854775808.0) return INT64_MAX;
  if (R < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(R);
}

// No clock reaches 2^31 MHz: larger figures come from broken counters.
int64_t ClampMHz(int64_t MHz) { return MHz > INT32_MAX ? INT32_MAX : MHz < 0 ? 0 : MHz; }

void Hex4Groups(char* Out, uint32_t Value) {
  std::snprintf(Out, 10, "%04X-%04X", static_cast<unsigned>(Value >> 16),
                static_cast<unsigned>(Value & 0xFFFF));
}

}  // namespace

const TCPUVendorRow& CPUVendorRow(int Index) {
  static const TCPUVendorRow kNone{"", "", ""};
  if (Index < 1 || Index > CPUVendorCount) return kNone;
  return kVendors[Index - 1];
}

int CPUVendorIndex(const std::string& ID) {
  for (int i = 0; i < CPUVendorCount; ++i)
    if (ID == kVendors[i].VendorString) return i + 1;
  return 0;
}

std::string CPUVendorString(const CPUIDRegs& Leaf0) {
  std::string S(12, '\0');
  const uint32_t Regs[3] = {Leaf0.EBX, Leaf0.EDX, Leaf0.ECX};
  for (int r = 0; r < 3; ++r)
    for (int b = 0; b < 4; ++b) S[r * 4 + b] = static_cast<char>((Regs[r] >> (8 * b)) & 0xFF);
  return S;
}

TCPUSignature DecodeCPUSignature(const CPUIDRegs& Leaf1) {
  TCPUSignature S;
  S.Stepping = Leaf1.EAX & 0xF;
  S.Model = (Leaf1.EAX >> 4) & 0xF;
  S.Family = (Leaf1.EAX >> 8) & 0xF;
  S.ProcessorType = (Leaf1.EAX >> 12) & 0x3;
  S.BrandIndex = Leaf1.EBX & 0xFF;
  return S;
}

TCPUIdentity IdentifyCPU(int Vendor, int32_t Family, int32_t Model, int32_t BrandIndex,
                         int32_t ProcessorType, int32_t Level2, int32_t Frequency) {
  switch (Vendor) {
    case 1: return IdentifyIntel(Family, Model, BrandIndex, ProcessorType, Level2);
    case 2: return IdentifyAMD(Family, Model);
    case 3: return IdentifyCyrix(Family, Model, Frequency);
    case 4: return IdentifyIDT(Family, Model);
    case 5: return IdentifyNexGen(Family, Model);
    case 6: return IdentifyUMC(Family, Model);
    case 7: return IdentifyRise(Family, Model);
  }
  return {};
}

const char* CPUFeatureKey(int Index) {
  if (Index < 0 || Index >= CPUFeatureCount) return "";
  return kFeatures[Index].Key;
}

bool CPUFeatureBit(int Index, uint32_t Leaf1EDX, uint32_t ExtEDX) {
  if (Index < 0 || Index >= CPUFeatureCount) return false;
  const TFeatureSource& F = kFeatures[Index];
  const uint32_t Reg = F.Extended ? ExtEDX : Leaf1EDX;
  bool Set = (Reg >> F.Bit) & 1;
  if (Index == 2) Set = Set || ((ExtEDX >> 24) & 1);
  return Set;
}

TCPUCacheSizes DecodeIntelCacheDescriptors(const CPUIDRegs& Leaf2) {
  TCPUCacheSizes C;
  uint8_t Bytes[16];
  const uint32_t Regs[4] = {Leaf2.EAX, Leaf2.EBX, Leaf2.ECX, Leaf2.EDX};
  for (int r = 0; r < 4; ++r)
    for (int b = 0; b < 4; ++b) Bytes[r * 4 + b] = static_cast<uint8_t>(Regs[r] >> (8 * b));
  // Byte 0 (AL) is the call count, not a descriptor.
  for (int i = 1; i < 16; ++i) {
    switch (Bytes[i]) {
      case 0x40: C.Level2 = 0; break;
      case 0x41: C.Level2 = 128; break;
      case 0x42:
      case 0x82: C.Level2 = 256; break;
      case 0x43:
      case 0x83: C.Level2 = 512; break;
      case 0x44:
      case 0x84: C.Level2 = 1024; break;
      case 0x45:
      case 0x85: C.Level2 = 2048; break;
    }
  }
  for (int i = 0; i < 16; ++i) {
    switch (Bytes[i]) {
      case 0x0A: C.L1Data = 8; break;
      case 0x0C: C.L1Data = 16; break;
      case 0x06: C.L1Code = 8; break;
      case 0x08: C.L1Code = 16; break;
      case 0x80: C.Level1 = 16; break;
    }
  }
  return C;
}

TCPUCacheSizes DecodeAMDCache(const CPUIDRegs& Leaf80000005) {
  TCPUCacheSizes C;
  C.L1Data = static_cast<int32_t>(Leaf80000005.ECX >> 24);
  C.L1Code = static_cast<int32_t>(Leaf80000005.EDX >> 24);
  C.Level1 = C.L1Data + C.L1Code;
  return C;
}

TCPUCacheSizes DecodeCyrixCache(const CPUIDRegs& Leaf80000005) {
  TCPUCacheSizes C;
  for (int b = 0; b < 4; ++b)
    if (((Leaf80000005.ECX >> (8 * b)) & 0xFF) == 0x80) C.Level1 = 16;
  return C;
}

std::string CPUSerialNumberText(uint32_t Leaf1EAX, uint32_t Leaf3EDX, uint32_t Leaf3ECX) {
  char A[10], B[10], C[10];
  Hex4Groups(A, Leaf1EAX);
  Hex4Groups(B, Leaf3EDX);
  Hex4Groups(C, Leaf3ECX);
  return std::string(A) + "-" + B + "-" + C;
}

int32_t NormalizeMHz(int32_t MHz) {
  static const int32_t kSteps[] = {0, 20, 33, 50, 60, 66, 80, 90, 100};
  const int32_t R = MHz % 100;
  for (size_t i = 1; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
    if (kSteps[i] > R) {
      const int32_t Lower = kSteps[i - 1], Upper = kSteps[i];
      if (R - Lower < Upper - R) return MHz - (R - Lower);
      // The step above the highest 32-bit figures does not fit: stay below.
      const int64_t Up = static_cast<int64_t>(MHz) + (Upper - R);
      return Up > INT32_MAX ? MHz - (R - Lower) : static_cast<int32_t>(Up);
    }
  }
  return MHz;
}

bool HasFDIVBug() {
  // volatile keeps the compiler from folding the expression at build time;
  // the flaw lives in the processor's divider, so it must run there.
  volatile long double X = 4195835.0L;
  volatile long double Y = 3145727.0L;
  const long double Q = X / Y;
  volatile long double Result = Y * Q - X;
  return Result != 0.0L;
}

void TFreqAccumulator::AddTrial(uint64_t CounterDelta, uint64_t StampStart, uint64_t StampEnd) {
  ++FAttempts;
  // A backward step would wrap the difference to about 2^64 ticks.
  if (StampEnd < StampStart) return;
  const uint64_t StampDelta = StampEnd - StampStart;
  int64_t Microseconds = 0;
  if (FFrequency > 0)
    Microseconds = RoundEven(static_cast<double>(CounterDelta) * 100000.0 /
                             (static_cast<double>(FFrequency) / 10.0));
  if (Microseconds < 0) Microseconds = 0;
  const int64_t TrialMHz =
      Microseconds > 0 ? ClampMHz(RoundEven(static_cast<double>(StampDelta) / static_cast<double>(Microseconds))) : 0;
  FTotalTicks += StampDelta;
  FTotalMicroseconds += static_cast<uint64_t>(Microseconds);
  FLast[0] = FLast[1];
  FLast[1] = FLast[2];
  FLast[2] = TrialMHz;
  ++FTrials;
}

bool TFreqAccumulator::Done() const {
  if (FAttempts >= MaxTrials) return true;
  if (FTrials < 3) return false;
  const int64_t Sum = FLast[0] + FLast[1] + FLast[2];
  for (int64_t V : FLast)
    if (std::llabs(3 * V - Sum) > 3) return false;
  return true;
}

TFreqInfo TFreqAccumulator::Result() const {
  TFreqInfo R;
  R.Ticks = FTotalTicks;
  R.Microseconds = FTotalMicroseconds;
  if (FTotalMicroseconds == 0) return R;
  // Clocks beyond 2^31 MHz do not exist; clamp before the arithmetic
  // below multiplies.
  const double Ratio = std::min(static_cast<double>(FTotalTicks) / static_cast<double>(FTotalMicroseconds),
                                static_cast<double>(INT32_MAX));
  const int64_t Raw = RoundEven(Ratio);
  int64_t Tenths = RoundEven(10 * Ratio);
  if (RoundEven(100 * Ratio) - 10 * Tenths >= 6) ++Tenths;
  int64_t Norm = Raw;
  if (Tenths - 10 * Raw >= 6) ++Norm;
  R.RawMHz = static_cast<int32_t>(ClampMHz(Raw));
  R.NormMHz = NormalizeMHz(static_cast<int32_t>(ClampMHz(Norm)));
  return R;
}
