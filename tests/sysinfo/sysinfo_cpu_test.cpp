// Processor tables fed with synthetic registers: the host processor matches
// no row of the model table, so every row is checked from plain numbers.
#include <gtest/gtest.h>

#include "sysinfo/SysInv_CPUTables.h"

namespace {

struct IdentifyCase {
  int Vendor, Family, Model, Brand, Type, Level2, Frequency;
  const char* ModelName;
  const char* CodeName;
  int32_t Transistors;
};

const IdentifyCase kIdentify[] = {
    {1, 4, 0, 0, 0, 0, 0, "i80486DX", "P4", 1250000},
    {1, 4, 9, 0, 0, 0, 0, "i80486DX4WB", "P24C", 1600000},
    {1, 4, 6, 0, 0, 0, 0, "", "", 0},  // no row
    {1, 5, 0, 0, 0, 0, 0, "Pentium", "P5 (0,80\xB5m)", 3100000},
    {1, 5, 5, 0, 0, 0, 0, "DX4", "", 0},
    {1, 5, 8, 0, 0, 0, 0, "Pentium MMX (mobile)", "Tillamook (0,25\xB5m)", 4500000},
    {1, 5, 12, 0, 0, 0, 0, "Pentium", "", 0},
    {1, 6, 0, 0, 0, 0, 0, "Pentium Pro", "P6 (0.50 \xB5m)", 5500000},
    {1, 6, 3, 0, 0, 0, 0, "Pentium II", "Klamath (0.35 \xB5m)", 7500000},
    {1, 6, 3, 0, 1, 0, 0, "Pentium II OverDrive", "Klamath (0.35 \xB5m)", 7500000},
    {1, 6, 5, 0, 0, 1024, 0, "Pentium II Xeon", "Deschutes (0.25 \xB5m)", 7500000},
    {1, 6, 5, 0, 0, 0, 0, "Celeron", "Covington (0,25\xB5m)", 7500000},
    {1, 6, 5, 0, 0, 512, 0, "Pentium II", "Deschutes (0,25\xB5m)", 7500000},
    {1, 6, 6, 0, 0, 128, 0, "Celeron A", "Mendocino (0.25 \xB5m)", 19000000},
    {1, 6, 6, 0, 0, 256, 0, "Pentium II PE (mobile)", "Dixon (0.25 \xB5m)", 27400000},
    {1, 6, 7, 0, 0, 1024, 0, "Pentium III Xeon", "Tanner (0.25 \xB5m)", 9500000},
    {1, 6, 7, 0, 0, 512, 0, "Pentium III", "Katmai (0.25 \xB5m)", 9500000},
    {1, 6, 8, 0, 0, 256, 0, "Pentium III E", "Coppermine (0.18 \xB5m)", 28100000},
    {1, 6, 2, 0, 0, 0, 0, "Pentium II", "", 0},
    {1, 6, 11, 0, 0, 0, 0, "Pentium II", "", 0},
    {1, 7, 0, 1, 0, 0, 0, "Celeron", "", 0},
    {1, 8, 0, 3, 0, 0, 0, "Pentium III Xeon", "", 0},
    {1, 8, 0, 4, 0, 0, 0, "Pentium IV", "", 0},
    {1, 8, 0, 2, 0, 512, 0, "Pentium III", "", 0},
    {1, 8, 0, 2, 0, 1024, 0, "Pentium III Xeon", "", 0},
    {1, 10, 3, 0, 0, 0, 0, "Pentium III Xeon", "", 0},
    {1, 15, 2, 0, 0, 0, 0, "Pentium IV", "", 0},
    {2, 4, 14, 0, 0, 0, 0, "Am5x86", "X5", 1600000},
    {2, 5, 9, 0, 0, 0, 0, "K6-III", "Slarptooth (0.25 \xB5m)", 21300000},
    {2, 5, 13, 0, 0, 0, 0, "K6-II+/K6-III+", "", 0},
    {2, 6, 4, 0, 0, 0, 0, "K7", "Athlon (0.25-0.18 \xB5m)", 22000000},
    {2, 15, 1, 0, 0, 0, 0, "", "", 0},  // the AMD host of the test machines
    {3, 4, 0, 0, 0, 0, 20, "Cx486SLC/DLC", "M0.5", 600000},
    {3, 4, 0, 0, 0, 0, 50, "Cx486S", "M0.6", 600000},
    {3, 4, 0, 0, 0, 0, 100, "Cx486DX/DX2/DX4", "M0.7", 1100000},
    {3, 4, 0, 0, 0, 0, 40, "", "", 0},
    {3, 5, 2, 0, 0, 0, 0, "6x86 and 6x86L", "M1 (0.65 \xB5m) and M1L (0.35 \xB5m)", 30000000},
    {3, 6, 0, 0, 0, 0, 224, "6x86MX (PR166-266)", "M2 (0.35 \xB5m)", 65000000},
    {3, 6, 0, 0, 0, 0, 225, "M-II (PR300-433)", "M2 (0.35-0.25 \xB5m)", 65000000},
    {3, 6, 5, 0, 0, 0, 0, "VIA Cyrix III", "", 0},
    {4, 5, 8, 0, 0, 0, 0, "WinChip 2x", "W2x (0.35-0.25 \xB5m)", 59000000},
    {5, 5, 6, 0, 0, 0, 0, "Nx686", "HA (0,50\xB5m)", 60000000},
    {6, 4, 3, 0, 0, 0, 0, "U486DX2", "U5D and U5S", 12000000},
    {6, 4, 9, 0, 0, 0, 0, "", "U5D and U5S", 12000000},
    {7, 4, 2, 0, 0, 0, 0, "mP6", "mP6 (0.25-0.18 \xB5m)", 36000000},
    {7, 4, 1, 0, 0, 0, 0, "", "", 0},
    {0, 6, 8, 0, 0, 0, 0, "", "", 0},
};

TEST(CPUTables, IdentifyCPUTable) {
  for (const auto& C : kIdentify) {
    const TCPUIdentity Id = IdentifyCPU(C.Vendor, C.Family, C.Model, C.Brand, C.Type, C.Level2,
                                        C.Frequency);
    SCOPED_TRACE(testing::Message() << "vendor " << C.Vendor << " family " << C.Family
                                    << " model " << C.Model << " L2 " << C.Level2 << " MHz "
                                    << C.Frequency);
    EXPECT_EQ(Id.ModelName, C.ModelName);
    EXPECT_EQ(Id.CodeName, C.CodeName);
    EXPECT_EQ(Id.Transistors, C.Transistors);
  }
}

TEST(CPUTables, VendorTableMatchesExactly) {
  const struct {
    const char* ID;
    int Index;
    const char* Name;
    const char* NameEx;
  } kCases[] = {
      {"GenuineIntel", 1, "Intel", "Intel Corporation"},
      {"AuthenticAMD", 2, "AMD", "Advanced Micro Devices"},
      {"CyrixInstead", 3, "Cyrix", "Cyrix Corporation"},
      {"CentaurHauls", 4, "IDT", "IDT/Centaur"},
      {"NexGenDriven", 5, "NexGen", "NexGen Inc."},
      {"UMC UMC UMC ", 6, "UMC", "United Microelectronics Corp"},
      {"RiseRiseRise", 7, "Rise", "Rise Technology"},
      {"UMC UMC UMC", 0, "", ""},  // the trailing blank is part of the string
      {"genuineintel", 0, "", ""},
      {"HygonGenuine", 0, "", ""},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.ID);
    const int Index = CPUVendorIndex(C.ID);
    EXPECT_EQ(Index, C.Index);
    EXPECT_STREQ(CPUVendorRow(Index).Name, C.Name);
    EXPECT_STREQ(CPUVendorRow(Index).NameEx, C.NameEx);
  }
}

