#include "filetools/HexDumpLayout.h"

#include <algorithm>

#include <cinttypes>
#include <cstdio>

namespace {
template <class... A>
std::string Printf(const char* Fmt, A... Args) {
  char b[128];
  std::snprintf(b, sizeof b, Fmt, Args...);
  return b;
}
}  // namespace

THexDumpLayout HexDumpLayout(int ClientWidth, int ClientHeight, int CharWidth, int LineHeight, int AddressColumns,
                             bool ShowCharacters, int64_t DataSize) {
  THexDumpLayout l;
  if (LineHeight <= 0 || CharWidth <= 0) return l;
  l.VisibleLines = ClientHeight / LineHeight + 1;
  int columns = ClientWidth / CharWidth - AddressColumns;
  l.BytesPerLine = std::clamp(columns / (ShowCharacters ? 4 : 3), 1, 16);
  l.LineCount = DataSize <= 0 ? 0 : DataSize / l.BytesPerLine + (DataSize % l.BytesPerLine ? 1 : 0);
  return l;
}

int HexDumpAddressColumns(bool Offsets) { return Offsets ? 10 : static_cast<int>(sizeof(void*) * 2) + 2; }

std::string HexDumpHexText(const uint8_t* Bytes, int Count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(static_cast<size_t>(Count) * 3);
  for (int i = 0; i < Count; ++i) {
    s += digits[Bytes[i] >> 4];
    s += digits[Bytes[i] & 15];
    s += '\t';
  }
  return s;
}

std::string HexDumpAddressText(const void* Address) {
  return Printf("%.*" PRIX64 ":", static_cast<int>(sizeof(void*) * 2),
                static_cast<uint64_t>(reinterpret_cast<uintptr_t>(Address)));
}

std::string HexDumpOffsetText(int64_t Offset) { return Printf("%.3" PRIx64 ":", static_cast<uint64_t>(Offset)); }

int64_t HexDumpScroll(int64_t Top, int Code, int64_t Position, int VisibleLines, int64_t LineCount) {
  switch (Code) {
    case 0: --Top; break;
    case 1: ++Top; break;
    case 2: Top -= VisibleLines - 1; break;
    case 3: Top += VisibleLines - 1; break;
    case 4: case 5: Top = Position; break;
    default: break;
  }
  return std::clamp<int64_t>(Top, 0, std::max<int64_t>(0, LineCount - 1));
}

std::string DeviceNameForDrive(int Drive) {
  if (Drive >= 0x80 && Drive <= 0xFF) return "\\\\.\\PhysicalDrive" + std::to_string(Drive - 0x80);
  if (Drive == 0 || Drive == 1) return std::string("\\\\.\\") + static_cast<char>('A' + Drive) + ":";
  return {};
}

uint64_t GeometryTotalSectors(int64_t Cylinders, uint32_t Heads, uint32_t SectorsPerTrack) {
  return static_cast<uint64_t>(std::max<int64_t>(0, Cylinders)) * Heads * SectorsPerTrack;
}

TDriveParameters DriveParametersFromGeometry(int64_t Cylinders, int MediaType, uint32_t TracksPerCylinder,
                                             uint32_t SectorsPerTrack, uint32_t BytesPerSector) {
  TDriveParameters p{};
  p.BufferSize = 30;
  const bool floppy = (MediaType >= 1 && MediaType <= 11) || (MediaType >= 13 && MediaType <= 22);
  p.InfoFlags = floppy ? 4 : 0;
  p.Cylinders = static_cast<uint32_t>(Cylinders);
  p.Heads = TracksPerCylinder;
  p.SectorsPerTrack = SectorsPerTrack;
  p.TotalSectors = GeometryTotalSectors(Cylinders, TracksPerCylinder, SectorsPerTrack);
  p.BytesPerSector = static_cast<uint16_t>(BytesPerSector);
  p.ConfigPointer = 0;
  return p;
}

std::string DiskListText(uint64_t TotalSectors, bool Removable) {
  const double mb = static_cast<double>(TotalSectors) / 2048.0;
  std::string s = Removable ? "Removable Disk (" : "Fixed Disk (";
  if (mb < 1000) return s + Printf("%.2f MB)", mb);
  return s + Printf("%.2f GB)", mb / 1024.0);
}

std::string SectorReadErrorText(uint32_t Error, int Drive, uint64_t Lba, int Blocks) {
  return Printf("error no.%u\r\ndrv:%d LBA:%" PRIu64 " blocks:%d\r\n\r\nAbort, Retry or Ignore?", Error, Drive,
                static_cast<uint64_t>(Lba), Blocks);
}
