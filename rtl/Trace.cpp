#include "rtl/Trace.h"

#include <cstdio>

#include "rtl/win32.h"

namespace {

// FILETIME counts 100 ns units since 1601.
long long UnixMicroseconds(const FILETIME& T) {
  const unsigned long long v = (static_cast<unsigned long long>(T.dwHighDateTime) << 32) | T.dwLowDateTime;
  return static_cast<long long>(v / 10) - 11644473600000000LL;
}

void WriteLine(long long Micros, const char* Name) {
  char line[160];
  int n = std::snprintf(line, sizeof line, "prbw-trace %lld %s\n", Micros, Name);
  if (n <= 0) return;
  if (n >= static_cast<int>(sizeof line)) n = sizeof line - 1;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(n), &written, nullptr);
}

}  // namespace

bool trace_detail::ReadEnabled() {
  if (GetEnvironmentVariableA("PRBW_TRACE", nullptr, 0) == 0) return false;
  FILETIME created, exited, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
    WriteLine(UnixMicroseconds(created), "process");
  return true;
}

void TracePointOn(const char* Name) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  WriteLine(UnixMicroseconds(now), Name);
}
