// The system's error texts, in a file of their own: code that reports
// Windows errors links them without the user-interface helpers beside them.
#include "framework/Helpers.h"

#include "rtl/WinScope.h"
#include "rtl/win32.h"

#include "rtl/Format.h"

std::string NTErrorMessage(uint32_t Code) {
  // Network errors (2100 and up) have their texts in netmsg.dll, which a
  // system may lack.
  const TOwnedModule netmsg(LoadLibraryExA("netmsg.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE));
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  if (netmsg) flags |= FORMAT_MESSAGE_FROM_HMODULE;
  TOwnedLocal buffer;
  DWORD length = FormatMessageA(flags, netmsg.Get(), Code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                reinterpret_cast<char*>(buffer.Put()), 0, nullptr);
  std::string text;
  if (length && buffer) text.assign(static_cast<const char*>(buffer.Get()), length);
  if (!text.empty()) return Format("Error %d : %s", static_cast<int32_t>(Code), text);
  return Format("Error %d", static_cast<int32_t>(Code));
}

ENTException::ENTException(uint32_t Code) : Exception(NTErrorMessage(Code)), ErrorCode(Code) {}

ENTException ENTException::CreateLastError() { return ENTException(GetLastError()); }
