#include "nettools/NetworkMonitorView.h"

#include <functional>

#include "nettools/IpHelperTables.h"
#include "nettools/NetworkMonitorView_frm.h"
#include "rtl/StringList.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {
// A memo gets its text once: line by line it would lay out every line.
void FillMemo(TMemo* Memo, const std::function<void(TStrings&)>& Routine) {
  TStringList lines;
  Routine(lines);
  if (Memo) Memo->Lines().Assign(lines);
}
}  // namespace

void TNetworkMonitorView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("RefreshNetMonBtnClick", this, &TNetworkMonitorView::RefreshNetMonBtnClick);
  LoadViewPanel(Host, NetworkMonitorViewFrm, "NetworkMonitorView.frm");
  TViewBinder bind(Host, TViewId::NetworkMonitor);
  bind(FAdapters, "AdaptLV")(FInterfaces, "IfLV")(FArp, "ArpLV")(FRoutes, "IPRoutingLV");
  bind(FTcpStats, "TCPStatMemo")(FUdpStats, "UDPStatsMemo")(FIpStats, "IPStatsMemo")(FIcmpIn, "ICMPInMemo")(
      FIcmpOut, "ICMPOutMemo");
}

void TNetworkMonitorView::Build(TViewHost& Host) {
  FHost = &Host;
  NewMemo(Host, "TabSheet21")->Font().SetName("Courier");
  Host.NewList(TViewSlot::MainList, "TabSheet10",
               {{"Local IP", 100}, {"Local Port", 80}, {"Remote IP", 100}, {"Remote Port", 80}, {"State", 80}});
  Host.NewList(FListeners, "TabSheet11", {{"Local IP", 120}, {"Local Port", 80}});
  Host.NewList(FAddresses, "TabSheet12",
               {{"Interface Idx", 80}, {"IP Addr", 80}, {"Subnet Mask", 80}, {"Broadcast Addr", 90},
                {"Reassembly Size", 90}});
}

void TNetworkMonitorView::Fill(TViewHost& Host) {
  FHost = &Host;
  RefreshNetMonBtnClick(nullptr);
}

void TNetworkMonitorView::RefreshNetMonBtnClick(TObject*) {
  if (!FHost) return;
  TViewHost& host = *FHost;
  // The view's own controls are there only while it is built.
  auto* params = host.SlotAs<TMemo>(TViewSlot::Memo);
  auto* connections = host.SlotAs<TSortListView>(TViewSlot::MainList);
  try {
    FillMemo(params, NetParamsToStrings);
    ArpTableToList(nullptr, FArp);
    TcpTableToList(nullptr, connections);
    FillMemo(FTcpStats, TcpStatsToStrings);
    UdpTableToList(nullptr, FListeners.get());
    FillMemo(FIpStats, IpStatsToStrings);
    IpAddrTableToList(nullptr, FAddresses.get());
    RouteTableToList(nullptr, FRoutes);
    FillMemo(FUdpStats, UdpStatsToStrings);
    AdaptersToList(nullptr, FAdapters);
    TStringList in, out;
    IcmpStatsToStrings(in, out);
    if (FIcmpIn) FIcmpIn->Lines().Assign(in);
    if (FIcmpOut) FIcmpOut->Lines().Assign(out);
    IfTableToList(nullptr, FInterfaces);
  } catch (const std::exception&) {
    FAvailable = false;
    host.ShowMessageText("Error retrieving NET info, disabling this option..");
  }
}

void TNetworkMonitorView::LoadSettings(TViewHost&, TBrelRegIniFile&) {
  if (!FSnmp.Loaded()) FAvailable = FSnmp.Load();
}
