// The helpers the docking code shares (the floating tool windows' list,
// paint flush, other top-level window, owner forms, monitor work areas,
// frame metrics). The window hooks the tool windows listen through are
// widgets/base/WindowHooks, shared with the flat buttons.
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

// The shared list of floating tool windows (created on demand, freed when
// emptied by ReleaseFloatingWindowList).
TList& FloatingWindowList();
bool HasFloatingWindowList();
void ReleaseFloatingWindowListIfEmpty();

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
