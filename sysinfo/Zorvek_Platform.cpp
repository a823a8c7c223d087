#include "sysinfo/Zorvek_Routines.h"

#include "rtl/Registry.h"

uint8_t OSVersionCode = 0;
bool IsNT = false, Is95 = false, Is95OSR2 = false, Is98 = false, Is98SE = false, Is2000 = false,
     IsME = false, IsXP = false;
bool IsWin9xPlatform = false;
std::string CurrentUserName, CurrentComputerName, OSName, DeviceClassKey;

namespace {

int InitCount = 0;

// Runs the unit's initialization when the program starts.
struct TZorvekUnit {
  TZorvekUnit() { InitializeZorvekRoutines(); }
  ~TZorvekUnit() { FinalizeZorvekRoutines(); }
} ZorvekUnit;

OSVERSIONINFOA VersionInfo() {
  OSVERSIONINFOA VI{};
  VI.dwOSVersionInfoSize = sizeof VI;
  if (!GetVersionExA(&VI)) VI = OSVERSIONINFOA{};
  return VI;
}

}  // namespace

void InitializeZorvekRoutines() {
  if (InitCount++ != 0) return;
  OSVersionCode = GetOSVersionCode();
  const uint8_t C = OSVersionCode;
  IsNT = C == 5 || C == 6 || C == 7 || C == 9;
  Is95 = C == 1;
  Is95OSR2 = C == 2;
  Is98 = C == 3;
  Is98SE = C == 4;
  Is2000 = C == 7;
  IsME = C == 8;
  IsXP = C == 9;
  IsWin9xPlatform = VersionInfo().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
  CurrentUserName = ReadUserName();
  CurrentComputerName = ReadComputerName();
  OSName = OSNameOf(C);
  DeviceClassKey = IsNT ? "SYSTEM\\CurrentControlSet\\Control\\Class"
                        : "SYSTEM\\CurrentControlSet\\Services\\Class";
}

void FinalizeZorvekRoutines() {
  if (InitCount == 0 || --InitCount != 0) return;
  CurrentUserName.clear();
  CurrentComputerName.clear();
  OSName.clear();
  DeviceClassKey.clear();
}

uint8_t GetOSVersionCode() {
  const OSVERSIONINFOA VI = VersionInfo();
  return OSVersionCodeOf(VI.dwPlatformId, VI.dwMajorVersion, VI.dwMinorVersion,
                         TextToFirstNul(VI.szCSDVersion, sizeof VI.szCSDVersion));
}

std::string ReadComputerName() {
  char Buffer[256] = {};
  DWORD Size = 255;
  std::string Name;
  if (GetComputerNameA(Buffer, &Size)) Name = TextToFirstNul(Buffer, sizeof Buffer);
  TRegistry Reg(KEY_READ);
  Reg.SetRootKey(HKEY_LOCAL_MACHINE);
  if (Reg.OpenKeyReadOnly("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName") &&
      Reg.ValueExists("ComputerName")) {
    try {
      Name = Reg.ReadString("ComputerName");
    } catch (const ERegistryException&) {
      // A value of another type keeps the system's answer.
    }
  }
  return Name;
}

std::string ReadUserName() {
  char Buffer[256] = {};
  DWORD Size = 255;
  if (!GetUserNameA(Buffer, &Size)) return "";
  return TextToFirstNul(Buffer, sizeof Buffer);
}
