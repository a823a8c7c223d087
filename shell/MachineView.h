// The machine view (view 0): computer and user name, BIOS, last boot and
// up time. The builder fills it itself, also from the View menu.
#pragma once

#include "shell/ViewRegistry.h"

class TMachineView : public TView {
 public:
  void Install(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
