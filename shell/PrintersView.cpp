#include "shell/PrintersView.h"

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"

#include <commdlg.h>

void TPrintersView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cmPrintSetup", this, &TPrintersView::cmPrintSetup);
}

void TPrintersView::Build(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Properties", "cmPrintSetup");
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Name", 200}, {"Port", 200}});
}

void TPrintersView::Fill(TViewHost& Host) {
  const TPrinters& p = Host.Engine().Printers;
  auto* list = Host.SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  TFitColumnsScope fit(list);
  TUpdateScope update(*list);
  list->Clear();
  for (int i = 0; i < p.Names.Count(); ++i) {
    const std::string port = i < p.Ports.Count() ? p.Ports[i] : std::string();
    int image = Pos("\\\\", port) == 0 ? imgPrinter : imgNetPrinter;
    // The default printer has the image after its kind's.
    if (i == p.DefaultIndex) ++image;
    AddItem(list, p.Names[i], image)->SubItems().Add(port);
  }
}

void TPrintersView::cmPrintSetup(TObject*) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = FHost->HostForm().Handle();
  pd.Flags = PD_PRINTSETUP;
  // Only the dialog's own settings are wanted: what it hands back is freed.
  if (PrintDlgA(&pd)) {
    const TOwnedGlobal devMode(pd.hDevMode), devNames(pd.hDevNames);
  }
}
