// Small Win32 helpers shared by the visual class library: colour
// conversion, the one replaceable message-box sink, and the link between a
// window handle and the control object that owns it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "ui/UITypes.h"

class TWinControl;

// 0x00BBGGRR for a colour, resolving system colours with GetSysColor.
COLORREF ColorToRGB(TColor Color);

// Every message box of the program goes through this sink, so tests can
// answer boxes without a real window appearing. The default calls
// MessageBoxA. Returns the button pressed (IDOK, IDYES ...).
using TMessageBoxSink = std::function<int(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags)>;
// Installs Sink (nullptr restores the default) and returns the previous one.
TMessageBoxSink SetMessageBoxSink(TMessageBoxSink Sink);
int ShowMessageBox(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags);

// The control object of a window made by this library, nullptr for others.
TWinControl* FindControl(HWND Wnd);

// Raised when a window cannot be made; the message names the class and the
// system error.
PRBW_EXCEPTION(EWin32Error, Exception);
[[noreturn]] void RaiseLastWin32Error(const std::string& What);

// TStrings <-> plain vectors, for the property tables.
std::vector<std::string> StringsToVector(const TStrings& S);
void AssignVector(TStrings& S, const std::vector<std::string>& V);

// The frame AdjustWindowRectEx puts around a client area of these styles
// (negative left and top). Styles with no border, edge or menu have none;
// they are answered without the call, which reads the system's
// non-client metrics every time and runs for every layout of a control
// that has no window yet.
RECT WindowFrame(DWORD Style, DWORD ExStyle, bool Menu);

// Makes sure the common controls are registered (once).
void InitCommonControlsOnce();
