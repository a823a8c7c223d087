// Hex dump layout and texts, disk names, parameters and list texts.
#include <gtest/gtest.h>

#include <vector>

#include "filetools/HexDumpLayout.h"

namespace {

TEST(HexDump, Layout) {
  struct {
    const char* Name;
    int W, H;
    bool Address, Chars;
    int64_t Size;
    int BytesPerLine;
    int64_t Lines;
  } cases[] = {
      {"512 bytes wide enough for 16", 800, 200, true, true, 512, 16, 32},
      {"64 KB", 800, 200, true, true, 0x10000, 16, 4096},
      {"no data", 800, 200, true, true, 0, 16, 0},
      {"too narrow still shows one byte", 20, 200, true, true, 512, 1, 512},
      {"hex only needs 3 per byte", (10 + 24) * 8, 100, true, false, 20, 8, 3},
      {"characters need 4 per byte", (10 + 24) * 8, 100, true, true, 20, 6, 4},
      {"no address column", 24 * 8, 100, false, true, 20, 6, 4},
  };
  for (const auto& c : cases) {
    const int address = c.Address ? HexDumpAddressColumns(true) : 0;
    const THexDumpLayout l = HexDumpLayout(c.W, c.H, 8, 10, address, c.Chars, c.Size);
    EXPECT_EQ(l.BytesPerLine, c.BytesPerLine) << c.Name;
    EXPECT_EQ(l.LineCount, c.Lines) << c.Name;
    EXPECT_EQ(l.VisibleLines, c.H / 10 + 1) << c.Name;
  }
  // A memory address takes its whole width and a gap: 16 digits here.
  EXPECT_EQ(HexDumpAddressColumns(false), static_cast<int>(HexDumpAddressText(nullptr).size()) + 1);
  EXPECT_EQ(HexDumpLayout((18 + 64) * 8, 100, 8, 10, HexDumpAddressColumns(false), true, 64).BytesPerLine, 16);
  EXPECT_EQ(HexDumpOffsetText(0), "000:");
  EXPECT_EQ(HexDumpOffsetText(0x1f0), "1f0:");
  EXPECT_EQ(HexDumpOffsetText(0xfff0), "fff0:");
  EXPECT_EQ(HexDumpAddressText(reinterpret_cast<void*>(uintptr_t(0xAB12))),
            std::string(sizeof(void*) * 2 - 4, '0') + "AB12:");
  const uint8_t b[] = {0x00, 0x7F, 0xAB};
  EXPECT_EQ(HexDumpHexText(b, 3), "00\t7F\tAB\t");
  // Scrolling stays within the lines.
  EXPECT_EQ(HexDumpScroll(0, 0, 0, 10, 32), 0);
  EXPECT_EQ(HexDumpScroll(5, 3, 0, 10, 32), 14);
  EXPECT_EQ(HexDumpScroll(30, 3, 0, 10, 32), 31);
  EXPECT_EQ(HexDumpScroll(3, 5, 100, 10, 32), 31);
  EXPECT_EQ(HexDumpScroll(3, 8, 0, 10, 32), 3);
}

TEST(HexDump, Disks) {
  EXPECT_EQ(DeviceNameForDrive(0x80), "\\\\.\\PhysicalDrive0");
  EXPECT_EQ(DeviceNameForDrive(0x83), "\\\\.\\PhysicalDrive3");
  EXPECT_EQ(DeviceNameForDrive(1), "\\\\.\\B:");
  EXPECT_EQ(DeviceNameForDrive(2), "");
  EXPECT_EQ(DeviceNameForDrive(0x100), "");
  EXPECT_EQ(DiskListText(78140160, false), "Fixed Disk (37.26 GB)");
  EXPECT_EQ(DiskListText(2880, true), "Removable Disk (1.41 MB)");
  const TDriveParameters p = DriveParametersFromGeometry(4864, 12, 255, 63, 512);
  EXPECT_EQ(p.BufferSize, 30);
  EXPECT_EQ(p.InfoFlags, 0);
  EXPECT_EQ(p.TotalSectors, 4864ull * 255 * 63);
  EXPECT_EQ(DriveParametersFromGeometry(80, 2, 2, 18, 512).InfoFlags, 4);
  // A disk past 2^32 sectors keeps its size.
  EXPECT_EQ(GeometryTotalSectors(600000, 255, 63), 600000ull * 255 * 63);
  EXPECT_EQ(SectorReadErrorText(21, 128, 7, 1), "error no.21\r\ndrv:128 LBA:7 blocks:1\r\n\r\nAbort, Retry or Ignore?");
}

}  // namespace
