// The program the start monitor's tests watch: loads the DLL beside it,
// talks through the debugger, raises a breakpoint and an exception of its
// own, ends a thread with code 42, unloads the DLL and exits with code 3.
// With PRBW_CHILD_WAIT set it waits for that named event before exiting
// and then sets PRBW_CHILD_WAIT + "-done"; with PRBW_CHILD_SPAWN set it
// first runs a copy of itself (argument "grandchild", which exits at once
// with code 5) to its end.
#include <windows.h>

#include <string>

namespace {

constexpr DWORD OwnCode = 0xE0001234;
bool Handled = false;

LONG CALLBACK OwnHandler(EXCEPTION_POINTERS* Info) {
  if (Info->ExceptionRecord->ExceptionCode != OwnCode) return EXCEPTION_CONTINUE_SEARCH;
  Handled = true;
  return EXCEPTION_CONTINUE_EXECUTION;
}

DWORD WINAPI Worker(void*) { return 42; }

std::string Folder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of('\\') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "grandchild") return 5;
  if (GetEnvironmentVariableA("PRBW_CHILD_SPAWN", nullptr, 0)) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = "\"" + std::string(self) + "\" grandchild";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      WaitForSingleObject(info.hProcess, INFINITE);
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
      OutputDebugStringA("child: grandchild ended");
    }
  }
  HMODULE dll = LoadLibraryA((Folder() + "prbw_debugchild_dll.dll").c_str());
  OutputDebugStringA(dll ? "child: dll loaded" : "child: dll missing");
  OutputDebugStringA((std::string(300, 'x') + "END").c_str());
  DebugBreak();
  AddVectoredExceptionHandler(1, OwnHandler);
  RaiseException(OwnCode, 0, 0, nullptr);
  OutputDebugStringA(Handled ? "child: exception handled" : "child: exception not seen");
  HANDLE thread = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  if (dll) FreeLibrary(dll);
  char name[200];
  if (GetEnvironmentVariableA("PRBW_CHILD_WAIT", name, sizeof name)) {
    OutputDebugStringA("child: waiting");
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, name);
    if (go) WaitForSingleObject(go, 30000);
    HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, (std::string(name) + "-done").c_str());
    if (done) SetEvent(done);
  }
  return 3;
}
