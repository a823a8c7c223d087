// Layout and texts of the read-only hex dumps and of the disk sector and
// ROM readers: everything about them that needs no window. Portable.
#pragma once

#include <cstdint>
#include <string>

struct THexDumpLayout {
  int VisibleLines = 0;
  int BytesPerLine = 1;
  int64_t LineCount = 0;
};

// The lines and bytes per line a client area of the given size shows;
// AddressColumns characters go to the address column (0 when hidden).
THexDumpLayout HexDumpLayout(int ClientWidth, int ClientHeight, int CharWidth, int LineHeight, int AddressColumns,
                             bool ShowCharacters, int64_t DataSize);
// Characters of the address column: an offset ("%.3x:" up to eight digits)
// or a memory address (two digits a byte of a pointer), then ':' and a gap.
int HexDumpAddressColumns(bool Offsets);
// The hex column of Count bytes: two upper-case digits and a tab each.
std::string HexDumpHexText(const uint8_t* Bytes, int Count);
// Address texts: the memory address of a line (16 digits on 64-bit) and
// the offset of a line within its block ("%.3x:").
std::string HexDumpAddressText(const void* Address);
std::string HexDumpOffsetText(int64_t Offset);
// The top line after a scroll-bar code (0 line up, 1 line down, 2 page up,
// 3 page down, 4/5 thumb to Position, others keep it), within the lines.
int64_t HexDumpScroll(int64_t Top, int Code, int64_t Position, int VisibleLines, int64_t LineCount);

// Disks by the numbers of the BIOS disk services: 0 and 1 the floppies,
// 0x80 and up the hard disks. "" when the number has no device.
std::string DeviceNameForDrive(int Drive);

// The drive parameter table as the enhanced disk services return it.
#pragma pack(push, 1)
struct TDriveParameters {
  uint16_t BufferSize;
  uint16_t InfoFlags;
  uint32_t Cylinders;
  uint32_t Heads;
  uint32_t SectorsPerTrack;
  uint64_t TotalSectors;
  uint16_t BytesPerSector;
  uint32_t ConfigPointer;
};
#pragma pack(pop)
static_assert(sizeof(TDriveParameters) == 30);

// From the system's geometry: media type, 64-bit cylinders and the rest.
TDriveParameters DriveParametersFromGeometry(int64_t Cylinders, int MediaType, uint32_t TracksPerCylinder,
                                             uint32_t SectorsPerTrack, uint32_t BytesPerSector);
// Total sectors from the geometry in 64 bits: disks of 2^32 sectors and
// more keep their true size.
uint64_t GeometryTotalSectors(int64_t Cylinders, uint32_t Heads, uint32_t SectorsPerTrack);
// "Fixed Disk (37.26 GB)" and the like.
std::string DiskListText(uint64_t TotalSectors, bool Removable);
// The text of the box asking what to do about a failed sector read.
std::string SectorReadErrorText(uint32_t Error, int Drive, uint64_t Lba, int Blocks);
