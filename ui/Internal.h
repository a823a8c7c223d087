// Links between the files of the class library that are not public API.
#pragma once

#include <string>

#include "rtl/win32.h"
#include "ui/UITypes.h"

class TPopupMenu;
class TControl;
class TWinControl;

// Forms.cpp: an exception escaped a window procedure or event; show it and go on.
void HandleUIException();
// Forms.cpp: the screen-wide cursor (crDefault when none is forced).
TCursor ScreenCursorOverride();
// Control.cpp: the system cursor of a TCursor value.
HCURSOR CursorHandle(TCursor Cursor);
// Menus.cpp: menu commands and owner-drawn menu items.
bool DispatchMenuCommand(UINT Id);
bool DispatchMenuDrawItem(DRAWITEMSTRUCT* Item);
bool DispatchMenuMeasureItem(MEASUREITEMSTRUCT* Item);
void PopupMenuAt(TPopupMenu* Menu, TControl* Control, int32_t ScreenX, int32_t ScreenY);
// WinUtil.cpp: the link FindControl follows, made when a control's window
// is made and dropped when it goes.
void LinkControl(HWND Wnd, TWinControl* Control);
void UnlinkControl(HWND Wnd);
// ExtCtrls.cpp, Control.cpp: the property of a spin edit's up-down window
// that holds its edit (a TWinControl*): the arrows are no control of ours,
// so the parent finds the edit their notices are for through it.
inline constexpr const char* kSpinOwnerProp = "PrbwSpinOwner";
// Control.cpp: the shared tooltip window for hints.
HWND HintWindow();
// ListView.cpp, TreeView.cpp: the text answer of a display-info notification.
inline void CopyText(const std::string& S, char* Buffer, int Size) {
  if (!Buffer || Size <= 0) return;
  lstrcpynA(Buffer, S.c_str(), Size);
}
