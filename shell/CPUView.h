// The CPU view: the processor's name, vendor, model and caches, and its
// features as a read-only check list.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckListBox;
class TLabel;

class TCPUView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  // The feature list while the view is built.
  TCheckListBox* Features() const { return FFeatures.get(); }

 private:
  TViewPart<TCheckListBox> FFeatures;
  TLabel *FName = nullptr, *FVendor = nullptr, *FSerial = nullptr, *FTransistors = nullptr, *FCodeName = nullptr,
         *FModel = nullptr;
  TLabel *FL1Data = nullptr, *FL1Code = nullptr, *FL1Unified = nullptr, *FL2Unified = nullptr;
};
