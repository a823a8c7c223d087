// Keeps a prefix's Wine virtual desktop open between the programs that use
// it. The desktop process ends about a second after the last program using
// the desktop has gone; a run's exit would close it, and the next run would
// wait for a new one to start, which no start on Windows does.
//   desktop_keeper               until the prefix's server is stopped
//   desktop_keeper SECONDS       until no other program has run in the
//                                prefix for that long
// The second form holds a prbw.sh session: as a program of the prefix it
// also keeps the server, so the session ends when this does.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>

namespace {

// Wine's own processes of every session: they run whether or not a
// program does.
bool IsSessionProcess(const char* exe) {
  static const char* const kNames[] = {"explorer.exe", "services.exe", "winedevice.exe", "plugplay.exe",
                                       "svchost.exe", "rpcss.exe", "conhost.exe"};
  for (const char* name : kNames)
    if (lstrcmpiA(exe, name) == 0) return true;
  return false;
}

bool OtherProgramRuns() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // Unknown is taken as busy: the session must not end under a program.
  if (snapshot == INVALID_HANDLE_VALUE) return true;
  const DWORD self = GetCurrentProcessId();
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
    found = entry.th32ProcessID != self && !IsSessionProcess(entry.szExeFile);
  CloseHandle(snapshot);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  // Asking for the desktop window makes this process one of its users.
  GetDesktopWindow();
  if (argc < 2) {
    Sleep(INFINITE);
    return 0;
  }
  const long idle_limit = std::strtol(argv[1], nullptr, 10);
  long idle = 0;
  while (idle < idle_limit) {
    Sleep(1000);
    idle = OtherProgramRuns() ? 0 : idle + 1;
  }
  return 0;
}
