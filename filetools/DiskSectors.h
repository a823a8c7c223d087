// Raw disk sectors by BIOS drive number, and the BIOS ROM image, read
// through the NT device and section objects.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "filetools/HexDumpLayout.h"

// False without the NT family or when the device gives no geometry.
bool GetDriveParameters(int Drive, TDriveParameters& Params);
// What a caller wants done about a failed sector read.
enum class TSectorReadAnswer { Abort, Retry, Ignore };
// Asked for each failed read with the system's reason and the request
// (drive, first sector, count); the reader itself shows nothing.
using TSectorReadFailed = std::function<TSectorReadAnswer(uint32_t Error, int Drive, uint64_t Lba, int Count)>;
// Count 512-byte sectors from Lba into Dest. A failed read asks OnFailure
// (without one it stops there): Retry reads the sector again, Ignore
// counts it as read. The result of the last read; after false the
// system's reason is in GetLastOSError.
bool ReadSectors(int Drive, uint64_t Lba, int Count, const TSectorReadFailed& OnFailure, uint8_t* Dest);
// 64 KB of physical memory at 0xF0000 into Dest; false when the section
// cannot be opened or mapped (Dest is then untouched, and the system's
// reason is in GetLastOSError).
bool ReadBiosRom(uint8_t* Dest);
// The section ReadBiosRom maps, for the user's messages.
inline constexpr const char* BiosRomDevice = "\\Device\\PhysicalMemory";

// Test seams. A map from drive number to a disk image file (the geometry
// then comes from the image's size; while a map is set, a drive it maps
// to "" does not exist), and a file
// standing for the ROM ("" = physical memory).
using TDiskImageMap = std::function<std::string(int Drive)>;
TDiskImageMap SetDiskImageMap(TDiskImageMap Map);
std::string SetRomFixture(std::string FileName);
