// Thread-wide window hooks shared by the docking tool windows, and the
// small helpers the toolbar family shares (active-window test, paint flush,
// other top-level window, owner forms, monitor work areas, frame metrics).
//
// Floating tool windows live outside their form and must hear of things
// that happen to other windows of the thread: the application activated or
// deactivated, their form shown, hidden or moved, their owner destroyed.
// One set of hooks serves any number of registered callbacks, each hook
// installed while some callback that wants one of its kinds is registered.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/Lists.h"
#include "rtl/win32.h"
#include "ui/UITypes.h"
#include "widgets/dock/DockLayout.h"

class TControl;
class TForm;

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

// The shared list of floating tool windows (created on demand, freed when
// emptied by ReleaseFloatingWindowList).
TList& FloatingWindowList();
bool HasFloatingWindowList();
void ReleaseFloatingWindowListIfEmpty();

// True when the thread has an active window.
bool AnyWindowActive();
// Dispatches the WM_PAINT messages waiting in the thread's queue; a
// WM_QUIT met is posted again and ends the flush.
void FlushPaintMessages();
// A visible, enabled top-level window of the thread other than Except, not
// top-most first; nullptr when there is none.
HWND FindOtherTopWindow(HWND Except);
// Makes the system recompute and redraw the control's frame.
void RefreshFrame(TControl* Control);
// The MDI parent form of an MDI child; any other form unchanged.
TForm* MDIParentOf(TForm* Form);
// The outermost form among the control's parents (a floating parent's own
// form in its place); nullptr when there is none.
TForm* FindOwnerForm(TControl* Control);
// The same, raising EInvalidOperation "Control '%s' has no parent window".
TForm* FindOwnerFormOrFail(TControl* Control);

// Monitors. Tests inject a table in place of the system's answers
// (nullptr restores the system).
struct TMonitorTable {
  std::vector<TMonitorArea> Monitors;  // empty: one monitor, WorkArea below
  TRectI DesktopWorkArea;
};
void SetMonitorTableForTest(const TMonitorTable* Table);
bool MultipleMonitors();
TRectI WorkAreaOfRect(const TRectI& R);
TRectI WorkAreaOfPoint(POINT P);

// Frame metrics.
int32_t SmallCaptionHeight();
// Left-top and right-bottom frame widths of a floating tool window.
TFrameSize FloatingFrameSize(bool Resizable, bool WithCaption);
SIZE FloatingFrameTotal(bool Resizable, bool WithCaption);
SIZE DockedFrameTotal(bool Vertical, TDragHandleStyle Style);
