// The processes view: the running processes with their IDs, and the
// properties and terminate actions.
#pragma once

#include "framework/ViewRegistry.h"

class TObject;

class TProcessesView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cmProcProps(TObject* Sender);
  void cmTerminate(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
};
