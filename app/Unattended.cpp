#include "app/Unattended.h"

#include "ui/Forms.h"

int UnattendedAnswer(UINT Flags) {
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

TUnattendedPolicy::TUnattendedPolicy(TReport Report) : FReport(std::move(Report)) {
  FOldBoxSink = SetMessageBoxSink([this](HWND, const std::string& Text, const std::string& Caption, UINT Flags) {
    // The caption tells which part spoke ("TEngines.GetInfo"), unless it is
    // only the program's title.
    const bool titled = Caption.empty() || (Application && Caption == Application->Title());
    if (FReport) FReport(titled ? Text : Caption + ": " + Text);
    return UnattendedAnswer(Flags);
  });
  FOldDialogSink = SetFileDialogSink([this](TOpenDialog& Dialog, bool Save) {
    const std::string what = !Dialog.Title.empty() ? Dialog.Title : Save ? "Save As" : "Open";
    if (FReport) FReport(what + ": no file chosen in an unattended run");
    return false;
  });
}

TUnattendedPolicy::~TUnattendedPolicy() {
  SetFileDialogSink(std::move(FOldDialogSink));
  SetMessageBoxSink(std::move(FOldBoxSink));
}
