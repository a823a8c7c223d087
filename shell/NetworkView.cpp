#include "shell/NetworkView.h"

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "shell/NetworkView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/TopicShared.h"
#include "shell/ViewControls.h"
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
  NewListBox(Host, TViewSlot::FirstListBox, "Panel14");
  NewListBox(Host, TViewSlot::SecondListBox, "Panel13");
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
  if (auto* ips = Host.SlotAs<TListBox>(TViewSlot::FirstListBox)) ips->Items().SetText(net.IPAddresses.Text());
  if (auto* macs = Host.SlotAs<TListBox>(TViewSlot::SecondListBox)) macs->Items().SetText(net.MACAddresses.Text());
  Host.Named<TEdit>("eWSDesc")->SetText(net.WinSock.Description);
  Host.Named<TEdit>("eWSVer")->SetText(Format("%d.%d", net.WinSock.MajorVersion, net.WinSock.MinorVersion));
  Host.Named<TEdit>("eWSStat")->SetText(net.WinSock.Status);
}

void TNetworkView::cmProto(TObject*) { ShowCheckDialog(*FHost, "Protocols", AllChecked(FHost->Engine().Network.Protocols)); }
void TNetworkView::cmServ(TObject*) { ShowCheckDialog(*FHost, "Services", AllChecked(FHost->Engine().Network.Services)); }
void TNetworkView::cmCli(TObject*) { ShowCheckDialog(*FHost, "Clients", AllChecked(FHost->Engine().Network.Clients)); }
