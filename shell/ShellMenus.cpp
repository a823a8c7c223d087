#include "shell/ShellMenus.h"

#include <memory>

#include "shell/AboutForm.h"
#include "shell/Help.h"
#include "framework/PanelLoader.h"
#include "shell/ShellMenus_frm.h"
#include "shell/ShellText.h"
#include "shell/VersionCheck.h"
#include "framework/ViewHost.h"
#include "ui/ExtCtrls.h"

namespace {

void About1Click() {
  auto freeForm = [](TAboutForm* f) { f->Free(); };
  std::unique_ptr<TAboutForm, decltype(freeForm)> form(new TAboutForm(Application), freeForm);
  form->ShowModal();
}

// The controls the items use, bound once the checker is loaded.
struct TShellMenuControls {
  TPanel* Title = nullptr;
  TVersionChecker* Checker = nullptr;
};

// Where the platform lays out no page (the HTML export's probe), the help
// viewer's topic pane would stay blank: the page goes to the system's
// browser and the status line names it, as the HTML export's does.
bool ShowHelpPage(TViewHost& Host, int Context) {
  if (Host.BrowserShowsPages()) return ShowHelpContext(Context);
  const std::string page = WriteHelpPage(Context);
  if (page.empty()) return false;
  const bool opened = Host.Browse(page);
  Host.SetStatusText(3, HelpPageOpenedText(page, opened));
  return opened;
}

// The help chooser on the view that shows, its title as the keywords.
void ProbewiseXPHelpTopics1Click(TViewHost& Host, TPanel& Title) {
  TContextHelpTargets targets;
  targets.ShowContext = [&Host](int Context) { return ShowHelpPage(Host, Context); };
  // The program's own browser shows the page on its panel.
  targets.Browse = [&Host](const std::string& URL) {
    const bool inside = Host.BrowserShowsPages();
    Host.Browse(URL);
    if (!inside) return;
    Host.BuildView(ViewNumber(TViewId::Web));
    Host.BringPanelToFront("WebPanel");
  };
  ContextHelp(&Host.HostForm(), Host.ShownView(), Title.Caption(), targets);
}

}  // namespace

void InstallShellMenus(TViewHost& Host) {
  THandlerTable& h = Host.HostForm().Handlers();
  h.Add("About1Click", TNotifyEvent([](TObject*) { About1Click(); }));
  h.Add("ProbewiseXPHelp1Click", TNotifyEvent([](TObject*) { ShowHelpContents(); }));
  auto controls = std::make_shared<TShellMenuControls>();
  h.Add("ProbewiseXPHelpTopics1Click", TNotifyEvent([&Host, controls](TObject*) {
          if (controls->Title) ProbewiseXPHelpTopics1Click(Host, *controls->Title);
        }));
  h.Add("Checkfornewversion1Click", TNotifyEvent([controls](TObject*) {
          if (controls->Checker) controls->Checker->CheckVersion();
        }));
  LoadViewPanel(Host, ShellMenusFrm, "ShellMenus.frm");
  TViewBinder(Host, "the shell menus")(controls->Title, "DataPanelTitle")(controls->Checker, "VersionChecker1");
}