TEST(CPUTables, RegistersDecode) {
  CPUIDRegs Leaf0;
  Leaf0.EBX = 0x756e6547;  // "Genu"
  Leaf0.EDX = 0x49656e69;  // "ineI"
  Leaf0.ECX = 0x6c65746e;  // "ntel"
  EXPECT_EQ(CPUVendorString(Leaf0), "GenuineIntel");

  CPUIDRegs Leaf1;
  Leaf1.EAX = 0x00001683;
  Leaf1.EBX = 0x00010204;
  const TCPUSignature S = DecodeCPUSignature(Leaf1);
  EXPECT_EQ(S.Family, 6);
  EXPECT_EQ(S.Model, 8);
  EXPECT_EQ(S.Stepping, 3);
  EXPECT_EQ(S.ProcessorType, 1);
  EXPECT_EQ(S.BrandIndex, 4);
}

TEST(CPUTables, FeatureBits) {
  EXPECT_EQ(CPUFeatureCount, 24);
  EXPECT_STREQ(CPUFeatureKey(0), "3D Now! extensions");
  EXPECT_STREQ(CPUFeatureKey(9), "CMOVcc (+FCMOVcc/F(U)COMI(P) opcodes");
  EXPECT_STREQ(CPUFeatureKey(23), "Built-In FPU");
  // Only the TSC bit of leaf 1 set.
  for (int i = 0; i < CPUFeatureCount; ++i)
    EXPECT_EQ(CPUFeatureBit(i, 1u << 4, 0), i == 19) << CPUFeatureKey(i);
  // Extended leaf: 3DNow! bit 31, enhanced bit 30; enhanced MMX from bit 22 or 24.
  EXPECT_TRUE(CPUFeatureBit(0, 0, 1u << 31));
  EXPECT_TRUE(CPUFeatureBit(1, 0, 1u << 30));
  EXPECT_TRUE(CPUFeatureBit(2, 0, 1u << 22));
  EXPECT_TRUE(CPUFeatureBit(2, 0, 1u << 24));
  EXPECT_FALSE(CPUFeatureBit(2, 0xFFFFFFFF, 0));  // leaf 1 bits do not count
  EXPECT_TRUE(CPUFeatureBit(4, 1u << 18, 0));     // serial number
  EXPECT_FALSE(CPUFeatureBit(24, 0xFFFFFFFF, 0xFFFFFFFF));
}

