// The registry browser's view: the registry viewer laid out on the data
// panel, without the lower button bar.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TRegKeyViewer;

class TRegistryBrowserView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // The viewer while the view is built.
  TRegKeyViewer* Viewer() const { return FViewer.get(); }

 private:
  TViewPart<TRegKeyViewer> FViewer;
};
