// The network view: the adapters, their IP and MAC addresses, WinSock,
// and the protocols, services and clients dialogs.
#pragma once

#include "shell/ViewRegistry.h"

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

 private:
  TViewHost* FHost = nullptr;
};
