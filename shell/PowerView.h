// The power view: mains and battery status, battery times and the charge
// gauge.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TEdit;
class TGauge;

class TPowerView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  // The charge gauge while the view is built.
  TGauge* Charge() const { return FCharge.get(); }

 private:
  TViewPart<TGauge> FCharge;
  TEdit *FMains = nullptr, *FBattery = nullptr, *FFullTime = nullptr, *FLifeTime = nullptr;
};
