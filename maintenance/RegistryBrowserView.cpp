#include "maintenance/RegistryBrowserView.h"

#include "maintenance/RegKeyViewer.h"
#include "shell/ViewHost.h"
#include "ui/ComCtrls.h"

void TRegistryBrowserView::Build(TViewHost& Host) {
  Host.Named<TControl>("GeneralLowerPanel")->Hide();
  TWinControl* panel = Host.Named<TWinControl>("GeneralPanel");
  auto* viewer = Host.NewSlot<TRegKeyViewer>(TViewSlot::RegistryViewer, panel);
  viewer->AttachToPanel(panel, Host.FindNamed<TStatusBar>("StatusBar1"));
}
