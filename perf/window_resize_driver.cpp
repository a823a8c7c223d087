// Starts a windowed program, waits for its main window, then resizes that
// window through 200 sizes (each SetWindowPos waits for the program to
// handle it) and waits until the program is idle again; prints the
// seconds the resizing took, then closes the program.
//   window_resize_driver.exe "command line" [title part]
// The same driver, the same sizes and the same wait serve both sides.
#include <cstdio>
#include <string>

#include "perf/BenchClock.h"
#include "rtl/win32.h"

namespace {

struct TFind {
  DWORD Pid;
  std::string Title;
  HWND Found = nullptr;
};

BOOL CALLBACK FindMain(HWND Wnd, LPARAM Param) {
  auto* f = reinterpret_cast<TFind*>(Param);
  DWORD pid = 0;
  GetWindowThreadProcessId(Wnd, &pid);
  if (pid != f->Pid || !IsWindowVisible(Wnd) || GetWindow(Wnd, GW_OWNER)) return TRUE;
  char text[256] = "";
  GetWindowTextA(Wnd, text, sizeof text);
  if (!f->Title.empty() && std::string(text).find(f->Title) == std::string::npos) return TRUE;
  f->Found = Wnd;
  return FALSE;
}

// Idle: the program's thread answers a message sent behind everything it
// had queued, and does so once more after its paints.
void WaitIdle(HWND Wnd) {
  DWORD_PTR r;
  for (int i = 0; i < 2; ++i) SendMessageTimeoutA(Wnd, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &r);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_resize_driver \"command line\" [title part]\n");
    return 2;
  }
  std::string cmd = argv[1];
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "cannot start %s (%lu)\n", cmd.c_str(), GetLastError());
    return 1;
  }
  WaitForInputIdle(pi.hProcess, 60000);
  TFind f{pi.dwProcessId, argc > 2 ? argv[2] : ""};
  for (int i = 0; i < 600 && !f.Found; ++i) {
    EnumWindows(FindMain, reinterpret_cast<LPARAM>(&f));
    if (!f.Found) Sleep(50);
  }
  if (!f.Found) {
    std::fprintf(stderr, "no main window of %s\n", cmd.c_str());
    TerminateProcess(pi.hProcess, 1);
    return 1;
  }
  HWND w = f.Found;
  ShowWindow(w, SW_RESTORE);
  SetWindowPos(w, nullptr, 20, 20, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  WaitIdle(w);
  Sleep(300);
  WaitIdle(w);
  const double t0 = Seconds();
  // 200 sizes, narrower and wider, shorter and taller, none repeated in a row.
  for (int i = 0; i < 200; ++i) {
    const int cx = 420 + (i * 37) % 500, cy = 320 + (i * 23) % 400;
    SetWindowPos(w, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  WaitIdle(w);
  UpdateWindow(w);
  WaitIdle(w);
  const double seconds = Seconds() - t0;
  PostMessageA(w, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::printf("%.4f\n", seconds);
  return 0;
}
