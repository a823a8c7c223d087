#include "widgets/base/WindowHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/Internal.h"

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

bool AnyWindowActive() { return GetActiveWindow() != nullptr; }
