#include "app/WindowPlacement.h"

#include <algorithm>

#include "ui/Forms.h"

namespace {

// A monitor's rectangle, the work area the system reports for it, and the
// work area the window may fill.
struct TMonitorAreas {
  RECT Monitor{}, SystemWork{}, Work{};
};

// Wine's desktop shows its taskbar (once a tray icon exists) without taking
// it out of the work area it reports: a visible taskbar along an edge of the
// monitor is taken out here. Windows leaves it out of the reported area
// already, and then there is nothing to take.
RECT WithoutTaskbar(const RECT& Monitor, const RECT& Work) {
  RECT work = Work, bar{}, overlap{};
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  if (!tray || !IsWindowVisible(tray) || !GetWindowRect(tray, &bar) || !IntersectRect(&overlap, &bar, &work))
    return work;
  const bool across = bar.left <= Monitor.left && bar.right >= Monitor.right;
  const bool along = bar.top <= Monitor.top && bar.bottom >= Monitor.bottom;
  if (across && bar.bottom >= Monitor.bottom && bar.top > work.top) work.bottom = bar.top;
  else if (across && bar.top <= Monitor.top && bar.bottom < work.bottom) work.top = bar.bottom;
  else if (along && bar.right >= Monitor.right && bar.left > work.left) work.right = bar.left;
  else if (along && bar.left <= Monitor.left && bar.right < work.right) work.left = bar.right;
  return work;
}

bool AreasOf(HMONITOR Monitor, TMonitorAreas& Areas) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!Monitor || !GetMonitorInfoA(Monitor, &mi)) return false;
  Areas = {mi.rcMonitor, mi.rcWork, WithoutTaskbar(mi.rcMonitor, mi.rcWork)};
  return true;
}

// The work area of the monitor Bounds lie on; false when they lie on none
// (a monitor that has gone, a screen that shrank).
bool WorkAreaOf(const RECT& Bounds, TWorkArea& Area) {
  TMonitorAreas a;
  RECT visible{};
  if (!AreasOf(MonitorFromRect(&Bounds, MONITOR_DEFAULTTONULL), a) || !IntersectRect(&visible, &Bounds, &a.Work))
    return false;
  Area = {a.Work.left, a.Work.top, a.Work.right, a.Work.bottom};
  return true;
}

TWorkArea PrimaryWorkArea() {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT r{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) r = screen;
  r = WithoutTaskbar(screen, r);
  return {r.left, r.top, r.right, r.bottom};
}

// The window placement's normal bounds are in workspace coordinates: 0, 0
// is the top left of the work area the system reports for the monitor.
POINT WorkspaceOffset(HMONITOR Monitor) {
  TMonitorAreas a;
  if (!AreasOf(Monitor, a)) return {0, 0};
  return {a.SystemWork.left - a.Monitor.left, a.SystemWork.top - a.Monitor.top};
}

}  // namespace

TWindowGeometry FitToScreen(TForm& Form, const TWindowGeometry& G) {
  // From the styles rather than the window's sizes: a window of no size
  // has no client area to subtract.
  RECT frame{0, 0, 0, 0};
  HWND wnd = Form.Handle();
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(wnd, GWL_STYLE)), GetMenu(wnd) != nullptr,
                     static_cast<DWORD>(GetWindowLongA(wnd, GWL_EXSTYLE)));
  TWindowGeometry g = G;
  TWorkArea area;
  const RECT bounds{G.Left, G.Top, G.Left + std::max(G.Width, 1), G.Top + std::max(G.Height, 1)};
  if (!WorkAreaOf(bounds, area)) {
    area = PrimaryWorkArea();
    g.Left = area.Left + Config::DefaultLeft;
    g.Top = area.Top + Config::DefaultTop;
  }
  return FitWindowGeometry(g, area, frame.right - frame.left, frame.bottom - frame.top);
}

RECT NormalBounds(HWND Wnd, bool& Maximised) {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  RECT r{};
  if (!GetWindowPlacement(Wnd, &wp)) {
    GetWindowRect(Wnd, &r);
    Maximised = IsZoomed(Wnd) != 0;
    return r;
  }
  Maximised = IsZoomed(Wnd) || (IsIconic(Wnd) && (wp.flags & WPF_RESTORETOMAXIMIZED));
  const POINT off = WorkspaceOffset(MonitorFromWindow(Wnd, MONITOR_DEFAULTTOPRIMARY));
  r = wp.rcNormalPosition;
  OffsetRect(&r, off.x, off.y);
  return r;
}

