// The network view: the adapters, their IP and MAC addresses, WinSock,
// and the protocols, services and clients dialogs.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TEdit;
class TListBox;
class TObject;

class TNetworkView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cmProto(TObject* Sender);
  void cmServ(TObject* Sender);
  void cmCli(TObject* Sender);
  // The address lists while the view is built.
  TListBox* IPAddresses() const { return FIPAddresses.get(); }
  TListBox* MACAddresses() const { return FMACAddresses.get(); }

 private:
  TViewHost* FHost = nullptr;
  TViewPart<TListBox> FIPAddresses, FMACAddresses;
  TEdit *FWinSockDescription = nullptr, *FWinSockVersion = nullptr, *FWinSockStatus = nullptr;
};
