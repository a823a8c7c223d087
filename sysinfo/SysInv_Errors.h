// The GetInfo error convention of the inventory classes: an exception of the
// class library's family raised while gathering is handed to the error sink
// with the caption "<class>.<operation>" and swallowed, so one failing area
// does not stop the others. Anything else passes on to the caller.
//
// The engine shows nothing itself: the program puts a sink in place that
// shows the box through the user interface (app/), tools and tests put
// their own. With no sink the error is dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Object.h"

// Receives the message text and the caption ("TCPU.GetInfo").
using TGetInfoErrorSink = std::function<void(const std::string& Text, const std::string& Caption)>;

// Replaces the sink and returns the one before; an empty sink drops errors.
TGetInfoErrorSink SetGetInfoErrorSink(TGetInfoErrorSink Sink);

void ShowGetInfoError(const TObject& Sender, const char* Operation, const Exception& E);
// Hands one failure to the sink as it stands.
void ShowGetInfoError(const std::string& Text, const std::string& Caption);

// A gather on a thread of its own shows no box there: while Held is set on
// a thread, that thread's failures are appended to it, in order, for the
// thread that shows boxes to pass on later. nullptr ends it.
struct THeldGetInfoError {
  std::string Text;
  std::string Caption;
};
void HoldGetInfoErrors(std::vector<THeldGetInfoError>* Held);

// Runs Body under the convention above.
template <class F>
void GuardGetInfo(const TObject& Sender, const char* Operation, F&& Body) {
  try {
    Body();
  } catch (const Exception& E) {
    ShowGetInfoError(Sender, Operation, E);
  }
}
