// Portable tables and registry blob decoders, malformed input included.
#include <gtest/gtest.h>

#include <vector>

#include "sysinfo/SysInv_Tables.h"

namespace {

TEST(Tables, DeviceKinds) {
  const struct {
    const char* Class;
    int Kind;
  } kCases[] = {
      {"MEDIA", 30},     {"Media", 30},   {"Net", 21},     {"NetClient", 21}, {"NetTrans", 21},
      {"Sound", 24},     {"Battery", 0},  {"USB", 34},     {"Display", 3},    {"hdc", 9},
      {"HDC", 9},        {"HIDClass", 8}, {"Ports", 26},   {"Monitor", 18},   {"Modem", 17},
      {"", 24},          {"Ne", 24},      {"System", 32},  {"1394", 10},
  };
  for (const auto& C : kCases) EXPECT_EQ(DeviceKindOf(C.Class), C.Kind) << C.Class;
  EXPECT_STREQ(DeviceKindName(30), "MEDIA");
  EXPECT_STREQ(DeviceKindName(35), "");
  EXPECT_STREQ(DeviceKindName(-1), "");
}

TEST(Tables, BatteryFlagsAndPowerStatus) {
  const struct {
    uint8_t Flag;
    TBatteryStatus Status;
    const char* Text;
  } kCases[] = {
      {0, TBatteryStatus::bsHigh, "High"},          {1, TBatteryStatus::bsHigh, "High"},
      {2, TBatteryStatus::bsLow, "Low"},            {4, TBatteryStatus::bsCritical, "Critical"},
      {8, TBatteryStatus::bsCharging, "Charging"},  {128, TBatteryStatus::bsNoBattery, "No Battery"},
      {9, TBatteryStatus::bsUnknown, "Unknown"},    {255, TBatteryStatus::bsUnknown, "Unknown"},
      {3, TBatteryStatus::bsUnknown, "Unknown"},    {16, TBatteryStatus::bsUnknown, "Unknown"},
  };
  for (const auto& C : kCases) {
    EXPECT_EQ(BatteryStatusOf(C.Flag), C.Status) << int(C.Flag);
    EXPECT_EQ(BatteryStatusText(BatteryStatusOf(C.Flag)), C.Text) << int(C.Flag);
  }
  EXPECT_EQ(PowerStatusText(PowerStatusOf(0)), "Offline");
  EXPECT_EQ(PowerStatusText(PowerStatusOf(1)), "Online");
  EXPECT_EQ(PowerStatusText(PowerStatusOf(255)), "Unknown");
  EXPECT_EQ(PowerStatusText(PowerStatusOf(2)), "Unknown");
}

std::vector<uint8_t> WesternEuropeTZI() {
  // Bias -60, standard bias 0, daylight bias -60; last Sunday of October
  // 3:00 and of March 2:00.
  return {0xC4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xC4, 0xFF, 0xFF, 0xFF,
          0, 0, 10, 0, 0, 0, 5, 0, 3, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 3, 0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0};
}

TEST(Tables, TZIBlob) {
  const std::vector<uint8_t> Blob = WesternEuropeTZI();
  ASSERT_EQ(Blob.size(), TZIValueSize);
  TZoneInfo Z;
  ASSERT_TRUE(ParseTZI(Blob.data(), Blob.size(), Z));
  EXPECT_EQ(Z.Bias, -60);
  EXPECT_EQ(Z.StandardBias, 0);
  EXPECT_EQ(Z.DaylightBias, -60);
  EXPECT_EQ(Z.StandardDate.wMonth, 10);
  EXPECT_EQ(Z.StandardDate.wDay, 5);
  EXPECT_EQ(Z.StandardDate.wHour, 3);
  EXPECT_EQ(Z.DaylightDate.wMonth, 3);
  EXPECT_EQ(Z.DaylightDate.wHour, 2);

  // Any other size is refused and leaves the record alone.
  TZoneInfo Kept;
  Kept.Bias = 42;
  for (size_t Size : {size_t(0), size_t(43), size_t(45), size_t(48)}) {
    std::vector<uint8_t> Other(Size, 0xAB);
    EXPECT_FALSE(ParseTZI(Other.data(), Other.size(), Kept)) << Size;
    EXPECT_EQ(Kept.Bias, 42) << Size;
  }
  EXPECT_FALSE(ParseTZI(nullptr, 44, Kept));
}

TEST(Tables, ZoneComparison) {
  TSysTime A{0, 10, 0, 5, 3, 0, 0, 0}, B = A;
  EXPECT_EQ(CompareSystemTime(A, B), 0);
  B.wMilliseconds = 1;
  EXPECT_LT(CompareSystemTime(A, B), 0);
  B = A;
  B.wYear = 0xFFFF;  // unsigned: the largest year
  EXPECT_LT(CompareSystemTime(A, B), 0);
  B = A;
  B.wMonth = 9;
  EXPECT_GT(CompareSystemTime(A, B), 0);

  const std::vector<uint8_t> Blob = WesternEuropeTZI();
  TZoneInfo X, Y;
  ParseTZI(Blob.data(), Blob.size(), X);
  ParseTZI(Blob.data(), Blob.size(), Y);
  X.StandardName = Y.StandardName = u"W. Europe Standard Time";
  X.DaylightName = Y.DaylightName = u"W. Europe Daylight Time";
  EXPECT_TRUE(SameZoneInformation(X, Y));
  Y.StandardName = u"w. europe standard time";  // names compare exactly
  EXPECT_FALSE(SameZoneInformation(X, Y));
  Y = X;
  Y.DaylightBias = 0;
  EXPECT_FALSE(SameZoneInformation(X, Y));

  EXPECT_EQ(ZoneNameOf(std::u16string(40, u'x')).size(), 31u);
  EXPECT_EQ(ZoneNameOf(std::u16string(u"ab\0cd", 5)), u"ab");
}

TEST(Tables, DirectXInstalledVersion) {
  const uint8_t kEight[] = {8, 0, 0, 1};
  EXPECT_EQ(DirectXInstalledVersionText(kEight, 4), "8.1");
  const uint8_t kNine[] = {0, 0, 0, 9, 0, 0, 0, 0};
  EXPECT_EQ(DirectXInstalledVersionText(kNine, 8), "0.9");
  EXPECT_EQ(DirectXInstalledVersionText(kNine, 3), "");
  EXPECT_EQ(DirectXInstalledVersionText(nullptr, 4), "");
}

TEST(Tables, SmallTexts) {
  EXPECT_EQ(MediaDeviceText("SB Live! Wave Out", 0x050A), "SB Live! Wave Out v5.10");
  EXPECT_EQ(MediaDeviceText("", 0xFFFF0100), " v1.0");  // only the low word counts
  const uint8_t kMAC[6] = {0x00, 0x0C, 0x29, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(MACAddressText(kMAC), "00:0c:29:ab:cd:ef");
  uint16_t Major, Minor;
  WinsockVersionOf(0x0202, Major, Minor);
  EXPECT_EQ(Major, 2);
  EXPECT_EQ(Minor, 2);
  WinsockVersionOf(0x0101, Major, Minor);
  EXPECT_EQ(Major, 1);
  EXPECT_EQ(Minor, 1);
  WinsockVersionOf(0x0201, Major, Minor);
  EXPECT_EQ(Major, 1);
  EXPECT_EQ(Minor, 2);
}

TEST(Tables, FixedProcessNames) {
  EXPECT_EQ(FixedProcessName(0, 9), "System Idle Process");
  EXPECT_EQ(FixedProcessName(2, 6), "System Process");
  EXPECT_EQ(FixedProcessName(2, 9), "");
  EXPECT_EQ(FixedProcessName(8, 7), "System Process");
  EXPECT_EQ(FixedProcessName(8, 6), "");
  EXPECT_EQ(FixedProcessName(4, 9), "");
}

TEST(Tables, BoundedReads) {
  const uint8_t Data[] = {1, 2, 3, 4, 5};
  uint32_t V32 = 7;
  uint16_t V16 = 7;
  EXPECT_TRUE(ReadLE32(Data, 5, 1, V32));
  EXPECT_EQ(V32, 0x05040302u);
  EXPECT_FALSE(ReadLE32(Data, 5, 2, V32));
  EXPECT_FALSE(ReadLE32(Data, 5, SIZE_MAX, V32));  // no wrap of offset + 4
  EXPECT_FALSE(ReadLE32(nullptr, 5, 0, V32));
  EXPECT_EQ(V32, 0x05040302u);
  EXPECT_TRUE(ReadLE16(Data, 5, 3, V16));
  EXPECT_EQ(V16, 0x0504);
  EXPECT_FALSE(ReadLE16(Data, 5, 4, V16));
  EXPECT_FALSE(ReadLE16(Data, 5, 6, V16));
}

}  // namespace
