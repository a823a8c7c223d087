#include "shell/Help.h"

#include <memory>

#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "shell/HelpForms.h"
#include "shell/ShellText.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

#include <htmlhelp.h>

namespace {

using THtmlHelpA = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

THtmlHelpA HtmlHelpEntry() {
  static THtmlHelpA entry = [] {
    HMODULE lib = LoadLibraryA("hhctrl.ocx");
    return lib ? reinterpret_cast<THtmlHelpA>(reinterpret_cast<void*>(GetProcAddress(lib, "HtmlHelpA"))) : nullptr;
  }();
  return entry;
}

// Why FileName cannot be help, or "" when it looks like a help file. The
// viewer says nothing about a file it cannot open, so it is checked first.
std::string HelpFileProblem(const std::string& FileName) {
  const DWORD attributes = GetFileAttributesA(FileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
      return "the file does not exist";
    return "it cannot be reached (error " + std::to_string(error) + ")";
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder";
  TOwnedHandle file(CreateFileA(FileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return "it cannot be read (error " + std::to_string(GetLastError()) + ")";
  char header[HelpFileHeaderBytes];
  DWORD got = 0;
  if (!ReadFile(file.Get(), header, sizeof header, &got, nullptr)) got = 0;
  if (!LooksLikeHelpFile(std::string_view(header, got))) return "it is not an HTML Help file";
  return "";
}

bool CallHtmlHelp(UINT Command, DWORD_PTR Data) {
  const std::string file = Application->HelpFile();
  std::string problem = file.empty() ? "no help file is set" : HelpFileProblem(file);
  if (problem.empty()) {
    THtmlHelpA entry = HtmlHelpEntry();
    if (!entry) problem = "the HTML Help viewer (hhctrl.ocx) is missing";
    else if (!entry(nullptr, file.c_str(), Command, Data)) problem = "the HTML Help viewer could not show it";
  }
  if (problem.empty()) return true;
  MessageDlg(HelpFileErrorText(file, problem), TMsgDlgType::mtError, mbOK, 0);
  return false;
}

}  // namespace

bool ShowHelpContents() { return CallHtmlHelp(HH_DISPLAY_TOC, 0); }

bool ShowHelpContext(int Context) { return CallHtmlHelp(HH_HELP_CONTEXT, static_cast<DWORD_PTR>(Context)); }

int ContextHelp(TComponent* Owner, int ViewId, const std::string& Title, const TContextHelpTargets& Targets) {
  const int context = HelpContextOfView(ViewId);
  auto freeForm = [](THelpForm* f) { f->Free(); };
  std::unique_ptr<THelpForm, decltype(freeForm)> form(new THelpForm(Owner), freeForm);
  form->ViewId = ViewId;
  form->Keywords = Title;
  form->ShowModal();
  const int choice = form->Choice;
  const std::string keywords = form->Keywords;
  form.reset();
  switch (choice) {
    case THelpForm::hcHelpSystem:
      if (Targets.ShowContext) Targets.ShowContext(context);
      break;
    case THelpForm::hcWebSearch:
      if (Targets.Browse) Targets.Browse(WebSearchURL(keywords));
      break;
    case THelpForm::hcMicrosoftSearch:
      if (Targets.Browse) Targets.Browse(MicrosoftSearchURL(keywords));
      break;
    default:
      break;
  }
  return choice;
}
