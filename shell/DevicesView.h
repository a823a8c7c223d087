// The devices view: the device tree by class under the computer's name,
// and the properties of a device.
#pragma once

#include "framework/ViewRegistry.h"

class TButton;
class TObject;
class TTreeNode;

class TDevicesView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  // Properties only for a device (level 2).
  void TreeChange(TObject* Sender, TTreeNode* Node);
  void cmProps(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  TButton* FProperties = nullptr;
};
