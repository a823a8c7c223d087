#include "maintenance/RegistryBrowserView.h"

#include "maintenance/RegKeyViewer.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"

void TRegistryBrowserView::Build(TViewHost& Host) {
  TControl* lowerBar = nullptr;
  TWinControl* panel = nullptr;
  TViewBinder(Host, TViewId::RegistryBrowser)(lowerBar, "GeneralLowerPanel")(panel, "GeneralPanel");
  lowerBar->Hide();
  // The viewer writes its status where the form has a status bar.
  FViewer.Make(Host, panel)->AttachToPanel(panel, Host.FindNamed<TStatusBar>("StatusBar1"));
}
