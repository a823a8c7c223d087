#include "shell/Help.h"

#include <memory>

#include "rtl/win32.h"
#include "shell/HelpForms.h"
#include "shell/ShellText.h"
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

bool CallHtmlHelp(UINT Command, DWORD_PTR Data) {
  THtmlHelpA entry = HtmlHelpEntry();
  if (!entry) return false;
  return entry(nullptr, Application->HelpFile().c_str(), Command, Data) != nullptr;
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
