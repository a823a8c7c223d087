// The machine view (view 0): computer and user name, BIOS, last boot and
// up time. The builder fills it itself, also from the View menu.
#pragma once

#include "framework/ViewRegistry.h"

class TEdit;

class TMachineView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

 private:
  TEdit *FComputer = nullptr, *FUser = nullptr, *FBIOSName = nullptr, *FBIOSCopyright = nullptr, *FBIOSDate = nullptr,
        *FBIOSExtended = nullptr, *FLastBoot = nullptr, *FUpTime = nullptr;
};
