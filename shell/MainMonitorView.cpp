#include "shell/MainMonitorView.h"

#include "shell/MainMonitorView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/ViewHost.h"

void TMainMonitorView::Install(TViewHost& Host) {
  LoadViewPanel(Host, MainMonitorViewFrm, "MainMonitorView.frm");
  FMonitor = std::make_unique<TMainMonitor>(Host.HostForm());
}

void TMainMonitorView::Sample(uint32_t Value, const TMonitorSettings& Settings) {
  if (FMonitor) FMonitor->Sample(Value, Settings);
}