// Maximising takes activation: in a run that must not, it is handed back
// at once.
void SetMaximisedPlacement(HWND Wnd, const TWindowGeometry& G) {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (!GetWindowPlacement(Wnd, &wp)) return;
  const RECT normal{G.Left, G.Top, G.Left + G.Width, G.Top + G.Height};
  const POINT off = WorkspaceOffset(MonitorFromRect(&normal, MONITOR_DEFAULTTOPRIMARY));
  wp.rcNormalPosition = {normal.left - off.x, normal.top - off.y, normal.right - off.x, normal.bottom - off.y};
  wp.flags = 0;
  const bool visible = IsWindowVisible(Wnd) != 0;
  const bool zoomed = IsZoomed(Wnd) != 0;
  // Maximised already: only the bounds it goes back to change.
  wp.showCmd = !visible ? SW_HIDE : zoomed ? SW_SHOWNA : SW_SHOWMAXIMIZED;
  RECT maximised{};
  if (zoomed) GetWindowRect(Wnd, &maximised);
  const HWND before = visible && Application->ShowWithoutActivation ? GetForegroundWindow() : nullptr;
  SetWindowPlacement(Wnd, &wp);
  // The placement also moves a maximised window to its maximised position,
  // pulled onto the work area: a window the system maximised with its
  // frame outside the screen would shift by the frame. It stays where the
  // system put it.
  RECT after{};
  if (zoomed && GetWindowRect(Wnd, &after) && !EqualRect(&after, &maximised))
    SetWindowPos(Wnd, nullptr, maximised.left, maximised.top, maximised.right - maximised.left,
                 maximised.bottom - maximised.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  if (before && before != Wnd) SetForegroundWindow(before);
}

void FitMaximisedSize(HWND Wnd, MINMAXINFO& Info) {
  TMonitorAreas a;
  if (!AreasOf(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST), a) || EqualRect(&a.Work, &a.SystemWork)) return;
  // The frame the system leaves outside its own work area, kept outside
  // ours; the position is relative to the monitor.
  const LONG left = (a.SystemWork.left - a.Monitor.left) - Info.ptMaxPosition.x;
  const LONG top = (a.SystemWork.top - a.Monitor.top) - Info.ptMaxPosition.y;
  const LONG extraX = Info.ptMaxSize.x - (a.SystemWork.right - a.SystemWork.left);
  const LONG extraY = Info.ptMaxSize.y - (a.SystemWork.bottom - a.SystemWork.top);
  Info.ptMaxPosition = {a.Work.left - a.Monitor.left - left, a.Work.top - a.Monitor.top - top};
  Info.ptMaxSize = {a.Work.right - a.Work.left + extraX, a.Work.bottom - a.Work.top + extraY};
}

bool RefitMaximised(HWND Wnd) {
  TMonitorAreas a;
  // Where the system's area is the whole of it, the system placed the window.
  if (!IsZoomed(Wnd) || !AreasOf(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST), a) ||
      EqualRect(&a.Work, &a.SystemWork))
    return false;
  // What the system offers a sizeable window maximised on the monitor,
  // made to fit as maximising does.
  const LONG fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  MINMAXINFO info{};
  info.ptMaxPosition = {a.SystemWork.left - a.Monitor.left - fx, a.SystemWork.top - a.Monitor.top - fy};
  info.ptMaxSize = {a.SystemWork.right - a.SystemWork.left + 2 * fx, a.SystemWork.bottom - a.SystemWork.top + 2 * fy};
  FitMaximisedSize(Wnd, info);
  const RECT want{a.Monitor.left + info.ptMaxPosition.x, a.Monitor.top + info.ptMaxPosition.y,
                  a.Monitor.left + info.ptMaxPosition.x + info.ptMaxSize.x,
                  a.Monitor.top + info.ptMaxPosition.y + info.ptMaxSize.y};
  RECT now{};
  if (!GetWindowRect(Wnd, &now) || EqualRect(&now, &want)) return false;
  SetWindowPos(Wnd, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return true;
}
