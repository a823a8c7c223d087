#include "nettools/NetToolViews.h"

#include "nettools/NetworkMonitorView.h"
#include "nettools/WebCatalogView.h"
#include "nettools/WebPanelView.h"
#include "framework/Helpers.h"
#include "framework/ViewControls.h"
#include "framework/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

namespace {

void BuildNetworkPortsView(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Update Ports", "ShowIconsInFileBtnClick");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Protocol", 80}, {"Local Address", 120}, {"Remote Address", 120}, {"State", 120}});
}

// Ping and trace and the port scanner share one rich edit on NetToolPanel.
void BuildNetToolView(TViewHost& Host) { NewRichEdit(Host, "NetToolPanel"); }

void BuildNetworkResourcesView(TViewHost& Host) {
  TRadioButton *servers = nullptr, *printers = nullptr, *disks = nullptr;
  TControl* choices = nullptr;
  TViewBinder(Host, TViewId::NetworkResources)(servers, "GeneralRB1")(printers, "GeneralRB2")(disks, "GeneralRB3")(
      choices, "GeneralRBPanel");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Remote Name", 150}, {"Type", 70}, {"Comment", 120}, {"Provider", 120}});
  servers->SetCaption("Network/Servers");
  servers->SetChecked(true);
  printers->SetCaption("Printers");
  disks->SetCaption("Disks");
  choices->Show();
  // The button keeps its own caption ("&Start Search").
  Host.ShowGeneralButton(Host.ActionButton(), "", "SearchNetworkResourcesClick");
}

void BuildCookieManagerView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Address", 150}, {"Hits", 70}, {"Modified", 80}, {"Expires", 80}, {"Full Path", 200}});
  Host.ShowGeneralButton(Host.ActionButton(), "Get Cookies", "GetCookiesClick");
  Host.ShowGeneralButton(Host.SecondButton(), "Delete Cookie", "DeleteCookieClick");
}

std::unique_ptr<TView> BuildOnly(TCallbackView::TStep Build) { return std::make_unique<TCallbackView>(std::move(Build)); }

}  // namespace

void RegisterNetToolViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::NetworkPorts, BuildOnly(BuildNetworkPortsView));
  R.Add(V::NetworkMonitor, std::make_unique<TNetworkMonitorView>());
  R.Add(V::Web, std::make_unique<TWebPanelView>());
  R.Add(V::PingTrace, BuildOnly(BuildNetToolView));
  R.Add(V::PortScanner, BuildOnly(BuildNetToolView));
  R.Add(V::NetworkResources, BuildOnly(BuildNetworkResourcesView));
  R.Add(V::WebCatalog, std::make_unique<TWebCatalogView>());
  R.Add(V::CookieManager, BuildOnly(BuildCookieManagerView));
}
