// The network ports view (view 22): the machine's TCP connections and UDP
// listeners, one row each, with host and service names, read from the
// SNMP agent's MIB-II tables (the agent the network monitor binds) by
// GETNEXT walks. Each walk ends at its table's end, or where the agent
// fails, keeping the rows it had.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "nettools/SnmpLibraries.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TObject;

class TNetworkPortsView : public TView {
 public:
  explicit TNetworkPortsView(const TSnmpLibraries& Agent) : FAgent(Agent) {}
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

  // "&Update Ports": the list again.
  void ShowIconsInFileBtnClick(TObject* Sender);

  // The reverse lookup of a remote address (network order); the
  // resolver's gethostbyaddr unless a test puts its own.
  std::function<std::string(uint32_t Address)> ReverseLookup;

 private:
  void FillPorts();
  void FillPortsList(const std::string& LocalHost);
  std::string RemoteHostName(uint32_t Address);

  const TSnmpLibraries& FAgent;
  TViewHost* FHost = nullptr;
  bool FFilling = false;
};
