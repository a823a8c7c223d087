// Hidden message-only windows that deliver messages to a function, for
// objects that need a window of their own (timers, thread synchronisation).
// The window belongs to the thread that makes it and receives messages only
// while that thread pumps them. Windows only.
#pragma once

#include <functional>

#include "rtl/win32.h"

// Returns the result of the handler; unhandled messages should go to
// DefWindowProcA.
using TWndMethod = std::function<LRESULT(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)>;

// nullptr when the window cannot be made.
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Wnd);
