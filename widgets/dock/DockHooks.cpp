#include "widgets/dock/DockHooks.h"

#include <algorithm>
#include <memory>

#include "rtl/Errors.h"
#include "rtl/Format.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"
#include "widgets/dock/FloatingWindowParent.h"

namespace {

std::unique_ptr<TList> FloatingList;
const TMonitorTable* InjectedMonitors = nullptr;

BOOL CALLBACK CollectTopWindow(HWND Wnd, LPARAM Param) {
  reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Wnd);
  return TRUE;
}

BOOL CALLBACK CollectMonitor(HMONITOR Monitor, HDC, LPRECT, LPARAM Param) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoA(Monitor, &mi))
    reinterpret_cast<std::vector<TMonitorArea>*>(Param)->push_back(
        {{mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right, mi.rcMonitor.bottom},
         {mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom}});
  return TRUE;
}

TRectI DesktopWorkArea() {
  if (InjectedMonitors) return InjectedMonitors->DesktopWorkArea;
  RECT r;
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) return {r.left, r.top, r.right, r.bottom};
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The monitors with their work areas, asked through the functions found by
// name (they may be missing on older systems).
std::vector<TMonitorArea> Monitors() {
  if (InjectedMonitors) return InjectedMonitors->Monitors;
  std::vector<TMonitorArea> list;
  HMODULE user = GetModuleHandleA("user32.dll");
  if (!user || !GetProcAddress(user, "MonitorFromRect") || !GetProcAddress(user, "MonitorFromPoint") ||
      !GetProcAddress(user, "GetMonitorInfoA"))
    return list;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&list));
  return list;
}

}  // namespace

TList& FloatingWindowList() {
  if (!FloatingList) FloatingList = std::make_unique<TList>();
  return *FloatingList;
}

bool HasFloatingWindowList() { return FloatingList != nullptr; }

void ReleaseFloatingWindowListIfEmpty() {
  if (FloatingList && FloatingList->Count() == 0) FloatingList.reset();
}

void FlushPaintMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
    if (!PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchMessageA(&msg);
  }
}

HWND FindOtherTopWindow(HWND Except) {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectTopWindow, reinterpret_cast<LPARAM>(&windows));
  HWND topMost = nullptr;
  for (HWND w : windows) {
    if (w == Except || !IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
    if (!(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) return w;
    if (!topMost) topMost = w;
  }
  return topMost;
}

void RefreshFrame(TControl* Control) {
  auto* w = dynamic_cast<TWinControl*>(Control);
  if (w && w->HandleAllocated())
    SetWindowPos(w->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

TForm* MDIParentOf(TForm* Form) {
  if (!Form || Form->FormStyle() != TFormStyle::fsMDIChild || !Form->HandleAllocated() || !Screen) return Form;
  // An MDI child's window sits in the MDI client window of its parent form.
  HWND client = GetParent(Form->Handle());
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* f = Screen->Forms(i);
    if (f->FormStyle() == TFormStyle::fsMDIForm && f->HandleAllocated() && client && GetParent(client) == f->Handle())
      return f;
  }
  return Form;
}

TForm* FindOwnerForm(TControl* Control) {
  TForm* form = nullptr;
  for (TControl* c = Control; c; c = c->Parent())
    if (auto* f = dynamic_cast<TForm*>(c)) form = f;
  if (auto* floating = dynamic_cast<TFloatingWindowParent*>(form)) form = floating->ParentForm();
  return form;
}

TForm* FindOwnerFormOrFail(TControl* Control) {
  TForm* form = FindOwnerForm(Control);
  if (!form) throw EInvalidOperation(Format("Control '%s' has no parent window", Control->Name()));
  return form;
}

void SetMonitorTableForTest(const TMonitorTable* Table) { InjectedMonitors = Table; }

bool MultipleMonitors() {
  if (InjectedMonitors) return InjectedMonitors->Monitors.size() > 1;
  return GetSystemMetrics(SM_CMONITORS) > 1;
}

TRectI WorkAreaOfRect(const TRectI& R) {
  if (MultipleMonitors()) return NearestWorkArea(Monitors(), R, DesktopWorkArea());
  return DesktopWorkArea();
}

TRectI WorkAreaOfPoint(POINT P) { return WorkAreaOfRect({P.x, P.y, P.x + 1, P.y + 1}); }

int32_t SmallCaptionHeight() {
  // The small caption arrived with the new control styles (version 4).
  if (LOBYTE(LOWORD(GetVersion())) >= 4) return GetSystemMetrics(SM_CYSMCAPTION);
  return GetSystemMetrics(SM_CYCAPTION) - 1;
}

TFrameSize FloatingFrameSize(bool Resizable, bool WithCaption) {
  int32_t cx = GetSystemMetrics(Resizable ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
  int32_t cy = GetSystemMetrics(Resizable ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
  TFrameSize f{cx, cy, cx, cy};
  if (WithCaption) f.Top += SmallCaptionHeight();
  return f;
}

SIZE FloatingFrameTotal(bool Resizable, bool WithCaption) {
  TFrameSize f = FloatingFrameSize(Resizable, WithCaption);
  return {f.Left + f.Right, f.Top + f.Bottom};
}

SIZE DockedFrameTotal(bool Vertical, TDragHandleStyle Style) {
  TFrameSize f = DockedFrameSize(Vertical, Style);
  return {f.Left + f.Right, f.Top + f.Bottom};
}
