#include "shell/ShellMenus.h"

#include <memory>

#include "shell/AboutForm.h"
#include "shell/Help.h"
#include "shell/PanelLoader.h"
#include "shell/ShellMenus_frm.h"
#include "shell/VersionCheck.h"
#include "shell/ViewHost.h"
#include "ui/ExtCtrls.h"

namespace {

void About1Click() {
  auto freeForm = [](TAboutForm* f) { f->Free(); };
  std::unique_ptr<TAboutForm, decltype(freeForm)> form(new TAboutForm(Application), freeForm);
  form->ShowModal();
}

// The help chooser on the view that shows, its title as the keywords.
void ProbewiseXPHelpTopics1Click(TViewHost& Host) {
  auto* title = Host.FindNamed<TPanel>("DataPanelTitle");
  TContextHelpTargets targets;
  targets.Browse = [&Host](const std::string& URL) { Host.Browse(URL); };
  ContextHelp(&Host.HostForm(), Host.ShownView(), title ? title->Caption() : std::string(), targets);
}

}  // namespace

void InstallShellMenus(TViewHost& Host) {
  THandlerTable& h = Host.HostForm().Handlers();
  h.Add("About1Click", TNotifyEvent([](TObject*) { About1Click(); }));
  h.Add("ProbewiseXPHelp1Click", TNotifyEvent([](TObject*) { ShowHelpContents(); }));
  h.Add("ProbewiseXPHelpTopics1Click", TNotifyEvent([&Host](TObject*) { ProbewiseXPHelpTopics1Click(Host); }));
  h.Add("Checkfornewversion1Click", TNotifyEvent([&Host](TObject*) {
          if (auto* checker = Host.FindNamed<TVersionChecker>("VersionChecker1")) checker->CheckVersion();
        }));
  LoadViewPanel(Host, ShellMenusFrm, "ShellMenus.frm");
}
