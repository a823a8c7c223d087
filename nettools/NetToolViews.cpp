#include "nettools/NetToolViews.h"

#include "nettools/CookieManagerView.h"
#include "nettools/NetworkMonitorView.h"
#include "nettools/NetworkPortsView.h"
#include "nettools/NetworkResourcesView.h"
#include "nettools/PingTraceView.h"
#include "nettools/PortScanView.h"
#include "nettools/WebCatalogView.h"
#include "nettools/WebPanelView.h"
#include "framework/Helpers.h"
#include "framework/ViewControls.h"
#include "framework/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

void RegisterNetToolViews(TViewRegistry& R) {
  using V = TViewId;
  // The ports view reads its tables through the agent the monitor binds.
  auto monitor = std::make_unique<TNetworkMonitorView>();
  R.Add(V::NetworkPorts, std::make_unique<TNetworkPortsView>(monitor->Libraries()));
  R.Add(V::NetworkMonitor, std::move(monitor));
  R.Add(V::Web, std::make_unique<TWebPanelView>());
  R.Add(V::PingTrace, std::make_unique<TPingTraceView>());
  R.Add(V::PortScanner, std::make_unique<TPortScanView>());
  R.Add(V::NetworkResources, std::make_unique<TNetworkResourcesView>());
  R.Add(V::WebCatalog, std::make_unique<TWebCatalogView>());
  R.Add(V::CookieManager, std::make_unique<TCookieManagerView>());
}
