// The power view: mains and battery status, battery times and the charge
// gauge.
#pragma once

#include "shell/ViewRegistry.h"

class TPowerView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
