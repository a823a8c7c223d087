// The media view: the multimedia devices, and the drivers of each kind.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TSortListView;

class TMediaView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  // The drivers' list while the view is built.
  TSortListView* Drivers() const { return FDrivers.get(); }

 private:
  TViewPart<TSortListView> FDrivers;
};
