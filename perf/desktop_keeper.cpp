// Keeps Wine's virtual desktop open while the start-up or the snapshot
// benchmark runs.
// The desktop process ends about a second after the last program using
// the desktop has gone; one run's exit would close it, and the next run
// would wait for a new one to start, which no start on Windows does.
// Runs until the benchmark stops the prefix's server.
#include <windows.h>

int main() {
  // Asking for the desktop window makes this process one of its users.
  GetDesktopWindow();
  Sleep(INFINITE);
  return 0;
}
