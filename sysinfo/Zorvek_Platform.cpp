#include "sysinfo/Zorvek_Routines.h"

#include "rtl/Registry.h"

namespace {

OSVERSIONINFOA VersionInfo() {
  OSVERSIONINFOA VI{};
  VI.dwOSVersionInfoSize = sizeof VI;
  if (!GetVersionExA(&VI)) VI = OSVERSIONINFOA{};
  return VI;
}

const TOSVersion* Override = nullptr;

}  // namespace

const TOSVersion& OSVersion() {
  if (Override) return *Override;
  static const TOSVersion Version =
      OSVersionOfCode(GetOSVersionCode(), VersionInfo().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS);
  return Version;
}

TOSVersionOverride::TOSVersionOverride(TOSVersion Value) : FValue(std::move(Value)), FOuter(Override) {
  Override = &FValue;
}

TOSVersionOverride::~TOSVersionOverride() { Override = FOuter; }

const std::string& CurrentUserName() {
  static const std::string Name = ReadUserName();
  return Name;
}

const std::string& CurrentComputerName() {
  static const std::string Name = ReadComputerName();
  return Name;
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