TEST(CPUTables, IntelCacheDescriptors) {
  CPUIDRegs R;
  // AL = 1 call; descriptors 0x41 then later 0x43: the last level-2 match wins.
  R.EAX = 0x00004101;
  R.EDX = 0x0C060843;  // 0x43, 0x08, 0x06, 0x0C
  TCPUCacheSizes C = DecodeIntelCacheDescriptors(R);
  EXPECT_EQ(C.Level2, 512);
  EXPECT_EQ(C.L1Code, 8);  // 0x08 then 0x06: the later one wins
  EXPECT_EQ(C.L1Data, 16);
  EXPECT_EQ(C.Level1, 0);

  // 0x40 (no level 2) after 0x85.
  R = {};
  R.EAX = 0x00408501;
  R.EBX = 0x00000080;
  C = DecodeIntelCacheDescriptors(R);
  EXPECT_EQ(C.Level2, 0);
  EXPECT_EQ(C.Level1, 16);

  // The count byte is not a level-2 descriptor.
  R = {};
  R.EAX = 0x00000041;
  EXPECT_EQ(DecodeIntelCacheDescriptors(R).Level2, 0);
  EXPECT_EQ(DecodeIntelCacheDescriptors(CPUIDRegs{}).Level2, 0);
}

TEST(CPUTables, AMDAndCyrixCache) {
  CPUIDRegs R;
  R.ECX = 0x40020140;
  R.EDX = 0x20020140;
  TCPUCacheSizes C = DecodeAMDCache(R);
  EXPECT_EQ(C.L1Data, 64);
  EXPECT_EQ(C.L1Code, 32);
  EXPECT_EQ(C.Level1, 96);
  EXPECT_EQ(C.Level2, 0);

  R = {};
  R.ECX = 0x00800000;
  EXPECT_EQ(DecodeCyrixCache(R).Level1, 16);
  R.ECX = 0x00700000;
  EXPECT_EQ(DecodeCyrixCache(R).Level1, 0);
}

TEST(CPUTables, SerialNumberText) {
  EXPECT_EQ(CPUSerialNumberText(0x00000683, 0x1234ABCD, 0x000F00A0), "0000-0683-1234-ABCD-000F-00A0");
}

TEST(CPUTables, NormalizeMHz) {
  const int32_t kCases[][2] = {
      {498, 500}, {733, 733}, {1396, 1400}, {866, 866}, {1004, 1000}, {0, 0},
      {10, 20},  // halfway: the upper step
      {26, 20},  {27, 33},    {2500, 2500}, {2453, 2450}, {2455, 2460}, {95, 100},
      // The step above does not fit in 32 bits: the one below.
      {INT32_MAX, INT32_MAX - 14},
  };
  for (const auto& C : kCases) EXPECT_EQ(NormalizeMHz(C[0]), C[1]) << C[0];
}

TEST(CPUTables, NoDivisionFlawHere) { EXPECT_FALSE(HasFDIVBug()); }

