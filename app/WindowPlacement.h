// Where the main window goes on the screen: the work area of its monitor,
// stored bounds fitted to it, the bounds a maximised window goes back to,
// and the room a maximised window fills.
#pragma once

#include "framework/BrelConfig.h"
#include "rtl/win32.h"

class TForm;

// Stored geometry fitted to the work area of the monitor it lies on;
// bounds on no monitor's work area keep their size but not their place,
// which is the default one on the main monitor.
TWindowGeometry FitToScreen(TForm& Form, const TWindowGeometry& G);

// The bounds the window has, or goes back to when restored from maximised
// or minimised, in screen coordinates, and whether it is maximised or goes
// back to maximised (minimised, or hidden in the tray, from maximised).
RECT NormalBounds(HWND Wnd, bool& Maximised);

// Sets the bounds a maximised window is restored to and maximises it on
// the monitor they lie on, in its work area; hidden when it is in the
// tray.
void SetMaximisedPlacement(HWND Wnd, const TWindowGeometry& G);

// WM_GETMINMAXINFO: the maximised window fills its monitor's work area,
// never the taskbar.
void FitMaximisedSize(HWND Wnd, MINMAXINFO& Info);

// A maximised window put back on its monitor's work area when that changed
// after it was maximised (the taskbar appeared); false when nothing moved.
bool RefitMaximised(HWND Wnd);
