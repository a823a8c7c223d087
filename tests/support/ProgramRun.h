// Runs a program as the end-to-end tests do: started in a folder of the
// test's choosing, waited for up to a time-out, killed when it overruns.
// What it writes to standard error is kept for the test to read.
#pragma once

#include <string>

#include "rtl/win32.h"

struct TProgramRun {
  bool Started = false;
  bool Finished = false;
  DWORD ExitCode = 99;
  DWORD ProcessId = 0;
  std::string ErrorOutput;  // its standard error, whole
};

inline TProgramRun RunProgramIn(const std::string& Exe, const std::string& Arguments, const std::string& Folder,
                                DWORD TimeoutMs) {
  TProgramRun run;
  std::string commandLine = "\"" + Exe + "\" " + Arguments;
  // Standard error into a file of its own, shared with the child: its
  // writes move the position this process reads back from.
  char tempFolder[MAX_PATH], errorFile[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, tempFolder) || !GetTempFileNameA(tempFolder, "err", 0, errorFile)) return run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE error = CreateFileA(errorFile, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (error == INVALID_HANDLE_VALUE) return run;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = error;
  PROCESS_INFORMATION pi{};
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, Folder.c_str(), &si, &pi)) {
    run.Started = true;
    run.ProcessId = pi.dwProcessId;
    if (WaitForSingleObject(pi.hProcess, TimeoutMs) == WAIT_OBJECT_0) {
      run.Finished = true;
      GetExitCodeProcess(pi.hProcess, &run.ExitCode);
    } else {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    SetFilePointer(error, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(error, buffer, sizeof buffer, &read, nullptr) && read > 0) run.ErrorOutput.append(buffer, read);
  }
  CloseHandle(error);
  DeleteFileA(errorFile);
  return run;
}

// How many names Folder (ending in a backslash) holds: a run that must write
// nothing leaves the count as it was.
inline size_t FolderEntries(const std::string& Folder) {
  size_t n = 0;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((Folder + "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do ++n;
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}
