#include "shell/ShellToolViews.h"

#include "shell/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

void BuildInstalledSoftwareView(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Uninstall", "RunUninstall");
  Host.SecondButton()->SetHint("Remove installed app from Registry");
  Host.ShowGeneralButton(Host.SecondButton(), "&Remove", "RemoveUninstallEntry");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Software Title", 200}, {"Uninstall String", 200}, {"Data", 200}});
}

void BuildWindowsListView(TViewHost& Host) {
  NewTree(Host, "Panel41");
  NewListBox(Host, TViewSlot::FirstListBox, "BevelPanel7");
  NewListBox(Host, TViewSlot::SecondListBox, "Panel43");
  NewListBox(Host, TViewSlot::ThirdListBox, "BevelPanel8");
}

void BuildCMOSView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Index", 50}, {"Item", 100}, {"Value", 50}, {"Hex", 50}, {"Chr", 50}});
}

void BuildIEInfoView(TViewHost& Host) {
  NewRichEdit(Host, "IETopPanel");
  NewListBox(Host, TViewSlot::FirstListBox, "Panel19")->OnClick = Host.HandlerNamed<TNotifyEvent>("CookieLBClick");
  NewListBox(Host, TViewSlot::SecondListBox, "Panel25")->OnDblClick =
      Host.HandlerNamed<TNotifyEvent>("HistoryLBDblClick");
  NewListBox(Host, TViewSlot::ThirdListBox, "Panel26")->OnDblClick = Host.HandlerNamed<TNotifyEvent>("UrlLBDblClick");
}

void BuildHardwarePortsView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Device Class", 90}, {"Device Key", 90}, {"Description", 90}, {"Port Data", 300}});
}

void BuildNTServicesView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Service Name", 150}, {"Service Type", 150}, {"Status", 100}});
}

void BuildDriveMapView(TViewHost& Host) {
  TRichEdit* edit = NewRichEdit(Host, "GeneralPanel");
  edit->Font().SetName("Courier");
  edit->Font().SetSize(10);
}

void BuildFontsView(TViewHost& Host) {
  Host.Named<TControl>("GeneralTimerPanel")->Show();
  auto* trueTypeOnly = Host.Named<TCheckBox>("GeneralTimerCB");
  trueTypeOnly->SetCaption("Only show TrueType fonts");
  trueTypeOnly->OnClick = Host.HandlerNamed<TNotifyEvent>("TTOnlyCBClick");
  auto* size = Host.Named<TSpinEdit>("GeneralTimerSE");
  size->SetValue(9);
  size->OnChange = Host.HandlerNamed<TNotifyEvent>("SpinEdit1Change");
}

void BuildClipboardView(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Refresh", "ClipUpdateBtnClick");
  Host.ShowGeneralButton(Host.SecondButton(), "&Clear Clipboard", "GeneralBtn2Click");
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Format Code", 100}, {"Format Description", 300}});
}

void BuildPerformanceDataView(TViewHost& Host) { NewTree(Host, "GeneralPanel"); }

void BuildDComServersView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Server", 150}, {"Prog ID", 100}, {"Class ID", 100}, {"Location", 300}});
}

void BuildGlobalAtomsView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Atom ID", 80}, {"Size", 80}, {"String", 300}});
}

void BuildLoadedModulesView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Module Name", 120}, {"Global Count", 80}, {"Module ID", 80}, {"Owner Process", 110},
                {"Full Path", 300}});
}

void BuildRunningThreadsView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Thread ID", 80}, {"Owner Process", 150}, {"Base Priority", 80}, {"Delta Priority", 80},
                {"Flags", 80}});
}
