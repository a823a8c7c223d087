#include "nettools/NetworkMonitorView.h"

#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

void TNetworkMonitorView::Build(TViewHost& Host) {
  NewMemo(Host, "TabSheet21")->Font().SetName("Courier");
  Host.NewList(TViewSlot::MainList, "TabSheet10",
               {{"Local IP", 100}, {"Local Port", 80}, {"Remote IP", 100}, {"Remote Port", 80}, {"State", 80}});
  Host.NewList(FListeners, "TabSheet11", {{"Local IP", 120}, {"Local Port", 80}});
  Host.NewList(FAddresses, "TabSheet12",
               {{"Interface Idx", 80}, {"IP Addr", 80}, {"Subnet Mask", 80}, {"Broadcast Addr", 90},
                {"Reassembly Size", 90}});
}

void TNetworkMonitorView::LoadSettings(TViewHost&, TBrelRegIniFile&) {
  if (!FSnmp.Loaded()) FAvailable = FSnmp.Load();
}
