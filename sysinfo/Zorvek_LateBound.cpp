#include "sysinfo/Zorvek_Routines.h"

uint64_t TickCount64() {
  using TGetTickCount64 = ULONGLONG(WINAPI*)();
  static const TGetTickCount64 Fn = reinterpret_cast<TGetTickCount64>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
  return Fn ? Fn() : GetTickCount();
}
