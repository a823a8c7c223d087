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

namespace {

// Written whole, so lines of a run do not mix with another's output.
void WriteStandardError(const std::string& Text) {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (!handle || handle == INVALID_HANDLE_VALUE) return;
  const std::string line = Text + "\n";
  DWORD written = 0;
  WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

void TUnattendedPolicy::Report(const std::string& Text) {
  WriteStandardError(Text);
  if (FReport) FReport(Text);
}

TUnattendedPolicy::TUnattendedPolicy(TReport OnReport) : FReport(std::move(OnReport)) {
  // Its windows show beside whatever the user works in, which keeps the
  // keyboard.
  if (Application) {
    FOldShowWithoutActivation = Application->ShowWithoutActivation;
    Application->ShowWithoutActivation = true;
  }
  FOldBoxSink = SetMessageBoxSink([this](HWND, const std::string& Text, const std::string& Caption, UINT Flags) {
    // The caption tells which part spoke ("TEngines.GetInfo"), unless it is
    // only the program's title.
    const bool titled = Caption.empty() || (Application && Caption == Application->Title());
    Report(titled ? Text : Caption + ": " + Text);
    return UnattendedAnswer(Flags);
  });
  FOldDialogSink = SetFileDialogSink([this](TOpenDialog& Dialog, bool Save) {
    const std::string what = !Dialog.Title.empty() ? Dialog.Title : Save ? "Save As" : "Open";
    Report(what + ": no file chosen in an unattended run");
    return false;
  });
}

TUnattendedPolicy::~TUnattendedPolicy() {
  if (Application) Application->ShowWithoutActivation = FOldShowWithoutActivation;
  SetFileDialogSink(std::move(FOldDialogSink));
  SetMessageBoxSink(std::move(FOldBoxSink));
}
