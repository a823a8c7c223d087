#include "filetools/DiskSectors.h"

#include <cstring>
#include <vector>

#include "rtl/Files.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

TDiskImageMap& ImageMap() {
  static TDiskImageMap m;
  return m;
}
std::string& RomFixture() {
  static std::string s;
  return s;
}

std::string ImageFor(int Drive) { return ImageMap() ? ImageMap()(Drive) : std::string(); }

// The system's layouts, sized for the running platform.
struct TCountedWide {
  USHORT Length, MaximumLength;
  PWSTR Buffer;
};
struct TObjectAttributes {
  ULONG Length;
  HANDLE RootDirectory;
  TCountedWide* ObjectName;
  ULONG Attributes;
  PVOID SecurityDescriptor, SecurityQualityOfService;
};
using TZwOpenSection = LONG(WINAPI*)(HANDLE*, ACCESS_MASK, TObjectAttributes*);

}  // namespace

TDiskImageMap SetDiskImageMap(TDiskImageMap Map) {
  TDiskImageMap old = std::move(ImageMap());
  ImageMap() = std::move(Map);
  return old;
}

std::string SetRomFixture(std::string FileName) {
  std::string old = std::move(RomFixture());
  RomFixture() = std::move(FileName);
  return old;
}

bool GetDriveParameters(int Drive, TDriveParameters& Params) {
  if (!IsNT()) return false;
  const std::string image = ImageFor(Drive);
  if (ImageMap()) {
    // Under the seam only the mapped drives exist.
    if (image.empty()) return false;
    const int64_t size = FileSize(image);
    if (size < 512) return false;
    Params = DriveParametersFromGeometry(size / 512, 12, 1, 1, 512);
    return true;
  }
  const std::string device = DeviceNameForDrive(Drive);
  if (device.empty()) return false;
  TOwnedHandle h(CreateFileA(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (h.Get() == INVALID_HANDLE_VALUE) return false;
  DWORD got = 0;
  if (Drive < 2) DeviceIoControl(h.Get(), IOCTL_STORAGE_CHECK_VERIFY, nullptr, 0, nullptr, 0, &got, nullptr);
  DISK_GEOMETRY g{};
  if (!DeviceIoControl(h.Get(), IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &g, sizeof g, &got, nullptr)) return false;
  Params = DriveParametersFromGeometry(g.Cylinders.QuadPart, static_cast<int>(g.MediaType), g.TracksPerCylinder,
                                       g.SectorsPerTrack, g.BytesPerSector);
  return true;
}

namespace {

// The read itself; false with the system's reason in Error. The caller
// sets the reason once every handle is closed, so no clean-up call can
// overwrite it.
bool ReadSectorsFrom(int Drive, uint64_t Lba, int Count, const TSectorReadFailed& OnFailure, uint8_t* Dest,
                     DWORD& Error) {
  const std::string image = ImageFor(Drive);
  const std::string name = ImageMap() ? image : DeviceNameForDrive(Drive);
  if (name.empty()) {
    Error = ERROR_FILE_NOT_FOUND;
    return false;
  }
  TOwnedHandle h(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_WRITE | (image.empty() ? 0 : FILE_SHARE_READ),
                             nullptr, OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH, nullptr));
  if (h.Get() == INVALID_HANDLE_VALUE) {
    Error = GetLastError();
    return false;
  }
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(Lba * 512);  // 64-bit: disks past 2 TB too
  if (!SetFilePointerEx(h.Get(), at, nullptr, FILE_BEGIN)) {
    Error = GetLastError();
    return false;
  }
  bool ok = true;
  uint8_t sector[512];
  for (int i = 0; i < Count;) {
    DWORD got = 0;
    ok = ReadFile(h.Get(), sector, 512, &got, nullptr) && got == 512;
    if (ok) {
      std::memcpy(Dest, sector, 512);
      Dest += 512;
      ++i;
      continue;
    }
    // A read that succeeds short has met the end of the disk.
    Error = GetLastError();
    if (Error == ERROR_SUCCESS) Error = ERROR_HANDLE_EOF;
    if (!OnFailure) break;
    const TSectorReadAnswer answer = OnFailure(Error, Drive, Lba, Count);
    if (answer == TSectorReadAnswer::Retry) {
      LARGE_INTEGER again;
      again.QuadPart = static_cast<LONGLONG>((Lba + static_cast<uint64_t>(i)) * 512);
      SetFilePointerEx(h.Get(), again, nullptr, FILE_BEGIN);
      continue;
    }
    if (answer != TSectorReadAnswer::Ignore) break;
    // Ignore: the buffer as the failed read left it counts as read.
    std::memcpy(Dest, sector, 512);
    Dest += 512;
    ok = true;
    ++i;
  }
  return ok;
}

// The physical-memory section's status as the system's error code.
DWORD StatusToError(LONG Status) {
  using TRtlNtStatusToDosError = ULONG(WINAPI*)(LONG);
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  auto convert = ntdll ? reinterpret_cast<TRtlNtStatusToDosError>(
                             reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlNtStatusToDosError")))
                       : nullptr;
  return convert ? convert(Status) : ERROR_ACCESS_DENIED;
}

bool ReadRomFrom(uint8_t* Dest, DWORD& Error) {
  if (!RomFixture().empty()) {
    TOwnedHandle f(CreateFileA(RomFixture().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (f.Get() == INVALID_HANDLE_VALUE) {
      Error = GetLastError();
      return false;
    }
    std::vector<uint8_t> rom(0x10000);
    DWORD got = 0;
    if (!ReadFile(f.Get(), rom.data(), 0x10000, &got, nullptr) || got != 0x10000) {
      Error = GetLastError();
      if (Error == ERROR_SUCCESS) Error = ERROR_HANDLE_EOF;
      return false;
    }
    std::memcpy(Dest, rom.data(), 0x10000);
    return true;
  }
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  auto open = ntdll ? reinterpret_cast<TZwOpenSection>(reinterpret_cast<void*>(GetProcAddress(ntdll, "ZwOpenSection")))
                    : nullptr;
  if (!open) {
    Error = GetLastError();
    if (Error == ERROR_SUCCESS) Error = ERROR_PROC_NOT_FOUND;
    return false;
  }
  wchar_t name[] = L"\\Device\\PhysicalMemory";
  TCountedWide counted{static_cast<USHORT>(wcslen(name) * 2), static_cast<USHORT>(sizeof name), name};
  TObjectAttributes attributes{sizeof(TObjectAttributes), nullptr, &counted, 0x40, nullptr, nullptr};
  HANDLE section = nullptr;
  if (const LONG status = open(&section, SECTION_MAP_READ, &attributes); status != 0) {
    Error = StatusToError(status);
    return false;
  }
  TOwnedHandle owned(section);
  const void* view = MapViewOfFile(section, FILE_MAP_READ, 0, 0xF0000, 0x10000);
  if (!view) {
    Error = GetLastError();
    return false;
  }
  std::memset(Dest, 0, 0x10000);
  std::memcpy(Dest, view, 0x10000);
  UnmapViewOfFile(view);
  return true;
}

}  // namespace

bool ReadSectors(int Drive, uint64_t Lba, int Count, const TSectorReadFailed& OnFailure, uint8_t* Dest) {
  DWORD error = ERROR_SUCCESS;
  const bool ok = ReadSectorsFrom(Drive, Lba, Count, OnFailure, Dest, error);
  if (!ok) SetLastError(error);
  return ok;
}

bool ReadBiosRom(uint8_t* Dest) {
  DWORD error = ERROR_SUCCESS;
  const bool ok = ReadRomFrom(Dest, error);
  if (!ok) SetLastError(error);
  return ok;
}
