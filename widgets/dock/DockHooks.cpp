#include "widgets/dock/DockHooks.h"

#include <algorithm>
#include <memory>

#include "rtl/Errors.h"
#include "rtl/Format.h"
#include "ui/Forms.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"
#include "widgets/dock/FloatingWindowParent.h"

namespace {

struct TCallbackEntry {
  THookCallback Callback;
  int Count;
  THookKinds Kinds;
  int Installed;  // registrations that raised the hooks' counters
};

struct TSystemHook {
  int HookId;
  int UseCount = 0;
  HHOOK Handle = nullptr;
};

LRESULT CALLBACK CallWndProcHook(int Code, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK CbtHook(int Code, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK GetMessageHook(int Code, WPARAM WParam, LPARAM LParam);

// Which system hook serves each kind: 0, 0, 1, 2.
constexpr int HookOfKind[4] = {0, 0, 1, 2};
TSystemHook Hooks[3] = {{WH_CALLWNDPROC}, {WH_CBT}, {WH_GETMESSAGE}};
constexpr HOOKPROC HookProcs[3] = {CallWndProcHook, CbtHook, GetMessageHook};

std::unique_ptr<std::vector<TCallbackEntry>> Registry;
std::unique_ptr<TList> FloatingList;
const TMonitorTable* InjectedMonitors = nullptr;

// The system hooks serving any of Kinds, each once.
uint8_t HooksOf(THookKinds Kinds) {
  uint8_t hooks = 0;
  for (int k = 0; k < 4; ++k)
    if (Kinds & (1u << k)) hooks |= static_cast<uint8_t>(1u << HookOfKind[k]);
  return hooks;
}

void RaiseHooks(THookKinds Kinds) {
  uint8_t hooks = HooksOf(Kinds);
  for (int h = 0; h < 3; ++h) {
    if (!(hooks & (1u << h))) continue;
    ++Hooks[h].UseCount;
    if (!Hooks[h].Handle) Hooks[h].Handle = SetWindowsHookExA(Hooks[h].HookId, HookProcs[h], nullptr, GetCurrentThreadId());
  }
}

void LowerHooks(THookKinds Kinds) {
  uint8_t hooks = HooksOf(Kinds);
  for (int h = 0; h < 3; ++h) {
    if (!(hooks & (1u << h)) || Hooks[h].UseCount == 0) continue;
    if (--Hooks[h].UseCount == 0 && Hooks[h].Handle) {
      UnhookWindowsHookEx(Hooks[h].Handle);
      Hooks[h].Handle = nullptr;
    }
  }
}

// Calls every callback wanting Kind. A callback may register or unregister
// callbacks while it runs, so the list is copied first and an entry gone
// meanwhile is skipped; what a callback raises is shown as a handler's
// failure is and never leaves the hook.
void CallCallbacks(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam) {
  if (!Registry) return;
  std::vector<THookCallback> wanted;
  for (const TCallbackEntry& e : *Registry)
    if (e.Kinds & HookKindBit(Kind)) wanted.push_back(e.Callback);
  for (THookCallback cb : wanted) {
    if (!Registry || std::none_of(Registry->begin(), Registry->end(), [cb](auto& e) { return e.Callback == cb; }))
      continue;
    try {
      cb(Kind, Wnd, WParam, LParam);
    } catch (...) {
      HandleUIException();
    }
  }
}

LRESULT CALLBACK CallWndProcHook(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (m->message == WM_ACTIVATEAPP) CallCallbacks(hkActivateApp, m->hwnd, m->wParam, m->lParam);
    else if (m->message == WM_WINDOWPOSCHANGED) CallCallbacks(hkWindowPosChanged, m->hwnd, m->wParam, m->lParam);
  }
  return CallNextHookEx(Hooks[0].Handle, Code, WParam, LParam);
}

LRESULT CALLBACK CbtHook(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_DESTROYWND) CallCallbacks(hkDestroyWindow, reinterpret_cast<HWND>(WParam), 0, 0);
  return CallNextHookEx(Hooks[1].Handle, Code, WParam, LParam);
}

LRESULT CALLBACK GetMessageHook(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION) {
    const auto* m = reinterpret_cast<const MSG*>(LParam);
    if (m->message == WM_MOUSEMOVE) CallCallbacks(hkMouseMove, m->hwnd, m->wParam, m->lParam);
  }
  return CallNextHookEx(Hooks[2].Handle, Code, WParam, LParam);
}

// At program end the hooks go whatever their counters.
struct THookCleanup {
  ~THookCleanup() { RemoveAllHooks(); }
} HookCleanup;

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

void RegisterHookCallback(THookCallback Callback, THookKinds Kinds, bool DoNotInstall) {
  if (!Registry) Registry = std::make_unique<std::vector<TCallbackEntry>>();
  auto it = std::find_if(Registry->begin(), Registry->end(), [&](auto& e) { return e.Callback == Callback; });
  if (it != Registry->end()) {
    ++it->Count;
  } else {
    Registry->push_back({Callback, 1, Kinds, 0});
    it = Registry->end() - 1;
  }
  if (!DoNotInstall) {
    ++it->Installed;
    RaiseHooks(it->Kinds);
  }
}

void UnregisterHookCallback(THookCallback Callback) {
  if (!Registry) return;
  auto it = std::find_if(Registry->begin(), Registry->end(), [&](auto& e) { return e.Callback == Callback; });
  if (it == Registry->end()) return;
  // Only a registration that raised the counters lowers them: one made
  // without installing must not release hooks others still use.
  if (it->Installed > 0) {
    --it->Installed;
    LowerHooks(it->Kinds);
  }
  if (--it->Count <= 0) Registry->erase(it);
  if (Registry->empty()) Registry.reset();
}

bool HookInstalled(THookKind Kind) { return Hooks[HookOfKind[Kind]].Handle != nullptr; }

void RemoveAllHooks() {
  for (TSystemHook& h : Hooks) {
    if (h.Handle) UnhookWindowsHookEx(h.Handle);
    h.Handle = nullptr;
    h.UseCount = 0;
  }
  Registry.reset();
}

TList& FloatingWindowList() {
  if (!FloatingList) FloatingList = std::make_unique<TList>();
  return *FloatingList;
}

bool HasFloatingWindowList() { return FloatingList != nullptr; }

void ReleaseFloatingWindowListIfEmpty() {
  if (FloatingList && FloatingList->Count() == 0) FloatingList.reset();
}

bool AnyWindowActive() { return GetActiveWindow() != nullptr; }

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
