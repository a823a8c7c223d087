// The printers view: the printers with their ports, the default one
// marked, and the printer set-up dialog.
#pragma once

#include "framework/ViewRegistry.h"

class TObject;

class TPrintersView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cmPrintSetup(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
};
