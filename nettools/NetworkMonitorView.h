// The network monitor (view 32): the machine's network parameters, its
// connections, listeners, addresses, routes, adapters, interfaces and ARP
// cache, and the protocol statistics, read through IP Helper by "Refresh
// Now" (and each time the view opens). The view also binds the SNMP agent
// when the program starts (the network ports view reads its tables
// through it) and is offered only while that binding and the last refresh
// succeeded.
#pragma once

#include "nettools/SnmpLibraries.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TMemo;
class TSortListView;

class TNetworkMonitorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  bool CanOpen(TViewHost& Host) const override { return FAvailable; }
  // Binds the agent, where it is not bound yet (each load tries again).
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;

  // "Refresh Now": every table and statistic again; a failure says so and
  // turns the view off.
  void RefreshNetMonBtnClick(TObject* Sender);

  // Whether the agent is bound and the view may open; a failed refresh
  // clears it.
  bool Available() const { return FAvailable; }
  void SetAvailable(bool Value) { FAvailable = Value; }
  const TSnmpLibraries& Libraries() const { return FSnmp; }
  // The UDP listeners' and the addresses' lists while the view is built
  // (the TCP connections are in the main list).
  TSortListView* Listeners() const { return FListeners.get(); }
  TSortListView* Addresses() const { return FAddresses.get(); }
  // The panel's own lists.
  TSortListView* AdapterList() const { return FAdapters; }
  TSortListView* InterfaceList() const { return FInterfaces; }
  TSortListView* ArpList() const { return FArp; }
  TSortListView* RouteList() const { return FRoutes; }

 private:
  TViewHost* FHost = nullptr;
  TSnmpLibraries FSnmp;
  bool FAvailable = false;
  TViewPart<TSortListView> FListeners, FAddresses;
  TSortListView *FAdapters = nullptr, *FInterfaces = nullptr, *FArp = nullptr, *FRoutes = nullptr;
  TMemo *FTcpStats = nullptr, *FUdpStats = nullptr, *FIpStats = nullptr, *FIcmpIn = nullptr, *FIcmpOut = nullptr;
};
