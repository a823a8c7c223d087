// The unattended policy: the one place that decides what becomes of a box
// in a run nobody watches ("/AUTOCLOSE" anywhere on the command line).
// Code that shows a box or a file dialog does not ask whether the run is
// unattended; while a TUnattendedPolicy lives, every message box is
// answered at once with the button that changes nothing, every file dialog
// is cancelled, and what they would have said goes to Report (the main
// form's status line) and, one line each, to standard error, where the
// script or the terminal that started the run reads it. Its windows show
// without taking activation or the keyboard focus.
#pragma once

#include <functional>
#include <string>

#include "rtl/win32.h"
#include "ui/Dialogs.h"
#include "ui/WinUtil.h"

// The answer to a box of the given MB_ flags when nobody is there: No,
// Cancel or Abort where the box has one, OK when it is the only button.
int UnattendedAnswer(UINT Flags);

class TUnattendedPolicy {
 public:
  using TReport = std::function<void(const std::string& Text)>;
  // Installs the policy over the message-box and file-dialog sinks.
  explicit TUnattendedPolicy(TReport OnReport);
  // Puts the previous sinks back.
  ~TUnattendedPolicy();
  TUnattendedPolicy(const TUnattendedPolicy&) = delete;
  TUnattendedPolicy& operator=(const TUnattendedPolicy&) = delete;

  // What the run would have told the user: to Report and standard error.
  void Report(const std::string& Text);

 private:
  TReport FReport;
  TMessageBoxSink FOldBoxSink;
  TFileDialogSink FOldDialogSink;
  bool FOldShowWithoutActivation = false;
};
