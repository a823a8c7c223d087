// The registry cleanup view: the roots to walk, the values found that
// name missing files, and deleting one of them.
#pragma once

#include "framework/ViewRegistry.h"

class TCheckBox;
class TObject;

class TRegistryCleanupView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // Start Analysis and Delete Selection.
  void BitBtn6Click(TObject* Sender);
  void BitBtn5Click(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  // The roots, in the order of GeneralCB1 to GeneralCB6.
  TCheckBox *FCurrentUser = nullptr, *FUsers = nullptr, *FLocalMachine = nullptr, *FClassesRoot = nullptr,
            *FCurrentConfig = nullptr, *FSoftwareOnly = nullptr;
};
