// The network monitor (view 32): the TCP and UDP tables read through the
// SNMP agent, which the view binds when the program starts and frees when
// it goes. Without the agent a click on its button does nothing.
#pragma once

#include "nettools/SnmpLibraries.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TSortListView;

class TNetworkMonitorView : public TView {
 public:
  void Build(TViewHost& Host) override;
  // Not in the program yet: its panel shows empty.
  bool Ready() const override { return false; }
  bool CanOpen(TViewHost& Host) const override { return FAvailable; }
  // Binds the agent, where it is not bound yet (each load tries again).
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;

  // Whether the agent is bound and its tables may be read; reading them
  // clears it when that fails.
  bool Available() const { return FAvailable; }
  void SetAvailable(bool Value) { FAvailable = Value; }
  const TSnmpLibraries& Libraries() const { return FSnmp; }
  // The UDP listeners' and the addresses' lists while the view is built
  // (the TCP connections are in the main list).
  TSortListView* Listeners() const { return FListeners.get(); }
  TSortListView* Addresses() const { return FAddresses.get(); }

 private:
  TSnmpLibraries FSnmp;
  bool FAvailable = false;
  TViewPart<TSortListView> FListeners, FAddresses;
};