TEST(CPUTables, ThreeAgreeingTrialsEndTheMeasurement) {
  // 10 MHz counter: 1,000 counts are 100 microseconds.
  TFreqAccumulator A(10000000);
  const uint64_t kTicks[] = {50000, 70000, 50100, 50200, 50000};
  int Stopped = 0;
  for (uint64_t T : kTicks) {
    A.AddTrial(1000, 0, T);
    if (A.Done()) {
      Stopped = A.Trials();
      break;
    }
  }
  EXPECT_EQ(Stopped, 5);
  const TFreqInfo R = A.Result();
  EXPECT_EQ(R.Microseconds, 500u);
  EXPECT_EQ(R.Ticks, 270300u);
  EXPECT_EQ(R.RawMHz, 541);
  EXPECT_EQ(R.NormMHz, 533);

  TFreqAccumulator B(10000000);
  for (int i = 0; i < 3; ++i) B.AddTrial(1000, 0, 300000);
  EXPECT_TRUE(B.Done());
  EXPECT_EQ(B.Result().NormMHz, 3000);
}

TEST(CPUTables, DisagreeingTrialsStopAtTwenty) {
  TFreqAccumulator A(10000000);
  int n = 0;
  while (!A.Done()) {
    A.AddTrial(1000, 0, n % 2 ? 50000 : 90000);
    ++n;
  }
  EXPECT_EQ(n, TFreqAccumulator::MaxTrials);
}

TEST(CPUTables, SpeedArithmeticGuards) {
  // No counter frequency: everything 0, no division by zero.
  TFreqAccumulator None(0);
  None.AddTrial(1000, 0, 123456);
  EXPECT_EQ(None.Result().NormMHz, 0);
  EXPECT_EQ(None.Result().RawMHz, 0);

  // A counter slower than 10 Hz used to divide by a zero "frequency / 10".
  TFreqAccumulator Slow(5);
  Slow.AddTrial(1000, 0, 5000000000ULL);  // 200 s of a 25 MHz clock
  EXPECT_EQ(Slow.Result().RawMHz, 25);

  // A slow counter makes the time-stamp difference pass 32 bits.
  TFreqAccumulator Long(1000);
  for (int i = 0; i < 3; ++i) Long.AddTrial(1000, 0, 5000000000ULL);  // 1 s at 5 GHz
  EXPECT_EQ(Long.Result().Ticks, 15000000000ULL);
  EXPECT_EQ(Long.Result().RawMHz, 5000);

  // A trial too short to measure counts 0 MHz instead of dividing by zero.
  TFreqAccumulator Fast(1000000000000LL);
  Fast.AddTrial(1, 0, 100);
  EXPECT_EQ(Fast.Result().RawMHz, 0);

  // Absurd readings clamp at the largest 32-bit figure instead of overflowing.
  TFreqAccumulator Wild(10000000);
  for (int i = 0; i < 3; ++i) Wild.AddTrial(10, 0, UINT64_MAX);
  EXPECT_TRUE(Wild.Done());
  EXPECT_EQ(Wild.Result().RawMHz, INT32_MAX);
  EXPECT_EQ(Wild.Result().NormMHz, INT32_MAX - 14);
  TFreqAccumulator Long2(1);
  Long2.AddTrial(UINT64_MAX, 0, 1);
  EXPECT_EQ(Long2.Result().RawMHz, 0);
}

TEST(CPUTables, TrialsWhoseTimeStampWentBackwardsAreDiscarded) {
  // The thread moved to a processor whose counter lags: the end reading is
  // below the start one, and the difference would wrap to about 2^64.
  TFreqAccumulator A(10000000);
  A.AddTrial(1000, 90000, 100);
  for (int i = 0; i < 3; ++i) A.AddTrial(1000, 1000, 51000);
  EXPECT_TRUE(A.Done());
  EXPECT_EQ(A.Trials(), 3);
  EXPECT_EQ(A.Result().Ticks, 150000u);
  EXPECT_EQ(A.Result().RawMHz, 500);

  // Backwards every time: the measurement still ends, with no figure.
  TFreqAccumulator B(10000000);
  int n = 0;
  while (!B.Done()) {
    B.AddTrial(1000, 2, 1);
    ++n;
  }
  EXPECT_EQ(n, TFreqAccumulator::MaxTrials);
  EXPECT_EQ(B.Trials(), 0);
  EXPECT_EQ(B.Result().RawMHz, 0);
}

}  // namespace
