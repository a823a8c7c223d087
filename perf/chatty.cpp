// A chatty program for the start monitor's benchmark: writes CHATTY_LINES
// (default 20000) debug strings, "line <n> of <count>", then ends.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
  char value[32];
  const int count = GetEnvironmentVariableA("CHATTY_LINES", value, sizeof value) ? std::atoi(value) : 20000;
  char line[64];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, "line %d of %d", i, count);
    OutputDebugStringA(line);
  }
  return 0;
}
