// The least debugger: starts a program under the debugging interface and
// reads every debug string it writes (WaitForDebugEvent, ReadProcessMemory,
// ContinueDebugEvent) until it ends; no window, no class of ours.
//   debug_loop.exe PROGRAM
// Prints "<events> <debug strings> <seconds inside the process>".
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>

#include "perf/BenchClock.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const double t0 = Seconds();
  std::string line = "\"" + std::string(argv[1]) + "\"";
  STARTUPINFOA startup;
  GetStartupInfoA(&startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(argv[1], line.data(), nullptr, nullptr, FALSE, DEBUG_PROCESS, nullptr, nullptr, &startup, &info))
    return 1;
  std::map<DWORD, HANDLE> processes;
  long events = 0, strings = 0;
  for (;;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, INFINITE)) return 1;
    ++events;
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        processes[event.dwProcessId] = event.u.CreateProcessInfo.hProcess;
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT:
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) status = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case OUTPUT_DEBUG_STRING_EVENT: {
        char text[261];
        SIZE_T got = 0;
        const SIZE_T size = event.u.DebugString.nDebugStringLength < sizeof text ? event.u.DebugString.nDebugStringLength
                                                                                 : sizeof text;
        if (ReadProcessMemory(processes[event.dwProcessId], event.u.DebugString.lpDebugStringData, text, size, &got))
          ++strings;
        break;
      }
      default:
        break;
    }
    const bool ended = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
    if (ended) processes.erase(event.dwProcessId);
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    if (ended && processes.empty()) break;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  std::printf("%ld %ld %.3f\n", events, strings, Seconds() - t0);
  return 0;
}
