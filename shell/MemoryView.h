// The memory view: physical, page-file and virtual totals and frees, the
// load gauge, and the address-space figures.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TEdit;
class TGauge;

class TMemoryView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  // The load gauge while the view is built.
  TGauge* Load() const { return FLoad.get(); }

 private:
  TViewPart<TGauge> FLoad;
  TEdit *FPhysicalTotal = nullptr, *FPhysicalFree = nullptr, *FPageFileTotal = nullptr, *FPageFileFree = nullptr,
        *FVirtualTotal = nullptr, *FVirtualFree = nullptr, *FGranularity = nullptr, *FAddresses = nullptr,
        *FPageSize = nullptr;
};
