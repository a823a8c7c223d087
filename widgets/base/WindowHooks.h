// Thread-wide window hooks shared by reference count, and the thread's
// active-window test: what the docking tool windows and the flat buttons
// both need.
//
// Floating tool windows live outside their form and must hear of things
// that happen to other windows of the thread: the application activated or
// deactivated, their form shown, hidden or moved, their owner destroyed; a
// hot button must hear of the mouse leaving for another window. One set of
// hooks serves any number of registered callbacks, each hook installed
// while some callback that wants one of its kinds is registered.
#pragma once

#include <cstdint>

#include "rtl/win32.h"

// What a hook callback is told of.
enum THookKind : uint8_t {
  hkActivateApp = 0,     // WM_ACTIVATEAPP sent to a window of the thread
  hkWindowPosChanged,    // WM_WINDOWPOSCHANGED sent to a window of the thread
  hkDestroyWindow,       // a window of the thread about to be destroyed
  hkMouseMove,           // WM_MOUSEMOVE taken from the thread's queue
};
using THookKinds = uint8_t;  // bit (1 << kind)
constexpr THookKinds HookKindBit(THookKind Kind) { return static_cast<THookKinds>(1u << Kind); }

using THookCallback = void (*)(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);

// A callback registered again only counts up. DoNotInstall registers
// without installing any hook (the form is being designed).
void RegisterHookCallback(THookCallback Callback, THookKinds Kinds, bool DoNotInstall = false);
// Counts down; at 0 the entry goes and the hooks it installed are released.
void UnregisterHookCallback(THookCallback Callback);
// Whether the system hook serving Kind is installed (for tests).
bool HookInstalled(THookKind Kind);
// Removes every hook and the registry whatever their counters (program end).
void RemoveAllHooks();

// True when the thread has an active window.
bool AnyWindowActive();
