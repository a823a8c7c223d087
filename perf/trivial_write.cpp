// The peers of the main job's benchmarks, run under the same Wine prefix
// and session as prbw.exe:
// - trivial_write: the least a Win32 program does to leave a file behind
//   (start, write one line, exit);
// - trivial_window (built with TRIVIAL_WINDOW): the least windowed program
//   with prbw.exe's imports: the same DLLs loaded, one window shown and
//   painted once, the line written, the window destroyed.
#ifdef TRIVIAL_WINDOW
#include <winsock2.h>
#endif
#include <windows.h>
#ifdef TRIVIAL_WINDOW
#include <commctrl.h>
#include <iphlpapi.h>
#include <mswsock.h>
#include <commdlg.h>
#include <lm.h>
#include <mmsystem.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <urlmon.h>
#include <winnetwk.h>
#include <wininet.h>
#include <winspool.h>
#include <winternl.h>

namespace {
// One function of each DLL prbw.exe imports, so the loader maps them all
// (perf/prbw_sh_bench.sh compares the two import lists).
void* volatile Imports[] = {
    reinterpret_cast<void*>(&RegOpenKeyExA),   reinterpret_cast<void*>(&InitCommonControlsEx),
    reinterpret_cast<void*>(&GetOpenFileNameA), reinterpret_cast<void*>(&WNetGetUserA),
    reinterpret_cast<void*>(&AlphaBlend),      reinterpret_cast<void*>(&NetApiBufferFree),
    reinterpret_cast<void*>(&CoInitialize),    reinterpret_cast<void*>(&SysAllocString),
    reinterpret_cast<void*>(&EnumProcesses),   reinterpret_cast<void*>(&SHGetFileInfoA),
    reinterpret_cast<void*>(&PathFileExistsA), reinterpret_cast<void*>(&URLDownloadToFileA),
    reinterpret_cast<void*>(&GetFileVersionInfoSizeA), reinterpret_cast<void*>(&InternetOpenA),
    reinterpret_cast<void*>(&timeGetTime),     reinterpret_cast<void*>(&EnumPrintersA),
    reinterpret_cast<void*>(&WSAStartup),      reinterpret_cast<void*>(&CreateFontA),
    reinterpret_cast<void*>(&RtlNtStatusToDosError), reinterpret_cast<void*>(&GetNetworkParams),
    reinterpret_cast<void*>(&TransmitFile),
};

bool Painted = false;

LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
  if (Msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(Wnd, &ps);
    EndPaint(Wnd, &ps);
    Painted = true;
    return 0;
  }
  return DefWindowProcA(Wnd, Msg, W, L);
}
}  // namespace
#endif

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR CmdLine, int) {
  if (!CmdLine || !*CmdLine) return 2;
#ifdef TRIVIAL_WINDOW
  if (!Imports[0]) return 3;
  WNDCLASSA cls{};
  cls.lpfnWndProc = WindowProc;
  cls.hInstance = Instance;
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = "TrivialWindow";
  RegisterClassA(&cls);
  HWND wnd = CreateWindowA("TrivialWindow", "Trivial", WS_OVERLAPPEDWINDOW, 0, 0, 601, 416, nullptr, nullptr,
                           Instance, nullptr);
  if (!wnd) return 1;
  ShowWindow(wnd, SW_SHOW);
  UpdateWindow(wnd);
  MSG msg;
  while (!Painted && GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
#else
  (void)Instance;
#endif
  HANDLE f = CreateFileA(CmdLine, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  static const char Line[] = "[Machine]\r\n";
  DWORD written = 0;
  const BOOL ok = WriteFile(f, Line, sizeof Line - 1, &written, nullptr);
  CloseHandle(f);
#ifdef TRIVIAL_WINDOW
  DestroyWindow(wnd);
#endif
  return ok ? 0 : 1;
}
