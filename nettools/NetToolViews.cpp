#include "nettools/NetToolViews.h"

#include "nettools/CookieManagerView.h"
#include "nettools/NetworkMonitorView.h"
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

void BuildWebView(TViewHost& Host) {
  NewRichEdit(Host, "WebPanel")->Hide();
  NewTree(Host, "WebPanel")->Hide();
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

// The catalogue's browser side on the graphics panel: the page, its tree
// and its links in place of the picture.
void BuildWebCatalogView(TViewHost& Host) {
  TButton* fileButton = nullptr;
  TControl *folderButton = nullptr, *buttons = nullptr, *pathBar = nullptr, *browserSide = nullptr,
           *pictureSide = nullptr, *picture = nullptr;
  TViewBinder bind(Host, TViewId::WebCatalog);
  bind(fileButton, "IconsInFileBtn")(folderButton, "IconsInFolderBtn")(buttons, "GraphicLowerBtnPanel");
  bind(pathBar, "Panel22")(browserSide, "Panel95")(pictureSide, "Panel24")(picture, "Panel34");
  GraphicsSetUp(Host, {.Picture = false});
  fileButton->SetCaption("Scan Subdirectories");
  // The embedded browser is optional.
  ShowControls({pathBar, buttons, Host.FindPanel("GraphicWB"), browserSide}, true);
  ShowControls({picture, pictureSide, folderButton}, false);
  NewRichEdit(Host, "Panel95");
  NewTree(Host, "Panel95");
  Host.NewList(TViewSlot::MainList, "Panel29", {{"Title", 150}, {"Location", 350}});
}

std::unique_ptr<TView> BuildOnly(TCallbackView::TStep Build) { return std::make_unique<TCallbackView>(std::move(Build)); }

}  // namespace

void RegisterNetToolViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::NetworkPorts, BuildOnly(BuildNetworkPortsView));
  R.Add(V::NetworkMonitor, std::make_unique<TNetworkMonitorView>());
  R.Add(V::Web, std::make_unique<TWebPanelView>(BuildWebView));
  R.Add(V::PingTrace, BuildOnly(BuildNetToolView));
  R.Add(V::PortScanner, BuildOnly(BuildNetToolView));
  R.Add(V::NetworkResources, BuildOnly(BuildNetworkResourcesView));
  R.Add(V::WebCatalog, BuildOnly(BuildWebCatalogView));
  R.Add(V::CookieManager, std::make_unique<TCookieManagerView>());
}
