#include "shell/NetworkView.h"

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "shell/NetworkView_frm.h"
#include "framework/PanelLoader.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

void TNetworkView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cmProto", this, &TNetworkView::cmProto);
  Host.AddHandler("cmServ", this, &TNetworkView::cmServ);
  Host.AddHandler("cmCli", this, &TNetworkView::cmCli);
  LoadViewPanel(Host, NetworkViewFrm, "NetworkView.frm");
}

void TNetworkView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Network)(FWinSockDescription, "eWSDesc")(FWinSockVersion, "eWSVer")(
      FWinSockStatus, "eWSStat");
  NewListBox(Host, FIPAddresses, "Panel14");
  NewListBox(Host, FMACAddresses, "Panel13");
  Host.NewList(TViewSlot::MainList, "Panel6", {{"Adapter Name", 400}});
}

void TNetworkView::Fill(TViewHost& Host) {
  const TNetwork& net = Host.Engine().Network;
  if (auto* list = Host.SlotAs<TListView>(TViewSlot::MainList)) {
    TUpdateScope update(*list);
    list->Clear();
    for (int i = 0; i < net.Adapters.Count(); ++i)
      AddItem(list, net.Adapters[i], i == net.CardAdapterIndex ? imgCard : imgNetwork);
  }
  if (TListBox* ips = FIPAddresses.get()) ips->Items().SetText(net.IPAddresses.Text());
  if (TListBox* macs = FMACAddresses.get()) macs->Items().SetText(net.MACAddresses.Text());
  FWinSockDescription->SetText(net.WinSock.Description);
  FWinSockVersion->SetText(Format("%d.%d", net.WinSock.MajorVersion, net.WinSock.MinorVersion));
  FWinSockStatus->SetText(net.WinSock.Status);
}

void TNetworkView::cmProto(TObject*) { ShowCheckDialog(*FHost, "Protocols", AllChecked(FHost->Engine().Network.Protocols)); }
void TNetworkView::cmServ(TObject*) { ShowCheckDialog(*FHost, "Services", AllChecked(FHost->Engine().Network.Services)); }
void TNetworkView::cmCli(TObject*) { ShowCheckDialog(*FHost, "Clients", AllChecked(FHost->Engine().Network.Clients)); }
