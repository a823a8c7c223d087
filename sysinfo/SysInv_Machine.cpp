#include "sysinfo/SysInv_Machine.h"

#include <cmath>

#include "rtl/Format.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

// A NUL-terminated text of the first megabyte, which Windows 9x maps into
// every process. Read only as far as the memory is committed and readable.
std::string ReadLowMemoryText(uintptr_t Address, size_t MaxLength = 255) {
  MEMORY_BASIC_INFORMATION MBI{};
  const void* P = reinterpret_cast<const void*>(Address);
  if (VirtualQuery(P, &MBI, sizeof MBI) != sizeof MBI || MBI.State != MEM_COMMIT) return "";
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  if (!(MBI.Protect & kReadable) || (MBI.Protect & PAGE_GUARD)) return "";
  const uintptr_t End = reinterpret_cast<uintptr_t>(MBI.BaseAddress) + MBI.RegionSize;
  const size_t Room = End - Address < MaxLength ? End - Address : MaxLength;
  return TextToFirstNul(P, Room);
}

}  // namespace

void TMachine::GetNTBIOSInfo() {
  TRegistry Reg(KEY_READ);
  if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System")) return;
  BIOSName = Reg.ReadString("Identifier");
  std::string Data;
  // A multi-line value: only its first line.
  BIOSCopyright = ReadBinaryValue(Reg, "SystemBiosVersion", 255, Data)
                      ? TextToFirstNul(Data.data(), Data.size())
                      : std::string();
  BIOSDate = Reg.ReadString("SystemBiosDate");
}

void TMachine::Get9xBIOSInfo() {
  BIOSName = ReadLowMemoryText(0xFE061);
  BIOSDate = ReadLowMemoryText(0xFFFF5);
  BIOSCopyright = ReadLowMemoryText(0xFE091);
  BIOSExtendedInfo = ReadLowMemoryText(0xFEC71);
}

void TMachine::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    const uint64_t Ticks = TickCount64();
    try {
      LastBoot = Now() - static_cast<double>(Ticks) / 1000.0 / 86400.0;
    } catch (const Exception&) {
      LastBoot = 0;
    }
    SystemUpTime = static_cast<double>(Ticks) / 1000.0;
    Name = ReadComputerName();
    User = ReadUserName();
    if (IsNT())
      GetNTBIOSInfo();
    else if (IsWin9xPlatform())
      Get9xBIOSInfo();
    BYTE Keys[256] = {};
    if (GetKeyboardState(Keys)) {
      // Exactly 1: toggled on and not held down.
      CapsLock = Keys[VK_CAPITAL] == 1;
      NumLock = Keys[VK_NUMLOCK] == 1;
      ScrollLock = Keys[VK_SCROLL] == 1;
    }
    std::string ClassKey;
    TStringList Values;
    ReadClassValues(DeviceClassKey(), "Computer", "DriverDesc", ClassKey, Values);
    Computer = Values.Count() > 0 ? Values[0] : std::string();
  });
}

void TMachine::GetUpTime() { SystemUpTime = static_cast<double>(TickCount64()) / 1000.0; }

void TMachine::WriteReport(TStringList& Report) const {
  Report.Add("[Machine]");
  Report.Add(Format("Name=%s", Name));
  Report.Add(Format("User=%s", User));
  Report.Add(Format("BIOS name=%s", BIOSName));
  Report.Add(Format("BIOS Copyright=%s", BIOSCopyright));
  Report.Add(Format("BIOS Date=%s", BIOSDate));
  Report.Add(Format("BIOS Extended info=%s", BIOSExtendedInfo));
  Report.Add(Format("Last Boot=%s", DateTimeToStr(LastBoot)));
  Report.Add(Format("System Up Time=%s",
                    FormatDuration(true, false, false, static_cast<int64_t>(std::llround(SystemUpTime)))));
  Report.Add(Format("Computer=%s", Computer));
}
