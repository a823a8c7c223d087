// The GetInfo error convention of the inventory classes: an exception of the
// class library's family raised while gathering is shown to the user with
// the caption "<class>.<operation>" and swallowed, so one failing area does
// not stop the others. Anything else passes on to the caller.
#pragma once

#include <functional>
#include <string>

#include "rtl/Errors.h"
#include "rtl/Object.h"

// Receives the message text and the caption ("TCPU.GetInfo").
using TGetInfoErrorSink = std::function<void(const std::string& Text, const std::string& Caption)>;

// Replaces the sink and returns the one before; an empty sink restores the
// default, a message box with no owner window, MB_OK | MB_ICONERROR.
TGetInfoErrorSink SetGetInfoErrorSink(TGetInfoErrorSink Sink);

void ShowGetInfoError(const TObject& Sender, const char* Operation, const Exception& E);

// Runs Body under the convention above.
template <class F>
void GuardGetInfo(const TObject& Sender, const char* Operation, F&& Body) {
  try {
    Body();
  } catch (const Exception& E) {
    ShowGetInfoError(Sender, Operation, E);
  }
}
