// Runs a program as the end-to-end tests do: started in a folder of the
// test's choosing, waited for up to a time-out, killed when it overruns.
#pragma once

#include <string>

#include "rtl/win32.h"

struct TProgramRun {
  bool Started = false;
  bool Finished = false;
  DWORD ExitCode = 99;
};

inline TProgramRun RunProgramIn(const std::string& Exe, const std::string& Arguments, const std::string& Folder,
                                DWORD TimeoutMs) {
  TProgramRun run;
  std::string commandLine = "\"" + Exe + "\" " + Arguments;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder.c_str(), &si, &pi))
    return run;
  run.Started = true;
  if (WaitForSingleObject(pi.hProcess, TimeoutMs) == WAIT_OBJECT_0) {
    run.Finished = true;
    GetExitCodeProcess(pi.hProcess, &run.ExitCode);
  } else {
    TerminateProcess(pi.hProcess, 99);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return run;
}
